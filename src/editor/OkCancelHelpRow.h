#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace orv {

// The row of buttons under the small insertion dialogs: "&Ok" (the default), "&Anuluj" and, at
// the far end, the help button. The help pages are not part of the program yet: the help button
// is there, but off. The caller connects the buttons.
QHBoxLayout *NewOkCancelHelpRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, QPushButton *&help);

} // namespace orv
