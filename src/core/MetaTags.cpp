#include "core/MetaTags.h"

#include <QRegularExpression>

#include "core/CharSetDeclaration.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "core/TagReaders.h"

#include <algorithm>

namespace orv {

namespace {

// Where a new HEAD block goes after the HTML start tag whose ">" is at `close`: past that ">" and
// the line break right after it, whichever kind of break that is.
qsizetype AfterTagAndLineBreak(const QString &text, qsizetype close)
{
    qsizetype pos = close + 1;
    if (text.mid(pos, 2) == NL)
        return pos + 2;
    if (pos < text.size() && (text.at(pos) == u'\r' || text.at(pos) == u'\n'))
        return pos + 1;
    return pos;
}

// The break that begins at `at`: CR LF, or a lone CR or LF.
QString BreakStartingAt(QStringView text, qsizetype at)
{
    if (text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
        return NL;
    return QString(text.at(at));
}

// Whether `word` (ASCII, lower case) stands at `at` with its letters in any case. Only ASCII
// letters lower to the letters of the words searched here, so this finds what a search of the
// lowered text finds.
bool WordAt(QStringView text, qsizetype at, QLatin1StringView word)
{
    if (at + word.size() > text.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t ch = text.at(at + i).unicode();
        if (ch >= 0x80 || QChar::toLower(ch) != char16_t(word.at(i).unicode()))
            return false;
    }
    return true;
}

// The first `word` (ASCII, lower case) in `text` from `from`, in any case, without lowering a
// copy of the text: a document can be megabytes long. The candidates are found by their first
// letter, each case searched on its own (a fast search for one character).
qsizetype IndexOfAnyCase(QStringView text, QLatin1StringView word, qsizetype from)
{
    const QChar lower(word.front());
    const QChar upper = lower.toUpper();
    qsizetype nextLower = text.indexOf(lower, from);
    qsizetype nextUpper = text.indexOf(upper, from);
    while (nextLower >= 0 || nextUpper >= 0) {
        const bool takeLower = nextUpper < 0 || (nextLower >= 0 && nextLower < nextUpper);
        const qsizetype at = takeLower ? nextLower : nextUpper;
        if (WordAt(text, at, word))
            return at;
        if (takeLower)
            nextLower = text.indexOf(lower, at + 1);
        else
            nextUpper = text.indexOf(upper, at + 1);
    }
    return -1;
}

} // namespace

QString GetMetaContentFromText(const QString &text, const QString &name)
{
    const QString wanted = name.toLower();
    // Searching without regard to case finds what a search of the lowered text finds (the
    // word is ASCII), without lowering a whole document first; only each tag is lowered.
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = IndexOfAnyCase(text, QLatin1StringView("meta "), from);
        if (hit < 0)
            return {};
        from = hit + 1;

        // The "<" may stand up to ten characters before the word; without one the tag text
        // starts after the word's first letter.
        qsizetype start = hit + 1;
        const qsizetype open = hit > 0 ? text.lastIndexOf(u'<', hit - 1) : -1;
        if (open >= 0 && open >= hit - 11)
            start = open;
        const qsizetype close = text.indexOf(u'>', start);
        // No later hit can have a ">" after its start either.
        if (close < 0)
            return {};

        const QString tagText = LowerKeepingPositions(text.mid(start, close - start));
        if (MetaTagKey(tagText) == wanted)
            return GetQuotedTagParam(tagText, QStringLiteral("content="));
    }
}

QString MetaTagKey(const QString &tagText)
{
    const QString key = GetTagParam(tagText, QStringLiteral("name"));
    if (!key.isEmpty())
        return key.toLower();
    return GetTagParam(tagText, QStringLiteral("http-equiv")).toLower();
}

QString CharSetDeclarationContent(const QString &charSet)
{
    return QStringLiteral("text/html;CHARSET=") + PageCharSetName(charSet);
}

MetaTagEnd MetaTagEndFor(QStringView text)
{
    return OpensWithXmlDeclaration(text) ? MetaTagEnd::Xml : MetaTagEnd::Html;
}

QString MetaTagText(const QString &kind, const QString &name, const QString &content, MetaTagEnd end)
{
    return QStringLiteral("<META ") + kind + u'=' + QuotedAttributeValue(name) + QStringLiteral(" CONTENT=")
        + QuotedAttributeValue(content) + (end == MetaTagEnd::Xml ? QStringLiteral(" />") : QStringLiteral(">"));
}

QString MetaHeadBlock(const QString &tag, const QString &lineBreak)
{
    return QStringLiteral("<HEAD>") + lineBreak + u' ' + tag + lineBreak + QStringLiteral("</HEAD>");
}

QString LineBreakAt(QStringView text, qsizetype position)
{
    const qsizetype size = text.size();
    position = std::clamp<qsizetype>(position, 0, size);
    // Between a CR and its LF is still on the line that CR LF ends.
    if (position > 0 && position < size && text.at(position) == u'\n' && text.at(position - 1) == u'\r')
        return NL;
    for (qsizetype i = position; i < size; ++i)
        if (IsLineBreak(text.at(i)))
            return BreakStartingAt(text, i);
    for (qsizetype i = 0; i < position; ++i)
        if (IsLineBreak(text.at(i)))
            return BreakStartingAt(text, i);
    return NL;
}

bool DeclaresCharSet(const QString &tagText)
{
    if (GetTagParam(tagText, QStringLiteral("http-equiv")).toLower() == CharSetDeclarationKey)
        return true;
    const QList<TagAttribute> attributes = ParseTagAttributes(tagText);
    return std::any_of(attributes.cbegin(), attributes.cend(), [](const TagAttribute &attribute) {
        return attribute.Name.compare(QLatin1StringView("charset"), Qt::CaseInsensitive) == 0;
    });
}

namespace {

// FindMetaTagPlace but for the end of the tag.
MetaTagPlace MetaTagPlaceIn(const QString &text, const QString &name)
{
    const QString wanted = name.toLower();

    // An empty name is no tag's key: a tag without NAME and HTTP-EQUIV (<meta charset="utf-8">)
    // is never taken for it, so the new tag goes into the head beside it.
    for (qsizetype from = 0; !wanted.isEmpty();) {
        const qsizetype hit = IndexOfAnyCase(text, QLatin1StringView("meta"), from);
        if (hit < 0)
            break;
        from = hit + 1;
        // A word without a "<" before it, or a "<" without a ">" after it, is no tag.
        const qsizetype open = hit > 0 ? text.lastIndexOf(u'<', hit - 1) : -1;
        if (open < 0)
            continue;
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            continue;
        // The page's character-set declaration is replaced only when it is asked for by its own
        // key: any other tag replacing it would change how the page is saved and read.
        const QString tagText = text.mid(open, close - open);
        if (MetaTagKey(tagText) == wanted && (wanted == CharSetDeclarationKey || !DeclaresCharSet(tagText)))
            return {MetaTagPlace::Kind::Replace, open, close + 1 - open, QString()};
    }

    // The first "head" of the text counts, even inside THEAD or plain text; the new line goes
    // after the ">" that ends the tag holding it.
    const qsizetype head = IndexOfAnyCase(text, QLatin1StringView("head"), 0);
    if (head >= 0) {
        const qsizetype close = text.indexOf(u'>', head + 4);
        if (close >= 0)
            return {MetaTagPlace::Kind::AfterHead, close + 1, 0, LineBreakAt(text, close + 1)};
    }

    const qsizetype html = IndexOfAnyCase(text, QLatin1StringView("html"), 0);
    if (html >= 0) {
        const qsizetype close = text.indexOf(u'>', html + 4);
        if (close >= 0)
            return {MetaTagPlace::Kind::AfterHtml, AfterTagAndLineBreak(text, close), 0, LineBreakAt(text, close + 1)};
    }
    return {MetaTagPlace::Kind::Wrap, 0, 0, LineBreakAt(text, text.size())};
}

} // namespace

MetaTagPlace FindMetaTagPlace(const QString &text, const QString &name)
{
    MetaTagPlace place = MetaTagPlaceIn(text, name);
    place.end = MetaTagEndFor(text);
    return place;
}

QString SetMetaTagInText(QString &text, const QString &kind, const QString &name, const QString &content)
{
    const MetaTagPlace place = FindMetaTagPlace(text, name);
    const QString newTag = MetaTagText(kind, name, content, place.end);
    const QString &lineBreak = place.lineBreak;
    switch (place.kind) {
    case MetaTagPlace::Kind::Replace:
        text.replace(place.start, place.length, newTag);
        break;
    case MetaTagPlace::Kind::AfterHead:
        text.insert(place.start, lineBreak + u' ' + newTag);
        break;
    case MetaTagPlace::Kind::AfterHtml:
        text.insert(place.start, MetaHeadBlock(newTag, lineBreak));
        break;
    case MetaTagPlace::Kind::Wrap:
        text = QStringLiteral("<HTML>") + MetaHeadBlock(newTag, lineBreak) + lineBreak + text + lineBreak
               + QStringLiteral("</HTML>");
        break;
    }
    return text;
}

QList<TextRange> DeclaredSetNames(const QString &text)
{
    static const QRegularExpression headEnd(QStringLiteral("</head|<body"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression declaration(QStringLiteral("(<meta\\s[^>]*?charset\\s*=\\s*[\"']?)([^\"'\\s/>;]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch end = headEnd.match(text);
    const qsizetype limit = end.hasMatch() ? end.capturedStart() : text.size();
    QList<TextRange> names;
    if (const TextRange xml = XmlDeclaredEncoding(text); xml.length > 0)
        names.append(xml);
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch match = declaration.match(text, from);
        if (!match.hasMatch() || match.capturedStart() >= limit)
            return names;
        names.append({match.capturedStart(2), match.capturedLength(2)});
        from = match.capturedEnd(2);
    }
}

bool DeclaresSetInXmlAlone(const QString &text)
{
    return XmlDeclaredEncoding(text).length > 0
        && FindMetaTagPlace(text, CharSetDeclarationKey).kind == MetaTagPlace::Kind::Wrap;
}

} // namespace orv
