#pragma once

#include <QString>

class QColor;
class QDialog;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orv {

// Pieces the tag dialogs build their forms from.

// Makes a field select its whole text whenever it receives the focus, so typing replaces it.
void SelectWholeTextOnFocus(QLineEdit *field);

// An editable combo box whose typed text is never taken for a pick: no completion from its items,
// and Enter in its line edit neither activates an item nor presses a button.
void PicksOnlyFromTheList(QComboBox *combo);

// A line edit named `name` that selects its whole text when it receives the focus.
QLineEdit *NewSelectingField(QWidget *parent, const QString &name);

// A push button named `name` showing `caption` that never becomes the default by getting the
// focus, so Enter keeps pressing whatever the dialog has made its default.
QPushButton *NewPlainButton(QWidget *parent, const QString &name, const QString &caption);

// The colour of a Long colour value (red + 256 green + 65536 blue).
QColor ColorOfLong(int value);
// Fills a colour swatch (a label or panel) with a Long colour value.
void PaintSwatch(QWidget *swatch, int color);

// A modal dialog's name and title, and the column its page and buttons stand in.
QVBoxLayout *BeginDialog(QDialog *dialog, const QString &name, const QString &title);

// The link text for a file chosen for the active document: relative to its folder when the file
// lies there or below, else the full path; the path as given without an editor window.
QString DocumentRelativePath(const QString &path);

// What Enter presses in a dialog with an OK and Cancel row.
enum class EnterPresses {
    Ok,      // "&Ok" is the default button
    Nothing, // no button is the default; a dialog may still accept Enter in one field of its own
};

// Whether a field that loses the focus for `reason` is left for another control of the program,
// so that what a dialog does when a field is left should run; a pop-up menu over the field or
// another application taking the window's focus leaves the typing where it was.
bool FocusMovesToAnotherControl(Qt::FocusReason reason);

// The row under a dialog's page: "&Ok" (named Command2) and "&Anuluj" (Command1) at its right
// end, added to `layout`. Cancel never becomes the default by getting the focus; it rejects the
// dialog (through the dialog's own reject(), as Esc does). The caller connects OK. Given `help`,
// the row also gets a help button (Command3, a picture) at its left end, showing the help topic
// `helpContext`.
void AddOkCancelRow(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel, EnterPresses enter,
                    QPushButton **help = nullptr, int helpContext = 0);

} // namespace orv
