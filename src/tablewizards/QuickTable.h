#pragma once

#include <QString>

namespace orv {

// The quick table: an empty table skeleton of a number of rows of a number of empty cells,
// optionally with an empty caption and a header row, and the rules of its two number boxes.

// The most rows and the most columns a quick table takes. A larger count would make a text of
// millions of lines and leave the program building it for minutes.
inline constexpr int QuickTableMaxCount = 1000;
// What the status bar says when a count was brought down to the most.
QString QuickTableCapMessage();

// A count box after a change: its new text, and whether the count was brought down to
// QuickTableMaxCount (the caller then tells the user).
struct QuickTableCount
{
    QString Text;
    bool Capped = false;
};

// The box as it stands once it loses the focus: the number its text begins with, written back
// ("0" for a text that does not begin with a number; a fraction keeps its decimals), and no more
// than QuickTableMaxCount.
QuickTableCount SettleQuickTableCount(const QString &text);
// The up arrow: the box's number plus 1, no more than QuickTableMaxCount (the arrow stops
// there and says so each time it is pressed at the top).
QuickTableCount StepQuickTableCountUp(const QString &text);
// The down arrow: the box's number minus 1 while it is above 1; at 1 or below the text stays
// as it is. A smaller number can still be typed.
QuickTableCount StepQuickTableCountDown(const QString &text);

// The table text, lines ended by CR LF and none after "</TABLE>": "<TABLE>", then " <CAPTION>
// </CAPTION>" with `caption`, then with `header` a row of `columns` empty header cells, then
// `rows` rows of `columns` empty data cells. A count repeats its line as often as whole steps
// 1, 2, 3, ... stay within it (2.5 gives two, 0 or less none), and never more than
// QuickTableMaxCount times.
QString QuickTableText(double columns, double rows, bool caption, bool header);

} // namespace orv
