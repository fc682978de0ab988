#include "channels/ChannelFormElements.h"

#include "core/Numbers.h"
#include "core/SharedState.h"

namespace orv {

namespace {

// One attribute as the forms write it: a blank, the name, "=" and the value between quotes.
QString FormQuotedAttribute(const QString &name, const QString &value)
{
    return u' ' + name + u'=' + Quote + value + Quote;
}

// The same, left out when the value is empty.
QString FormFilledAttribute(const QString &name, const QString &value)
{
    return value.isEmpty() ? QString() : FormQuotedAttribute(name, value);
}

// <NAME VALUE="value"/>
ChannelFormTexts FormValueElement(const QString &name, const QString &value)
{
    return {u'<' + name + FormQuotedAttribute(QStringLiteral("VALUE"), value) + QStringLiteral("/>"), QString()};
}

} // namespace

ChannelFormTexts ChannelCodeBaseTexts(const QString &url, const QString &style, const QString &size)
{
    QString first = QStringLiteral("<CODEBASE");
    if (Val(size) > 0)
        first += QStringLiteral(" SIZE=") + size;
    if (!style.isEmpty())
        first += QStringLiteral(" STYLE=") + style;
    if (!url.isEmpty())
        first += QStringLiteral(" VALUE=") + url;
    return {first + QStringLiteral("/>"), QString()};
}

ChannelFormTexts ChannelHttpEquivTexts(const QString &name, const QString &value)
{
    return {QStringLiteral("<HTTP-EQUIV") + FormQuotedAttribute(QStringLiteral("NAME"), name) +
                FormQuotedAttribute(QStringLiteral("VALUE"), value) + u'>',
            QString()};
}

ChannelFormTexts ChannelLanguagesTexts(const QString &value)
{
    return FormValueElement(QStringLiteral("LANGUAGES"), value);
}

ChannelFormTexts ChannelOsTexts(const QString &value)
{
    return FormValueElement(QStringLiteral("OS"), value);
}

ChannelFormTexts ChannelOsVersionTexts(const QString &value)
{
    return FormValueElement(QStringLiteral("OSVERSION"), value);
}

ChannelFormTexts ChannelProcessorTexts(const QString &value)
{
    return FormValueElement(QStringLiteral("PROCESSOR"), value);
}

ChannelFormTexts ChannelLogTargetTexts(const QString &href, const QString &method, const QString &scope)
{
    return {QStringLiteral("<LOGTARGET") + FormQuotedAttribute(QStringLiteral("HREF"), href) +
                FormQuotedAttribute(QStringLiteral("METHOD"), method) +
                FormQuotedAttribute(QStringLiteral("SCOPE"), scope) + u'>',
            QStringLiteral("</LOGTARGET>")};
}

ChannelFormTexts ChannelScheduleTexts(const QString &startDate, const QString &endDate)
{
    return {QStringLiteral("<SCHEDULE") + FormQuotedAttribute(QStringLiteral("STARTDATE"), startDate) +
                FormQuotedAttribute(QStringLiteral("ENDDATE"), endDate) + u'>',
            QStringLiteral("</SCHEDULE>")};
}

ChannelFormTexts ChannelSoftDistTexts(const ChannelSoftDistValues &values)
{
    return {QStringLiteral("<SOFTDIST") + FormQuotedAttribute(QStringLiteral("HREF"), values.href) +
                FormFilledAttribute(QStringLiteral("AUTOINSTALL"), values.autoInstall) +
                FormFilledAttribute(QStringLiteral("NAME"), values.name) +
                FormFilledAttribute(QStringLiteral("PRECACHE"), values.preCache) +
                FormFilledAttribute(QStringLiteral("STYLE"), values.style) +
                FormFilledAttribute(QStringLiteral("VERSION"), values.version) + u'>',
            QStringLiteral("</SOFTDIST>")};
}

ChannelFormTexts ChannelUsageTexts(const QString &value)
{
    return {QStringLiteral("<USAGE") + FormQuotedAttribute(QStringLiteral("VALUE"), value) + u'>', QString()};
}

} // namespace orv
