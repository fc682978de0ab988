#pragma once

#include "channels/ChannelElements.h"

#include <QString>

namespace orv {

// The elements the channel element forms write, as plain functions from the forms' values to
// the two texts that InsertTag puts around the selection. Values go in as typed, untrimmed and
// unchecked, between double quotes with "&", "<" and '"' as references (cdf::Attribute), so the
// channel document stays XML whatever was typed.
// Each gives the text in front of the selection (at the caret without one) and the text behind
// it, as every element of the channel vocabulary (channels/ChannelElements.h).

// <CODEBASE SIZE=".." STYLE=".." VALUE=".."/>. SIZE is written only when the number `size`
// begins with is above 0 (so an empty, non-numeric, zero or negative size leaves it out) and
// then as typed; STYLE and VALUE (the URL) only when not empty.
cdf::ChannelTexts ChannelCodeBaseTexts(const QString &url, const QString &style, const QString &size);

// <HTTP-EQUIV NAME="name" VALUE="value">: a start tag without an end tag, both attributes always.
cdf::ChannelTexts ChannelHttpEquivTexts(const QString &name, const QString &value);

// The VALUE elements of the forms: <LANGUAGES VALUE="v"/>, <OS VALUE="v"/>,
// <OSVERSION VALUE="v"/> and <PROCESSOR VALUE="v"/>, the value always written.
cdf::ChannelTexts ChannelLanguagesTexts(const QString &value);
cdf::ChannelTexts ChannelOsTexts(const QString &value);
cdf::ChannelTexts ChannelOsVersionTexts(const QString &value);
cdf::ChannelTexts ChannelProcessorTexts(const QString &value);

// <LOGTARGET HREF=".." METHOD=".." SCOPE=".."> around the selection, </LOGTARGET> after it;
// all three attributes always, no line breaks.
cdf::ChannelTexts ChannelLogTargetTexts(const QString &href, const QString &method, const QString &scope);

// <SCHEDULE STARTDATE=".." ENDDATE=".."> and </SCHEDULE>: both dates always, as typed, in
// whatever order they fall.
cdf::ChannelTexts ChannelScheduleTexts(const QString &startDate, const QString &endDate);

// What the software-distribution form holds; a value not given is empty.
struct ChannelSoftDistValues
{
    QString href = {};
    QString autoInstall = {};
    QString name = {};
    QString preCache = {};
    QString style = {};
    QString version = {};
};

// <SOFTDIST HREF=".." ...> and </SOFTDIST>: HREF always (also empty), then AUTOINSTALL, NAME,
// PRECACHE, STYLE and VERSION in this order, each only when not empty; no line breaks.
cdf::ChannelTexts ChannelSoftDistTexts(const ChannelSoftDistValues &values);

// <USAGE VALUE="v">: a start tag without an end tag.
cdf::ChannelTexts ChannelUsageTexts(const QString &value);

} // namespace orv
