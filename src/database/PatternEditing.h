#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orv {

// The editing of a record pattern, apart from its window. The pattern box holds its lines
// separated by "\n", while a pattern is handed on, and its positions are counted, with CR LF
// between lines: a line break is two positions. These functions work on the CR LF text; the
// conversions below take a box's text and positions there and back.

// One button of the pattern editor's toolbar: what it is called by, what it says, and the two
// halves it wraps around the selection (`after` may be empty).
struct PatternTag
{
    QString key;
    QString toolTip;
    QString before;
    QString after;
};

// The toolbar's buttons, group by group, left to right; a separator stands between groups.
const QList<QList<PatternTag>> &PatternTagGroups();

// The button of `key` (compared exactly, case included); none for a key not on the toolbar.
std::optional<PatternTag> PatternTagFor(const QString &key);

// What "{" + name + "}" stands for in a pattern: the field's placeholder.
QString FieldPlaceholder(const QString &field);

// A pattern after an insertion, with CR LF line breaks; `beforeAt` is where the opening half
// went and `caret` where the caret ends (and where the closing half went), both over that text.
struct PatternInsertion
{
    QString text;
    int beforeAt = 0;
    int caret = 0;
};

// Wraps the selection (`start`, `length`, over the CR LF text `text`) in `before` and `after`:
// `before` goes in front of the selected text, `after` right behind it, and the caret ends
// between the selected text and `after`, nothing selected. A selection reaching outside the
// text is cut to it.
PatternInsertion FastInsertText(const QString &text, int start, int length, const QString &before,
                                const QString &after);

// A box's text with CR LF line breaks.
QString ToCrLf(const QString &boxText);

// A position in the box's text counted over its CR LF text, and back; a CR LF position between
// the CR and the LF goes to the line break.
int CrLfPosition(const QString &boxText, int boxPosition);
int BoxPosition(const QString &crLfText, int crLfPosition);

} // namespace orv
