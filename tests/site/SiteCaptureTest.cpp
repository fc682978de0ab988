// The rules of copying a site: the base address, the start page's name, the links a page
// queues, where each file is written and how it is counted.

#include "site/ReferenceScanner.h"
#include "site/SiteCapture.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The list of extensions to copy that most rules below use, entries split by ";". The tests show
// its matching is loose: "x.ht" and "y.av" pass it, and a name without any "." passes it as well.
// ".png" and ".php" are not in it, so a link of either kind is not copied under these rules.
const QString CaptureDefaultList = QStringLiteral(".html;.htm;.asp;.class;.gif;.jpg;.java;.txt;.mid");

TEST(SiteCaptureRulesTest, TheBaseAddressIsTheStartPagesFolder)
{
    // One typed start address with the base address it must give.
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
        // A fragment or a query is no folder, whatever separators it holds.
        {orvtest::U("http://host/dir/żaba.html#rozdział-2"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host/dir/page.html#a/b"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host/dir/#x/y"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host/dir/p.asp?x=a/b#c/d"), QStringLiteral("http://host/dir/")},
        {QStringLiteral("http://host#x/y"), QStringLiteral("http://host/")},
        {QStringLiteral("host?x=a\\b"), QStringLiteral("http://host/")},
    };
    // Each case runs on its own, and the trace names its start address, so a failure points to the
    // input that broke.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        EXPECT_EQ(CaptureBaseAddress(c.start), c.base);
    }
}

// CaptureStartPageName picks the file the start page is written to. It gets the address as typed
// and the address the fetch completed at; an empty completed address is read as the typed one.
// Only a last segment is ever taken, so "x\..\..\evil" comes out as "evil" and no folder is named.
// A folder or a dot segment gives "index.html".
TEST(SiteCaptureRulesTest, TheStartPagesNameStaysAFileOfTheTarget)
{
    // The typed start address, the address the fetch completed at, and the name expected in the
    // target folder.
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
        // Typed with escapes, as an address bar copies it: named as a link to it names its file.
        {QStringLiteral("http://host/%C5%BCaba.html"), QStringLiteral("http://host/%C5%BCaba.html"),
         orvtest::U("żaba.html")},
        {QStringLiteral("http://host/c%23d.asp?x=%20"), QString(), QStringLiteral("c#d.asp?x=%20")},
        {QStringLiteral("http://host/a%2Fb.html"), QString(), QStringLiteral("a%2Fb.html")},
        {QStringLiteral("http://host/%2e%2E"), QString(), QStringLiteral("index.html")},
        // The fragment stays with the browser: it names no file, nor does it make a folder's
        // address one of a file.
        {orvtest::U("http://host/dir/żaba.html#rozdział-2"), QString(), orvtest::U("żaba.html")},
        {orvtest::U("http://host/dir/żaba.html#rozdział-2"), orvtest::U("http://host/dir/żaba.html#rozdział-2"),
         orvtest::U("żaba.html")},
        {orvtest::U("http://host/dir/żaba.html#rozdział-2"), QStringLiteral("http://host/dir/%C5%BCaba.html"),
         orvtest::U("żaba.html")},
        {QStringLiteral("http://host/dir/a.html#x/y.gif"), QString(), QStringLiteral("a.html")},
        {QStringLiteral("http://host/dir/p.asp?x=1#part"), QString(), QStringLiteral("p.asp?x=1")},
        {QStringLiteral("http://host/dir/#x"), QStringLiteral("http://host/dir/#x"), QStringLiteral("index.html")},
        {QStringLiteral("http://host/dir/#x/y.html"), QStringLiteral("http://host/dir/welcome.htm"),
         QStringLiteral("index.html")},
        {QStringLiteral("http://host#x"), QStringLiteral("http://host/"), QStringLiteral("index.html")},
    };
    // The trace shows both addresses, since the same typed address appears with several completed
    // ones.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.start + QStringLiteral(" -> ") + c.completed).toStdString());
        EXPECT_EQ(CaptureStartPageName(c.start, c.completed), c.name);
    }
}

// Where a link leads, as the page writes it, read as a browser reads it in the page that holds it.
TEST(SiteCaptureRulesTest, ALinkIsReadAgainstItsPage)
{
    // One link, the page that holds it, and what CaptureLinkItem must give. The expected item is a
    // path relative to the base address, or nullopt when the link is not copied.
    struct Case
    {
        QString page;   // the address of the page holding the link
        QString link;
        // nullopt marks a link that is never queued: one above the base, on another scheme, host
        // or port, a fragment only, empty, a folder, or holding a NUL character.
        std::optional<QString> item;
    };
    // The base folder every item is measured from. "start" and "inSub" are pages at two depths
    // below it, so relative links can be traced from each.
    const QString base = QStringLiteral("http://host/dir/");
    const QString start = QStringLiteral("http://host/dir/index.html");
    const QString inSub = QStringLiteral("http://host/dir/sub/a.html");
    // A few worked cases. From "inSub", "../x.html" climbs from "dir/sub/" to "dir/" and gives
    // "x.html", but "../../up.html" climbs above the base and gives nullopt. From "start",
    // "%2e%2e/pic.gif" gives nullopt because escaped dots count as "..". "%%41.gif" gives
    // "%A.gif": the first "%" escapes nothing, and "%41" is read.
    const QList<Case> cases = {
        {start, QStringLiteral("b.html"), QStringLiteral("b.html")},
        {start, QStringLiteral("sub/y.html#frag"), QStringLiteral("sub/y.html")},
        {start, QStringLiteral("./page.html"), QStringLiteral("page.html")},
        {start, QStringLiteral("dist.authors.html"), QStringLiteral("dist.authors.html")},
        {start, QStringLiteral("p.asp?x=1#part"), QStringLiteral("p.asp?x=1")},
        {start, QStringLiteral("sub\\b.html"), QStringLiteral("sub/b.html")},
        {start, QStringLiteral("a b.html"), QStringLiteral("a b.html")},
        {start, QStringLiteral("a%20b.html"), QStringLiteral("a b.html")},
        {start, QStringLiteral("%C5%BC%C3%B3%C5%82w.html"), QStringLiteral("\u017C\u00F3\u0142w.html")},
        {start, QStringLiteral("a%2Fb.html"), QStringLiteral("a%2Fb.html")},
        {start, QStringLiteral("a%23b.html"), QStringLiteral("a#b.html")},
        {start, QStringLiteral("100%25.html"), QStringLiteral("100%.html")},
        {start, QStringLiteral("%2e%2e/pic.gif"), std::nullopt},
        {start, QStringLiteral("sub/%2E%2e/%2e./up.html"), std::nullopt},
        // A "%" that escapes nothing is itself; the escapes beside it are read all the same, and
        // neither climbs out of the folder.
        {start, QStringLiteral("100%-%C5%BC.gif"), orvtest::U("100%-ż.gif")},
        {start, QStringLiteral("50%+c%23d.gif"), QStringLiteral("50%+c#d.gif")},
        {start, QStringLiteral("%%41.gif"), QStringLiteral("%A.gif")},
        {start, QStringLiteral("http://host/dir/sub/../100%-%C5%BC.gif?x=1"), orvtest::U("100%-ż.gif?x=1")},
        {start, QStringLiteral("%2e%2e/100%-%C5%BC.gif"), std::nullopt},
        {start, QStringLiteral("sub/%2e%2E/%2e%2e/50%.gif"), std::nullopt},
        {start, QStringLiteral("a%/%2e%2e/%2e%2e/b.gif"), std::nullopt},
        {start, QStringLiteral("100%/a%2Fb.gif"), QStringLiteral("100%/a%2Fb.gif")},
        {inSub, QStringLiteral("%2e%2e/50%+c%23d.gif"), QStringLiteral("50%+c#d.gif")},
        {start, QStringLiteral("../pic.gif"), std::nullopt},
        {start, QStringLiteral("/dir/r.html"), QStringLiteral("r.html")},
        {start, QStringLiteral("/other.html"), std::nullopt},
        {start, QStringLiteral("//host/dir/z.html"), QStringLiteral("z.html")},
        {start, QStringLiteral("//other/dir/z.html"), std::nullopt},
        {start, QStringLiteral("http://host/dir/sub/x.html"), QStringLiteral("sub/x.html")},
        {start, QStringLiteral("HTTP://HOST:80/dir/x.html"), QStringLiteral("x.html")},
        {start, QStringLiteral("http://host/dir/../../y.html"), std::nullopt},
        {start, QStringLiteral("http://host:8080/dir/x.html"), std::nullopt},
        {start, QStringLiteral("https://host/dir/x.html"), std::nullopt},
        {start, QStringLiteral("http://other/dir/x.html"), std::nullopt},
        {start, QStringLiteral("www.host/dir/x.html"), std::nullopt},
        {start, QStringLiteral("mailto:a@host"), std::nullopt},
        {start, QStringLiteral("javascript:go('x.html')"), std::nullopt},
        {start, QStringLiteral("#top"), std::nullopt},
        {start, QStringLiteral(""), std::nullopt},
        {start, QStringLiteral("sub/"), std::nullopt},
        {start, QStringLiteral("index.html") + QChar(0) + QStringLiteral(".gif"), std::nullopt},
        {inSub, QStringLiteral("b.html"), QStringLiteral("sub/b.html")},
        {inSub, QStringLiteral("../x.html"), QStringLiteral("x.html")},
        {inSub, QStringLiteral("y.html#frag"), QStringLiteral("sub/y.html")},
        {inSub, QStringLiteral("deeper/c.html"), QStringLiteral("sub/deeper/c.html")},
        {inSub, QStringLiteral("../../up.html"), std::nullopt},
        {inSub, QStringLiteral("/dir/r.html"), QStringLiteral("r.html")},
        {inSub, QStringLiteral(".."), std::nullopt},
        {QStringLiteral("http://host\\dir\\sub\\a.html"), QStringLiteral("b.html"), QStringLiteral("sub/b.html")},
        // A page of the folder address itself: its links lie in that folder.
        {base, QStringLiteral("b.html"), QStringLiteral("b.html")},
        {QStringLiteral("http://host"), QStringLiteral("b.html"), std::nullopt},
    };
    // The trace joins the page and the link, since the same link text appears under both pages.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.page + QStringLiteral(" : ") + c.link).toStdString());
        // LinkAsRead runs first, as it would on a value taken from a page, so backslashes and the
        // raw link text are read as a browser reads them before CaptureLinkItem measures the link
        // against the base.
        EXPECT_EQ(CaptureLinkItem(LinkAsRead(c.link), {base, CaptureDefaultList, c.page}), c.item);
    }
    // The base address of a host's root.
    EXPECT_EQ(CaptureLinkItem(QStringLiteral("b.html"), {QStringLiteral("http://host/"), CaptureDefaultList,
                                                         QStringLiteral("http://host")}),
              QStringLiteral("b.html"));
    // A base address whose folder holds a "%" that escapes nothing beside an escape: one folder
    // however a link writes it.
    const CaptureLinkRules percentFolder{QStringLiteral("http://host/%C5%BC%/"), CaptureDefaultList,
                                         QStringLiteral("http://host/%C5%BC%/index.html")};
    // The base folder is "ż%" written with a "%" that escapes nothing. A link that writes the
    // folder decoded lands in it, and "a%23b" in the file name is still read as "a#b".
    EXPECT_EQ(CaptureLinkItem(orvtest::U("http://host/ż%/a%23b.gif"), percentFolder), QStringLiteral("a#b.gif"));
    // "%25" decodes to "%", so this absolute path names the same "ż%" folder as the base, and the
    // item is just "c.gif".
    EXPECT_EQ(CaptureLinkItem(QStringLiteral("/%C5%BC%25/c.gif"), percentFolder), QStringLiteral("c.gif"));
    // From the page in "ż%/", ".." climbs to the host root and the path comes straight back into
    // the base folder, so the link stays inside it.
    EXPECT_EQ(CaptureLinkItem(QStringLiteral("../%C5%BC%/d.gif"), percentFolder), QStringLiteral("d.gif"));
    // Escaped dots climb out of the "ż%" folder to the root, which is above the base, so the link
    // is not copied.
    EXPECT_EQ(CaptureLinkItem(QStringLiteral("%2e%2e/e.gif"), percentFolder), std::nullopt);
}

// A link is fetched as a browser asks for it, by the one encoding the link check uses too: its
// escapes and characters as written, what a browser escapes escaped.
TEST(SiteCaptureRulesTest, APathIsFetchedWithItsEscapes)
{
    // A link, already read from its page, and the full address it must be fetched from.
    struct Case
    {
        QString link;     // as read
        QString request;
    };
    // The cases show the encoding. Escapes as written stay as they are ("a%41" is not decoded to
    // "a"), a lone "%" stays, spaces and non-ASCII letters are escaped as UTF-8, and dot segments,
    // escaped ones included, are removed. In the path "{", "}" and "`" are escaped while "'", "|"
    // and "^" are not. In a query "'" and space are escaped, but "{|}" is kept.
    const QList<Case> cases = {
        {QStringLiteral("sub/a b.html"), QStringLiteral("http://host/dir/sub/a%20b.html")},
        {orvtest::U("żółw.html"), QStringLiteral("http://host/dir/%C5%BC%C3%B3%C5%82w.html")},
        {QStringLiteral("%C5%BC%C3%B3%C5%82w.html"), QStringLiteral("http://host/dir/%C5%BC%C3%B3%C5%82w.html")},
        {QStringLiteral("a%2Fb.html"), QStringLiteral("http://host/dir/a%2Fb.html")},
        {QStringLiteral("100%25.html"), QStringLiteral("http://host/dir/100%25.html")},
        {QStringLiteral("100%.html"), QStringLiteral("http://host/dir/100%.html")},
        {QStringLiteral("100%-%C5%BC.gif"), QStringLiteral("http://host/dir/100%-%C5%BC.gif")},
        {orvtest::U("100%-ż.gif"), QStringLiteral("http://host/dir/100%-%C5%BC.gif")},
        {QStringLiteral("50%+c%23d.gif"), QStringLiteral("http://host/dir/50%+c%23d.gif")},
        {QStringLiteral("sub/%2e%2e/100%-%C5%BC.gif"), QStringLiteral("http://host/dir/100%-%C5%BC.gif")},
        {QStringLiteral("a%41.html"), QStringLiteral("http://host/dir/a%41.html")},
        {QStringLiteral("x'y{z}|^`.html"), QStringLiteral("http://host/dir/x'y%7Bz%7D|^%60.html")},
        {QStringLiteral("p.asp?x=1"), QStringLiteral("http://host/dir/p.asp?x=1")},
        {QStringLiteral("p?x='a b'{|}%41&y=%"), QStringLiteral("http://host/dir/p?x=%27a%20b%27{|}%41&y=%")},
        {QStringLiteral("../dir/sub/./c.html#part"), QStringLiteral("http://host/dir/sub/c.html")},
        {QStringLiteral("sub/%2e%2e/d.html"), QStringLiteral("http://host/dir/d.html")},
        {QStringLiteral("sub/%2E/e.html"), QStringLiteral("http://host/dir/sub/e.html")},
        {QStringLiteral("http://host/dir/f%41.html"), QStringLiteral("http://host/dir/f%41.html")},
        {QStringLiteral("/dir/g h.html"), QStringLiteral("http://host/dir/g%20h.html")},
        {QStringLiteral("#top"), QString()},
    };
    // The links are resolved from the base folder's own index page.
    const CaptureLinkRules rules{QStringLiteral("http://host/dir/"), CaptureDefaultList,
                                 QStringLiteral("http://host/dir/index.html")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // A fragment never reaches the request. A link that is only a fragment, "#top", gives an
        // empty address, so nothing is fetched.
        EXPECT_EQ(CaptureRequestAddress(c.link, rules), c.request);
    }
}

// A file is written under the name its link opens in the copy: the escapes of its address
// decoded as every tool that reads the copy's pages decodes them (LinkFilePath), but for those
// that would make a folder or a control character of the name, which stay escaped.
TEST(SiteCaptureRulesTest, AFileIsWrittenUnderTheNameItsLinkOpens)
{
    // A link read in the page at the base, and the file name it must produce in the target folder.
    struct Case
    {
        QString link;   // as read, in the page at the base address
        QString file;   // in the target folder
    };
    // Control characters stay escaped: "%00" to "%1F", "%7F", and the two-byte "%C2%85". So do "/"
    // and "\" written as escapes. Escapes that are kept come out in capitals, so "a%2fb" becomes
    // "a%2Fb". A link written decoded ("x{y}.gif") and one written escaped ("x%7By%7D.gif") give
    // the same file.
    const QList<Case> cases = {
        {QStringLiteral("c%23d.gif"), QStringLiteral("c#d.gif")},
        {QStringLiteral("a%25b.gif"), QStringLiteral("a%b.gif")},
        {QStringLiteral("100%.gif"), QStringLiteral("100%.gif")},
        // A "%" that escapes nothing beside one that does.
        {QStringLiteral("100%-%C5%BC.gif"), orvtest::U("100%-ż.gif")},
        {QStringLiteral("50%+c%23d.gif"), QStringLiteral("50%+c#d.gif")},
        {QStringLiteral("%%41%4.gif"), QStringLiteral("%A%4.gif")},
        {QStringLiteral("100%/%C5%BC%23.gif"), orvtest::U("100%/ż#.gif")},
        {QStringLiteral("x%7By%7D.gif"), QStringLiteral("x{y}.gif")},
        {QStringLiteral("x{y}.gif"), QStringLiteral("x{y}.gif")},
        {QStringLiteral("p%7cq.gif"), QStringLiteral("p|q.gif")},
        {QStringLiteral("l%3Cg%3E.gif"), QStringLiteral("l<g>.gif")},
        {QStringLiteral("q%3Fr.gif"), QStringLiteral("q?r.gif")},
        {QStringLiteral("a%20b.gif"), QStringLiteral("a b.gif")},
        {QStringLiteral("%C5%BC%C3%B3%C5%82w.png"), orvtest::U("żółw.png")},
        {orvtest::U("żółw.png"), orvtest::U("żółw.png")},
        {QStringLiteral("d%C5%BC/e%23.gif"), orvtest::U("dż/e#.gif")},
        // Kept escaped, in capitals.
        {QStringLiteral("a%2fb.gif"), QStringLiteral("a%2Fb.gif")},
        {QStringLiteral("a%5Cb.gif"), QStringLiteral("a%5Cb.gif")},
        {QStringLiteral("sub%2F..%2F..%2Fx.gif"), QStringLiteral("sub%2F..%2F..%2Fx.gif")},
        {QStringLiteral("n%00.gif"), QStringLiteral("n%00.gif")},
        {QStringLiteral("c%01.gif"), QStringLiteral("c%01.gif")},
        {QStringLiteral("c%1f%7F.gif"), QStringLiteral("c%1F%7F.gif")},
        {QStringLiteral("c%C2%85.gif"), QStringLiteral("c%C2%85.gif")},
        // Bytes that are no UTF-8 stay escaped; a sound letter beside them is read.
        {QStringLiteral("%FF%C5%BC.gif"), orvtest::U("%FFż.gif")},
        {QStringLiteral("%C5.gif"), QStringLiteral("%C5.gif")},
        {QStringLiteral("%C0%AF.gif"), QStringLiteral("%C0%AF.gif")},
        {QStringLiteral("%ED%A0%80.gif"), QStringLiteral("%ED%A0%80.gif")},
    };
    // The same rules and page as the request test, so both tests measure links against one base.
    const CaptureLinkRules rules{QStringLiteral("http://host/dir/"), CaptureDefaultList,
                                 QStringLiteral("http://host/dir/index.html")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const std::optional<QString> item = CaptureLinkItem(c.link, rules);
        // An ASSERT inside the loop ends the whole test at the first link that is not queued.
        // Every case here is meant to be copied.
        ASSERT_TRUE(item.has_value());
        // Two paths must agree. CaptureLocalPath names the file the capture writes, and
        // LinkFilePath names the file that tools reading the copy will look for. If they differed,
        // the copy's pages would link to files that were never written.
        EXPECT_EQ(CaptureLocalPath(*item), c.file);
        EXPECT_EQ(LinkFilePath(c.link), c.file);
    }
}

// Where a file that its server redirected is copied to: the name it has where it ended, as a
// link there would be copied, or nothing.
TEST(SiteCaptureRulesTest, ARedirectedFileIsNamedWhereItEnded)
{
    // A base on a non-default port and an empty page address. Only the final address after the
    // server's redirects decides the item here.
    const CaptureLinkRules rules{QStringLiteral("http://host:8080/site/"), CaptureDefaultList, QString()};
    const struct
    {
        // The address the server's redirects ended at, and the item it must map to, or nullopt.
        QString finalAddress;
        std::optional<QString> item;
    } cases[] = {
        {QStringLiteral("http://host:8080/site/page.html"), QStringLiteral("page.html")},
        {QStringLiteral("http://HOST:8080/site/sub/p%C5%BC.html#part"), orvtest::U("sub/pż.html")},
        // A folder stands for its default page.
        {QStringLiteral("http://host:8080/site/docs/"), QStringLiteral("docs/index.html")},
        {QStringLiteral("http://host:8080/site/"), QStringLiteral("index.html")},
        // A query the server added names no other file: the page is the file of its path.
        {QStringLiteral("http://host:8080/site/o-nas.html?lang=pl"), QStringLiteral("o-nas.html")},
        {QStringLiteral("http://host:8080/site/docs/?x=1"), QStringLiteral("docs/index.html")},
        {QStringLiteral("http://host:8080/site/sklep.html?PHPSESSID=0f3a9&next=/../x.html#top"),
         QStringLiteral("sklep.html")},
        // Where a link is not copied: above the folder, another server, a kind not in the list.
        {QStringLiteral("http://host:8080/site/page.php?PHPSESSID=0f3a9"), std::nullopt},
        {QStringLiteral("http://host:8080/other/page.html"), std::nullopt},
        {QStringLiteral("http://host:8081/site/page.html"), std::nullopt},
        {QStringLiteral("https://host:8080/site/page.html"), std::nullopt},
        {QStringLiteral("http://example.org:8080/site/page.html"), std::nullopt},
        {QStringLiteral("http://host:8080/site/arch.zip"), std::nullopt},
    };
    // CaptureRedirectedItem measures the final address against the base as a link would be
    // measured. The host is matched without case, a fragment and any query are dropped, escapes
    // are decoded ("p%C5%BC" becomes "pż"), and a folder becomes its "index.html". The port, the
    // scheme and the extension list must still match, so ".../page.php?PHPSESSID=..." gives
    // nullopt once its query is dropped.
    for (const auto &c : cases)
        EXPECT_EQ(CaptureRedirectedItem(c.finalAddress, rules), c.item) << c.finalAddress.toStdString();
}

// How a file its server sent on within the server is copied: under its link's name, of the kind
// of file where it ended; a folder named without its "/" as that folder's page.
TEST(SiteCaptureRulesTest, ARedirectedFileKeepsItsLinksName)
{
    // The same base as the test above. Here the item the link named is kept, and only its kind
    // comes from where the redirect ended.
    const CaptureLinkRules rules{QStringLiteral("http://host:8080/site/"), CaptureDefaultList, QString()};
    const struct
    {
        // The link's own item, the final address, the path written in the copy, and the extension
        // that decides the file's kind.
        QString item;
        QString finalAddress;
        QString written;
        // kindExt comes from the final address's file, with query and fragment dropped, and a
        // folder counts as "html". So "redir-local" counts as a page and "r.html" that ended at a
        // zip counts as "zip". This holds even when the final address is outside the base or not
        // in the list.
        QString kindExt;
    } cases[] = {
        {QStringLiteral("r-a.html"), QStringLiteral("http://host:8080/site/q.html"), QStringLiteral("r-a.html"),
         QStringLiteral("html")},
        {QStringLiteral("r-b.html"), QStringLiteral("http://host:8080/site/katalog/"), QStringLiteral("r-b.html"),
         QStringLiteral("html")},
        {QStringLiteral("redir-local"), QStringLiteral("http://host:8080/site/page.html?lang=pl#top"),
         QStringLiteral("redir-local"), QStringLiteral("html")},
        {QStringLiteral("sub/logo"), QStringLiteral("http://host:8080/site/img/logo.gif"), QStringLiteral("sub/logo"),
         QStringLiteral("gif")},
        {QStringLiteral("r.html"), QStringLiteral("http://host:8080/cennik.zip"), QStringLiteral("r.html"),
         QStringLiteral("zip")},
        {QStringLiteral("sklep"), QStringLiteral("http://host:8080/site/sklep.php?PHPSESSID=0f3a9"),
         QStringLiteral("sklep"), QStringLiteral("php")},
        // A folder named without its "/": its page, named as the start page of a folder is.
        {QStringLiteral("docs"), QStringLiteral("http://host:8080/site/docs/"), QStringLiteral("docs/index.html"),
         QStringLiteral("html")},
        {QStringLiteral("a/docs?x=1"), QStringLiteral("http://host:8080/site/a/docs/?x=1"),
         QStringLiteral("a/docs/index.html"), QStringLiteral("html")},
        // Another folder than the link's own is no folder the link names.
        {QStringLiteral("docs"), QStringLiteral("http://host:8080/site/dokumenty/"), QStringLiteral("docs"),
         QStringLiteral("html")},
        {QStringLiteral("docs"), QStringLiteral("http://host:8080/docs/"), QStringLiteral("docs"),
         QStringLiteral("html")},
    };
    for (const auto &c : cases) {
        // The written item is the link's own unless the final address is that very item's folder
        // with a "/". Then it becomes "<item>/index.html" and the item's query is dropped, as
        // "a/docs?x=1" gives "a/docs/index.html". A folder of another name ("dokumenty/") leaves
        // "docs" as written.
        const CaptureLanding landing = CaptureRedirectLanding(c.item, c.finalAddress, rules);
        EXPECT_EQ(landing.item, c.written) << c.finalAddress.toStdString();
        EXPECT_EQ(landing.kindExt, c.kindExt) << c.finalAddress.toStdString();
    }
}

// The links of a page kept under its link's name in another folder than it ended in lead from
// the copy's page to the files they name on the server; the rest stay as written.
TEST(SiteCaptureRulesTest, APageKeptUnderItsLinksNameLeadsWhereItsLinksLed)
{
    // CaptureLinksFromLinkName rewrites a page that is stored at "pageLocal" but was served from
    // the final address. Each relative link is resolved on the server and rewritten relative to
    // "pageLocal". So from "r-b.html" at the base, "a.html#x" served in "katalog/" becomes
    // "katalog/a.html#x".
    const QString base = QStringLiteral("http://host/site/");
    const struct
    {
        // The case name, the page's place in the copy, the address it ended at, the page's text,
        // and the text expected after rewriting.
        const char *name;
        QString pageLocal;
        QString finalAddress;
        QString page;
        // Worked examples from the cases below. Served as "site/q.html" but kept at
        // "sub/deep/r.html", "b.html" becomes "../../b.html". From "katalog/", "../q.html" lands
        // at "site/q.html" and is kept as "q.html". Rewritten names are escaped: "a&amp;b.html"
        // becomes "k/a%26b.html", while "x:y.html" is left alone.
        QString kept;
    } cases[] = {
        {"into the folder it ended in", QStringLiteral("r-b.html"), QStringLiteral("http://host/site/katalog/"),
         QStringLiteral("<a href=\"a.html#x\">a</a><img src='obraz.gif'><a href=./b%20c.html>b</a>"),
         QStringLiteral("<a href=\"katalog/a.html#x\">a</a><img src='katalog/obraz.gif'><a href=katalog/b%20c.html>b</a>")},
        {"up from a sub-folder", QStringLiteral("sub/deep/r.html"), QStringLiteral("http://host/site/q.html"),
         QStringLiteral("<a href=\"b.html\">b</a> <a href=\"img/x.gif\">x</a>"),
         QStringLiteral("<a href=\"../../b.html\">b</a> <a href=\"../../img/x.gif\">x</a>")},
        {"a \"..\" the server's root takes no further", QStringLiteral("r-b.html"),
         QStringLiteral("http://host/site/katalog/"), QStringLiteral("<a href=\"../q.html\">q</a>"),
         QStringLiteral("<a href=\"q.html\">q</a>")},
        {"names the file escaped", QStringLiteral("r.html"), QStringLiteral("http://host/site/k/p.html"),
         QStringLiteral("<a href=\"c%23d.html\">c</a> <a href=\"a&amp;b.html\">a</a> <a href=x:y.html>x</a>"
                        " <a href=\"%C5%BC%20%25.html\">z</a> <a href=href>h</a>"),
         QStringLiteral("<a href=\"k/c%23d.html\">c</a> <a href=\"k/a%26b.html\">a</a> <a href=x:y.html>x</a>"
                        " <a href=\"k/%C5%BC%20%25.html\">z</a> <a href=k/href>h</a>")},
        {"left as written", QStringLiteral("r-b.html"), QStringLiteral("http://host/site/katalog/"),
         QStringLiteral("<a href=\"#top\">t</a> <a href=\"/site/x.html\">x</a> <a href=\"http://host/site/y.html\">y</a>"
                        " <a href=\"k.php\">k</a> <a href=\"../../poza.html\">p</a> <a href=\"\xc5\xbc.html\">z</a>"),
         QStringLiteral("<a href=\"#top\">t</a> <a href=\"/site/x.html\">x</a> <a href=\"http://host/site/y.html\">y</a>"
                        " <a href=\"k.php\">k</a> <a href=\"../../poza.html\">p</a> <a href=\"\xc5\xbc.html\">z</a>")},
        // In the folder it ended in a link reads as on the server, but for one through the folder
        // above the base address, which the copy has not.
        {"the same folder", QStringLiteral("r-a.html"), QStringLiteral("http://host/site/q.html?lang=pl"),
         QStringLiteral("<a href=\"b.html\">b</a> <a href=\"../site/b.html\">b</a>"),
         QStringLiteral("<a href=\"b.html\">b</a> <a href=\"b.html\">b</a>")},
    };
    // The name is printed on failure, because the cases are an unnamed struct array.
    for (const auto &c : cases)
        EXPECT_EQ(CaptureLinksFromLinkName(c.page, c.pageLocal, {base, CaptureDefaultList, c.finalAddress}), c.kept)
            << c.name;
}

// A link to a file the copy keeps under another name ("docs", a folder, as "docs/index.html")
// leads to that file from every page of the copy, its query and fragment kept; nothing else of
// the page changes.
TEST(SiteCaptureRulesTest, ALinkToAFileKeptUnderAnotherNameLeadsToIt)
{
    // Maps an item as a link names it to the file it was written as. A link with a query,
    // "docs?v=2", is its own key, and a key with a space is matched by a link that escapes it.
    const QHash<QString, QString> moved = {{QStringLiteral("docs"), QStringLiteral("docs/index.html")},
                                           {QStringLiteral("docs?v=2"), QStringLiteral("docs/index.html")},
                                           {QStringLiteral("a/b c"), QStringLiteral("a/b c/index.html")}};
    const struct
    {
        // The case name, the page's place in the copy, its text, and the text expected.
        const char *name;
        QString pageLocal;
        QString page;
        QString kept;
    } cases[] = {
        {"from its folder's page", QStringLiteral("index.html"),
         QStringLiteral("<a href=\"docs\">d</a> <a href=docs#spis>s</a> <A HREF='./docs'>d</A> <a href=\"docs?v=2#x\">v</a>"),
         QStringLiteral("<a href=\"docs/index.html\">d</a> <a href=docs/index.html#spis>s</a>"
                        " <A HREF='docs/index.html'>d</A> <a href=\"docs/index.html?v=2#x\">v</a>")},
        {"from another folder", QStringLiteral("sub/deep/p.html"),
         QStringLiteral("<a href=\"../../docs\">d</a> <a href=\"../../a/b%20c#x\">b</a>"),
         QStringLiteral("<a href=\"../../docs/index.html\">d</a> <a href=\"../../a/b%20c/index.html#x\">b</a>")},
        {"from inside the folder", QStringLiteral("docs/index.html"), QStringLiteral("<a href=\"../docs\">d</a>"),
         QStringLiteral("<a href=\"index.html\">d</a>")},
        {"a page named with a query", QStringLiteral("p.asp?x=1"), QStringLiteral("<a href=\"docs\">d</a>"),
         QStringLiteral("<a href=\"docs/index.html\">d</a>")},
        // Only what a browser opening the copy takes for the moved name.
        {"left as written", QStringLiteral("sub/p.html"),
         QStringLiteral("<a href=\"docs\">d</a> <a href=\"docs/\">d</a> <a href=\"/docs\">d</a>"
                        " <a href=\"http://host/docs\">d</a> <a href=\"../docs?v=3\">d</a> <a href=\"../docs.html\">d</a>"
                        " <a href=\"#docs\">d</a> <img src=\"../docs\xc5\xbc\">"),
         QStringLiteral("<a href=\"docs\">d</a> <a href=\"docs/\">d</a> <a href=\"/docs\">d</a>"
                        " <a href=\"http://host/docs\">d</a> <a href=\"../docs?v=3\">d</a> <a href=\"../docs.html\">d</a>"
                        " <a href=\"#docs\">d</a> <img src=\"../docs\xc5\xbc\">")},
        // A browser takes the whole value for the link.
        {"a value that spells a keyword", QStringLiteral("index.html"), QStringLiteral("<a href=href=docs>d</a>"),
         QStringLiteral("<a href=href=docs>d</a>")},
    };
    // CaptureLinksToMovedFiles resolves each link from the folder of "pageLocal", as a browser
    // opening the copy would. Its query stays part of the key. A match is rewritten relative to
    // "pageLocal", with the query and fragment written back after it. From "docs/index.html",
    // "../docs" becomes just "index.html". From "sub/p.html", "docs" resolves to "sub/docs", which
    // is no key, so it is left.
    for (const auto &c : cases)
        EXPECT_EQ(CaptureLinksToMovedFiles(c.page, c.pageLocal, moved), c.kept) << c.name;
    // With an empty map no link can match, so the page comes back unchanged.
    EXPECT_EQ(CaptureLinksToMovedFiles(QStringLiteral("<a href=\"docs\">d</a>"), QStringLiteral("index.html"), {}),
              QStringLiteral("<a href=\"docs\">d</a>"));
}

// Both rewritings of a copy's links write a link's value where it stands, read from its own
// attribute as a browser reads it: a keyword inside another word or in the text before the tag,
// whose reading finds the attribute further on, changes no other attribute's value; a link
// written with character references keeps its query and fragment as written.
TEST(SiteCaptureRulesTest, ALinkIsRewrittenWhereItsValueStands)
{
    // Two keys, so a link written with a referenced "?" has a query key to match.
    const QHash<QString, QString> moved = {{QStringLiteral("docs"), QStringLiteral("docs/index.html")},
                                           {QStringLiteral("docs?v=2"), QStringLiteral("docs/index.html")}};
    const QString base = QStringLiteral("http://host/site/");
    // Selects which of the two rewriting functions a case runs through, so both are held to the
    // same rules on how attributes are read.
    enum class Rewriting { ToMovedFiles, FromLinkName };
    const struct
    {
        const char *name;
        Rewriting rewriting;
        QString page;
        // Each case gives the page text and the text expected after rewriting.
        QString kept;
    } cases[] = {
        {"a keyword inside a word before", Rewriting::ToMovedFiles,
         QStringLiteral("<a class=\"x-href\" data-x=\"docs\" href=\"docs\">d</a>"),
         QStringLiteral("<a class=\"x-href\" data-x=\"docs\" href=\"docs/index.html\">d</a>")},
        {"a keyword in the text before", Rewriting::ToMovedFiles,
         QStringLiteral("<p>zob. x-href</p> <a title=\"docs\" href=docs>d</a>"),
         QStringLiteral("<p>zob. x-href</p> <a title=\"docs\" href=docs/index.html>d</a>")},
        {"a keyword that reads a value beyond the next", Rewriting::ToMovedFiles,
         QStringLiteral("<img x-src=1 href=\"docs\" src=\"docs\">"),
         QStringLiteral("<img x-src=1 href=\"docs/index.html\" src=\"docs/index.html\">")},
        {"a character reference in the path", Rewriting::ToMovedFiles,
         QStringLiteral("<a href=\"d&#111;cs\">d</a> <a href='&#x64;ocs#spis'>s</a> <a href=\"docs#a&amp;b\">a</a>"),
         QStringLiteral("<a href=\"docs/index.html\">d</a> <a href='docs/index.html#spis'>s</a>"
                        " <a href=\"docs/index.html#a&amp;b\">a</a>")},
        {"a query and a fragment written as references", Rewriting::ToMovedFiles,
         QStringLiteral("<a href=\"docs&#35;x\">d</a> <a href=\"docs&num;x\">d</a> <a href=\"docs&quest;v=2\">d</a>"
                        " <a href=\"d&#111;cs&#35;x&quot;\">d</a>"),
         QStringLiteral("<a href=\"docs/index.html&#35;x\">d</a> <a href=\"docs/index.html&num;x\">d</a>"
                        " <a href=\"docs/index.html&quest;v=2\">d</a> <a href=\"docs/index.html&#35;x&quot;\">d</a>")},
        {"a page sent on: a keyword inside a word before", Rewriting::FromLinkName,
         QStringLiteral("<a class=\"x-href\" title=\"a.html\" href=\"a.html\">a</a>"),
         QStringLiteral("<a class=\"x-href\" title=\"a.html\" href=\"katalog/a.html\">a</a>")},
        {"a page sent on: a character reference in the path", Rewriting::FromLinkName,
         QStringLiteral("<a href=\"a&#46;html\">a</a> <a href=\"&#97;.html#x\">a</a> <a href=\"a.html&#35;x\">a</a>"),
         QStringLiteral("<a href=\"katalog/a.html\">a</a> <a href=\"katalog/a.html#x\">a</a>"
                        " <a href=\"katalog/a.html&#35;x\">a</a>")},
    };
    // Both rewritings run from "index.html" or "r-b.html" at the base. The FromLinkName pages were
    // served from "katalog/", so their rewritten links gain that folder.
    for (const auto &c : cases) {
        // A character reference in the path is decoded before matching, so "d&#111;cs" matches
        // "docs". A "#" or "?" written as a reference is not taken as the start of a fragment or
        // query: "docs&#35;x" becomes "docs/index.html&#35;x", with the reference kept as written
        // after the rewritten path.
        const QString kept = c.rewriting == Rewriting::ToMovedFiles
            ? CaptureLinksToMovedFiles(c.page, QStringLiteral("index.html"), moved)
            : CaptureLinksFromLinkName(c.page, QStringLiteral("r-b.html"),
                                       {base, CaptureDefaultList, QStringLiteral("http://host/site/katalog/")});
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

// CaptureLinksOfPage scans a page's text for href, src and background values. It returns the new
// items in page order and adds each of them to "queued". The page address is empty here, so links
// are read from the base folder.
TEST(SiteCaptureRulesTest, TheLinksOfAPage)
{
    struct Case
    {
        // A case name, the page text, the list of extensions to copy, and the items expected.
        const char *name;
        QString page;
        QString doCopy;
        QStringList links;
    };
    // Every case in this test uses this base address.
    const QString base = QStringLiteral("http://host/dir/");
    // In the query case, the whole text with its query must pass the list. "p.html?x=1" fails it.
    // "q.asp?x=a.html" passes, since the text ends in ".html". "?C=N;O=D" has no "." and passes. A
    // value is trimmed of blanks, and "d.html&#63;x=1" is read as "d.html?x=1", which fails the
    // list. A value over 100 characters is kept whole.
    const QList<Case> cases = {
        {"plain links in page order", QStringLiteral("<a href=\"b.html\"><img src=\"i/p.gif\"><body background=\"t.jpg\">"),
         CaptureDefaultList, {QStringLiteral("b.html"), QStringLiteral("i/p.gif"), QStringLiteral("t.jpg")}},
        {"values in single quotes", QStringLiteral("<img src='pic.gif'><a href='b c.html'><td background='t.jpg'>"),
         CaptureDefaultList, {QStringLiteral("pic.gif"), QStringLiteral("b c.html"), QStringLiteral("t.jpg")}},
        {"a line break before the name", QStringLiteral("<a\nhref=\"b.html\">b</a>, <a\r\nhref=\"c.html\">c</a>"),
         CaptureDefaultList, {QStringLiteral("b.html"), QStringLiteral("c.html")}},
        {"keywords without case", QStringLiteral("<A HREF=\"B.HTML\"><IMG SRC=\"img/PIC.JPG\">"), CaptureDefaultList,
         {QStringLiteral("B.HTML"), QStringLiteral("img/PIC.JPG")}},
        {"dots do not make an address", QStringLiteral("<img src=\"../pic.gif\"><a href=\"./page.html\"><a href=\"a.b.html\">"),
         CaptureDefaultList, {QStringLiteral("page.html"), QStringLiteral("a.b.html")}},
        {"an address is followed below the base address",
         QStringLiteral("<a href=\"http://host/dir/sub/x.html\"><a href=\"http://host/dir/../../y.html\">"
                        "<a href=\"http://other/dir/x.html\">"),
         CaptureDefaultList, {QStringLiteral("sub/x.html")}},
        {"a part of a page is the page", QStringLiteral("<a href=\"page.html#top\"><a href=\"#top\"><a href=\"page.html\">"),
         CaptureDefaultList, {QStringLiteral("page.html")}},
        {"extensions that are not in the list", QStringLiteral("<a href=\"p.asp?x=1\"><a href=\"z.zip\">"),
         CaptureDefaultList, {}},
        // What a server answers to a query is no file of the site: such a link is copied only
        // when its whole text, query and all, passes the list (one without a "." passes, as any
        // name without an extension does), and is then written under that text.
        {"a query is part of the extension",
         QStringLiteral("<a href=\"p.html?x=1\"><a href=\"index.html?lang=en\"><a href=\"?C=N;O=D\">"
                        "<a href=\"q.asp?x=a.html\"><a href=\"q.asp?x=a/b.zip\"><img src=\"p.gif?v=2\">"),
         CaptureDefaultList, {QStringLiteral("?C=N;O=D"), QStringLiteral("q.asp?x=a.html")}},
        {"a link as a browser reads it",
         QStringLiteral("<a href=\"sub\\b.html\"><a href=\"a&amp;b.html\"><img src=\"p&#46;gif\">"
                        "<a href=\" c.html \"><a href=\"d.html&#63;x=1\">"),
         CaptureDefaultList, {QStringLiteral("sub/b.html"), QStringLiteral("a&b.html"), QStringLiteral("p.gif"),
                              QStringLiteral("c.html")}},
        {"a value longer than 100 characters",
         QStringLiteral("<a href=\"") + QString(120, u'x') + QStringLiteral(".html\">"), CaptureDefaultList,
         {QString(120, u'x') + QStringLiteral(".html")}},
        {"part of a listed extension passes", QStringLiteral("<a href=\"x.ht\"><a href=\"y.av\">"), CaptureDefaultList,
         {QStringLiteral("x.ht"), QStringLiteral("y.av")}},
        // As a browser reads an attribute: blanks around its "=", and no value without one.
        {"blanks around the equals sign",
         QStringLiteral("<a href = \"sp.html\"><img src= 'p.gif'><a href =b.html><a\nhref\n=\n\"c.html\">"
                        "<a href\t=\td.html>"),
         CaptureDefaultList,
         {QStringLiteral("sp.html"), QStringLiteral("p.gif"), QStringLiteral("b.html"), QStringLiteral("c.html"),
          QStringLiteral("d.html")}},
        {"an attribute without value names nothing", QStringLiteral("<a href><a href title=\"x.html\"><a href=>"),
         CaptureDefaultList, {}},
        {"a quote inside a value without quotes is a character of it", QStringLiteral("<a href=it's.html>"),
         CaptureDefaultList, {QStringLiteral("it's.html")}},
        {"the same file is queued once", QStringLiteral("<a href=\"b.html\"><a href=\"b.html\"><a href=\"./b.html\">"),
         CaptureDefaultList, {QStringLiteral("b.html")}},
        {"a percent that escapes nothing, and the escapes beside it",
         orvtest::U("<img src=\"100%-%C5%BC.gif\"><img src=\"100%-ż.gif\"><img src=\"100%25-%c5%bc.gif\">"
                    "<img src=\"50%+c%23d.gif\"><img src=\"./sub/../50%+c%23d.gif\">"),
         CaptureDefaultList, {orvtest::U("100%-ż.gif"), QStringLiteral("50%+c#d.gif")}},
        {"addresses that write one file queue it once",
         QStringLiteral("<img src=\"img/a.gif\"><img src=\"img//a.gif\"><img src=\"img\\a.gif\"><img src=\"./img/a.gif\">"),
         CaptureDefaultList, {QStringLiteral("img/a.gif")}},
        {"an empty list copies nothing", QStringLiteral("<a href=\"b.html\"><a href=\"top\">"), QString(), {}},
        {"background with blanks around its equals sign",
         QStringLiteral("<td background =\"x.gif\"><td background=\"y.gif\"><body background = \"tlo.gif\">"),
         CaptureDefaultList, {QStringLiteral("x.gif"), QStringLiteral("y.gif"), QStringLiteral("tlo.gif")}},
        {"background without an equals sign names nothing", QStringLiteral("<td background x.gif><p>background.gif"),
         CaptureDefaultList, {}},
        {"src inside a longer word", QStringLiteral("<img lowsrc=\"l.gif\" src=\"s.gif\">"), CaptureDefaultList,
         {QStringLiteral("s.gif")}},
        {"a keyword at the very start", QStringLiteral(" src=\"first.gif\""), CaptureDefaultList, {QStringLiteral("first.gif")}},
        // The lower case of each is two characters long; the links stand where they stand.
        {"capital dotted I before the links", orvtest::U("<p>İİ</p><a href=\"b.html\"><img src=\"p.gif\">"),
         CaptureDefaultList, {QStringLiteral("b.html"), QStringLiteral("p.gif")}},
    };
    // The trace uses the case name, since the page texts are long.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh seen set, so an item queued in one case is not dropped from the
        // next.
        QHash<QString, QString> queued;
        EXPECT_EQ(CaptureLinksOfPage(c.page, {base, c.doCopy, QString()}, queued), c.links);
    }
}

// One seen set is passed through two scans, first from the root's index page and then from a page
// in "sub/". The second scan returns only items that the first did not queue.
TEST(SiteCaptureRulesTest, TheSeenSetIsKeptAcrossPagesAndHoldsThePathsBelowTheBase)
{
    const CaptureLinkRules start{QStringLiteral("http://host/"), CaptureDefaultList, QStringLiteral("http://host/index.html")};
    const CaptureLinkRules inSub{QStringLiteral("http://host/"), CaptureDefaultList, QStringLiteral("http://host/sub/a.html")};
    QHash<QString, QString> queued;
    // An absolute link below the base is queued by its path from the base, "sub/b.html", just as a
    // relative link to it would be.
    EXPECT_EQ(CaptureLinksOfPage(QStringLiteral("<a href=\"a.html\"><a href=\"http://host/sub/b.html\">"), start, queued),
              (QStringList{QStringLiteral("a.html"), QStringLiteral("sub/b.html")}));
    // The same files written from a page of the folder; c.html is new.
    EXPECT_EQ(CaptureLinksOfPage(QStringLiteral("<a href=\"../a.html\"><a href=\"b.html#x\"><a href=\"c.html\">"), inSub, queued),
              QStringList{QStringLiteral("sub/c.html")});
    // Each with the address it is fetched from, as the first link that named it writes it.
    const QHash<QString, QString> expected = {
        {QStringLiteral("a.html"), QStringLiteral("http://host/a.html")},
        {QStringLiteral("sub/b.html"), QStringLiteral("http://host/sub/b.html")},
        {QStringLiteral("sub/c.html"), QStringLiteral("http://host/sub/c.html")},
    };
    // The set maps each item to the address it will be fetched from.
    EXPECT_EQ(queued, expected);
}

// The fourth argument is a pump the scan calls as it goes. This pump answers true on its first two
// calls and false on the third.
TEST(SiteCaptureRulesTest, ThePumpCanEndTheScan)
{
    int calls = 0;
    QHash<QString, QString> queued;
    const QStringList links = CaptureLinksOfPage(QStringLiteral("<a href=\"a.html\"><a href=\"b.html\"><a href=\"c.html\">"),
                                                 {QStringLiteral("http://host/"), CaptureDefaultList, QString()}, queued, [&] {
                                                     return ++calls < 3;
                                                 });
    // The list ends after the second link. When the pump answers false, the scan stops and the
    // links left on the page are not returned.
    EXPECT_EQ(links, (QStringList{QStringLiteral("a.html"), QStringLiteral("b.html")}));
}

// CaptureLocalPath turns an item into a path inside the target folder, or nullopt. Backslashes
// become "/", repeated and leading separators are dropped, and "." and ".." are resolved. A result
// that climbs above the target, is empty, names a folder, or holds a NUL character gives nullopt.
TEST(SiteCaptureRulesTest, ALocalPathNeverLeavesTheTarget)
{
    struct Case
    {
        // An item, and the path it must give in the target, or nullopt.
        QString link;
        std::optional<QString> path;
    };
    // The "/" characters inside a query are handled as path separators. "p.asp?x=a/b/../c.html"
    // resolves to "p.asp?x=a/c.html". "p.asp?x=/../index.html" gives nullopt, because the ".."
    // would climb back over the file the query belongs to. "sub/x/.." gives nullopt because it
    // ends at a folder, not a file.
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
        {QStringLiteral("p.asp?x=1"), QStringLiteral("p.asp?x=1")},
        {QStringLiteral("index.html?lang=en"), QStringLiteral("index.html?lang=en")},
        {QStringLiteral("?C=N;O=D"), QStringLiteral("?C=N;O=D")},
        {QStringLiteral("p.asp?x=a\\b.html"), QStringLiteral("p.asp?x=a/b.html")},
        // A query never climbs back over the file it is asked of.
        {QStringLiteral("sub/p.asp?x=../../a/b"), std::nullopt},
        {QStringLiteral("p.asp?x=/../index.html"), std::nullopt},
        {QStringLiteral("p.asp?x=a/b/../c.html"), QStringLiteral("p.asp?x=a/c.html")},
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
        {QStringLiteral("index.html") + QChar(0) + QStringLiteral(".gif"), std::nullopt},
    };
    // The trace names the item, since several cases differ only in their separators.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(CaptureLocalPath(c.link), c.path);
    }
}

// IsCapturedPage says whether a file of an extension is read for links, and CapturedKindOf picks
// the count it goes into in the report. The two differ on case: "HTML" is a page but counts as
// Other, and "JPG" counts as Other too. An empty extension is neither a page nor a picture.
TEST(SiteCaptureRulesTest, PagesAndKindsByExtension)
{
    struct Case
    {
        // An extension given without its dot, whether it is a page, and the kind it is counted as.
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
    // The trace names the extension, since "html" and "HTML" give different kinds.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ext.toStdString());
        EXPECT_EQ(IsCapturedPage(c.ext), c.page);
        EXPECT_EQ(CapturedKindOf(c.ext), c.kind);
    }
}

} // namespace
