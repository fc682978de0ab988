#include "database/reader/BiffReader.h"

#include "database/reader/BiffDecryption.h"
#include "database/reader/BiffRecordKinds.h"
#include "database/reader/CodePages.h"

#include <QHash>
#include <QList>
#include <QtEndian>

#include <algorithm>

#include <bit>
#include <cmath>
#include <optional>

namespace orv {

namespace {

enum : quint16
{
    BiffStreamGlobals = 0x0100,
    BiffStreamGlobals58 = 0x0005,
    BiffStreamWorksheet = 0x0010,
    BiffStreamChart = 0x0020,
    BiffStreamMacro = 0x0040,
};

// The kind of sheet an Excel 5.0 or later workbook lists (the others are charts and macros).
constexpr quint8 BiffListedWorksheet = 0;

// The bytes of one record, read with bounds checks: a field past the end reads as zero. A
// record too long for one carries on in the CONTINUE records after it.
class BiffRecordData
{
public:
    // `continues` outlives the record's reading.
    BiffRecordData(const QByteArray &bytes, const QList<QByteArray> &continues) : m_bytes(bytes), m_continues(continues) {}
    const QByteArray &all() const { return m_bytes; }
    const QList<QByteArray> &continues() const { return m_continues; }
    int size() const { return m_bytes.size(); }
    quint8 u8(int at) const { return at >= 0 && at < m_bytes.size() ? quint8(m_bytes[at]) : 0; }
    quint16 u16(int at) const
    {
        return static_cast<quint16>(Little(at, 2));
    }
    quint32 u32(int at) const
    {
        return static_cast<quint32>(Little(at, 4));
    }
    double f64(int at) const
    {
        return std::bit_cast<double>(Little(at, 8));
    }
    QByteArray bytes(int at, int length) const
    {
        if (at < 0 || at > m_bytes.size())
            return {};
        return m_bytes.mid(at, length);
    }

private:
    // A little-endian number of `count` bytes; zero when they are not all there.
    quint64 Little(int at, int count) const
    {
        if (at < 0 || at + count > m_bytes.size())
            return 0;
        const uchar *bytes = reinterpret_cast<const uchar *>(m_bytes.constData()) + at;
        switch (count) {
        case 2:
            return qFromLittleEndian<quint16>(bytes);
        case 4:
            return qFromLittleEndian<quint32>(bytes);
        default:
            return qFromLittleEndian<quint64>(bytes);
        }
    }

    QByteArray m_bytes;
    const QList<QByteArray> &m_continues;
};

// Reads on through the data of a record and of the CONTINUE records after it as through one
// run of bytes; past the end of the last one every field reads as zero, and the run is short.
class BiffRun
{
public:
    BiffRun(const BiffRecordData &data, qsizetype at) : m_data(data), m_segment(&data.all()), m_position(at) {}

    bool AtEnd() { return !Available(); }
    // A read went past the end of the data.
    bool Short() const { return m_short; }
    // Every byte of the data has been read, and no more.
    bool Whole() { return !m_short && !Available(); }
    quint8 U8()
    {
        if (Available())
            return quint8(m_segment->at(m_position++));
        m_short = true;
        return 0;
    }
    quint16 U16()
    {
        const quint16 low = U8();
        return quint16(low | U8() << 8);
    }
    quint32 U32()
    {
        const quint32 low = U16();
        return low | quint32(U16()) << 16;
    }
    void Skip(qint64 count)
    {
        while (count > 0 && Available()) {
            const qint64 step = qMin<qint64>(count, m_segment->size() - m_position);
            m_position += step;
            count -= step;
        }
        if (count > 0)
            m_short = true;
    }

    // `count` characters of one byte (the low byte of their code) or of two, as `options` says.
    // Characters that go on in the next record start it with an option byte of their own; a
    // character is never cut between two records. A string cut short by the end of the data
    // keeps what is there, and the run is short.
    QString Characters(int count, quint8 options)
    {
        QString text;
        bool wide = options & 0x01;
        while (text.size() < count) {
            const qsizetype width = wide ? 2 : 1;
            if (m_position + width > m_segment->size()) {
                if (m_position < m_segment->size() || !NextSegment() || m_segment->isEmpty()) {
                    m_short = true;
                    break;
                }
                wide = quint8(m_segment->at(0)) & 0x01;
                m_position = 1;
                continue;
            }
            // The characters this record holds, at once (never more than the bytes there: a
            // damaged count must not claim the memory).
            const qsizetype here = qMin<qsizetype>(count - text.size(), (m_segment->size() - m_position) / width);
            const char *bytes = m_segment->constData() + m_position;
            const qsizetype done = text.size();
            text.resize(done + here);
            char16_t *out = reinterpret_cast<char16_t *>(text.data()) + done;
            if (wide) {
                for (qsizetype index = 0; index < here; ++index)
                    out[index] = char16_t(quint8(bytes[2 * index]) | quint8(bytes[2 * index + 1]) << 8);
            } else {
                for (qsizetype index = 0; index < here; ++index)
                    out[index] = quint8(bytes[index]);
            }
            m_position += here * width;
        }
        return text;
    }

    // A string of Excel 97 and later: an option byte, a count of rich-text runs and the size of
    // a phonetic block when it says so, `count` characters, then those runs and that block.
    QString Biff8String(int count)
    {
        const quint8 options = U8();
        const quint32 runs = options & 0x08 ? U16() : 0;
        const quint32 phonetic = options & 0x04 ? U32() : 0;
        QString text = Characters(count, options);
        Skip(4 * qint64(runs) + phonetic);
        return text;
    }

private:
    // True when a byte is there to read, moving on to the next record at the end of one.
    bool Available()
    {
        while (m_position >= m_segment->size()) {
            if (!NextSegment())
                return false;
        }
        return true;
    }
    bool NextSegment()
    {
        if (m_next >= m_data.continues().size())
            return false;
        m_segment = &m_data.continues().at(m_next++);
        m_position = 0;
        return true;
    }

    const BiffRecordData &m_data;
    const QByteArray *m_segment;
    qsizetype m_position;
    qsizetype m_next = 0;
    bool m_short = false;
};

double BiffRkNumber(quint32 rk)
{
    double value;
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        value = std::bit_cast<double>(quint64(rk & 0xFFFFFFFCu) << 32);
    }
    if (rk & 1)
        value /= 100;
    return value;
}

// Whether a number format shows a date or a time, by its characters: quoted text, the character
// after a backslash, underscore or asterisk, the signs and separators "$-+/(): " and bracketed
// parts (colours, conditions, elapsed hours) left out, the formats of plain numbers and text
// are no dates; else a format is a date when it names years, months, days, hours, minutes or
// seconds more often than it holds digit places.
bool BiffIsDateFormat(const QString &format)
{
    QString reduced;
    enum { Plain, Quoted, Escaped } state = Plain;
    for (const QChar c : format) {
        switch (state) {
        case Plain:
            if (c == u'"')
                state = Quoted;
            else if (c == u'\\' || c == u'_' || c == u'*')
                state = Escaped;
            else if (!QStringView(u"$-+/(): ").contains(c))
                reduced += c;
            break;
        case Quoted:
            if (c == u'"')
                state = Plain;
            break;
        case Escaped:
            state = Plain;
            break;
        }
    }
    // A bracketed part ends at its first closing bracket; an opening bracket without one stays.
    QString plain;
    for (qsizetype at = 0; at < reduced.size(); ++at) {
        if (reduced[at] == u'[') {
            const qsizetype close = reduced.indexOf(u']', at + 1);
            if (close >= 0) {
                at = close;
                continue;
            }
        }
        plain += reduced[at];
    }
    for (const char *general : {"0.00E+00", "##0.0E+0", "General", "GENERAL", "general", "@"}) {
        if (plain == QLatin1String(general))
            return false;
    }
    int dateMarks = 0;
    int numberMarks = 0;
    for (const QChar c : plain) {
        if (QStringView(u"ymdhsYMDHS").contains(c))
            ++dateMarks;
        else if (c == u'0' || c == u'#' || c == u'?')
            ++numberMarks;
    }
    return dateMarks > numberMarks;
}

// The number formats that Excel 5.0 and later do not store, by their number: those that show
// dates and times (the Western ones, and those of the Far East and Thailand).
bool BiffIsBuiltInDateFormat(int format)
{
    return (format >= 14 && format <= 22) || (format >= 27 && format <= 36) || (format >= 45 && format <= 47)
           || (format >= 50 && format <= 58) || (format >= 71 && format <= 81);
}

} // namespace

// An Excel day number as a date and time. The 1900 system counts 1 January 1900 as day 1 and
// holds a 29 February 1900 that never was: day 60 and later count from 30 December 1899, the
// days before from 31 December 1899 (so a time alone, day 0, stands on that day). The 1904
// system counts from 1 January 1904. The whole days and the fraction, rounded to the second as
// the spreadsheet shows it (23:59:59.9 is midnight of the next day), count from that start, both
// backwards for a negative number; the start is chosen by the day the rounded time falls on, so
// that a time rounded up to day 60 is day 60.
FieldValue ExcelDayNumberValue(double serial, bool dateMode1904)
{
    // Beyond these the date leaves the years 1 to 9999 whatever the start; NaN fails here too.
    if (!(serial > -800000.0 && serial < 3000000.0))
        return FieldValue::null();
    const double whole = std::trunc(serial);
    constexpr qint64 DayMsecs = 86400000;
    // Halves go to the even second.
    const qint64 msecs = qint64(whole) * DayMsecs + qint64(std::nearbyint((serial - whole) * 86400.0)) * 1000;
    const qint64 days = msecs >= 0 ? msecs / DayMsecs : -((-msecs + DayMsecs - 1) / DayMsecs);
    const QDate start = dateMode1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = start.addDays(days);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return FieldValue::null();
    return FieldValue::fromDateTime(date, int(msecs - days * DayMsecs));
}

namespace {

// Where the formula that starts with its size at `at` ends in the record `data`, with the data
// that some of its tokens keep after it (the values of an array, the ranges of a reference list);
// none when a token is one the program does not know the length of. The tokens' lengths are those
// of `version` (5 for Excel 5.0/95, 8 for Excel 97).
std::optional<qsizetype> BiffFormulaEnd(const QByteArray &data, qsizetype at, int version)
{
    const auto u8 = [&](qsizetype i) -> int { return i < data.size() ? quint8(data.at(i)) : -1; };
    const auto u16 = [&](qsizetype i) -> int { return i + 1 < data.size() ? quint8(data.at(i)) | quint8(data.at(i + 1)) << 8 : -1; };
    const int size = u16(at);
    if (size < 0)
        return std::nullopt;
    const bool wide = version == 8;
    const qsizetype end = at + 2 + size;
    qsizetype i = at + 2;
    QList<bool> extras;  // for each token with data after the formula: an array (else a list)
    while (i < end) {
        const int token = u8(i++);
        const int base = token < 0x20 ? token : (token & 0x1F) | 0x20;
        int length = -1;
        switch (base) {
        case 0x01: case 0x02: length = 4; break;                      // shared formula, table
        case 0x17: {                                                    // text
            const int count = u8(i);
            if (count < 0)
                return std::nullopt;
            length = wide ? 2 + count * ((u8(i + 1) & 0x01) ? 2 : 1) : 1 + count;
            break;
        }
        case 0x19: {                                                    // attribute
            const int kind = u8(i);
            length = (kind & 0x04) ? 3 + 2 * (u16(i + 1) + 1) : 3;     // a choice: its jumps
            break;
        }
        case 0x1C: case 0x1D: length = 1; break;                        // error, yes/no
        case 0x1E: length = 2; break;                                   // integer
        case 0x1F: length = 8; break;                                   // number
        case 0x20: length = 7; extras.append(true); break;    // array
        case 0x21: length = 2; break;                                   // function
        case 0x22: length = 3; break;                                   // function of a variable count
        case 0x23: length = wide ? 4 : 14; break;                       // name
        case 0x24: case 0x2A: case 0x2C: length = wide ? 4 : 3; break;  // cell references
        case 0x25: case 0x2B: case 0x2D: length = wide ? 8 : 6; break;  // area references
        case 0x26: length = 6; extras.append(false); break;             // reference list
        case 0x27: case 0x28: length = 6; break;
        case 0x29: case 0x2E: case 0x2F: length = 2; break;
        case 0x39: length = wide ? 6 : 24; break;                       // external name
        case 0x3A: case 0x3C: length = wide ? 6 : 17; break;            // 3-D cell references
        case 0x3B: case 0x3D: length = wide ? 10 : 20; break;           // 3-D area references
        default:
            if (base >= 0x03 && base <= 0x16) {
                length = 0;  // operators
                break;
            }
            return std::nullopt;
        }
        if (length < 0)
            return std::nullopt;
        i += length;
    }
    if (i != end)
        return std::nullopt;
    // The data after the formula, in the order of its tokens.
    qsizetype pos = end;
    for (const bool array : std::as_const(extras)) {
        if (!array) {
            const int count = u16(pos);
            if (count < 0)
                return std::nullopt;
            pos += 2 + qsizetype(count) * (wide ? 8 : 6);
            continue;
        }
        const int columns = wide ? u8(pos) + 1 : (u8(pos) == 0 ? 256 : u8(pos));
        const int rows = wide ? u16(pos + 1) + 1 : u16(pos + 1);
        if (u8(pos) < 0 || u16(pos + 1) < 0)
            return std::nullopt;
        pos += 3;
        for (qint64 value = 0; value < qint64(columns) * rows; ++value) {
            const int kind = u8(pos++);
            if (kind == 0x02) {
                if (wide) {
                    const int count = u16(pos);
                    if (count < 0)
                        return std::nullopt;
                    pos += 3 + qsizetype(count) * ((u8(pos + 2) & 0x01) ? 2 : 1);
                } else {
                    pos += 1 + qMax(0, u8(pos));
                }
            } else if (kind == 0x00 || kind == 0x01 || kind == 0x04 || kind == 0x10) {
                pos += 8;
            } else {
                return std::nullopt;
            }
            if (pos > data.size())
                return pos;
        }
    }
    return pos;
}

// The little-endian 16-bit number at `at` of `bytes`; 0 past their end.
inline quint16 U16At(const QByteArray &bytes, qsizetype at)
{
    return at >= 0 && at + 2 <= bytes.size() ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

// One record as the walk frames it: its head, where the record after it and its CONTINUE
// records starts, its kind, whether only a writer's habit explains its length, and the length of
// its last CONTINUE record (-1 for none).
struct BiffFramed
{
    quint16 id = 0;
    quint16 length = 0;
    qsizetype start = 0;
    qsizetype next = 0;
    const BiffKind *kind = nullptr;
    bool habitLength = false;
    int lastContinue = -1;
};

class BiffStreamReader
{
public:
    // `decryptedFilePassAt`: where the FILEPASS record of a workbook stream already decrypted
    // stands, to be passed over; -1 for a stream as its file holds it.
    BiffStreamReader(const QByteArray &bytes, const QString &standAloneName, qsizetype decryptedFilePassAt = -1)
        : m_bytes(bytes), m_standAloneName(standAloneName), m_decryptedFilePassAt(decryptedFilePassAt)
    {
    }

    // A plain stream of Excel 2.1 to 4.0, or a worksheet standing alone, read from its start to
    // its final end record (that of its sheet, or of an Excel 4.0 workbook whose sheets stand
    // inside its own records), as xlrd reads it: its records run one by one to there, each of a
    // kind those versions define and of a length its kind allows, and each sheet of a workbook
    // ends where its header says. What follows the final end record is not read (web
    // applications send a line break after it).
    BiffWorkbook Read()
    {
        m_table = BiffKindTable::Old;
        qsizetype position = 0;
        while (!m_streamEnded && m_damage.isEmpty() && !m_encrypted) {
            const qsizetype start = position;
            BiffFramed record;
            QList<QByteArray> continues;
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                if (m_inSheet)
                    Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_sheet.name));
                else
                    Damage(start + 4 <= m_bytes.size() ? QStringLiteral("urywa się w połowie rekordu")
                                                       : QStringLiteral("urywa się przed swoim końcem"));
                break;
            }
            position = record.next;
            ReadRecord(record, continues);
            NoteRecord(record);
            // A sheet of an Excel 4.0 workbook is as long as its header says: one that ends
            // elsewhere took in records of the next one, or lost some to it.
            if (m_sheetFinished && m_sheetEnd >= 0 && position != m_sheetEnd)
                Damage(QStringLiteral("arkusz %1 nie kończy się tam, gdzie podaje jego nagłówek").arg(m_finishedName));
            m_sheetFinished = false;
        }
        return Outcome();
    }

    // The workbook stream of Excel 5.0 and later, walked once from its start to the end of its
    // data: each record framed by its length, checked against the kinds of the workbook's version
    // and read where it belongs. The parts of the stream (the workbook's own records, then each
    // sheet) run one after another, each from its start record to its end record; the walk must
    // pass exactly through the start of every sheet the list names. Only zero bytes follow the
    // last part.
    BiffWorkbook ReadWorkbook()
    {
        m_strict = true;
        if (!IsStartRecord(0, BiffStreamGlobals58)) {
            Damage(QStringLiteral("brak w nim początku skoroszytu"));
            return Outcome();
        }
        // The start record of the workbook's own records gives the version of all its records:
        // Excel 95 saves the sheets of a workbook of version 0x0500 with start records that say
        // 0x0600.
        m_version = U16At(m_bytes, 4) >= 0x0600 ? 8 : 5;
        m_table = BiffKindTableOf(m_version);
        m_kinds = BiffKindSlots(m_table);
        m_inWorkbook = true;
        const qsizetype dataEnd = DataEnd();
        qsizetype position = 0;
        QList<QByteArray> continues;
        while (m_damage.isEmpty() && !m_encrypted) {
            if (m_depth == 0 && position >= dataEnd)
                break;
            // Inside a part the data end before its end record: the stream was cut short, or a
            // length took in the rest of it.
            if (m_depth > 0 && position >= dataEnd) {
                PartCutShort();
                break;
            }
            if (!AtListedStart(position))
                break;
            if (m_depth == 0 && !AtTopLevel(position))
                break;
            BiffFramed record;
            continues.clear();
            const Frame framed = FrameRecord(position, record, continues);
            if (framed == Frame::Damaged)
                break;
            if (framed == Frame::CutOff) {
                Damage(QStringLiteral("urywa się w połowie rekordu %1").arg(Where()));
                break;
            }
            position = record.next;
            m_lastRecordEnd = position;
            WorkbookRecord(record, continues);
            NoteRecord(record);
        }
        if (m_damage.isEmpty() && !m_encrypted)
            FinishWalk();
        return Outcome();
    }

private:
    enum class Frame
    {
        Read,
        CutOff,   // the data end before the record does
        Damaged,  // the record is of no kind, or of a length its kind never has
    };

    BiffWorkbook Outcome()
    {
        BiffWorkbook workbook;
        workbook.encrypted = m_encrypted;
        workbook.filePassAt = m_filePassAt;
        workbook.unknownCodePage = m_encrypted ? 0 : m_unknownCodePage;
        workbook.damage = m_encrypted || m_unknownCodePage ? QString() : m_damage;
        if (m_damage.isEmpty() && !m_encrypted)
            workbook.sheets = std::move(m_sheets);
        return workbook;
    }

    // Where the stream's data end: zero bytes after the last record are none (writers pad a
    // stream so).
    qsizetype DataEnd() const
    {
        qsizetype end = m_bytes.size();
        while (end > 0 && m_bytes.at(end - 1) == 0)
            --end;
        return end;
    }

    // Frames the record at `position` with the CONTINUE records after it: its kind must be one
    // the stream's version defines, in a place it may stand, of a length that kind allows, and
    // only a kind of a variable length may go on in CONTINUE records.
    Frame FrameRecord(qsizetype position, BiffFramed &record, QList<QByteArray> &continues)
    {
        if (position + 4 > m_bytes.size())
            return Frame::CutOff;
        record.start = position;
        record.id = U16At(m_bytes, position);
        record.length = U16At(m_bytes, position + 2);
        const int slot = BiffKindSlot(record.id);
        record.kind = slot >= 0 ? m_kinds[slot] : nullptr;
        if (!record.kind) {
            UnknownKind(record);
            return Frame::Damaged;
        }
        if (!KindBelongsHere(record.id, *record.kind)) {
            OutOfPlace(record);
            return Frame::Damaged;
        }
        bool fits = record.kind->Allows(record.length);
        if (!fits) {
            fits = BiffWriterLength(record.id, record.length, m_version) != nullptr;
            record.habitLength = fits;
        }
        if (!fits || (m_version >= 5 && record.length > BiffMaxRecordLength(m_version))) {
            LengthNotOfItsKind(record);
            return Frame::Damaged;
        }
        qsizetype next = position + 4 + record.length;
        if (next > m_bytes.size())
            return Frame::CutOff;
        // Excel goes on with the drawing of a sheet's next object in CONTINUE records right after
        // the end record of a chart embedded before it.
        const bool mayContinue = (record.kind->flags & BiffMayContinue)
                                 || (record.id == BiffEof && m_depth >= 2 && m_partIsWorksheet);
        while (next + 4 <= m_bytes.size() && U16At(m_bytes, next) == BiffContinue) {
            const quint16 more = U16At(m_bytes, next + 2);
            if (!mayContinue) {
                WrongLength(record.id, record.length, Where());
                return Frame::Damaged;
            }
            if (m_version >= 5 && more > BiffMaxRecordLength(m_version)) {
                WrongLength(BiffContinue, more, Where());
                return Frame::Damaged;
            }
            // A stream that ends inside a record is damaged as such, whatever is read of it.
            if (next + 4 + more > m_bytes.size())
                return Frame::CutOff;
            continues.append(QByteArray::fromRawData(m_bytes.constData() + next + 4, more));
            record.lastContinue = more;
            next += 4 + more;
        }
        record.next = next;
        return Frame::Read;
    }

    // Whether a record of a kind the table has, of a length that kind allows, starts at `at`.
    bool RecordHeadAt(qsizetype at) const
    {
        if (at + 4 > m_bytes.size())
            return false;
        const int slot = BiffKindSlot(U16At(m_bytes, at));
        const quint16 length = U16At(m_bytes, at + 2);
        return slot >= 0 && m_kinds[slot] && m_kinds[slot]->Allows(length) && at + 4 + length <= m_bytes.size();
    }

    // Whether a record of a kind the version defines stands where it may: a record of a chart
    // among a chart's records, a record of Excel 2.1 in a later version only between a formula
    // and the text of its result.
    bool KindBelongsHere(quint16 id, const BiffKind &kind) const
    {
        if ((kind.flags & BiffChartOnly) && m_partTypes.value(m_partTypes.size() - 1) != BiffStreamChart)
            return false;
        if ((kind.flags & BiffAfterFormulaOnly) && !m_afterFormula && m_pendingString < 0)
            return false;
        // Four zero bytes (Crystal Reports' empty record) follow a record whose length is sure:
        // never a place a length damaged upward could have led the walk to.
        if (id == BiffDimensions2 && m_table == BiffKindTable::Excel97 && !(m_hasPrevious && m_previousSure))
            return false;
        // A CONTINUE record stands only after a record it continues, where it is taken in.
        return id != BiffContinue;
    }

    // Which record a refusal names. When the record before the one the walk stopped at is of a
    // length that its kind does not fix, or that only a writer's habit explains, or whose reading
    // did not show it whole, that length is the likely damage: the walk through it landed in the
    // middle of the next record, and read some of its bytes as a head. A head of no kind, or out
    // of its place, so names the record before it; a head of a known kind with a length it never
    // has names itself when its kind's own length leads to the head of a next record, as the
    // records of a sound stream do.

    // The walk met a record of no kind.
    void UnknownKind(const BiffFramed &record)
    {
        // The version of a workbook of Excel 5.0 and later holds for all its records.
        if (m_strict && IsOldStartRecord(record.id)) {
            Damage(QStringLiteral("rekord początku arkusza Excela 2.1–4.0 %1").arg(Where()));
            return;
        }
        if (m_hasPrevious && !m_previousSure) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        Damage(QStringLiteral("rekord 0x%1 %2 jest nieznanego rodzaju").arg(Hex(record.id), Where()));
    }

    // A record of a known kind where it may not stand.
    void OutOfPlace(const BiffFramed &record)
    {
        if (m_hasPrevious && !m_previousSure) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        if (record.kind->flags & BiffChartOnly)
            Damage(QStringLiteral("rekord wykresu 0x%1 stoi poza wykresem %2").arg(Hex(record.id), Where()));
        else
            Damage(QStringLiteral("rekord 0x%1 %2 stoi nie na swoim miejscu").arg(Hex(record.id), Where()));
    }

    // A record of a known kind of a length that kind never has.
    void LengthNotOfItsKind(const BiffFramed &record)
    {
        if (m_hasPrevious && !m_previousSure && !RecordHeadAt(record.start + 4 + record.kind->minLength)) {
            WrongLength(m_previousId, m_previousLength, Where());
            return;
        }
        WrongLength(record.id, record.length, Where());
    }

    // Remembers the record just read for UnknownKind: whether its length is sure.
    // Of a record with CONTINUE records, the last of them, whose length ends it.
    void NoteRecord(const BiffFramed &record)
    {
        m_hasPrevious = true;
        m_previousId = record.lastContinue >= 0 ? quint16(BiffContinue) : record.id;
        m_previousLength = record.lastContinue >= 0 ? record.lastContinue : record.length;
        m_previousSure = m_recordFilled
                         || (record.lastContinue < 0 && !record.habitLength && record.kind->Fixed()
                             && record.length == record.kind->minLength);
        m_recordFilled = false;
    }

    static QString Hex(quint16 id) { return QString::number(id, 16).rightJustified(4, u'0').toUpper(); }

    void WrongLength(quint16 id, int length, const QString &where)
    {
        Damage(QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)").arg(Hex(id), where).arg(length));
    }

    // Whether a start record of Excel 5.0 or later for a stream of `kind` stands at `at`.
    bool IsStartRecord(qsizetype at, quint16 kind) const
    {
        const quint16 length = U16At(m_bytes, at + 2);
        return at + 4 + 4 <= m_bytes.size() && U16At(m_bytes, at) == BiffBof58 && length >= 4
               && length <= 20 && at + 4 + length <= m_bytes.size() && U16At(m_bytes, at + 6) == kind;
    }

    // Where the record being read lies, for a reason of damage.
    QString Where() const
    {
        if (m_inSheet)
            return QStringLiteral("w arkuszu %1").arg(m_sheet.name);
        if (!m_strict || m_partGlobals)
            return QStringLiteral("w części ogólnej skoroszytu");
        if (m_depth == 0)
            return QStringLiteral("po końcu %1").arg(m_partName.isNull() ? QStringLiteral("części ogólnej skoroszytu")
                                                                          : QStringLiteral("arkusza %1").arg(m_partName));
        if (!m_partName.isNull())
            return QStringLiteral("w arkuszu %1").arg(m_partName);
        return QStringLiteral("w części skoroszytu, której nie wymienia spis arkuszy");
    }

    // Notes the first damage found; the reading stops with it.
    void Damage(const QString &reason)
    {
        if (m_damage.isEmpty())
            m_damage = reason;
    }

    static bool IsOldStartRecord(quint16 id) { return id == BiffBof2 || id == BiffBof3 || id == BiffBof4; }

    // ---- The workbook stream of Excel 5.0 and later ----

    // At the start of a sheet the list names the walk must stand exactly on its start record.
    bool AtListedStart(qsizetype position)
    {
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first < position) {
            Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku")
                       .arg(m_listed.at(m_starts.at(m_nextStart).second).name));
            return false;
        }
        m_listedHere = -1;
        while (m_nextStart < m_starts.size() && m_starts.at(m_nextStart).first == position) {
            const ListedSheet &listed = m_listed.at(m_starts.at(m_nextStart).second);
            if (listed.type == BiffListedWorksheet) {
                if (!IsStartRecord(position, BiffStreamWorksheet)) {
                    Damage(QStringLiteral("brak początku arkusza %1").arg(listed.name));
                    return false;
                }
                m_listedHere = m_starts.at(m_nextStart).second;
            } else if (m_listedHere < 0) {
                m_listedHere = m_starts.at(m_nextStart).second;
            }
            ++m_nextStart;
        }
        if (m_listedHere >= 0 && m_depth > 0) {
            // A chart sheet of some writers has two start records and one end record; any other
            // part must have ended before the next one starts.
            if (m_partGlobals || m_partIsWorksheet) {
                PartCutShort();
                return false;
            }
            m_depth = 0;
            m_partTypes.clear();
        }
        return true;
    }

    // Between the parts of the stream only a start record may stand; after the last one, only
    // zero bytes.
    bool AtTopLevel(qsizetype position)
    {
        if (position + 4 <= m_bytes.size() && U16At(m_bytes, position) == BiffBof58)
            return true;
        if (m_nextStart >= m_starts.size())
            Damage(m_partName.isNull()
                       ? QStringLiteral("za ostatnią częścią skoroszytu stoją dane inne niż zera")
                       : QStringLiteral("za arkuszem %1, ostatnią częścią skoroszytu, stoją dane inne niż zera").arg(m_partName));
        else
            Damage(QStringLiteral("rekordy %1 nie należą do żadnej części skoroszytu").arg(Where()));
        return false;
    }

    // The data end, or the next sheet starts, before the end record of the part being walked.
    void PartCutShort()
    {
        if (m_partGlobals)
            Damage(QStringLiteral("urywa się przed końcem spisu arkuszy"));
        else if (m_partIsWorksheet)
            Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem")
                       .arg(m_partName.isNull() ? QStringLiteral("bez nazwy") : m_partName));
        else if (!m_lastWasEnd)
            Damage(m_partName.isNull() ? QStringLiteral("ostatnia część skoroszytu urywa się przed swoim końcem")
                                       : QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_partName));
        else
            m_depth = 0;  // a chart sheet of two start records and one end record, ending the stream
    }

    void FinishWalk()
    {
        if (m_nextStart < m_starts.size()) {
            const auto &[start, index] = m_starts.at(m_nextStart);
            if (start >= DataEnd())
                Damage(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(m_listed.at(index).name));
            else
                Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku").arg(m_listed.at(index).name));
            return;
        }
        // The worksheets in the order of the list.
        for (qsizetype index = 0; index < m_listed.size(); ++index) {
            if (m_listed.at(index).type != BiffListedWorksheet)
                continue;
            auto read = m_readSheets.find(index);
            if (read != m_readSheets.end())
                m_sheets.append(std::move(*read));
        }
    }

    // Records of a variable length whose fields say how long they are: a count of the entries
    // that follow, or a text of a given length. Each must fill its record exactly, wherever it
    // stands (a length damaged upward that lands on the next record's start passes every other
    // check). Writers in use write them so, an empty text without its option byte included.
    enum class Fill { NotTold, Whole, Wrong };
    Fill FieldsFill(quint16 id, const BiffRecordData &data) const
    {
        if (!data.continues().isEmpty())
            return Fill::NotTold;
        const int size = data.size();
        const bool wide = m_version == 8;
        // A text of `count` characters at `at`: Excel 97's with its option byte (none for an
        // empty one at the record's end), Excel 5.0's of one byte each.
        const auto textEnds = [&](int at, int count) {
            if (!wide)
                return at + count;
            if (count == 0 && at == size)
                return at;
            return at + 1 + count * ((data.u8(at) & 0x01) ? 2 : 1);
        };
        bool whole = true;
        switch (id) {
        case 0x0014:  // header
        case 0x0015:  // footer
            whole = size == 0 || (wide ? size >= 2 && size == textEnds(2, data.u16(0)) : size == 1 + data.u8(0));
            break;
        case 0x0017:  // external sheets (Excel 97: their count, then 6 bytes each)
            if (!wide)
                return Fill::NotTold;
            whole = size == 2 + 6 * data.u16(0);
            break;
        case 0x001A:  // page breaks
        case 0x001B:
            whole = size == 2 + (wide ? 6 : 2) * data.u16(0);
            break;
        case 0x001D:  // selection: its ranges, 6 bytes each
            whole = size == 9 + 6 * data.u16(7);
            break;
        case BiffFont:  // the font's name after its 14 bytes of settings
            whole = wide ? size >= 16 && size == 16 + data.u8(14) * ((data.u8(15) & 0x01) ? 2 : 1)
                         : size == 15 + data.u8(14);
            break;
        case 0x0092:  // palette: its colours, 4 bytes each
            whole = size == 2 + 4 * data.u16(0);
            break;
        case 0x00E5:  // merged cells: their ranges, 8 bytes each
            whole = size == 2 + 8 * data.u16(0);
            break;
        case 0x020B: {  // index: a place for each block of 32 rows the sheet says it has
            // (Microsoft Works, which writes no such blocks, lists fewer.)
            const qint64 first = wide ? data.u32(4) : data.u16(4);
            const qint64 last = wide ? data.u32(8) : data.u16(6);
            const qint64 blocks = last > first ? (last - first + 31) / 32 : 0;
            const int head = wide ? 16 : 12;
            whole = size >= head && (size - head) / 4 <= blocks;
            break;
        }
        case BiffFormula58:  // a formula cell: its formula and the data after it
        case BiffFormula3:
        case BiffFormula4:
        case 0x0221:  // array
        case 0x04BC:  // shared formula
        case 0x00BC: {
            // (A formula cell of ruby-spreadsheet stops after its flags, without a formula.)
            const int at = id == 0x0221 ? 12 : id == 0x04BC || id == 0x00BC ? 8 : 20;
            if (size < at + 2)
                return Fill::NotTold;
            const std::optional<qsizetype> end = BiffFormulaEnd(data.all(), at, m_version);
            if (!end)
                return Fill::NotTold;
            whole = *end == size;
            break;
        }
        case 0x0293:  // style: a built-in one, or a name
            if (data.u16(0) & 0x8000)
                whole = size == 4;
            else
                whole = wide ? size >= 4 && size == textEnds(4, data.u16(2)) : size == 3 + data.u8(2);
            break;
        default:
            return Fill::NotTold;
        }
        return whole ? Fill::Whole : Fill::Wrong;
    }

    void WorkbookRecord(const BiffFramed &record, const QList<QByteArray> &continues)
    {
        const quint16 id = record.id;
        const BiffRecordData data(QByteArray::fromRawData(m_bytes.constData() + record.start + 4, record.length), continues);
        m_lastWasEnd = id == BiffEof;
        switch (FieldsFill(id, data)) {
        case Fill::Wrong:
            WrongLength(id, record.length, Where());
            return;
        case Fill::Whole:
            m_recordFilled = true;
            break;
        case Fill::NotTold:
            break;
        }
        // The text of a formula's result follows it before the sheet ends or a chart starts.
        if (m_inSheet && m_depth == 1 && !StringResultInPlace(id))
            return;
        if (id == BiffBof58) {
            StartPart(record.start, data);
            return;
        }
        if (id == BiffEof) {
            EndPart();
            return;
        }
        const bool formula = id == BiffFormula58 || id == BiffFormula3 || id == BiffFormula4;
        if (m_depth != 1) {
            m_afterFormula = formula;
            return;  // the records of a chart embedded in a sheet
        }
        if (m_partGlobals) {
            // A workbook saved with a password to open: the data of its records are enciphered
            // (unless this is the stream decrypted).
            if (id == BiffFilePass) {
                if (record.start != m_decryptedFilePassAt) {
                    m_encrypted = true;
                    m_filePassAt = record.start;
                }
                return;
            }
            GlobalsRecord(id, data);
        } else if (m_inSheet) {
            Biff58Cell(id, data);
        }
        m_afterFormula = formula;
    }

    // A start record: of the next part of the stream at its top level, else of a chart embedded
    // in a sheet.
    void StartPart(qsizetype start, const BiffRecordData &data)
    {
        const quint16 type = data.u16(2);
        m_pendingString = -1;
        m_afterFormula = false;
        if (m_depth == 0) {
            m_depth = 1;
            m_partTypes = {type};
            m_partGlobals = start == 0;
            m_partIsWorksheet = false;
            m_partName = QString();
            if (m_partGlobals)
                return;
            if (m_listedHere >= 0) {
                const ListedSheet &listed = m_listed.at(m_listedHere);
                m_partName = listed.name;
                m_partIsWorksheet = listed.type == BiffListedWorksheet;
                if (m_partIsWorksheet)
                    StartSheet(true, listed.name);
            } else {
                // A stream no list names (some writers put one after a sheet) is walked, not read.
                m_partIsWorksheet = type == BiffStreamWorksheet;
            }
            return;
        }
        if (m_partGlobals) {
            Damage(QStringLiteral("rekord początku arkusza w części ogólnej skoroszytu"));
            return;
        }
        // A sheet holds charts embedded in it, each a stream of its own, but no stream inside
        // them.
        if (m_partIsWorksheet && m_depth >= 2) {
            Damage(QStringLiteral("rekord początku wewnątrz osadzonego wykresu %1").arg(Where()));
            return;
        }
        ++m_depth;
        m_partTypes.append(type);
    }

    void EndPart()
    {
        m_pendingString = -1;
        m_afterFormula = false;
        --m_depth;
        if (!m_partTypes.isEmpty())
            m_partTypes.removeLast();
        if (m_depth > 0)
            return;
        if (m_partGlobals) {
            FinishGlobals();
            m_partGlobals = false;
        } else if (m_inSheet) {
            m_inSheet = false;
            m_readSheets.insert(m_listedHereOfSheet, std::move(m_sheet));
            m_sheet = BiffSheet();
        }
    }

    // The end of the workbook's own records: its code page is known, and where its sheets start.
    void FinishGlobals()
    {
        m_globalsEnd = m_lastRecordEnd;
        ChooseCodePage();
        if (!m_damage.isEmpty())
            return;
        for (const auto &[number, raw] : std::as_const(m_rawFormats))
            m_formats.insert(number, Text(raw));
        m_rawFormats.clear();
        for (ListedSheet &listed : m_listed) {
            if (!listed.raw.isNull())
                listed.name = Text(listed.raw);
        }
        // A length damaged upward can take in the sheet list with the records before it.
        if (m_listed.isEmpty()) {
            Damage(QStringLiteral("nie ma w nim spisu arkuszy"));
            return;
        }
        for (qsizetype index = 0; index < m_listed.size(); ++index) {
            const ListedSheet &listed = m_listed.at(index);
            if (listed.name.isEmpty()) {
                Damage(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
                return;
            }
            if (listed.start >= quint32(m_bytes.size())) {
                Damage(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(listed.name));
                return;
            }
            if (qsizetype(listed.start) < m_globalsEnd) {
                Damage(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(listed.name));
                return;
            }
            m_starts.append({qsizetype(listed.start), index});
        }
        std::stable_sort(m_starts.begin(), m_starts.end(),
                         [](const auto &one, const auto &other) { return one.first < other.first; });
        // Two worksheets at one place would be one sheet read twice under two names.
        for (qsizetype index = 1; index < m_starts.size(); ++index) {
            const ListedSheet &one = m_listed.at(m_starts.at(index - 1).second);
            const ListedSheet &other = m_listed.at(m_starts.at(index).second);
            if (one.start == other.start && one.type == BiffListedWorksheet && other.type == BiffListedWorksheet) {
                Damage(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(other.name));
                return;
            }
        }
    }

    // The code page the texts of an Excel 5.0 workbook are in: its code-page record's, else the
    // character set its fonts name, else the program's own (Windows-1250).
    void ChooseCodePage()
    {
        if (m_version >= 8)
            return;
        if (!m_codePageSeen && m_fontCodePages.size() == 1)
            UseCodePage(m_fontCodePages.constFirst());
        else if (!m_codePageSeen && m_firstFontCodePage > 0)
            UseCodePage(m_firstFontCodePage);
        else
            UseCodePage(m_codePage);
    }

    // A formula whose result is a text is followed by the record of that text, after one record
    // of the formula it shares or of the array or table it is part of, if any.
    bool StringResultInPlace(quint16 id)
    {
        if (m_pendingString < 0 || id == BiffString || id == Biff2String)
            return true;
        if (m_passedBeforeString || !IsBeforeStringResult(id)) {
            Damage(QStringLiteral("brak tekstu wyniku formuły %1").arg(Where()));
            return false;
        }
        m_passedBeforeString = true;
        return true;
    }

    // The records of the workbook's own part that values are read with.
    void GlobalsRecord(quint16 id, const BiffRecordData &data)
    {
        switch (id) {
        case BiffCodePage:
            // Texts of Excel 97 are in Unicode, whatever the record says.
            m_codePage = data.u16(0);
            m_codePageSeen = true;
            return;
        case BiffDateMode:
            if (data.u16(0) > 1)
                Damage(QStringLiteral("nieznany system dat %1").arg(Where()));
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFont:
            Font(data);
            return;
        case BiffFormat4:
            if (m_version == 8)
                Format8(data);
            else
                Format5(data);
            m_xfDates.clear();
            return;
        case BiffXf58:
            m_xfFormats.append(data.u16(2));
            m_xfDates.clear();
            return;
        case BiffBoundSheet:
            BoundSheet(data);
            return;
        case BiffSst:
            if (m_version == 8)
                SharedStrings(data);
            return;
        default:
            return;
        }
    }

    // A font of an Excel 5.0 workbook: the character set it names, which gives the code page of
    // a workbook without a code-page record (the first font, the workbook's own, decides where
    // the fonts name several).
    void Font(const BiffRecordData &data)
    {
        if (m_version != 5)
            return;
        const int codePage = CharSetCodePage(data.u8(12));
        if (m_fonts++ == 0)
            m_firstFontCodePage = codePage;
        if (codePage > 0 && !m_fontCodePages.contains(codePage))
            m_fontCodePages.append(codePage);
    }

    // A number format of Excel 97: its number, then its text, which fills the record.
    void Format8(const BiffRecordData &data)
    {
        BiffRun run(data, 2);
        const quint16 count = run.U16();
        const QString format = run.Biff8String(count);
        if (!run.Whole())
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_recordFilled = true;
        m_formats.insert(data.u16(0), format);
    }

    // A number format of Excel 5.0: its number, then its text of a byte's length, which fills
    // the record. Its text is decoded once the workbook's code page is known.
    void Format5(const BiffRecordData &data)
    {
        if (data.size() != 3 + data.u8(2) || !data.continues().isEmpty())
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_recordFilled = true;
        m_rawFormats.append({data.u16(0), data.bytes(3, data.u8(2))});
    }

    // An entry of the sheet list of Excel 5.0 and later: where the sheet's stream starts, its
    // visibility and kind, its name, which fills the record.
    void BoundSheet(const BiffRecordData &data)
    {
        ListedSheet listed;
        listed.start = data.u32(0);
        listed.type = data.u8(5);
        bool whole = false;
        if (m_version == 8) {
            BiffRun run(data, 7);
            listed.name = run.Biff8String(data.u8(6));
            whole = run.Whole();
        } else {
            listed.raw = data.bytes(7, data.u8(6));
            listed.raw.detach();
            whole = data.size() == 7 + data.u8(6) && data.continues().isEmpty();
        }
        if (data.size() < 8 || !whole || data.u8(6) == 0)
            Damage(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
        else if (listed.type != 0 && listed.type != 1 && listed.type != 2 && listed.type != 6)
            Damage(QStringLiteral("arkusz %1 jest nieznanego rodzaju").arg(m_version == 8 ? listed.name : Text(listed.raw)));
        m_recordFilled = true;
        m_listed.append(listed);
    }

    // ---- Plain streams: Excel 2.1 to 4.0, and worksheets standing alone ----

    void ReadRecord(const BiffFramed &record, const QList<QByteArray> &continues)
    {
        const quint16 id = record.id;
        const BiffRecordData data(QByteArray::fromRawData(m_bytes.constData() + record.start + 4, record.length), continues);
        // A chart or other object embedded in a sheet is a stream of its own inside the sheet's,
        // from its start record to the next end record, as xlrd skips it.
        if (m_embedded > 0) {
            if (id == BiffEof) {
                m_embedded = 0;
                m_partTypes.removeLast();
            }
            return;
        }
        // A workbook saved with a password to open: the data of its records are enciphered.
        if (id == BiffFilePass) {
            m_encrypted = true;
            return;
        }
        if (m_inSheet && !StringResultInPlace(id))
            return;
        if (!BetweenSheetsInPlace(id))
            return;
        switch (id) {
        case BiffBof2:
        case BiffBof3:
        case BiffBof4:
        case BiffBof58:
            Bof(id, data);
            return;
        case BiffEof:
            if (m_inSheet) {
                m_finishedName = m_sheet.name;
                FinishSheet();
                m_sheetFinished = true;
                // A worksheet standing alone ends with its sheet.
                if (!m_inWorkbook)
                    m_streamEnded = true;
            } else if (m_inWorkbook) {
                // Every sheet of the workbook's list stands in it.
                if (m_sheetHeaders < m_bundleNames.size())
                    Damage(QStringLiteral("brak arkusza %1 z listy arkuszy skoroszytu").arg(m_bundleNames.at(m_sheetHeaders)));
                m_streamEnded = true;
            }
            return;
        case BiffCodePage:
            UseCodePage(data.u16(0));
            return;
        case BiffDateMode:
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFormat23:
            if (!FormatBeforeCells())
                return;
            m_formats.insert(m_formats.size(), Text(data.bytes(1, data.u8(0))));
            m_xfDates.clear();
            return;
        case BiffFormat4:
            if (!FormatBeforeCells())
                return;
            m_formats.insert(m_formats.size(), Text(data.bytes(3, data.u8(2))));
            m_xfDates.clear();
            return;
        case BiffXf3:
        case BiffXf4:
            if (!FormatBeforeCells())
                return;
            m_xfFormats.append(data.u8(1));
            m_xfDates.clear();
            return;
        case BiffXf2:
            if (!FormatBeforeCells())
                return;
            // Excel 2.1: the number format in the low bits of its third byte.
            if (m_version == 2)
                m_xfFormats.append(data.u8(2) & 0x3F);
            m_xfDates.clear();
            return;
        case BiffSheetHeader:
            // An Excel 4.0 workbook's sheet: its length from after this record, and its name,
            // which is the next of the workbook's list.
            m_pendingName = Text(data.bytes(5, data.u8(4)));
            if (m_inWorkbook && !m_inSheet) {
                if (m_pendingName != m_bundleNames.value(m_sheetHeaders++))
                    Damage(QStringLiteral("arkusz %1 nie stoi na liście arkuszy skoroszytu").arg(m_pendingName));
                m_sheetEnd = record.start + 4 + data.size() + qsizetype(data.u32(0));
            }
            return;
        case BiffBoundSheet:
            // The list of an Excel 4.0 workbook's sheets holds their names alone.
            if (m_inWorkbook && !m_inSheet)
                m_bundleNames.append(Text(data.bytes(1, data.u8(0))));
            return;
        default:
            break;
        }
        if (!m_inSheet)
            return;
        if (id == BiffDimensions2 || id == BiffDimensions) {
            Dimensions(data);
            return;
        }
        // The plain cells of Excel 2.1 and those of 3.0 and 4.0 have ids of their own, and
        // writers of each version put in cells of the other (a stream of version 3.0 or 4.0
        // with the cells of 2.1, one of 2.1 with those of 3.0). A formula and the text of its
        // result are laid out as the stream's version lays them out, whichever id they have.
        if (!OldFormulaOrString(id, data)) {
            Biff2Cell(id, data);
            Biff34Cell(id, data);
        }
    }

    // Between the sheets of an Excel 4.0 workbook stand only their headers, each followed by its
    // sheet's start record, and the workbook's end record: anything else there comes from a
    // header or sheet that a damaged length took in.
    bool BetweenSheetsInPlace(quint16 id)
    {
        const bool afterHeader = m_afterSheetHeader;
        m_afterSheetHeader = id == BiffSheetHeader;
        if (!m_inWorkbook || m_inSheet || m_sheetHeaders == 0)
            return true;
        const bool start = id == BiffBof2 || id == BiffBof3 || id == BiffBof4;
        if (id == BiffSheetHeader ? !afterHeader : id == BiffEof ? !afterHeader : start && afterHeader)
            return true;
        Damage(QStringLiteral("między arkuszami skoroszytu stoi rekord 0x%1 spoza nich").arg(Hex(id)));
        return false;
    }

    // Number formats and cell formats stand before the cells of their sheet: one after them
    // comes from damage (an id changed by a bit), and would leave the cell it was out.
    bool FormatBeforeCells()
    {
        if (m_inSheet && m_sheetHasCells) {
            Damage(QStringLiteral("format stoi po komórkach %1").arg(Where()));
            return false;
        }
        return true;
    }

    void Bof(quint16 id, const BiffRecordData &data)
    {
        m_pendingString = -1;
        const quint16 stream = data.u16(2);
        if (m_inSheet) {
            m_embedded = 1;
            m_partTypes.append(stream);
            return;
        }
        m_partTypes = {stream};
        if (id == BiffBof58) {
            // A worksheet stream on its own, as web applications write it: its records are those
            // of the version its start record gives, some of them with their own ids of
            // Excel 2.1 to 4.0.
            if (m_inWorkbook || m_sheetsStarted > 0) {
                Damage(QStringLiteral("rekord początku arkusza Excela 5.0 w arkuszu Excela 2.1–4.0"));
                return;
            }
            m_version = qMax(2, BiffStandAloneVersion(data.u16(0)));
            ++m_sheetsStarted;
            StartSheet(true, m_standAloneName);
            return;
        }
        const int version = id == BiffBof2 ? 2 : id == BiffBof3 ? 3 : 4;
        // A stream of Excel 2.1 to 4.0 starts with a worksheet, or with an Excel 4.0 workbook's
        // own records; inside the workbook stand worksheets, charts and macro sheets.
        const bool first = !m_inWorkbook && m_sheetsStarted == 0;
        const bool known = first ? stream == BiffStreamWorksheet || (version == 4 && stream == BiffStreamGlobals)
                                 : m_inWorkbook && (stream == BiffStreamWorksheet || stream == BiffStreamChart
                                                    || stream == BiffStreamMacro);
        if (!known) {
            Damage(QStringLiteral("rekord początku arkusza nieznanego rodzaju (0x%1)").arg(Hex(stream)));
            return;
        }
        m_version = version;
        // Number formats and cell formats belong to the sheet that defines them.
        m_formats.clear();
        m_xfFormats.clear();
        m_xfDates.clear();
        if (version == 4 && stream == BiffStreamGlobals) {
            m_inWorkbook = true;
            return;
        }
        ++m_sheetsStarted;
        StartSheet(stream == BiffStreamWorksheet, m_inWorkbook ? m_pendingName : m_standAloneName);
        m_pendingName.clear();
    }

    // ---- Sheets and their cells ----

    void StartSheet(bool isWorksheet, const QString &name)
    {
        m_inSheet = true;
        m_sheetIsWorksheet = isWorksheet;
        m_sheet = BiffSheet();
        m_sheet.name = name;
        m_sheetColumns = 0;
        m_sheetHasCells = false;
        m_listedHereOfSheet = m_listedHere;
    }

    void FinishSheet()
    {
        m_inSheet = false;
        if (m_sheetIsWorksheet)
            m_sheets.append(std::move(m_sheet));
        m_sheet = BiffSheet();
    }

    void Biff34Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        const int xf = data.u16(4);
        switch (id) {
        case BiffNumber:
            Put(row, column, Number(data.f64(6), xf));
            break;
        case BiffRk:
            Put(row, column, Number(BiffRkNumber(data.u32(6)), xf));
            break;
        case BiffLabel: {
            // A text longer than a record holds goes on in CONTINUE records, byte for byte.
            const std::optional<QByteArray> bytes = ContinuedText(data, 8, data.u16(6));
            if (!bytes) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(Text(*bytes)));
            break;
        }
        case BiffBoolErr:
            if (BoolErrValue(data.u8(6), data.u8(7)))
                Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6)));
            break;
        default:
            break;
        }
    }

    // The bytes of a text of `length` one-byte characters at `at` of a record, with those that go
    // on in its CONTINUE records; none unless they fill the record and its continuations exactly.
    static std::optional<QByteArray> ContinuedText(const BiffRecordData &data, int at, int length)
    {
        if (data.size() < at)
            return std::nullopt;
        QByteArray bytes = data.bytes(at, length);
        qsizetype total = data.size() - at;
        for (const QByteArray &more : data.continues()) {
            bytes += more;
            total += more.size();
        }
        if (total != length)
            return std::nullopt;
        return bytes;
    }

    // A yes/no value is 0 or 1, an error one of the error codes.
    bool BoolErrValue(quint8 value, quint8 isError)
    {
        if (isError > 1 || (isError ? !BiffIsErrorCode(value) : value > 1)) {
            Damage(QStringLiteral("nieznana wartość komórki %1").arg(Where()));
            return false;
        }
        return true;
    }

    // Excel 2.1 to 4.0: a formula under the id of any of these versions, or the text of a
    // formula's result, read by the stream's version; false for any other record.
    bool OldFormulaOrString(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        switch (id) {
        case Biff2Formula:
        case BiffFormula3:
        case BiffFormula4:
            // Excel 2.1 has three attribute bytes where the later versions have a cell format;
            // the second of them holds the number format itself.
            if (m_version == 2)
                FormulaResult(row, column, data, 7, -1, data.u8(5) & 0x3F);
            else
                FormulaResult(row, column, data, 6, data.u16(4));
            return true;
        case Biff2String:
        case BiffString:
            if (m_version == 2)
                StringResult(Text(data.bytes(1, data.u8(0))));
            else
                StringResult(Text(data.bytes(2, data.u16(0))));
            return true;
        default:
            return false;
        }
    }

    // Excel 5.0 and later: every cell, each checked against what the workbook and the sheet
    // say of themselves.
    void Biff58Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        switch (id) {
        case BiffDimensions:
        case BiffDimensions2:
            Dimensions(data);
            break;
        case BiffFormula58:
        case BiffFormula3:
        case BiffFormula4:
            // The ids of Excel 3.0 and 4.0 still serve: a workbook changed by some writers holds
            // every formula they copied under them.
            if (!InSheet(row, column))
                break;
            // The cell, its result and flags, then the formula's size and the formula. Some
            // writers give only the result, with no formula after the flags.
            if (data.size() < 16 || (data.size() >= 22 && data.size() < 22 + data.u16(20))) {
                Damage(QStringLiteral("długość formuły nie zgadza się z jej rekordem %1").arg(Where()));
                break;
            }
            FormulaResult(row, column, data, 6, data.u16(4));
            break;
        case BiffString:
        case Biff2String: {
            // The text of a formula's result, under its id of Excel 3.0 and later or that of
            // Excel 2.1, read by the workbook's version either way.
            if (id == Biff2String && m_pendingString < 0)
                break;
            QString text;
            bool whole = false;
            if (m_version == 8) {
                BiffRun run(data, 2);
                // An empty text needs no option byte.
                if (data.u16(0) == 0 && data.size() == 2 && data.continues().isEmpty()) {
                    whole = true;
                } else {
                    text = run.Characters(data.u16(0), run.U8());
                    whole = run.Whole();
                }
            } else {
                text = Text(data.bytes(2, data.u16(0)));
                whole = data.size() == 2 + data.u16(0) && data.continues().isEmpty();
            }
            if (m_pendingString >= 0 && !whole) {
                Damage(QStringLiteral("długość tekstu wyniku formuły nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = whole;
            StringResult(text);
            break;
        }
        case BiffNumber:
            if (InSheet(row, column))
                Put(row, column, Number(data.f64(6), data.u16(4)));
            break;
        case BiffRk:
            if (InSheet(row, column))
                Put(row, column, Number(BiffRkNumber(data.u32(6)), data.u16(4)));
            break;
        case BiffBoolErr:
            if (InSheet(row, column) && BoolErrValue(data.u8(6), data.u8(7)))
                Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6)));
            break;
        case BiffLabel:
        case BiffRString: {
            if (!InSheet(row, column))
                break;
            QString text;
            bool whole = false;
            if (m_version == 8) {
                BiffRun run(data, 8);
                // An empty text needs no option byte: writers leave it out.
                if (id == BiffLabel && data.u16(6) == 0 && data.size() == 8 && data.continues().isEmpty()) {
                    whole = true;
                } else {
                    text = run.Biff8String(data.u16(6));
                    // Rich text: the count of its runs and the runs.
                    if (id == BiffRString)
                        run.Skip(4 * qint64(run.U16()));
                    whole = run.Whole();
                }
            } else if (id == BiffLabel) {
                // A text longer than a record holds goes on in CONTINUE records, byte for byte.
                const std::optional<QByteArray> bytes = ContinuedText(data, 8, data.u16(6));
                whole = bytes.has_value();
                if (whole)
                    text = Text(*bytes);
            } else {
                const int length = data.u16(6);
                text = Text(data.bytes(8, length));
                const int runs = 1 + 2 * data.u8(8 + length);
                whole = data.size() == 8 + length + runs;
            }
            if (!whole) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(text));
            break;
        }
        case BiffLabelSst: {
            if (!InSheet(row, column))
                break;
            const quint32 index = data.u32(6);
            if (index >= quint32(m_sharedStrings.size())) {
                Damage(QStringLiteral("komórka %1 odwołuje się do nieistniejącego tekstu wspólnego").arg(Where()));
                break;
            }
            Put(row, column, FieldValue::fromText(m_sharedStrings.at(index)));
            break;
        }
        case BiffBlank:
            InSheet(row, column);
            break;
        case BiffMulBlank:
        case BiffMulRk: {
            // The first column, a cell format (and a packed number) for each column, the last
            // column.
            const int width = id == BiffMulRk ? 6 : 2;
            const int count = (data.size() - 6) / width;
            const int last = data.u16(data.size() - 2);
            if (data.size() < 6 + width || (data.size() - 6) % width != 0 || last != column + count - 1) {
                Damage(QStringLiteral("długość rekordu komórek nie zgadza się z ich liczbą %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            for (int index = 0; index < count && m_damage.isEmpty(); ++index) {
                const int at = 4 + index * width;
                if (InSheet(row, column + index) && id == BiffMulRk)
                    Put(row, column + index, Number(BiffRkNumber(data.u32(at + 2)), data.u16(at)));
            }
            break;
        }
        default:
            break;
        }
    }

    // The rows and columns the sheet says its cells use: the first and one past the last, and
    // two bytes that are not used, which some writers leave out. Crystal Reports' empty record of
    // Excel 2.1's id says nothing. It is only a hint, used to size the rows: writers in use get it
    // wrong (counted from 1, the last column rather than one past it, or smaller than their
    // cells), so a cell is read wherever it lies. It stands before the cells: one after them
    // (xlrd then forgets the rows read before it) comes from damage.
    void Dimensions(const BiffRecordData &data)
    {
        if (data.size() == 0)
            return;
        if (!m_sheet.rows.isEmpty()) {
            Damage(QStringLiteral("rozmiar arkusza stoi po jego komórkach %1").arg(Where()));
            return;
        }
        m_sheetColumns = qMin<int>(data.u16(m_version == 8 ? 10 : 6), BiffMaxColumns);
    }

    // Whether a cell at `row` and `column` lies within the rows and columns of the stream's
    // version (Excel 97 has 65,536 rows, the versions before it 16,384); the damage when not.
    // (A text or yes/no value in a cell format past the workbook's table of them reads in the
    // general format, as spreadsheet programs and xlrd read it; a number there is checked where
    // it is read.)
    bool InSheet(int row, int column)
    {
        if (column >= BiffMaxColumns) {
            Damage(QStringLiteral("komórka %1 leży poza kolumnami arkusza").arg(Where()));
            return false;
        }
        if (row >= (m_version == 8 ? 65536 : 16384)) {
            Damage(QStringLiteral("komórka %1 leży poza wierszami arkusza").arg(Where()));
            return false;
        }
        return true;
    }

    // The texts the cells of an Excel 97 workbook share: their total use and their number, then
    // each, to the end of the record and its continuations.
    void SharedStrings(const BiffRecordData &data)
    {
        BiffRun run(data, 8);
        const quint32 count = data.u32(4);
        // Each takes three bytes at least: a damaged count must not claim the memory.
        m_sharedStrings.reserve(qMin<qsizetype>(count, m_bytes.size() / 3));
        for (quint32 index = 0; index < count && !run.Short(); ++index) {
            const quint16 characters = run.U16();
            m_sharedStrings.append(run.Biff8String(characters));
        }
        if (data.size() < 8 || !run.Whole())
            Damage(QStringLiteral("spis tekstów wspólnych nie zgadza się ze swoim rekordem"));
        m_recordFilled = true;
    }

    void Biff2Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        // The second attribute byte holds the number format itself.
        const int format = data.u8(5) & 0x3F;
        switch (id) {
        case Biff2Integer:
            Put(row, column, NumberInFormat(data.u16(7), format));
            break;
        case Biff2Number:
            Put(row, column, NumberInFormat(data.f64(7), format));
            break;
        case Biff2Label:
            if (data.size() != 8 + data.u8(7)) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
            m_recordFilled = true;
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u8(7)))));
            break;
        case Biff2BoolErr:
            if (BoolErrValue(data.u8(7), data.u8(8)))
                Put(row, column, data.u8(8) ? FieldValue::null() : FieldValue::fromNumber(data.u8(7)));
            break;
        default:
            break;
        }
    }

    // A formula's last result, in the cell format `xf` (or, in Excel 2.1, the number format
    // `format`): a number, or a mark for text (in the string record that follows), a yes/no
    // value, an error, nothing, or (from Excel 97 on) an empty text.
    void FormulaResult(int row, int column, const BiffRecordData &data, int at, int xf, int format = -1)
    {
        if (data.u16(at + 6) != 0xFFFF) {
            Put(row, column, xf >= 0 ? Number(data.f64(at), xf) : NumberInFormat(data.f64(at), format));
            return;
        }
        const quint8 kind = data.u8(at);
        const quint8 value = data.u8(at + 2);
        if (kind > 3 || (kind == 1 && value > 1) || (kind == 2 && !BiffIsErrorCode(value))) {
            Damage(QStringLiteral("nieznany wynik formuły %1").arg(Where()));
            return;
        }
        switch (kind) {
        case 0:
            m_pendingString = row;
            m_pendingStringColumn = column;
            m_passedBeforeString = false;
            Put(row, column, FieldValue::null());
            break;
        case 1:
            Put(row, column, FieldValue::fromNumber(value ? 1 : 0));
            break;
        case 3:
            Put(row, column, FieldValue::fromText(QString()));
            break;
        default:
            Put(row, column, FieldValue::null());
            break;
        }
    }

    void StringResult(const QString &text)
    {
        if (m_pendingString < 0)
            return;
        Put(m_pendingString, m_pendingStringColumn, FieldValue::fromText(text));
        m_pendingString = -1;
    }

    // A number in the cell format `xf`: a date and time when the format's number format shows
    // one. A workbook holds no number that is none (NaN) or infinite, nor a number in a cell
    // format past its table of them: whether such a number is a date cannot be known (a text or
    // a yes/no value reads the same in any format, and is read).
    FieldValue Number(double number, int xf)
    {
        if (!std::isfinite(number)) {
            Damage(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(Where()));
            return FieldValue::null();
        }
        // Without a table of cell formats only the first is known, as xlrd knows it.
        if (xf >= std::max<qsizetype>(m_xfFormats.size(), 1)) {
            Damage(QStringLiteral("liczba %1 odwołuje się do nieistniejącego formatu komórki %2").arg(Where()).arg(xf));
            return FieldValue::null();
        }
        if (xf < 0 || xf >= m_xfFormats.size())
            return FieldValue::fromNumber(number);
        if (m_xfDates.size() != m_xfFormats.size()) {
            m_xfDates.resize(m_xfFormats.size());
            for (qsizetype index = 0; index < m_xfFormats.size(); ++index)
                m_xfDates[index] = IsDateFormat(m_xfFormats.at(index));
        }
        return m_xfDates.at(xf) ? ExcelDayNumberValue(number, m_dateMode1904) : FieldValue::fromNumber(number);
    }

    // A number of Excel 2.1 in the number format `format`.
    FieldValue NumberInFormat(double number, int format)
    {
        if (!std::isfinite(number)) {
            Damage(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(Where()));
            return FieldValue::null();
        }
        return IsDateFormat(format) ? ExcelDayNumberValue(number, m_dateMode1904) : FieldValue::fromNumber(number);
    }

    // Whether the number format `format` shows a date: the workbook's own format of that number,
    // else (Excel 5.0 and later) the built-in one.
    bool IsDateFormat(int format) const
    {
        const auto defined = m_formats.constFind(format);
        if (defined != m_formats.cend())
            return BiffIsDateFormat(*defined);
        return m_version >= 5 && BiffIsBuiltInDateFormat(format);
    }

    // ---- Texts ----

    // Takes the code page texts are decoded in: 0 (none given) is the program's own,
    // Windows-1250. A code page no library here knows is said, never read as another.
    void UseCodePage(int codePage)
    {
        m_codePage = codePage;
        // Texts of Excel 5.0 and older are of one byte a character: a workbook of those versions
        // that names UTF-16 (Gnumeric copies the code page of the Excel 97 workbook it converts)
        // holds its texts as Gnumeric writes them then (see Text).
        m_gnumericUnicode = codePage == 1200 && m_version <= 5;
        if (m_gnumericUnicode) {
            m_decoder = CodePageDecoder::Find(1200);
            return;
        }
        m_decoder = CodePageDecoder::Find(codePage == 0 ? 1250 : codePage);
        // The reading stops as it does at damage, but the workbook is not damaged.
        if (!m_decoder && m_damage.isEmpty()) {
            m_unknownCodePage = codePage;
            Damage(QStringLiteral("nieznana strona kodowa"));
        }
    }

    static int CharSetCodePage(quint8 charSet) { return WindowsCodePageOfCharSet(charSet).value_or(0); }

    QString Text(const QByteArray &bytes) const
    {
        if (m_gnumericUnicode)
            return GnumericUnicodeText(bytes);
        return m_decoder ? m_decoder->Decode(bytes) : QString();
    }

    // A text of an Excel 5.0 workbook that names UTF-16, as Gnumeric writes it: in ASCII when it
    // holds no other character, else in UTF-16 (its length counting bytes). ASCII's printable
    // characters never make a byte below 0x20 or above 0x7E; UTF-16 of any letter beside them
    // does (0x00 of the Latin letters, 0x01 of the Polish ones).
    QString GnumericUnicodeText(const QByteArray &bytes) const
    {
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
            const quint8 byte = quint8(c);
            return (byte >= 0x20 && byte < 0x7F) || byte == '\t' || byte == '\n' || byte == '\r';
        });
        if (ascii)
            return QString::fromLatin1(bytes);
        return m_decoder->Decode(bytes);
    }

    void Put(int row, int column, const FieldValue &value)
    {
        // A cell past the version's rows or columns comes from a damaged file.
        if (!InSheet(row, column))
            return;
        m_sheetHasCells = true;
        if (m_sheet.rows.size() <= row)
            m_sheet.rows.resize(row + 1);
        QList<FieldValue> &cells = m_sheet.rows[row];
        if (cells.size() <= column) {
            // A row takes the sheet's columns at once rather than growing cell by cell (but no
            // more than a few past its first cell: a damaged sheet must not claim the memory).
            if (cells.isEmpty() && m_sheetColumns > 0)
                cells.reserve(qBound(column + 1, m_sheetColumns, column + 16));
            cells.resize(column + 1);
        }
        cells[column] = value;
        if (m_sheet.lastCellRow.size() <= column)
            m_sheet.lastCellRow.resize(column + 1, -1);
        m_sheet.lastCellRow[column] = qMax(m_sheet.lastCellRow[column], row);
    }

    // A sheet of an Excel 5.0 or later workbook as its list gives it: where its stream starts,
    // what kind of sheet it is, its name (in Excel 5.0 its bytes, decoded at the end of the
    // workbook's own records).
    struct ListedSheet
    {
        quint32 start = 0;
        quint8 type = 0;
        QString name;
        QByteArray raw;
    };

    const QByteArray &m_bytes;
    QString m_standAloneName;
    // Excel 5.0 and later: what contradicts the workbook's structure is damage.
    bool m_strict = false;
    BiffKindTable m_table = BiffKindTable::Old;
    // The kinds of `m_table` by BiffKindSlot.
    const BiffKind *const *m_kinds = BiffKindSlots(BiffKindTable::Old);
    QString m_damage;
    // The code page of the texts when no library here decodes it.
    int m_unknownCodePage = 0;
    // The workbook is saved with a password to open, and where its FILEPASS record stands.
    bool m_encrypted = false;
    qsizetype m_filePassAt = -1;
    // The FILEPASS record of a stream decrypted already.
    qsizetype m_decryptedFilePassAt = -1;

    // The record before the one being framed, for naming the damaged record.
    bool m_hasPrevious = false;
    quint16 m_previousId = 0;
    quint16 m_previousLength = 0;
    bool m_previousSure = false;
    // The record being read was read whole by its fields, which fill it exactly.
    bool m_recordFilled = false;
    qsizetype m_lastRecordEnd = 0;

    // The walk of a workbook stream: how many start records of the part being walked are open
    // (0 between parts), their stream types, whether the part is the workbook's own records or
    // a worksheet, its name from the list, and whether the last record was an end record.
    int m_depth = 0;
    QList<quint16> m_partTypes;
    bool m_partGlobals = false;
    bool m_partIsWorksheet = false;
    QString m_partName;
    bool m_lastWasEnd = false;
    // The list's sheets by where they start, the first not passed yet, and the sheet (its place
    // in the list) whose start the walk stands on.
    QList<std::pair<qsizetype, qsizetype>> m_starts;
    qsizetype m_nextStart = 0;
    qsizetype m_listedHere = -1;
    qsizetype m_listedHereOfSheet = -1;
    QHash<qsizetype, BiffSheet> m_readSheets;
    // The last record was a formula, which a record of Excel 2.1's array or table may follow.
    bool m_afterFormula = false;

    // Where the workbook's own records end.
    qsizetype m_globalsEnd = 0;
    // A plain stream: its final end record has been read.
    bool m_streamEnded = false;
    // An Excel 4.0 workbook: the names of its list, the sheet headers read, where the current
    // sheet ends by its header, and whether a sheet (of that name) has just ended.
    QStringList m_bundleNames;
    qsizetype m_sheetHeaders = 0;
    qsizetype m_sheetEnd = -1;
    bool m_sheetFinished = false;
    QString m_finishedName;
    bool m_afterSheetHeader = false;
    QList<ListedSheet> m_listed;
    QStringList m_sharedStrings;
    QList<BiffSheet> m_sheets;
    BiffSheet m_sheet;
    // The columns the current sheet says it uses, a hint for the length of its rows.
    int m_sheetColumns = 0;
    bool m_sheetHasCells = false;
    bool m_inSheet = false;
    bool m_inWorkbook = false;
    bool m_sheetIsWorksheet = false;
    qsizetype m_sheetsStarted = 0;
    int m_version = 4;
    int m_codePage = 0;
    const CodePageDecoder *m_decoder = CodePageDecoder::Find(1250);
    // An Excel 5.0 workbook that names UTF-16: its texts as Gnumeric writes them.
    bool m_gnumericUnicode = false;
    bool m_codePageSeen = false;
    // The code pages the fonts of an Excel 5.0 workbook name by their character sets, and that
    // of its first font (0 for none).
    QList<int> m_fontCodePages;
    int m_firstFontCodePage = 0;
    int m_fonts = 0;
    bool m_dateMode1904 = false;
    // Number formats by their number: in Excel 2.1 to 4.0 their place in the sheet, from
    // Excel 5.0 on the number each record gives; those of Excel 5.0 as their bytes until the
    // workbook's code page is known.
    QHash<int, QString> m_formats;
    QList<std::pair<int, QByteArray>> m_rawFormats;
    QList<int> m_xfFormats;
    // Whether each cell format shows dates, worked out at its first number.
    QList<bool> m_xfDates;
    QString m_pendingName;
    // A stream embedded in a sheet of a plain stream (a chart) is being skipped, to the next
    // end record.
    int m_embedded = 0;
    int m_pendingString = -1;
    int m_pendingStringColumn = 0;
    // Whether the one record that may stand between a formula and the text of its result has
    // been passed.
    bool m_passedBeforeString = false;
};

} // namespace

BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream)
{
    BiffWorkbook workbook = BiffStreamReader(workbookStream, QString()).ReadWorkbook();
    if (!workbook.encrypted)
        return workbook;
    // Encrypted under the built-in password, the workbook is read decrypted, as spreadsheet
    // programs open it; under any other it stays unread.
    const std::optional<QByteArray> decrypted = DecryptWorkbookWithDefaultPassword(workbookStream, workbook.filePassAt);
    if (!decrypted)
        return workbook;
    return BiffStreamReader(*decrypted, QString(), workbook.filePassAt).ReadWorkbook();
}

bool IsPlainBiffStream(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return false;
    const quint16 id = U16At(bytes, 0);
    if (id == BiffBof58)
        return bytes.size() >= 8 && U16At(bytes, 6) == BiffStreamWorksheet
               && BiffStandAloneVersion(U16At(bytes, 4)) != 0;
    if (id != BiffBof2 && id != BiffBof3 && id != BiffBof4)
        return false;
    // A chart or a macro sheet of those versions is a file of its own, and no worksheet.
    const quint16 stream = bytes.size() >= 8 ? U16At(bytes, 6) : 0;
    return stream != BiffStreamChart && stream != BiffStreamMacro;
}

bool IsBareWorkbookStream(const QByteArray &bytes)
{
    const quint16 version = bytes.size() >= 8 ? U16At(bytes, 4) : 0;
    return bytes.size() >= 8 && U16At(bytes, 0) == BiffBof58
           && U16At(bytes, 6) == BiffStreamGlobals58 && (version == 0x0500 || version == 0x0600);
}

BiffWorkbook ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName)
{
    if (!IsPlainBiffStream(bytes))
        throw OrvError(QStringLiteral("To nie jest arkusz programu Excel"), DbNotThisKindOfFile);
    return BiffStreamReader(bytes, standAloneName).Read();
}

} // namespace orv
