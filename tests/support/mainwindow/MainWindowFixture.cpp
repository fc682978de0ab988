/*
 * Shows the program's main window on a configuration in the test's folder, makes document windows
 * in it and finds menu actions by name. TearDown closes every document window with IgnoreChange
 * set before destroying the window.
 */
#include "MainWindowFixture.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "mainwindow/MenuBar.h"

#include <QCoreApplication>
#include <QMdiArea>

namespace orvtest {

void MainWindowTest::SetUp()
{
    orv::MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
    // What the commands write into the program folder (a table wizard's working file) stays in
    // the test's own folder.
    orv::ProgramDir = m_folder.Path();
    m_orvan = std::make_unique<orv::Orvan>();
    m_orvan->show();
    m_orvan->activateWindow();
    QCoreApplication::processEvents();
}

void MainWindowTest::TearDown()
{
    // Set only around the closing, so no window asks about unsaved changes.
    orv::IgnoreChange = true;
    m_orvan->MdiArea()->closeAllSubWindows();
    orv::IgnoreChange = false;
    m_orvan.reset();
    // Flushes the deferred deletions so the windows are gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

orv::TEditor *MainWindowTest::NewDocument(const QString &text)
{
    orv::CreateNewDocumentWindow();
    // The new window's editor is taken from CurEditor right after it is created.
    orv::TEditor *editor = orv::CurEditor.data();
    editor->EditedText->SetText(text);
    QCoreApplication::processEvents();
    return editor;
}

QAction *MainWindowTest::Item(const char *name) const
{
    return orv::MenuBarController::For(m_orvan.get())->Action(QString::fromUtf8(name));
}

} // namespace orvtest
