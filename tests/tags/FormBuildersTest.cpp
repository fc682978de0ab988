/*
 * Checks the pure text builders behind the form dialogs, with no editor or window involved.
 * FormTag turns outline fields into a FORM start tag, and FormFieldsFromTag reads those fields
 * back from an existing tag. FormElementMarkup gives the opening and closing text for each field
 * kind, OptionRowCount works out how many OPTION lines a list gets, and FormElementKindFromText
 * maps a stored number to a kind. Each test walks a table of local Case rows and streams the row's
 * input into the assertion message, so a failure names its row.
 */
#include "tags/FormBuilders.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

// ACTION and METHOD are written even when ACTION is empty, as the first row shows. TARGET and
// ENCTYPE appear only when non-empty, always in the order ACTION, METHOD, TARGET, ENCTYPE. Values
// are copied as typed, spaces included ("a b.asp").
TEST(FormBuilders, OutlineStartTagFromTheDialogsFields)
{
    struct Case
    {
        // Filled positionally in the rows below as action, method, target, enctype, as the
        // expected tags show.
        FormOutlineFields fields;
        const char *expected;
    };
    const Case cases[] = {
        {{"", "GET", "", ""}, "<FORM ACTION=\"\" METHOD=\"GET\">"},
        {{"menu.asp", "POST", "", ""}, "<FORM ACTION=\"menu.asp\" METHOD=\"POST\">"},
        {{"cgi-bin/x.pl", "POST", "_top", "multipart/form-data"},
         "<FORM ACTION=\"cgi-bin/x.pl\" METHOD=\"POST\" TARGET=\"_top\" ENCTYPE=\"multipart/form-data\">"},
        {{"a b.asp", "GET", "", "text/plain"}, "<FORM ACTION=\"a b.asp\" METHOD=\"GET\" ENCTYPE=\"text/plain\">"},
        {{"x", "GET", "_blank", ""}, "<FORM ACTION=\"x\" METHOD=\"GET\" TARGET=\"_blank\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormTag(c.fields), QString::fromUtf8(c.expected)) << c.expected;
    // The leading CRLF puts the end tag on its own line after whatever the form wraps.
    EXPECT_EQ(FormClosing, QStringLiteral("\r\n</FORM>"));
}

// Method comes back upper-cased, and any value other than POST falls back to GET: "put" and a
// missing METHOD both give GET. Unquoted values are accepted, and the input may end with or
// without ">".
TEST(FormBuilders, OutlineFieldsReadFromATagAreNeverCut)
{
    struct Case
    {
        const char *tag;
        FormOutlineFields expected;
    };
    // The 600-character action behind a 520-character name gives a tag far over 1000 characters.
    // The action must still come back whole, so reading may not cut fields to any fixed length.
    const QString longAction = QStringLiteral("skrypty/") + QString(600, u'x') + QStringLiteral(".pl");
    const QString longTag = QStringLiteral("<form name=") + QString(520, u'n') + QStringLiteral(" action=\"") + longAction +
                            QStringLiteral("\" method=post");
    const Case cases[] = {
        {"<FORM ACTION=\"cgi-bin/x.pl\" METHOD=\"post\" NAME=\"f1\"", {"cgi-bin/x.pl", "POST", "", ""}},
        {"<form>", {"", "GET", "", ""}},
        {"<form method=put action=a.asp>", {"a.asp", "GET", "", ""}},
        {"<form method=GET>", {"", "GET", "", ""}},
        {"<form action=\"moje skrypty/a.asp\" target=_blank enctype=\"text/plain\">",
         {"moje skrypty/a.asp", "GET", "_blank", "text/plain"}},
        // A ">" inside a quoted value and a "#" at the start belong to the value.
        {"<form action=\"a.asp?x>1\" target=\"#ramka\"", {"a.asp?x>1", "GET", "#ramka", ""}},
    };
    for (const Case &c : cases) {
        // Each field is compared on its own so a failure points at the one field that was read
        // wrong.
        const FormOutlineFields read = FormFieldsFromTag(QString::fromUtf8(c.tag));
        EXPECT_EQ(read.Action, c.expected.Action) << c.tag;
        EXPECT_EQ(read.Method, c.expected.Method) << c.tag;
        EXPECT_EQ(read.Target, c.expected.Target) << c.tag;
        EXPECT_EQ(read.Enctype, c.expected.Enctype) << c.tag;
    }
    const FormOutlineFields read = FormFieldsFromTag(longTag);
    EXPECT_EQ(read.Action, longAction);
    // The unquoted, lower-case "post" after the long attributes is still found and upper-cased.
    EXPECT_EQ(read.Method, QStringLiteral("POST"));
}

// Each kind writes only the attributes it uses, and empty fields are left out. Reset drops NAME;
// CheckBox and Radio drop SIZE and MAXLENGTH; TextArea turns size into ROWS and maxlength into
// COLS and is the only kind with a closing text. For List, SIZE is copied as typed even when
// negative or not a number, while the OPTION lines come from OptionRowCount: "2" gives two, "-3"
// none, "1.9 …" one.
TEST(FormBuilders, FieldMarkupOfEveryKind)
{
    struct Case
    {
        FormElementKind kind;
        FormElementFields fields;
        const char *opening;
        const char *closing;
    };
    // Positional order is name, value, size, maxlength, src, align, checked, matching the
    // attributes in the expected markup.
    const FormElementFields all{"n", "v", "20", "30", "ok.gif", "MIDDLE", true};
    const Case cases[] = {
        {FormElementKind::Text, {}, "<INPUT TYPE=\"TEXT\">", ""},
        {FormElementKind::Text, {"login", "", "20", "", "", "", false}, "<INPUT TYPE=\"TEXT\" NAME=\"login\" SIZE=\"20\">", ""},
        {FormElementKind::Text, all, "<INPUT TYPE=\"TEXT\" NAME=\"n\" VALUE=\"v\" SIZE=\"20\" MAXLENGTH=\"30\">", ""},
        {FormElementKind::Password, all, "<INPUT TYPE=\"PASSWORD\" NAME=\"n\" VALUE=\"v\" SIZE=\"20\" MAXLENGTH=\"30\">", ""},
        {FormElementKind::File, all, "<INPUT TYPE=\"FILE\" NAME=\"n\" VALUE=\"v\" SIZE=\"20\" MAXLENGTH=\"30\">", ""},
        {FormElementKind::TextArea, all, "<TEXTAREA NAME=\"n\" ROWS=\"20\" COLS=\"30\">", "</TEXTAREA>"},
        {FormElementKind::TextArea, {}, "<TEXTAREA>", "</TEXTAREA>"},
        {FormElementKind::CheckBox, {"a", "1", "", "", "", "", true}, "<INPUT TYPE=\"CHECKBOX\" NAME=\"a\" VALUE=\"1\" CHECKED>", ""},
        {FormElementKind::Radio, all, "<INPUT TYPE=\"RADIO\" NAME=\"n\" VALUE=\"v\" CHECKED>", ""},
        {FormElementKind::Radio, {"r", "", "", "", "", "", false}, "<INPUT TYPE=\"RADIO\" NAME=\"r\">", ""},
        {FormElementKind::Submit, all, "<INPUT TYPE=\"SUBMIT\" NAME=\"n\" VALUE=\"v\">", ""},
        {FormElementKind::Reset, all, "<INPUT TYPE=\"RESET\" VALUE=\"v\">", ""},
        {FormElementKind::Hidden, all, "<INPUT TYPE=\"HIDDEN\" NAME=\"n\" VALUE=\"v\">", ""},
        {FormElementKind::Image, {"go", "", "", "", "ok.gif", "MIDDLE", false}, "<INPUT TYPE=\"IMAGE\" NAME=\"go\" SRC=\"ok.gif\" ALIGN=\"MIDDLE\">", ""},
        {FormElementKind::Image, {"go", "", "", "", "", "", false}, "<INPUT TYPE=\"IMAGE\" NAME=\"go\">", ""},
        {FormElementKind::List, {"k", "", "2", "", "", "", false},
         "<SELECT NAME=\"k\" SIZE=\"2\">\r\n <OPTION>\r\n <OPTION>\r\n</SELECT>", ""},
        {FormElementKind::List, {}, "<SELECT>\r\n</SELECT>", ""},
        {FormElementKind::List, {"", "", "-3", "", "", "", false}, "<SELECT SIZE=\"-3\">\r\n</SELECT>", ""},
        {FormElementKind::List, {"", "", "1.9 rzędu", "", "", "", false}, "<SELECT SIZE=\"1.9 rzędu\">\r\n <OPTION>\r\n</SELECT>", ""},
    };
    for (const Case &c : cases) {
        const FormElementTexts texts = FormElementMarkup(c.kind, c.fields);
        EXPECT_EQ(texts.Opening, QString::fromUtf8(c.opening)) << c.opening;
        EXPECT_EQ(texts.Closing, QString::fromUtf8(c.closing)) << c.opening;
    }
}

// The count is the leading number after optional spaces, cut toward zero, clamped below at 0 and
// capped at 1000. Traced: " 3x" gives 3, "2.99" gives 2, "0.9" gives 0, "1001" gives 1000. "1e300"
// also gives 1000, so the exponent is read as part of the number.
TEST(FormBuilders, OptionRowsFollowTheLeadingNumberUpToTheCap)
{
    struct Case
    {
        const char *rows;
        int expected;
    };
    const Case cases[] = {
        {"", 0},      {"0", 0},       {"-2", 0},      {"abc", 0},  {"0.9", 0},      {"1", 1},
        {"2.99", 2},  {" 3x", 3},     {"999", 999},   {"1000", 1000}, {"1001", 1000}, {"99999999999", 1000},
        {"1e300", 1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OptionRowCount(QString::fromUtf8(c.rows)), c.expected) << c.rows;

    // A huge number typed into the rows field gives the capped list, not a hang.
    const FormElementTexts texts = FormElementMarkup(FormElementKind::List, {"k", "", "2000000000", "", "", "", false});
    // The OPTION count stops at MaxOptionRows while SIZE still shows the typed 2000000000.
    EXPECT_EQ(texts.Opening.count(QStringLiteral("<OPTION>")), MaxOptionRows);
    EXPECT_TRUE(texts.Opening.startsWith(QStringLiteral("<SELECT NAME=\"k\" SIZE=\"2000000000\">\r\n <OPTION>\r\n")));
    EXPECT_TRUE(texts.Opening.endsWith(QStringLiteral(" <OPTION>\r\n</SELECT>")));
}

// Captions are indexed by the kind's enum value, one per kind. Any text that is not a number from
// 0 to 10 gives Text, as the "", "11", "-1" and "x" rows show.
TEST(FormBuilders, KindsByNumberAndTheirCaptions)
{
    EXPECT_EQ(FormElementCaptions().size(), FormElementKindCount);
    EXPECT_EQ(FormElementCaptions().at(1), QStringLiteral("Hasło \"Password\""));
    EXPECT_EQ(FormElementCaptions().at(8), QStringLiteral("Rysunek zatwierdzający \"Image\""));
    EXPECT_EQ(FormElementCaptions().at(10), QStringLiteral("Lista"));
    struct Case
    {
        const char *text;
        FormElementKind expected;
    };
    const Case cases[] = {
        {"0", FormElementKind::Text},  {"2", FormElementKind::TextArea}, {"10", FormElementKind::List},
        {"", FormElementKind::Text},   {"11", FormElementKind::Text},    {"-1", FormElementKind::Text},
        {"x", FormElementKind::Text},  {"8", FormElementKind::Image},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormElementKindFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
}
