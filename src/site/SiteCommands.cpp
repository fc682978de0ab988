#include "site/SiteCommands.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "site/DocumentStatisticsDialog.h"

namespace orv {

void InstallSiteCommands(CommandRegistry &commands)
{
    // "O dokumencie" of the files menu and of the edit pop-up: the active document's statistics.
    const auto documentStatistics = [](QAction *) {
        DialogValue.clear();
        ShowDocumentStatistics();
    };
    commands.SetMenuHandler(QStringLiteral("xmn_docinfo"), documentStatistics);
    commands.SetMenuHandler(QStringLiteral("xmn_docinfo1"), documentStatistics);
}

} // namespace orv
