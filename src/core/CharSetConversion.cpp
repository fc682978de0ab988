#include "core/CharSetConversion.h"

#include "core/CharSetDefs.h"
#include "core/CharSetTables.h"
#include "core/MetaTags.h"
#include "core/Numbers.h"
#include "core/StatusBar.h"
#include "core/SystemCharSets.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace orv {
namespace {

const QString kDefFile = QStringLiteral("CharSets.Def");
const QString kWin1250 = QStringLiteral("Win1250");
const QString kUtf8 = QStringLiteral("utf-8");

// The national letters in slot order, for a CharSets.Def without a "Win1250" record.
constexpr std::array<char16_t, 20> kPolishLetters = {
    u'ę', u'Ę', u'ó', u'Ó', u'ą', u'Ą', u'ś', u'Ś', u'ł', u'Ł',
    u'ż', u'Ż', u'ź', u'Ź', u'ć', u'Ć', u'ń', u'Ń', 0, 0,
};

enum class SetKind { Windows1250, Iso88592, Cp852, Ascii, Utf8, UserDefined, System };

// The names and aliases by which pages and programs name the standard sets (those of the
// character-set registry and the ones in common use), lower case. A page that names its set
// so is read in that set, whatever name resembles it.
struct StandardName
{
    const char16_t *name;
    SetKind kind;
};

constexpr StandardName kStandardNames[] = {
    {u"win1250", SetKind::Windows1250},
    {u"windows-1250", SetKind::Windows1250},
    {u"cp1250", SetKind::Windows1250},
    {u"x-cp1250", SetKind::Windows1250},
    {u"cswindows1250", SetKind::Windows1250},
    {u"iso-8859-2", SetKind::Iso88592},
    {u"iso_8859-2", SetKind::Iso88592},
    {u"iso8859-2", SetKind::Iso88592},
    {u"iso88592", SetKind::Iso88592},
    {u"iso_8859-2:1987", SetKind::Iso88592},
    {u"iso-ir-101", SetKind::Iso88592},
    {u"latin2", SetKind::Iso88592},
    {u"l2", SetKind::Iso88592},
    {u"csisolatin2", SetKind::Iso88592},
    {u"cp852", SetKind::Cp852},
    {u"852", SetKind::Cp852},
    {u"ibm852", SetKind::Cp852},
    {u"ibm-852", SetKind::Cp852},
    {u"cspcp852", SetKind::Cp852},
    {u"ascii", SetKind::Ascii},
    {u"us-ascii", SetKind::Ascii},
    {u"ansi_x3.4-1968", SetKind::Ascii},
    {u"ansi_x3.4-1986", SetKind::Ascii},
    {u"iso-ir-6", SetKind::Ascii},
    {u"iso_646.irv:1991", SetKind::Ascii},
    {u"iso646-us", SetKind::Ascii},
    {u"ibm367", SetKind::Ascii},
    {u"cp367", SetKind::Ascii},
    {u"csascii", SetKind::Ascii},
    {u"utf-8", SetKind::Utf8},
    {u"utf8", SetKind::Utf8},
    {u"unicode-1-1-utf-8", SetKind::Utf8},
};

// The standard set a name stands for (compared without case, outer blanks ignored);
// UserDefined for any other name.
SetKind KindOfName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    for (const StandardName &standard : kStandardNames) {
        if (n == QStringView(standard.name))
            return standard.kind;
    }
    return SetKind::UserDefined;
}

// The name under which the program ships a standard set (its CharSets.Def record).
QString ShippedName(SetKind kind)
{
    switch (kind) {
    case SetKind::Windows1250: return QStringLiteral("Windows-1250");
    case SetKind::Iso88592: return QStringLiteral("ISO-8859-2");
    case SetKind::Cp852: return QStringLiteral("CP852");
    case SetKind::Ascii: return QStringLiteral("ASCII");
    case SetKind::Utf8: return QStringLiteral("utf-8");
    default: return QString();
    }
}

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

const ByteTable &TableOf(SetKind kind)
{
    switch (kind) {
    case SetKind::Iso88592: return Iso88592Chars;
    case SetKind::Cp852: return Cp852Chars;
    case SetKind::Ascii: return AsciiTable();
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

const ReverseTable &ReverseOf(SetKind kind)
{
    static const std::unique_ptr<ReverseTable> win = BuildReverse(Cp1250Table());
    static const std::unique_ptr<ReverseTable> iso = BuildReverse(Iso88592Chars);
    static const std::unique_ptr<ReverseTable> dos = BuildReverse(Cp852Chars);
    static const std::unique_ptr<ReverseTable> ascii = BuildReverse(AsciiTable());
    switch (kind) {
    case SetKind::Iso88592: return *iso;
    case SetKind::Cp852: return *dos;
    case SetKind::Ascii: return *ascii;
    default: return *win;
    }
}

bool IsDefined(const CharSetDef &def)
{
    return def.NotFound != -1;
}

// Which character each slot stands for: the Windows-1250 character of the "Win1250" record's
// code in that slot (0 for a slot that record leaves unused).
std::array<char16_t, 20> SlotLetters()
{
    const CharSetDef win = LoadCharSetDef(kDefFile, kWin1250);
    if (!IsDefined(win))
        return kPolishLetters;
    std::array<char16_t, 20> letters {};
    for (int i = 0; i < 20; ++i)
        letters[i] = win.Codes[i] ? Cp1250Char(win.Codes[i]).unicode() : char16_t(0);
    return letters;
}

// The usable slots of a set: a code in the set and the letter it stands for, both outside ASCII.
// A slot with an ASCII code or letter takes no part: it would change the ASCII part that every
// set shares, in which a page declares its set, so the page could no longer be read and written
// as itself (a code of "<" would turn the declaration's own tag into letters).
struct NationalSlot
{
    char16_t letter;
    quint8 code;
};

std::vector<NationalSlot> NationalSlots(const CharSetDef &def)
{
    std::vector<NationalSlot> nationals;
    if (!IsDefined(def))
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
    SetKind kind = SetKind::Windows1250;
    QString name;                  // as the status bar shows it
    bool defined = true;           // false: a name that neither a record nor the system knows
    std::vector<NationalSlot> nationals; // its usable slots (user-defined sets only)
    std::shared_ptr<const SystemCharSet> system; // the system's set (System only)
};

// A standard name by its table; another through its CharSets.Def record; a name without a
// record that the system's iconv knows through iconv; anything else as Windows-1250.
ResolvedSet Resolve(const QString &name)
{
    ResolvedSet set;
    set.kind = KindOfName(name);
    set.name = TrimFixed(name);
    if (set.kind != SetKind::UserDefined)
        return set;
    const CharSetDef def = LoadCharSetDef(kDefFile, name);
    if (!IsDefined(def)) {
        set.system = SystemCharSet::Find(set.name);
        set.kind = set.system ? SetKind::System : SetKind::Windows1250;
        set.defined = set.system != nullptr;
        return set;
    }
    set.name = TrimFixed(def.Name);
    set.nationals = NationalSlots(def);
    return set;
}

// A user-defined set reads its slot codes as their letters, each byte once (the first slot with
// that code), and every other byte as Windows-1250.
ByteTable UserDecodeTable(const std::vector<NationalSlot> &nationals)
{
    ByteTable table = Cp1250Table();
    std::array<bool, 256> taken {};
    for (const NationalSlot &slot : nationals) {
        if (taken[slot.code])
            continue;
        taken[slot.code] = true;
        table[slot.code] = slot.letter;
    }
    return table;
}

std::unique_ptr<ReverseTable> UserEncodeTable(const std::vector<NationalSlot> &nationals)
{
    auto reverse = std::make_unique<ReverseTable>(ReverseOf(SetKind::Windows1250));
    // A byte that a slot takes no longer stands for its Windows-1250 character: that character
    // (unless it is a slot letter itself, set below) has no byte in this set and is written as a
    // reference, rather than as a byte that reads back as the slot's letter.
    for (const NationalSlot &slot : nationals)
        (*reverse)[Cp1250Char(slot.code).unicode()] = -1;
    std::vector<char16_t> done;
    for (const NationalSlot &slot : nationals) {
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

UserTables BuildUserTables(const std::vector<NationalSlot> &nationals)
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
    case SetKind::Utf8: return DecodeUtf8(bytes, invalidBytes);
    case SetKind::UserDefined: return DecodeTable(bytes, BuildUserTables(set.nationals).decode, invalidBytes);
    case SetKind::System: return set.system->Decode(bytes, invalidBytes);
    default: return DecodeTable(bytes, TableOf(set.kind), invalidBytes);
    }
}

QByteArray EncodeIn(const ResolvedSet &set, QStringView text, int *referencesWritten)
{
    switch (set.kind) {
    case SetKind::Utf8: return EncodeUtf8(text, referencesWritten);
    case SetKind::UserDefined: return EncodeTable(text, *BuildUserTables(set.nationals).encode, referencesWritten);
    case SetKind::System: return set.system->Encode(text, referencesWritten);
    default: return EncodeTable(text, ReverseOf(set.kind), referencesWritten);
    }
}

bool IsAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool IsAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The declared name: outer blanks and quotes removed, lower case. Only ASCII counts as a blank
// and only ASCII letters change case: the name must read the same in the file's bytes and in
// the editor's text.
QString CleanSetName(QString name)
{
    auto junk = [](QChar c) { return IsAsciiSpace(c.unicode()) || c == u'"' || c == u'\''; };
    while (!name.isEmpty() && junk(name.back()))
        name.chop(1);
    while (!name.isEmpty() && junk(name.front()))
        name.remove(0, 1);
    for (QChar &c : name)
        c = QChar(AsciiLower(c.unicode()));
    return name;
}

// Opening looks for the declaration in the file's bytes and saving in the editor's text, and
// both must find the same one. They agree on ASCII alone: every set reads an ASCII byte as
// that character and never reads any other byte as ASCII, while the rest differs between sets
// (UTF-8 even in length). So the search sees the document with each run of characters outside
// ASCII as one stand-in character, which no name or keyword it looks for contains.
constexpr char16_t kNotAscii = 0xFFFD;

unsigned RawUnit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

unsigned RawUnit(QByteArrayView bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Whether `word` (ASCII, lower case) stands at `at`, ASCII letters compared without case.
template <typename View>
bool HasAsciiWordAt(View text, qsizetype at, QLatin1StringView word)
{
    if (at < 0 || at + word.size() > text.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k) {
        const unsigned unit = RawUnit(text, at + k);
        if (unit >= 0x80 || AsciiLower(char16_t(unit)) != word[k].unicode())
            return false;
    }
    return true;
}

// The declaration belongs to the head: the search ends where the HEAD ends ("</head>") or the
// BODY starts ("<body"), whichever comes first; a page without either is searched whole. So
// opening a large page does not read its whole text for a few bytes near its start.
// Comments are no part of it: a META shown in a comment declares nothing, and a "</head>" or
// "<body" in a comment ends nothing. A comment that is never closed runs to the end.
qsizetype IndexOfLess(QStringView text, qsizetype from)
{
    return text.indexOf(u'<', from);
}

qsizetype IndexOfLess(QByteArrayView bytes, qsizetype from)
{
    return bytes.indexOf('<', from);
}

qsizetype IndexOfCommentEnd(QStringView text, qsizetype from)
{
    return text.indexOf(u"-->", from);
}

qsizetype IndexOfCommentEnd(QByteArrayView bytes, qsizetype from)
{
    return bytes.indexOf("-->", from);
}

// Appends text[from, to) to head, each run of characters outside ASCII as one stand-in.
template <typename View>
void AppendAsAscii(QString &head, View text, qsizetype from, qsizetype to)
{
    bool inRun = false;
    for (qsizetype i = from; i < to; ++i) {
        const unsigned unit = RawUnit(text, i);
        if (unit < 0x80) {
            head.append(QChar(char16_t(unit)));
            inRun = false;
        } else if (!inRun) {
            head.append(QChar(kNotAscii));
            inRun = true;
        }
    }
}

template <typename View>
QString HeadAsAscii(View text)
{
    QString head;
    qsizetype copied = 0;
    qsizetype end = text.size();
    for (qsizetype at = IndexOfLess(text, 0); at >= 0; at = IndexOfLess(text, at + 1)) {
        if (HasAsciiWordAt(text, at + 1, QLatin1StringView("!--"))) {
            AppendAsAscii(head, text, copied, at);
            head.append(u' ');
            const qsizetype close = IndexOfCommentEnd(text, at + 4);
            if (close < 0) {
                copied = end;
                break;
            }
            copied = close + 3;
            at = close + 2;
            continue;
        }
        if (HasAsciiWordAt(text, at + 1, QLatin1StringView("/head>"))
            || HasAsciiWordAt(text, at + 1, QLatin1StringView("body"))) {
            end = at;
            break;
        }
    }
    AppendAsAscii(head, text, copied, std::max(copied, end));
    return head;
}

bool IsHtmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The declaration of HTML5, <meta charset="utf-8">: the value of the attribute "charset" of the
// first META tag that has one, and where that tag starts. Position -1 when there is none.
struct MetaCharset
{
    qsizetype position = -1;
    QString value;
};

MetaCharset FindMetaCharset(QStringView text)
{
    const qsizetype size = text.size();
    auto at = [&text](qsizetype i) { return text[i].unicode(); };
    for (qsizetype from = 0;;) {
        const qsizetype hit = text.indexOf(u'<', from);
        if (hit < 0)
            return {};
        from = hit + 1;
        qsizetype p = hit + 5;
        if (!HasAsciiWordAt(text, hit + 1, QLatin1StringView("meta")) || p >= size
            || (!IsHtmlSpace(at(p)) && at(p) != u'/'))
            continue;   // not a META tag (also <metadata> and the like)
        while (p < size) {
            while (p < size && (IsHtmlSpace(at(p)) || at(p) == u'/'))
                ++p;
            if (p >= size || at(p) == u'>')
                break;
            const qsizetype nameStart = p;
            while (p < size && !IsHtmlSpace(at(p)) && at(p) != u'=' && at(p) != u'>' && at(p) != u'/')
                ++p;
            const bool isCharset = p - nameStart == 7 && HasAsciiWordAt(text, nameStart, QLatin1StringView("charset"));
            while (p < size && IsHtmlSpace(at(p)))
                ++p;
            qsizetype valueStart = p;
            qsizetype valueEnd = p;
            if (p < size && at(p) == u'=') {
                ++p;
                while (p < size && IsHtmlSpace(at(p)))
                    ++p;
                if (p < size && (at(p) == u'"' || at(p) == u'\'')) {
                    const char16_t quote = at(p++);
                    valueStart = p;
                    while (p < size && at(p) != quote)
                        ++p;
                    valueEnd = p;
                    if (p < size)
                        ++p;
                } else {
                    valueStart = p;
                    while (p < size && !IsHtmlSpace(at(p)) && at(p) != u'>')
                        ++p;
                    valueEnd = p;
                }
            }
            if (isCharset)
                return {hit, text.sliced(valueStart, valueEnd - valueStart).toString()};
        }
    }
}

// The declared character set of a document, lower case; found false when it declares none.
// The same for a file's bytes and for the text they were read into.
struct Declaration
{
    bool found = false;
    QString charSet;
};

// The first declaration of the head counts: a META Content-Type, or the META charset of HTML5
// (most UTF-8 pages today declare their set that way only). A Content-Type without a charset
// gives way to a META charset behind it.
template <typename View>
Declaration FindDeclaration(View document)
{
    const QString head = HeadAsAscii(document);
    const MetaCharset html5 = FindMetaCharset(head);
    const QString html5Set = CleanSetName(html5.value);
    const QString before = html5.position >= 0 ? head.left(html5.position) : head;
    const QString content = GetMetaContentFromText(before, QStringLiteral("Content-Type")).toLower();
    if (!content.isEmpty()) {
        const QString charset = CleanSetName(GetTagParam(content, QStringLiteral("charset")));
        if (!charset.isEmpty() || html5Set.isEmpty())
            return {true, charset};
    }
    if (!html5Set.isEmpty())
        return {true, html5Set};
    return {};
}

// Names that opening reads as Windows-1250 without a conversion (windows-1251 and the like
// too); saving writes them so, whichever record resembles the name most.
bool IsLikeWindows1250(const QString &declared)
{
    return GetSimilarityPercent(declared, QStringLiteral("windows-1250")) > 98;
}

// The trimmed name of the first CharSets.Def record with the highest score above 0 against
// the declared name; empty when no record scores above 0.
QString ChooseCharSetRecord(const QString &declared)
{
    const int count = CountCharSetDefs(kDefFile);
    int best = 0;
    QString chosen;
    for (int i = 1; i <= count; ++i) {
        const QString name = TrimFixed(LoadCharSetDefAt(kDefFile, i).Name);
        if (name.isEmpty())
            continue;
        const int score = GetSimilarityPercent(declared, name);
        if (score > best) {
            best = score;
            chosen = name;
        }
    }
    return chosen;
}

// How the bytes of a page that declares a set are read and written.
enum class DocumentWay {
    Plain,   // as Windows-1250, without a conversion
    Utf8,    // as UTF-8
    Table,   // in the set `table`: a standard set by its table, another by its record's slots
    System,  // through the system's iconv
    NoSet,   // the name names no set: as Windows-1250, and no references are read
};

struct DocumentSet
{
    DocumentWay way = DocumentWay::NoSet;
    SetKind kind = SetKind::UserDefined; // the standard set the name stands for (the menu marks)
    QString record;  // the set whose national letters references stand for (CurCharSet)
    QString table;   // the set that reads and writes the bytes (Table, System)
};

// The set a declared name (lower case, cleaned) stands for. In this order: the standard names
// and their aliases; a CharSets.Def record of exactly that name; a set the system's iconv
// knows; a name like "windows-1250" as Windows-1250; at last the record that resembles the
// name most. Opening and saving both ask this, so an unchanged page is written back as its
// bytes. A name that holds characters outside ASCII names no set: opening and saving could not
// even agree on its letters.
DocumentSet ResolveDocumentSet(const QString &declared)
{
    DocumentSet set;
    set.kind = KindOfName(declared);
    if (set.kind == SetKind::Utf8) {
        set.way = DocumentWay::Utf8;
        return set;
    }
    if (!IsAsciiText(declared))
        return set;
    const CharSetDef exact = LoadCharSetDef(kDefFile, declared);
    const QString exactName = IsDefined(exact) ? TrimFixed(exact.Name) : QString();
    if (declared == u"win1250") {
        // The editor's own set, by its record's name: read through that record (references
        // too), written unchanged.
        set.record = exactName.isEmpty() ? ChooseCharSetRecord(declared) : exactName;
        set.table = kWin1250;
        set.way = set.record.isEmpty() ? DocumentWay::NoSet : DocumentWay::Table;
        return set;
    }
    if (set.kind == SetKind::Windows1250) {
        set.way = DocumentWay::Plain;
        set.record = exactName.isEmpty() ? ShippedName(set.kind) : exactName;
        return set;
    }
    if (set.kind != SetKind::UserDefined || !exactName.isEmpty()) {
        set.way = DocumentWay::Table;
        set.record = exactName.isEmpty() ? ShippedName(set.kind) : exactName;
        set.table = set.record;
        return set;
    }
    if (SystemCharSet::Find(declared)) {
        set.way = DocumentWay::System;
        set.table = declared;
        return set;
    }
    if (IsLikeWindows1250(declared)) {
        set.way = DocumentWay::Plain;
        set.record = ChooseCharSetRecord(declared);
        return set;
    }
    set.record = ChooseCharSetRecord(declared);
    if (!set.record.isEmpty()) {
        set.way = DocumentWay::Table;
        set.table = set.record;
    }
    return set;
}

// The one mark of the menu "Znaki narodowe" that a declared set gets.
CharSetChecks ChecksOf(const DocumentSet &set)
{
    CharSetChecks checks;
    if (set.way == DocumentWay::Plain)
        checks.Win1250 = true;
    else if (set.way == DocumentWay::Utf8)
        checks.Unicode = true;
    else if (set.kind == SetKind::Iso88592)
        checks.Iso88592 = true;
    else if (set.kind == SetKind::Ascii)
        checks.Ascii = true;
    else
        checks.Other = true;
    return checks;
}

// The national letters that references stand for in a set the system converts: those of the
// editor's own set, as no record describes the system's set.
std::vector<NationalSlot> SystemNationals()
{
    std::vector<NationalSlot> nationals;
    for (const char16_t letter : SlotLetters())
        if (letter >= 0x80)
            nationals.push_back({letter, 0});
    return nationals;
}

std::vector<NationalSlot> NationalsOf(const DocumentSet &set)
{
    if (set.way == DocumentWay::System)
        return SystemNationals();
    return NationalSlots(LoadCharSetDef(kDefFile, set.record));
}

// Whether the bytes are well-formed UTF-8 with at least one character outside ASCII: a page
// without a declaration that was written as UTF-8. A text in an 8-bit set whose letters lie
// outside ASCII is well-formed UTF-8 by chance almost never.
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

QString ConversionStatus(const QString &from, const QString &to)
{
    return QStringLiteral("Konwersja pliku z ") + from + QStringLiteral(" do ") + to + QStringLiteral("... 100");
}

// The value of a decimal or hexadecimal digit of a reference; -1 for any other character.
int DigitValue(QChar c, bool hex)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hex && (u | 0x20) >= u'a' && (u | 0x20) <= u'f')
        return (u | 0x20) - u'a' + 10;
    return -1;
}

bool IsAsciiName(const QString &name)
{
    return name.toLower() == u"ascii";
}

void Tell(const ConversionProgress &progress, const QString &text)
{
    if (progress)
        progress(text);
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

QString ReadReferences(const QString &text, const std::vector<NationalSlot> &nationals, int *count,
                       const ConversionProgress &progress);
QString WriteReferences(const QString &text, const std::vector<NationalSlot> &nationals,
                        const ConversionProgress &progress);

const QString kUtf8ToText = QStringLiteral("Konwersja pliku z UniCode do Windows-1250... 100 %");
const QString kTextToUtf8 = QStringLiteral("Konwersja pliku z Windows-1250 do UniCode... 100 %");

} // namespace

DecodedDocument DecodeDocument(const QByteArray &bytes, const ConversionProgress &progress)
{
    DecodedDocument decoded;
    decoded.charSet = kWin1250;

    const Declaration declaration = FindDeclaration(QByteArrayView(bytes));
    if (!declaration.found) {
        if (IsMultiByteUtf8(bytes)) {
            decoded.charSet = kUtf8;
            decoded.checks.Unicode = true;
            Tell(progress, kUtf8ToText);
            decoded.text = DecodeUtf8(bytes, &decoded.invalidBytes);
        } else {
            decoded.text = DecodeCp1250(bytes);
        }
        return decoded;
    }
    const QString &cs = declaration.charSet;
    const DocumentSet set = ResolveDocumentSet(cs);
    if (set.way == DocumentWay::Plain) {
        decoded.checks = ChecksOf(set);
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    }

    decoded.declared = cs;
    decoded.checks = ChecksOf(set);

    switch (set.way) {
    case DocumentWay::Utf8:
        Tell(progress, kUtf8ToText);
        decoded.text = DecodeUtf8(bytes, &decoded.invalidBytes);
        return decoded;
    case DocumentWay::NoSet:
        // No record resembles the declaration (it names no set): Windows-1250, and no set
        // whose references could be read.
        decoded.charSet.clear();
        decoded.text = DecodeCp1250(bytes);
        return decoded;
    default:
        break;
    }
    decoded.charSet = set.way == DocumentWay::System ? cs : set.record;
    decoded.text = DecodeSet(bytes, set.table, kWin1250, &decoded.invalidBytes, progress);
    int references = 0;
    decoded.text = ReadReferences(decoded.text, NationalsOf(set), &references, progress);
    decoded.referencesRead = references > 0;
    return decoded;
}

QString DocumentDeclaredCharSet(QStringView text)
{
    const Declaration declaration = FindDeclaration(text);
    return declaration.found ? declaration.charSet : QString();
}

CharSetChecks CharSetChecksFor(const QString &declared, const QString &readIn)
{
    if (!declared.isEmpty())
        return ChecksOf(ResolveDocumentSet(declared));
    CharSetChecks checks;
    if (readIn.compare(kUtf8, Qt::CaseInsensitive) == 0)
        checks.Unicode = true;
    else
        checks.Other = true;
    return checks;
}

SavedText EncodeDocument(const QString &text, const QString &declared, bool symbols, const ConversionProgress &progress)
{
    SavedText saved;
    saved.charSet = kWin1250;
    const DocumentSet set = declared.isEmpty() || declared == u"win1250" ? DocumentSet {} : ResolveDocumentSet(declared);
    if (set.way == DocumentWay::Utf8) {
        saved.charSet = kUtf8;
        Tell(progress, kTextToUtf8);
        saved.bytes = EncodeUtf8(text, &saved.referencesWritten);
        return saved;
    }
    if (set.way == DocumentWay::NoSet || (set.way == DocumentWay::Plain && set.record.isEmpty())) {
        saved.bytes = EncodeTable(text, ReverseOf(SetKind::Windows1250), &saved.referencesWritten);
        return saved;
    }
    const bool system = set.way == DocumentWay::System;
    saved.charSet = system ? declared : set.record;
    const QString source = symbols ? WriteReferences(text, NationalsOf(set), progress) : text;
    const QString table = set.way == DocumentWay::Plain ? kWin1250 : set.table;
    saved.bytes = EncodeSet(source, kWin1250, table, &saved.referencesWritten, progress);
    return saved;
}

namespace {

const ConversionProgress &StatusBarProgress()
{
    static const ConversionProgress busy = [](const QString &text) { ShowBusyStatus(text); };
    return busy;
}

} // namespace

QString ConvertCharSet(const QByteArray &bytes, const QString &fromSet, const QString &toSet, int *invalidBytes)
{
    QString text = DecodeSet(bytes, fromSet, toSet, invalidBytes, StatusBarProgress());
    if (!IsAsciiName(fromSet))
        ShowReadyStatus(QString());
    return text;
}

QByteArray ConvertCharSet(const QString &text, const QString &fromSet, const QString &toSet, int *referencesWritten)
{
    QByteArray bytes = EncodeSet(text, fromSet, toSet, referencesWritten, StatusBarProgress());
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

namespace {

QString ReadReferences(const QString &text, const std::vector<NationalSlot> &nationals, int *count,
                       const ConversionProgress &progress)
{
    Tell(progress, QStringLiteral("Konwertuje z symboli"));
    int converted = 0;
    auto isLetter = [&nationals](char32_t cp) {
        return std::any_of(nationals.begin(), nationals.end(), [cp](const NationalSlot &s) { return s.letter == cp; });
    };
    // The older form holds the code in the set; the first slot with that code names the letter.
    auto letterOfCode = [&nationals](int code) -> char16_t {
        for (const NationalSlot &s : nationals)
            if (s.code == code)
                return s.letter;
        return 0;
    };

    QString result;
    const qsizetype size = text.size();
    qsizetype copied = 0;
    qsizetype from = 0;
    while (!nationals.empty()) {
        const qsizetype hit = text.indexOf(u'&', from);
        if (hit < 0)
            break;
        from = hit + 1;
        if (hit + 1 >= size || text[hit + 1] != u'#')
            continue;
        from = hit + 2;
        qsizetype p = hit + 2;
        const bool hex = p < size && (text[p] == u'x' || text[p] == u'X');
        if (hex)
            ++p;
        const qsizetype digitsStart = p;
        char32_t value = 0;
        for (int digit; p < size && (digit = DigitValue(text[p], hex)) >= 0; ++p)
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        const qsizetype digits = p - digitsStart;
        if (digits == 0)
            continue;
        char16_t letter = 0;
        qsizetype end = p;
        if (p < size && text[p] == u';') {
            // HTML's form: a Unicode number.
            if (isLetter(value))
                letter = char16_t(value);
            end = p + 1;
        } else if (!hex && digits <= 3 && text[digitsStart] != u'0') {
            letter = letterOfCode(static_cast<int>(value));
        }
        if (letter == 0) {
            from = end;
            continue;
        }
        if (result.isNull())
            result.reserve(size);
        result.append(QStringView(text).mid(copied, hit - copied));
        result.append(QChar(letter));
        copied = end;
        from = end;
        ++converted;
    }
    if (count)
        *count = converted;
    if (converted == 0)
        return text;
    result.append(QStringView(text).mid(copied));
    return result;
}

QString WriteReferences(const QString &text, const std::vector<NationalSlot> &nationals,
                        const ConversionProgress &progress)
{
    Tell(progress, QStringLiteral("Konwertuje do symboli..."));
    if (nationals.empty())
        return text;
    std::vector<bool> national(0x10000, false);
    for (const NationalSlot &s : nationals)
        national[s.letter] = true;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (!national[ch])
            continue;
        result.append(QStringView(text).mid(copied, i - copied));
        result.append(QStringLiteral("&#") + QString::number(ch) + u';');
        copied = i + 1;
    }
    result.append(QStringView(text).mid(copied));
    return result;
}

} // namespace

QString EntitiesToChars(const QString &text, const QString &setName, int *count)
{
    QString result = ReadReferences(text, NationalSlots(LoadCharSetDef(kDefFile, setName)), count, StatusBarProgress());
    ShowReadyStatus(QString());
    return result;
}

QString CharsToEntities(const QString &text, const QString &setName)
{
    QString result = WriteReferences(text, NationalSlots(LoadCharSetDef(kDefFile, setName)), StatusBarProgress());
    ShowReadyStatus(QString());
    return result;
}

int GetSimilarityPercent(const QString &a, const QString &b)
{
    auto sum = [](const QString &text) {
        double total = 0;
        for (const QChar ch : text) {
            int code = Cp1250Code(ch.toLower());
            if (code < 0)
                code = '?';
            total = RoundHalfEven(total + std::pow(2.0, (code - 48) / 10.0), 4);
        }
        return total;
    };
    const double sa = sum(a);
    const double sb = sum(b);
    const double larger = std::max(sa, sb);
    const double smaller = std::min(sa, sb);
    if (larger == 0)
        return 0;
    return static_cast<int>(std::floor(smaller / larger * 100));
}

} // namespace orv
