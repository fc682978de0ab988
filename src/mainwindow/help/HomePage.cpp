/*
 * Works out where the program's home page lies and opens it in the browser the settings name, and
 * gives the menu command "xmn_aboutinternet" that action. The program folder is tried first, then
 * the shipped data folder.
 */
#include "mainwindow/help/HomePage.h"

#include "core/Commands.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "mainwindow/preview/PreviewBrowsers.h"
#include "platform/Folders.h"

#include <QAction>
#include <QUrl>

namespace orv {

QString HomePagePath()
{
    static const QString page = QStringLiteral("HomePage/index.html");
    const QString own = WithSlash(ProgramDir) + page;
    if (FileExists(own))
        return own;
    // A program folder named in the settings need not hold the files shipped later.
    const QString shipped = ShippedDataDir() + page;
    // When neither copy exists, the program folder's path is still returned, so the browser is
    // given that path rather than an empty one.
    return FileExists(shipped) ? shipped : own;
}

void ShowHomePage()
{
    const QString page = HomePagePath();
    ShowInBrowser(MainIni.GetSubItemValue(QStringLiteral("Browser"), QStringLiteral("Current")),
                  [page]() -> std::optional<BrowserTarget> { return BrowserTarget{page, QUrl::fromLocalFile(page)}; });
}

void InstallHomePageCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_aboutinternet"), [](QAction *) { ShowHomePage(); });
}

} // namespace orv
