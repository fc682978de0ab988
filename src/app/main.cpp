#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "mainwindow/FirstStart.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "platform/Folders.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    orv::SeedProgramDir(orv::ShippedDataDir(), orv::UserProgramDir());
    orv::MainIni.Init(orv::ConfigDir() + QStringLiteral("Orvanta.ini"));
    QString programDir = orv::MainIni.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"));
    if (programDir.isEmpty())
        programDir = orv::UserProgramDir();
    if (!programDir.endsWith(QLatin1Char('/')))
        programDir += QLatin1Char('/');
    orv::ProgramDir = programDir;
    orv::TempDir = orv::PrivateTempDir();
    orv::TempFile = orv::TempDir + QStringLiteral("Orvanta.tmp");
    orv::PreviewFile = orv::TempDir + QStringLiteral("Orvanta.html");

    orv::Orvan window;
    window.show();
    orv::InitRegistry();
    orv::CreateProgramDirs();
    orv::ShowBusyStatus(QStringLiteral("Ładuje parametry pasków narzędzi..."));
    window.Toolbars()->SetToolBars();
    window.Toolbars()->RestoreToolbarLayout();
    window.Toolbars()->EnableToolbars();
    window.Toolbars()->SetHtmlMode();
    orv::LoadColorSettings();
    orv::CreateNewDocumentWindow();
    orv::RegisterEditVerb();
    orv::ShowReadyStatus();
    return app.exec();
}
