/*
 * Opens the BODY tag dialog modally in an editor window and checks the text the editor holds
 * afterwards. Colour and file choosers are answered from a queue filled through orvtest::Prompts,
 * and each chooser opened takes the next answer in the order queued. The cases cover several
 * things. A tag already in the builder's form is kept byte for byte, and unhandled attributes are
 * kept. Every way of closing without confirming changes nothing. A browsed picture is written as a
 * path relative to the document. A missing BODY is inserted behind the head as one undo step.
 */
#include "tags/BodyDialog.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

// Adds a caret position to the fixture's window builder and a helper that opens the dialog the way
// the toolbar does.
class BodyDialogTest : public orvtest::EditorWindowTest
{
protected:
    // The caret is set after the text is loaded. The insertion cases check that it stays with the
    // character it stood at.
    TEditor *WindowWith(const QString &text, qsizetype caret = 0)
    {
        TEditor *editor = EditorWindowTest::WindowWith(text);
        editor->EditedText->SetSelStart(caret);
        return editor;
    }

    // Shows the dialog as the toolbar button does and drives it while it is open; false when no
    // dialog was shown.
    static bool Drive(const std::function<void(BodyDialog &)> &drive)
    {
        return orvtest::DriveModal<BodyDialog>(ShowBodyDialog, drive);
    }

    // Command2 confirms the dialog. Command1 is one of the ways the cancel test closes it without
    // a change.
    static void Ok(BodyDialog &dialog) { dialog.Command2->click(); }
};

// The tag already matches the builder's form, so confirming it untouched must leave the text
// identical.
TEST_F(BodyDialogTest, ConfirmedUnchangedATagInTheBuildersFormStaysByteIdentical)
{
    const QString text = QStringLiteral("<html><head></head>\r\n<BODY BACKGROUND=\"tlo.gif\" BGPROPERTIES=\"FIXED\" "
                                        "BGCOLOR=\"#FFFFCC\" TEXT=\"#000000\" LINK=\"#0000FF\">x</BODY></html>");
    TEditor *editor = WindowWith(text);
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Drive([](BodyDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("<Body>"));
        EXPECT_EQ(dialog.background->text(), QStringLiteral("tlo.gif"));
        EXPECT_TRUE(dialog.watermark->isChecked());
        EXPECT_EQ(dialog.p[0]->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xCC));
        EXPECT_EQ(dialog.p[2]->palette().color(QPalette::Window), QColor(0, 0, 0xFF));
        Ok(dialog);
    }));
    EXPECT_EQ(editor->EditedText->Text(), text);
    // At most one undo step is allowed, so an identical rewrite may be recorded as one step or as
    // none.
    EXPECT_LE(editor->UNDO().ChangeCount(), steps + 1);
}

// The caret at 3 lies inside the leading comment, and "BODY" also appears in the comment and the
// title. The real lowercase tag must still be the one rewritten. Its quoted onload holding ">"
// must not end the tag early.
TEST_F(BodyDialogTest, AttributesTheDialogDoesNotHandleStayAndOneChangedFieldChangesOnlyItsAttribute)
{
    const QString text =
        QStringLiteral("<!-- BODY --><title>BODY</title><body class=\"main\" BGCOLOR=\"#FFFFFF\" onload=\"go(1>0)\">t</BODY>");
    TEditor *editor = WindowWith(text, 3);
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0x56));
    ASSERT_TRUE(Drive([](BodyDialog &dialog) {
        dialog.LinksColor->click();
        EXPECT_EQ(dialog.p[2]->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(dialog.kk[1]->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
        Ok(dialog);
    }));
    // The name is upper-cased and the known attributes come first in builder order. class and
    // onload follow exactly as they were written.
    const QString changed = QStringLiteral(
        "<!-- BODY --><title>BODY</title><BODY BGCOLOR=\"#FFFFFF\" LINK=\"#123456\" class=\"main\" onload=\"go(1>0)\">t</BODY>");
    EXPECT_EQ(editor->EditedText->Text(), changed);

    // Undo brings the old tag back in one step.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(editor->EditedText->Text(), text);
}

// The three ends are the Command1 button, the close box and Escape. Each one follows edits to two
// fields, and none of them may write anything.
TEST_F(BodyDialogTest, CancelTheCloseBoxAndACancelledChooserChangeNothing)
{
    const QString text = QStringLiteral("<body bgproperties=Fixed text=red>t</body>");
    TEditor *editor = WindowWith(text);
    const std::function<void(BodyDialog &)> ends[] = {
        [](BodyDialog &dialog) { dialog.Command1->click(); },
        [](BodyDialog &dialog) { dialog.close(); },
        [](BodyDialog &dialog) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &escape);
        },
    };
    for (const auto &end : ends) {
        ASSERT_TRUE(Drive([&](BodyDialog &dialog) {
            EXPECT_TRUE(dialog.watermark->isChecked()); // BGPROPERTIES in any case
            dialog.watermark->setChecked(false);
            dialog.background->setText(QStringLiteral("inne.gif"));
            end(dialog);
            EXPECT_FALSE(dialog.isVisible());
        }));
        EXPECT_EQ(editor->EditedText->Text(), text);
    }

    // A chooser cancelled on one button after a colour was chosen on another: only the chosen
    // colour is written.
    orvtest::Prompts().AnswerColor(QColor(0, 0x80, 0));
    orvtest::Prompts().AnswerColor(std::nullopt);
    ASSERT_TRUE(Drive([](BodyDialog &dialog) {
        dialog.VisitedLinks->click();
        dialog.ActiveLinks->click();
        Ok(dialog);
    }));
    // Only the start tag is rebuilt: text=red becomes TEXT="#FF0000" and the end tag stays in
    // lowercase.
    EXPECT_EQ(editor->EditedText->Text(),
              QStringLiteral("<BODY BGPROPERTIES=\"FIXED\" TEXT=\"#FF0000\" VLINK=\"#008000\">t</body>"));
}

// A press and release pair is sent to each panel, and each click opens a chooser that takes the
// next queued answer. The first answer becomes BGCOLOR and the second ALINK.
TEST_F(BodyDialogTest, ThePreviewPanelsOpenTheChooserOfTheirColour)
{
    TEditor *editor = WindowWith(QStringLiteral("<BODY>"));
    orvtest::Prompts().AnswerColor(QColor(0xFF, 0, 0));
    orvtest::Prompts().AnswerColor(QColor(0, 0, 0xFF));
    ASSERT_TRUE(Drive([](BodyDialog &dialog) {
        for (QWidget *panel : {static_cast<QWidget *>(dialog.tlo), static_cast<QWidget *>(dialog.kk[3])}) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(panel, &press);
            QApplication::sendEvent(panel, &release);
        }
        EXPECT_EQ(dialog.tlo->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
        Ok(dialog);
    }));
    // Both queued answers must have been used, which shows that each panel click opened a chooser.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<BODY BGCOLOR=\"#FF0000\" ALINK=\"#0000FF\">"));
}

// The chooser answers with a file in the test folder, and the field and the tag must both hold
// MakeRelativePath of it.
TEST_F(BodyDialogTest, TheBrowseButtonWritesThePicturePathRelativeToTheDocument)
{
    TEditor *editor = WindowWith(QStringLiteral("<body>"));
    const QString picture = File(QStringLiteral("tło.gif"));
    orvtest::Prompts().AnswerFile(picture);
    QString expected;
    ASSERT_TRUE(Drive([&](BodyDialog &dialog) {
        expected = MakeRelativePath(picture);
        dialog.Toolbar1->click();
        EXPECT_EQ(dialog.background->text(), expected);
        Ok(dialog);
    }));
    // A non-empty expected value shows the drive ran and produced a real path to compare against.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<BODY BACKGROUND=\"") + expected + QStringLiteral("\">"));
}

// A background picture whose name holds "&": the field shows it as it would be typed, and the
// BODY tag names that very file, as a browser reads it.
TEST_F(BodyDialogTest, ABackgroundNamedWithAmpersandsIsNamedByTheTag)
{
    TEditor *editor = WindowWith(QString());
    // Each pair gives a file name holding "&" and the form it is typed in the field. The field
    // shows the folder part unchanged followed by the typed form, while the tag's attribute holds
    // the relative path itself.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(name.toStdString());
        {
            QFile file(File(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Each name starts again from a bare body tag, so earlier iterations cannot leak into the
        // result.
        editor->EditedText->SetText(QStringLiteral("<body>"));
        orvtest::Prompts().AnswerFile(File(name));
        QString relative;
        ASSERT_TRUE(Drive([&](BodyDialog &dialog) {
            relative = MakeRelativePath(File(name));
            dialog.Toolbar1->click();
            ASSERT_TRUE(relative.endsWith(name));
            EXPECT_EQ(dialog.background->text(), relative.chopped(name.size()) + typed);
            Ok(dialog);
        }));
        EXPECT_EQ(orvtest::OnlyStartTag(editor->EditedText->Text(), QStringLiteral("body"), QStringLiteral("background"))
                      .Value(QStringLiteral("background")),
                  relative);
    }
}

// The inserted block is "<BODY>", a break, "</BODY>" and a break, which is 17 characters with
// "\r\n". A caret at 23 moves to 40, and a caret at 2, before the insertion point, stays. An
// existing lowercase body is replaced in place, and the caret at 0 lands at 20, just behind the
// new 6-character tag that starts at 14. In "<html>\nx" the 15-character block goes in at 7, so
// the caret at 8 moves to 23.
TEST_F(BodyDialogTest, WithoutABodyTagANewElementGoesBehindTheHeadAsOneUndoStep)
{
    const struct
    {
        const char *text;
        qsizetype caret;
        const char *result;
        qsizetype caretAfter;
    } cases[] = {
        // The caret stays with the character it stood at.
        {"<HTML><HEAD></HEAD>\r\n<P>x", 23, "<HTML><HEAD></HEAD>\r\n<BODY>\r\n</BODY>\r\n<P>x", 40},
        {"<HTML><HEAD></HEAD>\r\n<P>x", 2, "<HTML><HEAD></HEAD>\r\n<BODY>\r\n</BODY>\r\n<P>x", 2},
        // A body written in lower case is a body: no second one.
        {"<head></head>\n<body>x</body>", 0, "<head></head>\n<BODY>x</body>", 20},
        {"<html>\nx", 8, "<html>\n<BODY>\n</BODY>\nx", 23},
        {"x", 0, "x<BODY>\r\n</BODY>\r\n", 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        TEditor *editor = WindowWith(text, c.caret);
        ASSERT_TRUE(Drive(Ok));
        EXPECT_EQ(editor->EditedText->Text(), QString::fromUtf8(c.result));
        EXPECT_EQ(editor->EditedText->SelStart(), c.caretAfter);
        // A single undo must restore the original text.
        editor->UNDO().DoUndo(editor->EditedText);
        EXPECT_EQ(editor->EditedText->Text(), text);
        // The window is discarded so the next case starts with a fresh editor.
        Discard(editor);
    }
}

// With no current editor or text, Drive must report that no dialog was shown.
TEST_F(BodyDialogTest, WithoutAnEditorWindowNoDialogOpens)
{
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(Drive(Ok));
}
