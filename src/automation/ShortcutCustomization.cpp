#include "automation/ShortcutCustomization.h"

#include "automation/ExternalTools.h"
#include "automation/MacroToolbar.h"
#include "core/Commands.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

namespace orv {

namespace {

// The toolbars whose buttons can be bound, in the order the dialog lists them.
constexpr int ShortcutCustomizationToolbarOrder[] = {1, 2, 3, 4, 5, 6, 14, 13, 12, 11, 15, 17, 18, 19, 20};

bool ShortcutCustomizationIsLetterOrDigit(int keyCode)
{
    return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
}

} // namespace

const QStringList &ShortcutKeyEntries()
{
    static const QStringList entries = [] {
        QStringList list {QStringLiteral("'"), QStringLiteral(","), QStringLiteral("."), QStringLiteral("/"),
                          QStringLiteral(";"), QStringLiteral("["), QStringLiteral("\\"), QStringLiteral("]"),
                          QStringLiteral("`"), QStringLiteral("=")};
        for (char digit = '0'; digit <= '9'; ++digit)
            list << QString(QLatin1Char(digit));
        list << QStringList {
            "A",     "B",  "BackSpace", "C",   "D",   "Delete", "Down",  "E",  "End",   "Enter", "Escape", "F",
            "F1",    "F10", "F11",      "F12", "F2",  "F3",     "F4",    "F5", "F6",    "F7",    "F8",     "F9",
            "G",     "H",  "Home",      "I",   "Insert", "J",   "K",     "L",  "Left",  "M",     "N",      "O",
            "P",     "Q",  "R",         "Right", "S", "Space",  "T",     "Tab", "U",    "Up",    "V",      "W",
            "X",     "Y",  "Z"};
        return list;
    }();
    return entries;
}

QString NoKeyEntry()
{
    // A blank entry: a character 0 would show as a box. Its code is 0 all the same.
    return QString();
}

qint16 GetKeyCode(const QString &text)
{
    if (text.isEmpty() || text.at(0) == QChar(0))
        return 0;
    const QString lower = text.toLower();
    for (const KeyName &row : KeyNameTable()) {
        if (lower == QString::fromUtf16(row.Name))
            return row.KeyCode;
    }
    return qint16(qMax(0, Cp1250Code(text.at(0).toUpper())));
}

std::optional<QString> KeyEntryForCode(int keyCode)
{
    if (keyCode == 0)
        return NoKeyEntry();
    QString name;
    for (const KeyName &row : KeyNameTable()) {
        if (row.KeyCode == keyCode)
            name = QString::fromUtf16(row.Name);
    }
    // Only the key-name table names a key by a punctuation character: the character of any other
    // code is another key's name.
    if (name.isEmpty() && ShortcutCustomizationIsLetterOrDigit(keyCode))
        name = QString(QChar(keyCode)).toLower();
    if (name.isEmpty())
        return std::nullopt;
    for (const QString &entry : ShortcutKeyEntries()) {
        if (entry.toLower() == name)
            return entry;
    }
    return std::nullopt;
}

ShortcutKind ShortcutKindOfText(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QString::fromUtf16(ShortcutKindMacros).toLower())
        return ShortcutKind::Macro;
    if (lower == QString::fromUtf16(ShortcutKindTools).toLower())
        return ShortcutKind::ExternalTool;
    if (lower == QString::fromUtf16(ShortcutKindToolbars).toLower())
        return ShortcutKind::ToolbarButton;
    return ShortcutKind::Free;
}

QStringList ShortcutMacroItems()
{
    return SavedMacroNames();
}

QStringList ShortcutToolItems()
{
    return ExternalToolNames();
}

QStringList ShortcutToolbarItems()
{
    QStringList items;
    const CommandRegistry &registry = CommandsInForce();
    for (int number : ShortcutCustomizationToolbarOrder) {
        const ToolbarData *toolbar = registry.Toolbar(number);
        if (!toolbar || toolbar->Category.isEmpty())
            continue;
        const QString prefix = toolbar->Category + u'\\';
        for (const ToolbarButton &button : toolbar->Buttons) {
            if (!button.Description.isEmpty())
                items << prefix + TrimBlanks(button.Description);
        }
    }
    return items;
}

ShortcutSaveResult SaveShortcut(const ShortcutRecord &current, const QString &item, ShortcutKind kind, int shift,
                                const QString &keyText, const ShortcutRecordWriter &write)
{
    ShortcutSaveResult result;
    result.current = current;

    ShortcutRecord record;
    record.Shift = quint8(shift);
    // A bound key that the list has no entry for shows no entry; the modifiers of such a binding
    // change without losing its key.
    const bool keyNotShown = keyText.isEmpty() && current.IsTaken() && !KeyEntryForCode(current.KeyCode);
    record.KeyCode = keyNotShown ? current.KeyCode : GetKeyCode(keyText);
    const QString name = item.toLower();
    record.Name = name.leftJustified(ShortcutRecord::NameSize, u' ');

    // A name the table cannot hold as it is would be stored changed or cut, and then never found
    // by its item again.
    if (!FitsCp1250(name) || EncodeCp1250(name).size() > ShortcutRecord::NameSize) {
        result.outcome = ShortcutSave::NameNotAllowed;
        return result;
    }

    // No key for an item that has none: there is no binding to remove, and nothing to say.
    if (record.KeyCode == 0 && (!current.IsTaken() || current.KeyCode == 0)) {
        result.outcome = ShortcutSave::NothingBound;
        return result;
    }

    bool freed = false;
    try {
        QString holder;
        if (IsKeyAssigned(record.Shift, record.KeyCode, &holder)) {
            if (holder.toLower() != name) {
                result.outcome = ShortcutSave::Refused;
                result.holder = holder;
            } else {
                result.outcome = ShortcutSave::AlreadyItems;
            }
            return result;
        }
        record.Kind = quint8(kind);

        ShortcutRecord old = current;
        old.Kind = 0;
        old.Name = QString(ShortcutRecord::NameSize, u' ');
        if (old.KeyCode != 0 && (old.KeyCode != record.KeyCode || old.Shift != record.Shift)) {
            write(old);
            freed = true;
        }
        if (record.KeyCode != 0)
            write(record);
    } catch (const OrvError &error) {
        // The old binding goes back when only the new one could not be written.
        if (freed) {
            try {
                write(current);
            } catch (const OrvError &) {
            }
        }
        result.outcome = ShortcutSave::WriteFailed;
        result.message = error.message();
        return result;
    }

    result.current = record;
    result.outcome = record.KeyCode == 0 ? ShortcutSave::Removed : ShortcutSave::Stored;
    return result;
}

} // namespace orv
