#pragma once

#include "core/Commands.h"

#include <QList>
#include <QString>

#include <optional>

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

// The click handlers: each does what a click on its toolbar's button `key` does, so that a
// shortcut can press a button without a click. The key is compared exactly; a key the toolbar
// has not does nothing. The handlers of toolbars 15, 17, 18 and 19 first empty DialogValue, so
// that the dialogs they open start in their inserting mode; that of toolbar 20 leaves it alone.
void Toolbar15_ButtonClick(const QString &key);
void Toolbar17_ButtonClick(const QString &key);
void Toolbar18_ButtonClick(const QString &key);
void Toolbar19_ButtonClick(const QString &key);
void Toolbar20_ButtonClick(const QString &key);

// The button a keyboard shortcut names: the channel toolbar of that category and, on it, the
// button of that description, both compared without case; of two buttons with one description
// the later one. Nothing for a name none of the channel toolbars has.
std::optional<ToolbarButtonRef> FindChannelToolbarButton(const QString &category, const QString &description);

// Gives the buttons of these toolbars their commands: each runs its toolbar's click handler.
void InstallChannelToolbarCommands(CommandRegistry &commands);

} // namespace orv
