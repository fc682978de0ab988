#pragma once

#include <QtGlobal>

// What the program's reader of workbooks knows of each kind of record: its number, the versions
// of the format that define it, and the lengths a record of that kind may have in each. Private
// to this folder.
namespace orv {

// Numbers of the records the reader reads or checks, of the Excel 2.1 to 4.0 streams and of the
// workbook streams of Excel 5.0 and later.
enum : quint16
{
    BiffBof2 = 0x0009,
    BiffBof3 = 0x0209,
    BiffBof4 = 0x0409,
    BiffBof58 = 0x0809,
    BiffContinue = 0x003C,
    BiffFilePass = 0x002F,
    BiffBoundSheet = 0x0085,
    BiffXf58 = 0x00E0,
    BiffFormula58 = 0x0006,
    BiffEof = 0x000A,
    BiffCodePage = 0x0042,
    BiffWriteAccess = 0x005C,
    BiffDateMode = 0x0022,
    BiffFont = 0x0031,
    BiffFormat23 = 0x001E,
    BiffFormat4 = 0x041E,
    BiffXf2 = 0x0043,
    BiffXf3 = 0x0243,
    BiffXf4 = 0x0443,
    BiffIxfe2 = 0x0044,
    BiffSheetsOffset = 0x008E,
    BiffSheetHeader = 0x008F,
    BiffDimensions2 = 0x0000,
    BiffDimensions = 0x0200,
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
    // A chart's own record, which only a chart's stream holds.
    BiffChartRecord = 0x1002,
    // Cells of Excel 2.1: row, column and three attribute bytes first.
    Biff2Blank = 0x0001,
    Biff2Integer = 0x0002,
    Biff2Number = 0x0003,
    Biff2Label = 0x0004,
    Biff2BoolErr = 0x0005,
    Biff2Formula = 0x0006,
    Biff2String = 0x0007,
    // A row's height and format, and a sheet's outline sizes: where they stand beside its size
    // (BiffDimensions) tells a sheet ruby-spreadsheet wrote again (BiffSheetParts.h).
    BiffRow = 0x0208,
    BiffOutlineSizes = 0x0080,
    // A sheet's index of its row blocks and its window: records only a sheet holds.
    BiffSheetIndex = 0x020B,
    BiffSheetWindow = 0x023E,
    // A hyperlink's tool tip, which repeats its own id first.
    BiffHyperlinkTip = 0x0800,
};

// The kinds of stream a start record gives.
enum : quint16
{
    BiffStreamGlobals = 0x0100,
    BiffStreamGlobals58 = 0x0005,
    BiffStreamWorksheet = 0x0010,
    BiffStreamChart = 0x0020,
    BiffStreamMacro = 0x0040,
};

constexpr int BiffMaxColumns = 256;

// The three tables of kinds: the plain streams of Excel 2.1 to 4.0 (and the worksheets that
// stand alone, which are written with their records), whose writers mix the records of those
// three versions, and the workbook streams of Excel 5.0/95 and of Excel 97 and later.
enum class BiffKindTable : quint8
{
    Old,
    Excel5,
    Excel97,
};

// Sets of the tables, a bit each: those a rule of the kinds (or of the roles of records) holds
// for.
constexpr quint8 InOld = 0x01;
constexpr quint8 In5 = 0x02;
constexpr quint8 In97 = 0x04;
constexpr quint8 In58 = In5 | In97;
constexpr quint8 InAll = InOld | In5 | In97;

// The table of a version: 2 to 4 (and 0, a worksheet standing alone of no version), 5 or 8.
constexpr BiffKindTable BiffKindTableOf(int version)
{
    return version >= 8 ? BiffKindTable::Excel97 : version >= 5 ? BiffKindTable::Excel5 : BiffKindTable::Old;
}

enum BiffKindFlag : quint8
{
    // Its data may go on in the CONTINUE records after it (never a kind of a fixed length).
    BiffMayContinue = 0x01,
    // Only among the records of a chart (an embedded chart or a chart sheet).
    BiffChartOnly = 0x02,
    // A record of Excel 2.1 that writers put in later versions only between a formula and the
    // text of its result (the array it is part of, or that text).
    BiffAfterFormulaOnly = 0x04,
};

// A kind of record in one table: the lengths it may have (from `minLength` to `maxLength` in
// steps of `step`), and its flags.
struct BiffKind
{
    quint16 minLength = 0;
    quint16 maxLength = 0;
    quint8 step = 1;
    quint8 flags = 0;

    bool Fixed() const { return minLength == maxLength; }
    bool Allows(int length) const
    {
        // Most kinds have every length in their range: no division for them.
        return length >= minLength && length <= maxLength && (step == 1 || (length - minLength) % step == 0);
    }
};

// The kinds of record of `table` by BiffKindSlot of their id (the numbers up to 0x08FF, then
// those of the charts from 0x1000; -1 for an id of no slot): every kind the format defines for
// the table's versions, and those writers in use add (BiffWriterLength). Null for an id of no
// kind (a reader walking through bytes that are no records meets such ids).
const BiffKind *const *BiffKindSlots(BiffKindTable table);
constexpr int BiffKindSlot(quint16 id)
{
    return id < 0x0900 ? id : id >= 0x1000 && id < 0x1100 ? 0x0900 + (id - 0x1000) : -1;
}

// The longest record data of each version.
int BiffMaxRecordLength(int version);

// The writer known to write records of kind `id` `length` bytes long in `version` (2 to 4, 5 or
// 8), where the format gives the version no such kind or that kind another length; null when no
// writer in use does. A record of a kind the table has at one length only is otherwise refused at
// any other: a damaged length, or a head read where no record starts.
const char *BiffWriterLength(quint16 id, int length, int version);

// Whether a record of kind `id` in `table` is one a reader takes values or formats from (a cell,
// a row, a number format, a cell format): a run of such records hidden in the bytes of another
// record shows that record's length damaged, as a writer's surplus never hides one.
bool BiffIsValueRecord(quint16 id, BiffKindTable table);

// The error codes an error cell or an error result may hold.
bool BiffIsErrorCode(quint8 code);

// Whether a record of kind `id` may stand between a formula whose result is a text and the
// record of that text: a record of the formula it shares, of the array or the table it is part
// of (under their ids of every version), or the text itself (under the id of Excel 3.0 and later,
// or that of Excel 2.1, which some writers use).
bool IsBeforeStringResult(quint16 id);

// The version of a worksheet stream that starts with the start record of Excel 5.0 and later
// but stands alone, by the version its start record gives: writers of such streams give 0 (or
// the version of Excel 2.1 to 4.0) and write the cells of those versions. A stream that gives
// the version of Excel 5.0 or later, or none known, is read by no spreadsheet program as a
// worksheet on its own.
int BiffStandAloneVersion(quint16 version);

} // namespace orv
