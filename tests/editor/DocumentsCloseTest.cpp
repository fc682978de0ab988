/*
 * Tests for the commands that close editor windows, built on the DocumentFilesTest fixture. Each
 * case opens windows with NewWindow, may type into one so that it counts as changed, and queues
 * the answers to the prompts before it runs CloseAllDocuments or CloseCurrentDocument. It then
 * lets deferred deletions run and compares the captions still open. The calls recorded on the main
 * window show whether the toolbars were disabled and the windows manager refreshed. Every case
 * checks that each queued answer was used, and it discards the editors left over so that the next
 * case starts with none.
 */
#include "editor/CloseDocuments.h"
#include "editor/Documents.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

using namespace orv;

namespace {

// The question a changed window asks on closing, with its caption set between fixed text, e.g.
// "Plik /t/b.html został zmieniony. Zapisać zmiany ?".
QString Question(const QString &caption)
{
    return QStringLiteral("Plik ") + caption + QStringLiteral(" został zmieniony. Zapisać zmiany ?");
}

class CloseDocumentsTest : public orvtest::DocumentFilesTest
{
protected:
    // Delivers pending deferred deletions and then the rest of the event queue, so windows that
    // closed are gone before the captions are counted.
    void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// Three windows A, B, C in load order, B changed: A goes without a question, B asks; the first
// close that does not happen ends the command.
TEST_F(CloseDocumentsTest, CloseAllStopsAtTheFirstWindowThatStays)
{
    WriteIni("");
    // A regular file named plik makes any path below it, such as plik/b.html, impossible to
    // create, which is how the unwritable case fails to save.
    QFile blocker(File(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case
    {
        const char *name;
        QString pathB;          // B's caption
        bool untitledB;
        std::vector<int> answers;
        QString saveAsAnswer;   // for an untitled B that is saved: the path given (empty: cancelled)
        QStringList left;       // windows open afterwards
        QByteArray fileB;       // B's file afterwards
        bool toolbarsOff;
    };
    const QString b = File(QStringLiteral("b.html"));
    const QString unwritable = File(QStringLiteral("plik/b.html"));
    const QString c = File(QStringLiteral("c.html"));
    // In fileB, "<missing>" means no b.html afterwards. With Cancel, or with a save that fails, B
    // and C stay open and A is gone, because A was unchanged and closed first.
    const std::vector<Case> cases = {
        {"Cancel", b, false, {MsgBox::Cancel}, {}, {b, c}, "<missing>", false},
        {"No", b, false, {MsgBox::No}, {}, {}, "<missing>", true},
        {"Yes", b, false, {MsgBox::Yes}, {}, {}, "zmiana", true},
        {"Yes, but the file cannot be written", unwritable, false, {MsgBox::Yes}, {}, {unwritable, c}, "<missing>", false},
        {"Yes on an untitled window, its dialog cancelled", QStringLiteral("BezTytułu.html"), true, {MsgBox::Yes},
         QStringLiteral(""), {QStringLiteral("BezTytułu.html"), c}, "<missing>", false},
        {"Yes on an untitled window, saved under a name", QStringLiteral("BezTytułu.html"), true, {MsgBox::Yes}, b, {},
         "zmiana", true},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        orvtest::Prompts().Reset();
        // b.html is removed before each case, so fileB reflects only this case's save.
        QFile::remove(b);
        mainWindow.calls.clear();
        NewWindow(File(QStringLiteral("a.html")));
        TEditor *windowB = NewWindow(cs.pathB);
        if (cs.untitledB)
            MarkUntitled(*windowB);
        Type(windowB, QStringLiteral("zmiana"));
        NewWindow(c);
        // The answer to B's question is queued first, then the Save As path for an untitled B, in
        // the order the prompts are expected.
        for (int answer : cs.answers)
            orvtest::Prompts().AnswerMessage(answer);
        if (cs.untitledB)
            orvtest::Prompts().AnswerFile(cs.saveAsAnswer);

        CloseAllDocuments();
        Settle();

        // B's question is the first one asked, because A is unchanged and closes without asking.
        EXPECT_EQ(orvtest::Prompts().Messages().value(0), Question(cs.pathB));
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        EXPECT_EQ(orvtest::EditorCaptions(), cs.left);
        EXPECT_EQ(Read(b), cs.fileB);
        EXPECT_EQ(mainWindow.Count(QStringLiteral("DisableToolbars")) > 0, cs.toolbarsOff);
        EXPECT_GE(mainWindow.Count(QStringLiteral("RefreshWindowsManager")), 1);

        // Editors left open by a case are discarded so that they do not count in the next case.
        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                Discard(editor);
    }
}

TEST_F(CloseDocumentsTest, CloseAllWithoutWindowsDisablesTheToolbars)
{
    // With nothing open, closing all windows still disables the toolbars, exactly once, and asks
    // nothing.
    CloseAllDocuments();
    EXPECT_EQ(mainWindow.Count(QStringLiteral("DisableToolbars")), 1);
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(CloseDocumentsTest, CloseCurrentClosesTheActiveWindowOnly)
{
    struct Case
    {
        const char *name;
        int windows;
        bool changed;     // the active window's document is changed
        int answer;       // to its question
        int left;
        bool toolbarsOff;
    };
    const std::vector<Case> cases = {
        {"no window", 0, false, 0, 0, true},
        {"the only window", 1, false, 0, 0, true},
        {"one of two", 2, false, 0, 1, false},
        {"changed, Cancel keeps it", 1, true, MsgBox::Cancel, 1, false},
        {"changed, No closes it", 1, true, MsgBox::No, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        mainWindow.calls.clear();
        TEditor *active = nullptr;
        for (int i = 0; i < c.windows; ++i)
            active = NewWindow(File(QStringLiteral("w%1.html").arg(i)));
        // Typing makes the active window changed, which is what makes closing it ask, so its
        // answer is queued ahead.
        if (c.changed) {
            Type(active, QStringLiteral("x"));
            orvtest::Prompts().AnswerMessage(c.answer);
        }

        CloseCurrentDocument();
        Settle();

        EXPECT_EQ(orvtest::EditorCaptions().size(), c.left);
        // With two windows the one opened last is active, so w0 is the one left.
        if (c.windows == 2) {
            EXPECT_EQ(orvtest::EditorCaptions(), QStringList{File(QStringLiteral("w0.html"))});
        }
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        EXPECT_EQ(mainWindow.Count(QStringLiteral("DisableToolbars")) > 0, c.toolbarsOff);

        for (QWidget *form : FormRegistry::Forms())
            if (auto *editor = qobject_cast<TEditor *>(form))
                Discard(editor);
    }
}

} // namespace
