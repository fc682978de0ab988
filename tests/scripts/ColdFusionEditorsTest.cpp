/*
 * Exercises the five ColdFusion tag editors. Each editor takes a tag's text and its 1-based
 * position, shows its modal dialog and, on OK, writes the tag back into the current editor's text.
 * An EditorCase row binds each editor to RunWith instantiated for its dialog, so one table can
 * drive any of them. RunWith cuts the tag out of CurText and passes it to DriveModal. The tests
 * check the rebuilt text, the caret, the undo count, and what cancelling, an empty result or a
 * missing editor window leaves behind.
 */
#include "scripts/ColdFusionEditors.h"

#include "core/SharedState.h"
#include "scripts/ColdFusionDialogs.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;
using orvtest::DriveModal;

namespace {

using Editor = void (*)(QString &, qsizetype &);

// One editor with the dialog it shows, so that a table row can drive any of the five.
struct EditorCase
{
    const char *name;
    Editor editor;
    // Runs the editor on the tag at `pos` with `drive` working its dialog; true when the dialog
    // was shown.
    bool (*run)(Editor editor, qsizetype pos, const std::function<void(QDialog &)> &drive);
};

// Dialog is both the type DriveModal is asked to drive and the type the drive steps receive, so
// each table row pairs an editor with its own dialog class.
template<typename Dialog>
bool RunWith(Editor editor, qsizetype pos, const std::function<void(QDialog &)> &drive)
{
    // The tag as a plain search for ">" finds it, which may stop inside a quoted value.
    const QString all = CurText->Text();
    // Takes the text from index pos - 1 up to, but not including, the first '>'. With the
    // five-character Before, pos 6 and the tag "<CFQUERY>", this yields "<CFQUERY", the tag
    // without its closing bracket.
    QString tag = all.mid(pos - 1, all.indexOf(u'>', pos - 1) - (pos - 1));
    // Captures tag and pos by reference because the editor takes both as non-const references.
    return DriveModal<Dialog>([&] { editor(tag, pos); }, [&](Dialog &d) { drive(d); });
}

const EditorCase QueryEditor{"CFQUERY", EditCFQueryTag, RunWith<CFQUERY>};
const EditorCase MailEditor{"CFMAIL", EditCFMailTag, RunWith<CFMAIL>};
const EditorCase FileEditor{"CFFILE", EditCFFileTag, RunWith<CFFILE>};
const EditorCase TableEditor{"CFTABLE", EditCFTableTag, RunWith<CFTable>};
const EditorCase ColumnEditor{"CFCOL", EditCFColTag, RunWith<CFCOL>};

class ColdFusionEditorsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Set after the base SetUp, so list files a test writes into m_program, such as
        // Listy/Query.lst, sit in the program directory the code reads.
        ProgramDir = m_program.Path();
    }

    // Runs `editor` on the tag at the 1-based `pos` of the document; the drive steps get the
    // shown dialog as its own type.
    template<typename Dialog>
    bool Edit(Editor editor, qsizetype pos, const std::function<void(Dialog &)> &drive)
    {
        // The cast to Dialog holds only because RunWith<Dialog> passes on the dialog it drove as
        // that type.
        return RunWith<Dialog>(editor, pos, [&](QDialog &d) { drive(static_cast<Dialog &>(d)); });
    }

    orvtest::TempFolder m_program;
};

// What stands around every tag edited here: text before it, and the content and the end tag
// behind it, which no editor may touch.
const QString Before = QStringLiteral("<P>\r\n");
// After both starts and ends with a line break, so a rebuilt tag that adds or eats a break beside
// it changes the whole-text comparison.
const QString After = QStringLiteral("\r\nSELECT *\r\n</CF>\r\n");

// On an unchanged OK, an editor writes its known attributes with upper-case names and
// double-quoted values in its own fixed order, then its unknown attributes as written. For
// example, name="#q#" datasource=db becomes DATASOURCE="db" NAME="#q#", and username and password
// follow untouched.
TEST_F(ColdFusionEditorsTest, OkWithoutChangesRebuildsKnownAttributesAndKeepsTheOthers)
{
    struct Case
    {
        const EditorCase &editor;
        const char *tag;
        const char *rebuilt;
    };
    // In the row with "a>b", RunWith cuts the tag short at the quoted '>', yet the whole tag is
    // expected to be replaced. A bare <CFQUERY> still gets both query attributes, empty.
    // COLHEADERS="TRUE" becomes a bare flag.
    const Case cases[] = {
        {QueryEditor, "<cfquery name=\"#q#\" datasource=db username=\"u\" password='p'>",
         "<CFQUERY DATASOURCE=\"db\" NAME=\"#q#\" username=\"u\" password='p'>"},
        {QueryEditor, "<CFQUERY NAME=\"a>b\" DATASOURCE=\"d\">", "<CFQUERY DATASOURCE=\"d\" NAME=\"a>b\">"},
        {QueryEditor, "<CFQUERY>", "<CFQUERY DATASOURCE=\"\" NAME=\"\">"},
        {MailEditor, "<CFMAIL to=\"#form.to#\" from=\"a@b.pl\" subject=\"#s#\" server=\"smtp\" cc=\"c@d.pl\" query=\"q\">",
         "<CFMAIL TO=\"#form.to#\" CC=\"c@d.pl\" FROM=\"a@b.pl\" QUERY=\"q\" SUBJECT=\"#s#\" server=\"smtp\">"},
        {FileEditor, "<cffile action=\"read\" file=\"#f#\" variable=\"v\" charset=\"utf-8\">",
         "<CFFILE ACTION=\"read\" FILE=\"#f#\" VARIABLE=\"v\" charset=\"utf-8\">"},
        {FileEditor, "<CFFILE ACTION=upload FILEFIELD=\"plik\" DESTINATION=\"#d#\" NAMECONFLICT=\"MakeUnique\" ACCEPT=\"image/*\">",
         "<CFFILE ACTION=\"upload\" DESTINATION=\"#d#\" FILEFIELD=\"plik\" NAMECONFLICT=\"MakeUnique\" ACCEPT=\"image/*\">"},
        {TableEditor, "<cftable query=\"#q#\" maxrows=10 colheaders htmlTable border=\"1\">",
         "<CFTABLE QUERY=\"#q#\" MAXROWS=\"10\" COLHEADERS HTMLTABLE border=\"1\">"},
        {TableEditor, "<CFTABLE QUERY=q COLSPACING=\"2\" HEADERLINES=\"1\" COLHEADERS=\"TRUE\">",
         "<CFTABLE QUERY=\"q\" COLSPACING=\"2\" HEADERLINES=\"1\" COLHEADERS>"},
        {ColumnEditor, "<cfcol header=\"Nazwa\" text=\"#name#\" width=20 align=left class=\"x\">",
         "<CFCOL HEADER=\"Nazwa\" TEXT=\"#name#\" ALIGN=\"left\" WIDTH=\"20\" class=\"x\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString tag = QString::fromUtf8(c.tag);
        const QString rebuilt = QString::fromUtf8(c.rebuilt);
        Text().SetText(Before + tag + After);
        Caret(editor, Before.size() + 1);
        const qsizetype pos = Before.size() + 1;
        // Ok accepts without touching a field, so the output shows only the editor's own
        // rebuilding.
        EXPECT_TRUE(c.editor.run(c.editor.editor, pos, [](QDialog &d) { Ok(d); }));
        EXPECT_EQ(Text().Text(), Before + rebuilt + After);
        // The caret stands behind the new tag.
        EXPECT_EQ(Text().SelStart(), Before.size() + rebuilt.size());
        // Edited again, the tag and all behind it stay as they are: no line breaks pile up.
        EXPECT_TRUE(c.editor.run(c.editor.editor, pos, [](QDialog &d) { Ok(d); }));
        EXPECT_EQ(Text().Text(), Before + rebuilt + After);
    }
}

// Fields show values without their quotes, double or single. 'd b' keeps its space, and #...#
// expressions appear as written. text_[0] receives DATASOURCE and text_[1] receives NAME.
TEST_F(ColdFusionEditorsTest, TheDialogShowsTheValuesAsWritten)
{
    Text().SetText(QStringLiteral("<CFQUERY NAME=\"#q#\" DATASOURCE='d b'>"));
    EXPECT_TRUE(Edit<CFQUERY>(EditCFQueryTag, 1, [](CFQUERY &d) {
        EXPECT_EQ(d.text_[0]->currentText(), QStringLiteral("d b"));
        EXPECT_EQ(d.text_[1]->currentText(), QStringLiteral("#q#"));
        Cancel(d);
    }));
    Text().SetText(QStringLiteral("<CFMAIL SUBJECT=\"#s#\" TO=\"t\" FROM=\"f\" CC=\"c\" QUERY=\"q\">"));
    EXPECT_TRUE(Edit<CFMAIL>(EditCFMailTag, 1, [](CFMAIL &d) {
        EXPECT_EQ(d.MailTo->currentText(), QStringLiteral("t"));
        EXPECT_EQ(d.CC->currentText(), QStringLiteral("c"));
        EXPECT_EQ(d.MailFrom->currentText(), QStringLiteral("f"));
        EXPECT_EQ(d.MailQuery->currentText(), QStringLiteral("q"));
        EXPECT_EQ(d.Subject->text(), QStringLiteral("#s#"));
        Cancel(d);
    }));
    // Attributes the tag lacks leave their fields empty, also where a history list has entries.
    m_program.Write(QStringLiteral("Listy/Query.lst"), "stara\r\n");
    // An unquoted MAXROWS=5 reads the same as a quoted one.
    Text().SetText(QStringLiteral("<CFTABLE MAXROWS=5>"));
    EXPECT_TRUE(Edit<CFTable>(EditCFTableTag, 1, [](CFTable &d) {
        EXPECT_EQ(d.Query->currentText(), QString());
        EXPECT_EQ(d.maxrows->text(), QStringLiteral("5"));
        EXPECT_FALSE(d.ch->isChecked());
        Cancel(d);
    }));
    Text().SetText(QStringLiteral("<CFCOL ALIGN=\"Right\">"));
    // A missing attribute (WIDTH) leaves its field empty, while ALIGN keeps the capitalisation it
    // was written with.
    EXPECT_TRUE(Edit<CFCOL>(EditCFColTag, 1, [](CFCOL &d) {
        EXPECT_EQ(d.Align->currentText(), QStringLiteral("Right"));
        EXPECT_EQ(d.Width_->text(), QString());
        Cancel(d);
    }));
}

// Each row changes one or two fields. An emptied MailTo drops TO altogether, the unknown TIMEOUT
// survives, and the ALIGN box's second entry is written as CENTER.
TEST_F(ColdFusionEditorsTest, AChangedFieldIsWritten)
{
    struct Case
    {
        const EditorCase &editor;
        const char *tag;
        std::function<void(QDialog &)> change;
        const char *rebuilt;
    };
    const Case cases[] = {
        {QueryEditor, "<CFQUERY NAME=\"q\" DATASOURCE=\"db\" TIMEOUT=\"5\">",
         [](QDialog &d) { static_cast<CFQUERY &>(d).text_[1]->setEditText(QStringLiteral("r")); },
         "<CFQUERY DATASOURCE=\"db\" NAME=\"r\" TIMEOUT=\"5\">"},
        {MailEditor, "<CFMAIL TO=\"a@x.pl\" SUBJECT=\"s\">",
         [](QDialog &d) { static_cast<CFMAIL &>(d).MailTo->setEditText(QString()); },
         "<CFMAIL SUBJECT=\"s\">"},
        {FileEditor, "<CFFILE ACTION=\"copy\" SOURCE=\"a\" DESTINATION=\"b\">",
         [](QDialog &d) {
             // The drive step receives a plain QDialog; the cast relies on the EditorCase pairing
             // the editor with this dialog class.
             auto &f = static_cast<CFFILE &>(d);
             f.action->setEditText(QStringLiteral("Rename"));
             f.Destination->setText(QStringLiteral("c"));
         },
         "<CFFILE ACTION=\"Rename\" SOURCE=\"a\" DESTINATION=\"c\">"},
        {TableEditor, "<CFTABLE QUERY=\"q\" HTMLTABLE>",
         [](QDialog &d) {
             auto &t = static_cast<CFTable &>(d);
             t.ht->setChecked(false);
             t.ch->setChecked(true);
         },
         "<CFTABLE QUERY=\"q\" COLHEADERS>"},
        {ColumnEditor, "<CFCOL HEADER=\"h\" WIDTH=\"5\">",
         [](QDialog &d) { static_cast<CFCOL &>(d).Align->setCurrentIndex(1); },
         "<CFCOL HEADER=\"h\" ALIGN=\"CENTER\" WIDTH=\"5\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        Text().SetText(Before + QString::fromUtf8(c.tag) + After);
        EXPECT_TRUE(c.editor.run(c.editor.editor, Before.size() + 1, [&](QDialog &d) {
            c.change(d);
            Ok(d);
        }));
        EXPECT_EQ(Text().Text(), Before + QString::fromUtf8(c.rebuilt) + After);
    }
}

// Crosses every editor with every non-accepting close in CancelWays. The text, the undo count and
// a one-character selection must all stay as they were.
TEST_F(ColdFusionEditorsTest, CancelLeavesTheDocumentAndItsUndoAlone)
{
    const std::pair<const EditorCase *, const char *> tags[] = {
        {&QueryEditor, "<cfquery name=\"q\">"},
        {&MailEditor, "<cfmail to=\"a@x.pl\">"},
        {&FileEditor, "<cffile action=\"delete\" file=\"f\">"},
        {&TableEditor, "<cftable htmltable>"},
        {&ColumnEditor, "<cfcol header=\"h\">"},
    };
    for (const auto &[editorCase, tag] : tags) {
        for (const auto &[name, close] : CancelWays) {
            SCOPED_TRACE(std::string(tag) + " " + name);
            const QString document = Before + QString::fromUtf8(tag) + After;
            Text().SetText(document);
            // Start 2, length 1 lies inside Before, away from the tag, so a cancel that moved the
            // selection would show.
            Caret(editor, 2, 1);
            const int steps = editor->UNDO().ChangeCount();
            // A value left from an earlier dialog never counts as this one's answer.
            DialogValue = QStringLiteral(" NAME=\"stale\"");
            EXPECT_TRUE(editorCase->run(editorCase->editor, Before.size() + 1, [&](QDialog &d) {
                // Something changed in the dialog, then given up.
                if (auto *field = d.findChild<QLineEdit *>())
                    field->setText(QStringLiteral("zmiana"));
                close(d);
            }));
            EXPECT_EQ(Text().Text(), document);
            EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
            EXPECT_EQ(Text().SelStart(), 2);
            EXPECT_EQ(Text().SelLength(), 1);
        }
    }
}

// Each tag has lower-case names, an unquoted value or an unknown attribute, so a plain OK must
// change its text. That makes exactly one new undo step checkable.
TEST_F(ColdFusionEditorsTest, OneUndoBringsTheOldTagBack)
{
    const EditorCase *editors[] = {&QueryEditor, &MailEditor, &FileEditor, &TableEditor, &ColumnEditor};
    const char *tags[] = {
        "<cfquery name=\"#q#\" datasource=\"db\" username=\"u\">",
        "<cfmail to=\"#to#\" subject=\"s\" server=\"x\">",
        "<cffile action=\"delete\" source=\"s\" file=\"#f#\">",
        "<cftable query=\"q\" htmltable=\"no\" border=1>",
        "<cfcol text=\"#t#\" width=\"-150\">",
    };
    for (size_t i = 0; i < std::size(tags); ++i) {
        SCOPED_TRACE(tags[i]);
        const QString document = Before + QString::fromUtf8(tags[i]) + After;
        Text().SetText(document);
        const int steps = editor->UNDO().ChangeCount();
        EXPECT_TRUE(editors[i]->run(editors[i]->editor, Before.size() + 1, [](QDialog &d) { Ok(d); }));
        EXPECT_NE(Text().Text(), document);
        // The whole replacement is a single step, so one DoUndo restores the document character
        // for character.
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
        editor->UNDO().DoUndo(editor->EditedText);
        EXPECT_EQ(Text().Text(), document);
    }
}

// With ACTION delete, only the file field and its label are enabled, though the source field still
// shows its value. On OK, SOURCE is dropped and FILE kept.
TEST_F(ColdFusionEditorsTest, DeleteActionDropsTheSource)
{
    Text().SetText(Before + QStringLiteral("<CFFILE ACTION=\"delete\" SOURCE=\"a.txt\" FILE=\"#b#\">") + After);
    EXPECT_TRUE(Edit<CFFILE>(EditCFFileTag, Before.size() + 1, [](CFFILE &d) {
        // Only the file field is open for the action delete.
        for (int i = 0; i < CFFileFieldCount; ++i) {
            const auto field = static_cast<CFFileField>(i);
            EXPECT_EQ(d.FieldOf(field)->isEnabled(), field == CFFileField::File) << i;
            EXPECT_EQ(d.LabelOf(field)->isEnabled(), field == CFFileField::File) << i;
        }
        EXPECT_EQ(d.Source->text(), QStringLiteral("a.txt"));
        Ok(d);
    }));
    EXPECT_EQ(Text().Text(), Before + QStringLiteral("<CFFILE ACTION=\"delete\" FILE=\"#b#\">") + After);
}

TEST_F(ColdFusionEditorsTest, ATagWithoutActionNeedsOneBeforeItIsWritten)
{
    // Queued before the dialog opens, because the message appears while the modal dialog is being
    // driven.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    Text().SetText(QStringLiteral("<CFFILE FILEFIELD=\"f\" DESTINATION=\"d\">"));
    EXPECT_TRUE(Edit<CFFILE>(EditCFFileTag, 1, [](CFFILE &d) {
        // The action stays empty and the upload fields stay open.
        EXPECT_EQ(d.action->currentText(), QString());
        EXPECT_TRUE(d.FileField->isEnabled());
        // The first Ok, with the action empty, brings up the message and leaves the dialog open.
        // The second Ok, after an action is typed, accepts.
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        d.action->setEditText(QStringLiteral("Upload"));
        Ok(d);
    }));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({QStringLiteral("Proszę sprecyzować działanie.")}));
    EXPECT_EQ(Text().Text(), QStringLiteral("<CFFILE ACTION=\"Upload\" DESTINATION=\"d\" FILEFIELD=\"f\">"));
}

// A flag counts as ticked when bare or set to true, as True or TRUE. Any other value, yes
// included, leaves the box clear and drops the flag from the rebuilt tag.
TEST_F(ColdFusionEditorsTest, TableFlagsAreReadAsTrueOrNot)
{
    struct Case
    {
        const char *tag;
        bool ticked;
        const char *rebuilt;
    };
    const Case cases[] = {
        {"<CFTABLE QUERY=\"q\" HTMLTABLE>", true, "<CFTABLE QUERY=\"q\" HTMLTABLE>"},
        {"<CFTABLE QUERY=\"q\" HTMLTABLE=\"no\">", false, "<CFTABLE QUERY=\"q\">"},
        {"<CFTABLE QUERY=\"q\" htmltable=\"True\">", true, "<CFTABLE QUERY=\"q\" HTMLTABLE>"},
        {"<CFTABLE QUERY=\"q\" HTMLTABLE=\"yes\">", false, "<CFTABLE QUERY=\"q\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        Text().SetText(QString::fromUtf8(c.tag) + After);
        EXPECT_TRUE(Edit<CFTable>(EditCFTableTag, 1, [&](CFTable &d) {
            EXPECT_EQ(d.ht->isChecked(), c.ticked);
            EXPECT_FALSE(d.ch->isChecked());
            Ok(d);
        }));
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.rebuilt) + After);
    }
}

// When a dialog yields no known attribute, the tag stays exactly as written and no undo step is
// recorded. SERVER and BORDER are kept-as-written attributes in the first test, and empty TO and
// SUBJECT count as nothing.
TEST_F(ColdFusionEditorsTest, NothingToWriteLeavesTheTagAsItWas)
{
    struct Case
    {
        const EditorCase &editor;
        const char *tag;
    };
    const Case cases[] = {
        {MailEditor, "<CFMAIL SERVER=\"smtp\">"},
        {MailEditor, "<cfmail to=\"\" subject=\"\">"},
        {TableEditor, "<CFTABLE BORDER>"},
        {ColumnEditor, "<cfcol>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString document = Before + QString::fromUtf8(c.tag) + After;
        Text().SetText(document);
        const int steps = editor->UNDO().ChangeCount();
        EXPECT_TRUE(c.editor.run(c.editor.editor, Before.size() + 1, [](QDialog &d) { Ok(d); }));
        EXPECT_EQ(Text().Text(), document);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    }
}

// With no editor window and CurEditor and CurText cleared, every editor returns without showing a
// dialog and leaves its tag argument untouched.
TEST_F(ColdFusionEditorsTest, NothingHappensWithoutAnEditorWindow)
{
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    const Editor editors[] = {EditCFQueryTag, EditCFMailTag, EditCFFileTag, EditCFTableTag, EditCFColTag};
    for (Editor edit : editors) {
        QString tag = QStringLiteral("<CFQUERY NAME=\"q\"");
        qsizetype pos = 1;
        // Asks for any QDialog so a dialog of whatever class would be counted. RunWith is avoided
        // because it reads CurText.
        const bool shown = DriveModal<QDialog>([&] { edit(tag, pos); }, [](QDialog &d) { Ok(d); });
        EXPECT_FALSE(shown);
        EXPECT_EQ(tag, QStringLiteral("<CFQUERY NAME=\"q\""));
    }
}

} // namespace
