#include "automation/ExternalTools.h"

#include "core/DialogHelpers.h"
#include "core/IniFile.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/MainWindowServices.h"
#include "editor/TEditor.h"
#include "platform/ProgramStarter.h"

#include <QDir>
#include <QProcess>

#include <algorithm>
#include <array>
#include <optional>

namespace orv {

namespace {

const QString ExternalToolsSection = QStringLiteral("Shell");
const QString ExternalToolsExtension = QStringLiteral(".shl");

QString ExternalToolsFolder()
{
    return ProgramDir + QStringLiteral("Shell/");
}

// IgnoreChange stays set while the tool starts and is put back however the start ends.
class ExternalToolsIgnoreChanges
{
public:
    ExternalToolsIgnoreChanges()
        : m_old(IgnoreChange)
    {
        IgnoreChange = true;
    }
    ~ExternalToolsIgnoreChanges() { IgnoreChange = m_old; }
    ExternalToolsIgnoreChanges(const ExternalToolsIgnoreChanges &) = delete;
    ExternalToolsIgnoreChanges &operator=(const ExternalToolsIgnoreChanges &) = delete;

private:
    bool m_old;
};

} // namespace

QString ExternalToolPath(const QString &name)
{
    return ExternalToolsFolder() + name + ExternalToolsExtension;
}

QString FindExternalToolFile(const QString &name)
{
    if (!IsAllowedName(name))
        return QString();
    const QString path = GetPathAsOnDisk(ExternalToolPath(name));
    if (GetFileName(path).isEmpty() || !FileExists(path))
        return QString();
    return path;
}

QStringList ExternalToolNames()
{
    return SavedFileNames(ExternalToolsFolder(), ExternalToolsExtension);
}

QString SubstituteToolPlaceholders(const QString &text, const QString &documentPath)
{
    const std::array<std::pair<QString, QString>, 5> placeholders {{
        {QStringLiteral("%filename%"), RemoveFileExt(GetFileName(documentPath))},
        {QStringLiteral("%dfilename%"), RemoveFileExt(documentPath)},
        {QStringLiteral("%filenamee%"), GetFileName(documentPath)},
        {QStringLiteral("%dfilenamee%"), documentPath},
        {QStringLiteral("%katalog%"), GetFileDir(documentPath)},
    }};
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype percent = text.indexOf(QLatin1Char('%'), pos);
        if (percent < 0)
            break;
        out += text.mid(pos, percent - pos);
        pos = percent;
        // No placeholder is the start of another ("%filename%" and "%filenamee%" part at their
        // ninth letter), so at most one matches here.
        const auto match = std::find_if(placeholders.begin(), placeholders.end(), [&](const auto &placeholder) {
            return QStringView(text).mid(pos).startsWith(placeholder.first, Qt::CaseInsensitive);
        });
        if (match == placeholders.end()) {
            out += QLatin1Char('%');
            ++pos;
            continue;
        }
        out += match->second;
        pos += match->first.size();
    }
    out += text.mid(pos);
    return out;
}

QStringList ExternalToolArguments(const QString &parameters, const QString &documentPath)
{
    QStringList arguments;
    for (const QString &written : QProcess::splitCommand(parameters)) {
        // A placeholder with nothing to give (no document, an untitled one's folder) leaves no
        // argument behind rather than an empty one, which programs take for a file name.
        const QString argument = SubstituteToolPlaceholders(written, documentPath);
        if (argument.isEmpty())
            continue;
        arguments << argument;
    }
    return arguments;
}

bool WriteExternalTool(const QString &path, const ExternalTool &tool, QString *error)
{
    INIFile file;
    file.Init(path);
    // One replacement of the file: a save cut short leaves the old tool or the new one whole.
    const bool written = file.SetSubItemValues({
        {ExternalToolsSection, QStringLiteral("Name"), tool.name},
        {ExternalToolsSection, QStringLiteral("Command"), tool.command},
        {ExternalToolsSection, QStringLiteral("Parameters"), tool.parameters},
    });
    if (!written && error)
        *error = file.LastError();
    return written;
}

ExternalTool ReadExternalTool(const QString &path)
{
    INIFile file;
    file.Init(path);
    ExternalTool tool;
    tool.name = RemoveFileExt(GetFileName(path));
    tool.command = file.GetSubItemValue(ExternalToolsSection, QStringLiteral("Command"));
    tool.parameters = file.GetSubItemValue(ExternalToolsSection, QStringLiteral("Parameters"));
    return tool;
}

void RunExternalTool(const QString &name)
{
    const QString failure = QStringLiteral("Błąd podczas uruchamiania narzędzia ") + name;
    // A binding may name a tool deleted since; reading its file must not bring it back as an
    // empty tool.
    const QString path = FindExternalToolFile(name);
    if (path.isEmpty()) {
        ShowError(failure);
        return;
    }
    const ExternalTool tool = ReadExternalTool(path);
    const QString document = CurEditor ? CurEditor->Caption() : QString();

    ShowBusyStatus(QStringLiteral("Uruchamiam:") + tool.command + QLatin1Char(' ')
                   + SubstituteToolPlaceholders(tool.parameters, document));
    std::optional<qint64> started;
    {
        const ExternalToolsIgnoreChanges guard;
        if (!tool.command.isEmpty()) {
            const QString folder = CurrentFolder();
            started = Programs().StartDetached(tool.command, ExternalToolArguments(tool.parameters, document),
                                               QDir(folder).exists() ? folder : QString());
        }
    }
    // The started program takes the screen. After a failed start the window stays in view, so
    // that the message below is not hidden with it.
    if (started)
        MainWindowServicesInForce().MinimizeMainWindow();
    else
        ShowError(failure);
    ShowReadyStatus();
}

} // namespace orv
