/*
 * Finds the local file a page's reference names even when the reference uses backslashes or a
 * different letter case, remembers which files a tool has already met, turns a link into a row
 * relative to a list's folder, and guesses what an extensionless file holds from its first bytes.
 * ResolveLocalFile walks the reference one folder at a time through LocalFilesFolderEntry and only
 * falls back to that walk when the exact path is missing.
 */
#include "site/LocalFiles.h"

#include "core/PathUtils.h"
#include "core/ProjectEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace orv {

namespace {

// The folder entry below `folder` named `name` in any letter case; the exact name first.
QString LocalFilesFolderEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact spelling wins, so a folder named as written is used even when another folder
    // differs from it only in case.
    if (QFileInfo(dir.filePath(name)).isDir())
        return name;
    const QStringList entries =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString ResolveLocalFile(const QString &folder, const QString &reference)
{
    QString relative = reference;
    // Backslashes become slashes before anything else, so "img\Logo.GIF" is split like
    // "img/Logo.GIF".
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty())
        return {};
    const QString exact = folder.isEmpty() ? relative : WithSlash(folder) + relative;
    if (FileExists(exact))
        return exact;

    // Walk down from the folder, each step spelled as the disk spells it.
    QStringList parts = relative.split(QLatin1Char('/'));
    const QString name = parts.takeLast();
    QString current = folder;
    if (current.isEmpty())
        current = relative.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u".")
            continue;
        // ".." is kept as written rather than matched, so the walk can climb above the folder; one
        // unmatched step ends the search with "".
        const QString entry = part == u".." ? part : LocalFilesFolderEntry(current, part);
        if (entry.isEmpty())
            return {};
        current = WithSlash(current) + entry;
    }
    if (name.isEmpty())
        return {};
    // The last part is spelled through GetPathAsOnDisk, and the result counts only if it ends in a
    // file name and that file exists.
    const QString onDisk = GetPathAsOnDisk(WithSlash(current) + name);
    if (GetFileName(onDisk).isEmpty() || !FileExists(onDisk))
        return {};
    return onDisk;
}

bool MetFiles::First(const QString &path)
{
    // Paths are compared after cleanPath, so "a/./b.gif", "a//b.gif" and "x/../a/b.gif" all count
    // as the same file as "a/b.gif".
    const QString key = QDir::cleanPath(path);
    if (m_met.contains(key))
        return false;
    m_met.insert(key);
    return true;
}

QString ReferenceRow(const QString &pageRow, const QString &reference)
{
    const QString folder = GetFileDir(pageRow);
    // For example, the page row "sub/b.html" and the reference "../a.gif" give "sub/../a.gif",
    // which cleans to "a.gif".
    return folder.isEmpty() ? reference : QDir::cleanPath(folder + QLatin1Char('/') + ProjectEntrySlashes(reference));
}

ContentKind ContentKindOf(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ContentKind::Other;
    // Only the first 512 bytes are examined, and a shorter file is judged on what it has.
    const QByteArray head = file.read(512);
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a") || head.startsWith("\x89PNG\r\n\x1a\n")
        || head.startsWith("\xff\xd8\xff"))
        return ContentKind::Picture;
    // A UTF-8 byte order mark is skipped before the blanks. For example, "\xef\xbb\xbf  <!DOCTYPE"
    // leaves `at` at 5, on "<" followed by "!", which makes it a Page.
    qsizetype at = head.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (at < head.size() && QByteArrayView(" \t\r\n\f").contains(head[at]))
        ++at;
    // The check needs the byte after "<" to lie inside `head`, so a "<" that is the last byte read
    // gives Other.
    if (at + 1 < head.size() && head[at] == '<') {
        const char next = head[at + 1];
        if (next == '!' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))
            return ContentKind::Page;
    }
    return ContentKind::Other;
}

} // namespace orv
