/*
 * Tests for the helpers that build CDF channel markup as text. Most builders return a ChannelTexts
 * pair, an opening and a closing string that the caller puts around the content. Other helpers
 * return attribute strings or field text. A second group covers the date and number fields of the
 * value dialogs: splitting a date entry into five fields, joining fields into the dotted date
 * form, reducing a field to its number, and the spin arrows. Each table-driven test traces its
 * case by name, so a failure names the case.
 */
#include "channels/ChannelElements.h"
#include "channels/ChannelValueDialogs.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace orv;
using cdf::ChannelTexts;

namespace {

// One builder result checked against the expected opening and closing. The builder runs when the
// table is initialised, so a builder that crashed would fail the whole test, not one case.
struct ValuesElementCase
{
    const char *name;
    ChannelTexts made;
    QString opening;
    QString closing;
};

// Every element the channel commands, the value dialogs and the toolbars' plain pairs write, in
// the shapes of the vocabulary: attribute order, every value quoted.
TEST(ChannelElementsTest, EveryElementInItsShape)
{
    const QString crlf = QStringLiteral("\r\n");
    // Container elements put CRLF after the opening and before the closing, so their content sits
    // on lines of its own. Inline pairs such as A and TITLE have no breaks. Self-closing elements
    // end in "/>" and have an empty closing.
    const ValuesElementCase cases[] = {
        {"CHANNEL without attributes", cdf::ChannelElement(QString()), QStringLiteral("<CHANNEL>") + crlf,
         crlf + QStringLiteral("</CHANNEL>")},
        {"CHANNEL with its attributes", cdf::ChannelElement(QStringLiteral(" BASE=\"b/\" HREF=\"k.cdf\" Level=\"2\"")),
         QStringLiteral("<CHANNEL BASE=\"b/\" HREF=\"k.cdf\" Level=\"2\">") + crlf, crlf + QStringLiteral("</CHANNEL>")},
        {"ITEM with its four attributes",
         cdf::ItemElement(cdf::ItemAttributes(QStringLiteral("a.htm"), QStringLiteral("1998.3.5T14:7-0500"),
                                              QStringLiteral("NO"), QStringLiteral("1"))),
         QStringLiteral("<ITEM HREF=\"a.htm\" LASTMOD=\"1998.3.5T14:7-0500\" PRECACHE=\"NO\" LEVEL=\"1\">") + crlf,
         crlf + QStringLiteral("</ITEM>")},
        {"ITEM with every attribute empty", cdf::ItemElement(cdf::ItemAttributes({}, {}, {}, {})),
         QStringLiteral("<ITEM HREF=\"\" LASTMOD=\"\" PRECACHE=\"\" LEVEL=\"\">") + crlf, crlf + QStringLiteral("</ITEM>")},
        {"ITEM of the toolbar", cdf::PairWithBreaks(QStringLiteral("ITEM")), QStringLiteral("<ITEM>") + crlf,
         crlf + QStringLiteral("</ITEM>")},
        {"CATEGORYDEF", cdf::PairWithBreaks(QStringLiteral("CATEGORYDEF")), QStringLiteral("<CATEGORYDEF>") + crlf,
         crlf + QStringLiteral("</CATEGORYDEF>")},
        {"A", cdf::LinkElement(QStringLiteral("http://a.pl/x y.htm")), QStringLiteral("<A HREF=\"http://a.pl/x y.htm\">"),
         QStringLiteral("</A>")},
        {"TITLE", cdf::PlainPair(QStringLiteral("TITLE")), QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>")},
        {"ABSTRACT", cdf::PlainPair(QStringLiteral("ABSTRACT")), QStringLiteral("<ABSTRACT>"),
         QStringLiteral("</ABSTRACT>")},
        {"CONFIG", cdf::PlainPair(QStringLiteral("CONFIG")), QStringLiteral("<CONFIG>"), QStringLiteral("</CONFIG>")},
        {"DEPENDENCY", cdf::PlainPair(QStringLiteral("DEPENDENCY")), QStringLiteral("<DEPENDENCY>"),
         QStringLiteral("</DEPENDENCY>")},
        {"LOGO", cdf::LogoElement(cdf::LogoAttributes(QStringLiteral("logo.gif"), QStringLiteral("IMAGE"))),
         QStringLiteral("<LOGO HREF=\"logo.gif\" STYLE=\"IMAGE\"/>"), QString()},
        {"LOGO without a picture", cdf::LogoElement(cdf::LogoAttributes({}, QStringLiteral("ICON"))),
         QStringLiteral("<LOGO HREF=\"\" STYLE=\"ICON\"/>"), QString()},
        {"LASTMOD", cdf::ValueElement(QStringLiteral("LASTMOD"), QStringLiteral("1998.3.5T14:7-0500")),
         QStringLiteral("<LASTMOD VALUE=\"1998.3.5T14:7-0500\"/>"), QString()},
        {"PUBLICATIONDATE", cdf::ValueElement(QStringLiteral("PUBLICATIONDATE"), QStringLiteral("2001.12.31T0:0-0500")),
         QStringLiteral("<PUBLICATIONDATE VALUE=\"2001.12.31T0:0-0500\"/>"), QString()},
        {"INTERVALTIME", cdf::UnitElement(QStringLiteral("INTERVALTIME"), QStringLiteral("HOUR=2")),
         QStringLiteral("<INTERVALTIME HOUR=\"2\"/>"), QString()},
        {"EARLIESTTIME", cdf::UnitElement(QStringLiteral("EARLIESTTIME"), QStringLiteral("MIN=30")),
         QStringLiteral("<EARLIESTTIME MIN=\"30\"/>"), QString()},
        {"LATESTTIME", cdf::UnitElement(QStringLiteral("LATESTTIME"), QStringLiteral("DAY=1")),
         QStringLiteral("<LATESTTIME DAY=\"1\"/>"), QString()},
        {"a typed number that is no number", cdf::UnitElement(QStringLiteral("LATESTTIME"), QStringLiteral("DAY=\"<")),
         QStringLiteral("<LATESTTIME DAY=\"&quot;&lt;\"/>"), QString()},
        {"INTROURL", cdf::ValueElement(QStringLiteral("INTROURL"), QStringLiteral("intro.htm")),
         QStringLiteral("<INTROURL VALUE=\"intro.htm\"/>"), QString()},
        {"MINSTORAGE", cdf::ValueElement(QStringLiteral("MINSTORAGE"), QStringLiteral("100")),
         QStringLiteral("<MINSTORAGE VALUE=\"100\"/>"), QString()},
        {"COPYRIGHT", cdf::ValueElement(QStringLiteral("COPYRIGHT"), QStringLiteral("© Firma")),
         QStringLiteral("<COPYRIGHT VALUE=\"© Firma\"/>"), QString()},
        {"KEYWORDS", cdf::ValueElement(QStringLiteral("KEYWORDS"), QStringLiteral("a, b")),
         QStringLiteral("<KEYWORDS VALUE=\"a, b\"/>"), QString()},
        {"AUTHOR", cdf::ValueElement(QStringLiteral("AUTHOR"), QStringLiteral("Jan Żółć")),
         QStringLiteral("<AUTHOR VALUE=\"Jan Żółć\"/>"), QString()},
        {"PUBLISHER", cdf::ValueElement(QStringLiteral("PUBLISHER"), QStringLiteral("Wyd")),
         QStringLiteral("<PUBLISHER VALUE=\"Wyd\"/>"), QString()},
        {"CATEGORYNAME", cdf::ValueElement(QStringLiteral("CATEGORYNAME"), QStringLiteral("Sport")),
         QStringLiteral("<CATEGORYNAME VALUE=\"Sport\"/>"), QString()},
        {"DESCRIPTION", cdf::ValueElement(QStringLiteral("DESCRIPTION"), QStringLiteral("Opis")),
         QStringLiteral("<DESCRIPTION VALUE=\"Opis\"/>"), QString()},
        {"CATEGORY", cdf::ValueElement(QStringLiteral("CATEGORY"), QStringLiteral("Sport")),
         QStringLiteral("<CATEGORY VALUE=\"Sport\"/>"), QString()},
        {"an empty element", cdf::EmptyElement(QStringLiteral("X"), QString()), QStringLiteral("<X/>"), QString()},
        {"an open start tag", cdf::OpenStartTag(QStringLiteral("USAGE"), cdf::Attribute(QStringLiteral("VALUE"), QStringLiteral("Channel"))),
         QStringLiteral("<USAGE VALUE=\"Channel\">"), QString()},
    };
    for (const ValuesElementCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made.Opening, c.opening);
        EXPECT_EQ(c.made.Closing, c.closing);
    }
}

// A channel document is XML: "&", "<" and '"' of a value go in as references, nothing is trimmed,
// and an XML reader gives back exactly the value.
TEST(ChannelElementsTest, ValuesGoInUntrimmedWithTheirReferences)
{
    // Only '&', '<' and '"' are replaced; '>' stays as it is, which is still valid in an XML
    // attribute. Leading and trailing blanks are kept.
    EXPECT_EQ(cdf::ValueElement(QStringLiteral("AUTHOR"), QStringLiteral("  a\"b <&> ")).Opening,
              QStringLiteral("<AUTHOR VALUE=\"  a&quot;b &lt;&amp;> \"/>"));
    EXPECT_EQ(cdf::LinkElement(QStringLiteral(" x&y ")).Opening, QStringLiteral("<A HREF=\" x&amp;y \">"));
    // All four attributes are always written, each with a leading space, even when empty.
    EXPECT_EQ(cdf::ItemAttributes(QStringLiteral("\""), QStringLiteral(" "), QStringLiteral("yes"), QStringLiteral("")),
              QStringLiteral(" HREF=\"&quot;\" LASTMOD=\" \" PRECACHE=\"yes\" LEVEL=\"\""));

    // The typed text contains a literal "&amp;", which must become "&amp;amp;" so the reader
    // returns the five characters as typed.
    const QString typed = QStringLiteral("Jan Żółkiewski \"Kowal\" & syn <x> &amp;");
    QXmlStreamReader reader(cdf::ValueElement(QStringLiteral("AUTHOR"), typed).Opening);
    // A false result means the text was not well-formed XML; the reader's error is printed.
    ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.attributes().value(QStringLiteral("VALUE")).toString(), typed);
}

struct ValuesChannelAttributesCase
{
    const char *name;
    QString base, href, level;
    QString expected;
};

TEST(ChannelElementsTest, ChannelAttributesWriteTheFilledOnesAndLevelByItsNumber)
{
    // BASE and HREF are written only when non-empty; a single blank counts as filled. Level is
    // written as typed when its leading number is not 0: "2a" gives 2, so "2a" is written, while
    // "0" and "abc" give 0 and are left out.
    const ValuesChannelAttributesCase cases[] = {
        {"none", {}, {}, {}, QString()},
        {"base alone", QStringLiteral("x"), {}, {}, QStringLiteral(" BASE=\"x\"")},
        {"href alone", {}, QStringLiteral("k.cdf"), {}, QStringLiteral(" HREF=\"k.cdf\"")},
        {"all three in order", QStringLiteral("b/"), QStringLiteral("k.cdf"), QStringLiteral("3"),
         QStringLiteral(" BASE=\"b/\" HREF=\"k.cdf\" Level=\"3\"")},
        {"level 0 is left out", {}, {}, QStringLiteral("0"), QString()},
        {"a level that is no number is left out", {}, {}, QStringLiteral("abc"), QString()},
        {"a level that starts with a number is written as typed", {}, {}, QStringLiteral("2a"),
         QStringLiteral(" Level=\"2a\"")},
        {"a negative level counts", {}, {}, QStringLiteral("-1"), QStringLiteral(" Level=\"-1\"")},
        {"blanks are a value", QStringLiteral(" "), {}, {}, QStringLiteral(" BASE=\" \"")},
    };
    for (const ValuesChannelAttributesCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cdf::ChannelAttributes(c.base, c.href, c.level), c.expected);
    }
}

struct ValuesDateValueCase
{
    const char *name;
    QString year, month, day, hour, minute;
    QString expected;
};

TEST(ChannelElementsTest, DateValuesAreDottedWithoutLeadingZerosInTheFixedZone)
{
    // Each field becomes its number without leading zeros, and the parts are joined as
    // year.month.dayThour:minute with the fixed zone "-0500". "1 4" as hour comes out as 14, and
    // "98r", "3." and "5a" give 98, 3 and 5.
    const ValuesDateValueCase cases[] = {
        {"leading zeros dropped", QStringLiteral("1998"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("14"),
         QStringLiteral("07"), QStringLiteral("1998.3.5T14:7-0500")},
        {"midnight", QStringLiteral("2001"), QStringLiteral("12"), QStringLiteral("31"), QStringLiteral("00"),
         QStringLiteral("0"), QStringLiteral("2001.12.31T0:0-0500")},
        {"no number counts as 0", QStringLiteral("1998"), QString(), QStringLiteral("ab"), QStringLiteral(" "),
         QStringLiteral("x1"), QStringLiteral("1998.0.0T0:0-0500")},
        {"the number a text starts with", QStringLiteral("98r"), QStringLiteral("3."), QStringLiteral("5a"),
         QStringLiteral("1 4"), QStringLiteral("7"), QStringLiteral("98.3.5T14:7-0500")},
        {"no range is checked", QStringLiteral("1998"), QStringLiteral("13"), QStringLiteral("99"), QStringLiteral("25"),
         QStringLiteral("61"), QStringLiteral("1998.13.99T25:61-0500")},
    };
    // Months above 12, hours above 23 and the like pass through: the helper only formats.
    for (const ValuesDateValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cdf::DateValue(c.year, c.month, c.day, c.hour, c.minute), c.expected);
    }
}

TEST(ChannelElementsTest, UnitValuesAndFieldNumbers)
{
    // The unit and the value are joined by '=' as they are; the value is not checked or reduced.
    EXPECT_EQ(cdf::UnitValue(QStringLiteral("HOUR"), QStringLiteral("2")), QStringLiteral("HOUR=2"));
    EXPECT_EQ(cdf::UnitValue(QStringLiteral("DAY"), QStringLiteral("x")), QStringLiteral("DAY=x"));
    // Each pair is a field text and its number. Blanks in front are skipped, a sign is kept, and
    // text without a leading number gives "0": "12x" → "12", "00" → "0".
    const std::pair<QString, QString> numbers[] = {
        {QStringLiteral("07"), QStringLiteral("7")}, {QString(), QStringLiteral("0")},
        {QStringLiteral("abc"), QStringLiteral("0")}, {QStringLiteral("12x"), QStringLiteral("12")},
        {QStringLiteral(" 5"), QStringLiteral("5")}, {QStringLiteral("-3"), QStringLiteral("-3")},
        {QStringLiteral("00"), QStringLiteral("0")},
    };
    for (const auto &[text, expected] : numbers) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(cdf::FieldNumber(text), expected);
    }
}

struct ValuesDateFieldsCase
{
    const char *name;
    QString entry;
    std::array<QString, 5> expected;
};

TEST(ChannelElementsTest, DateFieldsAreTheFirstFiveRunsOfDigits)
{
    // The first five runs of ASCII digits become year, month, day, hour and minute. Each run is
    // kept with its zeros ("03"), missing runs are "0", and anything between runs is a separator.
    // The Arabic-Indic digits in the last case are skipped, so "3" is the first run.
    const ValuesDateFieldsCase cases[] = {
        {"hyphenated date with a zone", QStringLiteral("1998-03-05T14:07+0100"),
         {QStringLiteral("1998"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("14"), QStringLiteral("07")}},
        {"the dialog's own answer", QStringLiteral("1998.3.5T14:7-0500"),
         {QStringLiteral("1998"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("14"), QStringLiteral("7")}},
        {"several separators in a row are one", QStringLiteral("1998 -- 03 / 05,,14 : 07"),
         {QStringLiteral("1998"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("14"), QStringLiteral("07")}},
        {"text in front of the first run", QStringLiteral("data: 2000/1/2 3:4"),
         {QStringLiteral("2000"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"fewer runs than fields count as 0", QStringLiteral("1999-7"),
         {QStringLiteral("1999"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}},
        {"no digit at all", QStringLiteral("wczoraj"),
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}},
        {"runs after the fifth are dropped", QStringLiteral("1 2 3 4 5 6 7"),
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {"non-ASCII digits are no digits", QStringLiteral("١٢-3"),
         {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}},
    };
    // The time only matters for an empty entry, as the next test shows; none of these entries is
    // empty.
    const QDateTime anyTime(QDate(2020, 1, 1), QTime(1, 1));
    for (const ValuesDateFieldsCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cdf::DateFields(c.entry, anyTime), c.expected);
    }
}

TEST(ChannelElementsTest, DateFieldsOfNothingAreNowWithoutLeadingZeros)
{
    // An empty entry takes its fields from `now`, written without leading zeros and without
    // seconds: 08:05:59 on 2003-04-09 gives 2003, 4, 9, 8, 5.
    const QDateTime now(QDate(2003, 4, 9), QTime(8, 5, 59));
    const std::array<QString, 5> expected = {QStringLiteral("2003"), QStringLiteral("4"), QStringLiteral("9"),
                                             QStringLiteral("8"), QStringLiteral("5")};
    EXPECT_EQ(cdf::DateFields(QString(), now), expected);
}

struct ValuesSpinCase
{
    QString text;
    QString up;
    QString down;
};

TEST(ChannelElementsTest, TheArrowsKeepTheNumberBetweenOneAndSixty)
{
    // Each case is a text and its results for up and down. Up adds one to a number below 60, down
    // subtracts one from a number above 1, and any other number is returned unchanged; results
    // drop leading zeros ("07" → "8" and "6"). A text with no number counts as 0: up gives "1",
    // down returns the text unchanged. Numbers already outside 1–60, such as 99 and -5, are not
    // pulled back into range.
    const ValuesSpinCase cases[] = {
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")},
        {QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("59")},
        {QStringLiteral("59"), QStringLiteral("60"), QStringLiteral("58")},
        {QStringLiteral("07"), QStringLiteral("8"), QStringLiteral("6")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral("ab"), QStringLiteral("1"), QStringLiteral("ab")},
        {QString(), QStringLiteral("1"), QString()},
        {QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("98")},
        {QStringLiteral("-5"), QStringLiteral("-4"), QStringLiteral("-5")},
    };
    for (const ValuesSpinCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(cdf::SpinUpText(c.text), c.up);
        EXPECT_EQ(cdf::SpinDownText(c.text), c.down);
    }
}

} // namespace
