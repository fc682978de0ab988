/*
 * Drives editor windows with simulated key presses and checks the resulting text, the undo
 * records, the clipboard, the hint widgets, the F4 tag lookup and the shortcut dispatch. The
 * fixture hooks a test-owned tag definition source and properties service (TableDefinitions) and a
 * scripted shortcut table into the program before each test and unhooks them afterwards, so each
 * test can read what the editor asked for. Most tests run a table of cases through a fresh window
 * and compare whole texts, so the exact line breaks and indentation the editor wrote are checked
 * too. The last test calls the placement function HintListPosition directly, without a window.
 */
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagDefinitionFile.h"
#include "core/TagDefinitions.h"
#include "editor/ShortcutTable.h"
#include "editor/TagHint.h"
#include "editor/TagProperties.h"
#include "editor/UndoIO.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace orv;
using orvtest::EditorWindowTest;

namespace {

// Tag definitions of the test's own: a few tags with their attribute rows and templates, and
// a tag-properties dialog that records what it was shown for.
class TableDefinitions : public TagDefinitionSource, public TagPropertiesService
{
public:
    // Keys are lowercase tag names, and both lookups lower the asked name first, so "TABLE" and
    // "table" find the same entry; an unknown tag gets an empty list or template.
    std::map<QString, QStringList> rows;
    std::map<QString, QString> templates;
    // Mutable because AttributeRows is const yet counts its calls; the hint tests compare this
    // count before and after typing to tell a refilled list from a cached one.
    mutable int rowLookups = 0;
    int propertiesShown = 0;
    // Copies of the global CurrentTag and CurrentTagPos taken at the moment the dialog is asked
    // for; the position stays -1 until then.
    QString tagAtProperties;
    qsizetype posAtProperties = -1;

    QStringList AttributeRows(const QString &tagName) const override
    {
        ++rowLookups;
        const auto found = rows.find(tagName.toLower());
        return found == rows.end() ? QStringList() : found->second;
    }
    QString TagTemplate(const QString &tagName) const override
    {
        const auto found = templates.find(tagName.toLower());
        return found == templates.end() ? QString() : found->second;
    }
    // Copies the globals at call time, which proves they were already set when the dialog was
    // requested, not only after the key was handled.
    void ShowTagProperties() override
    {
        ++propertiesShown;
        tagAtProperties = CurrentTag;
        posAtProperties = CurrentTagPos;
    }
};

// The shortcut table as a test scripts it.
class ScriptedShortcuts final : public ShortcutTable
{
public:
    std::function<bool(int shift, int keyCode)> script;

    // With no script installed, every key is reported as unassigned.
    bool Execute(int shift, int keyCode) override { return script ? script(shift, keyCode) : false; }
};

class TypingTest : public EditorWindowTest
{
protected:
    // ResetCurrentTag clears the global tag state another test may have left. The "table" rows and
    // template match one another, so the list and panel tests can check either. The clipboard is
    // emptied so paste tests start from contents they set themselves.
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ResetCurrentTag();
        definitions.rows[QStringLiteral("table")] = {QStringLiteral("BORDER=\"\""), QStringLiteral("WIDTH=\"\""),
                                                    QStringLiteral("NOWRAP")};
        definitions.templates[QStringLiteral("table")] = QStringLiteral("<TABLE BORDER=\"\" WIDTH=\"\" NOWRAP>");
        SetTagDefinitionSource(&definitions);
        SetTagPropertiesService(&definitions);
        SetShortcutTable(&shortcuts);
        QGuiApplication::clipboard()->clear();
    }

    // The definitions and shortcuts are fixture members that are destroyed with the fixture, so
    // the global hooks must be cleared here or they would point at dead objects.
    void TearDown() override
    {
        SetTagDefinitionSource(nullptr);
        SetTagPropertiesService(nullptr);
        SetShortcutTable(nullptr);
        EditorWindowTest::TearDown();
    }

    static QString TextOf(TEditor *editor) { return editor->EditedText->Text(); }

    // Each helper sends the control character that key carries as the event text, as a real
    // keyboard would: "\b", "\x7f", "\r", "\x1b" and, for Ctrl+Z, "\x1a".
    static void Backspace(TEditor *editor) { Key(editor, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); }
    static void Delete(TEditor *editor) { Key(editor, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")); }
    static void Enter(TEditor *editor) { Key(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
    static void Escape(TEditor *editor) { Key(editor, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); }
    static void Undo(TEditor *editor) { Key(editor, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")); }

    TableDefinitions definitions;
    ScriptedShortcuts shortcuts;
};

// One step of a typing session: where the caret or selection is, what is pressed, and the whole
// text afterwards.
enum class Press { Type, Backspace, Delete, Enter, Escape };
// start is a character index in the whole text; with a length above zero the step first selects
// that range, and the press then acts on the selection.
struct Step
{
    qsizetype start;      // -1: leave the caret where it is
    qsizetype length;
    Press press;
    QString typed;
    QString after;
};

// Each session is typed step by step, and every text that differs from the previous one joins the
// history. The test then expects exactly one undo record per change and one undo per history entry
// back to the start.
TEST_F(TypingTest, KeysAreUndoneStepByStepBackToTheExactText)
{
    struct Session
    {
        const char *name;
        QString initial;
        std::vector<Step> steps;
    };
    const QString crlf = QStringLiteral("ab\r\ncd\r\n  ef");
    // Traced on the CR LF session (length 12): Backspace at 4 takes the whole "\r\n" at 2..3,
    // leaving "abcd\r\n  ef" of length 10; Enter at 10 then adds "\r\n" plus the two spaces that
    // indent the line. Three steps change nothing: Backspace at 0, Delete at 12 and Escape. That
    // leaves 7 changes and a history of 8 texts.
    const std::vector<Session> sessions = {
        {"CR LF lines", crlf,
         {
             {4, 0, Press::Backspace, {}, QStringLiteral("abcd\r\n  ef")},          // the CR LF as one
             {10, 0, Press::Enter, {}, QStringLiteral("abcd\r\n  ef\r\n  ")},       // break and indentation
             {-1, 0, Press::Type, QStringLiteral("x"), QStringLiteral("abcd\r\n  ef\r\n  x")},
             {4, 0, Press::Delete, {}, QStringLiteral("abcd  ef\r\n  x")},          // the CR LF as one
             {1, 2, Press::Backspace, {}, QStringLiteral("ad  ef\r\n  x")},         // the selection only
             {0, 0, Press::Backspace, {}, QStringLiteral("ad  ef\r\n  x")},         // nothing before the caret
             {12, 0, Press::Delete, {}, QStringLiteral("ad  ef\r\n  x")},           // nothing after it
             {0, 2, Press::Type, QStringLiteral("Z"), QStringLiteral("Z  ef\r\n  x")},
             {-1, 0, Press::Escape, {}, QStringLiteral("Z  ef\r\n  x")},
             {1, 2, Press::Delete, {}, QStringLiteral("Zef\r\n  x")},
         }},
        {"LF lines and a list", QStringLiteral("<UL>\n <LI>one\nz"),
         {
             {13, 0, Press::Enter, {}, QStringLiteral("<UL>\n <LI>one\n <LI>\nz")},   // "<LI>" added
             {-1, 0, Press::Type, QStringLiteral("t"), QStringLiteral("<UL>\n <LI>one\n <LI>t\nz")},
             {5, 0, Press::Backspace, {}, QStringLiteral("<UL> <LI>one\n <LI>t\nz")},
             {19, 0, Press::Delete, {}, QStringLiteral("<UL> <LI>one\n <LI>tz")},
             {4, 0, Press::Enter, {}, QStringLiteral("<UL>\n <LI>one\n <LI>tz")},
         }},
        {"a lone CR", QStringLiteral("a\rb"),
         {
             {2, 0, Press::Backspace, {}, QStringLiteral("ab")},
             {1, 0, Press::Enter, {}, QStringLiteral("a\r\nb")},
             {1, 0, Press::Delete, {}, QStringLiteral("ab")},
         }},
    };

    for (const Session &session : sessions) {
        SCOPED_TRACE(session.name);
        TEditor *editor = NewWindow();
        editor->EditedText->SetText(session.initial);
        // Taken after SetText, so only the records made by keys are counted, whatever SetText
        // itself may record.
        const int recordsBefore = editor->UNDO().ChangeCount();

        QStringList history = {session.initial};
        for (const Step &step : session.steps) {
            SCOPED_TRACE(step.after.toStdString());
            if (step.start >= 0)
                Caret(editor, step.start, step.length);
            switch (step.press) {
            case Press::Type: Type(editor, step.typed); break;
            case Press::Backspace: Backspace(editor); break;
            case Press::Delete: Delete(editor); break;
            case Press::Enter: Enter(editor); break;
            case Press::Escape: Escape(editor); break;
            }
            ASSERT_EQ(TextOf(editor), step.after);
            // A key that left the text as it was adds no history entry, so the history holds one
            // entry per expected record.
            if (step.after != history.last())
                history << step.after;
        }
        // Keys that changed nothing recorded nothing.
        EXPECT_EQ(editor->UNDO().ChangeCount() - recordsBefore, history.size() - 1);

        // Starts at the second-to-last entry: the first undo must undo the last change. In the CR
        // LF session, i runs from 6 down to 0, which is seven undos.
        for (qsizetype i = history.size() - 2; i >= 0; --i) {
            Undo(editor);
            EXPECT_EQ(TextOf(editor), history.at(i)) << "after undoing to step " << i;
        }
        // One undo more than there are records; with the buffer empty it must leave the initial
        // text in place.
        Undo(editor);
        EXPECT_EQ(TextOf(editor), session.initial);
        Discard(editor);
    }
}

// Sixty single-character records, but only the newest fifty can be undone: 60 − 50 = 10, so the
// first ten letters survive every undo.
TEST_F(TypingTest, UndoReachesBackFiftyKeys)
{
    TEditor *editor = NewWindow();
    QString typed;
    for (int i = 0; i < 60; ++i)
        typed += QChar(u'a' + i % 26);
    Type(editor, typed);
    ASSERT_EQ(TextOf(editor), typed);
    for (int i = 0; i < 60; ++i)
        Undo(editor);
    EXPECT_EQ(TextOf(editor), typed.left(10));
}

// One Backspace after a CR LF must yield a single Delete record whose old text is the whole pair,
// starting at 2. Changes(n) is indexed from 1, oldest step first, and returns that step's records.
TEST_F(TypingTest, RecordsHoldExactlyWhatAKeyRemovedOrInserted)
{
    TEditor *editor = NewWindow();
    editor->EditedText->SetText(QStringLiteral("ab\r\ncd"));
    Caret(editor, 4);
    Backspace(editor);
    ASSERT_EQ(editor->UNDO().ChangeCount(), 1);
    const UndoRecord &removed = editor->UNDO().Changes(1).first();
    EXPECT_EQ(removed.Kind, UndoKind::Delete);
    EXPECT_EQ(removed.SelStart, 2);
    EXPECT_EQ(removed.OldText, QStringLiteral("\r\n"));
    EXPECT_EQ(removed.NewText, QString());

    // Replacing "bc" in "abcd" is one Replace record that keeps both the old and the new text.
    Caret(editor, 1, 2);
    Type(editor, QStringLiteral("X"));
    const UndoRecord &replaced = editor->UNDO().Changes(2).first();
    EXPECT_EQ(replaced.Kind, UndoKind::Replace);
    EXPECT_EQ(replaced.SelStart, 1);
    EXPECT_EQ(replaced.SelLength, 2);
    EXPECT_EQ(replaced.NewText, QStringLiteral("X"));
    EXPECT_EQ(replaced.OldText, QStringLiteral("bc"));
}

// Delete of "one " leaves "two", and Delete at 0 leaves "wo"; Ctrl+B finds no scripted shortcut,
// so nothing happens; Shift+A types "A". None of these keys, nor the focus handler, may overwrite
// the clipboard's text or drop its HTML flavour.
TEST_F(TypingTest, DeleteAndFocusLeaveTheClipboardAsTheUserFilledIt)
{
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>kept</b>"));
    mime->setText(QStringLiteral("kept"));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);

    TEditor *editor = NewWindow();
    editor->EditedText->SetText(QStringLiteral("one two"));
    Caret(editor, 0, 4);
    Delete(editor);
    Caret(editor, 0);
    Delete(editor);
    Key(editor, Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    Key(editor, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    editor->EditedText_GotFocus();
    EXPECT_EQ(TextOf(editor), QStringLiteral("Awo"));

    const QMimeData *now = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->text(), QStringLiteral("kept"));
    EXPECT_TRUE(now->hasHtml());
}

// Ctrl+V and Shift+Insert paste the clipboard's plain text, CR LF included, never its HTML. Each
// paste is one undo step: two undos remove the typed "V" and the Shift+Insert paste, and a third
// restores "[xx]".
TEST_F(TypingTest, PastesArePlainTextAndUndoneAsOneStep)
{
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b>"));
    mime->setText(QStringLiteral("bold\r\nline"));
    QGuiApplication::clipboard()->setMimeData(mime);

    TEditor *editor = NewWindow();
    editor->EditedText->SetText(QStringLiteral("[xx]"));
    Caret(editor, 1, 2);
    Key(editor, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(TextOf(editor), QStringLiteral("[bold\r\nline]"));
    Caret(editor, 0);
    Key(editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(TextOf(editor), QStringLiteral("bold\r\nline[bold\r\nline]"));
    // Shift+V still types its capital.
    Caret(editor, 0);
    Key(editor, Qt::Key_V, Qt::ShiftModifier, QStringLiteral("V"));
    EXPECT_EQ(TextOf(editor), QStringLiteral("Vbold\r\nline[bold\r\nline]"));

    Undo(editor);
    Undo(editor);
    EXPECT_EQ(TextOf(editor), QStringLiteral("[bold\r\nline]"));
    Undo(editor);
    EXPECT_EQ(TextOf(editor), QStringLiteral("[xx]"));
}

// Expected carets traced: wrapping "word" (4..8) gives "one <word> two" with the caret at 5, just
// inside the "<"; "&nbsp;" is six characters, so inserting it at 1 puts the caret at 7; Ctrl+Enter
// writes "<BR>" and then the "\r\n" of Enter, 1 + 4 + 2 = 7.
TEST_F(TypingTest, ControlKeysInsertTagsAndEntities)
{
    struct Case
    {
        const char *name;
        QString initial;
        qsizetype start, length;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString keyText;
        QString after;
        qsizetype caret;
    };
    const std::vector<Case> cases = {
        {"Ctrl+comma wraps the selection", QStringLiteral("one word two"), 4, 4, Qt::Key_Comma,
         Qt::ControlModifier, QStringLiteral(","), QStringLiteral("one <word> two"), 5},
        {"Ctrl+comma at the caret", QStringLiteral("ab"), 1, 0, Qt::Key_Comma, Qt::ControlModifier,
         QStringLiteral(","), QStringLiteral("a<>b"), 2},
        {"Ctrl+Space", QStringLiteral("ab"), 1, 0, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "),
         QStringLiteral("a&nbsp;b"), 7},
        {"Alt+Space", QStringLiteral("ab"), 1, 0, Qt::Key_Space, Qt::AltModifier, QStringLiteral(" "),
         QStringLiteral("a&nbsp;b"), 7},
        // The key is not cleared: the control's Enter follows the inserted tag.
        {"Ctrl+Enter", QStringLiteral("ab"), 1, 0, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"),
         QStringLiteral("a<BR>\r\nb"), 7},
    };
    // Five undos is more than any case records, and undos past the last record are no-ops, so the
    // text must come back to the initial one however many steps a case recorded.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TEditor *editor = NewWindow();
        editor->EditedText->SetText(c.initial);
        Caret(editor, c.start, c.length);
        Key(editor, c.key, c.modifiers, c.keyText);
        EXPECT_EQ(TextOf(editor), c.after);
        EXPECT_EQ(editor->EditedText->SelStart(), c.caret);
        for (int i = 0; i < 5; ++i)
            Undo(editor);
        EXPECT_EQ(TextOf(editor), c.initial);
        Discard(editor);
    }
}

// The text is checked at the end to show that neither key inserted a tab.
TEST_F(TypingTest, ControlTabMovesBetweenWindowsThroughTheWindowOrder)
{
    // Qt's MDI area would take Ctrl+Tab for its own window cycling; the main window's area
    // lets the key through, so the program's window order decides.
    TEditor *editor = NewWindow();
    editor->EditedText->SetText(QStringLiteral("text"));
    // mainWindow.calls logs the main-window methods the editor calls; it is cleared before each
    // key so the check sees only that key's calls.
    mainWindow.calls.clear();
    Key(editor, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("NextWindow")});
    mainWindow.calls.clear();
    Key(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\t"));
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("PreviousWindow")});
    EXPECT_EQ(TextOf(editor), QStringLiteral("text"));
}

TEST_F(TypingTest, OtherModifiedKeysGoToTheShortcuts)
{
    // The editor passes the modifier as a number and the key as its uppercase letter code; the
    // expected list shows 2 for Ctrl and 1 for Shift.
    QList<std::pair<int, int>> asked;
    shortcuts.script = [&](int shift, int keyCode) {
        asked.append({shift, keyCode});
        // Returning true marks the key as handled by a shortcut.
        return keyCode == 'Q';   // only Ctrl+Q and Shift+Q are assigned
    };
    TEditor *editor = NewWindow();
    Key(editor, Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
    Key(editor, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    Key(editor, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
    Key(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));   // no modifier: not asked
    const QList<std::pair<int, int>> expected = {{2, 'B'}, {1, 'A'}, {1, 'Q'}};
    EXPECT_EQ(asked, expected);
    // Shift+Q ran its shortcut and was kept from the control.
    EXPECT_EQ(TextOf(editor), QStringLiteral("Ax"));
}

// Traced on the text: "<table" starts at 5, so the first case puts the caret at 8. The recorded
// tag runs from "<" up to, but not including, ">", and its position is one more than the "<"
// index: 6 for the table, 1 for "<p" at 0. Tag "p" has no definition, so its tag is recorded but
// no dialog opens. With no "<" before the caret, the tag is empty and the position is 0.
TEST_F(TypingTest, F4OpensThePropertiesOfADefinedTagAroundTheCaret)
{
    const QString text = QStringLiteral("<p>ab<table border=1>cd");
    const qsizetype tableAt = text.indexOf(QStringLiteral("<table"));
    struct Case
    {
        const char *name;
        qsizetype caret;
        QString tag;
        qsizetype pos;
        int shown;
    };
    const std::vector<Case> cases = {
        {"inside a defined tag", tableAt + 3, QStringLiteral("<table border=1"), tableAt + 1, 1},
        {"right after its closing bracket", text.indexOf(u'>', tableAt) + 1, QStringLiteral("<table border=1"),
         tableAt + 1, 1},
        {"inside a tag without definition", 1, QStringLiteral("<p"), 1, 0},
        {"no tag start before the caret", 0, QString(), 0, 0},
    };
    TEditor *editor = NewWindow();
    editor->EditedText->SetText(text);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The globals are set to known wrong values before each case, so the checks prove that F4
        // overwrote them.
        definitions.propertiesShown = 0;
        CurrentTag = QStringLiteral("stale");
        CurrentTagPos = 99;
        Caret(editor, c.caret);
        Key(editor, Qt::Key_F4);
        EXPECT_EQ(CurrentTag, c.tag);
        EXPECT_EQ(CurrentTagPos, c.pos);
        EXPECT_EQ(definitions.propertiesShown, c.shown);
        if (c.shown > 0) {
            EXPECT_EQ(definitions.tagAtProperties, c.tag);
            EXPECT_EQ(definitions.posAtProperties, c.pos);
        }
        // Status panel 1 must hold the same fixed text after every case.
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }

    // No ">" after the caret: the context menu instead, the recorded tag untouched.
    QMenu popup;
    int popups = 0;
    QObject::connect(&popup, &QMenu::aboutToShow, [&] { ++popups; });
    // The editor is given a menu the test can watch; the pointer is cleared at the end because the
    // menu lives on the test's stack.
    editor->xmnm_editpopup = &popup;
    definitions.propertiesShown = 0;
    CurrentTag = QStringLiteral("stale");
    CurrentTagPos = 99;
    // The caret at the very end has "<table" before it but no ">" after it.
    Caret(editor, text.size());
    Key(editor, Qt::Key_F4);
    // Closes the menu that F4 opened, so it does not outlive the test.
    popup.hide();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(CurrentTag, QStringLiteral("stale"));
    EXPECT_EQ(CurrentTagPos, 99);
    EXPECT_EQ(definitions.propertiesShown, 0);
    editor->xmnm_editpopup = nullptr;
}

// HintShow and HintShowList are globals that turn on the attribute list. The list keeps the tag it
// was filled for in Tag and is refilled only when that tag changes or is cleared, which is what
// the rowLookups counts below track.
TEST_F(TypingTest, AttributeListFollowsTheTagBeingTyped)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    HintList *list = editor->FastHelpC;

    Type(editor, QStringLiteral("<table "));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->Tag, QStringLiteral("table"));
    const QStringList rows = {QStringLiteral("BORDER=\"\""), QStringLiteral("WIDTH=\"\""), QStringLiteral("NOWRAP")};
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->text(), rows.at(i));
    // The first row starts selected, so Enter inserts it at once.
    EXPECT_EQ(list->currentRow(), 0);
    // The list stands inside the editor, below the caret.
    const QRect caret = editor->EditedText->CaretRect();
    EXPECT_GT(list->y(), caret.top());
    EXPECT_TRUE(editor->rect().contains(list->geometry()));

    // More typing in the same tag does not refill the list.
    const int lookups = definitions.rowLookups;
    Type(editor, QStringLiteral("bo"));
    EXPECT_EQ(definitions.rowLookups, lookups);
    EXPECT_TRUE(list->isVisible());

    // Delete empties the cache and the next key refills it; Backspace refills it at once,
    // as it is a key press itself.
    Delete(editor);
    EXPECT_TRUE(list->Tag.isEmpty());
    Type(editor, QStringLiteral("r"));
    EXPECT_EQ(definitions.rowLookups, lookups + 1);
    EXPECT_EQ(list->Tag, QStringLiteral("table"));
    Backspace(editor);
    EXPECT_EQ(definitions.rowLookups, lookups + 2);
    EXPECT_EQ(list->Tag, QStringLiteral("table"));

    // Escape hides it; the next character shows the cached list again.
    Escape(editor);
    EXPECT_FALSE(list->isVisible());
    Type(editor, QStringLiteral("r"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(definitions.rowLookups, lookups + 2);

    // Outside the tag the list goes.
    Type(editor, QStringLiteral(">x"));
    EXPECT_FALSE(list->isVisible());

    // A tag without definition shows nothing.
    Type(editor, QStringLiteral("<b "));
    EXPECT_FALSE(list->isVisible());
}

// Enter sent to the list inserts row 1 after "<table ": 7 + 8 characters gives 15, and the caret
// at 14 sits between the two quotes, ready for the value.
TEST_F(TypingTest, ChoosingAnAttributeInsertsItWithTheCaretBetweenItsQuotes)
{
    HintShow = true;
    HintShowList = true;
    TEditor *editor = NewWindow();
    Type(editor, QStringLiteral("<table "));
    ASSERT_TRUE(editor->FastHelpC->isVisible());

    editor->FastHelpC->setCurrentRow(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor->FastHelpC, &enter);
    EXPECT_EQ(TextOf(editor), QStringLiteral("<table WIDTH=\"\""));
    EXPECT_EQ(editor->EditedText->SelStart(), 14);

    Type(editor, QStringLiteral("50"));
    editor->FastHelpC->setCurrentRow(2);
    // Moves the caret past the closing quote of WIDTH, so the blank and the next attribute follow
    // it.
    editor->EditedText->SetSelStart(TextOf(editor).size());
    Type(editor, QStringLiteral(" "));
    // Double-clicking inserts the current row, row 2, the bare "NOWRAP".
    editor->FastHelpC_DblClick();
    EXPECT_EQ(TextOf(editor), QStringLiteral("<table WIDTH=\"50\" NOWRAP"));
}

// With HintShowList off, the template panel shows the whole tag template instead of the list. It
// is centred on the control within one pixel, which allows for integer halving of odd widths.
TEST_F(TypingTest, TemplatePanelStandsBelowTheCaretLineOrAboveItAtTheBottom)
{
    HintShow = true;
    HintShowList = false;
    TEditor *editor = NewWindow();
    HintPanel *panel = editor->FastHelpL;

    Type(editor, QStringLiteral("<table "));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), QStringLiteral("<TABLE BORDER=\"\" WIDTH=\"\" NOWRAP>"));
    QRect caret = editor->EditedText->CaretRect();
    EXPECT_GT(panel->y(), caret.bottom());
    EXPECT_LE(std::abs(panel->x() + panel->width() / 2 - editor->EditedText->width() / 2), 1);

    // A visible panel is not updated; Enter hides it.
    Enter(editor);
    EXPECT_FALSE(panel->isVisible());

    // At the bottom of the control the panel goes above the caret's line.
    QString lines;
    // Two hundred lines push the caret to the bottom of the control once it is scrolled into view.
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line\r\n");
    editor->EditedText->SetText(lines);
    Caret(editor, lines.size());
    editor->EditedText->EnsureCaretVisible();
    // Lets the scroll and layout finish before the caret rectangle is measured.
    QCoreApplication::processEvents();
    Type(editor, QStringLiteral("<table "));
    ASSERT_TRUE(panel->isVisible());
    caret = editor->EditedText->CaretRect();
    EXPECT_LT(panel->geometry().bottom(), caret.top());
    EXPECT_TRUE(editor->rect().contains(panel->geometry()));
}

// Neither widget may show when HintShow is off, nor, with hints on, when the editor falls back to
// the definitions it has with no source installed.
TEST_F(TypingTest, HintsStayHiddenWhenTurnedOffOrUndefined)
{
    TEditor *editor = NewWindow();
    HintShow = false;
    Type(editor, QStringLiteral("<table "));
    EXPECT_FALSE(editor->FastHelpC->isVisible());
    EXPECT_FALSE(editor->FastHelpL->isVisible());

    // With the definitions the program has before any are installed, no tag has a hint.
    SetTagDefinitionSource(nullptr);
    HintShow = true;
    HintShowList = true;
    Type(editor, QStringLiteral("b"));
    EXPECT_FALSE(editor->FastHelpC->isVisible());
    HintShowList = false;
    Type(editor, QStringLiteral("c"));
    EXPECT_FALSE(editor->FastHelpL->isVisible());
}

// A damaged tag-definition file once cost typed letters: the attribute hint asked the file at
// "<im", a box said it was damaged, and the box took the "g" and closed on the blank, so that
// "<img src" became "<imsrc". Typing now never opens a box, whatever the file holds, every
// character reaches the page, and F4, which the user asks for, says what is wrong and names
// the file.
TEST_F(TypingTest, ADamagedTagDefinitionFileCostsNoTypedCharacter)
{
    // ProgramDir is pointed at a temporary folder, so the definition file written there is the one
    // the program reads.
    orvtest::TempFolder program;
    ProgramDir = program.Path();
    const QString path = program.File(QStringLiteral("Orvanta.tpf"));
    const TagDefinitionFile file(path);
    // IMG comes after other tags, so that cutting the file in half takes it away.
    for (const char *name : {"A", "B", "BODY", "DIV", "FONT", "H1", "HR", "P"}) {
        TagRecord tag;
        tag.Name = QString::fromLatin1(name);
        const qint32 at = file.AppendTagRecord(tag);
        ParamRecord param;
        param.Name = QStringLiteral("CLASS");
        param.Kind = 1;
        file.AppendParamRecord(param, at);
    }
    TagRecord img;
    img.Name = QStringLiteral("IMG");
    const qint32 imgAt = file.AppendTagRecord(img);
    for (const char *name : {"SRC", "ALT"}) {
        ParamRecord param;
        param.Name = QString::fromLatin1(name);
        param.Kind = 1;
        file.AppendParamRecord(param, imgAt);
    }
    // The intact file as written; the other cases are built from it or replace it.
    const QByteArray sound = program.Read(QStringLiteral("Orvanta.tpf"));
    // Forty thousand deterministic bytes from a fixed formula, so every run reads the same
    // non-text file.
    QByteArray binary(40000, '\0');
    for (qsizetype i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919 + 13) % 251);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool imgDefined;
    };
    // Only the intact file defines IMG; the binary, halved, single overlong line and empty
    // contents all leave it undefined.
    const std::vector<Case> cases = {
        {"sound", sound, true},
        {"binary", binary, false},
        {"cut in half", sound.left(sound.size() / 2), false},
        {"a line of 100 000 characters", QByteArray(100000, 'x') + "\r\n", false},
        {"empty", QByteArray(), false},
    };
    // With no source installed, the hints and IsDefinedTag go to the file that each case writes.
    SetTagDefinitionSource(nullptr);
    HintShow = true;
    HintShowList = true;
    const QString typed = QStringLiteral("<img src=\"a.gif\">");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the file and resets the recorded prompts before it makes its window.
        ASSERT_TRUE(program.Write(QStringLiteral("Orvanta.tpf"), c.bytes));
        orvtest::Prompts().Reset();
        definitions.propertiesShown = 0;
        TEditor *editor = NewWindow();
        // The whole tag is typed key by key, so the hint lookups run at every character, including
        // "<im".
        Type(editor, typed);
        EXPECT_EQ(TextOf(editor), typed);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
        // IsDefinedTag answers with the strings "True" and "False".
        EXPECT_EQ(IsDefinedTag(QStringLiteral("img")), c.imgDefined ? QStringLiteral("True") : QStringLiteral("False"));

        // Caret at 3 is inside "<img".
        Caret(editor, 3);
        Key(editor, Qt::Key_F4);
        EXPECT_EQ(definitions.propertiesShown, c.imgDefined ? 1 : 0);
        const QStringList messages = orvtest::Prompts().Messages();
        if (c.imgDefined) {
            EXPECT_EQ(messages, QStringList());
        } else {
            // Exactly one message, and it must start with a fixed text that contains the file's
            // full path.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Plik definicji znaczników ") + path + QStringLiteral(" jest uszkodzony: ")))
                << messages[0].toStdString();
        }
        Discard(editor);
    }
}

// IgnoreChange is set as the program does while it works; the Right arrow must still reset the
// tick count to 0.
TEST_F(TypingTest, KeysResetTheLineDisplayEvenWhileTheProgramWorks)
{
    TEditor *editor = NewWindow();
    LineInfoTicks = 5;
    IgnoreChange = true;
    Key(editor, Qt::Key_Right);
    IgnoreChange = false;
    EXPECT_EQ(LineInfoTicks, 0);
}

// Traced with a 100×80 list: with room below, y is the caret bottom 20 + 16 plus HintGap. At the
// right edge, 390 + 100 passes 400, so x is pulled back to 400 − 100 = 300. At the bottom, 250 +
// 16 + gap + 80 passes 300, so the list goes above at 250 − gap − 80. In a 100-high area it fits
// neither below nor above 40, so it falls back to (0, 0).
TEST(HintPlacementTest, ListGoesUnderTheCaretAndStaysInsideTheArea)
{
    const QSize list(100, 80);
    struct Case
    {
        const char *name;
        QSize area;
        QRect caret;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {"room below", {400, 300}, QRect(50, 20, 1, 16), QPoint(50, 20 + 16 + HintGap)},
        {"at the right edge", {400, 300}, QRect(390, 20, 1, 16), QPoint(300, 20 + 16 + HintGap)},
        {"at the bottom", {400, 300}, QRect(50, 250, 1, 16), QPoint(50, 250 - HintGap - 80)},
        {"no room either way", {400, 100}, QRect(0, 40, 1, 16), QPoint(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HintListPosition(c.caret, list, c.area), c.expected);
    }
}

} // namespace
