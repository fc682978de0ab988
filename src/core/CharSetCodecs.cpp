#include "core/CharSetCodecs.h"

#include "core/CharSetDefs.h"
#include "core/CharSetTables.h"
#include "core/StatusBar.h"
#include "core/SystemCharSets.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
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
// so is read in that set, whatever name resembles it.
struct StandardName
{
    const char16_t *name;
    detail::SetKind kind;
};

constexpr StandardName kStandardNames[] = {
    {u"win1250", detail::SetKind::Windows1250},
    {u"windows-1250", detail::SetKind::Windows1250},
    {u"cp1250", detail::SetKind::Windows1250},
    {u"x-cp1250", detail::SetKind::Windows1250},
    {u"cswindows1250", detail::SetKind::Windows1250},
    {u"iso-8859-2", detail::SetKind::Iso88592},
    {u"iso_8859-2", detail::SetKind::Iso88592},
    {u"iso8859-2", detail::SetKind::Iso88592},
    {u"iso88592", detail::SetKind::Iso88592},
    {u"iso_8859-2:1987", detail::SetKind::Iso88592},
    {u"iso-ir-101", detail::SetKind::Iso88592},
    {u"latin2", detail::SetKind::Iso88592},
    {u"l2", detail::SetKind::Iso88592},
    {u"csisolatin2", detail::SetKind::Iso88592},
    {u"cp852", detail::SetKind::Cp852},
    {u"852", detail::SetKind::Cp852},
    {u"ibm852", detail::SetKind::Cp852},
    {u"ibm-852", detail::SetKind::Cp852},
    {u"cspcp852", detail::SetKind::Cp852},
    {u"ascii", detail::SetKind::Ascii},
    {u"us-ascii", detail::SetKind::Ascii},
    {u"ansi_x3.4-1968", detail::SetKind::Ascii},
    {u"ansi_x3.4-1986", detail::SetKind::Ascii},
    {u"iso-ir-6", detail::SetKind::Ascii},
    {u"iso_646.irv:1991", detail::SetKind::Ascii},
    {u"iso646-us", detail::SetKind::Ascii},
    {u"ibm367", detail::SetKind::Ascii},
    {u"cp367", detail::SetKind::Ascii},
    {u"csascii", detail::SetKind::Ascii},
    {u"utf-8", detail::SetKind::Utf8},
    {u"utf8", detail::SetKind::Utf8},
    {u"unicode-1-1-utf-8", detail::SetKind::Utf8},
};

} // namespace

detail::SetKind detail::KindOfName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    for (const StandardName &standard : kStandardNames) {
        if (n == QStringView(standard.name))
            return standard.kind;
    }
    return detail::SetKind::UserDefined;
}

namespace {

using ByteTable = std::array<char16_t, 256>;
// Byte of each UTF-16 unit, -1 where the set has none. 128 KB, so built once per set.
using ReverseTable = std::array<qint16, 0x10000>;

const ByteTable &Cp1250Table()
{
    static const ByteTable table = [] {
        ByteTable t {};
        for (int b = 0; b < 256; ++b)
            t[b] = Cp1250Char(static_cast<unsigned char>(b)).unicode();
        return t;
    }();
    return table;
}

// 7-bit: the high bytes are not part of the set, so they decode to their escapes.
const ByteTable &AsciiTable()
{
    static const ByteTable table = [] {
        ByteTable t {};
        for (int b = 0; b < 256; ++b)
            t[b] = b < 0x80 ? char16_t(b) : ByteEscape(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

const ByteTable &TableOf(detail::SetKind kind)
{
    switch (kind) {
    case detail::SetKind::Iso88592: return Iso88592Chars;
    case detail::SetKind::Cp852: return Cp852Chars;
    case detail::SetKind::Ascii: return AsciiTable();
    default: return Cp1250Table();
    }
}

std::unique_ptr<ReverseTable> BuildReverse(const ByteTable &chars)
{
    auto reverse = std::make_unique<ReverseTable>();
    reverse->fill(-1);
    // Escapes first: a set's own character always wins over an escape of the same unit.
    for (int b = 0x80; b < 0x100; ++b)
        (*reverse)[ByteEscape(static_cast<unsigned char>(b))] = static_cast<qint16>(b);
    for (int b = 0; b < 256; ++b)
        (*reverse)[chars[b]] = static_cast<qint16>(b);
    return reverse;
}

const ReverseTable &ReverseOf(detail::SetKind kind)
{
    static const std::unique_ptr<ReverseTable> win = BuildReverse(Cp1250Table());
    static const std::unique_ptr<ReverseTable> iso = BuildReverse(Iso88592Chars);
    static const std::unique_ptr<ReverseTable> dos = BuildReverse(Cp852Chars);
    static const std::unique_ptr<ReverseTable> ascii = BuildReverse(AsciiTable());
    switch (kind) {
    case detail::SetKind::Iso88592: return *iso;
    case detail::SetKind::Cp852: return *dos;
    case detail::SetKind::Ascii: return *ascii;
    default: return *win;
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
    ByteTable table = Cp1250Table();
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
    auto reverse = std::make_unique<ReverseTable>(ReverseOf(detail::SetKind::Windows1250));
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

QString DecodeTable(QByteArrayView bytes, const ByteTable &table, int *invalidBytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    int invalid = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t ch = table[in[i]];
        out[i] = ch;
        if (ch >= 0xDC80 && ch <= 0xDCFF)
            ++invalid;
    }
    if (invalidBytes)
        *invalidBytes = invalid;
    return text;
}

// Output bytes. The caller sizes it for what the characters need one by one; only a reference
// (longer than any character's bytes) makes room for itself and for what still follows.
class ByteSink
{
public:
    explicit ByteSink(qsizetype capacity)
    {
        m_bytes.resize(std::max<qsizetype>(capacity, 16));
        m_data = m_bytes.data();
    }
    void Put(char byte) { m_data[m_pos++] = byte; }
    void Reference(char32_t codePoint, qsizetype roomAfter)
    {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(codePoint));
        if (m_bytes.size() - m_pos < length + roomAfter) {
            m_bytes.resize(std::max(m_bytes.size() + m_bytes.size() / 2, m_pos + length + roomAfter));
            m_data = m_bytes.data();
        }
        std::memcpy(m_data + m_pos, buffer, static_cast<size_t>(length));
        m_pos += length;
    }
    QByteArray Take()
    {
        m_bytes.resize(m_pos);
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    char *m_data = nullptr;
    qsizetype m_pos = 0;
};

// The code point a character that the target cannot hold stands for: a surrogate pair is one.
char32_t CodePointAt(QStringView text, qsizetype &i)
{
    const char16_t ch = text[i].unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        return QChar::surrogateToUcs4(ch, text[++i].unicode());
    return ch;
}

QByteArray EncodeTable(QStringView text, const ReverseTable &reverse, int *referencesWritten)
{
    ByteSink sink(text.size());
    int references = 0;
    const qsizetype size = text.size();
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const qint16 code = reverse[in[i]];
        if (code >= 0) {
            sink.Put(static_cast<char>(code));
        } else {
            const char32_t codePoint = CodePointAt(text, i);
            sink.Reference(codePoint, size - i - 1);
            ++references;
        }
    }
    if (referencesWritten)
        *referencesWritten = references;
    return sink.Take();
}

// Whether the eight bytes from `in` on are all ASCII: the long runs of plain text are passed a
// word at a time.
inline bool EightAscii(const unsigned char *in)
{
    quint64 word;
    std::memcpy(&word, in, 8);
    return !(word & 0x8080808080808080ULL);
}

// The length of the well-formed UTF-8 sequence whose lead byte (0x80 or more) stands at in[i]:
// 2 to 4, or 0 where the bytes are not one. Only well-formed sequences count (no overlong
// forms, no surrogates, nothing above U+10FFFF).
inline int Utf8SequenceLength(const unsigned char *in, qsizetype i, qsizetype size)
{
    auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    const unsigned char lead = in[i];
    if (lead >= 0xC2 && lead <= 0xDF)
        return i + 1 < size && continuation(in[i + 1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return i + 2 < size && in[i + 1] >= low && in[i + 1] <= high && continuation(in[i + 2]) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return i + 3 < size && in[i + 1] >= low && in[i + 1] <= high && continuation(in[i + 2])
                && continuation(in[i + 3])
            ? 4
            : 0;
    }
    return 0;
}

QString DecodeUtf8(QByteArrayView bytes, int *invalidBytes)
{
    const qsizetype size = bytes.size();
    // Never more UTF-16 units than bytes.
    QString text(size, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    int invalid = 0;

    qsizetype i = 0;
    while (i < size) {
        while (i + 8 <= size && EightAscii(in + i)) {
            for (int k = 0; k < 8; ++k)
                out[k] = in[i + k];
            out += 8;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        // Only well-formed sequences are decoded, so encoding a decoded character gives back
        // exactly its bytes.
        const int length = Utf8SequenceLength(in, i, size);
        char32_t cp = 0;
        if (length == 2)
            cp = (char32_t(lead & 0x1F) << 6) | (in[i + 1] & 0x3F);
        else if (length == 3)
            cp = (char32_t(lead & 0x0F) << 12) | (char32_t(in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F);
        else if (length == 4)
            cp = (char32_t(lead & 0x07) << 18) | (char32_t(in[i + 1] & 0x3F) << 12)
                | (char32_t(in[i + 2] & 0x3F) << 6) | (in[i + 3] & 0x3F);
        if (length == 0) {
            *out++ = ByteEscape(lead);
            ++invalid;
            ++i;
        } else if (cp >= 0x10000) {
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            i += length;
        } else {
            *out++ = char16_t(cp);
            i += length;
        }
    }
    text.resize(out - begin);
    if (invalidBytes)
        *invalidBytes = invalid;
    return text;
}

QByteArray EncodeUtf8(QStringView text, int *referencesWritten)
{
    const qsizetype size = text.size();
    const char16_t *in = text.utf16();
    // At most 3 bytes a unit (a surrogate pair takes 4 for 2 units, an escape 1), so the exact
    // room is known up front and nothing is copied while writing.
    qsizetype room = size;
    for (qsizetype i = 0; i < size; ++i)
        room += (in[i] >= 0x80) + (in[i] >= 0x800);
    ByteSink sink(room);
    int references = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = in[i];
        if (ch < 0x80) {
            sink.Put(static_cast<char>(ch));
        } else if (ch < 0x800) {
            sink.Put(static_cast<char>(0xC0 | (ch >> 6)));
            sink.Put(static_cast<char>(0x80 | (ch & 0x3F)));
        } else if (!QChar::isSurrogate(ch)) {
            sink.Put(static_cast<char>(0xE0 | (ch >> 12)));
            sink.Put(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | (ch & 0x3F)));
        } else if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t cp = QChar::surrogateToUcs4(ch, in[++i]);
            sink.Put(static_cast<char>(0xF0 | (cp >> 18)));
            sink.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            sink.Put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (EscapedByte(ch) >= 0) {
            sink.Put(static_cast<char>(EscapedByte(ch)));
        } else {
            // A lone surrogate has no UTF-8 form; the reference at least keeps its place.
            sink.Reference(ch, 3 * (size - i - 1));
            ++references;
        }
    }
    if (referencesWritten)
        *referencesWritten = references;
    return sink.Take();
}

QString DecodeIn(const ResolvedSet &set, QByteArrayView bytes, int *invalidBytes)
{
    switch (set.kind) {
    case detail::SetKind::Utf8: return DecodeUtf8(bytes, invalidBytes);
    case detail::SetKind::UserDefined: return DecodeTable(bytes, BuildUserTables(set.nationals).decode, invalidBytes);
    case detail::SetKind::System: return set.system->Decode(bytes, invalidBytes);
    default: return DecodeTable(bytes, TableOf(set.kind), invalidBytes);
    }
}

QByteArray EncodeIn(const ResolvedSet &set, QStringView text, int *referencesWritten)
{
    switch (set.kind) {
    case detail::SetKind::Utf8: return EncodeUtf8(text, referencesWritten);
    case detail::SetKind::UserDefined: return EncodeTable(text, *BuildUserTables(set.nationals).encode, referencesWritten);
    case detail::SetKind::System: return set.system->Encode(text, referencesWritten);
    default: return EncodeTable(text, ReverseOf(set.kind), referencesWritten);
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
        return DecodeTable(bytes, AsciiTable(), invalidBytes);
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
    return EncodeTable(text, ReverseOf(SetKind::Windows1250), referencesWritten);
}

QString DecodeUnicode(QByteArrayView utf8, int *invalidBytes, const ConversionProgress &progress)
{
    Tell(progress, kUtf8ToText);
    return DecodeUtf8(utf8, invalidBytes);
}

QByteArray EncodeUnicode(QStringView text, int *referencesWritten, const ConversionProgress &progress)
{
    Tell(progress, kTextToUtf8);
    return EncodeUtf8(text, referencesWritten);
}

const ConversionProgress &StatusBarProgress()
{
    static const ConversionProgress busy = [](const QString &text) { ShowBusyStatus(text); };
    return busy;
}

} // namespace detail

bool IsMultiByteUtf8(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    bool multiByte = false;
    qsizetype i = 0;
    while (i < size) {
        while (i + 8 <= size && EightAscii(in + i))
            i += 8;
        if (i >= size)
            break;
        if (in[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8SequenceLength(in, i, size);
        if (length == 0)
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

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
    QString text = DecodeUtf8(utf8, invalidBytes);
    ShowReadyStatus(QString());
    return text;
}

QByteArray ConvertUnicodeText(const QString &text)
{
    ShowBusyStatus(kTextToUtf8);
    QByteArray bytes = EncodeUtf8(text, nullptr);
    ShowReadyStatus(QString());
    return bytes;
}

QString DecodeUtf8Exact(QByteArrayView utf8, int *invalidBytes)
{
    return DecodeUtf8(utf8, invalidBytes);
}

QByteArray EncodeUtf8Exact(QStringView text, int *referencesWritten)
{
    return EncodeUtf8(text, referencesWritten);
}

} // namespace orv
