#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;

namespace orv {

// The pieces the find and the find-and-replace dialogs are built of alike.

// An editable text box with a drop-down list of the texts used before; typing never adds to
// the list by itself. A text that differs from a listed one only in case stays as typed (the
// combo would put the listed one in its place when editing finishes, and that would count as
// an edit).
QComboBox *NewSearchTextBox(QWidget *parent, const QString &name);

// The group "Opcje" with "Tylko całe wyrazy" and "Zgodnie z wielkością liter".
QGroupBox *NewSearchOptionsBox(QWidget *parent, QCheckBox *&wholewords, QCheckBox *&matchcase);

// The options as SearchOptions keeps them: 2 whole words, 4 match case.
int SearchOptionsOf(const QCheckBox *wholewords, const QCheckBox *matchcase);

// Puts `what` in the box's list unless it is there already. Listing the text is not an edit of
// it: the box's change signal stays quiet, so SearchPos does not move.
void ListSearchText(QComboBox *box, const QString &what);

} // namespace orv
