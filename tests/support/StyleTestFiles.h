#pragma once

// Style files for the tests, written as their lines.

#include "platform/Cp1250.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvtest {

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
