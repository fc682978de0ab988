#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>

namespace orv {

// The character sets the program holds full tables of (Windows-1250, ISO-8859-2, CP852, 7-bit
// ASCII) and UTF-8: bytes to text and back, nothing lost and nothing shown. They need Qt Core
// alone, so that a program without windows (the database reader) reads text with them; sets
// named by the user or a page, those of CharSets.Def and the status texts are CharSetCodecs.h's.
// Bytes that are not valid in a set (always bytes 0x80-0xFF) are held as escape characters
// U+DC00 + byte, that is U+DC80-U+DCFF (lone surrogates, shown as replacement marks), and every
// encoder writes them back as the same bytes. A character the target set cannot hold is written
// as the HTML reference "&#N;" (its Unicode number); nothing is dropped.

// The escape that holds an invalid byte (0x80-0xFF) in the text, and its byte (-1 for others).
constexpr char16_t ByteEscape(unsigned char byte) { return char16_t(0xDC00 + byte); }
constexpr int EscapedByte(char16_t ch) { return ch >= 0xDC80 && ch <= 0xDCFF ? ch - 0xDC00 : -1; }

// The 8-bit sets of which the program has full tables.
enum class ByteSet
{
    Windows1250,
    Iso88592,
    Cp852,
    Ascii,  // 7-bit: the bytes 0x80-0xFF are no characters of it
};

// *invalidBytes counts the bytes kept as escapes.
QString DecodeByteSet(QByteArrayView bytes, ByteSet set, int *invalidBytes = nullptr);
// *referencesWritten counts the characters written as "&#N;" because the set cannot hold them.
QByteArray EncodeByteSet(QStringView text, ByteSet set, int *referencesWritten = nullptr);

// Full UTF-8, with invalid bytes kept as escapes and written back as the same bytes.
QString DecodeUtf8Exact(QByteArrayView utf8, int *invalidBytes = nullptr);
QByteArray EncodeUtf8Exact(QStringView text, int *referencesWritten = nullptr);

// UTF-16 behind a byte-order mark at the start of the bytes: FF FE little-endian, FE FF
// big-endian. The mark decides before anything the document declares, as it does for a browser.
enum class Utf16Order { None, LittleEndian, BigEndian };
Utf16Order Utf16MarkOf(QByteArrayView bytes);
// Whether the bytes behind a UTF-16 mark end in half a unit (a cut file): their last byte has
// no form in the text that would go back to the file as that byte alone.
bool IsCutUtf16(QByteArrayView bytes);
// The units behind the mark, the mark itself not in the text. Each unit is read as it stands: a
// surrogate without its partner stays that unit (its two bytes counted in *invalidBytes) and is
// written back as itself. The last byte of a cut file (IsCutUtf16) reads as U+FFFD and is
// counted too: who must keep the bytes refuses such a file first.
QString DecodeUtf16Exact(QByteArrayView bytes, Utf16Order order, int *invalidBytes = nullptr);
// The mark of that order, then every unit of the text as it stands (an escape of an invalid
// byte too, as the unit it is: a lone byte would shift every unit behind it). UTF-16 holds every
// character, so nothing is written as a reference.
QByteArray EncodeUtf16Exact(QStringView text, Utf16Order order);

// Whether the bytes are well-formed UTF-8 with at least one character outside ASCII: a page
// without a declaration, or a text file, that was written as UTF-8. A text in an 8-bit set whose
// letters lie outside ASCII is well-formed UTF-8 by chance almost never.
bool IsMultiByteUtf8(QByteArrayView bytes);

// The tables behind DecodeByteSet and EncodeByteSet, for the sets of CharSets.Def that are built
// on Windows-1250 (CharSetCodecs.cpp) and for the code-page tables of the database readers
// (database/reader/CodePages.cpp), not for other callers.
namespace detail {

using ByteTable = std::array<char16_t, 256>;
// Byte of each UTF-16 unit, -1 where the set has none. 128 KB, so built once per set.
using ReverseTable = std::array<qint16, 0x10000>;

const ByteTable &TableOf(ByteSet set);
const ReverseTable &ReverseOf(ByteSet set);
// The bytes through `table`, counting in *invalidBytes those whose entry lies from `firstInvalid` to
// `lastInvalid` (the editor's sets escape such a byte as U+DC80-U+DCFF; the database readers'
// tables hold U+FFFD where their set leaves a byte undefined). Inline, so that each caller's
// bounds are constants its loop tests a byte against in one comparison: the database readers
// decode every text of a file through it. The loop notes only whether a byte is invalid, which
// takes an instruction a byte less than a count; the count is taken over the text only when one is.
inline QString DecodeTable(QByteArrayView bytes, const ByteTable &table, int *invalidBytes,
                           char16_t firstInvalid = 0xDC80, char16_t lastInvalid = 0xDCFF)
{
    const auto invalidEntry = [firstInvalid, lastInvalid](char16_t ch) { return ch >= firstInvalid && ch <= lastInvalid; };
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    bool anyInvalid = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t ch = table[in[i]];
        out[i] = ch;
        anyInvalid |= invalidEntry(ch);
    }
    if (invalidBytes)
        *invalidBytes = anyInvalid ? int(std::count_if(out, out + bytes.size(), invalidEntry)) : 0;
    return text;
}

QByteArray EncodeTable(QStringView text, const ReverseTable &reverse, int *referencesWritten);

} // namespace detail

} // namespace orv
