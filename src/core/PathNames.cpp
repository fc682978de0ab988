/*
 * Splits path text at its last "/" or "\\" and finds a file's real spelling in its folder.
 * GetFileDir, GetFileName and GetFileExt all depend on LastPathSeparator's -1 for "no separator".
 * PathAsOnDisk combines them: it splits the path, picks the folder to search, tries the exact
 * name, then lists that folder and takes a case-insensitive match.
 */
#include "core/PathNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace orv {

bool IsPathSeparator(QChar ch)
{
    return ch == QLatin1Char('/') || ch == QLatin1Char('\\');
}

qsizetype LastPathSeparator(const QString &path)
{
    // lastIndexOf gives -1 for a missing character, so the maximum is -1 only when neither
    // separator occurs; "a\\b/c" gives 3.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString GetFileDir(const QString &path)
{
    const qsizetype sep = LastPathSeparator(path);
    return sep < 0 ? QString() : path.left(sep);
}

QString GetFileName(const QString &path)
{
    // With no separator, -1 + 1 = 0 keeps the whole path.
    return path.mid(LastPathSeparator(path) + 1);
}

QString GetFileExt(const QString &path)
{
    const QString name = GetFileName(path);
    // The last dot: "logo.min.gif" is a GIF picture and "utwor.v2.mid" a MIDI file.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString RemoveFileExt(const QString &path)
{
    const qsizetype nameStart = LastPathSeparator(path) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before nameStart lies in a folder; a leading dot ("/x/.rc", dot at nameStart 3) cuts
    // to "/x/".
    return dot < nameStart ? path : path.left(dot);
}

QString PathAsOnDisk(const QString &path, const QString &currentFolder)
{
    const bool hasFolder = LastPathSeparator(path) >= 0;
    const QString dir = GetFileDir(path);
    const QString name = GetFileName(path);

    QString found;
    if (!name.isEmpty()) {
        // "/a.htm" lies in the root folder, "a.htm" in the current folder.
        const QString folder = hasFolder ? QDir(currentFolder).filePath(dir.isEmpty() ? QStringLiteral("/") : dir)
                                         : currentFolder;
        const QFileInfo exact(QDir(folder).filePath(name));
        if (exact.isFile()) {
            found = name;
        } else {
            // The listing is sorted by name, so among several case variants the first in that
            // order is taken.
            const QStringList entries =
                QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString &entry : entries) {
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
    }
    // The folder part comes back even when no file matched: "d/x.htm" with nothing there gives
    // "d/".
    return hasFolder ? dir + QLatin1Char('/') + found : found;
}

} // namespace orv
