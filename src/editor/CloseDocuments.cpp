/*
 * Closes editor windows, those whose registry tag is "edytor", one at a time through UnloadWindow.
 * Each close may be refused. Afterwards the window tabs are rebuilt and the document toolbars
 * disabled when no editor window remains.
 */
#include "editor/CloseDocuments.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/MainWindowServices.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"

#include <QPointer>

namespace orv {

namespace {

bool IsEditorWindow(const QWidget *form)
{
    return form && FormRegistry::IsLoaded(form) && FormRegistry::Tag(form) == QLatin1String("edytor");
}

} // namespace

void CloseCurrentDocument()
{
    QWidget *child = ActiveChildWindow();
    if (IsEditorWindow(child)) {
        SkipOnError([&] { UnloadWindow(child); });
        SkipOnError([] { DoEvents(); });
        SkipOnError([] { RefreshWindowsManager(); });
    }
    if (!IsEditorOpen())
        SkipOnError([] { DisableToolbars(); });
}

void CloseAllDocuments()
{
    for (;;) {
        QPointer<QWidget> editor;
        // Forms() is read again on every pass because each unload changes it. DialogResult is
        // cleared to 0 before the unload, so only the closing window can set it to 1.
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
        SkipOnError([&] { UnloadWindow(editor); });
        // A window that did not acknowledge its close, or is somehow still there, ends the
        // command: it and the windows after it stay open.
        if (DialogResult != 1 || (editor && FormRegistry::IsLoaded(editor))) {
            SkipOnError([] { RefreshWindowsManager(); });
            return;
        }
    }
}

} // namespace orv
