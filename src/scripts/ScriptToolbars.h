#pragma once

#include "tags/QuickFormat.h"

#include <QList>
#include <QString>

#include <optional>

namespace orv {

// The server-side and script toolbars of the toolbar panel: ASP (11, tab "ASP"), CFML (12,
// tab "CFML") and JavaScript (14, tab "&JavaScript"). A button wraps the selection of the active
// document in a fixed pair of texts, or asks for something in a small dialog first and writes
// nothing when the dialog answers nothing. A button without a key is a separator; the
// "parameter" button has no action and stays disabled.
//
// The buttons' descriptions (their tool tips) are also the names the keyboard shortcuts find
// them by, so they stay as they are, misspellings included ("CFAMIL", "servera", "zancznik").

// The buttons of toolbar 11, 12 or 14 in their order; empty for other numbers.
const QList<TextToolbarButton> &ScriptToolbarButtons(int number);

// The tabs of these toolbars in their order, with their captions.
struct ScriptToolbarTab
{
    int Number;
    QString Caption;
};
const QList<ScriptToolbarTab> &ScriptToolbarTabs();

// A click on a button of toolbar 11, 12 or 14: runs the action of the button whose key equals
// `key` exactly (case counts). Nothing happens for a key without a button or an action, or
// without an editor window. False when nothing ran.
bool ScriptToolbarButtonClick(int number, const QString &key);
void Toolbar11_ButtonClick(const QString &key);
void Toolbar12_ButtonClick(const QString &key);
void Toolbar14_ButtonClick(const QString &key);

// The button a keyboard shortcut names: the category selects the toolbar ("asp" 11, "cfml" 12,
// "javascript" 14, compared in lower case) and the description, compared without regard to
// case, the button. Separators are never found.
struct ScriptToolbarButtonRef
{
    int Number = 0;
    QString Key;
};
std::optional<ScriptToolbarButtonRef> FindScriptToolbarButton(const QString &category, const QString &description);

} // namespace orv
