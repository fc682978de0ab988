/*
 * Text-only helpers behind the editing commands. The case mappers rewrite UTF-16 units in place so
 * that every position survives; LinesToList splits on any form of line break; address completion
 * takes the word around the caret by IsAddressDelimiter and matches it against remembered list
 * lines; PageLabels and AnchorTarget scan a lower-cased copy for "name=", read each value with
 * GetTagParam and return the position just behind the tag's ">". LowerKeepingPositions keeps
 * positions, so offsets found in the lowered copy apply to the original text.
 */
#include "core/EditingText.h"

#include "core/ListFiles.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include <algorithm>

namespace orv {

namespace {

// Maps every character by `map`, a letter written as two UTF-16 units as one; a mapping that
// would change the number of units keeps the character as it is.
template <typename Map>
QString MapPerCharacter(const QString &text, Map map)
{
    // Units are replaced in a copy, never inserted or removed, so the result has the size of the
    // input.
    QString out = text;
    const qsizetype size = out.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = out.at(i);
        // A valid pair is mapped as one code point; a result that needs only one unit leaves both
        // units unchanged, and ++i skips the low half. A lone surrogate goes through the one-unit
        // path below.
        if (ch.isHighSurrogate() && i + 1 < size && out.at(i + 1).isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(ch, out.at(i + 1)));
            if (QChar::requiresSurrogates(mapped)) {
                out[i] = QChar(QChar::highSurrogate(mapped));
                out[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
            continue;
        }
        const char32_t mapped = map(ch.unicode());
        if (!QChar::requiresSurrogates(mapped))
            out[i] = QChar(static_cast<char16_t>(mapped));
    }
    return out;
}

// The line breaks of a text, each as CR LF, a lone CR or a lone LF.
qsizetype LineBreakLength(const QString &text, qsizetype at)
{
    // 0 when there is no break at `at`; `at` must be inside the text.
    if (text.at(at) == u'\r')
        return at + 1 < text.size() && text.at(at + 1) == u'\n' ? 2 : 1;
    return text.at(at) == u'\n' ? 1 : 0;
}

const QString NameKey = QStringLiteral("name=");

// The value of the name attribute that a "name=" at `at` belongs to, read as the tag readers
// read it from the 100 characters that start two before it.
QString NameValueAt(const QString &text, qsizetype at)
{
    // A "name=" near the start reads from 0; near the end mid takes fewer than 100 characters.
    const qsizetype from = std::max<qsizetype>(0, at - 2);
    return GetTagParam(text.mid(from, 100), QStringLiteral("name"));
}

} // namespace

QString LowerCasePerCharacter(const QString &text)
{
    return MapPerCharacter(text, [](char32_t ch) { return QChar::toLower(ch); });
}

QString UpperCasePerCharacter(const QString &text)
{
    return MapPerCharacter(text, [](char32_t ch) { return QChar::toUpper(ch); });
}

QString LinesToList(const QString &lines, const QString &openTag, const QString &closeTag)
{
    QString lineBreak = QStringLiteral("\r\n");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first break decides the form written: "a\nb\r\nc" writes LF throughout.
        if (const qsizetype length = LineBreakLength(lines, i)) {
            lineBreak = lines.mid(i, length);
            break;
        }
    }

    QString list = openTag + lineBreak;
    qsizetype start = 0;
    // One line per pass: "a\r\n\r\nb" gives " <LI>a" and " <LI>b", the empty middle line skipped;
    // a text ending in a break ends with an empty line that is skipped too.
    while (true) {
        qsizetype end = start;
        while (end < lines.size() && LineBreakLength(lines, end) == 0)
            ++end;
        const QString line = TrimBlanks(lines.mid(start, end - start));
        if (!line.isEmpty())
            list += QStringLiteral(" <LI>") + line + lineBreak;
        if (end >= lines.size())
            break;
        // Stepping over the full break length keeps CR LF from counting as two line ends.
        start = end + LineBreakLength(lines, end);
    }
    return list + closeTag;
}

bool IsAddressDelimiter(QChar ch)
{
    static const QString delimiters = QStringLiteral("; ,(){}?\"[]!#$%^&*_-=+<>\r\n");
    return delimiters.contains(ch);
}

TextSpan AddressWordAt(const QString &text, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    TextSpan span;
    span.start = caret;
    while (span.start > 0 && !IsAddressDelimiter(text.at(span.start - 1)))
        --span.start;
    // A caret directly behind a delimiter has no word to complete.
    if (span.start == caret) {
        span.end = caret;
        return span;
    }
    // The end is searched from the caret, so a caret inside a word takes the rest up to the next
    // delimiter.
    span.end = caret;
    while (span.end < text.size() && !IsAddressDelimiter(text.at(span.end)))
        ++span.end;
    return span;
}

QString CompleteAddressFrom(const QString &typed, const QStringList &lines)
{
    QString key = LowerKeepingPositions(typed);
    // "mailto:a@b" is compared as "a@b".
    if (key.startsWith(u"mailto"))
        key.remove(0, 7);
    if (key.isEmpty())
        return QString();
    const QString web = QStringLiteral("http://") + key;
    for (const QString &line : lines) {
        const QString lowered = LowerKeepingPositions(line);
        if (lowered.startsWith(key))
            return line.mid(key.size());
        if (lowered.startsWith(web))
            return line.mid(web.size());
    }
    return QString();
}

QString CompleteAddress(const QString &typed)
{
    // HREF lines come first, so a web address wins when both lists match.
    QStringList lines = ReadListLines(ComboListFile(QStringLiteral("Listy/HREF.lst")));
    lines += ReadListLines(ComboListFile(QStringLiteral("Listy/EMAIL.lst")));
    return CompleteAddressFrom(typed, lines);
}

QList<PageLabel> PageLabels(const QString &text)
{
    QList<PageLabel> labels;
    const QString lowered = LowerKeepingPositions(text);
    // "body" may stand anywhere, also in plain text; labels are sought only after its first
    // appearance.
    const qsizetype body = lowered.indexOf(u"body");
    if (body < 0)
        return labels;
    for (qsizetype at = lowered.indexOf(NameKey, body); at >= 0; at = lowered.indexOf(NameKey, at + 1)) {
        const qsizetype close = lowered.indexOf(u'>', at);
        // With no ">" after this "name=", none follows any later one either, so the scan ends.
        if (close < 0)
            break;
        // The value comes from the original text, so a label keeps its case while the search uses
        // the lowered copy.
        const QString name = NameValueAt(text, at);
        if (!name.isEmpty())
            labels.push_back({name, close + 1});
    }
    return labels;
}

qsizetype AnchorTarget(const QString &text, const QString &name)
{
    const QString lowered = LowerKeepingPositions(text);
    const QString wanted = LowerKeepingPositions(name);
    if (wanted.isEmpty())
        return -1;
    for (qsizetype at = lowered.indexOf(NameKey); at >= 0; at = lowered.indexOf(NameKey, at + 1)) {
        // Both sides are lowered, and the whole text is searched, not only what follows "body".
        if (NameValueAt(lowered, at) != wanted)
            continue;
        const qsizetype close = lowered.indexOf(u'>', at);
        if (close >= 0)
            return close + 1;
    }
    return -1;
}

} // namespace orv
