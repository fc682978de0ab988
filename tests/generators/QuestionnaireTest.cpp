/*
 * Tests the questionnaire (HTML form) generator at three levels. The first is the definition
 * files: reading keys with ParseQuestionnaire, DefinitionByte and DefinitionBoolean, the
 * hundred-element limit, and writing them back. The second is QuestionnairePage, which builds the
 * page from a list of elements and the delivery settings. The third is QuestionnaireDialog, the
 * creator, driven through clicks, keystrokes and queued prompt answers inside an editor-window
 * fixture. Its elements live in numbered slots that the list entries point to, each type enables
 * its own fields, and the created page opens in a new untitled editor window. The last tests check
 * the samples shipped under SZABLONY and starting the creator from the template dialog.
 */
#include "generators/Questionnaire.h"

#include "core/AnsiText.h"
#include "core/HelpIndex.h"
#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "generators/QuestionnaireCreator.h"
#include "generators/QuestionnaireDialog.h"
#include "generators/TemplDialog.h"
#include "generators/TemplateCatalogue.h"
#include "platform/Port.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "QuestionnaireFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::Lines;
using orvtest::U;

namespace {

// A definition of one element whose section holds `keys` (lines "Key=value").
QString OneElement(const QString &keys)
{
    // Lines end in CRLF. The Form section declares one element whose entry names section E, and
    // the given keys are appended to E. With keys "Size=7" the parse gives one element with Size
    // 7.
    return QStringLiteral("[Orvanta]\r\n[Form]\r\nName=Test\r\nElements=1\r\nElement1=E\r\n[E]\r\n") + keys + QStringLiteral("\r\n");
}

// The element is always InUse, and every field not passed keeps its default, so whole-element
// comparisons fail on any field that changes unexpectedly.
QuestionnaireElement Element(int type, const char *name, const char *label, const char *value = "")
{
    QuestionnaireElement element;
    element.InUse = true;
    element.Type = static_cast<quint8>(type);
    element.Name = U(name);
    element.Label = U(label);
    element.Value = U(value);
    return element;
}

// A definition of `count` elements named p1, p2, ... declaring `declared` elements.
QString ManyElements(int count, const QString &declared)
{
    // Elements= takes the declared text as given, so a test can declare fewer, more, fractional or
    // non-numeric counts. Each section Si holds Name=pi and Size=i, so a parsed element can be
    // traced back to its entry.
    QString text = QStringLiteral("[Form]\r\nName=Dużo\r\nElements=") + declared + QStringLiteral("\r\n");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Element%1=S%1\r\n").arg(i);
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("[S%1]\r\nName=p%1\r\nSize=%1\r\n").arg(i);
    return text;
}

} // namespace

// The byte rule: the number at the start of the text is read and trailing text ignored. It is
// rounded half to even, so "7.5" gives 8, "6.5" gives 6, "0.5" gives 0 and "254.5" gives 254. It
// is then held within 0 to 255, and "&H10" is read as hex 16. Empty or non-numeric text gives 0.
TEST(QuestionnaireDefinitionTest, BytesAreReadFromTheStartOfTheTextRoundedAndKeptWithinABytesRange)
{
    struct Case
    {
        const char *text;
        int byte;
    };
    const Case cases[] = {
        {"12", 12},    {"12abc", 12}, {"", 0},       {"abc", 0},     {" 42", 42},   {"7.5", 8},
        {"6.5", 6},    {"0.5", 0},    {"1.5", 2},    {"254.5", 254}, {"255.4", 255}, {"255.5", 255},
        {"300", 255},  {"-1", 0},     {"-0.4", 0},   {"1e3", 255},   {"2e1x", 20},  {"&H10", 16},
        {"1e999", 255}, {"-1e999", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DefinitionByte(U(c.text)), c.byte);
        // The same rule holds for every byte key of an element.
        for (const char *key : {"Type", "MaxLength", "Size", "Rows", "Cols"}) {
            SCOPED_TRACE(key);
            const QuestionnaireDefinition definition =
                ParseQuestionnaire(OneElement(U(key) + QStringLiteral("=") + U(c.text)));
            ASSERT_EQ(definition.Elements.size(), 1);
            const QuestionnaireElement &e = definition.Elements[0];
            // Picks the element field belonging to the key under test.
            const int read = QString(key) == "Type"        ? e.Type
                             : QString(key) == "MaxLength" ? e.MaxLength
                             : QString(key) == "Size"      ? e.Size
                             : QString(key) == "Rows"      ? e.Rows
                                                           : e.Cols;
            EXPECT_EQ(read, c.byte);
        }
    }
}

// Only the word "true" counts, in any letter case. There is no trimming, so " true" and "true "
// are false, and numbers such as "1" or "-1" are false too.
TEST(QuestionnaireDefinitionTest, CheckedIsTrueInAnyLetterCaseAndNothingElse)
{
    struct Case
    {
        const char *text;
        bool checked;
    };
    const Case cases[] = {
        {"true", true}, {"TRUE", true},   {"True", true},  {"tRuE", true},  {"1", false},
        {"-1", false},  {"yes", false},   {"", false},     {" true", false}, {"true ", false},
        {"truex", false}, {"False", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DefinitionBoolean(U(c.text)), c.checked);
        const QuestionnaireDefinition definition = ParseQuestionnaire(OneElement(QStringLiteral("Checked=") + U(c.text)));
        ASSERT_EQ(definition.Elements.size(), 1);
        EXPECT_EQ(definition.Elements[0].Checked, c.checked);
    }
}

// Section and key names match without regard to case, so "ELEMENT1=pierwszy" finds [Pierwszy]. A
// key repeated within a section keeps its first value (Name stays "osoba"). A repeated section
// header changes nothing (Label stays). Value keeps its spaces and everything after the first '='.
TEST(QuestionnaireDefinitionTest, ReadsEveryKeyOfAnElementWithoutRegardToCase)
{
    const QString text = U("[Orvanta]\r\n"
                           "[FORM]\r\n"
                           "NAME=Ankieta \"klubu\"\r\n"
                           "elements=3\r\n"
                           "ELEMENT1=pierwszy\r\n"
                           "Element2=Brak\r\n"
                           "element3=Pierwszy\r\n"
                           "[Pierwszy]\r\n"
                           "label=Imię i nazwisko:\r\n"
                           "TYPE=3\r\n"
                           "Checked=True\r\n"
                           "maxlength=40\r\n"
                           "SIZE=30\r\n"
                           "Name=osoba\r\n"
                           "Value= a=b <c> \r\n"
                           "Rows=4\r\n"
                           "Cols=50\r\n"
                           "Name=drugi raz\r\n"
                           "[Pierwszy]\r\n"
                           "Label=sekcja powtórzona\r\n");
    const QuestionnaireDefinition definition = ParseQuestionnaire(text);
    EXPECT_EQ(definition.Name, U("Ankieta \"klubu\""));
    // Dropped counts elements past the hundred-element limit, none here.
    EXPECT_EQ(definition.Dropped, 0);
    ASSERT_EQ(definition.Elements.size(), 3);

    QuestionnaireElement full;
    full.InUse = true;
    full.Label = U("Imię i nazwisko:");
    full.Type = 3;
    full.Checked = true;
    full.MaxLength = 40;
    full.Size = 30;
    full.Name = U("osoba");
    full.Value = U(" a=b <c> ");
    full.Rows = 4;
    full.Cols = 50;
    EXPECT_EQ(definition.Elements[0], full);
    // An entry that names no section is an element all the same, empty.
    QuestionnaireElement empty;
    empty.InUse = true;
    // Element2 names a section that does not exist ("Brak"), so it reads as an in-use element with
    // every field at its default.
    EXPECT_EQ(definition.Elements[1], empty);
    // Two entries may name one section.
    EXPECT_EQ(definition.Elements[2], full);
}

// Out-of-range numbers in B are clamped (300 and 256 give 255, -4 and -0.6 give 0, and a Type of
// 999 gives 255). The parse still reads C after B.
TEST(QuestionnaireDefinitionTest, OutOfRangeNumbersAreClampedAndTheReadingGoesOn)
{
    const QString text = QStringLiteral("[Form]\r\nElements=3\r\nElement1=A\r\nElement2=B\r\nElement3=C\r\n"
                                        "[A]\r\nName=a\r\nSize=10\r\n"
                                        "[B]\r\nName=b\r\nSize=300\r\nRows=-4\r\nMaxLength=256\r\nCols=-0.6\r\nType=999\r\n"
                                        "[C]\r\nName=c\r\nSize=20\r\n");
    const QuestionnaireDefinition definition = ParseQuestionnaire(text);
    ASSERT_EQ(definition.Elements.size(), 3);
    EXPECT_EQ(definition.Elements[0].Size, 10);
    const QuestionnaireElement &b = definition.Elements[1];
    EXPECT_EQ(b.Name, "b");
    EXPECT_EQ(b.Size, 255);
    EXPECT_EQ(b.Rows, 0);
    EXPECT_EQ(b.MaxLength, 255);
    EXPECT_EQ(b.Cols, 0);
    EXPECT_EQ(b.Type, 255);
    EXPECT_EQ(definition.Elements[2].Name, "c");
    EXPECT_EQ(definition.Elements[2].Size, 20);
}

// The count rules: no Form section, a missing Elements key, or a count of zero or less or not a
// number gives no elements. A fraction is cut to its whole part (2.9 gives 2), unlike the rounding
// of byte keys, and text after the number is ignored. At most 100 elements are kept. Dropped
// counts the declared entries past the hundredth: 102 declared gives 2 whether 102 or 150 are
// listed, and 1e300 over 103 listed gives 3.
TEST(QuestionnaireDefinitionTest, TheElementsNumberAndTheHundredElementLimit)
{
    struct Case
    {
        const char *what;
        QString text;
        qsizetype elements;
        int dropped;
    };
    const Case cases[] = {
        {"no Form section", QString(), 0, 0},
        {"Elements missing", QStringLiteral("[Form]\r\nName=x\r\nElement1=S1\r\n[S1]\r\nName=p1\r\n"), 0, 0},
        {"Elements 0", ManyElements(2, QStringLiteral("0")), 0, 0},
        {"Elements negative", ManyElements(2, QStringLiteral("-3")), 0, 0},
        {"Elements not a number", ManyElements(2, QStringLiteral("dwa")), 0, 0},
        {"fewer than listed", ManyElements(5, QStringLiteral("3")), 3, 0},
        {"a fraction counts its whole part", ManyElements(5, QStringLiteral("2.9")), 2, 0},
        {"followed by letters", ManyElements(5, QStringLiteral("4 sztuki")), 4, 0},
        {"exactly 100", ManyElements(100, QStringLiteral("100")), 100, 0},
        {"101", ManyElements(101, QStringLiteral("101")), 100, 1},
        {"102", ManyElements(102, QStringLiteral("102")), 100, 2},
        {"150 of which 102 are declared", ManyElements(150, QStringLiteral("102")), 100, 2},
        {"a huge number declared", ManyElements(103, QStringLiteral("1e300")), 100, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QuestionnaireDefinition definition = ParseQuestionnaire(c.text);
        ASSERT_EQ(definition.Elements.size(), c.elements);
        EXPECT_EQ(definition.Dropped, c.dropped);
        // The first elements of the file, in file order.
        for (qsizetype i = 0; i < definition.Elements.size(); ++i) {
            if (c.text.contains(QStringLiteral("[S%1]").arg(i + 1))) {
                EXPECT_EQ(definition.Elements[i].Name, QStringLiteral("p%1").arg(i + 1));
                EXPECT_EQ(definition.Elements[i].Size, std::min<qsizetype>(i + 1, 255));
            }
            EXPECT_TRUE(definition.Elements[i].InUse);
        }
    }
}

// A definition with all eight type values written and read back must compare equal, Polish
// letters, quotes and markup in its texts included. The raw bytes are then checked for layout and
// Windows-1250 encoding.
TEST(QuestionnaireDefinitionTest, WrittenDefinitionsReadBackTheSameAndAreWindows1250Text)
{
    orvtest::TempFolder folder;
    QuestionnaireDefinition definition;
    definition.Name = U("Zażółć gęślą jaźń");
    for (int type = 0; type <= 7; ++type) {
        QuestionnaireElement e = Element(type, "pole", "Etykieta ąę \"x\" <b>", "wartość=1");
        e.Name += QString::number(type);
        // Checked on even types, and Size as type times 30, which stays within a byte up to 210
        // for type 7.
        e.Checked = type % 2 == 0;
        e.Size = static_cast<quint8>(type * 30);
        e.MaxLength = 255;
        e.Rows = static_cast<quint8>(type);
        e.Cols = static_cast<quint8>(100 + type);
        definition.Elements.append(e);
    }
    const QString path = folder.File(U("Próba.frm"));
    ASSERT_TRUE(orvtest::WriteQuestionnaire(path, definition));
    EXPECT_EQ(ReadQuestionnaire(path), definition);

    const QByteArray bytes = folder.Read(U("Próba.frm"));
    // The file starts with the header section, then the Form section with the name and the count.
    // Entries are named Element1, Element2 and so on, each pointing at a section of the same name.
    EXPECT_TRUE(bytes.startsWith("[Orvanta]\r\n[Form]\r\nName=Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\nElements=8\r\n"
                                 "Element1=Element1\r\n"));
    // Each element section writes its keys in a fixed order: Label, Type, Checked, MaxLength,
    // Size, Name, Value, Rows, Cols. Checked is written as "True".
    EXPECT_TRUE(bytes.contains("[Element1]\r\nLabel=Etykieta \xb9\xea \"x\" <b>\r\nType=0\r\nChecked=True\r\nMaxLength=255\r\n"
                               "Size=0\r\nName=pole0\r\nValue=warto\x9c\xe6=1\r\nRows=0\r\nCols=100\r\n"));
    EXPECT_TRUE(bytes.endsWith("Rows=7\r\nCols=107\r\n"));
    // Once every CRLF is removed, no bare LF is left, so all line ends are CRLF.
    EXPECT_EQ(QByteArray(bytes).replace("\r\n", "").count('\n'), 0);
}

// A missing file reads as a default definition, and reading it does not create the file.
TEST(QuestionnaireDefinitionTest, AMissingFileReadsAsAnEmptyDefinition)
{
    orvtest::TempFolder folder;
    EXPECT_EQ(ReadQuestionnaire(folder.File(QStringLiteral("brak.frm"))), QuestionnaireDefinition());
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("brak.frm"))));
}

TEST(QuestionnaireDefinitionTest, TheLimitMessageAndTheTypeNames)
{
    EXPECT_EQ(ElementLimitMessage(), U("Formularz ma już 100 elementów. Nie moge wstawić więcej"));
    EXPECT_EQ(ElementTypeNames(), QList<QString>({U("Pole Tekstowe"), U("Pole Hasła"), U("Pole Ukryte"), U("Blok Tekstu"),
                                                  U("Przełącznik (CheckBox)"), U("Przełącznik (Radio)"), U("Etykieta")}));
}

// ---------------------------------------------------------------------------------------------
// The page

namespace {

// The fixed start of every generated page, whatever the elements and delivery are.
const QStringList PageHead = {
    "<HTML>", "<HEAD>", "<TITLE>Moja ankieta</TITLE>", "</HEAD>", "<BODY>",
    "<H1 ALIGN=CENTER><FONT COLOR=\"#FF0000\">Moja ankieta</FONT></H1>", "<HR SIZE=2>", "<BR>", "<BR>",
};

// Closes the element table, adds a table with the submit and reset buttons, then closes the form,
// body and document.
QStringList PageTail()
{
    return {"</TABLE>",
            "<HR>",
            "<TABLE>",
            " <TR>",
            U("  <TD><INPUT TYPE=\"SUBMIT\" VALUE=\"Wyślij\"></TD>"),
            U("  <TD><INPUT TYPE=\"RESET\" VALUE=\"Wyczyść\"></TD>"),
            " </TR>",
            "</TABLE>",
            "</FORM>",
            "</BODY>",
            "</HTML>"};
}

// The form opening when delivery is not set up: no ACTION address and no hidden delivery inputs.
const QString PlainForm = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"\" NAME=\"Formularz1\">");

} // namespace

// Types 0 to 2 give an input with SIZE, MAXLENGTH and VALUE after the label cell. Type 3 gives a
// TEXTAREA whose value is split at CRLF into page lines, with three spaces before the closing tag.
// Types 4 and 5 put the input before the label and add CHECKED when checked. Type 6 gives a bold
// label and an empty cell. Types 7 and 255 leave the row's TR pair empty. Fields a type does not
// use never appear.
TEST(QuestionnairePageTest, EachKindOfElementGivesItsRow)
{
    struct Case
    {
        const char *what;
        QuestionnaireElement element;
        // The expected cells of the one table row.
        QStringList row;   // between " <TR>" and " </TR>"
    };
    // Sets the four number fields and Checked together, so each case can show which of them its
    // row ignores.
    auto sized = [](QuestionnaireElement e, int size, int maxLength, int rows, int cols, bool checked) {
        e.Size = static_cast<quint8>(size);
        e.MaxLength = static_cast<quint8>(maxLength);
        e.Rows = static_cast<quint8>(rows);
        e.Cols = static_cast<quint8>(cols);
        e.Checked = checked;
        return e;
    };
    const Case cases[] = {
        {"text field", sized(Element(0, "imie", "Imię:", "Jan"), 20, 40, 3, 4, true),
         {U("  <TD>Imię:</TD>"), "  <TD><INPUT TYPE=\"TEXT\" NAME=\"imie\" SIZE=\"20\" MAXLENGTH=\"40\" VALUE=\"Jan\"></TD>"}},
        {"text field with zeros and no value", sized(Element(0, "n", "L"), 20, 0, 0, 0, false),
         {"  <TD>L</TD>", "  <TD><INPUT TYPE=\"TEXT\" NAME=\"n\" SIZE=\"20\" MAXLENGTH=\"0\" VALUE=\"\"></TD>"}},
        {"password field", sized(Element(1, "haslo", "Hasło:"), 8, 12, 0, 0, true),
         {U("  <TD>Hasło:</TD>"), "  <TD><INPUT TYPE=\"PASSWORD\" NAME=\"haslo\" SIZE=\"8\" MAXLENGTH=\"12\" VALUE=\"\"></TD>"}},
        {"hidden field", sized(Element(2, "zrodlo", "", "strona"), 0, 0, 0, 0, false),
         {"  <TD></TD>", "  <TD><INPUT TYPE=\"HIDDEN\" NAME=\"zrodlo\" SIZE=\"0\" MAXLENGTH=\"0\" VALUE=\"strona\"></TD>"}},
        {"text block", sized(Element(3, "tresc", "Treść:", "Dzień dobry"), 9, 9, 5, 40, true),
         {U("  <TD>Treść:</TD>"), "  <TD><TEXTAREA ROWS=\"5\" COLS=\"40\" NAME=\"tresc\">", U("Dzień dobry   </TEXTAREA>"), "</TD>"}},
        {"empty text block", sized(Element(3, "t", "T"), 0, 0, 0, 0, false),
         {"  <TD>T</TD>", "  <TD><TEXTAREA ROWS=\"0\" COLS=\"0\" NAME=\"t\">", "   </TEXTAREA>", "</TD>"}},
        {"text block of several lines", sized(Element(3, "t", "T", "a\r\nb"), 0, 0, 2, 3, false),
         {"  <TD>T</TD>", "  <TD><TEXTAREA ROWS=\"2\" COLS=\"3\" NAME=\"t\">", "a", "b   </TEXTAREA>", "</TD>"}},
        {"check box", sized(Element(4, "zgoda", "Zgadzam się", "tak"), 10, 10, 10, 10, false),
         {"  <TD><INPUT TYPE=\"CHECKBOX\" NAME=\"zgoda\" VALUE=\"tak\"></TD>", U("  <TD>Zgadzam się</TD>")}},
        {"checked check box", sized(Element(4, "zgoda", "Zgadzam się", "tak"), 0, 0, 0, 0, true),
         {"  <TD><INPUT TYPE=\"CHECKBOX\" NAME=\"zgoda\" VALUE=\"tak\" CHECKED></TD>", U("  <TD>Zgadzam się</TD>")}},
        {"radio button", sized(Element(5, "ocena", "Dobrze", "5"), 1, 1, 1, 1, false),
         {"  <TD><INPUT TYPE=\"RADIO\" NAME=\"ocena\" VALUE=\"5\"></TD>", "  <TD>Dobrze</TD>"}},
        {"checked radio button", sized(Element(5, "ocena", "Dobrze", "5"), 0, 0, 0, 0, true),
         {"  <TD><INPUT TYPE=\"RADIO\" NAME=\"ocena\" VALUE=\"5\" CHECKED></TD>", "  <TD>Dobrze</TD>"}},
        {"label", sized(Element(6, "opis", "Twoje dane", "nieużywana"), 5, 5, 5, 5, true),
         {"  <TD><B>Twoje dane</B></TD>", "  <TD></TD>"}},
        {"texts written as they stand, a quote in a value as a reference",
         sized(Element(0, "a\"b", "<i>x</i> & \"y\"", "\"<>"), 1, 2, 0, 0, false),
         {"  <TD><i>x</i> & \"y\"</TD>",
          "  <TD><INPUT TYPE=\"TEXT\" NAME=\"a&quot;b\" SIZE=\"1\" MAXLENGTH=\"2\" VALUE=\"&quot;<>\"></TD>"}},
        {"unknown kind 7", sized(Element(7, "x", "y", "z"), 1, 1, 1, 1, true), {}},
        {"unknown kind 255", sized(Element(255, "x", "y", "z"), 1, 1, 1, 1, true), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is run with and without the set-up, and the element's row must be the same in
        // both.
        for (const bool setup : {false, true}) {
            SCOPED_TRACE(setup ? "set up for form mail" : "plain form");
            QuestionnaireDelivery delivery;
            delivery.MakeSetup = setup;
            delivery.Recipient = QStringLiteral("ja@example.org");
            delivery.Redirect = QStringLiteral("http://example.org/dzieki.html");
            delivery.Subject = QStringLiteral("Temat");

            QStringList expected = PageHead;
            // With the set-up, ACTION is FormMailAddress and four hidden inputs follow, in this
            // order: recipient, redirect, env_report with a fixed value, and "subiect". Each
            // carries its delivery text as given.
            if (setup) {
                expected << "<FORM METHOD=\"POST\" ACTION=\"http://www.example.com/cgi-bin/MailForm.cgi\" NAME=\"Formularz1\">"
                         << "<INPUT TYPE=\"HIDDEN\" NAME=\"recipient\" VALUE=\"ja@example.org\">"
                         << "<INPUT TYPE=\"HIDDEN\" NAME=\"redirect\" VALUE=\"http://example.org/dzieki.html\">"
                         << "<INPUT TYPE=\"HIDDEN\" NAME=\"env_report\" VALUE=\"REMOTE_HOST,HTTP_USER_AGENT\">"
                         << "<INPUT TYPE=\"HIDDEN\" NAME=\"subiect\" VALUE=\"Temat\">";
            } else {
                expected << PlainForm;
            }
            expected << "<TABLE>" << " <TR>" << c.row << " </TR>" << PageTail();
            // Lines joins the expected lines into the page text, so the whole page must match
            // exactly.
            EXPECT_EQ(QuestionnairePage({c.element}, delivery), Lines(expected));
        }
    }
}

TEST(QuestionnairePageTest, RowsFollowTheGivenOrderAndAnEmptyListGivesAnEmptyTable)
{
    const QuestionnaireDelivery plain;
    // An empty list still opens the table, and PageTail closes it with no row inside.
    EXPECT_EQ(QuestionnairePage({}, plain), Lines(PageHead + QStringList{PlainForm, "<TABLE>"} + PageTail()));

    QuestionnaireElement first = Element(6, "a", "Pierwszy");
    QuestionnaireElement second = Element(6, "b", "Drugi");
    // Rows follow the order of the list passed in, here second before first.
    EXPECT_EQ(QuestionnairePage({second, first}, plain),
              Lines(PageHead
                    + QStringList{PlainForm, "<TABLE>", " <TR>", "  <TD><B>Drugi</B></TD>", "  <TD></TD>", " </TR>",
                                  " <TR>", "  <TD><B>Pierwszy</B></TD>", "  <TD></TD>", " </TR>"}
                    + PageTail()));

    // Without the set-up the delivery texts are not used.
    QuestionnaireDelivery unused;
    unused.Recipient = QStringLiteral("ja@example.org");
    // Recipient, redirect and subject are filled in but MakeSetup is left off, so the page must
    // equal the plain one.
    unused.Redirect = DefaultRedirectAddress();
    unused.Subject = DefaultFormSubject();
    EXPECT_EQ(QuestionnairePage({}, unused), QuestionnairePage({}, plain));
}

// The fixed addresses and subject behind the set-up and the dialog's step-3 defaults.
TEST(QuestionnairePageTest, TheDeliveryAddressesStandOnTheReservedHost)
{
    EXPECT_EQ(FormMailAddress(), "http://www.example.com/cgi-bin/MailForm.cgi");
    EXPECT_EQ(DefaultRedirectAddress(), "http://www.example.com/orvan/index.html");
    EXPECT_EQ(DefaultFormSubject(), "Formularz ankiety");
}

// ---------------------------------------------------------------------------------------------
// The creator

namespace {

// Stands in for the help service through Port: it only records the help contexts asked for, so the
// help-button test can compare them.
class HelpRecorder : public HelpService
{
public:
    void ShowHelpContext(int context) override { contexts << context; }
    QList<int> contexts;
};

// The two sample definitions the program ships in SZABLONY.
QuestionnaireDefinition ContactForm()
{
    // These definitions are compared with the shipped files byte for byte once written, so every
    // field set here must be in those files.
    QuestionnaireDefinition d;
    d.Name = U("Formularz kontaktowy");
    QuestionnaireElement name = Element(ElementType::Text, "imie", "Imię i nazwisko:");
    name.Size = 30;
    name.MaxLength = 60;
    QuestionnaireElement mail = Element(ElementType::Text, "email", "Adres e-mail:");
    mail.Size = 30;
    mail.MaxLength = 80;
    QuestionnaireElement message = Element(ElementType::TextBlock, "wiadomosc", "Wiadomość:");
    message.Rows = 6;
    message.Cols = 40;
    QuestionnaireElement consent =
        Element(ElementType::CheckBox, "zgoda", "Zgadzam się na użycie moich danych do odpowiedzi na tę wiadomość.", "tak");
    QuestionnaireElement source = Element(ElementType::Hidden, "zrodlo", "", "formularz kontaktowy");
    d.Elements = {name, mail, message, consent, source};
    return d;
}

QuestionnaireDefinition ShortSurvey()
{
    QuestionnaireDefinition d;
    d.Name = U("Krótka ankieta");
    // The four radio elements share the name "ocena", making one group on the page, and only the
    // first is checked.
    QuestionnaireElement best = Element(ElementType::Radio, "ocena", "Bardzo dobrze", "5");
    best.Checked = true;
    QuestionnaireElement remarks = Element(ElementType::Text, "uwagi", "Twoje uwagi:");
    remarks.Size = 40;
    remarks.MaxLength = 200;
    d.Elements = {Element(ElementType::Label, "pytanie", "Jak oceniasz naszą stronę?"), best,
                  Element(ElementType::Radio, "ocena", "Dobrze", "4"), Element(ElementType::Radio, "ocena", "Przeciętnie", "3"),
                  Element(ElementType::Radio, "ocena", "Słabo", "2"), remarks};
    return d;
}

// Four elements of different kinds, each with all its fields set.
QuestionnaireDefinition FourKinds()
{
    // The usual definition of the dialog tests. Its elements take slots 1 to 4 in this order: pole
    // (text field), blok (text block), pudlo (check box), napis (label).
    QuestionnaireDefinition d;
    d.Name = U("Cztery pola");
    QuestionnaireElement text = Element(ElementType::Text, "pole", "Pole:", "x");
    text.Size = 20;
    text.MaxLength = 30;
    QuestionnaireElement block = Element(ElementType::TextBlock, "blok", "Blok:", "tekst");
    block.Rows = 4;
    block.Cols = 50;
    QuestionnaireElement box = Element(ElementType::CheckBox, "pudlo", "Pudło", "tak");
    box.Checked = true;
    QuestionnaireElement label = Element(ElementType::Label, "napis", "Napis");
    d.Elements = {text, block, box, label};
    return d;
}

// Runs the dialog tests in an editor window. m_program is made the program folder, holding the two
// samples and Szablony.ini. The template creators start empty and the help recorder is installed.
class QuestionnaireDialogTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("SZABLONY/Formularz kontaktowy.frm"),
                                             QStringLiteral("SZABLONY/Krótka ankieta.frm"), QStringLiteral("SZABLONY/Szablony.ini")});
        SetTemplCreators({});
        Port<HelpService>::Install(&m_help);
    }

    void TearDown() override
    {
        // The dialog is destroyed before the help port and the template creators are taken down.
        // Every editor window a test opened is then discarded, so each test starts with none.
        m_dialog.reset();
        Port<HelpService>::Install(nullptr);
        SetTemplCreators({});
        for (QMdiSubWindow *frame : MainWindow().MdiArea()->subWindowList())
            Discard(qobject_cast<TEditor *>(frame->widget()));
        EditorWindowTest::TearDown();
    }

    // Every call writes the same file in m_files, so the last definition written is the one a
    // dialog or creator opens.
    QString Definition(const QuestionnaireDefinition &definition)
    {
        const QString path = m_files.File(QStringLiteral("definicja.frm"));
        EXPECT_TRUE(orvtest::WriteQuestionnaire(path, definition));
        return path;
    }

    // The creator for a definition, shown (not modally) as it stands after its opening.
    QuestionnaireDialog &Open(const QuestionnaireDefinition &definition)
    {
        // Assigning a new dialog destroys any one a previous call opened.
        m_dialog = std::make_unique<QuestionnaireDialog>(Definition(definition));
        m_dialog->show();
        QApplication::processEvents();
        return *m_dialog;
    }

    // The texts of the list entries, which are the elements' field names.
    static QStringList Entries(const QuestionnaireDialog &dialog)
    {
        QStringList entries;
        for (int i = 0; i < dialog.liElements->count(); ++i)
            entries << dialog.liElements->item(i)->text();
        return entries;
    }

    // Each entry carries its element's slot number under SlotRole. List order is page order, while
    // the slot is where dialog.Slot(n) keeps the element, and a move reorders the entries without
    // renumbering them.
    static QList<int> Slots(const QuestionnaireDialog &dialog)
    {
        QList<int> slotNumbers;
        for (int i = 0; i < dialog.liElements->count(); ++i)
            slotNumbers << dialog.liElements->item(i)->data(QuestionnaireDialog::SlotRole).toInt();
        return slotNumbers;
    }

    static int SelectedRow(const QuestionnaireDialog &dialog)
    {
        // Read from the selected items, not currentRow, because clearSelection leaves a current
        // row behind. Tests treat "nothing chosen" as no selection.
        const QList<QListWidgetItem *> selected = dialog.liElements->selectedItems();
        return selected.isEmpty() ? -1 : dialog.liElements->row(selected.first());
    }

    // Clicks an entry of the list as the user does: the list takes the focus, then the entry.
    static void ClickEntry(QuestionnaireDialog &dialog, int row)
    {
        // The list takes the focus first, as on a real click. The press and release go to the
        // viewport at the entry's centre, because the viewport is where the list widget receives
        // mouse input.
        dialog.liElements->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const QRect rect = dialog.liElements->visualItemRect(dialog.liElements->item(row));
        QMouseEvent press(QEvent::MouseButtonPress, rect.center(), dialog.liElements->viewport()->mapToGlobal(rect.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.liElements->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, rect.center(),
                            dialog.liElements->viewport()->mapToGlobal(rect.center()), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(dialog.liElements->viewport(), &release);
        // Lets any queued handlers run before the caller checks the result.
        QApplication::processEvents();
    }

    // Replaces a field's text by typing, key by key, after selecting it all.
    static void TypeInto(QLineEdit *field, const QString &text)
    {
        // selectAll makes the first typed character replace the old text. With an empty
        // replacement a Delete key clears the selection instead. Each character goes as its own
        // KeyPress, unlike setText, so the dialog handles it as typed input.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (text.isEmpty()) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(field, &del);
        }
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
    }

    // Picks a type from the drop-down list with the keyboard, as the user does.
    static void PickType(QuestionnaireDialog &dialog, int type)
    {
        // Precondition: type must be an index of the combo box. With no current index, Home picks
        // the first item, then Down or Up steps one item at a time until the index matches.
        dialog.elType->setFocus(Qt::TabFocusReason);
        if (dialog.elType->currentIndex() < 0) {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(dialog.elType, &home);
        }
        while (dialog.elType->currentIndex() != type) {
            const int key = dialog.elType->currentIndex() < type ? Qt::Key_Down : Qt::Key_Up;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(dialog.elType, &press);
        }
    }

    static void Press(QuestionnaireDialog &dialog, const char *key)
    {
        for (QAction *action : dialog.Toolbar1->actions())
            if (action->data().toString() == QLatin1String(key)) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no button " << key;
    }

    // Which of the fields are on: value, size, maximum length, rows, columns, checked; each with
    // its caption.
    static QString Enabled(const QuestionnaireDialog &dialog)
    {
        // Gives six digits, 1 for an enabled field, in the order value, size, maximum length,
        // rows, columns, checked. For a text field "111000" means value, size and maximum length.
        // Each caption must be enabled exactly when its field is, and the label field must always
        // be enabled.
        QString on;
        const std::pair<QWidget *, QWidget *> pairs[] = {{dialog.lbValue, dialog.elValue}, {dialog.lbSize, dialog.elSize},
                                                        {dialog.lbMaxLength, dialog.elMaxLength}, {dialog.lbRows, dialog.elRows},
                                                        {dialog.lbCols, dialog.elCols}, {dialog.elChecked, dialog.elChecked}};
        for (const auto &[caption, field] : pairs) {
            EXPECT_EQ(caption->isEnabled(), field->isEnabled());
            on += field->isEnabled() ? u'1' : u'0';
        }
        EXPECT_TRUE(dialog.elLabel->isEnabled());
        return on;
    }

    // What the fields show: label | type | value | size | maximum length | rows | columns | checked.
    static QString Fields(const QuestionnaireDialog &dialog)
    {
        // The type shows as the combo index (-1 for none) and Checked as "x" or "-". A text field
        // gives for example "Pole:|0|x|20|30|0|0|-".
        return QStringList{dialog.elLabel->text(),
                           QString::number(dialog.elType->currentIndex()),
                           dialog.elValue->text(),
                           dialog.elSize->text(),
                           dialog.elMaxLength->text(),
                           dialog.elRows->text(),
                           dialog.elCols->text(),
                           dialog.elChecked->isChecked() ? "x" : "-"}
            .join(u'|');
    }

    // The TEditor inside each MDI subwindow, in the area's window order.
    std::vector<TEditor *> EditorWindows()
    {
        std::vector<TEditor *> windows;
        for (QMdiSubWindow *frame : MainWindow().MdiArea()->subWindowList())
            windows.push_back(qobject_cast<TEditor *>(frame->widget()));
        return windows;
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_files;
    HelpRecorder m_help;
    std::unique_ptr<QuestionnaireDialog> m_dialog;
};

// Opening checks the texts of all three steps, the toolbar and the buttons. The list shows the
// elements in file order in slots 1 to 4. The first element is selected and shown, with the fields
// a text field uses enabled, and no message appears.
TEST_F(QuestionnaireDialogTest, OpensOnTheFirstStepWithTheDefinitionsElements)
{
    QuestionnaireDialog &dialog = Open(FourKinds());
    EXPECT_EQ(dialog.windowTitle(), U("Cztery pola"));
    EXPECT_EQ(dialog.CurrentStep(), 1);
    EXPECT_TRUE(dialog.SStep[0]->isVisible());
    EXPECT_FALSE(dialog.SStep[1]->isVisible());
    EXPECT_FALSE(dialog.SStep[2]->isVisible());
    EXPECT_EQ(dialog.SStep[0]->title(), "Krok 1");
    EXPECT_EQ(dialog.SStep[1]->title(), "Krok 2");
    EXPECT_EQ(dialog.SStep[2]->title(), "Krok 3");
    EXPECT_EQ(dialog.Info->text(),
              U("Jeżeli chcesz aby program skonfigurował formularz używjąc jednego z darmowych skryptów dostępnych w sieci "
                "zaznacz opcję poniżej. Formularz będzie od razu gorowy do pracy. Wystarczy go tylko wysłać na swoje "
                "konto WWW."));
    EXPECT_EQ(dialog.MakeSetup->text(), "&Skonfiguruj");
    EXPECT_FALSE(dialog.MakeSetup->isChecked());
    EXPECT_EQ(dialog.lbElements->text(), "Elementy formularza:");
    EXPECT_EQ((QStringList{dialog.lbLabel->text(), dialog.lbType->text(), dialog.lbValue->text(), dialog.lbSize->text(),
                           dialog.lbMaxLength->text(), dialog.lbRows->text(), dialog.lbCols->text(), dialog.elChecked->text()}),
              (QStringList{"Etykieta", "Typ elementu", U("Wartość"), "Rozmiar pola", U("Maks. długość"), U("Ilość wierszy"),
                           U("Ilość kolumn"), "Element wybrany (CHECKED)"}));
    QStringList types;
    for (int i = 0; i < dialog.elType->count(); ++i)
        types << dialog.elType->itemText(i);
    EXPECT_EQ(types, QStringList(ElementTypeNames()));
    EXPECT_FALSE(dialog.elType->isEditable());
    EXPECT_EQ(dialog.elSize->maxLength(), 3);
    EXPECT_EQ(dialog.elMaxLength->maxLength(), 3);
    EXPECT_EQ((QStringList{dialog.lbRecipient->text(), dialog.lbRedirect->text(), dialog.lbSubiect->text()}),
              (QStringList{U("Pod jaki adres E-Mail wysłać formularz"), U("Pełny adres strony do załadowania po wysłaniu formularza"),
                           U("Tytuł listu zawierającego wysłany formularz")}));
    EXPECT_EQ(dialog.Recipient->text(), "");
    EXPECT_EQ(dialog.Redirect->text(), "http://www.example.com/orvan/index.html");
    EXPECT_EQ(dialog.Subiect->text(), "Formularz ankiety");
    EXPECT_EQ((QStringList{dialog.Command3->text(), dialog.Command2->text(), dialog.Command1->text()}),
              (QStringList{"<< &Poprzedni", U("&Następny >>"), "&Anuluj"}));
    EXPECT_FALSE(dialog.Command3->isEnabled());
    EXPECT_FALSE(dialog.Command4->icon().isNull());

    QStringList tips;
    for (QAction *action : dialog.Toolbar1->actions())
        tips << (action->isSeparator() ? QStringLiteral("|") : action->data().toString() + u' ' + action->toolTip());
    EXPECT_EQ(tips, (QStringList{"new Nowy element", U("ren Edytuj nazwę"), U("del Usuń element"), "|",
                                 U("up Przesuń element w górę"), U("down Przesuń element w dół")}));

    // The elements in file order, the first one chosen and shown.
    EXPECT_EQ(Entries(dialog), (QStringList{"pole", "blok", "pudlo", "napis"}));
    EXPECT_EQ(Slots(dialog), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(SelectedRow(dialog), 0);
    // CurrentElement is the slot number of the element shown, here slot 1.
    EXPECT_EQ(dialog.CurrentElement(), 1);
    EXPECT_EQ(Fields(dialog), "Pole:|0|x|20|30|0|0|-");
    EXPECT_EQ(Enabled(dialog), "111000");
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// With no elements the caption is empty, CurrentElement is 0, the type shows -1 and every field is
// blank.
TEST_F(QuestionnaireDialogTest, AnEmptyDefinitionOpensWithAnEmptyListAndNoCaption)
{
    QuestionnaireDialog &dialog = Open(QuestionnaireDefinition());
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(dialog.liElements->count(), 0);
    EXPECT_EQ(dialog.CurrentStep(), 1);
    EXPECT_EQ(dialog.CurrentElement(), 0);
    EXPECT_EQ(Fields(dialog), "|-1||||||-");
}

// 102 elements give one limit message per element past the hundredth, two here, and the list keeps
// p1 to p100. With all 100 slots taken, "new" shows the message and asks no name. Deleting row 41
// frees slot 42, which the next "new" takes, and its entry goes last.
TEST_F(QuestionnaireDialogTest, ADefinitionOfMoreThanAHundredElementsSaysSoForEachAndListsTheFirstHundred)
{
    QuestionnaireDefinition many;
    for (int i = 1; i <= 102; ++i)
        many.Elements.append(Element(ElementType::Text, QStringLiteral("p%1").arg(i).toUtf8().constData(), "L"));
    QuestionnaireDialog &dialog = Open(many);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList(2, ElementLimitMessage()));
    ASSERT_EQ(dialog.liElements->count(), 100);
    EXPECT_EQ(Entries(dialog).first(), "p1");
    EXPECT_EQ(Entries(dialog).last(), "p100");

    // No place for a new one: the message, and no question.
    orvtest::Prompts().Reset();
    // The list is full, so "new" must show the limit message without asking for a name.
    Press(dialog, "new");
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{ElementLimitMessage()});
    EXPECT_EQ(dialog.liElements->count(), 100);

    // A deleted element frees its slot, which the next new one takes.
    orvtest::Prompts().Reset();
    dialog.liElements->setCurrentRow(41);
    Press(dialog, "del");
    orvtest::Prompts().AnswerInput(QStringLiteral("nowy"));
    Press(dialog, "new");
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    ASSERT_EQ(dialog.liElements->count(), 100);
    EXPECT_EQ(Entries(dialog).last(), "nowy");
    EXPECT_EQ(Slots(dialog).last(), 42);
}

// Without the set-up step 2 is the last, and "Next" reads "&Utwórz" there. With the set-up there
// are three steps. "Back" is enabled on every step but the first, and "back" on step 1 stays on
// step 1.
TEST_F(QuestionnaireDialogTest, StepsAndTheCaptionOfTheNextButton)
{
    struct Move
    {
        const char *button;   // "next" or "back"
        int step;
        const char *caption;
        bool back;
    };
    struct Case
    {
        bool setup;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {false,
         {{"next", 2, "&Utwórz", true}, {"back", 1, "&Następny >>", false}, {"back", 1, "&Następny >>", false},
          {"next", 2, "&Utwórz", true}}},
        {true,
         {{"next", 2, "&Następny >>", true}, {"next", 3, "&Utwórz", true}, {"back", 2, "&Następny >>", true},
          {"next", 3, "&Utwórz", true}, {"back", 2, "&Następny >>", true}, {"back", 1, "&Następny >>", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup ? "set up" : "not set up");
        QuestionnaireDialog &dialog = Open(FourKinds());
        dialog.MakeSetup->setChecked(c.setup);
        for (const Move &move : c.moves) {
            SCOPED_TRACE(move.button);
            (QString(move.button) == "next" ? dialog.Command2 : dialog.Command3)->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.CurrentStep(), move.step);
            for (int frame = 0; frame < 3; ++frame)
                EXPECT_EQ(dialog.SStep[frame]->isVisible(), frame == move.step - 1);
            EXPECT_EQ(dialog.Command2->text(), U(move.caption));
            EXPECT_EQ(dialog.Command3->isEnabled(), move.back);
        }
        // No case clicks "Next" on the last step, so no page is created.
        EXPECT_EQ(EditorWindows().size(), 0u);
    }
}

// Picking a type for the text block (slot 2) stores it at once. Types 0 to 2 enable value, size
// and maximum length, 3 enables value, rows and columns, 4 and 5 enable value and checked, and 6
// enables none. The texts in every field stay through all the changes, and the last case goes back
// to 0.
TEST_F(QuestionnaireDialogTest, EachTypeEnablesTheFieldsItUsesAndTheirTextsStayAndAreSaved)
{
    struct Case
    {
        int type;
        const char *enabled;
    };
    const Case cases[] = {{0, "111000"}, {1, "111000"}, {2, "111000"}, {3, "100110"},
                          {4, "100001"}, {5, "100001"}, {6, "000000"}, {0, "111000"}};
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();
    ClickEntry(dialog, 1);
    ASSERT_EQ(dialog.CurrentElement(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        PickType(dialog, c.type);
        EXPECT_EQ(Enabled(dialog), c.enabled);
        EXPECT_EQ(dialog.Slot(2).Type, c.type);
        EXPECT_EQ(Fields(dialog), QStringLiteral("Blok:|%1|tekst|0|0|4|50|-").arg(c.type));
    }
    // An element of another kind shows its own fields.
    ClickEntry(dialog, 2);
    EXPECT_EQ(Enabled(dialog), "100001");
    ClickEntry(dialog, 3);
    EXPECT_EQ(Enabled(dialog), "000000");
}

// Typed number fields follow the byte rule of the definition files ("7.5" gives 8, "300" gives
// 255, "-5" gives 0, "abc" gives 0). The field is reset to the stored number when the element is
// shown again.
TEST_F(QuestionnaireDialogTest, NumberFieldsStoreWholeNumbersWithinZeroTo255)
{
    struct Case
    {
        const char *typed;
        int stored;
    };
    const Case cases[] = {{"12", 12}, {"", 0}, {"abc", 0}, {"-5", 0}, {"300", 255}, {"255", 255}, {"7.5", 8},
                          {"6.5", 6}, {"12a", 12}, {"1e3", 255}};
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Size and maximum length go into slot 1 (text field), rows and columns into slot 2
        // (block). The click back on row 0 stores slot 2's values and shows slot 1 again for the
        // check of the shown text.
        ClickEntry(dialog, 0);
        TypeInto(dialog.elSize, U(c.typed));
        TypeInto(dialog.elMaxLength, U(c.typed));
        ClickEntry(dialog, 1);
        TypeInto(dialog.elRows, U(c.typed));
        TypeInto(dialog.elCols, U(c.typed));
        ClickEntry(dialog, 0);
        EXPECT_EQ(dialog.Slot(1).Size, c.stored);
        EXPECT_EQ(dialog.Slot(1).MaxLength, c.stored);
        EXPECT_EQ(dialog.Slot(2).Rows, c.stored);
        EXPECT_EQ(dialog.Slot(2).Cols, c.stored);
        // Shown again, the element shows what it holds.
        EXPECT_EQ(dialog.elSize->text(), QString::number(c.stored));
    }
}

// The typed label and value go into the check box element, and the click turns its Checked from
// true to false. Name and type stay.
TEST_F(QuestionnaireDialogTest, TextsTypedIntoTheFieldsGoIntoTheShownElement)
{
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();
    ClickEntry(dialog, 2);
    TypeInto(dialog.elLabel, U("Zgoda na wszystko"));
    TypeInto(dialog.elValue, QStringLiteral("1"));
    dialog.elChecked->click();
    ClickEntry(dialog, 0);
    const QuestionnaireElement &box = dialog.Slot(3);
    EXPECT_EQ(box.Label, U("Zgoda na wszystko"));
    EXPECT_EQ(box.Value, "1");
    EXPECT_FALSE(box.Checked);
    EXPECT_EQ(box.Name, "pudlo");
    EXPECT_EQ(box.Type, ElementType::CheckBox);
}

// Showing an element puts its values into the fields, the check box among them; none of that
// may be taken for the user's change of the element shown, nor of the one shown before.
TEST_F(QuestionnaireDialogTest, ShowingAnElementNeverSavesIntoIt)
{
    // Each round clicks a row, then moves the current row from code. Every slot must still equal
    // its element in the file.
    const QuestionnaireDefinition definition = FourKinds();
    QuestionnaireDialog &dialog = Open(definition);
    dialog.Command2->click();
    for (const int row : {1, 2, 3, 2, 0, 2, 1}) {
        SCOPED_TRACE(row);
        ClickEntry(dialog, row);
        dialog.liElements->setCurrentRow(row == 0 ? 3 : row - 1);
        QApplication::processEvents();
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(dialog.Slot(slot), definition.Elements[slot - 1]) << "slot " << slot;
    }
}

// Type 9 is no index of the combo box, so the combo shows nothing and the fields keep the enabled
// state of the element shown before (the check box's "100001"). Edits still go into slot 2, which
// keeps type 9 until a type is picked.
TEST_F(QuestionnaireDialogTest, AnElementOfAnUnknownKindShowsNoTypeAndKeepsItsKindUntilOneIsPicked)
{
    QuestionnaireDefinition definition = FourKinds();
    definition.Elements[1].Type = 9;
    QuestionnaireDialog &dialog = Open(definition);
    dialog.Command2->click();
    ClickEntry(dialog, 2);
    EXPECT_EQ(Enabled(dialog), "100001");
    ClickEntry(dialog, 1);
    EXPECT_EQ(dialog.elType->currentIndex(), -1);
    EXPECT_EQ(dialog.elType->currentText(), "");
    // The fields stay as they were.
    EXPECT_EQ(Enabled(dialog), "100001");
    TypeInto(dialog.elValue, QStringLiteral("inna"));
    dialog.elChecked->click();
    ClickEntry(dialog, 0);
    EXPECT_EQ(dialog.Slot(2).Type, 9);
    EXPECT_EQ(dialog.Slot(2).Value, "inna");
    EXPECT_TRUE(dialog.Slot(2).Checked);
    ClickEntry(dialog, 1);
    PickType(dialog, 2);
    EXPECT_EQ(dialog.Slot(2).Type, 2);
    EXPECT_EQ(Enabled(dialog), "111000");
}

// "new" asks for a name and adds a text element with that name as both field name and label. It
// goes last and unselected, in the next free slot. "ren" changes only the field name. "del" frees
// the chosen element's slot and shows the first entry.
TEST_F(QuestionnaireDialogTest, NewRenameAndDeleteThroughTheToolbar)
{
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();

    // "new": the name becomes the field name and the label; the entry goes last, unchosen.
    orvtest::Prompts().AnswerInput(QStringLiteral("telefon"));
    // AnswerInput queued "telefon", which the name prompt takes.
    Press(dialog, "new");
    EXPECT_EQ(orvtest::Prompts().Calls().last().text, U("Podaj nazwę dla nowego elementu"));
    EXPECT_EQ(orvtest::Prompts().Calls().last().title, "Nowy element");
    EXPECT_EQ(Entries(dialog), (QStringList{"pole", "blok", "pudlo", "napis", "telefon"}));
    EXPECT_EQ(Slots(dialog).last(), 5);
    EXPECT_EQ(SelectedRow(dialog), 0);
    QuestionnaireElement added = Element(ElementType::Text, "telefon", "telefon");
    EXPECT_EQ(dialog.Slot(5), added);

    // An empty answer and Cancel add nothing.
    orvtest::Prompts().AnswerInput(QString());
    // nullopt stands for the user pressing Cancel at the prompt.
    orvtest::Prompts().AnswerInput(std::nullopt);
    Press(dialog, "new");
    Press(dialog, "new");
    EXPECT_EQ(dialog.liElements->count(), 5);
    // Neither answer took slot 6, so it stays free.
    EXPECT_FALSE(dialog.Slot(6).InUse);

    // "ren": the entry and the field name change, the label stays.
    ClickEntry(dialog, 4);
    orvtest::Prompts().AnswerInput(QStringLiteral("tel"));
    Press(dialog, "ren");
    EXPECT_EQ(orvtest::Prompts().Calls().last().text, U("Podaj nową nazwę dla elementu"));
    EXPECT_EQ(orvtest::Prompts().Calls().last().title, "Nowy element");
    EXPECT_EQ(Entries(dialog).last(), "tel");
    EXPECT_EQ(dialog.Slot(5).Name, "tel");
    EXPECT_EQ(dialog.Slot(5).Label, "telefon");
    orvtest::Prompts().AnswerInput(QString());
    // An empty new name leaves the field name as it was.
    Press(dialog, "ren");
    EXPECT_EQ(dialog.Slot(5).Name, "tel");

    // "del": the chosen element goes, the first entry is shown.
    ClickEntry(dialog, 1);
    Press(dialog, "del");
    EXPECT_EQ(Entries(dialog), (QStringList{"pole", "pudlo", "napis", "tel"}));
    EXPECT_FALSE(dialog.Slot(2).InUse);
    // The freed slot holds a default element again, not just one marked as unused.
    EXPECT_EQ(dialog.Slot(2), QuestionnaireElement());
    EXPECT_EQ(SelectedRow(dialog), 0);
    EXPECT_EQ(dialog.CurrentElement(), 1);
    EXPECT_EQ(Fields(dialog), "Pole:|0|x|20|30|0|0|-");

    // Nothing chosen: "del" says so, "ren" does nothing.
    dialog.liElements->clearSelection();
    Press(dialog, "ren");
    Press(dialog, "del");
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Brak elememntów do usunięcia")});
    EXPECT_EQ(dialog.liElements->count(), 4);
    // Every queued answer has been used, so "ren" with nothing chosen asked no name.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// Deleting the last entry leaves nothing to show: the fields are emptied, and what is typed
// there afterwards goes into no element, nor into the element "new" then makes in the freed slot.
TEST_F(QuestionnaireDialogTest, DeletingEveryElementClearsTheFieldsAndSavesIntoNoFreedSlot)
{
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();
    // Each delete leaves row 0 selected until the list is empty, so the loop always deletes the
    // first entry.
    for (int left = 4; left > 0; --left) {
        ASSERT_EQ(SelectedRow(dialog), 0);
        Press(dialog, "del");
        EXPECT_EQ(dialog.liElements->count(), left - 1);
    }
    EXPECT_EQ(dialog.CurrentElement(), 0);
    EXPECT_EQ(Fields(dialog), "|-1||||||-");
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(dialog.Slot(slot), QuestionnaireElement());

    // With nothing shown, typing into the fields, clicking the check box and picking a type must
    // reach no slot.
    TypeInto(dialog.elValue, QStringLiteral("zostało"));
    TypeInto(dialog.elSize, QStringLiteral("9"));
    TypeInto(dialog.elRows, QStringLiteral("3"));
    dialog.elChecked->click();
    PickType(dialog, 3);
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(dialog.Slot(slot), QuestionnaireElement());

    // The new element in freed slot 1 starts fresh, without what was typed while nothing was
    // shown. Shown, it gives zeros in its number fields.
    orvtest::Prompts().AnswerInput(QStringLiteral("nowy"));
    Press(dialog, "new");
    EXPECT_EQ(Slots(dialog), QList<int>{1});
    EXPECT_EQ(dialog.Slot(1), Element(ElementType::Text, "nowy", "nowy"));
    ClickEntry(dialog, 0);
    EXPECT_EQ(Fields(dialog), "nowy|0||0|0|0|0|-");
    EXPECT_EQ(dialog.Slot(1), Element(ElementType::Text, "nowy", "nowy"));
}

// "up" on the top row and "down" on the bottom row do nothing. Any other move swaps the entry with
// its neighbour, the selection follows it, and the shown fields are the moved element's. For
// example, "down" from row 0 turns slots 1,2,3,4 into 2,1,3,4 with row 1 selected. ListedElements
// returns the elements in list order.
TEST_F(QuestionnaireDialogTest, MovingEntriesKeepsTheirElementsAndReordersThePage)
{
    struct Case
    {
        int chosen;
        const char *button;
        QList<int> slotNumbers;
        int selected;
    };
    const Case cases[] = {
        {0, "up", {1, 2, 3, 4}, 0},   {3, "down", {1, 2, 3, 4}, 3}, {0, "down", {2, 1, 3, 4}, 1},
        {1, "down", {2, 3, 1, 4}, 2}, {3, "up", {2, 3, 4, 1}, 2},   {2, "up", {2, 4, 3, 1}, 1},
    };
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command2->click();
    const QStringList names = {"pole", "blok", "pudlo", "napis"};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.chosen));
        ClickEntry(dialog, c.chosen);
        Press(dialog, c.button);
        EXPECT_EQ(Slots(dialog), c.slotNumbers);
        QStringList expected;
        for (int slot : c.slotNumbers)
            expected << names[slot - 1];
        EXPECT_EQ(Entries(dialog), expected);
        EXPECT_EQ(SelectedRow(dialog), c.selected);
        EXPECT_EQ(dialog.CurrentElement(), c.slotNumbers[c.selected]);
        EXPECT_EQ(dialog.elLabel->text(), dialog.Slot(c.slotNumbers[c.selected]).Label);
    }
    QList<QuestionnaireElement> order;
    for (int slot : cases[std::size(cases) - 1].slotNumbers)
        order << FourKinds().Elements[slot - 1];
    // The final order 2,4,3,1 maps to blok, napis, pudlo, pole.
    EXPECT_EQ(dialog.ListedElements(), order);

    // Nothing chosen: no move.
    dialog.liElements->clearSelection();
    Press(dialog, "up");
    Press(dialog, "down");
    EXPECT_EQ(Slots(dialog), cases[std::size(cases) - 1].slotNumbers);
}

// The help button asks the help service for the creator's context.
TEST_F(QuestionnaireDialogTest, TheHelpButtonShowsTheCreatorsTopic)
{
    QuestionnaireDialog &dialog = Open(FourKinds());
    dialog.Command4->click();
    EXPECT_EQ(m_help.contexts, QList<int>{7021});
}

// Whether cancelled on step 1 or step 2, the changed label and the added element go nowhere. No
// editor window opens and the definition file keeps its bytes. DriveModal runs the first call and
// drives the dialog while it runs modally, and it returns whether the dialog was shown.
TEST_F(QuestionnaireDialogTest, CancelMakesNothingAndLeavesTheDefinitionAsItWas)
{
    const QString path = Definition(FourKinds());
    const QByteArray before = *ReadFileBytes(path);
    for (const int steps : {0, 1}) {
        SCOPED_TRACE(steps);
        const bool shown = orvtest::DriveModal<QuestionnaireDialog>([&] { ShowQuestionnaireCreator(path); },
                                                                    [&](QuestionnaireDialog &dialog) {
                                                                        for (int i = 0; i < steps; ++i)
                                                                            dialog.Command2->click();
                                                                        ClickEntry(dialog, 1);
                                                                        TypeInto(dialog.elLabel, QStringLiteral("zmiana"));
                                                                        orvtest::Prompts().AnswerInput(QStringLiteral("n"));
                                                                        Press(dialog, "new");
                                                                        dialog.Command1->click();
                                                                        EXPECT_FALSE(dialog.isVisible());
                                                                    });
        EXPECT_TRUE(shown);
        EXPECT_EQ(EditorWindows().size(), 0u);
        EXPECT_EQ(*ReadFileBytes(path), before);
    }
}

// The editor's text, unlike QuestionnairePage's output, has two meta lines after HEAD: the
// generator, and a Content-Type with the ini's CharSet. The rows follow the reordered list. With
// the set-up, the hidden inputs carry the typed recipient and subject and the default redirect.
// Each run opens a new untitled window with the next numbered caption.
TEST_F(QuestionnaireDialogTest, TheCreatedPageGoesIntoANewUntitledWindowWithItsTwoMetaTags)
{
    WriteIni("[Document]\r\nCharSet=ISO-8859-2\r\n");
    struct Case
    {
        bool setup;
        QStringList form;
    };
    const Case cases[] = {
        {false, {"<FORM METHOD=\"POST\" ACTION=\"\" NAME=\"Formularz1\">"}},
        {true,
         {"<FORM METHOD=\"POST\" ACTION=\"http://www.example.com/cgi-bin/MailForm.cgi\" NAME=\"Formularz1\">",
          "<INPUT TYPE=\"HIDDEN\" NAME=\"recipient\" VALUE=\"ankiety@example.org\">",
          "<INPUT TYPE=\"HIDDEN\" NAME=\"redirect\" VALUE=\"http://www.example.com/orvan/index.html\">",
          "<INPUT TYPE=\"HIDDEN\" NAME=\"env_report\" VALUE=\"REMOTE_HOST,HTTP_USER_AGENT\">",
          U("<INPUT TYPE=\"HIDDEN\" NAME=\"subiect\" VALUE=\"Ankieta wysłana\">")}},
    };
    const QString path = Definition(FourKinds());
    QStringList captions;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        const bool shown = orvtest::DriveModal<QuestionnaireDialog>([&] { ShowQuestionnaireCreator(path); },
                                                                    [&](QuestionnaireDialog &dialog) {
                                                                        dialog.MakeSetup->setChecked(c.setup);
                                                                        dialog.Command2->click();
                                                                        // The label element first, the text field's
                                                                        // label changed.
                                                                        ClickEntry(dialog, 3);
                                                                        // Three moves up take the label from row 3 to row 0,
                                                                        // which puts the text field on row 1.
                                                                        Press(dialog, "up");
                                                                        Press(dialog, "up");
                                                                        Press(dialog, "up");
                                                                        ClickEntry(dialog, 1);
                                                                        TypeInto(dialog.elLabel, U("Twoje pole:"));
                                                                        // Without the set-up this click on step 2 creates
                                                                        // the page. With it, the dialog moves to step 3,
                                                                        // where the next click creates the page.
                                                                        dialog.Command2->click();
                                                                        if (c.setup) {
                                                                            TypeInto(dialog.Recipient, "ankiety@example.org");
                                                                            TypeInto(dialog.Subiect, U("Ankieta wysłana"));
                                                                            dialog.Command2->click();
                                                                        }
                                                                        EXPECT_FALSE(dialog.isVisible());
                                                                        EXPECT_EQ(dialog.result(), QDialog::Accepted);
                                                                    });
        EXPECT_TRUE(shown);
        ASSERT_NE(CurEditor, nullptr);
        EXPECT_EQ(EditorWindows().back(), CurEditor.data());
        captions << CurEditor->Caption();
        EXPECT_TRUE(CurEditor->isVisible());
        const QStringList expected =
            QStringList{"<HTML>",
                        "<HEAD>",
                        " <META HTTP-EQUIV=\"Generator\" CONTENT=\"" + GeneratorContent() + "\">",
                        " <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">",
                        "<TITLE>Moja ankieta</TITLE>",
                        "</HEAD>",
                        "<BODY>",
                        "<H1 ALIGN=CENTER><FONT COLOR=\"#FF0000\">Moja ankieta</FONT></H1>",
                        "<HR SIZE=2>",
                        "<BR>",
                        "<BR>"}
            + c.form
            + QStringList{"<TABLE>",
                          " <TR>",
                          "  <TD><B>Napis</B></TD>",
                          "  <TD></TD>",
                          " </TR>",
                          " <TR>",
                          "  <TD>Twoje pole:</TD>",
                          "  <TD><INPUT TYPE=\"TEXT\" NAME=\"pole\" SIZE=\"20\" MAXLENGTH=\"30\" VALUE=\"x\"></TD>",
                          " </TR>",
                          " <TR>",
                          "  <TD>Blok:</TD>",
                          "  <TD><TEXTAREA ROWS=\"4\" COLS=\"50\" NAME=\"blok\">",
                          "tekst   </TEXTAREA>",
                          "</TD>",
                          " </TR>",
                          " <TR>",
                          "  <TD><INPUT TYPE=\"CHECKBOX\" NAME=\"pudlo\" VALUE=\"tak\" CHECKED></TD>",
                          U("  <TD>Pudło</TD>"),
                          " </TR>"}
            + PageTail();
        EXPECT_EQ(CurText->Text(), Lines(expected));
    }
    // Two runs, two documents.
    EXPECT_EQ(EditorWindows().size(), 2u);
    EXPECT_EQ(captions, (QStringList{U("BezTytułu.html"), U("BezTytułu1.html")}));
}

// Each shipped sample equals the test's definition written as text and ANSI-encoded, and reads
// back equal to it. The ini's Form section lists both files in that order.
TEST_F(QuestionnaireDialogTest, TheShippedSamplesAreListedAndWrittenByTheDefinitionWriter)
{
    struct Sample
    {
        const char *file;
        QuestionnaireDefinition definition;
    };
    const Sample samples[] = {{"Formularz kontaktowy.frm", ContactForm()}, {"Krótka ankieta.frm", ShortSurvey()}};
    QStringList entries;
    for (const Sample &s : samples) {
        SCOPED_TRACE(s.file);
        const QByteArray shipped = m_program.Read(QStringLiteral("SZABLONY/") + U(s.file));
        EXPECT_EQ(shipped, EncodeAnsi(orvtest::QuestionnaireText(s.definition)));
        EXPECT_EQ(ReadQuestionnaire(m_program.File(QStringLiteral("SZABLONY/") + U(s.file))), s.definition);
        entries << U(s.file);
    }
    const QList<TemplateItem> items = ReadTemplateSection(QStringLiteral("Form"));
    QStringList listed;
    for (const TemplateItem &item : items)
        listed << item.key;
    EXPECT_EQ(listed, entries);
}

// The template dialog lists the two samples under its forms list, at index 3, disabled (shown with
// " x") until the creator is installed. Installing keeps the gallery callback set beforehand, so
// calling it counts once. Choosing a sample and pressing OK runs the creator on that sample
// modally, and two clicks of Next create its page.
TEST_F(QuestionnaireDialogTest, TemplStartsTheCreatorForTheShippedDefinitionsOnceItIsInstalled)
{
    int galleries = 0;
    SetTemplCreators({{}, [&] { ++galleries; }});
    auto formItems = [](TemplDialog &templ) {
        QStringList items;
        // TextRole holds the shown item text, and a disabled item gets " x" so both can be
        // compared in one list.
        QListWidget *list = templ.List(3);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->data(TemplDialog::TextRole).toString()
                       + ((list->item(i)->flags() & Qt::ItemIsEnabled) ? "" : " x");
        return items;
    };
    {
        TemplDialog templ;
        EXPECT_EQ(formItems(templ), (QStringList{"Formularz kontaktowy (Kreator) x", U("Krótka ankieta (Kreator) x")}));
    }

    InstallQuestionnaireCreator();
    ASSERT_TRUE(InstalledTemplCreators().gallery);
    InstalledTemplCreators().gallery();
    EXPECT_EQ(galleries, 1);

    struct Case
    {
        int row;
        QStringList elements;
        const char *caption;
    };
    const Case cases[] = {
        {0, {"imie", "email", "wiadomosc", "zgoda", "zrodlo"}, "Formularz kontaktowy"},
        {1, {"pytanie", "ocena", "ocena", "ocena", "ocena", "uwagi"}, "Krótka ankieta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        TemplDialog templ;
        EXPECT_EQ(formItems(templ), (QStringList{"Formularz kontaktowy (Kreator)", U("Krótka ankieta (Kreator)")}));
        templ.show();
        templ.Tabs()->setCurrentIndex(3);
        QApplication::processEvents();
        // A click on the item chooses it and makes its list the current one.
        QListWidget *list = templ.List(3);
        const QPoint at = list->visualItemRect(list->item(c.row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        ASSERT_EQ(templ.CurrentList(), list);
        // Set to a nonzero value beforehand, so the reset to 0 after the creator runs can be seen.
        DialogResult = 5;
        bool shown = false;
        orvtest::DriveModal<QuestionnaireDialog>([&] { templ.OkButton()->click(); },
                                                 [&](QuestionnaireDialog &dialog) {
                                                     shown = true;
                                                     EXPECT_EQ(dialog.windowTitle(), U(c.caption));
                                                     EXPECT_EQ(Entries(dialog), c.elements);
                                                     dialog.Command2->click();
                                                     dialog.Command2->click();
                                                 });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(templ.isVisible());
        EXPECT_EQ(DialogResult, 0);
    }
    // One page per sample, and the last window holds the survey, with the uwagi field's size and
    // maximum length.
    EXPECT_EQ(EditorWindows().size(), 2u);
    EXPECT_TRUE(CurText->Text().contains(QStringLiteral("NAME=\"uwagi\" SIZE=\"40\" MAXLENGTH=\"200\"")));
}

} // namespace
