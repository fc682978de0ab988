/*
 * Resolves a file name typed in the file information dialog to an existing file, and builds the
 * inserted text from that file's size and modification time. FileInfoFile is the lookup that both
 * the preview and the dialog's check before inserting rely on.
 */
#include "tags/FileInfo.h"

#include "core/DateFormat.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/TEditor.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

QStringList FileInfoDateFormats()
{
    return {
        QStringLiteral("DD/MM/YY HH:MM:SS"),
        QStringLiteral("DD/MM/YY"),
        QStringLiteral("DD/MMMM/YY HH:MM:SS"),
        QStringLiteral("DD/MMMM/YY"),
        QStringLiteral("DD/MMMM/YYYY HH:MM:SS"),
        QStringLiteral("DD/MMMM/YYYY"),
    };
}

QString FileInfoFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(name))
        return FileExists(name) ? name : QString();
    QStringList folders;
    // Without an editor window, or when GetFileDir yields an empty folder, only the current folder
    // is tried. A document folder equal to the current folder is simply tried twice.
    const QString documentFolder = CurEditor ? GetFileDir(CurEditor->Caption()) : QString();
    if (!documentFolder.isEmpty())
        folders << documentFolder;
    folders << CurrentFolder();
    for (const QString &folder : folders) {
        const QString file = WithSlash(folder) + name;
        if (FileExists(file))
            return file;
    }
    return QString();
}

QString FileInfoPreview(const QString &name, bool withSize, bool withDate, const QString &format)
{
    const QString file = FileInfoFile(name);
    if (file.isEmpty())
        return QString();
    const QFileInfo info(file);
    QString preview;
    // With neither box checked the result is empty even for an existing file; with only the size
    // it ends in the blank.
    if (withSize)
        preview += FormatFileSize(static_cast<float>(info.size())) + u' ';
    if (withDate)
        preview += FormatDateTime(info.lastModified(), format);
    return preview;
}

} // namespace orv
