#include "database/reader/Backends.h"

#include <QFileInfo>

namespace orv {

std::unique_ptr<Database> OpenDatabaseInProcess(const QString &name, const QString &connect)
{
    if (connect.isEmpty())
        return OpenAccessDatabase(name);
    switch (SourceKindOf(connect)) {
    case SourceKind::Access:
        return OpenAccessDatabase(name);
    case SourceKind::Excel:
        return OpenExcelDatabase(name);
    case SourceKind::Folder:
        break;
    }
    if (!QFileInfo(name).isDir())
        throw OrvError(QStringLiteral("Nie można otworzyć folderu %1").arg(name), DbCannotOpenFile);
    if (connect.startsWith(QLatin1String("Paradox"), Qt::CaseInsensitive))
        return OpenParadoxFolder(name);
    return OpenDbfFolder(name);
}

} // namespace orv
