/*
 * Drives the form-outline dialog (FormShapeDialog) and the form-field dialog (FormElementsDialog)
 * end to end inside an editor window. A test sets the document text and caret, then opens a dialog
 * through DriveModal, which runs the show function and hands the modal dialog to a lambda that
 * fills its controls and closes it with Ok, Cancel, Escape or the close box. Afterwards the test
 * checks the document text, the undo change count and the history list files that the dialogs keep
 * under the fixture's program folder. Edit mode goes through the shared CurrentTag, CurrentTagPos
 * and DialogValue globals, which the fixture sets before opening the dialog. File choosers are
 * answered ahead of time through the Prompts queue, one answer per call in order.
 */
#include "tags/FormDialogs.h"
#include "tags/TagEditors.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "tags/TagEditing.h"
#include "tags/TagToolbars.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

using orvtest::ComboItems;
using orvtest::DriveModal;
using orvtest::WhenShown;

} // namespace

// Each test gets a fresh temporary program folder with a "Listy" subfolder, and the history lists
// Scripts.lst and Enctype.lst are read from and written to that subfolder.
class FormDialogsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Set after the base SetUp and before any dialog opens; the list checks below find the
        // files under this folder.
        ProgramDir = m_program.Path();
        // The folder exists from the start, so a list file that is absent means no dialog wrote
        // it, not that its folder was missing.
        QDir().mkpath(m_program.File(QStringLiteral("Listy")));
    }

    void WriteList(const QString &name, const QByteArray &bytes) { m_program.Write(QStringLiteral("Listy/") + name, bytes); }
    QByteArray ReadList(const QString &name) const { return m_program.Read(QStringLiteral("Listy/") + name); }
    bool ListExists(const QString &name) const { return QFile::exists(m_program.File(QStringLiteral("Listy/") + name)); }

    // Opens the new-form dialog and runs `drive` on it while it is modal. The tests wrap the
    // result in EXPECT_TRUE.
    static bool Outline(const std::function<void(FormShapeDialog &)> &drive)
    {
        return DriveModal<FormShapeDialog>(ShowFormShapeDialog, drive);
    }

    // `kind` is captured by value because DriveModal calls the show lambda only later.
    static bool Field(FormElementKind kind, const std::function<void(FormElementsDialog &)> &drive)
    {
        return DriveModal<FormElementsDialog>([kind] { ShowFormElementsDialog(kind); }, drive);
    }

    // Edits the FORM tag at the 1-based position `pos` as the pop-up's "Edytuj znacznik..." does.
    bool EditAt(qsizetype pos, const std::function<void(FormShapeDialog &)> &drive)
    {
        // CurrentTag becomes the text from `pos` up to but not including the next ">". Traced: in
        // "x\r\n<FORM>", pos 4 is the 0-based index 3 and gives "<FORM". With no ">" after it,
        // indexOf returns -1, mid gets a negative length and takes the rest of the text.
        const QString all = Text().Text();
        CurrentTag = all.mid(pos - 1, all.indexOf(u'>', pos - 1) - (pos - 1));
        CurrentTagPos = pos;
        // The show lambda captures nothing; EditFormTag reads the two globals set just above at
        // call time.
        return DriveModal<FormShapeDialog>([] { EditFormTag(CurrentTag, CurrentTagPos); }, drive);
    }

    orvtest::TempFolder m_program;
};

// Confirming with empty texts inserts a FORM with an empty ACTION at the caret and creates no list
// file. Caret takes a 0-based start and a length: (1) puts the caret after "a", and (3, 4) selects
// "pole" in "<P>pole</P>", which the FORM then wraps.
TEST_F(FormDialogsTest, OutlineInsertsTheFormAroundTheSelectionAsOneUndoStep)
{
    // Without history lists both texts are empty and GET is chosen; empty texts are not listed.
    Text().SetText(QStringLiteral("ab"));
    Caret(editor, 1);
    EXPECT_TRUE(Outline([](FormShapeDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zarys formularza"));
        EXPECT_EQ(d.action->currentText(), QString());
        EXPECT_EQ(d.enctype->currentText(), QString());
        EXPECT_EQ(d.Method->currentText(), QStringLiteral("GET"));
        EXPECT_EQ(ComboItems(d.Method), (QStringList{"GET", "POST"}));
        EXPECT_EQ(ComboItems(d.Target), (QStringList{"", "_blank", "_parent", "_self", "_top"}));
        EXPECT_EQ(d.Target->currentText(), QString());
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<FORM ACTION=\"\" METHOD=\"GET\">\r\n</FORM>b"));
    EXPECT_FALSE(ListExists(QStringLiteral("Scripts.lst")));
    EXPECT_FALSE(ListExists(QStringLiteral("Enctype.lst")));

    Text().SetText(QStringLiteral("<P>pole</P>"));
    Caret(editor, 3, 4);
    const int steps = editor->UNDO().ChangeCount();
    EXPECT_TRUE(Outline([](FormShapeDialog &d) {
        d.action->setEditText(QStringLiteral("menu.asp"));
        // Index 1 of Method is POST, and index 4 of Target is "_top" (the list starts with an
        // empty item).
        d.Method->setCurrentIndex(1);
        d.Target->setCurrentIndex(4);
        d.enctype->setEditText(QStringLiteral("text/plain"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<P><FORM ACTION=\"menu.asp\" METHOD=\"POST\" TARGET=\"_top\" ENCTYPE=\"text/plain\">"
                                            "pole\r\n</FORM></P>"));
    // The start and end tags go in as one undo change, so a single DoUndo below restores the text.
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    EXPECT_EQ(ReadList(QStringLiteral("Scripts.lst")), QByteArray("menu.asp\r\n"));
    EXPECT_EQ(ReadList(QStringLiteral("Enctype.lst")), QByteArray("text/plain\r\n"));
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("<P>pole</P>"));
}

// Lists are shown sorted without regard to letter case, and reading stops at the first empty line,
// so "po-pustej.asp" after it is never listed. The shown text is the file's first line
// (zapisz.php), not the first sorted item.
TEST_F(FormDialogsTest, HistoryListsAreSortedShowTheirLastEntryAndGrowOnlyByNewTexts)
{
    WriteList(QStringLiteral("Scripts.lst"), "zapisz.php\r\nAkcja.pl\r\n\xE6wicz.asp\r\nbaza.cgi\r\n\r\npo-pustej.asp\r\n");
    WriteList(QStringLiteral("Enctype.lst"), "text/plain\r\nmultipart/form-data\r\n");
    const QByteArray scripts = ReadList(QStringLiteral("Scripts.lst"));
    const QByteArray enctypes = ReadList(QStringLiteral("Enctype.lst"));
    EXPECT_TRUE(Outline([](FormShapeDialog &d) {
        EXPECT_EQ(ComboItems(d.action), (QStringList{"Akcja.pl", "baza.cgi", "ćwicz.asp", "zapisz.php"}));
        EXPECT_EQ(d.action->currentText(), QStringLiteral("zapisz.php"));
        EXPECT_EQ(d.enctype->currentText(), QStringLiteral("text/plain"));
        // Listed already, in another letter case.
        d.action->setEditText(QStringLiteral("AKCJA.PL"));
        d.enctype->setEditText(QStringLiteral("Multipart/Form-Data"));
        Ok(d);
    }));
    // A text already listed in another letter case is not added again, so both files stay byte for
    // byte the same. The tag still keeps the case as typed.
    EXPECT_EQ(ReadList(QStringLiteral("Scripts.lst")), scripts);
    EXPECT_EQ(ReadList(QStringLiteral("Enctype.lst")), enctypes);
    EXPECT_TRUE(Text().Text().startsWith(
        QStringLiteral("<FORM ACTION=\"AKCJA.PL\" METHOD=\"GET\" ENCTYPE=\"Multipart/Form-Data\">\r\n</FORM>")));

    // An empty encoding leaves its list alone; a new action is added.
    EXPECT_TRUE(Outline([](FormShapeDialog &d) {
        d.action->setEditText(QStringLiteral("nowy.asp"));
        d.enctype->setEditText(QString());
        Ok(d);
    }));
    // An empty encoding writes nothing to Enctype.lst, while the new action is appended to the end
    // of Scripts.lst with a CRLF.
    EXPECT_EQ(ReadList(QStringLiteral("Enctype.lst")), enctypes);
    EXPECT_TRUE(ReadList(QStringLiteral("Scripts.lst")).endsWith("nowy.asp\r\n"));
}

// All three ways of closing leave the document as "ab", set DialogValue to "-1" and write no list,
// even though both combos were filled in.
TEST_F(FormDialogsTest, OutlineCancelEscapeAndTheCloseBoxInsertNothingAndListNothing)
{
    Text().SetText(QStringLiteral("ab"));
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(Outline([&](FormShapeDialog &d) {
            d.action->setEditText(QStringLiteral("x.asp"));
            d.enctype->setEditText(QStringLiteral("text/plain"));
            way(d);
        }));
        EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
        EXPECT_EQ(DialogValue, QStringLiteral("-1"));
        EXPECT_FALSE(ListExists(QStringLiteral("Scripts.lst")));
        EXPECT_FALSE(ListExists(QStringLiteral("Enctype.lst")));
    }
}

// Return in the action field or on the dialog itself must neither accept the dialog nor add an
// item. A count of 0 shows the typed text was not inserted into the combo, which an editable
// QComboBox does on Return by default.
TEST_F(FormDialogsTest, EnterPressesNoButtonOfEitherDialog)
{
    Text().SetText(QStringLiteral("ab"));
    const auto pressEnter = [](QWidget *field) {
        field->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(field, &press);
    };
    EXPECT_TRUE(Outline([&](FormShapeDialog &d) {
        d.action->setEditText(QStringLiteral("x.asp"));
        pressEnter(d.action->lineEdit());
        pressEnter(&d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.action->count(), 0);
        Cancel(d);
    }));
    EXPECT_TRUE(Field(FormElementKind::Text, [&](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("n"));
        pressEnter(d.Name_);
        EXPECT_TRUE(d.isVisible());
        Cancel(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
}

TEST_F(FormDialogsTest, BrowsingForTheScriptPutsItsLinkAndACancelledPickChangesNothing)
{
    // The window title gives the page's path; the picked script is then linked relative to the
    // page's folder, so "cgi/zapisz.pl" and not a full path.
    editor->setWindowTitle(m_program.File(QStringLiteral("strona.html")));
    Text().SetText(QString());
    QDir().mkpath(m_program.File(QStringLiteral("cgi")));
    m_program.Write(QStringLiteral("cgi/zapisz.pl"), "#!/usr/bin/perl\n");
    // Two answers are queued for the two clicks: the script file, then an empty answer that
    // cancels the chooser.
    orvtest::Prompts().AnswerFile(m_program.File(QStringLiteral("cgi/zapisz.pl")));
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_TRUE(Outline([](FormShapeDialog &d) {
        d.SSRibbon1->click();
        EXPECT_EQ(d.action->currentText(), QStringLiteral("cgi/zapisz.pl"));
        d.action->setEditText(QStringLiteral("wpisany.asp"));
        // The cancelled pick leaves the hand-typed "wpisany.asp" in place.
        d.SSRibbon1->click();
        EXPECT_EQ(d.action->currentText(), QStringLiteral("wpisany.asp"));
        Ok(d);
    }));
    // Exactly one chooser call per click; the first call's title and filter are checked as passed.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
    EXPECT_EQ(orvtest::Prompts().Calls()[0].file.title, QStringLiteral("Skrypt docelowy"));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].file.filter, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));
    EXPECT_EQ(Text().Text(), QStringLiteral("<FORM ACTION=\"wpisany.asp\" METHOD=\"GET\">\r\n</FORM>"));
}

// The rebuilt tag writes the outline attributes first, upper-cased and in fixed order, then keeps
// the other attributes as they were written (name="f1", onsubmit). In the onsubmit row, CurrentTag
// is cut at the first ">", inside "return x>1", yet the rebuilt tag still carries the whole quoted
// value.
TEST_F(FormDialogsTest, EditingRewritesTheStartTagKeepingWhatTheOutlineDoesNotHandle)
{
    struct Case
    {
        const char *tag;
        const char *rebuilt;
    };
    const Case cases[] = {
        {"<form action=\"cgi-bin/x.pl\" method=post name=\"f1\">", "<FORM ACTION=\"cgi-bin/x.pl\" METHOD=\"POST\" name=\"f1\">"},
        {"<FORM>", "<FORM ACTION=\"\" METHOD=\"GET\">"},
        {"<form method=put action=a.asp>", "<FORM ACTION=\"a.asp\" METHOD=\"GET\">"},
        {"<form action=\"moje skrypty/a.asp\" target=\"_blank\" onsubmit=\"return x>1\" enctype=text/plain>",
         "<FORM ACTION=\"moje skrypty/a.asp\" METHOD=\"GET\" TARGET=\"_blank\" ENCTYPE=\"text/plain\" "
         "onsubmit=\"return x>1\">"},
        {"<FORM ACTION=\"x\" METHOD=\"GET\" TARGET=\"_top\" ENCTYPE=\"text/plain\">",
         "<FORM ACTION=\"x\" METHOD=\"GET\" TARGET=\"_top\" ENCTYPE=\"text/plain\">"},
    };
    // The history lists' entries must not leak into the edited tag.
    WriteList(QStringLiteral("Scripts.lst"), "z.asp\r\n");
    WriteList(QStringLiteral("Enctype.lst"), "text/plain\r\n");
    for (const Case &c : cases) {
        const QString tag = QString::fromUtf8(c.tag);
        Text().SetText(QStringLiteral("x\r\n") + tag + QStringLiteral("<INPUT></form>"));
        const int steps = editor->UNDO().ChangeCount();
        // Position 4 is the "<" right after the three characters of "x\r\n".
        EXPECT_TRUE(EditAt(4, [](FormShapeDialog &d) {
            // While editing, DialogValue holds EditModeMarker.
            EXPECT_EQ(DialogValue, EditModeMarker);
            Ok(d);
        }));
        EXPECT_EQ(Text().Text(), QStringLiteral("x\r\n") + QString::fromUtf8(c.rebuilt) + QStringLiteral("<INPUT></form>"))
            << c.tag;
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1) << c.tag;
        // The caret lands just after the rewritten start tag: the 3 characters of "x\r\n" plus the
        // rebuilt tag's length.
        EXPECT_EQ(Text().SelStart(), 3 + QString::fromUtf8(c.rebuilt).size()) << c.tag;
        editor->UNDO().DoUndo(editor->EditedText);
        EXPECT_EQ(Text().Text(), QStringLiteral("x\r\n") + tag + QStringLiteral("<INPUT></form>")) << c.tag;
    }
}

// The dialog shows the tag's values with method upper-cased ("post" becomes POST). Clearing Target
// drops TARGET, and the unquoted class=k is kept last as written.
TEST_F(FormDialogsTest, EditingShowsTheTagsValuesAndWritesWhatTheUserChanged)
{
    WriteList(QStringLiteral("Scripts.lst"), "z.asp\r\n");
    Text().SetText(QStringLiteral("<FORM ACTION=\"a b.asp\" METHOD=\"post\" TARGET=\"_self\" class=k>"));
    EXPECT_TRUE(EditAt(1, [](FormShapeDialog &d) {
        EXPECT_EQ(d.action->currentText(), QStringLiteral("a b.asp"));
        EXPECT_EQ(d.Method->currentText(), QStringLiteral("POST"));
        EXPECT_EQ(d.Target->currentText(), QStringLiteral("_self"));
        EXPECT_EQ(d.enctype->currentText(), QString());
        d.Method->setCurrentIndex(0);
        d.Target->setEditText(QString());
        d.enctype->setEditText(QStringLiteral("multipart/form-data"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(),
              QStringLiteral("<FORM ACTION=\"a b.asp\" METHOD=\"GET\" ENCTYPE=\"multipart/form-data\" class=k>"));
    // Edit mode remembers the texts as well.
    EXPECT_EQ(ReadList(QStringLiteral("Scripts.lst")), QByteArray("z.asp\r\na b.asp\r\n"));
    EXPECT_EQ(ReadList(QStringLiteral("Enctype.lst")), QByteArray("multipart/form-data\r\n"));
}

// Unlike confirming an edit, closing any of these ways leaves the text, the undo count and
// Scripts.lst unchanged and never creates Enctype.lst.
TEST_F(FormDialogsTest, EditingCancelledEscapedOrClosedChangesNeitherTheDocumentNorTheLists)
{
    WriteList(QStringLiteral("Scripts.lst"), "z.asp\r\n");
    const QString document = QStringLiteral("<form action=a.asp name=n>pola</form>");
    Text().SetText(document);
    const int steps = editor->UNDO().ChangeCount();
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(EditAt(1, [&](FormShapeDialog &d) {
            d.action->setEditText(QStringLiteral("inna.asp"));
            d.enctype->setEditText(QStringLiteral("text/plain"));
            way(d);
        }));
        EXPECT_EQ(Text().Text(), document);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
        EXPECT_EQ(ReadList(QStringLiteral("Scripts.lst")), QByteArray("z.asp\r\n"));
        EXPECT_FALSE(ListExists(QStringLiteral("Enctype.lst")));
    }
}

TEST_F(FormDialogsTest, TheContextMenuReachesTheFormEditor)
{
    // Registers the tag editors so that the "<FORM>" caption is known. The globals are then set by
    // hand, as the context menu would leave them.
    InstallTagEditors();
    EXPECT_TRUE(HasTagEditor(QStringLiteral("<FORM>")));
    Text().SetText(QStringLiteral("<form method=post>"));
    CurrentTag = QStringLiteral("<form method=post");
    CurrentTagPos = 1;
    bool driven = false;
    // Arms a driver that confirms the next FormShapeDialog and sets `driven` once it has run.
    WhenShown<FormShapeDialog>([](FormShapeDialog &d) { Ok(d); }, &driven);
    EXPECT_TRUE(EditTagWithCaption(QStringLiteral("<FORM>")));
    EXPECT_TRUE(driven);
    // METHOD=POST comes from the edited tag, and ACTION="" is added because the tag had none.
    EXPECT_EQ(Text().Text(), QStringLiteral("<FORM ACTION=\"\" METHOD=\"POST\">"));
}

// For each kind the listed controls and their labels must be visible and every other one hidden.
// The size and maxlength labels change text per kind: TextArea and List relabel size__, and
// TextArea also relabels maxlength__.
TEST_F(FormDialogsTest, FieldDialogShowsOnlyTheFieldsOfItsKind)
{
    struct Case
    {
        FormElementKind kind;
        QStringList shown;
        const char *sizeLabel;
        const char *maxLengthLabel;
    };
    const QString rozmiar = QStringLiteral("Rozmiar");
    const Case cases[] = {
        {FormElementKind::Text, {"Name_", "Value_", "size_", "maxlength_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Password, {"Name_", "Value_", "size_", "maxlength_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::File, {"Name_", "Value_", "size_", "maxlength_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::TextArea, {"Name_", "size_", "maxlength_"}, "Wierszy", "Kolumn"},
        {FormElementKind::CheckBox, {"Name_", "Value_", "checked_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Radio, {"Name_", "Value_", "checked_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Submit, {"Name_", "Value_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Hidden, {"Name_", "Value_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Reset, {"Value_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::Image, {"Name_", "src_", "Toolbar", "Align_"}, "Rozmiar", "Maksymalna długość"},
        {FormElementKind::List, {"Name_", "size_"}, "Wierszy", "Maksymalna długość"},
    };
    // Toolbar and checked_ have no entry in `labels`, so only their own visibility is checked.
    const QStringList fields = {"Name_", "Value_", "size_", "maxlength_", "src_", "Toolbar", "Align_", "checked_"};
    const QMap<QString, QString> labels = {{"Name_", "name__"},           {"Value_", "value__"}, {"size_", "size__"},
                                           {"maxlength_", "maxlength__"}, {"src_", "src__"},     {"Align_", "align__"}};
    for (const Case &c : cases) {
        const int number = static_cast<int>(c.kind);
        EXPECT_TRUE(Field(c.kind, [&](FormElementsDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Elementy formularza"));
            // The kind combo's index equals the kind's enum value.
            EXPECT_EQ(d.Element->currentIndex(), number);
            EXPECT_TRUE(d.Element->isVisible());
            for (const QString &name : fields) {
                auto *control = d.findChild<QWidget *>(name);
                ASSERT_TRUE(control) << name.toStdString();
                EXPECT_EQ(control->isVisible(), c.shown.contains(name)) << number << " " << name.toStdString();
                if (labels.contains(name)) {
                    auto *label = d.findChild<QLabel *>(labels[name]);
                    EXPECT_EQ(label->isVisible(), c.shown.contains(name)) << number << " " << name.toStdString();
                }
            }
            EXPECT_EQ(d.size__->text(), QString::fromUtf8(c.sizeLabel));
            EXPECT_EQ(d.maxlength__->text(), QString::fromUtf8(c.maxLengthLabel));
            Cancel(d);
        })) << number;
        // The dialog leaves the kind where the toolbar put it.
        EXPECT_EQ(DialogValue, QString::number(number));
    }
    EXPECT_EQ(Text().Text(), QString());
}

// Texts typed before switching kinds survive the switch, but only the fields shown for the kind
// chosen last are written. Checked is lost on Submit, and NAME is lost on Reset.
TEST_F(FormDialogsTest, FieldTextsSurviveSwitchingKindsAndOnlyTheChosenKindsAreWritten)
{
    Text().SetText(QStringLiteral("ab"));
    Caret(editor, 1);
    EXPECT_TRUE(Field(FormElementKind::CheckBox, [](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("zgoda"));
        d.Value_->setText(QStringLiteral("1"));
        d.checked_->setChecked(true);
        d.Element->setCurrentIndex(static_cast<int>(FormElementKind::Submit));
        EXPECT_FALSE(d.checked_->isVisible());
        EXPECT_EQ(d.Name_->text(), QStringLiteral("zgoda"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<INPUT TYPE=\"SUBMIT\" NAME=\"zgoda\" VALUE=\"1\">b"));

    Text().SetText(QString());
    EXPECT_TRUE(Field(FormElementKind::Text, [](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("ukryte"));
        d.Value_->setText(QStringLiteral("Wyczyść"));
        d.Element->setCurrentIndex(static_cast<int>(FormElementKind::Reset));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<INPUT TYPE=\"RESET\" VALUE=\"Wyczyść\">"));

    Text().SetText(QString());
    EXPECT_TRUE(Field(FormElementKind::List, [](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("k"));
        d.size_->setText(QStringLiteral("2"));
        Ok(d);
    }));
    // Size "2" gives two OPTION lines, as OptionRowCount derives.
    EXPECT_EQ(Text().Text(), QStringLiteral("<SELECT NAME=\"k\" SIZE=\"2\">\r\n <OPTION>\r\n <OPTION>\r\n</SELECT>"));

    Text().SetText(QString());
    EXPECT_TRUE(Field(FormElementKind::Image, [](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("go"));
        d.src_->setText(QStringLiteral("ok.gif"));
        // Align starts with no item chosen (-1). Index 3 is MIDDLE because index 0 is the empty
        // item.
        EXPECT_EQ(d.Align_->currentIndex(), -1);
        EXPECT_EQ(ComboItems(d.Align_), (QStringList{"", "TOP", "BOTTOM", "MIDDLE", "LEFT", "RIGHT"}));
        d.Align_->setCurrentIndex(3);
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<INPUT TYPE=\"IMAGE\" NAME=\"go\" SRC=\"ok.gif\" ALIGN=\"MIDDLE\">"));
}

// Caret(2, 5) selects "tekst", which the TEXTAREA wraps in one undo change. Size and maxlength
// become ROWS and COLS.
TEST_F(FormDialogsTest, TextAreaWrapsTheSelectionAsOneUndoStepAndCancelInsertsNothing)
{
    Text().SetText(QStringLiteral("x tekst y"));
    Caret(editor, 2, 5);
    const int steps = editor->UNDO().ChangeCount();
    EXPECT_TRUE(Field(FormElementKind::TextArea, [](FormElementsDialog &d) {
        d.Name_->setText(QStringLiteral("uwagi"));
        d.size_->setText(QStringLiteral("4"));
        d.maxlength_->setText(QStringLiteral("40"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("x <TEXTAREA NAME=\"uwagi\" ROWS=\"4\" COLS=\"40\">tekst</TEXTAREA> y"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);

    const QString document = Text().Text();
    // Each way of closing the Text dialog must leave the TEXTAREA document as it was.
    const std::function<void(QDialog &)> ways[] = {Cancel, Escape, CloseBox};
    for (const auto &way : ways) {
        EXPECT_TRUE(Field(FormElementKind::Text, [&](FormElementsDialog &d) {
            d.Name_->setText(QStringLiteral("n"));
            way(d);
        }));
        EXPECT_EQ(Text().Text(), document);
    }
}

TEST_F(FormDialogsTest, PictureOfAnImageButtonIsLinkedAndACancelledChooserKeepsTheText)
{
    editor->setWindowTitle(m_program.File(QStringLiteral("strona.html")));
    Text().SetText(QString());
    QDir().mkpath(m_program.File(QStringLiteral("rysunki")));
    m_program.Write(QStringLiteral("rysunki/ok.gif"), "GIF89a");
    // The stand-in chooser asks through the open dialog.
    orvtest::Prompts().AnswerFile(m_program.File(QStringLiteral("rysunki/ok.gif")));
    orvtest::Prompts().AnswerFile(QString());
    // The first click links the picture relative to the page's folder. The second click gets the
    // empty answer, which keeps the previous src. With Name_ empty, no NAME is written.
    EXPECT_TRUE(Field(FormElementKind::Image, [](FormElementsDialog &d) {
        d.Toolbar->click();
        EXPECT_EQ(d.src_->text(), QStringLiteral("rysunki/ok.gif"));
        d.Toolbar->click();
        EXPECT_EQ(d.src_->text(), QStringLiteral("rysunki/ok.gif"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("<INPUT TYPE=\"IMAGE\" SRC=\"rysunki/ok.gif\">"));
}

// A script and a button picture whose names hold "&": the fields show them as they would be
// typed, and the tags name those very files, as a browser reads them.
TEST_F(FormDialogsTest, PickedFilesWithAmpersandsAreNamedByTheTags)
{
    editor->setWindowTitle(m_program.File(QStringLiteral("strona.html")));
    // Each pair holds a file name containing "&" and how it appears when typed. The field must
    // show the typed form, while the tag, parsed the way a browser reads it, must name the file
    // itself.
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        SCOPED_TRACE(name.toStdString());
        m_program.Write(name, "GIF89a");
        Text().SetText(QString());
        orvtest::Prompts().AnswerFile(m_program.File(name));
        EXPECT_TRUE(Outline([&](FormShapeDialog &d) {
            d.SSRibbon1->click();
            EXPECT_EQ(d.action->currentText(), typed);
            Ok(d);
        }));
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(Text().Text(), QStringLiteral("form")).value(0).Value(QStringLiteral("action")),
                  name);

        Text().SetText(QString());
        orvtest::Prompts().AnswerFile(m_program.File(name));
        EXPECT_TRUE(Field(FormElementKind::Image, [&](FormElementsDialog &d) {
            d.Toolbar->click();
            EXPECT_EQ(d.src_->text(), typed);
            Ok(d);
        }));
        EXPECT_EQ(orvtest::OnlyStartTag(Text().Text(), QStringLiteral("input"), QStringLiteral("type,src")).Value(QStringLiteral("src")),
                  name);
    }
    // Every queued answer was used: one by the script button and one by the picture button in each
    // round.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// Button "hidden" on toolbar 5 opens the field dialog with the Hidden kind already chosen, and
// empty fields give a bare INPUT.
TEST_F(FormDialogsTest, FormsToolbarKeysOpenTheirDialogs)
{
    CommandRegistry commands;
    commands.DeclareToolbars(TagToolbars());
    InstallTagToolbarCommands(commands);
    Text().SetText(QString());
    bool driven = false;
    WhenShown<FormElementsDialog>([](FormElementsDialog &d) {
        EXPECT_EQ(d.Kind(), FormElementKind::Hidden);
        Ok(d);
    }, &driven);
    EXPECT_TRUE(commands.PressButton(5, QStringLiteral("hidden")));
    EXPECT_TRUE(driven);
    EXPECT_EQ(Text().Text(), QStringLiteral("<INPUT TYPE=\"HIDDEN\">"));

    Text().SetText(QString());
    DialogValue = EditModeMarker;   // left from an edit: the toolbar clears it
    WhenShown<FormShapeDialog>([](FormShapeDialog &d) { Ok(d); }, &driven);
    EXPECT_TRUE(commands.PressButton(5, QStringLiteral("formshape")));
    EXPECT_TRUE(driven);
    // A new FORM with its end tag shows the toolbar opened the dialog in insert mode, not edit
    // mode.
    EXPECT_EQ(Text().Text(), QStringLiteral("<FORM ACTION=\"\" METHOD=\"GET\">\r\n</FORM>"));
}
