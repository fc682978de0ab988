// Sorting through the program's sorting list: what it holds while items are added, and the
// orders SortList gives.

#include "core/ListFiles.h"

#include "core/StatusBar.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

using orvtest::ComboItems;
using orvtest::ListItems;

// Each item goes to its place as it is added: Polish order, no regard to case, and an item
// equal to others goes behind them.
TEST(SortedList, KeepsItsItemsSortedAsTheyAreAdded)
{
    SortedList list;
    const QStringList added = {"żaba", "Zebra", "a", "Łódź", "ą", "lublin", "A", "b"};
    for (const QString &text : added)
        list.AddItem(text);
    EXPECT_EQ(list.Items(), (QStringList{"a", "A", "ą", "b", "lublin", "Łódź", "Zebra", "żaba"}));
    ASSERT_EQ(list.ListCount(), 8);
    EXPECT_EQ(list.List(0), "a");
    EXPECT_EQ(list.List(7), "żaba");
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
}

// Descending is the ascending order backwards, equal items included; the sorting list is empty
// again afterwards and the status bar ends on "Gotowy".
TEST(SortedList, SortListPassesThroughTheGlobalList)
{
    QStatusBar bar;
    AttachStatusBar(&bar);
    AddStatusPanel("status");

    const QStringList items = {"b", "A", "a", "ą", "C"};
    struct Case
    {
        bool ascending;
        QStringList sorted;
    };
    const std::vector<Case> cases = {
        {true, {"A", "a", "ą", "b", "C"}},
        {false, {"C", "b", "ą", "a", "A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ascending);
        QListWidget list;
        list.addItems(items);
        SortList(&list, c.ascending);
        EXPECT_EQ(ListItems(&list), c.sorted);
        QComboBox combo;
        combo.addItems(items);
        SortList(&combo, c.ascending);
        EXPECT_EQ(ComboItems(&combo), c.sorted);
        EXPECT_EQ(GlobalList().ListCount(), 0);
        EXPECT_EQ(StatusPanelText(1), "Gotowy");
    }
    AttachStatusBar(nullptr);
}

} // namespace
