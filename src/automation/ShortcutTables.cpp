/*
 * Reads and writes the shortcut tables: one file of fixed-size records for each modifier set in
 * the program folder, with one record for each key code. It also holds the built-in shortcuts read
 * from ShortCut.spc. ShortcutRecord converts between its fields and the stored bytes, and
 * ShortcutTablesFile wraps a RecordFile for the length of one call, so no table stays open between
 * calls. Writing first creates a missing table, filled with free records. LoadSpecialShortcuts
 * replaces the built-in list held in one static store, which SpecialShortcuts and IsKeyAssigned
 * read, so the list must be loaded before key conflicts are checked. KeyNameTable and GetKeyName
 * map key codes to names.
 */
#include "ShortcutTables.h"

#include "core/IniFile.h"
#include "core/LittleEndian.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/RecordFile.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

#include <QSaveFile>

#include <optional>

namespace orv {

namespace {

// The name field comes after the one-byte modifier set, the two-byte key code and the one-byte
// kind, as ToBytes lays them out.
constexpr int ShortcutTablesNameAt = 4;

bool ShortcutTablesHoldsKey(int shift, int keyCode)
{
    return shift >= 0 && shift < ShortcutTableCount && keyCode >= 0 && keyCode < ShortcutTableKeyCount;
}

ShortcutRecord ShortcutTablesFreeRecord(int keyCode)
{
    // A free record keeps its own key code with a blank name and the default kind, so a freed
    // place still names the key it stands for.
    ShortcutRecord record;
    record.KeyCode = static_cast<qint16>(keyCode);
    record.Name = QString(ShortcutRecord::NameSize, u' ');
    return record;
}

// One table opened for the length of a call.
class ShortcutTablesFile
{
public:
    enum class Mode { Read, Write };

    ShortcutTablesFile(const QString &path, Mode mode)
        : m_file(path, ShortcutRecord::Size, mode == Mode::Read ? RecordFile::Mode::Read : RecordFile::Mode::ReadWrite)
    {
    }

    // The record of the key code; a record the table does not reach reads as all zero, one it
    // ends inside has its missing bytes read as 0.
    ShortcutRecord Record(int keyCode)
    {
        const QByteArray bytes = m_file.Read(keyCode);
        return bytes.isEmpty() ? ShortcutRecord {} : ShortcutRecord::FromBytes(bytes);
    }

    // Writes the record in its place. A table cut short before it is first made up with free
    // records, so no record of the table is left undefined.
    void Put(const ShortcutRecord &record)
    {
        // The record's own KeyCode chooses where it is written, so a record must carry the key
        // code of the place it is meant for.
        m_file.Write(record.KeyCode, record.ToBytes(),
                     [](qint64 keyCode) { return ShortcutTablesFreeRecord(int(keyCode)).ToBytes(); });
    }

private:
    RecordFile m_file;
};

// The record of the key in its table, or nothing when the table is missing.
std::optional<ShortcutRecord> ShortcutTablesExistingRecord(int shift, int keyCode)
{
    // A modifier set out of range counts as a missing table. A key code out of range in an
    // existing table gives a default record.
    if (shift < 0 || shift >= ShortcutTableCount)
        return std::nullopt;
    const QString path = ShortcutTablePath(shift);
    if (!FileExists(path))
        return std::nullopt;
    if (keyCode < 0 || keyCode >= ShortcutTableKeyCount)
        return ShortcutRecord {};
    return ShortcutTablesFile(path, ShortcutTablesFile::Mode::Read).Record(keyCode);
}

QList<SpecialShortcut> &ShortcutTablesSpecialStore()
{
    static QList<SpecialShortcut> entries;
    return entries;
}

// A number of ShortCut.spc, read as a number field is read, when it fits [low, high].
std::optional<qint64> ShortcutTablesSpcNumber(const QString &field, qint64 low, qint64 high)
{
    // The field is read with Val and rounded half to even, so "2.5" gives 2 and "3.5" gives 4
    // before the range check.
    const qint64 value = RoundHalfEven(Val(field));
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray ShortcutRecord::ToBytes() const
{
    QByteArray bytes;
    bytes.reserve(Size);
    // Layout: byte 0 is the modifier set, bytes 1 and 2 the key code in little-endian order, byte
    // 3 the kind, then the name in Windows-1250, padded with spaces to NameSize.
    bytes.append(char(Shift));
    AppendLittleEndianInt16(bytes, KeyCode);
    bytes.append(char(Kind));
    QByteArray name = EncodeCp1250Field(Name, NameSize);
    name.append(NameSize - name.size(), ' ');
    bytes.append(name);
    return bytes;
}

ShortcutRecord ShortcutRecord::FromBytes(const QByteArray &bytes)
{
    // Short input is padded with zero bytes up to Size, so a cut record still decodes. Example:
    // three bytes give kind 0 and a name of zero bytes.
    QByteArray whole = bytes.left(Size);
    whole.append(Size - whole.size(), '\0');
    ShortcutRecord record;
    record.Shift = quint8(whole.at(0));
    record.KeyCode = LittleEndianInt16At(whole, 1);
    record.Kind = quint8(whole.at(3));
    record.Name = DecodeCp1250(QByteArrayView(whole).sliced(ShortcutTablesNameAt));
    return record;
}

QString ShortcutTablePath(int shift)
{
    // Example: shift 3 gives ProgramDir followed by "3ShortCuts.def".
    return ProgramDir + QString::number(shift) + QStringLiteral("ShortCuts.def");
}

void CreateShortcutFile(const QString &path)
{
    ShowBusyStatus(QStringLiteral("Tworzę plik skrótów"));
    // The guard's destructor puts the status back to ready on every way out, including the throw
    // below.
    struct ReadyAgain
    {
        ~ReadyAgain() { ShowReadyStatus(); }
    } readyAgain;

    QByteArray bytes;
    bytes.reserve(ShortcutTableKeyCount * ShortcutRecord::Size);
    for (int keyCode = 0; keyCode < ShortcutTableKeyCount; ++keyCode)
        bytes += ShortcutTablesFreeRecord(keyCode).ToBytes();

    // QSaveFile writes to a temporary file and replaces the path only on commit, so a failed
    // creation leaves no half-written table.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw OrvError(QStringLiteral("Nie można utworzyć pliku skrótów %1: %2").arg(path, file.errorString()));
    }
}

ShortcutRecord ReadShortcutRecord(int shift, int keyCode)
{
    // A missing table, or a modifier set out of range, reads as a default record.
    return ShortcutTablesExistingRecord(shift, keyCode).value_or(ShortcutRecord {});
}

void WriteShortcutRecord(const ShortcutRecord &record)
{
    // Key code 0 stands for no key and is never stored; a record outside the tables' range is
    // passed over without an error.
    if (record.KeyCode == 0 || !ShortcutTablesHoldsKey(record.Shift, record.KeyCode))
        return;
    const QString path = ShortcutTablePath(record.Shift);
    // The table is made whole before the write, so Put works on a file in which every record is
    // defined.
    if (!FileExists(path))
        CreateShortcutFile(path);
    ShortcutTablesFile(path, ShortcutTablesFile::Mode::Write).Put(record);
}

ShortcutRecord FindShortcutByName(const QString &name)
{
    // Names are compared without case after TrimFixed. The first match wins, searching table by
    // table and then by key code.
    const QString target = name.toLower();
    for (int shift = 0; shift < ShortcutTableCount; ++shift) {
        const QString path = ShortcutTablePath(shift);
        if (!FileExists(path))
            continue;
        ShortcutTablesFile table(path, ShortcutTablesFile::Mode::Read);
        for (int keyCode = 0; keyCode < ShortcutTableKeyCount; ++keyCode) {
            const ShortcutRecord record = table.Record(keyCode);
            if (record.IsTaken() && TrimFixed(record.Name).toLower() == target)
                return record;
        }
    }
    return ShortcutRecord {};
}

int FreeShortcutsOf(ShortcutKind kind, const QString &name)
{
    const QString target = name.toLower();
    int freed = 0;
    for (int shift = 0; shift < ShortcutTableCount; ++shift) {
        const QString path = ShortcutTablePath(shift);
        if (!FileExists(path))
            continue;
        // Matches are gathered with the table open for reading only. The inner block closes that
        // handle before the same file is opened for writing.
        QList<ShortcutRecord> found;
        {
            ShortcutTablesFile table(path, ShortcutTablesFile::Mode::Read);
            for (int keyCode = 0; keyCode < ShortcutTableKeyCount; ++keyCode) {
                ShortcutRecord record = table.Record(keyCode);
                if (record.Kind == quint8(kind) && TrimFixed(record.Name).toLower() == target) {
                    // Freed where it lies, whatever key code the record itself names.
                    record.KeyCode = qint16(keyCode);
                    found.append(record);
                }
            }
        }
        // A table that holds none of the item's keys is not opened for writing.
        if (found.isEmpty())
            continue;
        ShortcutTablesFile table(path, ShortcutTablesFile::Mode::Write);
        for (const ShortcutRecord &record : std::as_const(found)) {
            // The record keeps its modifier set, as when a key is taken from an item.
            ShortcutRecord free = ShortcutTablesFreeRecord(record.KeyCode);
            free.Shift = record.Shift;
            table.Put(free);
        }
        freed += int(found.size());
    }
    return freed;
}

void LoadSpecialShortcuts()
{
    QList<SpecialShortcut> &store = ShortcutTablesSpecialStore();
    // The store is emptied first, so every early return below leaves no built-in shortcuts.
    store.clear();
    const QString path = ProgramDir + QStringLiteral("ShortCut.spc");
    if (!FileExists(path))
        return;
    INIFile ini;
    ini.Init(path);
    const std::optional<double> count = ParseNumber(ini.GetSubItemValue(QStringLiteral("ShortCut"), QStringLiteral("CountItem")));
    if (!count)
        return;
    // CountItem is rounded half to even; a count above MaxSpecialShortcuts rejects the whole file.
    const qint64 last = RoundHalfEven(*count);
    if (last > MaxSpecialShortcuts)
        return;

    QList<SpecialShortcut> entries;
    // An entry without its key in the file would bind nothing (key code 0), so it is left out.
    for (const QString &value : ini.NumberedSubItemValues(QStringLiteral("ShortCut"), QStringLiteral("ShortCut"), last)) {
        // The text is the third field alone: an entry of fewer fields has none.
        const std::optional<qint64> shift = ShortcutTablesSpcNumber(value.section(u',', 0, 0), 0, 255);
        const std::optional<qint64> keyCode = ShortcutTablesSpcNumber(value.section(u',', 1, 1), -32768, 32767);
        if (!shift || !keyCode)
            return;
        SpecialShortcut entry;
        entry.Shift = quint8(*shift);
        entry.KeyCode = qint16(*keyCode);
        // Only the third comma field becomes the text, so a comma inside the text ends it there.
        // The text is cut to TextLength and padded with spaces to that width.
        entry.Text = value.section(u',', 2, 2).left(SpecialShortcut::TextLength).leftJustified(SpecialShortcut::TextLength, u' ');
        entries.append(entry);
    }
    // The store is assigned only after every entry has been read.
    store = entries;
}

const QList<SpecialShortcut> &SpecialShortcuts()
{
    return ShortcutTablesSpecialStore();
}

bool IsKeyAssigned(int shift, int keyCode, QString *holder)
{
    // Key code 0 is never taken, and `holder` is left untouched. Built-in shortcuts are checked
    // first, so they win over a table record.
    if (keyCode == 0)
        return false;
    for (const SpecialShortcut &entry : SpecialShortcuts()) {
        if (entry.Shift == shift && entry.KeyCode == keyCode) {
            *holder = TrimBlanks(entry.Text);
            return true;
        }
    }
    const std::optional<ShortcutRecord> record = ShortcutTablesExistingRecord(shift, keyCode);
    if (!record)
        return false;
    *holder = TrimFixed(record->Name);
    // An existing table sets `holder` to the record's name even when the record is free, so
    // `holder` means something only when true is returned.
    return record->IsTaken();
}

const QList<KeyName> &KeyNameTable()
{
    static const QList<KeyName> table = [] {
        QList<KeyName> rows {
            {8, u"backspace"}, {9, u"tab"},    {13, u"enter"},  {27, u"escape"}, {32, u"space"},
            {35, u"end"},      {36, u"home"},  {37, u"left"},   {38, u"up"},     {39, u"right"},
            {40, u"down"},     {45, u"insert"}, {46, u"delete"},
        };
        static const char16_t *const numpad[] = {u"numpad1", u"numpad2", u"numpad3", u"numpad4", u"numpad5",
                                                 u"numpad6", u"numpad7", u"numpad8", u"numpad9"};
        // The numpad digits 1 to 9 take codes 97 to 105; numpad 0, at 96, is named only by
        // GetKeyName.
        for (int d = 1; d <= 9; ++d)
            rows.append({qint16(96 + d), numpad[d - 1]});
        rows.append({{106, u"numpad*"}, {107, u"numpad+"}, {111, u"numpad/"}});
        static const char16_t *const functionKeys[] = {u"f1", u"f2", u"f3", u"f4",  u"f5",  u"f6",
                                                       u"f7", u"f8", u"f9", u"f10", u"f11", u"f12"};
        // F1 to F12 take codes 112 to 123.
        for (int d = 1; d <= 12; ++d)
            rows.append({qint16(111 + d), functionKeys[d - 1]});
        rows.append({{186, u";"}, {187, u"="}, {188, u","}, {190, u"."}, {191, u"/"},
                     {192, u"`"}, {219, u"["}, {220, u"\\"}, {221, u"]"}, {222, u"'"}});
        return rows;
    }();
    return table;
}

QString GetKeyName(int keyCode)
{
    // Example: 13 gives "Enter", 96 gives "Numpad0", 65 gives "A", and 200, which is in neither
    // table, gives "200".
    for (const KeyName &row : KeyNameTable()) {
        if (row.KeyCode == keyCode)
            return CapitalizeFirst(QString::fromUtf16(row.Name));
    }
    // Keys no dialog offers, named by what they are rather than by the character of their code,
    // which is another key's name.
    static const KeyName others[] = {
        {44, u"printscreen"}, {47, u"help"},   {91, u"lwin"},     {92, u"rwin"},
        {93, u"menu"},        {96, u"numpad0"}, {109, u"numpad-"}, {110, u"numpad."},
    };
    for (const KeyName &row : others) {
        if (row.KeyCode == keyCode)
            return CapitalizeFirst(QString::fromUtf16(row.Name));
    }
    // A letter or digit code is named by its own character; any other code falls back to its
    // number.
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return QString(QChar(keyCode));
    return QString::number(keyCode);
}

} // namespace orv
