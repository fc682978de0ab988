/*
 * Installs the handlers of the style commands, lists the saved styles of the STYLE folder, and
 * inserts a saved style at the caret after checking its name and its file.
 */
#include "styles/StyleCommands.h"

#include "core/Commands.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/Prompts.h"
#include "styles/ExtendedStyleCreatorDialog.h"
#include "styles/StyleCss.h"
#include "styles/StyleInsertion.h"
#include "styles/StyleSheetWizardDialog.h"

namespace orv {

void InstallStyleCommands(CommandRegistry &commands)
{
    InstallExtendedStyleCommands(commands);
    InstallSimpleStyleCommands(commands);
}

QStringList SavedStyleNames()
{
    return SavedFileNames(ProgramDir + QStringLiteral("STYLE"), QStringLiteral(".stl"));
}

void InsertSavedStyle(const QString &styleName)
{
    ShowBusyStatus(QStringLiteral("Wstawiam styl..."));
    const QString path = StyleFilePath(styleName);
    // A name that would lead out of the style folder names no saved style either.
    if (styleName.isEmpty() || styleName.contains(u'/') || !FileExists(path)) {
        Prompts().MessageBox(QStringLiteral("Styl ") + styleName + QStringLiteral(" nie istnieje !"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        // Restoring the ready status on refusal too keeps the busy text from staying in the status
        // bar.
        ShowReadyStatus();
        return;
    }
    // Only the path built from the checked name is passed on to the insertion.
    InsertStyleFile(path);
    ShowReadyStatus();
}

} // namespace orv
