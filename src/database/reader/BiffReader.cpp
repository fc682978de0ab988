#include "database/reader/BiffReader.h"

#include "core/LittleEndian.h"
#include "database/reader/BiffDecryption.h"
#include "database/reader/BiffRecordKinds.h"
#include "database/reader/CodePages.h"

#include <QHash>

#include <algorithm>

#include <bit>
#include <cmath>

namespace orv {

namespace {

enum : quint16
{
    BiffStreamGlobals = 0x0100,
    BiffStreamGlobals58 = 0x0005,
    BiffStreamWorksheet = 0x0010,
};

// The kind of sheet an Excel 5.0 or later workbook lists (the others are charts and macros).
constexpr quint8 BiffListedWorksheet = 0;

// The bytes of one record, read with bounds checks: a field past the end reads as zero. A
// record too long for one carries on in the CONTINUE records after it.
class BiffRecordData
{
public:
    explicit BiffRecordData(const QByteArray &bytes, QList<QByteArray> continues = {})
        : m_bytes(bytes), m_continues(std::move(continues))
    {
    }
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
        quint64 value = 0;
        for (int index = count - 1; index >= 0; --index)
            value = value << 8 | quint8(m_bytes[at + index]);
        return value;
    }

    QByteArray m_bytes;
    QList<QByteArray> m_continues;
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
        // Never more than the bytes left could hold: a damaged count must not claim the memory.
        text.reserve(qMin<qsizetype>(count, m_segment->size() - m_position + 1));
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
            const quint8 low = quint8(m_segment->at(m_position));
            const quint8 high = wide ? quint8(m_segment->at(m_position + 1)) : 0;
            text += QChar(char16_t(low | high << 8));
            m_position += width;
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

int BiffWindowsCodePage(int codePage)
{
    switch (codePage) {
    case 0x8001:
        return 1252;  // the old marks for Windows' Western code page
    case 0x8000:
        return 10000;
    default:
        return codePage;
    }
}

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
    // length its kind allows, and each sheet of a workbook ends where its header says. What
    // follows the final end record is not read (web applications send a line break after it).
    BiffWorkbook Read()
    {
        qsizetype position = 0;
        while (!m_streamEnded && m_damage.isEmpty() && !m_encrypted) {
            const qsizetype start = position;
            if (ReadRecord(position) == Step::CutOff) {
                if (!m_damage.isEmpty() || m_encrypted)
                    break;
                if (m_inSheet)
                    Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(m_sheet.name));
                else
                    Damage(start + 4 <= m_bytes.size() ? QStringLiteral("urywa się w połowie rekordu")
                                                       : QStringLiteral("urywa się przed swoim końcem"));
                break;
            }
            // A sheet of an Excel 4.0 workbook is as long as its header says: one that ends
            // elsewhere took in records of the next one, or lost some to it.
            if (m_sheetFinished && m_sheetEnd >= 0 && position != m_sheetEnd)
                Damage(QStringLiteral("arkusz %1 nie kończy się tam, gdzie podaje jego nagłówek").arg(m_finishedName));
            m_sheetFinished = false;
        }
        return Outcome();
    }

    // The workbook stream of Excel 5.0 and later, read by its structure.
    BiffWorkbook ReadWorkbook()
    {
        m_strict = true;
        if (!IsStartRecord(0, BiffStreamGlobals58)) {
            Damage(QStringLiteral("brak w nim początku skoroszytu"));
            return Outcome();
        }
        // The workbook's own records end at the first end record, as a reader that skips what
        // it does not know finds it: a sheet's start record among them does not start a sheet.
        m_inGlobals = true;
        qsizetype globalsEnd = 0;
        const bool globalsRead = ReadSubstream(0, globalsEnd);
        m_inGlobals = false;
        if (!m_damage.isEmpty() || m_encrypted)
            return Outcome();
        if (!globalsRead) {
            Damage(QStringLiteral("urywa się przed końcem spisu arkuszy"));
            return Outcome();
        }
        // A length damaged upward can take in the sheet list with the records before it.
        if (m_listed.isEmpty()) {
            Damage(QStringLiteral("nie ma w nim spisu arkuszy"));
            return Outcome();
        }
        m_globalsEnd = globalsEnd;
        // The places of the sheets read so far, each from its start to past its end record.
        QList<std::pair<qsizetype, qsizetype>> taken = {{0, globalsEnd}};
        for (const ListedSheet &listed : std::as_const(m_listed)) {
            if (listed.type != BiffListedWorksheet)
                continue;
            qsizetype end = 0;
            if (listed.start >= quint32(m_bytes.size()))
                Damage(QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(listed.name));
            else if (!IsStartRecord(listed.start, BiffStreamWorksheet))
                Damage(QStringLiteral("brak początku arkusza %1").arg(listed.name));
            else if (std::any_of(taken.cbegin(), taken.cend(),
                                 [&](const auto &place) { return qsizetype(listed.start) < place.second && qsizetype(listed.start) >= place.first; }))
                Damage(QStringLiteral("arkusz %1 leży w miejscu innej części skoroszytu").arg(listed.name));
            else if (!ReadSubstream(listed.start, end))
                Damage(QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(listed.name));
            if (!m_damage.isEmpty())
                return Outcome();
            taken.append({qsizetype(listed.start), end});
        }
        WalkWorkbook();
        return Outcome();
    }

private:
    enum class Step
    {
        Read,
        EndOfSubstream,  // the end record of the stream read, not of one embedded in it
        CutOff,          // the data end before the record does, or damage was found
    };

    BiffWorkbook Outcome()
    {
        BiffWorkbook workbook;
        workbook.encrypted = m_encrypted;
        workbook.filePassAt = m_filePassAt;
        workbook.damage = m_encrypted ? QString() : m_damage;
        if (workbook.damage.isEmpty() && !m_encrypted)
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

    // Whether the records of the workbook stream run one by one, each of a length its kind
    // allows, from its start to the end of its data and exactly to the start of every sheet its
    // list names (charts and macro sheets too), as they do in every workbook written by a writer
    // in use. A length damaged upward makes the walk go on through bytes that are no records; a
    // walk that still happens to reach the end of a sheet read it as xlrd reads it, but one that
    // misses the start of a sheet, or the end of the data, was taken in by the damage.
    void WalkWorkbook()
    {
        QList<std::pair<qsizetype, QString>> starts;
        for (const ListedSheet &listed : std::as_const(m_listed))
            starts.append({qsizetype(listed.start), listed.name});
        std::sort(starts.begin(), starts.end());
        const int version = m_version >= 8 ? 8 : 5;
        const qsizetype dataEnd = DataEnd();
        qsizetype position = 0;
        qsizetype next = 0;  // the first of `starts` not passed yet
        // The start records not closed by an end record yet. An end record closes one: one with
        // none open ends nothing, and shows that an end record met earlier (an embedded chart's,
        // whose start a damaged length took in) cut its part short, the rest of which is never
        // read. (A chart sheet of some writers has two start records and one end record.)
        int open = 0;
        while (position < dataEnd) {
            while (next < starts.size() && starts.at(next).first < position) {
                Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku").arg(starts.at(next).second));
                return;
            }
            while (next < starts.size() && starts.at(next).first == position)
                ++next;
            const quint16 id = LittleEndianUInt16At(m_bytes, position);
            const quint16 length = LittleEndianUInt16At(m_bytes, position + 2);
            if (position + 4 > m_bytes.size() || position + 4 + length > m_bytes.size()) {
                Damage(QStringLiteral("urywa się w połowie rekordu %1").arg(WhereAt(position, starts)));
                return;
            }
            if (IsOldStartRecord(id)) {
                OldStartRecord(WhereAt(position, starts));
                return;
            }
            if (!BiffLengthFits(id, length, version)) {
                WrongLength(id, length, WhereAt(position, starts));
                return;
            }
            if (id == BiffBof58) {
                ++open;
            } else if (id == BiffEof && --open < 0) {
                Damage(QStringLiteral("rekord końca bez początku %1").arg(WhereAt(position, starts)));
                return;
            }
            position += 4 + length;
        }
        if (next < starts.size())
            Damage(QStringLiteral("rekordy przed arkuszem %1 nie kończą się na jego początku").arg(starts.at(next).second));
    }

    // Where the record at `position` lies, for the walk: in the part of the workbook that starts
    // last before it.
    QString WhereAt(qsizetype position, const QList<std::pair<qsizetype, QString>> &starts) const
    {
        QString name;
        for (const auto &[start, sheet] : starts) {
            if (start > position)
                break;
            name = sheet;
        }
        if (position < m_globalsEnd || name.isEmpty())
            return QStringLiteral("w części ogólnej skoroszytu");
        return QStringLiteral("w arkuszu %1").arg(name);
    }

    static bool IsOldStartRecord(quint16 id) { return id == BiffBof2 || id == BiffBof3 || id == BiffBof4; }

    // The version of a workbook of Excel 5.0 and later holds for all its records.
    void OldStartRecord(const QString &where) { Damage(QStringLiteral("rekord początku arkusza Excela 2.1–4.0 %1").arg(where)); }

    // Reads the record at `position` with the CONTINUE records after it, and moves past them.
    Step ReadRecord(qsizetype &position)
    {
        if (position + 4 > m_bytes.size())
            return Step::CutOff;
        const qsizetype start = position;
        const quint16 id = LittleEndianUInt16At(m_bytes, position);
        const quint16 length = LittleEndianUInt16At(m_bytes, position + 2);
        if (position + 4 + length > m_bytes.size())
            return Step::CutOff;
        // The record's bytes are read where they lie in the stream, which outlives the reading.
        const QByteArray body = QByteArray::fromRawData(m_bytes.constData() + position + 4, length);
        position += 4 + length;
        QList<QByteArray> continues;
        while (position + 4 <= m_bytes.size() && LittleEndianUInt16At(m_bytes, position) == BiffContinue) {
            const quint16 more = LittleEndianUInt16At(m_bytes, position + 2);
            // A stream that ends inside a record is damaged as such, whatever is read of it.
            if (position + 4 + more > m_bytes.size())
                return Step::CutOff;
            continues.append(QByteArray::fromRawData(m_bytes.constData() + position + 4, more));
            position += 4 + more;
        }
        const bool ends = id == BiffEof && m_embedded == 0;
        if (!CheckLength(id, length, continues))
            return Step::CutOff;
        Record(id, start, BiffRecordData(body, std::move(continues)));
        if (!m_damage.isEmpty() || m_encrypted)
            return Step::CutOff;
        return ends ? Step::EndOfSubstream : Step::Read;
    }

    // Whether a record's length fits its kind (BiffLengthFits); the damage when not. A record of
    // a kind values are read from may not be followed by CONTINUE records either.
    bool CheckLength(quint16 id, int length, const QList<QByteArray> &continues)
    {
        const int version = m_version >= 8 ? 8 : m_version >= 5 ? 5 : m_version;
        bool valueKind = false;
        if (version >= 5)
            BiffKindLength(id, version, &valueKind);
        if (!BiffLengthFits(id, length, version) || (valueKind && id != BiffEof && !continues.isEmpty())) {
            WrongLength(id, length, Where());
            return false;
        }
        return true;
    }

    void WrongLength(quint16 id, int length, const QString &where)
    {
        Damage(QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)")
                   .arg(QString::number(id, 16).rightJustified(4, u'0').toUpper(), where)
                   .arg(length));
    }

    // Reads from `start` to the end record of the stream that starts there; false when the data
    // end first, or damage is found. `end` is where the end record ends.
    bool ReadSubstream(qsizetype start, qsizetype &end)
    {
        qsizetype position = start;
        for (;;) {
            switch (ReadRecord(position)) {
            case Step::Read:
                break;
            case Step::EndOfSubstream:
                end = position;
                return true;
            case Step::CutOff:
                return false;
            }
        }
    }

    // Whether a start record of Excel 5.0 or later for a stream of `kind` stands at `at`.
    bool IsStartRecord(qsizetype at, quint16 kind) const
    {
        const quint16 length = LittleEndianUInt16At(m_bytes, at + 2);
        return at + 4 + 4 <= m_bytes.size() && LittleEndianUInt16At(m_bytes, at) == BiffBof58 && length >= 4
               && length <= 20 && at + 4 + length <= m_bytes.size() && LittleEndianUInt16At(m_bytes, at + 6) == kind;
    }

    // Where the record being read lies, for a reason of damage.
    QString Where() const
    {
        if (m_inSheet)
            return QStringLiteral("w arkuszu %1").arg(m_sheet.name);
        return QStringLiteral("w części ogólnej skoroszytu");
    }

    // Notes the first damage found; the reading stops with it.
    void Damage(const QString &reason)
    {
        if (m_damage.isEmpty())
            m_damage = reason;
    }

    void Record(quint16 id, qsizetype start, const BiffRecordData &data)
    {
        // The version of a workbook of Excel 5.0 and later holds for all its records: a start
        // record of Excel 2.1 to 4.0 in it comes from damage, never starts a sheet of its own.
        if (m_strict && IsOldStartRecord(id)) {
            OldStartRecord(Where());
            return;
        }
        if (m_inGlobals && id == BiffBof58 && start != 0)
            return;
        // A chart or other object embedded in a sheet is a stream of its own inside the sheet's,
        // from its start record to the next end record, as xlrd skips it.
        if (m_embedded > 0) {
            if (id == BiffEof)
                m_embedded = 0;
            return;
        }
        // A workbook saved with a password to open: the data of its records are enciphered.
        if (id == BiffFilePass && (m_inGlobals || !m_strict)) {
            if (start != m_decryptedFilePassAt) {
                m_encrypted = true;
                m_filePassAt = start;
            }
            return;
        }
        // A formula whose result is a text is followed by the record of that text, after one
        // record of the formula it shares or of the array or table it is part of, if any.
        if (m_pendingString >= 0 && id != BiffString && id != Biff2String) {
            if (m_passedBeforeString || !IsBeforeStringResult(id)) {
                Damage(QStringLiteral("brak tekstu wyniku formuły %1").arg(Where()));
                return;
            }
            m_passedBeforeString = true;
        }
        switch (id) {
        case BiffBof2:
        case BiffBof3:
        case BiffBof4:
        case BiffBof58:
            Bof(id, start, data);
            return;
        case BiffEof:
            if (m_inSheet) {
                m_finishedName = m_sheet.name;
                FinishSheet();
                m_sheetFinished = true;
                // A worksheet standing alone ends with its sheet.
                if (!m_strict && !m_inWorkbook)
                    m_streamEnded = true;
            } else if (!m_strict && m_inWorkbook) {
                m_streamEnded = true;
            }
            return;
        case BiffCodePage:
            m_codePage = BiffWindowsCodePage(data.u16(0));
            return;
        case BiffDateMode:
            if (m_strict && data.u16(0) > 1)
                Damage(QStringLiteral("nieznany system dat %1").arg(Where()));
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFormat23:
            m_formats.insert(m_formats.size(), Text(data.bytes(1, data.u8(0))));
            m_xfDates.clear();
            return;
        case BiffFormat4:
            // The same record number numbers its formats from Excel 5.0 on.
            if (m_version == 8)
                Format8(data);
            else if (m_version == 5)
                Format5(data);
            else
                m_formats.insert(m_formats.size(), Text(data.bytes(3, data.u8(2))));
            m_xfDates.clear();
            return;
        case BiffXf3:
        case BiffXf4:
            m_xfFormats.append(data.u8(1));
            m_xfDates.clear();
            return;
        case BiffXf2:
            // Excel 2.1: the number format in the low bits of its third byte.
            if (m_version == 2)
                m_xfFormats.append(data.u8(2) & 0x3F);
            m_xfDates.clear();
            return;
        case BiffXf58:
            if (m_version >= 5)
                m_xfFormats.append(data.u16(2));
            m_xfDates.clear();
            return;
        case BiffSheetHeader:
            // An Excel 4.0 workbook's sheet: its length from after this record, and its name,
            // which is the next of the workbook's list.
            m_pendingName = Text(data.bytes(5, data.u8(4)));
            if (!m_strict && m_inWorkbook && !m_inSheet) {
                if (m_pendingName != m_bundleNames.value(m_sheetHeaders++))
                    Damage(QStringLiteral("arkusz %1 nie stoi na liście arkuszy skoroszytu").arg(m_pendingName));
                m_sheetEnd = start + 4 + data.size() + qsizetype(data.u32(0));
            }
            return;
        case BiffBoundSheet:
            // A sheet of Excel 5.0 or later: where its stream starts in the workbook stream.
            if (m_version >= 5 && !m_inSheet)
                BoundSheet(data);
            // The list of an Excel 4.0 workbook's sheets holds their names alone.
            else if (!m_strict && m_inWorkbook && !m_inSheet)
                m_bundleNames.append(Text(data.bytes(1, data.u8(0))));
            return;
        case BiffSst:
            if (m_version == 8 && !m_inSheet)
                SharedStrings(data);
            return;
        default:
            break;
        }
        if (!m_inSheet)
            return;
        if (m_version <= 4) {
            if (id == 0x0000 || id == 0x0200) {
                Dimensions(id, data);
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
        } else
            Biff58Cell(id, data);
    }

    // A number format of Excel 97: its number, then its text, which fills the record.
    void Format8(const BiffRecordData &data)
    {
        BiffRun run(data, 2);
        const quint16 count = run.U16();
        const QString format = run.Biff8String(count);
        if (!run.Whole())
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_formats.insert(data.u16(0), format);
    }

    // A number format of Excel 5.0: its number, then its text of a byte's length, which fills
    // the record.
    void Format5(const BiffRecordData &data)
    {
        if (m_strict && (data.size() != 3 + data.u8(2) || !data.continues().isEmpty()))
            Damage(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
        m_formats.insert(data.u16(0), Text(data.bytes(3, data.u8(2))));
    }

    // An entry of the sheet list of Excel 5.0 and later: where the sheet's stream starts, its
    // visibility and kind, its name, which fills the record.
    void BoundSheet(const BiffRecordData &data)
    {
        QString name;
        bool whole = false;
        if (m_version == 8) {
            BiffRun run(data, 7);
            name = run.Biff8String(data.u8(6));
            whole = run.Whole();
        } else {
            name = Text(data.bytes(7, data.u8(6)));
            whole = data.size() == 7 + data.u8(6) && data.continues().isEmpty();
        }
        const quint8 type = data.u8(5);
        if (data.size() < 8 || !whole || name.isEmpty())
            Damage(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
        else if (type != 0 && type != 1 && type != 2 && type != 6)
            Damage(QStringLiteral("arkusz %1 jest nieznanego rodzaju").arg(name));
        m_sheetNames.insert(data.u32(0), name);
        m_sheetOrder.append(name);
        m_listed.append({data.u32(0), type, name});
    }

    void Bof(quint16 id, qsizetype start, const BiffRecordData &data)
    {
        m_pendingString = -1;
        const quint16 stream = data.u16(2);
        if (m_inSheet) {
            m_embedded = 1;
            return;
        }
        if (id == BiffBof58) {
            // Formats belong to the whole workbook, defined before its sheets. Its start record
            // gives the version of all of them: Excel 95 saves the sheets of a workbook of version
            // 0x0500 with start records that say 0x0600.
            if (stream == BiffStreamGlobals58) {
                m_version = data.u16(0) >= 0x0600 ? 8 : 5;
                m_inWorkbook = true;
                return;
            }
            // A worksheet stream on its own, as web applications write it: its records are those
            // of the version its start record gives, some of them with their own ids of
            // Excel 2.1 to 4.0.
            if (!m_strict && !m_inWorkbook) {
                m_version = qMax(2, BiffStandAloneVersion(data.u16(0)));
                StartSheet(true, m_standAloneName);
                return;
            }
            // A sheet whose place the list misses (a damaged list) takes its name by its order.
            StartSheet(stream == BiffStreamWorksheet,
                       m_sheetNames.value(quint32(start), m_sheetOrder.value(m_sheetsStarted)));
            ++m_sheetsStarted;
            return;
        }
        m_version = id == BiffBof2 ? 2 : id == BiffBof3 ? 3 : 4;
        // Number formats and cell formats belong to the sheet that defines them.
        m_formats.clear();
        m_xfFormats.clear();
        m_xfDates.clear();
        if (m_version == 4 && stream == BiffStreamGlobals) {
            m_inWorkbook = true;
            return;
        }
        StartSheet(m_version == 2 || stream == BiffStreamWorksheet, m_inWorkbook ? m_pendingName : m_standAloneName);
        m_pendingName.clear();
    }

    void StartSheet(bool isWorksheet, const QString &name)
    {
        m_inSheet = true;
        m_sheetIsWorksheet = isWorksheet;
        m_sheet = BiffSheet();
        m_sheet.name = name;
        m_sheetColumns = 0;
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
        case BiffLabel:
        case BiffRString:
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u16(6)))));
            break;
        case BiffBoolErr:
            Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6) ? 1 : 0));
            break;
        default:
            break;
        }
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
        case 0x0200:
        case 0x0000:
            Dimensions(id, data);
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
            if (data.size() < 16 || (data.size() >= 22 && data.size() < 22 + data.u16(20))
                || !data.continues().isEmpty()) {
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
                text = run.Characters(data.u16(0), run.U8());
                whole = run.Whole();
            } else {
                text = Text(data.bytes(2, data.u16(0)));
                whole = data.size() == 2 + data.u16(0) && data.continues().isEmpty();
            }
            if (m_pendingString >= 0 && !whole) {
                Damage(QStringLiteral("długość tekstu wyniku formuły nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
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
        case BiffBoolErr: {
            if (!InSheet(row, column))
                break;
            const quint8 value = data.u8(6);
            const quint8 isError = data.u8(7);
            if (isError > 1 || (isError ? !BiffIsErrorCode(value) : value > 1)) {
                Damage(QStringLiteral("nieznana wartość komórki %1").arg(Where()));
                break;
            }
            Put(row, column, isError ? FieldValue::null() : FieldValue::fromNumber(value));
            break;
        }
        case BiffLabel:
        case BiffRString: {
            if (!InSheet(row, column))
                break;
            QString text;
            bool whole = false;
            if (m_version == 8) {
                BiffRun run(data, 8);
                text = run.Biff8String(data.u16(6));
                // Rich text: the count of its runs and the runs.
                if (id == BiffRString)
                    run.Skip(4 * qint64(run.U16()));
                whole = run.Whole();
            } else {
                const int length = data.u16(6);
                text = Text(data.bytes(8, length));
                const int runs = id == BiffRString ? 1 + 2 * data.u8(8 + length) : 0;
                whole = data.size() == 8 + length + runs && data.continues().isEmpty();
            }
            if (!whole) {
                Damage(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(Where()));
                break;
            }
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
            if (data.size() < 6 + width || (data.size() - 6) % width != 0 || last != column + count - 1
                || !data.continues().isEmpty()) {
                Damage(QStringLiteral("długość rekordu komórek nie zgadza się z ich liczbą %1").arg(Where()));
                break;
            }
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
    // two bytes that are not used, which some writers leave out. An empty record (some writers
    // put one after another record) says nothing. It is only a hint, used to size the rows:
    // writers in use get it wrong (counted from 1, the last column rather than one past it, or
    // smaller than their cells), so a cell is read wherever it lies. It stands before the cells:
    // one after them (xlrd then forgets the rows read before it) comes from a length damaged
    // upward, a run of bytes read as a record of Excel 2.1's id 0, which is the same kind.
    void Dimensions(quint16 id, const BiffRecordData &data)
    {
        if (!data.continues().isEmpty()) {
            WrongLength(id, data.size(), Where());
            return;
        }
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
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u8(7)))));
            break;
        case Biff2BoolErr:
            Put(row, column, data.u8(8) ? FieldValue::null() : FieldValue::fromNumber(data.u8(7) ? 1 : 0));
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
        if (m_strict && (kind > 3 || (kind == 1 && value > 1) || (kind == 2 && !BiffIsErrorCode(value)))) {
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
    // one. A workbook of Excel 5.0 and later holds no number that is none (NaN) or infinite, nor
    // a number in a cell format past its table of them: whether such a number is a date cannot
    // be known (a text or a yes/no value reads the same in any format, and is read).
    FieldValue Number(double number, int xf)
    {
        if (m_strict && !std::isfinite(number)) {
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

    FieldValue NumberInFormat(double number, int format) const
    {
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

    QString Text(const QByteArray &bytes) const { return DecodeCodePage(bytes, m_codePage); }

    void Put(int row, int column, const FieldValue &value)
    {
        // A cell past the version's rows or columns comes from a damaged file.
        if (!InSheet(row, column))
            return;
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
    // what kind of sheet it is, its name.
    struct ListedSheet
    {
        quint32 start = 0;
        quint8 type = 0;
        QString name;
    };

    const QByteArray &m_bytes;
    QString m_standAloneName;
    // Excel 5.0 and later: what contradicts the workbook's structure is damage.
    bool m_strict = false;
    QString m_damage;
    // The workbook is saved with a password to open, and where its FILEPASS record stands.
    bool m_encrypted = false;
    qsizetype m_filePassAt = -1;
    // The FILEPASS record of a stream decrypted already.
    qsizetype m_decryptedFilePassAt = -1;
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
    bool m_inGlobals = false;
    QList<ListedSheet> m_listed;
    QStringList m_sharedStrings;
    QList<BiffSheet> m_sheets;
    BiffSheet m_sheet;
    // The columns the current sheet says it uses, a hint for the length of its rows.
    int m_sheetColumns = 0;
    bool m_inSheet = false;
    bool m_inWorkbook = false;
    bool m_sheetIsWorksheet = false;
    int m_version = 4;
    int m_codePage = 0;
    bool m_dateMode1904 = false;
    // Number formats by their number: in Excel 2.1 to 4.0 their place in the sheet, from
    // Excel 5.0 on the number each record gives.
    QHash<int, QString> m_formats;
    QList<int> m_xfFormats;
    // Whether each cell format shows dates, worked out at its first number.
    QList<bool> m_xfDates;
    QString m_pendingName;
    // Excel 5.0 and later: sheet names by the place of their streams.
    QHash<quint32, QString> m_sheetNames;
    QStringList m_sheetOrder;
    qsizetype m_sheetsStarted = 0;
    // A stream embedded in a sheet (a chart) is being skipped, to the next end record.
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
    const quint16 id = LittleEndianUInt16At(bytes, 0);
    if (id == BiffBof58)
        return bytes.size() >= 8 && LittleEndianUInt16At(bytes, 6) == BiffStreamWorksheet
               && BiffStandAloneVersion(LittleEndianUInt16At(bytes, 4)) != 0;
    return id == BiffBof2 || id == BiffBof3 || id == BiffBof4;
}

bool IsBareWorkbookStream(const QByteArray &bytes)
{
    const quint16 version = bytes.size() >= 8 ? LittleEndianUInt16At(bytes, 4) : 0;
    return bytes.size() >= 8 && LittleEndianUInt16At(bytes, 0) == BiffBof58
           && LittleEndianUInt16At(bytes, 6) == BiffStreamGlobals58 && (version == 0x0500 || version == 0x0600);
}

BiffWorkbook ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName)
{
    if (!IsPlainBiffStream(bytes))
        throw OrvError(QStringLiteral("To nie jest arkusz programu Excel"), DbNotThisKindOfFile);
    return BiffStreamReader(bytes, standAloneName).Read();
}

} // namespace orv
