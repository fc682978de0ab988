#include "core/CharSetCodecs.h"

#include "core/CharSetDefs.h"
#include "core/StatusBar.h"
#include "core/SystemCharSets.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <array>
#include <memory>

namespace orv {

namespace {

// The national letters in slot order, for a CharSets.Def without a "Win1250" record.
constexpr std::array<char16_t, 20> kPolishLetters = {
    u'ę', u'Ę', u'ó', u'Ó', u'ą', u'Ą', u'ś', u'Ś', u'ł', u'Ł',
    u'ż', u'Ż', u'ź', u'Ź', u'ć', u'Ć', u'ń', u'Ń', 0, 0,
};

// The names and aliases by which pages and programs name the standard sets (those of the
// character-set registry and the ones in common use), lower case. A page that names its set
// so is read in that set, whatever name resembles it. `registered`: the registry holds the name,
// so every reader of pages knows it; the others are programs' own names for the sets.
struct StandardName
{
    const char16_t *name;
    detail::SetKind kind;
    bool registered;
};

constexpr StandardName kStandardNames[] = {
    {u"win1250", detail::SetKind::Windows1250, false},
    {u"windows-1250", detail::SetKind::Windows1250, true},
    {u"cp1250", detail::SetKind::Windows1250, false},
    {u"x-cp1250", detail::SetKind::Windows1250, false},
    {u"cswindows1250", detail::SetKind::Windows1250, true},
    {u"iso-8859-2", detail::SetKind::Iso88592, true},
    {u"iso_8859-2", detail::SetKind::Iso88592, true},
    {u"iso8859-2", detail::SetKind::Iso88592, false},
    {u"iso88592", detail::SetKind::Iso88592, false},
    {u"iso_8859-2:1987", detail::SetKind::Iso88592, true},
    {u"iso-ir-101", detail::SetKind::Iso88592, true},
    {u"latin2", detail::SetKind::Iso88592, true},
    {u"l2", detail::SetKind::Iso88592, true},
    {u"csisolatin2", detail::SetKind::Iso88592, true},
    {u"cp852", detail::SetKind::Cp852, true},
    {u"852", detail::SetKind::Cp852, true},
    {u"ibm852", detail::SetKind::Cp852, true},
    {u"ibm-852", detail::SetKind::Cp852, false},
    {u"cspcp852", detail::SetKind::Cp852, true},
    {u"ascii", detail::SetKind::Ascii, false},
    {u"us-ascii", detail::SetKind::Ascii, true},
    {u"ansi_x3.4-1968", detail::SetKind::Ascii, true},
    {u"ansi_x3.4-1986", detail::SetKind::Ascii, true},
    {u"iso-ir-6", detail::SetKind::Ascii, true},
    {u"iso_646.irv:1991", detail::SetKind::Ascii, true},
    {u"iso646-us", detail::SetKind::Ascii, true},
    {u"ibm367", detail::SetKind::Ascii, true},
    {u"cp367", detail::SetKind::Ascii, true},
    {u"csascii", detail::SetKind::Ascii, true},
    {u"utf-8", detail::SetKind::Utf8, true},
    {u"utf8", detail::SetKind::Utf8, false},
    {u"unicode-1-1-utf-8", detail::SetKind::Utf8, false},
};

const StandardName *FindStandardName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    for (const StandardName &standard : kStandardNames) {
        if (n == QStringView(standard.name))
            return &standard;
    }
    return nullptr;
}

} // namespace

detail::SetKind detail::KindOfName(const QString &name)
{
    const StandardName *standard = FindStandardName(name);
    return standard ? standard->kind : detail::SetKind::UserDefined;
}

bool detail::IsRegisteredName(const QString &name)
{
    const StandardName *standard = FindStandardName(name);
    return standard && standard->registered;
}

namespace {

using detail::ByteTable;
using detail::ReverseTable;

// The table of a standard 8-bit set (Windows-1250 for the others).
ByteSet ByteSetOf(detail::SetKind kind)
{
    switch (kind) {
    case detail::SetKind::Iso88592: return ByteSet::Iso88592;
    case detail::SetKind::Cp852: return ByteSet::Cp852;
    case detail::SetKind::Ascii: return ByteSet::Ascii;
    default: return ByteSet::Windows1250;
    }
}

// Which character each slot stands for: the Windows-1250 character of the "Win1250" record's
// code in that slot (0 for a slot that record leaves unused).
std::array<char16_t, 20> SlotLetters()
{
    const CharSetDef win = LoadCharSetDef(detail::kDefFile, detail::kWin1250);
    if (!win.IsFound())
        return kPolishLetters;
    std::array<char16_t, 20> letters {};
    for (int i = 0; i < 20; ++i)
        letters[i] = win.Codes[i] ? Cp1250Char(win.Codes[i]).unicode() : char16_t(0);
    return letters;
}

std::vector<detail::NationalSlot> NationalSlots(const CharSetDef &def)
{
    std::vector<detail::NationalSlot> nationals;
    if (!def.IsFound())
        return nationals;
    const std::array<char16_t, 20> letters = SlotLetters();
    for (int i = 0; i < 20; ++i)
        if (def.Codes[i] >= 0x80 && letters[i] >= 0x80)
            nationals.push_back({letters[i], def.Codes[i]});
    return nationals;
}

// A set resolved by its name: a standard set by its table, anything else through its record.
struct ResolvedSet
{
    detail::SetKind kind = detail::SetKind::Windows1250;
    QString name;                  // as the status bar shows it
    bool defined = true;           // false: a name that neither a record nor the system knows
    std::vector<detail::NationalSlot> nationals; // its usable slots (user-defined sets only)
    std::shared_ptr<const SystemCharSet> system; // the system's set (System only)
};

// A standard name by its table; another through its CharSets.Def record; a name without a
// record that the system's iconv knows through iconv; anything else as Windows-1250.
ResolvedSet Resolve(const QString &name)
{
    ResolvedSet set;
    set.kind = detail::KindOfName(name);
    set.name = TrimFixed(name);
    if (set.kind != detail::SetKind::UserDefined)
        return set;
    const CharSetDef def = LoadCharSetDef(detail::kDefFile, name);
    if (!def.IsFound()) {
        set.system = SystemCharSet::Find(set.name);
        set.kind = set.system ? detail::SetKind::System : detail::SetKind::Windows1250;
        set.defined = set.system != nullptr;
        return set;
    }
    set.name = TrimFixed(def.Name);
    set.nationals = NationalSlots(def);
    return set;
}

// A user-defined set reads its slot codes as their letters, each byte once (the first slot with
// that code), and every other byte as Windows-1250.
ByteTable UserDecodeTable(const std::vector<detail::NationalSlot> &nationals)
{
    ByteTable table = detail::TableOf(ByteSet::Windows1250);
    std::array<bool, 256> taken {};
    for (const detail::NationalSlot &slot : nationals) {
        if (taken[slot.code])
            continue;
        taken[slot.code] = true;
        table[slot.code] = slot.letter;
    }
    return table;
}

std::unique_ptr<ReverseTable> UserEncodeTable(const std::vector<detail::NationalSlot> &nationals)
{
    auto reverse = std::make_unique<ReverseTable>(detail::ReverseOf(ByteSet::Windows1250));
    // A byte that a slot takes no longer stands for its Windows-1250 character: that character
    // (unless it is a slot letter itself, set below) has no byte in this set and is written as a
    // reference, rather than as a byte that reads back as the slot's letter.
    for (const detail::NationalSlot &slot : nationals)
        (*reverse)[Cp1250Char(slot.code).unicode()] = -1;
    std::vector<char16_t> done;
    for (const detail::NationalSlot &slot : nationals) {
        if (std::find(done.begin(), done.end(), slot.letter) != done.end())
            continue;
        done.push_back(slot.letter);
        (*reverse)[slot.letter] = slot.code;
    }
    return reverse;
}

// Both ways of a user-defined set. A byte that is no slot code but that Windows-1250 reads as
// one of the set's letters (B9, ą, in a set that has ą elsewhere) would be written back as that
// letter's slot code; such a byte is no character of the set and is held as its escape, as an
// invalid byte of UTF-8 is, so it goes back as itself. Typed letters still get their slot codes.
struct UserTables
{
    ByteTable decode;
    std::unique_ptr<ReverseTable> encode;
};

UserTables BuildUserTables(const std::vector<detail::NationalSlot> &nationals)
{
    UserTables tables {UserDecodeTable(nationals), UserEncodeTable(nationals)};
    // Slot codes and letters lie outside ASCII, so every ASCII byte reads and writes as itself.
    for (int b = 0x80; b < 0x100; ++b) {
        if ((*tables.encode)[tables.decode[b]] != b)
            tables.decode[b] = ByteEscape(static_cast<unsigned char>(b));
    }
    return tables;
}

QString DecodeIn(const ResolvedSet &set, QByteArrayView bytes, int *invalidBytes)
{
    switch (set.kind) {
    case detail::SetKind::Utf8: return DecodeUtf8Exact(bytes, invalidBytes);
    case detail::SetKind::UserDefined: return detail::DecodeTable(bytes, BuildUserTables(set.nationals).decode, invalidBytes);
    case detail::SetKind::System: return set.system->Decode(bytes, invalidBytes);
    default: return DecodeByteSet(bytes, ByteSetOf(set.kind), invalidBytes);
    }
}

QByteArray EncodeIn(const ResolvedSet &set, QStringView text, int *referencesWritten)
{
    switch (set.kind) {
    case detail::SetKind::Utf8: return EncodeUtf8Exact(text, referencesWritten);
    case detail::SetKind::UserDefined: return detail::EncodeTable(text, *BuildUserTables(set.nationals).encode, referencesWritten);
    case detail::SetKind::System: return set.system->Encode(text, referencesWritten);
    default: return EncodeByteSet(text, ByteSetOf(set.kind), referencesWritten);
    }
}

QString ConversionStatus(const QString &from, const QString &to)
{
    return QStringLiteral("Konwersja pliku z ") + from + QStringLiteral(" do ") + to + QStringLiteral("... 100");
}

bool IsAsciiName(const QString &name)
{
    return name.toLower() == u"ascii";
}

const QString kUtf8ToText = QStringLiteral("Konwersja pliku z UniCode do Windows-1250... 100 %");
const QString kTextToUtf8 = QStringLiteral("Konwersja pliku z Windows-1250 do UniCode... 100 %");

} // namespace

std::array<char16_t, 20> CharSetSlotLetters()
{
    return SlotLetters();
}

namespace detail {

std::vector<NationalSlot> NationalSlotsOf(const QString &setName)
{
    return NationalSlots(LoadCharSetDef(kDefFile, setName));
}

std::vector<NationalSlot> SystemNationals()
{
    std::vector<NationalSlot> nationals;
    for (const char16_t letter : SlotLetters())
        if (letter >= 0x80)
            nationals.push_back({letter, 0});
    return nationals;
}

QString DecodeSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet, int *invalidBytes,
                  const ConversionProgress &progress)
{
    if (IsAsciiName(fromSet))
        return DecodeByteSet(bytes, ByteSet::Ascii, invalidBytes);
    Tell(progress, QStringLiteral("Konwersja pliku..."));
    const ResolvedSet set = Resolve(fromSet);
    if (set.defined)
        Tell(progress, ConversionStatus(set.name, TrimFixed(toSet)));
    return DecodeIn(set, bytes, invalidBytes);
}

QByteArray EncodeSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten,
                     const ConversionProgress &progress)
{
    const bool quiet = IsAsciiName(fromSet);
    if (!quiet)
        Tell(progress, QStringLiteral("Konwersja pliku..."));
    const ResolvedSet set = Resolve(toSet);
    if (!quiet && set.defined)
        Tell(progress, ConversionStatus(TrimFixed(fromSet), set.name));
    return EncodeIn(set, text, referencesWritten);
}

QByteArray EncodeWin1250Exact(QStringView text, int *referencesWritten)
{
    return EncodeByteSet(text, ByteSet::Windows1250, referencesWritten);
}

QString DecodeUnicode(QByteArrayView utf8, int *invalidBytes, const ConversionProgress &progress)
{
    Tell(progress, kUtf8ToText);
    return DecodeUtf8Exact(utf8, invalidBytes);
}

QByteArray EncodeUnicode(QStringView text, int *referencesWritten, const ConversionProgress &progress)
{
    Tell(progress, kTextToUtf8);
    return EncodeUtf8Exact(text, referencesWritten);
}

const ConversionProgress &StatusBarProgress()
{
    static const ConversionProgress busy = [](const QString &text) { ShowBusyStatus(text); };
    return busy;
}

} // namespace detail

QString ConvertCharSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet, int *invalidBytes)
{
    QString text = detail::DecodeSet(bytes, fromSet, toSet, invalidBytes, detail::StatusBarProgress());
    if (!IsAsciiName(fromSet))
        ShowReadyStatus(QString());
    return text;
}

QByteArray ConvertCharSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten)
{
    QByteArray bytes = detail::EncodeSet(text, fromSet, toSet, referencesWritten, detail::StatusBarProgress());
    if (!IsAsciiName(fromSet))
        ShowReadyStatus(QString());
    return bytes;
}

QString ConvertUnicodeText(const QByteArray &utf8, int *invalidBytes)
{
    ShowBusyStatus(kUtf8ToText);
    QString text = DecodeUtf8Exact(utf8, invalidBytes);
    ShowReadyStatus(QString());
    return text;
}

QByteArray ConvertUnicodeText(const QString &text)
{
    ShowBusyStatus(kTextToUtf8);
    QByteArray bytes = EncodeUtf8Exact(text, nullptr);
    ShowReadyStatus(QString());
    return bytes;
}

} // namespace orv
