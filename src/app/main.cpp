#include "mainwindow/Orvan.h"
#include "mainwindow/PanelsIcons.h"
#include "mainwindow/StartUp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // No OpenGL here: the internal preview's web engine, the only part that draws with it, sets
    // up its shared drawing context when the first preview loads it (mainwindow/preview/WebView.h).
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setWindowIcon(orv::ProgramIcon(QStringLiteral("text-html")));

    // The program speaks Polish whatever the system's language: Qt's own dialogs too (file,
    // colour and font choosers), when Qt's Polish translation is installed.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QTranslator qtPolish;
    if (qtPolish.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtPolish);

    orv::Orvan window;
    orv::MDIForm_Load(window, QApplication::arguments().mid(1));
    window.show();
    return app.exec();
}
