#include "styles/StyleCommands.h"

#include "core/Commands.h"
#include "core/Collation.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/Prompts.h"
#include "styles/StyleCss.h"
#include "styles/StyleInsertion.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

void InstallStyleCommands(CommandRegistry &commands)
{
    (void)commands;
}

QStringList SavedStyleNames()
{
    static const QString Extension = QStringLiteral(".stl");
    QStringList names;
    // The name maps back to its file as name + ".stl", so only that exact spelling is a style.
    const QFileInfoList entries = QDir(ProgramDir + QStringLiteral("STYLE")).entryInfoList(QDir::Files);
    for (const QFileInfo &entry : entries) {
        const QString fileName = entry.fileName();
        if (fileName.endsWith(Extension, Qt::CaseSensitive))
            names << fileName.chopped(Extension.size());
    }
    SortPolish(names);
    return names;
}

void InsertSavedStyle(const QString &styleName)
{
    ShowBusyStatus(QStringLiteral("Wstawiam styl..."));
    const QString path = StyleFilePath(styleName);
    // A name that would lead out of the style folder names no saved style either.
    if (styleName.isEmpty() || styleName.contains(u'/') || !FileExists(path)) {
        Prompts().MessageBox(QStringLiteral("Styl ") + styleName + QStringLiteral(" nie istnieje !"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        ShowReadyStatus();
        return;
    }
    InsertStyleFile(path);
    ShowReadyStatus();
}

} // namespace orv
