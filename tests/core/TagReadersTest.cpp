#include "core/TagReaders.h"

#include "core/CharSetCodecs.h"
#include "platform/Cp1250.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace orv;

namespace {

struct ParamCase
{
    QString tag;
    QString name;
    QString expected;
};

void PrintTo(const ParamCase &c, std::ostream *os)
{
    *os << "tag ";
    PrintTo(c.tag, os);
    *os << " name ";
    PrintTo(c.name, os);
}

// A tag whose attribute W starts right after `padding` characters of another attribute value:
// with padding 497 the blank before W is the 500th character and W itself the 501st.
QString LongTag(int padding)
{
    return QStringLiteral("<X") + QString(padding, u'a') + QStringLiteral(" W=\"v\">");
}

int Rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

} // namespace

TEST(TagReaders, GetTagParam)
{
    const std::vector<ParamCase> cases = {
        // SRC is not found inside LOWSRC, whichever comes first; a longer name is skipped.
        {R"(<IMG SRC="a.gif" LOWSRC="b.gif">)", "src", "a.gif"},
        {R"(<IMG LOWSRC="b.gif" SRC="a.gif">)", "src", "a.gif"},
        {R"(<IMG SRC="a.gif" LOWSRC="b.gif">)", "LOWSRC", "b.gif"},
        {R"(<IMG SRCX="x" SRC="a.gif">)", "src", "a.gif"},
        {R"(<img src="A.Gif">)", "SRC", "A.Gif"},
        // Unquoted values and attributes without a value.
        {"<TD WIDTH=50 NOWRAP>", "width", "50"},
        {"<TD WIDTH=50 NOWRAP>", "nowrap", "true"},
        {"<HR NOSHADE>", "noshade", "true"},
        {"<HR NOSHADE", "noshade", "true"},
        {"<IMG SRC=a.gif", "src", "a.gif"},
        {R"(<A HREF ="x.html">)", "href", "true"},
        // A value that nothing ends runs to the end of the tag text, never into more.
        {R"(<A HREF="x.html)", "href", "x.html"},
        {R"(<A HREF="x.html )", "href", "x.html "},
        {"<A HREF=", "href", ""},
        {R"(<A HREF=")", "href", ""},
        // Quote and "#" stripping.
        {R"(<BODY BGCOLOR="#FF00aa">)", "bgcolor", "FF00aa"},
        {"<BODY BGCOLOR=#FF00aa>", "bgcolor", "FF00aa"},
        {"<BODY BGCOLOR='#FF00aa'>", "bgcolor", "'#FF00aa'"},
        {R"(<A HREF="#top">)", "href", "top"},
        {R"(<A HREF="">)", "href", ""},
        // A quoted value ends at a ">".
        {R"(<A HREF="a>b.html">)", "href", "a"},
        // "charset" is searched inside CONTENT, without a blank before it; only in lower case.
        {R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=iso-8859-2">)", "charset", "iso-8859-2"},
        {R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html;charset=iso-8859-2">)", "charset", "iso-8859-2"},
        {R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html;charset=iso-8859-2">)", "CHARSET", ""},
        // Missing attribute, empty or blank name.
        {R"(<IMG SRC="a.gif">)", "alt", ""},
        {R"(<IMG SRC="a.gif">)", "", ""},
        {R"(<IMG SRC="a.gif">)", "  ", ""},
        // Only the first 500 characters are searched for the name.
        {LongTag(497), "w", "v"},
        {LongTag(498), "w", ""},
    };
    for (const ParamCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(GetTagParam(c.tag, c.name), c.expected);
    }
}

// The links of a page read as a browser reads them: single quotes quote as double ones do, line
// breaks and tabs separate as blanks do, blanks may stand around "=", and a name without "=" has
// no value; the rest is GetTagParam's reading.
TEST(TagReaders, GetLinkParam)
{
    struct LinkCase
    {
        QString tag;
        QString name;
        LeadingHash hash;
        QString expected;
    };
    const std::vector<LinkCase> cases = {
        {"<IMG SRC='pic.gif'>", "src", LeadingHash::Removed, "pic.gif"},
        {"<IMG LOWSRC='low.gif' SRC='pic.gif'>", "src", LeadingHash::Removed, "pic.gif"},
        {"<A HREF='a b.html' TITLE='x'>", "href", LeadingHash::Removed, "a b.html"},
        {R"(<A HREF='say "hi".html'>)", "href", LeadingHash::Removed, R"(say "hi".html)"},
        {R"(<A HREF="it's.html">)", "href", LeadingHash::Removed, "it's.html"},
        {"<A HREF='a>b.html'>", "href", LeadingHash::Removed, "a"},
        {"<A HREF='x.html", "href", LeadingHash::Removed, "x.html"},
        {"<A HREF=x.html>", "href", LeadingHash::Removed, "x.html"},
        {"<A HREF>", "href", LeadingHash::Removed, ""},
        {"<A HREF TITLE=x.html>", "href", LeadingHash::Removed, ""},
        {"<A HREF=>", "href", LeadingHash::Removed, ""},
        {R"(<A HREF = "sp.html">)", "href", LeadingHash::Removed, "sp.html"},
        {"<A HREF= 'sp.html'>", "href", LeadingHash::Removed, "sp.html"},
        {"<A HREF =sp.html TITLE=x>", "href", LeadingHash::Removed, "sp.html"},
        {"<A HREF\r\n=\r\n\"sp.html\">", "href", LeadingHash::Removed, "sp.html"},
        {"<A HREF=it's.html>", "href", LeadingHash::Removed, "it's.html"},
        {R"(<A HREF = "#top">)", "href", LeadingHash::Removed, "top"},
        {"<BODY BACKGROUND='tlo.gif'>", "background=", LeadingHash::Removed, "tlo.gif"},
        {"<A\nHREF=\"x.html\">", "href", LeadingHash::Removed, "x.html"},
        {"<A\tHREF=x.html\r\nTITLE=y>", "href", LeadingHash::Removed, "x.html"},
        {"<A HREF=\"a\nb.html\">", "href", LeadingHash::Removed, "a\nb.html"},
        {"<A HREF='#top'>", "href", LeadingHash::Removed, "top"},
        {"<A HREF='#top'>", "href", LeadingHash::Kept, "#top"},
        {R"(<A HREF="b.html#part">)", "href", LeadingHash::Kept, "b.html#part"},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        EXPECT_EQ(GetLinkParam(c.tag, c.name, c.hash), c.expected);
    }
}

TEST(TagReaders, GetTagParamChecked)
{
    const std::vector<ParamCase> cases = {
        {R"(<A HREF="x.html">)", "href", "x.html"},
        {R"(<A HREF="x.html" TARGET="_top">)", "target", "_top"},
        {R"(<A XHREF="y" HREF="x.html">)", "href", "x.html"},
        {R"(<A HREFX="y">)", "href", ""},
        {R"(<A XHREF="y">)", "href", ""},
        // No "#" is removed.
        {R"(<A HREF="#top">)", "href", "#top"},
        // A value without quotes is one word, not the text up to the next quote.
        {R"(<A HREF=x.html TARGET="_top">)", "href", "x.html"},
        {"<A HREF=x.html>", "href", "x.html"},
        {"<A HREF=x.html", "href", "x.html"},
        {R"(<A HREF="x.html">)", "", ""},
        // A ">" before any quote ends the tag and the value; a value that nothing ends runs to
        // the end of the tag text, never into more.
        {"<A HREF=>", "href", ""},
        {"<A HREF>", "href", ""},
        {"<A HREF", "href", ""},
        {"<A HREF=", "href", ""},
        {R"(<A HREF="x.html)", "href", "x.html"},
        {R"(<A HREF="x.html )", "href", "x.html "},
        {R"(<A HREF=")", "href", ""},
        {R"(<A HREF="a>b">)", "href", "a"},
        // The 500-character limit counts to the name itself (there is no blank in the key).
        {LongTag(496), "w", "v"},
        {LongTag(497), "w", ""},
    };
    for (const ParamCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(GetTagParamChecked(c.tag, c.name), c.expected);
    }
}

TEST(TagReaders, GetQuotedTagParam)
{
    const std::vector<ParamCase> cases = {
        {R"(<IMG SRC="a.gif" ALT="Obrazek">)", "src", "a.gif"},
        {R"(<IMG SRC="a.gif" ALT="Obrazek">)", "ALT", "Obrazek"},
        // An unquoted value is its own, never the next quoted value of the tag.
        {R"(<IMG SRC=a.gif ALT="Obrazek">)", "src", "a.gif"},
        {"<IMG ALT=x SRC=a.gif>", "src", "a.gif"},
        {"<IMG SRC=a.gif", "src", "a.gif"},
        {R"(<A HREF = "x.html">)", "href", "x.html"},
        // The name may carry its "=", as the META reader asks for "content=".
        {R"(<meta http-equiv="content-type" content="text/html; charset=iso-8859-2")", "content=",
         "text/html; charset=iso-8859-2"},
        {"<meta name=a content=text/html;charset=iso-8859-2", "content=", "text/html;charset=iso-8859-2"},
        {R"(<meta name=a content = "x")", "content=", ""},
        // A ">" or the end of the text closes a quoted value.
        {R"(<A HREF="a>b">)", "href", "a"},
        {R"(<A HREF="x.html)", "href", "x.html"},
        {R"(<A HREF="">)", "href", ""},
        // Missing, without a value, or the first hit is a longer name: nothing.
        {R"(<IMG SRC="a.gif">)", "alt", ""},
        {R"(<TD NOWRAP ALIGN="left">)", "nowrap", ""},
        {R"(<IMG SRCSET="b.gif" SRC="a.gif">)", "src", ""},
        {R"(<IMG SRC="a.gif">)", "", ""},
        // No length limit.
        {LongTag(498), "w", "v"},
    };
    for (const ParamCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(GetQuotedTagParam(c.tag, c.name), c.expected);
    }
}

TEST(TagReaders, GetTagName)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"<B>", "B"},
        {"<TABLE BORDER=1 WIDTH=\"100%\">", "TABLE"},
        {"<table>", "table"},
        {"<!-- komentarz -->", "!--"},
        {"</TD>", "/TD"},
        {"<BR", "BR"},
        {"<A>HREF x", "A"},
        {"< B>", ""},
        {"<>", ""},
        {">", ""},
        {"", ""},
    };
    for (const auto &[tag, expected] : cases) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_EQ(GetTagName(tag), expected);
    }
}

// The tag F4 and the context menu find around the caret; "|" marks the caret in the text. A "none" row has no ">"
// to end a tag and gives no result at all.
TEST(TagReaders, FindTagAtCaret)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QString> tag;
        qsizetype pos;
    };
    const std::vector<Case> cases = {
        {"inside a tag", "<p>ab<ta|ble border=1>cd", "<table border=1", 6},
        {"right after its closing bracket", "<p>ab<table border=1>|cd", "<table border=1", 6},
        {"right after its opening bracket", "ab<|b>", "<b", 3},
        {"before the opening bracket: no tag start", "ab|<b>", "", 0},
        {"at the start of the text", "|<b>", "", 0},
        {"between two tags: the one just left", "<a>|<b>", "<a", 1},
        {"in text: the start tag before it, alone", "<b>te|xt</b>", "<b", 1},
        {"in a link's text: its start tag", "<a href=x.html>li|nk</a>", "<a href=x.html", 1},
        {"a bracket inside a quoted value belongs to the tag", "<a onclick=\"a|>b\" href=x>t", "<a onclick=\"a>b\" href=x", 1},
        {"after a quoted bracket", "<a onclick='a>b' hr|ef=x>t", "<a onclick='a>b' href=x", 1},
        {"a quote nothing closes: up to the bracket found", "<a title=\"x|>t", "<a title=\"x", 1},
        {"a stray quote never reaches the next line's tag", "<hr width=50%\" onclick=\"x si|ze=9>\r\n<img src=\"a.gif\">",
         "<hr width=50%\" onclick=\"x size=9", 1},
        {"a CR LF counts as two characters", "a\r\n<i|mg>", "<img", 4},
        // A "<" inside a quoted value is text of its tag, wherever the caret stands in that tag.
        {"in a value after a quoted bracket", "<p><A HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"ty|tuł\">x",
         "<A HREF=\"#\" ONCLICK=\"if (i<p && ok) go()\" TITLE=\"tytuł\"", 4},
        {"right after a quoted bracket", "<INPUT VALUE=\"x<|y\">", "<INPUT VALUE=\"x<y\"", 1},
        {"in the value behind a quoted bracket", "<IMG ALT=\"a<b c=d|\" SRC=x.gif>", "<IMG ALT=\"a<b c=d\" SRC=x.gif", 1},
        {"single quotes", "<IMG ALT='a<b c=\"d\"' SR|C=x.gif>", "<IMG ALT='a<b c=\"d\"' SRC=x.gif", 1},
        {"in the name of a tag after one with a quoted bracket", "<a title=\"<b>\">x</a><i|mg src=y>",
         "<img src=y", 21},
        {"in the text behind a tag with a quoted tag", "<a title=\"<b>\" onclick='x<y'>li|nk</a>",
         "<a title=\"<b>\" onclick='x<y'", 1},
        // A "<" in the page's text that starts no tag, or starts one that no ">" closes before
        // the next tag, is text: the tag at the caret still starts at its own "<".
        {"behind a bare bracket in the text", "<P>Cena < 5 zł <A HREF=\"x.html\" TITLE=\"|t\">",
         "<A HREF=\"x.html\" TITLE=\"t\"", 16},
        {"behind a bracket and a letter in the text", "<P>x<y <IMG SRC=\"a.gif\" ALT=\"b|\">",
         "<IMG SRC=\"a.gif\" ALT=\"b\"", 8},
        {"a quoted bracket behind a bare one in the text", "<P>x < 5 <A ONCLICK=\"if (i<p) go()\" TITLE=\"|t\">",
         "<A ONCLICK=\"if (i<p) go()\" TITLE=\"t\"", 10},
        {"a bracket in a value inside a value", "<A TITLE=\"<B TITLE='<I>'\" HREF=|x>",
         "<A TITLE=\"<B TITLE='<I>'\" HREF=x", 1},
        // A "<" in a script or in the text with a quoted string behind it is no tag holding
        // that string: a tag written in the string is the tag at the caret.
        {"a tag in a script's string behind a loop's comparison",
         "<SCRIPT>\r\nfor (i=0;i<ile;i++) {\r\n  wiersz = \"<TD AL|IGN='right' BGCOLOR='#FFFFFF'>\" + i + \"</TD>\";",
         "<TD ALIGN='right' BGCOLOR='#FFFFFF'", 46},
        {"a tag in a script's string behind a condition",
         "<SCRIPT>\r\nif (i<p && ok) s = \"<TD AL|IGN='right'>\" + x;", "<TD ALIGN='right'", 31},
        {"a tag in a quoted string of the text", "<P>x<y i z=\"<I TITLE='t|7'>\"</P>", "<I TITLE='t7'", 13},
        {"a tag in a quoted string of a comment", "<!-- x<y i z=\"<I TITLE='t|7'>\" -->", "<I TITLE='t7'", 15},
        {"a script's string behind a name with blanks around its equals sign",
         "<SCRIPT>\r\nif (a<b) s = \"<B TITLE='|x'>\";", "<B TITLE='x'", 25},
        {"a bracket in a value, blanks around the equals sign", "<IMG ALT = \"a<b\" SR|C=x.gif>",
         "<IMG ALT = \"a<b\" SRC=x.gif", 1},
        {"a bracket in a value of a tag closed by a slash", "<IMG ALT='a<b' SRC=x.gif T|ITLE=t />",
         "<IMG ALT='a<b' SRC=x.gif TITLE=t /", 1},
        // Behind the value that holds the "<", a tag holds what it likes up to its ">": only the
        // part up to that value must read as a tag.
        {"a bracket in a value glued to the next attribute", "<IMG SRC=\"a.gif\" ALT=\"a<b\"WIDTH=|5>",
         "<IMG SRC=\"a.gif\" ALT=\"a<b\"WIDTH=5", 1},
        {"a value glued to the next before a bracket in a value", "<IMG SRC=\"a.gif\"ALT=\"a<b\" WI|DTH=5>",
         "<IMG SRC=\"a.gif\"ALT=\"a<b\" WIDTH=5", 1},
        {"an odd name behind a bracket in a value", "<IMG ALT=\"a<b\" [src]=\"x\" WI|DTH=5>",
         "<IMG ALT=\"a<b\" [src]=\"x\" WIDTH=5", 1},
        {"a stray string behind a bracket in a value", "<IMG ALT=\"a<b\" \"stray\" WI|DTH=5>",
         "<IMG ALT=\"a<b\" \"stray\" WIDTH=5", 1},
        {"a stray word behind a bracket in a value", "<A HREF=\"x\" TITLE=\"a<b\" #ref HR|EF=y>",
         "<A HREF=\"x\" TITLE=\"a<b\" #ref HREF=y", 1},
        {"a bracket in a value whose quote nothing closes", "<IMG ALT=\"a<b SRC=x.g|if>",
         "<IMG ALT=\"a<b SRC=x.gif", 1},
        {"a tag in a quoted string of the text, a blank behind it", "<P>x<y i z=\"<I TITLE='t|7'>\" </P>",
         "<I TITLE='t7'", 13},
        // A damaged tag whose value runs over the next lines to a quote that a blank follows
        // holds no tag of those lines when a quote behind that value is "closed" only by a later
        // tag's: the tag at the caret is the one on its line.
        {"a tag on the lines a damaged tag's value runs over",
         "<a title=\"x>t\r\n<b>te|xt</b>\r\n<hr width=50%\" onclick=\"x size=9>\r\n<img src=\"a.gif\">", "<b", 16},
        {"no closing bracket after the caret: none", "<p>ab|", std::nullopt, 0},
        {"an open tag at the end: none", "x<im|g", std::nullopt, 0},
        {"empty text: none", "|", std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype caret = c.text.indexOf(u'|');
        ASSERT_GE(caret, 0);
        const QString text = QString(c.text).remove(caret, 1);
        const std::optional<TagAtCaret> found = FindTagAtCaret(text, caret);
        ASSERT_EQ(found.has_value(), c.tag.has_value());
        if (!found)
            continue;
        EXPECT_EQ(found->Tag, *c.tag);
        EXPECT_EQ(found->Pos, c.pos);
    }
}

TEST(TagReaders, StrToBool)
{
    const std::vector<std::pair<QString, bool>> cases = {
        {"TRUE", true}, {"true", true}, {"True", true},
        {" true", false}, {"true ", false}, {"1", false}, {"false", false}, {"", false},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(StrToBool(text), expected);
    }
}

TEST(TagReaders, HtmlColorToLong)
{
    const std::vector<std::pair<QString, int>> cases = {
        {"red", 255}, {"RED", 255}, {"Red", 255}, {"FF0000", 255}, {"#FF0000", 255},
        {"navy", 8388608}, {"#000080", 8388608},
        {"#12AB3C", Rgb(0x12, 0xAB, 0x3C)}, {"12AB3C", Rgb(0x12, 0xAB, 0x3C)},
        {"black", Rgb(0, 0, 0)}, {"silver", Rgb(0xC0, 0xC0, 0xC0)}, {"gray", Rgb(0x80, 0x80, 0x80)},
        {"white", Rgb(0xFF, 0xFF, 0xFF)}, {"maroon", Rgb(0x80, 0, 0)}, {"purple", Rgb(0x80, 0, 0x80)},
        {"fuchsia", Rgb(0xFF, 0, 0xFF)}, {"green", Rgb(0, 0x80, 0)}, {"lime", Rgb(0, 0xFF, 0)},
        {"olive", Rgb(0x80, 0x80, 0)}, {"yellow", Rgb(0xFF, 0xFF, 0)}, {"blue", Rgb(0, 0, 0xFF)},
        {"teal", Rgb(0, 0x80, 0x80)}, {"AQUA", Rgb(0, 0xFF, 0xFF)},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(HtmlColorToLong(text), expected);
    }
}

TEST(TagReaders, AlignLabels)
{
    struct Case
    {
        QString label;
        QString align;
        QString valign;
    };
    const std::vector<Case> cases = {
        {"do lewej", "left", "left"},
        {"Z lewej", "left", "left"},
        {"do prawej", "right", "right"},
        {"z prawej", "right", "right"},
        {"centruj", "center", "middle"},
        {"NA ŚRODKU", "center", "middle"},
        {"wycentrowane", "center", "middle"},
        {"formatuj jak tekst", "justify", "justify"},
        {"na lewej krawędzi okna", "bleedleft", "bleedleft"},
        {"Na Prawej Krawędzi Okna", "bleedright", "bleedright"},
        {"w miejscu najbardziej dogodnym", "float", "float"},
        {"podstawa linii", "bottom", "bottom"},
        {"NA DOLE", "bottom", "bottom"},
        {"wysokość linii", "top", "top"},
        {"na górze", "top", "top"},
        {"U GÓRY", "top", "top"},
        {"u podstawy linii", "baseline", "baseline"},
        {"do lewego marginesu", "l", "l"},
        {"do prawego marginesu", "r", "r"},
        {"wycentrowany", "c", "c"},
        {"wyjustowany", "j", "j"},
        {"na srodku", "", ""},
        {" do lewej", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(AlignLabelToHtml(c.label), c.align);
        EXPECT_EQ(VAlignLabelToHtml(c.label), c.valign);
    }

    const std::vector<std::pair<QString, QString>> labels = {
        {"left", "do lewej"}, {"RIGHT", "do prawej"}, {"Right", "do prawej"}, {"center", "centruj"},
        {"justify", ""}, {"middle", ""}, {"", ""},
    };
    for (const auto &[align, label] : labels) {
        SCOPED_TRACE(align.toStdString());
        EXPECT_EQ(HtmlAlignToLabel(align), label);
    }
}

TEST(TagReaders, AttributeFromText)
{
    QLineEdit lineEdit(QStringLiteral("klasy/ \"a\""));
    // A quote of the text stays inside the value.
    EXPECT_EQ(AttributeFromText(&lineEdit, "CODEBASE"), R"( CODEBASE="klasy/ &quot;a&quot;")");
    lineEdit.clear();
    EXPECT_EQ(AttributeFromText(&lineEdit, "CODEBASE"), "");

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("Żółw"));
    EXPECT_EQ(AttributeFromText(&combo, "Name"), R"( Name="Żółw")");

    QTextEdit textEdit;
    textEdit.setPlainText(QStringLiteral("a\nb"));
    EXPECT_EQ(AttributeFromText(&textEdit, "alt"), " alt=\"a\nb\"");

    QPlainTextEdit plainEdit;
    plainEdit.setPlainText(QStringLiteral("x"));
    EXPECT_EQ(AttributeFromText(&plainEdit, "ALT"), R"( ALT="x")");

    QLabel label(QStringLiteral("etykieta"));
    EXPECT_EQ(AttributeFromText(&label, "TITLE"), R"( TITLE="etykieta")");

    QWidget plain;
    EXPECT_EQ(AttributeFromText(&plain, "TITLE"), "");
    EXPECT_EQ(AttributeFromText(nullptr, "TITLE"), "");
}

TEST(TagReaders, GetHtmlTitle)
{
    struct Case
    {
        QByteArray bytes;
        QString expected;
    };
    const QByteArray longest(193, 'x');
    const std::vector<Case> cases = {
        {"<HTML><HEAD><TITLE>  Moja strona </TITLE></HEAD>", "  Moja strona "},
        {"<Title>A</tItLe>", "A"},
        {"<title></title>", ""},
        {"<html><body>bez tytu\xB3u</body></html>", ""},
        {"<title>nie zamkni\xEAty", ""},
        {"</title><title>x", ""},
        {"", ""},
        {"<TiTlE> a\tb </tItLe><title>drugi</title>", " a\tb "},
        // The bytes are read as opening the page reads them: in the set it declares, else
        // Windows-1250 unless they are UTF-8.
        {"<title>Za\xBF\xF3\xB3\xE6</title>", "Zażółć"},
        {"<title>\xC3\xB3</title>", "ó"},
        {"<meta charset=\"iso-8859-2\"><title>\xB1\xB6\xBC</title>", "ąśź"},
        {"<meta charset=\"utf-8\"><title>\xC5\xBC\xC3</title>", QStringLiteral("ż") + QChar(ByteEscape(0xC3))},
        {"<title>" + longest + "</title>", QString::fromLatin1(longest)},
        {"<title>" + longest + "y</title>", ""},
        // The reach counts characters, not the bytes of UTF-8.
        {"<meta charset=\"utf-8\"><title>" + QString(193, u'ż').toUtf8() + "</title>", QString(193, u'ż')},
    };
    orvtest::TempFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        ASSERT_TRUE(folder.Write("t.html", c.bytes));
        EXPECT_EQ(GetHtmlTitle(folder.File("t.html")), c.expected);
    }

    const QString missing = folder.File("brak.html");
    EXPECT_EQ(GetHtmlTitle(missing), "");
    EXPECT_FALSE(QFile::exists(missing)) << "reading the title created the file";
}
