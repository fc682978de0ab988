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

// Whether the name of a sheet-list entry's body at `at` (`characters` long, its length byte at
// `at` + 6) fills the record's `length` bytes exactly: its characters after their options (Excel
// 97's), one byte or two each, or one byte each before Excel 97.
bool EntryNameFillsRecord(const QByteArray &bytes, qsizetype at, qsizetype length, qsizetype characters, bool excel97)
{
    if (!excel97)
        return length == 7 + characters;
    const quint8 options = quint8(bytes.at(at + 7));
    return options <= 1 && length == 8 + characters * (options == 1 ? 2 : 1);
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
    return EntryNameFillsRecord(bytes, at, length, characters, excel97);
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
    return EntryNameFillsRecord(bytes, at, length, characters, excel97);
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

// The shared texts the cells of the part `part` name, in the order ruby-spreadsheet walks a
// sheet's cells when it numbers its table anew (Worksheet#each, then each row's cells: by row,
// then by column, whatever order the records stand in), whether it holds a text of its own
// (LABEL, RSTRING) instead, and whether two records give one cell a shared text (the gem keeps
// the last; its walk is then not the records').
struct PartTexts
{
    QList<quint32> named;
    bool textOfItsOwn = false;
    bool cellTwice = false;
};

PartTexts TextsOfPart(const QByteArray &bytes, const BiffSheetPart &part)
{
    struct NamedCell
    {
        quint16 row;
        quint16 column;
        quint32 number;
    };
    std::vector<NamedCell> cells;
    PartTexts texts;
    for (qsizetype at = part.start; at + 4 <= part.end; at += 4 + U16At(bytes, at + 2)) {
        const quint16 id = U16At(bytes, at);
        if (id == BiffLabelSst && U16At(bytes, at + 2) >= 10)
            cells.push_back({U16At(bytes, at + 4), U16At(bytes, at + 6),
                             quint32(U16At(bytes, at + 10)) | quint32(U16At(bytes, at + 12)) << 16});
        else if (id == BiffLabel || id == BiffRString)
            texts.textOfItsOwn = true;
    }
    std::stable_sort(cells.begin(), cells.end(), [](const NamedCell &left, const NamedCell &right) {
        return std::pair(left.row, left.column) < std::pair(right.row, right.column);
    });
    for (size_t index = 0; index < cells.size(); ++index) {
        if (index > 0 && cells[index].row == cells[index - 1].row && cells[index].column == cells[index - 1].column)
            texts.cellTwice = true;
        texts.named.append(cells[index].number);
    }
    return texts;
}

// The counts the table of shared texts among the workbook's own records (to `globalsEnd`) gives:
// of the cells naming a text, and of the texts it holds; none where there is no table.
struct SharedTextCounts
{
    qint64 cells = 0;
    qint64 texts = 0;
};

SharedTextCounts SharedTextsListed(const QByteArray &bytes, qsizetype globalsEnd)
{
    const qsizetype end = qMin(globalsEnd, bytes.size());
    for (qsizetype at = 0; at + 4 <= end; at += 4 + U16At(bytes, at + 2)) {
        if (U16At(bytes, at) == BiffSst && U16At(bytes, at + 2) >= 8 && at + 12 <= bytes.size())
            return {qint64(quint32(U16At(bytes, at + 4)) | quint32(U16At(bytes, at + 6)) << 16),
                    qint64(quint32(U16At(bytes, at + 8)) | quint32(U16At(bytes, at + 10)) << 16)};
    }
    return {};
}

// A number of a shared text a kept part's cell names, in the gem's walk (the parts in the list's
// order, each part's cells as TextsOfPart gives them), and whether the gem copied its part
// unchanged; `first` where no copied cell before it in the walk names that number.
struct WalkedText
{
    quint32 number;
    bool copied;
    bool first;
};

// How many texts a renumbering can have met after a point of the walk: from `lowest` to `highest`
// (none where `lowest` > `highest`).
struct TextsMet
{
    qint64 lowest;
    qint64 highest;

    bool Holds(qint64 count) const { return lowest <= count && count <= highest; }
};

// Had the gem numbered its table anew, the table would hold each text the kept sheets hold but ''
// once, in the order the walk first meets it, and each number a sheet it wrote names would be
// met first right after those met before it; the texts of the copied cells are not known, but
// cells naming one old number hold one text: one met before (a text the old table held twice,
// rich and plain, which the gem reads as one; one a written sheet holds), one new, or '' (which
// the gem never numbers). For each point of the walk, the counts of texts met before it from
// which the walk can end having met the table's `texts` (the counts a renumbering can stand at
// there). `empty`: whether a copied cell may hold '' (the table's count of cells naming a text,
// which the gem makes the count of its sheets' cells holding a text but '', exceeds the walk's).
std::vector<TextsMet> TextsMetBefore(const QList<WalkedText> &walk, qint64 texts, bool empty)
{
    std::vector<TextsMet> before(size_t(walk.size()) + 1);
    before.back() = {texts, texts};
    for (qsizetype index = walk.size() - 1; index >= 0; --index) {
        const TextsMet after = before[size_t(index) + 1];
        const WalkedText &text = walk[index];
        TextsMet &met = before[size_t(index)];
        if (after.lowest > after.highest || (text.copied && !text.first)) {
            met = after;
        } else if (text.copied) {
            // One met before (never the first text), one new, or ''.
            met = {std::max<qint64>(after.lowest - 1, 0), after.highest};
            if (!empty && met.lowest == 0 && !after.Holds(1))
                met.lowest = 1;
        } else if (after.Holds(qint64(text.number) + 1)) {
            met = {qint64(text.number), after.highest};
        } else if (after.lowest > qint64(text.number) + 1) {
            met = after;
        } else {
            met = {1, 0};
        }
    }
    return before;
}

// Whether the cells of the parts ruby-spreadsheet copied unchanged into its copy after a sheet
// deleted name the shared texts they named before. The gem keeps its table of shared texts (and
// adds the texts new to it after them) where every text it read is still held by a kept sheet
// and none is ''; else it numbers the table anew (TextsMetBefore), writes the sheets it changed
// with those numbers, and copies the others as they were, naming the old numbers. The bytes show
// the copied numbers name their old texts where no renumbering fits the walk and the table (the
// gem kept it), or where the one renumbering that fits them numbers each copied cell's text as it
// stands: its number met first right after those met before it, or a number met before by a cell
// of a part the gem wrote, with no other way of the walk's ending with the table's count (a
// copied cell's text one met before, or '', or new). The walk of a part holding a text of its
// own, or two texts in one cell, is not known from the numbers; where a copied part names no
// shared text there is nothing to move; else the copy is refused.
bool SharedTextsInPlace(const QByteArray &bytes, const SharedTextCounts &listed, const QList<BiffSheetPart> &kept)
{
    QList<WalkedText> walk;
    QSet<quint32> copied;
    bool copiedNamesText = false;
    bool walkUnknown = false;
    for (const BiffSheetPart &part : kept) {
        const PartTexts texts = TextsOfPart(bytes, part);
        walkUnknown = walkUnknown || texts.textOfItsOwn || texts.cellTwice;
        const bool copiedPart = !part.rewrittenByRubySpreadsheet;
        copiedNamesText = copiedNamesText || (copiedPart && !texts.named.isEmpty());
        for (const quint32 number : texts.named) {
            const bool first = copiedPart && !copied.contains(number);
            walk.append({number, copiedPart, first});
            if (copiedPart)
                copied.insert(number);
        }
    }
    if (!copiedNamesText)
        return true;
    if (walkUnknown || listed.texts <= 0)
        return false;
    const bool empty = listed.cells != walk.size();
    const std::vector<TextsMet> before = TextsMetBefore(walk, listed.texts, empty);
    if (!before.front().Holds(0))
        return true;
    // The renumbering that numbers each copied text as it stands, and no other.
    qint64 met = 0;
    for (qsizetype index = 0; index < walk.size(); ++index) {
        const WalkedText &text = walk[index];
        const qint64 number = qint64(text.number);
        if (text.copied && !text.first)
            continue;
        if (!text.copied) {
            if (number > met)
                return false;
            met += number == met ? 1 : 0;
            continue;
        }
        const TextsMet &after = before[size_t(index) + 1];
        // Another way: the copied text one met before or '' (the count stays), or new.
        if (number == met && after.Holds(met) && (empty || met >= 1))
            return false;
        if (number < met && (empty || met >= 2 || after.Holds(met + 1)))
            return false;
        if (number > met)
            return false;
        met += number == met ? 1 : 0;
    }
    return met == listed.texts;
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
    for (qsizetype index = 0, next = 0; index < parts.size(); ++index) {
        if (next < chosen.size() && chosen.at(next) == index) {
            explained.parts.append(parts[index]);
            ++next;
        } else {
            explained.passedOver.append(parts[index].start);
        }
    }
    // A part no entry names is the sheet of an entry lost, not one the gem deleted, where the
    // workbook's own records still hold that entry.
    if (LostEntryInOwnRecords(bytes, globalsEnd, explained.passedOver))
        return placing;
    placing.sharedTextsRenumbered = !SharedTextsInPlace(bytes, SharedTextsListed(bytes, globalsEnd), explained.parts);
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
