#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QIcon;
class QPushButton;
class QStyle;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace orv {

// The pieces the program's dialogs are built from: the frame, the OK/Cancel row with its help
// button, and plain push buttons.

// A modal dialog's name and title, and the column its page and buttons stand in.
QVBoxLayout *BeginDialog(QDialog *dialog, const QString &name, const QString &title);

// The width a window needs for a title bar that shows its whole title (0 without a title):
// narrower, the window manager cuts the title.
int TitleBarWidth(const QWidget &window);

// Makes a dialog's tab bar show the whole caption of every tab, no scroll arrows: the dialog is
// then at least as wide as its tabs.
void ShowEveryTab(QTabWidget *tabs);

// A push button named `name` showing `caption` that never becomes the default by getting the
// focus, so Enter keeps pressing whatever the dialog has made its default.
QPushButton *NewPlainButton(QWidget *parent, const QString &name, const QString &caption);

// A help button named `name`: a picture, never the default by getting the focus, that shows
// the help topic of the number in its property "helpContext" (`helpContext` to begin with)
// through the help service (HelpService.h). The number is read at each click, so a dialog may
// change it after building the button.
QPushButton *NewHelpButton(QWidget *parent, const QString &name, int helpContext);

// The picture of a help button: the icon theme's help icon where it can be drawn, else the
// style's.
QIcon HelpIcon(const QStyle *style);

// What Enter presses in a dialog with an OK and Cancel row, and so which buttons of the row
// take Enter while they have the focus.
enum class EnterPresses {
    Ok,          // OK is the default; no button of the row takes Enter for itself
    FocusedOrOk, // the focused button of the row, else OK (the default)
    Focused,     // the focused button of the row; no default is set, so on showing the dialog
                 // Qt makes the first such button after the focus the default
    Nothing,     // no button is the default; a dialog may still accept Enter in one field
};

// Where the row's free space goes.
enum class RowSpace {
    BeforeOk,   // before OK: the row stands at the right end
    BeforeHelp, // after Cancel, before a help button at the end
    None,       // nowhere: what the dialog adds to the box after the row is flush with Cancel
};

// Where the row's help button stands.
enum class HelpAt {
    Start, // first, before the free space
    End,   // last, after Cancel
};

// An OK/Cancel row; the defaults are the common row: "&Ok" (Command2), "&Anuluj" (Command1)
// at the right end, OK the default, no help button. A dialog names what differs in its own row.
struct OkCancelRow
{
    EnterPresses enter = EnterPresses::Ok;
    QString okCaption = QStringLiteral("&Ok");
    QString okName = QStringLiteral("Command2");
    QString cancelCaption = QStringLiteral("&Anuluj");
    QString cancelName = QStringLiteral("Command1");
    // Cancel rejects the dialog through its own reject(), as Esc does; false leaves Cancel to a
    // handler the dialog connects itself.
    bool cancelRejects = true;
    RowSpace space = RowSpace::BeforeOk;
    // Given `help`, the row gets a help button (NewHelpButton) for the topic `helpContext`.
    QPushButton **help = nullptr;
    int helpContext = 0;
    QString helpName = QStringLiteral("Command3");
    HelpAt helpAt = HelpAt::Start;
};

// Makes OK, Cancel and the help button of `row`, in that order (so Tab goes the same way), and
// appends them to `box` (a row or a column) with its free space. The caller connects OK.
void AddOkCancelButtons(QDialog *dialog, QBoxLayout *box, QPushButton *&ok, QPushButton *&cancel,
                        const OkCancelRow &row = {});

// The same in a new row added at the bottom of `layout`; returns the row, for buttons of the
// dialog's own.
QHBoxLayout *AddOkCancelRow(QDialog *dialog, QBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel,
                            const OkCancelRow &row = {});

// Whether a field that loses the focus for `reason` is left for another control of the program,
// so that what a dialog does when a field is left should run; a pop-up menu over the field or
// another application taking the window's focus leaves the typing where it was.
bool FocusMovesToAnotherControl(Qt::FocusReason reason);

} // namespace orv
