/*
 * Builds the quick table's markup and the rules for its two count boxes. Each box rule turns the
 * box text into a number with Val, changes it and writes it back with NumToStr. It also reports
 * whether the count had to be held at QuickTableMaxCount.
 */
#include "tablewizards/QuickTable.h"

#include "core/Numbers.h"
#include "core/SharedState.h"

#include <cmath>

namespace orv {

namespace {

// Only values above the most are changed: 1500 gives "1000" with the flag set. A fraction, zero or
// a negative is written back as it is.
QuickTableCount Capped(double value)
{
    if (value > QuickTableMaxCount)
        return {NumToStr(QuickTableMaxCount), true};
    return {NumToStr(value), false};
}

} // namespace

QString QuickTableCapMessage()
{
    return QStringLiteral("Maksymalna ilość wynosi ") + NumToStr(QuickTableMaxCount);
}

QuickTableCount SettleQuickTableCount(const QString &text)
{
    return Capped(Val(text));
}

QuickTableCount StepQuickTableCountUp(const QString &text)
{
    return Capped(Val(text) + 1);
}

QuickTableCount StepQuickTableCountDown(const QString &text)
{
    const double value = Val(text);
    if (value > 1)
        return {NumToStr(value - 1), false};
    // At 1 or below the original text comes back untouched, not a number rewritten by NumToStr.
    return {text, false};
}

QString QuickTableText(double columns, double rows, bool caption, bool header)
{
    // A count repeats its line once for every whole step from 1 that stays within it.
    const int c = WholeSteps(columns, QuickTableMaxCount);
    const int r = WholeSteps(rows, QuickTableMaxCount);
    QString row;
    QString headerRow;
    {
        QString cells;
        QString headerCells;
        // Header and data cells come from the same loop, so the header row is always as wide as
        // the data rows.
        for (int i = 0; i < c; ++i) {
            cells += QStringLiteral("  <TD></TD>") + NL;
            headerCells += QStringLiteral("  <TH></TH>") + NL;
        }
        row = QStringLiteral(" <TR>") + NL + cells + QStringLiteral(" </TR>") + NL;
        headerRow = QStringLiteral(" <TR>") + NL + headerCells + QStringLiteral(" </TR>") + NL;
    }

    QString text = QStringLiteral("<TABLE>") + NL;
    if (caption)
        text += QStringLiteral(" <CAPTION></CAPTION>") + NL;
    if (header)
        text += headerRow;
    // Room for all r copies is reserved up front, so up to 1000 appended rows do not keep growing
    // the string.
    text.reserve(text.size() + row.size() * r + 8);
    for (int i = 0; i < r; ++i)
        text += row;
    text += QStringLiteral("</TABLE>");
    return text;
}

} // namespace orv
