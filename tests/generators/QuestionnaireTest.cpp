#include "generators/Questionnaire.h"

#include "core/AnsiText.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Lines joined with CR LF, the last one ended too.
QString Lines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A definition of one element whose section holds `keys` (lines "Key=value").
QString OneElement(const QString &keys)
{
    return QStringLiteral("[Orvanta]\r\n[Form]\r\nName=Test\r\nElements=1\r\nElement1=E\r\n[E]\r\n") + keys + QStringLiteral("\r\n");
}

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
    QString text = QStringLiteral("[Form]\r\nName=Dużo\r\nElements=") + declared + QStringLiteral("\r\n");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Element%1=S%1\r\n").arg(i);
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("[S%1]\r\nName=p%1\r\nSize=%1\r\n").arg(i);
    return text;
}

} // namespace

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
            const int read = QString(key) == "Type"        ? e.Type
                             : QString(key) == "MaxLength" ? e.MaxLength
                             : QString(key) == "Size"      ? e.Size
                             : QString(key) == "Rows"      ? e.Rows
                                                           : e.Cols;
            EXPECT_EQ(read, c.byte);
        }
    }
}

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
    EXPECT_EQ(definition.Elements[1], empty);
    // Two entries may name one section.
    EXPECT_EQ(definition.Elements[2], full);
}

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

TEST(QuestionnaireDefinitionTest, WrittenDefinitionsReadBackTheSameAndAreWindows1250Text)
{
    orvtest::TempFolder folder;
    QuestionnaireDefinition definition;
    definition.Name = U("Zażółć gęślą jaźń");
    for (int type = 0; type <= 7; ++type) {
        QuestionnaireElement e = Element(type, "pole", "Etykieta ąę \"x\" <b>", "wartość=1");
        e.Name += QString::number(type);
        e.Checked = type % 2 == 0;
        e.Size = static_cast<quint8>(type * 30);
        e.MaxLength = 255;
        e.Rows = static_cast<quint8>(type);
        e.Cols = static_cast<quint8>(100 + type);
        definition.Elements.append(e);
    }
    const QString path = folder.File(U("Próba.frm"));
    QString error;
    ASSERT_TRUE(WriteQuestionnaire(path, definition, &error)) << error.toStdString();
    EXPECT_EQ(ReadQuestionnaire(path), definition);

    const QByteArray bytes = folder.Read(U("Próba.frm"));
    EXPECT_TRUE(bytes.startsWith("[Orvanta]\r\n[Form]\r\nName=Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\nElements=8\r\n"
                                 "Element1=Element1\r\n"));
    EXPECT_TRUE(bytes.contains("[Element1]\r\nLabel=Etykieta \xb9\xea \"x\" <b>\r\nType=0\r\nChecked=True\r\nMaxLength=255\r\n"
                               "Size=0\r\nName=pole0\r\nValue=warto\x9c\xe6=1\r\nRows=0\r\nCols=100\r\n"));
    EXPECT_TRUE(bytes.endsWith("Rows=7\r\nCols=107\r\n"));
    EXPECT_EQ(QByteArray(bytes).replace("\r\n", "").count('\n'), 0);
}

TEST(QuestionnaireDefinitionTest, TextsWithLineBreaksAreNotWrittenAndTheOldFileStays)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("a.frm"), "old"));
    for (const char *broken : {"a\r\nb", "a\nb", "a\rb"}) {
        SCOPED_TRACE(broken);
        QuestionnaireDefinition name;
        name.Name = U(broken);
        QuestionnaireDefinition value;
        value.Elements.append(Element(3, "x", "y", broken));
        QuestionnaireDefinition label;
        label.Elements.append(Element(0, "x", broken));
        for (const QuestionnaireDefinition &definition : {name, value, label}) {
            EXPECT_FALSE(QuestionnaireText(definition).has_value());
            QString error;
            EXPECT_FALSE(WriteQuestionnaire(folder.File(QStringLiteral("a.frm")), definition, &error));
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(folder.Read(QStringLiteral("a.frm")), "old");
        }
    }
}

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

const QStringList PageHead = {
    "<HTML>", "<HEAD>", "<TITLE>Moja ankieta</TITLE>", "</HEAD>", "<BODY>",
    "<H1 ALIGN=CENTER><FONT COLOR=\"#FF0000\">Moja ankieta</FONT></H1>", "<HR SIZE=2>", "<BR>", "<BR>",
};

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

const QString PlainForm = QStringLiteral("<FORM METHOD=\"POST\" ACTION=\"\" NAME=\"Formularz1\">");

} // namespace

TEST(QuestionnairePageTest, EachKindOfElementGivesItsRow)
{
    struct Case
    {
        const char *what;
        QuestionnaireElement element;
        QStringList row;   // between " <TR>" and " </TR>"
    };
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
        {"texts written as they stand", sized(Element(0, "a\"b", "<i>x</i> & \"y\"", "\"<>"), 1, 2, 0, 0, false),
         {"  <TD><i>x</i> & \"y\"</TD>", "  <TD><INPUT TYPE=\"TEXT\" NAME=\"a\"b\" SIZE=\"1\" MAXLENGTH=\"2\" VALUE=\"\"<>\"></TD>"}},
        {"unknown kind 7", sized(Element(7, "x", "y", "z"), 1, 1, 1, 1, true), {}},
        {"unknown kind 255", sized(Element(255, "x", "y", "z"), 1, 1, 1, 1, true), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool setup : {false, true}) {
            SCOPED_TRACE(setup ? "set up for form mail" : "plain form");
            QuestionnaireDelivery delivery;
            delivery.MakeSetup = setup;
            delivery.Recipient = QStringLiteral("ja@example.org");
            delivery.Redirect = QStringLiteral("http://example.org/dzieki.html");
            delivery.Subject = QStringLiteral("Temat");

            QStringList expected = PageHead;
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
            EXPECT_EQ(QuestionnairePage({c.element}, delivery), Lines(expected));
        }
    }
}

TEST(QuestionnairePageTest, RowsFollowTheGivenOrderAndAnEmptyListGivesAnEmptyTable)
{
    const QuestionnaireDelivery plain;
    EXPECT_EQ(QuestionnairePage({}, plain), Lines(PageHead + QStringList{PlainForm, "<TABLE>"} + PageTail()));

    QuestionnaireElement first = Element(6, "a", "Pierwszy");
    QuestionnaireElement second = Element(6, "b", "Drugi");
    EXPECT_EQ(QuestionnairePage({second, first}, plain),
              Lines(PageHead
                    + QStringList{PlainForm, "<TABLE>", " <TR>", "  <TD><B>Drugi</B></TD>", "  <TD></TD>", " </TR>",
                                  " <TR>", "  <TD><B>Pierwszy</B></TD>", "  <TD></TD>", " </TR>"}
                    + PageTail()));

    // Without the set-up the delivery texts are not used.
    QuestionnaireDelivery unused;
    unused.Recipient = QStringLiteral("ja@example.org");
    unused.Redirect = DefaultRedirectAddress();
    unused.Subject = DefaultFormSubject();
    EXPECT_EQ(QuestionnairePage({}, unused), QuestionnairePage({}, plain));
}

TEST(QuestionnairePageTest, TheDeliveryAddressesStandOnTheReservedHost)
{
    EXPECT_EQ(FormMailAddress(), "http://www.example.com/cgi-bin/MailForm.cgi");
    EXPECT_EQ(DefaultRedirectAddress(), "http://www.example.com/orvan/index.html");
    EXPECT_EQ(DefaultFormSubject(), "Formularz ankiety");
}

