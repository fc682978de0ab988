// The references to local files found in a page's text: where a keyword may stand, how values
// are read, which are left out, and how a reference finds its file.

#include "site/LocalFiles.h"
#include "site/ReferenceScanner.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Fixture: a temporary site folder with the pages and images the scan can find. The names differ
// in letter case and folder, so that resolution can be checked.
class ReferenceScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Logo.GIF and Zdjecia/Lato.JPG are reached by lower-case references, httpd.gif starts
        // like a web address, and a&b.gif is the target of decoded references.
        for (const char *name : {"a.gif", "Logo.GIF", "img/b.png", "Zdjecia/Lato.JPG", "httpd.gif", "page.html",
                                 "tlo.gif", "skrypt.js", "a&b.gif"})
            ASSERT_TRUE(site.Write(QString::fromLatin1(name), "x"));
        // LongName is 114 characters long: 110 times "d" plus ".gif".
        ASSERT_TRUE(site.Write(LongName(), "x"));
    }

    // A file name longer than the 100 characters a keyword's attribute name is sought in.
    static QString LongName() { return QString(110, u'd') + QStringLiteral(".gif"); }

    // "value -> file below the site folder" for each reference reported.
    QStringList Scan(const QString &text, const ReferenceScanSettings &given) const
    {
        // Copies the given settings and points them at the site folder, which every scan in this
        // fixture needs for resolving files.
        ReferenceScanSettings settings = given;
        settings.BaseFolder = site.Path();
        QStringList found;
        // Each reported reference must have a LoweredValue equal to its Value lowered. A doubled
        // "/" from joining folder and value is collapsed before the site prefix is cut off, so
        // "<site>/img/b.png" becomes "img/b.png".
        ScanReferences(text, settings, [&](const FoundReference &reference) {
            EXPECT_EQ(reference.LoweredValue, reference.Value.toLower());
            QString file = reference.FilePath;
            file.replace(QStringLiteral("//"), QStringLiteral("/"));
            found << reference.Value + " -> " + file.mid(site.Path().size());
            // Returning true keeps the scan going.
            return true;
        });
        return found;
    }

    orvtest::TempFolder site;
};

// Keeps the window at the text's start; every other field keeps its default.
ReferenceScanSettings KeepingWindow()
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = true;
    return settings;
}

// Reads from the text's start and turns LoweredPrefixTest off. In the table below, only this
// setting reports "Httpd.gif".
ReferenceScanSettings FromTextStart()
{
    ReferenceScanSettings settings;
    settings.KeepWindowAtTextStart = false;
    settings.LoweredPrefixTest = false;
    return settings;
}

TEST_F(ReferenceScannerTest, FindsTheReferencesOfATable)
{
    struct Case
    {
        const char *what;
        QString text;
        QStringList keeping;     // KeepingWindow()
        QStringList fromStart;   // FromTextStart()
    };
    // none and a are the two results that most rows expect.
    const QStringList none;
    const QStringList a = {"a.gif -> a.gif"};
    // The scan runs under both settings for every row, so rows whose lists differ show where the
    // settings disagree. For example, " src=a.gif" finds a.gif only from the text start, and
    // "src=a.gif" at index 0 is found by neither.
    const std::vector<Case> cases = {
        {"keyword at the very start", " src=a.gif", none, a},
        {"keyword at the second character", "  src=a.gif", a, a},
        {"keyword at the first character is never sought", "src=a.gif", none, none},
        {"a later keyword after one at the start", " src=a.gif src=tlo.gif", {"tlo.gif -> tlo.gif"},
         {"a.gif -> a.gif", "tlo.gif -> tlo.gif"}},
        {"in a tag", "<IMG SRC=a.gif>", a, a},
        {"capital dotted I before the reference", orvtest::U("İİ<IMG SRC=a.gif>"), a, a},
        {"inside another name", "<IMG LOWSRC=a.gif>", none, none},
        {"in plain text", "<P>see href=a.gif here</P>", a, a},
        {"quoted", "<A HREF=\"page.html\">x</A>", {"page.html -> page.html"}, {"page.html -> page.html"}},
        {"quoted with blanks around", "<A HREF=\"a.gif\" TITLE=\"x y\">", a, a},
        {"single quotes quote as double ones do", "<IMG SRC='a.gif'><A HREF='page.html'><BODY BACKGROUND='tlo.gif'>",
         {"a.gif -> a.gif", "page.html -> page.html", "tlo.gif -> tlo.gif"},
         {"a.gif -> a.gif", "page.html -> page.html", "tlo.gif -> tlo.gif"}},
        {"a NUL in the value names no file", QStringLiteral("<IMG SRC=\"a.gif") + QChar(0) + QStringLiteral(".gif\">"), none,
         none},
        {"an anchor", "<A HREF=\"#top\">", none, none},
        {"a link into a page is the page", "<A HREF=\"page.html#part\">", {"page.html -> page.html"},
         {"page.html -> page.html"}},
        {"a query is no part of the file's name", "<IMG SRC=\"a.gif?v=2\">", a, a},
        {"references and escapes are read", "<IMG SRC=\"a&amp;b.gif\"><IMG SRC=a%26b.gif>",
         {"a&b.gif -> a&b.gif", "a&b.gif -> a&b.gif"}, {"a&b.gif -> a&b.gif", "a&b.gif -> a&b.gif"}},
        {"a folder", "<A HREF=\"img\">", none, none},
        {"a missing file", "<IMG SRC=brak.gif>", none, none},
        {"a script", "<SCRIPT SRC=\"skrypt.js\"></SCRIPT>", {"skrypt.js -> skrypt.js"}, {"skrypt.js -> skrypt.js"}},
        {"background quoted", "<BODY BACKGROUND=\"tlo.gif\">", {"tlo.gif -> tlo.gif"}, {"tlo.gif -> tlo.gif"}},
        {"background unquoted", "<BODY BACKGROUND=tlo.gif>", {"tlo.gif -> tlo.gif"}, {"tlo.gif -> tlo.gif"}},
        {"background unquoted from a dot", "<BODY BACKGROUND=./tlo.gif>", {"./tlo.gif -> tlo.gif"},
         {"./tlo.gif -> tlo.gif"}},
        {"background with blanks around its equals sign", "<BODY BACKGROUND = \"tlo.gif\">",
         {"tlo.gif -> tlo.gif"}, {"tlo.gif -> tlo.gif"}},
        {"background with a tab and line breaks around its equals sign", "<TD\tBACKGROUND\r\n=\ntlo.gif>",
         {"tlo.gif -> tlo.gif"}, {"tlo.gif -> tlo.gif"}},
        {"background inside a longer word", "<TD XBACKGROUND=\"tlo.gif\" DATA-BACKGROUND = tlo.gif>", none, none},
        {"background without its equals sign", "<TD BACKGROUND tlo.gif>", none, none},
        {"web", "<A HREF=\"http://host/a.gif\"><A HREF=https://host/a.gif>", none, none},
        {"file transfer and mail", "<A HREF=ftp://host/a.gif><A HREF=\"mailto:a@a.gif\">", none, none},
        {"a local name beginning with the web prefix", "<IMG SRC=httpd.gif>", none, none},
        {"the prefix in capitals", "<IMG SRC=Httpd.gif>", none, {"Httpd.gif -> httpd.gif"}},
        {"a name in other letter case", "<IMG SRC=\"logo.gif\">", {"logo.gif -> Logo.GIF"}, {"logo.gif -> Logo.GIF"}},
        {"a folder in other letter case and backslashes", "<IMG SRC=\"zdjecia\\lato.jpg\">",
         {"zdjecia/lato.jpg -> Zdjecia/Lato.JPG"}, {"zdjecia/lato.jpg -> Zdjecia/Lato.JPG"}},
        {"repeats in other case and with other slashes",
         "<IMG SRC=img/b.png><IMG SRC=IMG/B.PNG><IMG SRC=img\\b.png>",
         {"img/b.png -> img/b.png", "IMG/B.PNG -> img/b.png", "img/b.png -> img/b.png"},
         {"img/b.png -> img/b.png", "IMG/B.PNG -> img/b.png", "img/b.png -> img/b.png"}},
        {"a value is read whole beyond 100 characters", "<IMG SRC=\"" + LongName() + "\">",
         {LongName() + " -> " + LongName()}, {LongName() + " -> " + LongName()}},
    };
    // SCOPED_TRACE names the case, so a failure under either setting can be traced to its row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scan(c.text, KeepingWindow()), c.keeping);
        EXPECT_EQ(Scan(c.text, FromTextStart()), c.fromStart);
    }
}

// The readings the tools ask for, as the table below names them.
ReferenceReading WindowReading(qsizetype firstSearchAt = 1, bool keepWindow = false,
                               LeadingHash hash = LeadingHash::Removed)
{
    // The keyword set of the page tools. The defaults search from index 1, do not keep the window
    // at the text's start, and remove a leading "#".
    ReferenceReading reading;
    reading.Keywords = PageReferenceKeywords();
    reading.FirstSearchAt = firstSearchAt;
    reading.KeepWindowAtTextStart = keepWindow;
    reading.Hash = hash;
    return reading;
}

// Only href and src, read after the keyword itself; the search starts at index 0 unless another
// start is given.
ReferenceReading AfterKeywordReading(qsizetype firstSearchAt = 0)
{
    ReferenceReading reading;
    reading.Keywords = {{QStringLiteral("href"), QString()}, {QStringLiteral("src"), QString()}};
    reading.Reading = ReferenceValueReading::AfterKeyword;
    reading.FirstSearchAt = firstSearchAt;
    return reading;
}

// "value@index of its keyword" for every value read.
QStringList ReadAll(const QString &text, const ReferenceReading &reading)
{
    // Each value is paired with At, the index of its keyword. For example, "<a href=\"a b.html\">"
    // gives "a b.html@3", because the h of href is at 3.
    QStringList values;
    ReadReferences(text, reading, [&](const ReadReference &reference) {
        values << reference.Value + u'@' + QString::number(reference.At);
        // Returning true asks for the next value.
        return true;
    });
    return values;
}

TEST(ReadReferencesTest, ReadsTheValuesOfATable)
{
    struct Case
    {
        const char *what;
        QString text;
        ReferenceReading reading;
        QStringList values;
    };
    // A one-character string holding NUL, spliced into values below.
    const QString nul(QChar(0));
    // Positions count in the original text: in "İİ<a href=..." the h of href is at 5, not at 7 as
    // a lowered copy would give. In the lowsrc row both values are s.gif, the first at 8, where
    // the src inside lowsrc starts.
    const std::vector<Case> cases = {
        {"double quotes", "<a href=\"a b.html\">", WindowReading(), {"a b.html@3"}},
        {"single quotes", "<a href='a b.html'>", WindowReading(), {"a b.html@3"}},
        {"no quotes, up to the blank", "<a href=a.html title=x>", WindowReading(), {"a.html@3"}},
        {"no quotes, up to a line break", "<a href=a.html\r\nclass=x>", WindowReading(), {"a.html@3"}},
        {"a line break before the name", "<a\r\nhref=a.html>", WindowReading(), {"a.html@4"}},
        {"upper-case names", "<A HREF=\"A.HTML\"><IMG SRC=P.GIF><BODY BACKGROUND=\"T.JPG\">", WindowReading(),
         {"A.HTML@3", "P.GIF@22", "T.JPG@38"}},
        {"mixed-case names", "<a HrEf=a.html><img sRc=p.gif>", WindowReading(), {"a.html@3", "p.gif@20"}},
        // Their lower case is two characters long: positions found in a lowered copy would be off.
        {"capital dotted I before the links", orvtest::U("İİ<a href=\"a.html\"><img src=p.gif>"), WindowReading(),
         {"a.html@5", "p.gif@24"}},
        {"a letter beyond the first plane before the links", orvtest::U("\U0001F600 <a href=a.html>"), WindowReading(),
         {"a.html@6"}},
        {"letters whose lower or folded case is ASCII are no ASCII letters",
         orvtest::U("<img ſrc=a.gif><td bac\u212Aground=b.gif>"), WindowReading(), {}},
        {"a NUL in a value names nothing",
         "<a href=\"a" + nul + "b.html\"><a href=\"c.html\">", WindowReading(), {"c.html@22"}},
        {"a keyword in a comment is read as well", "<!-- <a href=\"old.html\"> -->", WindowReading(), {"old.html@8"}},
        // The name must stand after a blank: the window of "src" in "lowsrc" reads the next SRC.
        {"a keyword inside a longer name reads the name of its own in the window",
         "<img lowsrc=\"l.gif\" src=\"s.gif\">", WindowReading(), {"s.gif@8", "s.gif@20"}},
        {"blanks around the equals sign", "<a href = \"sp.html\"><img src\n=\np.gif><a href>", WindowReading(),
         {"sp.html@3", "p.gif@25", "@40"}},
        {"an anchor loses its hash", "<a href=\"#top\">", WindowReading(), {"top@3"}},
        {"an anchor keeps its hash when asked", "<a href=\"#top\">", WindowReading(1, false, LeadingHash::Kept),
         {"#top@3"}},
        {"background with a blank before its equals sign", "<td background =\"x.gif\"><td background=\"y.gif\">",
         WindowReading(), {"x.gif@4", "y.gif@28"}},
        {"background without an equals sign names nothing", "<td background><p>background x.gif</p>", WindowReading(),
         {"@4", "@18"}},
        {"the first character is not sought from the second on", "href=a.html>", AfterKeywordReading(1), {}},
        {"the first character is sought from the first on", "href=a.html>", AfterKeywordReading(0), {"a.html@0"}},
        {"a keyword before the window's lead reads from the text's start", " src=a.gif", WindowReading(),
         {"a.gif@1"}},
        {"a keyword before the window's lead keeps the window as it was", " src=a.gif", WindowReading(1, true),
         {"@1"}},
        {"after the keyword: names with their equals sign, any case, anywhere, blanks around it",
         "<A HREF=\"b.html\"><img lowsrc='l.gif' SRC=s.gif><a href = \"spaced.html\"><a hreflang=pl>",
         AfterKeywordReading(), {"b.html@3", "l.gif@25", "s.gif@37", "spaced.html@50"}},
        {"after the keyword: a quoted value holds blanks and keywords", "<a href=\"b c.html src=d.gif\">",
         AfterKeywordReading(), {"b c.html src=d.gif@3"}},
        {"after the keyword: an unquoted value ends at a tab, a line break, a quote or >",
         "<a href=b.html\tx><a href=c.html\ny><a href=d.html\"z><a href=e.html>", AfterKeywordReading(),
         {"b.html@3", "c.html@20", "d.html@37", "e.html@54"}},
        {"after the keyword: capital dotted I before the links", orvtest::U("İİ<a href=a.html>"), AfterKeywordReading(),
         {"a.html@5"}},
        {"after the keyword: a value the text cuts off ends the reading", "<a href=b.html><a href=\"c.html",
         AfterKeywordReading(), {"b.html@3"}},
        {"no keyword", "<p>Nic tu nie ma.</p>", WindowReading(0), {}},
        {"an empty text", "", AfterKeywordReading(), {}},
    };
    // Each row is read with its own reading and compared as a whole list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAll(c.text, c.reading), c.values);
    }
}

// Each value tells where it stands in the text, so that a tool that writes a link anew writes
// it there: not where its keyword stands, which may be inside another word or in the text
// before the tag, nor at the first place its text is found again.
TEST(ReadReferencesTest, TellsWhereEachValueStands)
{
    // A reading whose keyword entry gives the name together with its equals sign, "background=",
    // as the second member.
    ReferenceReading givenWithEquals;
    givenWithEquals.Keywords = {{QStringLiteral("background"), QStringLiteral("background=")}};
    // In "<a href=\"#top\">" WrittenAt is 10, the t after the removed hash, not 9 where the hash
    // stands. "<a href>" has no value and gives -1.
    const struct
    {
        const char *what;
        QString text;
        ReferenceReading reading;
        QStringList values;  // "value as written@where it stands"
    } cases[] = {
        {"a keyword inside another attribute's value", "<a class=\"x-href\" data-x=\"d\" href=\"docs\">",
         WindowReading(), {"docs@35", "docs@35"}},
        {"a hash the reading removes", "<a href=\"#top\">", WindowReading(), {"top@10"}},
        {"unquoted", "<img src=p.gif>", WindowReading(), {"p.gif@9"}},
        {"no value", "<a href>", WindowReading(), {"@-1"}},
        {"a name given with its equals sign", "<td background=\"t.gif\"><td background=#t.gif>", givenWithEquals,
         {"t.gif@16", "t.gif@39"}},
        {"after the keyword, blanks around the equals sign", "<a href = 'b c.html'><a href=d.html>",
         AfterKeywordReading(), {"b c.html@11", "d.html@29"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList values;
        ReadReferences(c.text, c.reading, [&](const ReadReference &reference) {
            values << reference.Written + u'@' + QString::number(reference.WrittenAt);
            // A value with a place must be found there: the text at WrittenAt, as long as Written,
            // equals it. -1 means no place, so the check is skipped.
            if (reference.WrittenAt >= 0) {
                EXPECT_EQ(c.text.mid(reference.WrittenAt, reference.Written.size()), reference.Written);
            }
            return true;
        });
        EXPECT_EQ(values, c.values);
    }
}

// Each value is read once, as a browser reads the link it writes, whichever tool reads it: its
// character references read, "\" before its query taken as "/", tabs and line breaks left out,
// blanks at its ends trimmed, and whole however long; the file it names has neither its query
// nor its fragment.
TEST(ReadReferencesTest, ReadsEachLinkAsABrowserDoes)
{
    struct Case
    {
        const char *what;
        QString value;                  // as the page writes it, between double quotes
        QString link;                   // as every reading gives it
        std::optional<QString> path;    // LinkPath of it
    };
    // 125 characters, beyond the 100 in which a keyword's name is sought.
    const QString longName = QString(120, u'd') + QStringLiteral(".html");
    // Every value is read the same way whichever reading is used. For example, "a&amp;amp;b.html"
    // is decoded once, giving "a&amp;b.html" and not "a&b.html".
    const std::vector<Case> cases = {
        {"a backslash", "..\\b.html", "../b.html", "../b.html"},
        {"a query", "../b.html?x=1", "../b.html?x=1", "../b.html"},
        {"a fragment", "b.html#x", "b.html#x", "b.html"},
        {"a query and a fragment", "b.html?x=1#y", "b.html?x=1#y", "b.html"},
        {"a backslash in the query stays", "a\\b.asp?p=c\\d#e\\f", "a/b.asp?p=c\\d#e\\f", "a/b.asp"},
        {"only a query names no other file", "?x=1", "?x=1", std::nullopt},
        {"&amp;", "a&amp;b.html", "a&b.html", "a&b.html"},
        {"a decimal reference", "a&#38;b.html", "a&b.html", "a&b.html"},
        {"a hexadecimal reference", "a&#x26;b&#X26;c.html", "a&b&c.html", "a&b&c.html"},
        {"a reference to a letter", "&#380;&#xF3;&#322;w.html", orvtest::U("żółw.html"), orvtest::U("żółw.html")},
        {"one reference read once", "a&amp;amp;b.html", "a&amp;b.html", "a&amp;b.html"},
        {"the named references of an address",
         "p.asp&quest;a&equals;1&amp;b&equals;&sol;x&colon;y&percnt;z&commat;&plus;&comma;&num;f",
         "p.asp?a=1&b=/x:y%z@+,#f", "p.asp"},
        {"capitals in a name", "a&AMP;b&QUOT;c.html", "a&b\"c.html", "a&b\"c.html"},
        {"&amp without its semicolon before a blank, another reference or the end", "a&amp b&amp&amp;c&amp",
         "a& b&&c&", "a& b&&c&"},
        {"&amp without its semicolon before = or a letter stays", "p.asp?x=1&amp=2&ampy=3",
         "p.asp?x=1&amp=2&ampy=3", "p.asp"},
        {"numbers without their semicolon", "a&#38b&#x26/c", "a&b&/c", "a&b&/c"},
        {"a reference nothing knows stays", "a&bogus;b&.html?&#;&#x;", "a&bogus;b&.html?&#;&#x;", "a&bogus;b&.html"},
        {"a number naming no character", "a&#0;b&#xD800;c&#1114112;d", orvtest::U("a\uFFFDb\uFFFDc\uFFFDd"),
         orvtest::U("a\uFFFDb\uFFFDc\uFFFDd")},
        {"tabs and line breaks are left out, blanks at the ends trimmed", " \tb\r\n.ht\tml \n", "b.html", "b.html"},
        {"escapes in the path decoded", "a%20b.html?q=%20", "a%20b.html?q=%20", "a b.html"},
        {"an address", "http://h/a?x=1&amp;y=2", "http://h/a?x=1&y=2", std::nullopt},
        {"a long value", longName + "?q=&amp;", longName + "?q=&", longName},
    };
    // The four readings the tools use. The link check's reading searches from 0, gives href as its
    // own name, and has a window lead of 3.
    const QList<std::pair<const char *, ReferenceReading>> readings = {
        {"the page tools'", WindowReading()},
        {"the link check's", [] {
             ReferenceReading reading = WindowReading(0);
             reading.Keywords = {{QStringLiteral("href"), QStringLiteral("href")}};
             reading.WindowLead = 3;
             return reading;
         }()},
        {"the capture's", WindowReading(1, false, LeadingHash::Kept)},
        {"the project builder's", AfterKeywordReading()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[which, reading] : readings) {
            SCOPED_TRACE(which);
            // The value stands inside href's double quotes, so its keyword is at index 3 in every
            // case.
            EXPECT_EQ(ReadAll("<a href=\"" + c.value + "\">", reading), QStringList{c.link + "@3"});
        }
        // LinkPath drops the query and fragment and decodes escapes in the path, so
        // "a%20b.html?q=%20" gives "a b.html". A web address or a bare query gives nullopt.
        EXPECT_EQ(LinkPath(c.link), c.path);
    }
}

// A value runs to where its attribute ends, however far from its keyword: quoted or not, in a
// tag or in a text that ends first.
TEST(ReadReferencesTest, AValueIsReadWhole)
{
    // A 154-character name, well past the 100-character window.
    const QString name = QString(150, u'n') + QStringLiteral(".gif");
    struct Case
    {
        const char *what;
        QString text;
        QStringList values;
    };
    // In the row up to ">", b.html's keyword stands at name.size() + 13: 9 for "<img src=", then
    // the name, 1 for ">" and 3 for "<a ", so 167. The far src stands at 130: 9 for "<img xsrc",
    // 120 blanks and the blank before src.
    const std::vector<Case> cases = {
        {"double quotes", "<img src=\"" + name + "\" alt=x>", {name + "@5"}},
        {"single quotes", "<img src='" + name + " x' alt=x>", {name + " x@5"}},
        {"no quotes", "<img src=" + name + " alt=x>", {name + "@5"}},
        {"no quotes up to >", "<img src=" + name + "><a href=b.html>",
         {name + "@5", "b.html@" + QString::number(name.size() + 13)}},
        {"quotes that the text ends", "<img src=\"" + name, {name + "@5"}},
        // The name is still sought within the 100 characters from two before its keyword.
        {"a name behind the keyword's window is read at its own keyword",
         "<img xsrc" + QString(120, u' ') + " src=far.gif>", {"@6", "far.gif@130"}},
        // Blanks may stand before the "=", however many, as a browser reads them.
        {"an equals sign far behind a name gives it its value", "<img src" + QString(120, u' ') + "=x.gif>",
         {"x.gif@5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every row uses the page tools' reading with its defaults.
        EXPECT_EQ(ReadAll(c.text, WindowReading()), c.values);
    }
}

TEST(ReadReferencesTest, TheCallerEndsTheReading)
{
    QStringList read;
    // The callback returns false after the first value, so the second link is never read.
    ReadReferences(QStringLiteral("<a href=a.html><a href=b.html>"), WindowReading(), [&](const ReadReference &reference) {
        read << reference.Value;
        return false;
    });
    EXPECT_EQ(read, QStringList{"a.html"});
}

// FromTextStart sets no BaseFolder, so the callback is never called even though a.gif exists in
// the site.
TEST_F(ReferenceScannerTest, WithoutAFolderNothingIsResolved)
{
    ReferenceScanSettings settings = FromTextStart();
    int found = 0;
    ScanReferences(QStringLiteral("<IMG SRC=a.gif>"), settings, [&](const FoundReference &) {
        ++found;
        return true;
    });
    EXPECT_EQ(found, 0);
}

TEST_F(ReferenceScannerTest, TheCallerEndsTheScan)
{
    ReferenceScanSettings settings = FromTextStart();
    settings.BaseFolder = site.Path();
    QStringList seen;
    // Returning false after a.gif stops the scan before tlo.gif is reported.
    ScanReferences(QStringLiteral("<IMG SRC=a.gif><IMG SRC=tlo.gif>"), settings, [&](const FoundReference &reference) {
        seen << reference.Value;
        return false;
    });
    EXPECT_EQ(seen, QStringList{"a.gif"});
}

TEST_F(ReferenceScannerTest, ResolvesExactPathsFirstAndThenByLetterCase)
{
    // Two names in one folder that differ only in letter case.
    ASSERT_TRUE(site.Write(QStringLiteral("dwa/A.gif"), "1"));
    ASSERT_TRUE(site.Write(QStringLiteral("dwa/a.gif"), "2"));
    struct Case
    {
        QString reference;
        QString expected;   // below the site folder; "" for none
    };
    // An exact match comes first, so "dwa/A.gif" and "dwa\\a.gif" each reach their own file.
    // "DWA/a.GIF" matches neither exactly and gets dwa/A.gif. "img/../a.gif" is kept as written,
    // and folders, missing files and an empty reference give nothing.
    const std::vector<Case> cases = {
        {"dwa/A.gif", "dwa/A.gif"},
        {"dwa\\a.gif", "dwa/a.gif"},
        {"DWA/a.GIF", "dwa/A.gif"},
        {"img/../a.gif", "img/../a.gif"},
        {"IMG/../A.GIF", "img/../a.gif"},
        {"img", ""},
        {"img/", ""},
        {"brak/b.png", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        const QString found = ResolveLocalFile(site.Path(), c.reference);
        // An empty result becomes a null string so that it compares equal to the table's "".
        EXPECT_EQ(found.isEmpty() ? QString() : found.mid(site.Path().size()), c.expected);
    }
}

} // namespace
