#pragma once

// Editing-control texts written as pictures: the selection shows as "[...]", a caret (nothing
// selected) as "|".

#include "editor/OrvEditor.h"

#include <QString>

namespace orvtest {

// Gives the control the picture's text, with its selection or caret.
inline void Load(orv::OrvEditor &editor, const QString &picture)
{
    QString text = picture;
    const qsizetype open = text.indexOf(u'[');
    if (open >= 0) {
        text.remove(open, 1);
        const qsizetype close = text.indexOf(u']');
        text.remove(close, 1);
        editor.SetText(text);
        editor.SetSelStart(open);
        editor.SetSelLength(close - open);
        return;
    }
    const qsizetype caret = text.indexOf(u'|');
    text.remove(caret, 1);
    editor.SetText(text);
    editor.SetSelStart(caret);
}

// The control's text with its selection or caret drawn in.
inline QString Picture(const orv::OrvEditor &editor)
{
    QString text = editor.Text();
    if (editor.SelLength() > 0) {
        text.insert(editor.SelStart() + editor.SelLength(), u']');
        text.insert(editor.SelStart(), u'[');
    } else {
        text.insert(editor.SelStart(), u'|');
    }
    return text;
}

// The picture's text alone.
inline QString Plain(QString picture)
{
    return picture.remove(u'[').remove(u']').remove(u'|');
}

} // namespace orvtest
