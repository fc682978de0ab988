#pragma once

#include <QString>

namespace orv {

// Where the wizard puts a script.
enum class ScriptTarget { Document, Clipboard };

// Places a generated script. `body` goes where the caret is; `head` belongs before "</head>" (a
// script of one part passes an empty head).
//
// Into the document (the active editor window; nothing happens without one), as one undo step:
// when the first 500 characters hold no "</head>", the head part, CR LF and the body part go in
// together at the caret. Otherwise the body part goes in at the caret, and then the head part and
// CR LF go in directly before the first "</head>" of the text; the caret stays behind the body
// part, after the same character it followed.
//
// Onto the clipboard: the head part, CR LF and the body part as plain text; no editor window is
// needed and the document is not touched.
void JavaInsertMethod(const QString &body, const QString &head, ScriptTarget target);

} // namespace orv
