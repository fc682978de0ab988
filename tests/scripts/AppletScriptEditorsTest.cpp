/*
 * Tests the applet and script tag editors by driving their dialogs through the fixture's Drive,
 * with a callback that fills fields and then closes the dialog, and then checking the document
 * text, the caret, the undo count and the program's list files. The expected texts show how the
 * editors rewrite only the start tag. Handled attributes come first, upper-cased and quoted, in
 * the dialog's field order; other attributes follow as they were written. End tags and script
 * bodies stay as they are. Cancelling, or OK with nothing to write, leaves the document and the
 * undo history alone.
 */
#include "scripts/AppletScriptEditors.h"
#include "scripts/ScriptDialogs.h"

#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"
#include "DialogButtons.h"
#include "ScriptWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using Editor = void (*)(QString &, qsizetype &);

// Each test starts from a document opened with WindowWith and reads it back through Text().
class AppletScriptEditorsTest : public orvtest::ScriptWindowTest
{
protected:
    // Edits the tag whose "<" stands at the 1-based `pos`, as "Edytuj znacznik..." does, with
    // the dialog driven by `drive`. The tag text handed over stops at the first ">" of the
    // document, as a caller that knows nothing of quotes would cut it.
    template<class Dialog>
    static bool Edit(Editor editor, qsizetype pos, const std::function<void(Dialog &)> &drive)
    {
        const QString all = Text();
        // With AppletDocument and pos 2 the cut starts at index 1, and the first ">" is the one
        // inside the title, so the tag text ends at "title=\"Moja gra ". The dialog still shows
        // the whole title, so the editor does not depend on this cut.
        QString tag = all.mid(pos - 1, all.indexOf(u'>', pos - 1) - (pos - 1));
        return Drive<Dialog>([&] { editor(tag, pos); }, drive);
    }

    // The order is code, codebase, name, title, align, width, height, which is the order the
    // rewritten tag lists them in.
    static QStringList AppletFields(const Aplet &d)
    {
        return {d.code->text(),  d.codebase->text(), d.Name_->text(),  d.Title->text(),
                d.Align->currentText(), d.Width_->text(), d.Height_->text()};
    }
};

// The title and onload values hold a ">", and the tag has a bare attribute, so the document tests
// quoted values and attributes the dialog does not handle.
const QString AppletDocument = QStringLiteral(
    "x<applet code=Gra.class archive=\"gra.jar\" width=100 name=\"#gra\" title=\"Moja gra > twoja\" "
    "onload=\"start(1>0)\" mayscript>\r\n<param name=a value=1>\r\n</applet>\r\n");
// Everything after the start tag, from its ">" on, which no case may change.
const QString AppletRest = QStringLiteral(">\r\n<param name=a value=1>\r\n</applet>\r\n");

struct AppletEditCase
{
    const char *name;
    std::function<void(Aplet &)> change;
    // Each case's expected text is the leading "x", then this, then AppletRest.
    QString expectedTag;   // from "<" up to, not including, ">"
};

TEST_F(AppletScriptEditorsTest, AppletEditKeepsWhatItDoesNotHandleAndRewritesOnlyTheStartTag)
{
    const QString kept = QStringLiteral(" archive=\"gra.jar\" onload=\"start(1>0)\" mayscript");
    // Archive, onload and mayscript are not dialog fields; in every case they follow the handled
    // ones in their own spelling and order.
    const AppletEditCase cases[] = {
        {"OK without changes", [](Aplet &) {},
         QStringLiteral("<APPLET CODE=\"Gra.class\" NAME=\"#gra\" TITLE=\"Moja gra > twoja\" WIDTH=\"100\"") + kept},
        {"width 100 -> 75", [](Aplet &d) { d.Width_->setText(QStringLiteral("75")); },
         QStringLiteral("<APPLET CODE=\"Gra.class\" NAME=\"#gra\" TITLE=\"Moja gra > twoja\" WIDTH=\"75\"") + kept},
        {"a field emptied drops its attribute, new ones join in order",
         [](Aplet &d) {
             d.Title->clear();
             // Index 0 of the align list reads LEFT, as the expected tag shows; before the change
             // the list shows nothing.
             d.Align->setCurrentIndex(0);
             d.Height_->setText(QStringLiteral("50"));
             d.codebase->setText(QStringLiteral("klasy/"));
         },
         QStringLiteral("<APPLET CODE=\"Gra.class\" CODEBASE=\"klasy/\" NAME=\"#gra\" ALIGN=\"LEFT\" WIDTH=\"100\" "
                        "HEIGHT=\"50\"") + kept},
    };
    for (const AppletEditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so undo counts and texts do not carry over between cases.
        TEditor *window = WindowWith(AppletDocument);
        const int steps = window->UNDO().ChangeCount();
        EXPECT_TRUE(Edit<Aplet>(EditAppletTag, 2, [&](Aplet &d) {
            // The dialog starts from the tag's own values, "#" and blanks kept.
            EXPECT_EQ(AppletFields(d), (QStringList{QStringLiteral("Gra.class"), QString(), QStringLiteral("#gra"),
                                                    QStringLiteral("Moja gra > twoja"), QString(),
                                                    QStringLiteral("100"), QString()}));
            c.change(d);
            Ok(d);
        }));
        EXPECT_EQ(Text(), u'x' + c.expectedTag + AppletRest);
        // The caret behind the new tag.
        EXPECT_EQ(CurText->SelStart(), 1 + c.expectedTag.size() + 1);
        // One undo step brings the old tag back.
        EXPECT_EQ(window->UNDO().ChangeCount(), steps + 1);
        // Undoing once must give back the exact old start tag, lower case and unquoted values
        // included.
        window->UNDO().DoUndo(window->EditedText);
        EXPECT_EQ(Text(), AppletDocument);
        Discard(window);
    }
}

TEST_F(AppletScriptEditorsTest, CancelOrNothingToWriteLeavesTheTag)
{
    // The script tag's "<" is at 0-based index 35, after the 35 characters of the applet start
    // tag, hence 1-based position 36 below.
    const QString document = QStringLiteral("<applet code=a.class archive=b.jar><script src=\"s.js\" defer></script>");
    TEditor *window = WindowWith(document);
    const int steps = window->UNDO().ChangeCount();
    for (const auto &[name, close] : CancelWays) {
        SCOPED_TRACE(name);
        // DialogValue is set to some attribute text before each edit; whatever it holds, a
        // cancelled dialog must leave the text and the undo count as they were.
        DialogValue = QStringLiteral(" CODE=\"stary.class\"");
        EXPECT_TRUE(Edit<Aplet>(EditAppletTag, 1, [&](Aplet &d) {
            d.Width_->setText(QStringLiteral("9"));
            close(d);
        }));
        DialogValue = QStringLiteral(" LANGUAGE=\"stary\"");
        EXPECT_TRUE(Edit<Script>(EditScriptTag, 36, [&](Script &d) {
            d.RunAt->setEditText(QStringLiteral("server"));
            close(d);
        }));
        EXPECT_EQ(Text(), document);
        EXPECT_EQ(window->UNDO().ChangeCount(), steps);
    }
    // OK with every field emptied answers nothing: the tag and its other attributes stay.
    EXPECT_TRUE(Edit<Aplet>(EditAppletTag, 1, [](Aplet &d) {
        // Code is the tag's only handled attribute, so clearing it empties every field.
        d.code->clear();
        Ok(d);
    }));
    EXPECT_TRUE(Edit<Script>(EditScriptTag, 36, [](Script &d) {
        // Src and defer are not dialog fields; Source is a different attribute, so all three
        // fields start empty.
        EXPECT_TRUE(d.Language->currentText().isEmpty());
        EXPECT_TRUE(d.Source->text().isEmpty());
        EXPECT_TRUE(d.RunAt->currentText().isEmpty());
        Ok(d);
    }));
    EXPECT_EQ(Text(), document);
    EXPECT_EQ(window->UNDO().ChangeCount(), steps);
}

TEST_F(AppletScriptEditorsTest, AnAttributeWithoutValueIsTrue)
{
    // The bare "name" comes first in the source, but the rewrite puts CODE before NAME, following
    // the field order.
    WindowWith(QStringLiteral("<APPLET name CODE=\"a.class\"></APPLET>"));
    EXPECT_TRUE(Edit<Aplet>(EditAppletTag, 1, [](Aplet &d) {
        EXPECT_EQ(d.Name_->text(), QStringLiteral("true"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<APPLET CODE=\"a.class\" NAME=\"true\"></APPLET>"));
}

// The body holds a ">" and a "</b>" inside the script, which a careless rewrite could take for the
// tag's end.
const QString ScriptBody = QStringLiteral("\r\n<!--\r\nif (a > b) x(\"</b>\");\r\n//-->\r\n</script>\r\n<p>dalej</p>");

TEST_F(AppletScriptEditorsTest, ScriptEditRewritesTheStartTagAndLeavesTheScript)
{
    const QString document = QStringLiteral(
        "<script language=\"JavaScript\" src=\"a.js\" defer runat=server source=\"#moje skrypty/a.js\">") + ScriptBody;
    TEditor *window = WindowWith(document);
    EXPECT_TRUE(Edit<Script>(EditScriptTag, 1, [](Script &d) {
        EXPECT_EQ(d.Language->currentText(), QStringLiteral("JavaScript"));
        EXPECT_EQ(d.Source->text(), QStringLiteral("#moje skrypty/a.js"));
        EXPECT_EQ(d.RunAt->currentText(), QStringLiteral("server"));
        Ok(d);
    }));
    // SOURCE is a dialog field and src is not, so the lower-case src and defer stay behind the
    // rewritten attributes.
    EXPECT_EQ(Text(), QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\" SOURCE=\"#moje skrypty/a.js\" RUNAT=\"server\" "
                                     "src=\"a.js\" defer>") + ScriptBody);
    window->UNDO().DoUndo(window->EditedText);
    EXPECT_EQ(Text(), document);
    // The lists already knew both texts.
    EXPECT_EQ(ProgramBytes(QStringLiteral("Listy/Language.lst")), QByteArray("VBScript\r\nJScript\r\nJavaScript\r\n"));
    EXPECT_EQ(ProgramBytes(QStringLiteral("Listy/RunAt.lst")), QByteArray("server\r\n"));

    // A tag without a language shows an empty one, though the list offers some; OK remembers
    // what was typed.
    CurText->SetText(QStringLiteral("<SCRIPT SRC=\"b.js\">") + ScriptBody);
    EXPECT_TRUE(Edit<Script>(EditScriptTag, 1, [](Script &d) {
        // The three entries are the lines of Language.lst checked above.
        EXPECT_EQ(d.Language->count(), 3);
        EXPECT_TRUE(d.Language->currentText().isEmpty());
        d.RunAt->setEditText(QStringLiteral("client"));
        Ok(d);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<SCRIPT RUNAT=\"client\" SRC=\"b.js\">") + ScriptBody);
    // OK appends the newly typed "client" to the RunAt list file.
    EXPECT_EQ(ProgramBytes(QStringLiteral("Listy/RunAt.lst")), QByteArray("server\r\nclient\r\n"));
}

TEST_F(AppletScriptEditorsTest, TheEditorsServeTheTagMenuThroughTheIndex)
{
    // EditTagWithCaption finds the editor by the caption it was registered under.
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<APPLET>"), EditAppletTag));
    ASSERT_TRUE(RegisterTagEditor(QStringLiteral("<SCRIPT>"), EditScriptTag));
    WindowWith(QStringLiteral("<p><applet code=a.class></applet><script language=JScript></script>"));
    CurrentTag = QStringLiteral("<applet code=a.class");
    // The "<" of the applet follows "<p>", so it sits at 1-based position 4.
    CurrentTagPos = 4;
    EXPECT_TRUE(Drive<Aplet>([] { EditTagWithCaption(QStringLiteral("<APPLET>")); }, [](Aplet &d) {
        d.Height_->setText(QStringLiteral("20"));
        Ok(d);
    }));
    CurrentTag = QStringLiteral("<script language=JScript");
    // The position is taken from the text after the applet edit, which changed its length; the
    // plus one turns the 0-based index into a 1-based one.
    CurrentTagPos = Text().indexOf(QStringLiteral("<script")) + 1;
    EXPECT_TRUE(Drive<Script>([] { EditTagWithCaption(QStringLiteral("<SCRIPT>")); }, [](Script &d) {
        d.Language->setEditText(QStringLiteral("JavaScript"));
        Ok(d);
    }));
    // Only the start tags are rewritten; the lower-case end tags stay as they were.
    EXPECT_EQ(Text(), QStringLiteral("<p><APPLET CODE=\"a.class\" HEIGHT=\"20\"></applet><SCRIPT LANGUAGE=\"JavaScript\">"
                                     "</script>"));
}

TEST_F(AppletScriptEditorsTest, WithoutAnEditorWindowNothingOpens)
{
    // With no current editor window and no current text, both editors must return without Drive
    // reporting a dialog, so Drive returns false.
    CurEditor = nullptr;
    CurText = nullptr;
    QString tag = QStringLiteral("<APPLET CODE=a.class");
    qsizetype pos = 1;
    EXPECT_FALSE(Drive<Aplet>([&] { EditAppletTag(tag, pos); }, [](Aplet &d) { Ok(d); }));
    EXPECT_FALSE(Drive<Script>([&] { EditScriptTag(tag, pos); }, [](Script &d) { Ok(d); }));
}

} // namespace
