#include "mainwindow/filemanager/PictureLibrary.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

QString LibraryFolder()
{
    return ProgramDir + QStringLiteral("Biblioteka/");
}

const QString RootSection = QStringLiteral("Root");

} // namespace

bool IsChooserPicture(const QString &fileName)
{
    const QString lower = fileName.toLower();
    return lower.endsWith(QStringLiteral(".gif")) || lower.endsWith(QStringLiteral(".jpg"));
}

QStringList ChooserPictures(const QString &folder)
{
    QStringList pictures;
    const QDir dir(folder);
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

QString PictureGroupFile(const QString &group)
{
    return LibraryFolder() + group + QStringLiteral(".grf");
}

bool NewPictureGroup(const QString &group)
{
    if (group.isEmpty() || !CheckNameAllowed(group))
        return false;
    const QString path = PictureGroupFile(group);
    if (QFileInfo::exists(path)) {
        ShowError(QStringLiteral("Grupa ") + group + QStringLiteral(" już istnieje !"));
        return false;
    }
    QDir().mkpath(LibraryFolder());
    INIFile file;
    file.Init(path);
    return file.CreateFile();
}

int AddPictureToGroup(const QString &group, const QString &picture)
{
    if (group.isEmpty() || !IsAllowedName(group))
        return 0;
    QDir().mkpath(LibraryFolder());
    INIFile file;
    file.Init(PictureGroupFile(group));
    if (!QFileInfo::exists(PictureGroupFile(group)))
        file.CreateFile();
    const int n = file.GetSubItemValue(RootSection, QStringLiteral("Items")).toInt() + 1;
    file.SetSubItemValue(RootSection, QStringLiteral("Item") + QString::number(n), picture);
    file.SetSubItemValue(RootSection, QStringLiteral("Items"), QString::number(n));
    return n;
}

QStringList PictureGroupItems(const QString &group)
{
    if (group.isEmpty() || !IsAllowedName(group) || !QFileInfo::exists(PictureGroupFile(group)))
        return {};
    INIFile file;
    file.Init(PictureGroupFile(group));
    // Only the pictures the file holds: Items is a claim of the file, and a huge one must not
    // make millions of empty entries, one read of the file each.
    const int count = file.GetSubItemValue(RootSection, QStringLiteral("Items")).toInt();
    return file.NumberedSubItemValues(RootSection, QStringLiteral("Item"), count);
}

QStringList PictureGroups()
{
    QStringList groups;
    const QDir dir(LibraryFolder());
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.grf")}, QDir::Files))
        groups << info.completeBaseName();
    SortPolish(groups);
    return groups;
}

} // namespace orv
