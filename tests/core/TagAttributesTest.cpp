#include "core/TagReaders.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(TagAttributes, TheTagEndsAtTheFirstBracketOutsideQuotes)
{
    struct Case { const char *text; qsizetype lt; qsizetype end; } cases[] = {
        {"<A HREF=x>", 0, 9},
        {"x<A onclick=\"a>b\">t</A>", 1, 17},
        {"<A title='a>b' HREF=\"c\">", 0, 23},
        {"<A HREF=\"never closed>", 0, -1},
        {"<A HREF=x", 0, -1},
        // A quote that opens no value quotes nothing: the tag ends at its own ">".
        {"<a title=Tom's href=x>Link</a> it's <b>bold</b>", 0, 21},
        {"<a href=\"x\"\">Link</a> \"<b>", 0, 12},
        {"<a title = 'a>b' href=x>", 0, 23},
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
