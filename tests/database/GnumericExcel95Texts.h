#pragma once

// Gnumeric's Excel 5.0/95 copy of an Excel 97 workbook keeps its code page, UTF-16, and writes a
// text whose characters all lie below 0x80 in ASCII, one byte a character, and any other in
// UTF-16. The bytes of an even number of characters can fit both; what the reader reads of them
// where they do, as the docs list them ("Texts open to two readings"), written out here on its
// own rather than taken from the reader.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <optional>

namespace orvtest {

// The bytes Gnumeric writes for `text`.
inline QByteArray GnumericExcel95Bytes(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    QByteArray bytes;
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    return bytes;
}

// What is read of Gnumeric's bytes of `text` other than `text`, where they are open to two
// readings: UTF-16 whose bytes all read as printable ASCII, tab, line feed or carriage return
// ("性别", "上") is read as that ASCII; an even number of ASCII characters holding another control
// character ("x\x01yz") is read as UTF-16. None where `text` is read as itself.
inline std::optional<QString> GnumericExcel95OtherReading(const QString &text)
{
    const QByteArray bytes = GnumericExcel95Bytes(text);
    const auto printable = [](char c) {
        const auto byte = quint8(c);
        return (byte >= 0x20 && byte <= 0x7E) || c == '\t' || c == '\n' || c == '\r';
    };
    const bool oneByte = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; });
    if (!oneByte || bytes.size() % 2 != 0)
        return std::nullopt;
    const bool ascii = bytes.size() == text.size();
    const bool readsAsAscii = std::all_of(bytes.begin(), bytes.end(), printable);
    if (ascii && !readsAsAscii)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    if (!ascii && readsAsAscii)
        return QString::fromLatin1(bytes);
    return std::nullopt;
}

} // namespace orvtest
