/*
 * Holds the chooser's window-free helpers: a case-insensitive .gif/.jpg name test, a folder
 * listing filtered by that test, and the preview caption.
 */
#include "mainwindow/filemanager/PictureLibrary.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"

#include <QDir>

namespace orv {

bool IsChooserPicture(const QString &fileName)
{
    const QString lower = fileName.toLower();
    return lower.endsWith(QStringLiteral(".gif")) || lower.endsWith(QStringLiteral(".jpg"));
}

QStringList ChooserPictures(const QString &folder)
{
    QStringList pictures;
    const QDir dir(folder);
    // Hidden files are included, and the names come sorted ignoring case.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (IsChooserPicture(name))
            pictures << name;
    return pictures;
}

QString PictureCaption(int width, int height, float size)
{
    return QStringLiteral("Grafika (") + NumToStr(width) + u'x' + NumToStr(height) + QStringLiteral("  ")
           + FormatFileSize(size) + u')';
}

} // namespace orv
