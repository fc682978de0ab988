/*
 * Tests the spelling dialog for a word the dictionary lacks, shown modally through
 * ShowWordNotFound, which gets the word from DialogValue and leaves its outcome in DialogResult
 * and DialogValue. The fixture points ProgramDir at a fresh temporary folder and sets the
 * dictionary extension, so each test writes its own bitmap with KnowWords before calling Show.
 * Show runs the modal loop and passes the shown dialog to a callback that inspects its widgets and
 * closes it. The dialog stays loaded between calls and is refilled for each word, so the
 * destructor unloads it.
 */
#include "mainwindow/spelling/WordNotFoundDialog.h"

#include "core/DictionaryFiles.h"
#include "core/LegacyDictionary.h"
#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "LegacyDicFixture.h"
#include "ModalDialogs.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::PressKey;
using orvtest::U;

namespace {

// Sends a left-button press and then a release straight to the widget at the middle of its rect,
// so it gets a whole click without a real pointer.
void ClickCentre(QWidget *widget)
{
    // The centre comes from a floating rect, so a widget 101 pixels wide (x from 0 to 100) gets x
    // = 50.5 rather than a rounded value.
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The release reports Qt::NoButton as the buttons still held, since the left button is the one
    // being let go.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class WordNotFoundDialogTest : public ::testing::Test
{
protected:
    WordNotFoundDialogTest()
    {
        ProgramDir = m_program.Path();
        DictionaryExt = QStringLiteral("pol");
    }
    // Unloads the dialog kept between Show calls so that no later test finds one left over, then
    // clears the extension the constructor set.
    ~WordNotFoundDialogTest() override
    {
        UnloadWordNotFound();
        DictionaryExt.clear();
    }

    // Writes `words` as the dictionary bitmap the dialog proposes from. Calling it again
    // overwrites the bitmap, which the first test relies on to go from two known words to one. The
    // ASSERT ends only this helper, not the calling test.
    void KnowWords(const QStringList &words)
    {
        QDir().mkpath(DictionaryFolder());
        ASSERT_TRUE(orvtest::WriteLegacyDicBitmap(words, LegacyDicFile()));
    }

    // Shows the dialog for `word`, lets `drive` work on it once it is shown, and gives back
    // DialogResult.
    int Show(const QString &word, std::function<void(WordNotFoundDialog &)> drive)
    {
        DialogValue = word;
        int result = 0;
        // `result` is set only when ShowWordNotFound returns, after `drive` has closed the dialog.
        // The check below ties the return value to what was left in DialogResult.
        EXPECT_TRUE(orvtest::DriveModal<WordNotFoundDialog>([&result] { result = ShowWordNotFound(); }, drive));
        EXPECT_EQ(result, DialogResult);
        return result;
    }

    // The program folder for this test. The files the tests check, such as SLOWNIKI/orvantau.pol,
    // are read back from it, and it lives exactly as long as the fixture.
    orvtest::TempFolder m_program;
};

TEST_F(WordNotFoundDialogTest, ShowsTheWordAndTheSpellingsTheBitmapKnows)
{
    KnowWords({U(u"może"), QStringLiteral("morze")});
    Show(QStringLiteral("Morze"), [](WordNotFoundDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), U(u"Brak słowa w słowniku"));
        EXPECT_EQ(dialog.Label1->text(), U(u"Brak słowa"));
        EXPECT_EQ(dialog.Label2->text(), U(u"Zmień na"));
        EXPECT_EQ(dialog.Command4->text(), U(u"&Zmień"));
        EXPECT_EQ(dialog.Command3->text(), QStringLiteral("&Dodaj"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ignoruj"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Przerwij"));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The word as it came; the proposals and the replacement text for its lower case.
        EXPECT_EQ(dialog.Word->text(), QStringLiteral("Morze"));
        // With both spellings in the bitmap, the list holds only NoProposalText, while the edit
        // text is still the lower-case word.
        EXPECT_EQ(orvtest::ComboItems(dialog.Change), QStringList{NoProposalText});
        EXPECT_EQ(dialog.Change->currentText(), QStringLiteral("morze"));
        // The replacement has the focus; coming to it selects its text, ready to be typed over.
        EXPECT_EQ(dialog.focusWidget(), dialog.Change);
        // Deselecting first proves that the selection checked below is made by the focus-in event
        // itself and not left over from showing.
        dialog.Change->lineEdit()->deselect();
        QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(dialog.Change, &focus);
        EXPECT_EQ(dialog.Change->lineEdit()->selectedText(), QStringLiteral("morze"));
        dialog.Command2->click();
    });

    KnowWords({U(u"może")});
    Show(QStringLiteral("morze"), [](WordNotFoundDialog &dialog) {
        EXPECT_EQ(orvtest::ComboItems(dialog.Change), QStringList{U(u"może")});
        EXPECT_EQ(dialog.Change->currentText(), QStringLiteral("morze"));
        dialog.Command2->click();
    });

    Show(U(u"mięso"), [](WordNotFoundDialog &dialog) {
        EXPECT_EQ(orvtest::ComboItems(dialog.Change), QStringList());
        EXPECT_EQ(dialog.Change->currentText(), U(u"mięso"));
        dialog.Command2->click();
    });
}

// Every way out of the dialog, for the word "Morze" with "może" proposed.
TEST_F(WordNotFoundDialogTest, EachButtonGivesItsResultAndValue)
{
    struct Case
    {
        const char *name;
        std::function<void(WordNotFoundDialog &)> close;
        int result;
        QString value;
        // The bytes the user dictionary must hold afterwards; empty means no file may exist at
        // all.
        QByteArray userWords;
    };
    const Case cases[] = {
        {"Zmień with the word as proposed", [](WordNotFoundDialog &d) { d.Command4->click(); }, 5,
         QStringLiteral("morze"), {}},
        {"Zmień after choosing a proposal",
         [](WordNotFoundDialog &d) {
             d.Change->setCurrentIndex(0);
             d.Command4->click();
         },
         5, U(u"może"), {}},
        {"Zmień after typing a replacement",
         [](WordNotFoundDialog &d) {
             d.Change->lineEdit()->selectAll();
             // selectAll lets the first key replace the proposed text. Each key code is the
             // letter's upper case because Qt::Key values for letters are the capital Latin codes;
             // for example, 'm' gives Qt::Key_M.
             for (const QChar ch : QStringLiteral("morza"))
                 PressKey(d.Change->lineEdit(), Qt::Key(ch.toUpper().unicode()), QString(ch));
             d.Command4->click();
         },
         5, QStringLiteral("morza"), {}},
        {"Enter in the replacement",
         [](WordNotFoundDialog &d) {
             d.Change->setCurrentIndex(0);
             // Return typed in the combo's edit closes the dialog as Zmień does and takes the
             // chosen proposal, here "może".
             PressKey(d.Change->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
         },
         5, U(u"może"), {}},
        {"Ignoruj", [](WordNotFoundDialog &d) { d.Command2->click(); }, 3, QStringLiteral("morze"), {}},
        {"Dodaj", [](WordNotFoundDialog &d) { d.Command3->click(); }, 3, QStringLiteral("morze"),
         QByteArray(" morze ")},
        {"Przerwij", [](WordNotFoundDialog &d) { d.Command1->click(); }, 2, QStringLiteral("morze"), {}},
        {"Esc",
         [](WordNotFoundDialog &d) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &press);
         },
         2, QStringLiteral("morze"), {}},
        {"the close box", [](WordNotFoundDialog &d) { d.close(); }, 2, QStringLiteral("morze"), {}},
    };
    KnowWords({U(u"może")});
    const QString userDictionary = UserDictionaryFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the user dictionary before each case keeps a file written by "Dodaj" from being
        // seen by the cases after it.
        QFile::remove(userDictionary);
        // A result of an earlier use never stays behind.
        DialogResult = 99;
        EXPECT_EQ(Show(QStringLiteral("Morze"), c.close), c.result);
        EXPECT_EQ(DialogValue, c.value);
        // Whatever way it was closed, the dialog is hidden, yet it is still loaded and reachable
        // through LoadedWordNotFound.
        EXPECT_FALSE(LoadedWordNotFound()->isVisible());
        if (c.userWords.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(userDictionary));
        else
            EXPECT_EQ(m_program.Read(QStringLiteral("SLOWNIKI/orvantau.pol")), c.userWords);
    }
}

// The check goes on after "&Dodaj" even when the word cannot be written.
TEST_F(WordNotFoundDialogTest, AddingAWordThatCannotBeWrittenGoesOnWithTheCheck)
{
    QDir().mkpath(DictionaryFolder());
    // `refused` lives to the end of the test, so writing in the dictionary folder stays refused
    // for the whole of Show.
    orvtest::RefusedFiles refused;
    refused.RefuseWritingIn(DictionaryFolder());
    EXPECT_EQ(Show(QStringLiteral("Morze"), [](WordNotFoundDialog &d) { d.Command3->click(); }), 3);
    EXPECT_EQ(DialogValue, QStringLiteral("morze"));
    EXPECT_FALSE(QFileInfo::exists(UserDictionaryFile()));
}

TEST_F(WordNotFoundDialogTest, StaysLoadedAndFillsItselfAgainForTheNextWord)
{
    KnowWords({U(u"może"), QStringLiteral("hata")});
    Show(QStringLiteral("morze"), [](WordNotFoundDialog &dialog) {
        // A click on the word puts it back as the replacement.
        dialog.Change->setEditText(QStringLiteral("cokolwiek"));
        ClickCentre(dialog.Word);
        EXPECT_EQ(dialog.Change->currentText(), QStringLiteral("morze"));
        dialog.Command2->click();
    });
    // The dialog outlives its closing; this pointer is compared with the one the next Show drives
    // to prove that it is reused.
    WordNotFoundDialog *first = LoadedWordNotFound();
    ASSERT_NE(first, nullptr);

    Show(QStringLiteral("CHATA"), [first](WordNotFoundDialog &dialog) {
        EXPECT_EQ(&dialog, first);
        EXPECT_EQ(dialog.Word->text(), QStringLiteral("CHATA"));
        EXPECT_EQ(orvtest::ComboItems(dialog.Change), QStringList{QStringLiteral("hata")});
        // "CHATA" is shown as typed, but its replacement is the lower-case "chata", and "hata"
        // from the bitmap is proposed.
        EXPECT_EQ(dialog.Change->currentText(), QStringLiteral("chata"));
        dialog.Command4->click();
    });
    EXPECT_EQ(DialogValue, QStringLiteral("chata"));
}

TEST_F(WordNotFoundDialogTest, WithoutADictionaryNothingIsProposedAndNoFileIsMade)
{
    Show(QStringLiteral("morze"), [](WordNotFoundDialog &dialog) {
        EXPECT_EQ(orvtest::ComboItems(dialog.Change), QStringList());
        dialog.Command2->click();
    });
    // Neither showing the dialog nor Ignoruj creates the dictionary folder when it does not exist
    // yet.
    EXPECT_FALSE(QFileInfo::exists(DictionaryFolder()));
    EXPECT_EQ(DialogResult, 3);
}

} // namespace
