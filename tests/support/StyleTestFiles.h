#pragma once

// Style files for the tests: two samples whose declarations are known, and files written as their
// lines.

#include "platform/Cp1250.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvtest {

// A version 1.5 style whose only value is a font size of 12 points, and an old-set style whose
// only value is a font family: their declarations are known exactly.
inline const QByteArray Style15File = "\r\n[Style]\r\nVersion=1.5\r\n\r\n[Font]\r\nfont-family-count=0\r\nfont-size=12\r\n"
                                      "font-size-j=pt\r\n";
inline const QString Style15Css = QStringLiteral("font-size: 12pt;");
inline const QByteArray StyleOldFile = "\r\n[Style]\r\nStyleName=Prosty\r\nFontFamily=Arial\r\n";
inline const QString StyleOldCss = QStringLiteral("font-family: Arial; color: #000000; background: #000000;");
// What the old set makes of a file without any value of its own.
inline const QString EmptyOldCss = QStringLiteral("font-family: ; color: #000000; background: #000000;");

// The lines joined with CR LF, each ending in one, as Windows-1250 bytes.
inline QByteArray StyleLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return orv::EncodeCp1250(text);
}

// A version 1.5 file: the version section, then the lines given.
inline QByteArray Style15Lines(const QStringList &lines)
{
    return StyleLines(QStringList{QString(), QStringLiteral("[Style]"), QStringLiteral("Version=1.5"), QString()} + lines);
}

// An old-set file: section Style holding the key lines given.
inline QByteArray StyleOldLines(const QStringList &lines)
{
    return StyleLines(QStringList{QString(), QStringLiteral("[Style]")} + lines);
}

} // namespace orvtest
