#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

// The four ways a test closes a tag dialog, as a user would: "&Ok" (Command2), "&Anuluj"
// (Command1), the Esc key and the close box.

inline void Ok(QDialog &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
}

inline void Cancel(QDialog &dialog)
{
    dialog.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

inline void Escape(QDialog &dialog)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
}

inline void CloseBox(QDialog &dialog)
{
    dialog.close();
}

// The ways out of a dialog that are not "&Ok", named for the test's trace.
using CloseWay = void (*)(QDialog &);
inline const std::pair<const char *, CloseWay> CancelWays[] = {
    {"Anuluj", [](QDialog &d) { Cancel(d); }},
    {"Esc", [](QDialog &d) { Escape(d); }},
    {"close box", [](QDialog &d) { CloseBox(d); }},
};
