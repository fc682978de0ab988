#pragma once

#include "database/reader/workbook/BiffRecordReader.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Where each sheet an Excel 5.0 or later workbook lists starts, found once its own records are
// read and apart from the walk of its records (BiffWalk.h), and the marks ruby-spreadsheet's
// writing leaves on them (its copies' names: BiffSheetNames.h). Private to this folder.
namespace orv {

// Whether a start record of Excel 5.0 or later for a stream of `kind` stands at `at` of `bytes`.
bool BiffStartRecordAt(const QByteArray &bytes, qsizetype at, quint16 kind);

// A part of a workbook stream after the workbook's own records, from its start record to the end
// record that closes it: where it starts and ends (after that record), whether its start record
// is a chart's, whether it is a worksheet as ruby-spreadsheet writes one it changed, and whether
// zero bytes stand between it and the part before it (as where the gem adds a sheet after the
// stream it copied and the zeros that pad it).
struct BiffSheetPart
{
    qsizetype start = 0;
    qsizetype end = -1;
    bool chart = false;
    bool rewrittenByRubySpreadsheet = false;
    bool afterPadding = false;
};

// Where the sheets a list names start.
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
// copied; and it lists a chart sheet as a worksheet. Only where nothing in the stream says
// otherwise, though: each entry's place after the one before, none on an earlier part's start
// record than its own, no start record inside a record and no sheet's record among the workbook's
// own (a length grown over a part's end, with an entry lost, makes the counts agree). Where the
// parts outnumber the entries, they are those of ruby-spreadsheet's copy from which sheets were
// deleted, where its writing explains them so (DeletedSheetsPlaced). Else the list stays as it
// is, and the walk refuses the workbook for what it finds there.
struct BiffSheetPlacing
{
    // The list's places missed, and its entries are the parts in the stream's order: `parts`, one
    // an entry.
    bool inStreamOrder = false;
    QList<BiffSheetPart> parts;
    // Where the parts of the sheets ruby-spreadsheet deleted start, which no entry names: walked,
    // not read (DeletedSheetsPlaced).
    QList<qsizetype> passedOver;
    // ruby-spreadsheet's copy from which sheets were deleted, its writing explaining the parts in
    // more ways than one: which sheet it deleted cannot be told.
    bool deletedSheetUnknown = false;
    // ruby-spreadsheet's copy from which sheets were deleted, whose table of shared texts the gem
    // may have numbered anew while a sheet it copied unchanged names the old numbers, and the bytes
    // do not show those left in place: its cells may name other texts.
    bool sharedTextsRenumbered = false;
};

// `bytes`: the workbook stream, whose own records end at `globalsEnd`.
BiffSheetPlacing PlaceListedSheets(const QByteArray &bytes, qsizetype globalsEnd,
                                   const QList<BiffRecordReader::ListedSheet> &listed);

// ruby-spreadsheet's copy of a workbook from which sheets were deleted keeps their parts in the
// stream, and lists the sheets it keeps where its own writing places them: each entry's part, the
// rest passed over, where its writing explains each part one way only (the gem wrote a sheet again
// and so marked the copy, each entry's place after the one before, the parts whole) and the
// workbook's own records hold no entry of a part passed over (an entry whose id damage changed:
// a record that reads as an entry, or one whose first four bytes give that part's start; a sheet
// the gem deleted leaves none). Else no part.
BiffSheetPlacing DeletedSheetsPlaced(const QByteArray &bytes, qsizetype globalsEnd, const QList<BiffSheetPart> &parts,
                                     const QList<BiffRecordReader::ListedSheet> &listed);

// The same where every entry stands on a part and a part no entry names follows: the placing,
// where the gem's writing explains the parts so (its entries may stand on other parts than the
// list's places, as after a sheet the gem wrote again the next entry stands on the deleted
// sheet's part), or tells that it explains them in more ways than one (deletedSheetUnknown); none
// else. Asked once the walk meets such a part, as it is rare.
std::optional<BiffSheetPlacing> DeletedSheetsPlacedFromParts(const QByteArray &bytes, qsizetype globalsEnd,
                                                             const QList<BiffRecordReader::ListedSheet> &listed);

// Whether the parts of the stream show ruby-spreadsheet's writing: a worksheet it wrote again
// (its outline sizes after its size or a row of its own, where every other writer puts them
// before, as Excel does), or a sheet it added after the zero bytes that pad the stream it copied.
bool RubySpreadsheetWroteParts(const QByteArray &bytes, qsizetype globalsEnd, const BiffSheetPlacing &placing);

// Whether the worksheet starting at `start` of `bytes` is one ruby-spreadsheet wrote again, as it
// writes each sheet it changed (BiffSheetPart::rewrittenByRubySpreadsheet).
bool BiffSheetWrittenByRubySpreadsheet(const QByteArray &bytes, qsizetype start);

} // namespace orv
