#include "editor/ColorizeRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace orv {

namespace {

// The program's list as it has always been, "FINALY" spelt so.
const std::array<QString, 54> KeywordNames = {
    QStringLiteral("ABSTRACT"),   QStringLiteral("BOOLEAN"),    QStringLiteral("BREAK"),
    QStringLiteral("BYTE"),       QStringLiteral("CASE"),       QStringLiteral("CATCH"),
    QStringLiteral("CHAR"),       QStringLiteral("CLASS"),      QStringLiteral("CONST"),
    QStringLiteral("CONTINUE"),   QStringLiteral("DEFAULT"),    QStringLiteral("DELETE"),
    QStringLiteral("DO"),         QStringLiteral("DOUBLE"),     QStringLiteral("ELSE"),
    QStringLiteral("EXTENDS"),    QStringLiteral("FALSE"),      QStringLiteral("FINALY"),
    QStringLiteral("FLOAT"),      QStringLiteral("FOR"),        QStringLiteral("FUNCTION"),
    QStringLiteral("GOTO"),       QStringLiteral("IF"),         QStringLiteral("IMPLEMENTS"),
    QStringLiteral("IMPORT"),     QStringLiteral("IN"),         QStringLiteral("INSTANCEOF"),
    QStringLiteral("INT"),        QStringLiteral("INTERFACE"),  QStringLiteral("LONG"),
    QStringLiteral("NATIVE"),     QStringLiteral("NEW"),        QStringLiteral("NULL"),
    QStringLiteral("PACKAGE"),    QStringLiteral("PRIVATE"),    QStringLiteral("PROTECTED"),
    QStringLiteral("PUBLIC"),     QStringLiteral("RETURN"),     QStringLiteral("SHORT"),
    QStringLiteral("STATIC"),     QStringLiteral("SUPER"),      QStringLiteral("SWITCH"),
    QStringLiteral("SYNCHRONIZED"), QStringLiteral("THIS"),     QStringLiteral("THROW"),
    QStringLiteral("THROWS"),     QStringLiteral("TRANSIENT"),  QStringLiteral("TRUE"),
    QStringLiteral("TRY"),        QStringLiteral("TYPEOF"),     QStringLiteral("VAR"),
    QStringLiteral("VOID"),       QStringLiteral("WHILE"),      QStringLiteral("WITH"),
};

const QString CommentCloser = QStringLiteral("->");

// Calls `found` with each keyword inside text[start, start + length): keyword by keyword in
// table order, each one's occurrences from left to right.
template<typename Found>
void ForEachKeyword(QStringView text, qsizetype start, qsizetype length, std::span<const QString> keywords,
                    Found found)
{
    if (start < 0 || length <= 0 || start >= text.size())
        return;
    length = std::min(length, text.size() - start);
    // Lowered one character at a time, so that every offset found holds in the text.
    QString lowered = text.mid(start, length).toString();
    for (QChar &ch : lowered)
        ch = ch.toLower();
    // Every keyword ends with a blank and holds no other blank, so no two occurrences of one
    // keyword overlap and each ends at a blank of the text: one look at each blank finds them
    // all. They are then put in table order.
    struct Hit
    {
        std::size_t keyword;
        qsizetype at;
    };
    std::vector<Hit> hits;
    const QStringView view(lowered);
    for (qsizetype blank = view.indexOf(QLatin1Char(' ')); blank >= 0; blank = view.indexOf(QLatin1Char(' '), blank + 1)) {
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            const QString &keyword = keywords[k];
            const qsizetype at = blank + 1 - keyword.size();
            if (keyword.isEmpty() || at < 0 || view[at] != keyword[0])
                continue;
            if (view.sliced(at, keyword.size()) == keyword)
                hits.push_back(Hit{k, at});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.keyword < b.keyword; });
    for (const Hit &hit : hits)
        found(ColorRange{start + hit.at, keywords[hit.keyword].size(), ColorKind::Keyword, true});
}

// One pass over a text. The searches the colouring makes are for "<", ">", "=", the double
// quote, the blank and "->": none of them is a letter, so the text is searched as it is, and
// only comments are lower-cased, for their keywords.
class Scanner
{
public:
    Scanner(QStringView text, std::span<const QString> keywords, ColorSink &sink)
        : m_text(text), m_keywords(keywords), m_sink(sink)
    {
    }

    // Colours the tag or comment whose "<" is at offset `open`. Returns the offset of its last
    // coloured character, or -1 when the "<" has no ">" after it (the scan ends there).
    qsizetype TagStep(qsizetype open)
    {
        const qsizetype close = m_text.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            return -1;
        // "<--" or "<!-" opens a comment.
        if (open + 2 < m_text.size() && m_text[open + 2] == QLatin1Char('-')
            && (m_text[open + 1] == QLatin1Char('-') || m_text[open + 1] == QLatin1Char('!')))
            return Comment(open);
        Add(open, close - open + 1, ColorKind::Tag);
        Values(open, close);
        return close;
    }

    // The first "<" at or after `from`, -1 when there is none.
    qsizetype NextOpen(qsizetype from) const
    {
        if (from >= m_text.size())
            return -1;
        return m_text.indexOf(QLatin1Char('<'), from);
    }

private:
    qsizetype Comment(qsizetype open)
    {
        // The range ends with the "-" of "->", the ">" keeps its colour. An opener that is
        // never closed makes the rest of the text a comment, as a browser reads it.
        const qsizetype closer = m_text.indexOf(CommentCloser, open);
        const qsizetype last = closer >= 0 ? closer : m_text.size() - 1;
        const qsizetype length = last - open + 1;
        Add(open, length, ColorKind::Comment);
        ForEachKeyword(m_text, open, length, m_keywords, [this](const ColorRange &range) { m_sink.Range(range); });
        return last;
    }

    // Attribute values of the tag text[open, close]. A value in double quotes ends at its
    // closing quote or at ">", any other value at a blank or at ">"; the next "=" is looked
    // for from the value's end on, so an "=" inside a value is skipped.
    void Values(qsizetype open, qsizetype close)
    {
        const QStringView tag = m_text.mid(open, close - open + 1);
        constexpr qsizetype NotFound = std::numeric_limits<qsizetype>::max();
        auto find = [&tag](QChar ch, qsizetype from) {
            const qsizetype at = from < tag.size() ? tag.indexOf(ch, from) : -1;
            return at < 0 ? NotFound : at;
        };
        qsizetype equals = tag.indexOf(QLatin1Char('='));
        while (equals >= 0) {
            qsizetype before = equals;   // the character before the value: "=" or the opening quote
            const bool quoted = before + 1 < tag.size() && tag[before + 1] == QLatin1Char('"');
            if (quoted)
                ++before;
            const qsizetype quote = quoted ? find(QLatin1Char('"'), before + 1) : NotFound;
            const qsizetype blank = quoted ? NotFound : find(QLatin1Char(' '), before + 1);
            const qsizetype end = std::min({quote, blank, find(QLatin1Char('>'), before + 1)});
            // The tag ends with ">", so a value always ends inside it.
            if (end - before - 1 > 0)
                Add(open + before + 1, end - before - 1, ColorKind::Value);
            equals = end < tag.size() ? tag.indexOf(QLatin1Char('='), end) : -1;
        }
    }

    void Add(qsizetype start, qsizetype length, ColorKind kind)
    {
        m_sink.Range(ColorRange{start, length, kind, false});
    }

    QStringView m_text;
    std::span<const QString> m_keywords;
    ColorSink &m_sink;
};

// Gathers what a scan finds into a ColorScan.
class CollectingSink final : public ColorSink
{
public:
    explicit CollectingSink(ColorScan &scan) : m_scan(scan) {}
    void Range(const ColorRange &range) override { m_scan.ranges.append(range); }
    void Progress(int percent) override { m_scan.progress.append(ProgressMark{m_scan.ranges.size(), percent}); }

private:
    ColorScan &m_scan;
};

// The whole-document progress: the next "<" as a share of the text, cut down to a whole percent.
int Percent(qsizetype nextOpen, qsizetype textLength)
{
    if (nextOpen < 0 || textLength <= 0)
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(nextOpen + 1) / static_cast<double>(textLength) * 100.0));
}

} // namespace

std::span<const QString> ScriptKeywordNames()
{
    return KeywordNames;
}

qsizetype ScanDocumentColors(QStringView text, std::span<const QString> keywords, ColorSink &sink)
{
    Scanner scanner(text, keywords, sink);
    qsizetype caret = -1;
    int lastShown = 0;
    qsizetype open = scanner.NextOpen(0);
    while (open >= 0) {
        const qsizetype last = scanner.TagStep(open);
        if (last < 0)
            break;
        caret = last + 1;
        open = scanner.NextOpen(last + 1);
        const int percent = Percent(open, text.size());
        if (std::abs(percent - lastShown) > 5) {
            sink.Progress(percent);
            lastShown = percent;
        }
    }
    return caret;
}

ColorScan ScanDocumentColors(QStringView text, std::span<const QString> keywords)
{
    ColorScan scan;
    CollectingSink sink(scan);
    scan.caret = ScanDocumentColors(text, keywords, sink);
    return scan;
}

qsizetype ScanBlockColors(QStringView text, qsizetype startPos, qsizetype endPos,
                          std::span<const QString> keywords, ColorSink &sink)
{
    if (startPos < 1)
        startPos = 1;
    if (endPos < 1)
        endPos = text.size();
    Scanner scanner(text, keywords, sink);
    qsizetype caret = -1;
    qsizetype open = scanner.NextOpen(startPos - 1);
    while (open >= 0) {
        const qsizetype last = scanner.TagStep(open);
        if (last < 0)
            break;
        caret = last + 1;
        open = scanner.NextOpen(last + 1);
        // `open` is 0-based, endPos 1-based: a tag beginning at position endPos is still coloured.
        if (open >= endPos)
            break;
    }
    return caret;
}

ColorScan ScanBlockColors(QStringView text, qsizetype startPos, qsizetype endPos,
                          std::span<const QString> keywords)
{
    ColorScan scan;
    CollectingSink sink(scan);
    scan.caret = ScanBlockColors(text, startPos, endPos, keywords, sink);
    return scan;
}

QList<ColorRange> ScanKeywords(QStringView text, qsizetype start, qsizetype length,
                               std::span<const QString> keywords)
{
    QList<ColorRange> ranges;
    ForEachKeyword(text, start, length, keywords, [&ranges](const ColorRange &range) { ranges.append(range); });
    return ranges;
}

} // namespace orv
