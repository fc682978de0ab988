#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace orv {

// The row of buttons under the small insertion dialogs: "&Ok" (the default), "&Anuluj" and, at
// the far end, the help button. The caller connects "&Ok" and "&Anuluj" and gives the help
// button the dialog's help context number (its property "helpContext"); the help button
// already shows that topic.
QHBoxLayout *NewOkCancelHelpRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, QPushButton *&help);

// Makes a dialog's help button show the help topic of the number in its property
// "helpContext", read at each click, so the number may be set after the button is connected.
void ConnectHelpButton(QPushButton *button);

} // namespace orv
