// The folder and file lists of folder walks, on a real folder tree.

#include "editor/FolderLists.h"

#include "core/SharedState.h"
#include "editor/QuickMenu.h"
#include "platform/OrvError.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds the tree each test reads: five folders, one of them hidden and two with Polish letters;
// six files with mixed-case extensions, a hidden one and a double extension; and one file inside
// "ale", so that folder's listing differs from the root's.
class FolderListsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order these names are expected in, ale, ąb, Bajki, Zdjęcia, ignores case and puts
        // "ą" after "a", so a plain byte sort would fail the test.
        for (const char *folder : {"Zdjęcia", "ale", "Bajki", ".ukryty", "ąb"})
            ASSERT_TRUE(QDir().mkpath(root.File(QString::fromUtf8(folder))));
        // ".d.url" checks that hidden files are left out, "b.URL" checks pattern case, and
        // "e.url.bak" matches "*" and "*.*" but not "*.url".
        for (const char *file : {"b.URL", "a.url", "c.txt", ".d.url", "Ćma.url", "e.url.bak"})
            ASSERT_TRUE(root.Write(QString::fromUtf8(file), "x"));
        ASSERT_TRUE(root.Write(QStringLiteral("ale/w.url"), "x"));
    }

    // QDir::cleanPath drops any trailing separator, so paths built from this can be compared with
    // what the lists report.
    QString Root() const { return QDir::cleanPath(root.Path()); }

    orvtest::TempFolder root;
};

// Collects the entries in list order, so the comparisons check order as well as content.
QStringList entriesOf(const SubfolderList &list)
{
    QStringList entries;
    for (int i = 0; i < list.ListCount(); ++i)
        entries << list.List(i);
    return entries;
}

// Same as the SubfolderList overload: the two list types share ListCount and List only by name.
QStringList entriesOf(const FileNameList &list)
{
    QStringList entries;
    for (int i = 0; i < list.ListCount(); ++i)
        entries << list.List(i);
    return entries;
}

// Sub-folders as full paths, hidden ones left out, in Polish alphabetical order.
TEST_F(FolderListsTest, FolderListGivesTheSubFolders)
{
    SubfolderList folders;
    int changes = 0;
    // Counts OnChange calls; the repeated SetPath below expects no new call when the path stays
    // the same.
    folders.OnChange = [&changes] { ++changes; };
    folders.SetPath(root.Path());
    EXPECT_EQ(folders.Path(), Root());
    EXPECT_EQ(entriesOf(folders), (QStringList{Root() + "/ale", Root() + "/ąb", Root() + "/Bajki",
                                               Root() + "/Zdjęcia"}));
    EXPECT_EQ(changes, 1);
    folders.SetPath(root.Path());
    EXPECT_EQ(changes, 1);

    // Relative to the program's current folder, with either separator.
    SetCurrentFolder(root.Path());
    folders.SetPath(QStringLiteral("ale"));
    EXPECT_EQ(folders.Path(), Root() + "/ale");
    // "ale" holds only the file w.url, so its folder list is empty.
    EXPECT_EQ(folders.ListCount(), 0);
    EXPECT_EQ(changes, 2);

    // A missing folder is a path error; the list stays.
    try {
        folders.SetPath(root.File(QStringLiteral("brak")));
        ADD_FAILURE() << "no error";
    } catch (const OrvError &error) {
        // The test pins the exact error number for a missing folder.
        EXPECT_EQ(error.number(), 76);
    }
    // A file path is no folder and throws too; the unchanged Path and change count show a failed
    // SetPath keeps the earlier state.
    EXPECT_THROW(folders.SetPath(root.File(QStringLiteral("a.url"))), OrvError);
    EXPECT_EQ(folders.Path(), Root() + "/ale");
    EXPECT_EQ(changes, 2);
}

// The matching file names, the pattern without regard to case.
TEST_F(FolderListsTest, FileListGivesTheMatchingFiles)
{
    FileNameList files;
    files.SetPath(root.Path());
    EXPECT_EQ(files.Pattern(), QStringLiteral("*.*"));
    EXPECT_EQ(entriesOf(files), (QStringList{"a.url", "b.URL", "c.txt", "Ćma.url", "e.url.bak"}));

    // ";" joins two patterns; "?" matches one character, so "Ćma.url" is excluded; a pattern with
    // no match gives an empty list.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"*.url", {"a.url", "b.URL", "Ćma.url"}},
        {"*.URL;*.txt", {"a.url", "b.URL", "c.txt", "Ćma.url"}},
        {"?.url", {"a.url", "b.URL"}},
        {"*", {"a.url", "b.URL", "c.txt", "Ćma.url", "e.url.bak"}},
        {"*.gif", {}},
    };
    for (const auto &[pattern, expected] : cases) {
        SCOPED_TRACE(pattern.toStdString());
        files.SetPattern(pattern);
        EXPECT_EQ(entriesOf(files), expected);
    }
    EXPECT_THROW(files.SetPath(root.File(QStringLiteral("brak"))), OrvError);
    EXPECT_EQ(files.Path(), Root());
}

// The form's file list always lists the folder its folder list shows.
TEST_F(FolderListsTest, TheFormsFileListFollowsItsFolderList)
{
    // The form is shared and outlives the test, so its pattern is set back to "*.*" at the end.
    QuickMenuForm &form = QuickMenu_();
    form.FilList.SetPattern(QStringLiteral("*.url"));
    form.DirList.SetPath(root.Path());
    EXPECT_EQ(form.FilList.Path(), Root());
    EXPECT_EQ(entriesOf(form.FilList), (QStringList{"a.url", "b.URL", "Ćma.url"}));
    // Entry 0 is Root()/ale, the first in sorted order.
    form.DirList.SetPath(form.DirList.List(0));
    EXPECT_EQ(form.FilList.Path(), Root() + "/ale");
    EXPECT_EQ(entriesOf(form.FilList), QStringList{"w.url"});
    form.FilList.SetPattern(QStringLiteral("*.*"));
}

} // namespace
