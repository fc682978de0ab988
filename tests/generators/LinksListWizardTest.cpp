/*
 * Tests the parts behind the wizard without its dialog. CollectLinks scans a document's text for
 * every "href=" and reads the titles of linked local pages. CaretListText and FrameListText build
 * the nested lists, MakeLinksPages checks names, asks overwrite questions, then writes and opens
 * the two frame pages, and the generated-files refresh goes through its Port. LinksCollectionTest
 * builds a small site tree on disk so that each link target resolves to a titled page, an untitled
 * page, a folder, a missing file or a non-disk address. LinksPagesTest works with an active editor
 * window and a save character set put into MainIni, and checks the bytes on disk, the prompts
 * shown and the editor windows opened in creation order.
 */
#include "generators/LinksListPages.h"
#include "generators/LinksListWizard.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"
#include "platform/Port.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

// A flattened entry for comparison. The defaulted equality and PrintTo give readable vector diffs
// in failures.
struct Link
{
    QString target;
    QString title;
    friend bool operator==(const Link &, const Link &) = default;
};

void PrintTo(const Link &link, std::ostream *os)
{
    *os << '{' << link.target.toStdString() << " | " << link.title.toStdString() << '}';
}

// Collected links are flat, so every entry is checked to be at level 1 before its level is
// dropped.
std::vector<Link> Links(const QVector<OutlineEntry> &entries)
{
    std::vector<Link> links;
    for (const OutlineEntry &entry : entries) {
        EXPECT_EQ(entry.Level, 1);
        links.push_back({entry.Target, entry.Title});
    }
    return links;
}

// A page in `charSet` bytes whose title is `title`.
QByteArray Page(const QByteArray &head, const QByteArray &titleBytes)
{
    // head goes before TITLE so that a META declaration can precede the title. titleBytes are
    // written raw, with no conversion.
    return "<HTML><HEAD>" + head + "<TITLE>" + titleBytes + "</TITLE></HEAD><BODY>x</BODY></HTML>";
}

// A small site: the document's folder "site/" with linked pages, and a page in the folder above.
class LinksCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkpath on site/sub also creates site, the folder that the documents in these tests live
        // in.
        ASSERT_TRUE(QDir().mkpath(m_root.File(QStringLiteral("site/sub"))));
        // A folder named like a page, so that the case for a folder as target can show it gives no
        // title.
        ASSERT_TRUE(QDir().mkpath(m_root.File(QStringLiteral("site/folder.html"))));
        // A real titled file sits at the path an "http:" target would map to on disk. A disk read
        // would therefore show a title, which the scheme case expects not to appear.
        ASSERT_TRUE(QDir().mkpath(m_root.File(QStringLiteral("site/http:/example.com"))));
        Write("site/Page.HTML", Page("", "Strona"));
        // Blanks and a line break around the title are kept in the title as read.
        Write("site/a.htm", Page("", "  Spis\r\n rzeczy "));
        Write("site/sub/in.htm", Page("", "W podfolderze"));
        Write("site/s.shtm", Page("", "Serwer"));
        // Also titled, so the .shtml case can show that this extension is not read.
        Write("site/s.shtml", Page("", "Nieczytana"));
        // Has no TITLE, so its target is shown instead.
        Write("site/untitled.html", "<HTML><BODY>bez tytułu</BODY></HTML>");
        Write("site/http:/example.com/x.html", Page("", "Nie z dysku"));
        // Lies outside the site folder, reached as "../up.html".
        Write("up.html", Page("", "Wyżej"));
    }

    void Write(const char *name, const QByteArray &bytes) { ASSERT_TRUE(m_root.Write(QString::fromUtf8(name), bytes)); }
    QString Site() const { return m_root.File(QStringLiteral("site")); }

    orvtest::TempFolder m_root;
};

// Every "href=" in any case is a link of its own, in document order, its target as written
// (the "#" of an in-page link kept); local pages give their titles, anything else its target.
TEST_F(LinksCollectionTest, CollectsEveryLinkWithTheTitlesOfLocalPages)
{
    struct Case
    {
        const char *name;
        const char *document;
        std::vector<Link> links;
    };
    // Notable expected results: a single-quoted value keeps its quotes and stops at its first
    // blank, so 'a b.htm' gives "'a". A match with no blank before it, whether after a line break
    // or at the very start, gives an empty entry instead of being skipped. In the case where such
    // a match is followed by a blank-preceded href, both entries take that later target.
    // "hreflang" and a bare "href" with no "=" give nothing.
    const Case cases[] = {
        {"capitals keep the document's case and an upper-case extension is read",
         R"(<A HREF="Page.HTML">x</A> <A HREF="Other.Html">y</A>)",
         {{"Page.HTML", "Strona"}, {"Other.Html", "Other.Html"}}},
        {"an unquoted value ends at a blank or >",
         "<a href=a.htm title=t>x</a><a href=Page.HTML>y</a>",
         {{"a.htm", "  Spis\r\n rzeczy "}, {"Page.HTML", "Strona"}}},
        {"a single-quoted value keeps its quotes and ends at its first blank",
         "<a href='a b.htm'>x</a> <a href='a.htm'>y</a>",
         {{"'a", "'a"}, {"'a.htm'", "'a.htm'"}}},
        {"a double-quoted value keeps its blanks",
         R"(<a href="a b.htm">x</a>)",
         {{"a b.htm", "a b.htm"}}},
        {"in-page links keep their #",
         R"(<a href="#intro">x</a> <a href=#Koniec>y</a>)",
         {{"#intro", "#intro"}, {"#Koniec", "#Koniec"}}},
        {"matches anywhere: head, comment, script, plain text, any element",
         R"(<head><link rel=stylesheet href="s.css"><base href="/x/"></head><!-- <a href="c.htm"> --> say href=a.htm)",
         {{"s.css", "s.css"}, {"/x/", "/x/"}, {"c.htm", "c.htm"}, {"a.htm", "  Spis\r\n rzeczy "}}},
        {"the same page twice gives two entries",
         R"(<a href="Page.HTML">1</a><a href="Page.HTML">2</a>)",
         {{"Page.HTML", "Strona"}, {"Page.HTML", "Strona"}}},
        {"a blank before = is no match",
         R"(<a href ="Page.HTML">x</a>)",
         {}},
        {"a line break before the name gives an empty entry",
         "<a\nhref=\"Page.HTML\">x</a>",
         {{"", ""}}},
        {"... unless a blank-preceded href follows within the stretch",
         "<a\nhref=\"x\"><a href=\"Page.HTML\">",
         {{"Page.HTML", "Strona"}, {"Page.HTML", "Strona"}}},
        {"an empty value gives an empty entry",
         R"(<a href="">x</a><a href=>y</a>)",
         {{"", ""}, {"", ""}}},
        {"subfolders, the parent folder and .shtm are read",
         R"(<a href="sub/in.htm"></a><a href="../up.html"></a><a href="s.shtm"></a><a href="sub\in.htm"></a>)",
         {{"sub/in.htm", "W podfolderze"}, {"../up.html", U("Wyżej")}, {"s.shtm", "Serwer"}, {"sub\\in.htm", "W podfolderze"}}},
        {".shtml, an anchor or a query after the extension are not read",
         R"(<a href="s.shtml"></a><a href="Page.HTML#top"></a><a href="Page.HTML?a=1"></a>)",
         {{"s.shtml", "s.shtml"}, {"Page.HTML#top", "Page.HTML#top"}, {"Page.HTML?a=1", "Page.HTML?a=1"}}},
        {"a page without a title, a missing page and a folder show their targets",
         R"(<a href="untitled.html"></a><a href="missing.html"></a><a href="folder.html"></a>)",
         {{"untitled.html", "untitled.html"}, {"missing.html", "missing.html"}, {"folder.html", "folder.html"}}},
        {"an address with a scheme or another host is never read from the disk",
         R"(<a href="http://example.com/x.html"></a><a href="//example.com/x.html"></a><a href="mailto:a@b.pl"></a>)",
         {{"http://example.com/x.html", "http://example.com/x.html"},
          {"//example.com/x.html", "//example.com/x.html"},
          {"mailto:a@b.pl", "mailto:a@b.pl"}}},
        {"a match at the very start has no blank before it",
         "href=Page.HTML",
         {{"", ""}}},
        {"no link at all",
         "<p>hreflang href</p>",
         {}},
    };
    for (const Case &c : cases) {
        // Names the failing case in the message, since one test covers them all.
        SCOPED_TRACE(c.name);
        // Site() is the document's folder. Relative targets resolve against it and "../" against
        // its parent.
        EXPECT_EQ(Links(CollectLinks(QString::fromUtf8(c.document), Site())), c.links);
    }
}

// However many links a document holds, each is an entry.
TEST_F(LinksCollectionTest, EveryLinkOfALongDocumentIsAnEntry)
{
    QString text;
    // 250 lines of two links give 500 entries. The last line, i = 249, gives entries 498 and 499.
    for (int i = 0; i < 250; ++i)
        text += QStringLiteral("<a href=\"p%1.htm\">%1</a> <a href=\"Page.HTML\">x</a>\r\n").arg(i);
    const QVector<OutlineEntry> entries = CollectLinks(text, Site());
    ASSERT_EQ(entries.size(), 500);
    // p249.htm does not exist, so its title is its target, while Page.HTML on the same line still
    // gets its title.
    EXPECT_EQ(entries[498], (OutlineEntry{QStringLiteral("p249.htm"), QStringLiteral("p249.htm"), 1}));
    EXPECT_EQ(entries[499], (OutlineEntry{QStringLiteral("Page.HTML"), QStringLiteral("Strona"), 1}));
}

// A target longer than the usual stretch read is read to the end of its tag, never cut.
TEST_F(LinksCollectionTest, ALongTargetIsReadWhole)
{
    // 120 letters plus the 18-character ".html?utm_source=x" make a 138-character target. It must
    // come back whole, up to the closing quote.
    const QString longTarget = QString(120, u'a') + QStringLiteral(".html?utm_source=x");
    const QString text = QStringLiteral("<a href=\"") + longTarget + QStringLiteral("\">A</a> <a href=\"b.html\">B</a>");
    const QVector<OutlineEntry> entries = CollectLinks(text, Site());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Target, longTarget);
    EXPECT_EQ(entries[1].Target, QStringLiteral("b.html"));
    // Offset 3 is the "h" of the first "href", so LinkTargetAt started at the match gives the same
    // target the collector stored.
    EXPECT_EQ(LinkTargetAt(text, 3), entries[0].Target);
}

// A linked page's title is read in the set the page declares, as opening it would read it, so
// Polish titles of UTF-8 and ISO-8859-2 pages come out right.
TEST_F(LinksCollectionTest, TitlesAreReadInThePagesOwnCharacterSet)
{
    // The same title is expected from every case. Each case's bytes encode it in the set its name
    // gives, either declared in a META or left undeclared.
    const QString title = U("Zażółć gęślą jaźń");
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 declared", Page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">)", title.toUtf8())},
        {"UTF-8, HTML5 declaration", Page(R"(<meta charset="UTF-8">)", title.toUtf8())},
        {"UTF-8 undeclared", Page("", title.toUtf8())},
        {"ISO-8859-2 declared",
         Page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=iso-8859-2">)",
              "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1")},
        {"Windows-1250 declared",
         Page(R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)",
              "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1")},
        {"Windows-1250 undeclared", Page("", "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same t.html, so the pages of earlier cases cannot affect the
        // result.
        ASSERT_TRUE(m_root.Write(QStringLiteral("site/t.html"), c.bytes));
        EXPECT_EQ(Links(CollectLinks(QStringLiteral("<a href=t.html>"), Site())),
                  std::vector<Link>({{QStringLiteral("t.html"), title}}));
    }
}

// A page the system refuses to read shows its target; the collection goes on.
TEST_F(LinksCollectionTest, AnUnreadablePageShowsItsTarget)
{
    orvtest::RefusedFiles refused;
    // Only Page.HTML is refused, so it shows its target. a.htm, collected after it, still gets its
    // title.
    refused.RefuseReading(Site() + QStringLiteral("/Page.HTML"));
    EXPECT_EQ(Links(CollectLinks(QStringLiteral("<a href=Page.HTML><a href=a.htm>"), Site())),
              std::vector<Link>({{"Page.HTML", "Page.HTML"}, {"a.htm", "  Spis\r\n rzeczy "}}));
}

TEST(LinksListTextTest, TheListAtTheCaretNestsByLevel)
{
    const QVector<OutlineEntry> entries = {
        {QStringLiteral("a.html"), QStringLiteral("A & <b>"), 1},
        {QStringLiteral("#b"), QStringLiteral("B"), 2},
        {QStringLiteral("c.htm"), QStringLiteral("C"), 3},
        {QStringLiteral("d"), QStringLiteral("D"), 1},
    };
    EXPECT_EQ(CaretListText(entries, true),
              QStringLiteral("<OL>\r\n"
                             "  <LI> <A HREF=\"a.html\">A & <b></A>\r\n"
                             " <OL>\r\n"
                             "  <LI> <A HREF=\"#b\">B</A>\r\n"
                             " <OL>\r\n"
                             "  <LI> <A HREF=\"c.htm\">C</A>\r\n"
                             " </OL>\r\n"
                             " </OL>\r\n"
                             "  <LI> <A HREF=\"d\">D</A>\r\n"
                             "</OL>\r\n"));
    // numbered = false gives UL instead of OL.
    EXPECT_EQ(CaretListText(entries.mid(0, 1), false),
              QStringLiteral("<UL>\r\n  <LI> <A HREF=\"a.html\">A & <b></A>\r\n</UL>\r\n"));
    // No entries still give an opening and a closing tag.
    EXPECT_EQ(CaretListText({}, true), QStringLiteral("<OL>\r\n</OL>\r\n"));
    // A lone level-2 entry opens one extra nested list. The frame variant has no blank after LI
    // and adds TARGET="Main" to each link.
    EXPECT_EQ(FrameListText(entries.mid(1, 1), false),
              QStringLiteral("<UL>\r\n <UL>\r\n  <LI><A HREF=\"#b\" TARGET=\"Main\">B</A>\r\n</UL>\r\n</UL>\r\n"));
}

// The two pages of a small site, byte for byte: written in the default save set of the settings,
// which their one META line declares, a character that set lacks as a reference.
class LinksPagesTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The base setup comes first. The Charset value set here is the save set that the expected
    // bytes below are written in.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // A document of its own, so that opening the pages does not close its window as the
        // empty start-up window.
        Text().SetText(QStringLiteral("<a href=a.html>"));
        m_site = m_siteFolder.Path();
        // A few tests replace this value before calling MakeLinksPages, which reads it when it
        // writes.
        MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("ISO-8859-2"));
    }

    // Four entries at levels 1, 2, 2 and 1. They include an in-page target and, last, a character
    // outside the save set. The folder is the site path as joined with names in the expected
    // prompts.
    LinksPagesRequest Request() const
    {
        LinksPagesRequest request;
        request.folder = m_site;
        request.listPageName = QStringLiteral("Spis.html");
        request.mainPageName = QStringLiteral("Index.html");
        request.documentName = QStringLiteral("strona.html");
        request.entries = {
            {QStringLiteral("a.html"), U("Strona główna"), 1},
            {QStringLiteral("b.htm"), U("Żółw"), 2},
            {QStringLiteral("#koniec"), QStringLiteral("#koniec"), 2},
            {QStringLiteral("http://example.com/"), U("Ж"), 1},
        };
        return request;
    }

    QStringList Files() const { return QDir(m_site).entryList(QDir::Files, QDir::Name); }

    // Creation order puts the start-up document first, then the main page, then the list page.
    // Sub-windows that are not editors are skipped.
    QList<TEditor *> Windows()
    {
        QList<TEditor *> windows;
        for (QMdiSubWindow *frame : MainWindow().MdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto *window = qobject_cast<TEditor *>(frame->widget()))
                windows << window;
        return windows;
    }

    QStringList Captions()
    {
        QStringList captions;
        for (TEditor *window : Windows())
            captions << window->Caption();
        return captions;
    }

    orvtest::TempFolder m_siteFolder;
    QString m_site;
};

// In ISO-8859-2, the set the settings name.
const QByteArray kList = "<OL>\r\n"
                         "  <LI><A HREF=\"a.html\" TARGET=\"Main\">Strona g\xb3\xf3wna</A>\r\n"
                         " <OL>\r\n"
                         "  <LI><A HREF=\"b.htm\" TARGET=\"Main\">\xaf\xf3\xb3w</A>\r\n"
                         // The document's in-page link leads to the document from the pages.
                         "  <LI><A HREF=\"strona.html#koniec\" TARGET=\"Main\">#koniec</A>\r\n"
                         " </OL>\r\n"
                         "  <LI><A HREF=\"http://example.com/\" TARGET=\"Main\">&#1046;</A>\r\n"
                         "</OL>\r\n";

// The set's name is written as the setting gives it, after "CHARSET=".
const QByteArray kMeta = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">\r\n";

TEST_F(LinksPagesTest, BothPagesAreWrittenByteForByteAndOpenedListPageLast)
{
    LinksPagesRequest request = Request();
    // Both names already carry extensions and neither file exists, so no question is asked.
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(Files(), QStringList({"Index.html", "Spis.html"}));

    // The main page holds a 30%/70% frameset: the list page on the left, and the first entry's
    // target in the "Main" frame. A NOFRAMES copy of the list follows it.
    EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Index.html")),
              QByteArray("<HTML>\r\n"
                         " <HEAD>\r\n"
                         "<TITLE>Lista \xb3\xb1"
                         "cznik\xf3w</TITLE>\r\n")
                  + kMeta
                  + " </HEAD>\r\n"
                    "  <FRAMESET COLS=\"30%,70%\"> \r\n"
                    "   <FRAME SRC=\"Spis.html\" NAME=\"List\">\r\n"
                    "   <FRAME SRC=\"a.html\" NAME=\"Main\">\r\n"
                    "  </FRAMESET>\r\n"
                    "  <NOFRAMES>\r\n"
                    "   <H1>Spis</H1><BR>\r\n"
                  + kList
                  + "  </NOFRAMES>\r\n"
                    "</HTML>\r\n");
    EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Spis.html")),
              QByteArray("<HTML>\r\n"
                         " <HEAD>\r\n"
                         "<TITLE>Spis</TITLE>\r\n")
                  + kMeta
                  + " </HEAD>\r\n"
                    " <BODY>\r\n"
                    "<H1>Spis</H1><BR>\r\n"
                  + kList
                  + " </BODY>\r\n"
                    "</HTML>\r\n");

    // Opened after the document, the main page first; the list page ends active.
    const QString mainPath = m_site + QStringLiteral("Index.html");
    const QString listPath = m_site + QStringLiteral("Spis.html");
    // Both pages open after the start-up document, the main page before the list page.
    EXPECT_EQ(Captions(), QStringList({"BezTytułu.html", mainPath, listPath}));
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->Caption(), listPath);
    // Reopened in the set they are written in, the one they declare to browsers too.
    for (const char *page : {"Index.html", "Spis.html"})
        EXPECT_EQ(DocumentDeclaredCharSet(DecodeCp1250(m_siteFolder.Read(QString::fromLatin1(page)))),
                  QStringLiteral("iso-8859-2")) << page;
    // Index 1 is the main page's window, by creation order.
    const QString mainText = Windows().at(1)->EditedText->Text();
    EXPECT_TRUE(mainText.contains(U("<TITLE>Lista łączników</TITLE>"))) << mainText.toStdString();
    EXPECT_TRUE(mainText.contains(U(">Żółw</A>"))) << mainText.toStdString();
}

// With the shipped setting, UTF-8, the pages are UTF-8 and say so in one declaration; the
// windows that open them read every letter.
TEST_F(LinksPagesTest, PagesInUtf8CarryOneDeclaration)
{
    // Switches the save set to UTF-8 for this test only. Each page then carries one declaration,
    // and letters outside ISO-8859-2 go in as themselves and not as references.
    MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QStringLiteral("UTF-8"));
    LinksPagesRequest request = Request();
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    for (const char *page : {"Index.html", "Spis.html"}) {
        SCOPED_TRACE(page);
        const QByteArray bytes = m_siteFolder.Read(QString::fromLatin1(page));
        // Exactly one META, so the declaration written in is not added to another one.
        EXPECT_EQ(bytes.count("<META"), 1);
        EXPECT_TRUE(bytes.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=UTF-8\">\r\n"));
        EXPECT_TRUE(bytes.contains(U("<A HREF=\"b.htm\" TARGET=\"Main\">Żółw</A>").toUtf8())) << bytes.constData();
        EXPECT_TRUE(bytes.contains(U("TARGET=\"Main\">Ж</A>").toUtf8())) << bytes.constData();
    }
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Index.html")).contains(U("<TITLE>Lista łączników</TITLE>").toUtf8()));
    ASSERT_TRUE(CurEditor);
    EXPECT_TRUE(CurEditor->EditedText->Text().contains(U(">Żółw</A>")));
}

TEST_F(LinksPagesTest, WithoutEntriesTheListsAreEmptyAndMainHasAnEmptySource)
{
    LinksPagesRequest request = Request();
    // With no entries, the main frame has no first target and so gets an empty source.
    request.entries.clear();
    request.numbered = false;
    // The empty Charset setting is copied into the declaration as it stands.
    MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), QString());
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    const QByteArray main = m_siteFolder.Read(QStringLiteral("Index.html"));
    EXPECT_TRUE(main.contains("   <FRAME SRC=\"\" NAME=\"Main\">\r\n")) << main.toStdString();
    EXPECT_TRUE(main.contains("   <H1>Spis</H1><BR>\r\n<UL>\r\n</UL>\r\n  </NOFRAMES>\r\n")) << main.toStdString();
    EXPECT_TRUE(main.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=\">\r\n"));
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Spis.html")).contains("<H1>Spis</H1><BR>\r\n<UL>\r\n</UL>\r\n </BODY>"));
}

// Names without an extension get ".html"; one with an extension is used as it is, and names
// that differ only in case are two files.
TEST_F(LinksPagesTest, NamesGetHtmlWhenTheyHaveNoExtension)
{
    LinksPagesRequest request = Request();
    // The name fields are rewritten in place. Only the one without an extension changes, to
    // "spis.html".
    request.listPageName = QStringLiteral("spis");
    request.mainPageName = QStringLiteral("Spis.htm");
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    EXPECT_EQ(request.listPageName, QStringLiteral("spis.html"));
    EXPECT_EQ(request.mainPageName, QStringLiteral("Spis.htm"));
    EXPECT_EQ(Files(), QStringList({"Spis.htm", "spis.html"}));
    // The main page's frame points at the completed list page name.
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Spis.htm")).contains("<FRAME SRC=\"spis.html\" NAME=\"List\">"));
}

// Every refusal writes nothing, opens nothing and says why.
TEST_F(LinksPagesTest, RefusalsWriteNothing)
{
    const QString niedozwolone = QStringLiteral("Nazwa zawiera niedozwolone znaki.");
    struct Case
    {
        const char *name;
        QString folder;
        QString list;
        QString main;
        LinksPagesOutcome outcome;
        QString message;
        QString listAfter;
        QString mainAfter;
    };
    const QString site = m_site;
    // No folder gives Refused. Name problems give the outcome for the field to fix, which the
    // dialog uses to focus that field. Any path separator is refused. In the backslash case
    // ".html" is appended before the refusal, as listAfter shows.
    const Case cases[] = {
        {"a document without a file", QString(), "Spis.html", "Index.html", LinksPagesOutcome::Refused,
         U("Zapisz najpierw dokument – strony powstaną w jego folderze."), "Spis.html", "Index.html"},
        {"no list page name", site, "", "Index", LinksPagesOutcome::FixListPageName,
         "Nie podana nazwa pliku spisu!", "", "Index"},
        {"no main page name", site, "Spis", "", LinksPagesOutcome::FixMainPageName,
         U("Nie podana nazwa pliku głównego"), "Spis", ""},
        {"equal names once .html is added", site, "Spis", "Spis.html", LinksPagesOutcome::FixMainPageName,
         U("Plik spisu i plik główny muszą mieć różne nazwy."), "Spis.html", "Spis.html"},
        {"a list page in another folder", site, "lista/spis.html", "Index.html", LinksPagesOutcome::FixListPageName,
         niedozwolone, "lista/spis.html", "Index.html"},
        {"a list page written with a backslash", site, "lista\\spis", "Index.html", LinksPagesOutcome::FixListPageName,
         niedozwolone, "lista\\spis.html", "Index.html"},
        {"a main page above the folder", site, "Spis.html", "../Index.html", LinksPagesOutcome::FixMainPageName,
         niedozwolone, "Spis.html", "../Index.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case, so that Messages holds only this case's single message.
        orvtest::Prompts().Reset();
        LinksPagesRequest request = Request();
        request.folder = c.folder;
        request.listPageName = c.list;
        request.mainPageName = c.main;
        EXPECT_EQ(MakeLinksPages(request), c.outcome);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({c.message}));
        EXPECT_EQ(request.listPageName, c.listAfter);
        EXPECT_EQ(request.mainPageName, c.mainAfter);
        EXPECT_EQ(Files(), QStringList());
        // Only the start-up window remains, so nothing was opened.
        EXPECT_EQ(Captions(), QStringList({"BezTytułu.html"}));
    }
    // AllEntries also counts folders, so not even a "lista" subfolder was created.
    EXPECT_EQ(QDir(m_site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Both questions come before anything is written: a No to either keeps every file the user had.
TEST_F(LinksPagesTest, NoToAnOverwriteKeepsTheUsersFiles)
{
    ASSERT_TRUE(m_siteFolder.Write(QStringLiteral("Spis.html"), "moj spis"));
    ASSERT_TRUE(m_siteFolder.Write(QStringLiteral("Index.html"), "moja strona"));
    const QString listQuestion = QStringLiteral("Plik ") + m_site + QStringLiteral("Spis.html już istnieje. Nadpisać?");
    const QString mainQuestion = QStringLiteral("Plik ") + m_site + QStringLiteral("Index.html już istnieje. Nadpisać?");

    struct Case
    {
        const char *name;
        std::vector<int> answers;
        QStringList questions;
        LinksPagesOutcome outcome;
    };
    // Answers are used in the order queued. The list page is asked about first, and a No to the
    // main page after a Yes still leaves both old files untouched.
    const Case cases[] = {
        {"No for the list page", {MsgBox::No}, {listQuestion}, LinksPagesOutcome::FixListPageName},
        {"Yes for the list page, No for the main page", {MsgBox::Yes, MsgBox::No}, {listQuestion, mainQuestion},
         LinksPagesOutcome::FixMainPageName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        for (int answer : c.answers)
            orvtest::Prompts().AnswerMessage(answer);
        LinksPagesRequest request = Request();
        EXPECT_EQ(MakeLinksPages(request), c.outcome);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.questions);
        EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Spis.html")), QByteArray("moj spis"));
        EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Index.html")), QByteArray("moja strona"));
        EXPECT_EQ(Captions(), QStringList({"BezTytułu.html"}));
    }
    // Calls were reset before the second case, so its two questions are the only calls counted.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
    // Overwrite questions offer Yes and No as a question.
    EXPECT_EQ(orvtest::Prompts().Calls().at(0).style, MsgBox::YesNo | MsgBox::Question);

    // Yes to both replaces both.
    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    LinksPagesRequest request = Request();
    // Two Yes answers, one per existing file, let both pages be replaced.
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Spis.html")).startsWith("<HTML>\r\n"));
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Index.html")).startsWith("<HTML>\r\n"));
}

// A page whose write fails keeps the file that was there, is reported and not opened; the other
// page is still written and opened.
TEST_F(LinksPagesTest, AFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(m_siteFolder.Write(QStringLiteral("Index.html"), "moja strona"));
    const QString mainPath = m_site + QStringLiteral("Index.html");
    const QString listPath = m_site + QStringLiteral("Spis.html");
    orvtest::RefusedFiles faults;
    // Only writing the main page fails, so the list page is still written. The outcome stays
    // Written.
    faults.FailWriting(mainPath);
    // Answers the overwrite question for the existing main page. The write error then appears as a
    // second message.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);

    LinksPagesRequest request = Request();
    EXPECT_EQ(MakeLinksPages(request), LinksPagesOutcome::Written);
    EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Index.html")), QByteArray("moja strona"));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList({QStringLiteral("Plik ") + mainPath + QStringLiteral(" już istnieje. Nadpisać?"),
                           QStringLiteral("Nie można zapisać pliku ") + mainPath + QStringLiteral(" !\r\nBrak miejsca na dysku")}));
    EXPECT_TRUE(m_siteFolder.Read(QStringLiteral("Spis.html")).startsWith("<HTML>\r\n"));
    // Only the list page opens, because the main page that failed to write is not opened.
    EXPECT_EQ(Captions(), QStringList({"BezTytułu.html", listPath}));
    EXPECT_EQ(Files(), QStringList({"Index.html", "Spis.html"}));
}

// The file list the pages are refreshed in belongs to the main window: without it nothing happens.
TEST(GeneratedFilesListTest, RefreshReachesTheInstalledList)
{
    struct Counting : GeneratedFilesList
    {
        int refreshed = 0;
        void RefreshFileList() override { ++refreshed; }
    } list;
    // With no list installed the call must simply do nothing. After installing, one call gives a
    // count of 1.
    RefreshGeneratedFilesList();
    Port<GeneratedFilesList>::Install(&list);
    RefreshGeneratedFilesList();
    EXPECT_EQ(list.refreshed, 1);
    // Uninstalled before the local list goes out of scope.
    Port<GeneratedFilesList>::Install(nullptr);
}

} // namespace
