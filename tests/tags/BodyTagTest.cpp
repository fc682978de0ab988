/*
 * Tests the helpers behind the BODY dialog. These find the real start tag outside comments and
 * regardless of case, and choose where a new BODY goes and which line break it uses. They also
 * build a tag from attribute values in a fixed order, and rebuild an existing tag while keeping
 * the attributes the dialog does not handle.
 */
#include "tags/BodyTag.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// End is the index of the closing ">", so the length is End - Start + 1. "(none)" stands for no
// tag found.
QString Found(const QString &text)
{
    const auto place = FindBodyStartTag(text);
    return place ? text.mid(place->Start, place->End - place->Start + 1) : QStringLiteral("(none)");
}

} // namespace

// Only a complete start tag counts. An end tag, a longer name such as "bodyx" or "tbody", and a
// tag never closed by ">" are not found. A comment runs to "-->", so an unclosed comment hides
// everything after it.
TEST(BodyTag, TheRealStartTagIsFoundWithoutRegardToCaseAndOutsideComments)
{
    const struct
    {
        const char *text;
        const char *found;
    } cases[] = {
        {"<html><body bgcolor=red>x</body>", "<body bgcolor=red>"},
        {"<HTML><BODY>x</BODY>", "<BODY>"},
        {"<!-- <BODY class=old> --><Body text=black>", "<Body text=black>"},
        {"<title>BODY</title>\r\n<body>t</BODY>", "<body>"},
        {"x</BODY>", "(none)"},                         // an end tag only
        {"<bodyx><tbody><body\tid=a>", "<body\tid=a>"}, // longer names are other elements
        {"<body onload=\"a>b\" class=c>t", "<body onload=\"a>b\" class=c>"},
        {"<body/>", "<body/>"},
        {"<body text=red", "(none)"},                   // never closed: no tag to overwrite
        {"<!-- <body> without an end", "(none)"},
        {"no tag at all", "(none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Found(QString::fromUtf8(c.text)), QString::fromUtf8(c.found));
    }
}

// The offset goes behind the head's end tag and the break after it: 13 + 2 = 15 for the first
// case. In the commented case the 16-character comment is skipped, so "<head></HEAD >\r\n" ends at
// 32. Without a head the offset goes behind the html tag and its break, otherwise at the end of
// the text. The break used is the one there, otherwise the document's first, otherwise "\r\n".
TEST(BodyTag, ANewBodyGoesBehindTheHeadAndItsLineBreakElseBehindTheHtmlTagElseAtTheEnd)
{
    const struct
    {
        const char *text;
        qsizetype offset;
        const char *lineBreak;
    } cases[] = {
        {"<head></HEAD>\r\n<p>", 15, "\r\n"},
        {"<head></head>\n<p>", 14, "\n"},
        {"<head></head>\r<p>", 14, "\r"},
        {"<!-- </head> --><head></HEAD >\r\n<p>", 32, "\r\n"},
        {"<head></head><p>\n", 13, "\n"},      // no break behind: the document's first one
        {"<html lang=pl>\r\n<p>", 16, "\r\n"},
        {"<html>", 6, "\r\n"},
        {"<!-- <html> -->text", 19, "\r\n"},
        {"plain\ntext", 10, "\n"},
        {"", 0, "\r\n"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        const qsizetype offset = NewBodyOffset(text);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(NewBodyLineBreak(text, offset), QString::fromUtf8(c.lineBreak));
    }
}

// Colors holds BGCOLOR, TEXT, LINK, VLINK and ALINK in that order, each with red in the low byte.
// So 0xCCFFFF is written "#FFFFCC", and 0xFF0000 at index 2 becomes LINK="#0000FF". A non-empty
// name such as "orange" is written instead of the digits.
TEST(BodyTag, BuilderWritesTheAttributesInTheirOrder)
{
    auto color = [](int value) { return BodyColor{true, value, QString()}; };
    struct Case
    {
        BodyAttributes values;
        const char *expected;
    };
    BodyAttributes all;
    all.Background = QStringLiteral("obrazki/tło 1.gif");
    all.Watermark = true;
    all.Colors = {color(0xCCFFFF), color(0), color(0xFF0000), color(0x800080), color(0x0000FF)};
    BodyAttributes someColors;
    someColors.Colors[2] = color(0x00FF00);
    someColors.Colors[4] = BodyColor{true, 0, QStringLiteral("orange")};
    BodyAttributes watermarkOnly;
    watermarkOnly.Watermark = true;
    const Case cases[] = {
        {BodyAttributes{}, "<BODY>"},
        {all, "<BODY BACKGROUND=\"obrazki/tło 1.gif\" BGPROPERTIES=\"FIXED\" BGCOLOR=\"#FFFFCC\" TEXT=\"#000000\" "
              "LINK=\"#0000FF\" VLINK=\"#800080\" ALINK=\"#FF0000\">"},
        {someColors, "<BODY LINK=\"#00FF00\" ALINK=\"orange\">"},
        {watermarkOnly, "<BODY BGPROPERTIES=\"FIXED\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(BuildBodyTag(c.values), QString::fromUtf8(c.expected));
    }
}

// Each old tag is read and rebuilt once with its ">" and once without, so the reader does not
// depend on the closing bracket. Bare digits gain "#" and upper case, and an unknown value such as
// "#12" stays as read. bgproperties other than fixed, empty values and attributes with no value
// are dropped.
TEST(BodyTag, ReadingAndRebuildingKeepsWhatTheDialogDoesNotChange)
{
    const struct
    {
        const char *old;
        const char *rebuilt;
    } cases[] = {
        // Already in the builder's form: byte for byte the same.
        {"<BODY BACKGROUND=\"tlo.gif\" BGPROPERTIES=\"FIXED\" BGCOLOR=\"#FFFFCC\" TEXT=\"#000000\" LINK=\"#0000FF\" "
         "VLINK=\"#800080\" ALINK=\"#FF0000\">",
         "<BODY BACKGROUND=\"tlo.gif\" BGPROPERTIES=\"FIXED\" BGCOLOR=\"#FFFFCC\" TEXT=\"#000000\" LINK=\"#0000FF\" "
         "VLINK=\"#800080\" ALINK=\"#FF0000\">"},
        {"<BODY>", "<BODY>"},
        // Colour names become digits; attributes the dialog does not handle stay, as written.
        {"<BODY BGCOLOR=\"#FFFFFF\" TEXT=black onLoad=\"start()\">",
         "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" onLoad=\"start()\">"},
        {"<BODY BACKGROUND=\"tlo.gif\" BGPROPERTIES=FIXED>", "<BODY BACKGROUND=\"tlo.gif\" BGPROPERTIES=\"FIXED\">"},
        // BGPROPERTIES in any case.
        {"<body bgproperties=fixed class='c' id=x>", "<BODY BGPROPERTIES=\"FIXED\" class='c' id=x>"},
        {"<body bgproperties=scroll>", "<BODY>"},
        // Bare digits, and a value that is no colour the program knows: written back as read.
        {"<body link=00ff00 vlink=\"orange\" alink=\"#12\">", "<BODY LINK=\"#00FF00\" VLINK=\"orange\" ALINK=\"#12\">"},
        // An empty value writes nothing.
        {"<body bgcolor=\"\" text>", "<BODY>"},
    };
    for (const auto &c : cases) {
        const QString old = QString::fromUtf8(c.old);
        SCOPED_TRACE(old.toStdString());
        EXPECT_EQ(BuildBodyTag(ReadBodyTag(old), old), QString::fromUtf8(c.rebuilt));
        QString withoutBracket = old;
        withoutBracket.chop(1);
        EXPECT_EQ(BuildBodyTag(ReadBodyTag(withoutBracket), withoutBracket), QString::fromUtf8(c.rebuilt));
    }
}

// A 600-character style attribute comes before bgcolor, so a read that stopped early would lose
// BGCOLOR. The style is written back unchanged behind it.
TEST(BodyTag, AttributesBeyondThe500thCharacterAreReadToo)
{
    const QString style = QStringLiteral(" style=\"") + QString(600, u'a') + u'"';
    const QString old = QStringLiteral("<body") + style + QStringLiteral(" bgcolor=red>");
    EXPECT_EQ(BuildBodyTag(ReadBodyTag(old), old), QStringLiteral("<BODY BGCOLOR=\"#FF0000\"") + style + u'>');
}
