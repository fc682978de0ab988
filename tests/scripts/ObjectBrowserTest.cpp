// The object browser "Objekty" driven through its widgets over an editor window, offscreen, and
// the object files it reads and writes.

#include "scripts/ObjectBrowserDialog.h"
#include "scripts/ObjectFiles.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace orv;

namespace {

// Returns the texts of all rows in row order, which is the order the list displays.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row)->text());
    return items;
}

// Matches the whole text exactly and returns the first match, or nullptr when no row has that
// text.
QListWidgetItem *Item(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The mouse on an item of a list, as the window system delivers it.
void Mouse(QListWidget *list, const QString &text, bool twice)
{
    QListWidgetItem *item = Item(list, text);
    ASSERT_TRUE(item) << text.toStdString();
    // Brings the item into view so the centre of its rectangle lies inside the viewport and the
    // events hit that row.
    list->scrollToItem(item);
    const QPointF at = list->visualItemRect(item).center();
    QWidget *viewport = list->viewport();
    const QPointF global = viewport->mapToGlobal(at);
    // Events go to the viewport, where Qt item views take their mouse input. A release reports no
    // buttons still held, while a press or double click reports the left button held.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, at, global, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // A double click arrives as press, release, double-click, release; the list emits its
    // double-click signal on the MouseButtonDblClick event.
    if (twice) {
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
    QCoreApplication::processEvents();
}

void Click(QListWidget *list, const QString &text)
{
    Mouse(list, text, false);
}

void DoubleClick(QListWidget *list, const QString &text)
{
    Mouse(list, text, true);
}

// The key is sent to whichever list is given, so the test chooses which list receives Insert;
// processEvents lets any prompt or file write caused by the key finish before the test checks.
void PressInsert(QWidget *list)
{
    list->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    QCoreApplication::processEvents();
}

// An object file as the dialog writes it.
QByteArray ObjectFile(const QByteArray &sections)
{
    // Builds the header line with CRLF endings. Callers start each section with "\r\n" to
    // reproduce the blank line the dialog writes before every section; an empty argument gives a
    // file holding only the header.
    return "[Orvanta]\r\n" + sections;
}

class ObjectBrowserTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // No browser may be loaded at the start, because a loaded browser keeps the folder listing
        // it has already read and would never see the files this test writes.
        UnloadObjectBrowser();
        // Points the program folder at the temporary one, so the object folder the dialog reads is
        // the same OBJEKTY folder that WriteObject writes into.
        ProgramDir = m_program.Path();
        // The folder is created even for tests that write no object, so it can be listed empty.
        ASSERT_TRUE(QDir().mkpath(ObjectFolder()));
    }

    void TearDown() override
    {
        UnloadObjectBrowser();
        ActiveEditorWindowTest::TearDown();
    }

    void WriteObject(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("OBJEKTY/") + name + QStringLiteral(".obj"), bytes));
    }

    QByteArray ReadObject(const QString &name) const
    {
        return m_program.Read(QStringLiteral("OBJEKTY/") + name + QStringLiteral(".obj"));
    }

    // Opens the browser as "&Obiekt" does and drives it while it is open.
    void Open(const std::function<void(ObjectBrowserDialog &)> &drive)
    {
        ASSERT_TRUE(orvtest::DriveModal<ObjectBrowserDialog>([] { ShowObjectBrowser(); }, drive));
    }

    // The temporary program folder. WriteObject and ReadObject reach object files through it by
    // their relative OBJEKTY path.
    orvtest::TempFolder m_program;
};

TEST_F(ObjectBrowserTest, ShippedObjectFilesAllReadWithTheirMembers)
{
    orvtest::TempFolder shipped;
    // Uses a separate program folder that provides the OBJEKTY folder, so the fixture's empty
    // folder plays no part here.
    orvtest::UseAsProgramDir(shipped, {QStringLiteral("OBJEKTY")});
    QStringList names = ObjectNames();
    // Sorted in plain string order, where capitals come first; this is not the browser's order,
    // which is checked further down.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Array", "Date", "Math", "String", "document", "form", "history", "location",
                                  "navigator", "screen", "window"}));
    struct Case
    {
        const char *object;
        ObjectMemberKind kind;
        const char *member;   // one member the object must list
    };
    const std::vector<Case> cases = {
        {"window", ObjectMemberKind::Methods, "setTimeout"},     {"window", ObjectMemberKind::Events, "onload"},
        {"window", ObjectMemberKind::Properties, "status"},      {"document", ObjectMemberKind::Methods, "write"},
        {"document", ObjectMemberKind::Properties, "forms"},     {"location", ObjectMemberKind::Properties, "href"},
        {"history", ObjectMemberKind::Methods, "back"},          {"navigator", ObjectMemberKind::Properties, "userAgent"},
        {"screen", ObjectMemberKind::Properties, "availWidth"},  {"form", ObjectMemberKind::Events, "onsubmit"},
        {"Math", ObjectMemberKind::Methods, "random"},           {"Math", ObjectMemberKind::Properties, "PI"},
        {"Date", ObjectMemberKind::Methods, "getFullYear"},      {"String", ObjectMemberKind::Methods, "substring"},
        {"Array", ObjectMemberKind::Methods, "join"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_TRUE(ObjectMembers(QString::fromLatin1(c.object), c.kind).contains(QString::fromLatin1(c.member)));
    }
    // Every file starts with the header line, and every member its count names is there.
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(shipped.Read(QStringLiteral("OBJEKTY/") + name + QStringLiteral(".obj")).startsWith("[Orvanta]\r\n"));
        qsizetype total = 0;
        for (ObjectMemberKind kind : {ObjectMemberKind::Properties, ObjectMemberKind::Methods, ObjectMemberKind::Events}) {
            QStringList members = ObjectMembers(name, kind);
            total += members.size();
            // No member name may be empty, and removeDuplicates returning 0 means no name appears
            // twice within one kind.
            EXPECT_FALSE(members.contains(QString()));
            EXPECT_EQ(members.removeDuplicates(), 0);
        }
        EXPECT_GT(total, 0);
    }

    // The browser lists them in Polish alphabetical order, the first one chosen.
    ObjectBrowserDialog &dialog = ObjectBrowser();
    // Polish alphabetical order ignores case, so "Math" falls between "location" and "navigator"
    // and "String" after "screen", unlike the plain sort above.
    EXPECT_EQ(Items(dialog.Objects), (QStringList{"Array", "Date", "document", "form", "history", "location", "Math",
                                                  "navigator", "screen", "String", "window"}));
    EXPECT_EQ(dialog.CurObject(), QStringLiteral("Array"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Objekty [Array]"));
    EXPECT_TRUE(Items(dialog.Methods).contains(QStringLiteral("join")));
}

TEST_F(ObjectBrowserTest, ObjectFilesReadAsTheirCountsSay)
{
    struct Case
    {
        const char *what;
        QByteArray file;
        QStringList properties;   // as the list shows them, sorted
    };
    // Count limits which ItemN keys are read, from 1 to Count. A key missing inside that range is
    // skipped, a count above the items stops at the last one present, and "2x" reads as 2. A
    // missing, non-numeric or negative count lists nothing. The list shows members sorted, so
    // Item1=b, Item2=a displays as a, b.
    const std::vector<Case> cases = {
        {"a missing item within the count is left out",
         ObjectFile("\r\n[Properties]\r\nCount=3\r\nItem1=b\r\nItem3=a\r\n"), {"a", "b"}},
        {"a count above the items lists only those there",
         ObjectFile("\r\n[Properties]\r\nCount=9\r\nItem1=b\r\nItem2=a\r\n"), {"a", "b"}},
        {"a count that starts with a number", ObjectFile("\r\n[Properties]\r\nCount=2x\r\nItem1=b\r\nItem2=a\r\n"),
         {"a", "b"}},
        {"no count", ObjectFile("\r\n[Properties]\r\nItem1=a\r\n"), {}},
        {"a count that is no number", ObjectFile("\r\n[Properties]\r\nCount=dwa\r\nItem1=a\r\n"), {}},
        {"a negative count", ObjectFile("\r\n[Properties]\r\nCount=-4\r\nItem1=a\r\n"), {}},
        {"keys and sections in any case", ObjectFile("\r\n[PROPERTIES]\r\ncount=1\r\nitem1=a\r\n"), {"a"}},
        {"Polish order, case aside", ObjectFile(EncodeCp1250(QStringLiteral("\r\n[Properties]\r\nCount=4\r\nItem1=Łódź\r\nItem2=lato\r\nItem3=Zebra\r\nItem4=ąb\r\n"))),
         {QStringLiteral("ąb"), QStringLiteral("lato"), QStringLiteral("Łódź"), QStringLiteral("Zebra")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Unloading before each case makes the next ObjectBrowser() read the file just written.
        UnloadObjectBrowser();
        WriteObject(QStringLiteral("obiekt"), c.file);
        ObjectBrowserDialog &dialog = ObjectBrowser();
        // As the only object in the folder, it becomes the current one.
        EXPECT_EQ(dialog.CurObject(), QStringLiteral("obiekt"));
        EXPECT_EQ(Items(dialog.Properties), c.properties);
        EXPECT_TRUE(Items(dialog.Methods).isEmpty());
        EXPECT_TRUE(Items(dialog.Events).isEmpty());
    }

    // A count far beyond the file's lines lists the one member there, and a member added after
    // it is listed too, for all the numbers between.
    WriteObject(QStringLiteral("obiekt"), ObjectFile("\r\n[Properties]\r\nCount=2000000000\r\nItem1=a\r\n"));
    EXPECT_EQ(ObjectMembers(QStringLiteral("obiekt"), ObjectMemberKind::Properties), QStringList{"a"});
    // Adding must succeed even with a count this large, and the read that follows lists both the
    // old member and the new one.
    ASSERT_TRUE(AddObjectMember(QStringLiteral("obiekt"), ObjectMemberKind::Properties, QStringLiteral("nowy")));
    EXPECT_EQ(ObjectMembers(QStringLiteral("obiekt"), ObjectMemberKind::Properties), (QStringList{"a", "nowy"}));
}

TEST_F(ObjectBrowserTest, AnObjectAndItsMembersAddedWithTheInsertKeyAreWrittenToItsFile)
{
    WriteObject(QStringLiteral("window"), ObjectFile("\r\n[Methods]\r\nCount=1\r\nItem1=alert\r\n"));
    // Answers are used in the order they are queued: the object name, two properties, a method, an
    // event, then a property name already present.
    orvtest::Prompts().AnswerInput(QStringLiteral("mojObiekt"));
    orvtest::Prompts().AnswerInput(QStringLiteral("wysokosc"));
    orvtest::Prompts().AnswerInput(QStringLiteral("Adres"));
    orvtest::Prompts().AnswerInput(QStringLiteral("pokaz"));
    orvtest::Prompts().AnswerInput(QStringLiteral("onGotowy"));
    orvtest::Prompts().AnswerInput(QStringLiteral("wysokosc"));
    Open([&](ObjectBrowserDialog &dialog) {
        EXPECT_EQ(dialog.CurObject(), QStringLiteral("window"));
        PressInsert(dialog.Objects);
        // A new object's file holds only the header line until members are added.
        EXPECT_EQ(ReadObject(QStringLiteral("mojObiekt")), ObjectFile(""));
        EXPECT_EQ(Items(dialog.Objects), (QStringList{"mojObiekt", "window"}));
        EXPECT_EQ(dialog.CurObject(), QStringLiteral("mojObiekt"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Objekty [mojObiekt]"));
        // Choosing the new object clears the lists that showed window's members.
        EXPECT_TRUE(Items(dialog.Methods).isEmpty()) << "the old object's members are gone";
        // After an object is added, focus moves to its properties list, ready for the next Insert.
        EXPECT_EQ(QApplication::focusWidget(), dialog.Properties);

        PressInsert(dialog.Properties);
        PressInsert(dialog.Properties);
        PressInsert(dialog.Methods);
        PressInsert(dialog.Events);
        PressInsert(dialog.Properties);   // a name already there is added again
        // The list shows members sorted, so Adres comes before both copies of wysokosc, and the
        // duplicate is kept.
        EXPECT_EQ(Items(dialog.Properties), (QStringList{"Adres", "wysokosc", "wysokosc"}));
        EXPECT_EQ(Items(dialog.Methods), QStringList{"pokaz"});
        EXPECT_EQ(Items(dialog.Events), QStringList{"onGotowy"});
    });
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    // Each prompt must be an input box, and their texts must come in the same order as the Insert
    // presses.
    for (const orvtest::ScriptedPrompts::Call &call : orvtest::Prompts().Calls())
        EXPECT_EQ(call.kind, QStringLiteral("input"));
    const QStringList prompts = [] {
        QStringList texts;
        for (const orvtest::ScriptedPrompts::Call &call : orvtest::Prompts().Calls())
            texts.append(call.text);
        return texts;
    }();
    EXPECT_EQ(prompts, (QStringList{"Podaj nazwę objektu", "Podaj nazwę parametru", "Podaj nazwę parametru",
                                    "Podaj nazwę metody", "Podaj nazwę zdarzenia", "Podaj nazwę parametru"}));
    // Items are numbered in the order they were added, not sorted. Each Count line is updated in
    // place, here to 3 for the properties.
    EXPECT_EQ(ReadObject(QStringLiteral("mojObiekt")),
              // A member of a section that is no longer the last goes in as its last line, directly
              // before the next section's line.
              ObjectFile("\r\n[Properties]\r\nCount=3\r\nItem1=wysokosc\r\nItem2=Adres\r\n\r\nItem3=wysokosc\r\n"
                         "[Methods]\r\nCount=1\r\nItem1=pokaz\r\n"
                         "\r\n[Events]\r\nCount=1\r\nItem1=onGotowy\r\n"));
    // Adding members only writes files; the editor text stays empty.
    EXPECT_EQ(Text().Text(), QString()) << "adding inserts nothing";

    // Read afresh, the new object lists what its file holds.
    UnloadObjectBrowser();
    ObjectBrowserDialog &fresh = ObjectBrowser();
    Click(fresh.Objects, QStringLiteral("mojObiekt"));
    EXPECT_EQ(Items(fresh.Properties), (QStringList{"Adres", "wysokosc", "wysokosc"}));
    EXPECT_EQ(Items(fresh.Events), QStringList{"onGotowy"});
}

TEST_F(ObjectBrowserTest, ObjectNamesThatCannotBeAddedAreRefused)
{
    WriteObject(QStringLiteral("window"), ObjectFile(""));
    struct Case
    {
        const char *what;
        std::optional<QString> answer;
        QStringList messages;
    };
    // A cancelled or empty answer is refused without any message. An existing name, any name with
    // a slash or backslash, and a lone dot each get a message, and no file is written.
    const std::vector<Case> cases = {
        {"cancelled", std::nullopt, {}},
        {"empty", QString(), {}},
        {"an existing object", QStringLiteral("window"), {"Objekt już istnieje !"}},
        {"a path out of the folder", QStringLiteral("../zly"), {"Nazwa zawiera niedozwolone znaki."}},
        {"a slash", QStringLiteral("a/b"), {"Nazwa zawiera niedozwolone znaki."}},
        {"a backslash", QStringLiteral("a\\b"), {"Nazwa zawiera niedozwolone znaki."}},
        {"a dot", QStringLiteral("."), {"Nazwa zawiera niedozwolone znaki."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears queued answers and recorded messages between cases, so each case sees only its
        // own.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerInput(c.answer);
        ObjectBrowserDialog &dialog = ObjectBrowser();
        PressInsert(dialog.Objects);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        EXPECT_EQ(Items(dialog.Objects), QStringList{"window"});
        EXPECT_EQ(dialog.CurObject(), QStringLiteral("window"));
        // window.obj must remain the folder's only file after every refused name.
        EXPECT_EQ(QDir(ObjectFolder()).entryList(QDir::Files), QStringList{"window.obj"});
        EXPECT_EQ(ReadObject(QStringLiteral("window")), ObjectFile(""));
    }
    // Also checks the program folder itself, where "../zly" would have led out of the object
    // folder.
    EXPECT_FALSE(QFileInfo::exists(m_program.File(QStringLiteral("zly.obj"))));
}

TEST_F(ObjectBrowserTest, FilesThatCannotBeWrittenAddNothing)
{
    WriteObject(QStringLiteral("window"), ObjectFile("\r\n[Methods]\r\nCount=1\r\nItem1=alert\r\n"));
    ObjectBrowserDialog &dialog = ObjectBrowser();
    {
        // Refusals last only until the end of this block; both presses run while writing in the
        // object folder is refused.
        orvtest::RefusedFiles refused;
        refused.RefuseWritingIn(ObjectFolder());
        orvtest::Prompts().AnswerInput(QStringLiteral("nowy"));
        PressInsert(dialog.Objects);
        orvtest::Prompts().AnswerInput(QStringLiteral("prompt"));
        PressInsert(dialog.Methods);
    }
    const QStringList messages = orvtest::Prompts().Messages();
    ASSERT_EQ(messages.size(), 2);
    // Each message starts with the fixed text followed by the full path of the file that could not
    // be written. Whatever follows the path is not checked.
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Nie można zapisać pliku ") + ObjectFilePath("nowy")));
    EXPECT_TRUE(messages.at(1).startsWith(QStringLiteral("Nie można zapisać pliku ") + ObjectFilePath("window")));
    EXPECT_EQ(Items(dialog.Objects), QStringList{"window"});
    EXPECT_EQ(dialog.CurObject(), QStringLiteral("window"));
    EXPECT_EQ(Items(dialog.Methods), QStringList{"alert"});
    // A refused new object leaves no file behind, and the refused method leaves window.obj
    // unchanged byte for byte.
    EXPECT_FALSE(QFileInfo::exists(ObjectFilePath("nowy")));
    EXPECT_EQ(ReadObject(QStringLiteral("window")), ObjectFile("\r\n[Methods]\r\nCount=1\r\nItem1=alert\r\n"));

    // A member whose item cannot be written leaves the count as it was.
    orvtest::Prompts().Reset();
    {
        orvtest::RefusedFiles refused;
        // Only writing to window.obj fails this time. The method must appear neither in the list
        // nor in the file read back, so the count was not raised without its item.
        refused.FailWriting(ObjectFilePath("window"));
        orvtest::Prompts().AnswerInput(QStringLiteral("prompt"));
        PressInsert(dialog.Methods);
    }
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_EQ(Items(dialog.Methods), QStringList{"alert"});
    EXPECT_EQ(ObjectMembers(QStringLiteral("window"), ObjectMemberKind::Methods), QStringList{"alert"});
}

TEST_F(ObjectBrowserTest, InsertOnAMemberListWithNoObjectDoesNothing)
{
    // No object file: nothing is current, so there is no file to add to and nothing is asked.
    ObjectBrowserDialog &dialog = ObjectBrowser();
    EXPECT_TRUE(Items(dialog.Objects).isEmpty());
    EXPECT_EQ(dialog.CurObject(), QString());
    // Every member list is tried, and none of them may prompt or create a file while no object is
    // current.
    for (QListWidget *list : {dialog.Properties, dialog.Methods, dialog.Events})
        PressInsert(list);
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_TRUE(QDir(ObjectFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Items(dialog.Properties).isEmpty());
}

TEST_F(ObjectBrowserTest, MembersGoInAsObjectDotMember)
{
    WriteObject(QStringLiteral("document"), ObjectFile("\r\n[Properties]\r\nCount=1\r\nItem1=title\r\n"
                                                       "\r\n[Methods]\r\nCount=2\r\nItem1=write\r\nItem2=close\r\n"));
    WriteObject(QStringLiteral("window"), ObjectFile("\r\n[Events]\r\nCount=1\r\nItem1=onload\r\n"));
    struct Case
    {
        const char *what;
        std::function<void(ObjectBrowserDialog &)> steps;
        QString inserted;
    };
    // The inserted text is the current object, a dot and the current member. "&Wstaw" with no
    // member clicked inserts just "document.". A member clicked earlier stays current when another
    // object is chosen, giving "window.close" even though window.obj lists no close.
    const std::vector<Case> cases = {
        {"a double click on a method",
         [](ObjectBrowserDialog &d) { DoubleClick(d.Methods, QStringLiteral("write")); }, "document.write"},
        {"a double click on an event of another object",
         [](ObjectBrowserDialog &d) {
             Click(d.Objects, QStringLiteral("window"));
             DoubleClick(d.Events, QStringLiteral("onload"));
         },
         "window.onload"},
        {"\"&Wstaw\" after clicking a property",
         [](ObjectBrowserDialog &d) {
             Click(d.Properties, QStringLiteral("title"));
             d.Command2->click();
         },
         "document.title"},
        {"\"&Wstaw\" before any member was clicked", [](ObjectBrowserDialog &d) { d.Command2->click(); }, "document."},
        {"the member clicked stays when another object is chosen",
         [](ObjectBrowserDialog &d) {
             Click(d.Methods, QStringLiteral("close"));
             Click(d.Objects, QStringLiteral("window"));
             d.Command2->click();
         },
         "window.close"},
        {"a double click inserts its own member whatever was clicked before",
         [](ObjectBrowserDialog &d) {
             Click(d.Methods, QStringLiteral("close"));
             DoubleClick(d.Properties, QStringLiteral("title"));
         },
         "document.title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UnloadObjectBrowser();
        // Each case starts from "<P></P>" with the caret at 3, between the two tags, so the
        // inserted text must land there.
        Text().SetText(QStringLiteral("<P></P>"));
        Caret(editor, 3);
        Open([&](ObjectBrowserDialog &dialog) {
            c.steps(dialog);
            // Inserting hides the browser without unloading it, as IsObjectBrowserLoaded confirms
            // below.
            EXPECT_FALSE(dialog.isVisible()) << "inserting hides the browser";
        });
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>") + c.inserted + QStringLiteral("</P>"));
        // The caret ends just after the inserted text; for "document.write" that is 3 + 14 = 17.
        EXPECT_EQ(Text().SelStart(), 3 + c.inserted.size());
        EXPECT_TRUE(IsObjectBrowserLoaded());
    }
}

TEST_F(ObjectBrowserTest, HiddenTheBrowserKeepsItsStateAndItsCloseBoxUnloadsIt)
{
    WriteObject(QStringLiteral("document"), ObjectFile("\r\n[Methods]\r\nCount=1\r\nItem1=write\r\n"));
    WriteObject(QStringLiteral("window"), ObjectFile("\r\n[Methods]\r\nCount=1\r\nItem1=alert\r\n"));
    Open([](ObjectBrowserDialog &dialog) {
        Click(dialog.Objects, QStringLiteral("window"));
        Click(dialog.Methods, QStringLiteral("alert"));
        // Command1 hides the browser without inserting anything, so the object and member chosen
        // here stay current.
        dialog.Command1->click();
    });
    EXPECT_EQ(Text().Text(), QString()) << "\"&Anuluj\" inserts nothing";
    // A file added meanwhile is not read: the folder is read when the browser is loaded.
    WriteObject(QStringLiteral("Array"), ObjectFile(""));

    // Two ways of hiding that must both keep the browser loaded: the "&Anuluj" button and Escape
    // sent to the objects list.
    const std::function<void(ObjectBrowserDialog &)> ways[] = {
        [](ObjectBrowserDialog &d) { d.Command1->click(); },
        [](ObjectBrowserDialog &d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.Objects, &esc);
        },
    };
    for (const auto &hide : ways) {
        Open([&](ObjectBrowserDialog &dialog) {
            // Array is missing from the list, which shows the folder was not read again; the
            // chosen object, member and row all survive hiding.
            EXPECT_EQ(Items(dialog.Objects), (QStringList{"document", "window"}));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Objekty [window]"));
            EXPECT_EQ(dialog.CurObject(), QStringLiteral("window"));
            EXPECT_EQ(dialog.CurMember(), QStringLiteral("alert"));
            EXPECT_EQ(dialog.Objects->currentItem()->text(), QStringLiteral("window"));
            hide(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(IsObjectBrowserLoaded());
    }
    // "&Wstaw" with nothing clicked uses the member kept since the first opening, giving
    // "window.alert".
    Open([](ObjectBrowserDialog &dialog) { dialog.Command2->click(); });
    EXPECT_EQ(Text().Text(), QStringLiteral("window.alert"));

    // The close box unloads it: the next opening reads the folder and starts afresh.
    Open([](ObjectBrowserDialog &dialog) { dialog.close(); });
    EXPECT_FALSE(IsObjectBrowserLoaded());
    Open([](ObjectBrowserDialog &dialog) {
        // After reloading, the folder is read again: Array now appears and, being first, becomes
        // current, with no member chosen.
        EXPECT_EQ(Items(dialog.Objects), (QStringList{"Array", "document", "window"}));
        EXPECT_EQ(dialog.CurObject(), QStringLiteral("Array"));
        EXPECT_EQ(dialog.CurMember(), QString());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Objekty [Array]"));
    });
}

TEST_F(ObjectBrowserTest, TheFramesAndButtonsCarryTheirCaptions)
{
    ObjectBrowserDialog &dialog = ObjectBrowser();
    EXPECT_EQ(dialog.SSFrame1->title(), QStringLiteral("Objekty"));
    EXPECT_EQ(dialog.SSFrame2->title(), QStringLiteral("Parametry"));
    EXPECT_EQ(dialog.SSFrame3->title(), QStringLiteral("Metody"));
    EXPECT_EQ(dialog.SSFrame4->title(), QStringLiteral("Zdarzenia"));
    EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Wstaw"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
    // The title is the bare caption here because the folder is empty, so no object is current to
    // be shown in brackets.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Objekty"));
}

} // namespace
