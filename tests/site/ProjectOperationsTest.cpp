// The project panel's commands as plain code: their questions and messages, what they give
// the panel back, and what they leave on disk, renames onto existing names and failed file
// operations included.

#include "site/ProjectFile.h"
#include "site/ProjectOperations.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Project lines shared by many tests. Element 4 is FileName1 and element 5 is FileName2, the two
// indices the tests overwrite to build the expected file after a rename or a removal. The third
// entry is an absolute path outside the site, and "@SITE@/" is filled in by ProjectBytes.
const QStringList kStronaLines = {"[Orvanta]", "[Files]", "FileCount=3", "BaseDir=@SITE@/", "FileName1=index.html",
                                  "FileName2=img/galeria.html", "FileName3=/inne/b.html"};

// Each test gets two fresh temporary folders: m_program stands as the program folder that holds
// PROJEKTY, and m_site is the site whose pages the projects list.
class ProjectOperationsTest : public ::testing::Test
{
protected:
    // An ASSERT failing inside SetUp stops the test before its body runs, so no test works on
    // half-made folders.
    void SetUp() override
    {
        // After this call ProgramDir names m_program, so ProgramDir + "PROJEKTY" lies inside the
        // temporary folder.
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(ProgramDir + "PROJEKTY"));
        // The img subfolder must already exist for the tests that write pages into img/ or rename
        // pages into it.
        ASSERT_TRUE(QDir().mkpath(m_site.File("img")));
    }

    // Worked case: for a site whose Path() is "/t/s/", "BaseDir=@SITE@/" becomes "BaseDir=/t/s/"
    // and "BaseDir=@SITE@" becomes "BaseDir=/t/s". The longer placeholder is replaced first. The
    // result is UTF-8 bytes, so it compares byte for byte with Project().
    QByteArray ProjectBytes(const QStringList &lines) const
    {
        // "@SITE@" alone is the folder written without its final separator.
        return orvtest::Lines(lines).replace("@SITE@/", m_site.Path()).replace("@SITE@", m_site.Path().chopped(1)).toUtf8();
    }
    // Adds the PROJEKTY folder and the .pro suffix to the name, and returns the write's success so
    // that callers can wrap it in ASSERT_TRUE.
    bool WriteProject(const QString &name, const QStringList &lines)
    {
        return m_program.Write("PROJEKTY/" + name + ".pro", ProjectBytes(lines));
    }
    // Raw bytes of the project file. Comparing them with ProjectBytes proves that a file changed
    // exactly as expected, or not at all.
    QByteArray Project(const QString &name) const { return m_program.Read("PROJEKTY/" + name + ".pro"); }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

// An answered name is returned and written as a project with an empty files section and no BaseDir
// line. A cancelled or empty answer creates nothing.
TEST_F(ProjectOperationsTest, NewProjectAsksForItsName)
{
    orvtest::Prompts().AnswerInput(QStringLiteral("Witryna"));
    EXPECT_EQ(CreateNewProject(), QStringLiteral("Witryna"));
    // Exactly one box is raised, so an accepted name is not asked for a second time.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls()[0].text, "Podaj nazwę dla nowego projektu");
    EXPECT_EQ(orvtest::Prompts().Calls()[0].title, "Menedżer projektów");
    EXPECT_EQ(Project("Witryna"), ProjectBytes({"[Orvanta]", "[Files]", "FileCount=0"}));

    // An empty optional plays a cancelled input box and an empty string plays an accepted empty
    // answer; both return nullopt.
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>("")}) {
        orvtest::Prompts().AnswerInput(answer);
        EXPECT_EQ(CreateNewProject(), std::nullopt);
    }
    // Neither refused answer left a project behind, so only the first project is listed.
    EXPECT_EQ(ProjectNames(), QStringList({"Witryna"}));
}

// An existing project is left untouched; a name that would leave the projects' folder is
// refused and asked for again.
TEST_F(ProjectOperationsTest, NewProjectRefusesTakenAndForbiddenNames)
{
    // A taken name shows a message, answered with OK here, and the command returns nullopt while
    // the existing file stays the same byte for byte.
    ASSERT_TRUE(WriteProject("Strona", kStronaLines));
    orvtest::Prompts().AnswerInput(QStringLiteral("Strona"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(CreateNewProject(), std::nullopt);
    EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));

    // A name that reaches out of the folder is refused with a message and the box is shown again.
    // The second answer, which has a non-ASCII letter, is accepted.
    orvtest::Prompts().AnswerInput(QStringLiteral("../poza"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    orvtest::Prompts().AnswerInput(QStringLiteral("wewnątrz"));
    EXPECT_EQ(CreateNewProject(), QStringLiteral("wewnątrz"));
    // Messages() keeps every message of the test in order: the taken name comes first, then the
    // forbidden characters.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList({"Projekt o podanej nazwie już istnieje. Proszę zmienić nazwę.", "Nazwa zawiera niedozwolone znaki."}));
    EXPECT_EQ(orvtest::Prompts().Calls().last().text, "Podaj nazwę dla nowego projektu");
    EXPECT_EQ(orvtest::Prompts().Calls().last().title, "Menedżer projektów");
    // The refused "../poza" left no file beside PROJEKTY, which is where that name would have
    // landed.
    EXPECT_FALSE(QFile::exists(ProgramDir + "poza.pro"));
    EXPECT_EQ(ProjectNames(), QStringList({"Strona", "wewnątrz"}));
}

// A projects' folder that cannot be written, or that has gone, is reported.
TEST_F(ProjectOperationsTest, NewProjectInAFolderThatCannotBeWritten)
{
    // RefuseWritingIn makes writing in the projects' folder fail, so saving the new project fails.
    orvtest::RefusedFiles refused;
    refused.RefuseWritingIn(ProjectsFolder());
    orvtest::Prompts().AnswerInput(QStringLiteral("Witryna"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(CreateNewProject(), std::nullopt);
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    // Only the start of the message is compared, so the text may go on after the path and the
    // exclamation mark.
    EXPECT_TRUE(orvtest::Prompts().Messages()[0].startsWith("Nie można zapisać pliku " + ProjectFilePath("Witryna") + " !"));
    EXPECT_FALSE(QFile::exists(ProjectFilePath("Witryna")));

    // With the whole folder removed, the same command fails again and adds a second message, two
    // in all.
    ASSERT_TRUE(QDir(ProjectsFolder()).removeRecursively());
    orvtest::Prompts().AnswerInput(QStringLiteral("Witryna"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(CreateNewProject(), std::nullopt);
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
}

// Adding reports only the rows it really added, given as paths relative to the site folder.
TEST_F(ProjectOperationsTest, AddingFilesGivesTheNewRows)
{
    ASSERT_TRUE(WriteProject("Strona", {"[Orvanta]", "[Files]", "FileCount=0"}));
    EXPECT_EQ(AddOpenDocuments("Strona", {}), QStringList());
    // Four documents give back two rows. "Dokument2" is no file path and is skipped, and
    // index.html, listed twice in the same call, is added once.
    EXPECT_EQ(AddOpenDocuments("Strona", {m_site.File("index.html"), "Dokument2", m_site.File("img/a.html"), m_site.File("index.html")}),
              QStringList({"index.html", "img/a.html"}));
    // Everything listed: nothing changes, nothing is said.
    const QByteArray before = Project("Strona");
    // A document that is already listed gives an empty list and leaves the file's bytes unchanged.
    EXPECT_EQ(AddOpenDocuments("Strona", {m_site.File("index.html")}), QStringList());
    EXPECT_EQ(Project("Strona"), before);

    // AnswerFile queues the path that the open-file dialog returns; the new row comes back
    // relative to the site.
    orvtest::Prompts().AnswerFile(m_site.File("b.htm"));
    EXPECT_EQ(AddChosenFile("Strona"), QStringLiteral("b.htm"));
    const orvtest::ScriptedPrompts::Call &dialog = orvtest::Prompts().Calls().last();
    EXPECT_EQ(dialog.kind, "open");
    EXPECT_EQ(dialog.file.title, "Wstaw dokument do projektu");
    // The filter is checked as a single string in which descriptions and patterns alternate,
    // separated by "|".
    EXPECT_EQ(dialog.file.filter, "Pliki HTML (*.HTML,*.HTM,*SHTM)|*.html;*.htm;*.shtm|Wszystkie pliki (*.*)|*.*|");

    // An empty path plays a cancelled dialog, so nothing is added and nullopt is returned.
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_EQ(AddChosenFile("Strona"), std::nullopt);
    // The rows start with "..", and here they do not follow the order of adding: b.htm was added
    // last but comes first.
    EXPECT_EQ(ProjectFileRows("Strona"), QStringList({"..", "b.htm", "img/a.html", "index.html"}));
}

// The open project's file has gone: adding tells so and makes no file under its name.
TEST_F(ProjectOperationsTest, AddingToAProjectWhoseFileHasGone)
{
    // No Brak project file exists, so each command shows one message, answered with OK here, and
    // gives nothing back.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(AddOpenDocuments("Brak", {m_site.File("index.html")}), QStringList());
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(AddChosenFile("Brak"), std::nullopt);
    const QString message = "Plik " + ProjectFilePath("Brak") + " nie istnieje !";
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({message, message}));
    // Neither command created the missing project file as a side effect.
    EXPECT_FALSE(QFile::exists(ProjectFilePath("Brak")));
}

TEST_F(ProjectOperationsTest, WriteFailureWhileAddingIsReported)
{
    ASSERT_TRUE(WriteProject("Strona", {"[Orvanta]", "[Files]", "FileCount=0"}));
    const QByteArray before = Project("Strona");
    orvtest::RefusedFiles refused;
    // FailWriting makes writing the project's own file fail, whereas RefuseWritingIn applies to a
    // whole folder.
    refused.FailWriting(ProjectFilePath("Strona"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    // Two new documents give an empty list, because rows are reported only when the project has
    // been saved.
    EXPECT_EQ(AddOpenDocuments("Strona", {m_site.File("index.html"), m_site.File("a.html")}), QStringList());
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_TRUE(orvtest::Prompts().Messages()[0].startsWith("Nie można zapisać pliku " + ProjectFilePath("Strona") + " !"));
    // The failed save leaves the earlier bytes of the project in place.
    EXPECT_EQ(Project("Strona"), before);
}

// Opening all files: free slots skipped, a full path as it stands; a name that is no project
// (a file row chosen while the projects' menu items show) opens nothing and creates nothing.
TEST_F(ProjectOperationsTest, FilesToOpenAll)
{
    // A project with no header section, a BaseDir without its final separator, an empty slot, a
    // row with a backslash and an absolute path.
    ASSERT_TRUE(WriteProject("Strona", {"[Files]", "FileCount=4", "BaseDir=@SITE@", "FileName1=index.html", "FileName2=",
                                        "FileName3=img\\brak.html", "FileName4=/inne/b.html"}));
    // BaseDir and each row are joined with one separator and the backslash is read as a folder
    // separator. The empty FileName2 is skipped and the absolute path is kept as it stands.
    // brak.html is listed even though it does not exist.
    EXPECT_EQ(FilesToOpenAll("Strona"), QStringList({m_site.File("index.html"), m_site.File("img/brak.html"), "/inne/b.html"}));
    // None of these is a project: an empty name, a missing project, a file row and the ".." row.
    // Each opens nothing, and no .pro file appears for it.
    for (const QString name : {"", "Brak", "img/a.html", ".."}) {
        EXPECT_TRUE(FilesToOpenAll(name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(QFile::exists(ProjectFilePath(name))) << name.toStdString();
    }
    EXPECT_EQ(ProjectNames(), QStringList({"Strona"}));
}

// RenameProject returns the project names as they are after the rename, so the panel can redraw
// its list from them.
TEST_F(ProjectOperationsTest, ProjectRenamed)
{
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    ASSERT_TRUE(WriteProject("album", {"[Files]"}));
    orvtest::Prompts().AnswerInput(QStringLiteral("witryna"));
    // The list holds the untouched album project and the new name, not the old one.
    EXPECT_EQ(RenameProject("strona"), QStringList({"album", "witryna"}));
    const orvtest::ScriptedPrompts::Call &box = orvtest::Prompts().Calls().last();
    EXPECT_EQ(box.text, "Podaj nową nazwę dla projektu");
    EXPECT_EQ(box.title, "Zmień nazwę");
    // The renamed file keeps the old file's bytes, and the old file is gone.
    EXPECT_EQ(Project("witryna"), ProjectBytes(kStronaLines));
    EXPECT_FALSE(QFile::exists(ProjectFilePath("strona")));

    // Only letter case differs: a new name all the same.
    orvtest::Prompts().AnswerInput(QStringLiteral("Witryna"));
    // A rename that changes only letter case is carried out and shows no message.
    EXPECT_EQ(RenameProject("witryna"), QStringList({"album", "Witryna"}));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// Cancelled, empty or the same name: nothing is renamed and the list stays as it is.
TEST_F(ProjectOperationsTest, ProjectRenameThatChangesNothing)
{
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    // A cancelled box, an empty answer and the unchanged name each give nullopt.
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("strona")}) {
        orvtest::Prompts().AnswerInput(answer);
        EXPECT_EQ(RenameProject("strona"), std::nullopt);
    }
    // An empty project name gives nullopt; no answer was queued for it.
    EXPECT_EQ(RenameProject(""), std::nullopt);
    EXPECT_EQ(ProjectNames(), QStringList({"strona"}));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// Onto an existing project: both files stay as they were and nothing is said.
TEST_F(ProjectOperationsTest, ProjectRenameOntoAnExistingProject)
{
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    const QStringList witryna = {"[Orvanta]", "[Files]", "FileCount=0"};
    ASSERT_TRUE(WriteProject("witryna", witryna));
    orvtest::Prompts().AnswerInput(QStringLiteral("witryna"));
    // Renaming onto an existing project still returns a list with both names in it, yet neither
    // file changes and no message is shown.
    EXPECT_EQ(RenameProject("strona"), QStringList({"strona", "witryna"}));
    EXPECT_EQ(Project("strona"), ProjectBytes(kStronaLines));
    EXPECT_EQ(Project("witryna"), ProjectBytes(witryna));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// A forbidden name is asked for again; a project whose file has gone cannot be renamed, and
// that is told.
TEST_F(ProjectOperationsTest, ProjectRenameRefusedOrFailed)
{
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    // The "/" makes the name forbidden: a message is shown, then the box comes again, and this
    // time it is cancelled.
    orvtest::Prompts().AnswerInput(QStringLiteral("a/b"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    orvtest::Prompts().AnswerInput(std::nullopt);
    EXPECT_EQ(RenameProject("strona"), std::nullopt);
    // The last prompt was the second input box, so cancelling it ends the command without another
    // message.
    EXPECT_EQ(orvtest::Prompts().Calls().last().kind, "input");

    // A file in PROJEKTY without the .pro suffix is listed as a project named notatki, as the
    // returned list shows.
    ASSERT_TRUE(m_program.Write("PROJEKTY/notatki", "tekst"));
    orvtest::Prompts().AnswerInput(QStringLiteral("uwagi"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    // Renaming it fails with the rename error, yet the list still comes back. The forbidden-name
    // message from the earlier attempt stays first.
    EXPECT_EQ(RenameProject("notatki"), QStringList({"notatki", "strona"}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nazwa zawiera niedozwolone znaki.", "Błąd podczas zmiany nazwy"}));
}

TEST_F(ProjectOperationsTest, EntryRenamedOnDiskAndInTheProject)
{
    // An entry rename moves the page on disk and rewrites its row in the project file.
    ASSERT_TRUE(WriteProject("Strona", kStronaLines));
    ASSERT_TRUE(m_site.Write("img/galeria.html", "galeria"));
    orvtest::Prompts().AnswerInput(QStringLiteral("img/foto.html"));
    // The row is matched to its entry without regard to letter case.
    EXPECT_EQ(RenameProjectEntry("Strona", "IMG/Galeria.html"), QStringLiteral("img/foto.html"));
    const orvtest::ScriptedPrompts::Call &box = orvtest::Prompts().Calls().last();
    EXPECT_EQ(box.text, "Podaj nową nazwę dla pliku");
    EXPECT_EQ(box.title, "Zmień nazwę");
    // The moved page keeps its content, and the old name no longer exists.
    EXPECT_EQ(m_site.Read("img/foto.html"), "galeria");
    EXPECT_FALSE(QFile::exists(m_site.File("img/galeria.html")));
    QStringList expected = kStronaLines;
    // Only FileName2 changes; FileCount and the other rows stay as they were.
    expected[5] = "FileName2=img/foto.html";
    EXPECT_EQ(Project("Strona"), ProjectBytes(expected));
}

// A rename once took "../uciekła.html" and moved the page out of the project's folder, the
// links to it left as they were. The file keeps its folder: a name with another folder in it
// is refused as the file manager refuses it and asked for again with the text typed; a name
// without the entry's folder is refused too.
TEST_F(ProjectOperationsTest, AnEntryRenameKeepsTheFileInItsFolder)
{
    // One case holds the selected row, the answers typed in turn (a null string is a cancelled
    // box), the row expected back, the file afterwards and how many refusals are shown.
    struct Case
    {
        const char *name;
        QString selected;
        QStringList typed;     // answers in turn; the last one ends the command
        std::optional<QString> row;
        QString renamed;       // the file afterwards, relative to the site; empty when none moved
        int refusals;
    };
    // Worked case: for img/galeria.html, "img/../galeria.html" is refused, then "galeria.html" is
    // refused because it lacks img/, and a cancel ends the command. That gives two refusals, no
    // row, and nothing moved.
    const std::vector<Case> cases = {
        {"out of the project, then cancelled", "index.html", {"../uciekła.html", {}}, std::nullopt, {}, 1},
        {"out of the project with backslashes", "index.html", {"..\\uciekła.html", {}}, std::nullopt, {}, 1},
        {"into a subfolder", "index.html", {"img/index.html", {}}, std::nullopt, {}, 1},
        {"out of its own folder", "img/galeria.html", {"img/../galeria.html", "galeria.html", {}}, std::nullopt, {}, 2},
        {"refused, then a good name", "index.html", {"../x.html", "start.html"}, "start.html", "start.html", 1},
        {"in its own folder, typed in capitals", "IMG/Galeria.html", {"IMG/foto.html"}, "img/foto.html", "img/foto.html", 0},
        {"a control character", "index.html", {"a\tb.html", {}}, std::nullopt, {}, 1},
    };
    // Every case rebuilds the project and both pages, and Reset clears earlier answers and
    // recorded calls, so no case sees another case's prompts.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(WriteProject("Strona", kStronaLines));
        ASSERT_TRUE(m_site.Write("index.html", "strona główna"));
        ASSERT_TRUE(m_site.Write("img/galeria.html", "galeria"));
        for (const QString &answer : c.typed)
            orvtest::Prompts().AnswerInput(answer.isNull() ? std::nullopt : std::optional<QString>(answer));
        for (int i = 0; i < c.refusals; ++i)
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        EXPECT_EQ(RenameProjectEntry("Strona", c.selected), c.row);
        // The refusal message appears exactly once per refusal, and no other message appears.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList(c.refusals, QStringLiteral("Nazwa zawiera niedozwolone znaki.")));
        // Each question after a refusal shows what was typed.
        const auto &calls = orvtest::Prompts().Calls();
        // The default texts of the input boxes in order. The first box's default is not checked;
        // each later one must show the previous answer, e.g. "../x.html" in the box that follows
        // its refusal.
        QStringList shown;
        for (const orvtest::ScriptedPrompts::Call &call : calls) {
            if (call.kind == u"input")
                shown << call.defaultText;
        }
        // There is one box per typed answer, so no extra question is asked and none is skipped.
        ASSERT_EQ(shown.size(), c.typed.size());
        for (qsizetype i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], c.typed[i - 1]);
        // Whatever the case, no page ended up at any of the refused targets.
        EXPECT_FALSE(QFile::exists(m_site.File("../uciekła.html")));
        EXPECT_FALSE(QFile::exists(m_site.File("../x.html")));
        EXPECT_FALSE(QFile::exists(m_site.File("galeria.html")));
        EXPECT_FALSE(QFile::exists(m_site.File("img/index.html")));
        // The selected row decides which page could have moved.
        const bool index = c.selected == u"index.html";
        const QString file = index ? QStringLiteral("index.html") : QStringLiteral("img/galeria.html");
        // Nothing moved: the page keeps its content and the project file is byte-identical.
        if (c.renamed.isEmpty()) {
            EXPECT_EQ(m_site.Read(file), index ? QStringLiteral("strona główna").toUtf8() : QByteArray("galeria"));
            EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));
        } else {
            EXPECT_FALSE(QFile::exists(m_site.File(file)));
            EXPECT_TRUE(QFile::exists(m_site.File(c.renamed)));
            QStringList expected = kStronaLines;
            // FileName1 is element 4 and FileName2 is element 5 of the expected lines.
            expected[index ? 4 : 5] = (index ? "FileName1=" : "FileName2=") + c.renamed;
            EXPECT_EQ(Project("Strona"), ProjectBytes(expected));
            // The page gets its old name back so the renamed page does not stay into the next
            // case, which only rewrites the old names.
            QFile::rename(m_site.File(c.renamed), m_site.File(file));
        }
        // Every queued answer was used, so the command asked each question the case prepared.
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    }
}

// Onto an existing file, or a file that has gone: the error is shown, both files and the
// entry stay as they were.
TEST_F(ProjectOperationsTest, EntryRenameThatFails)
{
    ASSERT_TRUE(WriteProject("Strona", kStronaLines));
    ASSERT_TRUE(m_site.Write("index.html", "strona główna"));
    ASSERT_TRUE(m_site.Write("img/galeria.html", "galeria"));
    ASSERT_TRUE(m_site.Write("img/stara.html", "stara"));
    // Renaming onto the existing img/stara.html fails with a message, and both pages keep their
    // contents.
    orvtest::Prompts().AnswerInput(QStringLiteral("img/stara.html"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(RenameProjectEntry("Strona", "img/galeria.html"), std::nullopt);
    EXPECT_EQ(m_site.Read("img/stara.html"), "stara");
    EXPECT_EQ(m_site.Read("img/galeria.html"), "galeria");

    // An absolute row whose file does not exist also fails with the rename error.
    orvtest::Prompts().AnswerInput(QStringLiteral("/inne/c.html"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(RenameProjectEntry("Strona", "/inne/b.html"), std::nullopt);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Błąd podczas zmiany nazwy", "Błąd podczas zmiany nazwy"}));
    // Neither failure changed the project file.
    EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));

    // ".." is no entry; the same name or a cancelled box changes nothing.
    orvtest::Prompts().AnswerInput(QStringLiteral("x.html"));
    // ".." is not an entry, so the command returns nullopt and shows no message.
    EXPECT_EQ(RenameProjectEntry("Strona", ".."), std::nullopt);
    orvtest::Prompts().AnswerInput(QStringLiteral("index.html"));
    // Typing the same name, or cancelling the box, returns nullopt.
    EXPECT_EQ(RenameProjectEntry("Strona", "index.html"), std::nullopt);
    orvtest::Prompts().AnswerInput(std::nullopt);
    EXPECT_EQ(RenameProjectEntry("Strona", "index.html"), std::nullopt);
    EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));
    // Only the two failures above produced messages.
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
}

// The file keeps its new name only while the project names it: a project that cannot be
// written gets the file its old name back.
TEST_F(ProjectOperationsTest, EntryRenameUndoneWhenTheProjectCannotBeWritten)
{
    ASSERT_TRUE(WriteProject("Strona", kStronaLines));
    ASSERT_TRUE(m_site.Write("index.html", "strona"));
    orvtest::RefusedFiles refused;
    // Only the save of the project file fails; the page itself can still be renamed.
    refused.FailWriting(ProjectFilePath("Strona"));
    orvtest::Prompts().AnswerInput(QStringLiteral("start.html"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    EXPECT_EQ(RenameProjectEntry("Strona", "index.html"), std::nullopt);
    // The page is back under its old name with its content, start.html is gone and the project
    // file is unchanged.
    EXPECT_EQ(m_site.Read("index.html"), "strona");
    EXPECT_FALSE(QFile::exists(m_site.File("start.html")));
    EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));
}

TEST_F(ProjectOperationsTest, ProjectDeleted)
{
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    // Answering No keeps the project file and returns false, while Yes deletes it and returns
    // true.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    EXPECT_FALSE(DeleteProject("strona"));
    EXPECT_TRUE(QFile::exists(ProjectFilePath("strona")));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    EXPECT_TRUE(DeleteProject("strona"));
    EXPECT_FALSE(QFile::exists(ProjectFilePath("strona")));
    const orvtest::ScriptedPrompts::Call &box = orvtest::Prompts().Calls().last();
    EXPECT_EQ(box.text, "Usunąć projekt strona ?");
    EXPECT_EQ(box.title, "Usuń projekt");
    // The box's style value is compared as recorded.
    EXPECT_EQ(box.style, 20);
    // An empty name deletes nothing and returns false; no answer was queued for it.
    EXPECT_FALSE(DeleteProject(""));
}

// A project whose file cannot be deleted keeps its row; the message is shown.
TEST_F(ProjectOperationsTest, ProjectThatCannotBeDeleted)
{
    // Two rows: a file without the .pro suffix and a real project.
    ASSERT_TRUE(m_program.Write("PROJEKTY/notatki", "tekst"));
    ASSERT_TRUE(WriteProject("strona", kStronaLines));
    orvtest::RefusedFiles refused;
    // With writing in the projects' folder refused, neither file can be deleted.
    refused.RefuseWritingIn(ProjectsFolder());
    for (const QString name : {"notatki", "strona"}) {
        // Each deletion takes a Yes for the question and an OK for the error message that follows.
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        EXPECT_FALSE(DeleteProject(name)) << name.toStdString();
    }
    const orvtest::ScriptedPrompts::Call &box = orvtest::Prompts().Calls().last();
    EXPECT_EQ(box.text, "Błąd podczas usówania projektu !");
    // The error box has only an OK button and a title of its own, unlike the question before it.
    EXPECT_EQ(box.style, MsgBox::OkOnly);
    EXPECT_EQ(box.title, "Orvanta");
    // Both rows are still listed after the failed deletions.
    EXPECT_EQ(ProjectNames(), QStringList({"notatki", "strona"}));
}

TEST_F(ProjectOperationsTest, EntryRemovedLeavesAFreeSlot)
{
    ASSERT_TRUE(WriteProject("Strona", kStronaLines));
    ASSERT_TRUE(m_site.Write("img/galeria.html", "galeria"));
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    // Answering No keeps the row and returns false.
    EXPECT_FALSE(RemoveProjectEntry("Strona", "img/galeria.html"));
    EXPECT_EQ(Project("Strona"), ProjectBytes(kStronaLines));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    EXPECT_TRUE(RemoveProjectEntry("Strona", "img/galeria.html"));
    const orvtest::ScriptedPrompts::Call &box = orvtest::Prompts().Calls().last();
    EXPECT_EQ(box.text, "Usunąć plik img/galeria.html z projektu Strona?");
    EXPECT_EQ(box.title, "Usuń plik");
    EXPECT_EQ(box.style, 20);
    QStringList expected = kStronaLines;
    // Removal empties FileName2 but keeps FileCount=3, so it leaves a free slot instead of
    // renumbering the rows.
    expected[5] = "FileName2=";
    EXPECT_EQ(Project("Strona"), ProjectBytes(expected));
    // The page itself stays on disk; only the project loses its row.
    EXPECT_EQ(m_site.Read("img/galeria.html"), "galeria");

    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // The ".." row is not an entry, so the result is false even with a Yes queued, and the project
    // is unchanged.
    EXPECT_FALSE(RemoveProjectEntry("Strona", ".."));
    EXPECT_EQ(Project("Strona"), ProjectBytes(expected));
}

TEST_F(ProjectOperationsTest, DialogValuesHandedOver)
{
    // The expected values are built from the project files' paths.
    const QString strona = ProjectFilePath("strona");
    const QString witryna = ProjectFilePath("witryna");
    // A panel state paired with the value each dialog should receive, or nullopt where the dialog
    // gets none.
    struct Row
    {
        const char *name;
        ProjectPanelState panel;
        std::optional<QString> links, upload, statistics;
    };
    // In the rows named as project listings the first field is true and the selected name is used;
    // in file listings the third field, the open project, is used. The link check's value is the
    // path prefixed with "@", and statistics get a value only for a selected project.
    const Row rows[] = {
        {"project selected", {true, "strona", "witryna"}, "@" + strona, strona, strona},
        {"nothing selected", {true, "", "witryna"}, std::nullopt, std::nullopt, std::nullopt},
        {"files of the open project", {false, "index.html", "witryna"}, "@" + witryna, witryna, std::nullopt},
        {"files, nothing selected", {false, "", "witryna"}, "@" + witryna, witryna, std::nullopt},
    };
    for (const Row &row : rows) {
        // SCOPED_TRACE names the row that fails.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LinkCheckDialogValue(row.panel), row.links);
        EXPECT_EQ(UploadDialogValue(row.panel), row.upload);
        EXPECT_EQ(StatisticsDialogValue(row.panel), row.statistics);
    }
}

} // namespace
