#pragma once

#include "database/common/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A reader of the plain record streams of Excel 2.1 to 4.0: a stand-alone worksheet file, or an
// Excel 4.0 workbook whose sheets are bundled one after another in the same stream; and of the
// formula results in the workbook streams of later versions. Private to this folder.
namespace orv {

struct BiffSheet
{
    QString name;
    // The cells by row and column; a row is as long as its last cell, a missing cell is Null.
    QList<QList<FieldValue>> rows;
    // For each column, the last row that has a cell in it, also a cell that holds no value (an
    // error, a date out of range); -1 for a column without cells. As long as the longest row.
    QList<int> lastCellRow;
    // Excel 5.0 and later: how many rows and columns the sheet's cells of every kind reach (also
    // when only the formula results are read), without and with the blank cells.
    int cellRows = 0;
    int cellColumns = 0;
    int usedRows = 0;
    int usedColumns = 0;
};

// The worksheets of the workbook stream of an Excel 5.0 or later compound file, or what makes
// the stream damaged.
struct BiffWorkbook
{
    QList<BiffSheet> sheets;
    // Empty for a sound stream; else why it cannot be read, a phrase that follows "the file is
    // damaged:".
    QString damage;
};

// The date of an Excel day number, in the 1900 or the 1904 date system.
FieldValue ExcelDayNumberValue(double serial, bool dateMode1904);

// True when `bytes` begin with the start record of an Excel 2.1, 3.0 or 4.0 stream.
bool IsPlainBiffStream(const QByteArray &bytes);

// Reads the sheets of a plain record stream. A stand-alone worksheet has one sheet, named
// `standAloneName`; the sheets of a workbook carry their own names. Text cells are decoded by
// the stream's code-page record; a number in a cell whose format shows a date or a time is a
// date. Throws OrvError (DbNotThisKindOfFile) when the stream is not one of these.
QList<BiffSheet> ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName);

// Reads the workbook stream of an Excel 5.0 or later compound file as a reader that goes by its
// structure does: the workbook's own records from the stream's start to their end record, then
// each worksheet from the place the workbook's sheet list gives it to its end record. A stream
// that does not start with the workbook's start record, or ends inside those records, or a sheet
// whose place holds no worksheet's start record, is damaged. Cells are read as those of Excel
// 2.1 to 4.0 are: a number (a date under a date format), a text, a yes/no value as 1 or 0, an
// error as Null; with `allCells` false only the formula results are (every other cell is Null),
// for the library that reads the rest.
BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream, bool allCells);

} // namespace orv
