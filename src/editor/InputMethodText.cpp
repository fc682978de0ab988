/*
 * Translates between the control's absolute text offsets and an input method's view, which counts
 * within the caret's line. InputMethodAnswer gives positions and the surrounding text relative to
 * that line. ReplacedStretch turns a commit's caret-relative stretch back into absolute offsets
 * kept within the line. TypedCharacters splits a commit into single characters, and CompositionOf
 * gathers the preedit's cursor and formats.
 */
#include "editor/InputMethodText.h"

#include "editor/TextPositions.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QTextCharFormat>

#include <algorithm>

namespace orv {

std::optional<QVariant> InputMethodAnswer(Qt::InputMethodQuery query, const QFont &font, const QString &text,
                                          const TextPositions &lines, qsizetype anchor, qsizetype caret)
{
    const int line = lines.BlockAt(caret);
    const qsizetype lineStart = lines.BlockStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QVariant();
    case Qt::ImFont:
        return font;
    case Qt::ImCursorPosition:
        return static_cast<int>(caret - lineStart);
    case Qt::ImAnchorPosition:
        // An anchor on another line is clamped to this line: with the line at 100 to 120, anchor
        // 50 and caret 110 give anchor 0 and cursor 10.
        return static_cast<int>(std::clamp(anchor, lineStart, lines.BlockEnd(line)) - lineStart);
    case Qt::ImSurroundingText:
        return text.mid(lineStart, lines.BlockTextLength(line));
    case Qt::ImCurrentSelection:
        return text.mid(std::min(anchor, caret), std::abs(anchor - caret));
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return std::nullopt;
    }
}

std::pair<qsizetype, qsizetype> ReplacedStretch(const TextPositions &lines, qsizetype caret, int start, int length)
{
    const int line = lines.BlockAt(caret);
    const qsizetype lineStart = lines.BlockStart(line);
    const qsizetype lineEnd = lines.BlockEnd(line);
    // With the caret at 105 and the line at 100 to 120, start -10 and length 30 give the stretch
    // [100, 120).
    const qsizetype from = std::clamp<qsizetype>(caret + start, lineStart, lineEnd);
    const qsizetype to = std::clamp<qsizetype>(from + length, from, lineEnd);
    return {from, to};
}

QStringList TypedCharacters(const QString &commit)
{
    QStringList characters;
    for (qsizetype i = 0; i < commit.size(); ++i) {
        qsizetype n = 1;
        // A lone surrogate is kept as a character of its own.
        if (commit.at(i).isHighSurrogate() && i + 1 < commit.size() && commit.at(i + 1).isLowSurrogate())
            n = 2;
        characters.append(commit.mid(i, n));
        i += n - 1;
    }
    return characters;
}

Composition CompositionOf(const QInputMethodEvent &event, const QString &preedit)
{
    Composition composition;
    composition.text = preedit;
    // Without a Cursor attribute, the cursor sits behind the preedit.
    composition.cursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute &a : event.attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            composition.cursor = std::clamp<int>(a.start, 0, static_cast<int>(preedit.size()));
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            // Invalid formats and empty stretches are dropped.
            if (format.isValid() && a.length > 0)
                composition.formats.append({a.start, a.length, format});
        }
    }
    return composition;
}

} // namespace orv
