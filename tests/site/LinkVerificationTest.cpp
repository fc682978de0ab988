// Which links of a page or a project count as outside links, and which answer counts as one.

#include "site/LinkVerification.h"
#include "site/ReferenceScanner.h"

#include "site/HttpTransfer.h"

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Turns each link into one "address | location" row, keeping the list's order, so a whole list
// compares with one EXPECT_EQ and a failure prints every row.
QStringList LinkRows(const QList<ListedLink> &links)
{
    QStringList rows;
    for (const ListedLink &link : links)
        rows << link.address + QStringLiteral(" | ") + link.location;
    return rows;
}

// The site folder holds the pages and the files they may link to. The elsewhere folder holds a
// page outside the site. The projects folder keeps project files out of the site.
class LinkVerificationTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // Both names have two dots, so they would pass PossibleAddres. They exist so the cases can
        // show that a link naming a file that is there is not listed. The picture exists only
        // below sub.
        ASSERT_TRUE(site.Write(QStringLiteral("jest.tu.html"), "here"));
        ASSERT_TRUE(site.Write(QStringLiteral("sub/obraz.x.gif"), "gif"));
        // This page is reached only by an absolute path from a project. Its second link repeats a
        // link of index.html, so the project case can show that a repeat stays with the first
        // file.
        ASSERT_TRUE(elsewhere.Write(QStringLiteral("obca.html"),
                                    "<A HREF=\"http://obca.example/\"> <A HREF=\"http://wspolny.example/\">"));
    }

    // The outside links of `text` in an editor window on strona.html of the site.
    QStringList OfPage(const QString &text)
    {
        // The editor window is opened on strona.html, which is never written. LoadLinks("*") reads
        // the active document, and each row carries the page's full path.
        WindowWith(text, site.File(QStringLiteral("strona.html")));
        return LinkRows(LoadLinks(QStringLiteral("*")));
    }

    // A project file with `lines` after [Files]; its full path.
    QString Project(const QStringList &lines)
    {
        // BaseDir is the site folder, so a relative FileName in the project resolves against the
        // site. Each line ends in CRLF.
        QString text = QStringLiteral("[Files]\r\nBaseDir=") + site.Path() + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(projects.Write(QStringLiteral("strona.pro"), text.toUtf8()));
        return projects.File(QStringLiteral("strona.pro"));
    }

    orvtest::TempFolder site;
    orvtest::TempFolder elsewhere;
    orvtest::TempFolder projects;
};

// In this table an address counts as possible when the 1-based position of its colon (0 without
// one) plus its number of dots reaches 2. For example, ":" gives 1 + 0 and is refused, while
// ":a.b" gives 1 + 1 and is accepted.
TEST(PossibleAddresTest, AddsTheDotsToThePositionOfTheColon)
{
    struct Case
    {
        const char *address;
        bool possible;
    };
    const Case cases[] = {
        {"http://x", true},          // the colon at 5
        {"a:", true},                // the colon at 2
        {":", false},                // the colon at 1, no dot
        {":a.b", true},              // 1 + 1
        {"www.example.pl", true},    // two dots
        {"strona.html", false},      // one dot
        {"strona", false},
        {"", false},
        {"top", false},
    };
    // Streaming the address names the failing case.
    for (const Case &c : cases)
        EXPECT_EQ(PossibleAddres(QString::fromUtf8(c.address)), c.possible) << c.address;
}

// Each case is one page's text. Its expected rows pair every listed address with the full path of
// strona.html.
TEST_F(LinkVerificationTest, APageListsItsOutsideLinksOnceWithItsPath)
{
    const QString page = site.File(QStringLiteral("strona.html"));
    struct Case
    {
        const char *what;
        QString text;
        QStringList addresses;
    };
    const QList<Case> cases = {
        {"outside links in order, a repeat listed once",
         QStringLiteral("<A HREF=\"http://b.example/\">b</A> <a href=http://a.example/x.html>a</a>"
                        "<a href=\"http://b.example/\">b</a>"),
         {QStringLiteral("http://b.example/"), QStringLiteral("http://a.example/x.html")}},
        {"a local file is no outside link, a missing one with two dots is",
         QStringLiteral("<a href=\"jest.tu.html\">x</a><a href=\"nie.ma.html\">y</a><a href=\"strona2.html\">z</a>"),
         {QStringLiteral("nie.ma.html")}},
        {"a local file as a browser opens the link: without its part, through a folder that is not there, escaped",
         QStringLiteral("<a href=\"./jest.tu.html#x\">x</a><a href=\"brak/../jest.tu.html\">y</a>"
                        "<a href=\"jest%2Etu.html\">z</a><a href=\"./nie.ma.html#x\">n</a>"),
         {QStringLiteral("./nie.ma.html#x")}},
        {"an anchor of the page in small letters is not listed, one with capitals and two dots is",
         QStringLiteral("<a name=\"rozdz.1.2\"><a href=\"#rozdz.1.2\">x</a><a href=\"#Rozdz.3.4\">y</a>"
                        "<a name=\"Rozdz.3.4\">"),
         {QStringLiteral("Rozdz.3.4")}},
        {"a mail address is not listed unless written in capitals",
         QStringLiteral("<a href=\"mailto:jan@poczta.example\">m</a><a href=\"MAILTO:ewa@poczta.example\">M</a>"),
         {QStringLiteral("MAILTO:ewa@poczta.example")}},
        {"every href counts, with or without =",
         QStringLiteral("<link href=\"http://l.example/\"> <!-- href --> Href <a href=http://p.example/>"),
         {QStringLiteral("http://l.example/"), QStringLiteral("http://p.example/")}},
        {"a keyword at the text's start is read from there",
         QStringLiteral(" href=\"http://start.example/\" <a href=\"http://dalej.example/\">"),
         {QStringLiteral("http://start.example/"), QStringLiteral("http://dalej.example/")}},
        {"blanks before the = however many, as a browser reads them",
         QStringLiteral("<a href") + QString(120, QLatin1Char(' ')) + QStringLiteral("=\"http://daleko.example/\">"),
         {QStringLiteral("http://daleko.example/")}},
        {"blanks around the =", QStringLiteral("<a href = \"http://spacje.example/\">s</a>"),
         {QStringLiteral("http://spacje.example/")}},
        {"single quotes quote as double ones do",
         QStringLiteral("<a href='http://pojedyncze.example/a b.html'>p</a><a href='jest.tu.html'>x</a>"
                        "<a href=\"http://it's.example/\">d</a>"),
         {QStringLiteral("http://pojedyncze.example/a b.html"), QStringLiteral("http://it's.example/")}},
        {"capital dotted I before the links",
         orvtest::U("İİ<A HREF=\"http://i.example/\">i</A><a href=\"http://j.example/\">j</a>"),
         {QStringLiteral("http://i.example/"), QStringLiteral("http://j.example/")}},
        {"a page without links", QStringLiteral("<p>Nic tu nie ma.</p>"), {}},
    };
    // All cases share one EXPECT, so the trace is what tells which case failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList expected;
        for (const QString &address : c.addresses)
            expected << address + QStringLiteral(" | ") + page;
        // OfPage is called once per case, with only that case's text.
        EXPECT_EQ(OfPage(c.text), expected);
    }
}

TEST_F(LinkVerificationTest, AProjectListsTheLinksOfEveryFileWithTheFirstFileThatHasThem)
{
    // Here wspolny.example appears first, so the later repeat in obca.html must not get a row of
    // its own.
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"),
                           "<a href=\"http://wspolny.example/\">w</a><a href=\"MAILTO:ewa@poczta.example\">M</a>"
                           "<a href=\"jest.tu.html\">l</a>"));
    // A page in a sub-folder: its links are read from its own folder, as a browser reads them.
    // There is no sub/sub/obraz.x.gif: that link is dead, not local.
    ASSERT_TRUE(site.Write(QStringLiteral("sub/b.html"),
                           "<a href=\"obraz.x.gif\">o</a><a href=\"../jest.tu.html\">j</a>"
                           "<a href=\"sub/obraz.x.gif\">s</a><a href=\"http://b.example/\">b</a>"
                           "<a href=\"http://wspolny.example/\">w</a>"));
    // An absolute path outside BaseDir. Its rows show that path whole as the location.
    const QString absolute = elsewhere.File(QStringLiteral("obca.html"));
    // FileName3 is empty and FileName5 names a file that does not exist; neither adds a row. For
    // files inside the site the location is the FileName with forward slashes, so sub\b.html is
    // shown as sub/b.html.
    const QString project = Project({QStringLiteral("FileCount=5"), QStringLiteral("FileName1=index.html"),
                                     QStringLiteral("FileName2=sub\\b.html"), QStringLiteral("FileName3="),
                                     QStringLiteral("FileName4=") + absolute, QStringLiteral("FileName5=brak.html")});
    // The "@" prefix makes LoadLinks read a project file instead of the active document.
    EXPECT_EQ(LinkRows(LoadLinks(QStringLiteral("@") + project)),
              (QStringList{QStringLiteral("http://wspolny.example/ | index.html"),
                           QStringLiteral("sub/obraz.x.gif | sub/b.html"), QStringLiteral("http://b.example/ | sub/b.html"),
                           QStringLiteral("http://obca.example/ | ") + absolute}));
    // ProjectLinks finds the same four links.
    EXPECT_EQ(ProjectLinks(project).size(), 4);
}

// One page in a folder of the site, checked on its own and as a project's file: a link to a
// file that is there is read as a browser reads it (a backslash, a query, a fragment, a
// character reference), so none is listed; an outside address is listed whole, its references
// read.
TEST_F(LinkVerificationTest, BothModesReadALinkAsABrowserDoes)
{
    ASSERT_TRUE(site.Write(QStringLiteral("b.html"), "b"));
    ASSERT_TRUE(site.Write(QStringLiteral("a&b.html"), "ab"));
    ASSERT_TRUE(site.Write(QStringLiteral("sub/c.html"), "c"));
    // The query holds a '&' and percent escapes. In the page the '&' is written as "&amp;", so
    // reading the references must give back this exact text.
    const QString query = QStringLiteral("?dwzone=x?open&l=132,t%3Dgr,%20p%3Dsaxon");
    // Ninety letters make the address long, so a long address has to be listed whole.
    const QString longAddress = QStringLiteral("http://daleki.example/") + QString(90, QLatin1Char('d')) + query;
    QString written = longAddress;
    // This is the address as the page writes it. The expected row is longAddress, with its
    // references read.
    written.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    const QString text = QStringLiteral("<a href=\"..\\b.html\">1</a> <a href=\"../b.html?x=1\">2</a>"
                                        " <a href=\"c.html#x\">3</a> <a href=\"../a&amp;b.html\">4</a>"
                                        " <a href=\"../a&#38;b.html?y=&#x26;\">5</a>"
                                        " <a href=\"http://bliski.example/a?x=1&amp;y=2\">6</a>"
                                        " <a href=\"") + written + QStringLiteral("\">7</a>"
                                        " <a href=") + written + QStringLiteral(">8</a>");
    ASSERT_TRUE(site.Write(QStringLiteral("sub/strona.html"), text.toUtf8()));
    // Only the two outside addresses are expected, with "&amp;" read as '&'. Links 1 to 5 name
    // files that exist once the backslash, query, fragment or character reference is read.
    const QStringList addresses = {QStringLiteral("http://bliski.example/a?x=1&y=2"), longAddress};

    // Each mode pairs a way of listing with the location its rows must carry: the page's full path
    // for the active document, and the project-relative name for a project.
    struct Mode
    {
        const char *what;
        std::function<QList<ListedLink>()> list;
        QString location;
    };
    const QString page = site.File(QStringLiteral("sub/strona.html"));
    const QList<Mode> modes = {
        {"the active document",
         [&] {
             // The window is opened inside the lambda, so the project mode runs without it.
             WindowWith(text, page);
             return LoadLinks(QStringLiteral("*"));
         },
         page},
        {"a project",
         [&] { return LoadLinks(QStringLiteral("@") + Project({"FileCount=1", "FileName1=sub\\strona.html"})); },
         QStringLiteral("sub/strona.html")},
    };
    // The same page has to give the same addresses in both modes.
    for (const Mode &mode : modes) {
        SCOPED_TRACE(mode.what);
        QStringList expected;
        for (const QString &address : addresses)
            expected << address + QStringLiteral(" | ") + mode.location;
        EXPECT_EQ(LinkRows(mode.list()), expected);
    }
}

// What goes on the wire for an address of the list: the address whole, as a browser sends it.
TEST(LinkRequestAddressTest, IsTheAddressAsABrowserSendsIt)
{
    // Each case pairs a listed address with the request sent for it. Blanks and letters beyond
    // ASCII become UTF-8 percent escapes. Quotes and angle brackets are escaped in the path and in
    // the query. Braces and a backquote are escaped only before the '?'. The fragment is dropped.
    // A lone '%' and existing escapes stay as they are, and an address without a scheme is escaped
    // too.
    struct Case
    {
        QString address;
        QString request;
    };
    const QList<Case> cases = {
        {QStringLiteral("http://h.example/a?x=1&l=132,t%3Dgr,%20p%3Dsaxon"),
         QStringLiteral("http://h.example/a?x=1&l=132,t%3Dgr,%20p%3Dsaxon")},
        {QStringLiteral("http://h.example/a b/c?d e=f g"), QStringLiteral("http://h.example/a%20b/c?d%20e=f%20g")},
        {orvtest::U("http://h.example/żółw?ą=ę"),
         QStringLiteral("http://h.example/%C5%BC%C3%B3%C5%82w?%C4%85=%C4%99")},
        {QStringLiteral("http://h.example/a\"b<c>?\"<>"), QStringLiteral("http://h.example/a%22b%3Cc%3E?%22%3C%3E")},
        {QStringLiteral("http://h.example/{a}`?{b}`|"), QStringLiteral("http://h.example/%7Ba%7D%60?{b}`|")},
        {QStringLiteral("http://h.example/strona.html#rozdzial 2"), QStringLiteral("http://h.example/strona.html")},
        {QStringLiteral("http://h.example/100%/?p=50%"), QStringLiteral("http://h.example/100%/?p=50%")},
        {QStringLiteral("http://h.example"), QStringLiteral("http://h.example")},
        {QStringLiteral("www.h.example/a b"), QStringLiteral("www.h.example/a%20b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(LinkRequestAddress(c.address), c.request);
    }
}

// With no window, "*" gives nothing. A missing project gives nothing and is not created by the
// call. With a window open, an empty argument and a path without "@" give nothing as well.
TEST_F(LinkVerificationTest, NothingIsListedWithoutAPageOrAProject)
{
    EXPECT_TRUE(LoadLinks(QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(LoadLinks(QStringLiteral("@") + projects.File(QStringLiteral("brak.pro"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(projects.File(QStringLiteral("brak.pro"))));
    WindowWith(QStringLiteral("<a href=\"http://a.example/\">"), site.File(QStringLiteral("strona.html")));
    EXPECT_TRUE(LoadLinks(QString()).isEmpty());
    EXPECT_TRUE(LoadLinks(projects.File(QStringLiteral("strona.pro"))).isEmpty());
}

// A link counts as answered only when the transfer is ok, not cancelled, and has a status of 200
// to 299. So 304 with ok is not an answer, and neither is 200 without ok.
TEST(LinkAnsweredTest, OnlyAFinal2xxThatCameWholeIsAnAnswer)
{
    struct Case
    {
        bool ok;
        bool cancelled;
        int status;
        bool answered;
    };
    const Case cases[] = {
        {true, false, 200, true},  {true, false, 204, true},   {true, false, 299, true},
        {true, false, 304, false}, {false, false, 404, false}, {false, false, 500, false},
        {false, false, 200, false}, {false, true, 200, false}, {false, false, 0, false},
    };
    for (const Case &c : cases) {
        // Only the three fields the check reads are set. The rest keep their defaults.
        TransferResult result;
        result.ok = c.ok;
        result.cancelled = c.cancelled;
        result.status = c.status;
        EXPECT_EQ(LinkAnswered(result), c.answered) << c.status << ' ' << c.ok << ' ' << c.cancelled;
    }
}

} // namespace
