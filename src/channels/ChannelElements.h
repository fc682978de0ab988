#pragma once

#include <QString>

namespace orv {

// The element vocabulary of channel documents, apart from any window: plain functions that take
// values and give the two texts an element goes into the document with. Element and attribute
// names are upper case. A channel document is XML: every value goes between double quotes with
// "&", "<" and '"' written as references (XmlAttributeValue), so that whatever the user typed a
// reader of the channel can parse it and the tag editors read it back as typed. Nothing is
// trimmed.

namespace cdf {

// An element's two texts for InsertTag: `Opening` goes in front of the selection (at the caret
// without one), `Closing` behind it, so that a selection ends up between them.
struct ChannelTexts
{
    QString Opening;
    QString Closing;

    bool operator==(const ChannelTexts &) const = default;
};

// --- Pieces -----------------------------------------------------------------------------------

// One attribute: a blank, the name, "=" and the value between double quotes (` HREF="a.htm"`),
// the value's "&", "<" and '"' as references.
QString Attribute(const QString &name, const QString &value);
// The same, left out (empty) when the value is empty.
QString AttributeWhenFilled(const QString &name, const QString &value);
// "<" + name + attributes + ">"; the attributes bring their own leading blanks.
QString StartTag(const QString &name, const QString &attributes = QString());
// "</" + name + ">".
QString EndTag(const QString &name);

// --- Shapes -----------------------------------------------------------------------------------

// Start tag + CR LF, CR LF + end tag: a selection ends up on lines of its own.
ChannelTexts PairWithBreaks(const QString &name, const QString &attributes = QString());
// Start tag, end tag, no line breaks.
ChannelTexts PlainPair(const QString &name, const QString &attributes = QString());
// "<" + name + attributes + "/>".
ChannelTexts EmptyElement(const QString &name, const QString &attributes);
// `<NAME VALUE="value"/>`.
ChannelTexts ValueElement(const QString &name, const QString &value);
// "<" + name + " " + unit + "=" + quoted number + "/>" for the unit value the time dialog gives
// ("DAY=1" gives `<INTERVALTIME DAY="1"/>`): the unit is the attribute's name, what follows the
// first "=" its value.
ChannelTexts UnitElement(const QString &name, const QString &unitValue);
// A start tag that no end tag follows.
ChannelTexts OpenStartTag(const QString &name, const QString &attributes);

// --- The elements the channel commands and value dialogs write ------------------------------

// The attribute text of a CHANNEL: BASE and HREF when filled, then "Level" (in this case) with
// the text as typed when the number it starts with is not 0 ("2a" is written, "abc" and "0" are
// not). Empty when none is written.
QString ChannelAttributes(const QString &base, const QString &href, const QString &level);
// The CHANNEL element around the selection, with its attribute text.
ChannelTexts ChannelElement(const QString &attributes);

// The attribute text of an ITEM: HREF, LASTMOD, PRECACHE and LEVEL, all four always, each with
// its leading blank.
QString ItemAttributes(const QString &href, const QString &lastMod, const QString &preCache, const QString &level);
// The ITEM element around the selection; `attributes` begins with its own blank.
ChannelTexts ItemElement(const QString &attributes);

// The attribute text of a LOGO: `HREF="picture" STYLE="style"`, without a leading blank.
QString LogoAttributes(const QString &href, const QString &style);
// "<LOGO " + attributes + "/>".
ChannelTexts LogoElement(const QString &attributes);

// The A element around the selection, its HREF always written.
ChannelTexts LinkElement(const QString &href);

// A date value: year.month.dayThour:minute and the fixed zone -0500, each field the number its
// text starts with and without leading zeros ("07" gives 7, a text without a number 0):
// 1998.3.5T14:7-0500. The separators are dots.
QString DateValue(const QString &year, const QString &month, const QString &day, const QString &hour,
                  const QString &minute);
// A unit value: unit + "=" + number, both as given (HOUR=2).
QString UnitValue(const QString &unit, const QString &number);

// The number a field's text starts with, written without blanks or leading zeros: what a date or
// time field holds once it has lost the focus ("07" gives "7", "" and "abc" give "0").
QString FieldNumber(const QString &text);

} // namespace cdf

} // namespace orv
