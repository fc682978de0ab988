#pragma once

// A channel document in an editor window, a program folder of the test's own for the history
// lists, a picture chooser that answers as the test says, and the value dialogs driven through
// their widgets.

#include "channels/ChannelValueDialogs.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "editor/UserPrompts.h"

#include "DialogButtons.h"
#include "EditorWindowFixture.h"
#include "ModalDialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>

#include <functional>

namespace orvtest {

// The picture chooser as the user answers it: the path it leaves in DialogValue.
class ChannelPictureChooser : public orv::GraphicFileChooser
{
public:
    QString answer;
    int shown = 0;
    void ChooseGraphicFile() override
    {
        ++shown;
        orv::DialogValue = answer;
    }
};

class ChannelValuesTest : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        orv::SetGraphicFileChooser(&chooser);
        orv::DialogValue.clear();
    }

    void TearDown() override
    {
        orv::SetGraphicFileChooser(nullptr);
        DocumentWindowTest::TearDown();
    }

    // A channel document "kanal.cdf" of the test's folder holding `text`, active as the commands
    // see it, with the selection given.
    orv::TEditor *Start(const QString &text, qsizetype start = 0, qsizetype length = 0)
    {
        window = WindowWith(text, File(QStringLiteral("kanal.cdf")));
        Caret(window, start, length);
        return window;
    }

    int UndoSteps() const { return window->UNDO().ChangeCount(); }
    void Undo() { window->UNDO().DoUndo(window->EditedText); }

    // The bytes of a history list of the program folder ("Listy/CHAuthor.lst"); "<missing>"
    // when there is none.
    QByteArray ListBytes(const QString &name) const
    {
        QFile file(m_program.File(name));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("<missing>");
        return file.readAll();
    }
    void WriteList(const QString &name, const QByteArray &bytes) { m_program.Write(name, bytes); }

    static void PressIn(QWidget *target, int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    template <class Dialog>
    static bool Drive(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
    {
        return DriveModal<Dialog>(show, drive);
    }

    // Shows a dialog of the type made with `entry` in DialogValue, as a tag editor shows it, and
    // drives it; DialogValue then holds its answer.
    template <class Dialog>
    static bool DriveWithEntry(const QString &entry, const std::function<void(Dialog &)> &drive)
    {
        return DriveModal<Dialog>(
            [&] {
                orv::DialogValue = entry;
                Dialog dialog;
                orv::AskChannelValue(dialog);
            },
            drive);
    }

    ChannelPictureChooser chooser;
    QPointer<orv::TEditor> window;
    StepsCloseDialogs stepsClose;
};

} // namespace orvtest
