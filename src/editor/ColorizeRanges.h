#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <span>

namespace orv {

// The colouring of HTML text as plain computation: which stretches of a text show as tags,
// attribute values, comments and script keywords. No widget is involved; Colorize.cpp applies
// the result to an editing control, and the control may use it for what the user types.
//
// All offsets here are 0-based offsets into the exact text (a CR LF counts two), except the
// block bounds of ScanBlockColors, which are 1-based positions as the block pass takes them.

enum class ColorKind : quint8 {
    Tag,       // a whole tag, "<" to ">"
    Value,     // an attribute value inside a tag, without its quotes
    Comment,   // a comment, "<" to the "-" of its closing "->"
    Keyword,   // a script keyword with its trailing blank inside a comment: plain colour, bold
};

struct ColorRange
{
    qsizetype start = 0;    // 0-based offset of the first character
    qsizetype length = 0;   // always above 0
    ColorKind kind = ColorKind::Tag;
    bool bold = false;      // set for keywords only; other ranges leave boldness alone

    friend bool operator==(const ColorRange &, const ColorRange &) = default;
};

// The whole-document pass shows its progress as a percentage: `percent` is due once the first
// `rangeCount` ranges have been applied.
struct ProgressMark
{
    qsizetype rangeCount = 0;
    int percent = 0;

    friend bool operator==(const ProgressMark &, const ProgressMark &) = default;
};

struct ColorScan
{
    // In the order they are applied; where ranges overlap the later one wins (values after
    // their tag, keywords after their comment).
    QList<ColorRange> ranges;
    // Where the caret stands after the pass: just behind the last tag or comment coloured;
    // -1 when nothing was coloured.
    qsizetype caret = -1;
    // Whole-document pass only: the percentages to show, each differing by more than 5 from
    // the one shown before it (the first from 0).
    QList<ProgressMark> progress;
};

// Takes the ranges one by one as a scan finds them, so that a large document is coloured
// without holding all of its ranges at once.
class ColorSink
{
public:
    virtual ~ColorSink() = default;
    virtual void Range(const ColorRange &range) = 0;
    // Whole-document pass: a new percentage to show, after the ranges given so far.
    virtual void Progress(int percent) = 0;
};

// The 54 script keywords, upper case, in the order the keyword marking uses them.
std::span<const QString> ScriptKeywordNames();

// Every tag and comment of the text. `keywords` are the keywords as marked: lower case, each
// followed by one blank. The sink form returns the caret as ColorScan::caret holds it.
ColorScan ScanDocumentColors(QStringView text, std::span<const QString> keywords);
qsizetype ScanDocumentColors(QStringView text, std::span<const QString> keywords, ColorSink &sink);

// The first tag or comment that begins at or after 1-based position `startPos`, and every
// further one that begins at or before 1-based position `endPos`. A startPos below 1 counts as
// 1, an endPos below 1 as the length of the text.
ColorScan ScanBlockColors(QStringView text, qsizetype startPos, qsizetype endPos,
                          std::span<const QString> keywords);
qsizetype ScanBlockColors(QStringView text, qsizetype startPos, qsizetype endPos,
                          std::span<const QString> keywords, ColorSink &sink);

// The keywords inside text[start, start + length): for each keyword in table order, each of
// its occurrences (letters and trailing blank) from left to right. Letter case is ignored.
QList<ColorRange> ScanKeywords(QStringView text, qsizetype start, qsizetype length,
                               std::span<const QString> keywords);

} // namespace orv
