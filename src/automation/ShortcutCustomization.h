#pragma once

#include "automation/ShortcutTables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orv {

// What the shortcut dialog works with, apart from its widgets: the keys it offers, the items of
// each kind that can be bound, and the storing of one change of a binding.

// The texts of the key list, in the order the dialog shows them: the ten punctuation keys, the
// digits, then the letters and the named keys in the order of their names. The dialog adds one
// more entry, a blank one, which stands for no key.
const QStringList &ShortcutKeyEntries();
// The entry of the key list that stands for no key.
QString NoKeyEntry();

// The key code an entry of the key list stands for: a name of the key-name table gives its code,
// a letter or digit the code of its upper-case character; the empty text, which is also the
// no-key entry, and the character of code 0 give 0.
qint16 GetKeyCode(const QString &text);
// The entry of the key list that shows key code `keyCode`, found through the key-name table:
// nothing when the key has no entry (a numpad key, or a code no key of the list produces).
// Key code 0 gives the no-key entry.
std::optional<QString> KeyEntryForCode(int keyCode);

// The kinds of item a key can run, as the dialog's kind list names them.
inline constexpr char16_t ShortcutKindToolbars[] = u"Listwy narzędzi";
inline constexpr char16_t ShortcutKindMacros[] = u"Makrodefinicje";
inline constexpr char16_t ShortcutKindTools[] = u"Narzędzia";
// The record kind that a kind's text (compared without case) stores; Free for any other text.
ShortcutKind ShortcutKindOfText(const QString &text);

// The macros (MAKRO, ".mac") and the external tools (Shell, ".shl") of the program folder, by
// name without the extension.
QStringList ShortcutMacroItems();
QStringList ShortcutToolItems();
// The buttons of the bindable toolbars of the registry in force, toolbar after toolbar in the
// order the dialog lists them: each as its toolbar's category, "\" and its description without
// surrounding blanks. Toolbars that are not declared or have no category, and buttons without
// a description, are left out.
QStringList ShortcutToolbarItems();

// What storing one change of a binding came to.
enum class ShortcutSave {
    Refused,        // another item or a built-in shortcut holds the combination: `holder`
    AlreadyItems,   // the item holds the combination already: nothing to do
    Stored,         // the new binding is in its table
    Removed,        // the item has no key any more
    NothingBound,   // the item had no key and is given none: nothing changes
    NameNotAllowed, // the item's name cannot be kept in a table, so it is not bound
    WriteFailed,    // a table could not be read or written: `message`
};

struct ShortcutSaveResult
{
    ShortcutSave outcome = ShortcutSave::AlreadyItems;
    QString holder;          // for Refused
    QString message;         // for WriteFailed
    ShortcutRecord current;  // the item's binding afterwards (unchanged unless stored or removed)
};

// Writes one record to its table; throws OrvError when it cannot.
using ShortcutRecordWriter = std::function<void(const ShortcutRecord &)>;

// Binds the item `item` of kind `kind` to the key of `keyText` (an entry of the key list) with
// the modifier set `shift`, the item's binding so far being `current`. An empty `keyText` (the
// list shows no entry) keeps the key of a binding whose key has no entry, and is key code 0
// otherwise. A combination held by a
// built-in shortcut or another item is refused, and one the item holds already changes
// nothing. Otherwise the item's old record is freed when the key or the modifiers differ, and
// the new record (the name in lower case) is written, except for key code 0, which removes the
// binding; an item without a key that is given none keeps everything as it was. A name that Windows-1250 cannot hold, or that is longer than the 128-byte name field,
// is not bound at all: it could never be found again. A table that cannot be read or written
// leaves the binding as it was, as far as a write can be undone.
ShortcutSaveResult SaveShortcut(const ShortcutRecord &current, const QString &item, ShortcutKind kind, int shift,
                                const QString &keyText, const ShortcutRecordWriter &write = WriteShortcutRecord);

} // namespace orv
