/*
 * Resolves a link written in a tag to a readable, non-empty file and classifies links by
 * extension. LinkedFilePathFrom tries the link as written, then a relative link under a given
 * folder; LinkedFilePath passes it the active document's folder, and LinkedFileExists only tests
 * that result for emptiness.
 */
#include "editor/LinkedFiles.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/TEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// A file that opens for reading and holds at least one byte.
bool ReadableNonEmpty(const QString &path)
{
    const QFileInfo info(path);
    // A directory or an empty file fails here before any open is tried.
    if (!info.isFile() || info.size() <= 0)
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

bool IsLinkedDocument(const QString &link)
{
    static const QStringList documents = {
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("shtml"),
        QStringLiteral("class"), QStringLiteral("cgi"), QStringLiteral("map"),
    };
    return documents.contains(GetFileExt(link).toLower());
}

QString LinkedFilePathFrom(const QString &folder, const QString &link)
{
    if (link.isEmpty())
        return {};
    const QString asWritten = QDir::isAbsolutePath(link) ? link : QDir(CurrentFolder()).filePath(link);
    if (ReadableNonEmpty(asWritten))
        return asWritten;
    // An absolute link has already failed as written, so no folder is tried for it.
    if (folder.isEmpty() || QDir::isAbsolutePath(link))
        return {};
    // The folder and link are joined as plain strings; nothing in the link is converted.
    const QString inFolder = WithSlash(folder) + link;
    return ReadableNonEmpty(inFolder) ? inFolder : QString();
}

QString LinkedFilePath(const QString &link)
{
    // An untitled document has no folder of its own to look in.
    return LinkedFilePathFrom(CurEditor ? GetFileDir(CurEditor->Caption()) : QString(), link);
}

bool LinkedFileExists(const QString &link)
{
    return !LinkedFilePath(link).isEmpty();
}

} // namespace orv
