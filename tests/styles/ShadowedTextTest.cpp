/*
 * Tests the shadowed-text effect at two levels. The first is the pure functions: one finds the
 * first free effect number in a document, and MakeShadowedText builds the two CSS rules and two
 * DIVs from the input. The second is the dialog, opened through the style command's menu handler
 * and driven while modal. Dialog tests load a document in which "|" marks the caret and "[...]" a
 * selection, then check the inserted text, where the caret ends, numbering across repeated use,
 * undo, and every way of leaving without inserting.
 */
#include "styles/ShadowedText.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "styles/ShadowedTextDialog.h"
#include "styles/StyleCommands.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "SelectionPicture.h"
#include "StyleTestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::JoinedLines;

namespace {

} // namespace

// The numbering looks for ".StyleEffect<n>" as plain text in any letter case, so a longer
// number holding a shorter one blocks it, and DIVs whose rules are gone block nothing.
TEST(ShadowedTextNumbering, FirstBaseNameTheDocumentLacks)
{
    // Each case gives a document and the number expected for it. For example, ".StyleEffect0T {}
    // .StyleEffect10T {}" gives 2: 0 is present, and ".StyleEffect1" stands inside
    // ".StyleEffect10T". A bare ".StyleEffect" with no digit, or "StyleEffect0T" without its dot,
    // leaves 0 free.
    const struct
    {
        const char *document;
        int number;
    } cases[] = {
        {"", 0},
        {"<html><head></head><body></body></html>", 0},
        {".StyleEffect0T { color: #000000;}", 1},
        {".styleeffect0t {} .STYLEEFFECT1H {}", 2},
        {".StyleEffect0T {} .StyleEffect1H {}", 2},
        {".StyleEffect10T {}", 0},
        {".StyleEffect0T {} .StyleEffect10T {}", 2},
        {".StyleEffect1T {}", 0},
        {"<DIV CLASS=\"StyleEffect0T\">a</DIV><DIV CLASS=\"StyleEffect0H\">a</DIV>", 0},
        {"StyleEffect0T .StyleEffect", 0},
    };
    // The document is streamed on failure so the failing case can be told apart.
    for (const auto &c : cases)
        EXPECT_EQ(ShadowEffectNumber(QString::fromLatin1(c.document)), c.number) << c.document;
}

// The two rules and the DIVs character for character: four blanks before each declaration,
// "margin-top" with a blank before its colon, the brace right after the last declaration.
TEST(ShadowedTextParts, RulesAndDivsOfTheFirstEffect)
{
    // Only text, size and bold are set. The colours keep their defaults: black for the text and
    // 800000 for the shadow.
    ShadowedTextInput input;
    input.text = QStringLiteral("Tytuł");
    input.fontSize = QStringLiteral("24");
    input.bold = true;
    // Number 0 gives the class StyleEffect0T to the text and StyleEffect0H to the shadow. The
    // shadow sits 2px left of the text (8px against 10px) and is lifted by 32px, which is 24 over
    // 0.75.
    const ShadowedTextParts parts = MakeShadowedText(input, 0);
    EXPECT_EQ(parts.textRule, JoinedLines({QStringLiteral(".StyleEffect0T { color: #000000;"),
                                     QStringLiteral("    margin-left: 10px;"), QStringLiteral("    font-size: 24px;"),
                                     QStringLiteral("    font-weight: bold;}")}));
    EXPECT_EQ(parts.shadowRule, JoinedLines({QStringLiteral(".StyleEffect0H { color: #800000;"),
                                       QStringLiteral("    margin-left: 8px;"), QStringLiteral("    font-size: 24px;"),
                                       QStringLiteral("    margin-top : -32px;"),
                                       QStringLiteral("    font-weight: bold;}")}));
    // The text goes into both DIVs unchanged, non-ASCII letters included.
    EXPECT_EQ(parts.divs, JoinedLines({QStringLiteral("<DIV CLASS=\"StyleEffect0T\">Tytuł</DIV>"),
                                 QStringLiteral("<DIV CLASS=\"StyleEffect0H\">Tytuł</DIV>")}));
}

// Bold and italic add their lines after the size line, in that order, in both rules; in the shadow
// rule they follow the lift line. With no size given the size is 12, lifted by 16.
TEST(ShadowedTextParts, FontLinesColoursAndNumber)
{
    const struct
    {
        bool bold;
        bool italic;
        const char *textEnd;
        const char *shadowEnd;
    } cases[] = {
        {false, false, "    font-size: 12px;}", "    margin-top : -16px;}"},
        {true, false, "    font-size: 12px;\r\n    font-weight: bold;}",
         "    margin-top : -16px;\r\n    font-weight: bold;}"},
        {false, true, "    font-size: 12px;\r\n    font-style: italic;}",
         "    margin-top : -16px;\r\n    font-style: italic;}"},
        {true, true, "    font-size: 12px;\r\n    font-weight: bold;\r\n    font-style: italic;}",
         "    margin-top : -16px;\r\n    font-weight: bold;\r\n    font-style: italic;}"},
    };
    // Every case uses number 7 and colours given without "#", which each rule prefixes with one.
    for (const auto &c : cases) {
        ShadowedTextInput input;
        // Markup and an ampersand pass into the DIVs as they are, without escaping, and the two
        // DIVs are joined by "\r\n".
        input.text = QStringLiteral("<b>a & b</b>");
        input.mainColor = QStringLiteral("FF0000");
        input.shadowColor = QStringLiteral("00FF00");
        input.bold = c.bold;
        input.italic = c.italic;
        const ShadowedTextParts parts = MakeShadowedText(input, 7);
        // Only the start and end of each rule are checked; the margin lines between them are
        // covered by the exact test above.
        EXPECT_TRUE(parts.textRule.startsWith(QStringLiteral(".StyleEffect7T { color: #FF0000;\r\n")));
        EXPECT_TRUE(parts.textRule.endsWith(QString::fromLatin1(c.textEnd))) << parts.textRule.toStdString();
        EXPECT_TRUE(parts.shadowRule.startsWith(QStringLiteral(".StyleEffect7H { color: #00FF00;\r\n")));
        EXPECT_TRUE(parts.shadowRule.endsWith(QString::fromLatin1(c.shadowEnd))) << parts.shadowRule.toStdString();
        EXPECT_EQ(parts.divs, QStringLiteral("<DIV CLASS=\"StyleEffect7T\"><b>a & b</b></DIV>\r\n"
                                             "<DIV CLASS=\"StyleEffect7H\"><b>a & b</b></DIV>"));
    }
}

// The lift is the size over 0.75 rounded down, from the number the size text begins with; the
// size text itself goes into both rules as it is.
TEST(ShadowedTextParts, ShadowLiftFromTheSize)
{
    // The size text begins with a number; the lift is that number over 0.75, rounded down. So 10
    // gives 13.33, hence 13; 8 gives 10.67, hence 10; 15.5 gives 20; "18pt" reads 18 and gives 24.
    // An empty or non-numeric size gives 0, written "-0px".
    const struct
    {
        const char *size;
        const char *sizeLine;
        const char *lift;
    } cases[] = {
        {"10", "font-size: 10px;", "margin-top : -13px;"},
        {"12", "font-size: 12px;", "margin-top : -16px;"},
        {"72", "font-size: 72px;", "margin-top : -96px;"},
        {"8", "font-size: 8px;", "margin-top : -10px;"},
        {"", "font-size: px;", "margin-top : -0px;"},
        {"duży", "font-size: dużypx;", "margin-top : -0px;"},
        {"15.5", "font-size: 15.5px;", "margin-top : -20px;"},
        {"18pt", "font-size: 18ptpx;", "margin-top : -24px;"},
    };
    for (const auto &c : cases) {
        ShadowedTextInput input;
        input.fontSize = QString::fromUtf8(c.size);
        const ShadowedTextParts parts = MakeShadowedText(input, 0);
        // The size line is matched after a line break and four blanks, so it must stand as its own
        // declaration. Letters such as "pt" are kept, and "px" is appended after them.
        EXPECT_TRUE(parts.textRule.contains(QStringLiteral("\r\n    ") + QString::fromUtf8(c.sizeLine))) << c.size;
        EXPECT_TRUE(parts.shadowRule.contains(QStringLiteral("\r\n    ") + QString::fromUtf8(c.sizeLine))) << c.size;
        // The lift line must end with the closing brace: with neither bold nor italic set, it is
        // the shadow rule's last declaration.
        EXPECT_TRUE(parts.shadowRule.contains(QStringLiteral("\r\n    ") + QString::fromLatin1(c.lift) + u'}'))
            << c.size << " " << parts.shadowRule.toStdString();
    }
}

// Nothing typed: two empty DIVs.
TEST(ShadowedTextParts, EmptyText)
{
    // A default ShadowedTextInput still yields both DIVs carrying the given number, only with no
    // content.
    EXPECT_EQ(MakeShadowedText(ShadowedTextInput(), 3).divs,
              QStringLiteral("<DIV CLASS=\"StyleEffect3T\"></DIV>\r\n<DIV CLASS=\"StyleEffect3H\"></DIV>"));
}

namespace {

// Sends a left press and a release at the label's centre. The global position is mapped from the
// local one.
void ClickBox(QLabel *box)
{
    const QPointF inside(box->width() / 2.0, box->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, inside, box->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    // The release carries Qt::NoButton as the held buttons, since no button is down after the left
    // one is released.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, box->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(box, &release);
}

// The colour a box shows is its palette's Window colour, its background.
QColor Shown(const QLabel *box)
{
    return box->palette().color(QPalette::Window);
}

class ShadowedTextDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The dialog as its menu item opens it, filled by `fill`, then "&Wstaw".
    bool Insert(const std::function<void(ShadowedTextDialog &)> &fill)
    {
        // Each call builds a fresh registry, so every Insert runs the same menu handler the menu
        // item uses.
        CommandRegistry handlers;
        InstallStyleCommands(handlers);
        EXPECT_TRUE(handlers.MenuHandlerOf(QStringLiteral("mn_ShadowedText")) != nullptr);
        // DriveModal runs the first lambda, which opens the dialog, then runs the second on the
        // open dialog. Insert returns the bool it yields, and the tests assert on it.
        return orvtest::DriveModal<ShadowedTextDialog>([&] { handlers.MenuHandlerOf(QStringLiteral("mn_ShadowedText"))(nullptr); },
                                                       [&](ShadowedTextDialog &dialog) {
                                                           fill(dialog);
                                                           // Command2 is "&Wstaw". After pressing it the dialog
                                                           // is expected to be hidden.
                                                           dialog.Command2->click();
                                                           EXPECT_FALSE(dialog.isVisible());
                                                       });
    }
};

// Fills in the same input as RulesAndDivsOfTheFirstEffect, so the dialog's output can be compared
// with those strings.
void Heading(ShadowedTextDialog &dialog)
{
    dialog.Tekst->setText(QStringLiteral("Tytuł"));
    dialog.Font_Size->setEditText(QStringLiteral("24"));
    dialog.Bold->setChecked(true);
}

// The dialog as it opens: size 12 of its list, black text, and a shadow box showing the dark red
// that is written.
TEST_F(ShadowedTextDialogTest, DesignState)
{
    // The dialog is built directly, not through the menu, so this checks the state right after
    // construction.
    ShadowedTextDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Napis z cieniem"));
    EXPECT_EQ(dialog.Tekst->text(), QString());
    EXPECT_EQ(dialog.Font_Size->currentText(), QStringLiteral("12"));
    QStringList sizes;
    for (int i = 0; i < dialog.Font_Size->count(); ++i)
        sizes << dialog.Font_Size->itemText(i);
    // Twelve sizes are listed, and 12 is preselected. That matches the size MakeShadowedText uses
    // when none is given.
    EXPECT_EQ(sizes, QStringList({"8", "10", "12", "14", "16", "18", "20", "24", "28", "36", "48", "72"}));
    EXPECT_EQ(Shown(dialog.MainColor), QColor(0, 0, 0));
    EXPECT_EQ(Shown(dialog.Shadow), QColor(0x80, 0, 0));
    EXPECT_FALSE(dialog.Bold->isChecked());
    EXPECT_FALSE(dialog.Italic->isChecked());
    EXPECT_EQ(dialog.Bold->text(), QStringLiteral("Czcionka pogrubiona"));
    EXPECT_EQ(dialog.Italic->text(), QStringLiteral("Kursywa"));
    EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Wstaw"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
}

// A click on a colour box picks its colour; the box shows what is written; cancel keeps it.
TEST_F(ShadowedTextDialogTest, PickingColours)
{
    ShadowedTextDialog dialog;
    // Each queued AnswerColor is taken by the next colour prompt; std::nullopt stands for a
    // cancelled prompt.
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0x56));
    ClickBox(dialog.MainColor);
    orvtest::Prompts().AnswerColor(std::nullopt);
    // A cancelled pick leaves the shadow box at its starting colour.
    ClickBox(dialog.Shadow);
    EXPECT_EQ(Shown(dialog.MainColor), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Shown(dialog.Shadow), QColor(0x80, 0, 0));
    orvtest::Prompts().AnswerColor(QColor(0xC0, 0xC0, 0xC0));
    ClickBox(dialog.Shadow);
    EXPECT_EQ(Shown(dialog.Shadow), QColor(0xC0, 0xC0, 0xC0));
    // Checks that every queued answer was taken, so each click did reach a prompt.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// The whole text of a first use: the DIVs at the caret, the shadow's rule first in a new style
// block in the head, the caret after the DIVs.
TEST_F(ShadowedTextDialogTest, FirstUseInAPage)
{
    orvtest::Load(Text(), QStringLiteral("<html><head>\r\n</head><body>\r\n|</body></html>"));
    ASSERT_TRUE(Insert([](ShadowedTextDialog &dialog) {
        Heading(dialog);
        orvtest::Prompts().AnswerColor(QColor(0, 0, 0x80));
        // MainColor_Click is called directly, not through ClickBox. With navy queued, the text
        // rule becomes #000080 while the shadow keeps 800000.
        dialog.MainColor_Click();
    }));
    // The head had no style block, so one is made before "</head>". The shadow rule comes first
    // and the text rule follows after a blank line, with each rule line led by a blank. The DIVs
    // go where the caret was, and the caret ends after them.
    EXPECT_EQ(orvtest::Picture(Text()), QStringLiteral("<html><head>\r\n"
                                              "\r\n"
                                              "<STYLE TYPE=\"text/css\">\r\n"
                                              " .StyleEffect0H { color: #800000;\r\n"
                                              "    margin-left: 8px;\r\n"
                                              "    font-size: 24px;\r\n"
                                              "    margin-top : -32px;\r\n"
                                              "    font-weight: bold;}\r\n"
                                              "\r\n"
                                              " .StyleEffect0T { color: #000080;\r\n"
                                              "    margin-left: 10px;\r\n"
                                              "    font-size: 24px;\r\n"
                                              "    font-weight: bold;}\r\n"
                                              "</STYLE>\r\n"
                                              "</head><body>\r\n"
                                              "<DIV CLASS=\"StyleEffect0T\">Tytuł</DIV>\r\n"
                                              "<DIV CLASS=\"StyleEffect0H\">Tytuł</DIV>|</body></html>"));
}

// Documents that already hold effect classes, and carets before, inside and after the style
// sheet's place: the classes take the first free number and the caret ends after the DIVs. The
// DIVs go in front of a selection, which stays.
TEST_F(ShadowedTextDialogTest, NumberingAndCaret)
{
    // Each case names a document and the number its effect must get; the name is streamed on
    // failure.
    const struct
    {
        const char *name;
        const char *document;
        int number;
    } cases[] = {
        {"rules 0T and 1H in any case",
         "<head><style>\r\n .styleEFFECT0T {}\r\n .StyleEffect1h {}\r\n</style></head><body>|</body>", 2},
        {"rule 10T only", "<head><STYLE>\r\n .StyleEffect10T {}\r\n</STYLE></head><body>|</body>", 0},
        {"DIVs without rules",
         "<head></head><body><DIV CLASS=\"StyleEffect0T\">a</DIV>|<DIV CLASS=\"StyleEffect0H\">a</DIV></body>", 0},
        {"caret at the start", "|<head></head><body></body>", 0},
        {"caret in front of the style end", "<head><style>\r\n .StyleEffect0T {}\r\n|</style></head>", 1},
        {"no head", "ab|c", 0},
        {"text selected", "<head></head><body>[Stary napis]</body>", 0},
    };
    for (const auto &c : cases) {
        orvtest::Load(Text(), QString::fromLatin1(c.document));
        // The text before insertion is kept so it can be compared with what remains once the
        // inserted pieces are taken out.
        const QString before = Text().Text();
        ASSERT_TRUE(Insert([](ShadowedTextDialog &dialog) { dialog.Tekst->setText(QStringLiteral("Napis")); }))
            << c.name;
        ShadowedTextInput input;
        input.text = QStringLiteral("Napis");
        // The expected strings are rebuilt with the case's number, so a wrong number shows up as
        // missing rules or DIVs.
        const ShadowedTextParts parts = MakeShadowedText(input, c.number);
        const QString text = Text().Text();
        const qsizetype caret = Text().SelStart();
        // The DIVs must end exactly at the caret, which also proves the caret moved past them. No
        // selection may remain.
        EXPECT_EQ(text.mid(caret - parts.divs.size(), parts.divs.size()), parts.divs) << c.name;
        EXPECT_EQ(Text().SelLength(), 0) << c.name;
        // Rules are searched with a leading blank and a trailing line break, the form they take
        // inside the style block. The shadow rule must come before the text rule.
        const qsizetype shadow = text.indexOf(QStringLiteral(" ") + parts.shadowRule + QStringLiteral("\r\n"));
        const qsizetype rule = text.indexOf(QStringLiteral(" ") + parts.textRule + QStringLiteral("\r\n"));
        EXPECT_GE(shadow, 0) << c.name << "\n" << text.toStdString();
        EXPECT_GT(rule, shadow) << c.name;
        // Without the DIVs, the two rule lines and a style block made for them, the document is
        // as it was.
        QString rest = text;
        // The DIVs are cut by position first, because the caret offset holds only in the full
        // text. The rules are then removed by their content.
        rest.remove(caret - parts.divs.size(), parts.divs.size());
        rest.remove(QStringLiteral("\r\n ") + parts.shadowRule + QStringLiteral("\r\n"));
        rest.remove(QStringLiteral("\r\n ") + parts.textRule + QStringLiteral("\r\n"));
        // When the original held no "</style>" in any letter case, a STYLE shell was made for the
        // rules. It is preceded by a line break only where a "</head>" exists, which the "no head"
        // case lacks.
        if (!before.contains(QStringLiteral("</style>"), Qt::CaseInsensitive)) {
            const QString shell = QStringLiteral("<STYLE TYPE=\"text/css\"></STYLE>\r\n");
            rest.remove(before.contains(QStringLiteral("</head>")) ? QStringLiteral("\r\n") + shell : shell);
        }
        // Equality means nothing else changed, including selected text, which stays behind the
        // DIVs placed in front of it.
        EXPECT_EQ(rest, before) << c.name;
    }
}

// The numbering follows the document: a second effect in a document holding ".StyleEffect10T"
// skips number 1, whose base name stands inside 10.
TEST_F(ShadowedTextDialogTest, SecondUseSkipsANumberHeldInsideAnother)
{
    // The caret sits at the end of the document, so both inserts land there.
    orvtest::Load(Text(), QStringLiteral("<head><style>\r\n .StyleEffect10T {}\r\n</style></head>|"));
    const auto fill = [](ShadowedTextDialog &dialog) { dialog.Tekst->setText(QStringLiteral("x")); };
    // The first insert takes 0. The second sees 0 and 10, and takes 2 because ".StyleEffect1"
    // stands inside ".StyleEffect10T".
    ASSERT_TRUE(Insert(fill));
    ASSERT_TRUE(Insert(fill));
    const QString text = Text().Text();
    EXPECT_TRUE(text.contains(QStringLiteral(".StyleEffect0T {")));
    EXPECT_TRUE(text.contains(QStringLiteral(".StyleEffect2T {")));
    EXPECT_FALSE(text.contains(QStringLiteral(".StyleEffect1T {")));
    // The second pair of DIVs follows the first with no line break, because each insert leaves the
    // caret right after its DIVs.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<DIV CLASS=\"StyleEffect0H\">x</DIV><DIV CLASS=\"StyleEffect2T\">x</DIV>\r\n"
                                             "<DIV CLASS=\"StyleEffect2H\">x</DIV>")));
    // The caret ends at the end of the text, even though the rules were inserted before it in the
    // head.
    EXPECT_EQ(Text().SelStart(), text.size());
}

// One undo takes the whole effect away; "&Anuluj", Esc and the close box insert nothing.
TEST_F(ShadowedTextDialogTest, UndoAndCancel)
{
    const QString page = QStringLiteral("<head></head><body>|</body>");
    orvtest::Load(Text(), page);
    ASSERT_TRUE(Insert([](ShadowedTextDialog &dialog) { dialog.Tekst->setText(QStringLiteral("x")); }));
    ASSERT_NE(orvtest::Picture(Text()), page);
    // A single undo step must take away the DIVs, the rules and the style block made for them
    // together.
    editor->UNDO().DoUndo(&Text());
    // Compared through Text() rather than Picture, so only the content is checked here, not the
    // caret.
    EXPECT_EQ(Text().Text(), QStringLiteral("<head></head><body></body>"));

    enum class Way { Cancel, Esc, CloseBox };
    // Each way of leaving without "&Wstaw" runs on a freshly loaded copy of the page.
    for (const Way way : {Way::Cancel, Way::Esc, Way::CloseBox}) {
        orvtest::Load(Text(), page);
        CommandRegistry handlers;
        InstallStyleCommands(handlers);
        const bool opened = orvtest::DriveModal<ShadowedTextDialog>(
            [&] { handlers.MenuHandlerOf(QStringLiteral("mn_ShadowedText"))(nullptr); },
            [&](ShadowedTextDialog &dialog) {
                dialog.Tekst->setText(QStringLiteral("x"));
                if (way == Way::Cancel) {
                    dialog.Command1->click();
                } else if (way == Way::Esc) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    // Esc goes to the text field, not to the dialog itself, yet the dialog must
                    // still close.
                    QApplication::sendEvent(dialog.Tekst, &esc);
                } else {
                    dialog.close();
                }
                EXPECT_FALSE(dialog.isVisible());
            });
        // The dialog must have opened, so an unchanged page shows that nothing was inserted, not
        // that the command never ran.
        EXPECT_TRUE(opened);
        // Picture includes the caret, so the caret must also stay put. The enum is cast to int so
        // it can be printed.
        EXPECT_EQ(orvtest::Picture(Text()), page) << static_cast<int>(way);
    }
}

} // namespace
