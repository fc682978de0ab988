#include "mainwindow/PanelsIcons.h"

#include <QFile>

// Q_INIT_RESOURCE declares the resource's initialiser in the scope it is used in, so it has to
// be called outside the program's namespace.
static void InitOrvantaIcons()
{
    Q_INIT_RESOURCE(Icons);
}

namespace orv {

void InitIconResources()
{
    static const bool initialised = [] {
        InitOrvantaIcons();
        return true;
    }();
    Q_UNUSED(initialised);
}

QIcon ProgramIcon(const QString &name)
{
    InitIconResources();
    const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".png");
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace orv
