/*
 * Builds the byte-to-character tables for Windows-1250 and 7-bit ASCII, the reverse tables from a
 * UTF-16 unit to a byte, and exact UTF-8 and UTF-16 codecs. The public byte-set functions pick a
 * set's table through TableOf or ReverseOf and pass it to DecodeTable or EncodeTable. Every table
 * is built once, on the first call that needs it, and then shared. Encoders write into a ByteSink
 * sized up front, so that only an "&#N;" reference can make it grow.
 */
#include "core/StandardCharSets.h"

#include "core/CharSetTables.h"
#include "platform/Cp1250.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orv {

using detail::ByteTable;
using detail::ReverseTable;

namespace {

const ByteTable &Cp1250Table()
{
    // Filled once, on the first call, from Cp1250Char for each of the 256 bytes.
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

std::unique_ptr<ReverseTable> BuildReverse(const ByteTable &chars)
{
    auto reverse = std::make_unique<ReverseTable>();
    // Any unit that is neither a table entry nor an escape keeps -1, which EncodeTable turns into
    // a reference.
    reverse->fill(-1);
    // Escapes first: a set's own character always wins over an escape of the same unit.
    for (int b = 0x80; b < 0x100; ++b)
        (*reverse)[ByteEscape(static_cast<unsigned char>(b))] = static_cast<qint16>(b);
    // Where two bytes of a table hold the same unit, the higher byte is written last and so is the
    // one encoded.
    for (int b = 0; b < 256; ++b)
        (*reverse)[chars[b]] = static_cast<qint16>(b);
    return reverse;
}

// Output bytes. The caller sizes it for what the characters need one by one; only a reference
// (longer than any character's bytes) makes room for itself and for what still follows.
class ByteSink
{
public:
    explicit ByteSink(qsizetype capacity)
    {
        // Put checks no bounds, so the capacity asked for must already cover every byte that Put
        // will write.
        m_bytes.resize(std::max<qsizetype>(capacity, 16));
        m_data = m_bytes.data();
    }
    void Put(char byte) { m_data[m_pos++] = byte; }
    void Reference(char32_t codePoint, qsizetype roomAfter)
    {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(codePoint));
        // Grows by half, or by exactly what the reference and the rest still need if that is more.
        // With size 100, position 98, an 8-byte reference and 10 bytes after it, 116 are needed
        // and 150 are allocated.
        if (m_bytes.size() - m_pos < length + roomAfter) {
            m_bytes.resize(std::max(m_bytes.size() + m_bytes.size() / 2, m_pos + length + roomAfter));
            m_data = m_bytes.data();
        }
        std::memcpy(m_data + m_pos, buffer, static_cast<size_t>(length));
        m_pos += length;
    }
    QByteArray Take()
    {
        // Trims the unused capacity, so the array holds exactly the bytes written.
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
    // Advances i past the low half of a pair, so that the caller's loop resumes after both units:
    // D83D DE00 gives 128512.
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        return QChar::surrogateToUcs4(ch, text[++i].unicode());
    return ch;
}

// Whether the eight bytes from `in` on are all ASCII: the long runs of plain text are passed a
// word at a time.
inline bool EightAscii(const unsigned char *in)
{
    quint64 word;
    // Copying the 8 bytes into a word avoids an unaligned read.
    std::memcpy(&word, in, 8);
    // The mask tests the top bit of each of the eight bytes at once.
    return !(word & 0x8080808080808080ULL);
}

// The length of the well-formed UTF-8 sequence whose lead byte (0x80 or more) stands at in[i]:
// 2 to 4, or 0 where the bytes are not one. Only well-formed sequences count (no overlong
// forms, no surrogates, nothing above U+10FFFF).
inline int Utf8SequenceLength(const unsigned char *in, qsizetype i, qsizetype size)
{
    auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    const unsigned char lead = in[i];
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return i + 1 < size && continuation(in[i + 1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 the second byte starts at A0 (no overlong forms), and after ED it stops at 9F,
        // which keeps U+D800 to U+DFFF out. For example, E0 80 80 gives 0.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return i + 2 < size && in[i + 1] >= low && in[i + 1] <= high && continuation(in[i + 2]) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 the second byte starts at 90 (no overlong forms), and after F4 it stops at 8F,
        // which caps the value at U+10FFFF.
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
        // Runs of ASCII are copied eight bytes at a time until a byte with its top bit set is
        // within reach.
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
        // Only the lead byte is escaped and the next byte is examined as a fresh start: C3 28
        // gives U+DCC3 and then "(".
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
    // Shrinks the text to the units actually written.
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
    // Each unit counts 1 byte, plus 1 from U+0080 and 1 more from U+0800. For "é€" that is 2 + 3 =
    // 5. A surrogate counts 3, more than its real share.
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

} // namespace

namespace detail {

const ByteTable &TableOf(ByteSet set)
{
    // Windows1250, and any value not listed, falls through to the Windows-1250 table.
    switch (set) {
    case ByteSet::Iso88592: return Iso88592Chars;
    case ByteSet::Cp852: return Cp852Chars;
    case ByteSet::Ascii: return AsciiTable();
    case ByteSet::Windows1250: break;
    }
    return Cp1250Table();
}

const ReverseTable &ReverseOf(ByteSet set)
{
    // All four reverse tables, each 128 KB, are built on the first call for any set, not just for
    // the set asked for.
    static const std::unique_ptr<ReverseTable> win = BuildReverse(Cp1250Table());
    static const std::unique_ptr<ReverseTable> iso = BuildReverse(Iso88592Chars);
    static const std::unique_ptr<ReverseTable> dos = BuildReverse(Cp852Chars);
    static const std::unique_ptr<ReverseTable> ascii = BuildReverse(AsciiTable());
    switch (set) {
    case ByteSet::Iso88592: return *iso;
    case ByteSet::Cp852: return *dos;
    case ByteSet::Ascii: return *ascii;
    case ByteSet::Windows1250: break;
    }
    return *win;
}

QByteArray EncodeTable(QStringView text, const ReverseTable &reverse, int *referencesWritten)
{
    // One byte for each unit covers every table byte; only references need more, and Reference
    // grows the sink for them.
    ByteSink sink(text.size());
    int references = 0;
    const qsizetype size = text.size();
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        // The reverse table is indexed by the unit itself. A unit with no byte goes to
        // CodePointAt, which joins a valid pair into one code point for the reference.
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

} // namespace detail

QString DecodeByteSet(QByteArrayView bytes, ByteSet set, int *invalidBytes)
{
    // The default invalid range U+DC80 to U+DCFF applies, so only escapes are counted.
    return detail::DecodeTable(bytes, detail::TableOf(set), invalidBytes);
}

QByteArray EncodeByteSet(QStringView text, ByteSet set, int *referencesWritten)
{
    return detail::EncodeTable(text, detail::ReverseOf(set), referencesWritten);
}

QString DecodeUtf8Exact(QByteArrayView utf8, int *invalidBytes)
{
    return DecodeUtf8(utf8, invalidBytes);
}

QByteArray EncodeUtf8Exact(QStringView text, int *referencesWritten)
{
    return EncodeUtf8(text, referencesWritten);
}

Utf16Order Utf16MarkOf(QByteArrayView bytes)
{
    // Fewer than two bytes cannot hold a mark.
    if (bytes.size() < 2)
        return Utf16Order::None;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE)
        return Utf16Order::LittleEndian;
    if (first == 0xFE && second == 0xFF)
        return Utf16Order::BigEndian;
    return Utf16Order::None;
}

bool IsCutUtf16(QByteArrayView bytes)
{
    return Utf16MarkOf(bytes) != Utf16Order::None && bytes.size() % 2 != 0;
}

QString DecodeUtf16Exact(QByteArrayView bytes, Utf16Order order, int *invalidBytes)
{
    // The count of whole units after the mark; with no mark the text is empty. Seven bytes with a
    // mark give 2 units, plus 1 for the cut byte, so the text has 3 units.
    const qsizetype units = order == Utf16Order::None ? 0 : (bytes.size() - 2) / 2;
    const bool cut = order != Utf16Order::None && bytes.size() % 2 != 0;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data()) + 2;
    // The index, within each pair of bytes, of the high byte: 0 for big-endian and 1 for
    // little-endian.
    const int high = order == Utf16Order::BigEndian ? 0 : 1;
    QString text(units + (cut ? 1 : 0), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < units; ++i)
        out[i] = char16_t((in[2 * i + high] << 8) | in[2 * i + 1 - high]);
    int invalid = 0;
    // A second pass over the decoded units skips each valid pair as a whole and counts two bytes
    // for every lone surrogate.
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t ch = out[i];
        if (!QChar::isSurrogate(ch))
            continue;
        if (QChar::isHighSurrogate(ch) && i + 1 < units && QChar::isLowSurrogate(out[i + 1]))
            ++i;
        else
            invalid += 2;
    }
    if (cut) {
        out[units] = QChar::ReplacementCharacter;
        ++invalid;
    }
    if (invalidBytes)
        *invalidBytes = invalid;
    return text;
}

QByteArray EncodeUtf16Exact(QStringView text, Utf16Order order)
{
    const bool big = order == Utf16Order::BigEndian;
    // Two bytes for the mark, then two for each unit; no unit is joined or checked.
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(bytes.data());
    out[0] = big ? 0xFE : 0xFF;
    out[1] = big ? 0xFF : 0xFE;
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto high = static_cast<unsigned char>(in[i] >> 8);
        const auto low = static_cast<unsigned char>(in[i] & 0xFF);
        out[2 + 2 * i] = big ? high : low;
        out[3 + 2 * i] = big ? low : high;
    }
    return bytes;
}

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
        // Any ill-formed sequence rejects the whole input at once. Empty or pure-ASCII input
        // leaves multiByte false.
        if (length == 0)
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

} // namespace orv
