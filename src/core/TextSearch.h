#pragma once

#include <QString>
#include <QStringView>

namespace orv {

// Finding a text in a document's exact text, as the find, find-next and replace commands do it.
// Positions are 0-based offsets into the exact text (a CR LF counts two).

// The option bits the find commands keep in SearchOptions.
namespace SearchOption {
constexpr int WholeWords = 2;   // an occurrence must not run on into letters or digits
constexpr int MatchCase = 4;    // capitals and small letters differ
} // namespace SearchOption

// Letters of any alphabet (the Polish ones included) and digits make up words.
bool IsWordCharacter(QChar ch);

// Whether `what` standing at [start, start + what.size()) of `text` is a whole word: where its
// first character is a letter or digit, the character before it is not one; where its last
// character is one, the character after it is not one. `before` stands in for the character
// before `start` (a null QChar for none).
bool IsWholeWordAt(QStringView text, qsizetype start, QStringView what, QChar before);

// The start of the first occurrence of `what` that begins at or after `start` and ends at or
// before `end` (both clamped into the text), or -1. An empty `what` is never found.
qsizetype FindText(QStringView text, QStringView what, qsizetype start, qsizetype end, int options);

// Every occurrence from `start` on replaced by `with`, one after another: after a replacement
// the search goes on behind the inserted text, so a replacement that holds the searched text
// is not searched again and the run always ends. The character before each further
// occurrence is taken from the text as the earlier replacements left it (for whole words).
struct ReplaceAllResult
{
    int count = 0;              // occurrences replaced
    qsizetype from = 0;         // start of the first one in the old text
    qsizetype to = 0;           // end of the last one in the old text
    QString replacement;        // what stands in place of the old [from, to)
    qsizetype lastStart = -1;   // start of the last inserted text in the new text, -1 for none
};
ReplaceAllResult ReplaceAllIn(QStringView text, QStringView what, QStringView with, qsizetype start, int options);

} // namespace orv
