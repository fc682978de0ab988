// The find and find-and-replace dialogs and find next, driven through their widgets on real
// editor windows offscreen.

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "editor/FindDialog.h"
#include "editor/ReplaceDialog.h"
#include "editor/SearchBuffer.h"
#include "editor/UndoIO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace orv;

using orvtest::EditorWindowTest;
using orvtest::ScriptedPrompts;

namespace {

const QString Polish = QStringLiteral("Łódź, łódź i ŁÓDŹ; łódzki");

class FindReplaceTest : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        UnloadFindDialog();
        UnloadReplaceDialog();
        EditBuf().Clear();
        EditorWindowTest::TearDown();
    }

    // Runs `show` (which shows a dialog modally) and drives the dialog it shows with `drive`;
    // a dialog still open afterwards is cancelled.
    template<typename Dialog>
    static void WhileShown(const std::function<void()> &show, const std::function<void(Dialog &)> &drive)
    {
        EXPECT_TRUE(orvtest::DriveModal<Dialog>(show, drive)) << "the dialog was not shown";
    }

    static void SetText(QComboBox *combo, const QString &text)
    {
        if (combo->currentText() != text)
            combo->setEditText(text);
    }

    // The find dialog: search text and options set, then "&Szukaj" pressed.
    static void Find(const QString &what, bool wholeWords = false, bool matchCase = false)
    {
        WhileShown<FindDialog>(mn_fibd_Click, [&](FindDialog &dialog) {
            SetText(dialog.Szukaj, what);
            dialog.wholewords->setChecked(wholeWords);
            dialog.matchcase->setChecked(matchCase);
            dialog.Command2->click();
        });
    }

    // The find-and-replace dialog: texts and options set, then `button` pressed.
    static void Replace(const QString &what, const QString &with, QPushButton *ReplaceDialog::*button,
                        bool wholeWords = false, bool matchCase = false)
    {
        WhileShown<ReplaceDialog>(mn_findreplace_Click, [&](ReplaceDialog &dialog) {
            SetText(dialog.Szukaj, what);
            SetText(dialog.zastap, with);
            dialog.wholewords->setChecked(wholeWords);
            dialog.matchcase->setChecked(matchCase);
            (dialog.*button)->click();
        });
    }

    TEditor *Window(const QString &text)
    {
        TEditor *editor = NewWindow();
        editor->EditedText->SetText(text);
        return editor;
    }

    static QPair<qsizetype, qsizetype> Selection(TEditor *editor)
    {
        return {editor->EditedText->SelStart(), editor->EditedText->SelLength()};
    }
    static QPair<qsizetype, qsizetype> Sel(qsizetype start, qsizetype length) { return {start, length}; }
};

TEST_F(FindReplaceTest, FindSelectsOverlappingOccurrencesThenTheStartWhenThereIsNoMore)
{
    TEditor *editor = Window(QStringLiteral("aaaa"));
    Find(QStringLiteral("aa"));
    EXPECT_EQ(Selection(editor), Sel(0, 2));
    Find(QStringLiteral("aa"));
    EXPECT_EQ(Selection(editor), Sel(1, 2));
    Find(QStringLiteral("aa"));
    EXPECT_EQ(Selection(editor), Sel(2, 2));
    EXPECT_EQ(SearchPos, 3);

    // Not found: the caret goes to the start with nothing selected, and the next search starts
    // at the second character.
    Caret(editor, 3);
    Find(QStringLiteral("aa"));
    EXPECT_EQ(Selection(editor), Sel(0, 0));
    EXPECT_EQ(SearchPos, 1);
    Find(QStringLiteral("aa"));
    EXPECT_EQ(Selection(editor), Sel(1, 2));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("aaaa"));
}

TEST_F(FindReplaceTest, FindStartsWhereTheLastSearchLeftOffNotAtTheCaret)
{
    TEditor *editor = Window(QStringLiteral("kot i kot i kot"));
    Find(QStringLiteral("kot"));
    EXPECT_EQ(Selection(editor), Sel(0, 3));
    Caret(editor, 14);
    Find(QStringLiteral("kot"));
    EXPECT_EQ(Selection(editor), Sel(6, 3));

    // Typing a character into the search text and deleting it again starts at the beginning.
    WhileShown<FindDialog>(mn_fibd_Click, [](FindDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("kotx"));
        dialog.Szukaj->setEditText(QStringLiteral("kot"));
        dialog.Command2->click();
    });
    EXPECT_EQ(Selection(editor), Sel(0, 3));
}

TEST_F(FindReplaceTest, FindOptionsOnPolishLettersInMixedCase)
{
    const QString text = QStringLiteral("Zażółć Gęślą jaźń; gęśląca GĘŚLĄ gęślą.");
    const struct {
        const char16_t *what;
        bool whole;
        bool matchCase;
        qsizetype found;   // -1: not found
    } cases[] = {
        {u"gęślą", false, false, 7},
        {u"GĘŚLĄ", false, false, 7},
        {u"gęślą", false, true, 19},
        {u"GĘŚLĄ", false, true, 27},
        {u"gęślą", true, false, 7},
        {u"gęślą", true, true, 33},
        {u"Jaźń", false, true, -1},
        {u"JAŹŃ", true, false, 13},
        {u"jaź", true, false, -1},
        {u"zażółć", false, false, 0},
    };
    for (const auto &c : cases) {
        TEditor *editor = Window(text);
        SearchPos = 0;
        Find(QString::fromUtf16(c.what), c.whole, c.matchCase);
        const qsizetype length = c.found < 0 ? 0 : QString::fromUtf16(c.what).size();
        EXPECT_EQ(Selection(editor), Sel(c.found < 0 ? 0 : c.found, length))
            << QString::fromUtf16(c.what).toStdString() << " whole " << c.whole << " case " << c.matchCase;
        EXPECT_EQ(SearchOptions, (c.whole ? 2 : 0) + (c.matchCase ? 4 : 0));
        EXPECT_EQ(SearchText, QString::fromUtf16(c.what));
        Discard(editor);
    }
}

TEST_F(FindReplaceTest, EnterSearchesEscClosesAndTextsAreListedOnce)
{
    TEditor *editor = Window(QStringLiteral("ala ma kota"));
    Caret(editor, 5);
    WhileShown<FindDialog>(mn_fibd_Click, [](FindDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("kota"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog.Szukaj->lineEdit(), &escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Selection(editor), Sel(5, 0));

    const struct {
        const char *what;
        qsizetype found;
    } searches[] = {{"kota", 7}, {"KOTA", 7}, {"ma", 4}};
    for (const auto &search : searches) {
        const QString what = QString::fromUtf8(search.what);
        WhileShown<FindDialog>(mn_fibd_Click, [&](FindDialog &dialog) {
            // The dialog keeps its text between uses.
            SetText(dialog.Szukaj, what);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(dialog.Szukaj->lineEdit(), &enter);
            EXPECT_FALSE(dialog.isVisible());
        });
        // One search per Enter, with the text as typed.
        EXPECT_EQ(SearchText, what);
        EXPECT_EQ(Selection(editor), Sel(search.found, what.size()));
        EXPECT_EQ(SearchPos, search.found + 1);
    }
    EXPECT_EQ(Selection(editor), Sel(4, 2));
    // Shown again, it lists each text once and holds the last one.
    WhileShown<FindDialog>(mn_fibd_Click, [](FindDialog &dialog) {
        EXPECT_EQ(dialog.Szukaj->count(), 2);
        EXPECT_EQ(dialog.Szukaj->itemText(0), QStringLiteral("kota"));
        EXPECT_EQ(dialog.Szukaj->itemText(1), QStringLiteral("ma"));
        EXPECT_EQ(dialog.Szukaj->currentText(), QStringLiteral("ma"));
        dialog.reject();
    });
}

TEST_F(FindReplaceTest, FindNextContinuesWithTheLastSearchedTextAndOptions)
{
    TEditor *editor = Window(QStringLiteral("Ala ala ALA ala"));
    Find(QStringLiteral("ala"), false, true);
    EXPECT_EQ(Selection(editor), Sel(4, 3));
    mn_findnext_Click();
    EXPECT_EQ(Selection(editor), Sel(12, 3));
    EXPECT_EQ(SearchPos, 13);
    // None further: the caret goes to the start.
    mn_findnext_Click();
    EXPECT_EQ(Selection(editor), Sel(0, 0));
    EXPECT_EQ(SearchPos, 1);

    // An edit of the dialog's text that was not searched only moves the start back.
    WhileShown<FindDialog>(mn_fibd_Click, [](FindDialog &dialog) {
        dialog.Szukaj->setEditText(QStringLiteral("ALA"));
        dialog.Command1->click();
    });
    EXPECT_EQ(SearchPos, 0);
    mn_findnext_Click();
    EXPECT_EQ(Selection(editor), Sel(4, 3));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Ala ala ALA ala"));
}

TEST_F(FindReplaceTest, QuestioningRunAsksForEachOccurrenceAndEachReplacementIsAnUndoStep)
{
    TEditor *editor = Window(Polish);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    Replace(QStringLiteral("łódź"), QStringLiteral("Kraków"), &ReplaceDialog::Command2, true);

    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Kraków, łódź i Kraków; łódzki"));
    const QList<ScriptedPrompts::Call> &calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.at(i).text, QStringLiteral("Zastąpić znaleziony fragment"));
        EXPECT_EQ(calls.at(i).title, QStringLiteral("Szukaj & Zastąp"));
        EXPECT_EQ(calls.at(i).style, MsgBox::YesNoCancel | MsgBox::Question);
    }
    EXPECT_EQ(calls.at(3).text, QStringLiteral("Zastąpiłem 2 fragmenty, pominąłem 1"));
    EXPECT_EQ(calls.at(3).title, QStringLiteral("Orvanta"));
    EXPECT_EQ(calls.at(3).style, MsgBox::OkOnly);
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_TRUE(editor->EditedText->TextModified());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The last answer was Yes: the search that found no more leaves the caret at the start.
    EXPECT_EQ(Selection(editor), Sel(0, 0));
    EXPECT_EQ(SearchPos, 1);

    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Kraków, łódź i ŁÓDŹ; łódzki"));
    EXPECT_EQ(Selection(editor), Sel(15, 4));
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), Polish);
}

TEST_F(FindReplaceTest, QuestioningRunCancelledAtTheFirstQuestionChangesNothing)
{
    TEditor *editor = Window(Polish);
    orvtest::Prompts().AnswerMessage(MsgBox::Cancel);
    Replace(QStringLiteral("ŁÓDŹ"), QStringLiteral("x"), &ReplaceDialog::Command2);
    EXPECT_EQ(editor->EditedText->Text(), Polish);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Zastąpić znaleziony fragment")});
    EXPECT_EQ(editor->UNDO().ChangeCount(), 0);
    EXPECT_EQ(Selection(editor), Sel(0, 4));
}

TEST_F(FindReplaceTest, QuestioningRunOffersAnOccurrenceInsideTheNewTextAgain)
{
    TEditor *editor = Window(QStringLiteral("a"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    Replace(QStringLiteral("a"), QStringLiteral("ba"), &ReplaceDialog::Command2);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("ba"));
    EXPECT_EQ(orvtest::Prompts().Messages().last(), QStringLiteral("Zastąpiłem 1 fragment, pominąłem 1"));
    // The last answer was No: the declined occurrence stays selected.
    EXPECT_EQ(Selection(editor), Sel(1, 1));
    EXPECT_EQ(SearchPos, 2);
}

// Deleting an occurrence must not pass over one that follows right behind it.
TEST_F(FindReplaceTest, QuestioningRunWithAnEmptyNewTextDeletesAdjacentOccurrences)
{
    TEditor *editor = Window(QStringLiteral("ababx"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    Replace(QStringLiteral("ab"), QString(), &ReplaceDialog::Command2);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("x"));
    EXPECT_EQ(orvtest::Prompts().Messages().last(), QStringLiteral("Zastąpiłem 2 fragmenty, pominąłem 0"));
    // After a replacement the failed search leaves the caret at the start.
    EXPECT_EQ(Selection(editor), Sel(0, 0));
    editor->mn_undo_Click();
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("ababx"));
}

// A replacement holding the searched text after its first character used to be found again
// inside the inserted text, without end.
TEST_F(FindReplaceTest, ReplaceAllEndsWhenTheNewTextHoldsTheSearchedText)
{
    const struct {
        const char16_t *text;
        const char16_t *what;
        const char16_t *with;
        const char16_t *result;
        int count;
    } cases[] = {
        {u"a ba a", u"a", u"aa", u"aa baa aa", 3},
        {u"aaa", u"a", u"ba", u"bababa", 3},
        {u"Łódź łódź", u"ŁÓDŹ", u"w Łodzi łódź", u"w Łodzi łódź w Łodzi łódź", 2},
    };
    for (const auto &c : cases) {
        TEditor *editor = Window(QString::fromUtf16(c.text));
        SearchPos = 0;
        Replace(QString::fromUtf16(c.what), QString::fromUtf16(c.with), &ReplaceDialog::Command3);
        EXPECT_EQ(editor->EditedText->Text(), QString::fromUtf16(c.result));
        EXPECT_EQ(orvtest::Prompts().Messages().last(), QStringLiteral("Zastąpiłem %1 fragmenty.").arg(c.count));
        Discard(editor);
    }
}

// Replacements were not recorded for undo, and undoing an older record afterwards put text
// back at positions the replacement had moved.
TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStepAndOlderStepsStillFit)
{
    TEditor *editor = Window(QStringLiteral("Ala ma kota, a kot ma Alę. ALA!"));
    Caret(editor, 0);
    Type(editor, QStringLiteral("X"));
    ASSERT_EQ(editor->EditedText->Text(), QStringLiteral("XAla ma kota, a kot ma Alę. ALA!"));
    ASSERT_EQ(editor->UNDO().ChangeCount(), 1);

    Replace(QStringLiteral("ala"), QStringLiteral("Agnieszka"), &ReplaceDialog::Command3, true);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("XAla ma kota, a kot ma Alę. Agnieszka!"));
    // "XAla" is no whole word; the run starts after the last find (none: SearchPos 0).
    EXPECT_EQ(orvtest::Prompts().Messages().last(), QStringLiteral("Zastąpiłem 1 fragment."));

    Replace(QStringLiteral("ma"), QString(), &ReplaceDialog::Command3, true);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("XAla  kota, a kot  Alę. Agnieszka!"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), 3);
    EXPECT_TRUE(editor->EditedText->TextModified());

    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("XAla ma kota, a kot ma Alę. Agnieszka!"));
    // Undo selects the first occurrence the run replaced.
    EXPECT_EQ(Selection(editor), Sel(5, 2));
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("XAla ma kota, a kot ma Alę. ALA!"));
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("Ala ma kota, a kot ma Alę. ALA!"));
}

TEST_F(FindReplaceTest, ReplaceAllStartsWhereTheLastFindLeftOff)
{
    TEditor *editor = Window(QStringLiteral("kot, Kot, KOT"));
    Find(QStringLiteral("kot"));
    ASSERT_EQ(Selection(editor), Sel(0, 3));
    // The same search text in the replace dialog is an edit of its own text: start over.
    Replace(QStringLiteral("kot"), QStringLiteral("pies"), &ReplaceDialog::Command3);
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("pies, pies, pies"));
    EXPECT_EQ(SearchPos, 13);
    EXPECT_EQ(Selection(editor), Sel(16, 0));
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("kot, Kot, KOT"));

    // A find right before, with the dialog's texts left as they were: the occurrence found
    // stays.
    Find(QStringLiteral("Kot"), false, true);
    ASSERT_EQ(Selection(editor), Sel(5, 3));
    WhileShown<ReplaceDialog>(mn_findreplace_Click, [](ReplaceDialog &dialog) {
        dialog.matchcase->setChecked(false);
        dialog.Command3->click();
    });
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("kot, Kot, pies"));

    // F7 goes on with the dialog's text and options.
    EXPECT_EQ(SearchText, QStringLiteral("kot"));
    EXPECT_EQ(SearchOptions, 0);
    SearchPos = 0;
    mn_findnext_Click();
    EXPECT_EQ(Selection(editor), Sel(0, 3));
    mn_findnext_Click();
    EXPECT_EQ(Selection(editor), Sel(5, 3));
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAnOccurrenceSaysSoAndRecordsNothing)
{
    TEditor *editor = Window(Polish);
    Replace(QStringLiteral("Gdańsk"), QStringLiteral("x"), &ReplaceDialog::Command3);
    EXPECT_EQ(editor->EditedText->Text(), Polish);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Zastąpiłem 0 fragmentów.")});
    EXPECT_EQ(editor->UNDO().ChangeCount(), 0);
    EXPECT_FALSE(editor->EditedText->TextModified());
}

} // namespace
