/*
 * Tests the outline panel: a list of entries with a toolbar above it and an edit box for the
 * chosen entry's title. The fixture loads three level-1 entries into the panel's list model,
 * copies them into the list widget with Refresh, and shows the panel. Each test then acts as the
 * user would, through setCurrentRow, edit-box text and toolbar actions. It checks both the texts
 * the widget shows and the entries or items held by the model. A deeper level shows as full stops
 * in front of the shown text, while the edit box holds the title without them.
 */
#include "generators/OutlinePanel.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The panel is built from these pairs of action key and tooltip, in this order. The pair with an
// empty key becomes a toolbar separator, which the first test writes as "|".
const QVector<OutlineButton> Buttons = {
    {QStringLiteral("up"), QStringLiteral("Przesuń do góry")},
    {QStringLiteral("down"), QStringLiteral("Przesuń do dołu")},
    {QStringLiteral("left"), QStringLiteral("Tytuł wyższego poziomu")},
    {QStringLiteral("right"), QStringLiteral("Tytuł niższego poziomy")},
    {QString(), QString()},
    {QStringLiteral("remove"), QStringLiteral("Usuń pozycję")},
};

// Each test gets a new panel, built with Buttons, then filled and shown by SetUp.
class OutlinePanelTest : public ::testing::Test
{
protected:
    // Every entry starts with its key equal to its title and at level 1, so any later change of
    // title or level shows up against these values. processEvents lets the shown window settle
    // before the first check.
    void SetUp() override
    {
        panel.List().SetEntries({{"intro", "intro", 1}, {"rozdzial", "rozdzial", 1}, {"koniec", "koniec", 1}});
        panel.Refresh();
        panel.show();
        QCoreApplication::processEvents();
    }

    // The texts of the widget's rows, top to bottom, with any level marks, as the user sees them.
    QStringList Shown() const
    {
        QStringList texts;
        for (int i = 0; i < panel.Lista()->count(); ++i)
            texts << panel.Lista()->item(i)->text();
        return texts;
    }

    // A click on the toolbar button `key`.
    void Press(const QString &key)
    {
        // The action is found by its data key, not its position, so the separator does not shift
        // the lookup. trigger runs the same handler as a click on the toolbar button.
        for (QAction *action : panel.Toolbar1()->actions()) {
            if (action->data().toString() == key) {
                action->trigger();
                return;
            }
        }
        // An unknown key records a failure but lets the test go on, so later checks still report.
        ADD_FAILURE() << "no button " << key.toStdString();
    }

    // Built in the member initializer, before SetUp fills it.
    OutlinePanel panel{Buttons};
};

// One text per action, "key tooltip", with "|" for a separator, so order, keys and tips are
// checked in one comparison.
TEST_F(OutlinePanelTest, TheToolbarCarriesTheButtonsInOrderWithTheirTips)
{
    QStringList shown;
    for (QAction *action : panel.Toolbar1()->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->data().toString() + u' ' + action->toolTip());
    EXPECT_EQ(shown, QStringList({"up Przesuń do góry", "down Przesuń do dołu", "left Tytuł wyższego poziomu",
                                  "right Tytuł niższego poziomy", "|", "remove Usuń pozycję"}));
}

TEST_F(OutlinePanelTest, NothingIsSelectedAtFirstAndTheButtonsDoNothing)
{
    EXPECT_EQ(Shown(), QStringList({"intro", "rozdzial", "koniec"}));
    EXPECT_EQ(panel.SelectedRow(), -1);
    EXPECT_EQ(panel.Edit()->text(), QString());

    // The list getting the focus does not choose an entry for the user.
    panel.Lista()->setFocus();
    // A tab-reason FocusIn is sent straight to the list widget, and the selection must still be -1
    // afterwards.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(panel.Lista(), &focus);
    EXPECT_EQ(panel.SelectedRow(), -1);

    // With no row selected, every button, "remove" among them, must leave the three entries as
    // they were.
    for (const char *key : {"up", "down", "left", "right", "remove"})
        Press(QString::fromLatin1(key));
    EXPECT_EQ(Shown(), QStringList({"intro", "rozdzial", "koniec"}));
    EXPECT_EQ(panel.List().Entries().size(), 3);
}

// Text set in the edit box goes into no entry while nothing is selected. The widget, the item
// texts and the first entry's record all stay as they were.
TEST_F(OutlinePanelTest, ChangingTheEditBoxWithNoEntrySelectedChangesNothing)
{
    panel.Edit()->setText(QStringLiteral("Wstęp"));
    EXPECT_EQ(Shown(), QStringList({"intro", "rozdzial", "koniec"}));
    EXPECT_EQ(panel.List().Items(), QStringList({"intro", "rozdzial", "koniec"}));
    EXPECT_EQ(panel.List().Entries().at(0), (OutlineEntry{"intro", "intro", 1}));

    // After "remove" nothing is selected, and typing again changes nothing.
    panel.Lista()->setCurrentRow(1);
    // "remove" drops the selected row (row 1) and clears the selection, so the two entries left
    // stay unchanged when the edit box is changed again.
    Press(QStringLiteral("remove"));
    EXPECT_EQ(panel.SelectedRow(), -1);
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("rozdzial"));   // the edit box keeps its text
    panel.Edit()->setText(QStringLiteral("Coś"));
    EXPECT_EQ(Shown(), QStringList({"intro", "koniec"}));
    EXPECT_EQ(panel.List().Entries(), QVector<OutlineEntry>({{"intro", "intro", 1}, {"koniec", "koniec", 1}}));
    // With no selection left after removal, "up" moves nothing.
    Press(QStringLiteral("up"));
    EXPECT_EQ(Shown(), QStringList({"intro", "koniec"}));
}

// Selecting a row puts its title in the edit box. Editing renames the entry, and indenting, moving
// and outdenting carry the selection and the record with the entry.
TEST_F(OutlinePanelTest, SelectingShowsTheBareTitleAndEditingRenamesTheEntry)
{
    panel.Lista()->setCurrentRow(1);
    EXPECT_EQ(panel.SelectedRow(), 1);
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("rozdzial"));

    // The edit changes the title only. The key "rozdzial" and level 1 stay, as the record below
    // shows.
    panel.Edit()->setText(QStringLiteral("Rozdział pierwszy"));
    EXPECT_EQ(Shown(), QStringList({"intro", "Rozdział pierwszy", "koniec"}));
    EXPECT_EQ(panel.List().Entries().at(1), (OutlineEntry{"rozdzial", "Rozdział pierwszy", 1}));
    EXPECT_EQ(panel.SelectedRow(), 1);

    // Indenting keeps the entry selected; the edit box shows the title without the marks.
    Press(QStringLiteral("right"));
    // "right" takes the entry from level 1 to 2. The shown text gains six full stops in front of
    // the title, and the selection stays on row 1.
    EXPECT_EQ(Shown(), QStringList({"intro", "......Rozdział pierwszy", "koniec"}));
    EXPECT_EQ(panel.SelectedRow(), 1);
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("Rozdział pierwszy"));
    // A title typed at level 2 keeps the marks in the shown row and level 2 in the record.
    panel.Edit()->setText(QStringLiteral("Część"));
    EXPECT_EQ(Shown(), QStringList({"intro", "......Część", "koniec"}));
    EXPECT_EQ(panel.List().Entries().at(1), (OutlineEntry{"rozdzial", "Część", 2}));

    // Moving follows the entry to its new place, with its record.
    Press(QStringLiteral("down"));
    EXPECT_EQ(Shown(), QStringList({"intro", "koniec", "......Część"}));
    EXPECT_EQ(panel.SelectedRow(), 2);
    EXPECT_EQ(panel.List().Entries().at(2), (OutlineEntry{"rozdzial", "Część", 2}));
    Press(QStringLiteral("down"));   // the last entry stays
    EXPECT_EQ(panel.SelectedRow(), 2);
    // Two moves up take the entry from row 2 to row 0, past both other entries.
    Press(QStringLiteral("up"));
    Press(QStringLiteral("up"));
    EXPECT_EQ(Shown(), QStringList({"......Część", "intro", "koniec"}));
    EXPECT_EQ(panel.SelectedRow(), 0);
    // "left" at level 2 brings the entry back to level 1, so the marks go from the shown text and
    // the record's level becomes 1.
    Press(QStringLiteral("left"));
    EXPECT_EQ(Shown(), QStringList({"Część", "intro", "koniec"}));
    EXPECT_EQ(panel.List().Entries().at(0), (OutlineEntry{"rozdzial", "Część", 1}));
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("Część"));
}

// Full stops typed at the start of the edit text stay in the shown text as typed. CountLevel reads
// five of them as level 2.
TEST_F(OutlinePanelTest, FullStopsTypedBeforeATitleCountWithTheMarks)
{
    panel.Lista()->setCurrentRow(2);
    panel.Edit()->setText(QStringLiteral(".....koniec"));
    EXPECT_EQ(Shown().at(2), QStringLiteral(".....koniec"));
    EXPECT_EQ(CountLevel(Shown().at(2)), 2);

    // Selecting it again reads the level from the text and shows the title without the stops.
    panel.Lista()->setCurrentRow(0);
    panel.Lista()->setCurrentRow(2);
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("koniec"));
    // On reselection the shown row is rewritten with six stops, while the record keeps its title
    // "koniec" and level 1, as asserted.
    EXPECT_EQ(Shown().at(2), QStringLiteral("......koniec"));
    EXPECT_EQ(panel.List().Entries().at(2), (OutlineEntry{"koniec", "koniec", 1}));
}

// On the first row, "right" is refused, "left" is refused at level 1 and "up" is refused at the
// top. None of them may touch the edit box, which keeps the typed "Wstęp".
TEST_F(OutlinePanelTest, AForbiddenOperationLeavesTheEditBoxAlone)
{
    panel.Lista()->setCurrentRow(0);
    panel.Edit()->setText(QStringLiteral("Wstęp"));
    Press(QStringLiteral("right"));   // the first entry is never indented
    Press(QStringLiteral("left"));
    Press(QStringLiteral("up"));
    EXPECT_EQ(Shown(), QStringList({"Wstęp", "rozdzial", "koniec"}));
    EXPECT_EQ(panel.SelectedRow(), 0);
    EXPECT_EQ(panel.Edit()->text(), QStringLiteral("Wstęp"));
}

// A panel whose model holds plain items (SetItems), not entries, with Toolbar1_ButtonClick called
// directly by key. "right" adds six stops to the item's text itself. "asc" sorts the item texts,
// so "......a.gif" comes before "b.gif", and sorting leaves no row selected.
TEST(OutlinePanelItemsTest, AListOfItemsAloneIsWorkedOnThroughItsTexts)
{
    OutlinePanel panel({{QStringLiteral("right"), QStringLiteral("Tytuł niższego poziomy")},
                        {QStringLiteral("asc"), QStringLiteral("Sortuj rosnąco")}});
    panel.List().SetItems({QStringLiteral("b.gif"), QStringLiteral("a.gif")});
    panel.Refresh();
    panel.Lista()->setCurrentRow(1);
    panel.Toolbar1_ButtonClick(QStringLiteral("right"));
    EXPECT_EQ(panel.List().Items(), QStringList({"b.gif", "......a.gif"}));
    EXPECT_EQ(panel.Lista()->item(1)->text(), QStringLiteral("......a.gif"));
    panel.Toolbar1_ButtonClick(QStringLiteral("asc"));
    EXPECT_EQ(panel.List().Items(), QStringList({"......a.gif", "b.gif"}));
    EXPECT_EQ(panel.Lista()->item(0)->text(), QStringLiteral("......a.gif"));
    EXPECT_EQ(panel.SelectedRow(), -1);
}

} // namespace
