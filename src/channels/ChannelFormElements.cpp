/*
 * Turns each channel form's values into an element's opening and closing text with the `cdf`
 * pieces. `Attribute` is used for values that are always written and `AttributeWhenFilled` for
 * values dropped when empty. One `cdf` shape sets whether the element closes itself, wraps the
 * selection or stays open. The functions keep no state and check nothing beyond emptiness, apart
 * from the number test on the code-base size.
 */
#include "channels/ChannelFormElements.h"

#include "channels/ChannelElements.h"

#include "core/Numbers.h"

namespace orv {

using cdf::Attribute;
using cdf::AttributeWhenFilled;

cdf::ChannelTexts ChannelCodeBaseTexts(const QString &url, const QString &style, const QString &size)
{
    QString attributes;
    // SIZE is tested on its number but written as typed.
    if (Val(size) > 0)
        attributes += Attribute(QStringLiteral("SIZE"), size);
    // The attributes come out as SIZE, STYLE, VALUE, whatever order the form's rows show.
    attributes += AttributeWhenFilled(QStringLiteral("STYLE"), style) + AttributeWhenFilled(QStringLiteral("VALUE"), url);
    return cdf::EmptyElement(QStringLiteral("CODEBASE"), attributes);
}

cdf::ChannelTexts ChannelHttpEquivTexts(const QString &name, const QString &value)
{
    // `OpenStartTag` gives an empty closing text, so a selection ends up behind the tag, not
    // inside it.
    return cdf::OpenStartTag(QStringLiteral("HTTP-EQUIV"),
                             Attribute(QStringLiteral("NAME"), name) + Attribute(QStringLiteral("VALUE"), value));
}

cdf::ChannelTexts ChannelLanguagesTexts(const QString &value)
{
    // The four `ValueElement` wrappers differ only in the element name.
    return cdf::ValueElement(QStringLiteral("LANGUAGES"), value);
}

cdf::ChannelTexts ChannelOsTexts(const QString &value)
{
    return cdf::ValueElement(QStringLiteral("OS"), value);
}

cdf::ChannelTexts ChannelOsVersionTexts(const QString &value)
{
    return cdf::ValueElement(QStringLiteral("OSVERSION"), value);
}

cdf::ChannelTexts ChannelProcessorTexts(const QString &value)
{
    return cdf::ValueElement(QStringLiteral("PROCESSOR"), value);
}

cdf::ChannelTexts ChannelLogTargetTexts(const QString &href, const QString &method, const QString &scope)
{
    // `PlainPair` adds no line breaks, so a selection stays on the same line between the tags.
    return cdf::PlainPair(QStringLiteral("LOGTARGET"), Attribute(QStringLiteral("HREF"), href)
                                                         + Attribute(QStringLiteral("METHOD"), method)
                                                         + Attribute(QStringLiteral("SCOPE"), scope));
}

cdf::ChannelTexts ChannelScheduleTexts(const QString &startDate, const QString &endDate)
{
    // The dates are not reordered: the start comes first even when it falls after the end.
    return cdf::PlainPair(QStringLiteral("SCHEDULE"), Attribute(QStringLiteral("STARTDATE"), startDate)
                                                        + Attribute(QStringLiteral("ENDDATE"), endDate));
}

cdf::ChannelTexts ChannelSoftDistTexts(const ChannelSoftDistValues &values)
{
    // Only HREF uses the plain `Attribute`, so an empty href still writes HREF="".
    return cdf::PlainPair(QStringLiteral("SOFTDIST"), Attribute(QStringLiteral("HREF"), values.href)
                                                        + AttributeWhenFilled(QStringLiteral("AUTOINSTALL"), values.autoInstall)
                                                        + AttributeWhenFilled(QStringLiteral("NAME"), values.name)
                                                        + AttributeWhenFilled(QStringLiteral("PRECACHE"), values.preCache)
                                                        + AttributeWhenFilled(QStringLiteral("STYLE"), values.style)
                                                        + AttributeWhenFilled(QStringLiteral("VERSION"), values.version));
}

cdf::ChannelTexts ChannelUsageTexts(const QString &value)
{
    // Like HTTP-EQUIV, the closing text is empty and the selection lands behind the tag.
    return cdf::OpenStartTag(QStringLiteral("USAGE"), Attribute(QStringLiteral("VALUE"), value));
}

} // namespace orv
