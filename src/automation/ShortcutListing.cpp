/*
 * Turns the built-in shortcuts and the shortcut tables into the rows the shortcut list shows.
 * ShortcutKeyText names a key from its modifier set and key code, and ShortcutKindTypeText names a
 * record's kind. ShortcutListRowOf splits a stored text into a command and a source, and
 * SpecialShortcutRows and TableShortcutRows apply these to the two sources. Tables are read
 * through a reader passed in, so a table that fails becomes a message and the listing goes on.
 */
#include "automation/ShortcutListing.h"

#include "core/PathUtils.h"
#include "core/RecordFile.h"
#include "core/TextUtils.h"
#include "platform/OrvError.h"

#include <algorithm>

namespace orv {

QString ShortcutKeyText(int shift, int keyCode)
{
    QString text;
    // Example: shift 5 (bits 1 and 4) with key code 8 gives "SHIFT+ALT+Backspace"; shift 2 alone
    // gives "CTRL+" before the name.
    if (shift & 1)
        text += QStringLiteral("SHIFT+");
    if (shift & 4)
        text += QStringLiteral("ALT+");
    if (shift & 2)
        text += QStringLiteral("CTRL+");
    return text + GetKeyName(keyCode);
}

QString ShortcutKindTypeText(int kind)
{
    switch (kind) {
    case int(ShortcutKind::Macro):
        return QStringLiteral("Makro");
    case int(ShortcutKind::ToolbarButton):
        return QStringLiteral("Listwa narzędzi");
    case int(ShortcutKind::ExternalTool):
        return QStringLiteral("Narzędzia");
    default:
        return QString();
    }
}

ShortcutListRow ShortcutListRowOf(const QString &key, const QString &text, const QString &type)
{
    const QString trimmed = TrimBlanks(text);
    // Example: "Plik\Zapisz" splits at index 4 into source "Plik" and command "Zapisz". Without a
    // "\" the split is -1, so mid(0) makes the whole text the command and the source stays empty.
    const qsizetype split = trimmed.lastIndexOf(u'\\');
    ShortcutListRow row;
    row.Key = key;
    row.Command = CapitalizeFirst(trimmed.mid(split + 1));
    row.Source = split < 0 ? QString() : CapitalizeFirst(trimmed.left(split));
    row.Type = type;
    return row;
}

QList<ShortcutListRow> SpecialShortcutRows()
{
    QList<ShortcutListRow> rows;
    for (const SpecialShortcut &entry : SpecialShortcuts()) {
        rows.append(ShortcutListRowOf(ShortcutKeyText(entry.Shift, entry.KeyCode), entry.Text,
                                      QString::fromUtf16(ShortcutListBuiltInType)));
    }
    return rows;
}

QList<ShortcutRecord> ReadShortcutTableRecords(const QString &path)
{
    RecordFile file(path, ShortcutRecord::Size, RecordFile::Mode::Read);
    // A longer file gives only its first ShortcutTableKeyCount records and a shorter one gives
    // fewer; a record's index is its key code.
    const qint64 count = std::min<qint64>(file.Count(), ShortcutTableKeyCount);
    QList<ShortcutRecord> records;
    records.reserve(count);
    for (qint64 keyCode = 0; keyCode < count; ++keyCode)
        records.append(ShortcutRecord::FromBytes(file.Read(keyCode)));
    return records;
}

ShortcutTableRows TableShortcutRows(const ShortcutTableRecordsReader &read)
{
    ShortcutTableRows result;
    for (int shift = 0; shift < ShortcutTableCount; ++shift) {
        const QString path = ShortcutTablePath(shift);
        if (!FileExists(path))
            continue;
        QList<ShortcutRecord> records;
        // Only OrvError is caught: its message goes to Failures and the next table is still read.
        try {
            records = read(path);
        } catch (const OrvError &error) {
            result.Failures.append(error.message());
            continue;
        }
        // The list is capped again, because a reader passed in may return more records than a
        // table holds.
        const qsizetype count = std::min<qsizetype>(records.size(), ShortcutTableKeyCount);
        for (qsizetype keyCode = 0; keyCode < count; ++keyCode) {
            const ShortcutRecord &record = records.at(keyCode);
            if (!record.IsTaken())
                continue;
            // The key shown comes from the table's number and the record's place, not from the
            // record's own Shift and KeyCode fields.
            result.Rows.append(ShortcutListRowOf(ShortcutKeyText(shift, int(keyCode)), TrimFixed(record.Name),
                                                 ShortcutKindTypeText(record.Kind)));
        }
    }
    return result;
}

} // namespace orv
