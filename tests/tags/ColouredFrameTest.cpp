/*
 * Exercises the coloured-frame helpers on their own, then the frame dialog and the colour palette
 * inside a live editor window. The free functions come first. ClampFrameBorder settles a typed
 * width. ColouredFrameTexts builds the opening and closing table texts. PaletteColours lists the
 * sixteen named colours, and PaletteInsertion maps a mode and a name to the texts to insert. The
 * fixture then loads text and a caret, runs ShowFrameDialog modally through DriveModal and checks
 * the edited text and the undo count. The palette tests open the non-modal palette, press one of
 * its buttons, flush deferred deletes and check that the window is gone. Answers queued on
 * orvtest::Prompts are used up in the order they were queued.
 */
#include "tags/ColourPalette.h"
#include "tags/ColouredFrameBuilder.h"
#include "tags/ColouredFrameDialog.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// A CR LF pair. Every expected opening and closing text starts and ends with it, so the table tags
// stand on lines of their own.
const QString NL = QStringLiteral("\r\n");

// ---- the texts ----

TEST(ColouredFrameBuilder, TheWidthFieldSettlesOnItsLeadingNumberAtLeastOne)
{
    // Each case pairs what is typed into the width field with what it settles to. "3px" keeps its
    // leading 3. "0.5" is below one, so it becomes "1". "2.5" stays as typed. "1e400" becomes "1".
    const struct
    {
        const char *typed;
        const char *settled;
    } cases[] = {
        {"2", "2"}, {"0", "1"}, {"-4", "1"}, {"abc", "1"}, {"", "1"}, {"3px", "3"},
        {"2.5", "2.5"}, {" 7 ", "7"}, {"0.5", "1"}, {"12", "12"}, {"1e400", "1"},
    };
    // Streaming c.typed names the input of any failing case.
    for (const auto &c : cases)
        EXPECT_EQ(ClampFrameBorder(QString::fromUtf8(c.typed)), QString::fromUtf8(c.settled)) << c.typed;
}

// Without a colour there is no BGCOLOR attribute. With one, the colour is written as #RRGGBB. The
// closing text is the same in both cases.
TEST(ColouredFrameBuilder, AOneCellTableWithBackgroundOnlyForAChosenColour)
{
    const WrapTexts plain = ColouredFrameTexts(QStringLiteral("2"), std::nullopt);
    EXPECT_EQ(plain.Opening, NL + QStringLiteral("<TABLE BORDER=\"2\"><TR><TD>") + NL);
    EXPECT_EQ(plain.Closing, NL + QStringLiteral("</TD></TR></TABLE>") + NL);

    // Red picked: red is the lowest byte of the colour value, first in the text.
    const WrapTexts red = ColouredFrameTexts(QStringLiteral("2"), 0x0000FF);
    EXPECT_EQ(red.Opening, NL + QStringLiteral("<TABLE BORDER=\"2\" BGCOLOR=\"#FF0000\"><TR><TD>") + NL);
    EXPECT_EQ(red.Closing, plain.Closing);
    // Black is a colour too, and the width goes in as given.
    EXPECT_EQ(ColouredFrameTexts(QStringLiteral("0"), 0).Opening,
              NL + QStringLiteral("<TABLE BORDER=\"0\" BGCOLOR=\"#000000\"><TR><TD>") + NL);
    // Worked example: the bytes of 0x563412 from low to high are 12, 34 and 56. They become red,
    // green and blue in that order, which gives "#123456".
    EXPECT_EQ(ColouredFrameTexts(QStringLiteral("4"), 0x563412).Opening,
              NL + QStringLiteral("<TABLE BORDER=\"4\" BGCOLOR=\"#123456\"><TR><TD>") + NL);
}

TEST(ColouredFrameBuilder, SixteenNamedColoursAndWhatEachModeInserts)
{
    // The expected palette, in order, with channels from 0 to 255.
    const struct
    {
        const char *name;
        int red, green, blue;
    } expected[] = {
        {"Black", 0, 0, 0},         {"Silver", 0xC0, 0xC0, 0xC0}, {"Gray", 0x80, 0x80, 0x80}, {"White", 0xFF, 0xFF, 0xFF},
        {"Maroon", 0x80, 0, 0},     {"Red", 0xFF, 0, 0},          {"Purple", 0x80, 0, 0x80},  {"Fuchsia", 0xFF, 0, 0xFF},
        {"Green", 0, 0x80, 0},      {"Lime", 0, 0xFF, 0},         {"Olive", 0x80, 0x80, 0},   {"Yellow", 0xFF, 0xFF, 0},
        {"Navy", 0, 0, 0x80},       {"Blue", 0, 0, 0xFF},         {"Teal", 0, 0x80, 0x80},    {"Aqua", 0, 0xFF, 0xFF},
    };
    // This is an ASSERT, so the loop below cannot index past the end of the palette.
    ASSERT_EQ(std::size(expected), PaletteColours().size());
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(PaletteColours()[i].Name, expected[i].name);
        // Face packs red + 256·green + 65536·blue. For Teal that is 0 + 0x8000 + 0x800000 =
        // 0x808000.
        EXPECT_EQ(PaletteColours()[i].Face, expected[i].red + 256 * expected[i].green + 65536 * expected[i].blue)
            << expected[i].name;
    }

    // Mode 1 inserts the bare name and has no closing text. Mode 2 wraps the selection in a FONT
    // COLOR pair.
    const auto name = PaletteInsertion(1, QStringLiteral("Teal"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Opening, QStringLiteral("Teal"));
    EXPECT_EQ(name->Closing, QString());
    const auto font = PaletteInsertion(2, QStringLiteral("Red"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Opening, QStringLiteral("<FONT COLOR=\"Red\">"));
    EXPECT_EQ(font->Closing, QStringLiteral("</FONT>"));
    // Modes below, between and well above the two valid ones all give an empty optional.
    for (int mode : {0, 3, 255})
        EXPECT_FALSE(PaletteInsertion(mode, QStringLiteral("Red"))) << mode;
}

// ---- the dialog and the palette in an editor window ----

class ColouredFrameTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Replaces the whole text, then places the caret at start. A length above zero selects that
    // many characters, and the default of 0 leaves a plain caret.
    void Start(const QString &text, qsizetype start, qsizetype length = 0)
    {
        Text().SetText(text);
        Caret(editor, start, length);
    }

    // Returns DriveModal's result, which the tests expect to be true when the dialog was shown.
    // The callback runs while the dialog is open and has to end it.
    static bool Drive(const std::function<void(ColouredFrameDialog &)> &drive)
    {
        return orvtest::DriveModal<ColouredFrameDialog>(ShowFrameDialog, drive);
    }

    // Delivers one key press synchronously with no release. Pass text for keys that type a
    // character, such as Space.
    static void PressKey(QWidget *target, int key, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    // Builds the expected result: the opening table text, the inner text, then the closing text.
    // The default attributes match the dialog's starting width of "2".
    static QString Framed(const QString &inner, const QString &attributes = QStringLiteral("BORDER=\"2\""))
    {
        return NL + QStringLiteral("<TABLE ") + attributes + QStringLiteral("><TR><TD>") + NL + inner + NL +
               QStringLiteral("</TD></TR></TABLE>") + NL;
    }
};

// A selection from 4 with length 2 covers "ma".
TEST_F(ColouredFrameTest, OkFramesTheSelectionInOneUndoStep)
{
    const QString text = QStringLiteral("Ala ma kota");
    Start(text, 4, 2);
    ASSERT_TRUE(Drive([](ColouredFrameDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Obramowanie"));
        // The width field starts at "2" and neither button is default. Enter therefore reaches the
        // dialog rather than a button.
        EXPECT_EQ(dialog.Border->text(), QStringLiteral("2"));
        // No button answers Enter by itself.
        EXPECT_FALSE(dialog.Command2->isDefault() || dialog.Command2->autoDefault());
        EXPECT_FALSE(dialog.Command1->isDefault() || dialog.Command1->autoDefault());
        // Command2 accepts and frames the selection.
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("Ala ") + Framed(QStringLiteral("ma")) + QStringLiteral(" kota"));

    // A single undo brings the original text back, so the frame went in as one step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), text);
}

TEST_F(ColouredFrameTest, APickedColourBecomesTheBackgroundAndACancelledChooserKeepsIt)
{
    Start(QStringLiteral("x"), 0, 1);
    // Both answers are queued before the dialog opens. The first chooser returns red and the
    // second is cancelled.
    orvtest::Prompts().AnswerColor(QColor(0xFF, 0, 0));
    orvtest::Prompts().AnswerColor(std::nullopt);
    ASSERT_TRUE(Drive([](ColouredFrameDialog &dialog) {
        dialog.TestColor->click();
        dialog.TestColor->click();   // cancelled: red stays
        // The colour button's style sheet carries the colour currently chosen.
        EXPECT_TRUE(dialog.TestColor->styleSheet().contains(QStringLiteral("#FF0000")));
        dialog.Border->setText(QStringLiteral("5"));
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), Framed(QStringLiteral("x"), QStringLiteral("BORDER=\"5\" BGCOLOR=\"#FF0000\"")));
    // Confirms that both queued answers were used, so each click really opened the chooser.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(ColouredFrameTest, CancelEscAndTheCloseBoxChangeNothing)
{
    const QString text = QStringLiteral("Ala ma kota");
    Start(text, 4, 2);
    // Four ways to end the dialog without accepting it. Each run first types "9" into the width,
    // so an unchanged text proves that value was thrown away.
    const std::function<void(ColouredFrameDialog &)> ends[] = {
        [](ColouredFrameDialog &dialog) { dialog.Command1->click(); },
        [](ColouredFrameDialog &dialog) { dialog.close(); },
        [](ColouredFrameDialog &dialog) { PressKey(&dialog, Qt::Key_Escape); },
        // Enter anywhere but in the width field accepts nothing.
        [](ColouredFrameDialog &dialog) {
            // With focus on Command1, Return must leave the dialog open. Command1 then closes it.
            dialog.Command1->setFocus();
            PressKey(&dialog, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible());
            dialog.Command1->click();
        },
    };
    // Taken once before the loop. Every way of ending must leave the undo count at this value.
    const int steps = editor->UNDO().ChangeCount();
    for (const auto &end : ends) {
        ASSERT_TRUE(Drive([&](ColouredFrameDialog &dialog) {
            dialog.Border->setText(QStringLiteral("9"));
            end(dialog);
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(Text().Text(), text);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    }
}

TEST_F(ColouredFrameTest, EnterInTheWidthUsesItAsTypedAndOkOrLeavingTheFieldSettlesIt)
{
    // Enter in the field: the text as typed.
    Start(QString(), 0);
    // Return inside the width field accepts the text exactly as typed. That is why "0" reaches the
    // output instead of being settled to "1".
    ASSERT_TRUE(Drive([](ColouredFrameDialog &dialog) {
        dialog.Border->setText(QStringLiteral("0"));
        PressKey(dialog.Border, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    }));
    // Without a selection the cell is empty between two line breaks.
    EXPECT_EQ(Text().Text(), Framed(QString(), QStringLiteral("BORDER=\"0\"")));

    // The OK button settles the field first.
    Start(QStringLiteral("a"), 0, 1);
    ASSERT_TRUE(Drive([](ColouredFrameDialog &dialog) {
        // Clicking Command2 settles the field first, so "-4" goes in as "1".
        dialog.Border->setText(QStringLiteral("-4"));
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), Framed(QStringLiteral("a"), QStringLiteral("BORDER=\"1\"")));

    // Leaving the field settles it; coming back selects it whole.
    Start(QStringLiteral("b"), 0, 1);
    ASSERT_TRUE(Drive([](ColouredFrameDialog &dialog) {
        // The window is activated and events are processed so that the focus moves really happen
        // before the checks.
        dialog.activateWindow();
        dialog.Border->setFocus();
        QCoreApplication::processEvents();
        dialog.Border->setText(QStringLiteral("3px"));
        dialog.Command1->setFocus();
        QCoreApplication::processEvents();
        // Moving focus out of the field settled "3px" to "3".
        EXPECT_EQ(dialog.Border->text(), QStringLiteral("3"));
        dialog.Border->setFocus();
        QCoreApplication::processEvents();
        // Coming back into the field selects its whole text.
        EXPECT_EQ(dialog.Border->selectedText(), QStringLiteral("3"));
        PressKey(dialog.Border, Qt::Key_Return);
    }));
    EXPECT_EQ(Text().Text(), Framed(QStringLiteral("b"), QStringLiteral("BORDER=\"3\"")));
}

TEST_F(ColouredFrameTest, ThePaletteInsertsByItsModeAndCloses)
{
    // The button value indexes XColor in palette order: 7 is Fuchsia, 5 is Red, 14 is Teal and 1
    // is Silver. In the first case, Fuchsia is inserted at caret 4 with no closing text. In the
    // last case, mode 7 is set after showing, and the text stays unchanged while the palette still
    // closes.
    const struct
    {
        void (*show)();
        int mode;            // set after showing, when not 0: the mode of the moment counts
        qsizetype start, length;
        int button;
        const char *result;
    } cases[] = {
        {ShowColorNamePalette, 0, 4, 0, 7, "Ala Fuchsiama kota"},
        {ShowFontColorPalette, 0, 4, 2, 5, "Ala <FONT COLOR=\"Red\">ma</FONT> kota"},
        {ShowFontColorPalette, 0, 4, 0, 14, "Ala <FONT COLOR=\"Teal\"></FONT>ma kota"},
        {ShowColorNamePalette, 7, 4, 2, 1, "Ala ma kota"},
    };
    for (const auto &c : cases) {
        const QString text = QStringLiteral("Ala ma kota");
        Start(text, c.start, c.length);
        const int steps = editor->UNDO().ChangeCount();
        c.show();
        // The QPointer becomes null once the palette is deleted. OpenColourPalette reports the
        // palette that is open, or null.
        QPointer<ColourPalette> palette = OpenColourPalette();
        ASSERT_TRUE(palette);
        EXPECT_TRUE(palette->isVisible());
        EXPECT_FALSE(palette->isModal());
        if (c.mode)
            ColorDialogMode = c.mode;
        // Emits the button's pressed signal directly.
        palette->XColor[static_cast<size_t>(c.button)]->pressed();
        // The palette is gone only after deferred deletes are delivered, so they are flushed
        // before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(palette) << c.result;
        EXPECT_FALSE(OpenColourPalette());
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.result));
        // Whatever went in is one step.
        if (Text().Text() != text) {
            EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
            editor->UNDO().DoUndo(editor->EditedText);
            EXPECT_EQ(Text().Text(), text);
        }
    }
}

TEST_F(ColouredFrameTest, ThePaletteClosesOnEnterEscAndSpaceOnlyAndComesBackWithTheNewMode)
{
    ShowFontColorPalette();
    QPointer<ColourPalette> palette = OpenColourPalette();
    ASSERT_TRUE(palette);
    // Fixed size, button geometry and Tag property. The button at index 14 is tagged "Teal".
    EXPECT_EQ(palette->size(), QSize(161, 22));
    EXPECT_EQ(palette->XColor[3]->geometry(), QRect(30, 0, 11, 21));
    EXPECT_EQ(palette->XColor[14]->property("Tag").toString(), QStringLiteral("Teal"));
    EXPECT_TRUE(palette->windowFlags() & Qt::FramelessWindowHint);

    // An ordinary letter key leaves the palette open.
    PressKey(palette, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(palette->isVisible());
    // Shown again while open: the same window, the mode just set.
    ShowColorNamePalette();
    EXPECT_EQ(OpenColourPalette(), palette.data());
    EXPECT_EQ(ColorDialogMode, 1);

    // The palette is shown again on each pass, because the previous key closed it.
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        ShowColorNamePalette();
        palette = OpenColourPalette();
        ASSERT_TRUE(palette);
        PressKey(palette, key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(palette) << key;
    }
    // Closing by key inserted nothing into the empty text.
    EXPECT_EQ(Text().Text(), QString());
}

} // namespace
