#include "core/AnsiText.h"

#include "core/CharSetCodecs.h"
#include "core/FileFaults.h"
#include "platform/Port.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace {

// The names of the temporary files that writes make, seen while each is being written.
class TemporaryNames final : public FileFaults
{
public:
    TemporaryNames() { Port<FileFaults>::Install(this); }
    ~TemporaryNames() override { Port<FileFaults>::Install(nullptr); }
    int WriteFailure(const QString &path) override
    {
        const QDir folder = QFileInfo(path).absoluteDir();
        names += folder.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
        return 0;
    }
    QStringList names;
};

// Sets the file's modification time `minutes` back.
void Age(const QString &path, int minutes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
}

} // namespace

TEST(AnsiText, Windows1250FilesReadAndWriteAsBefore)
{
    const QByteArray cp1250 = "[Ustawienia]\r\nNazwa=Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9\r\n";
    const QString text = DecodeAnsi(cp1250);
    EXPECT_EQ(text, QStringLiteral("[Ustawienia]\r\nNazwa=Zażółć gęślą\r\n"));
    EXPECT_EQ(EncodeAnsi(text), cp1250);
}

// A path with letters Windows-1250 lacks must not turn into question marks.
TEST(AnsiText, TextBeyondWindows1250IsKeptAsUtf8)
{
    const QString text = QStringLiteral("Item0=/home/u/Документы/strona.html\r\nItem1=/home/u/zażółć.html\r\n");
    const QByteArray bytes = EncodeAnsi(text);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + text.toUtf8());
    EXPECT_EQ(DecodeAnsi(bytes), text);
}

// D3 A3 ("ÓŁ") is also a valid UTF-8 sequence; a Windows-1250 file must still read as one.
TEST(AnsiText, PolishCapitalsThatLookLikeUtf8StayWindows1250)
{
    EXPECT_EQ(DecodeAnsi("P\xD3\xA3NOC"), QStringLiteral("PÓŁNOC"));
}

// "ď»ż" are the mark's bytes in Windows-1250: a text that starts with them must come back whole.
TEST(AnsiText, TextStartingWithTheMarksCharactersSurvives)
{
    const QString text = QStringLiteral("ď»żabc");
    EXPECT_EQ(DecodeAnsi(EncodeAnsi(text)), text);
}

TEST(AnsiText, ReadingAMissingFileDoesNotCreateIt)
{
    orvtest::TempFolder folder;
    EXPECT_FALSE(ReadFileBytes(folder.File("brak.ini")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder.File("brak.ini")));
}

TEST(AnsiText, OnlyARegularFileIsReadAnythingElseIsAMissingFile)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("plik.txt", "abc"));
    ASSERT_TRUE(QFile::link(folder.File("plik.txt"), folder.File("do-pliku.txt")));
    // A FIFO nobody writes to would hold the read for ever; a device would never end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.File("kolejka")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.File("zero.txt")));
    ASSERT_TRUE(QDir(folder.Path()).mkdir("katalog"));
    struct Case
    {
        const char *name;
        QString path;
        std::optional<QByteArray> bytes;
    };
    const std::vector<Case> cases = {
        {"a file", folder.File("plik.txt"), QByteArray("abc")},
        {"a link to a file", folder.File("do-pliku.txt"), QByteArray("abc")},
        {"a FIFO", folder.File("kolejka"), std::nullopt},
        {"a device", QStringLiteral("/dev/zero"), std::nullopt},
        {"a link to a device", folder.File("zero.txt"), std::nullopt},
        {"a folder", folder.File("katalog"), std::nullopt},
    };
    QString missingReason;
    EXPECT_FALSE(ReadFileBytes(folder.File("brak.txt"), &missingReason));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(ReadFileBytes(c.path, &error), c.bytes);
        if (!c.bytes) {
            EXPECT_EQ(error, missingReason);
        }
    }
}

TEST(AnsiText, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("a.ini", "old"));
    QString error;
    EXPECT_TRUE(WriteFileAtomic(folder.File("a.ini"), "new", &error));
    EXPECT_EQ(folder.Read("a.ini"), QByteArray("new"));
    EXPECT_FALSE(WriteFileAtomic(folder.File("brak/a.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A file that Windows-1250 cannot hold is written as UTF-8; the bytes that were not UTF-8 when it
// was read (a stray byte) go back as they were, not as "?".
TEST(AnsiText, BytesThatWereNoUtf8ComeBackAsTheyWere)
{
    const QByteArray utf8 = "font-family0=Ari\xFF" "al \xC5\xBC\x80\r\n";
    const QString text = DecodeUtf8Exact(utf8);
    EXPECT_EQ(EncodeAnsi(text), "\xEF\xBB\xBF" + utf8);
}

// The temporary file of a write names the process writing it, so that a later write can tell
// the remains of a save cut short from a save still going on.
TEST(AnsiText, ATemporaryFileNamesItsProcessAndIsGoneAfterTheWrite)
{
    orvtest::TempFolder folder;
    TemporaryNames seen;
    ASSERT_TRUE(WriteFileAtomic(folder.File("strona.html"), "nowa"));
    ASSERT_EQ(seen.names.size(), 1);
    const QRegularExpression pattern(QStringLiteral("^\\.strona\\.html\\.orvanta-") + QString::number(::getpid()) +
                                     QStringLiteral("-[0-9a-z]+\\.tmp$"));
    EXPECT_TRUE(pattern.match(seen.names.first()).hasMatch()) << seen.names.first().toStdString();
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"strona.html"});
}

// Saves killed part-way leave their temporary files; the next write into the folder removes
// those whose process is gone and that have not changed for ten minutes, and nothing else.
TEST(AnsiText, AWriteRemovesTheLeftoversOfSavesCutShortAndNothingElse)
{
    orvtest::TempFolder folder;
    // No process can have this number: it is above the highest the system gives.
    const QString gone = QStringLiteral("2147483647");
    const QString running = QString::number(::getpid());
    const struct
    {
        const char *name;
        QString file;
        int minutesOld;
        bool removed;
    } cases[] = {
        {"a save cut short long ago", ".strona.html.orvanta-" + gone + "-k3j9x0.tmp", 60, true},
        {"of a file that was never saved", ".nowa.css.orvanta-" + gone + "-a.tmp", 11, true},
        {"the longest random part", ".strona.html.orvanta-" + gone + "-3w5e11264sgsf.tmp", 60, true},
        {"changed a minute ago", ".strona.html.orvanta-" + gone + "-b1.tmp", 1, false},
        {"of a process still running", ".strona.html.orvanta-" + running + "-c2.tmp", 60, false},
        {"without a process number", ".strona.html.orvanta-k3j9x0.tmp", 60, false},
        {"without the mark", ".strona.html." + gone + "-k3j9x0.tmp", 60, false},
        {"a user's file named alike", ".draft.2024-old.tmp", 60, false},
        {"a random part too long", ".strona.html.orvanta-" + gone + "-3w5e11264sgsf0.tmp", 60, false},
        {"not hidden", "strona.html.orvanta-" + gone + "-d3.tmp", 60, false},
        {"capitals in the random part", ".strona.html.orvanta-" + gone + "-D3.tmp", 60, false},
        {"no file name", ".orvanta-" + gone + "-e4.tmp", 60, false},
        {"another ending", ".strona.html.orvanta-" + gone + "-f5.temp", 60, false},
        {"a user's own hidden file", ".notatki.tmp", 60, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(folder.Write(c.file, "x"));
        Age(folder.File(c.file), c.minutesOld);
    }
    // A folder under such a name is no file of a save.
    const QString folderName = ".katalog.html.orvanta-" + gone + "-g6.tmp";
    ASSERT_TRUE(QDir(folder.Path()).mkdir(folderName));

    ASSERT_TRUE(WriteFileAtomic(folder.File("inny.html"), "x"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(folder.File(c.file)), !c.removed);
    }
    EXPECT_TRUE(QFileInfo(folder.File(folderName)).isDir());
    EXPECT_EQ(folder.Read("inny.html"), QByteArray("x"));
}

TEST(AnsiText, AWriteWithoutAFlushReplacesTheFileAndSweepsItsFolderOnceAMinute)
{
    orvtest::TempFolder folder;
    const QString leftover = QStringLiteral(".strona.html.orvanta-2147483647-k3j9x0.tmp");
    const QString later = QStringLiteral(".inna.html.orvanta-2147483647-a1.tmp");
    ASSERT_TRUE(folder.Write(leftover, "x"));
    Age(folder.File(leftover), 60);
    ASSERT_TRUE(folder.Write("strona.html", "old"));
    QStringList seenWhileWriting;
    {
        TemporaryNames names;
        ASSERT_TRUE(WriteFileAtomic(folder.File("strona.html"), "new", nullptr, FlushToDisk::No));
        seenWhileWriting = names.names;
    }
    EXPECT_EQ(folder.Read("strona.html"), QByteArray("new"));
    EXPECT_EQ(seenWhileWriting.size(), 1) << "written beside the file, then renamed over it";
    EXPECT_FALSE(QFileInfo::exists(folder.File(leftover)));
    // The next writes within the minute do not read the folder again.
    ASSERT_TRUE(folder.Write(later, "x"));
    Age(folder.File(later), 60);
    ASSERT_TRUE(WriteFileAtomic(folder.File("inna.html"), "x", nullptr, FlushToDisk::No));
    EXPECT_TRUE(QFileInfo::exists(folder.File(later)));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{later, QStringLiteral("inna.html"), QStringLiteral("strona.html")}));
}
