#pragma once

#include "tablewizards/TableFile.h"

#include <QString>

#include <optional>

namespace orv {

// The table wizard's three groups of controls as plain values, and how each group moves to
// and from the records of a table file. The form reads its controls into these values, calls
// the functions here and writes the results back into its controls.
//
// Conversions: a number box is written as the 16-bit value in decimal; a number box is read as
// the number its text begins with (Val), rounded half to even, and a value beyond the 16-bit
// range is stored as the nearest value that fits. A text field is stored blank-padded and cut to
// its width. A list position is stored as a byte (a list without a selection stores 0). A check
// box is stored as -1 (checked) or 0.

// Number of named entries of each drop-down list; position 0, the empty entry, comes first.
inline constexpr int TableAlignEntries = 7;
inline constexpr int TableVAlignEntries = 2;
inline constexpr int CaptionAlignEntries = 5;
inline constexpr int CaptionVAlignEntries = 2;
inline constexpr int CellAlignEntries = 3;
inline constexpr int CellVAlignEntries = 4;

// The most columns and rows (the header row included) the wizard accepts: what a table file holds.
inline constexpr int TableWizardMaxColumns = TableMaxColumns;
inline constexpr int TableWizardMaxRows = TableMaxBodyRows + 1;

// The tabs "Ogólne", "Dodatkowe" and "Podpis": the attributes of the whole table.
struct TableWizardGlobals
{
    QString kolumn = QStringLiteral("2");
    QString wierszy = QStringLiteral("2");
    QString Height_;
    QString Width_;
    QString Border = QStringLiteral("0");
    QString BackGround;
    QString cellspacing;
    QString cellpadding;
    int Align = 0;              // list positions; -1 for a list without a selection
    int valign = 0;
    bool noflow = false;
    QString Podpis;
    int CAlign = 0;
    int CVAlign = 0;
    bool headerfirst = true;
    bool isbackcolor = false;
    qint32 fillwithcolor = 0;   // the swatch's colour: red + 256 green + 65536 blue
};

// The column tab: the background colour of one column.
struct TableWizardColumn
{
    bool FillCol = false;
    qint32 FillColColor = 0;
};

// The cell tab: the attributes of one cell.
struct TableWizardCell
{
    QString Tekst;
    QString tlo;
    bool SSCheck1 = false;
    qint32 fillwithcolor2 = 0;
    QString colspawn = QStringLiteral("0");
    QString rowspawn = QStringLiteral("0");
    QString szer;
    QString wys;
    int polozenie2 = 0;
    int polozenie = 0;
};

// The number a number box stores: Val, rounded half to even, held within the 16-bit range.
qint16 NumberBoxValue(const QString &text);
// A number as a number box shows it.
QString NumberBoxText(qint16 value);
// The text as a fixed field of `width` characters holds it: cut, then padded with blanks.
QString FixedFieldText(const QString &text, int width);
// A list position as a byte; no selection (or anything outside a byte) stores 0.
quint8 ListPositionValue(int position);

// The header a form with these controls saves; Signature and Version are left to the writer.
TableHeader HeaderFromGlobals(const TableWizardGlobals &globals);
// The controls showing `header`. A list position past the end of its list leaves the position
// of `shown` as it was. The background picture and the caption keep their stored padding.
TableWizardGlobals GlobalsFromHeader(const TableHeader &header, const TableWizardGlobals &shown);

TableColumnInfo ColumnInfoFromColumn(const TableWizardColumn &column);
TableWizardColumn ColumnFromColumnInfo(const TableColumnInfo &info);

// The record of a cell as the form saves it (State 0, no-wrap 0).
TableCellRecord RecordFromCell(const TableWizardCell &cell);
// The controls showing `record`: a stored record (State 0) fills every control, a list position
// past the end leaving that list as in `shown`; a cell without a record shows an empty cell
// (empty texts, no colour, the empty list entries; the size boxes are emptied too).
TableWizardCell CellFromRecord(const TableCellRecord &record, const TableWizardCell &shown);

// The count a "Kolumn" or "Wierszy" box holds, when the table file can take it: the rounded
// number of its text, from 1 to `most`. Nothing for 0, a negative count, a larger one, or a
// text that does not begin with a number.
std::optional<int> AcceptedCount(const QString &text, int most);

// The records behind the grid: grid column c is file column c; grid row 1 is the column
// headers, grid row r from 2 on body row r - 1. Grid column 0 and row 0 have no record: saving
// one writes nothing (false), loading one gives nothing.
bool SaveGridCell(const QString &path, int col, int row, const TableWizardCell &cell);
std::optional<TableCellRecord> LoadGridCell(const QString &path, int col, int row);

// Whether a cell text names a nested table ("@//{" path "}"), and the path it names.
bool NamesNestedTable(const QString &text);
QString NestedTablePath(const QString &text);
QString NestedTableText(const QString &path);

// A path the user chose in a table-file dialog, with ".tbl" added when its file name (not a
// folder of it) has no extension.
QString WithTableExtension(const QString &path);

} // namespace orv
