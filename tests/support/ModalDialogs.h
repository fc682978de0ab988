#pragma once

// Driving a modal dialog from inside its loop, as a user would while it waits.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvtest {

// Cancels a modal dialog, as its Cancel button does.
inline void CancelModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
}

// Runs `show`, which opens a modal dialog of the type Dialog, and drives that dialog while it is
// open; a dialog the steps leave open is cancelled, and a modal dialog of another type is closed
// at once, so that the test never waits for a user. False when no such dialog was shown.
template <class Dialog>
bool DriveModal(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
{
    bool driven = false;
    // Owned here, so that it can never fire after the call has returned.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = dynamic_cast<Dialog *>(modal);
        if (!dialog) {
            CancelModal(modal);
            return;
        }
        driven = true;
        drive(*dialog);
        // Whatever the steps did, the dialog must not stay open.
        if (dialog->isVisible())
            CancelModal(dialog);
    });
    timer.start(0);
    show();
    QCoreApplication::processEvents();
    return driven;
}

// Drives the next modal window with `drive`, for a step the test takes right after this call
// that shows a dialog and waits for it. The window must be a Dialog; another modal dialog is
// closed, so that the test never waits, and so is the Dialog if the steps leave it open. With
// `driven`, that tells whether the Dialog came; without, a window that is not one fails the test.
template <class Dialog>
void WhenShown(std::function<void(Dialog &)> drive, bool *driven = nullptr)
{
    if (driven)
        *driven = false;
    QTimer::singleShot(0, [drive, driven] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = dynamic_cast<Dialog *>(modal);
        if (!dialog) {
            if (!driven)
                ADD_FAILURE() << "the expected dialog was not shown";
            CancelModal(modal);
            return;
        }
        if (driven)
            *driven = true;
        drive(*dialog);
        if (dialog->isVisible())
            CancelModal(dialog);
    });
}

} // namespace orvtest
