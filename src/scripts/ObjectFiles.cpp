#include "scripts/ObjectFiles.h"

#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace orv {

namespace {

const QString kCount = QStringLiteral("Count");

QString ItemKey(qsizetype number)
{
    return QStringLiteral("Item") + QString::number(number);
}

INIFile ObjectIni(const QString &object)
{
    INIFile ini;
    ini.Init(ObjectFilePath(object));
    return ini;
}

// The number the Count value starts with; none, or a negative one, is 0.
qsizetype CountOf(const INIFile &ini, ObjectMemberKind kind)
{
    const double count = std::floor(Val(ini.GetSubItemValue(ObjectSectionName(kind), kCount)));
    return count > 0 && count < 2147483647.0 ? static_cast<qsizetype>(count) : 0;
}

void ReportUnwritten(const INIFile &ini)
{
    QString message = QStringLiteral("Nie można zapisać pliku ") + ini.IniPath() + QStringLiteral(" !");
    if (!ini.LastError().isEmpty())
        message += NL + ini.LastError();
    ShowError(message);
}

} // namespace

QString ObjectSectionName(ObjectMemberKind kind)
{
    switch (kind) {
    case ObjectMemberKind::Properties:
        return QStringLiteral("Properties");
    case ObjectMemberKind::Methods:
        return QStringLiteral("Methods");
    case ObjectMemberKind::Events:
        break;
    }
    return QStringLiteral("Events");
}

QString ObjectFolder()
{
    return ProgramDir + QStringLiteral("OBJEKTY/");
}

QString ObjectFilePath(const QString &name)
{
    return ObjectFolder() + name + QStringLiteral(".obj");
}

QStringList ObjectNames()
{
    QStringList names;
    const QDir folder(ObjectFolder());
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.obj")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        // The pattern matches without regard to case on some systems; the path of an object
        // is its name + ".obj" exactly, so only such files are objects.
        if (file.fileName().endsWith(QStringLiteral(".obj")))
            names.append(RemoveFileExt(file.fileName()));
    }
    return names;
}

QStringList ObjectMembers(const QString &object, ObjectMemberKind kind)
{
    const INIFile ini = ObjectIni(object);
    const QString section = ObjectSectionName(kind);
    const qsizetype count = CountOf(ini, kind);
    if (count == 0)
        return {};
    // Only the members the file holds: a count above them (a hand-edited file) names no empty
    // members, and a member added after such a count is listed however far its number lies
    // from the others.
    return ini.NumberedSubItemValues(section, QStringLiteral("Item"), count);
}

bool CreateObjectFile(const QString &object)
{
    INIFile ini = ObjectIni(object);
    // The folder is not made at start-up; a program folder without it gets it with its first
    // object.
    QDir().mkpath(ObjectFolder());
    if (ini.CreateFile() && FileExists(ini.IniPath()))
        return true;
    ReportUnwritten(ini);
    return false;
}

bool AddObjectMember(const QString &object, ObjectMemberKind kind, const QString &member)
{
    INIFile ini = ObjectIni(object);
    const QString section = ObjectSectionName(kind);
    const QString oldCount = ini.GetSubItemValue(section, kCount);
    const qsizetype count = CountOf(ini, kind) + 1;
    const QString key = ItemKey(count);
    if (!ini.SetSubItemValue(section, kCount, QString::number(count))) {
        ReportUnwritten(ini);
        return false;
    }
    if (ini.SetSubItemValue(section, key, member) && ini.GetSubItemValue(section, key) == member)
        return true;
    ReportUnwritten(ini);
    // The count goes back, so that it names no member the file does not hold.
    INIFile restore = ObjectIni(object);
    restore.SetSubItemValue(section, kCount, oldCount.isEmpty() ? QStringLiteral("0") : oldCount);
    return false;
}

} // namespace orv
