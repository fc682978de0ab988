#pragma once

#include "database/reader/workbook/BiffRecordReader.h"

#include <QList>
#include <QString>

#include <functional>

// The names of the sheets of ruby-spreadsheet's copies of workbooks whose code page is not UTF-16.
// Private to this folder.
namespace orv {

// ruby-spreadsheet's copy of a workbook whose code page is not UTF-16 names each sheet it read as
// the bytes of the name's UTF-16 taken for characters of that code page (its reader decodes a name
// in UTF-16 as text of the code page, its writer writes those characters again), and a sheet the
// program using it named as that name.
struct BiffSheetNaming
{
    // Each entry's name as the gem was given it, where the workbook is the gem's copy and a name
    // reads otherwise; empty for any other workbook, whose names are read as the list gives them.
    QList<QString> names;
    // The first entry of such a copy whose name the gem writes in neither way (-1 for none).
    qsizetype damagedName = -1;
};

// The names of `listed` (of a workbook of `version`, whose code-page record gives
// `codePageRecord`, -1 for none) as the gem was given them, where its own marks show the copy: a
// name whose bytes in the code page have a zero byte at every second place (the UTF-16 of a name
// of Latin letters, which no writer writes as a name), or, asked only then, `partsShowTheGem`
// (a sheet it wrote again, or one it added after the zero bytes padding the stream it copied:
// BiffSheetParts.h).
BiffSheetNaming RubySpreadsheetNames(const QList<BiffRecordReader::ListedSheet> &listed, int version, int codePageRecord,
                                     const std::function<bool()> &partsShowTheGem);

} // namespace orv
