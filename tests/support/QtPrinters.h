/*
 * Gives googletest PrintTo overloads for QString, QByteArray and QStringList that quote values and
 * escape line ends, quotes and control characters, so that failed comparisons show invisible
 * differences. They are declared in the namespace that holds the Qt types, where
 * argument-dependent lookup finds them.
 */
#pragma once

// Readable values in test failures for the Qt types the tests compare.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"';
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case '\r': *os << "\\r"; break;
        case '\n': *os << "\\n"; break;
        case '\t': *os << "\\t"; break;
        case '"': *os << "\\\""; break;
        default:
            if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7f && ch.unicode() < 0xa0))
                *os << "\\u{" << std::hex << static_cast<int>(ch.unicode()) << std::dec << '}';
            else
                *os << QString(ch).toStdString();
        }
    }
    *os << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "b\"";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r')
            *os << "\\r";
        else if (b == '\n')
            *os << "\\n";
        else if (b == '"')
            *os << "\\\"";
        else if (b >= 0x20 && b < 0x7f)
            *os << c;
        else {
            // A byte outside printable ASCII prints as two upper-case hex digits, so 0xE9 becomes
            // \xE9.
            static const char *hex = "0123456789ABCDEF";
            *os << "\\x" << hex[b >> 4] << hex[b & 15];
        }
    }
    *os << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            *os << ", ";
        // Each element is quoted and escaped by the QString overload.
        PrintTo(list[i], os);
    }
    *os << ']';
}
QT_END_NAMESPACE
