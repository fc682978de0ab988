#include "EditorWindowFixture.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace orvtest {

void EditorWindowTest::SetUp()
{
    orv::MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
    orv::SetMainWindowServices(&mainWindow);
    m_frame = std::make_unique<TestMainFrame>();
    m_frame->show();
    m_frame->activateWindow();
    // Lets the show and the activation take effect before a test sends any keys.
    QCoreApplication::processEvents();
}

void EditorWindowTest::TearDown()
{
    m_frame.reset();
    // Destroying the frame posts deferred deletions of its windows. Flushing them here lets them
    // finish while the recording services are still installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    orv::SetMainWindowServices(nullptr);
}

orv::TEditor *EditorWindowTest::NewWindow(const QString &caption)
{
    auto *editor = new orv::TEditor;
    editor->setWindowTitle(caption);
    QMdiSubWindow *frame = m_frame->MdiArea()->addSubWindow(editor);
    frame->showMaximized();
    editor->EditedText->SetFocus();
    // Focus and pending events settle here, so the key target exists and has focus when the window
    // is returned.
    QCoreApplication::processEvents();
    return editor;
}

orv::TEditor *EditorWindowTest::WindowWith(const QString &text, const QString &caption)
{
    orv::TEditor *editor = NewWindow(caption);
    orv::CurEditor = editor;
    orv::CurText = editor->EditedText;
    editor->EditedText->SetText(text);
    return editor;
}

QMdiSubWindow *EditorWindowTest::Frame(orv::TEditor *editor)
{
    return qobject_cast<QMdiSubWindow *>(editor->parentWidget());
}

QWidget *EditorWindowTest::KeyTarget(orv::TEditor *editor)
{
    return editor->EditedText->findChild<QAbstractScrollArea *>();
}

void EditorWindowTest::Key(orv::TEditor *editor, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // A QPointer, because the press can close the window and delete the target; the release is
    // then skipped.
    QPointer<QWidget> target = KeyTarget(editor);
    ASSERT_TRUE(target);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void EditorWindowTest::Type(orv::TEditor *editor, const QString &text)
{
    for (const QChar ch : text) {
        // Only ASCII characters get a key code, upper-cased as Qt's letter keys are: 'a' gives
        // 0x41, Qt::Key_A. Other characters are sent with key 0 and carry only their text.
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0;
        Key(editor, key, Qt::NoModifier, QString(ch));
    }
}

void EditorWindowTest::Discard(orv::TEditor *editor)
{
    // Set only around the close, so the window closes without its question. Flushing deferred
    // deletion afterwards means the editor is gone when Discard returns.
    orv::IgnoreChange = true;
    Frame(editor)->close();
    orv::IgnoreChange = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorWindowTest::Caret(orv::TEditor *editor, qsizetype start, qsizetype length)
{
    editor->EditedText->SetSelStart(start);
    editor->EditedText->SetSelLength(length);
}

void ActiveEditorWindowTest::SetUp()
{
    EditorWindowTest::SetUp();
    editor = NewWindow();
    orv::CurEditor = editor;
    orv::CurText = editor->EditedText;
}

void ActiveEditorWindowTest::TearDown()
{
    // editor is a QPointer, so it is null when the test has already closed the window.
    if (editor)
        Discard(editor);
    EditorWindowTest::TearDown();
}

void DocumentFilesTest::TearDown()
{
    // Done before the base TearDown destroys the frame, so closing the windows asks nothing.
    ForgetChanges();
    EditorWindowTest::TearDown();
}

bool DocumentFilesTest::Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray DocumentFilesTest::Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void DocumentWindowTest::SetUp()
{
    EditorWindowTest::SetUp();
    orv::ProgramDir = m_program.Path();
}

} // namespace orvtest
