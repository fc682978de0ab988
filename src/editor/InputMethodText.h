#pragma once

#include "editor/ViewLayout.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class QFont;
class QInputMethodEvent;

namespace orv {

class TextPositions;

// What the editing control's view tells an input method about the text and how it takes what
// the input method sends, without the widget. Positions are exact offsets (a CR LF counts two);
// an input method counts within the caret's line.

// The answer to an input method's query about the text at the caret, the selection or the
// font; nothing for a query these do not answer. The caret's rectangle is the view's to give
// (an invalid answer here).
std::optional<QVariant> InputMethodAnswer(Qt::InputMethodQuery query, const QFont &font, const QString &text,
                                          const TextPositions &lines, qsizetype anchor, qsizetype caret);

// The stretch [first, second) a commit replaces: `start` and `length` count from the caret,
// kept within the caret's line.
std::pair<qsizetype, qsizetype> ReplacedStretch(const TextPositions &lines, qsizetype caret, int start, int length);

// A commit split into the characters it types, one key press each (a surrogate pair is one).
QStringList TypedCharacters(const QString &commit);

// The composition an event shows as `preedit` (empty when none is shown), with the event's
// formats and cursor.
Composition CompositionOf(const QInputMethodEvent &event, const QString &preedit);

} // namespace orv
