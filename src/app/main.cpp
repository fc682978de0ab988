#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    orv::Orvan window;
    orv::MDIForm_Load(window, QApplication::arguments().mid(1));
    window.show();
    return app.exec();
}
