#include "generators/ContentsWizard.h"

#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include <algorithm>

namespace orv {

QVector<OutlineEntry> CollectAnchors(const QString &text)
{
    QVector<OutlineEntry> entries;
    // Found in the lower-cased text, cut from the text itself at the same places.
    const QString lower = LowerKeepingPositions(text);
    const qsizetype body = lower.indexOf(QStringLiteral("body"));
    if (body < 0)
        return entries;
    const QString match = QStringLiteral("name=");
    for (qsizetype at = lower.indexOf(match, body); at >= 0; at = lower.indexOf(match, at + 1)) {
        // The window starts two characters early, so that the blank before the name is in it.
        const qsizetype start = std::max<qsizetype>(0, at - 2);
        // The stretch read reaches the end of the tag when the tag is longer: a long name is
        // never cut short into a link that reaches no anchor.
        const qsizetype tagEnd = text.indexOf(u'>', at);
        const qsizetype length = std::max<qsizetype>(100, tagEnd < 0 ? 0 : tagEnd + 1 - start);
        const QString name = GetTagParam(text.mid(start, length), QStringLiteral("name"));
        entries << OutlineEntry{name, name, 1};
    }
    return entries;
}

QString ContentsLink(const OutlineEntry &entry)
{
    return QStringLiteral(" <A HREF=") + QuotedAttributeValue(u'#' + entry.Target) + u'>' + entry.Title +
           QStringLiteral("</A>");
}

QString ContentsText(ContentsForm form, const QVector<OutlineEntry> &entries)
{
    if (form == ContentsForm::Menu) {
        QString text = QStringLiteral("<TABLE WIDTH=100%>") + NL + QStringLiteral(" <TR>") + NL;
        for (const OutlineEntry &entry : entries)
            text += QStringLiteral("  <TD>") + ContentsLink(entry) + QStringLiteral("</TD>") + NL;
        text += QStringLiteral(" </TR>") + NL + QStringLiteral("</TABLE>") + NL;
        return text;
    }
    QVector<int> levels;
    levels.reserve(entries.size());
    for (const OutlineEntry &entry : entries)
        levels << entry.Level;
    return NestedListText(form == ContentsForm::Numbered ? QStringLiteral("OL") : QStringLiteral("UL"), levels,
                          [&entries](int i) { return ContentsLink(entries.at(i)); });
}

} // namespace orv
