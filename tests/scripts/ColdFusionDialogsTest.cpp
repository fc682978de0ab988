#include "scripts/ColdFusionDialogs.h"

#include "core/SharedState.h"
#include "editor/UserPrompts.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "DialogButtons.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;
using orvtest::DriveModal;

namespace {

// History list files, relative to the program folder, stored as CRLF-terminated lines. MailTo
// feeds both the To and CC fields. Query feeds CFQUERY's name field, CFMAIL's query field and
// CFTable's query field.
const QByteArray QSource = "Listy/QSource.lst";
const QByteArray Query = "Listy/Query.lst";
const QByteArray MailTo = "Listy/MailTo.lst";
const QByteArray MailFrom = "Listy/MailFrom.lst";
const QByteArray FileVar = "Listy/FileVar.lst";

// A folder chooser that answers with a fixed folder ("" for a cancel).
class FixedFolderChooser final : public FolderChooser
{
public:
    // The folder is taken by value and moved into the member, so the chooser owns its own copy.
    explicit FixedFolderChooser(QString folder) : m_folder(std::move(folder)) {}
    // Answers by writing the shared DialogValue, the same global the dialogs use. An empty folder
    // is taken as a cancel, and the destination is left as it was.
    void ChooseFolder() override { DialogValue = m_folder; }

private:
    QString m_folder;
};

// The state of the seven CFFILE fields, each field with its label, as "10010..." (1 enabled).
QString FieldStates(const CFFILE &dialog)
{
    // Builds the string in CFFileField order (Source, Destination, Output, File, Variable,
    // FileField, NameConflict). For example, "0100011" means only Destination, FileField and
    // NameConflict are enabled. A label whose enabled state differs from its field fails the test,
    // but the string still reflects the field.
    QString states;
    for (int i = 0; i < CFFileFieldCount; ++i) {
        const auto field = static_cast<CFFileField>(i);
        const bool enabled = dialog.FieldOf(field)->isEnabled();
        EXPECT_EQ(dialog.LabelOf(field)->isEnabled(), enabled) << "label of field " << i;
        states += enabled ? u'1' : u'0';
    }
    return states;
}

// An empty optional means the action table does not know the action. It is shown as "unchanged" so
// that it can sit in the same case table as real state strings.
QString StatesText(const std::optional<CFFileStates> &states)
{
    if (!states)
        return QStringLiteral("unchanged");
    QString text;
    for (bool on : *states)
        text += on ? u'1' : u'0';
    return text;
}

// Gives the focus to `field` and then to `next`, as a user tabbing through the dialog does.
void PassThrough(QWidget *field, QWidget *next)
{
    // Events are processed after each focus change so that the focus-out of `field` is delivered
    // before the caller checks anything. The width field is settled only on that focus-out.
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Each test gets a fresh temporary program folder, so history lists start absent unless a test
// writes them.
class ColdFusionDialogsTest : public ::testing::Test
{
protected:
    // ProgramDir must be set before any Ask, or the dialogs would read and write lists outside the
    // temporary folder.
    void SetUp() override { ProgramDir = m_program.Path(); }
    void TearDown() override { SetFolderChooser(nullptr); }

    // The list name is converted from Latin-1. The bytes are written unchanged, so tests spell the
    // CRLF line ends themselves.
    void WriteList(const QByteArray &name, const QByteArray &lines) { m_program.Write(QString::fromLatin1(name), lines); }
    QByteArray List(const QByteArray &name) const { return m_program.Read(QString::fromLatin1(name)); }

    // Runs `ask` with `drive` working the dialog it shows; the dialog must have been shown.
    template<typename Dialog>
    QString Ask(QString (*ask)(), const std::function<void(Dialog &)> &drive)
    {
        // The sentinel tells "ask never returned" apart from an empty string, which is the answer
        // every cancelled dialog gives.
        QString result = QStringLiteral("not returned");
        // A false result from DriveModal fails the test but does not stop it. The sentinel is then
        // returned, and comparisons on it fail too.
        EXPECT_TRUE(DriveModal<Dialog>([&] { result = ask(); }, drive));
        return result;
    }

    // Lives as long as the fixture, so the lists and the folder vanish after each test.
    orvtest::TempFolder m_program;
};

// No list file exists here, so every history combo opens empty. This shows the state each dialog
// is designed to open in.
TEST_F(ColdFusionDialogsTest, CaptionsAndDesignState)
{
    Ask<CFQUERY>(AskCFQuery, [](CFQUERY &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("CFQUERY"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(d.text_[0]->currentText(), QString());
        EXPECT_EQ(d.text_[1]->currentText(), QString());
    });
    Ask<CFMAIL>(AskCFMail, [](CFMAIL &d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("CFMAIL")); });
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("CFFILE"));
        EXPECT_EQ(d.action->currentText(), QStringLiteral("Upload"));
        EXPECT_EQ(orvtest::ComboItems(d.action), QStringList({"Append", "Copy", "Delete", "Move", "Read", "Rename", "Upload", "Write"}));
        EXPECT_EQ(orvtest::ComboItems(d.NameConflict), QStringList({"Error", "Skip", "OverWrite", "MakeUnique"}));
        EXPECT_EQ(d.NameConflict->currentText(), QString());
        // Upload is the default action, and its row in the action table is 0100011: Destination,
        // FileField and NameConflict enabled.
        EXPECT_EQ(FieldStates(d), QStringLiteral("0100011"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Działanie"));
        EXPECT_EQ(d.filefield_->text(), QStringLiteral("Pole pliku"));
        EXPECT_EQ(d.nameconflict_->text(), QStringLiteral("Konflikt nazw"));
    });
    Ask<CFTable>(AskCFTable, [](CFTable &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("CFTable"));
        EXPECT_FALSE(d.ch->isChecked());
        EXPECT_FALSE(d.ht->isChecked());
        EXPECT_EQ(d.ch->text(), QStringLiteral("Column headers"));
        EXPECT_EQ(d.ht->text(), QStringLiteral("HTML Table"));
    });
    Ask<CFCOL>(AskCFCol, [](CFCOL &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("CF Table Column"));
        EXPECT_EQ(orvtest::ComboItems(d.Align), QStringList({"LEFT", "CENTER", "RIGHT"}));
        EXPECT_EQ(d.Align->currentText(), QString());
    });
}

// The combo shows lines until the first empty one and opens on the last line it read. "q1, q2,
// empty, hidden" therefore shows q1 and q2, with q2 current, and "hidden" never appears.
TEST_F(ColdFusionDialogsTest, HistoryCombosOpenOnTheLastEntryUpToTheFirstEmptyLine)
{
    WriteList(QSource, "db1\r\ndb2\r\n");
    WriteList(Query, "q1\r\nq2\r\n\r\nhidden\r\n");
    WriteList(MailTo, "a@x.pl\r\nb@x.pl\r\n");
    WriteList(MailFrom, "me@x.pl\r\n");
    WriteList(FileVar, "v1\r\nv2\r\n");
    Ask<CFQUERY>(AskCFQuery, [](CFQUERY &d) {
        EXPECT_EQ(orvtest::ComboItems(d.text_[0]), QStringList({"db1", "db2"}));
        EXPECT_EQ(d.text_[0]->currentText(), QStringLiteral("db2"));
        EXPECT_EQ(orvtest::ComboItems(d.text_[1]), QStringList({"q1", "q2"}));
        EXPECT_EQ(d.text_[1]->currentText(), QStringLiteral("q2"));
    });
    Ask<CFMAIL>(AskCFMail, [](CFMAIL &d) {
        // Both recipient fields show the last remembered recipient.
        EXPECT_EQ(d.MailTo->currentText(), QStringLiteral("b@x.pl"));
        EXPECT_EQ(d.CC->currentText(), QStringLiteral("b@x.pl"));
        EXPECT_EQ(d.MailFrom->currentText(), QStringLiteral("me@x.pl"));
        // CFMAIL's query field shares the Query list with CFQUERY, so it opens on q2 as well.
        EXPECT_EQ(d.MailQuery->currentText(), QStringLiteral("q2"));
        EXPECT_EQ(d.Subject->text(), QString());
    });
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) { EXPECT_EQ(d.Variable->currentText(), QStringLiteral("v2")); });
    // CFTable's query also reads the Query list.
    Ask<CFTable>(AskCFTable, [](CFTable &d) { EXPECT_EQ(d.Query->currentText(), QStringLiteral("q2")); });

    // Left as they open, both recipients are written, the same address twice.
    EXPECT_EQ(Ask<CFMAIL>(AskCFMail, [](CFMAIL &d) { Ok(d); }),
              QStringLiteral(" TO=\"b@x.pl\" CC=\"b@x.pl\" FROM=\"me@x.pl\" QUERY=\"q2\""));
}

// Confirming with Ok adds each new non-empty text to the end of its list. A missing file is
// created. QSource did not exist, so it becomes "db", while Query grows from Q1 to Q1 then nowa.
TEST_F(ColdFusionDialogsTest, OkExtendsOnlyTheListsItShould)
{
    WriteList(Query, "Q1\r\n");
    WriteList(FileVar, "v1\r\n");
    Ask<CFQUERY>(AskCFQuery, [](CFQUERY &d) {
        d.text_[0]->setEditText(QStringLiteral("db"));
        d.text_[1]->setEditText(QStringLiteral("nowa"));
        Ok(d);
    });
    EXPECT_EQ(List(QSource), QByteArray("db\r\n"));
    EXPECT_EQ(List(Query), QByteArray("Q1\r\nnowa\r\n"));

    // Entries equal without regard to case are not written again, nor are empty texts.
    Ask<CFMAIL>(AskCFMail, [](CFMAIL &d) {
        d.MailTo->setEditText(QStringLiteral("jan@x.pl"));
        d.CC->setEditText(QStringLiteral("JAN@x.pl"));
        d.MailFrom->setEditText(QString());
        d.MailQuery->setEditText(QStringLiteral("q1"));
        Ok(d);
    });
    EXPECT_EQ(List(MailTo), QByteArray("jan@x.pl\r\n"));
    EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("Listy/MailFrom.lst"))));
    EXPECT_EQ(List(Query), QByteArray("Q1\r\nnowa\r\n"));

    Ask<CFMAIL>(AskCFMail, [](CFMAIL &d) {
        d.CC->setEditText(QStringLiteral("ewa@x.pl"));
        d.MailFrom->setEditText(QStringLiteral("ja@x.pl"));
        Ok(d);
    });
    EXPECT_EQ(List(MailTo), QByteArray("jan@x.pl\r\newa@x.pl\r\n"));
    EXPECT_EQ(List(MailFrom), QByteArray("ja@x.pl\r\n"));

    // CFFILE and CFTable only read their lists.
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) {
        d.action->setEditText(QStringLiteral("Read"));
        d.files->setText(QStringLiteral("a.txt"));
        d.Variable->setEditText(QStringLiteral("inna"));
        Ok(d);
    });
    Ask<CFTable>(AskCFTable, [](CFTable &d) {
        d.Query->setEditText(QStringLiteral("inne"));
        Ok(d);
    });
    // Neither list changed, even though CFFILE's variable and CFTable's query were given new text
    // and confirmed.
    EXPECT_EQ(List(FileVar), QByteArray("v1\r\n"));
    EXPECT_EQ(List(Query), QByteArray("Q1\r\nnowa\r\n"));

    // A cancelled dialog writes no list.
    Ask<CFQUERY>(AskCFQuery, [](CFQUERY &d) {
        d.text_[0]->setEditText(QStringLiteral("other"));
        Cancel(d);
    });
    // Cancel leaves QSource exactly as the earlier Ok wrote it.
    EXPECT_EQ(List(QSource), QByteArray("db\r\n"));
}

// Unlike the other dialogs, CFQUERY writes both attributes even when they are empty. Text is kept
// verbatim, spaces included, and a double quote is doubled (a"b becomes "a""b"). Each case also
// checks that CFQueryAttributes gives the same text the dialog returned.
TEST_F(ColdFusionDialogsTest, QueryWritesBothPiecesAlways)
{
    struct Case
    {
        const char *source;
        const char *name;
        const char *expected;
    };
    const Case cases[] = {
        {"db", "q", " DATASOURCE=\"db\" NAME=\"q\""},
        {"", "", " DATASOURCE=\"\" NAME=\"\""},
        {"db", "", " DATASOURCE=\"db\" NAME=\"\""},
        {" ", "  q ", " DATASOURCE=\" \" NAME=\"  q \""},
        {"a\"b", "#q#", " DATASOURCE=\"a\"\"b\" NAME=\"#q#\""},
        {"Źródło", "Zażółć", " DATASOURCE=\"Źródło\" NAME=\"Zażółć\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString result = Ask<CFQUERY>(AskCFQuery, [&](CFQUERY &d) {
            d.text_[0]->setEditText(QString::fromUtf8(c.source));
            d.text_[1]->setEditText(QString::fromUtf8(c.name));
            Ok(d);
        });
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
        EXPECT_EQ(CFQueryAttributes({QString::fromUtf8(c.source), QString::fromUtf8(c.name)}), result);
    }
}

// Only non-empty fields are written, always in the order TO, CC, FROM, QUERY, SUBJECT. A field
// holding only a space counts as non-empty. Quotes are doubled as in CFQUERY. CFMailFields is
// filled positionally in that same order, so the second case sets only the subject.
TEST_F(ColdFusionDialogsTest, MailWritesTheGivenFieldsInItsOrder)
{
    struct Case
    {
        CFMailFields fields;
        const char *expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"", "", "", "", "Temat"}, " SUBJECT=\"Temat\""},
        {{"a@x", "c@x", "f@x", "q", "s"}, " TO=\"a@x\" CC=\"c@x\" FROM=\"f@x\" QUERY=\"q\" SUBJECT=\"s\""},
        {{"", "c@x", "", "q", ""}, " CC=\"c@x\" QUERY=\"q\""},
        {{" ", "", "", "", " "}, " TO=\" \" SUBJECT=\" \""},
        {{"#form.to#", "", "", "", "Cytat \"x\""}, " TO=\"#form.to#\" SUBJECT=\"Cytat \"\"x\"\"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString result = Ask<CFMAIL>(AskCFMail, [&](CFMAIL &d) {
            d.MailTo->setEditText(c.fields.To);
            d.CC->setEditText(c.fields.CC);
            d.MailFrom->setEditText(c.fields.From);
            d.MailQuery->setEditText(c.fields.Query);
            d.Subject->setText(c.fields.Subject);
            Ok(d);
        });
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
}

// Non-empty text fields come first (QUERY, COLSPACING, HEADERLINES, MAXROWS). They are followed by
// the bare flags COLHEADERS and HTMLTABLE when checked. Number fields are not validated, so "abc"
// passes through as COLSPACING.
TEST_F(ColdFusionDialogsTest, TableWritesTheGivenFieldsThenTheFlags)
{
    struct Case
    {
        CFTableFields fields;
        const char *expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"", "", "", "", true, true}, " COLHEADERS HTMLTABLE"},
        {{"", "", "", "", false, true}, " HTMLTABLE"},
        {{"q", "2", "1", "10", true, false}, " QUERY=\"q\" COLSPACING=\"2\" HEADERLINES=\"1\" MAXROWS=\"10\" COLHEADERS"},
        {{"", "abc", "", " ", false, false}, " COLSPACING=\"abc\" MAXROWS=\" \""},
        {{"#q#", "", "", "", false, false}, " QUERY=\"#q#\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString result = Ask<CFTable>(AskCFTable, [&](CFTable &d) {
            d.Query->setEditText(c.fields.Query);
            d.spacing->setText(c.fields.ColSpacing);
            d.headerlines->setText(c.fields.HeaderLines);
            d.maxrows->setText(c.fields.MaxRows);
            d.ch->setChecked(c.fields.ColHeaders);
            d.ht->setChecked(c.fields.HtmlTable);
            Ok(d);
        });
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
}

// HEADER, TEXT, ALIGN and WIDTH are written only when non-empty. Align is an editable combo, so a
// value outside its list, such as "middle", is written as typed.
TEST_F(ColdFusionDialogsTest, ColumnWritesTheGivenFields)
{
    struct Case
    {
        CFColFields fields;
        const char *expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"Nazwa", "#name#", "LEFT", "20"}, " HEADER=\"Nazwa\" TEXT=\"#name#\" ALIGN=\"LEFT\" WIDTH=\"20\""},
        {{"", "", "middle", ""}, " ALIGN=\"middle\""},
        {{"a \"b\"", " ", "", ""}, " HEADER=\"a \"\"b\"\"\" TEXT=\" \""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString result = Ask<CFCOL>(AskCFCol, [&](CFCOL &d) {
            d.Header->setText(c.fields.Header);
            d.text_->setText(c.fields.Text);
            d.Align->setEditText(c.fields.Align);
            d.Width_->setText(c.fields.Width);
            Ok(d);
        });
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
}

// CFFileFieldStates matches the action without regard to case ("COPY" gives 1100000, Source and
// Destination) but does no trimming. " read" and "read " are unknown, just like "purge" and the
// empty text, and give no states.
TEST_F(ColdFusionDialogsTest, ActionDecidesTheFieldStates)
{
    struct Case
    {
        const char *action;
        const char *states;   // Source Destination Output File Variable FileField NameConflict
    };
    const Case cases[] = {
        {"upload", "0100011"},  {"Upload", "0100011"}, {"move", "1100000"},   {"COPY", "1100000"},
        {"Rename", "1100000"},  {"delete", "0001000"}, {"read", "0001100"},   {"READ", "0001100"},
        {"write", "0011000"},   {"Append", "0011000"}, {"purge", "unchanged"}, {"", "unchanged"},
        {" read", "unchanged"}, {"read ", "unchanged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(StatesText(CFFileFieldStates(QString::fromUtf8(c.action))), QString::fromUtf8(c.states));
    }
}

// The field states must follow the action however its text changes: set directly, picked from the
// list, or typed key by key.
TEST_F(ColdFusionDialogsTest, FileFieldsFollowTheActionTypedPickedOrSet)
{
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) {
        d.action->setEditText(QStringLiteral("READ"));
        EXPECT_EQ(FieldStates(d), QStringLiteral("0001100"));
        // An action the table does not know keeps the states of the one before.
        d.action->setEditText(QStringLiteral("purge"));
        EXPECT_EQ(FieldStates(d), QStringLiteral("0001100"));
        d.action->setEditText(QString());
        EXPECT_EQ(FieldStates(d), QStringLiteral("0001100"));
        // Picked from the list.
        d.action->setCurrentIndex(d.action->findText(QStringLiteral("Move")));
        EXPECT_EQ(FieldStates(d), QStringLiteral("1100000"));
        // Typed key by key.
        d.action->setEditText(QString());
        // The line edit is given focus so that the key events are handled as typing. Each event
        // carries its character as text, with a key code of 0.
        d.action->lineEdit()->setFocus();
        for (const QChar ch : QStringLiteral("Write")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(d.action->lineEdit(), &press);
        }
        // The typed text must reach the combo's current text. Otherwise the states below would
        // still be Move's.
        EXPECT_EQ(d.action->currentText(), QStringLiteral("Write"));
        EXPECT_EQ(FieldStates(d), QStringLiteral("0011000"));
        Cancel(d);
    });
}

// Every field is filled, but only fields the action leaves enabled are written after ACTION. The
// action itself is written exactly as typed, not as the list spells it.
TEST_F(ColdFusionDialogsTest, FileWritesTheActionAndOnlyEnabledFilledFields)
{
    struct Case
    {
        const char *name;
        QStringList actions;   // set one after the other
        const char *expected;
    };
    const Case cases[] = {
        {"upload", {"Upload"}, " ACTION=\"Upload\" DESTINATION=\"d\" FILEFIELD=\"ff\" NAMECONFLICT=\"Skip\""},
        {"move drops the file left from before", {"Read", "Move"}, " ACTION=\"Move\" SOURCE=\"s\" DESTINATION=\"d\""},
        {"typed in capitals, written as typed", {"READ"}, " ACTION=\"READ\" FILE=\"f\" VARIABLE=\"v\""},
        {"unknown action keeps the states before", {"Read", "purge"}, " ACTION=\"purge\" FILE=\"f\" VARIABLE=\"v\""},
        {"delete", {"delete"}, " ACTION=\"delete\" FILE=\"f\""},
        {"append", {"Append"}, " ACTION=\"Append\" OUTPUT=\"o\" FILE=\"f\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = Ask<CFFILE>(AskCFFile, [&](CFFILE &d) {
            // Every field filled, also the disabled ones.
            d.Source->setText(QStringLiteral("s"));
            d.Destination->setText(QStringLiteral("d"));
            d.Output->setText(QStringLiteral("o"));
            d.files->setText(QStringLiteral("f"));
            d.Variable->setEditText(QStringLiteral("v"));
            d.FileField->setText(QStringLiteral("ff"));
            // Index 1 of NameConflict's list is "Skip", as the design-state test shows.
            d.NameConflict->setCurrentIndex(1);
            // Setting several actions in turn checks that only the last one decides the states. An
            // unknown last action such as "purge" keeps Read's states, so FILE and VARIABLE are
            // still written.
            for (const QString &action : c.actions)
                d.action->setEditText(action);
            Ok(d);
        });
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
    // Enabled but empty fields write nothing.
    EXPECT_EQ(Ask<CFFILE>(AskCFFile, [](CFFILE &d) { Ok(d); }), QStringLiteral(" ACTION=\"Upload\""));
}

// Ok with an empty action shows an OK-only message, keeps the dialog open and moves the focus to
// the action combo. The prompt stub is told to answer Ok beforehand, so the message returns at
// once.
TEST_F(ColdFusionDialogsTest, EmptyActionIsRefusedAndTheDialogStaysOpen)
{
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    bool stayedOpen = false;
    const QString result = Ask<CFFILE>(AskCFFile, [&](CFFILE &d) {
        d.action->setEditText(QString());
        d.FileField->setText(QStringLiteral("f"));
        QCoreApplication::processEvents();
        // The focus starts elsewhere, so the later check proves that the refusal moved it to the
        // action.
        d.FileField->setFocus();
        ASSERT_TRUE(d.FileField->hasFocus());
        Ok(d);
        stayedOpen = d.isVisible();
        // Any focus change queued by the refusal is delivered before the focus is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.action->hasFocus());
        d.action->setEditText(QStringLiteral("Upload"));
        Ok(d);
    });
    EXPECT_TRUE(stayedOpen);
    // Exactly one message was shown, and only the first Ok was refused.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &call = orvtest::Prompts().Calls().front();
    EXPECT_EQ(call.text, QStringLiteral("Proszę sprecyzować działanie."));
    EXPECT_EQ(call.style, MsgBox::OkOnly);
    EXPECT_EQ(call.title, QStringLiteral("Orvanta"));
    EXPECT_EQ(result, QStringLiteral(" ACTION=\"Upload\" FILEFIELD=\"f\""));
}

// Pressing the browse button asks the installed chooser. A non-empty answer replaces the
// destination. An empty answer, or having no chooser installed, leaves "stare" in place. Upload
// enables Destination, so the result always carries it.
TEST_F(ColdFusionDialogsTest, BrowseFillsTheDestinationUnlessCancelled)
{
    struct Case
    {
        const char *name;
        FolderChooser *chooser;   // nullptr: none installed, which chooses nothing
        const char *expected;
    };
    FixedFolderChooser chosen(QStringLiteral("/srv/www/upload"));
    FixedFolderChooser cancelled{QString()};
    const Case cases[] = {
        {"folder chosen", &chosen, "/srv/www/upload"},
        {"chooser cancelled", &cancelled, "stare"},
        {"no chooser", nullptr, "stare"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The chooser is a global setting, changed for each case and removed by TearDown.
        SetFolderChooser(c.chooser);
        const QString result = Ask<CFFILE>(AskCFFile, [&](CFFILE &d) {
            d.Destination->setText(QStringLiteral("stare"));
            d.Toolbar->click();
            EXPECT_EQ(d.Destination->text(), QString::fromUtf8(c.expected));
            Ok(d);
        });
        EXPECT_EQ(result, QStringLiteral(" ACTION=\"Upload\" DESTINATION=\"") + QString::fromUtf8(c.expected) + u'"');
    }
}

// Leaving the width field replaces its text with the value CFColWidth gives for it. Both are
// checked on the same input. From the table: anything above 99 is held at 99 ("100", "1e3",
// "-150"), "-7" becomes 7, "5px" becomes 5, "abc" becomes 0, empty stays empty, and text
// containing # is kept as is.
TEST_F(ColdFusionDialogsTest, WidthIsHeldWhenItsFieldIsLeft)
{
    struct Case
    {
        const char *typed;
        const char *held;
    };
    const Case cases[] = {
        {"7", "7"},     {"12.5", "12.5"}, {"-150", "99"}, {"abc", "0"},   {"99", "99"},  {"99.5", "99"},
        {"100", "99"},  {"-7", "7"},      {"5px", "5"},   {" 4 2", "42"}, {"-0", "0"},   {"", ""},
        {"1e3", "99"},  {"#w#", "#w#"}, {"#", "#"},
    };
    const QString result = Ask<CFCOL>(AskCFCol, [&](CFCOL &d) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            d.Width_->setText(QString::fromUtf8(c.typed));
            // The header field is the next stop, so the width loses focus and is held.
            PassThrough(d.Width_, d.Header);
            EXPECT_EQ(d.Width_->text(), QString::fromUtf8(c.held));
            EXPECT_EQ(CFColWidth(QString::fromUtf8(c.typed)), QString::fromUtf8(c.held));
        }
        // The field is held only when it is left.
        d.Width_->setText(QStringLiteral("-150"));
        Ok(d);
    });
    // The text was never left, so it was never held, and -150 is written unchanged.
    EXPECT_EQ(result, QStringLiteral(" WIDTH=\"-150\""));

    // Enter reaches "&Ok" with the focus still in the width: the width is settled first.
    const QString settled = Ask<CFCOL>(AskCFCol, [&](CFCOL &d) {
        d.Width_->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        d.Width_->setText(QStringLiteral("-150"));
        Ok(d);
    });
    // Here the width field had the focus when Ok was pressed, so it was settled to 99 before the
    // answer was built.
    EXPECT_EQ(settled, QStringLiteral(" WIDTH=\"99\""));
}

// Each field is given "12", and the focus leaves it for the Command1 button and comes back by tab.
// The whole text must then be selected. Disabled fields cannot take focus, so CFFILE switches to
// Move before checking Source, and to Append before checking Output and File.
TEST_F(ColdFusionDialogsTest, TextFieldsSelectTheirWholeTextOnFocus)
{
    const auto check = [](QDialog &d, const QList<QLineEdit *> &fields) {
        for (QLineEdit *field : fields) {
            SCOPED_TRACE(field->objectName().toStdString());
            field->setText(QStringLiteral("12"));
            d.findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            field->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(field->selectedText(), QStringLiteral("12"));
        }
    };
    Ask<CFMAIL>(AskCFMail, [&](CFMAIL &d) { check(d, {d.Subject}); });
    Ask<CFFILE>(AskCFFile, [&](CFFILE &d) {
        check(d, {d.FileField});
        d.action->setEditText(QStringLiteral("Move"));
        check(d, {d.Source});
        d.action->setEditText(QStringLiteral("Append"));
        check(d, {d.Output, d.files});
    });
    Ask<CFTable>(AskCFTable, [&](CFTable &d) { check(d, {d.spacing, d.headerlines, d.maxrows}); });
    Ask<CFCOL>(AskCFCol, [&](CFCOL &d) { check(d, {d.Header, d.text_, d.Width_}); });
}

TEST_F(ColdFusionDialogsTest, EveryWayOutButOkAnswersEmpty)
{
    // Each way out listed in CancelWays is tried on all five dialogs, after some field has been
    // changed.
    for (const auto &[name, close] : CancelWays) {
        SCOPED_TRACE(name);
        // A value left from an earlier dialog never comes back as this one's answer.
        DialogValue = QStringLiteral(" NAME=\"stale\"");
        EXPECT_EQ(Ask<CFQUERY>(AskCFQuery, [&](CFQUERY &d) {
                      d.text_[0]->setEditText(QStringLiteral("db"));
                      close(d);
                  }),
                  QString());
        DialogValue = QStringLiteral(" TO=\"stale\"");
        EXPECT_EQ(Ask<CFMAIL>(AskCFMail, [&](CFMAIL &d) {
                      d.MailTo->setEditText(QStringLiteral("a@x"));
                      close(d);
                  }),
                  QString());
        DialogValue = QStringLiteral(" ACTION=\"stale\"");
        EXPECT_EQ(Ask<CFFILE>(AskCFFile, [&](CFFILE &d) { close(d); }), QString());
        DialogValue = QStringLiteral(" HTMLTABLE");
        EXPECT_EQ(Ask<CFTable>(AskCFTable, [&](CFTable &d) {
                      d.ht->setChecked(true);
                      close(d);
                  }),
                  QString());
        DialogValue = QStringLiteral(" WIDTH=\"1\"");
        EXPECT_EQ(Ask<CFCOL>(AskCFCol, [&](CFCOL &d) {
                      d.Header->setText(QStringLiteral("h"));
                      close(d);
                  }),
                  QString());
        // After the last cancel, the shared DialogValue itself must be empty, not just the
        // returned text.
        EXPECT_EQ(DialogValue, QString());
    }
}

// Reopening a dialog after Ok must show the design state again. Neither typed text nor a checked
// box nor a changed action carries over. For CFFILE this means Upload with its 0100011 states.
TEST_F(ColdFusionDialogsTest, EveryShowingStartsFromTheDesignState)
{
    Ask<CFTable>(AskCFTable, [](CFTable &d) {
        d.spacing->setText(QStringLiteral("3"));
        d.ch->setChecked(true);
        Ok(d);
    });
    Ask<CFTable>(AskCFTable, [](CFTable &d) {
        EXPECT_EQ(d.spacing->text(), QString());
        EXPECT_FALSE(d.ch->isChecked());
    });
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) {
        d.action->setEditText(QStringLiteral("Delete"));
        d.files->setText(QStringLiteral("f"));
        Ok(d);
    });
    Ask<CFFILE>(AskCFFile, [](CFFILE &d) {
        EXPECT_EQ(d.action->currentText(), QStringLiteral("Upload"));
        EXPECT_EQ(d.files->text(), QString());
        EXPECT_EQ(FieldStates(d), QStringLiteral("0100011"));
    });
}

} // namespace
