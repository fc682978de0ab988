/*
 * Builds the text of a record pattern. It holds the table of toolbar tags, turns field names into
 * placeholders, and wraps a selection in a tag's two halves. FastInsertText works on text with CR
 * LF line breaks. ToCrLf, CrLfPosition and BoxPosition take a text box's one-character line breaks
 * and positions to that form and back.
 */
#include "database/PatternEditing.h"

#include <algorithm>

namespace orv {

const QList<QList<PatternTag>> &PatternTagGroups()
{
    // Built on the first call and kept; every caller gets a reference to the same list.
    static const QList<QList<PatternTag>> Groups = {
        {
            {QStringLiteral("bold"), QStringLiteral("Czcionka pogróbiona"), QStringLiteral("<B>"), QStringLiteral("</B>")},
            {QStringLiteral("italic"), QStringLiteral("Kursywa"), QStringLiteral("<I>"), QStringLiteral("</I>")},
            {QStringLiteral("underline"), QStringLiteral("Podkreślenie"), QStringLiteral("<U>"), QStringLiteral("</U>")},
            {QStringLiteral("strike"), QStringLiteral("Przekreślenie"), QStringLiteral("<STRIKE>"), QStringLiteral("</STRIKE>")},
        },
        {
            {QStringLiteral("em"), QStringLiteral("Kursywa"), QStringLiteral("<EM>"), QStringLiteral("</EM>")},
            {QStringLiteral("strong"), QStringLiteral("Kursywa"), QStringLiteral("<STRONG>"), QStringLiteral("</STRONG>")},
        },
        {
            {QStringLiteral("center"), QStringLiteral("Centrowanie tekstu"), QStringLiteral("<CENTER>"), QStringLiteral("</CENTER>")},
            {QStringLiteral("right"), QStringLiteral("Tekst do prawego marginesu"), QStringLiteral("<P ALIGN=RIGHT>"), QStringLiteral("</P>")},
        },
        {
            {QStringLiteral("down"), QStringLiteral("Zmniejsz czcionkę"), QStringLiteral("<SMALL>"), QStringLiteral("</SMALL>")},
            {QStringLiteral("up"), QStringLiteral("Zwiększ czcionkę"), QStringLiteral("<BIG>"), QStringLiteral("</BIG>")},
        },
        {
            {QStringLiteral("hr"), QStringLiteral("Wstaw linię"), QStringLiteral("<HR SIZE=3>"), QString()},
        },
        {
            {QStringLiteral("h1"), QStringLiteral("Nagłówek poziomu 1"), QStringLiteral("<H1>"), QStringLiteral("</H1>")},
            {QStringLiteral("h2"), QStringLiteral("Nagłówek poziomu 2"), QStringLiteral("<H2>"), QStringLiteral("</H2>")},
            {QStringLiteral("h3"), QStringLiteral("Nagłówek poziomu 3"), QStringLiteral("<H3>"), QStringLiteral("</H3>")},
            {QStringLiteral("h4"), QStringLiteral("Nagłówek poziomu 4"), QStringLiteral("<H4>"), QStringLiteral("</H4>")},
            {QStringLiteral("h5"), QStringLiteral("Nagłówek poziomu 5"), QStringLiteral("<H5>"), QStringLiteral("</H5>")},
            {QStringLiteral("h6"), QStringLiteral("Nagłówek poziomu 6"), QStringLiteral("<H6>"), QStringLiteral("</H6>")},
        },
    };
    return Groups;
}

std::optional<PatternTag> PatternTagFor(const QString &key)
{
    // A linear search in toolbar order; the first tag with an exactly equal key is returned by
    // copy.
    for (const QList<PatternTag> &group : PatternTagGroups())
        for (const PatternTag &tag : group)
            if (tag.key == key)
                return tag;
    return std::nullopt;
}

QString FieldPlaceholder(const QString &field)
{
    // "Name" gives "{Name}"; braces inside the name are not escaped.
    return QLatin1Char('{') + field + QLatin1Char('}');
}

PatternInsertion FastInsertText(const QString &text, int start, int length, const QString &before,
                                const QString &after)
{
    // A start past the end goes to the end and the length is then cut to 0; a negative length
    // becomes 0.
    const int s = std::clamp(start, 0, int(text.size()));
    const int l = std::clamp(length, 0, int(text.size()) - s);
    PatternInsertion result;
    result.text = text;
    // The opening half goes in front of the selected text, which stays as it was; the caret then
    // moves behind that text, where the closing half goes and the caret stays.
    result.text.insert(s, before);
    result.beforeAt = s;
    // For "abcd", start 1, length 2 and "<B>" … "</B>": "a<B>bcd", caret 1 + 2 + 3 = 6, then
    // "a<B>bc</B>d" with the caret before "</B>".
    result.caret = s + l + int(before.size());
    result.text.insert(result.caret, after);
    return result;
}

QString ToCrLf(const QString &boxText)
{
    QString text = boxText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

int CrLfPosition(const QString &boxText, int boxPosition)
{
    const int position = std::clamp(boxPosition, 0, int(boxText.size()));
    // Each "\n" before the position adds one: in "ab\ncd", position 4 (the "d") gives 5 in
    // "ab\r\ncd".
    return position + int(QStringView(boxText).left(position).count(QLatin1Char('\n')));
}

int BoxPosition(const QString &crLfText, int crLfPosition)
{
    const int position = std::clamp(crLfPosition, 0, int(crLfText.size()));
    // Each CR LF pair lying wholly before the position takes one off: position 5 in "ab\r\ncd"
    // gives 4.
    int box = position;
    for (int i = 0; i + 1 < position; ++i)
        if (crLfText.at(i) == QLatin1Char('\r') && crLfText.at(i + 1) == QLatin1Char('\n'))
            --box;
    // Between a CR and its LF: the line break itself.
    if (position > 0 && position < crLfText.size() && crLfText.at(position - 1) == QLatin1Char('\r')
        && crLfText.at(position) == QLatin1Char('\n'))
        --box;
    return box;
}

} // namespace orv
