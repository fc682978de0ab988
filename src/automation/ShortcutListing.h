#pragma once

#include "automation/ShortcutTables.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// What the list of keyboard shortcuts shows, apart from its widgets: one row for each built-in
// shortcut and one for each binding of the eight tables.

// One line of the list.
struct ShortcutListRow
{
    QString Key;      // "SHIFT+", "ALT+", "CTRL+" as the modifiers hold them, then the key's name
    QString Command;  // what the key runs: the text after its last "\", capitalised
    QString Source;   // where that comes from: the text before its last "\", capitalised
    QString Type;     // "Program", "Makro", "Listwa narzędzi", "Narzędzia" or empty

    bool operator==(const ShortcutListRow &) const = default;
};

// The key as the list names it: "SHIFT+" for bit 1 of the modifier set, then "ALT+" for bit 4,
// then "CTRL+" for bit 2, then GetKeyName of the key code ("SHIFT+ALT+CTRL+Backspace").
QString ShortcutKeyText(int shift, int keyCode);

// The "Typ" of a built-in shortcut, and of a binding by its kind (empty for a kind the program
// does not know).
inline constexpr char16_t ShortcutListBuiltInType[] = u"Program";
QString ShortcutKindTypeText(int kind);

// A row: `text` (without its surrounding blanks) split at its last "\" into the command after it
// and the source before it (no source when there is no "\"), each with its first letter in upper
// case and the rest in lower case.
ShortcutListRow ShortcutListRowOf(const QString &key, const QString &text, const QString &type);

// The rows of the built-in shortcuts read from ShortCut.spc, in the file's order.
QList<ShortcutListRow> SpecialShortcutRows();

// Reads every record of the table at `path`, key code 0 first, up to the 256 a table holds;
// throws OrvError when the table cannot be opened or read.
QList<ShortcutRecord> ReadShortcutTableRecords(const QString &path);
using ShortcutTableRecordsReader = std::function<QList<ShortcutRecord>(const QString &path)>;

struct ShortcutTableRows
{
    QList<ShortcutListRow> Rows;
    QStringList Failures;   // why a table could not be read, one text for each such table
};

// The rows of the taken records of the tables of modifier sets 0 to 7, each table by key code,
// all 256 records of each. A missing table is passed over; a table that `read` cannot read
// gives a failure and no rows, and the other tables are still listed. A row shows the key at
// which its binding lies (the table's modifier set, the record's place), since that is the key
// that runs it.
ShortcutTableRows TableShortcutRows(const ShortcutTableRecordsReader &read = ReadShortcutTableRecords);

} // namespace orv
