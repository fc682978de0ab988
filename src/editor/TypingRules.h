#pragma once

#include <QString>
#include <QStringView>

namespace orv {

// Rules of the editing control that look at the text around the caret. Plain functions of the
// text, so that they are tested without a widget.

// The name of the tag being typed at the caret: the caret stands after an unclosed "<" (no ">"
// between it and the caret). `before` is text that ends at the caret, `after` text that begins
// there. The name runs from the first non-blank after the "<" to the first blank, line break,
// "<", ">", "=", quote or (past its first character) "/"; when it reaches the caret it goes
// on into `after`. Empty outside a tag.
QString EditedTagName(QStringView before, QStringView after);

// What Enter inserts on a line whose text before the caret is `lineBeforeCaret`: the line
// break, then with `setupCaret` the line's leading blanks and tabs (so the caret comes under
// its first non-blank), then with `extendLI` "<LI>" when the line starts, after its leading
// blanks, with an "<LI>" or "<LI " tag in any letter case.
QString EnterInsertion(QStringView lineBeforeCaret, QStringView lineBreak, bool setupCaret, bool extendLI);

} // namespace orv
