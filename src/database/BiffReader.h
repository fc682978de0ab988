#pragma once

#include "database/DataSource.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A reader of the plain record streams of Excel 2.1 to 4.0: a stand-alone worksheet file, or an
// Excel 4.0 workbook whose sheets are bundled one after another in the same stream. Private to
// this folder.
namespace orv {

struct BiffSheet
{
    QString name;
    // The cells by row and column; a row is as long as its last cell, a missing cell is Null.
    QList<QList<FieldValue>> rows;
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

} // namespace orv
