/*
 * Tests that drive the table, row and cell dialogs modally through the active editor window. Each
 * is run both for inserting a new tag around the selection and for editing an existing tag picked
 * by position. Each test sets the text and selection, then opens a dialog through DriveModal with
 * a callback that checks and sets its fields and presses a button. It then compares the resulting
 * text, the undo count and the status panel. Colour and file choosers are answered ahead of time
 * through Prompts, and tests check that every queued answer was used.
 */
#include "tags/TableCellDialog.h"
#include "tags/TableDialog.h"
#include "tags/TableRowDialog.h"
#include "tags/TagEditors.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"

#include "DialogButtons.h"
#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Reads the Window role of the swatch's palette, which is the colour the box shows. Tests compare
// it with colours parsed from a tag or returned by the chooser.
QColor SwatchColor(const TableColorBox *box)
{
    return box->Swatch->palette().color(QPalette::Window);
}

} // namespace

class TableDialogsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The base setup runs first so the editor window exists. Clearing before installing means each
    // test starts from exactly the tag editors installed here, whatever an earlier test left
    // behind.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ClearTagEditors();
        InstallTagEditors();
    }

    // Empties the tag editor registry before the base teardown, so the next test starts without
    // these registrations.
    void TearDown() override
    {
        ClearTagEditors();
        ActiveEditorWindowTest::TearDown();
    }

    // The selection start is a 0-based offset. For example, "ab" with start 1 and length 1 selects
    // "b", which the table insert then wraps as "a<TABLE ...>b</TABLE>".
    void SetDocument(const QString &text, qsizetype selStart = 0, qsizetype selLength = 0)
    {
        Text().SetText(text);
        Text().SetSelStart(selStart);
        Text().SetSelLength(selLength);
    }

    QString Document() { return Text().Text(); }

    // Right-click "Edytuj znacznik..." on the tag whose "<" stands at the 1-based `pos`, with the
    // dialog of type Dialog driven by `drive`; false when that dialog was not shown.
    template <class Dialog>
    bool EditAt(const QString &caption, qsizetype pos, const std::function<void(Dialog &)> &drive)
    {
        const QString all = Document();
        // CurrentTag takes the text from the "<" at 1-based pos up to, but not including, the next
        // ">". For example, pos 1 in "<td bgcolor=lime>" gives mid(0, 16), which is "<td
        // bgcolor=lime".
        CurrentTag = all.mid(pos - 1, all.indexOf(u'>', pos - 1) - (pos - 1));
        CurrentTagPos = pos;
        // The caption must be accepted by EditTagWithCaption. DriveModal reports whether a Dialog
        // of the given type appeared and ran drive on it.
        return orvtest::DriveModal<Dialog>([&] { EXPECT_TRUE(EditTagWithCaption(caption)); }, drive);
    }
};

TEST_F(TableDialogsTest, InsertingATableWrapsTheSelectionAsOneUndoStep)
{
    SetDocument(QStringLiteral("ab"), 1, 1);
    // The count is taken before inserting so that, after one undo, an unchanged count shows that
    // the insert was a single step.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(orvtest::DriveModal<TableDialog>(ShowTableDialog, [](TableDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tabela"));
        // As it opens.
        EXPECT_EQ(d.Border->text(), QStringLiteral("0"));
        EXPECT_EQ(d.Align->currentIndex(), 0);
        EXPECT_EQ(d.Align->currentText(), QString());
        EXPECT_EQ(d.Align->count(), 8);
        EXPECT_EQ(d.Align->itemText(4), QStringLiteral("Na środku"));
        EXPECT_EQ(d.valign->count(), 3);
        EXPECT_FALSE(d.backColor->Box->isChecked());
        // Fields are set in an order different from the one they are written in. The tag always
        // comes out as BORDER, WIDTH, ALIGN, CELLPADDING, with only BORDER unquoted.
        d.Border->setText(QStringLiteral("1"));
        d.Width_->setText(QStringLiteral("100%"));
        d.Align->setCurrentIndex(4);
        d.cellpadding->setText(QStringLiteral("4"));
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("a<TABLE BORDER=1 WIDTH=\"100%\" ALIGN=\"CENTER\" CELLPADDING=\"4\">b</TABLE>"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Document(), QStringLiteral("ab"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
}

TEST_F(TableDialogsTest, InsertingRowsAndCells)
{
    SetDocument(QStringLiteral("x"), 0, 1);
    ASSERT_TRUE(orvtest::DriveModal<TableRowDialog>(ShowTableRowDialog, [](TableRowDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Wiersz tabeli"));
        EXPECT_EQ(d.SSFrame1->title(), QStringLiteral("Wyrównanie"));
        // In the row dialog valign index 3 writes BOTTOM, while the same index in the cell dialog
        // below writes MIDDLE. The lists do not share their entries.
        d.valign->setCurrentIndex(3);
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TR VALIGN=\"BOTTOM\">x</TR>"));

    SetDocument(QStringLiteral("x"), 0, 1);
    // ShowTableCellDialog(true) shows the TBCELL frame and writes TD, while false shows TBHEADER
    // and writes TH. Only cell inserts end with "\r\n".
    ASSERT_TRUE(orvtest::DriveModal<TableCellDialog>([] { ShowTableCellDialog(true); }, [](TableCellDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Komórka tabeli"));
        EXPECT_FALSE(d.TBCELL->isHidden());
        EXPECT_TRUE(d.TBHEADER->isHidden());
        d.Align->setCurrentIndex(3);
        d.rowspawn->setText(QStringLiteral("2"));
        d.szer->setText(QStringLiteral("50%"));
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TD ALIGN=\"RIGHT\" WIDTH=\"50%\" ROWSPAN=\"2\">x</TD>\r\n"));

    SetDocument(QString());
    ASSERT_TRUE(orvtest::DriveModal<TableCellDialog>([] { ShowTableCellDialog(false); }, [](TableCellDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nagłówek tabeli "));
        EXPECT_TRUE(d.TBCELL->isHidden());
        EXPECT_FALSE(d.TBHEADER->isHidden());
        d.valign->setCurrentIndex(3);   // "Na środku"
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TH VALIGN=\"MIDDLE\"></TH>\r\n"));
}

TEST_F(TableDialogsTest, EditingATagShowsItsValuesAndKeepsWhatTheDialogDoesNotHandle)
{
    // The onclick value holds a quoted ">", and class, onclick and id are attributes none of the
    // dialogs handle. The checks below show that they come back unchanged after the rebuilt
    // attributes.
    const QString table = QStringLiteral("<table border=1 class=\"t\" width=50% bgcolor=\"#FF0000\" onclick=\"a>b\">");
    SetDocument(table + QStringLiteral("<tr align=Center valign=MIDDLE bgcolor=silver id=r>"
                                       "<td align=left valign=top bgcolor=#ff0000 nowrap class=c>x</td>"
                                       "<th valign=center>y</th></tr></table>"));
    ASSERT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [](TableDialog &d) {
        EXPECT_EQ(d.Border->text(), QStringLiteral("1"));
        EXPECT_EQ(d.Width_->text(), QStringLiteral("50%"));
        EXPECT_TRUE(d.backColor->Box->isChecked());
        EXPECT_EQ(SwatchColor(d.backColor), QColor(255, 0, 0));
        Ok(d);
    }));
    // The rebuilt attributes are uppercase and in the dialog's fixed order, with bgcolor
    // normalised to "#FF0000". The unhandled class and onclick follow in their original spelling.
    const QString newTable = QStringLiteral("<TABLE BORDER=1 WIDTH=\"50%\" BGCOLOR=\"#FF0000\" class=\"t\" onclick=\"a>b\">");
    EXPECT_TRUE(Document().startsWith(newTable + QStringLiteral("<tr ")));

    // Positions are 1-based and the row tag directly follows the rewritten table tag, so its "<"
    // sits one past the new table tag's length.
    const qsizetype row = newTable.size() + 1;
    ASSERT_TRUE(EditAt<TableRowDialog>(QStringLiteral("<TR>"), row, [](TableRowDialog &d) {
        EXPECT_EQ(d.Align->currentText(), QStringLiteral("Wycentrowane"));
        EXPECT_EQ(d.valign->currentText(), QStringLiteral("Na środku"));
        EXPECT_TRUE(d.backColor->Box->isChecked());
        // The named colour silver is read as 192, 192, 192 and written back as "#C0C0C0".
        EXPECT_EQ(SwatchColor(d.backColor), QColor(192, 192, 192));
        Ok(d);
    }));
    const QString newRow = QStringLiteral("<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\" BGCOLOR=\"#C0C0C0\" id=r>");
    EXPECT_EQ(Document().mid(row - 1, newRow.size()), newRow);

    // The cell tag directly follows the rewritten row tag, so its position is the row position
    // plus the new row tag's length.
    const qsizetype cell = row + newRow.size();
    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), cell, [](TableCellDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Komórka tabeli"));
        EXPECT_EQ(d.Align->currentText(), QStringLiteral("Do lewego marg."));
        EXPECT_EQ(d.valign->currentText(), QStringLiteral("Na górze"));
        EXPECT_TRUE(d.nowarp2->isChecked());
        EXPECT_EQ(SwatchColor(d.backColor), QColor(255, 0, 0));
        Ok(d);
    }));
    const QString newCell = QStringLiteral("<TD ALIGN=\"LEFT\" VALIGN=\"TOP\" BGCOLOR=\"#FF0000\" NOWRAP class=c>");
    // One extra character is compared to show that the cell content "x" still follows the
    // rewritten tag.
    EXPECT_EQ(Document().mid(cell - 1, newCell.size() + 1), newCell + u'x');

    // A header cell stays a header cell, whatever an insert left in DialogResult.
    DialogResult = 1;
    // The search is for the lowercase "<th", which none of the earlier rewrites touched. One is
    // added to turn the 0-based index into the 1-based position EditAt expects.
    const qsizetype header = Document().indexOf(QStringLiteral("<th")) + 1;
    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TH>"), header, [](TableCellDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nagłówek tabeli "));
        EXPECT_FALSE(d.TBHEADER->isHidden());
        EXPECT_EQ(d.valign->currentText(), QStringLiteral("Na środku"));
        Ok(d);
    }));
    // Only the start tag is rewritten; "valign=center" becomes VALIGN="MIDDLE". The lowercase end
    // tags after it stay as they were.
    EXPECT_EQ(Document().mid(header - 1), QStringLiteral("<TH VALIGN=\"MIDDLE\">y</th></tr></table>"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());   // no colour chooser opened while reading
}

TEST_F(TableDialogsTest, ARewriteIsOneUndoStep)
{
    const QString document = QStringLiteral("<table border cellspacing=0 width=300><tr><td>x</td></tr></table>");
    SetDocument(document);
    // After one rewrite the count rises by exactly one, and a single undo brings back the whole
    // original text.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [](TableDialog &d) {
        // A bare BORDER is a border.
        EXPECT_EQ(d.Border->text(), QStringLiteral("1"));
        EXPECT_EQ(d.cellspacing->text(), QStringLiteral("0"));
        Ok(d);
    }));
    // CELLSPACING="0" is kept even though it is zero, and it is moved behind WIDTH.
    EXPECT_EQ(Document(), QStringLiteral("<TABLE BORDER=1 WIDTH=\"300\" CELLSPACING=\"0\"><tr><td>x</td></tr></table>"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Document(), document);
}

TEST_F(TableDialogsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    const QString document = QStringLiteral("<table width=5><tr align=left><td class=c>x</td></tr></table>");
    // The selection is set so the checks below show that cancelling an insert leaves the text and
    // selection content alone.
    SetDocument(document, 3, 2);
    const int steps = editor->UNDO().ChangeCount();
    // Cancel, Escape and CloseBox take a TableBlockDialog, and each concrete dialog is passed to
    // them as one. Each way of closing is therefore tried on all three dialogs.
    const std::function<void(TableBlockDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        // Edit mode.
        DialogValue.clear();
        EXPECT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [&](TableDialog &d) {
            d.Width_->setText(QStringLiteral("99"));
            way(d);
        }));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        // "<table width=5>" is 15 characters, so the row's "<" is at 1-based 16. "<tr align=left>"
        // is also 15 characters, which puts the cell's "<" at 31.
        EXPECT_TRUE(EditAt<TableRowDialog>(QStringLiteral("<TR>"), 16, [&](TableRowDialog &d) {
            d.Align->setCurrentIndex(2);
            way(d);
        }));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        EXPECT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), 31, [&](TableCellDialog &d) {
            d.szer->setText(QStringLiteral("7"));
            way(d);
        }));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        // Insert mode.
        EXPECT_TRUE(orvtest::DriveModal<TableDialog>(ShowTableDialog, [&](TableDialog &d) { way(d); }));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        EXPECT_TRUE(orvtest::DriveModal<TableRowDialog>(ShowTableRowDialog, [&](TableRowDialog &d) { way(d); }));
        EXPECT_TRUE(orvtest::DriveModal<TableCellDialog>([] { ShowTableCellDialog(true); },
                                                         [&](TableCellDialog &d) { way(d); }));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        // Whichever way the dialog is closed, and whatever field was changed before it, the text
        // and undo count stay as they were.
        EXPECT_EQ(Document(), document);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    }
}

TEST_F(TableDialogsTest, TheColourChooser)
{
    // Ticking the box asks for the colour that is written.
    SetDocument(QString());
    // The queued answer is used by the box click below. The swatch must show exactly this colour,
    // which is written as uppercase hex.
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0x56));
    ASSERT_TRUE(orvtest::DriveModal<TableRowDialog>(ShowTableRowDialog, [](TableRowDialog &d) {
        d.backColor->Box->click();
        EXPECT_EQ(SwatchColor(d.backColor), QColor(0x12, 0x34, 0x56));
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TR BGCOLOR=\"#123456\"></TR>"));

    // A cancelled chooser changes nothing: the box is clear again and no colour is written.
    SetDocument(QString());
    // A nullopt answer stands for the user cancelling the chooser, so the box stays unticked and
    // no BGCOLOR is written.
    orvtest::Prompts().AnswerColor(std::nullopt);
    ASSERT_TRUE(orvtest::DriveModal<TableDialog>(ShowTableDialog, [](TableDialog &d) {
        d.backColor->Box->click();
        EXPECT_FALSE(d.backColor->Box->isChecked());
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TABLE></TABLE>"));

    // ... and keeps the colour read from the tag.
    SetDocument(QStringLiteral("<td bgcolor=lime>"));
    orvtest::Prompts().AnswerColor(std::nullopt);
    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), 1, [](TableCellDialog &d) {
        d.backColor->Box->click();   // clears it
        EXPECT_FALSE(d.backColor->Box->isChecked());
        d.backColor->Box->click();   // asks, and the user cancels
        EXPECT_FALSE(d.backColor->Box->isChecked());
        // The swatch still shows lime read from the tag, but with the box unticked no BGCOLOR is
        // written.
        EXPECT_EQ(SwatchColor(d.backColor), QColor(0, 255, 0));
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TD>"));

    // Clearing the box drops the colour of the tag.
    SetDocument(QStringLiteral("<tr bgcolor=\"#FF0000\">"));
    ASSERT_TRUE(EditAt<TableRowDialog>(QStringLiteral("<TR>"), 1, [](TableRowDialog &d) {
        d.backColor->Box->click();
        Ok(d);
    }));
    // Unticking takes away a colour read from the tag without asking anything, so no answer is
    // queued here.
    EXPECT_EQ(Document(), QStringLiteral("<TR>"));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(TableDialogsTest, TheBackgroundPicture)
{
    // The page's path is set as the window title. The picture is made beside it through File, and
    // the relative path comes out as the bare file name.
    editor->setWindowTitle(File(QStringLiteral("strona.html")));
    const QString picture = File(QStringLiteral("tło.gif"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the GIF signature bytes are written, so the file exists for the chooser to return.
        file.write("GIF89a");
    }
    // In edit mode the chooser leaves the mode alone: OK rewrites the tag and inserts nothing.
    SetDocument(QStringLiteral("<table border=2><tr><td>x</td></tr></table>"));
    orvtest::Prompts().AnswerFile(picture);
    QString relative;
    ASSERT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [&](TableDialog &d) {
        // Computed inside the callback, while the dialog is open, and compared after it closes.
        relative = MakeRelativePath(picture);
        d.Toolbar2->click();
        EXPECT_EQ(d.BackGround->text(), relative);
        Ok(d);
    }));
    EXPECT_EQ(relative, QStringLiteral("tło.gif"));
    // The edit rewrites the table tag with BACKGROUND added after BORDER and leaves the rest of
    // the text alone; no new table is inserted.
    EXPECT_EQ(Document(), QStringLiteral("<TABLE BORDER=2 BACKGROUND=\"tło.gif\"><tr><td>x</td></tr></table>"));

    // A cancelled chooser leaves the field as it was.
    SetDocument(QStringLiteral("<td background=\"stare tło.gif\">"));
    // An empty file name is the cancelled chooser. The field keeps the value read from the tag,
    // spaces included.
    orvtest::Prompts().AnswerFile(QString());
    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), 1, [](TableCellDialog &d) {
        d.Toolbar1->click();
        EXPECT_EQ(d.tlo->text(), QStringLiteral("stare tło.gif"));
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TD BACKGROUND=\"stare tło.gif\">"));

    // In insert mode the picture goes into the new cell.
    SetDocument(QString());
    orvtest::Prompts().AnswerFile(picture);
    ASSERT_TRUE(orvtest::DriveModal<TableCellDialog>([] { ShowTableCellDialog(true); }, [](TableCellDialog &d) {
        d.Toolbar1->click();
        Ok(d);
    }));
    EXPECT_EQ(Document(), QStringLiteral("<TD BACKGROUND=\"tło.gif\"></TD>\r\n"));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// Background pictures whose names hold "&", chosen for a table and for a cell: the field shows
// each as it would be typed, and the tag names that very file, as a browser reads it.
TEST_F(TableDialogsTest, BackgroundsNamedWithAmpersandsAreNamedByTheTag)
{
    editor->setWindowTitle(File(QStringLiteral("strona.html")));
    // Each pair gives a file name holding "&" and the text the field should show for it. Both a
    // cell insert and a table edit are checked for each name.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(name.toStdString());
        {
            QFile file(File(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("GIF89a");
        }
        SetDocument(QString());
        orvtest::Prompts().AnswerFile(File(name));
        ASSERT_TRUE(orvtest::DriveModal<TableCellDialog>([] { ShowTableCellDialog(true); }, [&](TableCellDialog &d) {
            d.Toolbar1->click();
            EXPECT_EQ(d.tlo->text(), typed);
            Ok(d);
        }));
        // The background attribute is read back as a parser would decode it, and it must name the
        // very file that was created.
        EXPECT_EQ(orvtest::OnlyStartTag(Document(), QStringLiteral("td"), QStringLiteral("background"))
                      .Value(QStringLiteral("background")),
                  name);

        SetDocument(QStringLiteral("<table><tr><td>x</td></tr></table>"));
        orvtest::Prompts().AnswerFile(File(name));
        ASSERT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [&](TableDialog &d) {
            d.Toolbar2->click();
            EXPECT_EQ(d.BackGround->text(), typed);
            Ok(d);
        }));
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(Document(), QStringLiteral("table")).value(0).Value(QStringLiteral("background")),
                  name);
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

TEST_F(TableDialogsTest, WithoutAnEditorWindowNothingOpens)
{
    // With the window discarded and both current pointers cleared, there is no editor to write
    // into.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    // Opening as QDialog catches any dialog at all. The three results are combined with or, so one
    // shown dialog fails the test.
    bool shown = orvtest::DriveModal<QDialog>(ShowTableDialog, [](QDialog &) {});
    shown |= orvtest::DriveModal<QDialog>(ShowTableRowDialog, [](QDialog &) {});
    shown |= orvtest::DriveModal<QDialog>([] { ShowTableCellDialog(false); }, [](QDialog &) {});
    EXPECT_FALSE(shown);
}

// An alignment the lists cannot show is kept as written when the user leaves its list empty,
// and replaced when the user picks an entry: a plain OK loses nothing.
TEST_F(TableDialogsTest, AnAlignmentTheListsCannotShowIsKeptUntilOneIsChosen)
{
    SetDocument(QStringLiteral("<td align=justify class=c>x</td>"));
    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), 1, [](TableCellDialog &d) {
        // "justify" matches no entry, so the list shows the empty first entry.
        EXPECT_EQ(d.Align->currentText(), QString());
        Ok(d);
    }));
    // Only the element name is uppercased; the unknown alignment and class stay in place as
    // written.
    EXPECT_EQ(Document(), QStringLiteral("<TD align=justify class=c>x</td>"));

    ASSERT_TRUE(EditAt<TableCellDialog>(QStringLiteral("<TD>"), 1, [](TableCellDialog &d) {
        d.Align->setCurrentIndex(1);
        Ok(d);
    }));
    // Picking an entry drops the written "justify" in favour of ALIGN="CENTER".
    EXPECT_TRUE(Document().startsWith(QStringLiteral("<TD ALIGN=\"CENTER\" class=c>"))) << Document().toStdString();

    SetDocument(QStringLiteral("<tr valign=sideways><td>x</td></tr>"));
    ASSERT_TRUE(EditAt<TableRowDialog>(QStringLiteral("<TR>"), 1, [](TableRowDialog &d) { Ok(d); }));
    EXPECT_EQ(Document(), QStringLiteral("<TR valign=sideways><td>x</td></tr>"));

    SetDocument(QStringLiteral("<table align=middle border=1>"));
    ASSERT_TRUE(EditAt<TableDialog>(QStringLiteral("<TABLE>"), 1, [](TableDialog &d) { Ok(d); }));
    // The unknown alignment stays, but BORDER=1 is rebuilt first, so align=middle is moved behind
    // it.
    EXPECT_EQ(Document(), QStringLiteral("<TABLE BORDER=1 align=middle>"));
}
