/*
 * Keeps the preview file beside the document and remembers, in one process-wide record, which file
 * the last preview wrote, with its size and time. WritePreviewFile deletes that previous file if
 * it is unchanged, picks a free name, saves the editor text into PreviewFile and records the
 * result. IsOwnFile compares against the record, so a foreign file of the same name is never
 * removed. PreviewTarget and PreviewTargetUrl turn PreviewFile or AlwaysViewFile into what a
 * browser is given.
 */
#include "mainwindow/preview/PreviewFile.h"

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace orv {
namespace {

// The file the last preview wrote, as it was when written.
struct OwnFile
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
};

OwnFile &Own()
{
    // One record per process, shared by every function here; an empty path means no file is known.
    static OwnFile own;
    return own;
}

bool IsOwnFile(const QString &path)
{
    const OwnFile &own = Own();
    if (own.path.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (QFileInfo(own.path).absoluteFilePath() != info.absoluteFilePath())
        return false;
    // A file written over ours since (the user saved a page under that name) is no longer ours.
    return info.exists() && info.size() == own.size && info.lastModified() == own.modified;
}

void RememberOwnFile(const QString &path)
{
    const QFileInfo info(path);
    Own() = OwnFile{info.absoluteFilePath(), info.size(), info.lastModified()};
}

} // namespace

QString PreviewFolderFor(const QString &documentPath)
{
    const QString folder = QFileInfo(documentPath).isAbsolute() ? GetFileDir(documentPath) : QString();
    if (!folder.isEmpty())
        return WithSlash(folder);
    const QString current = CurrentFolder();
    if (!current.isEmpty())
        return WithSlash(current);
    return WithSlash(TempDir.isEmpty() ? QDir::tempPath() : TempDir);
}

QString ChoosePreviewPath(const QString &folder)
{
    const QString base = WithSlash(folder);
    QString path = base + QStringLiteral("Orvanta.html");
    // Our own unchanged file counts as free and is written over. Example: with the user's
    // Orvanta.html present and no Orvanta-2.html, the result is Orvanta-2.html.
    for (int n = 2; QFileInfo::exists(path) && !IsOwnFile(path); ++n)
        path = base + QStringLiteral("Orvanta-%1.html").arg(n);
    return path;
}

void DeleteOwnPreviewFile()
{
    if (IsOwnFile(PreviewFile))
        QFile::remove(PreviewFile);
    // The record is cleared even when the file was foreign or already gone, so a later call never
    // deletes by an outdated record.
    Own() = OwnFile{};
}

void ReleaseForeignPreviewFile()
{
    if (PreviewFile.isEmpty() || IsOwnFile(PreviewFile))
        return;
    const QString temp = TempDir.isEmpty() ? QString() : QFileInfo(TempDir).absoluteFilePath();
    if (!temp.isEmpty() && QFileInfo(PreviewFile).absolutePath() == QDir::cleanPath(temp))
        return;
    PreviewFile.clear();
}

bool WritePreviewFile()
{
    auto *editor = qobject_cast<TEditor *>(ActiveChildWindow());
    if (!editor)
        return false;
    // Deleting before choosing frees the old name: an unchanged own file is removed and its name
    // reused, while a changed one is kept and skipped.
    DeleteOwnPreviewFile();
    PreviewFile = ChoosePreviewPath(PreviewFolderFor(editor->Caption()));
    // On failure PreviewFile already names the new path, but nothing is recorded, so no later call
    // deletes that path.
    if (!SaveTextToFile())
        return false;
    RememberOwnFile(PreviewFile);
    return true;
}

bool PreparePreviewTarget()
{
    if (!qobject_cast<TEditor *>(ActiveChildWindow()))
        return true;
    return WritePreviewFile() || !AlwaysViewFile.isEmpty();
}

QString PreviewTarget()
{
    if (AlwaysViewFile.isEmpty())
        return PreviewFile;
    if (QFileInfo(AlwaysViewFile).isAbsolute())
        return AlwaysViewFile;
    // An address ("http://...", "file:///...") is given as it is.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(AlwaysViewFile).hasMatch())
        return AlwaysViewFile;
    // Example: with the preview file in "/site/a", "../index.html" becomes "/site/index.html".
    return QDir::cleanPath(GetFileDir(PreviewFile) + u'/' + AlwaysViewFile);
}

QUrl PreviewTargetUrl()
{
    const QString target = PreviewTarget();
    if (!QFileInfo(target).isAbsolute()) {
        const QUrl address(target);
        if (address.isValid() && !address.scheme().isEmpty())
            return address;
    }
    return QUrl::fromLocalFile(target);
}

void ForgetOwnPreviewFile()
{
    Own() = OwnFile{};
}

} // namespace orv
