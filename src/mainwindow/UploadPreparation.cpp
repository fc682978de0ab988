/*
 * Runs the menu command that prepares a site's files for upload. If the current editor's document
 * still needs saving, the user must confirm and the document is saved before the upload dialog
 * opens through the installed UploadPreparationDialog port. SiteUploadPreparationDialog supplies a
 * port implementation that forwards to ShowPrepareToUpload. The menu handler is registered only
 * when a port is installed.
 */
#include "mainwindow/UploadPreparation.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"
#include "platform/Port.h"
#include "platform/Prompts.h"
#include "site/PrepareToUploadDialog.h"

#include <QAction>

namespace orv {

void mn_preparetoupload_Click()
{
    // The need to save is kept as text and counts only when it equals "True".
    if (TEditor *editor = CurEditor.data(); editor && editor->NeedToBeSaved == QStringLiteral("True")) {
        const int answer = Prompts().MessageBox(QStringLiteral("Aby wykonać tę operację, dokument musi być zapisany"),
                                                MsgBox::OkCancel | MsgBox::Question,
                                                QStringLiteral("Przygotowanie do przesłania plików"));
        if (answer != MsgBox::Ok)
            return;
        // The files are prepared from the disk: a document that is still unsaved would go out
        // as it was before the changes.
        if (!SaveDocument())
            return;
    }
    // Cleared before the dialog opens, so no earlier dialog result is carried into it.
    DialogValue = QString();
    Port<UploadPreparationDialog>::InForce().ShowPrepareToUpload();
}

namespace {

class SitePrepareToUpload final : public UploadPreparationDialog
{
public:
    void ShowPrepareToUpload() override { orv::ShowPrepareToUpload(); }
};

} // namespace

UploadPreparationDialog &SiteUploadPreparationDialog()
{
    // A function-local static, so each call returns the same instance, which lives until the
    // program ends.
    static SitePrepareToUpload dialog;
    return dialog;
}

void InstallUploadPreparationCommands(CommandRegistry &commands)
{
    if (!Port<UploadPreparationDialog>::Installed())
        return;
    commands.SetMenuHandler(QStringLiteral("xmn_preparetoupload"), [](QAction *) { mn_preparetoupload_Click(); });
}

} // namespace orv
