/*
 * Text work behind the properties dialog, with no window state. It reads a start tag's values for
 * the rows, writes the tag OK produces, and scans a page for class selectors and a linked style
 * sheet. The readers parse with ParseTagAttributes and find names through FindAttribute without
 * case, so a row captioned "width" reads WIDTH=. BuildPropertiesTag writes the rows first and then
 * lets RebuiltTag add the old attributes that are not in its handled list.
 */
#include "tags/TagPropertiesValues.h"

#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "tags/TagEditing.h"

#include <QDir>
#include <QRegularExpression>

namespace orv {
namespace {

const TagAttribute *FindAttribute(const QList<TagAttribute> &attributes, const QString &name)
{
    // A blank name never matches, so a row with an empty caption reads nothing. Of a name written
    // twice, the first wins, and the pointer points into `attributes`.
    if (name.trimmed().isEmpty())
        return nullptr;
    for (const TagAttribute &attribute : attributes) {
        if (attribute.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    }
    return nullptr;
}

// One row as the dialog writes it: bare for "true", nothing for "" and "false", else quoted.
QString WrittenRow(const QString &caption, const QString &value)
{
    if (caption.isEmpty())
        return {};
    const QString upper = value.toUpper();
    if (upper == u"TRUE")
        return u' ' + caption.toUpper();
    if (value.isEmpty() || upper == u"FALSE")
        return {};
    return u' ' + caption.toUpper() + u'=' + QuotedAttributeValue(value);
}

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

} // namespace

QString PropertyValueOf(const QString &tag, const QString &name)
{
    const QList<TagAttribute> attributes = ParseTagAttributes(tag);
    const TagAttribute *attribute = FindAttribute(attributes, name);
    return attribute ? AttributeValueAsTyped(TagAttributeValue(*attribute)) : QString();
}

PropertyValues ReadPropertyValues(const PropertyRows &rows, const QString &tag)
{
    const QList<TagAttribute> attributes = ParseTagAttributes(tag);
    auto valueOf = [&](const QString &caption) {
        const TagAttribute *attribute = FindAttribute(attributes, caption);
        return attribute ? AttributeValueAsTyped(TagAttributeValue(*attribute)) : QString();
    };
    PropertyValues values;
    for (const PropertyRow &row : rows.Attributes)
        values.Attributes << valueOf(row.Caption);
    for (const PropertyRow &row : rows.Events)
        values.Events << valueOf(row.Caption);
    // A class the tag already has stays chosen, so OK without a visit to " Styl" keeps it.
    if (const TagAttribute *cls = FindAttribute(attributes, QStringLiteral("class"))) {
        values.ClassName = AttributeValueAsTyped(TagAttributeValue(*cls));
        values.UseClass = true;
    }
    return values;
}

QString BuildPropertiesTag(const QString &tagName, const PropertyRows &rows, const PropertyValues &values,
                           const QString &oldTag)
{
    QString tag = u'<' + tagName.toUpper();
    // class and style are always handled: they are written below or deliberately left out.
    // RebuiltTag therefore never copies an old CLASS, so definition mode drops it.
    QStringList handled{QStringLiteral("class"), QStringLiteral("style")};
    for (size_t i = 0; i < rows.Attributes.size(); ++i) {
        const QString &caption = rows.Attributes[i].Caption;
        tag += WrittenRow(caption, i < size_t(values.Attributes.size()) ? values.Attributes[qsizetype(i)] : QString());
        // A caption counts as handled even when its row writes nothing, so emptying a field or
        // setting it to false removes that attribute rather than keeping the old one.
        if (!caption.isEmpty())
            handled << caption;
    }
    for (size_t i = 0; i < rows.Events.size(); ++i) {
        const QString &caption = rows.Events[i].Caption;
        tag += WrittenRow(caption, i < size_t(values.Events.size()) ? values.Events[qsizetype(i)] : QString());
        if (!caption.isEmpty())
            handled << caption;
    }

    const QList<TagAttribute> old = ParseTagAttributes(oldTag);
    // A chosen defined style replaces STYLE; otherwise the old STYLE attribute is copied as its
    // Text holds it.
    if (!values.UseClass && !values.StyleCss.isEmpty()) {
        tag += QStringLiteral(" STYLE=") + QuotedAttributeValue(values.StyleCss);
    } else if (const TagAttribute *style = FindAttribute(old, QStringLiteral("style"))) {
        tag += u' ' + style->Text;
    }
    if (values.UseClass && !values.ClassName.isEmpty())
        tag += QStringLiteral(" CLASS=") + QuotedAttributeValue(values.ClassName);
    return RebuiltTag(tag, oldTag, handled);
}

QStringList StyleBlockClasses(const QString &text, const QString &tagName)
{
    QStringList classes;
    const QString lower = text.toLower();
    const qsizetype start = lower.indexOf(QStringLiteral("<style"));
    if (start < 0 || tagName.isEmpty())
        return classes;
    const qsizetype end = lower.indexOf(QStringLiteral("</style>"), start);
    if (end < 0)
        return classes;
    // For "p" the key is "p.": "p.intro{" yields "intro". Inside "sup.x" the key matches too, but
    // the "u" before it is a name character, so that hit is skipped.
    const QString key = tagName.toLower() + u'.';
    qsizetype from = start;
    while (true) {
        const qsizetype hit = lower.indexOf(key, from);
        if (hit < 0 || hit >= end)
            break;
        // "ta." inside "textarea." or "data." belongs to another name.
        if (hit > 0 && IsNameCharacter(lower.at(hit - 1))) {
            from = hit + 1;
            continue;
        }
        const qsizetype nameStart = hit + key.size();
        qsizetype stop = nameStart;
        while (stop < end && !lower.at(stop).isSpace() && lower.at(stop) != u'{' && lower.at(stop) != u',')
            ++stop;
        if (stop >= end)
            break;
        // An empty name, as in "p.{", is passed over. The name is cut from `text`, keeping its
        // case, at the offsets found in the lower-case copy.
        if (stop > nameStart)
            classes << text.mid(nameStart, stop - nameStart);
        from = stop;
    }
    return classes;
}

QString LinkedStyleSheetPath(const QString &documentText, const QString &documentFolder)
{
    const QString lower = documentText.toLower();
    const qsizetype link = lower.indexOf(QStringLiteral("<link"));
    if (link < 0)
        return {};
    const qsizetype gt = TagEndOutsideQuotes(documentText, link);
    if (gt < 0)
        return {};
    const QString tag = documentText.mid(link, gt - link);
    if (PropertyValueOf(tag, QStringLiteral("rel")).trimmed().compare(u"stylesheet", Qt::CaseInsensitive) != 0)
        return {};
    const QString href = PropertyValueOf(tag, QStringLiteral("href")).trimmed();
    // "true" is what PropertyValueOf gives for an HREF written without a value.
    if (href.isEmpty() || href == u"true")
        return {};
    // "http:", "file:" and the like name no file of this disk to read.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // The pattern needs at least two characters before ":", so "C:/css/s.css" is not taken for a
    // scheme and reaches the absolute-path check.
    if (scheme.match(href).hasMatch())
        return {};
    QString path = href;
    path.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(path))
        return path;
    // The folder "C:/www/" and the href "css\..\s.css" become "css/../s.css" and then
    // "C:/www/s.css".
    return QDir::cleanPath(QDir(documentFolder).filePath(path));
}

} // namespace orv
