#pragma once

// Editor windows in a frame standing in for the main window, offscreen, with the calls into
// the rest of the main window recorded, and keys sent as the window system would deliver them
// to the editing control.

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"

#include "ForgetChanges.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestMainFrame.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    void SetUp() override;
    void TearDown() override;

    TestMainFrame &MainWindow() { return *m_frame; }
    QString File(const QString &name) const { return m_folder.File(name); }
    void WriteIni(const QByteArray &text) { m_folder.Write(QStringLiteral("Orvanta.ini"), text); }

    // A new editor window in the MDI area, captioned, maximised and shown, as the document
    // procedures make one.
    orv::TEditor *NewWindow(const QString &caption = QStringLiteral("BezTytułu.html"));
    // A new window holding `text`, active as the commands see it (CurEditor, CurText).
    orv::TEditor *WindowWith(const QString &text, const QString &caption = QStringLiteral("BezTytułu.html"));

    static QMdiSubWindow *Frame(orv::TEditor *editor);
    // The widget inside the editing control that receives the keys.
    static QWidget *KeyTarget(orv::TEditor *editor);
    // Presses and releases a key on the editing control.
    static void Key(orv::TEditor *editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = QString());
    // Types text character by character, each as its own key.
    static void Type(orv::TEditor *editor, const QString &text);
    // Closes a window without its question, as the program closes windows it is rebuilding.
    static void Discard(orv::TEditor *editor);
    static void Caret(orv::TEditor *editor, qsizetype start, qsizetype length = 0);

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
    void SetUp() override;
    void TearDown() override;

    orv::OrvEditor &Text() { return *editor->EditedText; }

    QPointer<orv::TEditor> editor;
};

// Editor windows on files the test writes and reads back whole; every window's changes are
// forgotten at the end, so that closing the windows asks nothing.
class DocumentFilesTest : public EditorWindowTest
{
protected:
    void TearDown() override;

    static bool Write(const QString &path, const QByteArray &bytes);
    // The file's bytes; "<missing>" when it cannot be read.
    static QByteArray Read(const QString &path);
};

// Editor windows on documents of the test's text, with a program folder of the test's own
// (ProgramDir) for the lists the dialogs remember, and the tag editors of the pop-up menu driven
// as a user drives them.
class DocumentWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override;

    // The active document's text.
    static QString Text() { return orv::CurText->Text(); }

    // A tag editor of the pop-up menu: it takes the tag's text and its 1-based position.
    using TagEditor = void (*)(QString &, qsizetype &);

    // Edits the tag at the 1-based position `pos` as the pop-up's "Edytuj znacznik..." does, and
    // drives the dialog of type Dialog it shows; false when none was shown. The tag text handed
    // over ends at the first ">", as a plain search finds it.
    template <class Dialog>
    static bool Edit(TagEditor editor, qsizetype pos, const std::function<void(Dialog &)> &drive)
    {
        const QString all = Text();
        QString tag = all.mid(pos - 1, all.indexOf(u'>', pos - 1) - (pos - 1));
        return DriveModal<Dialog>([&] { editor(tag, pos); }, drive);
    }

    TempFolder m_program;
};

} // namespace orvtest
