#include "mainwindow/FirstStart.h"

#include "core/AnsiText.h"
#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/PathUtils.h"
#include "core/Registry.h"
#include "core/SharedState.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

const QString ClassesRoot = QStringLiteral("HKEY_CLASSES_ROOT");
const QString VerbKey = QStringLiteral("htmlfile\\shell\\Orvanta");
const QString CommandKey = QStringLiteral("htmlfile\\shell\\Orvanta\\command");
const QString VerbText = QStringLiteral("&Edytuj w Orvanta");
const QString ConfigFileName = QStringLiteral("Orvanta.ini");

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
    EnsureDir(ProgramDir);
    const QString base = WithSlash(ProgramDir);
    for (const QString &folder : DataFolders)
        EnsureDir(base + folder);

    const QString iniPath = MainIni.IniPath().isEmpty() ? ConfigDir() + ConfigFileName : MainIni.IniPath();
    CheckInstallation(iniPath);
}

void CheckInstallation(const QString &iniPath)
{
    // A working copy that exists but cannot be read may well be the user's own: it is never
    // replaced blindly, and nothing can be written into it either.
    if (QFileInfo::exists(iniPath) && !ReadFileBytes(iniPath))
        return;

    INIFile ini;
    ini.Init(iniPath);
    if (ini.GetSubItemValue(QStringLiteral("Setup"), QStringLiteral("Installation")).toLower() != QLatin1String("ok")) {
        const std::optional<QByteArray> defaults = ReadFileBytes(WithSlash(ProgramDir) + ConfigFileName);
        if (defaults && WriteFileAtomic(iniPath, *defaults)) {
            // Whatever the default copy says, the working copy is now the program's own: the
            // next start must not copy again over the user's settings.
            ini.SetSubItemValue(QStringLiteral("Setup"), QStringLiteral("Installation"), QStringLiteral("ok"));
            ini.SetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"), UserProgramDir());
            return;
        }
        ShowError(QStringLiteral("Uaktualnienie pliku konfiguracyjnego nie możliwe !"));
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
