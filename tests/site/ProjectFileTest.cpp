// The project file after sequences of the panel's commands, byte for byte; the list of
// projects and of a project's files; the converter reading a project through the one reader.

#include "site/ProjectFile.h"
#include "site/ProjectOperations.h"

#include "core/SharedState.h"
#include "editor/FormatConverter.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// "@SITE@/" in a step or an expected line stands for the site folder of the test.
const QString kSiteMark = QStringLiteral("@SITE@/");

// One command of the projects panel and the inputs it is given, run by ProjectFileSequences::Run.
struct ProjectStep
{
    enum class Kind { Create, AddOpen, AddChosen, AddListedAgain, Remove, RenameEntry };
    Kind kind;
    QStringList values;   // Create: the name; AddOpen: the documents; AddChosen: the file;
                          // AddListedAgain: a file listed already; Remove: the row; RenameEntry: the row and the new name
};

struct ProjectFileCase
{
    const char *name;
    QList<ProjectStep> steps;
    QStringList expectedLines;   // the file of the project "Strona"
    QStringList messages;        // the message boxes shown, in order
};

// gtest prints a failing parameter with this function, so only the case's name is shown.
void PrintTo(const ProjectFileCase &row, std::ostream *os)
{
    *os << row.name;
}

using Kind = ProjectStep::Kind;

// Makers that let each case list its steps briefly; the values may hold kSiteMark.
ProjectStep Create(const QString &name) { return {Kind::Create, {name}}; }
ProjectStep AddOpen(const QStringList &documents) { return {Kind::AddOpen, documents}; }
ProjectStep AddChosen(const QString &file) { return {Kind::AddChosen, {file}}; }
ProjectStep AddListedAgain(const QString &file) { return {Kind::AddListedAgain, {file}}; }
ProjectStep Remove(const QString &row) { return {Kind::Remove, {row}}; }
ProjectStep RenameEntry(const QString &row, const QString &name) { return {Kind::RenameEntry, {row, name}}; }

// Each case runs its steps against the project "Strona" in a fresh program folder and checks the
// file it leaves.
class ProjectFileSequences : public ::testing::TestWithParam<ProjectFileCase>
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(ProgramDir + "PROJEKTY"));
        // The img subfolder is made because the cases add files under "@SITE@/img/".
        ASSERT_TRUE(QDir().mkpath(m_site.File("img")));
    }

    // The mark replaces its slash too, so this relies on Path() ending in one.
    QString Site(QString text) const { return text.replace(kSiteMark, m_site.Path()); }
    QStringList Site(QStringList texts) const
    {
        for (QString &text : texts)
            text = Site(text);
        return texts;
    }

    // The commands ask questions, so each step queues its answers with orvtest::Prompts() before
    // it calls the command.
    void Run(const ProjectStep &step)
    {
        const QStringList values = Site(step.values);
        switch (step.kind) {
        case Kind::Create:
            orvtest::Prompts().AnswerInput(values[0]);
            CreateNewProject();
            break;
        case Kind::AddOpen:
            AddOpenDocuments("Strona", values);
            break;
        case Kind::AddChosen:
            orvtest::Prompts().AnswerFile(values[0]);
            AddChosenFile("Strona");
            break;
        case Kind::AddListedAgain:
            orvtest::Prompts().AnswerFile(values[0]);
            // The chosen file is already listed, so the command shows a message, and Ok answers
            // it.
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
            AddChosenFile("Strona");
            break;
        case Kind::Remove:
            // Yes confirms the removal question, which then appears in the case's messages.
            orvtest::Prompts().AnswerMessage(MsgBox::Yes);
            RemoveProjectEntry("Strona", values[0]);
            break;
        case Kind::RenameEntry:
            // The entry's file is written in the site so that the command finds it under the old
            // name.
            ASSERT_TRUE(m_site.Write(values[0], "<HTML></HTML>"));
            orvtest::Prompts().AnswerInput(values[1]);
            RenameProjectEntry("Strona", values[0]);
            break;
        }
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

TEST_P(ProjectFileSequences, WritesTheProjectFile)
{
    const ProjectFileCase &row = GetParam();
    for (const ProjectStep &step : row.steps)
        Run(step);
    // The file is compared as UTF-8 text against the expected lines, with the mark replaced.
    EXPECT_EQ(QString::fromUtf8(orvtest::FileBytes(ProjectFilePath("Strona"))), Site(orvtest::Lines(row.expectedLines)));
    EXPECT_EQ(orvtest::Prompts().Messages(), Site(row.messages));
    // Every queued answer must have been used; an unused one means a question was not asked.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// In these files FileCount comes before BaseDir, and BaseDir is set by the first titled file
// added. A removal leaves an empty FileName slot: AddChosen fills it (ChosenFileTakesTheFreeSlot),
// while AddOpen appends after it. AddOpen also skips a.html, which is already listed, and the
// untitled Dokument1. LastEntryRemoved shows that a row matches its entry whatever its letter
// case, and that FileCount stays 1 with an empty slot.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProjectFileSequences,
    ::testing::Values(
        ProjectFileCase{"NewProject", {Create("Strona")}, {"[Orvanta]", "[Files]", "FileCount=0"}, {}},
        ProjectFileCase{"TwoFilesAdded",
                        {Create("Strona"), AddChosen("@SITE@/index.html"), AddChosen("@SITE@/img/galeria.html")},
                        {"[Orvanta]", "[Files]", "FileCount=2", "BaseDir=@SITE@/", "FileName1=index.html", "FileName2=img/galeria.html"},
                        {}},
        ProjectFileCase{"FileOutsideTheBaseDir",
                        {Create("Strona"), AddChosen("@SITE@/index.html"), AddChosen("/inne/b.html")},
                        {"[Orvanta]", "[Files]", "FileCount=2", "BaseDir=@SITE@/", "FileName1=index.html", "FileName2=/inne/b.html"},
                        {}},
        ProjectFileCase{"SameFileChosenTwice",
                        {Create("Strona"), AddChosen("@SITE@/index.html"), AddListedAgain("@SITE@/index.html")},
                        {"[Orvanta]", "[Files]", "FileCount=1", "BaseDir=@SITE@/", "FileName1=index.html"},
                        {"Plik znajduje się już w liście"}},
        ProjectFileCase{"ChosenFileTakesTheFreeSlot",
                        {Create("Strona"), AddOpen({"@SITE@/a.html", "@SITE@/b.html", "@SITE@/c.html"}), Remove("b.html"),
                         AddChosen("@SITE@/d.html")},
                        {"[Orvanta]", "[Files]", "FileCount=3", "BaseDir=@SITE@/", "FileName1=a.html", "FileName2=d.html", "FileName3=c.html"},
                        {"Usunąć plik b.html z projektu Strona?"}},
        ProjectFileCase{"OpenDocumentsAppendAfterAFreeSlot",
                        {Create("Strona"), AddOpen({"@SITE@/a.html", "@SITE@/b.html", "@SITE@/c.html"}), Remove("b.html"),
                         AddOpen({"@SITE@/a.html", "Dokument1", "@SITE@/img/d.html"})},
                        {"[Orvanta]", "[Files]", "FileCount=4", "BaseDir=@SITE@/", "FileName1=a.html", "FileName2=", "FileName3=c.html",
                         "FileName4=img/d.html"},
                        {"Usunąć plik b.html z projektu Strona?"}},
        ProjectFileCase{"UntitledFirstDocumentSetsNoBaseDir",
                        {Create("Strona"), AddOpen({"Dokument1", "@SITE@/img/a.html"})},
                        {"[Orvanta]", "[Files]", "FileCount=1", "BaseDir=@SITE@/img/", "FileName1=a.html"},
                        {}},
        ProjectFileCase{"EntryRenamed",
                        {Create("Strona"), AddChosen("@SITE@/index.html"), AddChosen("@SITE@/img/galeria.html"),
                         RenameEntry("img/galeria.html", "img/foto.html")},
                        {"[Orvanta]", "[Files]", "FileCount=2", "BaseDir=@SITE@/", "FileName1=index.html", "FileName2=img/foto.html"},
                        {}},
        ProjectFileCase{"LastEntryRemoved",
                        {Create("Strona"), AddChosen("@SITE@/index.html"), Remove("INDEX.html")},
                        {"[Orvanta]", "[Files]", "FileCount=1", "BaseDir=@SITE@/", "FileName1="},
                        {"Usunąć plik INDEX.html z projektu Strona?"}}),
    [](const ::testing::TestParamInfo<ProjectFileCase> &info) { return std::string(info.param.name); });

class ProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(ProgramDir + "PROJEKTY"));
    }

    // The lines are joined by orvtest::Lines and written as UTF-8 under PROJEKTY.
    bool WriteProject(const QString &fileName, const QStringList &lines)
    {
        return m_program.Write("PROJEKTY/" + fileName, orvtest::Lines(lines).toUtf8());
    }

    orvtest::TempFolder m_program;
};

// Every ordinary file of the projects' folder is a project, named without its extension.
TEST_F(ProjectFileTest, ProjectNamesOfTheFolder)
{
    // With PROJEKTY empty there are no projects.
    EXPECT_TRUE(ProjectNames().isEmpty());
    for (const QString name : {"strona.pro", "moja.strona.pro", "notatki", "Łąka.pro", "album.pro", ".ukryty.pro"})
        ASSERT_TRUE(WriteProject(name, {"[Files]", "FileCount=0"}));
    ASSERT_TRUE(QDir().mkpath(ProgramDir + "PROJEKTY/folder.pro"));
    // Only the last ".pro" is removed, so moja.strona keeps its dot, and notatki counts though it
    // has no extension. The hidden .ukryty.pro and the folder are left out. The order is not by
    // code point: Łąka sorts between album and moja.strona.
    EXPECT_EQ(ProjectNames(), QStringList({"album", "Łąka", "moja.strona", "notatki", "strona"}));
}

// The rows of a project's files: ".." at its sorted place among the entries, a free slot left
// out; a row leads to its file, a full path to itself.
TEST_F(ProjectFileTest, RowsOfAProject)
{
    ASSERT_TRUE(WriteProject("Strona.pro", {"[Orvanta]", "[Files]", "FileCount=4", "BaseDir=/strony/", "FileName1=index.html",
                                            "FileName2=", "FileName3=-start.html", "FileName4=/inne/b.html"}));
    // The empty FileName2 gives no row. ".." is sorted in among the entries, so it falls after
    // "-start.html".
    EXPECT_EQ(ProjectFileRows("Strona"), QStringList({"-start.html", "..", "/inne/b.html", "index.html"}));
    EXPECT_EQ(ProjectRowPath("Strona", "index.html"), "/strony/index.html");
    EXPECT_EQ(ProjectRowPath("Strona", "/inne/b.html"), "/inne/b.html");
    // ".." leads to no file, so its path is empty.
    EXPECT_EQ(ProjectRowPath("Strona", ".."), "");
    // An unknown project still gives the ".." row, and asking for it does not create the file.
    EXPECT_EQ(ProjectFileRows("Brak"), QStringList({".."}));
    EXPECT_FALSE(QFile::exists(ProjectFilePath("Brak")));
}

TEST_F(ProjectFileTest, StoredFormOfAFile)
{
    struct Row
    {
        const char *path;
        const char *baseDir;
        const char *entry;
    };
    // An entry loses BaseDir only when the path begins with it exactly. "/strony2/a.html" and
    // "/STRONY/a.html" do not match "/strony/", so they stay as full paths.
    const Row rows[] = {
        {"/strony/index.html", "/strony/", "index.html"},
        {"/strony/img/a.html", "/strony/", "img/a.html"},
        {"/strony2/a.html", "/strony/", "/strony2/a.html"},
        {"/STRONY/a.html", "/strony/", "/STRONY/a.html"},
        {"/index.html", "/", "index.html"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(ProjectEntryFor(row.path, row.baseDir), row.entry);
    }
    // The base folder is the file's folder with its trailing slash, down to "/" at the root.
    EXPECT_EQ(ProjectBaseDirFor("/index.html"), "/");
    EXPECT_EQ(ProjectBaseDirFor("/strony/img/a.html"), "/strony/img/");
}

// The converter's project mode reads through the same reader: old separators, a full path.
TEST_F(ProjectFileTest, ConverterReadsTheProjectsEntries)
{
    // This older form uses backslashes, gives BaseDir without a trailing separator, and lists
    // FileCount before the entries, which include an empty slot.
    ASSERT_TRUE(WriteProject("Stara.pro", {"[Files]", "FileCount=4", "BaseDir=\\strony", "FileName1=index.html",
                                           "FileName2=img\\a.html", "FileName3=", "FileName4=/inne/b.html"}));
    const ConverterSource source = ConverterSources("@Stara");
    EXPECT_TRUE(source.projectReadable);
    // The backslashes become "/", BaseDir is joined with a "/", the empty slot is skipped, and the
    // full path is kept as it stands.
    EXPECT_EQ(source.files, QStringList({"/strony/index.html", "/strony/img/a.html", "/inne/b.html"}));
    // The converter's list is the same as the one ReadProjectEntries gives for the same file.
    EXPECT_EQ(source.files, ReadProjectEntries(ProjectFilePath("Stara")).Paths());
}

} // namespace
