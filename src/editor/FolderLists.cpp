/*
 * Keeps folder and file listings read from disk. Both lists check a path through existingFolder.
 * It turns backslashes into slashes, puts the current folder in front of a relative path, and
 * throws error 76 when no directory exists there. The stored path is replaced only after that
 * check passes, so a failed SetPath leaves the list as it was. Refresh clears the entries and
 * reads them again each time.
 */
#include "editor/FolderLists.h"

#include "core/Collation.h"
#include "core/SharedState.h"
#include "platform/OrvError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orv {
namespace {

// The existing folder a path names, absolute and clean; a path error when there is none.
QString existingFolder(const QString &path)
{
    QString folder = path;
    folder.replace(u'\\', u'/');
    if (QDir::isRelativePath(folder))
        folder = CurrentFolder() + folder;
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        throw OrvError(QStringLiteral("Nie znaleziono ścieżki: ") + path, 76);
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

void SubfolderList::SetPath(const QString &path)
{
    const QString folder = existingFolder(path);
    // The comparison is made before m_path is overwritten, so OnChange fires only for a different
    // folder. Refresh still runs for the same folder, picking up changes on disk.
    const bool changed = folder != m_path;
    m_path = folder;
    Refresh();
    if (changed && OnChange)
        OnChange();
}

void SubfolderList::Refresh()
{
    m_entries.clear();
    if (m_path.isEmpty())
        return;
    const QDir dir(m_path);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    SortPolish(names);
    for (const QString &name : names)
        m_entries.append(dir.filePath(name));
}

void FileNameList::SetPath(const QString &path)
{
    m_path = existingFolder(path);
    Refresh();
}

void FileNameList::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
    Refresh();
}

void FileNameList::Refresh()
{
    m_entries.clear();
    if (m_path.isEmpty())
        return;
    QStringList patterns;
    // Empty parts are skipped, so an empty pattern builds no matchers and the list stays empty.
    // "*.gif; *.JPG" gives "*.gif" and "*.JPG".
    for (const QString &part : m_pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        // As a wildcard, "*.*" would need a dot and would miss a file such as "README". Mapping it
        // to "*" matches every file.
        patterns.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    QList<QRegularExpression> matchers;
    for (const QString &pattern : patterns)
        matchers.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption));
    const QStringList names = QDir(m_path).entryList(QDir::Files);
    for (const QString &name : names) {
        for (const QRegularExpression &matcher : matchers) {
            if (matcher.match(name).hasMatch()) {
                m_entries.append(name);
                // Stopping at the first matching pattern adds a file named by two patterns only
                // once.
                break;
            }
        }
    }
    SortPolish(m_entries);
}

} // namespace orv
