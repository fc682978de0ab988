#include "database/DataSource.h"

#include "AccessSampleFile.h"
#include "SourceReading.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orv {
namespace {

using orvtest::TempFolder;

// What reading a whole file gave: the error number (0 when every table was read) and how long
// it took.
struct Reading
{
    int number = 0;
    qint64 msecs = 0;
    QStringList lines;
};

Reading ReadWholeFile(const QString &path, const QString &connect)
{
    Reading reading;
    QElapsedTimer clock;
    clock.start();
    reading.number = orvtest::ErrorNumberOf([&] {
        const std::unique_ptr<Database> database = OpenDatabase(path, connect);
        for (const QString &table : database->TableNames())
            reading.lines += orvtest::RecordLines(*database->OpenRecordset(table));
    });
    reading.msecs = clock.elapsed();
    return reading;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A reader that does not start, ends at once, answers what is no answer or does not answer at
// all: each is the reader's error, within the time for an answer, and the editor goes on.
TEST(DamagedFilesTest, AReaderThatFailsIsAnError)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("a.mdb"));
    WriteBytes(path, QByteArray("nic"));
    struct Case
    {
        const char *program;
        const char *what;
    };
    const Case cases[] = {
        {"/nonexistent/orvanta-dbreader", "missing"},
        {"/bin/false", "ends at once"},
        {"/usr/bin/yes", "answers lines of text"},
        {"/usr/bin/tail", "reads and never answers"},
    };
    for (const Case &c : cases) {
        const orvtest::ReaderSettingsInForce settings(1000, QString::fromUtf8(c.program));
        const Reading reading = ReadWholeFile(path, QStringLiteral("Access;"));
        EXPECT_EQ(reading.number, DbReaderStopped) << c.what;
        EXPECT_LT(reading.msecs, 8000) << c.what;
    }
    // The reader of the build is used again afterwards: a file that is no database is refused.
    EXPECT_EQ(ReadWholeFile(path, QStringLiteral("Access;")).number, DbNotThisKindOfFile);
}

// A FIFO chosen as a workbook or an Access file, or standing where a table file is looked for,
// would hold the reader in its opening until something writes to it: it is refused with the
// reason before it is opened, at once, long before the editor's patience with a reader that does
// nothing would run out.
TEST(DamagedFilesTest, AFifoInPlaceOfAFileIsRefused)
{
    struct Case
    {
        const char *file;
        const char *connect;
    };
    const Case cases[] = {
        {"a.xls", "Excel 5.0;"},
        {"a.mdb", "Access;"},
        {"a.dbf", "DBase III;"},
        {"a.db", "Paradox 4.x;"},
    };
    const orvtest::ReaderSettingsInForce patient(20000);
    for (const Case &c : cases) {
        TempFolder folder;
        const QString path = folder.File(QLatin1String(c.file));
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << c.file;
        QElapsedTimer clock;
        clock.start();
        const orvtest::ReadingOutcome read = orvtest::OutcomeOf([&] {
            const QString connect = QLatin1String(c.connect);
            if (SourceKindOf(connect) != SourceKind::Folder)
                return OpenDatabase(path, connect)->TableNames();
            const std::unique_ptr<Database> tables = OpenDatabase(QFileInfo(path).path(), connect);
            return orvtest::RecordLines(*tables->OpenRecordset(QLatin1String(c.file)));
        });
        EXPECT_EQ(read.number, DbCannotOpenFile) << c.file;
        EXPECT_EQ(read.message, QStringLiteral("Plik %1 nie jest zwykłym plikiem").arg(path)) << c.file;
        EXPECT_LT(clock.elapsed(), 5000) << c.file;
    }
}

// Copies of sound files (the Access sample written now, in both versions, and an Excel file)
// cut short or with bytes overwritten, read whole by the real reader: each is read or gives an
// error, within seconds of the reader's CPU time, and the sound file is read as before afterwards.
TEST(DamagedFilesTest, CutAndOverwrittenCopiesOfTheFixtures)
{
    struct Fixture
    {
        QString path;
        QString connect;
        QString name;
    };
    const orvtest::AccessSampleFile access97(orvtest::JetVersion::Jet3);
    const orvtest::AccessSampleFile access2000(orvtest::JetVersion::Jet4);
    const Fixture fixtures[] = {
        {access97.Path(), QStringLiteral("Access;"), QStringLiteral("d97.mdb")},
        {access2000.Path(), QStringLiteral("Access;"), QStringLiteral("d2000.mdb")},
        {QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/excel95.xls"), QStringLiteral("Excel 5.0;"),
         QStringLiteral("d.xls")},
    };
    const orvtest::ReaderSettingsInForce shortTime(2000);
    TempFolder folder;
    for (const Fixture &fixture : fixtures) {
        const QByteArray bytes = FileBytes(fixture.path);
        if (bytes.isEmpty()) {
            ADD_FAILURE() << "no fixture " << fixture.path.toStdString();
            continue;
        }
        const Reading sound = ReadWholeFile(fixture.path, fixture.connect);
        ASSERT_EQ(sound.number, 0) << fixture.path.toStdString();
        const QString path = folder.File(fixture.name);
        QList<QByteArray> damaged;
        for (qsizetype size : {qsizetype(0), qsizetype(65), qsizetype(512), bytes.size() / 3, bytes.size() - 1})
            damaged.append(bytes.left(size));
        // Every byte of a stretch turned over, in stretches spread over the file.
        for (qsizetype at = 0; at < bytes.size(); at += bytes.size() / 17) {
            QByteArray copy = bytes;
            for (qsizetype i = at; i < qMin(at + 24, copy.size()); ++i)
                copy[i] = static_cast<char>(~copy[i]);
            damaged.append(copy);
        }
        for (qsizetype index = 0; index < damaged.size(); ++index) {
            WriteBytes(path, damaged[index]);
            const Reading reading = ReadWholeFile(path, fixture.connect);
            EXPECT_LT(reading.msecs, 60000) << fixture.name.toStdString() << " copy " << index;
        }
        EXPECT_EQ(ReadWholeFile(fixture.path, fixture.connect).lines, sound.lines);
    }
}

// Files the fuzzing of the readers found, kept in tests/database/data: two workbooks that made a
// library once used read past a buffer (found under AddressSanitizer; xlrd refuses both), which
// the program's own reader refuses as damaged, pxlib follows a block list without end, and a
// 26-byte Excel 2.1 worksheet with a cell in one of its last columns is a table of thousands of
// fields (the reader once found every field by its name, for every record). Each is read or
// fails within seconds of the reader's CPU time (which a busy machine stretches); the loop is
// the reader's error; the wide sheet, whose start record has no data, is refused as xlrd
// refuses it.
TEST(DamagedFilesTest, FilesTheFuzzingFound)
{
    struct Case
    {
        const char *file;
        const char *connect;
        int number;
    };
    const Case cases[] = {
        {"freexl-overread.xls", "Excel 5.0;", DbNotThisKindOfFile},
        {"heap-overflow.xls", "Excel 5.0;", DbNotThisKindOfFile},
        {"pxlib-loop.db", "Paradox 4.x;", DbReaderStopped},
        {"wide-sheet.xls", "Excel 4.0;", DbNotThisKindOfFile},
    };
    const orvtest::ReaderSettingsInForce shortTime(1500);
    for (const Case &c : cases) {
        const QString path = QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/") + QLatin1String(c.file);
        ASSERT_TRUE(QFileInfo::exists(path)) << c.file;
        QElapsedTimer clock;
        clock.start();
        int number = 0;
        if (QLatin1String(c.connect).startsWith(QLatin1String("Paradox"))) {
            number = orvtest::ErrorNumberOf([&] {
                orvtest::RecordLines(*OpenDatabase(QFileInfo(path).path(), QLatin1String(c.connect))
                                          ->OpenRecordset(QLatin1String(c.file)));
            });
        } else {
            number = ReadWholeFile(path, QLatin1String(c.connect)).number;
        }
        EXPECT_LT(clock.elapsed(), 60000) << c.file;
        EXPECT_EQ(number, c.number) << c.file;
    }
}

} // namespace
} // namespace orv
