/*
 * Tests the jump-to-label dialog. It should list the labels named in the page after BODY, move the
 * caret behind the chosen tag on Ok or double-click, leave it on Cancel, and open modally from its
 * command. The fixture loads one labelled page with a three-character selection, and each test
 * reads the caret position back from that same constant.
 */
#include "editor/JumpToLabelDialog.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The META NAME stands before BODY and must not be listed. The lowercase name of the INPUT still
// gives the label email.
const QString LabelledPage = QStringLiteral("<HTML><HEAD><META NAME=\"keywords\" CONTENT=\"x\"></HEAD>\r\n<BODY>\r\n"
                                    "<A NAME=top>Góra</A>\r\n<P><A NAME=\"intro\">Wstęp</A>\r\n"
                                    "<FORM><INPUT TYPE=text name=email></FORM>\r\n</BODY></HTML>");

class JumpToLabelDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // AtCaret reads from this constant, not from the control, so it holds only while the text
        // is unchanged.
        Text().SetText(LabelledPage);
        // A non-empty selection lets the tests see Ok drop it and Cancel keep its start.
        Text().SetSelStart(5);
        Text().SetSelLength(3);
    }

    // The text at the caret.
    QString AtCaret() { return LabelledPage.mid(Text().SelStart(), 5); }

    static QStringList Entries(const JumpToLabelDialog &dialog)
    {
        QStringList entries;
        for (int i = 0; i < dialog.Labels()->count(); ++i)
            entries << dialog.Labels()->itemText(i);
        return entries;
    }
};

TEST_F(JumpToLabelDialogTest, ListsTheLabelsAfterTheBody)
{
    JumpToLabelDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Skocz do etykiety"));
    EXPECT_EQ(Entries(dialog), QStringList({"top", "intro", "email"}));
    EXPECT_EQ(dialog.Labels()->currentIndex(), 0);
    EXPECT_TRUE(dialog.HelpButton()->isEnabled());

    // Without a BODY there are none.
    Text().SetText(QStringLiteral("<A NAME=top>x</A>"));
    // A dialog built after the text changes is expected to list labels from the new text.
    JumpToLabelDialog empty;
    EXPECT_TRUE(Entries(empty).isEmpty());
    // Ok then only drops the selection.
    Text().SetSelStart(2);
    Text().SetSelLength(3);
    empty.OkButton()->click();
    EXPECT_EQ(Text().SelStart(), 2);
    EXPECT_EQ(Text().SelLength(), 0);
    EXPECT_EQ(empty.result(), QDialog::Accepted);
}

TEST_F(JumpToLabelDialogTest, OkOrDoubleClickJumpsBehindTheTag)
{
    {
        JumpToLabelDialog dialog;
        dialog.Labels()->setCurrentIndex(1);
        dialog.OkButton()->click();
        EXPECT_EQ(AtCaret(), QStringLiteral("Wstęp"));
        EXPECT_EQ(Text().SelLength(), 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        JumpToLabelDialog dialog;
        dialog.show();
        dialog.Labels()->setCurrentIndex(2);
        // The double-click goes straight to the list and counts as accepting entry 2. That puts
        // the caret behind the INPUT tag, where "</FOR" starts.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), dialog.Labels()->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.Labels(), &click);
        EXPECT_EQ(AtCaret(), QStringLiteral("</FOR"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        const qsizetype before = Text().SelStart();
        JumpToLabelDialog dialog;
        dialog.Labels()->setCurrentIndex(0);
        dialog.CancelButton()->click();
        EXPECT_EQ(Text().SelStart(), before);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST_F(JumpToLabelDialogTest, TheCommandShowsItModally)
{
    bool driven = false;
    // A zero-delay timer fires once the modal loop of ShowJumpToLabel processes events. Setting
    // driven proves the dialog was found and worked.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<JumpToLabelDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        driven = true;
        dialog->Labels()->setCurrentIndex(0);
        dialog->OkButton()->click();
    });
    ShowJumpToLabel();
    EXPECT_TRUE(driven);
    EXPECT_EQ(AtCaret(), QStringLiteral("Góra<"));
}

} // namespace
