#include "platform/Cp1250.h"

#include <array>
#include <memory>

namespace orv {
namespace {

// Bytes 0x80-0xFF; 0x00-0x7F are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Reverse table over the whole Basic Multilingual Plane, built once: -1 = not in the code page.
struct ReverseTable
{
    std::unique_ptr<std::array<short, 0x10000>> codes = std::make_unique<std::array<short, 0x10000>>();

    ReverseTable()
    {
        codes->fill(-1);
        for (int b = 0; b < 0x80; ++b)
            (*codes)[b] = static_cast<short>(b);
        for (int i = 0; i < 0x80; ++i)
            (*codes)[kHighHalf[i]] = static_cast<short>(0x80 + i);
    }
};

const ReverseTable &reverse()
{
    static const ReverseTable table;
    return table;
}

// The HTML reference "&#N;" of the character at i; a surrogate pair is one character, and i is
// left on its second half.
QByteArray referenceAt(QStringView text, qsizetype &i)
{
    const QChar ch = text[i];
    char32_t unicode = ch.unicode();
    if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        unicode = QChar::surrogateToUcs4(ch, text[i + 1]);
        ++i;
    }
    return "&#" + QByteArray::number(static_cast<quint32>(unicode)) + ';';
}

// The case maps of the 256 characters of the code page, by byte, built once.
struct CaseTables
{
    std::array<char16_t, 256> upper {};
    std::array<char16_t, 256> lower {};

    CaseTables()
    {
        const auto &codes = *reverse().codes;
        const auto mapped = [&codes](char16_t from, char16_t to) {
            return codes[to] >= 0 ? to : from;
        };
        for (int b = 0; b < 256; ++b) {
            const char16_t ch = b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80];
            upper[b] = mapped(ch, QChar(ch).toUpper().unicode());
            lower[b] = mapped(ch, QChar(ch).toLower().unicode());
        }
    }
};

const CaseTables &caseTables()
{
    static const CaseTables tables;
    return tables;
}

QChar mapCase(QChar ch, const std::array<char16_t, 256> &table)
{
    const short code = (*reverse().codes)[ch.unicode()];
    return code < 0 ? ch : QChar(table[static_cast<unsigned char>(code)]);
}

QString mapCase(QStringView text, const std::array<char16_t, 256> &table)
{
    QString mapped(text.size(), Qt::Uninitialized);
    QChar *out = mapped.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = mapCase(text[i], table);
    return mapped;
}

} // namespace

QChar Cp1250Char(unsigned char byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(kHighHalf[byte - 0x80]);
}

int Cp1250Code(QChar ch)
{
    return (*reverse().codes)[ch.unicode()];
}

QString DecodeCp1250(QByteArrayView bytes)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int b = 0; b < 256; ++b)
            t[b] = b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80];
        return t;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table[in[i]];
    return text;
}

QByteArray EncodeCp1250(QStringView text, qsizetype *unmappable)
{
    const auto &codes = *reverse().codes;
    const qsizetype size = text.size();
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    const char16_t *in = text.utf16();
    qsizetype bad = 0;
    const auto encodeOne = [&](qsizetype i) {
        const short code = codes[in[i]];
        if (code < 0) {
            out[i] = '?';
            ++bad;
        } else {
            out[i] = static_cast<char>(code);
        }
    };
    // Four characters a step while the code page holds all four, as it holds nearly every
    // character of a text: a loop of one character a step is held up by the fetching of its own
    // instructions, and runs twice as long where the linker places it across a 64-byte line;
    // four at a step take the same time wherever they lie.
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        const short c0 = codes[in[i]];
        const short c1 = codes[in[i + 1]];
        const short c2 = codes[in[i + 2]];
        const short c3 = codes[in[i + 3]];
        if ((c0 | c1 | c2 | c3) < 0) {
            for (qsizetype k = i; k < i + 4; ++k)
                encodeOne(k);
            continue;
        }
        out[i] = static_cast<char>(c0);
        out[i + 1] = static_cast<char>(c1);
        out[i + 2] = static_cast<char>(c2);
        out[i + 3] = static_cast<char>(c3);
    }
    for (; i < size; ++i)
        encodeOne(i);
    if (unmappable)
        *unmappable = bad;
    return bytes;
}

bool FitsCp1250(QStringView text)
{
    const auto &codes = *reverse().codes;
    for (QChar ch : text)
        if (codes[ch.unicode()] < 0)
            return false;
    return true;
}

QByteArray EncodeCp1250WithReferences(QStringView text, qsizetype *references)
{
    const auto &codes = *reverse().codes;
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const short code = codes[ch.unicode()];
        if (code >= 0) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        bytes += referenceAt(text, i);
        ++count;
    }
    if (references)
        *references = count;
    return bytes;
}

QByteArray EncodeCp1250Field(QStringView text, qsizetype width)
{
    QByteArray field;
    field.reserve(width);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const int code = Cp1250Code(ch);
        if (code >= 0) {
            if (field.size() + 1 > width)
                break;
            field.append(static_cast<char>(code));
            continue;
        }
        const QByteArray reference = referenceAt(text, i);
        if (field.size() + reference.size() > width)
            break;
        field.append(reference);
    }
    return field;
}

QChar UpperCp1250Char(QChar ch)
{
    return mapCase(ch, caseTables().upper);
}

QString UpperCp1250(QStringView text)
{
    return mapCase(text, caseTables().upper);
}

QString LowerCp1250(QStringView text)
{
    return mapCase(text, caseTables().lower);
}

} // namespace orv
