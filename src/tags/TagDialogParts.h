#pragma once

#include <QString>

class QColor;
class QComboBox;
class QLineEdit;
class QWidget;

namespace orv {

// Pieces the tag dialogs build their forms from.

// What a tag dialog leaves in DialogValue when it is cancelled (its Cancel, Esc or close box).
inline const QString DialogCancelMark = QStringLiteral("-1");

// Makes a field select its whole text whenever it receives the focus, so typing replaces it.
void SelectWholeTextOnFocus(QLineEdit *field);

// An editable combo box whose typed text is never taken for a pick: no completion from its items,
// and Enter in its line edit neither activates an item nor presses a button.
void PicksOnlyFromTheList(QComboBox *combo);

// A line edit named `name` that selects its whole text when it receives the focus.
QLineEdit *NewSelectingField(QWidget *parent, const QString &name);

// The colour of a Long colour value (red + 256 green + 65536 blue).
QColor ColorOfLong(int value);
// Fills a colour swatch (a label or panel) with a Long colour value.
void PaintSwatch(QWidget *swatch, int color);

// The link text for a file chosen for the active document: relative to its folder when the file
// lies there or below, else the full path; the path as given without an editor window.
QString DocumentRelativePath(const QString &path);

} // namespace orv
