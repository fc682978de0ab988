#include "database/reader/workbook/BiffRecordReader.h"

#include "database/reader/workbook/BiffRecordFields.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffValues.h"

#include <algorithm>
#include <cmath>

namespace orv {

// ---- The workbook stream of Excel 5.0 and later: the workbook's own records ----

void BiffRecordReader::GlobalsStart(const BiffRecordData &data)
{
    m_gnumericStart = data.size() == 8 && data.u16(4) == 0x096C && data.u16(6) == 0x07C9;
}

// The records of the workbook's own part that values are read with.
void BiffRecordReader::GlobalsRecord(quint16 id, const BiffRecordData &data)
{
    switch (id) {
    case BiffWriteAccess:
        m_gnumericUser = data.size() == 31;
        return;
    case BiffCodePage:
        // Texts of Excel 97 are in Unicode, whatever the record says.
        m_texts.CodePageRecord(data.u16(0));
        return;
    case BiffDateMode:
        if (data.u16(0) > 1)
            m_damage.Note(QStringLiteral("nieznany system dat %1").arg(m_damage.Where()));
        m_dateMode1904 = data.u16(0) != 0;
        return;
    case BiffFont:
        Font(data);
        return;
    // A number is read only in a sheet, after these records: what each cell format shows is worked
    // out at the first number (Number), from every format, and nothing need be forgotten here.
    case BiffFormat4:
        if (m_version == 8)
            Format8(data);
        else
            Format5(data);
        return;
    case BiffXf58:
        m_xfFormats.append(data.u16(2));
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
// a workbook without a code-page record.
void BiffRecordReader::Font(const BiffRecordData &data)
{
    if (m_version == 5)
        m_texts.FontCharSet(data.u8(12));
}

// A number format of Excel 97: its number, then its text, which ends its record. A text of no
// characters is empty whatever bytes follow its count, as xlrd reads it: a writer's format for
// a built-in number states none and then holds bytes of its own. A text whose count runs past
// its record is what the record holds of it, as xlrd reads it (a real workbook's states one
// character more than it holds), and whether the format shows a date is told from that; its
// characters of two bytes are whole (a byte of one alone is no character: xlrd refuses it).
// The text never goes on into the CONTINUE records after the record, which xlrd never reads: a
// format too long for one record is what its first record holds (Calc goes on in CONTINUE
// records as Excel does, with an option byte first; xlwt, WriteExcel and Gnumeric cut the record
// where it is full). So cut, a format in UTF-16 ends inside a character (the record full at 8,224
// bytes, WriteExcel's at 8,220, and a CONTINUE record after it): its whole characters, as the
// format of one byte a character is read (xlrd refuses it). Bytes after a text that fills its
// count are damage.
void BiffRecordReader::Format8(const BiffRecordData &data)
{
    const qsizetype size = data.size();
    const quint16 count = data.u16(2);
    const quint8 options = data.u8(4);
    // The characters follow the option byte, and the counts of the rich text's runs and of the
    // phonetic block's bytes where the option byte says they are there; the runs and the block
    // follow the characters.
    const qsizetype at = 5 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0);
    BiffRun run(data, at, BiffRun::RecordAlone{});
    const QString format = run.Characters(count, options);
    const qsizetype end = BiffFormat8End(data, count, options);
    m_recordFilled = size == end && data.continues().isEmpty();
    // Cut by the record's end: the characters it holds, a character of two bytes whole (a byte of
    // one alone is no character: xlrd refuses it).
    const bool halfCharacter = (options & 0x01) && size > at && size - at < 2 * qsizetype(count) && (size - at) % 2 != 0
                               && !((size == BiffMaxRecordLength(8) || size == BiffMaxRecordLength(8) - 4) && !data.continues().isEmpty());
    if (size < 4 || (count != 0 && (size < 5 || size > end || halfCharacter)))
        m_damage.Note(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
    m_formats.insert(data.u16(0), format);
}

// A number format of Excel 5.0: its number, then its text of a byte's length, which ends the
// record; what the record holds of a text whose count runs past it, and never what CONTINUE
// records after it hold, as in Excel 97. SheetJS writes a text of more than 255 bytes whole after
// the low byte of its length: its count's text, as xlrd reads it. The text is decoded once the
// workbook's code page is known.
void BiffRecordReader::Format5(const BiffRecordData &data)
{
    const int count = data.u8(2);
    const qsizetype written = data.size() - 3;
    const bool sheetJsLength = written > 255 && written % 256 == count;
    if (data.size() > 3 + count && !sheetJsLength)
        m_damage.Note(QStringLiteral("długość formatu liczby nie zgadza się z jego rekordem"));
    m_recordFilled = (data.size() == 3 + count || sheetJsLength) && data.continues().isEmpty();
    m_rawFormats.append({data.u16(0), data.bytes(3, count)});
}

// An entry of the sheet list of Excel 5.0 and later: where the sheet's stream starts, its
// visibility and kind, its name, which fills the record. A name whose count states more
// characters than its record holds is what the record holds of it, as xlrd reads it (its
// characters of two bytes whole: a byte of one alone is no character, and xlrd refuses it). A name
// holding half of a UTF-16 pair alone is damage, as xlrd refuses it: no writer writes one, and a
// sheet is opened by its name.
void BiffRecordReader::BoundSheet(const BiffRecordData &data)
{
    ListedSheet listed;
    listed.start = data.u32(0);
    listed.type = data.u8(5);
    const int count = data.u8(6);
    bool whole = false;
    bool halfAlone = false;
    if (m_version == 8) {
        BiffRun run(data, 7);
        listed.name = run.Biff8String(count, &halfAlone);
        whole = run.Whole();
        const quint8 options = data.u8(7);
        const qsizetype width = options & 0x01 ? 2 : 1;
        const qsizetype held = data.size() - (8 + (options & 0x08 ? 2 : 0) + (options & 0x04 ? 4 : 0));
        whole = whole || (held >= 0 && held < count * width && held % width == 0 && data.continues().isEmpty());
    } else {
        listed.raw = data.bytes(7, count);
        listed.raw.detach();
        whole = data.size() <= 7 + count && data.continues().isEmpty();
    }
    if (data.size() < 8 || !whole || count == 0)
        m_damage.Note(QStringLiteral("długość nazwy arkusza nie zgadza się z jej rekordem"));
    else if (halfAlone)
        m_damage.Note(QStringLiteral("nazwa arkusza %1 ma połowę pary UTF-16 bez drugiej połowy").arg(listed.name));
    else if (listed.type != 0 && listed.type != 1 && listed.type != 2 && listed.type != 6)
        m_damage.Note(QStringLiteral("arkusz %1 jest nieznanego rodzaju").arg(m_version == 8 ? listed.name : Text(BiffBoundSheet, listed.raw)));
    m_recordFilled = true;
    m_listed.append(listed);
}

// The texts the cells of an Excel 97 workbook share: their total use and their number, then
// each, to the end of the record and its continuations.
void BiffRecordReader::SharedStrings(const BiffRecordData &data)
{
    BiffRun run(data, 8);
    const quint32 count = data.u32(4);
    // Each takes three bytes at least: a damaged count must not claim the memory.
    m_sharedStrings.reserve(qMin<qsizetype>(count, m_streamSize / 3));
    for (quint32 index = 0; index < count && !run.Short(); ++index) {
        const quint16 characters = run.U16();
        m_sharedStrings.append(run.Biff8String(characters));
    }
    if (data.size() < 8 || !run.Whole())
        m_damage.Note(QStringLiteral("spis tekstów wspólnych nie zgadza się ze swoim rekordem"));
    m_recordFilled = true;
}

// The end of the workbook's own records: its code page is known, and the texts kept as their bytes
// until then are decoded.
void BiffRecordReader::FinishGlobals()
{
    ChooseCodePage();
    if (m_damage.Found())
        return;
    for (const auto &[number, raw] : std::as_const(m_rawFormats))
        m_formats.insert(number, Text(BiffFormat4, m_texts.GnumericFormatBytes(raw)));
    m_rawFormats.clear();
    for (ListedSheet &listed : m_listed) {
        if (!listed.raw.isNull())
            listed.name = Text(BiffBoundSheet, listed.raw);
    }
}

// The code page the texts of an Excel 5.0 workbook are in (Excel 97's are in Unicode).
void BiffRecordReader::ChooseCodePage()
{
    if (m_version >= 8)
        return;
    // Texts of Excel 5.0/95 are of one byte a character: UTF-16 there is Gnumeric's copy of an
    // Excel 97 workbook alone, told by the marks its writer leaves in every such stream (the build
    // 0x096C and year 0x07C9 of its start record, which LibreOffice and WriteExcel write too, and
    // its user's name padded to 31 bytes, where Excel writes 112, LibreOffice 32, SheetJS 54).
    // Without them the record is another code page's with a changed byte, as xlrd refuses it.
    const int codePage = m_texts.Chosen();
    if (m_version == 5 && codePage == 1200 && !(m_gnumericStart && m_gnumericUser)) {
        if (!m_damage.Found())
            m_damage.Note(QStringLiteral("rekord 0x0042 w części ogólnej skoroszytu podaje stronę kodową 1200 (UTF-16), "
                                         "w której skoroszyt Excela 5.0/95 nie może mieć tekstów (zapewne to inna strona kodowa)"));
        return;
    }
    UseCodePage(codePage);
}

// ---- Plain streams: Excel 2.1 to 4.0, and worksheets standing alone ----

// A record of a plain stream that the walk hands on: its code page, its date system, a number
// or cell format, and in a sheet the sheet's size or a cell.
void BiffRecordReader::PlainRecord(quint16 id, const BiffRecordData &data)
{
    switch (id) {
    case BiffCodePage:
        m_texts.CodePageRecord(data.u16(0));
        UseCodePage(m_texts.Chosen());
        return;
    case BiffDateMode:
        if (data.u16(0) > 1)
            m_damage.Note(QStringLiteral("nieznany system dat %1").arg(m_damage.Where()));
        m_dateMode1904 = data.u16(0) != 0;
        return;
    case BiffFormat23:
        if (!FormatBeforeCells())
            return;
        m_formats.insert(m_formats.size(), Text(id, data.bytes(1, data.u8(0))));
        ForgetShown();
        return;
    case BiffFormat4:
        if (!FormatBeforeCells())
            return;
        m_formats.insert(m_formats.size(), Text(id, data.bytes(3, data.u8(2))));
        ForgetShown();
        return;
    case BiffXf3:
    case BiffXf4:
        if (!FormatBeforeCells())
            return;
        m_xfFormats.append(data.u8(1));
        ForgetShown();
        return;
    case BiffXf2:
        if (!FormatBeforeCells())
            return;
        // Excel 2.1: the number format in the low bits of its third byte.
        if (m_version == 2)
            m_xfFormats.append(data.u8(2) & 0x3F);
        ForgetShown();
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

// Number formats and cell formats stand before the cells of their sheet: one after them
// comes from damage (an id changed by a bit), and would leave the cell it was out.
bool BiffRecordReader::FormatBeforeCells()
{
    if (m_inSheet && m_sheetHasCells) {
        m_damage.Note(QStringLiteral("format stoi po komórkach %1").arg(m_damage.Where()));
        return false;
    }
    return true;
}

// Forgets the number and cell formats read so far.
void BiffRecordReader::ForgetFormats()
{
    m_formats.clear();
    m_xfFormats.clear();
    ForgetShown();
}

// ---- Sheets and their cells ----

void BiffRecordReader::StartSheet(const QString &name)
{
    m_inSheet = true;
    m_sheet = BiffSheet();
    m_sheet.name = name;
    m_sheetColumns = 0;
    m_sheetHasCells = false;
    m_numberPastTheTable = QString();
}

BiffSheet BiffRecordReader::FinishSheet(bool writtenByRubySpreadsheet)
{
    if (!m_numberPastTheTable.isNull() && !(writtenByRubySpreadsheet && m_version == 8))
        m_damage.Note(m_numberPastTheTable);
    m_inSheet = false;
    BiffSheet sheet = std::move(m_sheet);
    m_sheet = BiffSheet();
    return sheet;
}

void BiffRecordReader::Biff34Cell(quint16 id, const BiffRecordData &data)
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
            m_damage.Note(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(m_damage.Where()));
            break;
        }
        m_recordFilled = true;
        Put(row, column, FieldValue::fromText(Text(id, *bytes)));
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
std::optional<QByteArray> BiffRecordReader::ContinuedText(const BiffRecordData &data, int at, int length)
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
bool BiffRecordReader::BoolErrValue(quint8 value, quint8 isError)
{
    if (isError > 1 || (isError ? !BiffIsErrorCode(value) : value > 1)) {
        m_damage.Note(QStringLiteral("nieznana wartość komórki %1").arg(m_damage.Where()));
        return false;
    }
    return true;
}

// Excel 2.1 to 4.0: a formula under the id of any of these versions, or the text of a
// formula's result, read by the stream's version; false for any other record.
bool BiffRecordReader::OldFormulaOrString(quint16 id, const BiffRecordData &data)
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
            StringResult(Text(id, data.bytes(1, data.u8(0))));
        else
            StringResult(Text(id, data.bytes(2, data.u16(0))));
        return true;
    default:
        return false;
    }
}

// Excel 5.0 and later: every cell, each checked against what the workbook and the sheet
// say of themselves.
void BiffRecordReader::Biff58Cell(quint16 id, const BiffRecordData &data)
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
            m_damage.Note(QStringLiteral("długość formuły nie zgadza się z jej rekordem %1").arg(m_damage.Where()));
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
            text = Text(id, data.bytes(2, data.u16(0)));
            whole = data.size() == 2 + data.u16(0) && data.continues().isEmpty();
        }
        if (m_pendingString >= 0 && !whole) {
            m_damage.Note(QStringLiteral("długość tekstu wyniku formuły nie zgadza się z jego rekordem %1").arg(m_damage.Where()));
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
        // The text is read whole, and two zero bytes at most follow it.
        bool padded = false;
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
                // A reporting tool ends its texts with two zero bytes (an empty one without an
                // option byte before them), which xlrd passes over.
                padded = !whole && id == BiffLabel && data.continues().isEmpty() && run.ZerosToEnd(2);
            }
        } else if (id == BiffLabel) {
            // A text longer than a record holds goes on in CONTINUE records, byte for byte.
            const std::optional<QByteArray> bytes = ContinuedText(data, 8, data.u16(6));
            whole = bytes.has_value();
            if (whole)
                text = Text(id, *bytes);
        } else {
            const int length = data.u16(6);
            text = Text(id, data.bytes(8, length));
            const int runs = 1 + 2 * data.u8(8 + length);
            whole = data.size() == 8 + length + runs;
        }
        if (!whole && !padded) {
            m_damage.Note(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(m_damage.Where()));
            break;
        }
        m_recordFilled = whole;
        Put(row, column, FieldValue::fromText(text));
        break;
    }
    case BiffLabelSst: {
        if (!InSheet(row, column))
            break;
        const quint32 index = data.u32(6);
        if (index >= quint32(m_sharedStrings.size())) {
            m_damage.Note(QStringLiteral("komórka %1 odwołuje się do nieistniejącego tekstu wspólnego").arg(m_damage.Where()));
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
            m_damage.Note(QStringLiteral("długość rekordu komórek nie zgadza się z ich liczbą %1").arg(m_damage.Where()));
            break;
        }
        m_recordFilled = true;
        for (int index = 0; index < count && !m_damage.Found(); ++index) {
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
void BiffRecordReader::Dimensions(const BiffRecordData &data)
{
    if (data.size() == 0)
        return;
    if (!m_sheet.rows.isEmpty()) {
        m_damage.Note(QStringLiteral("rozmiar arkusza stoi po jego komórkach %1").arg(m_damage.Where()));
        return;
    }
    m_sheetColumns = qMin<int>(data.u16(m_version == 8 ? 10 : 6), BiffMaxColumns);
}

// Whether a cell at `row` and `column` lies within the rows and columns of the stream's
// version (Excel 97 has 65,536 rows, the versions before it 16,384); the damage when not.
// (A text or yes/no value in a cell format past the workbook's table of them reads in the
// general format, as spreadsheet programs and xlrd read it; a number there is checked where
// it is read.)
bool BiffRecordReader::InSheet(int row, int column)
{
    if (column >= BiffMaxColumns) {
        m_damage.Note(QStringLiteral("komórka %1 leży poza kolumnami arkusza").arg(m_damage.Where()));
        return false;
    }
    if (row >= (m_version == 8 ? 65536 : 16384)) {
        m_damage.Note(QStringLiteral("komórka %1 leży poza wierszami arkusza").arg(m_damage.Where()));
        return false;
    }
    return true;
}

void BiffRecordReader::Biff2Cell(quint16 id, const BiffRecordData &data)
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
            m_damage.Note(QStringLiteral("długość tekstu nie zgadza się z jego rekordem %1").arg(m_damage.Where()));
            break;
        }
        m_recordFilled = true;
        Put(row, column, FieldValue::fromText(Text(id, data.bytes(8, data.u8(7)))));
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
void BiffRecordReader::FormulaResult(int row, int column, const BiffRecordData &data, int at, int xf, int format)
{
    if (data.u16(at + 6) != 0xFFFF) {
        Put(row, column, xf >= 0 ? Number(data.f64(at), xf) : NumberInFormat(data.f64(at), format));
        return;
    }
    const quint8 kind = data.u8(at);
    const quint8 value = data.u8(at + 2);
    if (kind > 3 || (kind == 1 && value > 1) || (kind == 2 && !BiffIsErrorCode(value))) {
        m_damage.Note(QStringLiteral("nieznany wynik formuły %1").arg(m_damage.Where()));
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

// A formula whose result is a text is followed by the record of that text, after one record
// of the formula it shares or of the array or table it is part of, if any.
bool BiffRecordReader::BeforeStringResult(quint16 id)
{
    if (m_passedBeforeString || !IsBeforeStringResult(id)) {
        m_damage.Note(QStringLiteral("brak tekstu wyniku formuły %1").arg(m_damage.Where()));
        return false;
    }
    m_passedBeforeString = true;
    return true;
}

void BiffRecordReader::StringResult(const QString &text)
{
    if (m_pendingString < 0)
        return;
    Put(m_pendingString, m_pendingStringColumn, FieldValue::fromText(text));
    m_pendingString = -1;
}

// A number in the cell format `xf`: a date and time when the format's number format shows
// one; a plain number when that number format is neither built in nor defined by a record
// (writers give a cell format any number a program gives them, 65535 too, and xlrd reads such a
// number as a plain one). A workbook holds no number that is none (NaN) or infinite, nor a
// number in a cell format past its table of them: whether such a number is a date cannot be
// known (a text or a yes/no value reads the same in any format, and is read). But for
// ruby-spreadsheet's copy of a workbook: given a format of its own by the program (Row#set_format),
// a cell of a sheet the gem changed names the cell format the gem would have added to the table,
// past the table it copies, and the gem writes no record of it. In an Excel 97 sheet that holds
// the gem's mark (BiffSheetWrittenByRubySpreadsheet: its outline sizes after its size or a row, as
// the gem writes every sheet it changed and no other writer does; the mark may follow the cells),
// such a number is the plain number LibreOffice and Gnumeric read; in any other sheet it is
// damage, said at the sheet's end (FinishSheet).
FieldValue BiffRecordReader::Number(double number, int xf)
{
    if (!std::isfinite(number)) {
        m_damage.Note(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(m_damage.Where()));
        return FieldValue::null();
    }
    if (quint32(xf) >= quint32(m_xfFormats.size()))
        return NumberOutsideTheTable(number, xf);
    if (m_xfShown.size() != m_xfFormats.size()) {
        m_xfShown.resize(m_xfFormats.size());
        for (qsizetype index = 0; index < m_xfFormats.size(); ++index)
            m_xfShown[index] = ShownByFormat(m_xfFormats.at(index));
    }
    return ValueShown(number, m_xfShown.at(xf));
}

// A number naming the cell format `xf` outside the table (Number).
Q_DECL_COLD_FUNCTION Q_NEVER_INLINE FieldValue BiffRecordReader::NumberOutsideTheTable(double number, int xf)
{
    // Without a table of cell formats only the first is known, as xlrd knows it.
    if (xf < 0 || (xf == 0 && m_xfFormats.isEmpty()))
        return FieldValue::fromNumber(number);
    const QString damage =
        QStringLiteral("liczba %1 odwołuje się do nieistniejącego formatu komórki %2").arg(m_damage.Where()).arg(xf);
    if (m_version != 8 || !m_inSheet) {
        m_damage.Note(damage);
        return FieldValue::null();
    }
    if (m_numberPastTheTable.isNull())
        m_numberPastTheTable = damage;
    return FieldValue::fromNumber(number);
}

// A number of Excel 2.1 in the number format `format`.
FieldValue BiffRecordReader::NumberInFormat(double number, int format)
{
    if (!std::isfinite(number)) {
        m_damage.Note(QStringLiteral("wartość komórki %1 nie jest liczbą").arg(m_damage.Where()));
        return FieldValue::null();
    }
    auto shown = m_formatShown.constFind(format);
    if (shown == m_formatShown.cend())
        shown = m_formatShown.insert(format, ShownByFormat(format));
    return ValueShown(number, *shown);
}

// What the number format `format` shows: the workbook's own format of that number, else (Excel
// 5.0 and later) the built-in one.
BiffRecordReader::Shown BiffRecordReader::ShownByFormat(int format) const
{
    const auto defined = m_formats.constFind(format);
    if (defined != m_formats.cend()) {
        if (!BiffIsDateFormat(*defined))
            return Shown::Number;
        return BiffFormatShowsDay(*defined) ? Shown::Date : Shown::Time;
    }
    if (m_version < 5 || !BiffIsBuiltInDateFormat(format))
        return Shown::Number;
    return BiffIsBuiltInTimeFormat(format) ? Shown::Time : Shown::Date;
}

FieldValue BiffRecordReader::ValueShown(double number, Shown shown) const
{
    if (shown == Shown::Number)
        return FieldValue::fromNumber(number);
    return ExcelDayNumberValue(number, m_dateMode1904, shown == Shown::Date);
}

void BiffRecordReader::Put(int row, int column, const FieldValue &value)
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

// ---- Texts ----

QString BiffRecordReader::Text(quint16 id, const QByteArray &bytes) const
{
    BiffTexts::Fault fault {};
    std::optional<QString> text = m_texts.Decode(bytes, &fault);
    if (!text) [[unlikely]] {
        NoteNoText(id, fault);
        return {};
    }
    return *std::move(text);
}

// A text of the record `id` that holds none in the workbook's code page.
void BiffRecordReader::NoteNoText(quint16 id, BiffTexts::Fault fault) const
{
    const QString text = QStringLiteral("tekst rekordu 0x%1 %2").arg(BiffHex(id), m_damage.Where());
    const int codePage = m_texts.CodePage();
    if (fault == BiffTexts::Fault::NoCodePage) {
        m_damage.Note(QStringLiteral("%1 ma bajty spoza ASCII, a skoroszyt nie podaje strony kodowej, w której je czytać").arg(text));
    } else if (fault == BiffTexts::Fault::NulCharacter && codePage == 0) {
        m_damage.Note(QStringLiteral("%1 ma znak NUL, a skoroszyt nie podaje strony kodowej").arg(text));
    } else if (fault == BiffTexts::Fault::NulCharacter) {
        m_damage.Note(QStringLiteral("%1 czytany w stronie kodowej %2, której skoroszyt nie podaje, ma znak NUL").arg(text).arg(codePage));
    } else if (fault == BiffTexts::Fault::NoGnumericUtf16) {
        m_damage.Note(QStringLiteral("%1 czytany w UTF-16 (strona kodowa 1200) ma znaki, których Unicode nie przydziela, "
                                     "albo znaki do użytku prywatnego (zapewne to tekst innej strony kodowej)")
                          .arg(text));
    } else if (codePage == 1200) {
        m_damage.Note(QStringLiteral("%1 nie jest poprawnym tekstem UTF-16 (strona kodowa 1200)").arg(text));
    } else {
        m_damage.Note(QStringLiteral("%1 nie jest tekstem strony kodowej %2").arg(text).arg(codePage));
    }
}

// Takes the code page texts are decoded in: a code page no library here knows is said, never
// read as another.
void BiffRecordReader::UseCodePage(int codePage)
{
    // The reading stops as it does at damage, but the workbook is not damaged.
    if (!m_texts.Use(codePage, m_version) && !m_damage.Found()) {
        m_unknownCodePage = codePage;
        m_damage.Note(QStringLiteral("nieznana strona kodowa"));
    }
}

} // namespace orv
