#pragma once

class QString;
class QToolBar;
class QWidget;

namespace orv {

struct ToolbarData;

// A document toolbar named "Toolbar<number>" built from its data: each button a keyed action
// (the key in data()) with its description as tool tip and its label, or the label of its key,
// as picture; a button without a key becomes a separator. The buttons start disabled: the
// command registry enables those that have a command once the toolbar joins it.
QToolBar *BuildTextToolbar(const ToolbarData &toolbar, QWidget *parent);

// The short label a button of a text toolbar shows when its data gives none.
QString TextToolbarLabel(const QString &key);

} // namespace orv
