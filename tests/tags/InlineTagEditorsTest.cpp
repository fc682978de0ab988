/*
 * Drives the inline tag editors and insert commands for rules, fonts, base fonts, links, e-mail
 * links and comments through their modal dialogs, and checks the document text they leave. Each
 * test opens a document window from the fixture. It then either calls a tag editor through Edit
 * with the one-based position of the tag's '<', or arms WhenShown with a callback that fills the
 * next shown dialog before an insert command runs. Dialogs keep their fields between uses within a
 * test, which several tests rely on. They are unloaded in SetUp and TearDown so no test sees
 * another's state.
 */
#include "tags/InlineTagCommands.h"
#include "tags/InlineTagDialogs.h"
#include "tags/TagEditors.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace orv;

namespace {

using orvtest::WhenShown;

// Any dialog shown while this guard is armed is closed at once and counted.
struct NoDialogGuard
{
    // Set only from the timer callback, and only when a modal dialog was active at that moment;
    // the tests read it after processEvents.
    bool shown = false;
    // The zero-delay timer runs on the next pass of an event loop. That is inside a dialog's own
    // loop if a command opens one, otherwise at the test's processEvents call. That call must come
    // while the guard is still in scope, because the callback holds this.
    NoDialogGuard()
    {
        QTimer::singleShot(0, [this] {
            // Rejecting rather than accepting closes the dialog without applying anything, so an
            // unexpected dialog cannot change the document.
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                modal->reject();
            }
        });
    }
};

// Sends Return to the line edit inside the address combo box rather than to the dialog, so the key
// goes where typing would; the e-mail test expects this alone to confirm the dialog.
void PressEnter(EmailDialog &dialog)
{
    // The text argument carries the carriage return as well as the key code, as a real key press
    // would.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(dialog.emailtext->lineEdit(), &press);
}

using Editor = void (*)(QString &, qsizetype &);

} // namespace

// Unloading the inline tag dialogs at both ends keeps fields one test remembered from reaching the
// next.
class InlineTagEditorsTest : public orvtest::DocumentWindowTest
{
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // Every test starts from freshly loaded dialogs.
        UnloadInlineTagDialogs();
    }

    // Mirrors SetUp so a later test, in this suite or another, does not inherit dialogs this one
    // left loaded.
    void TearDown() override
    {
        UnloadInlineTagDialogs();
        DocumentWindowTest::TearDown();
    }

    // Every step here closes its dialog itself: one left open is a failure.
    const orvtest::StepsCloseDialogs m_stepsClose;
};

// Each tag here is already in the exact form the dialogs write: upper-case names, the builder's
// attribute order and quoting, and unknown attributes last. Confirming with OK must then rebuild
// the same bytes, which shows that parsing and rebuilding round-trip for the fields these tags
// use.
TEST_F(InlineTagEditorsTest, ATagInTheBuildersFormConfirmedUnchangedStaysByteIdentical)
{
    struct Case
    {
        Editor editor;
        const char *tag;
        bool font;   // the font dialog, else the rule dialog
        // Selects the link dialog; only looked at when font is false.
        bool anchor;
    };
    const Case cases[] = {
        {EditHRTag, "<HR>", false, false},
        {EditHRTag, "<HR WIDTH=50% SIZE=2 ALIGN=\"left\" NOSHADE COLOR=\"RED\">", false, false},
        {EditHRTag, "<HR COLOR=\"#FF8000\">", false, false},
        {EditHRTag, "<HR ALIGN=\"right\" COLOR=\"lime\" class=\"x\">", false, false},
        {EditFontTag, "<FONT SIZE=+2 FACE=\"Nieznana Czcionka\" COLOR=\"GRAY\">", true, false},
        {EditFontTag, "<FONT FACE=\"Verdana, Arial\">", true, false},
        {EditFontTag, "<FONT SIZE=12 COLOR=\"WHITE\">", true, false},
        {EditBaseFontTag, "<BASEFONT SIZE=-1>", true, false},
        {EditBaseFontTag, "<BASEFONT>", true, false},
        {EditAnchorTag, "<A HREF=\"#top\">", false, true},
        {EditAnchorTag, "<A HREF=\"strona.htm\" NAME=\"n\" TARGET=\"_top\" onclick=\"a>b\">", false, true},
    };
    for (const Case &c : cases) {
        // The tag follows the four characters of "ab\r\n", so its '<' sits at one-based position
        // 5, the value passed to Edit below. The trailing text and closing tag check that nothing
        // past the start tag is touched.
        const QString document = QStringLiteral("ab\r\n") + QString::fromUtf8(c.tag) + QStringLiteral("tekst</X>");
        TEditor *window = WindowWith(document);
        // Stays false if the expected dialog never appeared, in which case the unchanged text
        // alone would prove nothing.
        bool driven = false;
        if (c.font)
            driven = Edit<FontDialog>(c.editor, 5, [](FontDialog &d) { Ok(d); });
        else if (c.anchor)
            driven = Edit<AnchorDialog>(c.editor, 5, [](AnchorDialog &d) { Ok(d); });
        else
            driven = Edit<LineEditDialog>(c.editor, 5, [](LineEditDialog &d) { Ok(d); });
        EXPECT_TRUE(driven) << c.tag;
        EXPECT_EQ(Text(), document) << c.tag;
        // Each of the eleven cases gets its own window; discarding this one keeps the windows from
        // piling up.
        Discard(window);
    }
}

// Attributes outside the dialog's fields keep their spelling, quoting and order after the rebuilt
// ones, including values holding '>' and single quotes. Handled values are normalised: color=red
// becomes COLOR="RED", size="+2" becomes SIZE=+2, and href and target gain double quotes. The
// builder's order wins, so SIZE precedes COLOR although the source listed color first.
TEST_F(InlineTagEditorsTest, AttributesTheDialogDoesNotHandleAreKeptBehindTheRebuiltOnes)
{
    WindowWith(QStringLiteral("<hr class=\"rule\" width=50% onclick=\"a>b\" style='x:y'>"));
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=50% class=\"rule\" onclick=\"a>b\" style='x:y'>"));

    // SetText reuses the same window, so each tag again starts at position 1.
    CurText->SetText(QStringLiteral("<font id=f1 color=red size=\"+2\">x</font>"));
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 1, [](FontDialog &d) { Ok(d); }));
    // The closing </font> keeps its lower case: only the start tag at the edited position is
    // rewritten.
    EXPECT_EQ(Text(), QStringLiteral("<FONT SIZE=+2 COLOR=\"RED\" id=f1>x</font>"));

    CurText->SetText(QStringLiteral("<a href=strona.htm target=_top class=menu>Dalej</a>"));
    EXPECT_TRUE(Edit<AnchorDialog>(EditAnchorTag, 1, [](AnchorDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("<A HREF=\"strona.htm\" TARGET=\"_top\" class=menu>Dalej</a>"));
}

// Each dialog first shows the values read from the tag; one changed field then alters only its own
// attribute, and the rest, unknown class=c included, come back unchanged and in place.
TEST_F(InlineTagEditorsTest, ChangingOneFieldChangesOnlyThatAttribute)
{
    WindowWith(QStringLiteral("<HR WIDTH=50% SIZE=2 ALIGN=\"left\" NOSHADE COLOR=\"RED\" class=c>"));
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) {
        EXPECT_EQ(d.Wysokosc->text(), QStringLiteral("2"));
        EXPECT_EQ(d.Wyrownanie->currentText(), QStringLiteral("Do lewej"));
        EXPECT_TRUE(d.BezCienia->isChecked());
        // Option(4) is the colour choice that COLOR="RED" selects, as the insert tests below also
        // show.
        EXPECT_TRUE(d.kolory->Option(4)->isChecked());
        d.Wysokosc->setText(QStringLiteral("7"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=50% SIZE=7 ALIGN=\"left\" NOSHADE COLOR=\"RED\" class=c>"));

    CurText->SetText(QStringLiteral("<HR WIDTH=50% COLOR=\"RED\">"));
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) {
        // Clicking another colour option replaces only COLOR; option 12 is written back as GRAY.
        d.kolory->Option(12)->click();
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=50% COLOR=\"GRAY\">"));

    CurText->SetText(QStringLiteral("<FONT SIZE=+2 FACE=\"Nieznana Czcionka\" COLOR=\"RED\">x</FONT>"));
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 1, [](FontDialog &d) {
        EXPECT_EQ(d.Znak->currentText(), QStringLiteral("+"));
        EXPECT_EQ(d.Rozmiar->text(), QStringLiteral("2"));
        EXPECT_EQ(d.Czcionka->currentText(), QStringLiteral("Nieznana Czcionka"));
        // Sign index 2 writes '-', so SIZE=+2 becomes SIZE=-2 with the digits untouched.
        d.Znak->setCurrentIndex(2);
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<FONT SIZE=-2 FACE=\"Nieznana Czcionka\" COLOR=\"RED\">x</FONT>"));

    CurText->SetText(QStringLiteral("<A HREF=\"#top\" NAME=\"n\">x</A>"));
    EXPECT_TRUE(Edit<AnchorDialog>(EditAnchorTag, 1, [](AnchorDialog &d) {
        EXPECT_EQ(d.HREF->currentText(), QStringLiteral("#top"));
        // A target set on a link that had none is appended after the existing NAME.
        d.parm->setEditText(QStringLiteral("_blank"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<A HREF=\"#top\" NAME=\"n\" TARGET=\"_blank\">x</A>"));
}

// Each way of leaving without OK is tried on all three dialogs after a field was changed; the text
// and the undo step count must stay as they were.
TEST_F(InlineTagEditorsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    const QString document = QStringLiteral("<hr width=5 class=a><font color=red>x</font><a href=y>z</a>");
    TEditor *window = WindowWith(document);
    // Counted once before the loop, so a cancelled dialog must not add even an empty undo step.
    const int steps = window->UNDO().ChangeCount();
    // Cancel, Escape and CloseBox all take a QDialog, so one loop body drives each of them.
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [&](LineEditDialog &d) {
            d.Dlugosc->setText(QStringLiteral("99"));
            way(d);
        }));
        // 21 and 45 are the one-based positions of '<font' and '<a': the HR tag takes 20
        // characters and "<font color=red>x</font>" another 24.
        EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 21, [&](FontDialog &d) {
            d.Rozmiar->setText(QStringLiteral("4"));
            way(d);
        }));
        EXPECT_TRUE(Edit<AnchorDialog>(EditAnchorTag, 45, [&](AnchorDialog &d) {
            d.HREF->setEditText(QStringLiteral("inna.htm"));
            way(d);
        }));
        EXPECT_EQ(Text(), document);
        EXPECT_EQ(window->UNDO().ChangeCount(), steps);
    }
    // The next edit after a cancel rewrites the tag normally.
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) { Ok(d); }));
    // The rebuilt tag has WIDTH=5, not the 99 typed before cancelling, so a cancelled value does
    // not carry into the next use; 20 characters cover exactly that tag.
    EXPECT_EQ(Text().left(20), QStringLiteral("<HR WIDTH=5 class=a>"));
}

// Each OK edit is one undo step, and undoing it restores the document exactly, including the
// lower-case spelling the rebuild had replaced. Positions 2, 15 and 36 are the '<' of each tag
// after the text before it.
TEST_F(InlineTagEditorsTest, UndoBringsTheOldTagBack)
{
    const QString document = QStringLiteral("x<hr width=5>y<font size=2>z</font><a href=\"#q\">w</a>");
    TEditor *window = WindowWith(document);
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 2, [](LineEditDialog &d) {
        d.Dlugosc->setText(QStringLiteral("100%"));
        Ok(d);
    }));
    // Only the HR start tag changes; the font and link tags after it stay byte for byte.
    EXPECT_EQ(Text(), QStringLiteral("x<HR WIDTH=100%>y<font size=2>z</font><a href=\"#q\">w</a>"));
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);

    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 15, [](FontDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("x<hr width=5>y<FONT SIZE=2>z</font><a href=\"#q\">w</a>"));
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);

    EXPECT_TRUE(Edit<AnchorDialog>(EditAnchorTag, 36, [](AnchorDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("x<hr width=5>y<font size=2>z</font><A HREF=\"#q\">w</a>"));
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);
}

// Values chosen while inserting stay in the dialogs for the next insert. An edit must still load
// every field from the tag, so leftover alignment, NOSHADE, colour, sign and face are not written
// into tags that lack them.
TEST_F(InlineTagEditorsTest, AnEditStartsFromTheTagsOwnValuesOnly)
{
    WindowWith(QString());
    // An insert leaves alignment, shadow, colour, sign and face in the dialogs...
    bool driven = false;
    // The callback runs on the next LineEditDialog shown; driven reports whether it ran.
    WhenShown<LineEditDialog>([](LineEditDialog &d) {
        d.Wyrownanie->setCurrentIndex(2);
        d.BezCienia->setChecked(true);
        d.kolory->Option(4)->click();
        Ok(d);
    }, &driven);
    mn_line_click();
    EXPECT_TRUE(driven);
    WhenShown<FontDialog>([](FontDialog &d) {
        d.Znak->setCurrentIndex(1);
        d.Rozmiar->setText(QStringLiteral("3"));
        d.SelectFace(QStringLiteral("Inna Czcionka"));
        Ok(d);
    }, &driven);
    // InsertBaseFont shows the same FontDialog, so what is chosen here stays for the font edits
    // below.
    InsertBaseFont();
    EXPECT_TRUE(driven);

    // ...which an edit of a tag without them does not bring in.
    CurText->SetText(QStringLiteral("<hr width=10><font size=2><font>"));
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) { Ok(d); }));
    // 14 and 27 are the '<' of the two font tags; "<hr width=10>" and "<font size=2>" are 13
    // characters each.
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 14, [](FontDialog &d) { Ok(d); }));
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 27, [](FontDialog &d) { Ok(d); }));
    // <font size=2> comes back as SIZE=2 with no sign, and the bare <font> gains no attribute at
    // all.
    EXPECT_EQ(Text(), QStringLiteral("<HR WIDTH=10><FONT SIZE=2><FONT>"));
}

// A 600-character style attribute precedes colour and size, so the editor must read the tag up to
// its real end to find them.
TEST_F(InlineTagEditorsTest, AnEditorReadsTheWholeTag)
{
    // Six hundred 'a' characters inside a double-quoted value, with a leading space so it joins
    // the tag as a separate attribute.
    const QString style = QStringLiteral(" style=\"") + QString(600, u'a') + u'"';
    WindowWith(QStringLiteral("<font") + style + QStringLiteral(" color=red size=3>"));
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 1, [](FontDialog &d) {
        EXPECT_TRUE(d.kolory->Option(4)->isChecked());
        Ok(d);
    }));
    // The unknown style attribute is kept verbatim after the rebuilt SIZE and COLOR.
    EXPECT_EQ(Text(), QStringLiteral("<FONT SIZE=3 COLOR=\"RED\"") + style + u'>');
}

// The custom colour option opens a colour chooser whose answers are queued on orvtest::Prompts in
// order; each block queues one answer for the one chooser its dialog opens.
TEST_F(InlineTagEditorsTest, CustomColours)
{
    WindowWith(QString());
    // Chosen in the colour chooser.
    orvtest::Prompts().AnswerColor(QColor(255, 128, 0));
    bool driven = false;
    // Alignment and shadow are cleared so the inserted rule carries only the colour.
    WhenShown<LineEditDialog>([](LineEditDialog &d) {
        d.Wyrownanie->setCurrentIndex(-1);
        d.BezCienia->setChecked(false);
        d.kolory->Option(CustomColorOption)->click();
        Ok(d);
    }, &driven);
    mn_line_click();
    EXPECT_TRUE(driven);
    // QColor(255, 128, 0) is written as upper-case hex: 255 is FF, 128 is 80 and 0 is 00.
    EXPECT_EQ(Text(), QStringLiteral("<HR COLOR=\"#FF8000\">"));

    // A cancelled chooser keeps the colour chosen before.
    orvtest::Prompts().AnswerColor(std::nullopt);
    CurText->SetText(QString());
    WhenShown<LineEditDialog>([](LineEditDialog &d) {
        // Switching to no colour and back opens the chooser again; with it cancelled, the custom
        // value kept from the previous insert is used.
        d.kolory->Option(NoColorOption)->click();
        d.kolory->Option(CustomColorOption)->click();
        EXPECT_EQ(d.kolory->CustomValue(), QStringLiteral("#FF8000"));
        Ok(d);
    }, &driven);
    mn_line_click();
    EXPECT_EQ(Text(), QStringLiteral("<HR COLOR=\"#FF8000\">"));

    // While it holds no colour it writes none.
    orvtest::Prompts().AnswerColor(std::nullopt);
    CurText->SetText(QString());
    WhenShown<FontDialog>([](FontDialog &d) {
        d.Znak->setCurrentIndex(-1);
        d.Rozmiar->clear();
        d.SelectFace(QString());
        // Emptying the custom value first leaves the cancelled chooser nothing to fall back on;
        // sign, size and face are cleared too, so BASEFONT is written bare.
        d.kolory->SetCustomValue(QString());
        d.kolory->Option(CustomColorOption)->click();
        Ok(d);
    }, &driven);
    InsertBaseFont();
    EXPECT_EQ(Text(), QStringLiteral("<BASEFONT>"));

    // Read from a tag: the swatch shows it, nothing asks, and it goes back upper-cased.
    CurText->SetText(QStringLiteral("<font color=\"#ff8000\">"));
    // The tag's lower-case hex is shown in the Picture1 swatch and written back upper-cased,
    // without a chooser answer being used.
    EXPECT_TRUE(Edit<FontDialog>(EditFontTag, 1, [](FontDialog &d) {
        EXPECT_TRUE(d.kolory->Option(CustomColorOption)->isChecked());
        EXPECT_EQ(d.kolory->findChild<QLabel *>(QStringLiteral("Picture1"))->palette().color(QPalette::Window), QColor(255, 128, 0));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<FONT COLOR=\"#FF8000\">"));
    // Three answers were queued and each was taken by one click on the custom option above.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// A rule is inserted in front of a selection, not over it. A second insert shows every field from
// the first except the width, and closing the dialog inserts nothing.
TEST_F(InlineTagEditorsTest, InsertingARuleRemembersAllButTheWidth)
{
    WindowWith(QStringLiteral("ab"));
    // Selecting "b" (start 1, length 1) shows the rule goes before the selection and leaves it in
    // the text.
    CurText->SetSelStart(1);
    CurText->SetSelLength(1);
    bool driven = false;
    WhenShown<LineEditDialog>([](LineEditDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Linie"));
        d.SSTab1->setCurrentIndex(0);
        d.Dlugosc->setText(QStringLiteral("50%"));
        d.Wysokosc->setText(QStringLiteral("2"));
        d.Wyrownanie->setCurrentIndex(1);
        d.BezCienia->setChecked(true);
        d.kolory->Option(4)->click();
        Ok(d);
    }, &driven);
    mn_line_click();
    EXPECT_TRUE(driven);
    // In front of the selection.
    EXPECT_EQ(Text(), QStringLiteral("a<HR WIDTH=50% SIZE=2 ALIGN=\"left\" NOSHADE COLOR=\"RED\">b"));

    CurText->SetText(QString());
    WhenShown<LineEditDialog>([](LineEditDialog &d) {
        // The width is not remembered, so the dialog reopens with it empty.
        EXPECT_EQ(d.Dlugosc->text(), QString());
        Ok(d);
    }, &driven);
    mn_line_click();
    // Without a width the tag starts straight with SIZE; the other remembered fields are written
    // as before.
    EXPECT_EQ(Text(), QStringLiteral("<HR SIZE=2 ALIGN=\"left\" NOSHADE COLOR=\"RED\">"));

    CurText->SetText(QString());
    WhenShown<LineEditDialog>([](LineEditDialog &d) { CloseBox(d); }, &driven);
    mn_line_click();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text(), QString());
}

// InsertFont wraps the selection in FONT start and end tags, while InsertBaseFont writes only a
// start tag in front of it. Both show FontDialog but under different titles.
TEST_F(InlineTagEditorsTest, InsertingFonts)
{
    WindowWith(QStringLiteral("Tekst"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(5);
    bool driven = false;
    WhenShown<FontDialog>([](FontDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Czcionka chwilowa"));
        // Sign index 1 writes '+', giving SIZE=+2.
        d.Znak->setCurrentIndex(1);
        d.Rozmiar->setText(QStringLiteral("2"));
        d.SelectFace(QStringLiteral("Arial"));
        d.kolory->Option(4)->click();
        Ok(d);
    }, &driven);
    InsertFont();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text(), QStringLiteral("<FONT SIZE=+2 FACE=\"Arial\" COLOR=\"RED\">Tekst</FONT>"));

    CurText->SetText(QStringLiteral("Tekst"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(5);
    WhenShown<FontDialog>([](FontDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Czcionka podstawowa"));
        // Size and face are cleared so only the colour remains; option 15 is written as WHITE,
        // replacing the red from before.
        d.Rozmiar->clear();
        d.SelectFace(QString());
        d.kolory->Option(15)->click();
        Ok(d);
    }, &driven);
    InsertBaseFont();
    // No closing tag: BASEFONT goes in front of "Tekst" and leaves the text as it was.
    EXPECT_EQ(Text(), QStringLiteral("<BASEFONT COLOR=\"WHITE\">Tekst"));

    CurText->SetText(QString());
    WhenShown<FontDialog>([](FontDialog &d) { Cancel(d); }, &driven);
    InsertFont();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text(), QString());
}

// The address box in AnchorDialog gains each confirmed address. Only addresses beginning with http
// are appended to Listy/HREF.lst, each ending in CR LF.
TEST_F(InlineTagEditorsTest, InsertingLinks)
{
    // An empty list file, so the starting count and the file's later contents are known.
    m_program.Write(QStringLiteral("Listy/HREF.lst"), QByteArray());
    WindowWith(QStringLiteral("Dalej"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(5);
    bool driven = false;
    int listed = 0;
    WhenShown<AnchorDialog>([&listed](AnchorDialog &d) {
        // Recorded while the dialog is open, for comparison with the count after OK.
        listed = d.HREF->count();
        d.HREF->setEditText(QStringLiteral("strona.htm"));
        // An emptied label means no NAME attribute is written.
        d.etykieta->clear();
        d.parm->setEditText(QStringLiteral("_blank"));
        Ok(d);
    }, &driven);
    mn_anchor_Click();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text(), QStringLiteral("<A HREF=\"strona.htm\" TARGET=\"_blank\">Dalej</A>"));
    // One more entry than when the dialog opened, while the file stays empty because strona.htm
    // does not start with http.
    EXPECT_EQ(AnchorForm().HREF->count(), listed + 1);
    EXPECT_EQ(m_program.Read(QStringLiteral("Listy/HREF.lst")), QByteArray());

    // The dialog remembers what OK confirmed; an address starting with http is written down.
    CurText->SetText(QString());
    WhenShown<AnchorDialog>([](AnchorDialog &d) {
        EXPECT_EQ(d.HREF->currentText(), QStringLiteral("strona.htm"));
        EXPECT_EQ(d.parm->currentText(), QStringLiteral("_blank"));
        d.HREF->setEditText(QStringLiteral("http://example.pl/"));
        d.parm->setEditText(QString());
        d.etykieta->setText(QStringLiteral("top"));
        Ok(d);
    }, &driven);
    mn_anchor_Click();
    EXPECT_EQ(Text(), QStringLiteral("<A HREF=\"http://example.pl/\" NAME=\"top\"></A>"));
    // With nothing selected the caret ends just before </A>, inside the empty link.
    EXPECT_EQ(CurText->SelStart(), Text().indexOf(QStringLiteral("</A>")));
    EXPECT_EQ(m_program.Read(QStringLiteral("Listy/HREF.lst")), QByteArray("http://example.pl/\r\n"));

    // A target alone inserts nothing; Cancel empties the fields for the next use.
    CurText->SetText(QString());
    WhenShown<AnchorDialog>([](AnchorDialog &d) {
        d.HREF->setEditText(QString());
        d.etykieta->clear();
        d.parm->setEditText(QStringLiteral("_top"));
        Ok(d);
    }, &driven);
    mn_anchor_Click();
    // A target alone, with no address or label, inserts nothing.
    EXPECT_EQ(Text(), QString());
    WhenShown<AnchorDialog>([](AnchorDialog &d) { Cancel(d); }, &driven);
    // The Cancel here also clears the remembered fields, which the next showing checks through the
    // empty target.
    mn_anchor_Click();
    // An empty answer makes the browse dialog opened by Toolbar1 act as cancelled.
    orvtest::Prompts().AnswerFile(QString());
    WhenShown<AnchorDialog>([](AnchorDialog &d) {
        EXPECT_EQ(d.parm->currentText(), QString());
        d.Toolbar1->click(); // the browse dialog is cancelled: the address is emptied
        EXPECT_EQ(d.HREF->currentText(), QString());
        Ok(d);
    }, &driven);
    mn_anchor_Click();
    EXPECT_TRUE(driven);
    // With every field empty, OK inserts nothing.
    EXPECT_EQ(Text(), QString());
}

// A picked page whose name holds "&": the address shows it as it would be typed, and the link
// names that very file, as a browser reads it.
TEST_F(InlineTagEditorsTest, APickedPageWithAmpersandsIsNamedByTheLink)
{
    WindowWith(QString());
    // Each pair holds a file name containing '&' and the form the address box should show for it.
    // The file is written to disk first so the browse answer names a real file.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".html"))) {
        SCOPED_TRACE(name.toStdString());
        m_program.Write(name, "<html></html>");
        CurText->SetText(QString());
        orvtest::Prompts().AnswerFile(m_program.File(name));
        bool driven = false;
        WhenShown<AnchorDialog>([&](AnchorDialog &d) {
            d.Toolbar1->click();
            // The address shown ends in the typed form of the name.
            EXPECT_TRUE(d.HREF->currentText().endsWith(u'/' + typed)) << d.HREF->currentText().toStdString();
            Ok(d);
        }, &driven);
        mn_anchor_Click();
        EXPECT_TRUE(driven);
        // The href read from the single start tag ends in the real file name, which may be spelt
        // differently from the address shown above.
        EXPECT_TRUE(orvtest::OnlyStartTag(Text(), QStringLiteral("a"), QStringLiteral("href"))
                        .Value(QStringLiteral("href"))
                        .value_or(QString())
                        .endsWith(u'/' + name))
            << Text().toStdString();
    }
    // One file answer was queued per name and each was taken by a Toolbar1 click.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// E-mail links wrap the selection in a mailto link and add the address to Listy/EMAIL.lst. A
// selection becomes a comment directly; without one, the comment text comes from CommentDialog.
TEST_F(InlineTagEditorsTest, InsertingEmailLinksAndComments)
{
    WindowWith(QStringLiteral("Napisz"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(6);
    bool driven = false;
    WhenShown<EmailDialog>([](EmailDialog &d) {
        d.emailtext->setEditText(QStringLiteral("jan@example.pl"));
        // Return in the address box confirms the dialog as OK would.
        PressEnter(d);
    }, &driven);
    mn_email_click();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text(), QStringLiteral("<A HREF=\"mailto:jan@example.pl\">Napisz</A>"));
    EXPECT_EQ(m_program.Read(QStringLiteral("Listy/EMAIL.lst")), QByteArray("jan@example.pl\r\n"));

    CurText->SetText(QString());
    WhenShown<EmailDialog>([](EmailDialog &d) { CloseBox(d); }, &driven);
    mn_email_click();
    // Closing the e-mail dialog by its close box inserts nothing.
    EXPECT_EQ(Text(), QString());

    // A selection becomes the comment without a dialog.
    CurText->SetText(QStringLiteral("uwaga"));
    CurText->SetSelStart(0);
    CurText->SetSelLength(5);
    {
        // With a selection no dialog should open; the guard would reject one and record it.
        NoDialogGuard guard;
        mn_coments_Click();
        // Lets the guard's timer fire while the guard is alive, since no dialog loop ran it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(guard.shown);
    }
    EXPECT_EQ(Text(), QStringLiteral("<!--uwaga-->"));

    CurText->SetText(QString());
    WhenShown<CommentDialog>([](CommentDialog &d) {
        // The typed text holds a CR LF; only the two ends are checked, leaving the stored form of
        // the line break open.
        d.comenttext->setPlainText(QStringLiteral("uwaga\r\ndruga"));
        Ok(d);
    }, &driven);
    mn_coments_Click();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(Text().startsWith(QStringLiteral("<!--uwaga")));
    EXPECT_TRUE(Text().endsWith(QStringLiteral("druga-->")));
    // The caret stops just before the closing "-->", three characters from the end.
    EXPECT_EQ(CurText->SelStart(), Text().size() - 3);

    CurText->SetText(QString());
    WhenShown<CommentDialog>([](CommentDialog &d) { Cancel(d); }, &driven);
    mn_coments_Click();
    EXPECT_EQ(Text(), QString());
}

// "Wstaw > Komentarz": no typed text ends the comment before its "-->", so nothing of it shows
// in the page; the comment is the whole document text and its body holds no "--".
TEST_F(InlineTagEditorsTest, ATypedCommentCannotEndEarly)
{
    WindowWith(QString());
    // Each pair is typed text and the exact comment expected. "--" becomes "- -", so no double
    // hyphen stays in the body. A trailing '-' gets a space so it cannot join the closing "-->",
    // and a leading '>' or "->" gets one after "<!--".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Uwaga -- ważne --> koniec"), QStringLiteral("<!--Uwaga - - ważne - -> koniec-->")},
        {QStringLiteral("a---b"), QStringLiteral("<!--a- - -b-->")},
        {QStringLiteral("koniec-"), QStringLiteral("<!--koniec- -->")},
        {QStringLiteral("koniec--"), QStringLiteral("<!--koniec- - -->")},
        {QStringLiteral(">x"), QStringLiteral("<!-- >x-->")},
        {QStringLiteral("->x"), QStringLiteral("<!-- ->x-->")},
        {QStringLiteral("uwaga"), QStringLiteral("<!--uwaga-->")},
    };
    for (const auto &[typed, comment] : cases) {
        SCOPED_TRACE(typed.toStdString());
        CurText->SetText(QString());
        bool driven = false;
        WhenShown<CommentDialog>([&](CommentDialog &d) {
            d.comenttext->setPlainText(typed);
            Ok(d);
        }, &driven);
        mn_coments_Click();
        EXPECT_TRUE(driven);
        EXPECT_EQ(Text(), comment);
        // Strips the four characters of "<!--" and the three of "-->": for "<!--uwaga-->", 12
        // characters, this is mid(4, 5), that is "uwaga".
        const QString body = Text().mid(4, Text().size() - 7);
        EXPECT_FALSE(body.contains(QStringLiteral("--")));
        EXPECT_FALSE(body.endsWith(u'-'));
        // The first "-->" must be the closing one, so nothing typed ends the comment early.
        EXPECT_EQ(Text().indexOf(QStringLiteral("-->")), Text().size() - 3);
        EXPECT_EQ(CurText->SelStart(), Text().size() - 3);
    }
}

// With no current editor or text control, each insert command and each tag editor must return
// without opening a dialog.
TEST_F(InlineTagEditorsTest, WithoutAnEditorNothingIsShownOrWritten)
{
    CurEditor = nullptr;
    CurText = nullptr;
    // Each command runs under its own guard, so a dialog from any one of them is caught, closed
    // and reported.
    for (void (*command)() : {mn_line_click, InsertBaseFont, InsertFont, mn_anchor_Click, mn_email_click,
                              mn_coments_Click}) {
        NoDialogGuard guard;
        command();
        QCoreApplication::processEvents();
        EXPECT_FALSE(guard.shown);
    }
    // tag and pos are shared by all four editor calls, since each takes them by reference.
    QString tag = QStringLiteral("<HR");
    qsizetype pos = 1;
    for (Editor editor : {EditHRTag, EditFontTag, EditBaseFontTag, EditAnchorTag}) {
        NoDialogGuard guard;
        editor(tag, pos);
        QCoreApplication::processEvents();
        EXPECT_FALSE(guard.shown);
    }
}

// Each menu item registered by InstallInlineTagCommands must open its own dialog, checked by
// objectName, and insert what that dialog produces when confirmed with minimal input.
TEST_F(InlineTagEditorsTest, TheInsertMenuItemsOpenTheirDialogs)
{
    CommandRegistry commands;
    InstallInlineTagCommands(commands);
    WindowWith(QString());
    struct Case
    {
        const char *item;
        const char *dialog;
        const char *inserted;
    };
    const Case cases[] = {
        {"xmn_line", "lineedit", "<HR>"},
        {"xmn_anchor", "anchor", "<A NAME=\"x\"></A>"},
        {"xmn_email", "email", "<A HREF=\"mailto:x\"></A>"},
        {"xmn_coments", "coments", "<!--x-->"},
    };
    for (const Case &c : cases) {
        // ASSERT ends the test at once when an item has no handler, so the call below is only made
        // on one that exists.
        ASSERT_TRUE(commands.MenuHandlerOf(QString::fromLatin1(c.item)) != nullptr) << c.item;
        CurText->SetText(QString());
        QString shown;
        // Armed before the handler runs, so it fires inside the dialog's loop; it fills just
        // enough for a predictable tag and then confirms.
        QTimer::singleShot(0, [&shown] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->objectName();
            if (auto *line = qobject_cast<LineEditDialog *>(dialog)) {
                // Size, alignment, shadow and colour are cleared so the rule is written as a bare
                // <HR>.
                line->Wysokosc->clear();
                line->Wyrownanie->setCurrentIndex(-1);
                line->BezCienia->setChecked(false);
                line->kolory->Select(NoColorOption);
            }
            if (auto *anchor = qobject_cast<AnchorDialog *>(dialog))
                anchor->SetFields({QString(), QStringLiteral("x"), QString()});
            if (auto *email = qobject_cast<EmailDialog *>(dialog))
                email->emailtext->setEditText(QStringLiteral("x"));
            if (auto *comment = qobject_cast<CommentDialog *>(dialog))
                comment->comenttext->setPlainText(QStringLiteral("x"));
            Ok(*dialog);
        });
        commands.MenuHandlerOf(QString::fromLatin1(c.item))(nullptr);
        EXPECT_EQ(shown, QString::fromLatin1(c.dialog)) << c.item;
        EXPECT_EQ(Text(), QString::fromUtf8(c.inserted)) << c.item;
    }
}

// The width field and the link label each select their whole text on focus-in; this is checked on
// the values read from the tags, 50 and top.
TEST_F(InlineTagEditorsTest, EnteringASizeOrLabelFieldSelectsItsText)
{
    WindowWith(QStringLiteral("<hr width=50 size=3>"));
    EXPECT_TRUE(Edit<LineEditDialog>(EditHRTag, 1, [](LineEditDialog &d) {
        // Entered with the mouse, which on its own would only place the caret.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(d.Dlugosc, &in);
        // Runs whatever the focus handling posted to the event queue before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.Dlugosc->selectedText(), QStringLiteral("50"));
        Cancel(d);
    }));
    CurText->SetText(QStringLiteral("<a name=top>"));
    EXPECT_TRUE(Edit<AnchorDialog>(EditAnchorTag, 1, [](AnchorDialog &d) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(d.etykieta, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.etykieta->selectedText(), QStringLiteral("top"));
        Cancel(d);
    }));
}
