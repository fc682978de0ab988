#pragma once

// Driving a modal dialog from inside its loop, as a user would while it waits.

#include <QApplication>
#include <QDialog>
#include <QPointer>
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

// Held by a test, or by its fixture, whose steps close every dialog they drive themselves (by
// its own buttons, Esc or the close box): while one lives, a dialog that DriveModal or WhenShown
// find still open after the steps fails the test instead of being cancelled quietly, so that a
// way of closing that stops working is caught. The dialog is cancelled all the same, so that
// the test goes on instead of waiting for a user.
class StepsCloseDialogs
{
public:
    StepsCloseDialogs() { ++Holders(); }
    ~StepsCloseDialogs() { --Holders(); }
    StepsCloseDialogs(const StepsCloseDialogs &) = delete;
    StepsCloseDialogs &operator=(const StepsCloseDialogs &) = delete;

    static bool InForce() { return Holders() > 0; }

private:
    static int &Holders()
    {
        static int holders = 0;
        return holders;
    }
};

// After the steps: the dialog must not stay open. Where the steps were to close it, finding it
// open fails the test; it is cancelled either way.
inline void CloseLeftOpen(const QPointer<QWidget> &dialog, bool stepsClose)
{
    if (!dialog || !dialog->isVisible())
        return;
    if (stepsClose)
        ADD_FAILURE() << "the steps left the dialog " << dialog->metaObject()->className() << " \""
                      << dialog->windowTitle().toStdString() << "\" open; they were to close it themselves";
    CancelModal(dialog);
}

// Runs `show`, which opens a modal dialog of the type Dialog, and drives that dialog while it is
// open; a dialog the steps leave open is cancelled (a failure while StepsCloseDialogs is held),
// and a modal dialog of another type is closed at once, so that the test never waits for a
// user. False when no such dialog was shown.
template <class Dialog>
bool DriveModal(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
{
    bool driven = false;
    const bool stepsClose = StepsCloseDialogs::InForce();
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
        const QPointer<QWidget> shown = dialog;
        drive(*dialog);
        CloseLeftOpen(shown, stepsClose);
    });
    timer.start(0);
    show();
    QCoreApplication::processEvents();
    return driven;
}

// Drives the next modal window with `drive`, for a step the test takes right after this call
// that shows a dialog and waits for it. The window must be a Dialog; another modal dialog is
// closed, so that the test never waits, and so is the Dialog if the steps leave it open (a
// failure while StepsCloseDialogs is held). With `driven`, that tells whether the Dialog came;
// without, a window that is not one fails the test.
template <class Dialog>
void WhenShown(std::function<void(Dialog &)> drive, bool *driven = nullptr)
{
    if (driven)
        *driven = false;
    const bool stepsClose = StepsCloseDialogs::InForce();
    QTimer::singleShot(0, [drive, driven, stepsClose] {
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
        const QPointer<QWidget> shown = dialog;
        drive(*dialog);
        CloseLeftOpen(shown, stepsClose);
    });
}

} // namespace orvtest
