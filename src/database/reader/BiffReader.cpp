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

// A string of Excel 97 and later: `count` characters after an option byte at `at`, each of
// one byte (the low byte of its code) or of two; a count of rich-text runs and the size of a
// phonetic block may stand between the option byte and the characters. Characters that run
// past the record go on in its CONTINUE records, each of which starts with an option byte of
// its own. A string cut short by the end of the data keeps what is there.
QString Biff8String(const BiffRecordData &data, int at, int count)
{
    QString text;
    const QByteArray *segment = &data.all();
    qsizetype position = at;
    qsizetype nextContinue = 0;
    quint8 options = data.u8(at);
    position += 1 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
    while (text.size() < count) {
        const bool wide = options & 0x01;
        const qsizetype width = wide ? 2 : 1;
        while (text.size() < count && position >= 0 && position + width <= segment->size()) {
            const quint8 low = quint8(segment->at(position));
            const quint8 high = wide ? quint8(segment->at(position + 1)) : 0;
            text += QChar(char16_t(low | high << 8));
            position += width;
        }
        if (nextContinue >= data.continues().size())
            break;
        segment = &data.continues().at(nextContinue++);
        options = segment->isEmpty() ? 0 : quint8(segment->at(0));
        position = 1;
    }
    return text;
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
    BiffStreamReader(const QByteArray &bytes, const QString &standAloneName)
        : m_bytes(bytes), m_standAloneName(standAloneName)
    {
    }

    QList<BiffSheet> Read()
    {
        qsizetype position = 0;
        while (position + 4 <= m_bytes.size()) {
            const qsizetype start = position;
            const quint16 id = LittleEndianUInt16At(m_bytes, position);
            const quint16 length = LittleEndianUInt16At(m_bytes, position + 2);
            if (position + 4 + length > m_bytes.size())
                break;  // a cut-off stream: keep what was read
            const QByteArray body = m_bytes.mid(position + 4, length);
            position += 4 + length;
            QList<QByteArray> continues;
            while (position + 4 <= m_bytes.size() && LittleEndianUInt16At(m_bytes, position) == BiffContinue) {
                const quint16 more = LittleEndianUInt16At(m_bytes, position + 2);
                if (position + 4 + more > m_bytes.size())
                    break;
                continues.append(m_bytes.mid(position + 4, more));
                position += 4 + more;
            }
            Record(id, start, BiffRecordData(body, std::move(continues)));
        }
        if (m_inSheet)
            FinishSheet();
        return m_sheets;
    }

private:
    void Record(quint16 id, qsizetype start, const BiffRecordData &data)
    {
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
            }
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

    // Excel 5.0 and later: only what the formula cells leave behind.
    void Biff58Cell(quint16 id, const BiffRecordData &data)
    {
        switch (id) {
        case BiffFormula58:
            FormulaResult(data.u16(0), data.u16(2), data, 6, FormatOfXf(data.u16(4)));
            break;
        case BiffString:
            StringResult(m_version == 8 ? Biff8String(data, 2, data.u16(0)) : Text(data.bytes(2, data.u16(0))));
            break;
        default:
            break;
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

    const QByteArray &m_bytes;
    QString m_standAloneName;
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

QList<BiffSheet> ReadWorkbookFormulaResults(const QByteArray &workbookStream)
{
    if (workbookStream.size() < 4 || LittleEndianUInt16At(workbookStream, 0) != BiffBof58)
        return {};
    return BiffStreamReader(workbookStream, QString()).Read();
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
