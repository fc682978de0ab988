/*
 * Builds the text of channel elements from plain strings. `Attribute` quotes one value and
 * `StartTag`/`EndTag` wrap a name. The shape functions combine these into the two texts of a
 * `ChannelTexts`. The element builders (`ChannelElement`, `ItemElement`, `LogoElement`) take an
 * attribute text that the matching `*Attributes` function made, so callers compose the attributes
 * first and pass the result on. No state is kept between calls.
 */
#include "channels/ChannelElements.h"

#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"

namespace orv::cdf {

QString Attribute(const QString &name, const QString &value)
{
    // The leading blank is what separates attributes, so they can be concatenated directly and
    // `StartTag` adds no blank of its own: `Attribute("A","1") + Attribute("B","2")` gives ` A="1"
    // B="2"`.
    return u' ' + name + u'=' + Quote + XmlAttributeValue(value) + Quote;
}

QString AttributeWhenFilled(const QString &name, const QString &value)
{
    return value.isEmpty() ? QString() : Attribute(name, value);
}

QString StartTag(const QString &name, const QString &attributes)
{
    return u'<' + name + attributes + u'>';
}

QString EndTag(const QString &name)
{
    return QStringLiteral("</") + name + u'>';
}

ChannelTexts PairWithBreaks(const QString &name, const QString &attributes)
{
    return {StartTag(name, attributes) + NL, NL + EndTag(name)};
}

ChannelTexts PlainPair(const QString &name, const QString &attributes)
{
    return {StartTag(name, attributes), EndTag(name)};
}

ChannelTexts EmptyElement(const QString &name, const QString &attributes)
{
    // The closing text is empty because the element closes itself, so a selection is left behind
    // the element rather than inside it.
    return {u'<' + name + attributes + QStringLiteral("/>"), QString()};
}

ChannelTexts ValueElement(const QString &name, const QString &value)
{
    return EmptyElement(name, Attribute(QStringLiteral("VALUE"), value));
}

ChannelTexts UnitElement(const QString &name, const QString &unitValue)
{
    // Only the first "=" splits: "DAY=1" gives the attribute DAY="1", and "A=b=c" gives A="b=c".
    const qsizetype equals = unitValue.indexOf(u'=');
    if (equals < 0)
        return EmptyElement(name, u' ' + unitValue);
    return EmptyElement(name, Attribute(unitValue.left(equals), unitValue.mid(equals + 1)));
}

ChannelTexts OpenStartTag(const QString &name, const QString &attributes)
{
    return {StartTag(name, attributes), QString()};
}

QString ChannelAttributes(const QString &base, const QString &href, const QString &level)
{
    QString attributes =
        AttributeWhenFilled(QStringLiteral("BASE"), base) + AttributeWhenFilled(QStringLiteral("HREF"), href);
    // "0", or any text whose `Val` is 0, leaves Level out; otherwise the level goes in as typed,
    // not as the number.
    if (Val(level) != 0)
        attributes += Attribute(QStringLiteral("Level"), level);
    return attributes;
}

ChannelTexts ChannelElement(const QString &attributes)
{
    return PairWithBreaks(QStringLiteral("CHANNEL"), attributes);
}

QString ItemAttributes(const QString &href, const QString &lastMod, const QString &preCache, const QString &level)
{
    return Attribute(QStringLiteral("HREF"), href) + Attribute(QStringLiteral("LASTMOD"), lastMod) +
           Attribute(QStringLiteral("PRECACHE"), preCache) + Attribute(QStringLiteral("LEVEL"), level);
}

ChannelTexts ItemElement(const QString &attributes)
{
    return PairWithBreaks(QStringLiteral("ITEM"), attributes);
}

QString LogoAttributes(const QString &href, const QString &style)
{
    // `mid(1)` drops `Attribute`'s leading blank because `LogoElement` puts its own blank in front
    // of the attribute text.
    return Attribute(QStringLiteral("HREF"), href).mid(1) + Attribute(QStringLiteral("STYLE"), style);
}

ChannelTexts LogoElement(const QString &attributes)
{
    return EmptyElement(QStringLiteral("LOGO"), u' ' + attributes);
}

ChannelTexts LinkElement(const QString &href)
{
    return PlainPair(QStringLiteral("A"), Attribute(QStringLiteral("HREF"), href));
}

QString FieldNumber(const QString &text)
{
    // Going through the number and back makes the field hold only a number, never the typed text.
    return NumToStr(Val(text));
}

QString DateValue(const QString &year, const QString &month, const QString &day, const QString &hour,
                  const QString &minute)
{
    // Year 1998, month 3, day 5, hour 14 and minute 7 give 1998.3.5T14:7-0500; the zone is
    // appended unchanged whatever was typed.
    return FieldNumber(year) + u'.' + FieldNumber(month) + u'.' + FieldNumber(day) + u'T' + FieldNumber(hour) + u':' +
           FieldNumber(minute) + QStringLiteral("-0500");
}

QString UnitValue(const QString &unit, const QString &number)
{
    // Nothing is escaped here; `UnitElement` later splits at the first "=", so a unit containing
    // "=" would split inside the unit.
    return unit + u'=' + number;
}

} // namespace orv::cdf
