/*
 * Tests the path and file helpers from core/PathUtils.h: splitting paths into folder, name and
 * extension, sorting texts by kind, finding names as they stand on disk, comparing files, making
 * relative paths, reading and writing whole files, creating folders, deleting scratch files and
 * checking names. File tests work inside an orvtest::TempFolder. Several call
 * orv::SetCurrentFolder so that relative names resolve inside that folder. The delete tests set
 * the shared TempDir, TempFile and PreviewFile names before each call, because DeleteTempFiles and
 * DeleteTempFile act on those. Shown messages are checked through orvtest::Prompts().
 */
#include "core/PathUtils.h"

#include "core/SharedState.h"
#include "platform/Folders.h"
#include "platform/OrvError.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvtest::TempFolder;

// One row of the path-splitting table: the input and the four parts expected from GetFileDir,
// GetFileName, GetFileExt and RemoveFileExt.
struct PathPartsCase
{
    QString path;
    QString dir;
    QString name;
    QString ext;
    QString withoutExt;
};

TEST(PathParts, SplitLinuxAndOldWindowsPaths)
{
    // The folder is everything before the last slash or backslash, without that separator, so a
    // file directly under the root has an empty folder. The extension is what follows the last dot
    // of the name alone. RemoveFileExt drops the extension and its dot but keeps the folder, so
    // for a name that is all extension, such as .bashrc, only the folder and its separator remain.
    const std::vector<PathPartsCase> cases = {
        {"/home/u/a.htm", "/home/u", "a.htm", "htm", "/home/u/a"},
        {"a.htm", "", "a.htm", "htm", "a"},
        {"/home/u/", "/home/u", "", "", "/home/u/"},
        {"/a.htm", "", "a.htm", "htm", "/a"},
        // A name with several dots is of the kind its last part says.
        {"a.tar.gz", "", "a.tar.gz", "gz", "a.tar"},
        {"/x/a.b.c", "/x", "a.b.c", "c", "/x/a.b"},
        {"/x/logo.min.GIF", "/x", "logo.min.GIF", "GIF", "/x/logo.min"},
        // Dots in folders never make an extension and never cut into a folder.
        {"/x/my.dir/page", "/x/my.dir", "page", "", "/x/my.dir/page"},
        {"/home/u/.local/share/orvanta/page", "/home/u/.local/share/orvanta", "page", "", "/home/u/.local/share/orvanta/page"},
        {"/home/u/.local/strona.htm", "/home/u/.local", "strona.htm", "htm", "/home/u/.local/strona"},
        {"/x/.bashrc", "/x", ".bashrc", "bashrc", "/x/"},
        {"/a/b", "/a", "b", "", "/a/b"},
        {"", "", "", "", ""},
        // Paths read from old files.
        {"C:\\a\\b.htm", "C:\\a", "b.htm", "htm", "C:\\a\\b"},
        {"C:\\a\\", "C:\\a", "", "", "C:\\a\\"},
        {"C:\\my.dir\\page", "C:\\my.dir", "page", "", "C:\\my.dir\\page"},
        {"C:\\a\\b", "C:\\a", "b", "", "C:\\a\\b"},
        {"C:\\a/b.htm", "C:\\a", "b.htm", "htm", "C:\\a/b"},
    };
    for (const PathPartsCase &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(orv::GetFileDir(c.path), c.dir);
        EXPECT_EQ(orv::GetFileName(c.path), c.name);
        EXPECT_EQ(orv::GetFileExt(c.path), c.ext);
        EXPECT_EQ(orv::RemoveFileExt(c.path), c.withoutExt);
    }
}

TEST(PathParts, UrlPath)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"http://host/dir/a.htm", "dir/a.htm"},
        {"http://host", "host"},
        {"host/dir", "dir"},
        {"a.htm", "a.htm"},
        {"ftp://host/", ""},
    };
    for (const auto &[url, expected] : cases) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_EQ(orv::GetUrlPath(url), expected);
    }
}

TEST(PathParts, KindTests)
{
    struct Case
    {
        QString text;
        bool editable;
        bool image;
        bool url;
        bool anchor;
    };
    // Extensions match regardless of case and only on the name's last part. That is why a.jpeg and
    // a.shtml match neither list and a folder named like a file counts for nothing. In these rows
    // LooksLikeUrl is true for any text holding a slash, a colon or more than one dot.
    // IsLocalAnchor is true only when the text starts with #.
    const std::vector<Case> cases = {
        {"INDEX.HTML", true, false, false, false},
        {"a.shtml", false, false, false, false},
        {"/x/my.htm.d/page", false, false, true, false},
        {"/home/u/.local/page.htm", true, false, true, false},
        {"notatki.txt", true, false, false, false},
        {"FOTO.JPG", false, true, false, false},
        {"/x/my.jpg.d/page", false, false, true, false},
        {"a.jpeg", false, false, false, false},
        {"foto.2024.jpg", false, true, true, false},
        {"strona.kopia.html", true, false, true, false},
        {"www.example.pl", false, false, true, false},
        {"c:plik", false, false, true, false},
        {"//serwer", false, false, true, false},
        {"#top", false, false, false, true},
        {"a.htm#top", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(orv::IsEditableFileExt(c.text), c.editable);
        EXPECT_EQ(orv::IsImageFileExt(c.text), c.image);
        EXPECT_EQ(orv::LooksLikeUrl(c.text), c.url);
        EXPECT_EQ(orv::IsLocalAnchor(c.text), c.anchor);
    }
}

TEST(PathParts, WindowsDirIsTheConfigurationFolder)
{
    // GetWindowsDir is the configuration folder without its trailing slash, so appending one must
    // give ConfigDir exactly.
    EXPECT_EQ(orv::GetWindowsDir() + "/", orv::ConfigDir());
    EXPECT_FALSE(orv::GetWindowsDir().endsWith('/'));
}

TEST(PathFiles, FileExistsOnlyForRegularFiles)
{
    // FileExists is case-sensitive and is false for a folder, a missing name and the empty path.
    TempFolder tmp;
    ASSERT_TRUE(tmp.Write("plik.htm", "x"));
    QDir().mkpath(tmp.File("folder.d"));
    EXPECT_TRUE(orv::FileExists(tmp.File("plik.htm")));
    EXPECT_FALSE(orv::FileExists(tmp.File("PLIK.htm")));
    EXPECT_FALSE(orv::FileExists(tmp.File("folder.d")));
    EXPECT_FALSE(orv::FileExists(tmp.File("brak.htm")));
    EXPECT_FALSE(orv::FileExists(""));
}

TEST(PathFiles, PathAsOnDisk)
{
    TempFolder tmp;
    // Strona.HTM, a.htm and A.htm stand side by side, so the lookup must prefer an exact name over
    // a match that differs only in case.
    ASSERT_TRUE(tmp.Write("Strona.HTM", "x"));
    ASSERT_TRUE(tmp.Write("a.htm", "x"));
    ASSERT_TRUE(tmp.Write("A.htm", "x"));
    QDir().mkpath(tmp.File("Folder"));
    // GetFileDir of a name inside tmp gives the folder without its trailing separator, which is
    // the prefix every expected result builds on.
    const QString dir = orv::GetFileDir(tmp.File("x"));

    // A case-insensitive match comes back with the name spelled as on disk and the folder kept as
    // given.
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("strona.htm")), dir + "/Strona.HTM");
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("Strona.HTM")), dir + "/Strona.HTM");
    // An exact match wins over a name that differs only in case.
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("A.htm")), dir + "/A.htm");
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("a.htm")), dir + "/a.htm");
    // With no matching regular file, which includes a folder of that name, only the folder and its
    // separator are returned.
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("brak.htm")), dir + "/");
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.File("folder")), dir + "/");
    EXPECT_EQ(orv::GetPathAsOnDisk(tmp.Path()), dir + "/");

    // A name without a folder is looked up in the program's current folder.
    orv::SetCurrentFolder(tmp.Path());
    // For a bare name the result has no folder part, and an unmatched bare name gives the empty
    // string.
    EXPECT_EQ(orv::GetPathAsOnDisk("STRONA.htm"), "Strona.HTM");
    EXPECT_EQ(orv::GetPathAsOnDisk("brak.htm"), "");
}

// A pair of paths and whether IsSameFile must report them as one file. Each row is checked in both
// argument orders.
struct SameFileCase
{
    QString a;
    QString b;
    bool same;
};

TEST(PathFiles, SameFileComparesCanonicalPathsWithCase)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.Write("a.tbl", "x"));
    ASSERT_TRUE(tmp.Write("B.tbl", "x"));
    ASSERT_TRUE(tmp.Write("b.tbl", "x"));
    ASSERT_TRUE(tmp.Write("sub/c.tbl", "x"));
    // A file link and a folder link let the rows check that links are resolved before the paths
    // are compared.
    ASSERT_TRUE(QFile::link(tmp.File("a.tbl"), tmp.File("link.tbl")));
    ASSERT_TRUE(QFile::link(tmp.File("sub"), tmp.File("linked")));
    // Relative paths in the rows below resolve against this folder.
    orv::SetCurrentFolder(tmp.Path());

    const std::vector<SameFileCase> cases = {
        {tmp.File("a.tbl"), tmp.File("a.tbl"), true},
        {tmp.File("a.tbl"), tmp.File("sub/../a.tbl"), true},
        {tmp.File("a.tbl"), tmp.Path() + "./a.tbl", true},
        {tmp.File("a.tbl"), tmp.Path() + "/a.tbl", true},
        // Links lead to the file they name.
        {tmp.File("link.tbl"), tmp.File("a.tbl"), true},
        {tmp.File("linked/c.tbl"), tmp.File("sub/c.tbl"), true},
        // Letter case names another file, whether that one exists or not.
        {tmp.File("A.tbl"), tmp.File("a.tbl"), false},
        {tmp.File("B.tbl"), tmp.File("b.tbl"), false},
        {tmp.File("a.TBL"), tmp.File("a.tbl"), false},
        {tmp.File("a.tbl"), tmp.File("sub/a.tbl"), false},
        // Files not there yet compare by their absolute, cleaned paths.
        {tmp.File("nowy.tbl"), tmp.File("sub/../nowy.tbl"), true},
        {tmp.File("nowy.tbl"), tmp.File("Nowy.tbl"), false},
        {tmp.File("brak/nowy.tbl"), tmp.File("brak/./nowy.tbl"), true},
        // A relative path is taken from the program's current folder.
        {"a.tbl", tmp.File("a.tbl"), true},
        {"sub/c.tbl", tmp.File("sub/c.tbl"), true},
        {"nowy.tbl", tmp.File("nowy.tbl"), true},
        {"A.tbl", tmp.File("a.tbl"), false},
        // An empty path names no file.
        {"", "", false},
        {"", tmp.File("a.tbl"), false},
    };
    for (const SameFileCase &c : cases) {
        SCOPED_TRACE((c.a + " | " + c.b).toStdString());
        EXPECT_EQ(orv::IsSameFile(c.a, c.b), c.same);
        // Swapping the arguments must give the same answer in every row.
        EXPECT_EQ(orv::IsSameFile(c.b, c.a), c.same);
    }
}

// The fixture holds a document folder with a subfolder, a sibling doc.d2 whose name only extends
// doc.d, and a file at the top. This lets real containment be told apart from a mere text prefix
// of a folder name.
class RelativePath : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.Write("doc.d/index.htm", "x"));
        ASSERT_TRUE(tmp.Write("doc.d/pic.gif", "x"));
        ASSERT_TRUE(tmp.Write("doc.d/Foto.JPG", "x"));
        ASSERT_TRUE(tmp.Write("doc.d/img/pic.gif", "x"));
        ASSERT_TRUE(tmp.Write("doc.d2/pic.gif", "x"));
        ASSERT_TRUE(tmp.Write("pic.gif", "x"));
    }

    TempFolder tmp;
};

TEST_F(RelativePath, FromDocument)
{
    const QString doc = tmp.File("doc.d/index.htm");
    // A file under the document's folder becomes a path relative to that folder, written with the
    // case it has on disk. Anything else keeps its full path, as doc.d2 begins with the text doc.d
    // but is not inside it.
    const std::vector<std::pair<QString, QString>> cases = {
        {tmp.File("doc.d/pic.gif"), "pic.gif"},
        {tmp.File("doc.d/img/pic.gif"), "img/pic.gif"},
        {tmp.File("doc.d/foto.jpg"), "Foto.JPG"},
        // Outside the document's folder: the full path, no steps up.
        {tmp.File("pic.gif"), tmp.File("pic.gif")},
        {tmp.File("doc.d2/pic.gif"), tmp.File("doc.d2/pic.gif")},
        // A missing file leaves its folder, relative to the document.
        {tmp.File("doc.d/img/brak.gif"), "img/"},
        {tmp.File("doc.d/brak.gif"), ""},
    };
    for (const auto &[file, expected] : cases) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(orv::MakeRelativePathFrom(file, doc), expected);
    }
}

TEST_F(RelativePath, FolderComparedWithCase)
{
    // "Doc.d" is another folder than "doc.d" on this file system.
    const QString doc = tmp.File("Doc.d/index.htm");
    // Because the folders differ in case, they do not match, and the full path is returned.
    EXPECT_EQ(orv::MakeRelativePathFrom(tmp.File("doc.d/pic.gif"), doc), tmp.File("doc.d/pic.gif"));
}

TEST_F(RelativePath, UntitledDocumentUsesCurrentFolder)
{
    // For a document name with no folder, the current folder serves as the base of the relative
    // path.
    orv::SetCurrentFolder(tmp.File("doc.d"));
    EXPECT_EQ(orv::MakeRelativePathFrom(tmp.File("doc.d/img/pic.gif"), "beztytułu1.htm"), "img/pic.gif");
}

TEST(PathFiles, ReadWholeFileDecodesWindows1250AndCreatesNothing)
{
    TempFolder tmp;
    // The bytes are Windows-1250 text with a CR LF pair, and the expected string keeps those line
    // ends as they are.
    ASSERT_TRUE(tmp.Write("a.txt", QByteArray("Za\xbf\xf3\xb3\xe6 \r\n\x80", 10)));
    EXPECT_EQ(orv::ReadWholeFile(tmp.File("a.txt")), QString::fromUtf8("Zażółć \r\n€"));

    // A missing file reads as the empty string, and the check below shows that reading does not
    // create it.
    EXPECT_EQ(orv::ReadWholeFile(tmp.File("brak.txt")), "");
    EXPECT_FALSE(QFileInfo::exists(tmp.File("brak.txt")));
}

TEST(PathFiles, WriteWholeFileReplacesTheContent)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.Write("a.txt", "a much longer old content"));
    // The text is written in Windows-1250 and the old, longer content is truncated, so only the
    // new bytes remain.
    EXPECT_TRUE(orv::WriteWholeFile(tmp.File("a.txt"), QString::fromUtf8("ąb")));
    EXPECT_EQ(tmp.Read("a.txt"), QByteArray("\xb9" "b"));
    EXPECT_TRUE(orv::WriteWholeFile(tmp.File("a.txt"), QString::fromUtf8("я")));
    EXPECT_EQ(tmp.Read("a.txt"), QByteArray("&#1103;")) << "a letter Windows-1250 lacks is not lost";

    // Writing into a folder that does not exist returns false.
    EXPECT_FALSE(orv::WriteWholeFile(tmp.File("brak.d/a.txt"), "x"));
}

TEST(PathFiles, CreateDirPathMakesFoldersFollowedBySeparator)
{
    TempFolder tmp;
    const QString cwd = QDir::currentPath();

    // Only the folder part up to the last separator is created. A trailing separator therefore
    // makes y a folder, while the final q of p/q is taken as a name and not made.
    orv::CreateDirPath(tmp.File("x/y/"));
    EXPECT_TRUE(QFileInfo(tmp.File("x")).isDir());
    EXPECT_TRUE(QFileInfo(tmp.File("x/y")).isDir());

    orv::CreateDirPath(tmp.File("p/q"));
    EXPECT_TRUE(QFileInfo(tmp.File("p")).isDir());
    EXPECT_FALSE(QFileInfo::exists(tmp.File("p/q")));

    // Folders that exist already, and old separators.
    orv::CreateDirPath(tmp.File("x/y/z\\w\\"));
    // Backslashes work as separators, and folders that already exist along the way cause no error.
    EXPECT_TRUE(QFileInfo(tmp.File("x/y/z/w")).isDir());

    // A relative path is taken from the program's current folder.
    orv::SetCurrentFolder(tmp.Path());
    orv::CreateDirPath("r.d/s/");
    EXPECT_TRUE(QFileInfo(tmp.File("r.d/s")).isDir());
    // The relative path resolves against the program's current folder without moving the process's
    // working directory.
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST(PathFiles, DeleteTempFiles)
{
    TempFolder tmp;
    // Only inny.tmp must survive. OrvantaN.tmp and OrvantaE.tmp are reached only while TempDir
    // names their folder, as the next test shows when TempDir is empty.
    for (const char *name : {"Orvanta.tmp", "OrvantaN.tmp", "OrvantaE.tmp", "Orvanta.html", "inny.tmp"})
        ASSERT_TRUE(tmp.Write(name, "x"));
    orv::TempDir = tmp.Path();
    orv::TempFile = tmp.File("Orvanta.tmp");
    orv::PreviewFile = tmp.File("Orvanta.html");

    orv::DeleteTempFiles();
    EXPECT_EQ(QDir(tmp.Path()).entryList(QDir::Files), QStringList{"inny.tmp"});

    // Missing files are skipped.
    orv::DeleteTempFiles();
    EXPECT_EQ(QDir(tmp.Path()).entryList(QDir::Files), QStringList{"inny.tmp"});
}

TEST(PathFiles, DeleteTempFilesNeverDeletesUnsetNamesOrFolders)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.Write("OrvantaN.tmp", "x"));
    ASSERT_TRUE(tmp.Write("OrvantaE.tmp", "x"));
    QDir().mkpath(tmp.File("podglad.d"));
    const QString cwd = QDir::currentPath();
    // The working directory is moved into tmp, so that empty names taken as relative paths would
    // point at the files there.
    ASSERT_TRUE(QDir::setCurrent(tmp.Path()));

    orv::TempDir.clear();
    orv::TempFile.clear();
    // PreviewFile names a folder, and that folder must survive both calls.
    orv::PreviewFile = tmp.File("podglad.d");
    orv::DeleteTempFiles();
    orv::DeleteTempFile();
    // The working directory is restored before the checks so that later tests start from the
    // original one.
    QDir::setCurrent(cwd);

    EXPECT_TRUE(QFileInfo::exists(tmp.File("OrvantaN.tmp")));
    EXPECT_TRUE(QFileInfo::exists(tmp.File("OrvantaE.tmp")));
    EXPECT_TRUE(QFileInfo(tmp.File("podglad.d")).isDir());
}

TEST(PathFiles, DeleteTempFileDeletesOnlyTheScratchFile)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.Write("Orvanta.tmp", "x"));
    ASSERT_TRUE(tmp.Write("Orvanta.html", "x"));
    orv::TempDir = tmp.Path();
    orv::TempFile = tmp.File("Orvanta.tmp");
    orv::PreviewFile = tmp.File("Orvanta.html");
    // DeleteTempFile removes only the file named by TempFile and leaves the preview file.
    orv::DeleteTempFile();
    EXPECT_EQ(QDir(tmp.Path()).entryList(QDir::Files), QStringList{"Orvanta.html"});
}

TEST(NameCheck, RefusesNamesThatLeaveTheirFolder)
{
    // Allowed names may hold spaces, non-ASCII letters, a single inner dot or a leading dot. The
    // empty name is refused, as are . and .., any double dot, either slash, and control characters
    // such as tab, line breaks, NUL, 0x7f and 0x85.
    const std::vector<std::pair<QString, bool>> cases = {
        {"styl", true},
        {QString::fromUtf8("mój styl 2"), true},
        {"wersja.1", true},
        {".ukryty", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"a/b", false},
        {"/etc", false},
        {"a\\b", false},
        {"a\tb", false},
        {"a\nb", false},
        {QString("a") + QChar(0) + "b", false},
        {QString("a") + QChar(0x7f), false},
        {QString("a") + QChar(0x85), false},
    };
    for (const auto &[name, allowed] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(orv::IsAllowedName(name), allowed);
    }
}

TEST(NameCheck, CheckShowsTheMessage)
{
    // An allowed name shows nothing, while a refused one shows exactly one message.
    EXPECT_TRUE(orv::CheckNameAllowed("styl"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    EXPECT_FALSE(orv::CheckNameAllowed("../styl"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QString::fromUtf8("Nazwa zawiera niedozwolone znaki.")});
}

} // namespace
