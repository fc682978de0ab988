#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace orv {

// A modal error box with the stop icon, one OK button and the title "Orvanta".
void ShowError(const QString &message);

// Where a form of the given size goes on a screen of the given size (all in twips): across
// the middle, and with its centre at 42.5 % of the screen height. Integer steps as the
// program has always computed them, so the result may be negative for a tall form.
QPoint CenterFormPosition(double screenWidth, double screenHeight, double formWidth, double formHeight);

// Places a form before it is shown, by CenterFormPosition; the title bar is kept on the
// screen. Leaves the default mouse pointer.
void CenterForm(QWidget *form);

// Control helpers that work on line edits, combo boxes and the editing control alike.
void SelectAllText(QWidget *control);
void DisableControlPair(QWidget *a, QWidget *b);
void EnableControlPair(QWidget *a, QWidget *b);
void NoOp();

// Lets queued work (painting, timers, deferred calls) run once. User input waits: the callers
// run inside the handling of a key or a close, which must not be re-entered.
void DoEvents();

// True when any loaded form is an editor window (tag "edytor").
bool IsEditorOpen();
bool IsEditorOpen2();

} // namespace orv
