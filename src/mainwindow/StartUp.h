#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

class Orvan;

// The start of the program: everything between the creation of the main window and the first
// event. It binds the configuration, the program and temporary folders, applies the settings,
// arranges the toolbars and opens the documents of the command line, each in its own window in
// the order named, or a new untitled one when none of them opens. Arguments are the
// command-line arguments without the program's own name.
void MDIForm_Load(Orvan &window, const QStringList &arguments);

// The documents the program was started with: every argument, each with one pair of
// surrounding double quotes removed; none without arguments.
QStringList CommandLineDocuments(const QStringList &arguments);

// The document named when the program started (what activation tests before the About box):
// the first of them that exists, else the first named.
QString StartDocument();
void SetStartDocument(const QString &path);

// [AutoSave] AutoSaveTime as a whole number of autosave ticks: the whole text must read as a
// number ("," or "." as the decimal separator, as the settings dialog writes it), which is
// rounded (halves to even); anything else gives 0. 0 too when
// AutoSaveActivated is not "true" (any case).
int AutoSaveIntervalFromSettings(const QString &autoSaveTime, const QString &autoSaveActivated);

// A [LayOut] value read for a panel at start: true or false when it reads as a Boolean ("true",
// "false" in any case, or a number: 0 is false), nothing for anything else.
std::optional<bool> LayoutVisibility(const QString &value);

// The first print line: the program and its version.
QString PrintHeaderLine();
// The second print line: the day of printing as year, month and day, two digits each, joined by
// "-" (with "." a Polish reader takes "26.12.13" for the 26th of December).
QString PrintDateLine(const QDate &day);

} // namespace orv
