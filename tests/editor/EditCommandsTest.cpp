#include "editor/EditCommands.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "SelectionPicture.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

namespace {

using orvtest::Load;
using orvtest::Picture;

class EditCommandsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    UndoIO &Undo() { return editor->UNDO(); }
    void UndoAll()
    {
        while (Undo().ChangeCount() > 0)
            Undo().DoUndo(&Text());
    }
};

// Pasting reads the clipboard and leaves it as it was: a page copied with its formatting in
// another program can still be pasted there with that formatting.
TEST_F(EditCommandsTest, PasteLeavesTheClipboardAsItIs)
{
    auto *mime = new QMimeData;
    mime->setText(QStringLiteral("Zażółć"));
    mime->setHtml(QStringLiteral("<b>Zażółć</b>"));
    QGuiApplication::clipboard()->setMimeData(mime);
    Load(Text(), "a[bc]d");

    PasteFromClipboard();
    EXPECT_EQ(Picture(Text()), QStringLiteral("aZażółć|d"));
    const QMimeData *now = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->hasHtml());
    EXPECT_EQ(now->html(), QStringLiteral("<b>Zażółć</b>"));
    EXPECT_EQ(now->text(), QStringLiteral("Zażółć"));

    // One record: the pasted text in place of the selection.
    ASSERT_EQ(Undo().ChangeCount(), 1);
    const UndoRecord &record = Undo().Changes(1).front();
    EXPECT_EQ(record.NewText, QStringLiteral("Zażółć"));
    EXPECT_EQ(record.OldText, QStringLiteral("bc"));
    EXPECT_EQ(record.Kind, UndoKind::Replace);
    UndoAll();
    EXPECT_EQ(Text().Text(), QStringLiteral("abcd"));

    // An empty clipboard changes nothing, not even the undo buffer.
    QGuiApplication::clipboard()->clear();
    Load(Text(), "ab|");
    PasteFromClipboard();
    EXPECT_EQ(Picture(Text()), QStringLiteral("ab|"));
    EXPECT_EQ(Undo().ChangeCount(), 0);
}

// A cut always puts the selection on the clipboard before it deletes it, and can be undone.
TEST_F(EditCommandsTest, CutPutsTheSelectionOnTheClipboardFirst)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("przedtem"));
    Load(Text(), "Ala [ma\r\n]kota");
    CutSelection();
    EXPECT_EQ(Picture(Text()), QStringLiteral("Ala |kota"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("ma\r\n"));
    ASSERT_EQ(Undo().ChangeCount(), 1);
    EXPECT_EQ(Undo().Changes(1).front().Kind, UndoKind::Delete);

    // Nothing selected: the clipboard keeps the last cut, nothing is deleted.
    CutSelection();
    EXPECT_EQ(clipboard->text(), QStringLiteral("ma\r\n"));
    EXPECT_EQ(Text().Text(), QStringLiteral("Ala kota"));

    UndoAll();
    EXPECT_EQ(Text().Text(), QStringLiteral("Ala ma\r\nkota"));

    // Copy, then paste somewhere else: the clipboard text arrives exactly.
    Load(Text(), "[Łódź]\r\n");
    CopySelectionToClipboard();
    Text().SetSelStart(Text().Length());
    PasteFromClipboard();
    EXPECT_EQ(Text().Text(), QStringLiteral("Łódź\r\nŁódź"));
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeText)
{
    Load(Text(), "ab|c\r\nd");
    SelectWholeText();
    EXPECT_EQ(Picture(Text()), QStringLiteral("[abc\r\nd]"));
    Load(Text(), "|");
    SelectWholeText();
    EXPECT_EQ(Text().SelLength(), 0);
}

// Case changes keep Polish letters right, leave the text selected, and are undone like any
// change; the change before them can still be undone too.
TEST_F(EditCommandsTest, CaseOfTheSelectionWithPolishLetters)
{
    struct Case
    {
        std::function<void()> command;
        QString before, after;
    };
    const std::vector<Case> cases = {
        {UpperCaseSelection, "x [zażółć gęślą jaźń] y", "x [ZAŻÓŁĆ GĘŚLĄ JAŹŃ] y"},
        {LowerCaseSelection, "x [ZAŻÓŁĆ <B>GĘŚLĄ</B> JAŹŃ] Y", "x [zażółć <b>gęślą</b> jaźń] Y"},
        {UpperCaseSelection, "[Straße]", "[STRAßE]"},
        {UpperCaseSelection, "ab|c", "ab|c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        Load(Text(), c.before);
        c.command();
        EXPECT_EQ(Picture(Text()), c.after);
        UndoAll();
        EXPECT_EQ(Picture(Text()).remove(u'[').remove(u']').remove(u'|'),
                  QString(c.before).remove(u'[').remove(u']').remove(u'|'));
    }

    Load(Text(), "ala|");
    InsertTag(QStringLiteral(" ma łódź"), QString());
    Text().SetSelStart(0);
    Text().SetSelLength(Text().Length());
    UpperCaseSelection();
    EXPECT_EQ(Text().Text(), QStringLiteral("ALA MA ŁÓDŹ"));
    Undo().DoUndo(&Text());
    Undo().DoUndo(&Text());
    EXPECT_EQ(Text().Text(), QStringLiteral("ala"));
}

TEST_F(EditCommandsTest, SelectedLinesBecomeAList)
{
    struct Case
    {
        std::function<void()> command;
        QString before, after;
    };
    const std::vector<Case> cases = {
        {SelectionToUL, "<P>\r\n[Home\r\n\r\nLinks]\r\n</P>", "<P>\r\n<UL>\r\n <LI>Home\r\n <LI>Links\r\n</UL>|\r\n</P>"},
        // The break after the last selected line stays behind the list.
        {SelectionToOL, "<P>\r\n[  jeden\r\n\tdwa\r\n]</P>", "<P>\r\n<OL>\r\n <LI>jeden\r\n <LI>\tdwa\r\n</OL>|\r\n</P>"},
        {SelectionToUL, "x[Jedna pozycja]y", "x<UL>\r\n <LI>Jedna pozycja\r\n</UL>|y"},
        {SelectionToUL, "a\n[b\nc]\n", "a\n<UL>\n <LI>b\n <LI>c\n</UL>|\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        Load(Text(), c.before);
        c.command();
        EXPECT_EQ(Picture(Text()), c.after);
        UndoAll();
        EXPECT_EQ(Text().Text(), QString(c.before).remove(u'[').remove(u']'));
    }
}

TEST_F(EditCommandsTest, AddressCompletionInsertsTheRestAndSelectsIt)
{
    orvtest::TempFolder program;
    orvtest::UseAsProgramDir(program, {});
    ASSERT_TRUE(program.Write("Listy/HREF.lst", "http://www.Orvanta.pl/Pomoc.html\r\n"));
    ASSERT_TRUE(program.Write("Listy/EMAIL.lst", "jan@poczta.pl\r\n"));

    struct Case
    {
        QString before, after;
    };
    const std::vector<Case> cases = {
        {"<A HREF=\"www.orv|\">", "<A HREF=\"www.orv[anta.pl/Pomoc.html]\">"},
        {"<A HREF=\"WWW.ORV|\">", "<A HREF=\"WWW.ORV[anta.pl/Pomoc.html]\">"},
        // Inside the word: the proposal goes behind the whole word.
        {"(ww|w.o) x", "(www.o[rvanta.pl/Pomoc.html]) x"},
        {"mailto:j|", "mailto:j[an@poczta.pl]"},
        {"napisz do j|", "napisz do j[an@poczta.pl]"},
        {"nic| ", "nic| "},
        {"abc |", "abc |"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        Load(Text(), c.before);
        CompleteAddressAtCaret();
        EXPECT_EQ(Picture(Text()), c.after);
        UndoAll();
        EXPECT_EQ(Text().Text(), QString(c.before).remove(u'|'));
    }

    // Typing replaces the proposal.
    Load(Text(), "www.orv|");
    CompleteAddressAtCaret();
    Text().SetSelText(QStringLiteral("x"));
    EXPECT_EQ(Text().Text(), QStringLiteral("www.orvx"));
}

TEST_F(EditCommandsTest, JumpToAnchorPutsTheCaretBehindTheTag)
{
    const QString page = QStringLiteral("<BODY>\r\n<A NAME=\"Góra\">x</A>\r\n<P>\r\n<A HREF=#dół>y</A><A NAME=dół>z</A>\r\n");
    Load(Text(), "[" + page + "]");
    JumpToAnchor(QStringLiteral("DÓŁ"));
    EXPECT_EQ(Text().SelLength(), 0);
    EXPECT_EQ(page.mid(Text().SelStart(), 1), QStringLiteral("z"));
    JumpToAnchor(QStringLiteral("góra"));
    EXPECT_EQ(page.mid(Text().SelStart(), 1), QStringLiteral("x"));
    // An unknown name leaves the caret where it is.
    JumpToAnchor(QStringLiteral("brak"));
    EXPECT_EQ(page.mid(Text().SelStart(), 1), QStringLiteral("x"));
}

// Without an editor window every command does nothing (and does not fail).
TEST_F(EditCommandsTest, NothingHappensWithoutAnEditorWindow)
{
    CurEditor = nullptr;
    CurText = nullptr;
    QGuiApplication::clipboard()->setText(QStringLiteral("schowek"));
    for (const auto &command : std::vector<std::function<void()>>{
             CopySelectionToClipboard, CutSelection, PasteFromClipboard, SelectWholeText, LowerCaseSelection,
             UpperCaseSelection, SelectionToUL, SelectionToOL, CompleteAddressAtCaret,
             [] { JumpToAnchor(QStringLiteral("x")); }})
        command();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("schowek"));
}

} // namespace
