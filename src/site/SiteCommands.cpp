#include "site/SiteCommands.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "site/DocumentStatisticsDialog.h"
#include "site/FtpSendDialog.h"
#include "site/RemoteFileDialog.h"
#include "site/SiteCaptureDialog.h"
#include "site/VerifyLinksDialog.h"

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
    // "Otwórz zdalnie...": a page from the Internet in a new untitled window.
    commands.SetMenuHandler(QStringLiteral("mn_openremote"), [](QAction *) { mn_openremote_Click(); });
    // "&Kopiuj witrynę": the site capture, one dialog shown without waiting.
    commands.SetMenuHandler(QStringLiteral("mn_CopySite"), [](QAction *) { mn_CopySite_Click(); });
    // "&Aktualność odnośników": the outside links of the active document.
    commands.SetMenuHandler(QStringLiteral("mn_verifylinks"), [](QAction *) {
        DialogValue = QStringLiteral("*");
        ShowVerifyLinks();
    });
    // "&Wyślij plik na serwer...": files queued for one of the stored FTP servers.
    commands.SetMenuHandler(QStringLiteral("xmn_ftpclient"), [](QAction *) { xmn_ftpclient_Click(); });
}

} // namespace orv
