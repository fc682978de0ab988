#include "editor/CloseDocuments.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "mainwindow/MainWindowServices.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>

namespace orv {

namespace {

bool IsEditorWindow(const QWidget *form)
{
    return form && FormRegistry::IsLoaded(form) && FormRegistry::Tag(form) == QLatin1String("edytor");
}

bool AnyEditorWindowLoaded()
{
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            return true;
    return false;
}

// Closes a window through its MDI frame when it has one, so that the frame goes with it; the
// window's unload handler decides whether it may close.
void Unload(QWidget *form)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void CloseCurrentDocument()
{
    QWidget *child = ActiveChildWindow();
    if (IsEditorWindow(child)) {
        SkipOnError([&] { Unload(child); });
        SkipOnError([] { DoEvents(); });
        SkipOnError([] { RefreshWindowsManager(); });
    }
    if (!AnyEditorWindowLoaded())
        SkipOnError([] { DisableToolbars(); });
}

void CloseAllDocuments()
{
    for (;;) {
        QPointer<QWidget> editor;
        for (QWidget *form : FormRegistry::Forms()) {
            DialogResult = 0;
            if (IsEditorWindow(form)) {
                editor = form;
                break;
            }
        }
        if (!editor) {
            SkipOnError([] { RefreshWindowsManager(); });
            SkipOnError([] { DisableToolbars(); });
            return;
        }
        SkipOnError([&] { Unload(editor); });
        // A window that did not acknowledge its close, or is somehow still there, ends the
        // command: it and the windows after it stay open.
        if (DialogResult != 1 || (editor && FormRegistry::IsLoaded(editor))) {
            SkipOnError([] { RefreshWindowsManager(); });
            return;
        }
    }
}

} // namespace orv
