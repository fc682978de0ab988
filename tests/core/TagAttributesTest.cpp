#include "core/TagReaders.h"
#include "core/TextUtils.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(TagAttributes, TheTagEndsAtTheFirstBracketOutsideQuotes)
{
    struct Case { const char *text; qsizetype lt; qsizetype end; } cases[] = {
        {"<A HREF=x>", 0, 9},
        {"x<A onclick=\"a>b\">t</A>", 1, 17},
        {"<A title='a>b' HREF=\"c\">", 0, 23},
        // A quote that nothing closes ends the tag at the first ">" behind it.
        {"<A HREF=\"never closed>", 0, 21},
        {"<A HREF=\"never closed", 0, -1},
        {"<A HREF=x", 0, -1},
        // A quote that opens no value quotes nothing: the tag ends at its own ">".
        {"<a title=Tom's href=x>Link</a> it's <b>bold</b>", 0, 21},
        {"<a href=\"x\"\">Link</a> \"<b>", 0, 12},
        {"<a title = 'a>b' href=x>", 0, 23},
        {"<a title=\"a\" href=\"b\"/>", 0, 22},
        // A quote "closed" only by the opening quote of a later tag's value quotes nothing: the
        // tag ends on its own line, and the tag behind it is none of it.
        {"<HR WIDTH=50%\" onclick=\"x SIZE=9>\r\n<img src=\"img/node.gif\">", 0, 32},
        {"<A onclick=\"a>b\r\n<B CLASS=\"x\">", 0, 13},
        {"<A onclick='x>\n<I title='y'>", 0, 13},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TagEndOutsideQuotes(QString::fromUtf8(c.text), c.lt), c.end) << c.text;
}

TEST(TagAttributes, AttributesAreReadAsWritten)
{
    const QList<TagAttribute> attributes =
        ParseTagAttributes(QStringLiteral("<hr class=\"a b\" width = 50% noshade style='x:y' data-x=\"q>r\""));
    QStringList names, texts;
    for (const TagAttribute &a : attributes) {
        names << a.Name;
        texts << a.Text;
    }
    EXPECT_EQ(names, (QStringList{"class", "width", "noshade", "style", "data-x"}));
    EXPECT_EQ(texts, (QStringList{"class=\"a b\"", "width = 50%", "noshade", "style='x:y'", "data-x=\"q>r\""}));
}

TEST(TagAttributes, UnhandledAttributesKeepTheirTextAndOrder)
{
    struct Case { const char *tag; QStringList handled; const char *kept; } cases[] = {
        {"<HR WIDTH=50% CLASS=rule onclick=\"a>b\"", {"width"}, " CLASS=rule onclick=\"a>b\""},
        {"<a href=\"#top\" id=x>", {"HREF", "ID"}, ""},
        {"<FONT>", {"color"}, ""},
        {"<IMG SRC=a.gif ALT='x y' data-n = 1", {"src"}, " ALT='x y' data-n = 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnhandledAttributes(QString::fromUtf8(c.tag), c.handled), QString::fromUtf8(c.kept)) << c.tag;
}

// The tag editors' attribute values: a value without a double quote is written as it always was,
// one with a quote gets quoted with the quote as &quot;, and reading gives back what was typed.
TEST(TagAttributes, ValuesAreWrittenSoThatAQuoteStaysInside)
{
    struct Case { const char *value; const char *quoted; const char *bare; } cases[] = {
        {"", "\"\"", ""},
        {"50%", "\"50%\"", "50%"},
        {"a b>c&amp;", "\"a b>c&amp;\"", "a b>c&amp;"},
        {"50%\" onclick=\"x", "\"50%&quot; onclick=&quot;x\"", "\"50%&quot; onclick=&quot;x\""},
        {"\"", "\"&quot;\"", "\"&quot;\""},
        {"'a'", "\"'a'\"", "'a'"},
    };
    for (const Case &c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(QuotedAttributeValue(value), QString::fromUtf8(c.quoted)) << c.value;
        EXPECT_EQ(BareAttributeValue(value), QString::fromUtf8(c.bare)) << c.value;
        // Read back from a tag, the value is as typed.
        const QString tag = QStringLiteral("<X V=") + QuotedAttributeValue(value) + u'>';
        const QList<TagAttribute> attributes = ParseTagAttributes(tag);
        ASSERT_EQ(attributes.size(), 1) << tag.toStdString();
        EXPECT_EQ(AttributeValueAsTyped(TagAttributeValue(attributes[0])), value) << c.value;
        EXPECT_EQ(TagEndOutsideQuotes(tag, 0), tag.size() - 1) << c.value;
    }
}
