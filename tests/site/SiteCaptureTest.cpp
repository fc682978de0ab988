// The rules of copying a site: the base address, the start page's name, the links a page
// queues, where each file is written and how it is counted.

#include "site/SiteCapture.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString CaptureDefaultList = QStringLiteral(".html;.htm;.asp;.class;.gif;.jpg;.java;.txt;.mid");

TEST(SiteCaptureRulesTest, TheBaseAddressIsTheStartPagesFolder)
{
    struct Case
    {
        QString start;
        QString base;
    };
    const QList<Case> cases = {
        {QStringLiteral("http://host/dir/page.html"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host/dir/"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host/page.html"), QStringLiteral("http://host/")},
        {QStringLiteral("http://host/"), QStringLiteral("http://host/")},
        {QStringLiteral("http://host"), QStringLiteral("http://host/")},
        {QStringLiteral("host"), QStringLiteral("http://host/")},
        {QStringLiteral("host/dir/"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("host/dir/page.html"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("https://host:8080/a/b/c.htm"), QStringLiteral("https://host:8080/a/b/")},
        {QStringLiteral("http://host\\dir\\page.html"), QStringLiteral("http://host/dir/")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        EXPECT_EQ(CaptureBaseAddress(c.start), c.base);
    }
}

TEST(SiteCaptureRulesTest, TheStartPagesNameStaysAFileOfTheTarget)
{
    struct Case
    {
        QString start;
        QString completed;
        QString name;
    };
    const QList<Case> cases = {
        {QStringLiteral("http://host/dir/page.html"), QStringLiteral("http://host/dir/page.html"), QStringLiteral("page.html")},
        {QStringLiteral("http://host/dir/"), QStringLiteral("http://host/dir/welcome.htm"), QStringLiteral("index.html")},
        {QStringLiteral("http://host"), QStringLiteral("http://host/"), QStringLiteral("index.html")},
        {QStringLiteral("http://host"), QStringLiteral("http://host/start.html"), QStringLiteral("start.html")},
        {QStringLiteral("http://host/old.html"), QStringLiteral("http://host/new/place.html"), QStringLiteral("place.html")},
        {QStringLiteral("http://host/a"), QStringLiteral("http://host/x/.."), QStringLiteral("index.html")},
        {QStringLiteral("http://host/a"), QStringLiteral("http://host/x/."), QStringLiteral("index.html")},
        {QStringLiteral("http://host/a"), QStringLiteral("http://host/x\\..\\..\\evil"), QStringLiteral("evil")},
        {QStringLiteral("http://host/a.html"), QString(), QStringLiteral("a.html")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.start + QStringLiteral(" -> ") + c.completed).toStdString());
        EXPECT_EQ(CaptureStartPageName(c.start, c.completed), c.name);
    }
}

TEST(SiteCaptureRulesTest, TheLinksOfAPage)
{
    struct Case
    {
        const char *name;
        QString page;
        QString doCopy;
        QStringList links;
    };
    const QString base = QStringLiteral("http://host/dir/");
    const QList<Case> cases = {
        {"plain links in page order", QStringLiteral("<a href=\"b.html\"><img src=\"i/p.gif\"><body background=\"t.jpg\">"),
         CaptureDefaultList, {QStringLiteral("b.html"), QStringLiteral("i/p.gif"), QStringLiteral("t.jpg")}},
        {"keywords without case", QStringLiteral("<A HREF=\"B.HTML\"><IMG SRC=\"img/PIC.JPG\">"), CaptureDefaultList,
         {QStringLiteral("B.HTML"), QStringLiteral("img/PIC.JPG")}},
        {"two dots look like an address", QStringLiteral("<img src=\"../pic.gif\"><a href=\"./page.html\">"),
         CaptureDefaultList, {}},
        {"a link holding the base address is taken after it",
         QStringLiteral("<a href=\"http://host/dir/sub/x.html\"><a href=\"http://host/dir/../../y.html\">"), CaptureDefaultList,
         {QStringLiteral("sub/x.html"), QStringLiteral("../../y.html")}},
        {"another server is not followed", QStringLiteral("<a href=\"http://other/dir/x.html\">"), CaptureDefaultList, {}},
        // Two dots look like an address, so only the absolute spelling is followed; its
        // extension is html.
        {"a.b.html has the extension html", QStringLiteral("<a href=\"a.b.html\"><a href=\"http://host/dir/a.b.html\">"),
         CaptureDefaultList, {QStringLiteral("a.b.html")}},
        {"extensions that are not in the list", QStringLiteral("<a href=\"page.html#top\"><a href=\"p.asp?x=1\"><a href=\"z.zip\">"),
         CaptureDefaultList, {}},
        {"part of a listed extension passes", QStringLiteral("<a href=\"x.ht\"><a href=\"y.av\">"), CaptureDefaultList,
         {QStringLiteral("x.ht"), QStringLiteral("y.av")}},
        {"an anchor becomes a name without extension", QStringLiteral("<a href=\"#top\">"), CaptureDefaultList,
         {QStringLiteral("top")}},
        {"an attribute without value", QStringLiteral("<a href>"), CaptureDefaultList, {QStringLiteral("true")}},
        {"the same text is queued once", QStringLiteral("<a href=\"b.html\"><a href=\"b.html\"><a href=\"./b.html\">"),
         CaptureDefaultList, {QStringLiteral("b.html")}},
        {"an empty list copies nothing", QStringLiteral("<a href=\"b.html\"><a href=\"top\">"), QString(), {}},
        {"background needs its equals sign", QStringLiteral("<td background =\"x.gif\"><td background=\"y.gif\">"),
         CaptureDefaultList, {QStringLiteral("y.gif")}},
        {"src inside a longer word", QStringLiteral("<img lowsrc=\"l.gif\" src=\"s.gif\">"), CaptureDefaultList,
         {QStringLiteral("s.gif")}},
        {"a keyword at the very start", QStringLiteral(" src=\"first.gif\""), CaptureDefaultList, {QStringLiteral("first.gif")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSet<QString> queued;
        EXPECT_EQ(CaptureLinksOfPage(c.page, {base, c.doCopy}, queued), c.links);
    }
}

TEST(SiteCaptureRulesTest, TheSeenSetIsKeptAcrossPagesAndHoldsTheLinksAsFound)
{
    const CaptureLinkRules rules{QStringLiteral("http://host/"), CaptureDefaultList};
    QSet<QString> queued;
    EXPECT_EQ(CaptureLinksOfPage(QStringLiteral("<a href=\"a.html\"><a href=\"http://host/b.html\">"), rules, queued),
              (QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}));
    // "b.html" as found is a new text; the absolute one and "a.html" were seen.
    EXPECT_EQ(CaptureLinksOfPage(QStringLiteral("<a href=\"a.html\"><a href=\"b.html\"><a href=\"http://host/b.html\">"),
                                 rules, queued),
              QStringList{QStringLiteral("b.html")});
    EXPECT_EQ(queued, (QSet<QString>{QStringLiteral("a.html"), QStringLiteral("http://host/b.html"), QStringLiteral("b.html")}));
}

TEST(SiteCaptureRulesTest, ThePumpCanEndTheScan)
{
    int calls = 0;
    QSet<QString> queued;
    const QStringList links = CaptureLinksOfPage(QStringLiteral("<a href=\"a.html\"><a href=\"b.html\"><a href=\"c.html\">"),
                                                 {QStringLiteral("http://host/"), CaptureDefaultList}, queued, [&] {
                                                     return ++calls < 3;
                                                 });
    EXPECT_EQ(links, (QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}));
}

TEST(SiteCaptureRulesTest, ALocalPathNeverLeavesTheTarget)
{
    struct Case
    {
        QString link;
        std::optional<QString> path;
    };
    const QList<Case> cases = {
        {QStringLiteral("page.html"), QStringLiteral("page.html")},
        {QStringLiteral("sub/page.html"), QStringLiteral("sub/page.html")},
        {QStringLiteral("sub\\page.html"), QStringLiteral("sub/page.html")},
        {QStringLiteral("./page.html"), QStringLiteral("page.html")},
        {QStringLiteral("sub/../page.html"), QStringLiteral("page.html")},
        {QStringLiteral("a//b.gif"), QStringLiteral("a/b.gif")},
        {QStringLiteral("/page.html"), QStringLiteral("page.html")},
        {QStringLiteral("\\\\page.html"), QStringLiteral("page.html")},
        {QStringLiteral("top"), QStringLiteral("top")},
        {QStringLiteral("../x"), std::nullopt},
        {QStringLiteral("..\\x"), std::nullopt},
        {QStringLiteral("sub/../../x"), std::nullopt},
        {QStringLiteral("../../etc/passwd"), std::nullopt},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("/"), std::nullopt},
        {QStringLiteral("sub/"), std::nullopt},
        {QStringLiteral("sub/x/.."), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(CaptureLocalPath(c.link), c.path);
    }
}

TEST(SiteCaptureRulesTest, PagesAndKindsByExtension)
{
    struct Case
    {
        QString ext;
        bool page;
        CapturedKind kind;
    };
    const QList<Case> cases = {
        {QStringLiteral("html"), true, CapturedKind::Document},
        {QStringLiteral("htm"), true, CapturedKind::Document},
        {QStringLiteral("asp"), true, CapturedKind::Document},
        {QStringLiteral("shtm"), true, CapturedKind::Document},
        {QStringLiteral("shtml"), true, CapturedKind::Document},
        {QStringLiteral("HTML"), true, CapturedKind::Other},
        {QStringLiteral("gif"), false, CapturedKind::Picture},
        {QStringLiteral("jpg"), false, CapturedKind::Picture},
        {QStringLiteral("png"), false, CapturedKind::Picture},
        {QStringLiteral("JPG"), false, CapturedKind::Other},
        {QStringLiteral("txt"), false, CapturedKind::Other},
        {QString(), false, CapturedKind::Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ext.toStdString());
        EXPECT_EQ(IsCapturedPage(c.ext), c.page);
        EXPECT_EQ(CapturedKindOf(c.ext), c.kind);
    }
}

} // namespace
