#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "mainwindow/Orvan.h"
#include "platform/Folders.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));

    orv::SeedProgramDir(orv::ShippedDataDir(), orv::UserProgramDir());
    orv::ProgramDir = orv::UserProgramDir();
    orv::TempDir = orv::PrivateTempDir();
    orv::TempFile = orv::TempDir + QStringLiteral("Orvanta.tmp");
    orv::PreviewFile = orv::TempDir + QStringLiteral("Orvanta.html");
    orv::MainIni.Init(orv::ConfigDir() + QStringLiteral("Orvanta.ini"));

    orv::Orvan window;
    window.show();
    orv::ShowReadyStatus();
    return app.exec();
}
