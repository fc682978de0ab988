#include "database/reader/CodePages.h"

#include "core/IconvHandle.h"
#include "core/StandardCharSets.h"

#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace orv {

namespace {

constexpr char16_t Replacement = 0xFFFD;

using detail::ByteTable;

// Where a code page's table comes from.
enum class Kind
{
    IconvBytes,     // a single-byte set of iconv, read into a table of 256 characters
    IcuBytes,       // the same from ICU, through Qt
    IconvMultiByte, // a set of characters of one byte and more (the Far East), read into a table
    Utf7,           // decoded by iconv text by text, with the end of the text checked
    Utf8,
    Utf16Le,
};

struct ByteRange
{
    int first = 1;   // empty unless given
    int last = 0;
};

// Bytes that begin a character of a multi-byte set, and the bytes that may follow them, as the
// set's standard has them, user-defined rows included: a lead byte followed by one of `trails`
// is one character, U+FFFD when the table has none for it; a lead byte followed by another byte
// is U+FFFD, and that byte is read anew.
struct LeadBytes
{
    ByteRange leads;
    std::array<ByteRange, 3> trails;
    bool threeBytes = false;   // a lead and a trail byte that one more trail byte follows
};

constexpr LeadBytes ShiftJis[] = {
    {{0x81, 0x9F}, {{{0x40, 0x7E}, {0x80, 0xFC}}}},
    {{0xE0, 0xFC}, {{{0x40, 0x7E}, {0x80, 0xFC}}}},
};
constexpr LeadBytes Gbk[] = {{{0x81, 0xFE}, {{{0x40, 0x7E}, {0x80, 0xFE}}}}};
constexpr LeadBytes UnifiedHangul[] = {{{0x81, 0xFE}, {{{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}}}};
constexpr LeadBytes Big5[] = {{{0x81, 0xFE}, {{{0x40, 0x7E}, {0xA1, 0xFE}}}}};
constexpr LeadBytes Johab[] = {
    {{0x84, 0xD3}, {{{0x41, 0x7E}, {0x81, 0xFE}}}},   // the syllables
    {{0xD8, 0xDE}, {{{0x31, 0x7E}, {0x91, 0xFE}}}},   // the symbols and Hanja
    {{0xE0, 0xF9}, {{{0x31, 0x7E}, {0x91, 0xFE}}}},
};
constexpr LeadBytes EucJp[] = {
    {{0x8E, 0x8E}, {{{0xA1, 0xFE}}}},         // half-width katakana
    {{0x8F, 0x8F}, {{{0xA1, 0xFE}}}, true},   // JIS X 0212, in three bytes
    {{0xA1, 0xFE}, {{{0xA1, 0xFE}}}},
};
constexpr LeadBytes EucKr[] = {{{0xA1, 0xFE}, {{{0xA1, 0xFE}}}}};

struct Source
{
    int codePage;
    Kind kind;
    const char *name;                      // iconv's or ICU's name of the set
    std::span<const LeadBytes> leads {};   // IconvMultiByte
};

// Every code page read here, each from the library whose table is that set's own, as Windows
// and Python's codecs read it (the tests compare each with Python). Not here, as no library of
// the system holds their tables: the Mac sets of the Far East, Arabic, Hebrew, Thai, Romanian and
// Croatian (10001-10005, 10008, 10010, 10021, 10082). Mac Icelandic (10079) is Mac Roman with six
// letters of its own (see ByteTableOf): glibc's MAC-IS is an older table, which reads Ý, ý, Ð and ð as
// †, ‡, Đ and đ, and ICU has none.
constexpr Source Sources[] = {
    {37, Kind::IconvBytes, "IBM037"},
    {367, Kind::IconvBytes, "ASCII"},
    {437, Kind::IconvBytes, "CP437"},
    {500, Kind::IconvBytes, "IBM500"},
    // glibc has no Arabic DOS set: ICU's IBM table, with ASCII below 0x80 (see ByteTableOf).
    {720, Kind::IcuBytes, "windows-720"},
    {737, Kind::IconvBytes, "CP737"},
    {775, Kind::IconvBytes, "CP775"},
    {850, Kind::IconvBytes, "CP850"},
    {852, Kind::IconvBytes, "CP852"},
    {855, Kind::IconvBytes, "CP855"},
    {857, Kind::IconvBytes, "CP857"},
    {858, Kind::IconvBytes, "CP858"},
    {860, Kind::IconvBytes, "CP860"},
    {861, Kind::IconvBytes, "CP861"},
    {862, Kind::IconvBytes, "CP862"},
    {863, Kind::IconvBytes, "CP863"},
    {864, Kind::IconvBytes, "CP864"},
    {865, Kind::IconvBytes, "CP865"},
    {866, Kind::IconvBytes, "CP866"},
    {869, Kind::IconvBytes, "CP869"},
    {874, Kind::IconvBytes, "CP874"},
    {932, Kind::IconvMultiByte, "CP932", ShiftJis},
    {936, Kind::IconvMultiByte, "CP936", Gbk},
    {949, Kind::IconvMultiByte, "CP949", UnifiedHangul},
    {950, Kind::IconvMultiByte, "CP950", Big5},
    // glibc's IBM1026 reads 0x9D and 0xBC as the ogonek and the em dash, where IBM's and Windows'
    // tables of the set have the cedilla and the macron (see ByteTableOf).
    {1026, Kind::IconvBytes, "IBM1026"},
    {1200, Kind::Utf16Le, nullptr},
    // ICU's Windows tables read the bytes these sets leave undefined as control codes; glibc's
    // leave them undefined. glibc's converters of 1255 and 1258 join a letter and the accent
    // after it into one character, which Windows does not; read byte by byte into a table, they
    // do not either.
    {1250, Kind::IconvBytes, "CP1250"},
    {1251, Kind::IconvBytes, "CP1251"},
    {1252, Kind::IconvBytes, "CP1252"},
    {1253, Kind::IconvBytes, "CP1253"},
    {1254, Kind::IconvBytes, "CP1254"},
    {1255, Kind::IconvBytes, "CP1255"},
    {1256, Kind::IconvBytes, "CP1256"},
    {1257, Kind::IconvBytes, "CP1257"},
    {1258, Kind::IconvBytes, "CP1258"},
    // glibc's JOHAB reads 0x5C as the won sign, as the Korean standard's table of the set has it;
    // Windows reads it as the backslash, as in its other Korean set (see MultiByteTableOf).
    {1361, Kind::IconvMultiByte, "JOHAB", Johab},
    // The Mac sets as Apple's tables give them now (the euro sign, U+2206 for the increment):
    // ICU's. glibc's MACINTOSH and MAC-CYRILLIC are older versions of them.
    {10000, Kind::IcuBytes, "windows-10000"},
    {10006, Kind::IcuBytes, "windows-10006"},
    {10007, Kind::IcuBytes, "windows-10007"},
    // Apple's Ukrainian set, made before the euro: ¤ at 0xFF where the later Cyrillic set has €.
    {10017, Kind::IconvBytes, "MAC-UK"},
    {10029, Kind::IcuBytes, "windows-10029"},
    {10079, Kind::IcuBytes, "windows-10000"},
    {10081, Kind::IcuBytes, "windows-10081"},
    {20127, Kind::IconvBytes, "ASCII"},
    {20866, Kind::IconvBytes, "KOI8-R"},
    {20932, Kind::IconvMultiByte, "EUC-JP", EucJp},
    {21866, Kind::IconvBytes, "KOI8-U"},
    {28591, Kind::IconvBytes, "ISO-8859-1"},
    {28592, Kind::IconvBytes, "ISO-8859-2"},
    {28593, Kind::IconvBytes, "ISO-8859-3"},
    {28594, Kind::IconvBytes, "ISO-8859-4"},
    {28595, Kind::IconvBytes, "ISO-8859-5"},
    {28596, Kind::IconvBytes, "ISO-8859-6"},
    {28597, Kind::IconvBytes, "ISO-8859-7"},
    {28598, Kind::IconvBytes, "ISO-8859-8"},
    {28599, Kind::IconvBytes, "ISO-8859-9"},
    {28603, Kind::IconvBytes, "ISO-8859-13"},
    {28605, Kind::IconvBytes, "ISO-8859-15"},
    {51949, Kind::IconvMultiByte, "EUC-KR", EucKr},
    {65000, Kind::Utf7, "UTF-7"},
    {65001, Kind::Utf8, nullptr},
};

// A character Windows' table of a set of several bytes has where the C library's has none: one
// byte, or a lead and a trail byte (as one number).
struct MultiByteExtension
{
    int codePage;
    unsigned bytes;
    char16_t character;
};

constexpr MultiByteExtension MultiByteExtensions[] = {
    // 932: the control code 0x80, and the bytes Windows reads as private-use characters.
    {932, 0x80, 0x0080}, {932, 0xA0, 0xF8F0}, {932, 0xFD, 0xF8F1}, {932, 0xFE, 0xF8F2}, {932, 0xFF, 0xF8F3},
    // Johab: three fillers, and a consonant alone after the fillers of the initial and the vowel,
    // as the space of the Korean sets and the consonant's compatibility jamo.
    {1361, 0x8441, 0x3000}, {1361, 0x8442, 0x3131}, {1361, 0x8443, 0x3132}, {1361, 0x8445, 0x3134},
    {1361, 0x8448, 0x3137}, {1361, 0x8449, 0x3139}, {1361, 0x8451, 0x3141}, {1361, 0x8453, 0x3142},
    {1361, 0x8455, 0x3145}, {1361, 0x8456, 0x3146}, {1361, 0x8457, 0x3147}, {1361, 0x8458, 0x3148},
    {1361, 0x8459, 0x314A}, {1361, 0x845A, 0x314B}, {1361, 0x845B, 0x314C}, {1361, 0x845C, 0x314D},
    {1361, 0x845D, 0x314E},
};

// A character the C library's table of a set of several bytes has where Windows' and Python's have
// none: a lead and a trail byte (as one number).
struct MultiByteLack
{
    int codePage;
    unsigned bytes;
};

constexpr MultiByteLack MultiByteLacks[] = {
    // Johab: the postal code mark, which KS X 1001:2002 added and glibc's table has.
    {1361, 0xD9E8},
};

const char *NativeUtf16()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// The character of each byte read alone; nothing when the set is no single-byte set.
std::optional<ByteTable> IconvTable(const char *name)
{
    Iconv decoder(NativeUtf16(), name);
    if (!decoder.Valid())
        return std::nullopt;
    ByteTable table {};
    for (int b = 0; b < 256; ++b) {
        char16_t character = 0;
        switch (decoder.ProbeByte(static_cast<unsigned char>(b), &character)) {
        case Iconv::Probe::Character:
            table[b] = character;
            break;
        case Iconv::Probe::Invalid:
            table[b] = Replacement;
            break;
        case Iconv::Probe::Other:
            return std::nullopt;   // no single-byte set
        }
    }
    return table;
}

std::optional<ByteTable> IcuTable(const char *name)
{
    ByteTable table {};
    for (int b = 0; b < 256; ++b) {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            return std::nullopt;
        const char byte = static_cast<char>(b);
        const QString text = decoder.decode(QByteArrayView(&byte, 1));
        if (decoder.hasError() || text.size() != 1 || text.at(0).isSurrogate())
            table[b] = Replacement;
        else
            table[b] = text.at(0).unicode();
    }
    return table;
}

// What iconv reads `bytes` as from the initial state when they are one character: U+FFFD when
// they are no character of the set, or anything but one.
char32_t IconvCharacter(Iconv &decoder, const char *bytes, size_t size)
{
    decoder.Reset();
    char16_t units[4] = {};
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size;
    char *out = reinterpret_cast<char *>(units);
    size_t outLeft = sizeof units;
    if (decoder.Convert(&in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0
        || decoder.Reset(&out, &outLeft) == static_cast<size_t>(-1))
        return Replacement;
    const size_t count = (sizeof units - outLeft) / sizeof(char16_t);
    if (count == 1 && !QChar::isSurrogate(units[0]))
        return units[0];
    if (count == 2 && QChar::isHighSurrogate(units[0]) && QChar::isLowSurrogate(units[1]))
        return QChar::surrogateToUcs4(units[0], units[1]);
    return Replacement;
}

// A set of characters of one, two or three bytes, as a table of its sequences built once from
// iconv's, sequence by sequence. Decoding through the table rather than through iconv decides
// which bytes a sequence the set has no character for takes (glibc's converter of 949 reports
// such a pair only once it has taken both its bytes), leaves nothing of one text to the next and
// needs no lock.
struct MultiByteTable
{
    // An entry: a code point; or, for a lead byte, Row with the index of the row of the bytes that
    // may follow it; or, in a row, NoTrail for a byte that cannot. A sequence the set has no
    // character for is U+FFFD while the table is built; Seal makes it the row of no trail bytes,
    // so that Decode meets it where it meets a lead byte cut off, without a test of its own.
    static constexpr char32_t Row = 0x80000000;
    static constexpr char32_t NoTrail = 0x7FFFFFFF;

    std::array<char32_t, 256> first {};
    std::vector<char32_t> rows;   // 256 entries a row

    char32_t NewRow()
    {
        const auto index = static_cast<char32_t>(rows.size() / 256);
        rows.resize(rows.size() + 256, NoTrail);
        return Row | index;
    }
    char32_t &At(char32_t row, int byte) { return rows[(row & ~Row) * 256 + byte]; }
    // The entry of a single byte (`bytes` below 0x100) or of a lead and a trail byte; null for a
    // pair whose first byte is no lead byte of the table.
    char32_t *Entry(unsigned bytes)
    {
        if (bytes <= 0xFF)
            return &first[bytes];
        const char32_t lead = first[bytes >> 8];
        return lead & Row ? &At(lead, int(bytes & 0xFF)) : nullptr;
    }
    // Once built: U+FFFD, which no table of these sets has as a character, becomes a row that no
    // byte may follow.
    void Seal()
    {
        const char32_t none = NewRow();
        std::replace(first.begin(), first.end(), char32_t(Replacement), none);
        std::replace(rows.begin(), rows.end(), char32_t(Replacement), none);
    }

    // *whole is cleared when a sequence reads as U+FFFD.
    QString Decode(QByteArrayView bytes, bool *whole) const;
};

std::optional<MultiByteTable> IconvMultiByteTable(const char *name, std::span<const LeadBytes> leads)
{
    Iconv decoder(NativeUtf16(), name);
    if (!decoder.Valid())
        return std::nullopt;
    MultiByteTable table;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        table.first[b] = IconvCharacter(decoder, &byte, 1);
        // No single byte reads as a surrogate pair, so that a text never has more units than
        // bytes.
        if (table.first[b] > 0xFFFF)
            table.first[b] = Replacement;
    }
    for (const LeadBytes &range : leads) {
        for (int lead = range.leads.first; lead <= range.leads.last; ++lead) {
            const char32_t row = table.NewRow();
            table.first[lead] = row;
            for (const ByteRange &trails : range.trails) {
                for (int trail = trails.first; trail <= trails.last; ++trail) {
                    char sequence[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
                    if (!range.threeBytes) {
                        table.At(row, trail) = IconvCharacter(decoder, sequence, 2);
                        continue;
                    }
                    const char32_t third = table.NewRow();
                    table.At(row, trail) = third;
                    for (const ByteRange &lasts : range.trails) {
                        for (int last = lasts.first; last <= lasts.last; ++last) {
                            sequence[2] = static_cast<char>(last);
                            table.At(third, last) = IconvCharacter(decoder, sequence, 3);
                        }
                    }
                }
            }
        }
    }
    return table;
}

QString MultiByteTable::Decode(QByteArrayView bytes, bool *whole) const
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    // Never more units than bytes: only a sequence of two bytes or more reads as a surrogate pair.
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype used = 0;
    qsizetype i = 0;
    bool cut = false;
    while (i < size) {
        char32_t entry = first[in[i++]];
        while (entry & Row) {
            // A sequence cut off by the end of the text, or by a byte that cannot follow it, is one
            // U+FFFD, and that byte is read anew; so is one the set has no character for (Seal).
            const char32_t next = i < size ? rows[(entry & ~Row) * 256 + in[i]] : NoTrail;
            if (next == NoTrail) {
                entry = Replacement;
                cut = true;
                break;
            }
            entry = next;
            ++i;
        }
        if (entry > 0xFFFF) {
            out[used++] = QChar::highSurrogate(entry);
            out[used++] = QChar::lowSurrogate(entry);
        } else {
            out[used++] = char16_t(entry);
        }
    }
    if (cut)
        *whole = false;
    text.truncate(used);
    return text;
}

// A single-byte set through its table; *whole is cleared when a byte is one the set leaves
// undefined (U+FFFD in the table: no set has that character).
QString DecodeByteTable(QByteArrayView bytes, const ByteTable &table, bool *whole)
{
    int undefined = 0;
    QString text = detail::DecodeTable(bytes, table, &undefined, Replacement, Replacement);
    if (undefined != 0)
        *whole = false;
    return text;
}

// UTF-8 as the Unicode standard has a decoder read it: each longest start of a sequence that
// cannot be completed is one U+FFFD (so "\xE2\x82a" reads as "\uFFFDa"), and clears *whole.
QString DecodeUtf8(QByteArrayView bytes, bool *whole)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    // Never more units than bytes: four bytes make a surrogate pair.
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            out[used++] = lead;
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;    // no overlong forms
            else if (lead == 0xED)
                high = 0x9F;   // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;   // nothing past U+10FFFF
        } else {
            out[used++] = Replacement;
            *whole = false;
            ++i;
            continue;
        }
        int taken = 1;
        for (; taken < length && i + taken < size; ++taken) {
            const unsigned char next = in[i + taken];
            if (next < low || next > high)
                break;
            cp = (cp << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (taken < length) {
            out[used++] = Replacement;
            *whole = false;
        } else if (cp > 0xFFFF) {
            out[used++] = QChar::highSurrogate(cp);
            out[used++] = QChar::lowSurrogate(cp);
        } else {
            out[used++] = char16_t(cp);
        }
        i += taken;
    }
    text.truncate(used);
    return text;
}

// UTF-16 in little-endian order; a surrogate without its other half, and an odd byte at the
// end, read as U+FFFD and clear *whole.
QString DecodeUtf16Le(QByteArrayView bytes, bool *whole)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    auto unit = [&](qsizetype k) { return char16_t(in[2 * k] | (in[2 * k + 1] << 8)); };
    QString text;
    text.reserve(units + 1);
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t u = unit(k);
        if (QChar::isHighSurrogate(u) && k + 1 < units && QChar::isLowSurrogate(unit(k + 1))) {
            text.append(QChar(u));
            text.append(QChar(unit(k + 1)));
            ++k;
        } else if (QChar::isSurrogate(u)) {
            text.append(QChar(Replacement));
            *whole = false;
        } else {
            text.append(QChar(u));
        }
    }
    if (bytes.size() % 2 != 0) {
        text.append(Replacement);
        *whole = false;
    }
    return text;
}

// The text of a UTF-7 text; *cutOff tells whether a sequence cut off by its end was replaced, and
// *whole is cleared by any sequence replaced.
QString DecodeUtf7(Iconv &decoder, QByteArrayView bytes, bool *cutOff, bool *whole)
{
    decoder.Reset();
    // Room for one unit a byte, which UTF-7 never passes; the room grows should a text need more.
    std::vector<char16_t> buffer(static_cast<size_t>(bytes.size()) + 16);
    size_t used = 0;
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    bool flushed = false;
    while (!flushed) {
        char *out = reinterpret_cast<char *>(buffer.data() + used);
        size_t outLeft = (buffer.size() - used) * sizeof(char16_t);
        // Once the bytes are taken, what the state still holds is written out.
        flushed = inLeft == 0;
        const size_t result = flushed ? decoder.Reset(&out, &outLeft) : decoder.Convert(&in, &inLeft, &out, &outLeft);
        const int error = errno;
        used = static_cast<size_t>(reinterpret_cast<char16_t *>(out) - buffer.data());
        if (result != static_cast<size_t>(-1))
            continue;
        if (error == E2BIG) {
            flushed = false;
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (used == buffer.size())
            buffer.resize(buffer.size() * 2);
        buffer[used++] = Replacement;
        *whole = false;
        if (flushed || error != EILSEQ) {
            *cutOff = true;   // a sequence cut off by the end of the text
            break;
        }
        // A byte the set does not allow here: the decoding goes on from the next one, which may
        // start a sequence of its own; never from past the end of the text, should iconv have
        // taken the wrong bytes already.
        if (inLeft > 0) {
            ++in;
            --inLeft;
        }
        decoder.Reset();
    }
    return QString(reinterpret_cast<const QChar *>(buffer.data()), static_cast<qsizetype>(used));
}

// Whether a UTF-7 text ends inside a shift, with bits of a character that the end cut off:
// glibc's decoder drops them without a word.
bool Utf7EndsInsideACharacter(QByteArrayView bytes)
{
    bool shifted = false;
    int bits = 0;   // of the character the shift is in
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!shifted) {
            if (c == '+' && i + 1 < bytes.size() && bytes[i + 1] == '-') {
                ++i;   // "+-" is "+"
            } else if (c == '+') {
                shifted = true;
                bits = 0;
            }
            continue;
        }
        const bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!base64)
            shifted = false;
        else
            bits = (bits + 6) % 16;
    }
    return shifted && bits >= 6;
}

// A single-byte set's table, as Windows and Python's codecs read the set where the library's
// table differs from theirs; nothing when the library does not hold the set.
std::optional<ByteTable> ByteTableOf(const Source &source)
{
    std::optional<ByteTable> found = source.kind == Kind::IconvBytes ? IconvTable(source.name) : IcuTable(source.name);
    if (!found)
        return std::nullopt;
    ByteTable &table = *found;
    // ICU's tables of IBM's PC sets rotate the control codes 0x1A, 0x1C and 0x7F as IBM's PC data
    // does; Windows reads ASCII below 0x80 in all of these sets.
    if (source.kind == Kind::IcuBytes) {
        for (int b = 0; b < 0x80; ++b)
            table[b] = char16_t(b);
    }
    switch (source.codePage) {
    case 720:
        // Windows' table of Arabic DOS passes the bytes the set leaves empty through as the C1
        // control codes, and Python's codec, as xlrd reads with it, follows it.
        for (const int byte : {0x80, 0x81, 0x84, 0x86, 0x8D, 0x8E, 0x8F, 0x90})
            table[byte] = char16_t(byte);
        break;
    case 1026:
        table[0x9D] = u'¸';
        table[0xBC] = u'¯';
        break;
    case 10079:
        // Mac Icelandic puts its letters where Mac Roman has six signs, as Apple's table of it
        // gives them.
        for (const auto &[byte, letter] : {std::pair{0xA0, u'Ý'}, {0xDC, u'Ð'}, {0xDD, u'ð'}, {0xDE, u'Þ'}, {0xDF, u'þ'},
                                           {0xE0, u'ý'}})
            table[byte] = letter;
        break;
    default:
        break;
    }
    return found;
}

// A set of several bytes' table from the C library's, with Windows' own characters the library
// lacks, and without those the library has that Python's codecs, as xlrd reads with them, and
// Windows lack; nothing when the library does not hold the set.
std::optional<MultiByteTable> MultiByteTableOf(const Source &source)
{
    std::optional<MultiByteTable> found = IconvMultiByteTable(source.name, source.leads);
    if (!found)
        return std::nullopt;
    MultiByteTable &table = *found;
    if (source.codePage == 1361)
        table.first[0x5C] = u'\\';
    for (const MultiByteExtension &extension : MultiByteExtensions) {
        // A pair only where its first byte is a lead byte of the set's table.
        char32_t *entry = extension.codePage == source.codePage ? table.Entry(extension.bytes) : nullptr;
        if (entry && *entry == Replacement)
            *entry = extension.character;
    }
    for (const MultiByteLack &lack : MultiByteLacks) {
        if (char32_t *entry = lack.codePage == source.codePage ? table.Entry(lack.bytes) : nullptr)
            *entry = Replacement;
    }
    table.Seal();
    return found;
}

} // namespace

struct CodePageDecoder::State
{
    Kind kind = Kind::IconvBytes;
    ByteTable table {};                 // the single-byte sets
    MultiByteTable multiByte;           // IconvMultiByte
    std::unique_ptr<Iconv> utf7;        // one handle, one text at a time
    std::mutex mutex;
};

CodePageDecoder::CodePageDecoder(int codePage, std::unique_ptr<State> state)
    : m_codePage(codePage), m_state(std::move(state))
{
}

CodePageDecoder::~CodePageDecoder() = default;

const CodePageDecoder *CodePageDecoder::Find(int codePage)
{
    if (codePage == 0x8000)
        codePage = 10000;
    else if (codePage == 0x8001)
        codePage = 1252;

    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePageDecoder>> found;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = found.find(codePage);
    if (it == found.end())
        it = found.emplace(codePage, Made(codePage)).first;
    return it->second.get();
}

std::unique_ptr<CodePageDecoder> CodePageDecoder::Made(int codePage)
{
    const Source *source = std::find_if(std::begin(Sources), std::end(Sources),
                                        [codePage](const Source &s) { return s.codePage == codePage; });
    if (source == std::end(Sources))
        return nullptr;
    auto state = std::make_unique<State>();
    state->kind = source->kind;
    switch (source->kind) {
    case Kind::IconvBytes:
    case Kind::IcuBytes: {
        const std::optional<ByteTable> table = ByteTableOf(*source);
        if (!table)
            return nullptr;
        state->table = *table;
        break;
    }
    case Kind::IconvMultiByte: {
        std::optional<MultiByteTable> table = MultiByteTableOf(*source);
        if (!table)
            return nullptr;
        state->multiByte = std::move(*table);
        break;
    }
    case Kind::Utf7:
        state->utf7 = std::make_unique<Iconv>(NativeUtf16(), source->name);
        if (!state->utf7->Valid())
            return nullptr;
        break;
    case Kind::Utf8:
    case Kind::Utf16Le:
        break;
    }
    return std::unique_ptr<CodePageDecoder>(new CodePageDecoder(codePage, std::move(state)));
}

QString CodePageDecoder::Decode(QByteArrayView bytes) const
{
    bool whole = true;
    return Decode(bytes, &whole);
}

std::optional<QString> CodePageDecoder::DecodeStrictly(QByteArrayView bytes) const
{
    bool whole = true;
    QString text = Decode(bytes, &whole);
    if (!whole)
        return std::nullopt;
    return text;
}

QString CodePageDecoder::Decode(QByteArrayView bytes, bool *whole) const
{
    State &state = *m_state;
    switch (state.kind) {
    case Kind::IconvBytes:
    case Kind::IcuBytes:
        return DecodeByteTable(bytes, state.table, whole);
    case Kind::Utf8:
        return DecodeUtf8(bytes, whole);
    case Kind::Utf16Le:
        return DecodeUtf16Le(bytes, whole);
    case Kind::IconvMultiByte:
        return state.multiByte.Decode(bytes, whole);
    case Kind::Utf7:
        break;
    }

    const std::lock_guard<std::mutex> lock(state.mutex);
    bool cutOff = false;
    QString text = DecodeUtf7(*state.utf7, bytes, &cutOff, whole);
    if (!cutOff && Utf7EndsInsideACharacter(bytes)) {
        text.append(Replacement);
        *whole = false;
    }
    return text;
}

QString DecodeCodePage(const QByteArray &bytes, int codePage)
{
    const CodePageDecoder *decoder = codePage != 0 ? CodePageDecoder::Find(codePage) : nullptr;
    if (!decoder)
        decoder = CodePageDecoder::Find(1250);
    // Every iconv of the C libraries the program is built on knows 1250; the program's own table
    // stands in for one that does not.
    return decoder ? decoder->Decode(bytes) : DecodeByteSet(bytes, ByteSet::Windows1250);
}

std::optional<int> WindowsCodePageOfCharSet(int charSet)
{
    switch (charSet) {
    case 77: return 10000;    // MAC
    case 128: return 932;     // SHIFTJIS
    case 129: return 949;     // HANGUL
    case 130: return 1361;    // JOHAB
    case 134: return 936;     // GB2312
    case 136: return 950;     // BIG5
    case 161: return 1253;    // GREEK
    case 162: return 1254;    // TURKISH
    case 163: return 1258;    // VIETNAMESE
    case 177: return 1255;    // HEBREW
    case 178: return 1256;    // ARABIC
    case 186: return 1257;    // BALTIC
    case 204: return 1251;    // RUSSIAN
    case 222: return 874;     // THAI
    case 238: return 1250;    // EASTEUROPE
    default: return std::nullopt;
    }
}

} // namespace orv
