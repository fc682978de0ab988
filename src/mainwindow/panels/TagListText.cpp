#include "mainwindow/panels/TagListText.h"

namespace orv {

const QList<TagListChoice> &TagListChoices()
{
    static const QList<TagListChoice> choices = {
        {QStringLiteral("tags1"), QStringLiteral("tags1"), QStringLiteral("Znaczniki"), QStringLiteral("Listy/Tags.lst")},
        {QStringLiteral("attrib"), QStringLiteral("attrib"), QStringLiteral("Atrybuty"), QStringLiteral("Listy/Attrib.lst")},
        {QStringLiteral("cf"), QStringLiteral("cold"), QStringLiteral("ColdFussion"), QStringLiteral("Listy/CF.lst")},
        {QStringLiteral("asp"), QStringLiteral("asp"), QStringLiteral("ASP"), QStringLiteral("Listy/Asp.lst")},
        {QStringLiteral("user"), QStringLiteral("user"), QStringLiteral("Użytkownika"), QStringLiteral("Listy/User.lst")},
    };
    return choices;
}

const TagListChoice *TagListChoiceByButton(const QString &buttonKey)
{
    for (const TagListChoice &choice : TagListChoices())
        if (choice.ButtonKey == buttonKey)
            return &choice;
    return nullptr;
}

const TagListChoice *TagListChoiceByKey(const QString &key)
{
    for (const TagListChoice &choice : TagListChoices())
        if (!key.isEmpty() && choice.Key == key)
            return &choice;
    return nullptr;
}

namespace {

bool IsNameEnd(QChar c)
{
    return c.isSpace() || c == u'=' || c == u'>' || c == u'/' || c == u'"' || c == u'\'' || c == u'<';
}

// Copies attributes from `i` up to the ">" that ends the tag (outside quotes) or the end of the
// text: names upper-cased, values as they are. Leaves `i` on the ">" or at the end.
void CopyAttributes(const QString &text, qsizetype &i, QString &out)
{
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'>')
            return;
        if (c.isSpace() || c == u'/' || c == u'<') {
            out += c;
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            // A stray quoted text: kept as it is, up to its closing quote.
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            out += text.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'=') {
            out += c;
            ++i;
            while (i < n && text.at(i).isSpace())
                out += text.at(i++);
            if (i >= n)
                return;
            const QChar first = text.at(i);
            if (first == u'"' || first == u'\'') {
                const qsizetype close = text.indexOf(first, i + 1);
                const qsizetype end = close < 0 ? n : close + 1;
                out += text.mid(i, end - i);
                i = end;
            } else {
                while (i < n && !text.at(i).isSpace() && text.at(i) != u'>')
                    out += text.at(i++);
            }
            continue;
        }
        // An attribute name.
        const qsizetype start = i;
        while (i < n && !IsNameEnd(text.at(i)))
            ++i;
        out += text.mid(start, i - start).toUpper();
    }
}

} // namespace

QString UpperCaseTagNames(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (!text.contains(u'<')) {
        CopyAttributes(text, i, out);
        out += text.mid(i);
        return out;
    }
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'<') {
            out += c;
            ++i;
            continue;
        }
        // Only a real element opens a tag: "<" with a letter, "</" with a letter, or a
        // declaration such as "<!DOCTYPE". Comments, "<?" and "<%" are kept as typed.
        qsizetype nameStart = i + 1;
        if (nameStart < n && (text.at(nameStart) == u'/' || text.at(nameStart) == u'!'))
            ++nameStart;
        if (nameStart >= n || !text.at(nameStart).isLetter()) {
            out += c;
            ++i;
            continue;
        }
        out += text.mid(i, nameStart - i);
        i = nameStart;
        while (i < n && !IsNameEnd(text.at(i)))
            out += text.at(i++).toUpper();
        CopyAttributes(text, i, out);
        if (i < n) {
            out += text.at(i);   // the ">"
            ++i;
        }
    }
    return out;
}

} // namespace orv
