#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace orv {

// The keys the user binds to macros, toolbar buttons and external tools are kept in eight
// table files in the program folder, one for each modifier set n (1 Shift + 2 Ctrl + 4 Alt):
// ProgramDir + n + "ShortCuts.def". A table has no header; it is a row of 132-byte records,
// the record of key code k at byte k * 132:
//   byte 0       Shift    unsigned, the modifier set of the binding
//   bytes 1-2    KeyCode  signed 16-bit, least significant byte first
//   byte 3       Kind     ShortcutKind
//   bytes 4-131  Name     Windows-1250, padded with blanks
// A new table holds 256 free records (key codes 0 to 255) with Shift 0. Every call opens the
// table, reads or writes single records in place and closes it again, so a binding stored a
// moment ago is seen by the very next key press. A table that is missing means that no key of
// its modifier set is bound: reading it never creates it. A table that cannot be opened, read
// or written throws OrvError with the reason.

enum class ShortcutKind : quint8 {
    Free = 0,
    Macro = 1,          // Name: the macro file's name in MAKRO without ".mac"
    ToolbarButton = 2,  // Name: the toolbar's category, "\" and the button's description
    ExternalTool = 3,   // Name: the tool file's name in Shell without ".shl"
};

struct ShortcutRecord
{
    static constexpr int Size = 132;
    static constexpr int NameSize = 128;

    quint8 Shift = 0;
    qint16 KeyCode = 0;
    quint8 Kind = 0;    // any value but 0 counts as taken
    QString Name;       // as stored, blanks included: TrimFixed gives the name

    bool IsTaken() const { return Kind != 0; }

    // The record's 132 bytes. The name is written as EncodeCp1250Field writes it: a character
    // the code page cannot hold becomes "&#N;", and a name too long for the field is cut after
    // the last character that fits whole.
    QByteArray ToBytes() const;
    // The record the bytes hold; bytes missing at the end (a table cut short) read as 0, and a
    // name whose first two bytes are NUL reads as empty.
    static ShortcutRecord FromBytes(const QByteArray &bytes);
};

// The tables hold key codes 0 to 255; the record of key code 0 is never written.
inline constexpr int ShortcutTableKeyCount = 256;
// Modifier sets 0 to 7.
inline constexpr int ShortcutTableCount = 8;

// ProgramDir + n + "ShortCuts.def".
QString ShortcutTablePath(int shift);

// Writes a table of 256 free records at `path` (over a file that is there), showing the busy
// status "Tworzę plik skrótów" meanwhile. The table appears whole or not at all.
void CreateShortcutFile(const QString &path);

// The record of key code `keyCode` in the table of modifier set `shift`. A missing table, a
// modifier set outside 0 to 7 and a key code outside the table give an all-zero record.
ShortcutRecord ReadShortcutRecord(int shift, int keyCode);

// Stores the record in the table of its Shift at the record of its KeyCode, creating the table
// when it is missing. Key code 0 is never written, nor is a record whose modifier set or key
// code lies outside the tables (no key press produces one).
void WriteShortcutRecord(const ShortcutRecord &record);

// The first taken record, tables 0 to 7 and key codes 0 to 255 in turn, whose name without its
// blanks equals `name` without regard to letter case (`name` itself is taken as given, not
// trimmed); an all-zero record when none does. Missing tables are passed over.
ShortcutRecord FindShortcutByName(const QString &name);

// Frees every taken record of kind `kind` whose name without its blanks equals `name` without
// regard to letter case, in all eight tables: the keys of an item that is gone. Missing tables
// are passed over; returns how many records were freed.
int FreeShortcutsOf(ShortcutKind kind, const QString &name);

// One key the program handles itself, read from ShortCut.spc.
struct SpecialShortcut
{
    static constexpr int TextLength = 40;

    quint8 Shift = 0;
    qint16 KeyCode = 0;
    QString Text;   // exactly 40 characters: cut or padded with blanks
};

// At most this many entries are read from ShortCut.spc; a file that counts more gives none.
inline constexpr int MaxSpecialShortcuts = 100;

// Reads ProgramDir + "ShortCut.spc" (never creating it): section "ShortCut", key "CountItem"
// the number of entries, keys "ShortCut1" onwards each "modifier set,key code,text". A missing
// file, a count that is not a number or is above 100, or an entry whose numbers do not fit a
// byte and a 16-bit integer leave no built-in shortcuts at all.
void LoadSpecialShortcuts();
// The entries LoadSpecialShortcuts read (none before it has run).
const QList<SpecialShortcut> &SpecialShortcuts();

// Whether the key is taken: first by a built-in shortcut, then by the key's record in its
// table. `holder` receives the trimmed text of what takes it: a built-in entry's text, or the
// record's name (empty for a free record of a table that exists); it is left alone when key
// code is 0 or the table is missing.
bool IsKeyAssigned(int shift, int keyCode, QString *holder);

// A key the customisation dialog offers by a name of the key-name table.
struct KeyName
{
    qint16 KeyCode;
    const char16_t *Name;   // lower case
};

// The named keys, code to name and back: Backspace, Tab, Enter, Escape, Space, End, Home, the
// arrows, Insert, Delete, Numpad1 to Numpad9, Numpad*, Numpad+, Numpad/, F1 to F12, and the ten
// punctuation keys by their character (";" 186, "=" 187, "," 188, "." 190, "/" 191, "`" 192,
// "[" 219, "\" 220, "]" 221, "'" 222, the codes the key translation gives them).
const QList<KeyName> &KeyNameTable();

// The name the user sees for a key code, first letter in upper case: the key-name table's name
// ("Enter", "Numpad1", "F1", "."), a letter or digit key by its character ("A", "1"), a few
// other keys by what they are ("Printscreen", "Menu", "Numpad0", "Numpad-"), and any other code
// by its number.
QString GetKeyName(int keyCode);

} // namespace orv
