// The ASP, CFML and JavaScript toolbars driven through their click handler over an editor
// window, offscreen, with the two pickers driven through their widgets; and the lookup the
// keyboard shortcuts find the buttons by.

#include "scripts/ScriptToolbars.h"
#include "scripts/ServerPickers.h"

#include "scripts/ColdFusionDialogs.h"
#include "scripts/JavaScriptWizardDialog.h"
#include "scripts/ScriptCommands.h"
#include "scripts/ScriptDialogs.h"

#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace orv;

namespace {

// The script toolbars with their commands, as the main window holds them.
CommandRegistry &ScriptToolbarCommands()
{
    // The lambda runs only on the first call, so every test in the process shares one registry.
    // Its toolbars are declared before their commands are installed. It is allocated with new and
    // never deleted, so it stays alive after each test's fixture is torn down.
    static CommandRegistry *commands = [] {
        auto *registry = new CommandRegistry;
        registry->DeclareToolbars(ScriptToolbars());
        InstallScriptToolbarCommands(*registry);
        return registry;
    }();
    return *commands;
}

// A click on a button of toolbar 11, 12 or 14: false when nothing ran.
bool ScriptToolbarButtonClick(int number, const QString &key)
{
    // The tests below expect false in several cases: a key of another case, an empty separator
    // key, a button with no action, toolbar 13, and a press with no editor window. A true result
    // only says a handler ran, not that the text changed.
    return ScriptToolbarCommands().PressButton(number, key);
}

QList<ToolbarButton> ScriptToolbarButtons(int number)
{
    // Toolbar gives null for a number the registry does not hold, such as 13, and the caller then
    // gets an empty list instead of a dereference.
    const ToolbarData *toolbar = ScriptToolbarCommands().Toolbar(number);
    return toolbar ? toolbar->Buttons : QList<ToolbarButton>();
}

std::optional<ToolbarButtonRef> FindScriptToolbarButton(const QString &category, const QString &description)
{
    // The test below expects category and description to be compared without regard to case, and
    // every other character to match exactly. An empty optional means no button fits.
    return ScriptToolbarCommands().FindButton(category, description);
}

// Types `text` into the box key by key, replacing what it showed.
void TypeInto(QComboBox *combo, const QString &text)
{
    // The field takes focus and has all its text selected, so the first typed character replaces
    // whatever the combo box showed. Each character is then sent as a KeyPress with key code 0 and
    // the character as its text. The events are sent synchronously, so the field holds the whole
    // text when the loop ends.
    QLineEdit *field = combo->lineEdit();
    field->setFocus();
    field->selectAll();
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
}

// The same, then Enter in the box.
void TypeAndEnter(QComboBox *combo, const QString &text)
{
    TypeInto(combo, text);
    // Return goes to the same line edit the text went into. One test relies on it alone to accept
    // the server variable and script dialogs, with no button clicked.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo->lineEdit(), &enter);
}

// Builds on the editor window fixture, which supplies Text() and editor, and gives each test its
// own program folder. The list files the pickers read and write live in that folder.
class ScriptToolbarsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the editor window is active before the program folder is
        // put in place.
        ActiveEditorWindowTest::SetUp();
        // Only these three lists are copied in. Include.lst is absent, so the include picker of
        // the first include test starts empty, and a test that needs a remembered file writes the
        // list itself.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("Listy/Language.lst"), QStringLiteral("Listy/RunAt.lst"),
                                             QStringLiteral("Listy/ServerVar.lst")});
    }

    // The document "ab" with "b" selected, or "ab" with the caret after "a".
    void Document(bool selected)
    {
        // Position 1 is just after "a". A length of 1 selects "b", and a length of 0 leaves a bare
        // caret there.
        Text().SetText(QStringLiteral("ab"));
        Text().SetSelStart(1);
        Text().SetSelLength(selected ? 1 : 0);
    }

    // gtest builds a new fixture for every test, so names remembered into ServerVar.lst or
    // Include.lst by one test do not reach another.
    orvtest::TempFolder m_program;
};

TEST_F(ScriptToolbarsTest, PairButtonsWrapTheSelectionOrInsertAtTheCaret)
{
    // Every row runs twice, once over a selection and once at a bare caret. The caret column is
    // counted from the start of the text: for {11, "%"}, "a<% " is 4 characters, so the caret
    // lands between the two spaces of "a<%  %>b".
    struct Case
    {
        int number;
        const char *key;
        const char *withSelection;   // "ab" with "b" selected, after the click
        const char *atCaret;         // "ab" with the caret after "a"
        qsizetype caret;             // where the caret ends in the second case
    };
    // The opening part ends in a space for most ASP keys, but not for "%=": "a<%=b %>". For
    // "write", "adocument.write(" is 16 characters and the quote makes 17, so the caret lands
    // between the two quotes.
    const Case cases[] = {
        {11, "%", "a<% b %>", "a<%  %>b", 4},
        {11, "%=", "a<%=b %>", "a<%= %>b", 4},
        {11, "if", "a<% if b %>", "a<% if  %>b", 7},
        {11, "else", "a<% else b %>", "a<% else  %>b", 9},
        // One word, although the tip reads "end if".
        {11, "endif", "a<% endif b %>", "a<% endif  %>b", 10},
        {12, "if", "a<CFIF>b</CFIF>", "a<CFIF></CFIF>b", 7},
        {12, "eif", "a<CFELSEIF>b</CFELSEIF>", "a<CFELSEIF></CFELSEIF>b", 11},
        {12, "else", "a<CFELSE>b</CFELSE>", "a<CFELSE></CFELSE>b", 9},
        {12, "set", "a<CFSET b>", "a<CFSET >b", 8},
        {12, "out", "a<CFOUTPUT>b</CFOUTPUT>", "a<CFOUTPUT></CFOUTPUT>b", 11},
        {12, "comment", "a<!--- b--->", "a<!--- --->b", 7},
        {14, "noscript", "a<NOSCRIPT>b</NOSCRIPT>", "a<NOSCRIPT></NOSCRIPT>b", 11},
        {14, "write", "adocument.write(\"b\")", "adocument.write(\"\")b", 17},
    };
    // Only the click over a selection has its result checked. The caret pass is judged by the text
    // and the caret column alone.
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        Document(true);
        EXPECT_TRUE(ScriptToolbarButtonClick(c.number, key)) << c.number << c.key;
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.withSelection)) << c.number << c.key;
        Document(false);
        ScriptToolbarButtonClick(c.number, key);
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.atCaret)) << c.number << c.key;
        EXPECT_EQ(Text().SelStart(), c.caret) << c.number << c.key;
    }
}

// None of these presses may change "ab", and every one must return false.
TEST_F(ScriptToolbarsTest, KeysAreMatchedExactlyAndSomeButtonsDoNothing)
{
    struct Case
    {
        int number;
        const char *key;
    };
    // Case counts; "parameter" has no action; separators have no key; 13 is not one of these.
    const Case cases[] = {{11, "IF"}, {11, "End If"}, {12, "CFIF"}, {14, "parameter"}, {14, ""},
                          {11, "unknown"}, {13, "if"}};
    for (const Case &c : cases) {
        Document(true);
        EXPECT_FALSE(ScriptToolbarButtonClick(c.number, QString::fromLatin1(c.key))) << c.number << c.key;
        EXPECT_EQ(Text().Text(), QStringLiteral("ab")) << c.number << c.key;
    }
    // Without an editor window nothing is asked and nothing written.
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(ScriptToolbarButtonClick(11, QStringLiteral("servervar")));
    EXPECT_FALSE(ScriptToolbarButtonClick(12, QStringLiteral("if")));
}

TEST_F(ScriptToolbarsTest, TheButtonsStandInTheirOrderWithTheirDescriptions)
{
    // A separator shows as "|" and every other button as Key=Description. Comparing whole lists
    // checks the order, the separators and the exact description text all at once.
    const auto keysAndTips = [](int number) {
        QStringList list;
        for (const ToolbarButton &button : ScriptToolbarButtons(number))
            list << (button.Key.isEmpty() ? QStringLiteral("|") : button.Key + u'=' + button.Description);
        return list;
    };
    EXPECT_EQ(keysAndTips(11), QStringList({"servervar=Wstaw zmienną serwera", "include=#Include", "|", "%=<% %>",
                                            "%==<%= %>", "|", "if=<% if %>", "else=<% else %>",
                                            "endif=<% end if %>"}));
    EXPECT_EQ(keysAndTips(12),
              QStringList({"servervar=Wstaw zmienną servera", "|", "if=CFIF", "else=CFELSE", "eif=CFELSEIF", "set=CFSET",
                           "out=CFOUTPUT", "comment=Komentarz CF", "|", "query=CFQUERY", "mail=CFAMIL", "file=CFFILE",
                           "|", "table=CFTABLE", "col=CFCOL", "|", "include=CFINCLUDE"}));
    EXPECT_EQ(keysAndTips(14),
              QStringList({"applet=Wstaw aplet", "script=Wstaw skrypt", "noscript=Wstaw znacznik NOSCRIPT",
                           "parameter=Wstaw zancznik PARAM", "|", "message=Wyświetl wiadomość",
                           "write=Wyświetl tekst", "open=Otwórz okno", "|", "wizard=Kreator skryptów"}));
    // Toolbar 13 has no entry in this registry, so the helper returns its empty fallback.
    EXPECT_TRUE(ScriptToolbarButtons(13).isEmpty());
}

TEST_F(ScriptToolbarsTest, AShortcutFindsItsButtonByCategoryAndDescription)
{
    struct Case
    {
        const char *category;
        const char *description;
        int number;          // 0: no button
        const char *key;
    };
    // The ASP and CFML server variable buttons have descriptions that differ by one letter. So
    // "Wstaw zmienną servera" finds the CFML button under "cfml" and nothing under "asp": the
    // category decides which toolbar is searched. A one-letter change to a JavaScript or CFML
    // description also finds nothing.
    const Case cases[] = {
        {"cfml", "CFAMIL", 12, "mail"},
        {"cfml", "CFMAIL", 0, ""},
        {"CFML", "cfamil", 12, "mail"},
        {"asp", "WSTAW ZMIENNĄ SERWERA", 11, "servervar"},
        {"asp", "Wstaw zmienną servera", 0, ""},
        {"cfml", "Wstaw zmienną servera", 12, "servervar"},
        {"asp", "#include", 11, "include"},
        {"cfml", "CFINCLUDE", 12, "include"},
        {"JavaScript", "kreator skryptów", 14, "wizard"},
        {"javascript", "Wstaw zancznik PARAM", 14, "parameter"},
        {"javascript", "Wstaw znacznik PARAM", 0, ""},
        {"asp", "", 0, ""},
        {"tabele", "CFIF", 0, ""},
        {"asp", "<% end if %>", 11, "endif"},
    };
    for (const Case &c : cases) {
        const auto found = FindScriptToolbarButton(QString::fromUtf8(c.category), QString::fromUtf8(c.description));
        // A row with number 0 must find nothing, and it stops there without reading the empty
        // optional.
        if (c.number == 0) {
            EXPECT_FALSE(found.has_value()) << c.category << " " << c.description;
            continue;
        }
        // ASSERT ends the test at once, so found is never dereferenced when empty.
        ASSERT_TRUE(found.has_value()) << c.category << " " << c.description;
        EXPECT_EQ(found->Number, c.number) << c.description;
        EXPECT_EQ(found->Key, QString::fromLatin1(c.key)) << c.description;
    }
}

TEST_F(ScriptToolbarsTest, AServerVariableGoesInAsEachTabWritesIt)
{
    struct Case
    {
        int number;
        const char *typed;
        const char *expected;
    };
    // The ASP tab writes the name in capitals inside Request.ServerVariables. The CFML tab writes
    // it as typed between # signs after "cgi.".
    const Case cases[] = {
        {11, "remote_addr", "a<% Request.ServerVariables(\"REMOTE_ADDR\") %>b"},
        {12, "remote_addr", "a#cgi.remote_addr#b"},
    };
    for (const Case &c : cases) {
        Document(true);
        // DriveModal runs the first lambda, whose click opens the dialog. It then hands that
        // dialog to the second lambda. Its true result is required, so a dialog that never
        // appeared stops the test.
        ASSERT_TRUE(orvtest::DriveModal<ServerVariablesDialog>(
            [&] { ScriptToolbarButtonClick(c.number, QStringLiteral("servervar")); },
            [&](ServerVariablesDialog &d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Zmienne serwera"));
                // setEditText puts the name in the field directly, without key events. Command2 is
                // the button that accepts and writes.
                d.servervar->setEditText(QString::fromLatin1(c.typed));
                d.Command2->click();
            }));
        // The single text goes in at the caret, in front of the selection.
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.expected)) << c.number;
    }
    // The new name was remembered once.
    const QStringList remembered = ReadListEntries(QStringLiteral("Listy/ServerVar.lst"));
    // Both toolbars accepted "remote_addr", and the shipped list already holds REMOTE_ADDR. Yet
    // exactly one case-insensitive match is expected, so neither acceptance added a second entry.
    EXPECT_EQ(std::count_if(remembered.cbegin(), remembered.cend(),
                            [](const QString &name) { return name.compare(u"remote_addr", Qt::CaseInsensitive) == 0; }),
              1);
}

TEST_F(ScriptToolbarsTest, ATypedNameGoesInAsTypedThoughTheListHoldsItInCapitals)
{
    Document(false);
    // Here the name is typed key by key and accepted with Enter, not set directly. The lowercase
    // spelling must reach the document although the list offers REMOTE_ADDR.
    ASSERT_TRUE(orvtest::DriveModal<ServerVariablesDialog>(
        [&] { ScriptToolbarButtonClick(12, QStringLiteral("servervar")); },
        [&](ServerVariablesDialog &d) { TypeAndEnter(d.servervar, QStringLiteral("remote_addr")); }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a#cgi.remote_addr#b"));

    // The same in the script dialog's language box, whose list holds "VBScript".
    Document(false);
    // Only the opening tag is checked. The rest of the script block follows it, as the JavaScript
    // test shows.
    ASSERT_TRUE(orvtest::DriveModal<Script>([&] { ScriptToolbarButtonClick(14, QStringLiteral("script")); },
                                            [&](Script &d) { TypeAndEnter(d.Language, QStringLiteral("vbscript")); }));
    EXPECT_TRUE(Text().Text().startsWith(QStringLiteral("a<SCRIPT LANGUAGE=\"vbscript\">"))) << Text().Text().toStdString();

    // Typed, then "&Ok" clicked once the focus has gone to another control: a file name is
    // another file on Linux when only its case differs.
    ASSERT_TRUE(m_program.Write(QStringLiteral("Listy/Include.lst"), "inc/top.htm\r\n"));
    Document(false);
    ASSERT_TRUE(orvtest::DriveModal<IncludeFileDialog>([&] { ScriptToolbarButtonClick(11, QStringLiteral("include")); },
                                                       [&](IncludeFileDialog &d) {
                                                           TypeInto(d.HREF, QStringLiteral("inc/Top.htm"));
                                                           // The focus leaves the field for the OK button by
                                                           // Tab, and processEvents lets the focus change and
                                                           // anything done on it finish before the click. That
                                                           // is the order a user's Tab and click would produce.
                                                           // The typed case must survive it.
                                                           d.Command2->setFocus(Qt::TabFocusReason);
                                                           QCoreApplication::processEvents();
                                                           d.Command2->click();
                                                       }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<!--#include file=\"inc/Top.htm\"-->b"));
}

// A name goes where the server reads it, written as that place needs it; a name the place
// cannot hold is refused with a word and writes nothing. They once went in as typed, and
// ended the directive, the tag or the script block they stood in.
TEST_F(ScriptToolbarsTest, NamesAreWrittenAsTheirPlaceNeedsThemOrRefused)
{
    // The typed and expected texts are QStrings because several of them contain quotes and other
    // marks.
    struct Case
    {
        int number;
        const char *key;
        QString typed;
        QString expected;   // the document afterwards
        QString refusal;    // the message, empty for none
    };
    // The three refusals are compared word for word. Each one names, in its parentheses, the
    // sequences its place cannot hold.
    const QString includeRefusal =
        QStringLiteral("Nazwa pliku zawiera znaki, których dyrektywa #include nie może zapisać (\" lub --).");
    const QString aspRefusal =
        QStringLiteral("Nazwa zmiennej zawiera znaki, których skrypt ASP nie może zapisać (%> lub koniec wiersza).");
    const QString cfmlRefusal =
        QStringLiteral("Nazwa zmiennej zawiera znaki, których wyrażenie CFML nie może zapisać (#, <, > lub cudzysłów).");
    // Accepted names show how each place escapes them. In a CFINCLUDE, a quote becomes two quotes
    // and # becomes ##. In the ASP call, the name goes to capitals and its quote is doubled:
    // "HTTP_X""Y". In a #include, single dashes and an apostrophe pass unchanged. A CFML variable
    // accepts & and % but refuses any quote.
    const std::vector<Case> cases = {
        {11, "include", "a b\" --><i>.asp", "ab", includeRefusal},
        {11, "include", "a-->b.asp", "ab", includeRefusal},
        {11, "include", "a--!><b>.asp", "ab", includeRefusal},
        {11, "include", "inc/a-b- & 'c'.asp", "a<!--#include file=\"inc/a-b- & 'c'.asp\"-->b", {}},
        {12, "include", "x\" onx=\"1>", "a<CFINCLUDE TEMPLATE=\"x\"\" onx=\"\"1>\">b", {}},
        {12, "include", "#now()#.cfm", "a<CFINCLUDE TEMPLATE=\"##now()##.cfm\">b", {}},
        {11, "servervar", "x\")%>", "ab", aspRefusal},
        {11, "servervar", "http_x\"y", "a<% Request.ServerVariables(\"HTTP_X\"\"Y\") %>b", {}},
        {12, "servervar", "a#<b>x", "ab", cfmlRefusal},
        {12, "servervar", "a#b", "ab", cfmlRefusal},
        {12, "servervar", "<script>", "ab", cfmlRefusal},
        {12, "servervar", "a>b", "ab", cfmlRefusal},
        {12, "servervar", "x\"y", "ab", cfmlRefusal},
        {12, "servervar", "x'y", "ab", cfmlRefusal},
        {12, "servervar", "http_user_agent & 1%", "a#cgi.http_user_agent & 1%#b", {}},
    };
    for (const Case &c : cases) {
        // Each failure names the typed text, so the row can be found among the fifteen.
        SCOPED_TRACE(c.typed.toStdString());
        Document(false);
        // The recorded prompts are cleared before every row, so Messages() holds only what this
        // row produced.
        orvtest::Prompts().Reset();
        const QString key = QString::fromLatin1(c.key);
        if (key == u"include") {
            ASSERT_TRUE(orvtest::DriveModal<IncludeFileDialog>([&] { ScriptToolbarButtonClick(c.number, key); },
                                                               [&](IncludeFileDialog &d) {
                                                                   d.HREF->setEditText(c.typed);
                                                                   d.Command2->click();
                                                               }));
        } else {
            ASSERT_TRUE(orvtest::DriveModal<ServerVariablesDialog>([&] { ScriptToolbarButtonClick(c.number, key); },
                                                                   [&](ServerVariablesDialog &d) {
                                                                       d.servervar->setEditText(c.typed);
                                                                       d.Command2->click();
                                                                   }));
        }
        // A refused row leaves the document at "ab". An accepted row must show no message at all.
        EXPECT_EQ(Text().Text(), c.expected);
        const QStringList messages = orvtest::Prompts().Messages();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(messages, QStringList());
        } else {
            EXPECT_EQ(messages, QStringList{c.refusal});
        }
    }
}

TEST_F(ScriptToolbarsTest, TheServerVariablePickerOpensOnTheLastRememberedName)
{
    // The list comes from the fixture's fresh copy, so nothing a test remembered is in it.
    const QStringList shipped = ReadListEntries(QStringLiteral("Listy/ServerVar.lst"));
    for (const char *name : {"REMOTE_ADDR", "REMOTE_HOST", "HTTP_USER_AGENT", "HTTP_REFERER", "QUERY_STRING",
                             "REQUEST_METHOD", "SCRIPT_NAME", "SERVER_NAME"})
        EXPECT_TRUE(shipped.contains(QString::fromLatin1(name))) << name;
    Document(false);
    ASSERT_TRUE(orvtest::DriveModal<ServerVariablesDialog>(
        [&] { ScriptToolbarButtonClick(12, QStringLiteral("servervar")); },
        [&](ServerVariablesDialog &d) {
            // The picker lists every shipped entry and starts on the last one. So OK with nothing
            // typed writes that last name, as the next check shows.
            EXPECT_EQ(d.servervar->count(), shipped.size());
            EXPECT_EQ(d.servervar->currentText(), shipped.last());
            d.Command2->click();
        }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a#cgi.") + shipped.last() + QStringLiteral("#b"));
}

TEST_F(ScriptToolbarsTest, NothingChosenWritesNothing)
{
    // An old answer of another dialog is never taken for this one's.
    DialogValue = QStringLiteral("stare");
    struct Case
    {
        const char *name;
        std::function<void(ServerVariablesDialog &)> drive;
    };
    // The three ways out are: OK over an emptied field, the cancel button the test calls "Anuluj",
    // and close(), which leaves a QDialog without accepting.
    const Case cases[] = {
        {"empty field and OK", [](ServerVariablesDialog &d) {
             d.servervar->setEditText(QString());
             d.Command2->click();
         }},
        {"Anuluj", [](ServerVariablesDialog &d) { d.Command1->click(); }},
        {"close box", [](ServerVariablesDialog &d) { d.close(); }},
    };
    for (const Case &c : cases) {
        // Each way out is tried on both toolbars, over a selection, and the text must stay "ab".
        for (int number : {11, 12}) {
            Document(true);
            ASSERT_TRUE(orvtest::DriveModal<ServerVariablesDialog>(
                [&] { ScriptToolbarButtonClick(number, QStringLiteral("servervar")); }, c.drive));
            EXPECT_EQ(Text().Text(), QStringLiteral("ab")) << c.name;
        }
    }
    // "empty" clicks OK on the field as it opens. The include dialog opens with an empty field, as
    // the next test checks.
    const QStringList includeDrives = {"Anuluj", "close box", "empty"};
    for (const QString &how : includeDrives) {
        for (int number : {11, 12}) {
            // A stale, file-like answer is set again before every pass, whatever the previous pass
            // left in the global.
            DialogValue = QStringLiteral("stare.htm");
            Document(true);
            ASSERT_TRUE(orvtest::DriveModal<IncludeFileDialog>(
                [&] { ScriptToolbarButtonClick(number, QStringLiteral("include")); },
                [&](IncludeFileDialog &d) {
                    if (how == u"Anuluj")
                        d.Command1->click();
                    else if (how == u"close box")
                        d.close();
                    else
                        d.Command2->click();
                }));
            EXPECT_EQ(Text().Text(), QStringLiteral("ab")) << how.toStdString();
        }
    }
}

TEST_F(ScriptToolbarsTest, AnIncludedFileGoesInAsEachTabWritesIt)
{
    struct Case
    {
        int number;
        const char *expected;
    };
    const Case cases[] = {
        {11, "a<!--#include file=\"inc/top.htm\"-->b"},
        {12, "a<CFINCLUDE TEMPLATE=\"inc/top.htm\">b"},
    };
    for (const Case &c : cases) {
        Document(true);
        ASSERT_TRUE(orvtest::DriveModal<IncludeFileDialog>(
            [&] { ScriptToolbarButtonClick(c.number, QStringLiteral("include")); },
            [&](IncludeFileDialog &d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Dołącz plik"));
                // It opens with an empty field, the remembered files in its list.
                EXPECT_EQ(d.HREF->currentText(), QString());
                // The first row, on toolbar 11, finds no Include.lst in the fixture and lists
                // nothing. Accepting it remembers "inc/top.htm", so the row for toolbar 12 lists
                // that one file.
                EXPECT_EQ(d.HREF->count(), c.number == 11 ? 0 : 1);
                d.HREF->setEditText(QStringLiteral("inc/top.htm"));
                d.Command2->click();
            }));
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.expected)) << c.number;
    }
    // Both rows accepted the same name, yet the list holds it once.
    EXPECT_EQ(ReadListEntries(QStringLiteral("Listy/Include.lst")), QStringList({"inc/top.htm"}));
}

TEST_F(ScriptToolbarsTest, TheIncludeBrowseTakesTheChosenFileRelativeAndACancelKeepsTheField)
{
    // The site folder is separate from the program folder. Setting the window title to a page
    // inside it is what the browse result is made relative to: site/inc/top.htm chosen for
    // site/strona.html becomes inc/top.htm.
    orvtest::TempFolder site;
    ASSERT_TRUE(site.Write(QStringLiteral("inc/top.htm"), "<p>top</p>"));
    editor->setWindowTitle(site.File(QStringLiteral("strona.html")));
    Document(false);
    ASSERT_TRUE(orvtest::DriveModal<IncludeFileDialog>(
        [&] { ScriptToolbarButtonClick(11, QStringLiteral("include")); },
        [&](IncludeFileDialog &d) {
            d.HREF->setEditText(QStringLiteral("typed.htm"));
            // An empty answer plays a cancelled file prompt. The typed name must then stay in the
            // field.
            orvtest::Prompts().AnswerFile(QString());
            // Toolbar1 is the browse button inside the include dialog. The next click on it gets
            // the real file.
            d.Toolbar1->click();
            EXPECT_EQ(d.HREF->currentText(), QStringLiteral("typed.htm"));
            orvtest::Prompts().AnswerFile(site.File(QStringLiteral("inc/top.htm")));
            d.Toolbar1->click();
            EXPECT_EQ(d.HREF->currentText(), QStringLiteral("inc/top.htm"));
            d.Command2->click();
        }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<!--#include file=\"inc/top.htm\"-->b"));
    ASSERT_FALSE(orvtest::Prompts().Calls().isEmpty());
    // The last prompt the helper recorded is the file prompt, shown with this caption.
    EXPECT_EQ(orvtest::Prompts().Calls().last().text, QStringLiteral("Otwórz plik HTML"));
}

TEST_F(ScriptToolbarsTest, ColdFusionButtonsWriteTheTagTheirDialogDescribes)
{
    struct Case
    {
        const char *key;
        // Each fill casts the dialog to the type its key opens. A key that opened another dialog
        // type would break the cast.
        std::function<void(QDialog &)> fill;
        const char *expected;   // "ab" with "b" selected, after the click
    };
    const Case cases[] = {
        {"query",
         [](QDialog &d) {
             auto &q = static_cast<CFQUERY &>(d);
             q.text_[0]->setEditText(QStringLiteral("db"));
             q.text_[1]->setEditText(QStringLiteral("q"));
         },
         "a<CFQUERY DATASOURCE=\"db\" NAME=\"q\">\r\n\r\nb</CFQUERY>"},
        {"mail", [](QDialog &d) { static_cast<CFMAIL &>(d).Subject->setText(QStringLiteral("Witaj")); },
         "a<CFMAIL SUBJECT=\"Witaj\">\r\n\r\nb</CFMAIL>"},
        {"file",
         [](QDialog &d) {
             auto &f = static_cast<CFFILE &>(d);
             f.action->setEditText(QStringLiteral("Delete"));
             f.files->setText(QStringLiteral("stary.txt"));
         },
         "a<CFFILE ACTION=\"Delete\" FILE=\"stary.txt\">b"},
        {"table", [](QDialog &d) { static_cast<CFTable &>(d).ht->setChecked(true); },
         "a<CFTABLE HTMLTABLE>\r\nb</CFTABLE>"},
        {"col", [](QDialog &d) { static_cast<CFCOL &>(d).Header->setText(QStringLiteral("Nazwa")); },
         "a<CFCOL HEADER=\"Nazwa\">b"},
    };
    for (const Case &c : cases) {
        Document(true);
        bool shown = false;
        // A zero-delay timer fires once the dialog's own event loop runs. It then finds the dialog
        // as the active modal widget. If none is active, shown stays false and the row fails.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            // Remembered entries of an earlier case are not wanted here.
            for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
                // Every other combo box is emptied first, so names remembered by an earlier row or
                // test cannot add attributes to this row's tag. The two combo boxes named action
                // and Align are left as they opened.
                if (combo->objectName() != u"action" && combo->objectName() != u"Align")
                    combo->setEditText(QString());
            }
            c.fill(*dialog);
            // The OK button is looked up by its object name, because the dialog here is only known
            // as a QDialog.
            dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        ScriptToolbarButtonClick(12, QString::fromLatin1(c.key));
        EXPECT_TRUE(shown) << c.key;
        // Wrapping tags put the selected "b" inside, after their CRLF lines. CFFILE and CFCOL have
        // no closing tag, so "b" follows the tag.
        EXPECT_EQ(Text().Text(), QString::fromUtf8(c.expected)) << c.key;
    }

    // A mail with nothing in it, and a cancelled query, write nothing.
    Document(true);
    ASSERT_TRUE(orvtest::DriveModal<CFMAIL>([&] { ScriptToolbarButtonClick(12, QStringLiteral("mail")); },
                                            [](CFMAIL &d) {
                                                // All four address combo boxes are emptied before
                                                // OK, and the tag must not be written.
                                                for (QComboBox *combo : {d.MailTo, d.CC, d.MailFrom, d.MailQuery})
                                                    combo->setEditText(QString());
                                                d.Command2->click();
                                            }));
    EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
    // A stale value shaped like a query attribute must not be written when the query dialog is
    // closed.
    DialogValue = QStringLiteral(" NAME=\"stare\"");
    ASSERT_TRUE(orvtest::DriveModal<CFQUERY>([&] { ScriptToolbarButtonClick(12, QStringLiteral("query")); },
                                             [](CFQUERY &d) { d.close(); }));
    EXPECT_EQ(Text().Text(), QStringLiteral("ab"));
}

TEST_F(ScriptToolbarsTest, JavaScriptButtonsWriteWhatTheirDialogsDescribe)
{
    Document(true);
    ASSERT_TRUE(orvtest::DriveModal<Aplet>([&] { ScriptToolbarButtonClick(14, QStringLiteral("applet")); },
                                           [](Aplet &d) {
                                               d.code->setText(QStringLiteral("a.class"));
                                               d.Width_->setText(QStringLiteral("100"));
                                               d.Command2->click();
                                           }));
    EXPECT_EQ(Text().Text(), QStringLiteral("a<APPLET CODE=\"a.class\" WIDTH=\"100\">\r\nb</APPLET>"));

    Document(false);
    ASSERT_TRUE(orvtest::DriveModal<Script>([&] { ScriptToolbarButtonClick(14, QStringLiteral("script")); },
                                            [](Script &d) {
                                                // The shipped list ends with JavaScript.
                                                EXPECT_EQ(d.Language->currentText(), QStringLiteral("JavaScript"));
                                                d.Command2->click();
                                            }));
    EXPECT_EQ(Text().Text(),
              QStringLiteral("a<SCRIPT LANGUAGE=\"JavaScript\">\r\n <!--\r\n//-->\r\n</SCRIPT>b"));

    Document(true);
    ASSERT_TRUE(orvtest::DriveModal<Message>([&] { ScriptToolbarButtonClick(14, QStringLiteral("message")); },
                                             [](Message &d) {
                                                 // The w buttons choose the message form. Checking
                                                 // the second one gives confirm(...) in the expected
                                                 // text.
                                                 d.w[1]->setChecked(true);
                                                 d.tekst->setText(QStringLiteral("Na pewno?"));
                                                 d.Command2->click();
                                             }));
    EXPECT_EQ(Text().Text(), QStringLiteral("aconfirm(\"Na pewno?b\");"));

    Document(false);
    ASSERT_TRUE(orvtest::DriveModal<OpenWindow>([&] { ScriptToolbarButtonClick(14, QStringLiteral("open")); },
                                                [](OpenWindow &d) {
                                                    d.URL->setText(QStringLiteral("a.htm"));
                                                    d.Title->setText(QStringLiteral("okno"));
                                                    // w[0] and w[3] give the "toolbar" and "resizable"
                                                    // features. Only the height field is filled, so the
                                                    // feature string holds those two names and
                                                    // height=200, joined by commas.
                                                    d.w[0]->setChecked(true);
                                                    d.w[3]->setChecked(true);
                                                    d.Height_->setText(QStringLiteral("200"));
                                                    d.Command2->click();
                                                }));
    EXPECT_EQ(Text().Text(), QStringLiteral("awindow.open('a.htm','okno','toolbar,resizable,height=200');b"));

    // An applet dialog left with every field empty writes nothing; so does a closed script dialog.
    Document(true);
    // Two dialogs follow without a check between them. The single check after both shows that
    // neither wrote anything.
    ASSERT_TRUE(orvtest::DriveModal<Aplet>([&] { ScriptToolbarButtonClick(14, QStringLiteral("applet")); },
                                           [](Aplet &d) { d.Command2->click(); }));
    ASSERT_TRUE(orvtest::DriveModal<Script>([&] { ScriptToolbarButtonClick(14, QStringLiteral("script")); },
                                            [](Script &d) { d.close(); }));
    EXPECT_EQ(Text().Text(), QStringLiteral("ab"));

    // The wizard button opens the JavaScript wizard.
    EXPECT_TRUE(orvtest::DriveModal<JavaScriptWizardDialog>(
        [&] { ScriptToolbarButtonClick(14, QStringLiteral("wizard")); }, [](JavaScriptWizardDialog &d) { d.reject(); }));
}

TEST_F(ScriptToolbarsTest, TheTagEditorsJoinTheIndexOfTheTagMenu)
{
    // Tag editors are cleared before the test, so registrations from other tests do not make
    // HasTagEditor pass. They are cleared again at the end so this test's registrations do not
    // outlast it.
    ClearTagEditors();
    CommandRegistry handlers;
    // Installing the script commands into a local registry is what is expected to register the
    // editors checked below.
    InstallScriptCommands(handlers);
    for (const char *caption : {"<CFQUERY>", "<CFMAIL>", "<CFFILE>", "<CFTABLE>", "<CFCOL>", "<APPLET>", "<SCRIPT>"})
        EXPECT_TRUE(HasTagEditor(QString::fromLatin1(caption))) << caption;

    // "Edytuj znacznik..." over a query written by the toolbar: the tag is rewritten in place.
    Text().SetText(QStringLiteral("<CFQUERY DATASOURCE=\"db\" NAME=\"#q#\" USERNAME=\"u\">\r\n\r\nSELECT 1</CFQUERY>"));
    // CurrentTag and CurrentTagPos are set by hand as the tag the edit works on. The tag text
    // lacks its closing >, and the tag that opens the document is given position 1.
    CurrentTag = QStringLiteral("<CFQUERY DATASOURCE=\"db\" NAME=\"#q#\" USERNAME=\"u\"");
    CurrentTagPos = 1;
    ASSERT_TRUE(orvtest::DriveModal<CFQUERY>([&] { EditTagWithCaption(QStringLiteral("<CFQUERY>")); },
                                             [](CFQUERY &d) {
                                                 // The dialog must open with the tag's existing NAME,
                                                 // #q#, in its field.
                                                 EXPECT_EQ(d.text_[1]->currentText(), QStringLiteral("#q#"));
                                                 d.text_[0]->setEditText(QStringLiteral("baza"));
                                                 d.Command2->click();
                                             }));
    // Only DATASOURCE changes. NAME, USERNAME and the body after the tag stay as they were.
    EXPECT_EQ(Text().Text(),
              QStringLiteral("<CFQUERY DATASOURCE=\"baza\" NAME=\"#q#\" USERNAME=\"u\">\r\n\r\nSELECT 1</CFQUERY>"));
    ClearTagEditors();
}

} // namespace
