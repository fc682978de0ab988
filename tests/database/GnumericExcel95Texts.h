#pragma once

// Gnumeric's Excel 5.0/95 copy of an Excel 97 workbook keeps its code page, UTF-16, and writes a
// text whose characters all lie below 0x80 in ASCII, one byte a character, and any other in
// UTF-16. The bytes of an even number of characters can fit both; the texts of the tests where
// the reader reads the other, as the docs list them ("Texts open to two readings").

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>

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

// The texts the tests hold whose bytes, as Gnumeric writes them, are open to two readings and are
// read as the other, each with what it is read as: an even number of ASCII characters holding a
// control character other than a tab, a line feed or a carriage return, or DEL, read as UTF-16
// where that UTF-16 is of characters Unicode assigns ("x\x03yz" is not: U+0378); UTF-16 whose
// bytes all read as printable text, read as that ASCII. Listed as data, each with
// its bytes, not worked out by a rule: a change of the reader's rule shows as a text read
// otherwise. The texts of the real workbooks the tests hold (cells and sheets' names), every one
// of them in some workbook.
inline const QHash<QString, QString> &GnumericExcel95OpenReadings()
{
    static const QHash<QString, QString> readings = {
        {QStringLiteral("\x1b[0m"), QStringLiteral("\u5B1B\u6D30")}, // 1B 5B 30 6D
        {QStringLiteral("a\x01" "bc"), QStringLiteral("\u0161\u6362")}, // 61 01 62 63
        {QStringLiteral("x\x01yz"), QStringLiteral("\u0178\u7A79")}, // 78 01 79 7A
        {QStringLiteral("x\x02yz"), QStringLiteral("\u0278\u7A79")}, // 78 02 79 7A
        {QStringLiteral("x\x04yz"), QStringLiteral("\u0478\u7A79")}, // 78 04 79 7A
        {QStringLiteral("x\x05yz"), QStringLiteral("\u0578\u7A79")}, // 78 05 79 7A
        {QStringLiteral("x\x06yz"), QStringLiteral("\u0678\u7A79")}, // 78 06 79 7A
        {QStringLiteral("x\x07yz"), QStringLiteral("\u0778\u7A79")}, // 78 07 79 7A
        {QStringLiteral("x\x08yz"), QStringLiteral("\u0878\u7A79")}, // 78 08 79 7A
        {QStringLiteral("x\x0cyz"), QStringLiteral("\u0C78\u7A79")}, // 78 0C 79 7A
        {QStringLiteral("x\x0fyz"), QStringLiteral("\u0F78\u7A79")}, // 78 0F 79 7A
        {QStringLiteral("x\x10yz"), QStringLiteral("\u1078\u7A79")}, // 78 10 79 7A
        {QStringLiteral("x\x11yz"), QStringLiteral("\u1178\u7A79")}, // 78 11 79 7A
        {QStringLiteral("x\x12yz"), QStringLiteral("\u1278\u7A79")}, // 78 12 79 7A
        {QStringLiteral("x\x13yz"), QStringLiteral("\u1378\u7A79")}, // 78 13 79 7A
        {QStringLiteral("x\x14yz"), QStringLiteral("\u1478\u7A79")}, // 78 14 79 7A
        {QStringLiteral("x\x15yz"), QStringLiteral("\u1578\u7A79")}, // 78 15 79 7A
        {QStringLiteral("x\x16yz"), QStringLiteral("\u1678\u7A79")}, // 78 16 79 7A
        {QStringLiteral("x\x18yz"), QStringLiteral("\u1878\u7A79")}, // 78 18 79 7A
        {QStringLiteral("x\x1ayz"), QStringLiteral("\u1A78\u7A79")}, // 78 1A 79 7A
        {QStringLiteral("x\x1byz"), QStringLiteral("\u1B78\u7A79")}, // 78 1B 79 7A
        {QStringLiteral("x\x1cyz"), QStringLiteral("\u1C78\u7A79")}, // 78 1C 79 7A
        {QStringLiteral("x\x1dyz"), QStringLiteral("\u1D78\u7A79")}, // 78 1D 79 7A
        {QStringLiteral("x\x1eyz"), QStringLiteral("\u1E78\u7A79")}, // 78 1E 79 7A
        {QStringLiteral("x\x1fyz"), QStringLiteral("\u1F78\u7A79")}, // 78 1F 79 7A
        {QStringLiteral("x\x7fyz"), QStringLiteral("\u7F78\u7A79")}, // 78 7F 79 7A
        {QStringLiteral("性别"), QStringLiteral("'`+R")}, // 27 60 2B 52
    };
    return readings;
}

// The number formats of the table of texts so open, listed alike: Gnumeric writes such a text as
// a format in quotes, and the quotes are among the bytes read.
inline const QHash<QString, QString> &GnumericExcel95OpenFormatReadings()
{
    static const QHash<QString, QString> readings = {
        {QStringLiteral("\"\x1b[0m\""), QStringLiteral("\u1B22\u305B\u226D")}, // 22 1B 5B 30 6D 22
        {QStringLiteral("\"x\x01yz\""), QStringLiteral("\u7822\u7901\u227A")}, // 22 78 01 79 7A 22
        {QStringLiteral("\"x\x02yz\""), QStringLiteral("\u7822\u7902\u227A")}, // 22 78 02 79 7A 22
        {QStringLiteral("\"x\x03yz\""), QStringLiteral("\u7822\u7903\u227A")}, // 22 78 03 79 7A 22
        {QStringLiteral("\"x\x04yz\""), QStringLiteral("\u7822\u7904\u227A")}, // 22 78 04 79 7A 22
        {QStringLiteral("\"x\x05yz\""), QStringLiteral("\u7822\u7905\u227A")}, // 22 78 05 79 7A 22
        {QStringLiteral("\"x\x06yz\""), QStringLiteral("\u7822\u7906\u227A")}, // 22 78 06 79 7A 22
        {QStringLiteral("\"x\x07yz\""), QStringLiteral("\u7822\u7907\u227A")}, // 22 78 07 79 7A 22
        {QStringLiteral("\"x\x08yz\""), QStringLiteral("\u7822\u7908\u227A")}, // 22 78 08 79 7A 22
        {QStringLiteral("\"x\x0byz\""), QStringLiteral("\u7822\u790B\u227A")}, // 22 78 0B 79 7A 22
        {QStringLiteral("\"x\x0cyz\""), QStringLiteral("\u7822\u790C\u227A")}, // 22 78 0C 79 7A 22
        {QStringLiteral("\"x\x0eyz\""), QStringLiteral("\u7822\u790E\u227A")}, // 22 78 0E 79 7A 22
        {QStringLiteral("\"x\x0fyz\""), QStringLiteral("\u7822\u790F\u227A")}, // 22 78 0F 79 7A 22
        {QStringLiteral("\"x\x10yz\""), QStringLiteral("\u7822\u7910\u227A")}, // 22 78 10 79 7A 22
        {QStringLiteral("\"x\x11yz\""), QStringLiteral("\u7822\u7911\u227A")}, // 22 78 11 79 7A 22
        {QStringLiteral("\"x\x12yz\""), QStringLiteral("\u7822\u7912\u227A")}, // 22 78 12 79 7A 22
        {QStringLiteral("\"x\x13yz\""), QStringLiteral("\u7822\u7913\u227A")}, // 22 78 13 79 7A 22
        {QStringLiteral("\"x\x14yz\""), QStringLiteral("\u7822\u7914\u227A")}, // 22 78 14 79 7A 22
        {QStringLiteral("\"x\x15yz\""), QStringLiteral("\u7822\u7915\u227A")}, // 22 78 15 79 7A 22
        {QStringLiteral("\"x\x16yz\""), QStringLiteral("\u7822\u7916\u227A")}, // 22 78 16 79 7A 22
        {QStringLiteral("\"x\x17yz\""), QStringLiteral("\u7822\u7917\u227A")}, // 22 78 17 79 7A 22
        {QStringLiteral("\"x\x18yz\""), QStringLiteral("\u7822\u7918\u227A")}, // 22 78 18 79 7A 22
        {QStringLiteral("\"x\x19yz\""), QStringLiteral("\u7822\u7919\u227A")}, // 22 78 19 79 7A 22
        {QStringLiteral("\"x\x1ayz\""), QStringLiteral("\u7822\u791A\u227A")}, // 22 78 1A 79 7A 22
        {QStringLiteral("\"x\x1byz\""), QStringLiteral("\u7822\u791B\u227A")}, // 22 78 1B 79 7A 22
        {QStringLiteral("\"x\x1cyz\""), QStringLiteral("\u7822\u791C\u227A")}, // 22 78 1C 79 7A 22
        {QStringLiteral("\"x\x1dyz\""), QStringLiteral("\u7822\u791D\u227A")}, // 22 78 1D 79 7A 22
        {QStringLiteral("\"x\x1eyz\""), QStringLiteral("\u7822\u791E\u227A")}, // 22 78 1E 79 7A 22
        {QStringLiteral("\"x\x1fyz\""), QStringLiteral("\u7822\u791F\u227A")}, // 22 78 1F 79 7A 22
        {QStringLiteral("\"x\x7fyz\""), QStringLiteral("\u7822\u797F\u227A")}, // 22 78 7F 79 7A 22
    };
    return readings;
}

} // namespace orvtest
