/*
 * Checks the text that cdf::ChannelWizardDocumentText builds from the channel values and the item
 * list, both line by line and as parsed XML. An item is added with AddEntry, and its options are
 * then stored with SaveSlot in the slot that the new entry owns. Each whole result is compared
 * with lines joined by WizardDocLines. In every expected text here, the channel part ends with a
 * SCHEDULE pair, item blocks follow in list order, and a closing CHANNEL line ends the text. The
 * last test covers ChannelItemPagePath, which finds an item's page from its path and folder.
 */
#include "channels/ChannelWizardDocument.h"

#include "ChannelXml.h"
#include "TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orv;
using cdf::ChannelItemSlot;
using cdf::ChannelWizardItems;
using cdf::ChannelWizardValues;

namespace {

// The lines joined, each ending in CR LF.
QString WizardDocLines(const QStringList &lines)
{
    // Every line gets CR LF, the last one included. An empty list therefore gives an empty string,
    // and any expected document ends with a line break.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Every expected document starts with this declaration line, which names Windows-1250 as the
// document's encoding.
const QString WizardDocDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="windows-1250" ?>)");

// Adds an entry for `path` and gives its slot the options of `options`.
void WizardDocAddItem(ChannelWizardItems &items, const QString &path, const ChannelItemSlot &options,
                      const QString &folder = QString())
{
    // AddEntry returns the new row, or -1 when no slot is free. The ASSERT returns from this
    // helper before -1 could be used as an index.
    const int row = items.AddEntry(path, folder);
    ASSERT_GE(row, 0);
    // Options go to the slot the row points at, not to the slot with the row's number, because
    // rows and slots stop lining up once items are removed.
    ASSERT_TRUE(items.SaveSlot(items.Entries().at(row).Slot, options));
}

} // namespace

// With default values and no items, the builder still writes eight lines. The empty HREF and BASE
// attributes, the empty A, TITLE and ABSTRACT elements and the empty SCHEDULE pair all stay in.
TEST(ChannelWizardDocumentTest, NothingFilledInGivesTheEightLines)
{
    const ChannelWizardItems items;
    EXPECT_EQ(cdf::ChannelWizardDocumentText(ChannelWizardValues(), items),
              WizardDocLines({WizardDocDeclaration, R"(<CHANNEL HREF="" BASE="">)", R"(  <A HREF=""></A>)",
                              "  <TITLE></TITLE>", "  <ABSTRACT></ABSTRACT>", "  <SCHEDULE>", "  </SCHEDULE>",
                              "</CHANNEL>"}));
}

// Every channel box is filled at once. IntroductionPage feeds both CHANNEL HREF and A HREF.
// CheckEverySet names the INTERVALTIME attribute, and DelaySet names the attribute of both
// EARLIESTTIME and LATESTTIME.
TEST(ChannelWizardDocumentTest, ChannelPartLineByLine)
{
    ChannelWizardValues values;
    values.Title = QStringLiteral("Wiadomości & \"nowiny\"");
    // The channel abstract keeps its outer blanks and its CR LF as typed. An item's abstract, by
    // contrast, is trimmed.
    values.Abstract = QStringLiteral(" Opis\r\nw dwóch wierszach ");
    values.IntroductionPage = QStringLiteral("wstep.html");
    values.LogoImage = QStringLiteral("/obrazy/logo.gif");
    values.IconImage = QStringLiteral("/obrazy/ikona.gif");
    values.Base = QStringLiteral("http://example.org/kanal/");
    values.StartFrom = QStringLiteral("1998.3.5");
    values.UntilEndOf = QStringLiteral("1999.1.1");
    values.CheckEvery = QStringLiteral("1");
    values.CheckEverySet = QStringLiteral("DAY");
    values.DelayMin = QStringLiteral("10");
    values.DelayMax = QStringLiteral("30");
    values.DelaySet = QStringLiteral("MIN");

    EXPECT_EQ(cdf::ChannelWizardDocumentText(values, ChannelWizardItems()),
              WizardDocLines({WizardDocDeclaration,
                              R"(<CHANNEL HREF="wstep.html" BASE="http://example.org/kanal/">)",
                              R"(  <A HREF="wstep.html"></A>)",
                              "  <TITLE>Wiadomości &amp; \"nowiny\"</TITLE>",
                              "  <ABSTRACT> Opis\r\nw dwóch wierszach </ABSTRACT>",
                              R"(  <LOGO HREF="/obrazy/logo.gif" STYLE="IMAGE"/>)",
                              R"(  <LOGO HREF="/obrazy/ikona.gif" STYLE="ICON"/>)",
                              R"(  <SCHEDULE STARTDATE="1998.3.5" ENDDATE="1999.1.1">)",
                              R"(    <INTERVALTIME DAY="1"/>)",
                              R"(    <EARLIESTTIME MIN="10"/>)",
                              R"(    <LATESTTIME MIN="30"/>)",
                              "  </SCHEDULE>",
                              "</CHANNEL>"}));
}

// The lines of the channel part that depend on one box or pair of boxes.
TEST(ChannelWizardDocumentTest, OptionalChannelLines)
{
    // Each case's fill sets a few fields on default values. Its lines are only the expected lines
    // between the shared head and the closing SCHEDULE and CHANNEL lines.
    struct Case
    {
        const char *name;
        void (*fill)(ChannelWizardValues &);
        QStringList lines;  // between the ABSTRACT line and "  </SCHEDULE>"
    };
    const Case cases[] = {
        {"logo alone", [](ChannelWizardValues &v) { v.LogoImage = "l.gif"; },
         {R"(  <LOGO HREF="l.gif" STYLE="IMAGE"/>)", "  <SCHEDULE>"}},
        {"icon alone", [](ChannelWizardValues &v) { v.IconImage = "i.gif"; },
         {R"(  <LOGO HREF="i.gif" STYLE="ICON"/>)", "  <SCHEDULE>"}},
        {"start date alone", [](ChannelWizardValues &v) { v.StartFrom = "2000.1.1"; },
         {R"(  <SCHEDULE STARTDATE="2000.1.1">)"}},
        {"end date alone", [](ChannelWizardValues &v) { v.UntilEndOf = "2001.1.1"; },
         {R"(  <SCHEDULE ENDDATE="2001.1.1">)"}},
        {"look-alikes of the no-date texts are dates", [](ChannelWizardValues &v) {
             // These texts resemble the schedule boxes' empty-box texts but differ in case or by a
             // trailing blank, so they are written as dates.
             v.StartFrom = "(Od teraz)";
             v.UntilEndOf = "(nigdy) ";
         },
         {R"x(  <SCHEDULE STARTDATE="(Od teraz)" ENDDATE="(nigdy) ">)x"}},
        {"a minimum delay alone", [](ChannelWizardValues &v) {
             // A delay needs only its own box. A minimum alone gives an EARLIESTTIME line and no
             // LATESTTIME line, with the attribute named by DelaySet.
             v.DelayMin = "5";
             v.DelaySet = "HOUR";
         },
         {"  <SCHEDULE>", R"(    <EARLIESTTIME HOUR="5"/>)"}},
        {"a maximum delay alone", [](ChannelWizardValues &v) {
             v.DelayMax = "7";
             v.DelaySet = "DAY";
         },
         {"  <SCHEDULE>", R"(    <LATESTTIME DAY="7"/>)"}},
        {"a count without a unit takes DAY", [](ChannelWizardValues &v) { v.CheckEvery = "2"; },
         {"  <SCHEDULE>", R"(    <INTERVALTIME DAY="2"/>)"}},
        {"delays without a unit take DAY", [](ChannelWizardValues &v) {
             v.DelayMin = "1";
             v.DelayMax = "3";
         },
         {"  <SCHEDULE>", R"(    <EARLIESTTIME DAY="1"/>)", R"(    <LATESTTIME DAY="3"/>)"}},
        {"a box of blanks counts as filled", [](ChannelWizardValues &v) {
             // Blanks are not trimmed here: a single space counts as a filled count and is written
             // as the attribute value.
             v.CheckEvery = " ";
             v.CheckEverySet = "MIN";
         },
         {"  <SCHEDULE>", R"(    <INTERVALTIME MIN=" "/>)"}},
    };
    // SCOPED_TRACE labels a failure with the case name, since every case reaches the same EXPECT.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChannelWizardValues values;
        c.fill(values);
        // Default values give empty HREF, BASE, TITLE and ABSTRACT, so this head is the same for
        // every case.
        QStringList lines{WizardDocDeclaration, R"(<CHANNEL HREF="" BASE="">)", R"(  <A HREF=""></A>)",
                          "  <TITLE></TITLE>", "  <ABSTRACT></ABSTRACT>"};
        lines += c.lines;
        lines += QStringList{"  </SCHEDULE>", "</CHANNEL>"};
        EXPECT_EQ(cdf::ChannelWizardDocumentText(values, ChannelWizardItems()), WizardDocLines(lines));
    }
}

TEST(ChannelWizardDocumentTest, ItemBlocksInListOrder)
{
    // The pages live in a temporary folder. Each item's folder joined with its path locates the
    // page whose TITLE is read.
    orvtest::TempFolder folder;
    // Titles are read as Windows-1250 bytes.
    ASSERT_TRUE(folder.Write("strony/a.html", "<html><title>Za\xBF\xF3\xB3\xE6</title></html>"));
    ASSERT_TRUE(folder.Write("b.html", "<HTML><TITLE>Tytu\xB3 B & \"c\"</TITLE></HTML>"));

    ChannelWizardItems items;
    ChannelItemSlot cached;
    // PageCache 0 writes PRECACHE="YES" and 1 writes "NO". The items left at the start value write
    // no PRECACHE attribute at all.
    cached.PageCache = 0;
    // Only the desktop usage gets WIDTH and HEIGHT children, here written as 200 and 100.
    cached.UsageDeskTop = true;
    cached.UsageWidth = 200;
    cached.UsageHeight = 100;
    // The abstract is trimmed at both ends, while its inner CR LF stays.
    cached.Abstract = QStringLiteral("  pierwszy\r\nopis  ");
    WizardDocAddItem(items, "strony/a.html", cached, folder.Path());

    ChannelItemSlot hidden;
    hidden.PageCache = 1;
    // With Hidden set and Usage cleared, the item gets a single USAGE NONE element, even though
    // all four usage flags are set.
    hidden.Hidden = true;
    hidden.Usage = false;
    hidden.UsageChannel = hidden.UsageDeskTop = hidden.UsageEmailNotify = hidden.UsageScreenSaver = true;
    // "../b.html" from the strony folder reaches the page in the folder's root, so its title is
    // read. HREF keeps the relative path unchanged.
    WizardDocAddItem(items, "../b.html", hidden, folder.File("strony"));

    ChannelItemSlot all;
    all.UsageChannel = all.UsageDeskTop = all.UsageEmailNotify = all.UsageScreenSaver = true;
    // Hidden stays off here, so each of the four flags gets its own USAGE element, in the order
    // CHANNEL, DESKTOPCOMPONENT, EMAIL, SCREENSAVER. The width is written as given, and the
    // untouched height is written as 0.
    all.UsageWidth = -32768;
    WizardDocAddItem(items, "b.html", all, folder.Path());

    // No file brak.html exists, so its TITLE is empty. Its start values set no usage flag, so no
    // USAGE element is written.
    WizardDocAddItem(items, "brak.html", ChannelItemSlot(), folder.Path());

    const QString text = cdf::ChannelWizardDocumentText(ChannelWizardValues(), items);
    const QString expected = WizardDocLines({
        WizardDocDeclaration, R"(<CHANNEL HREF="" BASE="">)", R"(  <A HREF=""></A>)", "  <TITLE></TITLE>",
        "  <ABSTRACT></ABSTRACT>", "  <SCHEDULE>", "  </SCHEDULE>",
        R"(  <ITEM HREF="strony/a.html" PRECACHE="YES">)",
        R"(    <A HREF="strony/a.html"></A>)",
        "    <TITLE>Zażółć</TITLE>",
        "    <ABSTRACT>pierwszy\r\nopis</ABSTRACT>",
        R"(    <USAGE VALUE="DESKTOPCOMPONENT">)",
        R"(      <WIDTH VALUE="200"/>)",
        R"(      <HEIGHT VALUE="100"/>)",
        "    </USAGE>",
        "  </ITEM>",
        R"(  <ITEM HREF="../b.html" PRECACHE="NO">)",
        R"(    <A HREF="../b.html"></A>)",
        "    <TITLE>Tytuł B &amp; \"c\"</TITLE>",
        "    <ABSTRACT></ABSTRACT>",
        R"(    <USAGE VALUE="NONE"></USAGE>)",
        "  </ITEM>",
        R"(  <ITEM HREF="b.html">)",
        R"(    <A HREF="b.html"></A>)",
        "    <TITLE>Tytuł B &amp; \"c\"</TITLE>",
        "    <ABSTRACT></ABSTRACT>",
        R"(    <USAGE VALUE="CHANNEL"></USAGE>)",
        R"(    <USAGE VALUE="DESKTOPCOMPONENT">)",
        R"(      <WIDTH VALUE="-32768"/>)",
        R"(      <HEIGHT VALUE="0"/>)",
        "    </USAGE>",
        R"(    <USAGE VALUE="EMAIL"></USAGE>)",
        R"(    <USAGE VALUE="SCREENSAVER"></USAGE>)",
        "  </ITEM>",
        R"(  <ITEM HREF="brak.html">)",
        R"(    <A HREF="brak.html"></A>)",
        "    <TITLE></TITLE>",
        "    <ABSTRACT></ABSTRACT>",
        "  </ITEM>",
        "</CHANNEL>",
    });
    // A single whole-text comparison also catches an extra line, a missing one or a wrong order.
    EXPECT_EQ(text, expected);
}

// A channel document is XML whatever the boxes hold: an XML reader parses it and finds every
// value as it was typed, and a page's title as the page means it.
TEST(ChannelWizardDocumentTest, TypedValuesGiveAWellFormedDocument)
{
    // The typed text holds each XML special character, a CDATA end marker and a ready-made
    // reference. Every occurrence must be escaped, so "&amp;" has to read back literally rather
    // than as "&".
    const QString typed = QStringLiteral("Kowal & \"inne\" <b> ]]> &amp;");
    orvtest::TempFolder folder;
    // One reference the page wrote, one bare "&" and a "<" that HTML takes as text.
    ASSERT_TRUE(folder.Write("a.html", "<title>Tom &amp; Jerry & Sp. <3</title>"));

    ChannelWizardValues values;
    // The counts get this text too. With no unit chosen, INTERVALTIME and EARLIESTTIME carry it in
    // a DAY attribute.
    values.Title = values.Abstract = values.IntroductionPage = values.LogoImage = values.IconImage = values.Base =
        values.StartFrom = values.UntilEndOf = values.CheckEvery = values.DelayMin = values.DelayMax = typed;
    ChannelWizardItems items;
    ChannelItemSlot slot;
    slot.Abstract = typed;
    WizardDocAddItem(items, "a.html", slot, folder.Path());
    // The second item's path is the typed text itself. No such page exists, so its title is empty,
    // and the path must still come out escaped in ITEM HREF and A HREF.
    WizardDocAddItem(items, typed, ChannelItemSlot(), folder.Path());

    const QString text = cdf::ChannelWizardDocumentText(values, items);
    // The parse must succeed before any lookup means anything. On failure the whole text is
    // printed.
    ASSERT_EQ(orvtest::ChannelXmlError(text), QString()) << text.toStdString();
    // The TITLEs come in document order: the channel's, then the first item's, then the second
    // item's empty one. The page's own "&amp;" is decoded once, and its bare "&" and "<" are kept
    // as text.
    EXPECT_EQ(orvtest::ChannelXmlTexts(text, "TITLE"), QStringList({typed, "Tom & Jerry & Sp. <3", ""}));
    EXPECT_EQ(orvtest::ChannelXmlTexts(text, "ABSTRACT"), QStringList({typed, typed, ""}));
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "CHANNEL", "HREF"), QStringList{typed});
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "CHANNEL", "BASE"), QStringList{typed});
    // The A HREFs are the channel's introduction page first, then each item's path in list order.
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "A", "HREF"), QStringList({typed, "a.html", typed}));
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "LOGO", "HREF"), QStringList({typed, typed}));
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "SCHEDULE", "STARTDATE"), QStringList{typed});
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "SCHEDULE", "ENDDATE"), QStringList{typed});
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "INTERVALTIME", "DAY"), QStringList{typed});
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "EARLIESTTIME", "DAY"), QStringList{typed});
    EXPECT_EQ(orvtest::ChannelXmlValues(text, "ITEM", "HREF"), QStringList({"a.html", typed}));
}

TEST(ChannelWizardDocumentTest, PageOfAnItemIsTakenFromItsFolder)
{
    // A relative path is joined to the folder with one separator, whether or not the folder ends
    // in one. An absolute path ignores the folder, and an empty folder leaves the path unchanged.
    EXPECT_EQ(cdf::ChannelItemPagePath({"a.html", "/dok/strony", 0}), "/dok/strony/a.html");
    EXPECT_EQ(cdf::ChannelItemPagePath({"a.html", "/dok/strony/", 0}), "/dok/strony/a.html");
    EXPECT_EQ(cdf::ChannelItemPagePath({"/inne/a.html", "/dok", 0}), "/inne/a.html");
    EXPECT_EQ(cdf::ChannelItemPagePath({"a.html", "", 0}), "a.html");
}
