/*
 * Path, file and name helpers that build on PathNames and resolve relative paths against the
 * program's CurrentFolder rather than the process's working directory. Files are read and written
 * whole in Windows-1250, and writes go through a temporary file. Temporary files named in shared
 * state (TempFile, TempDir, PreviewFile) are removed here. Names the user types are checked before
 * they become file or folder names, with an error shown when they are refused.
 */
#include "core/PathUtils.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"
#include "platform/Folders.h"
#include "platform/OrvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {
namespace {

// Where a folder named in a path lies: relative folders are taken from the program's own
// current folder, never from the process's working directory.
QString resolveFolder(const QString &folder)
{
    return QDir(CurrentFolder()).filePath(folder);
}

// The path by which IsSameFile compares: canonical when something is there, else absolute and
// cleaned.
QString comparablePath(const QString &path)
{
    const QFileInfo info(resolveFolder(path));
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty when nothing exists at the path, so a file not yet created still
    // compares by its cleaned absolute path.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void removeFileIfAny(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A symbolic link is removed as a link, even a dangling one; a folder is never removed.
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
}

} // namespace

QString GetPathAsOnDisk(const QString &path)
{
    return PathAsOnDisk(path, CurrentFolder());
}

QString GetUrlPath(const QString &url)
{
    QString rest = url;
    const qsizetype slashes = rest.indexOf(QLatin1String("//"));
    if (slashes >= 0)
        rest = rest.mid(slashes + 2);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        rest = rest.mid(slash + 1);
    return rest;
}

QString GetWindowsDir()
{
    QString dir = ConfigDir();
    // The size check keeps a lone "/" so that a root folder does not become "".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

bool IsLocalAnchor(const QString &link)
{
    return link.startsWith(QLatin1Char('#'));
}

bool IsEditableFileExt(const QString &path)
{
    static const QStringList editable = {
        QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("shtm"), QStringLiteral("cgi"),
        QStringLiteral("txt"), QStringLiteral("map"),  QStringLiteral("cdf"),
    };
    return editable.contains(GetFileExt(path).toLower());
}

bool IsImageFileExt(const QString &path)
{
    const QString ext = GetFileExt(path).toLower();
    return ext == QLatin1String("jpg") || ext == QLatin1String("gif");
}

bool LooksLikeUrl(const QString &text)
{
    // Any colon is enough, so "mailto:x" and "C:x" both count, as does "a.b.c".
    return text.contains(QLatin1Char(':')) || text.contains(QLatin1String("//"))
        || text.count(QLatin1Char('.')) > 1;
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return comparablePath(a) == comparablePath(b);
}

QString RelativeBaseFolder(const QString &documentPath)
{
    QString folder = GetFileDir(documentPath);
    // An empty folder with a separator means a root path like "/a.htm"; without one the name is
    // untitled and takes the current folder.
    if (folder.isEmpty())
        folder = LastPathSeparator(documentPath) >= 0 ? QStringLiteral("/") : CurrentFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString MakeRelativePathFrom(const QString &filePath, const QString &documentPath)
{
    QString file = GetPathAsOnDisk(filePath);
    const QString folder = RelativeBaseFolder(documentPath);

    // The file system is case-sensitive: a folder that differs in case is another folder.
    if (file.startsWith(folder))
        file = file.mid(folder.size());
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return file;
}

QString ReadWholeFile(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // A missing or unreadable file gives no bytes and so "".
    return bytes ? DecodeCp1250(*bytes) : QString();
}

bool WriteWholeFile(const QString &path, const QString &text)
{
    // Nothing is lost: a character Windows-1250 lacks is written as its HTML reference.
    return WriteFileAtomic(path, EncodeCp1250WithReferences(text));
}

void CreateDirPath(const QString &path)
{
    // Each separator ends a prefix, shortest first, so a parent folder is made before its child:
    // "/a/b/" visits "/", "/a/" and "/a/b/".
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!IsPathSeparator(path.at(i)))
            continue;
        QString folder = path.left(i + 1);
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // cleanPath drops the final "/" and resolves "." and "..".
        const QString target = QDir::cleanPath(resolveFolder(folder));
        if (!QFileInfo(target).isDir())
            QDir().mkdir(target);
    }
}

void DeleteTempFiles()
{
    removeFileIfAny(TempFile);
    if (!TempDir.isEmpty()) {
        // TempDir may be set with or without a final "/".
        const QString dir = TempDir.endsWith(QLatin1Char('/')) ? TempDir : TempDir + QLatin1Char('/');
        removeFileIfAny(dir + QStringLiteral("OrvantaN.tmp"));
        removeFileIfAny(dir + QStringLiteral("OrvantaE.tmp"));
    }
    removeFileIfAny(PreviewFile);
}

void DeleteTempFile()
{
    removeFileIfAny(TempFile);
}

bool IsAllowedName(const QString &name)
{
    // Any ".." inside the name is refused, so "a..b" fails as well as "..".
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (QChar ch : name) {
        // Control characters such as tab or line feed are refused, along with both separators.
        if (IsPathSeparator(ch) || ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool CheckNameAllowed(const QString &name)
{
    if (IsAllowedName(name))
        return true;
    ShowError(QStringLiteral("Nazwa zawiera niedozwolone znaki."));
    return false;
}

} // namespace orv
