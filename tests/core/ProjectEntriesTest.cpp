// The one reading of a project's entries: the program's own files, files written elsewhere
// with "\" separators and full paths, the generator's files without a header line, free slots
// and counts that do not say what the keys hold.

#include "core/ProjectEntries.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// One row of the table: the project file to write and what ReadProjectEntries must report for it.
struct EntriesCase
{
    const char *name;
    QStringList lines;           // the project file, each line ended by CR LF
    // The base folder after "\" becomes "/" and a trailing "/" is added, so "\strony" gives
    // "/strony/"; with no BaseDir key it is "/".
    QString baseDir;
    // Read from the leading digits of FileCount, not from the number of keys: "2 pliki" gives 2,
    // "dwa" gives 0, and a count past the last key stays as written.
    qsizetype fileCount;
    QStringList texts;           // the rows of the file list
    QStringList paths;           // the files the entries name
    // The number of the first slot, up to the count, whose key is empty or missing, or 0 when
    // every slot is filled; FileCount=5 with only FileName1 and FileName2 gives 3.
    qsizetype firstFreeSlot;
};

// gtest finds this overload by argument lookup and prints a failing row by its name alone.
void PrintTo(const EntriesCase &row, std::ostream *os)
{
    *os << row.name;
}

// An empty fixture, there only so TEST_P can take EntriesCase rows as parameters.
class ProjectEntriesTable : public ::testing::TestWithParam<EntriesCase>
{
};

// Each row gets its own temporary folder, writes p.pro, reads it back and checks every reported
// field; readable must be true because the file exists.
TEST_P(ProjectEntriesTable, ReadsTheEntries)
{
    const EntriesCase &row = GetParam();
    orvtest::TempFolder folder;
    // ASSERT stops the row if the file cannot be written, since the reads after it would then test
    // nothing.
    ASSERT_TRUE(folder.Write("p.pro", orvtest::Lines(row.lines).toUtf8()));
    const ProjectEntries project = ReadProjectEntries(folder.File("p.pro"));
    EXPECT_TRUE(project.readable);
    EXPECT_EQ(project.baseDir, row.baseDir);
    EXPECT_EQ(project.fileCount, row.fileCount);
    EXPECT_EQ(project.Texts(), row.texts);
    EXPECT_EQ(project.Paths(), row.paths);
    EXPECT_EQ(project.firstFreeSlot, row.firstFreeSlot);
}

// The last argument names each test after its row, so a failure shows as
// Files/ProjectEntriesTable.ReadsTheEntries/FreeSlotSkipped. HugeCountWithOneKeyNearItsEnd expects
// the whole count of 999999999, one entry and free slot 1.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectEntriesTable,
    ::testing::Values(
        EntriesCase{"WrittenByTheProgram",
                    {"[Orvanta]", "[Files]", "FileCount=2", "BaseDir=/strony/", "FileName1=index.html", "FileName2=img/galeria.html"},
                    "/strony/", 2, {"index.html", "img/galeria.html"}, {"/strony/index.html", "/strony/img/galeria.html"}, 0},
        EntriesCase{"FreeSlotSkipped",
                    {"[Orvanta]", "[Files]", "FileCount=3", "BaseDir=/strony/", "FileName1=a.html", "FileName2=", "FileName3=c.html"},
                    "/strony/", 3, {"a.html", "c.html"}, {"/strony/a.html", "/strony/c.html"}, 2},
        EntriesCase{"BackslashesWrittenElsewhere",
                    {"[Orvanta]", "[Files]", "FileCount=2", "BaseDir=\\strony", "FileName1=index.html", "FileName2=img\\galeria.html"},
                    "/strony/", 2, {"index.html", "img/galeria.html"}, {"/strony/index.html", "/strony/img/galeria.html"}, 0},
        EntriesCase{"FullPathOpenedAsItStands",
                    {"[Files]", "FileCount=2", "BaseDir=/strony/", "FileName1=index.html", "FileName2=/inne/b.html"},
                    "/strony/", 2, {"index.html", "/inne/b.html"}, {"/strony/index.html", "/inne/b.html"}, 0},
        EntriesCase{"OldFullPathWithBackslashes",
                    {"[Files]", "FileCount=1", "BaseDir=\\strony\\", "FileName1=\\inne\\b.html"},
                    "/strony/", 1, {"/inne/b.html"}, {"/inne/b.html"}, 0},
        EntriesCase{"GeneratorFileWithoutHeader",
                    {"", "[Files]", "BaseDir=/strony/", "FileCount=2", "FileName1=index.html", "FileName2=sub/b.htm"},
                    "/strony/", 2, {"index.html", "sub/b.htm"}, {"/strony/index.html", "/strony/sub/b.htm"}, 0},
        EntriesCase{"KeysInAnyLetterCase",
                    {"[files]", "filecount=1", "basedir=/strony/", "filename1=Index.HTML"},
                    "/strony/", 1, {"Index.HTML"}, {"/strony/Index.HTML"}, 0},
        EntriesCase{"MissingCountListsNothing",
                    {"[Files]", "BaseDir=/strony/", "FileName1=index.html"},
                    "/strony/", 0, {}, {}, 0},
        EntriesCase{"CountByItsLeadingDigits",
                    {"[Files]", "FileCount=2 pliki", "BaseDir=/strony/", "FileName1=a.html", "FileName2=b.html", "FileName3=c.html"},
                    "/strony/", 2, {"a.html", "b.html"}, {"/strony/a.html", "/strony/b.html"}, 0},
        EntriesCase{"CountNotANumber",
                    {"[Files]", "FileCount=dwa", "BaseDir=/strony/", "FileName1=a.html"},
                    "/strony/", 0, {}, {}, 0},
        EntriesCase{"MissingKeyIsAFreeSlot",
                    {"[Files]", "FileCount=3", "BaseDir=/strony/", "FileName1=a.html", "FileName3=c.html"},
                    "/strony/", 3, {"a.html", "c.html"}, {"/strony/a.html", "/strony/c.html"}, 2},
        EntriesCase{"CountBeyondTheKeys",
                    {"[Files]", "FileCount=5", "BaseDir=/strony/", "FileName1=a.html", "FileName2=b.html"},
                    "/strony/", 5, {"a.html", "b.html"}, {"/strony/a.html", "/strony/b.html"}, 3},
        EntriesCase{"HugeCountWithOneKeyNearItsEnd",
                    {"[Files]", "FileCount=999999999", "BaseDir=/strony/", "FileName999999998=x.html"},
                    "/strony/", 999999999, {"x.html"}, {"/strony/x.html"}, 1},
        EntriesCase{"NoBaseDir",
                    {"[Files]", "FileCount=0"},
                    "/", 0, {}, {}, 0}),
    [](const ::testing::TestParamInfo<EntriesCase> &info) { return std::string(info.param.name); });

// A missing file is reported as unreadable with no entries, and reading it leaves nothing on disk.
TEST(ProjectEntriesTest, MissingFileIsNotCreated)
{
    orvtest::TempFolder folder;
    const ProjectEntries project = ReadProjectEntries(folder.File("brak.pro"));
    EXPECT_FALSE(project.readable);
    EXPECT_TRUE(project.entries.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.File("brak.pro")));
}

// A row is matched to its entry without regard to letter case, or letter for letter.
TEST(ProjectEntriesTest, FindsTheEntryOfARow)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("p.pro", orvtest::Lines({"[Files]", "FileCount=3", "BaseDir=/s/", "FileName1=a.html",
                                                      "FileName2=", "FileName3=img\\Galeria.html"}).toUtf8()));
    const ProjectEntries project = ReadProjectEntries(folder.File("p.pro"));
    // "IMG/galeria.HTML" finds entry 3 even though it differs in letter case, and the entry's text
    // was stored with "/" in place of the file's "\".
    const ProjectEntry *entry = project.Find("IMG/galeria.HTML");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, 3);
    EXPECT_EQ(entry->text, "img/Galeria.html");
    // Neither ".." nor the empty string names an entry, so both give nullptr.
    EXPECT_EQ(project.Find(".."), nullptr);
    EXPECT_EQ(project.Find(""), nullptr);
    // FindExact compares letter for letter, so a different letter case misses entry 3 while
    // "a.html" still finds entry 1.
    EXPECT_EQ(project.FindExact("img/galeria.html"), nullptr);
    ASSERT_NE(project.FindExact("a.html"), nullptr);
    EXPECT_EQ(project.FindExact("a.html")->number, 1);
}

// Two entries that differ only in letter case each lead back to their own row.
TEST(ProjectEntriesTest, TheEntryWrittenAsTheRowWins)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("p.pro", orvtest::Lines({"[Files]", "FileCount=2", "BaseDir=/s/", "FileName1=page.html",
                                                      "FileName2=Page.html"}).toUtf8()));
    const ProjectEntries project = ReadProjectEntries(folder.File("p.pro"));
    // When two entries differ only in letter case, the one spelled exactly as the row wins:
    // "Page.html" gives 2 and "page.html" gives 1. "PAGE.html" matches neither exactly and gets
    // entry 1.
    ASSERT_NE(project.Find("Page.html"), nullptr);
    EXPECT_EQ(project.Find("Page.html")->number, 2);
    EXPECT_EQ(project.Find("page.html")->number, 1);
    EXPECT_EQ(project.Find("PAGE.html")->number, 1);
}

TEST(ProjectEntriesTest, EntryPaths)
{
    // ProjectEntryPath joins a relative entry to the base after turning "\" into "/", and returns
    // a path that starts with "/" as it stands. ProjectFileCount skips a leading space (" 12"
    // gives 12), and gives 0 for empty or negative text.
    EXPECT_EQ(ProjectEntryPath("/s/", "a.html"), "/s/a.html");
    EXPECT_EQ(ProjectEntryPath("/s/", "img\\a.html"), "/s/img/a.html");
    EXPECT_EQ(ProjectEntryPath("/s/", "/inne/a.html"), "/inne/a.html");
    EXPECT_EQ(ProjectFileCount(" 12"), 12);
    EXPECT_EQ(ProjectFileCount(""), 0);
    EXPECT_EQ(ProjectFileCount("-3"), 0);
}

} // namespace
