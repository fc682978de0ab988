#include "database/reader/BiffReader.h"

#include "core/LittleEndian.h"
#include "database/reader/CodePages.h"

#include <QHash>

#include <bit>

namespace orv {

namespace {

// Record numbers of the Excel 2.1 to 4.0 streams, and of the workbook streams of Excel 5.0 and
// later as far as their formula results need them.
enum : quint16
{
    BiffBof2 = 0x0009,
    BiffBof3 = 0x0209,
    BiffBof4 = 0x0409,
    BiffBof58 = 0x0809,
    BiffContinue = 0x003C,
    BiffBoundSheet = 0x0085,
    BiffXf58 = 0x00E0,
    BiffFormula58 = 0x0006,
    BiffEof = 0x000A,
    BiffCodePage = 0x0042,
    BiffDateMode = 0x0022,
    BiffFormat23 = 0x001E,
    BiffFormat4 = 0x041E,
    BiffXf3 = 0x0243,
    BiffXf4 = 0x0443,
    BiffSheetHeader = 0x008F,
    // Cells of Excel 3.0 and 4.0: row, column and XF index first.
    BiffNumber = 0x0203,
    BiffLabel = 0x0204,
    BiffBoolErr = 0x0205,
    BiffFormula3 = 0x0206,
    BiffFormula4 = 0x0406,
    BiffString = 0x0207,
    BiffRk = 0x027E,
    BiffRString = 0x00D6,
    // Cells of Excel 5.0 and later beside those: numbers in a row, and texts of the shared list.
    BiffMulRk = 0x00BD,
    BiffBlank = 0x0201,
    BiffMulBlank = 0x00BE,
    BiffLabelSst = 0x00FD,
    BiffSst = 0x00FC,
    // Cells of Excel 2.1: row, column and three attribute bytes first.
    Biff2Integer = 0x0002,
    Biff2Number = 0x0003,
    Biff2Label = 0x0004,
    Biff2BoolErr = 0x0005,
    Biff2Formula = 0x0006,
    Biff2String = 0x0007,
};

constexpr int BiffMaxColumns = 256;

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
// run of bytes; past the end of the last one every field reads as zero.
class BiffRun
{
public:
    BiffRun(const BiffRecordData &data, qsizetype at) : m_data(data), m_segment(&data.all()), m_position(at) {}

    bool AtEnd() { return !Available(); }
    quint8 U8()
    {
        return Available() ? quint8(m_segment->at(m_position++)) : 0;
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
    }

    // `count` characters of one byte (the low byte of their code) or of two, as `options` says.
    // Characters that go on in the next record start it with an option byte of their own; a
    // string cut short by the end of the data keeps what is there.
    QString Characters(int count, quint8 options)
    {
        QString text;
        // Never more than the bytes left could hold: a damaged count must not claim the memory.
        text.reserve(qMin<qsizetype>(count, m_segment->size() - m_position + 1));
        bool wide = options & 0x01;
        while (text.size() < count) {
            const qsizetype width = wide ? 2 : 1;
            if (m_position + width > m_segment->size()) {
                if (!NextSegment())
                    break;
                wide = m_segment->isEmpty() ? false : quint8(m_segment->at(0)) & 0x01;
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
};

// A string of Excel 97 and later at `at`: `count` characters after an option byte, each of one
// byte or of two; a count of rich-text runs and the size of a phonetic block may stand between
// the option byte and the characters.
QString Biff8String(const BiffRecordData &data, int at, int count)
{
    BiffRun run(data, at);
    const quint8 options = run.U8();
    run.Skip((options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0));
    return run.Characters(count, options);
}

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

// Whether a number format shows a date or a time: it names years, months, days, hours or
// seconds outside quoted text, escaped characters and bracketed parts, and holds no digit
// places that would make it a number format.
bool BiffIsDateFormat(const QString &format)
{
    QString reduced;
    enum { Plain, Quoted, Escaped } state = Plain;
    for (const QChar c : format) {
        switch (state) {
        case Plain:
            if (c == QLatin1Char('"'))
                state = Quoted;
            else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
                state = Escaped;
            else
                reduced += c;
            break;
        case Quoted:
            if (c == QLatin1Char('"'))
                state = Plain;
            break;
        case Escaped:
            state = Plain;
            break;
        }
    }
    int dateMarks = 0;
    int numberMarks = 0;
    int depth = 0;
    for (const QChar c : reduced) {
        if (c == QLatin1Char('[')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(']')) {
            depth = qMax(0, depth - 1);
            continue;
        }
        if (depth > 0)
            continue;
        const QChar lower = c.toLower();
        if (lower == QLatin1Char('y') || lower == QLatin1Char('m') || lower == QLatin1Char('d')
            || lower == QLatin1Char('h') || lower == QLatin1Char('s'))
            ++dateMarks;
        else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('?'))
            ++numberMarks;
    }
    if (reduced.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return false;
    return dateMarks > numberMarks;
}

// The number formats that Excel 5.0 and later do not store: these numbers show dates and times.
bool BiffIsBuiltInDateFormat(int format)
{
    return (format >= 14 && format <= 22) || (format >= 45 && format <= 47);
}

} // namespace

// An Excel day number as a date: the 1900 system counts 1 January 1900 as day 1 and holds a
// 29 February 1900 that never was, so its days before March are one off the common count (a
// time alone, day 0, stands on 31 December 1899).
FieldValue ExcelDayNumberValue(double serial, bool dateMode1904)
{
    if (dateMode1904)
        return DateTimeFromDayCount(serial + 1462);
    if (serial < 60)
        return DateTimeFromDayCount(serial + 1);
    return DateTimeFromDayCount(serial);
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
    BiffStreamReader(const QByteArray &bytes, const QString &standAloneName, bool allCells = true)
        : m_bytes(bytes), m_standAloneName(standAloneName), m_allCells(allCells)
    {
    }

    // A plain stream of Excel 2.1 to 4.0, read from its start to its end.
    QList<BiffSheet> Read()
    {
        qsizetype position = 0;
        while (ReadRecord(position) != Step::CutOff) {
        }
        if (m_inSheet)
            FinishSheet();
        return m_sheets;
    }

    // The workbook stream of Excel 5.0 and later, read by its structure.
    BiffWorkbook ReadWorkbook()
    {
        BiffWorkbook workbook;
        if (!IsStartRecord(0, BiffStreamGlobals58)) {
            workbook.damage = QStringLiteral("brak w nim początku skoroszytu");
            return workbook;
        }
        // The workbook's own records end at the first end record, as a reader that skips what
        // it does not know finds it: a sheet's start record among them does not start a sheet.
        m_inGlobals = true;
        const bool globalsEnd = ReadSubstream(0);
        m_inGlobals = false;
        if (!globalsEnd) {
            workbook.damage = QStringLiteral("urywa się przed końcem spisu arkuszy");
            return workbook;
        }
        for (const ListedSheet &listed : std::as_const(m_listed)) {
            if (listed.type != BiffListedWorksheet)
                continue;
            if (listed.start >= quint32(m_bytes.size()))
                workbook.damage = QStringLiteral("arkusz %1 leży poza danymi skoroszytu").arg(listed.name);
            else if (!IsStartRecord(listed.start, BiffStreamWorksheet))
                workbook.damage = QStringLiteral("brak początku arkusza %1").arg(listed.name);
            else if (!ReadSubstream(listed.start))
                workbook.damage = QStringLiteral("arkusz %1 urywa się przed swoim końcem").arg(listed.name);
            if (!workbook.damage.isEmpty())
                return workbook;
        }
        workbook.sheets = m_sheets;
        return workbook;
    }

private:
    enum class Step
    {
        Read,
        EndOfSubstream,  // the end record of the stream read, not of one embedded in it
        CutOff,          // the data end before the record does
    };

    // Reads the record at `position` with the CONTINUE records after it, and moves past them.
    Step ReadRecord(qsizetype &position)
    {
        if (position + 4 > m_bytes.size())
            return Step::CutOff;
        const qsizetype start = position;
        const quint16 id = LittleEndianUInt16At(m_bytes, position);
        const quint16 length = LittleEndianUInt16At(m_bytes, position + 2);
        // An end record has no data to read: a wrong length makes it no less the end.
        if (id == BiffEof && m_embedded == 0 && (m_inSheet || m_inGlobals) && position + 4 + length > m_bytes.size()) {
            Record(id, position, BiffRecordData(QByteArray()));
            position = m_bytes.size();
            return Step::EndOfSubstream;
        }
        if (position + 4 + length > m_bytes.size())
            return Step::CutOff;
        // The record's bytes are read where they lie in the stream, which outlives the reading.
        const QByteArray body = QByteArray::fromRawData(m_bytes.constData() + position + 4, length);
        position += 4 + length;
        QList<QByteArray> continues;
        bool cutOff = false;
        while (position + 4 <= m_bytes.size() && LittleEndianUInt16At(m_bytes, position) == BiffContinue) {
            const quint16 more = LittleEndianUInt16At(m_bytes, position + 2);
            if (position + 4 + more > m_bytes.size()) {
                // The record keeps what was read of it; nothing after it is there.
                cutOff = true;
                break;
            }
            continues.append(QByteArray::fromRawData(m_bytes.constData() + position + 4, more));
            position += 4 + more;
        }
        const bool ends = id == BiffEof && m_embedded == 0;
        Record(id, start, BiffRecordData(body, std::move(continues)));
        return cutOff ? Step::CutOff : ends ? Step::EndOfSubstream : Step::Read;
    }

    // Reads from `start` to the end record of the stream that starts there; false when the data
    // end first.
    bool ReadSubstream(qsizetype start)
    {
        qsizetype position = start;
        for (;;) {
            switch (ReadRecord(position)) {
            case Step::Read:
                break;
            case Step::EndOfSubstream:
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

    void Record(quint16 id, qsizetype start, const BiffRecordData &data)
    {
        if (m_inGlobals && id == BiffBof58 && start != 0)
            return;
        // A chart or other object embedded in a sheet of Excel 5.0 or later is a stream of its
        // own, from its start record to its end record, inside the sheet's.
        if (m_embedded > 0) {
            if (id == BiffBof58)
                ++m_embedded;
            else if (id == BiffEof)
                --m_embedded;
            return;
        }
        switch (id) {
        case BiffBof2:
        case BiffBof3:
        case BiffBof4:
        case BiffBof58:
            Bof(id, start, data);
            return;
        case BiffEof:
            if (m_inSheet)
                FinishSheet();
            return;
        case BiffCodePage:
            m_codePage = BiffWindowsCodePage(data.u16(0));
            return;
        case BiffDateMode:
            m_dateMode1904 = data.u16(0) != 0;
            return;
        case BiffFormat23:
            m_formats.insert(m_formats.size(), Text(data.bytes(1, data.u8(0))));
            return;
        case BiffFormat4:
            // The same record number numbers its formats from Excel 5.0 on.
            if (m_version == 8)
                m_formats.insert(data.u16(0), Biff8String(data, 4, data.u16(2)));
            else if (m_version == 5)
                m_formats.insert(data.u16(0), Text(data.bytes(3, data.u8(2))));
            else
                m_formats.insert(m_formats.size(), Text(data.bytes(3, data.u8(2))));
            return;
        case BiffXf3:
        case BiffXf4:
            m_xfFormats.append(data.u8(1));
            return;
        case BiffXf58:
            if (m_version >= 5)
                m_xfFormats.append(data.u16(2));
            return;
        case BiffSheetHeader:
            m_pendingName = Text(data.bytes(5, data.u8(4)));
            return;
        case BiffBoundSheet:
            // A sheet of Excel 5.0 or later: where its stream starts in the workbook stream.
            if (m_version >= 5 && !m_inSheet) {
                const QString name = m_version == 8 ? Biff8String(data, 7, data.u8(6)) : Text(data.bytes(7, data.u8(6)));
                m_sheetNames.insert(data.u32(0), name);
                m_sheetOrder.append(name);
                m_listed.append({data.u32(0), data.u8(5), name});
            }
            return;
        case BiffSst:
            if (m_allCells && m_version == 8 && !m_inSheet)
                SharedStrings(data);
            return;
        default:
            break;
        }
        if (!m_inSheet)
            return;
        if (m_version == 2)
            Biff2Cell(id, data);
        else if (m_version <= 4)
            Biff34Cell(id, data);
        else
            Biff58Cell(id, data);
    }

    void Bof(quint16 id, qsizetype start, const BiffRecordData &data)
    {
        m_pendingString = -1;
        const quint16 stream = data.u16(2);
        if (id == BiffBof58) {
            if (m_inSheet) {
                m_embedded = 1;
                return;
            }
            m_version = data.u16(0) >= 0x0600 ? 8 : 5;
            // Formats belong to the whole workbook, defined before its sheets.
            if (stream == BiffStreamGlobals58) {
                m_inWorkbook = true;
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
            Put(row, column, Number(data.f64(6), FormatOfXf(xf)));
            break;
        case BiffRk:
            Put(row, column, Number(BiffRkNumber(data.u32(6)), FormatOfXf(xf)));
            break;
        case BiffLabel:
        case BiffRString:
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u16(6)))));
            break;
        case BiffBoolErr:
            Put(row, column, data.u8(7) ? FieldValue::null() : FieldValue::fromNumber(data.u8(6) ? 1 : 0));
            break;
        case BiffFormula3:
        case BiffFormula4:
            FormulaResult(row, column, data, 6, FormatOfXf(xf));
            break;
        case BiffString:
            StringResult(Text(data.bytes(2, data.u16(0))));
            break;
        default:
            break;
        }
    }

    // Excel 5.0 and later: every cell, or only what the formula cells leave behind; the reach of
    // the cells of every kind either way.
    void Biff58Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        switch (id) {
        case BiffFormula58:
            Reach(row, column);
            FormulaResult(row, column, data, 6, FormatOfXf(data.u16(4)));
            break;
        case BiffString:
            StringResult(m_version == 8 ? Biff8String(data, 2, data.u16(0)) : Text(data.bytes(2, data.u16(0))));
            break;
        case BiffNumber:
        case BiffRk:
        case BiffBoolErr:
            Reach(row, column);
            if (m_allCells)
                Biff34Cell(id, data);
            break;
        case BiffLabel:
        case BiffRString:
            Reach(row, column);
            if (m_allCells)
                Put(row, column,
                    FieldValue::fromText(m_version == 8 ? Biff8String(data, 8, data.u16(6))
                                                        : Text(data.bytes(8, data.u16(6)))));
            break;
        case BiffLabelSst:
            Reach(row, column);
            if (m_allCells) {
                const quint32 index = data.u32(6);
                Put(row, column, index < quint32(m_sharedStrings.size()) ? FieldValue::fromText(m_sharedStrings.at(index))
                                                                         : FieldValue::null());
            }
            break;
        case BiffBlank:
            ReachBlank(row, column);
            break;
        case BiffMulBlank:
            // The first column, a cell format for each column, the last column.
            ReachBlank(row, data.u16(data.size() - 2));
            break;
        case BiffMulRk: {
            // The first column, then a cell format and a packed number for each column, then
            // the last column.
            int at = 4;
            for (int next = column; at + 6 <= data.size() - 2; at += 6, ++next) {
                Reach(row, next);
                if (m_allCells)
                    Put(row, next, Number(BiffRkNumber(data.u32(at + 2)), FormatOfXf(data.u16(at))));
            }
            break;
        }
        default:
            break;
        }
    }

    void Reach(int row, int column)
    {
        m_sheet.cellRows = qMax(m_sheet.cellRows, row + 1);
        m_sheet.cellColumns = qMax(m_sheet.cellColumns, column + 1);
        ReachBlank(row, column);
    }
    void ReachBlank(int row, int column)
    {
        m_sheet.usedRows = qMax(m_sheet.usedRows, row + 1);
        m_sheet.usedColumns = qMax(m_sheet.usedColumns, column + 1);
    }

    // The texts the cells of an Excel 97 workbook share: each a count of characters, an option
    // byte, the sizes of its rich-text runs and phonetic block when it has them, its characters,
    // then those runs and that block.
    void SharedStrings(const BiffRecordData &data)
    {
        BiffRun run(data, 8);
        const quint32 count = data.u32(4);
        // Each takes three bytes at least: a damaged count must not claim the memory.
        m_sharedStrings.reserve(qMin<qsizetype>(count, m_bytes.size() / 3));
        for (quint32 index = 0; index < count && !run.AtEnd(); ++index) {
            const quint16 characters = run.U16();
            const quint8 options = run.U8();
            const quint32 runs = options & 0x08 ? run.U16() : 0;
            const quint32 phonetic = options & 0x04 ? run.U32() : 0;
            m_sharedStrings.append(run.Characters(characters, options));
            run.Skip(4 * qint64(runs) + phonetic);
        }
    }

    void Biff2Cell(quint16 id, const BiffRecordData &data)
    {
        const int row = data.u16(0);
        const int column = data.u16(2);
        // The second attribute byte holds the number format itself.
        const int format = data.u8(5) & 0x3F;
        switch (id) {
        case Biff2Integer:
            Put(row, column, Number(data.u16(7), format));
            break;
        case Biff2Number:
            Put(row, column, Number(data.f64(7), format));
            break;
        case Biff2Label:
            Put(row, column, FieldValue::fromText(Text(data.bytes(8, data.u8(7)))));
            break;
        case Biff2BoolErr:
            Put(row, column, data.u8(8) ? FieldValue::null() : FieldValue::fromNumber(data.u8(7) ? 1 : 0));
            break;
        case Biff2Formula:
            FormulaResult(row, column, data, 7, format);
            break;
        case Biff2String:
            StringResult(Text(data.bytes(1, data.u8(0))));
            break;
        default:
            break;
        }
    }

    // A formula's last result: a number, or a mark for text (in the string record that
    // follows), a yes/no value, an error, nothing, or (from Excel 97 on) an empty text.
    void FormulaResult(int row, int column, const BiffRecordData &data, int at, int format)
    {
        if (data.u16(at + 6) != 0xFFFF) {
            Put(row, column, Number(data.f64(at), format));
            return;
        }
        switch (data.u8(at)) {
        case 0:
            m_pendingString = row;
            m_pendingStringColumn = column;
            Put(row, column, FieldValue::null());
            break;
        case 1:
            Put(row, column, FieldValue::fromNumber(data.u8(at + 2) ? 1 : 0));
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

    int FormatOfXf(int xf) const { return xf >= 0 && xf < m_xfFormats.size() ? m_xfFormats[xf] : -1; }

    FieldValue Number(double number, int format) const
    {
        const auto defined = m_formats.constFind(format);
        const bool isDate = defined != m_formats.cend() ? BiffIsDateFormat(*defined)
                                                        : m_version >= 5 && BiffIsBuiltInDateFormat(format);
        return isDate ? ExcelDayNumberValue(number, m_dateMode1904) : FieldValue::fromNumber(number);
    }

    QString Text(const QByteArray &bytes) const { return DecodeCodePage(bytes, m_codePage); }

    void Put(int row, int column, const FieldValue &value)
    {
        // These versions hold 256 columns; a cell past them comes from a damaged file and would
        // only make every row of the sheet longer.
        if (column >= BiffMaxColumns)
            return;
        if (m_sheet.rows.size() <= row)
            m_sheet.rows.resize(row + 1);
        QList<FieldValue> &cells = m_sheet.rows[row];
        if (cells.size() <= column)
            cells.resize(column + 1);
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
    bool m_allCells = true;
    bool m_inGlobals = false;
    QList<ListedSheet> m_listed;
    QStringList m_sharedStrings;
    QList<BiffSheet> m_sheets;
    BiffSheet m_sheet;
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
    QString m_pendingName;
    // Excel 5.0 and later: sheet names by the place of their streams, and the depth of an
    // embedded stream being skipped.
    QHash<quint32, QString> m_sheetNames;
    QStringList m_sheetOrder;
    qsizetype m_sheetsStarted = 0;
    int m_embedded = 0;
    int m_pendingString = -1;
    int m_pendingStringColumn = 0;
};

} // namespace

BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream, bool allCells)
{
    return BiffStreamReader(workbookStream, QString(), allCells).ReadWorkbook();
}

bool IsPlainBiffStream(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return false;
    const quint16 id = LittleEndianUInt16At(bytes, 0);
    return id == BiffBof2 || id == BiffBof3 || id == BiffBof4;
}

QList<BiffSheet> ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName)
{
    if (!IsPlainBiffStream(bytes))
        throw OrvError(QStringLiteral("To nie jest arkusz programu Excel"), DbNotThisKindOfFile);
    return BiffStreamReader(bytes, standAloneName).Read();
}

} // namespace orv
