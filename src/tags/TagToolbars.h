#pragma once

#include "core/Commands.h"

#include <QList>

namespace orv {

// The toolbars of the tag folder as data, in the order of their tabs: quick start (1, tab
// "&Szybki start"), fonts (2, "&Fonty"), tables (3, "&Tabele"), frames (4, "&Ramki"), forms
// (5, "Form&ularze"), lists (6, "&Listy") and other objects (13, "&Inne").
//
// A button inserts a bare pair of tags, or opens an element dialog in insert mode (whatever an
// earlier tag editor left in DialogValue), or starts a wizard; the wizards' buttons get their
// commands from the wizards' own folders.
const QList<ToolbarData> &TagToolbars();

// Gives the buttons of these toolbars that the tag folder implements their commands.
void InstallTagToolbarCommands(CommandRegistry &commands);

} // namespace orv
