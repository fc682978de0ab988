#include "core/MetaTags.h"

#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "core/TagReaders.h"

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

} // namespace

QString GetMetaContentFromText(const QString &text, const QString &name)
{
    const QString wanted = name.toLower();
    // Searching without regard to case finds what a search of the lowered text finds (the
    // word is ASCII), without lowering a whole document first; only each tag is lowered.
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(u"meta ", from, Qt::CaseInsensitive);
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

QString MetaTagText(const QString &kind, const QString &name, const QString &content)
{
    return QStringLiteral("<META ") + kind + u'=' + Quote + name + Quote + QStringLiteral(" CONTENT=")
        + Quote + content + Quote + u'>';
}

QString MetaHeadBlock(const QString &tag)
{
    return QStringLiteral("<HEAD>") + NL + u' ' + tag + NL + QStringLiteral("</HEAD>");
}

MetaTagPlace FindMetaTagPlace(const QString &text, const QString &name)
{
    const QString wanted = name.toLower();
    const QString lowered = LowerKeepingPositions(text);

    for (qsizetype from = 0;;) {
        const qsizetype hit = lowered.indexOf(u"meta", from);
        if (hit < 0)
            break;
        from = hit + 1;
        // A word without a "<" before it, or a "<" without a ">" after it, is no tag.
        const qsizetype open = hit > 0 ? lowered.lastIndexOf(u'<', hit - 1) : -1;
        if (open < 0)
            continue;
        const qsizetype close = lowered.indexOf(u'>', open);
        if (close < 0)
            continue;
        if (MetaTagKey(text.mid(open, close - open)) == wanted)
            return {MetaTagPlace::Kind::Replace, open, close + 1 - open};
    }

    // The first "head" of the text counts, even inside THEAD or plain text; the new line goes
    // after the ">" that ends the tag holding it.
    const qsizetype head = lowered.indexOf(u"head");
    if (head >= 0) {
        const qsizetype close = lowered.indexOf(u'>', head + 4);
        if (close >= 0)
            return {MetaTagPlace::Kind::AfterHead, close + 1, 0};
    }

    const qsizetype html = lowered.indexOf(u"html");
    if (html >= 0) {
        const qsizetype close = lowered.indexOf(u'>', html + 4);
        if (close >= 0)
            return {MetaTagPlace::Kind::AfterHtml, AfterTagAndLineBreak(text, close), 0};
    }
    return {};
}

QString SetMetaTagInText(QString &text, const QString &kind, const QString &name, const QString &content)
{
    const QString newTag = MetaTagText(kind, name, content);
    const MetaTagPlace place = FindMetaTagPlace(text, name);
    switch (place.kind) {
    case MetaTagPlace::Kind::Replace:
        text.replace(place.start, place.length, newTag);
        break;
    case MetaTagPlace::Kind::AfterHead:
        text.insert(place.start, NL + u' ' + newTag);
        break;
    case MetaTagPlace::Kind::AfterHtml:
        text.insert(place.start, MetaHeadBlock(newTag));
        break;
    case MetaTagPlace::Kind::Wrap:
        text = QStringLiteral("<HTML>") + MetaHeadBlock(newTag) + NL + text + NL + QStringLiteral("</HTML>");
        break;
    }
    return text;
}

} // namespace orv
