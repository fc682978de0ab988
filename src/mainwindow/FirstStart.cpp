#include "mainwindow/FirstStart.h"

#include "core/AnsiText.h"
#include "core/CharSetDefs.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/Registry.h"
#include "core/SharedState.h"
#include "core/TagDefinitions.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <optional>

namespace orv {

namespace {

const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT");
const QString VerbKey = QStringLiteral("htmlfile\\shell\\Orvanta");
const QString CommandKey = QStringLiteral("htmlfile\\shell\\Orvanta\\command");
const QString VerbText = QStringLiteral("&Edytuj w Orvanta");
const QString ConfigFileName = QStringLiteral("Orvanta.ini");
const QString CharSetsFileName = QStringLiteral("CharSets.Def");

const QStringList DataFolders = {
    QStringLiteral("PROJEKTY"), QStringLiteral("UPLOAD"), QStringLiteral("STYLE"), QStringLiteral("MAKRO"),
    QStringLiteral("SZABLONY"), QStringLiteral("Shell"), QStringLiteral("FTPs"), QStringLiteral("Listy"),
};

// One argument of a desktop entry's Exec value, quoted. Inside the quotes ", `, $ and \ take
// a backslash; a literal % is written %%. The value as a whole is a desktop-entry string,
// whose own escapes come on top: every backslash doubled, line breaks and tabs as \n \r \t.
QString QuoteExecArgument(const QString &argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += u'"';
    for (QChar ch : argument) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            quoted += u'\\';
        else if (ch == u'%')
            quoted += u'%';
        quoted += ch;
    }
    quoted += u'"';

    QString escaped;
    escaped.reserve(quoted.size() + 8);
    for (QChar ch : quoted) {
        if (ch == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (ch == u'\n')
            escaped += QStringLiteral("\\n");
        else if (ch == u'\r')
            escaped += QStringLiteral("\\r");
        else if (ch == u'\t')
            escaped += QStringLiteral("\\t");
        else
            escaped += ch;
    }
    return escaped;
}

enum class FileState { Missing, Read, Unreadable };

// The whole file; *reason gets the system's reason when it is there but cannot be read.
FileState ReadWhole(const QString &path, QByteArray *bytes, QString *reason)
{
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Read, path)) {
        *reason = *refusal;
        return FileState::Unreadable;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return FileState::Unreadable;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return FileState::Unreadable;
    }
    return FileState::Read;
}

// Why no file can be made in the folder (settings are written through a new file beside the
// old one), or nothing when one can. The folder is tried for real: a read-only file system or
// an access list says no where the file modes say yes.
std::optional<QString> FolderRefusesWriting(const QString &folder)
{
    const QString pattern = WithSlash(folder) + QStringLiteral(".orvanta-XXXXXX");
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, pattern))
        return refusal;
    QTemporaryFile probe(pattern);
    if (!probe.open())
        return probe.errorString();
    return std::nullopt;
}

// Keeps the bytes beside the file as <file>.uszkodzony, or .uszkodzony1, 2... when that name
// is taken; an existing file is never written over. The copy gets the file's permissions: a
// configuration may hold passwords. Returns the copy's path, or "" with *reason.
QString KeepDamagedCopy(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QString stem = path + QStringLiteral(".uszkodzony");
    for (int number = 0; number < 10000; ++number) {
        const QString copy = number == 0 ? stem : stem + QString::number(number);
        const QFileInfo info(copy);
        if (info.exists() || info.isSymLink())
            continue;
        if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, copy)) {
            *reason = *refusal;
            return QString();
        }
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *reason = file.errorString();
            return QString();
        }
        file.setPermissions(QFile::permissions(path));
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            *reason = file.errorString();
            file.close();
            file.remove();
            return QString();
        }
        file.close();
        return copy;
    }
    *reason = QStringLiteral("wszystkie nazwy kopii są zajęte");
    return QString();
}

} // namespace

void InitRegistry()
{
    ToolbarLayoutKey = 1;
}

void EnsureDir(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    QDir().mkdir(path);
}

void CreateProgramDirs()
{
    const bool programFilesThere = CheckProgramFolder();
    const QString base = WithSlash(ProgramDir);
    for (const QString &folder : DataFolders)
        EnsureDir(base + folder);

    const QString iniPath = MainIni.IniPath().isEmpty() ? ConfigDir() + ConfigFileName : MainIni.IniPath();
    CheckInstallation(iniPath);
    // A program folder that was missing has been reported already, with all it lacks.
    if (programFilesThere) {
        CheckCharSetDefinitions();
        CheckTagDefinitions();
    }
}

bool CheckProgramFolder()
{
    if (ProgramDir.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(ProgramDir);
    if (QFileInfo(folder).isDir())
        return true;
    QString reason;
    if (MakeFolder(folder, &reason))
        ShowError(QStringLiteral("Folder programu %1 nie istniał i został utworzony pusty. "
                                 "Brak w nim definicji znaczników, list, szablonów i zestawów znaków.")
                      .arg(folder));
    else
        ShowError(QStringLiteral("Nie można utworzyć folderu programu %1 (%2). "
                                 "Program działa bez definicji znaczników, list, szablonów i zestawów znaków.")
                      .arg(folder, reason));
    return false;
}

void CheckCharSetDefinitions()
{
    const QString path = WithSlash(ProgramDir) + CharSetsFileName;
    const QFileInfo info(path);
    if (!info.isFile())
        ShowError(QStringLiteral("Brak pliku definicji zestawów znaków %1. Zestawy znaków nie będą dostępne.").arg(path));
    else if (info.size() < CharSetDef::RecordSize)
        ShowError(QStringLiteral("Plik definicji zestawów znaków %1 jest uszkodzony: nie zawiera ani jednej pełnej definicji. "
                                 "Zestawy znaków nie będą dostępne.")
                      .arg(path));
}

void CheckTagDefinitions()
{
    const QString message = TagDefinitionDamageMessage();
    if (!message.isEmpty())
        ShowError(message);
}

void CheckInstallation(const QString &iniPath)
{
    QByteArray working;
    QString reason;
    const FileState state = ReadWhole(iniPath, &working, &reason);
    // A working copy that exists but cannot be read may well be the user's own: it is never
    // replaced blindly, and nothing can be written into it either.
    if (state == FileState::Unreadable) {
        ShowError(QStringLiteral("Nie można odczytać pliku konfiguracyjnego %1 (%2). "
                                 "Program działa na ustawieniach domyślnych i niczego w tym pliku nie zapisze.")
                      .arg(iniPath, reason));
        return;
    }
    // Every setting is written through a new file beside the old one.
    const QString configFolder = QFileInfo(iniPath).absolutePath();
    if (const std::optional<QString> refusal = FolderRefusesWriting(configFolder)) {
        ShowError(QStringLiteral("Nie można zapisywać w folderze konfiguracji %1 (%2). Ustawienia z tej sesji nie zostaną zapisane.")
                      .arg(configFolder, *refusal));
        return;
    }

    INIFile ini;
    ini.Init(iniPath);
    if (ini.GetSubItemValue(QStringLiteral("Setup"), QStringLiteral("Installation")).toLower() != QLatin1String("ok")) {
        const QString defaultsPath = WithSlash(ProgramDir) + ConfigFileName;
        QByteArray defaults;
        QString failedPath = defaultsPath;
        if (ReadWhole(defaultsPath, &defaults, &reason) != FileState::Read) {
            if (reason.isEmpty())
                reason = QStringLiteral("brak pliku");
        } else {
            // A file that is there and not ours (damaged, or another program's) is kept: the
            // user may want what it held.
            QString kept;
            if (!working.isEmpty()) {
                kept = KeepDamagedCopy(iniPath, working, &reason);
                if (kept.isEmpty()) {
                    ShowError(QStringLiteral("Plik konfiguracyjny %1 jest uszkodzony, a jego kopii nie można zachować (%2). "
                                             "Plik pozostał bez zmian; program działa na ustawieniach domyślnych.")
                                  .arg(iniPath, reason));
                    return;
                }
            }
            failedPath = iniPath;
            if (WriteFileAtomic(iniPath, defaults, &reason)) {
                // Whatever the default copy says, the working copy is now the program's own: the
                // next start must not copy again over the user's settings.
                ini.SetSubItemValue(QStringLiteral("Setup"), QStringLiteral("Installation"), QStringLiteral("ok"));
                ini.SetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"), UserProgramDir());
                if (!kept.isEmpty())
                    ShowError(QStringLiteral("Plik konfiguracyjny %1 był uszkodzony i został zastąpiony ustawieniami domyślnymi. "
                                             "Jego dawną treść zachowano w pliku %2.")
                                  .arg(iniPath, kept));
                return;
            }
        }
        ShowError(QStringLiteral("Uaktualnienie pliku konfiguracyjnego nie możliwe !\n%1 (%2)").arg(failedPath, reason));
    }
    // A program folder the user chose stays; only a missing one is filled in.
    if (ini.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")).isEmpty())
        ini.SetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"), UserProgramDir());
}

QString DesktopExecLine(const QString &programPath)
{
    return QuoteExecArgument(programPath) + QStringLiteral(" %f");
}

QString DesktopEntryText(const QString &programPath)
{
    QString comment = VerbText;
    comment.remove(u'&');
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Orvanta\n"
                          "Comment=") + comment + QStringLiteral("\n"
                          "Exec=") + DesktopExecLine(programPath) + QStringLiteral("\n"
                          "MimeType=text/html;\n"
                          "Terminal=false\n");
}

QString DesktopEntryPath()
{
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return WithSlash(QDir::cleanPath(dataHome)) + QStringLiteral("applications/orvanta.desktop");
}

bool RegisterEditVerb()
{
    return RegisterEditVerb(QCoreApplication::applicationFilePath());
}

bool RegisterEditVerb(const QString &programPath)
{
    if (programPath.isEmpty())
        return false;
    const QString exec = DesktopExecLine(programPath);
    Registry registry;
    registry.SetRegString(ClassesRoot, VerbKey, QString(), VerbText);
    registry.SetRegString(ClassesRoot, CommandKey, QString(), exec);

    const QString path = DesktopEntryPath();
    const QByteArray bytes = DesktopEntryText(programPath).toUtf8();
    if (ReadFileBytes(path) == bytes)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileAtomic(path, bytes);
}

} // namespace orv
