#pragma once

#include <QString>

namespace orv {

class OrvEditor;

// META tags of the document in the active editor window (CurText). The text-only versions are
// in core/MetaTags.h; these two read and edit the editing control.

// The CONTENT of the first META tag whose key (its NAME or, without one, its HTTP-EQUIV value,
// compared without case) is `name`, as written but for &quot;, which reads as the quote the
// setter wrote it for. Only the word "META" in capitals is found. Empty when there is no such
// tag, no active editor window, or the name is empty.
QString GetMetaContent(const QString &name);

// Sets the tag <META kind="name" CONTENT="content"> in the active document, at the places
// SetMetaTagInText chooses (never in place of the character-set declaration unless the name is
// Content-Type): an existing tag with that key is replaced in place (one undo step
// that brings the old tag back, recoloured like any tag, the caret kept with its character); otherwise the tag goes on a line of
// its own after the HEAD start tag, or in a new HEAD block after the HTML start tag and its line
// break, or the whole text is first wrapped in HTML tags. New lines use the line break the
// document has at that place. New text goes in through InsertTag (undo records and colouring),
// and the caret stays after the character it followed.
void SetMetaTag(const QString &kind, const QString &name, const QString &content);

// Gives `control`'s text the tag exactly as SetMetaTagInText gives a text, by edits of the
// control's text at the place: the text is neither copied nor rebuilt (a page just opened may be
// megabytes long), its colours stay, nothing is recorded for undo or coloured here, and the caret
// stays after the character it followed. The control counts as changed afterwards, as after any
// edit.
void SetMetaTagInControl(OrvEditor &control, const QString &kind, const QString &name, const QString &content);

} // namespace orv
