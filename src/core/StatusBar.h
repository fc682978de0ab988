#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace orv {

// The main window's status bar as the program's procedures see it: panels numbered from 1 in
// the order they were added and found by key ("docsize", "docline"). Every helper is harmless
// while no status bar is attached (before the main window exists, in tests of plain logic).
void AttachStatusBar(QStatusBar *bar);
QLabel *AddStatusPanel(const QString &key, int stretch = 0);
QLabel *StatusPanel(int index);
QLabel *StatusPanel(const QString &key);
QString StatusPanelText(int index);
QString StatusPanelText(const QString &key);

// "" becomes "Proces w toku...Proszę czekać..."; panel 1 repainted at once; hourglass pointer.
void ShowBusyStatus(const QString &text = QString());
// The same for a loop that shows its progress item by item: panel 1 takes the text at once, but
// is painted at once only when its last such paint is a moment (a video frame or two) ago;
// otherwise the screen shows the text with the next paint. Whatever ShowBusyStatus or
// ShowReadyStatus shows after the loop is painted at once.
void ShowBusyProgress(const QString &text);
// "" becomes "Gotowy"; panel 1 repainted at once; default pointer.
void ShowReadyStatus(const QString &text = QString());
// The same with the default pointer, for a loop that hands the user its own dialogs meanwhile
// (the pointer is theirs to use): painted as seldom as ShowBusyProgress.
void ShowReadyProgress(const QString &text);
// "" becomes "Gotowy"; no repaint, pointer left alone.
void SetStatusPanel(const QString &key, const QString &text);

// The screen's mouse pointer, by the program's pointer numbers: 0 default, 1 arrow, 2 cross,
// 3 I-beam, 5 size all, 6 size NE-SW, 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow,
// 11 hourglass, 12 no-drop, 13 arrow and hourglass, 14 arrow and question mark, 15 size all.
void SetMousePointer(int pointer);
// The pointer number last set (0 when the default pointer shows).
int MousePointer();

} // namespace orv
