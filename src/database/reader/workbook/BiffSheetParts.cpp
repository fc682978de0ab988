#include "database/reader/workbook/BiffSheetParts.h"

#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace orv {

namespace {

// Whether a start record of Excel 5.0 or 97 stands at `at`, of the kind of stream `kind` names
// (of any kind where none is named).
bool StartRecordAt(const QByteArray &bytes, qsizetype at, std::optional<quint16> kind)
{
    const quint16 length = U16At(bytes, at + 2);
    return at >= 0 && at + 4 + 4 <= bytes.size() && U16At(bytes, at) == BiffBof58 && length >= 4 && length <= 20
           && at + 4 + length <= bytes.size() && (!kind || U16At(bytes, at + 6) == *kind);
}

} // namespace

bool BiffStartRecordAt(const QByteArray &bytes, qsizetype at, quint16 kind)
{
    return StartRecordAt(bytes, at, kind);
}

namespace {

// The part starting at `start`. Its end is -1 where no worksheet's or chart's start record
// stands there, its records framed by their lengths run past the data before the end record
// that closes it, or a chart's own record (CHART) at its own level says otherwise than its start
// record whether it is a chart.
BiffSheetPart FramePart(const QByteArray &bytes, qsizetype start)
{
    BiffSheetPart part;
    part.start = start;
    part.chart = BiffStartRecordAt(bytes, start, BiffStreamChart);
    if (!part.chart && !BiffStartRecordAt(bytes, start, BiffStreamWorksheet))
        return part;
    bool chartRecord = false;
    // A record of the sheet's size or of a row of its own has been passed at its own level.
    bool sizedOrRow = false;
    int depth = 0;
    for (qsizetype at = start; at + 4 <= bytes.size();) {
        const quint16 id = U16At(bytes, at);
        const qsizetype next = at + 4 + U16At(bytes, at + 2);
        if (next > bytes.size())
            return part;
        if (id == BiffBof58) {
            // Gnumeric writes a chart sheet's stream with a second start record right after the
            // first, and one end record.
            const bool secondOfChart = at == start + 4 + U16At(bytes, start + 2) && part.chart
                                       && BiffStartRecordAt(bytes, at, BiffStreamChart);
            if (!secondOfChart)
                ++depth;
        } else if (id == BiffEof && --depth == 0) {
            if (chartRecord == part.chart)
                part.end = next;
            part.rewrittenByRubySpreadsheet = part.rewrittenByRubySpreadsheet && !part.chart;
            return part;
        } else if (depth == 1) {
            if (id == BiffChartRecord)
                chartRecord = true;
            else if (id == BiffDimensions || id == BiffRow)
                sizedOrRow = true;
            else if (id == BiffOutlineSizes && sizedOrRow)
                part.rewrittenByRubySpreadsheet = true;
        }
        at = next;
    }
    return part;
}

// Whether each entry, none inside the workbook's own records, stands where the walk can take it
// as it is: on a start record of its kind, no two worksheets on one.
bool ListLands(const QByteArray &bytes, const QList<BiffRecordReader::ListedSheet> &listed)
{
    QList<quint32> worksheets;
    for (const BiffRecordReader::ListedSheet &sheet : listed) {
        const qsizetype start = qsizetype(sheet.start);
        if (sheet.type != BiffListedWorksheet) {
            if (!StartRecordAt(bytes, start, std::nullopt))
                return false;
            continue;
        }
        if (!BiffStartRecordAt(bytes, start, BiffStreamWorksheet))
            return false;
        worksheets.append(sheet.start);
    }
    std::sort(worksheets.begin(), worksheets.end());
    return std::adjacent_find(worksheets.cbegin(), worksheets.cend()) == worksheets.cend();
}

// The parts from the end of the workbook's own records to the end of the data in the stream's
// order, zero bytes between them passed over; none where one of them does not frame.
QList<BiffSheetPart> PartsInOrder(const QByteArray &bytes, qsizetype globalsEnd)
{
    QList<BiffSheetPart> parts;
    for (qsizetype at = globalsEnd;;) {
        const qsizetype end = at;
        while (at < bytes.size() && bytes.at(at) == 0)
            ++at;
        if (at >= bytes.size())
            return parts;
        BiffSheetPart part = FramePart(bytes, at);
        if (part.end < 0)
            return {};
        part.afterPadding = !parts.isEmpty() && at > end;
        parts.append(part);
        at = part.end;
    }
}

// Whether the parts are the list's entries, one each: as many, a chart's entry a chart's part (a
// worksheet's may be either).
bool PartsAreTheEntries(const QList<BiffSheetPart> &parts, const QList<BiffRecordReader::ListedSheet> &listed)
{
    if (parts.isEmpty() || parts.size() != listed.size())
        return false;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const quint8 type = listed[index].type;
        if (type != BiffListedWorksheet && !(type == BiffListedChart && parts[index].chart))
            return false;
    }
    return true;
}

// Whether a sheet's start record stands at `at`: a worksheet's or a chart's, of the version word
// of Excel 5.0 or 97 (Excel 95 writes either). Only such a head inside a record shows a part taken
// in; the looser head of any kind or version (09 08, a length of 4 to 20) lies by chance in a few
// of every megabyte of a picture's data.
bool SheetStartRecordAt(const QByteArray &bytes, qsizetype at)
{
    if (!StartRecordAt(bytes, at, BiffStreamWorksheet) && !StartRecordAt(bytes, at, BiffStreamChart))
        return false;
    const quint16 version = U16At(bytes, at + 4);
    return version == 0x0500 || version == 0x0600;
}

// Whether a sheet's start record lies inside the data of a record between `from` and `to`, the
// records framed by their lengths as the walk frames them: a length grown over a part's end and
// the next part's start took that part in. The bytes are searched once for a start record's id
// (09 08); the records are framed only as far as such a head that is a sheet's start record, which
// is seldom inside a record, so that a stream of many records costs a search, not a walk.
bool StartRecordInsideRecords(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    // No record's data there could hold a start record's id after its head.
    if (from + 4 + 2 > to)
        return false;
    // The id's first byte searched alone (Qt's search of one byte is memchr's, many bytes a
    // step; of two bytes it takes several instructions a byte), short of the last byte.
    const QByteArrayView before = QByteArrayView(bytes).first(to - 1);
    // The record framed last, [at, next), of those from `from`.
    qsizetype at = from;
    qsizetype next = at + 4 + U16At(bytes, at + 2);
    for (qsizetype found = before.indexOf('\x09', from); found >= 0; found = before.indexOf('\x09', found + 1)) {
        if (bytes.at(found + 1) != '\x08' || !SheetStartRecordAt(bytes, found))
            continue;
        while (next <= found && next + 4 <= to) {
            at = next;
            next = at + 4 + U16At(bytes, at + 2);
        }
        // Inside the data of the record at `at` (never its head), both bytes of the id before
        // that record's end and before `to`.
        if (at + 4 <= to && found >= at + 4 && found + 2 <= next)
            return true;
    }
    return false;
}

// Whether the workbook's own records (to `globalsEnd`) hold a record only a sheet holds: its
// size, its rows, its cells, its window. A length grown over their end record took a sheet in.
bool SheetRecordsInOwnRecords(const QByteArray &bytes, qsizetype globalsEnd)
{
    for (qsizetype at = 0; at + 4 <= globalsEnd; at += 4 + U16At(bytes, at + 2)) {
        switch (U16At(bytes, at)) {
        case BiffDimensions:
        case BiffRow:
        case BiffNumber:
        case BiffLabel:
        case BiffBoolErr:
        case BiffRk:
        case BiffRString:
        case BiffMulRk:
        case BiffBlank:
        case BiffMulBlank:
        case BiffLabelSst:
        case BiffFormula58:
        case BiffSheetIndex:
        case BiffSheetWindow:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Whether each entry's place lies after the one before it.
bool EntriesInOrder(const QList<BiffRecordReader::ListedSheet> &listed)
{
    return std::adjacent_find(listed.cbegin(), listed.cend(), [](const auto &one, const auto &next) {
               return next.start <= one.start;
           }) == listed.cend();
}

// Whether the stream's parts are whole: no start record inside a record of a part or of the
// workbook's own records, and no record only a sheet holds among the latter.
bool PartsWhole(const QByteArray &bytes, qsizetype globalsEnd, const QList<BiffSheetPart> &parts)
{
    if (SheetRecordsInOwnRecords(bytes, globalsEnd) || StartRecordInsideRecords(bytes, 0, globalsEnd))
        return false;
    return std::none_of(parts.cbegin(), parts.cend(),
                        [&bytes](const BiffSheetPart &part) { return StartRecordInsideRecords(bytes, part.start, part.end); });
}

// Whether nothing in the stream says that the entries are not the parts in order: each entry's
// place lies after the one before it; an entry that stands on a part's start record stands on the
// part of its own place, or on a later one (ruby-spreadsheet's miscount of the sheets it copied
// unchanged only ever moves its entries forward, onto a later sheet's start where the sheets are
// of one size), never on an earlier one; no start record lies inside a record of a part or of the
// workbook's own records, and no record only a sheet holds lies among the latter.
bool NothingSaysOtherwise(const QByteArray &bytes, qsizetype globalsEnd, const QList<BiffSheetPart> &parts,
                          const QList<BiffRecordReader::ListedSheet> &listed)
{
    if (!EntriesInOrder(listed))
        return false;
    for (qsizetype index = 0; index < listed.size(); ++index) {
        const auto found = std::lower_bound(parts.cbegin(), parts.cend(), qsizetype(listed[index].start),
                                            [](const BiffSheetPart &part, qsizetype start) { return part.start < start; });
        if (found != parts.cend() && found->start == qsizetype(listed[index].start) && found - parts.cbegin() < index)
            return false;
    }
    return PartsWhole(bytes, globalsEnd, parts);
}

// Whether the part `part` may be the sheet of a list's entry of type `type`: a chart's entry a
// chart's part, a worksheet's either.
bool PartOfEntry(const BiffSheetPart &part, quint8 type)
{
    return type == BiffListedWorksheet || (type == BiffListedChart && part.chart);
}

// Which part each entry names in ruby-spreadsheet's copy of a workbook from which sheets were
// deleted, where its own writing explains each part one way only; none else. The gem copies the
// stream it read, the deleted sheets' parts too, writes each sheet it changed in place and lists
// the sheets it keeps where they would stand had it written each itself after the workbook's own
// records: the first where the first sheet it kept stood, each next one after the one before by
// the length the gem would write for that sheet, which is the length of its part where the gem
// wrote it again (its outline sizes after its size) and more than that where it copied the part
// unchanged (the gem writes more records). A part it wrote again is the sheet of an entry (it
// writes no deleted sheet); any other part may be a deleted sheet's. Where more than one choice of
// parts fits, which sheet was deleted cannot be told (the entry after a sheet written again
// stands on the next part's start, a deleted sheet's or not; after a sheet copied unchanged the
// gem's "more" is not known to the byte), and the workbook is refused. That a part no entry
// names is no entry's whose id a damaged byte lost is asked apart (LostEntryInOwnRecords).
struct DeletionChoices
{
    int ways = 0;  // 0, 1, 2 for more
    QList<qsizetype> chosen;  // where the way is one: each entry's part
};

DeletionChoices DeletionExplained(const QList<BiffSheetPart> &parts, const QList<BiffRecordReader::ListedSheet> &listed)
{
    const qsizetype count = parts.size();
    const qsizetype entries = listed.size();
    // A list of thousands beside thousands of parts is no copy the gem writes after a deletion:
    // the table of choices would only grow.
    if (entries == 0 || count <= entries || count * entries > 1'000'000)
        return {};
    // For each entry and part: in how many ways (0, 1, 2 for more) the entries up to it fit with
    // it on that part, and the part of the entry before it where the way is one.
    std::vector<quint8> ways(size_t(count * entries), 0);
    std::vector<qint32> before(size_t(count * entries), -1);
    const auto at = [count](qsizetype entry, qsizetype part) { return size_t(entry * count + part); };
    for (qsizetype part = 0; part < count; ++part) {
        if (parts[part].start == qsizetype(listed[0].start) && PartOfEntry(parts[part], listed[0].type))
            ways[at(0, part)] = 1;
        if (parts[part].rewrittenByRubySpreadsheet)
            break;
    }
    for (qsizetype entry = 1; entry < entries; ++entry) {
        const qint64 step = qint64(listed[entry].start) - qint64(listed[entry - 1].start);
        int running = 0;
        qsizetype sole = -1;
        for (qsizetype part = 0; part < count; ++part) {
            if (PartOfEntry(parts[part], listed[entry].type)) {
                ways[at(entry, part)] = quint8(running);
                before[at(entry, part)] = qint32(sole);
            }
            // No part the gem wrote again lies between two entries' parts.
            if (parts[part].rewrittenByRubySpreadsheet) {
                running = 0;
                sole = -1;
            }
            const quint8 here = ways[at(entry - 1, part)];
            const qint64 length = parts[part].end - parts[part].start;
            const bool fits = parts[part].rewrittenByRubySpreadsheet ? step == length : step > length;
            if (here > 0 && fits) {
                running = std::min(2, running + here);
                sole = part;
            }
        }
    }
    int total = 0;
    qsizetype last = -1;
    for (qsizetype part = count - 1; part >= 0; --part) {
        if (ways[at(entries - 1, part)] > 0) {
            total += ways[at(entries - 1, part)];
            last = part;
        }
        if (parts[part].rewrittenByRubySpreadsheet)
            break;
    }
    if (total != 1)
        return {std::min(total, 2), {}};
    QList<qsizetype> chosen(entries, -1);
    for (qsizetype entry = entries - 1; entry >= 0; --entry) {
        chosen[entry] = last;
        last = before[at(entry, last)];
    }
    return {1, chosen};
}

// Whether a sheet-list entry's body (after the record's head, `length` bytes at `at`) stands at
// `at`: a place past the workbook's own records inside the stream, a visibility, a sheet's type
// of a worksheet, a macro sheet, a chart or a module, and a name filling the record exactly.
bool EntryBodyAt(const QByteArray &bytes, qsizetype globalsEnd, qsizetype at, qsizetype length, bool excel97)
{
    if (length < 8 || at + length > bytes.size())
        return false;
    const quint32 place = quint32(U16At(bytes, at)) | quint32(U16At(bytes, at + 2)) << 16;
    const quint8 visibility = quint8(bytes.at(at + 4));
    const quint8 type = quint8(bytes.at(at + 5));
    const qsizetype characters = quint8(bytes.at(at + 6));
    // Types 1 and 6: a macro sheet, a module.
    if (qsizetype(place) < globalsEnd || qsizetype(place) >= bytes.size() || visibility > 2
        || (type > BiffListedChart && type != 6) || characters == 0)
        return false;
    if (!excel97)
        return length == 7 + characters;
    const quint8 options = quint8(bytes.at(at + 7));
    return options <= 1 && length == 8 + characters * (options == 1 ? 2 : 1);
}

// Whether the workbook's own records (to `globalsEnd`) hold a sheet-list entry the list lost: an
// entry's body after four bytes of a record's head of any id but where an entry of the list stands
// (an entry's id changed, or its record taken into another by a grown length; each entry of the
// list is whole, ListAsRubySpreadsheetWritesIt); or a record other than an entry's whose first
// four bytes give the start of a part in `unnamed` (an entry whose id and name were changed). A
// sheet the gem deleted leaves no record there.
bool LostEntryInOwnRecords(const QByteArray &bytes, qsizetype globalsEnd, const QList<qsizetype> &unnamed)
{
    const bool excel97 = U16At(bytes, 4) >= 0x0600;
    const qsizetype end = qMin(globalsEnd, bytes.size());
    QList<qsizetype> entries;
    for (qsizetype at = 0; at + 4 <= end; at += 4 + U16At(bytes, at + 2)) {
        if (U16At(bytes, at) == BiffBoundSheet)
            entries.append(at);
    }
    for (qsizetype at = 0; at + 4 + 8 <= end; ++at) {
        if (EntryBodyAt(bytes, globalsEnd, at + 4, U16At(bytes, at + 2), excel97)
            && !std::binary_search(entries.cbegin(), entries.cend(), at))
            return true;
    }
    for (qsizetype at = 0; at + 8 <= end; at += 4 + U16At(bytes, at + 2)) {
        if (U16At(bytes, at) == BiffBoundSheet)
            continue;
        const qsizetype first = qsizetype(quint32(U16At(bytes, at + 4)) | quint32(U16At(bytes, at + 6)) << 16);
        if (U16At(bytes, at + 2) >= 4 && unnamed.contains(first))
            return true;
    }
    return false;
}

// Whether an entry's body as ruby-spreadsheet writes it stands at `at` (after the record's head,
// `length` bytes): a place past the workbook's own records (in a copy of many sheets past the
// stream's end too, as the gem counts the sheets it copied), a visibility, the type of a
// worksheet, which it gives every sheet, and a name filling the record exactly.
bool GemEntryBodyAt(const QByteArray &bytes, qsizetype globalsEnd, qsizetype at, qsizetype length, bool excel97)
{
    if (length < 8 || at + length > bytes.size())
        return false;
    const quint32 place = quint32(U16At(bytes, at)) | quint32(U16At(bytes, at + 2)) << 16;
    const qsizetype characters = quint8(bytes.at(at + 6));
    if (qsizetype(place) < globalsEnd || quint8(bytes.at(at + 4)) > 2 || quint8(bytes.at(at + 5)) != BiffListedWorksheet
        || characters == 0)
        return false;
    if (!excel97)
        return length == 7 + characters;
    const quint8 options = quint8(bytes.at(at + 7));
    return options <= 1 && length == 8 + characters * (options == 1 ? 2 : 1);
}

// Whether the sheet list among the workbook's own records (to `globalsEnd`) is as ruby-spreadsheet
// writes the list of the sheets it keeps (`write_boundsheets`): `listed` entries, one right after
// another, each whole (GemEntryBodyAt). Damage to one entry's body, beside another's id changed,
// would leave the count of entries' bodies as a deletion's: an entry so damaged, or a record
// between two entries, is no list of the gem's.
bool ListAsRubySpreadsheetWritesIt(const QByteArray &bytes, qsizetype globalsEnd, qsizetype listed)
{
    const bool excel97 = U16At(bytes, 4) >= 0x0600;
    const qsizetype end = qMin(globalsEnd, bytes.size());
    qsizetype entries = 0;
    qsizetype after = -1;
    for (qsizetype at = 0; at + 4 <= end; at += 4 + U16At(bytes, at + 2)) {
        if (U16At(bytes, at) != BiffBoundSheet)
            continue;
        const qsizetype length = U16At(bytes, at + 2);
        if ((after >= 0 && at != after) || !GemEntryBodyAt(bytes, globalsEnd, at + 4, length, excel97))
            return false;
        after = at + 4 + length;
        ++entries;
    }
    return entries == listed;
}

// The shared texts the cells of the part `part` name, each cell's number in the stream's order,
// and whether it holds a text of its own (LABEL, RSTRING) instead.
struct PartTexts
{
    QList<quint32> named;
    bool textOfItsOwn = false;
};

PartTexts TextsOfPart(const QByteArray &bytes, const BiffSheetPart &part)
{
    PartTexts texts;
    for (qsizetype at = part.start; at + 4 <= part.end; at += 4 + U16At(bytes, at + 2)) {
        const quint16 id = U16At(bytes, at);
        if (id == BiffLabelSst && U16At(bytes, at + 2) >= 10)
            texts.named.append(quint32(U16At(bytes, at + 10)) | quint32(U16At(bytes, at + 12)) << 16);
        else if (id == BiffLabel || id == BiffRString)
            texts.textOfItsOwn = true;
    }
    return texts;
}

// How many texts the table of shared texts among the workbook's own records (to `globalsEnd`)
// holds, as its record says; none where there is no table.
qint64 SharedTextsListed(const QByteArray &bytes, qsizetype globalsEnd)
{
    const qsizetype end = qMin(globalsEnd, bytes.size());
    for (qsizetype at = 0; at + 4 <= end; at += 4 + U16At(bytes, at + 2)) {
        if (U16At(bytes, at) == BiffSst && U16At(bytes, at + 2) >= 8 && at + 12 <= bytes.size())
            return qint64(quint32(U16At(bytes, at + 8)) | quint32(U16At(bytes, at + 10)) << 16);
    }
    return 0;
}

// Whether the cells of the parts ruby-spreadsheet copied unchanged into its copy after a sheet
// deleted name the shared texts they named before. The gem writes its table of shared texts anew
// whenever a text it read is no longer used (as after a sheet holding texts of its own is
// deleted), each text numbered in the order its kept sheets first use it (a cell of a sheet's own
// text among them), and writes the sheets it changed with those numbers, but copies the others as
// they were: their cells name the old numbers. That left each of them in place only where the
// kept parts, the copied ones' numbers read as they stand, take every number of the table first
// in its order, and every text a deleted part names beside them stood after them (the gem keeps a
// table it renumbers nothing in only where every text it read is still used). Where a copied part
// names no shared text there is nothing to move; else the bytes do not show that the
// renumbering, if the gem made one, left them in place, and the copy is refused.
bool SharedTextsInPlace(const QByteArray &bytes, qint64 listedTexts, const QList<BiffSheetPart> &kept,
                        const QList<BiffSheetPart> &deleted)
{
    QList<PartTexts> texts;
    qint64 highestCopied = -1;
    QSet<quint32> copied;
    for (const BiffSheetPart &part : kept) {
        texts.append(TextsOfPart(bytes, part));
        if (part.rewrittenByRubySpreadsheet)
            continue;
        for (const quint32 number : std::as_const(texts.last().named)) {
            highestCopied = std::max<qint64>(highestCopied, number);
            copied.insert(number);
        }
    }
    if (highestCopied < 0)
        return true;
    for (qsizetype index = 0; index < kept.size(); ++index) {
        if (!kept[index].rewrittenByRubySpreadsheet && texts[index].textOfItsOwn)
            return false;
    }
    // A text a deleted part names that no copied part names, and so may have left the table, stood
    // after every text the copied parts name.
    for (const BiffSheetPart &part : deleted) {
        for (const quint32 number : TextsOfPart(bytes, part).named) {
            if (!copied.contains(number) && qint64(number) <= highestCopied)
                return false;
        }
    }
    // The kept parts take every number of the table first in its order.
    QSet<quint32> seen;
    qint64 next = 0;
    for (const PartTexts &part : std::as_const(texts)) {
        for (const quint32 number : part.named) {
            if (seen.contains(number))
                continue;
            if (qint64(number) != next)
                return false;
            seen.insert(number);
            ++next;
        }
    }
    return next == listedTexts;
}

} // namespace

BiffSheetPlacing PlaceListedSheets(const QByteArray &bytes, qsizetype globalsEnd,
                                   const QList<BiffRecordReader::ListedSheet> &listed)
{
    BiffSheetPlacing placing;
    if (listed.isEmpty())
        return placing;
    // An entry inside the workbook's own records shows them grown over a sheet (a damaged length):
    // the parts after them are not the list's. No writer lists a sheet there.
    const bool insideOwnRecords = std::any_of(listed.cbegin(), listed.cend(), [globalsEnd](const auto &sheet) {
        return qsizetype(sheet.start) < globalsEnd;
    });
    if (!insideOwnRecords && !ListLands(bytes, listed)) {
        QList<BiffSheetPart> parts = PartsInOrder(bytes, globalsEnd);
        if (PartsAreTheEntries(parts, listed) && NothingSaysOtherwise(bytes, globalsEnd, parts, listed)) {
            placing.inStreamOrder = true;
            placing.parts = std::move(parts);
        } else if (parts.size() > listed.size()) {
            placing = DeletedSheetsPlaced(bytes, globalsEnd, parts, listed);
        }
    }
    return placing;
}

BiffSheetPlacing DeletedSheetsPlaced(const QByteArray &bytes, qsizetype globalsEnd, const QList<BiffSheetPart> &parts,
                                     const QList<BiffRecordReader::ListedSheet> &listed)
{
    BiffSheetPlacing placing;
    const bool gemsCopy = std::any_of(parts.cbegin(), parts.cend(),
                                      [](const BiffSheetPart &part) { return part.rewrittenByRubySpreadsheet; });
    if (!gemsCopy || !EntriesInOrder(listed) || !ListAsRubySpreadsheetWritesIt(bytes, globalsEnd, listed.size())
        || !PartsWhole(bytes, globalsEnd, parts))
        return placing;
    const DeletionChoices choices = DeletionExplained(parts, listed);
    placing.deletedSheetUnknown = choices.ways > 1;
    if (choices.ways != 1)
        return placing;
    const QList<qsizetype> &chosen = choices.chosen;
    BiffSheetPlacing explained;
    explained.inStreamOrder = true;
    QList<BiffSheetPart> deleted;
    for (qsizetype index = 0, next = 0; index < parts.size(); ++index) {
        if (next < chosen.size() && chosen.at(next) == index) {
            explained.parts.append(parts[index]);
            ++next;
        } else {
            explained.passedOver.append(parts[index].start);
            deleted.append(parts[index]);
        }
    }
    // A part no entry names is the sheet of an entry lost, not one the gem deleted, where the
    // workbook's own records still hold that entry.
    if (LostEntryInOwnRecords(bytes, globalsEnd, explained.passedOver))
        return placing;
    placing.sharedTextsRenumbered =
        !SharedTextsInPlace(bytes, SharedTextsListed(bytes, globalsEnd), explained.parts, deleted);
    return placing.sharedTextsRenumbered ? placing : explained;
}

std::optional<BiffSheetPlacing> DeletedSheetsPlacedFromParts(const QByteArray &bytes, qsizetype globalsEnd,
                                                             const QList<BiffRecordReader::ListedSheet> &listed)
{
    const QList<BiffSheetPart> parts = PartsInOrder(bytes, globalsEnd);
    if (parts.size() <= listed.size())
        return std::nullopt;
    BiffSheetPlacing placing = DeletedSheetsPlaced(bytes, globalsEnd, parts, listed);
    if (!placing.deletedSheetUnknown && !placing.sharedTextsRenumbered && placing.passedOver.isEmpty())
        return std::nullopt;
    return placing;
}

bool RubySpreadsheetWroteParts(const QByteArray &bytes, qsizetype globalsEnd, const BiffSheetPlacing &placing)
{
    const QList<BiffSheetPart> parts = placing.inStreamOrder ? placing.parts : PartsInOrder(bytes, globalsEnd);
    return std::any_of(parts.cbegin(), parts.cend(),
                       [](const BiffSheetPart &part) { return part.rewrittenByRubySpreadsheet || part.afterPadding; });
}

bool BiffSheetWrittenByRubySpreadsheet(const QByteArray &bytes, qsizetype start)
{
    return FramePart(bytes, start).rewrittenByRubySpreadsheet;
}

} // namespace orv
