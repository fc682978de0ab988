#include "core/EditingText.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Polish letters keep their pairs, every other character its place: the length never changes.
TEST(EditingTextTest, CaseChangesKeepPolishLettersAndPositions)
{
    struct Case
    {
        QString text, lower, upper;
    };
    const std::vector<Case> cases = {
        {"Zażółć GĘŚLĄ jaźń", "zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"ąćęłńóśźż", "ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},
        {"<A HREF=\"x.html\">Łódź</a>\r\n", "<a href=\"x.html\">łódź</a>\r\n", "<A HREF=\"X.HTML\">ŁÓDŹ</A>\r\n"},
        // One character that a whole-text mapping would turn into two stays one.
        {"Straße", "straße", "STRAßE"},
        // A letter outside the basic plane is mapped as one letter.
        {QString::fromUtf8("\xF0\x90\x90\x80x"), QString::fromUtf8("\xF0\x90\x90\xA8x"),
         QString::fromUtf8("\xF0\x90\x90\x80X")},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(LowerCasePerCharacter(c.text), c.lower);
        EXPECT_EQ(UpperCasePerCharacter(c.text), c.upper);
        EXPECT_EQ(UpperCasePerCharacter(c.text).size(), c.text.size());
    }
}

TEST(EditingTextTest, LinesBecomeListItems)
{
    struct Case
    {
        QString lines, list;
    };
    const std::vector<Case> cases = {
        {"Home\r\n\r\nLinks", "<UL>\r\n <LI>Home\r\n <LI>Links\r\n</UL>"},
        // No line break: one item.
        {"Jedna pozycja", "<UL>\r\n <LI>Jedna pozycja\r\n</UL>"},
        // Blanks at the ends go, tabs stay.
        {"  a b  \r\n\tc\t\r\n   ", "<UL>\r\n <LI>a b\r\n <LI>\tc\t\r\n</UL>"},
        // A selection that ends with its line break gives no empty item.
        {"x\r\ny\r\n", "<UL>\r\n <LI>x\r\n <LI>y\r\n</UL>"},
        // Lines of a document that ends its lines with LF or CR alone keep that break.
        {"jeden\ndwa", "<UL>\n <LI>jeden\n <LI>dwa\n</UL>"},
        {"jeden\rdwa\r\rtrzy", "<UL>\r <LI>jeden\r <LI>dwa\r <LI>trzy\r</UL>"},
        {"", "<UL>\r\n</UL>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        EXPECT_EQ(LinesToList(c.lines, "<UL>", "</UL>"), c.list);
    }
    EXPECT_EQ(LinesToList("a\r\nb", "<OL>", "</OL>"), QStringLiteral("<OL>\r\n <LI>a\r\n <LI>b\r\n</OL>"));
}

// The text shows the caret as "|"; the expected word is the text between the brackets.
TEST(EditingTextTest, AddressWordAroundTheCaret)
{
    struct Case
    {
        QString picture, word;
    };
    const std::vector<Case> cases = {
        {"<A HREF=\"www.ex|", "www.ex"},
        {"see http://a.pl/x|", "http://a.pl/x"},
        // Inside a word: the whole word up to the next delimiter.
        {"(ww|w.pl) dalej", "www.pl"},
        // A word of one letter is a word too.
        {"a w|", "w"},
        {"w|", "w"},
        // Directly behind a delimiter or at the start: nothing.
        {"abc |", ""},
        {"|abc", ""},
        {"abc\r\n|", ""},
        {"mailto:jan@x.pl|", "mailto:jan@x.pl"},
        {"a_b|", "b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture.toStdString());
        const qsizetype caret = c.picture.indexOf(u'|');
        const QString text = QString(c.picture).remove(caret, 1);
        const TextSpan span = AddressWordAt(text, caret);
        EXPECT_EQ(text.mid(span.start, span.length()), c.word);
    }
}

TEST(EditingTextTest, CompletionTakesTheFirstMatchingLineAsWritten)
{
    const QStringList lines = {"http://www.Example.pl/Strona.html", "www.orvanta.pl/", "jan@poczta.pl",
                               "ftp://serwer.pl"};
    struct Case
    {
        QString typed, rest;
    };
    const std::vector<Case> cases = {
        // Behind "http://" or from the start of a line, compared without case; the rest as written.
        {"www.ex", "ample.pl/Strona.html"},
        {"WWW.EX", "ample.pl/Strona.html"},
        {"http://www.ex", "ample.pl/Strona.html"},
        {"www.o", "rvanta.pl/"},
        {"mailto:ja", "n@poczta.pl"},
        {"ftp", "://serwer.pl"},
        // A line equal to the word completes nothing, nor does a bare "mailto" or no match.
        {"jan@poczta.pl", ""},
        {"mailto", ""},
        {"mailto:", ""},
        {"nic", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(CompleteAddressFrom(c.typed, lines), c.rest);
    }
}

TEST(EditingTextTest, CompletionReadsTheWebListBeforeTheMailList)
{
    orvtest::TempFolder folder;
    // Without lists nothing completes.
    orvtest::UseAsProgramDir(folder, {});
    EXPECT_EQ(CompleteAddress("jan"), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.File("Listy/HREF.lst")));

    ASSERT_TRUE(folder.Write("Listy/EMAIL.lst", "jan@poczta.pl\r\njanek@x.pl\r\n"));
    EXPECT_EQ(CompleteAddress("mailto:ja"), QStringLiteral("n@poczta.pl"));
    ASSERT_TRUE(folder.Write("Listy/HREF.lst", "\r\nhttp://jan.pl/\r\n"));
    EXPECT_EQ(CompleteAddress("ja"), QStringLiteral("n.pl/"));
    EXPECT_EQ(CompleteAddress("janek"), QStringLiteral("@x.pl"));
}

TEST(EditingTextTest, LabelsAfterTheBodyWithTheirTargets)
{
    const QString page = QStringLiteral("<HTML><HEAD><META NAME=\"a\" CONTENT=x></HEAD>\r\n<BODY>\r\n"
                                        "<A NAME=top>Góra</A>\r\n<P><a name=\"Intro\" class=x>Wstęp</a>\r\n"
                                        "<FORM><INPUT TYPE=text NAME=email></FORM> filename=x.gif</BODY>");
    QStringList found;
    for (const PageLabel &label : PageLabels(page))
        found << label.name + u'@' + page.mid(label.target, 4);
    EXPECT_EQ(found, QStringList({"top@Góra", "Intro@Wstę", "email@</FO"}));

    EXPECT_TRUE(PageLabels("<A NAME=top>x</A>").isEmpty());
    EXPECT_TRUE(PageLabels("").isEmpty());
    // A name= without the end of its tag is no label.
    EXPECT_TRUE(PageLabels("<BODY><A NAME=top").isEmpty());
}

TEST(EditingTextTest, AnchorTargetMatchesTheNameWithoutCase)
{
    const QString page = QStringLiteral("<HTML><BODY><A NAME=\"Intro\">a</A>\r\n<A NAME=Koniec>b</A></BODY>");
    EXPECT_EQ(page.mid(AnchorTarget(page, "intro"), 1), QStringLiteral("a"));
    EXPECT_EQ(page.mid(AnchorTarget(page, "KONIEC"), 1), QStringLiteral("b"));
    EXPECT_EQ(AnchorTarget(page, "brak"), -1);
    EXPECT_EQ(AnchorTarget(page, ""), -1);
    // Before the body too: the first match anywhere wins.
    EXPECT_EQ(AnchorTarget("<MAP NAME=m></MAP><BODY>", "M"), 12);
}

} // namespace
