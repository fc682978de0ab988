#pragma once

// Editor windows in a frame standing in for the main window, offscreen, with the calls into
// the rest of the main window recorded, and keys sent as the window system would deliver them
// to the editing control.

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"

#include "QtPrinters.h"
#include "TestMainFrame.h"
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvtest {

// Records what the editor windows ask of the main window.
class RecordingMainWindow : public orv::MainWindowServices
{
public:
    QStringList calls;

    void EnableToolbars() override { calls << QStringLiteral("EnableToolbars"); }
    void DisableToolbars() override { calls << QStringLiteral("DisableToolbars"); }
    void SetHtmlMode() override { calls << QStringLiteral("SetHtmlMode"); }
    void SetCdfMode() override { calls << QStringLiteral("SetCdfMode"); }
    void RefreshWindowsManager() override { calls << QStringLiteral("RefreshWindowsManager"); }
    void SelectWindowTab(const QString &caption) override { calls << QStringLiteral("SelectWindowTab ") + caption; }
    void MarkWindowTabChanged(const QString &caption) override
    {
        calls << QStringLiteral("MarkWindowTabChanged ") + caption;
    }
    void NextWindow() override { calls << QStringLiteral("NextWindow"); }
    void PreviousWindow() override { calls << QStringLiteral("PreviousWindow"); }
    void UnloadBrowser() override { calls << QStringLiteral("UnloadBrowser"); }
    void SetPreviewButtons(bool viewerDown, bool editorDown) override
    {
        calls << QStringLiteral("SetPreviewButtons %1 %2").arg(viewerDown).arg(editorDown);
    }
    void RefreshVisibility() override { calls << QStringLiteral("RefreshVisibility"); }
    void SetFileManagerFolder(const QString &folder) override { calls << QStringLiteral("SetFileManagerFolder ") + folder; }
    void ApplyWindowMenuState(orv::TEditor &editor) override
    {
        calls << QStringLiteral("ApplyWindowMenuState ") + editor.Caption();
    }
    int Count(const QString &call) const { return static_cast<int>(calls.count(call)); }
};

// A stand-in main window with its MDI area, a configuration file of the test's own, and the
// recorder.
class EditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orv::MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
        orv::SetMainWindowServices(&mainWindow);
        m_frame = std::make_unique<TestMainFrame>();
        m_frame->show();
        m_frame->activateWindow();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        orv::SetMainWindowServices(nullptr);
    }

    TestMainFrame &MainWindow() { return *m_frame; }
    QString File(const QString &name) const { return m_folder.File(name); }
    void WriteIni(const QByteArray &text) { m_folder.Write(QStringLiteral("Orvanta.ini"), text); }

    // A new editor window in the MDI area, captioned, maximised and shown, as the document
    // procedures make one.
    orv::TEditor *NewWindow(const QString &caption = QStringLiteral("BezTytułu.html"))
    {
        auto *editor = new orv::TEditor;
        editor->setWindowTitle(caption);
        QMdiSubWindow *frame = m_frame->MdiArea()->addSubWindow(editor);
        frame->showMaximized();
        editor->EditedText->SetFocus();
        QCoreApplication::processEvents();
        return editor;
    }

    static QMdiSubWindow *Frame(orv::TEditor *editor)
    {
        return qobject_cast<QMdiSubWindow *>(editor->parentWidget());
    }

    // The widget inside the editing control that receives the keys.
    static QWidget *KeyTarget(orv::TEditor *editor)
    {
        return editor->EditedText->findChild<QAbstractScrollArea *>();
    }

    // Presses and releases a key on the editing control.
    static void Key(orv::TEditor *editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = QString())
    {
        QPointer<QWidget> target = KeyTarget(editor);
        ASSERT_TRUE(target);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        if (!target)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    // Types text character by character, each as its own key.
    static void Type(orv::TEditor *editor, const QString &text)
    {
        for (const QChar ch : text) {
            const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0;
            Key(editor, key, Qt::NoModifier, QString(ch));
        }
    }

    // Closes a window without its question, as the program closes windows it is rebuilding.
    static void Discard(orv::TEditor *editor)
    {
        orv::IgnoreChange = true;
        Frame(editor)->close();
        orv::IgnoreChange = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void Caret(orv::TEditor *editor, qsizetype start, qsizetype length = 0)
    {
        editor->EditedText->SetSelStart(start);
        editor->EditedText->SetSelLength(length);
    }

    RecordingMainWindow mainWindow;

private:
    TempFolder m_folder;
    std::unique_ptr<TestMainFrame> m_frame;
};

// One editor window, made for each test and active as the commands see it (CurEditor, CurText);
// a test may close it itself.
class ActiveEditorWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        editor = NewWindow();
        orv::CurEditor = editor;
        orv::CurText = editor->EditedText;
    }

    void TearDown() override
    {
        if (editor)
            Discard(editor);
        EditorWindowTest::TearDown();
    }

    orv::OrvEditor &Text() { return *editor->EditedText; }

    QPointer<orv::TEditor> editor;
};

// Runs `show`, which opens a modal dialog of the type Dialog, and drives that dialog while it is
// open; a dialog the steps leave open is cancelled. False when no such dialog was shown.
template <class Dialog>
bool DriveModal(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
{
    bool driven = false;
    // Owned here, so that it can never fire after the call has returned.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driven = true;
        drive(*dialog);
        // Whatever the steps did, the dialog must not stay open.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer.start(0);
    show();
    QCoreApplication::processEvents();
    return driven;
}

} // namespace orvtest
