/*
 * Checks the file helpers behind the file manager panel against real files in temporary folders:
 * the status text for a listed file, the open action chosen by extension, copying, renaming in
 * place, and the drag data for a file. Each test builds its inputs, calls one free function per
 * case, then reads the disk back, so a result is judged by what is left in the folders and not
 * only by the returned value. Two helpers build picture headers whose sizes are known in advance.
 */
#include "mainwindow/filemanager/FileManagerFiles.h"

#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

// A GIF header with the logical screen size width x height, padded to `length` bytes.
QByteArray GifPaddedTo(int width, int height, int length)
{
    QByteArray bytes("GIF89a");
    // The six-byte signature is followed by the width and height as little-endian 16-bit values,
    // so the header takes 10 bytes and length must be at least that; GifPaddedTo(120, 45, 2048)
    // appends 120, 0, 45, 0 and then 2038 zero bytes. Values above 65535 do not fit.
    bytes += char(width & 0xff);
    bytes += char(width >> 8);
    bytes += char(height & 0xff);
    bytes += char(height >> 8);
    bytes += QByteArray(length - bytes.size(), '\0');
    return bytes;
}

// A JPEG start: the start marker, an APP0 segment, then a frame header of width x height.
QByteArray Jpeg(int width, int height)
{
    QByteArray bytes = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000");
    bytes += QByteArray::fromHex("FFC0001108");
    // The bytes around the size fields are fixed. The size is written big-endian with the height
    // first, so Jpeg(640, 480) appends 0x01 0xE0 and then 0x02 0x80.
    bytes += char(height >> 8);
    bytes += char(height & 0xff);
    bytes += char(width >> 8);
    bytes += char(width & 0xff);
    bytes += QByteArray::fromHex("03012200021101031101FFD9");
    return bytes;
}

TEST(FileManagerFiles, StatusTextTellsThePictureSizeOrTheFileSize)
{
    // Five files cover a measured GIF and JPEG, a plain file counted in KB, a PNG that is not
    // measured and an empty file; the two names ending in usuniety are never written.
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("logo.gif"), GifPaddedTo(120, 45, 2048)));
    ASSERT_TRUE(folder.Write(QStringLiteral("FOTO.JPG"), Jpeg(640, 480)));
    ASSERT_TRUE(folder.Write(QStringLiteral("strona.html"), QByteArray(1536, 'x')));
    ASSERT_TRUE(folder.Write(QStringLiteral("rysunek.png"), QByteArray(10, 'x')));
    ASSERT_TRUE(folder.Write(QStringLiteral("pusty"), QByteArray()));
    // The JPEG is small, so its size is shown in bytes, and the number is taken from the helper
    // rather than written out.
    const int jpegSize = Jpeg(640, 480).size();

    struct Case
    {
        QString name;
        QString text;
    };
    // The GIF's 2048 bytes show as "2 KB" and the HTML file's 1536 bytes as "1.5 KB"; smaller
    // sizes are given in bytes. Measured pictures are labelled Grafika and everything else Plik.
    const std::vector<Case> cases{
        {QStringLiteral("logo.gif"), QStringLiteral("Grafika (120x45  2 KB)")},
        {QStringLiteral("FOTO.JPG"), QStringLiteral("Grafika (640x480  %1 B)").arg(jpegSize)},
        {QStringLiteral("strona.html"), QStringLiteral("Plik (1.5 KB)")},
        // Only GIF and JPEG pictures are measured.
        {QStringLiteral("rysunek.png"), QStringLiteral("Plik (10 B)")},
        {QStringLiteral("pusty"), QStringLiteral("Plik (0 B)")},
        // Gone since the list was filled: nothing to tell, and no read error for a picture.
        {QStringLiteral("usuniety.gif"), QString()},
        {QStringLiteral("usuniety.txt"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(FileInfoStatusText(folder.File(c.name)), c.text);
    }
    // Asking about a missing picture must not bring up any prompt, so no prompt call may be
    // recorded across the whole table.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 0);
}

TEST(FileManagerFiles, OpenKindFollowsTheExtension)
{
    struct Case
    {
        const char *path;
        FileOpenKind kind;
    };
    // The extension is compared without regard to case, and .shtm opens as a document while .shtml
    // does not.
    const std::vector<Case> cases{
        {"/d/utwor.mid", FileOpenKind::PlayMidi},
        {"/d/UTWOR.MID", FileOpenKind::PlayMidi},
        {"/d/a.htm", FileOpenKind::OpenDocument},
        {"/d/a.HTML", FileOpenKind::OpenDocument},
        {"/d/a.shtm", FileOpenKind::OpenDocument},
        {"/d/a.txt", FileOpenKind::OpenDocument},
        {"/d/a.cdf", FileOpenKind::OpenDocument},
        {"/d/a.shtml", FileOpenKind::Nothing},
        {"/d/a.zip", FileOpenKind::Nothing},
        {"/d/a.gif", FileOpenKind::Nothing},
        // A dot in a folder is no extension.
        {"/d/muzyka.mid/utwor", FileOpenKind::Nothing},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FileOpenKindOf(QString::fromUtf8(c.path)), c.kind) << c.path;
    }
}

TEST(FileManagerFiles, CopyWritesTheTargetWholeOrLeavesItAsItWas)
{
    struct Case
    {
        const char *name;
        QByteArray existing;       // the target's bytes before ("" : no target)
        bool refuseReading;
        bool refuseWriting;
        bool copied;
    };
    // In each row the source must stay untouched, and the target must hold either the new bytes or
    // exactly its old ones.
    const std::vector<Case> cases{
        {"a new file", QByteArray(), false, false, true},
        {"an existing file the user agreed to replace", "stare", false, false, true},
        {"a source that cannot be read", QByteArray(), true, false, false},
        {"a target folder that takes no files", QByteArray(), false, true, false},
        {"an existing target that cannot be written", "stare", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder from;
        orvtest::TempFolder to;
        ASSERT_TRUE(from.Write(QStringLiteral("plik.htm"), "<P>treść</P>"));
        if (!c.existing.isEmpty()) {
            ASSERT_TRUE(to.Write(QStringLiteral("kopia.htm"), c.existing));
        }
        // Declared inside the loop, so each row's refusals apply to that row alone.
        orvtest::RefusedFiles refused;
        if (c.refuseReading)
            refused.RefuseReading(from.File(QStringLiteral("plik.htm")));
        if (c.refuseWriting)
            refused.RefuseWritingIn(to.Path());
        EXPECT_EQ(CopyFileTo(from.File(QStringLiteral("plik.htm")), to.File(QStringLiteral("kopia.htm"))), c.copied);
        EXPECT_EQ(from.Read(QStringLiteral("plik.htm")), QByteArray("<P>treść</P>"));
        // When the copy fails the old bytes are expected; empty old bytes mean the target must not
        // exist at all.
        const QByteArray expected = c.copied ? QByteArray("<P>treść</P>") : c.existing;
        EXPECT_EQ(QFile::exists(to.File(QStringLiteral("kopia.htm"))), !expected.isEmpty());
        EXPECT_EQ(to.Read(QStringLiteral("kopia.htm")), expected);
        // Nothing is left behind in the target's folder.
        EXPECT_EQ(QDir(to.Path()).entryList(QDir::Files | QDir::Hidden).size(), expected.isEmpty() ? 0 : 1);
    }

    // A file copied onto itself stays as it was.
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("plik.htm"), "x"));
    // Copying a file onto itself counts as success and leaves its bytes as they were.
    EXPECT_TRUE(CopyFileTo(folder.File(QStringLiteral("plik.htm")), folder.File(QStringLiteral("plik.htm"))));
    EXPECT_EQ(folder.Read(QStringLiteral("plik.htm")), QByteArray("x"));
    // A source that does not exist makes the copy fail without creating an empty target.
    EXPECT_FALSE(CopyFileTo(folder.File(QStringLiteral("brak.htm")), folder.File(QStringLiteral("kopia.htm"))));
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("kopia.htm"))));
}

TEST(FileManagerFiles, RenameKeepsTheFileInItsFolderAndNeverReplacesAnother)
{
    struct Case
    {
        const char *name;
        QString newName;
        bool refuse;
        bool renamed;
    };
    // The letter-case row must succeed even where the file system ignores case, and the row naming
    // inna.htm must fail rather than overwrite that file.
    const std::vector<Case> cases{
        {"a free name", QStringLiteral("nowa.htm"), false, true},
        {"only the letter case changes", QStringLiteral("Stara.htm"), false, true},
        {"the name of another file", QStringLiteral("inna.htm"), false, false},
        {"a folder that takes no changes", QStringLiteral("nowa.htm"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder folder;
        ASSERT_TRUE(folder.Write(QStringLiteral("stara.htm"), "stara"));
        ASSERT_TRUE(folder.Write(QStringLiteral("inna.htm"), "inna"));
        orvtest::RefusedFiles refused;
        if (c.refuse)
            refused.RefuseWritingIn(folder.Path());
        EXPECT_EQ(RenameFileInFolder(folder.Path(), QStringLiteral("stara.htm"), c.newName), c.renamed);
        // entryList is sorted by name, so the expected pair is sorted the same way; when renamed
        // is false the old name is expected.
        QStringList expected{QStringLiteral("inna.htm"), c.renamed ? c.newName : QStringLiteral("stara.htm")};
        expected.sort();
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files, QDir::Name), expected);
        // inna.htm keeps its bytes in every row, which shows that no rename replaced it.
        EXPECT_EQ(folder.Read(QStringLiteral("inna.htm")), QByteArray("inna"));
        EXPECT_EQ(folder.Read(c.renamed ? c.newName : QStringLiteral("stara.htm")), QByteArray("stara"));
    }
}

TEST(FileManagerFiles, ADraggedFileIsALocalFileUrlSpelledAsOnDisk)
{
    orvtest::TempFolder folder;
    QDir().mkpath(folder.File(QStringLiteral("Obrazy")));
    // The name mixes a space, a "#" and non-ASCII letters, and each must survive the trip through
    // a file URL.
    ASSERT_TRUE(folder.Write(QStringLiteral("Obrazy/Zółw #1.gif"), GifPaddedTo(1, 1, 16)));
    struct Case
    {
        QString asked;
        QString onDisk;
    };
    // The second row asks in a different letter case, and the URL must still carry the spelling
    // found on disk.
    const std::vector<Case> cases{
        {folder.File(QStringLiteral("Obrazy/Zółw #1.gif")), folder.File(QStringLiteral("Obrazy/Zółw #1.gif"))},
        {folder.File(QStringLiteral("Obrazy/ZÓŁW #1.GIF")), folder.File(QStringLiteral("Obrazy/Zółw #1.gif"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        // The returned object belongs to the caller, and here the unique_ptr releases it.
        const std::unique_ptr<QMimeData> data(FileDragMimeData(c.asked));
        ASSERT_EQ(data->urls().size(), 1);
        EXPECT_TRUE(data->urls()[0].isLocalFile());
        EXPECT_EQ(data->urls()[0].toLocalFile(), c.onDisk);
    }
}

} // namespace
