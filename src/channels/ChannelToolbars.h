#pragma once

#include "core/Commands.h"

#include <QList>
#include <QString>

namespace orv {

// The five channel toolbars as data, in the order of their tabs on the channel tab container:
// channels (15, tab "Kanały"), elements (17, "Elementy"), categories (19, "Kategorie"),
// updating (18, "Uaktualnianie") and distribution (20, "Dystrybucja").
//
// A button wraps the selection of the active document in a plain element pair, or runs one of
// the channel commands, or shows an element form or the CHANNEL dialog, each of which inserts
// its element itself. The buttons also work without an editor window: the dialogs and forms
// still open, and nothing is inserted.
//
// The buttons' descriptions (their tool tips) are the names the keyboard shortcuts find them by,
// so they stay exactly as they are: the blanks at their ends, the double blank and the
// misspellings included. Two buttons of a toolbar may share a description ("channeldlg" and
// "channel", "itemdlg" and "item").
const QList<ToolbarData> &ChannelToolbars();

// The click handlers: each does what its toolbar's button `key` does, the key compared exactly.
// The registry runs them for a click and for a shortcut's press alike. The handlers of toolbars
// 15, 17, 18 and 19 first empty DialogValue, so that the dialogs they open start in their
// inserting mode; that of toolbar 20 leaves it alone.
void Toolbar15_ButtonClick(const QString &key);
void Toolbar17_ButtonClick(const QString &key);
void Toolbar18_ButtonClick(const QString &key);
void Toolbar19_ButtonClick(const QString &key);
void Toolbar20_ButtonClick(const QString &key);

// Gives the buttons of these toolbars their commands: each runs its toolbar's click handler.
// A shortcut finds a button by its toolbar's category and its description through the
// registry's FindButton.
void InstallChannelToolbarCommands(CommandRegistry &commands);

} // namespace orv
