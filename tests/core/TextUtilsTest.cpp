/*
 * Checks the text helpers of core/TextUtils.h against tables of inputs and expected outputs:
 * Polish amounts and counted nouns, escaping for HTML, XML, JavaScript, comments and server-side
 * places, colour and number conversions, and size and duration formats. Most tests walk a table
 * with SCOPED_TRACE, so a failure names the case that broke. Where an expected string alone cannot
 * show that a value survives, an outside reader acts as oracle. QXmlStreamReader parses the XML,
 * and the orvtest helpers read tags and text the way a browser does. The tests share no state, so
 * they can run in any order.
 */
#include "core/TextUtils.h"

#include "Oracles.h"
#include "QtPrinters.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// The text AmountInWords gives for an amount of zero, and for text that reads as no number at all.
const char16_t kMessage01[] = u"bląd 01! -- liczba jest równa zero lub argument nie jest iczbą ";
// The text AmountInWords gives when the size of the amount reaches a million, whatever its sign.
const char16_t kMessage02[] = u"bląd 02! -- argument ma wiecej niz 6 cyfr ";

} // namespace

// One blank between two words, none at the ends, whichever digits are zero.
TEST(AmountInWords, WritesPolishWordsOneBlankApart)
{
    // The whole part alone is spelled, so 2345.99 gives the words of 2345, and 0.5 and -0.5 give
    // an empty text rather than kMessage01. The case 999999.5 expects kMessage02 even though
    // 999999 has words. The noun after a count of thousands follows Polish grammar: 2 to 4 take
    // "tysiące", 5 and up and 12 to 14 take "tysięcy", 22 again takes "tysiące". Exactly 1000 is
    // "jeden tysiąc", but 101000 is "sto jeden tysięcy".
    const struct { double amount; const char16_t *words; } cases[] = {
        {0, kMessage01},
        {0.5, u""},
        {1, u"jeden"},
        {7, u"siedem"},
        {10, u"dziesięć"},
        {11, u"jedenaście"},
        {12, u"dwanaście"},
        {19, u"dziewiętnaście"},
        {20, u"dwadzieścia"},
        {21, u"dwadzieścia jeden"},
        {100, u"sto"},
        {105, u"sto pięć"},
        {110, u"sto dziesięć"},
        {115, u"sto piętnaście"},
        {123, u"sto dwadzieścia trzy"},
        {200, u"dwieście"},
        {900, u"dziewięćset"},
        {1000, u"jeden tysiąc"},
        {1001, u"jeden tysiąc jeden"},
        {1100, u"jeden tysiąc sto"},
        {2000, u"dwa tysiące"},
        {2345, u"dwa tysiące trzysta czterdzieści pięć"},
        {5000, u"pięć tysięcy"},
        {10000, u"dziesięć tysięcy"},
        {12000, u"dwanaście tysięcy"},
        {13013, u"trzynaście tysięcy trzynaście"},
        {20000, u"dwadzieścia tysięcy"},
        {21000, u"dwadzieścia jeden tysięcy"},
        {22000, u"dwadzieścia dwa tysiące"},
        {25000, u"dwadzieścia pięć tysięcy"},
        {100000, u"sto tysięcy"},
        {100001, u"sto tysięcy jeden"},
        {101000, u"sto jeden tysięcy"},
        {104000, u"sto cztery tysiące"},
        {112000, u"sto dwanaście tysięcy"},
        {123456, u"sto dwadzieścia trzy tysiące czterysta pięćdziesiąt sześć"},
        {300300, u"trzysta tysięcy trzysta"},
        {999999, u"dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć"},
        {2345.99, u"dwa tysiące trzysta czterdzieści pięć"},
        {1000000, kMessage02},
        {999999.5, kMessage02},
        // negative amounts: the words of the size behind "minus"
        {-21, u"minus dwadzieścia jeden"},
        {-1000, u"minus jeden tysiąc"},
        {-0.5, u""},
        {-1000000, kMessage02},
    };
    for (const auto &c : cases) {
        // Tags each failure with the amount, because the expected words alone do not show which
        // row failed.
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountInWords(c.amount), QString::fromUtf16(c.words));
    }
    // Every amount: no blank at an end, never two together.
    for (int amount = 1; amount <= 999999; amount += 7) {
        // The step of 7 from 1 samples 142857 amounts, from 1 up to 999998, across every size that
        // has words.
        const QString words = AmountInWords(amount);
        // ASSERT stops at the first bad amount, so one broken rule reports once instead of
        // thousands of times.
        ASSERT_FALSE(words.isEmpty()) << amount;
        ASSERT_FALSE(words.startsWith(u' ') || words.endsWith(u' ') || words.contains(QStringLiteral("  ")))
            << amount << " " << words.toStdString();
    }
}

// The text overload reads the leading number and ignores the rest. " 12abc" gives twelve, and a
// blank between digits does not stop the reading, so "1 000" gives one thousand. Text with no
// number, and "0", both give kMessage01.
TEST(AmountInWords, ReadsTextByTheNumberRule)
{
    const struct { const char16_t *text, *words; } cases[] = {
        {u"", kMessage01},
        {u"abc", kMessage01},
        {u"0", kMessage01},
        {u" 12abc", u"dwanaście"},
        {u"1 000", u"jeden tysiąc"},
        {u"0.5", u""},
        {u"-5", u"minus pięć"},
        {u"1000000", kMessage02},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(AmountInWords(text), QString::fromUtf16(c.words));
    }
}

// ReplaceChar works in place: it changes the caller's string and returns a reference to that same
// object, as the address check shows.
TEST(TextUtils, ReplaceCharChangesTheCallersText)
{
    QString path = QStringLiteral("C:\\A\\B.htm");
    QString &result = ReplaceChar(path, QStringLiteral("\\"), QStringLiteral("/"));
    EXPECT_EQ(&result, &path);
    EXPECT_EQ(path, "C:/A/B.htm");

    // Only a find text of exactly one character matches, and only the first character of the
    // replacement is used. An empty find text or an empty replacement leaves the text as it was.
    const struct { const char *text, *find, *replacement, *result; } cases[] = {
        {"aAa", "a", "b", "bAb"},     // case-sensitive
        {"abc", "b", "", "abc"},      // empty replacement changes nothing
        {"abab", "ab", "x", "abab"},  // a find text of two characters never matches
        {"abc", "", "x", "abc"},
        {"a-b", "-", "xyz", "axb"},   // the first character of the replacement
        {"", "a", "b", ""},
    };
    // Each case checks both the returned text and the variable passed in, because the two must
    // agree.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ReplaceChar(text, QString::fromLatin1(c.find), QString::fromLatin1(c.replacement)), c.result);
        EXPECT_EQ(text, c.result);
    }
}

// Fill texts are added whole until the length reaches the width, so the result can go past it. "a"
// padded to 3 with "xy" becomes "axyxy", with five characters. An empty fill text returns the
// input unchanged, and text already at or past the width is never cut.
TEST(TextUtils, PadAppendsWholeFillTexts)
{
    EXPECT_EQ(PadRight("ab", 5, "."), "ab...");
    EXPECT_EQ(PadLeft("7", 3, "0"), "007");
    EXPECT_EQ(PadRight("abcdef", 3, "."), "abcdef");
    EXPECT_EQ(PadLeft("abcdef", 3, "0"), "abcdef");
    EXPECT_EQ(PadRight("abc", 3, "."), "abc");
    EXPECT_EQ(PadRight("a", 3, "xy"), "axyxy");
    EXPECT_EQ(PadLeft("a", 3, "xy"), "xyxya");
    EXPECT_EQ(PadRight("a", 3, ""), "a");
    EXPECT_EQ(PadLeft("", 2, "0"), "00");
}

// Fields are counted from 1, and field 0 reads as field 1. A number past the last field wraps
// around by the count of fields, so in "a,b" field 3 is "a" and field 4 is "b". A trailing comma
// adds an empty last field, so "a,b," has three fields. Blanks inside a field are kept.
TEST(TextUtils, GetCommaFieldWrapsAroundPastTheLastField)
{
    const struct { const char *text; int field; const char *result; } cases[] = {
        {"a,,b", 2, ""},   {",x", 1, ""},     {"a,b", 3, "a"},    {"a,b", 4, "b"},
        {"a,b", 0, "a"},   {"a,b", 1, "a"},   {"a,b", 2, "b"},    {"abc", 5, "abc"},
        {"", 1, ""},       {"", 3, ""},       {"a,b,c", 3, "c"},  {"a,b,c", 4, "a"},
        {" x , y", 2, " y"}, {"a,b,", 3, ""}, {"a,b,", 4, "a"},   {",", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" field " << c.field);
        EXPECT_EQ(GetCommaField(QString::fromLatin1(c.text), c.field), c.result);
    }
}

// The first character goes to upper case and all the others to lower case, Polish letters
// included. A leading digit stays as it is, while the letters after it are still lowered.
TEST(TextUtils, CapitalizeFirst)
{
    EXPECT_EQ(CapitalizeFirst("hELLO wORLD"), "Hello world");
    EXPECT_EQ(CapitalizeFirst(""), "");
    EXPECT_EQ(CapitalizeFirst("a"), "A");
    EXPECT_EQ(CapitalizeFirst(QStringLiteral("źdźbło TRAWY")), QStringLiteral("Źdźbło trawy"));
    EXPECT_EQ(CapitalizeFirst("1ABC"), "1abc");
}

// Each case gives one input with its expected result under three escapers, so the difference
// between attribute and JavaScript escaping shows side by side.
TEST(TextUtils, EscapedValuesStayInsideTheirQuotes)
{
    struct Case
    {
        // A label for SCOPED_TRACE, naming which rule the row checks.
        const char *what;
        QString text;
        QString attribute;   // QuotesAsReferences
        QString single;      // JsStringEscaped for '…'
        QString dual;        // JsStringEscaped for "…"
    };
    const std::vector<Case> cases = {
        {"plain text comes back as it was", QStringLiteral("Zażółć gęślą jaźń 100% <b>"),
         QStringLiteral("Zażółć gęślą jaźń 100% <b>"), QStringLiteral("Zażółć gęślą jaźń 100% <b>"),
         QStringLiteral("Zażółć gęślą jaźń 100% <b>")},
        {"an apostrophe", QStringLiteral("Kreator JavaScript'u"), QStringLiteral("Kreator JavaScript'u"),
         QStringLiteral("Kreator JavaScript\\'u"), QStringLiteral("Kreator JavaScript'u")},
        {"a double quote", QStringLiteral("\"Times New Roman\""), QStringLiteral("&quot;Times New Roman&quot;"),
         QStringLiteral("\"Times New Roman\""), QStringLiteral("\\\"Times New Roman\\\"")},
        {"a backslash", QStringLiteral("C:\\strony\\"), QStringLiteral("C:\\strony\\"),
         QStringLiteral("C:\\\\strony\\\\"), QStringLiteral("C:\\\\strony\\\\")},
        {"line breaks", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb"), QStringLiteral("a\\r\\nb"),
         QStringLiteral("a\\r\\nb")},
        {"a closing script tag", QStringLiteral("</script>"), QStringLiteral("</script>"),
         QStringLiteral("<\\/script>"), QStringLiteral("<\\/script>")},
        {"references are not escaped twice", QStringLiteral("a&amp;b &quot;"), QStringLiteral("a&amp;b &quot;"),
         QStringLiteral("a&amp;b &quot;"), QStringLiteral("a&amp;b &quot;")},
        {"nothing", QString(), QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // QuotesAsReferences turns only the double quote into &quot;. It leaves apostrophes,
        // backslashes, tags and existing references as they are.
        EXPECT_EQ(QuotesAsReferences(c.text), c.attribute);
        // JsStringEscaped escapes the backslash and the chosen quote mark only, writes CR and LF
        // as \r and \n, and breaks "</" as "<\/". It leaves references such as &amp; untouched.
        EXPECT_EQ(JsStringEscaped(c.text, u'\''), c.single);
        EXPECT_EQ(JsStringEscaped(c.text, u'"'), c.dual);
    }
}

// An XML reader is the oracle: what the helpers write parses, and gives back what was typed.
TEST(TextUtils, XmlValuesReadBackAsTyped)
{
    struct Case
    {
        const char *what;
        QString typed;
        QString attribute;   // XmlAttributeValue
    };
    const std::vector<Case> cases = {
        {"plain text", QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Zażółć gęślą jaźń")},
        {"quotes, ampersand and tags", QStringLiteral("Jan \"Kowal\" & syn <b>"),
         QStringLiteral("Jan &quot;Kowal&quot; &amp; syn &lt;b>")},
        {"a reference typed as text", QStringLiteral("&amp; &#65; &nbsp;"), QStringLiteral("&amp;amp; &amp;#65; &amp;nbsp;")},
        {"an apostrophe and the end of a section", QStringLiteral("it's ]]>"), QStringLiteral("it's ]]>")},
        {"nothing", QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmlAttributeValue(c.typed), c.attribute);
        // XmlReferencesAsTyped must undo XmlAttributeValue exactly, so the round trip gives back
        // what was typed.
        EXPECT_EQ(XmlReferencesAsTyped(c.attribute), c.typed);
        // The same typed value goes into an attribute and into element text, the latter escaped by
        // EscapeHtmlText. Both must parse and read back unchanged.
        QXmlStreamReader reader(QStringLiteral("<A V=\"") + XmlAttributeValue(c.typed) + QStringLiteral("\">")
                                + EscapeHtmlText(c.typed) + QStringLiteral("</A>"));
        // If the start element does not parse, the attribute and text checks after it would mean
        // nothing, so the test stops here.
        ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
        EXPECT_EQ(reader.attributes().value(QStringLiteral("V")).toString(), c.typed);
        EXPECT_EQ(reader.readElementText(), c.typed);
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }
}

// Only "<", ">" and "&" are escaped, and an existing reference is escaped again: "&amp;" becomes
// "&amp;amp;". Both kinds of quote stay as they were typed.
TEST(TextUtils, EscapeHtmlTextLeavesQuotesAndReferencesNoneOfItsOwn)
{
    EXPECT_EQ(EscapeHtmlText(QStringLiteral("a < b & \"c\" > 'd' &amp;")),
              QStringLiteral("a &lt; b &amp; \"c\" &gt; 'd' &amp;amp;"));
}

// A browser is the oracle: a value from a file stays one value wherever a generator puts it, as
// text, inside a double-quoted and inside a single-quoted attribute, and reads back as it was.
TEST(TextUtils, EscapeHtmlValueReadsBackInTextAndInEitherQuotes)
{
    // The values hold quotes, tags and references that would end an attribute or start markup if
    // they were written unescaped.
    const QStringList values = {
        QStringLiteral("x\" onerror=\"alert(1)"), QStringLiteral("y' onclick='z"),
        QStringLiteral("<b>Kot & \"pies\"</b>"),  QStringLiteral("&amp; &#39; &quot;"),
        QStringLiteral("Zażółć gęślą jaźń"),
    };
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        const QString escaped = EscapeHtmlValue(value);
        // One escaped text fills a double-quoted HREF, a single-quoted TITLE and the element text.
        // One escaper must therefore cover both kinds of quote.
        const QString page = QStringLiteral("<A HREF=\"") + escaped + QStringLiteral("\" TITLE='") + escaped
                             + QStringLiteral("'>") + escaped + QStringLiteral("</A>");
        // The orvtest oracle reads the "a" tag, expecting exactly the HREF and TITLE attributes.
        const orvtest::ReadTag link = orvtest::OnlyStartTag(page, QStringLiteral("a"), QStringLiteral("href,title"));
        EXPECT_EQ(link.Value(QStringLiteral("href")), value);
        EXPECT_EQ(link.Value(QStringLiteral("title")), value);
        // Checks the escaped text as element content, decoded as UTF-8, the way a browser reads
        // it.
        EXPECT_EQ(orvtest::AsBrowserReadsIt(escaped.toUtf8(), QStringLiteral("UTF-8")), value);
    }
}

// Written into an attribute without quotes, or anywhere else in a tag, a value stays one word:
// a browser reads exactly the attributes the tag writes, the value back as it was.
TEST(TextUtils, EscapeHtmlUnquotedValueStaysOneValueWithoutQuotes)
{
    struct Case
    {
        QString value;
        QString escaped;
    };
    // Blanks, "=", control whitespace, the backtick, both quotes, "<", ">", "&" and other spaces,
    // such as U+00A0 and U+3000, become decimal or named references. Slashes, dots and parentheses
    // stay as they are.
    const Case cases[] = {
        {QStringLiteral("img/a.gif"), QStringLiteral("img/a.gif")},
        {QStringLiteral("x onerror=alert(1)"), QStringLiteral("x&#32;onerror&#61;alert(1)")},
        {QStringLiteral("a\tb\nc\rd\fe"), QStringLiteral("a&#9;b&#10;c&#13;d&#12;e")},
        {QStringLiteral("`x`"), QStringLiteral("&#96;x&#96;")},
        {QStringLiteral("x\" onerror=\"alert(1)"), QStringLiteral("x&quot;&#32;onerror&#61;&quot;alert(1)")},
        {QStringLiteral("y' b='z"), QStringLiteral("y&#39;&#32;b&#61;&#39;z")},
        {QStringLiteral("<b>&amp;</b>"), QStringLiteral("&lt;b&gt;&amp;amp;&lt;/b&gt;")},
        {QString::fromUtf8("Zażółć\u00a0gęślą\u3000jaźń"), QString::fromUtf8("Zażółć&#160;gęślą&#12288;jaźń")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QString escaped = EscapeHtmlUnquotedValue(c.value);
        EXPECT_EQ(escaped, c.escaped);
        // An empty value cannot be written unquoted: with nothing after "SRC=" but a blank, a
        // browser takes the next attribute's text as SRC's value. The page check therefore runs
        // only for non-empty values.
        if (c.value.isEmpty())
            continue;
        // The escaped value appears twice without quotes. A blank or "=" that leaked through would
        // split it into extra attributes, and the oracle would see them.
        const QString page = QStringLiteral("<IMG SRC=") + escaped + QStringLiteral(" ALT=") + escaped
                             + QStringLiteral(">");
        const orvtest::ReadTag image = orvtest::OnlyStartTag(page, QStringLiteral("img"), QStringLiteral("src,alt"));
        EXPECT_EQ(image.Value(QStringLiteral("src")), c.value);
        EXPECT_EQ(image.Value(QStringLiteral("alt")), c.value);
    }
}

// A file's name written into a quoted attribute reads back as that name, whatever references
// or quotes it seems to hold; as a typed value it holds its "&" as "&amp;".
TEST(TextUtils, QuotedNameValueReadsBackAsTheName)
{
    // name is the file's name; typed is that name with each "&" written as "&amp;"; quoted is the
    // attribute value with its surrounding double quotes.
    struct Case
    {
        QString name;
        QString typed;
        QString quoted;
    };
    const Case cases[] = {
        {QStringLiteral("img/a b.gif"), QStringLiteral("img/a b.gif"), QStringLiteral("\"img/a b.gif\"")},
        {QStringLiteral("h&amp;i.gif"), QStringLiteral("h&amp;amp;i.gif"), QStringLiteral("\"h&amp;amp;i.gif\"")},
        {QStringLiteral("R&D&copy;&#41.css"), QStringLiteral("R&amp;D&amp;copy;&amp;#41.css"),
         QStringLiteral("\"R&amp;D&amp;copy;&amp;#41.css\"")},
        {QStringLiteral("a\" b='c'<d>.html"), QStringLiteral("a\" b='c'<d>.html"),
         QStringLiteral("\"a&quot; b='c'<d>.html\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // AmpersandsAsReferences touches only "&", so references in a name are escaped again:
        // "h&amp;i" becomes "h&amp;amp;i".
        EXPECT_EQ(AmpersandsAsReferences(c.name), c.typed);
        EXPECT_EQ(QuotedNameValue(c.name), c.quoted);
        // QuotedAttributeValue keeps "&" and escapes only the double quote. Applied to the typed
        // form, it must give what QuotedNameValue gives for the raw name.
        EXPECT_EQ(QuotedAttributeValue(AmpersandsAsReferences(c.name)), c.quoted);
        const QString page = QStringLiteral("<A HREF=") + QuotedNameValue(c.name) + QStringLiteral(">x</A>");
        EXPECT_EQ(orvtest::OnlyStartTag(page, QStringLiteral("a"), QStringLiteral("href")).Value(QStringLiteral("href")),
                  c.name);
    }
}

// Only the five XML named references and decimal or lower-case "x" hex references are read, and
// each is read once. "&amp;lt;" becomes "&lt;", not "<". References to code 0, to control
// characters, to surrogates or to U+FFFE stay written, and so does "&#X" and any reference without
// a semicolon.
TEST(TextUtils, XmlReferencesAsTypedReadsOnlyWhatXmlDefines)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("&lt;&gt;&amp;&quot;&apos;"), QStringLiteral("<>&\"'")},
        {QStringLiteral("&#65;&#x42;&#x17c;"), QStringLiteral("ABż")},
        {QStringLiteral("&#x1F600;"), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {QStringLiteral("&amp;lt;"), QStringLiteral("&lt;")},
        // Not references of XML: kept as written.
        {QStringLiteral("&nbsp; & &; &#; &#x; &# 65; &#-1; &#0; &#12; &#xD800; &#xFFFE; &#X41; &#x0x41; &lt"),
         QStringLiteral("&nbsp; & &; &#; &#x; &# 65; &#-1; &#0; &#12; &#xD800; &#xFFFE; &#X41; &#x0x41; &lt")},
    };
    for (const auto &[written, typed] : cases)
        EXPECT_EQ(XmlReferencesAsTyped(written), typed) << written.toStdString();
}

// The reference by number as a browser finds it; each reader decides what it stands for.
TEST(TextUtils, NumberReferenceAtReadsTheDigitsAndAnEndingSemicolon)
{
    // reference holds the expected values in declaration order. A default NumberReference means
    // that no reference starts at from.
    struct Case
    {
        QString text;
        qsizetype from;
        NumberReference reference;  // length, digits, code, hexadecimal, closed
    };
    // length counts "&#", any "x" or "X", every digit (leading zeros included) and a closing
    // semicolon. In "&#x0x41;" the reading stops at the second "x", giving 4, 1, 0, not closed. A
    // code past the last code point, including one that would overflow, reads as 0x110000, one
    // above U+10FFFF. Unlike XmlReferencesAsTyped, a capital "X" counts here.
    const std::vector<Case> cases = {
        {QStringLiteral("a&#261;b"), 1, {6, 3, 261, false, true}},
        {QStringLiteral("&#x17C"), 0, {6, 3, 0x17C, true, false}},
        {QStringLiteral("&#X17a;"), 0, {7, 3, 0x17A, true, true}},
        {QStringLiteral("&#00177 "), 0, {7, 5, 177, false, false}},
        {QStringLiteral("&#x0x41;"), 0, {4, 1, 0, true, false}},
        {QStringLiteral("&#99999999999999999999;"), 0, {23, 20, 0x110000, false, true}},
        {QStringLiteral("&#1114111;"), 0, {10, 7, 0x10FFFF, false, true}},
        {QStringLiteral("&#1114112;"), 0, {10, 7, 0x110000, false, true}},
        // None begins here.
        {QStringLiteral("&#;"), 0, {}},
        {QStringLiteral("&#x;"), 0, {}},
        {QStringLiteral("&#xg1;"), 0, {}},
        {QStringLiteral("&# 65;"), 0, {}},
        {QStringLiteral("&#"), 0, {}},
        {QStringLiteral("&#x"), 0, {}},
        {QStringLiteral("#65;"), 0, {}},
        {QStringLiteral("a&#65;"), 0, {}},
        {QStringLiteral("&#65;"), 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const NumberReference read = NumberReferenceAt(c.text, c.from);
        EXPECT_EQ(read.length, c.reference.length);
        EXPECT_EQ(read.digits, c.reference.digits);
        EXPECT_EQ(read.code, c.reference.code);
        EXPECT_EQ(read.hexadecimal, c.reference.hexadecimal);
        EXPECT_EQ(read.closed, c.reference.closed);
    }
}

// Existing references stay as written, a bare "&" or "<" is escaped, and "]]>" becomes "]]&gt;".
// HTML-only names such as &nbsp; are kept as literal text, as "&amp;nbsp;".
TEST(TextUtils, HtmlTextAsXmlTextKeepsTheReferencesItHolds)
{
    // The lone surrogates 0xDCC3, and 0xD83D followed by "c" rather than a low half, are dropped.
    // A proper surrogate pair is kept as one character.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Tom &amp; Jerry"), QStringLiteral("Tom &amp; Jerry")},
        {QStringLiteral("Tom & Jerry <3 &#261;"), QStringLiteral("Tom &amp; Jerry &lt;3 &#261;")},
        {QStringLiteral("&nbsp;x"), QStringLiteral("&amp;nbsp;x")},
        {QStringLiteral("a ]]> b"), QStringLiteral("a ]]&gt; b")},
        // What XML forbids is left out, references to it and the characters themselves.
        {QStringLiteral("a&#12;b&#0;c&#xD800;d&#xFFFE;e&#xffff;f&#1114112;g&#99999999999;h"),
         QStringLiteral("abcdefgh")},
        {QStringLiteral("a\fb") + QChar(0) + QChar(0xDCC3) + QChar(0xD83D) + QStringLiteral("c") + QChar(0xFFFE),
         QStringLiteral("abc")},
        // What XML allows stays: tab and line breaks, written or referred to, and characters
        // past U+FFFF.
        {QStringLiteral("a\tb\r\nc &#9;&#xA;&#13; &#x1F600; ") + QString::fromUtf8("\xF0\x9F\x98\x80"),
         QStringLiteral("a\tb\r\nc &#9;&#xA;&#13; &#x1F600; ") + QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto &[html, xml] : cases) {
        EXPECT_EQ(HtmlTextAsXmlText(html), xml) << html.toStdString();
        // Every converted text must sit inside an element and parse without error.
        QXmlStreamReader reader(QStringLiteral("<T>") + HtmlTextAsXmlText(html) + QStringLiteral("</T>"));
        ASSERT_TRUE(reader.readNextStartElement());
        reader.readElementText();
        EXPECT_FALSE(reader.hasError()) << html.toStdString();
    }
}

// Names for the places where a server reads them: a server-side include, which knows no
// escape; a string of an ASP script, which doubles its quotes and cannot hold "%>" or a line
// break; a CFML tag's value, which doubles its quotes and "#".
TEST(TextUtils, ServerPlacesHoldANameOrRefuseIt)
{
    struct Case
    {
        QString text;
        std::optional<QString> include;
        std::optional<QString> asp;
        // Never optional, because CfmlQuotedValue has no refusal: doubling handles every
        // character.
        QString cfml;
        std::optional<QString> cfmlVariable;
    };
    const Case cases[] = {
        {QStringLiteral("inc/góra.asp"), QStringLiteral("\"inc/góra.asp\""), QStringLiteral("\"inc/góra.asp\""),
         QStringLiteral("\"inc/góra.asp\""), QStringLiteral("inc/góra.asp")},
        {QStringLiteral("a b\" --><i>"), std::nullopt, QStringLiteral("\"a b\"\" --><i>\""),
         QStringLiteral("\"a b\"\" --><i>\""), std::nullopt},
        {QStringLiteral("a-->b"), std::nullopt, QStringLiteral("\"a-->b\""), QStringLiteral("\"a-->b\""), std::nullopt},
        // A browser ends a comment at "--!>" too.
        {QStringLiteral("a--!><b>c"), std::nullopt, QStringLiteral("\"a--!><b>c\""), QStringLiteral("\"a--!><b>c\""), std::nullopt},
        {QStringLiteral("a--b"), std::nullopt, QStringLiteral("\"a--b\""), QStringLiteral("\"a--b\""), QStringLiteral("a--b")},
        {QStringLiteral("a-b-"), QStringLiteral("\"a-b-\""), QStringLiteral("\"a-b-\""), QStringLiteral("\"a-b-\""), QStringLiteral("a-b-")},
        {QStringLiteral("x\")%>"), std::nullopt, std::nullopt, QStringLiteral("\"x\"\")%>\""), std::nullopt},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\""), std::nullopt, QStringLiteral("\"a\r\nb\""), QStringLiteral("a\r\nb")},
        {QStringLiteral("#x#"), QStringLiteral("\"#x#\""), QStringLiteral("\"#x#\""), QStringLiteral("\"##x##\""), std::nullopt},
        {QString(), QStringLiteral("\"\""), QStringLiteral("\"\""), QStringLiteral("\"\""), QString()},
        {QStringLiteral("it's"), QStringLiteral("\"it's\""), QStringLiteral("\"it's\""), QStringLiteral("\"it's\""),
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IncludeDirectiveValue(c.text), c.include);
        EXPECT_EQ(AspStringLiteral(c.text), c.asp);
        EXPECT_EQ(CfmlQuotedValue(c.text), c.cfml);
        EXPECT_EQ(CfmlVariableName(c.text), c.cfmlVariable);
    }
}

// No typed text can end a comment early: the body never holds "--", never ends with "-" and
// never starts with what would close "<!--" at once; an XML reader finds one comment.
TEST(TextUtils, CommentBodyCannotEndTheComment)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("uwaga"), QStringLiteral("uwaga")},
        {QStringLiteral("Uwaga -- ważne --> koniec"), QStringLiteral("Uwaga - - ważne - -> koniec")},
        {QStringLiteral("a---b"), QStringLiteral("a- - -b")},
        {QStringLiteral("----"), QStringLiteral("- - - - ")},
        {QStringLiteral("koniec-"), QStringLiteral("koniec- ")},
        {QStringLiteral("koniec--"), QStringLiteral("koniec- - ")},
        {QStringLiteral("-"), QStringLiteral("- ")},
        {QStringLiteral("-x"), QStringLiteral("-x")},
        {QStringLiteral(">x"), QStringLiteral(" >x")},
        {QStringLiteral("->x"), QStringLiteral(" ->x")},
        {QStringLiteral("x --!> y"), QStringLiteral("x - -!> y")},
        {QStringLiteral("<!-- w środku -->"), QStringLiteral("<!- - w środku - ->")},
        {QStringLiteral("a -\r\n- b"), QStringLiteral("a -\r\n- b")},
        {QString(), QString()},
    };
    for (const auto &[typed, body] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(CommentBody(typed), body);
        EXPECT_FALSE(body.contains(QStringLiteral("--")));
        // The body is wrapped as <!--…--> inside an element. The reader must see exactly one
        // comment and then the element's end, with no early end and no stray text.
        QXmlStreamReader reader(QStringLiteral("<R><!--") + body + QStringLiteral("--></R>"));
        ASSERT_TRUE(reader.readNextStartElement());
        ASSERT_EQ(reader.readNext(), QXmlStreamReader::Comment) << reader.errorString().toStdString();
        // The reader gives line breaks as LF.
        EXPECT_EQ(reader.text().toString(), QString(body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(reader.readNext(), QXmlStreamReader::EndElement) << reader.errorString().toStdString();
    }
}

// Only blanks are trimmed, from both ends. A field whose first two characters are NUL reads as
// never written and gives an empty text. A single leading NUL before other text is kept, as "\0x "
// gives "\0x". A one-character field of NUL is empty too.
TEST(TextUtils, TrimFixed)
{
    const QChar nul(0);
    const struct { QString field; QString result; } cases[] = {
        {QString(4, nul), QString()},
        {QStringLiteral("  Jan Kowalski  "), QStringLiteral("Jan Kowalski")},
        {QString(nul) + nul + QStringLiteral("ab"), QString()},
        {QStringLiteral(" a") + nul + QStringLiteral("b "), QStringLiteral("a") + nul + QStringLiteral("b")},
        {QString(nul) + QStringLiteral("x "), QString(nul) + QStringLiteral("x")},
        {QStringLiteral("\tJan\t"), QStringLiteral("\tJan\t")}, // only blanks are trimmed
        // fields shorter than two characters: all NUL counts as never written
        {QString(nul), QString()},
        {QString(), QString()},
        {QStringLiteral("a"), QStringLiteral("a")},
        {QStringLiteral(" "), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.field));
        EXPECT_EQ(TrimFixed(c.field), c.result);
    }
}

TEST(TextUtils, NumToBaseAndLongToHex)
{
    // The result has exactly `digits` digits: the lowest ones are kept, and zeros fill in front.
    // 255 in base 16 with 6 digits is "0000FF", and 4096 (0x1000) with 2 is "00". Negative values
    // use their size, so -10 in base 2 is "1010", and the least qint64 gives 8 followed by fifteen
    // zeros. Base 0 or 1 gives only zeros.
    const struct { qint64 value; int base; int digits; const char *text; } cases[] = {
        {255, 16, 2, "FF"},   {255, 16, 6, "0000FF"}, {4096, 16, 2, "00"},  {-10, 2, 4, "1010"},
        {35, 36, 1, "Z"},     {0, 16, 3, "000"},      {5, 10, 0, ""},       {10, 16, 1, "A"},
        {7, 1, 3, "000"},     {7, 0, 2, "00"},        {std::numeric_limits<qint64>::min(), 16, 16, "8000000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " base " << c.base);
        EXPECT_EQ(NumToBase(c.value, c.base, c.digits), c.text);
    }
    // LongToHex writes six hex digits, so 0x1ABCDEF loses its highest digit and gives "ABCDEF".
    EXPECT_EQ(LongToHex(255), "0000FF");
    EXPECT_EQ(LongToHex(0x123456), "123456");
    EXPECT_EQ(LongToHex(0x1ABCDEF), "ABCDEF");
}

TEST(TextUtils, SwapRGBAndColorToHex)
{
    // The result is the last two characters, then the two from index 2, then the first two.
    // "123456" gives "56"+"34"+"12". Short input gives overlapping pieces: "ABC" gives
    // "BC"+"C"+"AB" = "BCCAB", and "A" gives "AA".
    const struct { const char *text; const char *swapped; } cases[] = {
        {"0000FF", "FF0000"}, {"123456", "563412"}, {"A", "AA"}, {"AB", "ABAB"},
        {"ABC", "BCCAB"},     {"", ""},             {"12345678", "783412"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SwapRGB(QString::fromLatin1(c.text)), c.swapped);
    }
    EXPECT_EQ(SwapRGB(SwapRGB("A1B2C3")), "A1B2C3");
    // A colour integer keeps red in its lowest byte, so 255 is written red first as "FF0000", and
    // 0x0080FF gives "FF8000".
    EXPECT_EQ(ColorToHex(255), "FF0000");
    EXPECT_EQ(ColorToHex(0x0080FF), "FF8000");
    EXPECT_EQ(ColorToHex(0xFFFFFF), "FFFFFF");
    EXPECT_EQ(ColorToHex(0), "000000");
}

TEST(TextUtils, HexPairToByteKeepsItsDigitRule)
{
    // The value is the first character's digit times 16 plus the last character's digit. A
    // letter's digit is its upper-case code minus 55, so A is 10 and G is 16. Any other character
    // gives its own code, as "#" gives 35. "1x2" gives 1*16+2 = 18.
    const struct { const char16_t *pair; int value; } cases[] = {
        {u"FF", 255}, {u"ff", 255},  {u"0a", 10},   {u"80", 128},
        {u"A", 170},                 // one character is both digits
        {u"", 0},                    // a missing piece counts nothing
        {u"G0", 256},                // letters beyond F run on: G is 16
        {u"#1", 35 * 16 + 1},        // other characters give their code
        {u"1x2", 18},                // first and last character only
        {u"ą1", (0xA5 - 55) * 16 + 1}, // upper case Ą, Windows-1250 code 0xA5
    };
    for (const auto &c : cases) {
        const QString pair = QString::fromUtf16(c.pair);
        SCOPED_TRACE(pair.toStdString());
        EXPECT_EQ(HexPairToByte(pair), c.value);
    }
}

TEST(TextUtils, HexToColor)
{
    // The pieces are read as in SwapRGB and packed with red lowest. "FF0000" gives 255, and
    // lower-case hex gives the same value.
    EXPECT_EQ(HexToColor("FF0000"), 255);
    EXPECT_EQ(HexToColor("ff8000"), HexToColor("FF8000"));
    EXPECT_EQ(HexToColor("FF8000"), 0x0080FF);
    // "GG" gives 16*16+16 = 272 by the digit rule, and the result caps that at 255.
    EXPECT_EQ(HexToColor("GG0000"), 255);       // a component above 255 counts 255
    EXPECT_EQ(HexToColor("ZZZZZZ"), 0xFFFFFF);
    // "FF" fills both the first and the last piece, so red and blue are 0xFF while the empty
    // middle gives green 0.
    EXPECT_EQ(HexToColor("FF"), 0xFF00FF);      // the missing middle piece counts 0
    EXPECT_EQ(HexToColor(""), 0);
    // ColorToHex and HexToColor must be inverse for every colour, so a round trip gives back the
    // same integer.
    for (int color : {0, 255, 0x123456, 0xFFFFFF, 0x0080FF}) {
        SCOPED_TRACE(color);
        EXPECT_EQ(HexToColor(ColorToHex(color)), color);
    }
}

TEST(TextUtils, GetColorComponent)
{
    // Component 1 is the last pair, in decimal: 0x56 is 86, 0x34 is 52 and 0x12 is 18. A component
    // outside 1 to 3 gives an empty text.
    EXPECT_EQ(GetColorComponent("123456", 1), "86");
    EXPECT_EQ(GetColorComponent("123456", 2), "52");
    EXPECT_EQ(GetColorComponent("123456", 3), "18");
    EXPECT_EQ(GetColorComponent("123456", 4), "");
    EXPECT_EQ(GetColorComponent("123456", 0), "");
    EXPECT_EQ(GetColorComponent(LongToHex(0x0080FF), 1), "255"); // red of a colour value
}

TEST(TextUtils, RoundToTenthsCutsDown)
{
    // Values are cut to tenths toward minus infinity: 1.99 gives 1.9, and -1.25 and -0.05 move
    // down to -1.3 and -0.1. A float such as 2.3f, stored just below 2.3, must still come back as
    // 2.3, not 2.2.
    const struct { float value; float result; } cases[] = {
        {1.99f, 1.9f}, {-1.25f, -1.3f}, {1023.99f, 1023.9f}, {0.0f, 0.0f}, {5.0f, 5.0f},
        {1.5f, 1.5f},  {0.05f, 0.0f},   {-0.05f, -0.1f},     {-2.0f, -2.0f},
        {2.3f, 2.3f},  {0.7f, 0.7f},    {-2.3f, -2.3f},      // tenths stored a hair below stay
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToTenths(c.value), c.result);
    }
}

TEST(TextUtils, FormatFileSize)
{
    // Below 1024 the unit is B, up to 1048575 it is KB, and from 1048576 it is MB, with no larger
    // unit, so 1 GiB is "1024 MB". Tenths are cut down, not rounded: 5000/1024 = 4.88 gives "4.8
    // KB", and 1048575 bytes give "1023.9 KB", not "1024 KB". A whole result is written without
    // ".0".
    const struct { float size; const char *text; } cases[] = {
        {0, "0 B"},             {1023, "1023 B"},        {1023.99f, "1023.9 B"},  {1024, "1 KB"},
        {1536, "1.5 KB"},       {5000, "4.8 KB"},        {1048575, "1023.9 KB"},  {1048576, "1 MB"},
        {1500000, "1.4 MB"},    {1073741824.0f, "1024 MB"}, {1.5f * 1073741824.0f, "1536 MB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFileSize(c.size), c.text);
    }
    EXPECT_EQ(FormatFileSize2(1536), "1.5 KB");
    EXPECT_EQ(FormatFileSize2(32767), "31.9 KB");
    EXPECT_EQ(FormatFileSize3(3 * 1024 * 1024), "3 MB");
    EXPECT_EQ(FormatFileSize3(1023), "1023 B");
}

TEST(TextUtils, FormatDuration)
{
    // Seconds are bytes*8/(1024*speed), with the fraction dropped. 28800 bytes at 28.8 give 7.8
    // seconds, written "00:00:07". Hours are not limited to two digits, as 100:00:00 shows. A
    // speed of zero or below, or a negative size, gives an empty text.
    const struct { float bytes; float speed; const char *text; } cases[] = {
        {28800, 28.8f, "00:00:07"},
        {61440, 8, "00:01:00"},           // exactly sixty seconds
        {221184, 28.8f, "00:01:00"},      // sixty seconds at 28.8
        {4530 * 1024, 8, "01:15:30"},
        {10 * 1024, 8, "00:00:10"},
        {0, 33.6f, "00:00:00"},
        {36000.0f * 1024, 8, "10:00:00"},
        {360000.0f * 1024, 8, "100:00:00"},
        {1000, 0, ""},                    // no time for a speed of zero or below
        {1000, -14.4f, ""},
        {-1000, 14.4f, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " at " << c.speed);
        EXPECT_EQ(FormatDuration(c.bytes, c.speed), c.text);
    }
}

TEST(TextUtils, CountedNounTakesThePolishFormOfItsCount)
{
    // Only exactly 1 takes the first form, so 1001 and 21 take the third. A last digit from 2 to 4
    // takes the second form, except in 12 to 14. Everything else, zero included, takes the third.
    // A negative count uses its size, so -3 takes "fragmenty".
    const struct { qint64 count; const char *form; } cases[] = {
        {0, "fragmentów"}, {1, "fragment"}, {2, "fragmenty"}, {4, "fragmenty"}, {5, "fragmentów"},
        {11, "fragmentów"}, {12, "fragmentów"}, {14, "fragmentów"}, {21, "fragmentów"}, {22, "fragmenty"},
        {104, "fragmenty"}, {112, "fragmentów"}, {1001, "fragmentów"}, {-3, "fragmenty"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountedNoun(c.count, QStringLiteral("fragment"), QStringLiteral("fragmenty"), QStringLiteral("fragmentów")),
                  QString::fromUtf8(c.form)) << c.count;
}
