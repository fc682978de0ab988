#pragma once

#include <QtGlobal>

// What the program's reader of workbooks knows of each kind of record: its number, and the
// lengths a record of that kind may have. Private to this folder.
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
    BiffDateMode = 0x0022,
    BiffFormat23 = 0x001E,
    BiffFormat4 = 0x041E,
    BiffXf2 = 0x0043,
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

// The length a record of Excel 5.0 or later has by its kind (version 5 or 8), for the kinds of
// a fixed length; -1 for the others. `valueKind` tells whether values are read from it (cells,
// rows, cell formats, the date system, the code page, the end of a stream) rather than the
// sheet's look (margins, page setup, column widths, protection, calculation settings): a record
// of values may not go on in CONTINUE records.
int BiffKindLength(quint16 id, int version, bool *valueKind = nullptr);

// The longest record data of each version.
int BiffMaxRecordLength(int version);

// Whether a record of kind `id` may be `length` bytes long in a stream of `version` (2 to 4, 5
// or 8). Every reader frames the records by their lengths, so a length damaged upward takes in
// the records after it and the walk goes on through bytes that are no records; such a walk soon
// meets a record whose length its kind never has. Each kind is read by its fields as xlrd reads
// it: the end record has no data, a start record 4 to 20 bytes; the cells xlrd unpacks whole
// (a shared text cell of Excel 97, the integer, number and yes/no cells of Excel 2.1) have their
// exact length, and a record of any other kind of a fixed length is at least that long (writers
// pad cells; column widths are written in 11 bytes instead of 12, and xlrd reads 10 of them).
bool BiffLengthFits(quint16 id, int length, int version);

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
