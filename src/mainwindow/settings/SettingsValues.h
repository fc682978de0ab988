#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QAbstractButton;

namespace orv {

class INIFile;

// The rules of the settings dialog that need no window: the browser list of [Browser], the
// choices of the default character set, and how the dialog's values are written as text.

// The entry that stands for the system's default browser.
QString DefaultBrowserEntry();

// The browsers stored in [Browser], as written: Item1 to ItemN up to CountItem (its leading
// digits; a count beyond 10000 is a damaged setting and stops there).
QStringList StoredBrowsers(const INIFile &ini);

// The lines of the browser list from [Browser]: every ItemN up to CountItem (its leading digits),
// the one equal to Current (ignoring case) between braces, and "Domyślna" added at the end when
// the list holds it neither bare nor between braces.
QStringList LoadBrowserLines(const INIFile &ini);
// Writes CountItem, Item1..ItemN (braces dropped) and Current: the last line between braces,
// or empty when none is.
void SaveBrowserLines(INIFile &ini, const QStringList &lines);
// Appends a program unless it is listed already, bare or between braces, ignoring case. The
// index of the new line, or -1 when nothing was added (an empty path adds nothing either).
int AddBrowserLine(QStringList &lines, const QString &path);
// Makes the line at `index` the current one: the first line between braces loses them and the
// chosen line gains them. An index outside the list changes nothing.
void UseBrowserLine(QStringList &lines, int index);
// The open dialog of "&Dodaj". Programs on this system carry no common extension, so the first
// choice shows every file; the second keeps the program files of other systems.
FileRequest BrowserFileRequest();

// The entries of "Domyślny format zapisu" and the one to select. The records come first as
// given; "UTF-8" follows unless a record names it; the saved set (ignoring case, "???" counting
// as none) is selected, and added at the end when nothing names it. Without a saved set UTF-8
// is selected, so the list always holds a choice to write.
struct SaveFormatChoices
{
    QStringList names;
    int selected = -1;
};
SaveFormatChoices SaveFormatList(const QStringList &records, const QString &savedCharSet);

// The text of the autosave box after it loses the focus: the number its leading characters
// spell (0 when none), in the system's number format.
QString AutoSaveTimeText(const QString &typed);

// A font size as [EditorFont] FontSize holds it: the system's number format, at most four
// decimals ("8,25"). Read back whole by the dialog; nothing when the text is no number.
QString FontSizeText(double points);
std::optional<double> FontSizeFromText(const QString &text);

// Booleans as the dialog writes them.
QString BoolText(bool on);
// The "control rule": "True" or "False" in any case set the state; any other text leaves it.
void SetCheckedByText(QAbstractButton *button, const QString &text);

} // namespace orv
