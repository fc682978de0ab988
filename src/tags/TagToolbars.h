#pragma once

#include "tags/QuickFormat.h"

#include <QList>
#include <QString>

namespace orv {

// The tag toolbars of the toolbar panel: tables (3, tab "&Tabele"), frames (4, "&Ramki"),
// forms (5, "Form&ularze"), lists (6, "&Listy") and other objects (13, "&Inne"). A button
// inserts a bare pair of tags, or opens an element dialog in insert mode (whatever an earlier
// tag editor left in DialogValue), or starts a wizard; buttons whose dialog the program does not
// have yet carry no action and stay disabled. Empty for other numbers.
const QList<TextToolbarButton> &TagToolbarButtons(int number);
// The toolbar numbers that TagToolbarButtons knows, in the order of their tabs, with the tabs'
// captions.
struct TagToolbarTab
{
    int Number;
    QString Caption;
};
const QList<TagToolbarTab> &TagToolbarTabs();

} // namespace orv
