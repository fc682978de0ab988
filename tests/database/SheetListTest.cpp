// The sheet list of a workbook of Excel 5.0 and later (BOUNDSHEET): the names its entries give,
// and where each sheet starts when the list's places land on the sheets' start records and when
// they miss them (BiffSheetParts.h).

#include "database/DataSource.h"

#include "BiffBytes.h"
#include "ExcelOracle.h"
#include "HabitWorkbook.h"
#include "RubySpreadsheetCopies.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace orv {
namespace {

using orvtest::BiffLe16;

class SheetListTest : public HabitWorkbookTest
{
protected:
    QString Refusal(const QString &path) const
    {
        try {
            OpenDatabase(path, QStringLiteral("Excel 5.0;"))->TableNames();
        } catch (const OrvError &error) {
            return error.message().section(QStringLiteral(" jest uszkodzony: "), 1);
        }
        return QString();
    }
};

// The sound workbook's stream with its sheet list's entry (the last record of its own part
// before its end record) holding `name`, the bytes after its places and kinds (the count of
// characters, and in Excel 97 the option byte): its sheet's place moved by as much as the entry's
// length.
QByteArray WithSheetName(int version, const QByteArray &name)
{
    HabitWorkbook book = SoundWorkbook(version);
    QByteArray stream = book.Stream();
    const qsizetype entry = orvtest::RecordStarts(stream, 0x0085).value(0);
    EXPECT_GT(entry, 0);
    const int length = qFromLittleEndian<quint16>(stream.constData() + entry + 2);
    QByteArray data = stream.mid(entry + 4, 6) + name;
    qToLittleEndian<quint32>(quint32(qFromLittleEndian<quint32>(data.constData()) + data.size() - length), data.data());
    return stream.left(entry) + orvtest::BiffRecordBytes(0x0085, data) + stream.mid(entry + 4 + length);
}

// An entry whose count states more characters than its record holds names its sheet with the
// characters the record holds, as xlrd reads it; characters of two bytes are whole
// (a byte of one alone is no character, and xlrd refuses it). A name whose count its characters
// fill with bytes after them, or of no character, is refused where xlrd reads it (rules beyond
// xlrd, docs/workbook-reader.md).
TEST_F(SheetListTest, ANameWhoseCountRunsPastItsRecordIsWhatTheRecordHolds)
{
    const struct
    {
        const char *what;
        int version;
        QByteArray name;
        bool read;
    } cases[] = {
        {"Excel 97, one byte a character, 7 stated, 4 held", 8, QByteArray("\x07\x00" "Dane", 6), true},
        {"Excel 97, one byte a character, 255 stated, 1 held", 8, QByteArray("\xFF\x00" "D", 3), true},
        {"Excel 97, two bytes a character, 9 stated, 4 held", 8, QByteArray("\x09\x01" "A\x01\x05\x01k\0a\0", 10), true},
        {"Excel 97, rich text, its runs' count there, 6 stated, 4 held", 8, QByteArray("\x06\x08\x01\x00" "Dane", 8), true},
        {"Excel 5.0, 6 stated, 4 held", 5, QByteArray("\x06" "Dane", 5), true},
        {"Excel 97, two bytes a character, the last cut in half", 8, QByteArray("\x04\x01" "A\x01\x05\x01k\0a", 9), false},
        {"Excel 97, its count filled, a byte after it", 8, QByteArray("\x04\x00" "Dane!", 7), false},
        {"Excel 5.0, its count filled, a byte after it", 5, QByteArray("\x04" "Dane!", 6), false},
        {"Excel 97, no character held", 8, QByteArray("\x04\x00", 2), false},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.what);
        const QString path = WriteWorkbook(QStringLiteral("spis.xls"), WithSheetName(one.version, one.name));
        if (!one.read) {
            EXPECT_EQ(Refusal(path), QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
            continue;
        }
        ASSERT_TRUE(XlrdReads(path));
        EXPECT_EQ(Refusal(path), QString());
        ExpectSameAsXlrd(path, QStringLiteral("Excel 5.0;"), XlrdSheetNamesListed(XlrdSheets(path)));
    }
}

// xlwt's workbook of three sheets, each holding the sweep's table (ruby_copies.py writes it).
QByteArray ThreeSheets()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trzy.xls"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RubySpreadsheetCopyBytes(QStringLiteral("xlwt-sheets-3-unchanged.xls")));
    file.close();
    return WorkbookStreamOf(path);
}

// Where an entry of the list misses (its place on no start record of its kind, past the stream,
// two worksheets' on one), the sheets are the parts of the stream in its order, one an entry, zero
// bytes before a part passed over, when they are as many as the entries, each chart's entry is a
// chart's part and nothing in the stream says otherwise (each entry after the one before, none on
// an earlier part's start): read then as the sound workbook. Otherwise refused for the place (two
// entries on one sheet's start stand in no order); and zero bytes between parts where every entry
// lands on its sheet's start are damage.
TEST_F(SheetListTest, WhereTheListsPlacesMissItsEntriesAreThePartsInTheStreamsOrder)
{
    const QByteArray sound = ThreeSheets();
    const QString soundPath = WriteWorkbook(QStringLiteral("zdrowy.xls"), sound);
    const QList<qsizetype> entries = orvtest::RecordStarts(sound, 0x0085);
    const QList<qsizetype> starts = orvtest::RecordStarts(sound, 0x0809);
    const QList<qsizetype> ends = orvtest::RecordStarts(sound, 0x000A);
    ASSERT_EQ(entries.size(), 3);
    ASSERT_EQ(starts.size(), 4);
    ASSERT_EQ(ends.size(), 4);
    const auto place = [](QByteArray &stream, qsizetype entry, quint32 value) {
        qToLittleEndian<quint32>(value, stream.data() + entry + 4);
    };
    // The stream with `count` zero bytes before the part at `start`, the places after it moved
    // (`mendList`) or not.
    const auto zerosBefore = [&](qsizetype start, int count, bool mendList) {
        QByteArray stream = sound.left(start) + QByteArray(count, '\0') + sound.mid(start);
        for (const qsizetype entry : entries) {
            const quint32 listed = qFromLittleEndian<quint32>(sound.constData() + entry + 4);
            if (mendList && listed >= quint32(start))
                place(stream, entry, listed + count);
        }
        return stream;
    };
    const struct
    {
        const char *what;
        std::function<QByteArray()> stream;
        QString refusal;  // empty: read as the sound workbook
    } cases[] = {
        {"the last entry past the stream",
         [&] {
             QByteArray stream = sound;
             place(stream, entries[2], 0x00FFFF00);
             return stream;
         },
         {}},
        {"the second entry inside the first sheet",
         [&] {
             QByteArray stream = sound;
             place(stream, entries[1], quint32(starts[1] + 20));
             return stream;
         },
         {}},
        {"two entries on one sheet's start",
         [&] {
             QByteArray stream = sound;
             place(stream, entries[2], quint32(starts[2]));
             return stream;
         },
         QStringLiteral("arkusz Arkusz 3 leży w miejscu innej części skoroszytu")},
        {"zero bytes before the last sheet, its entry where it stood", [&] { return zerosBefore(starts[3], 1000, false); }, {}},
        {"zero bytes before the second sheet, an odd number, the entries where they stood",
         [&] { return zerosBefore(starts[2], 7, false); },
         {}},
        {"zero bytes before the last sheet, every entry on its sheet's start", [&] { return zerosBefore(starts[3], 1000, true); },
         QStringLiteral("rekordy po końcu arkusza Łąka 2 nie należą do żadnej części skoroszytu")},
        {"the last entry past the stream, its sheet's end record lost",
         [&] {
             QByteArray stream = sound;
             place(stream, entries[2], 0x00FFFF00);
             qToLittleEndian<quint16>(0x0208, stream.data() + ends[3]);
             return stream;
         },
         QStringLiteral("arkusz Arkusz 3 leży poza danymi skoroszytu")},
        {"the last entry past the stream, a chart's",
         [&] {
             QByteArray stream = sound;
             place(stream, entries[2], 0x00FFFF00);
             stream[entries[2] + 4 + 5] = 2;
             return stream;
         },
         QStringLiteral("arkusz Arkusz 3 leży poza danymi skoroszytu")},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.what);
        const QString path = WriteWorkbook(QStringLiteral("kopia.xls"), one.stream());
        if (!one.refusal.isEmpty()) {
            EXPECT_EQ(Refusal(path), one.refusal);
            continue;
        }
        EXPECT_EQ(Refusal(path), QString());
        EXPECT_EQ(ReadAll(path), ReadAll(soundPath));
    }
}

} // namespace
} // namespace orv
