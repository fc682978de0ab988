/*
 * Tests the four script dialogs. Aplet and Script each build an attribute string from their
 * fields, while Message and OpenWindow insert a call into the current document. Each test runs a
 * dialog through the fixture's Drive with two functions: one that opens the dialog, and one that
 * fills its fields and closes it. The test then checks the returned answer, the shared
 * DialogValue, the document text, the remembered list files or the recorded prompt calls. Message
 * and OpenWindow cases first open a document with WindowWith and place the caret with Caret,
 * because those dialogs write into it.
 */
#include "scripts/ScriptDialogs.h"

#include "DialogButtons.h"
#include "Oracles.h"
#include "ScriptWindowFixture.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Adds only a label helper on top of the script window fixture, whose Drive, Ok, Cancel,
// CancelWays, File and WindowWith the tests below use.
class ScriptDialogsTest : public orvtest::ScriptWindowTest
{
protected:
    // Collects the non-empty texts of every QLabel under the dialog, in findChildren order, so a
    // test can compare a dialog's visible captions as one list. Labels with empty text are left
    // out so they do not shift that list.
    static QStringList Labels(const QDialog &dialog)
    {
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                labels << label->text();
        }
        return labels;
    }
};

// --- Aplet -------------------------------------------------------------------------------------

struct AppletCase
{
    // Shown by SCOPED_TRACE when a case fails.
    const char *name;
    // One text per Aplet field; name_ holds the Name_ field's text, since name already labels the
    // case.
    QString code, codebase, name_, title, align, width, height;
    // The answer expected after OK: one ` KEY="value"` piece per filled field, each with a leading
    // blank, or an empty string when nothing is filled.
    QString expected;
};

// Each case fills all seven fields, presses OK and expects one piece per non-empty field in the
// fixed order CODE, CODEBASE, NAME, TITLE, ALIGN, WIDTH, HEIGHT. An empty field adds nothing, but
// blanks alone count as filled, e.g. a TITLE of two blanks gives ` TITLE="  "`. A quote becomes
// &quot; while an apostrophe stays, and sizes go in as typed, even "50%".
TEST_F(ScriptDialogsTest, AppletAnswersOnePiecePerFilledFieldInItsOrder)
{
    const AppletCase cases[] = {
        {"every field empty", {}, {}, {}, {}, {}, {}, {}, QString()},
        {"class and width", QStringLiteral("a.class"), {}, {}, {}, {}, QStringLiteral("100"), {},
         QStringLiteral(" CODE=\"a.class\" WIDTH=\"100\"")},
        {"every field, alignment typed", QStringLiteral("Gra.class"), QStringLiteral("klasy/"), QStringLiteral("gra"),
         QStringLiteral("Moja gra"), QStringLiteral("absmiddle"), QStringLiteral("320"), QStringLiteral("200"),
         QStringLiteral(" CODE=\"Gra.class\" CODEBASE=\"klasy/\" NAME=\"gra\" TITLE=\"Moja gra\" ALIGN=\"absmiddle\""
                        " WIDTH=\"320\" HEIGHT=\"200\"")},
        {"blanks only are a value", {}, {}, {}, QStringLiteral("  "), {}, {}, {}, QStringLiteral(" TITLE=\"  \"")},
        {"a quote is written as a reference, an apostrophe as typed", {}, {}, QStringLiteral("a\"b'c"), {}, {}, {}, {},
         QStringLiteral(" NAME=\"a&quot;b'c\"")},
        {"a width that is no number", {}, {}, {}, {}, {}, QStringLiteral("50%"), QStringLiteral(" x "),
         QStringLiteral(" WIDTH=\"50%\" HEIGHT=\" x \"")},
    };
    for (const AppletCase &c : cases) {
        SCOPED_TRACE(c.name);
        // DialogValue starts with stale text, so the check after OK proves the dialog overwrites
        // it even when the answer is empty.
        DialogValue = QStringLiteral("z poprzedniego razu");
        // The answer starts with a text no case expects, so if the opening function never ran, the
        // mismatch shows instead of passing silently.
        QString answer = QStringLiteral("nie zapytano");
        // The same string is expected both as AskApplet's return value and in DialogValue
        // afterwards.
        EXPECT_TRUE(Drive<Aplet>([&] { answer = AskApplet(); }, [&](Aplet &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Aplet"));
            // A fresh dialog every time: nothing of the last answer stays.
            for (const QLineEdit *field : {d.code, d.codebase, d.Name_, d.Title, d.Width_, d.Height_})
                EXPECT_TRUE(field->text().isEmpty());
            // Align is an editable combo box; its edit text must also be empty at open.
            EXPECT_TRUE(d.Align->currentText().isEmpty());
            d.code->setText(c.code);
            d.codebase->setText(c.codebase);
            d.Name_->setText(c.name_);
            d.Title->setText(c.title);
            // setEditText rather than choosing an item, so a typed alignment such as "absmiddle",
            // which is not among the offered items, must still reach ALIGN.
            d.Align->setEditText(c.align);
            d.Width_->setText(c.width);
            d.Height_->setText(c.height);
            // OK is pressed only after every field is set; the answer is built from the fields as
            // they stand at that moment.
            Ok(d);
        }));
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(DialogValue, c.expected);
    }
}

// Checks the seven field labels in order, the two button captions and the five offered alignments,
// then picks one alignment by index to see that a chosen item goes into the answer as it is
// listed.
TEST_F(ScriptDialogsTest, AppletShowsItsFieldsAndOffersTheAlignments)
{
    EXPECT_TRUE(Drive<Aplet>([] { AskApplet(); }, [](Aplet &d) {
        EXPECT_EQ(Labels(d), (QStringList{QStringLiteral("Kod"), QStringLiteral("Podstawa kodu"), QStringLiteral("Nazwa"),
                                          QStringLiteral("Tytuł"), QStringLiteral("Położenie"),
                                          QStringLiteral("Szerokość"), QStringLiteral("Wysokość")}));
        // The ampersand in each caption marks its shortcut letter; Command2 carries the OK caption
        // and Command1 the other one.
        EXPECT_EQ(d.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("&Anuluj"));
        // ComboItems lists the offered items in order, so index 3 below is MIDDLE; with every
        // other field empty, the answer holds just that one attribute.
        EXPECT_EQ(orvtest::ComboItems(d.Align), (QStringList{QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("TOP"),
                                               QStringLiteral("MIDDLE"), QStringLiteral("BOTTOM")}));
        d.Align->setCurrentIndex(3);
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral(" ALIGN=\"MIDDLE\""));
}

// For every way of leaving the dialog other than OK, both Aplet and Script must return an empty
// string and clear DialogValue. This must hold even though a field was filled and DialogValue held
// an earlier answer.
TEST_F(ScriptDialogsTest, EveryWayOutButOkAnswersNothing)
{
    for (const auto &[name, close] : CancelWays) {
        SCOPED_TRACE(name);
        // A previous answer left in DialogValue must not survive a cancelled dialog.
        DialogValue = QStringLiteral(" CODE=\"stary.class\"");
        QString answer = QStringLiteral("nie zapytano");
        EXPECT_TRUE(Drive<Aplet>([&] { answer = AskApplet(); }, [&](Aplet &d) {
            d.code->setText(QStringLiteral("a.class"));
            close(d);
        }));
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(DialogValue, QString());

        // Reset again before Script, so its check cannot pass on what the Aplet run left behind.
        DialogValue = QStringLiteral(" LANGUAGE=\"stary\"");
        answer = QStringLiteral("nie zapytano");
        EXPECT_TRUE(Drive<Script>([&] { answer = AskScript(); }, [&](Script &d) {
            d.Source->setText(QStringLiteral("a.js"));
            close(d);
        }));
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(DialogValue, QString());
    }
}

// --- Script ------------------------------------------------------------------------------------

struct ScriptCase
{
    // Trace label for the case.
    const char *name;
    // Texts for the Language combo, the Source field and the RunAt combo.
    QString language, source, runAt;
    // Expected answer, built from filled fields only, each as ` KEY="value"`.
    QString expected;
};

// Script answers ` LANGUAGE=`, ` SOURCE=` and ` RUNAT=` in that order and skips empty fields. As
// with Aplet, a lone blank is kept and a quote becomes &quot;. The first case shows that with all
// three fields empty the answer is an empty string.
TEST_F(ScriptDialogsTest, ScriptAnswersItsThreeFieldsInOrder)
{
    const ScriptCase cases[] = {
        {"every field empty", {}, {}, {}, QString()},
        {"language alone", QStringLiteral("JavaScript"), {}, {}, QStringLiteral(" LANGUAGE=\"JavaScript\"")},
        {"all three", QStringLiteral("VBScript"), QStringLiteral("skrypty/moje skrypty.vbs"), QStringLiteral("server"),
         QStringLiteral(" LANGUAGE=\"VBScript\" SOURCE=\"skrypty/moje skrypty.vbs\" RUNAT=\"server\"")},
        {"blanks as typed, a quote as a reference", QStringLiteral(" "), QStringLiteral("a\"b.js"), {},
         QStringLiteral(" LANGUAGE=\" \" SOURCE=\"a&quot;b.js\"")},
    };
    for (const ScriptCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString answer = QStringLiteral("nie zapytano");
        EXPECT_TRUE(Drive<Script>([&] { answer = AskScript(); }, [&](Script &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Script"));
            // Language and RunAt are editable combo boxes; setEditText puts in text that need not
            // be in their lists.
            d.Language->setEditText(c.language);
            d.Source->setText(c.source);
            d.RunAt->setEditText(c.runAt);
            Ok(d);
        }));
        EXPECT_EQ(answer, c.expected);
    }
}

// The two history lists are program files with one entry per line, each ending in CR LF. The
// dialog offers every entry, shows the last language and an empty place, and on OK appends each
// new non-empty text as a new last line. Texts matching an entry in any letter case, an empty
// place, and anything typed before Cancel are not appended.
TEST_F(ScriptDialogsTest, ScriptRemembersLanguagesAndPlaces)
{
    const QString languages = QStringLiteral("Listy/Language.lst");
    const QString places = QStringLiteral("Listy/RunAt.lst");
    // The starting contents the fixture provides; the byte checks further down are measured
    // against these.
    EXPECT_EQ(ProgramBytes(languages), QByteArray("VBScript\r\nJScript\r\nJavaScript\r\n"));
    EXPECT_EQ(ProgramBytes(places), QByteArray("server\r\n"));

    // It opens on the last remembered language and an empty place; OK adds both new texts.
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [](Script &d) {
        EXPECT_EQ(Labels(d), (QStringList{QStringLiteral("Język"), QStringLiteral("Źródło"),
                                          QStringLiteral("Gdzie uruchomić")}));
        EXPECT_EQ(orvtest::ComboItems(d.Language),
                  (QStringList{QStringLiteral("VBScript"), QStringLiteral("JScript"), QStringLiteral("JavaScript")}));
        // The last line of the language list, not the first, is the text shown at open.
        EXPECT_EQ(d.Language->currentText(), QStringLiteral("JavaScript"));
        EXPECT_EQ(orvtest::ComboItems(d.RunAt), QStringList{QStringLiteral("server")});
        // The place combo offers its entries but opens with no text.
        EXPECT_TRUE(d.RunAt->currentText().isEmpty());
        d.Language->setEditText(QStringLiteral("PerlScript"));
        d.RunAt->setEditText(QStringLiteral("client"));
        Ok(d);
    }));
    // PerlScript and client are each appended as a new last line, also ending in CR LF.
    EXPECT_EQ(ProgramBytes(languages), QByteArray("VBScript\r\nJScript\r\nJavaScript\r\nPerlScript\r\n"));
    EXPECT_EQ(ProgramBytes(places), QByteArray("server\r\nclient\r\n"));

    // Known texts (in any case) and an empty place are not added again; cancel adds nothing.
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [](Script &d) {
        // The text appended by the previous OK is now the last entry and so the one shown.
        EXPECT_EQ(d.Language->currentText(), QStringLiteral("PerlScript"));
        // "jscript" differs from the listed "JScript" only in case, so it is not appended, yet the
        // answer keeps it exactly as typed.
        d.Language->setEditText(QStringLiteral("jscript"));
        Ok(d);
    }));
    // RunAt stays empty here, so the answer holds LANGUAGE alone and no empty place is stored.
    EXPECT_EQ(DialogValue, QStringLiteral(" LANGUAGE=\"jscript\""));
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [](Script &d) {
        d.Language->setEditText(QStringLiteral("Tcl"));
        d.RunAt->setEditText(QStringLiteral("gdzieś"));
        Cancel(d);
    }));
    // Both files are unchanged since the first OK: neither the case-only match, the empty place,
    // nor the cancelled Tcl and gdzieś were written.
    EXPECT_EQ(ProgramBytes(languages), QByteArray("VBScript\r\nJScript\r\nJavaScript\r\nPerlScript\r\n"));
    EXPECT_EQ(ProgramBytes(places), QByteArray("server\r\nclient\r\n"));
}

// With both list files removed, the two combos open with no items and no text. Closing the dialog
// after only reading them must not recreate the files.
TEST_F(ScriptDialogsTest, WithoutHistoryListsTheComboBoxesStartEmpty)
{
    QFile::remove(ProgramFile(QStringLiteral("Listy/Language.lst")));
    QFile::remove(ProgramFile(QStringLiteral("Listy/RunAt.lst")));
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [](Script &d) {
        EXPECT_EQ(d.Language->count(), 0);
        EXPECT_TRUE(d.Language->currentText().isEmpty());
        EXPECT_EQ(d.RunAt->count(), 0);
        Cancel(d);
    }));
    // Reading does not make the files.
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Listy/Language.lst"))));
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("Listy/RunAt.lst"))));
}

// --- The class and source file buttons ---------------------------------------------------------

TEST_F(ScriptDialogsTest, TheFileButtonsPutTheChosenFileRelativeToTheDocument)
{
    // Opens an empty document; File builds paths under the test folder, and a chosen file must
    // land in the field relative to it, so File("klasy/Gra.class") shows as klasy/Gra.class.
    WindowWith(QString());
    ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("klasy"))));
    for (const QString &name : {QStringLiteral("klasy/Gra.class"), QStringLiteral("skrypt.js")}) {
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two answers are queued for each dialog: a chosen file, then an empty answer that acts as a
    // cancelled choice. The two clicks use them up in that order.
    orvtest::Prompts().AnswerFile(File(QStringLiteral("klasy/Gra.class")));
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_TRUE(Drive<Aplet>([] { AskApplet(); }, [](Aplet &d) {
        // Toolbar1 is the button that asks for a file for the class field here and for the source
        // field in Script.
        d.Toolbar1->click();
        EXPECT_EQ(d.code->text(), QStringLiteral("klasy/Gra.class"));
        // Cancelling the choice keeps the field.
        d.Toolbar1->click();
        EXPECT_EQ(d.code->text(), QStringLiteral("klasy/Gra.class"));
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral(" CODE=\"klasy/Gra.class\""));

    orvtest::Prompts().AnswerFile(File(QStringLiteral("skrypt.js")));
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [](Script &d) {
        d.Toolbar1->click();
        EXPECT_EQ(d.Source->text(), QStringLiteral("skrypt.js"));
        d.Toolbar1->click();
        EXPECT_EQ(d.Source->text(), QStringLiteral("skrypt.js"));
        // The dialog is in front again after the file dialog.
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        // Language is cleared because the dialog opens on the last remembered language; that way
        // the answer holds only SOURCE.
        d.Language->setEditText(QString());
        Ok(d);
    }));
    EXPECT_EQ(DialogValue, QStringLiteral(" SOURCE=\"skrypt.js\""));

    // Every file prompt is recorded in order. Aplet asks twice with the title Kod and a class
    // filter, and Script asks twice with the title Źródło and an all-files filter. Filters are
    // written as description|pattern| pairs.
    const QList<orvtest::ScriptedPrompts::Call> calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 4);
    for (int i : {0, 1}) {
        EXPECT_EQ(calls[i].kind, QStringLiteral("open"));
        EXPECT_EQ(calls[i].text, QStringLiteral("Kod"));
        EXPECT_EQ(calls[i].file.filter, QStringLiteral("Pliki Klas(*.class)|*.class|Wszystkie pliki (*.*)|*.*|"));
    }
    for (int i : {2, 3}) {
        EXPECT_EQ(calls[i].kind, QStringLiteral("open"));
        EXPECT_EQ(calls[i].text, QStringLiteral("Źródło"));
        EXPECT_EQ(calls[i].file.filter, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));
    }
}

// Files whose names hold "&": the fields show them as they would be typed, and the attributes
// name those very files, as a browser reads them.
TEST_F(ScriptDialogsTest, ChosenFilesWithAmpersandsAreNamedByTheAttributes)
{
    // AmpersandNames gives pairs of a file name holding "&" and the text the field is expected to
    // show for that file.
    WindowWith(QString());
    for (const auto &[name, typed] : orvtest::AmpersandNames(QStringLiteral(".js"))) {
        SCOPED_TRACE(name.toStdString());
        {
            // The inner braces close the file before the dialog is asked to choose it.
            QFile file(File(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // One answer per click and no cancelled answer here, so AllAnswered at the end shows that
        // every queued answer was used.
        orvtest::Prompts().AnswerFile(File(name));
        EXPECT_TRUE(Drive<Aplet>([] { AskApplet(); }, [&](Aplet &d) {
            d.Toolbar1->click();
            EXPECT_EQ(d.code->text(), typed);
            Ok(d);
        }));
        // The answer is wrapped in a start tag and parsed as a browser would, and the decoded code
        // attribute must equal the file name. value(0) gives an empty tag if nothing was parsed,
        // which then fails the comparison.
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(QStringLiteral("<APPLET") + DialogValue + u'>').value(0).Value(QStringLiteral("code")),
                  name);

        orvtest::Prompts().AnswerFile(File(name));
        EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [&](Script &d) {
            d.Toolbar1->click();
            EXPECT_EQ(d.Source->text(), typed);
            // Language is cleared so the parsed tag holds the source attribute without a
            // remembered language beside it.
            d.Language->setEditText(QString());
            Ok(d);
        }));
        EXPECT_EQ(orvtest::StartTagsAsBrowserReadsThem(QStringLiteral("<SCRIPT") + DialogValue + u'>').value(0).Value(QStringLiteral("source")),
                  name);
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// --- Message -----------------------------------------------------------------------------------

struct MessageCase
{
    // Trace label for the case.
    const char *name;
    // True picks the second choice, so confirm is written instead of alert.
    bool question;
    // Text typed into the message field.
    QString typed;
    // Selection placed in the document before the dialog opens; a length of 0 is a plain caret.
    qsizetype selStart, selLength;
    // Whole document text expected after OK.
    QString expected;
    // Caret position expected after OK.
    qsizetype caret;
};

// Message wraps the typed text, followed by any selected text, in alert("...") or confirm("...").
// The caret ends after the typed text, before the selected text or the closing quote. E.g. "Hello"
// at 3 gives <p>alert("Hello");abc</p> with the caret at 3 + 12: 7 characters for alert(" plus 5
// for Hello. In the last case the caret is at 18 because each escaped quote \" counts two
// characters.
TEST_F(ScriptDialogsTest, MessageWritesAnAlertOrAConfirmCall)
{
    const QString document = QStringLiteral("<p>abc</p>");
    const MessageCase cases[] = {
        {"alert at the caret", false, QStringLiteral("Hello"), 3, 0, QStringLiteral("<p>alert(\"Hello\");abc</p>"), 3 + 12},
        {"confirm at the caret", true, QStringLiteral("Na pewno?"), 3, 0,
         QStringLiteral("<p>confirm(\"Na pewno?\");abc</p>"), 3 + 18},
        {"a selection ends up inside the quotes", false, QStringLiteral("Uwaga: "), 3, 3,
         QStringLiteral("<p>alert(\"Uwaga: abc\");</p>"), 3 + 14},
        {"confirm around a selection", true, QString(), 3, 3, QStringLiteral("<p>confirm(\"abc\");</p>"), 3 + 9},
        {"quotes escaped in the string, apostrophes as typed", false, QStringLiteral("Joe's \"x\""), 0, 0,
         QStringLiteral("alert(\"Joe's \\\"x\\\"\");<p>abc</p>"), 18},
    };
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, discarded at the end, so one case's insertion cannot
        // shift the next case's positions.
        TEditor *window = WindowWith(document);
        Caret(window, c.selStart, c.selLength);
        EXPECT_TRUE(Drive<Message>(ShowMessageDialog, [&](Message &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Komunikat"));
            EXPECT_TRUE(d.w[0]->isChecked());
            EXPECT_EQ(d.w[0]->text(), QStringLiteral("Komunikat"));
            EXPECT_EQ(d.w[1]->text(), QStringLiteral("Pytanie"));
            EXPECT_TRUE(d.tekst->text().isEmpty());
            // Only the question cases switch choice; the others keep the default checked above.
            if (c.question)
                d.w[1]->click();
            d.tekst->setText(c.typed);
            Ok(d);
        }));
        EXPECT_EQ(Text(), c.expected);
        // SelStart of the current text gives the caret position after the insertion.
        EXPECT_EQ(CurText->SelStart(), c.caret);
        Discard(window);
    }
}

// --- OpenWindow --------------------------------------------------------------------------------

struct OpenWindowCase
{
    // Trace label for the case.
    const char *name;
    // Texts for the URL and title fields.
    QString url, title;
    // Indexes of the feature boxes to tick, in the order they are clicked.
    QList<int> checked;
    // Size fields as typed; they go to the height= and width= pieces.
    QString height, width;
    // The inserted call alone; the test adds the surrounding document text itself.
    QString expected;
};

// OpenWindow inserts window.open('url','title','features'); with the feature names of ticked boxes
// in box order, joined by commas, then height= and width= pieces. The cases fix which sizes are
// dropped (0, abc, -5) and which go in as typed (200px, and 50 with its leading blank). With no
// box ticked, a width still starts with a comma. Apostrophes in the strings get a backslash.
TEST_F(ScriptDialogsTest, OpenWindowWritesTheCallFromItsFields)
{
    const OpenWindowCase cases[] = {
        {"two boxes and a height", QStringLiteral("a.htm"), QStringLiteral("okno"), {0, 3}, QStringLiteral("200"), {},
         QStringLiteral("window.open('a.htm','okno','toolbar,resizable,height=200');")},
        {"every box, no size", QStringLiteral("a.htm"), QStringLiteral("okno"), {0, 1, 2, 3, 4, 5, 6, 7}, {}, {},
         QStringLiteral("window.open('a.htm','okno','toolbar,menubar,scrollbars,resizable,statusbar,location,"
                        "directories,copyhistory');")},
        {"no box and a width: the list begins with a comma", QStringLiteral("a.htm"), QStringLiteral("okno"), {}, {},
         QStringLiteral("300"), QStringLiteral("window.open('a.htm','okno',',width=300');")},
        {"height 0 is left out", QStringLiteral("a.htm"), {}, {7}, QStringLiteral("0"), {},
         QStringLiteral("window.open('a.htm','','copyhistory');")},
        {"a height that is no number is left out", QStringLiteral("a.htm"), {}, {}, QStringLiteral("abc"),
         QStringLiteral("-5"), QStringLiteral("window.open('a.htm','','');")},
        {"a height with a unit goes in as typed", QStringLiteral("a.htm"), {}, {2}, QStringLiteral("200px"),
         QStringLiteral(" 50"), QStringLiteral("window.open('a.htm','','scrollbars,height=200px,width= 50');")},
        {"everything empty", {}, {}, {}, {}, {}, QStringLiteral("window.open('','','');")},
        {"apostrophes escaped in the strings", QStringLiteral("x.htm?a='1'"), QStringLiteral("Joe's"), {}, {}, {},
         QStringLiteral("window.open('x.htm?a=\\'1\\'','Joe\\'s','');")},
    };
    for (const OpenWindowCase &c : cases) {
        SCOPED_TRACE(c.name);
        TEditor *window = WindowWith(QStringLiteral("<p>abc</p>"));
        // Selects abc; the call is placed in front of it and the selection itself is kept.
        Caret(window, 3, 3);
        EXPECT_TRUE(Drive<OpenWindow>(ShowOpenWindowDialog, [&](OpenWindow &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Otwórz okno"));
            ASSERT_EQ(d.w.size(), 8);
            for (const QCheckBox *box : d.w)
                EXPECT_FALSE(box->isChecked());
            d.URL->setText(c.url);
            d.Title->setText(c.title);
            // Boxes are ticked by click, as a user would do it, rather than set directly.
            for (int index : c.checked)
                d.w[index]->click();
            d.Height_->setText(c.height);
            d.Width_->setText(c.width);
            Ok(d);
        }));
        // In front of the selection, which stays.
        EXPECT_EQ(Text(), QStringLiteral("<p>") + c.expected + QStringLiteral("abc</p>"));
        Discard(window);
    }
}

// Builds the dialog directly, without Drive. Index by index, it compares each box's caption, its
// "tag" property and WindowFeatureName with the feature names that window.open receives.
TEST_F(ScriptDialogsTest, OpenWindowBoxesCarryTheirCaptionsAndFeatureNames)
{
    const QStringList captions = {QStringLiteral("ToolBar"),   QStringLiteral("MenuBar"),  QStringLiteral("ScrollBars"),
                                  QStringLiteral("Resizable"), QStringLiteral("StatusBar"), QStringLiteral("Location"),
                                  QStringLiteral("Directories"), QStringLiteral("Copy History")};
    const QStringList names = {QStringLiteral("toolbar"),   QStringLiteral("menubar"),  QStringLiteral("scrollbars"),
                               QStringLiteral("resizable"), QStringLiteral("statusbar"), QStringLiteral("location"),
                               QStringLiteral("directories"), QStringLiteral("copyhistory")};
    OpenWindow dialog;
    ASSERT_EQ(dialog.w.size(), WindowFeatureCount);
    for (int i = 0; i < WindowFeatureCount; ++i) {
        EXPECT_EQ(dialog.w[i]->text(), captions[i]);
        EXPECT_EQ(dialog.w[i]->property("tag").toString(), names[i]);
        EXPECT_EQ(WindowFeatureName(i), names[i]);
    }
    EXPECT_EQ(Labels(dialog), (QStringList{QStringLiteral("URL"), QStringLiteral("Tytuł"), QStringLiteral("Wysokość"),
                                           QStringLiteral("Szerokość")}));
    // The boxes must sit in a group box titled Opcje; qobject_cast yields null if the parent is
    // some other widget, and the assert then stops the test.
    const QGroupBox *options = dialog.w[0]->parentWidget() ? qobject_cast<QGroupBox *>(dialog.w[0]->parentWidget()) : nullptr;
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), QStringLiteral("Opcje"));
}

// --- Writing nothing ---------------------------------------------------------------------------

TEST_F(ScriptDialogsTest, MessageAndOpenWindowWriteNothingUnlessOk)
{
    const QString document = QStringLiteral("<p>abc</p>");
    TEditor *window = WindowWith(document);
    Caret(window, 3, 3);
    // The undo change count is taken once before all closings; after each cancelled pair it must
    // be the same, so a change that left the text unchanged would still be caught.
    const int steps = window->UNDO().ChangeCount();
    for (const auto &[name, close] : CancelWays) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Drive<Message>(ShowMessageDialog, [&](Message &d) {
            d.tekst->setText(QStringLiteral("Hello"));
            close(d);
        }));
        EXPECT_TRUE(Drive<OpenWindow>(ShowOpenWindowDialog, [&](OpenWindow &d) {
            d.URL->setText(QStringLiteral("a.htm"));
            d.w[0]->click();
            close(d);
        }));
        EXPECT_EQ(Text(), document);
        EXPECT_EQ(window->UNDO().ChangeCount(), steps);
    }
}

// --- Focus -------------------------------------------------------------------------------------

TEST_F(ScriptDialogsTest, TextFieldsSelectTheirWholeTextOnFocus)
{
    // Each field gets a text, then the focus by a click from another field; the class field of
    // Aplet keeps its caret where the click puts it.
    const auto check = [](QDialog &d, const QList<QLineEdit *> &selecting, QLineEdit *plain) {
        // plain is optional: nullptr when every field of the dialog must select its text on focus.
        QList<QLineEdit *> all = selecting;
        if (plain)
            all << plain;
        // Every field first gets a text with the caret at 2 and nothing selected, so any selection
        // found later comes from gaining focus.
        for (QLineEdit *field : all) {
            field->setText(QStringLiteral("tekst"));
            field->deselect();
            field->setCursorPosition(2);
        }
        for (QLineEdit *field : all) {
            // Focus goes to Command1 first so the field really gains focus each time;
            // processEvents delivers the focus events before the check.
            d.findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            field->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            SCOPED_TRACE(field->objectName().toStdString());
            // Selecting fields must hold their whole text; the plain field must have no selection.
            EXPECT_EQ(field->selectedText(), field == plain ? QString() : QStringLiteral("tekst"));
        }
    };
    EXPECT_TRUE(Drive<Aplet>([] { AskApplet(); }, [&](Aplet &d) {
        // In Aplet the code field is the one that keeps its caret where the click puts it.
        check(d, {d.codebase, d.Name_, d.Title, d.Width_, d.Height_}, d.code);
    }));
    EXPECT_TRUE(Drive<Script>([] { AskScript(); }, [&](Script &d) { check(d, {d.Source}, nullptr); }));
    // Message and OpenWindow act on a document, so an empty one is opened before them.
    WindowWith(QString());
    EXPECT_TRUE(Drive<Message>(ShowMessageDialog, [&](Message &d) { check(d, {d.tekst}, nullptr); }));
    EXPECT_TRUE(Drive<OpenWindow>(ShowOpenWindowDialog,
                                  [&](OpenWindow &d) { check(d, {d.URL, d.Title, d.Width_, d.Height_}, nullptr); }));
}

} // namespace
