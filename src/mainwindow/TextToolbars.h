#pragma once

#include "tags/QuickFormat.h"

#include <QList>

#include <functional>

class QString;
class QTabWidget;
class QToolBar;
class QWidget;

namespace orv {

// The text toolbars of the toolbar panel: Toolbar1 on the tab "&Szybki start" and Toolbar2 on
// the tab "&Fonty". Their buttons and commands come from the tag folder; here they become keyed
// actions (the key in data()), with the hint as tool tip and a short label as picture. A button
// without a command is disabled.
QToolBar *BuildTextToolbar(int number, QWidget *parent);
// A keyed toolbar named "Toolbar<number>" from its buttons: a button without a key becomes a
// separator, a button's own label wins over the label of its key.
QToolBar *BuildTextToolbar(int number, const QList<TextToolbarButton> &buttons, QWidget *parent);

// The short label a button of a text toolbar shows.
QString TextToolbarLabel(const QString &key);

} // namespace orv
