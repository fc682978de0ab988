/*
 * Implements the settings dialog's rules that need no window: the [Browser] list, the
 * character-set choices for saving, and the text forms of values. The browser functions share one
 * convention: a line between braces is the current browser. LoadBrowserLines adds the braces,
 * UseBrowserLine moves them and SaveBrowserLines strips them before writing. Every search for an
 * existing entry ignores case and checks both the bare and the braced form.
 */
#include "mainwindow/settings/SettingsValues.h"

#include "core/IniFile.h"
#include "core/Numbers.h"

#include <QAbstractButton>

namespace orv {

namespace {

const QString BrowserSection = QStringLiteral("Browser");

// Only the first character is tested, so a line starting with '{' counts as marked whatever its
// last character is.
bool IsMarked(const QString &line)
{
    return line.startsWith(u'{');
}

// A marked line without its first and last character.
QString Unmarked(const QString &line)
{
    // The qMax keeps the length from going negative. "{Domyślna}" (10 characters) gives mid(1, 8)
    // = "Domyślna"; a lone "{" gives mid(1, 0), an empty string.
    return line.mid(1, qMax<qsizetype>(0, line.size() - 2));
}

bool ListHolds(const QStringList &lines, const QString &text)
{
    return lines.contains(text, Qt::CaseInsensitive);
}

} // namespace

QString DefaultBrowserEntry()
{
    return QStringLiteral("Domyślna");
}

QStringList StoredBrowsers(const INIFile &ini)
{
    const qint64 count = static_cast<qint64>(Val(ini.GetSubItemValue(BrowserSection, QStringLiteral("CountItem"))));
    QStringList items;
    for (qint64 i = 1; i <= count && i <= 10000; ++i)
        items << ini.GetSubItemValue(BrowserSection, QStringLiteral("Item") + QString::number(i));
    return items;
}

QStringList LoadBrowserLines(const INIFile &ini)
{
    // Current is lowercased, so a stored "Firefox" still matches a Current of "firefox". Every
    // entry that matches gets braces, not only the first.
    const QString current = ini.GetSubItemValue(BrowserSection, QStringLiteral("Current")).toLower();
    QStringList lines;
    for (const QString &entry : StoredBrowsers(ini))
        lines << (entry.toLower() == current ? u'{' + entry + u'}' : entry);
    const QString fallback = DefaultBrowserEntry();
    if (!ListHolds(lines, fallback) && !ListHolds(lines, u'{' + fallback + u'}'))
        lines << fallback;
    return lines;
}

void SaveBrowserLines(INIFile &ini, const QStringList &lines)
{
    ini.SetSubItemValue(BrowserSection, QStringLiteral("CountItem"), QString::number(lines.size()));
    QString current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (IsMarked(line)) {
            line = Unmarked(line);
            current = line;
        }
        // Items are numbered from 1, so list index 0 is written as Item1.
        ini.SetSubItemValue(BrowserSection, QStringLiteral("Item") + QString::number(i + 1), line);
    }
    ini.SetSubItemValue(BrowserSection, QStringLiteral("Current"), current);
}

int AddBrowserLine(QStringList &lines, const QString &path)
{
    if (path.isEmpty() || ListHolds(lines, path) || ListHolds(lines, u'{' + path + u'}'))
        return -1;
    lines << path;
    return static_cast<int>(lines.size() - 1);
}

void UseBrowserLine(QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        return;
    // The chosen text is copied before the loop because the loop may strip the braces from that
    // same line. The copy lets the assignment below restore them.
    const QString chosen = lines.at(index);
    for (QString &line : lines) {
        if (IsMarked(line)) {
            line = Unmarked(line);
            break;
        }
    }
    // The chosen line as it was remembered: choosing the marked line keeps it marked.
    lines[index] = IsMarked(chosen) ? chosen : u'{' + chosen + u'}';
}

FileRequest BrowserFileRequest()
{
    FileRequest request;
    request.title = QStringLiteral("Wskaz przeglądarkę");
    request.folder = QStringLiteral("/usr/bin");
    request.filter = QStringLiteral("Programy (wszystkie pliki)|*|Pliki wykonywalne (*.EXE)|*.exe|");
    return request;
}

SaveFormatChoices SaveFormatList(const QStringList &records, const QString &savedCharSet)
{
    SaveFormatChoices choices;
    choices.names = records;
    const QString utf8 = QStringLiteral("UTF-8");
    if (!ListHolds(choices.names, utf8))
        choices.names << utf8;
    QString saved = savedCharSet.trimmed();
    if (saved == QLatin1String("???"))
        saved.clear();
    if (saved.isEmpty())
        saved = utf8;
    for (qsizetype i = 0; i < choices.names.size(); ++i) {
        // Both sides are trimmed and case is ignored. With records {"ISO-8859-2"} and no saved
        // set, names become {"ISO-8859-2", "UTF-8"} and selected is 1.
        if (choices.names.at(i).trimmed().compare(saved, Qt::CaseInsensitive) == 0) {
            choices.selected = static_cast<int>(i);
            return choices;
        }
    }
    choices.names << saved;
    choices.selected = static_cast<int>(choices.names.size() - 1);
    return choices;
}

QString AutoSaveTimeText(const QString &typed)
{
    // A typed "15 min" reads as 15 and comes back as "15". A box with no leading number becomes
    // "0".
    return LocalNumToStr(Val(typed));
}

QString FontSizeText(double points)
{
    return LocalNumToStr(points, 4);
}

std::optional<double> FontSizeFromText(const QString &text)
{
    return ParseLocalNumber(text);
}

QString BoolText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

void SetCheckedByText(QAbstractButton *button, const QString &text)
{
    if (!button)
        return;
    // Case is ignored, so "TRUE" checks the button. Text such as "1" or "yes" leaves it unchanged.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        button->setChecked(true);
    else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        button->setChecked(false);
}

} // namespace orv
