#pragma once

// Style files for the tests, written as their lines.

#include "editor/OrvEditor.h"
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

// Loads a text that shows the caret as "|" and a selection as "[...]".
inline void LoadPicture(orv::OrvEditor &editor, const QString &picture)
{
    QString text = picture;
    const qsizetype open = text.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = text.indexOf(u']');
        text.remove(close, 1);
        text.remove(open, 1);
        editor.SetText(text);
        editor.SetSelStart(open);
        editor.SetSelLength(close - open - 1);
        return;
    }
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    editor.SetText(text);
    editor.SetSelStart(caret);
    editor.SetSelLength(0);
}

} // namespace orvtest
