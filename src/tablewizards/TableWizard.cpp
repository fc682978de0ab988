/*
 * Converts the table wizard's control values to and from the header, column and cell records of a
 * table file, and maps wizard grid positions onto those records. Each of the three groups has a
 * pair of functions. One builds a record by the fixed conversions: number boxes rounded and held
 * to 16 bits, text cut and padded, list positions as bytes, check boxes as -1 or 0. The other
 * turns a record back into control values, taking from the shown values any list position the
 * record cannot name. The nested-table helpers read and write the "@//{path}" cell text, and
 * AcceptedCount decides which counts the grid takes.
 */
#include "tablewizards/TableWizard.h"

#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/TextUtils.h"

#include <cmath>
#include <limits>

namespace orv {

namespace {

// The opening of a cell text that names a nested table; NestedTableText closes it with "}".
const QString NestedStart = QStringLiteral("@//{");

// A checked box is stored as -1 and an unchecked one as 0, the values the table file's flags are
// compared against.
qint16 CheckValue(bool checked) { return checked ? qint16(-1) : qint16(0); }

// The position a list shows after loading `stored`: a position past the end of the list keeps
// what the list showed.
int LoadedPosition(int stored, int namedEntries, int shown)
{
    // Example: a stored cell alignment of 5 with 3 named entries keeps the list's current
    // position, while 0 to 3 select that entry.
    return stored <= namedEntries ? stored : shown;
}

} // namespace

qint16 NumberBoxValue(const QString &text)
{
    const double value = Val(text);
    // A NaN from Val stores 0.
    if (std::isnan(value))
        return 0;
    // Example: "2.5" stores 2, "3.5" stores 4, "40000" stores 32767 and "-40000" stores -32768.
    const qint64 rounded = RoundHalfEven(value);
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (rounded < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(rounded);
}

QString NumberBoxText(qint16 value) { return QString::number(value); }

QString FixedFieldText(const QString &text, int width)
{
    // Example with width 5: "abcdefg" becomes "abcde" and "ab" becomes "ab" followed by three
    // blanks.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

quint8 ListPositionValue(int position)
{
    // Example: -1, a list without a selection, stores 0, and so does 300.
    return position >= 0 && position <= 255 ? static_cast<quint8>(position) : quint8(0);
}

TableHeader HeaderFromGlobals(const TableWizardGlobals &globals)
{
    TableHeader header;
    header.Columns = NumberBoxValue(globals.kolumn);
    header.Rows = NumberBoxValue(globals.wierszy);
    header.Height = FixedFieldText(globals.Height_, TableSizeFieldWidth);
    header.Width = FixedFieldText(globals.Width_, TableSizeFieldWidth);
    header.Border = NumberBoxValue(globals.Border);
    header.BackGround = FixedFieldText(globals.BackGround, TableBackGroundFieldWidth);
    header.CellSpacing = NumberBoxValue(globals.cellspacing);
    header.CellPadding = NumberBoxValue(globals.cellpadding);
    header.Align = ListPositionValue(globals.Align);
    header.VAlign = ListPositionValue(globals.valign);
    header.NoFlow = CheckValue(globals.noflow);
    header.Caption = FixedFieldText(globals.Podpis, TableCaptionFieldWidth);
    header.CAlign = ListPositionValue(globals.CAlign);
    header.CVAlign = ListPositionValue(globals.CVAlign);
    header.HeaderFirst = CheckValue(globals.headerfirst);
    // A colour is stored only when its box is checked; -1 marks no colour, and TableHtml then
    // writes no BGCOLOR for the table.
    header.BgColor = globals.isbackcolor ? globals.fillwithcolor : -1;
    return header;
}

TableWizardGlobals GlobalsFromHeader(const TableHeader &header, const TableWizardGlobals &shown)
{
    // Starts from the shown values, so the list positions that LoadedPosition keeps come from the
    // controls.
    TableWizardGlobals globals = shown;
    globals.kolumn = NumberBoxText(header.Columns);
    globals.wierszy = NumberBoxText(header.Rows);
    // The sizes are trimmed for their boxes, while BackGround and Podpis take the stored, padded
    // text.
    globals.Height_ = TrimFixed(header.Height);
    globals.Width_ = TrimFixed(header.Width);
    globals.Border = NumberBoxText(header.Border);
    globals.BackGround = header.BackGround;
    globals.cellspacing = NumberBoxText(header.CellSpacing);
    globals.cellpadding = NumberBoxText(header.CellPadding);
    globals.Align = LoadedPosition(header.Align, TableAlignEntries, shown.Align);
    globals.valign = LoadedPosition(header.VAlign, TableVAlignEntries, shown.valign);
    globals.noflow = header.NoFlow != 0;
    globals.Podpis = header.Caption;
    globals.CAlign = LoadedPosition(header.CAlign, CaptionAlignEntries, shown.CAlign);
    globals.CVAlign = LoadedPosition(header.CVAlign, CaptionVAlignEntries, shown.CVAlign);
    globals.headerfirst = header.HeaderFirst != 0;
    globals.isbackcolor = header.BgColor >= 0;
    // Without a stored colour the swatch goes to 0.
    globals.fillwithcolor = header.BgColor >= 0 ? header.BgColor : 0;
    return globals;
}

TableColumnInfo ColumnInfoFromColumn(const TableWizardColumn &column)
{
    TableColumnInfo info;
    info.Fill = CheckValue(column.FillCol);
    info.FillColor = column.FillColColor;
    return info;
}

TableWizardColumn ColumnFromColumnInfo(const TableColumnInfo &info)
{
    TableWizardColumn column;
    column.FillCol = info.Fill != 0;
    column.FillColColor = info.FillColor;
    return column;
}

TableCellRecord RecordFromCell(const TableWizardCell &cell)
{
    TableCellRecord record;
    // State 0 marks a stored record; CellFromRecord shows any other State as an empty cell.
    record.State = 0;
    record.BackGround = FixedFieldText(cell.tlo, TableBackGroundFieldWidth);
    record.ColSpan = NumberBoxValue(cell.colspawn);
    record.RowSpan = NumberBoxValue(cell.rowspawn);
    record.Text = FixedFieldText(cell.Tekst, TableCellTextFieldWidth);
    record.Align = ListPositionValue(cell.polozenie2);
    record.VAlign = ListPositionValue(cell.polozenie);
    record.Width = FixedFieldText(cell.szer, TableSizeFieldWidth);
    record.Height = FixedFieldText(cell.wys, TableSizeFieldWidth);
    record.BgColor = cell.SSCheck1 ? cell.fillwithcolor2 : -1;
    // The form has no no-wrap control for a cell, so 0 is written.
    record.NoWrap = 0;
    return record;
}

TableWizardCell CellFromRecord(const TableCellRecord &record, const TableWizardCell &shown)
{
    TableWizardCell cell;
    if (record.State != 0) {
        // No record: an empty cell. The size boxes are emptied as well, so that a cell never
        // shows the sizes of the cell shown before it.
        cell.colspawn.clear();
        cell.rowspawn.clear();
        return cell;
    }
    cell.tlo = TrimBlanks(record.BackGround);
    cell.SSCheck1 = record.BgColor >= 0;
    cell.fillwithcolor2 = record.BgColor >= 0 ? record.BgColor : 0;
    cell.colspawn = NumberBoxText(record.ColSpan);
    cell.rowspawn = NumberBoxText(record.RowSpan);
    cell.Tekst = TrimBlanks(record.Text);
    cell.szer = TrimFixed(record.Width);
    cell.wys = TrimFixed(record.Height);
    cell.polozenie2 = LoadedPosition(record.Align, CellAlignEntries, shown.polozenie2);
    cell.polozenie = LoadedPosition(record.VAlign, CellVAlignEntries, shown.polozenie);
    return cell;
}

std::optional<int> AcceptedCount(const QString &text, int most)
{
    const double value = Val(text);
    // Values outside 0.5 to most + 0.5 are refused before any rounding, so a huge value never
    // reaches RoundHalfEven. Example with most 20: "0.5" passes this test but rounds to 0 and is
    // refused below, "20.5" rounds half to even to 20 and is accepted, and "21" is refused here.
    if (std::isnan(value) || value < 0.5 || value > most + 0.5)
        return std::nullopt;
    const qint64 count = RoundHalfEven(value);
    if (count < 1 || count > most)
        return std::nullopt;
    return static_cast<int>(count);
}

bool SaveGridCell(const QString &path, int col, int row, const TableWizardCell &cell)
{
    // Rows run to TableMaxBodyRows + 1 because grid row 1 is the header row.
    if (col < 1 || row < 1 || col > TableMaxColumns || row > TableMaxBodyRows + 1)
        return false;
    TableCellRecord record = RecordFromCell(cell);
    // Example: grid cell 3/1 is the header of column 3, and grid cell 3/4 is body row 3 of column
    // 3.
    if (row == 1)
        return SaveColHeader(path, static_cast<qint16>(col), record);
    return SaveCellInfo(path, static_cast<qint16>(col), static_cast<qint16>(row - 1), record);
}

std::optional<TableCellRecord> LoadGridCell(const QString &path, int col, int row)
{
    if (col < 1 || row < 1 || col > TableMaxColumns || row > TableMaxBodyRows + 1)
        return std::nullopt;
    if (row == 1)
        return GetColHeader(path, static_cast<qint16>(col));
    return GetCellInfo(path, static_cast<qint16>(col), static_cast<qint16>(row - 1));
}

bool NamesNestedTable(const QString &text) { return text.startsWith(NestedStart); }

QString NestedTablePath(const QString &text)
{
    if (!NamesNestedTable(text))
        return QString();
    // Drops the opening marker and the last character, the "}" that NestedTableText writes.
    QString path = text.mid(NestedStart.size());
    path.chop(1);
    return path;
}

QString NestedTableText(const QString &path) { return NestedStart + path + QLatin1Char('}'); }

QString WithTableExtension(const QString &path)
{
    // Only the file name is checked for a dot, so a path whose folder holds one still gets ".tbl";
    // an empty path stays empty.
    if (path.isEmpty() || GetFileName(path).contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".tbl");
}

} // namespace orv
