/*
 * Starts the main window through MDIForm_Load and takes the current editor. TearDown marks that
 * editor unchanged before destroying the window and clearing the main window services.
 */
#include "StartedProgramFixture.h"

#include <QMouseEvent>

namespace orvtest {

void StartedProgramTest::StartProgram()
{
    // The About box of the first activation is not part of these tests.
    orv::Activated = true;
    window = std::make_unique<orv::Orvan>();
    window->show();
    orv::MDIForm_Load(*window, {});
}

void StartedProgramTest::TakeEditor()
{
    editor = orv::CurEditor.data();
    ASSERT_TRUE(editor);
}

void StartedProgramTest::TearDown()
{
    // editor is a QPointer, null when the window has already gone, so only a live editor is marked
    // unchanged.
    if (editor) {
        editor->EditedText->SetTextModified(false);
        editor->NeedToBeSaved = QStringLiteral("False");
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    orv::SetMainWindowServices(nullptr);
}

void StartedProgramTest::Mouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button)
{
    // The event lands at (2, 2) in the widget's coordinates, and its global position is mapped
    // from that same point.
    const QPointF at(2, 2);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace orvtest
