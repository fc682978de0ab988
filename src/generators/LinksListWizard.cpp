#include "generators/LinksListWizard.h"

#include "core/MetaTags.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include <QHash>
#include <QRegularExpression>

namespace orv {

namespace {

const QString kHrefMatch = QStringLiteral("href=");
// How much of the text around a match its target is read from, and how far before the match
// that stretch begins.
constexpr qsizetype kTargetWindow = 100;
constexpr qsizetype kTargetLead = 2;

QVector<int> LevelsOf(const QVector<OutlineEntry> &entries)
{
    QVector<int> levels;
    levels.reserve(entries.size());
    for (const OutlineEntry &entry : entries)
        levels << entry.Level;
    return levels;
}

QString ListTag(bool numbered)
{
    return numbered ? QStringLiteral("OL") : QStringLiteral("UL");
}

// The lines of a page, each followed by CR LF.
QString Lines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + NL;
    return text;
}

} // namespace

QString LinkTargetAt(const QString &text, qsizetype match)
{
    const qsizetype start = std::max<qsizetype>(0, match - kTargetLead);
    // The stretch read reaches the end of the tag when the tag is longer, so a long address
    // is never cut short into a broken link.
    const qsizetype tagEnd = text.indexOf(u'>', match);
    const QString window = text.mid(start, std::max<qsizetype>(kTargetWindow, tagEnd < 0 ? 0 : tagEnd + 1 - start));
    return GetQuotedTagParam(window, kHrefMatch);
}

bool IsLocalPageTarget(const QString &target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (target.startsWith(QLatin1String("//")) || target.startsWith(QLatin1String("\\\\"))
        || scheme.match(target).hasMatch())
        return false;
    const QString ext = GetFileExt(target).toLower();
    return ext == u"html" || ext == u"htm" || ext == u"shtm";
}

QString LinkedPageTitle(const QString &folder, const QString &target)
{
    if (!IsLocalPageTarget(target))
        return {};
    QString relative = target;
    relative.replace(u'\\', u'/');
    // A folder, a missing file or one the system refuses reads as a page without a title.
    return GetHtmlTitle(WithSlash(folder) + relative);
}

QVector<OutlineEntry> CollectLinks(const QString &text, const QString &folder)
{
    QVector<OutlineEntry> entries;
    // A page linked many times is read once.
    QHash<QString, QString> titles;
    const QString lowered = LowerKeepingPositions(text);
    for (qsizetype match = lowered.indexOf(kHrefMatch); match >= 0;
         match = lowered.indexOf(kHrefMatch, match + 1)) {
        OutlineEntry entry;
        entry.Target = LinkTargetAt(text, match);
        auto known = titles.find(entry.Target);
        if (known == titles.end())
            known = titles.insert(entry.Target, LinkedPageTitle(folder, entry.Target));
        entry.Title = known.value();
        if (entry.Title.isEmpty())
            entry.Title = entry.Target;
        entry.Level = 1;
        entries << entry;
    }
    return entries;
}

QString CaretListText(const QVector<OutlineEntry> &entries, bool numbered)
{
    return NestedListText(ListTag(numbered), LevelsOf(entries), [&entries](int i) {
        return QStringLiteral(" <A HREF=") + QuotedAttributeValue(entries[i].Target) + u'>'
            + entries[i].Title + QStringLiteral("</A>");
    });
}

QString FrameListText(const QVector<OutlineEntry> &entries, bool numbered)
{
    return NestedListText(ListTag(numbered), LevelsOf(entries), [&entries](int i) {
        return QStringLiteral("<A HREF=") + QuotedAttributeValue(entries[i].Target)
            + QStringLiteral(" TARGET=") + Quote + QStringLiteral("Main") + Quote + u'>' + entries[i].Title + QStringLiteral("</A>");
    });
}

QString LinksPageMetaLine(const QString &charSet)
{
    return MetaTagText(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
                       CharSetDeclarationContent(charSet));
}

QString ListPageText(const QVector<OutlineEntry> &entries, bool numbered, const QString &charSet)
{
    return Lines({
               QStringLiteral("<HTML>"),
               QStringLiteral(" <HEAD>"),
               QStringLiteral("<TITLE>Spis</TITLE>"),
               LinksPageMetaLine(charSet),
               QStringLiteral(" </HEAD>"),
               QStringLiteral(" <BODY>"),
               QStringLiteral("<H1>Spis</H1><BR>"),
           })
        + FrameListText(entries, numbered)
        + Lines({
            QStringLiteral(" </BODY>"),
            QStringLiteral("</HTML>"),
        });
}

QString MainPageText(const QVector<OutlineEntry> &entries, bool numbered, const QString &charSet,
                     const QString &listPageName)
{
    // With every entry removed there is no first page for "Main": it starts empty.
    const QString mainSource = entries.isEmpty() ? QString() : entries.first().Target;
    // The frame set takes the place of a BODY: browsers ignore a FRAMESET that follows a
    // BODY start tag and would show an empty page.
    return Lines({
               QStringLiteral("<HTML>"),
               QStringLiteral(" <HEAD>"),
               QStringLiteral("<TITLE>Lista łączników</TITLE>"),
               LinksPageMetaLine(charSet),
               QStringLiteral(" </HEAD>"),
               QStringLiteral("  <FRAMESET COLS=") + Quote + QStringLiteral("30%,70%") + Quote + QStringLiteral("> "),
               QStringLiteral("   <FRAME SRC=") + QuotedNameValue(listPageName)
                   + QStringLiteral(" NAME=") + Quote + QStringLiteral("List") + Quote + u'>',
               QStringLiteral("   <FRAME SRC=") + QuotedAttributeValue(mainSource)
                   + QStringLiteral(" NAME=") + Quote + QStringLiteral("Main") + Quote + u'>',
               QStringLiteral("  </FRAMESET>"),
               QStringLiteral("  <NOFRAMES>"),
               QStringLiteral("   <H1>Spis</H1><BR>"),
           })
        + FrameListText(entries, numbered)
        + Lines({
            QStringLiteral("  </NOFRAMES>"),
            QStringLiteral("</HTML>"),
        });
}

} // namespace orv
