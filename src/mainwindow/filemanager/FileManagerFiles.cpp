#include "mainwindow/filemanager/FileManagerFiles.h"

#include "core/AnsiText.h"
#include "core/FileFaults.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/PictureFiles.h"
#include "core/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace orv {

QString FileInfoStatusText(const QString &fullPath)
{
    const QFileInfo file(fullPath);
    // A file removed behind the list's back: measuring it would report a read error (or a
    // size of nothing) for a file the user cannot see any more.
    if (!file.isFile())
        return QString();
    if (IsImageFileExt(fullPath)) {
        const PictureInfo info = PictureInfoOf(fullPath);
        return QStringLiteral("Grafika (") + NumToStr(info.Width) + QLatin1Char('x') + NumToStr(info.Height) +
               QStringLiteral("  ") + FormatFileSize(info.FileSize) + QLatin1Char(')');
    }
    return QStringLiteral("Plik (") + FormatFileSize(static_cast<float>(file.size())) + QLatin1Char(')');
}

FileOpenKind FileOpenKindOf(const QString &fullPath)
{
    if (GetFileExt(fullPath).toLower() == QLatin1String("mid"))
        return FileOpenKind::PlayMidi;
    if (IsEditableFileExt(fullPath))
        return FileOpenKind::OpenDocument;
    return FileOpenKind::Nothing;
}

bool CopyFileTo(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile())
        return false;
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return !FileRefusal(FileUse::Read, source);
    if (!to.exists() && !to.isSymLink())
        return CopyFileOnce(source, target) == CopyResult::Copied;
    // The user agreed to replace the target: its bytes give way to the source's.
    if (to.isDir())
        return false;
    const std::optional<QByteArray> bytes = ReadFileBytes(source);
    return bytes && WriteFileAtomic(target, *bytes);
}

bool RenameFileInFolder(const QString &folder, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || newName.isEmpty())
        return false;
    const QString from = WithSlash(folder) + oldName;
    const QString to = WithSlash(folder) + newName;
    // Renaming changes the folder: both names must be free to change there.
    if (FileRefusal(FileUse::Write, from) || FileRefusal(FileUse::Write, to))
        return false;
    // QFile::rename never replaces an existing file of the new name.
    return QFile::rename(from, to);
}

QMimeData *FileDragMimeData(const QString &fullPath)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(GetPathAsOnDisk(fullPath))});
    return data;
}

} // namespace orv
