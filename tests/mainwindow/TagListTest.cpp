// The tag list on the page "&Znaczniki" of the started program: filled at start, the list
// buttons, inserting the tag shown, and the panel the pop-up then belongs to.

#include "mainwindow/StartUp.h"
#include "mainwindow/panels/TagList.h"
#include "mainwindow/panels/TagListText.h"

#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/Toolbars.h"

#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// UpperCaseTagNames raises only tag and attribute names: quoted or bare values, paths, text
// between tags, comments, "<% %>" and "<?php ?>" code keep their letters, and "a < b" with a space
// after "<" is no tag at all.
TEST(TagListText, NamesGoUpperCaseValuesPathsAndCodeKeepTheirLetters)
{
    const struct
    {
        // Text as typed into the combo.
        const char *typed;
        // Text as it must come back; an empty string maps to an empty one.
        const char *inserted;
    } cases[] = {
        {"<p>..</p>", "<P>..</P>"},
        {"<a href=\"Strona.html\">..</a>", "<A HREF=\"Strona.html\">..</A>"},
        {"<img src=\"Obrazki/Kot.gif\" alt='Mój kot'>", "<IMG SRC=\"Obrazki/Kot.gif\" ALT='Mój kot'>"},
        {"<img src=\"", "<IMG SRC=\""},
        {"<input type=text name=Pole disabled>", "<INPUT TYPE=text NAME=Pole DISABLED>"},
        {"<td valign = top nowrap/>", "<TD VALIGN = top NOWRAP/>"},
        {"<b>Tekst</b>", "<B>Tekst</B>"},
        {"<!DOCTYPE html>", "<!DOCTYPE HTML>"},
        {"<!-- uwaga .. -->", "<!-- uwaga .. -->"},
        {"<% Response.Write(x) %>", "<% Response.Write(x) %>"},
        {"<?php echo $a; ?>", "<?php echo $a; ?>"},
        {"a < b", "a < b"},
        {"href=\"Strona.html\"", "HREF=\"Strona.html\""},
        {"bgcolor=\"#ffcc00\" width=50%", "BGCOLOR=\"#ffcc00\" WIDTH=50%"},
        {"", ""},
    };
    // Each failure prints the typed text, so the failing row can be found.
    for (const auto &c : cases)
        EXPECT_EQ(UpperCaseTagNames(QString::fromUtf8(c.typed)), QString::fromUtf8(c.inserted)) << c.typed;
}

// The five tag lists are fixed, in this order, with the key of their button, the key used for the
// list, the hint, and the file under the program folder.
TEST(TagListText, FiveListsByButtonAndByKey)
{
    const struct
    {
        const char *button, *key, *hint, *file;
    } rows[] = {
        {"tags1", "tags1", "Znaczniki", "Listy/Tags.lst"},
        {"attrib", "attrib", "Atrybuty", "Listy/Attrib.lst"},
        {"cf", "cold", "ColdFussion", "Listy/CF.lst"},
        {"asp", "asp", "ASP", "Listy/Asp.lst"},
        {"user", "user", "Użytkownika", "Listy/User.lst"},
    };
    // The count is checked first, so the loop below never indexes past the end of rows.
    ASSERT_EQ(TagListChoices().size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < TagListChoices().size(); ++i) {
        const auto &row = rows[i];
        const TagListChoice &choice = TagListChoices()[i];
        // Row i must describe choice i: the order is part of the rule, not only the contents.
        EXPECT_EQ(choice.ButtonKey, QString::fromUtf8(row.button));
        EXPECT_EQ(choice.Key, QString::fromUtf8(row.key));
        EXPECT_EQ(choice.Hint, QString::fromUtf8(row.hint));
        EXPECT_EQ(choice.ListFile, QString::fromUtf8(row.file));
        // Both lookups must return the very element of TagListChoices, compared by address, not an
        // equal copy.
        EXPECT_EQ(TagListChoiceByButton(choice.ButtonKey), &choice);
        EXPECT_EQ(TagListChoiceByKey(choice.Key), &choice);
    }
    // Lookups are exact: "cold" is only a Key and "cf" only a ButtonKey, "USER" differs from
    // "user" in case, and an empty key finds nothing.
    EXPECT_FALSE(TagListChoiceByButton(QStringLiteral("cold")));
    EXPECT_FALSE(TagListChoiceByButton(QStringLiteral("USER")));
    EXPECT_FALSE(TagListChoiceByKey(QString()));
    EXPECT_FALSE(TagListChoiceByKey(QStringLiteral("cf")));
}

// The program started with the page found.
class TagListTest : public orvtest::StartedProgramTest
{
protected:
    // Every test of the fixture calls this first; page is null until then, and TakeEditor gives
    // the editor the inserts go into.
    void Start()
    {
        StartProgram();
        page = FindTagListPage(*window);
        ASSERT_TRUE(page);
        TakeEditor();
    }

    // List files live under "Listy/" in the program folder; WriteList and ReadList use the same
    // place.
    QString ListFile(const QString &name) const { return folders.program.File(QStringLiteral("Listy/") + name); }
    void WriteList(const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(folders.program.Write(QStringLiteral("Listy/") + name, bytes));
    }
    QByteArray ReadList(const QString &name) const { return folders.program.Read(QStringLiteral("Listy/") + name); }

    // Triggers the first action of the toolbar whose data equals key; when none matches, the test
    // gets a failure and goes on instead of crashing.
    void Press(const QString &key, QToolBar *toolbar)
    {
        for (QAction *action : toolbar->actions())
            if (action->data().toString() == key) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no button " << key.toStdString();
    }

    TagListPage *page = nullptr;
};

// The page "&Znaczniki" is filled from the shipped tag list at start; CurrentTagList and
// TagListKey begin different.
TEST_F(TagListTest, TheStartFillsTheListOnItsPageAndShowsItsLastEntry)
{
    Start();
    QTabWidget *pages = window->commandline->objectsmenu;
    const int index = pages->indexOf(page);
    ASSERT_GE(index, 0);
    EXPECT_EQ(pages->tabText(index), QStringLiteral("&Znaczniki"));
    EXPECT_EQ(page->Label6->text(), QStringLiteral("Lista znaczników"));
    EXPECT_TRUE(page->tags->isEditable());

    const QStringList shipped = orvtest::ComboItems(page->tags);
    // The shipped Tags.lst gives 46 entries; the count also serves later to tell when the shipped
    // list is back.
    ASSERT_EQ(shipped.size(), 46);
    EXPECT_EQ(shipped.first(), QStringLiteral("<P>..</P>"));
    // After loading, the combo shows "<!-- .. -->", the last entry, not the first.
    EXPECT_EQ(page->tags->currentText(), QStringLiteral("<!-- .. -->"));
    // CurrentTagList is "tags1" from the start, while TagListKey stays empty until a list button
    // is pressed; TheListOfTheStartRemembersNothingUntilAListIsChosen depends on this.
    EXPECT_EQ(page->CurrentTagList, QStringLiteral("tags1"));
    EXPECT_EQ(page->TagListKey, QString());

    // The buttons carry their keys and hints; both toolbars joined the document toolbars.
    QStringList keys;
    // Each button gives "key=hint", so one comparison checks order, keys and hints together.
    for (QAction *action : page->Toolbar10->actions())
        keys << action->data().toString() + u'=' + action->toolTip();
    EXPECT_EQ(keys, QStringList({QStringLiteral("tags1=Znaczniki"), QStringLiteral("attrib=Atrybuty"),
                                 QStringLiteral("cf=ColdFussion"), QStringLiteral("asp=ASP"),
                                 QStringLiteral("user=Użytkownika")}));
    ASSERT_EQ(page->Toolbar7->actions().size(), 1);
    EXPECT_EQ(page->Toolbar7->actions().first()->data().toString(), QStringLiteral("insert"));
    EXPECT_EQ(page->Toolbar7->actions().first()->toolTip(), QStringLiteral("Wstaw znacznik"));
    // The insert toolbar and the list toolbar are document toolbars 7 and 10 of the main window.
    EXPECT_EQ(window->Toolbars()->DocumentToolbar(7), page->Toolbar7);
    EXPECT_EQ(window->Toolbars()->DocumentToolbar(10), page->Toolbar10);
    EXPECT_TRUE(page->Toolbar7->isEnabled());
}

// After each of these actions the pop-up must belong to panel 2, the toolbar panel.
TEST_F(TagListTest, TheComboTheLabelAndTheButtonsClaimThePopUpForTheToolbarPanel)
{
    Start();
    const std::function<void()> clicks[] = {
        [&] { Mouse(page->Label6, QEvent::MouseButtonPress, Qt::LeftButton); },
        [&] { Mouse(page->Label6, QEvent::MouseButtonRelease, Qt::LeftButton); },
        [&] { Mouse(page->Label6, QEvent::MouseButtonPress, Qt::RightButton); },
        [&] { Mouse(page->tags->lineEdit(), QEvent::MouseButtonPress, Qt::LeftButton); },
        [&] { emit page->tags->activated(0); },
        [&] { Press(QStringLiteral("tags1"), page->Toolbar10); },
    };
    // PopupPanel goes back to 0 before each action, so a 2 afterwards proves that very action set
    // it.
    for (const auto &click : clicks) {
        window->PopupPanel = 0;
        click();
        EXPECT_EQ(window->PopupPanel, 2);
    }
}

TEST_F(TagListTest, TheListButtonsChangeTheListAndTheShownListStaysAsItIs)
{
    // Loading stops at the first empty line, so "<za>" after it is never listed; the combo then
    // shows the last entry read, "<abbr title=\"\">..</abbr>".
    WriteList(QStringLiteral("User.lst"), "<mark>..</mark>\r\n<abbr title=\"\">..</abbr>\r\n\r\n<za>\r\n");
    Start();
    page->tags->setEditText(QStringLiteral("<moje>"));
    // Text typed into the combo before the switch is replaced by the new list's last entry.
    Press(QStringLiteral("user"), page->Toolbar10);
    EXPECT_EQ(page->TagListKey, QStringLiteral("user"));
    EXPECT_EQ(orvtest::ComboItems(page->tags), QStringList({QStringLiteral("<mark>..</mark>"), QStringLiteral("<abbr title=\"\">..</abbr>")}));
    EXPECT_EQ(page->tags->currentText(), QStringLiteral("<abbr title=\"\">..</abbr>"));

    // The list shown already: text and entries stay.
    page->tags->setEditText(QStringLiteral("<s>..</s>"));
    // Pressing the button of the list already shown reloads nothing: the typed text and both
    // entries stay.
    Press(QStringLiteral("user"), page->Toolbar10);
    EXPECT_EQ(page->tags->currentText(), QStringLiteral("<s>..</s>"));
    EXPECT_EQ(page->tags->count(), 2);

    // A list without a file: empty combo, empty text.
    Press(QStringLiteral("cf"), page->Toolbar10);
    // The button "cf" selects the list whose key is "cold"; with no CF.lst the combo is empty and
    // pressing does not create the file.
    EXPECT_EQ(page->TagListKey, QStringLiteral("cold"));
    EXPECT_EQ(page->tags->count(), 0);
    EXPECT_EQ(page->tags->currentText(), QString());
    EXPECT_FALSE(QFileInfo::exists(ListFile(QStringLiteral("CF.lst"))));

    // Back to the tags: the shipped list again.
    Press(QStringLiteral("tags1"), page->Toolbar10);
    // Returning to "tags1" reads Tags.lst again, its 46 shipped entries back in the combo.
    EXPECT_EQ(page->TagListKey, QStringLiteral("tags1"));
    EXPECT_EQ(page->tags->count(), 46);
}

// Inserting splits the combo text at "..", or else behind the first quote, wraps the selection,
// and appends the shown entry to the chosen list file.
TEST_F(TagListTest, InsertingWrapsTheSelectionUpperCasesOnlyNamesAndRemembersTheEntry)
{
    WriteList(QStringLiteral("User.lst"), "<mark>..</mark>\r\n");
    Start();
    OrvEditor *text = editor->EditedText;
    text->SetText(QStringLiteral("Ala ma kota"));

    // The user list is chosen first, so each new entry is remembered in User.lst.
    Press(QStringLiteral("user"), page->Toolbar10);
    const struct
    {
        const char *typed;
        qsizetype start, length;
        // Text the combo must show after the insert, names upper-cased.
        const char *result;
        const char *shown;
    } cases[] = {
        // Before "..": in front of the selection; the rest behind it.
        {"<a href=\"Strona.html\">..</a>", 4, 2, "Ala <A HREF=\"Strona.html\">ma</A> kota",
         "<A HREF=\"Strona.html\">..</A>"},
        // Split behind the first quote: the caret lands inside the quotes.
        {"<img src=\"\">", 0, 0, "<IMG SRC=\"\">Ala ma kota", "<IMG SRC=\"\">"},
        // Neither: all in front.
        {"<br>", 3, 0, "Ala<BR> ma kota", "<BR>"},
        // Listed already (any case): not remembered twice.
        {"<MARK>..</MARK>", 0, 3, "<MARK>Ala</MARK> ma kota", "<MARK>..</MARK>"},
    };
    // Each case starts from the same text and its own selection, so the cases do not depend on
    // each other.
    for (const auto &c : cases) {
        text->SetText(QStringLiteral("Ala ma kota"));
        text->SetSelStart(c.start);
        text->SetSelLength(c.length);
        page->tags->setEditText(QString::fromUtf8(c.typed));
        // The undo count before the insert; the insert must add exactly one step.
        const int steps = editor->UNDO().ChangeCount();
        Press(QStringLiteral("insert"), page->Toolbar7);
        EXPECT_EQ(text->Text(), QString::fromUtf8(c.result)) << c.typed;
        EXPECT_EQ(page->tags->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(window->PopupPanel, 2);
        // One step takes it back.
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
        // Undoing that one step must give back the text as it was.
        editor->UNDO().DoUndo(text);
        EXPECT_EQ(text->Text(), QStringLiteral("Ala ma kota"));
    }
    // Each new entry is appended upper-cased on its own CRLF line; "<MARK>..</MARK>" matched
    // "<mark>..</mark>" regardless of case and was not added, so 4 lines in all.
    EXPECT_EQ(ReadList(QStringLiteral("User.lst")),
              QByteArray("<mark>..</mark>\r\n<A HREF=\"Strona.html\">..</A>\r\n<IMG SRC=\"\">\r\n<BR>\r\n"));
    // An empty text inserts and remembers nothing.
    text->SetText(QStringLiteral("x"));
    // An empty combo text: nothing is inserted and User.lst keeps its 4 lines.
    page->tags->setEditText(QString());
    Press(QStringLiteral("insert"), page->Toolbar7);
    EXPECT_EQ(text->Text(), QStringLiteral("x"));
    EXPECT_EQ(ReadList(QStringLiteral("User.lst")).count('\n'), 4);
}

// While TagListKey is empty after start, inserts work but write nothing to Tags.lst, even though
// its entries are shown.
TEST_F(TagListTest, TheListOfTheStartRemembersNothingUntilAListIsChosen)
{
    Start();
    OrvEditor *text = editor->EditedText;
    // The shipped bytes are read before any insert, so the later comparisons show exactly what was
    // appended.
    const QByteArray shipped = ReadList(QStringLiteral("Tags.lst"));
    page->tags->setEditText(QStringLiteral("<nowy>"));
    Press(QStringLiteral("insert"), page->Toolbar7);
    EXPECT_TRUE(text->Text().startsWith(QStringLiteral("<NOWY>")));
    EXPECT_EQ(ReadList(QStringLiteral("Tags.lst")), shipped);

    // Pressing "tags1" sets TagListKey, and from then on the same insert appends "<NOWY>\r\n" to
    // Tags.lst.
    Press(QStringLiteral("tags1"), page->Toolbar10);
    page->tags->setEditText(QStringLiteral("<nowy>"));
    Press(QStringLiteral("insert"), page->Toolbar7);
    EXPECT_EQ(ReadList(QStringLiteral("Tags.lst")), shipped + "<NOWY>\r\n");
}

} // namespace
