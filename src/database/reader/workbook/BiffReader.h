#pragma once

#include "database/common/Database.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The program's own reader of Excel workbooks, of every version: the plain record streams of
// Excel 2.1 to 4.0 (a stand-alone worksheet file, or an Excel 4.0 workbook whose sheets are
// bundled one after another in the same stream), and the workbook streams that Excel 5.0 and
// later keep in a compound file (CompoundFile.h). Every cell is read as xlrd reads it: a number
// under a format that shows a date or a time is that date and time, whole; a text, a yes/no
// value as 1 or 0, an error as Null. A workbook stream is read strictly: whatever contradicts
// its own structure makes it damaged, with the reason. Private to this folder.
namespace orv {

struct BiffSheet
{
    QString name;
    // The cells by row and column; a row is as long as its last cell, a missing cell is Null.
    QList<QList<FieldValue>> rows;
    // For each column, the last row that has a cell in it, also a cell that holds no value (an
    // error, a date out of range); -1 for a column without cells. As long as the longest row.
    QList<int> lastCellRow;
};

// The worksheets of a workbook, or what makes its stream damaged, or that it is enciphered.
struct BiffWorkbook
{
    QList<BiffSheet> sheets;
    // Empty for a sound stream; else why it cannot be read, a phrase that follows "the file is
    // damaged:".
    QString damage;
    // Saved with a password to open: its records' data are enciphered, and nothing is read.
    bool encrypted = false;
    // Where the FILEPASS record that says so starts in the stream, when `encrypted`.
    qsizetype filePassAt = -1;
    // The code page its texts are in, when no library here decodes it: nothing is read (0 for
    // a workbook whose code page is known).
    int unknownCodePage = 0;
    // The number formats of a sound stream by their numbers, as their texts read (what a number
    // in each shows is told from them): those the workbook defines, in Excel 2.1 to 4.0 those
    // of its last sheet. Nothing is shown of them; the tests hold them to what each writer was
    // given.
    QHash<int, QString> numberFormats;
};

// The date and time of an Excel day number, in the 1900 or the 1904 date system, as xlrd gives
// it (rounded to the second); Null outside the years 1 to 9999. A number on day 0 is a time alone
// but in the 1904 system under a format that shows the day (`formatShowsDay`).
FieldValue ExcelDayNumberValue(double serial, bool dateMode1904, bool formatShowsDay);

// True when `bytes` begin with the start record of an Excel 2.1, 3.0 or 4.0 stream that is no
// chart or macro sheet of its own, or with that of a worksheet of Excel 5.0 and later standing
// alone (as web applications send a table).
bool IsPlainBiffStream(const QByteArray &bytes);

// True when `bytes` begin with the start record of the workbook stream of Excel 5.0 and later,
// kept as it is rather than in a compound file.
bool IsBareWorkbookStream(const QByteArray &bytes);

// Reads the sheets of a plain record stream. A stand-alone worksheet has one sheet, named
// `standAloneName`; the sheets of a workbook carry their own names. Text cells are decoded by
// the stream's code-page record. The stream is read only when its records run one by one, each
// of a kind those versions define (or a writer in use adds) and of a length its kind allows, to
// its final end record (what follows is not read), every sheet to its end record and every sheet
// of an Excel 4.0 workbook's list in it, and its cells lie within the version's rows and columns;
// otherwise it is damaged, with the reason. Throws OrvError (DbNotThisKindOfFile) when the stream
// is not one of these.
BiffWorkbook ReadPlainBiffStream(const QByteArray &bytes, const QString &standAloneName);

// Reads the workbook stream of an Excel 5.0 or later compound file, once and whole, as a reader
// that goes by its structure does, in one walk from its start: the workbook's own records to
// their end record, then each part (each sheet) from its start record to its end record, every
// record in the version of the workbook's start record, framed by its length and read by its
// fields where it stands, as xlrd reads it. The stream is damaged when a record the walk meets is
// of no kind its version defines (BiffRecordKinds.h), of a length its kind never has, or out of
// its place; when a record whose fields tell its length does not fill it; when the parts do not
// run one after another, only zero bytes after the last, exactly to the start of every sheet the
// list names; when it lists no sheet, or a listed worksheet's place holds no worksheet's start
// record or lies in another part; when a cell refers to a shared text that is not there, or a
// number to a cell format that is not there; when a cell lies past the version's rows or
// columns; or when a value is of no kind the version knows. What writers in use get wrong is read
// as spreadsheet programs and xlrd read it (the writers' habits of BiffRecordKinds.cpp): the
// sheet's size record, padding after a record's fields, a cell format missing for a text or a
// yes/no value, formulas and their text results under the ids of other versions. A workbook encrypted under the format's built-in password
// (as a workbook whose structure is protected is saved) is decrypted (BiffDecryption.h) and read
// so; one saved with a password to open is `encrypted`.
BiffWorkbook ReadWorkbookStream(const QByteArray &workbookStream);

} // namespace orv
