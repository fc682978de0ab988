/*
 * Drives the FRAMESET, FRAME and IFRAME dialogs through their modal loops and checks the text each
 * one leaves in the current editor window. DriveModal and Edit open a dialog, run a step on it
 * once it shows, and return a flag that each test expects to be true; the step closes the dialog
 * with Ok, Cancel, Escape or CloseBox. New tags go in through the Show… functions, at the caret or
 * around a selection. Existing tags are rewritten through the Edit…Tag functions, given a position
 * inside the tag. Results are checked against the document text, the undo change count and, for
 * picked files, how a browser reads the tag. CurText->SetText resets the document between cases
 * while the same window stays open.
 */
#include "tags/FrameDialogs.h"
#include "tags/TagEditors.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"
#include "tags/TagEditing.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using orvtest::DriveModal;
using orvtest::WhenShown;

// The user picks item `index` of a drop-down list.
void Pick(QComboBox *list, int index)
{
    // setCurrentIndex alone does not emit activated, because Qt emits it only for a user's choice.
    // Emitting it by hand runs whatever the dialog connected to activated, as a real pick would.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

using Editor = void (*)(QString &, qsizetype &);

} // namespace

// Every step here closes its dialog itself: one left open is a failure.
class FrameDialogsTest : public orvtest::DocumentWindowTest
{
protected:
    // A member of the fixture, so it lives from set-up to tear-down and covers every step of each
    // test.
    const orvtest::StepsCloseDialogs m_stepsClose;
};

TEST_F(FrameDialogsTest, TheDialogsAsTheyLoad)
{
    // The list file has two lines, and those two lines are what the src lists of the FRAME and
    // IFRAME dialogs later count as 2 items.
    m_program.Write(QStringLiteral("Listy/HREF.lst"), "strona.htm\r\nmenu.html\r\n");
    WindowWith(QString());
    EXPECT_TRUE(DriveModal<FrameSetDialog>(ShowFrameSetDialog, [](FrameSetDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zarys ramek <FRAMESET>"));
        EXPECT_EQ(d.findChild<QGroupBox *>(QStringLiteral("SSFrame1"))->title(), QStringLiteral("Opis"));
        EXPECT_EQ(d.rows->text(), QStringLiteral("*"));
        EXPECT_EQ(d.cols->text(), QStringLiteral("*"));
        EXPECT_EQ(d.border->count(), 3);
        // No FRAMEBORDER choice is made on load, which is why the default FRAMESET written later
        // has no FRAMEBORDER attribute.
        EXPECT_EQ(d.border->currentIndex(), -1);
        EXPECT_EQ(d.spacing->text(), QStringLiteral("0"));
        // The two-character limit applies to typing only: WhatTheUserSetsIsWritten shows that a
        // spacing of "120" read from a tag is displayed whole.
        EXPECT_EQ(d.spacing->maxLength(), 2);
        EXPECT_EQ(d.lnBorder->text(), QString());
        EXPECT_EQ(d.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("&Anuluj"));
        Cancel(d);
    }));
    EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [](FrameDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nowa ramka"));
        EXPECT_EQ(d.src->count(), 2);
        EXPECT_EQ(d.src->currentText(), QString());
        EXPECT_EQ(d.framespacing->text(), QStringLiteral("0"));
        EXPECT_EQ(d.scrolling->currentText(), QStringLiteral("Nie"));
        EXPECT_EQ(d.FrameBorder->text(), QStringLiteral("Rozdziel ramki linią"));
        EXPECT_EQ(d.noresize->text(), QStringLiteral("Nie zmieniaj rozmiaru ramki"));
        EXPECT_FALSE(d.FrameBorder->isChecked());
        EXPECT_FALSE(d.noresize->isChecked());
        Cancel(d);
    }));
    EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [](IFrameDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pływająca ramka"));
        EXPECT_EQ(d.src->count(), 2);
        // The IFRAME scroll list opens on item 2, the same item that writes SCROLLING="NO" when
        // the dialog is confirmed unchanged.
        EXPECT_EQ(d.scrolling->currentIndex(), 2);
        EXPECT_EQ(d.Align->count(), 6);
        EXPECT_EQ(d.Align->itemText(2), QStringLiteral("Na środku"));
        EXPECT_EQ(d.Align->currentIndex(), -1);
        EXPECT_EQ(d.FrameBorder->text(), QStringLiteral("Otocz ramkę linią"));
        Cancel(d);
    }));
    // Every step above cancels, so the empty document must stay empty.
    EXPECT_EQ(Text(), QString());
}

TEST_F(FrameDialogsTest, InsertingFrameSetsFramesAndInlineFrames)
{
    WindowWith(QString());
    // With untouched fields both COLS and ROWS are written as "*", and the closing tag follows on
    // its own line after CRLF.
    EXPECT_TRUE(DriveModal<FrameSetDialog>(ShowFrameSetDialog, [](FrameSetDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("<FRAMESET COLS=\"*\" ROWS=\"*\">\r\n</FRAMESET>"));

    CurText->SetText(QString());
    EXPECT_TRUE(DriveModal<FrameSetDialog>(ShowFrameSetDialog, [](FrameSetDialog &d) {
        d.cols->setText(QStringLiteral("30%,70%"));
        d.rows->clear();
        // Item 2 writes FRAMEBORDER="NO". The cleared rows field drops ROWS, and the attributes
        // come out in the order COLS, FRAMEBORDER, FRAMESPACING, BORDER.
        Pick(d.border, 2);
        d.spacing->setText(QStringLiteral("5"));
        d.lnBorder->setText(QStringLiteral("2"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<FRAMESET COLS=\"30%,70%\" FRAMEBORDER=\"NO\" FRAMESPACING=\"5\" BORDER=\"2\">\r\n"
                                     "</FRAMESET>"));

    // FRAME has no closing tag: with the caret at 1 in "ab", the tag plus CRLF lands between the
    // two letters.
    CurText->SetText(QStringLiteral("ab"));
    CurText->SetSelStart(1);
    EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [](FrameDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("a<FRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\">\r\nb"));

    CurText->SetText(QString());
    EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [](FrameDialog &d) {
        d.src->setEditText(QStringLiteral("menu.html"));
        // Ticking the box turns the default NO into YES, and NORESIZE is placed right after SRC.
        // The typed spacing of 3 is written, while the spacing of 0 in the previous case was left
        // out.
        d.FrameBorder->click();
        d.noresize->click();
        d.framespacing->setText(QStringLiteral("3"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<FRAME SRC=\"menu.html\" NORESIZE FRAMEBORDER=\"YES\" FRAMESPACING=\"3\" "
                                     "SCROLLING=\"NO\">\r\n"));

    // Around the selection.
    CurText->SetText(QStringLiteral("[x]"));
    CurText->SetSelStart(1);
    // Selecting the "x" makes the IFRAME wrap it: the open tag, CRLF, then "x", then </IFRAME>.
    CurText->SetSelLength(1);
    EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [](IFrameDialog &d) {
        d.src->setEditText(QStringLiteral("menu.html"));
        d.Width_->setText(QStringLiteral("200"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("[<IFRAME SRC=\"menu.html\" WIDTH=\"200\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\">\r\n"
                                     "x</IFRAME>]"));

    CurText->SetText(QString());
    EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [](IFrameDialog &d) {
        // Item 5 of the alignment list writes ALIGN="RIGHT" as the last attribute.
        Pick(d.Align, 5);
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<IFRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"NO\" ALIGN=\"RIGHT\">\r\n</IFRAME>"));
}

// A frame set or inline frame put around a selection goes away with one undo.
TEST_F(FrameDialogsTest, AnInsertedPairIsOneUndoStep)
{
    TEditor *window = WindowWith(QStringLiteral("[x]"));
    // The same check runs once for a FRAMESET and once for an IFRAME, both of which come as a pair
    // of tags around the selection.
    for (bool frameSet : {true, false}) {
        // The text and selection are reset each pass because the previous undo only restores text.
        CurText->SetText(QStringLiteral("[x]"));
        CurText->SetSelStart(1);
        CurText->SetSelLength(1);
        // The count is taken after the reset, so only the dialog's own change is measured.
        const int steps = window->UNDO().ChangeCount();
        if (frameSet)
            EXPECT_TRUE(DriveModal<FrameSetDialog>(ShowFrameSetDialog, [](FrameSetDialog &d) { Ok(d); }));
        else
            EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [](IFrameDialog &d) { Ok(d); }));
        EXPECT_EQ(window->UNDO().ChangeCount(), steps + 1) << frameSet;
        window->UNDO().DoUndo(window->EditedText);
        EXPECT_EQ(Text(), QStringLiteral("[x]")) << frameSet;
    }
}

TEST_F(FrameDialogsTest, ATagConfirmedAtOnce)
{
    // One row per tag: the function to call, which dialog it opens, the tag in the document, and
    // what must replace it.
    struct Case
    {
        Editor editor;
        // Chooses which dialog type the Edit template is driven with in the loop below.
        int dialog;   // 0 FRAMESET, 1 FRAME, 2 IFRAME
        const char *tag;
        const char *rewritten;
    };
    const Case cases[] = {
        // Attributes the dialog does not handle stay; BORDER 0 is dropped.
        {EditFramesetTag, 0, "<frameset rows=\"50%,50%\" border=0 frameborder=no onload=\"f()\">",
         "<FRAMESET ROWS=\"50%,50%\" FRAMEBORDER=\"NO\" onload=\"f()\">"},
        // A BORDER without a value stays set.
        {EditFramesetTag, 0, "<FRAMESET BORDER COLS=\"*\">", "<FRAMESET COLS=\"*\" BORDER>"},
        // A spacing of three digits comes back whole.
        {EditFramesetTag, 0, "<FRAMESET FRAMESPACING=\"120\">", "<FRAMESET FRAMESPACING=\"120\">"},
        {EditFramesetTag, 0, "<FRAMESET COLS=\"30%,70%\" FRAMEBORDER=\"NO\" FRAMESPACING=\"5\" BORDER=\"2\">",
         "<FRAMESET COLS=\"30%,70%\" FRAMEBORDER=\"NO\" FRAMESPACING=\"5\" BORDER=\"2\">"},
        // No FRAMEBORDER or SCROLLING the tag did not have, and no line break behind it.
        {EditFrameTag, 1, "<frame src=\"a.htm\" name=\"main\" noresize>", "<FRAME SRC=\"a.htm\" NAME=\"main\" NORESIZE>"},
        {EditFrameTag, 1, "<frame src=a.htm noresize=\"noresize\" frameborder=1 scrolling=maybe class=x>",
         "<FRAME SRC=\"a.htm\" NORESIZE frameborder=1 scrolling=maybe class=x>"},
        {EditFrameTag, 1, "<FRAME SRC=\"menu.html\" NORESIZE FRAMEBORDER=\"YES\" FRAMESPACING=\"3\" SCROLLING=\"NO\">",
         "<FRAME SRC=\"menu.html\" NORESIZE FRAMEBORDER=\"YES\" FRAMESPACING=\"3\" SCROLLING=\"NO\">"},
        {EditFrameTag, 1, "<frame>", "<FRAME SRC=\"\">"},
        {EditIFrameTag, 2, "<iframe src=\"a.htm\" width=100% height=200>",
         "<IFRAME SRC=\"a.htm\" HEIGHT=\"200\" WIDTH=\"100%\">"},
        {EditIFrameTag, 2, "<iframe src=\"a.htm\" align=Middle scrolling=auto frameborder=yes>",
         "<IFRAME SRC=\"a.htm\" FRAMEBORDER=\"YES\" SCROLLING=\"AUTO\" ALIGN=\"MIDDLE\">"},
        // An alignment the list does not offer stays as written.
        {EditIFrameTag, 2, "<iframe src=\"a.htm\" align=absmiddle style=\"a>b\">",
         "<IFRAME SRC=\"a.htm\" align=absmiddle style=\"a>b\">"},
    };
    // Each tag sits between "ab\r\n" and "\r\ntekst</X>". The prefix is 4 characters, so position
    // 5 is the first letter of the tag name, inside the tag.
    for (const Case &c : cases) {
        const QString before = QStringLiteral("ab\r\n");
        const QString after = QStringLiteral("\r\ntekst</X>");
        // A fresh window per case; Discard closes it at the end of the pass, so no case sees
        // another's text.
        TEditor *window = WindowWith(before + QString::fromUtf8(c.tag) + after);
        bool driven = false;
        if (c.dialog == 0)
            driven = Edit<FrameSetDialog>(c.editor, 5, [](FrameSetDialog &d) { Ok(d); });
        else if (c.dialog == 1)
            driven = Edit<FrameDialog>(c.editor, 5, [](FrameDialog &d) { Ok(d); });
        else
            driven = Edit<IFrameDialog>(c.editor, 5, [](IFrameDialog &d) { Ok(d); });
        EXPECT_TRUE(driven) << c.tag;
        // Only the tag itself changes. The surrounding text stays, and no CRLF is added behind the
        // rewritten tag.
        EXPECT_EQ(Text(), before + QString::fromUtf8(c.rewritten) + after) << c.tag;
        Discard(window);
    }
}

TEST_F(FrameDialogsTest, WhatTheUserSetsIsWritten)
{
    // frameborder=1 and scrolling=maybe are values the controls cannot show as such; the
    // expectations below show how the dialog loads them.
    WindowWith(QStringLiteral("<frame src=a.htm frameborder=1 scrolling=maybe>"));
    EXPECT_TRUE(Edit<FrameDialog>(EditFrameTag, 1, [](FrameDialog &d) {
        EXPECT_EQ(d.src->currentText(), QStringLiteral("a.htm"));
        EXPECT_TRUE(d.FrameBorder->isChecked());
        // "maybe" matches no scroll item, so the list is empty; "1" still shows as a ticked border
        // box.
        EXPECT_EQ(d.scrolling->currentIndex(), -1);
        d.FrameBorder->click();
        Pick(d.scrolling, 1);
        d.marginwidth->setText(QStringLiteral("10px"));
        Ok(d);
    }));
    // Values the user sets replace the unshowable ones: the unticked box writes NO, item 1 writes
    // YES, and frameborder=1 and scrolling=maybe are gone.
    EXPECT_EQ(Text(), QStringLiteral("<FRAME SRC=\"a.htm\" MARGINWIDTH=\"10px\" FRAMEBORDER=\"NO\" SCROLLING=\"YES\">"));

    // A box ticked on a tag without FRAMEBORDER writes it.
    CurText->SetText(QStringLiteral("<iframe src=a.htm align=center>x</iframe>"));
    // Position 1 is inside <iframe. Only the open tag is rewritten; the "x" and the lower-case
    // </iframe> stay untouched.
    EXPECT_TRUE(Edit<IFrameDialog>(EditIFrameTag, 1, [](IFrameDialog &d) {
        // "center" is not one of the list's alignments, so nothing is selected.
        EXPECT_EQ(d.Align->currentIndex(), -1);
        d.FrameBorder->click();
        Pick(d.Align, 4);
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<IFRAME SRC=\"a.htm\" FRAMEBORDER=\"YES\" ALIGN=\"LEFT\">x</iframe>"));

    // Picking the empty alignment takes the one the list could not show away.
    CurText->SetText(QStringLiteral("<iframe align=absmiddle>"));
    // The source was empty in the tag, so the rewrite still writes SRC="".
    EXPECT_TRUE(Edit<IFrameDialog>(EditIFrameTag, 1, [](IFrameDialog &d) {
        Pick(d.Align, 0);
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<IFRAME SRC=\"\">"));

    // A width typed over a BORDER without a value replaces it; a spacing read is shown whole.
    CurText->SetText(QStringLiteral("<frameset border framespacing=120 frameborder=1>"));
    // frameborder=1 leaves the border list unselected, and the valueless BORDER is replaced by the
    // typed width of 3.
    EXPECT_TRUE(Edit<FrameSetDialog>(EditFramesetTag, 1, [](FrameSetDialog &d) {
        EXPECT_EQ(d.spacing->text(), QStringLiteral("120"));
        EXPECT_EQ(d.border->currentIndex(), -1);
        d.lnBorder->setText(QStringLiteral("3"));
        Pick(d.border, 1);
        Ok(d);
    }));
    // Item 1 of the border list writes FRAMEBORDER="YES", followed by FRAMESPACING and BORDER in
    // the builder's fixed order.
    EXPECT_EQ(Text(), QStringLiteral("<FRAMESET FRAMEBORDER=\"YES\" FRAMESPACING=\"120\" BORDER=\"3\">"));
}

TEST_F(FrameDialogsTest, RewritingAFrameTwiceAddsNoLineBreaks)
{
    // "<frameset>\r\n" is 12 characters, so position 13 passed below is inside the FRAME tag.
    WindowWith(QStringLiteral("<frameset>\r\n<frame src=\"a.htm\">\r\n</frameset>"));
    // Confirming twice must not pile up CRLFs behind the tag, because each rewrite adds none.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Edit<FrameDialog>(EditFrameTag, 13, [](FrameDialog &d) { Ok(d); }));
    EXPECT_EQ(Text(), QStringLiteral("<frameset>\r\n<FRAME SRC=\"a.htm\">\r\n</frameset>"));
}

TEST_F(FrameDialogsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    // Positions used below: the FRAME tag starts at 19, so 20 is inside it, and the IFRAME starts
    // at 49, so 50 is inside it.
    const QString document = QStringLiteral("<frameset rows=*>\r\n<frame src=a.htm>\r\n</frameset><iframe>x</iframe>");
    TEditor *window = WindowWith(document);
    const int steps = window->UNDO().ChangeCount();
    // Each of the three ways of closing without Ok is tried on every dialog, for both editing and
    // inserting.
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(Edit<FrameSetDialog>(EditFramesetTag, 1, [&](FrameSetDialog &d) {
            d.rows->setText(QStringLiteral("50%,50%"));
            way(d);
        }));
        // A cancelled FRAMESET edit leaves "-1" in DialogValue.
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        EXPECT_TRUE(Edit<FrameDialog>(EditFrameTag, 20, [&](FrameDialog &d) {
            d.src->setEditText(QStringLiteral("inna.htm"));
            way(d);
        }));
        EXPECT_TRUE(Edit<IFrameDialog>(EditIFrameTag, 50, [&](IFrameDialog &d) {
            d.Width_->setText(QStringLiteral("100"));
            way(d);
        }));
        EXPECT_TRUE(DriveModal<FrameSetDialog>(ShowFrameSetDialog, [&](FrameSetDialog &d) { way(d); }));
        EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [&](FrameDialog &d) { way(d); }));
        EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [&](IFrameDialog &d) { way(d); }));
        // Fields were changed before each close, yet neither the text nor the undo history may
        // change.
        EXPECT_EQ(Text(), document);
        EXPECT_EQ(window->UNDO().ChangeCount(), steps);
    }
}

TEST_F(FrameDialogsTest, EachRewriteIsOneUndoStep)
{
    // The FRAMESET starts at 0, the FRAME at 17 and the IFRAME at 45, so positions 1, 18 and 46
    // each fall inside one tag.
    const QString document = QStringLiteral("<frameset cols=*><frame src=a.htm></frameset><iframe src=b.htm>x</iframe>");
    TEditor *window = WindowWith(document);
    const Editor editors[] = {EditFramesetTag, EditFrameTag, EditIFrameTag};
    const qsizetype places[] = {1, 18, 46};
    for (int i = 0; i < 3; ++i) {
        bool driven = false;
        if (i == 0)
            driven = Edit<FrameSetDialog>(editors[i], places[i], [](FrameSetDialog &d) { Ok(d); });
        else if (i == 1)
            driven = Edit<FrameDialog>(editors[i], places[i], [](FrameDialog &d) { Ok(d); });
        else
            driven = Edit<IFrameDialog>(editors[i], places[i], [](IFrameDialog &d) { Ok(d); });
        EXPECT_TRUE(driven) << i;
        // The rewrite upper-cases names and quotes values, so the text must differ; one undo must
        // then bring back the original exactly.
        EXPECT_NE(Text(), document) << i;
        window->UNDO().DoUndo(window->EditedText);
        EXPECT_EQ(Text(), document) << i;
    }
}

TEST_F(FrameDialogsTest, ACancelledPickChangesNothing)
{
    WindowWith(QStringLiteral("<frame src=\"a.htm\">"));
    // An empty answer plays a cancelled file prompt for the browse button Toolbar1.
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_TRUE(Edit<FrameDialog>(EditFrameTag, 1, [](FrameDialog &d) {
        d.Toolbar1->click();
        // A cancelled pick leaves the source field as it was.
        EXPECT_EQ(d.src->currentText(), QStringLiteral("a.htm"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<FRAME SRC=\"a.htm\">"));

    CurText->SetText(QString());
    orvtest::Prompts().AnswerFile(QString());
    // The same rule holds for a value just typed into the IFRAME field.
    EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [](IFrameDialog &d) {
        d.src->setEditText(QStringLiteral("b.htm"));
        d.Toolbar1->click();
        EXPECT_EQ(d.src->currentText(), QStringLiteral("b.htm"));
        Cancel(d);
    }));

    // A page picked goes into the field.
    const QString page = m_program.File(QStringLiteral("strona.html"));
    m_program.Write(QStringLiteral("strona.html"), "<html></html>");
    orvtest::Prompts().AnswerFile(page);
    EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [](FrameDialog &d) {
        d.Toolbar1->click();
        // Only the end of the field is checked, because the folder part depends on where the
        // test's program folder lies.
        EXPECT_TRUE(d.src->currentText().endsWith(QStringLiteral("strona.html"))) << d.src->currentText().toStdString();
        Cancel(d);
    }));
    // Each queued answer was used, so each click asked exactly once.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// A picked page whose name holds "&": the source shows it as it would be typed, and the frame
// names that very file, as a browser reads it.
TEST_F(FrameDialogsTest, APickedPageWithAmpersandsIsNamedByTheFrame)
{
    WindowWith(QString());
    // Each entry pairs a file name holding "&" with the form the field shows it in.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".html"))) {
        SCOPED_TRACE(name.toStdString());
        m_program.Write(name, "<html></html>");
        CurText->SetText(QString());
        orvtest::Prompts().AnswerFile(m_program.File(name));
        EXPECT_TRUE(DriveModal<FrameDialog>(ShowFrameTagDialog, [&](FrameDialog &d) {
            d.Toolbar1->click();
            EXPECT_TRUE(d.src->currentText().endsWith(u'/' + typed)) << d.src->currentText().toStdString();
            Ok(d);
        }));
        // A space is appended after the FRAME; the IFRAME then goes into the same document, which
        // is why two tags are read back.
        CurText->SetText(CurText->Text() + u' ');
        orvtest::Prompts().AnswerFile(m_program.File(name));
        EXPECT_TRUE(DriveModal<IFrameDialog>(ShowIFrameDialog, [&](IFrameDialog &d) {
            d.Toolbar1->click();
            EXPECT_TRUE(d.src->currentText().endsWith(u'/' + typed)) << d.src->currentText().toStdString();
            Ok(d);
        }));
        // The text is parsed as a browser would. The src of both tags must end in the real file
        // name, not the form the field shows.
        const QList<orvtest::ReadTag> frames = orvtest::StartTagsAsBrowserReadsThem(Text());
        ASSERT_EQ(frames.size(), 2) << Text().toStdString();
        for (const orvtest::ReadTag &frame : frames)
            EXPECT_TRUE(frame.Value(QStringLiteral("src")).value_or(QString()).endsWith(u'/' + name)) << Text().toStdString();
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(FrameDialogsTest, TheContextMenuReachesTheEditors)
{
    // Registers the tag editors by caption; ClearTagEditors at the end removes them again so later
    // tests find none.
    InstallTagEditors();
    for (const char *caption : {"<FRAMESET>", "<FRAME>", "<IFRAME>"})
        EXPECT_TRUE(HasTagEditor(QString::fromUtf8(caption))) << caption;

    WindowWith(QStringLiteral("<iframe src=a.htm width=5>"));
    // CurrentTag and CurrentTagPos set up what the context menu would see. The tag text has no
    // closing ">", and position 1 is inside it.
    CurrentTag = QStringLiteral("<iframe src=a.htm width=5");
    CurrentTagPos = 1;
    bool driven = false;
    // The dialog opens from EditTagWithCaption rather than DriveModal, so the step is queued for
    // when it shows and sets driven.
    WhenShown<IFrameDialog>([](IFrameDialog &d) {
        d.Width_->setText(QStringLiteral("50%"));
        Ok(d);
    }, &driven);
    EXPECT_TRUE(EditTagWithCaption(QStringLiteral("<IFRAME>")));
    EXPECT_TRUE(driven);
    // The typed width replaces width=5, and SRC gains quotes.
    EXPECT_EQ(Text(), QStringLiteral("<IFRAME SRC=\"a.htm\" WIDTH=\"50%\">"));
    ClearTagEditors();
}

TEST_F(FrameDialogsTest, NothingWithoutAnEditorWindow)
{
    // No WindowWith here, so there is no editor window.
    bool driven = false;
    WhenShown<FrameDialog>([](FrameDialog &d) { Ok(d); }, &driven);
    ShowFrameTagDialog();
    // Lets the queued step run if any dialog had opened; driven staying false shows none did.
    QCoreApplication::processEvents();
    EXPECT_FALSE(driven);
}
