/*
 * Finds, reads and rebuilds the BODY start tag as plain text. FindStartTag scans for "<" followed
 * by a name and skips comments. It is used both to find BODY and to place a new one behind the
 * head end tag or the HTML start tag, with TagEndOutsideQuotes giving the closing ">". ReadBodyTag
 * turns attribute values into BodyAttributes, numbers where IsKnownColor accepts the value.
 * BuildBodyTag writes them back in a fixed order and hands the old tag to RebuiltTag together with
 * the list of handled names.
 */
#include "tags/BodyTag.h"

#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/TagEditing.h"

#include <QRegularExpression>

namespace orv {

namespace {

bool IsBlank(QChar c)
{
    // The blanks that may follow a tag name, besides ">" and "/".
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The first tag of `name` (lower case; "/head" for an end tag) outside comments: the index of
// its "<", -1 when there is none.
qsizetype FindStartTag(QStringView text, QStringView name)
{
    qsizetype i = 0;
    while (true) {
        i = text.indexOf(u'<', i);
        if (i < 0)
            return -1;
        // A comment is skipped whole; an unclosed one hides the rest of the text, so nothing is
        // found.
        if (text.mid(i, 4) == u"<!--") {
            const qsizetype close = text.indexOf(u"-->", i + 4);
            if (close < 0)
                return -1;
            i = close + 3;
            continue;
        }
        // The name must be followed by the end of the text, a blank, ">" or "/". In "<body>",
        // after is 5 and text[5] is ">", so it matches; "<bodyx" does not.
        const qsizetype after = i + 1 + name.size();
        if (text.mid(i + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0
            && (after == text.size() || IsBlank(text[after]) || text[after] == u'>' || text[after] == u'/'))
            return i;
        ++i;
    }
}

qsizetype LineBreakLength(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    // CR LF counts as one break of length 2, a lone CR or LF as 1, and anything else as 0.
    if (text[at] == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return text[at] == u'\n' ? 1 : 0;
}

// The value of an attribute as written, its quotes removed; "true" for a bare name; nothing
// when the tag has no such attribute.
std::optional<QString> AttributeValue(QStringView tag, const QString &name)
{
    // The first attribute with the name, compared in any case, wins.
    for (const TagAttribute &attribute : ParseTagAttributes(tag)) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype equals = attribute.Text.indexOf(u'=');
        if (equals < 0)
            return QStringLiteral("true");
        QString value = attribute.Text.mid(equals + 1).trimmed();
        // Matching quotes are removed. An opening quote without a closing one loses only that
        // quote, so 'red gives red.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        else if (!value.isEmpty() && (value.front() == u'"' || value.front() == u'\''))
            value = value.mid(1);
        return AttributeValueAsTyped(value);
    }
    return std::nullopt;
}

bool IsKnownColor(const QString &value)
{
    // Six hexadecimal digits with or without "#", or one of the sixteen names, in any case.
    static const QRegularExpression Digits(QStringLiteral("^#?[0-9A-Fa-f]{6}$"));
    static const QStringList Names = {
        QStringLiteral("black"), QStringLiteral("silver"), QStringLiteral("gray"), QStringLiteral("white"),
        QStringLiteral("maroon"), QStringLiteral("red"), QStringLiteral("purple"), QStringLiteral("fuchsia"),
        QStringLiteral("green"), QStringLiteral("lime"), QStringLiteral("olive"), QStringLiteral("yellow"),
        QStringLiteral("navy"), QStringLiteral("blue"), QStringLiteral("teal"), QStringLiteral("aqua"),
    };
    return Digits.match(value).hasMatch() || Names.contains(value, Qt::CaseInsensitive);
}

} // namespace

const QStringList &BodyColorNames()
{
    // The order matches the indexes of BodyAttributes::Colors.
    static const QStringList Names = {QStringLiteral("BGCOLOR"), QStringLiteral("TEXT"), QStringLiteral("LINK"),
                                      QStringLiteral("VLINK"), QStringLiteral("ALINK")};
    return Names;
}

const QStringList &BodyHandledAttributes()
{
    static const QStringList Names = QStringList{QStringLiteral("BACKGROUND"), QStringLiteral("BGPROPERTIES")}
                                     + BodyColorNames();
    return Names;
}

std::optional<BodyTagPlace> FindBodyStartTag(QStringView text)
{
    const qsizetype start = FindStartTag(text, u"body");
    if (start < 0)
        return std::nullopt;
    // A tag with no closing ">" outside quotes counts as no tag.
    const qsizetype end = TagEndOutsideQuotes(text, start);
    if (end < 0)
        return std::nullopt;
    return BodyTagPlace{start, end};
}

qsizetype NewBodyOffset(QStringView text)
{
    // The head end tag is tried first, then the HTML start tag; a name whose tag never closes is
    // passed over.
    for (QStringView name : {QStringView(u"/head"), QStringView(u"html")}) {
        const qsizetype lt = FindStartTag(text, name);
        if (lt < 0)
            continue;
        const qsizetype end = TagEndOutsideQuotes(text, lt);
        if (end >= 0)
            return end + 1 + LineBreakLength(text, end + 1);
    }
    return text.size();
}

QString NewBodyLineBreak(QStringView text, qsizetype offset)
{
    auto breakAt = [&](qsizetype at) -> QString {
        const qsizetype length = LineBreakLength(text, at);
        return length ? text.mid(at, length).toString() : QString();
    };
    // The break that ends the line in front of the place, as the document writes it.
    if (offset > 0 && (text[offset - 1] == u'\n' || text[offset - 1] == u'\r')) {
        // A CR LF in front is taken as a pair: with "\r\n" just before the offset, from is offset
        // - 2.
        const qsizetype from = offset >= 2 && text[offset - 2] == u'\r' && text[offset - 1] == u'\n' ? offset - 2 : offset - 1;
        return breakAt(from);
    }
    const qsizetype first = [&] {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' || text[i] == u'\n')
                return i;
        }
        return qsizetype(-1);
    }();
    // Otherwise the document's first break is used, or CR LF when it has none.
    return first >= 0 ? breakAt(first) : QStringLiteral("\r\n");
}

BodyAttributes ReadBodyTag(QStringView tag)
{
    BodyAttributes values;
    values.Background = AttributeValue(tag, QStringLiteral("BACKGROUND")).value_or(QString());
    // A bare BACKGROUND reads as "true" and means no picture.
    if (values.Background == u"true")
        values.Background.clear();
    // Only the value "fixed", in any case, sets the watermark.
    values.Watermark = AttributeValue(tag, QStringLiteral("BGPROPERTIES")).value_or(QString())
                           .compare(u"fixed", Qt::CaseInsensitive) == 0;
    for (int i = 0; i < 5; ++i) {
        const QString value = AttributeValue(tag, BodyColorNames()[i]).value_or(QString());
        // An empty or bare colour stays unset, so it is not written back.
        if (value.isEmpty() || value == u"true")
            continue;
        BodyColor &color = values.Colors[i];
        color.Set = true;
        static const QRegularExpression BareDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        // Bare digits get a "#" first, so "ff0000" is read as "#ff0000".
        if (IsKnownColor(value))
            color.Value = HtmlColorToLong(BareDigits.match(value).hasMatch() ? u'#' + value : value);
        else
            color.AsRead = value;
    }
    return values;
}

QString BuildBodyTag(const BodyAttributes &values, const QString &oldTag)
{
    QString tag = QStringLiteral("<BODY");
    if (!values.Background.isEmpty())
        tag += QStringLiteral(" BACKGROUND=") + QuotedAttributeValue(values.Background);
    if (values.Watermark)
        tag += QStringLiteral(" BGPROPERTIES=\"FIXED\"");
    for (int i = 0; i < 5; ++i) {
        const BodyColor &color = values.Colors[i];
        if (!color.Set)
            continue;
        // A numeric colour is written as "#" followed by upper-case hexadecimal digits.
        const QString value = color.AsRead.isEmpty() ? u'#' + ColorToHex(color.Value).trimmed().toUpper() : color.AsRead;
        tag += u' ' + BodyColorNames()[i] + u'=' + QuotedAttributeValue(value);
    }
    QString old = oldTag;
    // The old tag is handed on without its closing ">".
    if (old.endsWith(u'>'))
        old.chop(1);
    return RebuiltTag(tag, old, BodyHandledAttributes());
}

} // namespace orv
