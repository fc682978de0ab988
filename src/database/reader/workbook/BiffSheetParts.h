#pragma once

#include "database/reader/workbook/BiffRecordReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Where each sheet an Excel 5.0 or later workbook lists starts, found once its own records are
// read and apart from the walk of its records (BiffWalk.h), and the names of ruby-spreadsheet's
// copies. Private to this folder.
namespace orv {

class CodePageDecoder;

// Whether a start record of Excel 5.0 or later for a stream of `kind` stands at `at` of `bytes`.
bool BiffStartRecordAt(const QByteArray &bytes, qsizetype at, quint16 kind);

// A part of a workbook stream after the workbook's own records, from its start record to the end
// record that closes it: where it starts and ends (after that record), whether its start record
// is a chart's, and whether it is a worksheet as ruby-spreadsheet writes one it changed.
struct BiffSheetPart
{
    qsizetype start = 0;
    qsizetype end = -1;
    bool chart = false;
    bool rewrittenByRubySpreadsheet = false;
};

// The sheets a list names, where they start and what they are called.
//
// Each sheet starts where its entry in the list says, when every entry lands on a start record of
// its kind (a worksheet's on a worksheet's, any other on one of any kind) after the workbook's
// own records, no two worksheets on one. Where some entry lands on none, and none lies inside the
// workbook's own records (which shows those grown over a sheet by a damaged length), the entries
// are the parts of the stream in its order, one an entry, each a worksheet or a chart as its own
// start record says, when they are as many as the entries, zero bytes between them passed over: so
// ruby-spreadsheet lists the sheets of its copy of a workbook it changed, where it places each
// after the one before by the length it would have written for it (its copy of a sheet it left
// unchanged is shorter), and the sheets it added after the zero bytes that pad the stream it
// copied; and it lists a chart sheet as a worksheet. Else the list stays as it is, and the walk
// refuses the workbook for what it finds there.
//
// ruby-spreadsheet's copy of a workbook whose code page is not UTF-16 names each sheet it read as
// the bytes of the name's UTF-16 taken for characters of that code page (its reader decodes a
// name in UTF-16 as text of the code page, its writer writes those characters again), and a sheet
// the program using it named as that name: each name of such a copy is read by RubySpreadsheetName.
// The copy is told by its list, whose entries are the parts in order, or by a worksheet it wrote
// again, its outline sizes after its size or a row of its own (as it writes the sheets it
// changed, where every other writer puts them before, as Excel does).
struct BiffSheetPlacing
{
    // The list's places missed, and its entries are the parts in the stream's order: `parts`, one
    // an entry.
    bool inStreamOrder = false;
    QList<BiffSheetPart> parts;
    // In ruby-spreadsheet's copy of a workbook whose code page is not UTF-16, each entry's name
    // as the gem was given it (RubySpreadsheetName); empty for any other workbook, whose names are
    // read as the list gives them.
    QList<QString> names;
    // The first entry of such a copy whose name the gem writes in neither way (-1 for none).
    qsizetype damagedName = -1;
};

// Whether the worksheet starting at `start` of `bytes` is one ruby-spreadsheet wrote again, as it
// writes each sheet it changed (BiffSheetPart::rewrittenByRubySpreadsheet).
bool BiffSheetWrittenByRubySpreadsheet(const QByteArray &bytes, qsizetype start);

// `bytes`: the workbook stream, whose own records (of Excel 97 when `version` is 8) end at
// `globalsEnd`; `codePageRecord`: the code page its record gives (-1 for none).
BiffSheetPlacing PlaceListedSheets(const QByteArray &bytes, qsizetype globalsEnd, int version,
                                   const QList<BiffRecordReader::ListedSheet> &listed, int codePageRecord);

} // namespace orv
