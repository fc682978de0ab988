#pragma once

// Editing-control texts written as pictures: the selection shows as "[...]", a caret (nothing
// selected) as "|"; a picture without either has the caret at its start.

#include "editor/OrvEditor.h"

#include <QString>

namespace orvtest {

// Gives the control the picture's text, with its selection or caret.
inline void Load(orv::OrvEditor &editor, const QString &picture)
{
    QString text = picture;
    qsizetype start = text.indexOf(u'[');
    qsizetype end = start;
    if (start >= 0) {
        text.remove(start, 1);
        end = text.indexOf(u']');
        text.remove(end, 1);
    } else {
        start = end = text.indexOf(u'|');
        if (start >= 0)
            text.remove(start, 1);
        else
            start = end = 0;
    }
    editor.SetText(text);
    editor.SetSelStart(start);
    editor.SetSelLength(end - start);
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
