#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace orv {

// The columns wizard lays a page out in 2 to 9 newspaper columns: a table as wide as the window
// with one row and one cell per column. These are its settings and the text it inserts, apart
// from the form.

// The settings of one column.
struct ColumnSetting
{
    quint8 Align = 0;   // position in the alignment list: 0 none, 1 CENTER, 2 LEFT, 3 RIGHT
    qint16 NoWrap = 0;  // -1 when the column's text may not be wrapped
    QString Width;      // as typed, "50%" for example; empty for no WIDTH
    qint16 Border = 0;  // -1 for a bordered column
};

constexpr int FewestColumns = 2;
constexpr int MostColumns = 9;

// What the wizard remembers between its showings in one run: the settings of every possible
// column (numbered 1 to 9) and the column whose settings the form shows (0 while none was shown).
struct ColumnsWizardState
{
    std::array<ColumnSetting, MostColumns + 1> ColumnSettings {}; // entry 0 is not used
    quint8 ShownColumn = 0;

    ColumnSetting &Column(int k) { return ColumnSettings.at(static_cast<size_t>(k)); }
    const ColumnSetting &Column(int k) const { return ColumnSettings.at(static_cast<size_t>(k)); }
};

// A count held between 2 and 9; a count in between keeps its fraction.
double ClampColumnCount(double n);

// The column count a text gives: the number it begins with (0 when none), held between 2 and
// 9; a count in between keeps its fraction ("2.5" is 2.5).
double ColumnCount(QStringView text);

// How many columns a count makes: its whole part, held between 2 and 9.
int WholeColumns(double count);

// The width every column gets when the page is split into `count` columns: the whole part of
// 100 / count, then "%" (3 columns: "33%", a count of 2.5: "40%").
QString EvenColumnWidth(double count);

// Gives columns 1 to WholeColumns(count) the even width; nothing else changes.
void SetEvenWidths(ColumnsWizardState &state, double count);

// The table the wizard inserts for `count` columns: two empty lines, the table, and no line end
// after "</TABLE>". Each cell carries WIDTH, NOWRAP, BORDER and ALIGN in that order, each only
// when set, then a comment naming its column and three empty lines for its content.
QString ColumnsTableText(const ColumnsWizardState &state, double count);

} // namespace orv
