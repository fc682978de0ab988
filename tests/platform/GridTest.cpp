#include "platform/Grid.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace orv;

using orvtest::PressKey;

namespace {

using Cell = std::pair<int, int>;

// A grid on a window of its own, with a line edit to take the focus, and what the grid reports.
struct GridWindow
{
    GridWindow()
    {
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        grid = new Grid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        QObject::connect(grid, &Grid::RowColChange, grid, [this](int row, int col) {
            changes.emplace_back(row, col);
            events.push_back(QStringLiteral("change"));
        });
        QObject::connect(grid, &Grid::Clicked, grid, [this] {
            clicks.emplace_back(grid->Row(), grid->Col());
            events.push_back(QStringLiteral("click"));
        });
        QObject::connect(grid, &Grid::LostFocus, grid, [this] { ++lostFocus; });
        QObject::connect(grid, &Grid::KeyPressed, grid, [this](int key, const QString &text) {
            keys.emplace_back(key, text);
        });
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    // One fixed row and one fixed column numbering a table of `cols` columns and `rows` rows.
    void Numbered(int rows, int cols)
    {
        grid->SetFixed(1, 1);
        ASSERT_TRUE(grid->SetRows(rows + 1));
        ASSERT_TRUE(grid->SetCols(cols + 1));
        for (int r = 1; r <= rows; ++r)
            grid->SetText(r, 0, QString::number(r));
        for (int c = 1; c <= cols; ++c)
            grid->SetText(0, c, QString::number(c));
        QCoreApplication::processEvents();
    }

    void Forget()
    {
        changes.clear();
        clicks.clear();
        events.clear();
        keys.clear();
        lostFocus = 0;
    }

    QWidget window;
    Grid *grid = nullptr;
    QLineEdit *other = nullptr;
    std::vector<Cell> changes;
    std::vector<Cell> clicks;
    QStringList events;
    std::vector<std::pair<int, QString>> keys;
    int lostFocus = 0;
};

// A mouse click in the middle of a cell, as the window system delivers it.
void ClickCell(Grid *grid, int row, int col)
{
    QWidget *viewport = grid->viewport();
    const QPointF at = grid->visualRect(grid->model()->index(row, col)).center();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

QPixmap Marker(const QColor &colour)
{
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

Cell Current(const Grid *grid)
{
    return {grid->Row(), grid->Col()};
}

TEST(Grid, CurrentCellChangesAreReportedOnceWhoeverMakesThem)
{
    GridWindow w;
    w.Numbered(3, 3);
    // Building the grid made the first cell beside the fixed ones current, and said so once.
    EXPECT_EQ(w.changes, (std::vector<Cell>{{1, 1}}));
    w.Forget();

    // By code.
    EXPECT_TRUE(w.grid->SetCurrent(2, 3));
    EXPECT_TRUE(w.grid->SetCurrent(2, 3));
    EXPECT_EQ(w.changes, (std::vector<Cell>{{2, 3}}));
    EXPECT_FALSE(w.grid->SetCurrent(4, 1));
    EXPECT_FALSE(w.grid->SetCurrent(1, -1));
    EXPECT_EQ(Current(w.grid), Cell(2, 3));
    EXPECT_EQ(w.changes.size(), 1u);
    w.Forget();

    // By the mouse: the change comes before the click, once each; a click on the current cell
    // is a click only.
    w.grid->setFocus();
    ClickCell(w.grid, 1, 2);
    ClickCell(w.grid, 1, 2);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{1, 2}}));
    EXPECT_EQ(w.clicks, (std::vector<Cell>{{1, 2}, {1, 2}}));
    EXPECT_EQ(w.events, (QStringList{"change", "click", "click"}));
    w.Forget();

    // By the keys.
    PressKey(w.grid, Qt::Key_Down);
    PressKey(w.grid, Qt::Key_Right);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{2, 2}, {2, 3}}));
    EXPECT_TRUE(w.clicks.empty());
}

TEST(Grid, FixedCellsAreReadOnlyAndBecomeCurrentOnlyByCode)
{
    GridWindow w;
    w.Numbered(2, 2);
    w.grid->setFocus();
    w.Forget();

    for (const Cell &fixed : std::vector<Cell>{{0, 0}, {0, 2}, {2, 0}}) {
        SCOPED_TRACE(testing::Message() << fixed.first << "," << fixed.second);
        EXPECT_TRUE(w.grid->IsFixed(fixed.first, fixed.second));
        EXPECT_FALSE(w.grid->item(fixed.first, fixed.second)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(w.grid->item(fixed.first, fixed.second)->flags() & Qt::ItemIsSelectable);
    }
    EXPECT_FALSE(w.grid->IsFixed(1, 1));

    // A click on a fixed cell takes the focus and is reported, but moves nothing.
    w.other->setFocus();
    ClickCell(w.grid, 0, 2);
    ClickCell(w.grid, 2, 0);
    EXPECT_EQ(Current(w.grid), Cell(1, 1));
    EXPECT_TRUE(w.changes.empty());
    EXPECT_EQ(w.clicks.size(), 2u);
    EXPECT_TRUE(w.grid->hasFocus());
    // Keys stop at the fixed cells.
    PressKey(w.grid, Qt::Key_Up);
    PressKey(w.grid, Qt::Key_Left);
    PressKey(w.grid, Qt::Key_Home);
    EXPECT_EQ(Current(w.grid), Cell(1, 1));
    EXPECT_TRUE(w.changes.empty());

    // Code makes a numbering cell current; typing there changes nothing in it, and no editor
    // opens on it.
    EXPECT_TRUE(w.grid->SetCurrent(0, 2));
    EXPECT_EQ(w.changes, (std::vector<Cell>{{0, 2}}));
    PressKey(w.grid, Qt::Key_X, "x");
    PressKey(w.grid, Qt::Key_F2);
    w.grid->edit(w.grid->currentIndex());
    EXPECT_TRUE(w.grid->findChildren<QLineEdit *>().isEmpty());
    EXPECT_EQ(w.grid->Text(0, 2), "2");
    // Body cells are not edited in place either: the typing goes to whoever takes it.
    EXPECT_TRUE(w.grid->SetCurrent(1, 2));
    w.grid->edit(w.grid->currentIndex());
    PressKey(w.grid, Qt::Key_F2);
    EXPECT_TRUE(w.grid->findChildren<QLineEdit *>().isEmpty());
    // From a fixed cell made current by code, a key leads into the table.
    EXPECT_TRUE(w.grid->SetCurrent(0, 2));
    w.Forget();
    PressKey(w.grid, Qt::Key_Down);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{1, 2}}));

    // Code writes the fixed cells.
    w.grid->SetText(0, 1, "A");
    EXPECT_EQ(w.grid->Text(0, 1), "A");
}

TEST(Grid, ChangingTheCountsKeepsTheCellsThatStay)
{
    GridWindow w;
    w.Numbered(3, 3);
    w.grid->SetText(2, 3, "b23");
    w.grid->SetText(3, 3, "b33");
    w.grid->SetText(1, 1, "b11");
    w.grid->SetPicture(1, 1, Marker(Qt::red));
    ASSERT_TRUE(w.grid->SetCurrent(3, 3));
    w.Forget();

    // Shrinking takes the current cell to the nearest cell that stays, reported once.
    ASSERT_TRUE(w.grid->SetCols(3));
    EXPECT_EQ(w.grid->Cols(), 3);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{3, 2}}));
    ASSERT_TRUE(w.grid->SetRows(2));
    EXPECT_EQ(w.grid->Rows(), 2);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{3, 2}, {1, 2}}));
    EXPECT_EQ(w.grid->Text(1, 1), "b11");
    EXPECT_EQ(w.grid->Text(0, 2), "2");
    EXPECT_EQ(w.grid->Text(1, 0), "1");
    EXPECT_EQ(w.grid->Text(2, 3), "");
    w.Forget();

    // Growing keeps the current cell; the new cells are empty.
    ASSERT_TRUE(w.grid->SetRows(4));
    ASSERT_TRUE(w.grid->SetCols(4));
    EXPECT_TRUE(w.changes.empty());
    EXPECT_EQ(Current(w.grid), Cell(1, 2));
    EXPECT_EQ(w.grid->Text(1, 1), "b11");
    EXPECT_EQ(w.grid->Picture(1, 1).toImage().pixelColor(0, 0), QColor(Qt::red));
    for (const Cell &fresh : std::vector<Cell>{{2, 3}, {3, 3}, {0, 3}, {3, 0}}) {
        EXPECT_EQ(w.grid->Text(fresh.first, fresh.second), "");
        EXPECT_TRUE(w.grid->Picture(fresh.first, fresh.second).isNull());
    }
    // The new cells take the place they grew into: fixed in the fixed row and column.
    EXPECT_FALSE(w.grid->item(0, 3)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(w.grid->item(3, 3)->flags() & Qt::ItemIsSelectable);

    // No count may leave the fixed cells alone, nor go below nothing.
    for (int refused : {1, 0, -1}) {
        EXPECT_FALSE(w.grid->SetRows(refused));
        EXPECT_FALSE(w.grid->SetCols(refused));
    }
    EXPECT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.grid->Cols(), 4);
    EXPECT_TRUE(w.changes.empty());
}

TEST(Grid, ShrinkingUnderACurrentFixedCellKeepsItsRowOrColumn)
{
    GridWindow w;
    w.Numbered(3, 3);
    ASSERT_TRUE(w.grid->SetCurrent(0, 3));
    w.Forget();
    ASSERT_TRUE(w.grid->SetCols(2));
    EXPECT_EQ(w.changes, (std::vector<Cell>{{0, 1}}));
}

struct RowRemovalCase
{
    const char *what;
    int fixedRows;
    int rows;
    int remove;
    bool removed;
};

TEST(Grid, RowRemovalNeverLeavesNoRowBelowTheFixedOnes)
{
    const std::vector<RowRemovalCase> cases = {
        {"a header and one row", 1, 2, 1, false},
        {"a header and two rows", 1, 3, 1, true},
        {"the last of two rows", 1, 3, 2, true},
        {"the header itself", 1, 3, 0, false},
        {"a row beyond the grid", 1, 3, 3, false},
        {"a negative row", 1, 3, -1, false},
        {"the only row without fixed rows", 0, 1, 0, false},
        {"one of two rows without fixed rows", 0, 2, 0, true},
    };
    for (const RowRemovalCase &c : cases) {
        SCOPED_TRACE(c.what);
        GridWindow w;
        w.grid->SetFixed(c.fixedRows, 0);
        ASSERT_TRUE(w.grid->SetRows(c.rows));
        ASSERT_TRUE(w.grid->SetCols(2));
        for (int r = 0; r < c.rows; ++r)
            w.grid->SetText(r, 0, QString::number(r));
        EXPECT_EQ(w.grid->RemoveRow(c.remove), c.removed);
        EXPECT_EQ(w.grid->Rows(), c.removed ? c.rows - 1 : c.rows);
        QStringList left;
        for (int r = 0; r < w.grid->Rows(); ++r)
            left << w.grid->Text(r, 0);
        QStringList expected;
        for (int r = 0; r < c.rows; ++r) {
            if (!c.removed || r != c.remove)
                expected << QString::number(r);
        }
        EXPECT_EQ(left, expected);
    }
}

TEST(Grid, RowsAreAddedBelowTheFixedOnes)
{
    GridWindow w;
    w.grid->SetFixed(1, 0);
    ASSERT_TRUE(w.grid->SetRows(2));
    ASSERT_TRUE(w.grid->SetCols(2));
    w.grid->SetText(0, 0, "Nazwa");
    w.grid->SetText(1, 0, "pierwszy");
    EXPECT_EQ(w.grid->AddRow(), 2);
    EXPECT_EQ(w.grid->AddRow(1), 1);
    EXPECT_EQ(w.grid->AddRow(0), -1);
    EXPECT_EQ(w.grid->AddRow(9), -1);
    EXPECT_EQ(w.grid->Rows(), 4);
    EXPECT_EQ(w.grid->Text(0, 0), "Nazwa");
    EXPECT_EQ(w.grid->Text(1, 0), "");
    EXPECT_EQ(w.grid->Text(2, 0), "pierwszy");
    EXPECT_TRUE(w.grid->item(3, 1)->flags() & Qt::ItemIsSelectable);

    // The current cell moves down with its row, and the grid says so.
    w.grid->SetCurrent(2, 1);
    w.Forget();
    w.grid->AddRow(1);
    EXPECT_EQ(w.changes, (std::vector<Cell>{{3, 1}}));
    EXPECT_EQ(w.grid->Text(3, 0), "pierwszy");
}

TEST(Grid, TypedCharactersAreReportedAndMoveNothing)
{
    GridWindow w;
    w.Numbered(2, 3);
    // A cell whose text starts with the typed letter, which a searching view would jump to.
    w.grid->SetText(2, 1, "ab");
    w.grid->setFocus();
    w.Forget();

    PressKey(w.grid, Qt::Key_A, "a");
    PressKey(w.grid, Qt::Key_A, "A", Qt::ShiftModifier);
    PressKey(w.grid, 0x0104, "ą");
    PressKey(w.grid, Qt::Key_Space, " ");
    PressKey(w.grid, Qt::Key_Backspace, "\b");
    PressKey(w.grid, Qt::Key_Return, "\r");
    PressKey(w.grid, Qt::Key_Enter, "\r", Qt::KeypadModifier);
    PressKey(w.grid, Qt::Key_Backspace);
    const std::vector<std::pair<int, QString>> expected = {
        {Qt::Key_A, "a"},           {Qt::Key_A, "A"},          {0x0104, "ą"},
        {Qt::Key_Space, " "},       {Qt::Key_Backspace, "\b"}, {Qt::Key_Return, "\r"},
        {Qt::Key_Enter, "\r"},      {Qt::Key_Backspace, "\b"},
    };
    EXPECT_EQ(w.keys, expected);
    EXPECT_EQ(Current(w.grid), Cell(1, 1));
    EXPECT_EQ(w.grid->Text(1, 1), "");
    EXPECT_TRUE(w.changes.empty());

    // Keys that type nothing are not reported.
    w.Forget();
    PressKey(w.grid, Qt::Key_Right);
    PressKey(w.grid, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    PressKey(w.grid, Qt::Key_Escape, QString(QChar(27)));
    PressKey(w.grid, Qt::Key_Shift);
    EXPECT_TRUE(w.keys.empty());
    EXPECT_EQ(w.changes, (std::vector<Cell>{{1, 2}}));
}

TEST(Grid, LosingTheFocusToAnotherControlIsReported)
{
    GridWindow w;
    w.Numbered(1, 1);
    w.grid->setFocus();
    w.Forget();
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.lostFocus, 1);
    w.grid->setFocus();
    w.other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.lostFocus, 2);

    // The window losing the focus, or a popup menu taking it, leaves the focus where it is.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(w.grid, &out);
    }
    EXPECT_EQ(w.lostFocus, 2);
}

TEST(Grid, SizesInTwipsFollowTheLogicalDpi)
{
    GridWindow w;
    w.Numbered(2, 2);
    const int dpiX = w.grid->logicalDpiX();
    const int dpiY = w.grid->logicalDpiY();
    ASSERT_GT(dpiX, 0);
    ASSERT_GT(dpiY, 0);

    // 500 twips are a little over a third of an inch.
    w.grid->SetRowHeightTwips(1, 500);
    EXPECT_EQ(w.grid->rowHeight(1), qRound(500.0 * dpiY / 1440));
    EXPECT_EQ(w.grid->TwipsToPixelsY(1440), dpiY);
    EXPECT_EQ(w.grid->TwipsToPixelsX(1440), dpiX);
    EXPECT_EQ(w.grid->PixelsToTwipsX(dpiX), 1440);
    EXPECT_EQ(w.grid->PixelsToTwipsY(dpiY), 1440);

    // A column as wide as half the grid.
    w.grid->SetColWidthTwips(1, w.grid->WidthTwips() / 2);
    EXPECT_NEAR(w.grid->columnWidth(1), w.grid->width() / 2, 1);
    w.grid->SetColWidth(2, 37);
    EXPECT_EQ(w.grid->columnWidth(2), 37);
    EXPECT_NEAR(w.grid->HeightTwips(), w.grid->height() * 1440.0 / dpiY, 1);

    // Small rows are kept as small as asked.
    w.grid->SetRowHeightTwips(2, 60);
    EXPECT_EQ(w.grid->rowHeight(2), qRound(60.0 * dpiY / 1440));
}

TEST(Grid, EachCellHoldsAPicture)
{
    GridWindow w;
    w.grid->SetFixed(0, 0);
    ASSERT_TRUE(w.grid->SetRows(2));
    ASSERT_TRUE(w.grid->SetCols(3));
    EXPECT_EQ(Current(w.grid), Cell(0, 0));
    for (int c = 0; c < 3; ++c)
        w.grid->SetColAlignment(c, Qt::AlignCenter);

    w.grid->SetPicture(0, 0, Marker(Qt::blue));
    w.grid->SetPicture(1, 2, QIcon(Marker(Qt::green)));
    w.grid->SetPicture(5, 5, Marker(Qt::blue));
    EXPECT_EQ(w.grid->Picture(0, 0).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(w.grid->Picture(1, 2).toImage().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(w.grid->Picture(0, 1).isNull());
    EXPECT_TRUE(w.grid->Picture(5, 5).isNull());
    EXPECT_EQ(w.grid->item(1, 2)->textAlignment(), int(Qt::AlignCenter));

    // The picture is drawn in the middle of its cell.
    ASSERT_TRUE(w.grid->SetCurrent(1, 1));
    w.grid->setColumnWidth(0, 40);
    w.grid->setRowHeight(0, 40);
    QImage shot(w.grid->viewport()->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    w.grid->viewport()->render(&shot);
    const QRect cell = w.grid->visualRect(w.grid->model()->index(0, 0));
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(cell.left() + 3, cell.center().y()), QColor(Qt::blue));

    // A null picture takes it away.
    w.grid->SetPicture(0, 0, QPixmap());
    EXPECT_TRUE(w.grid->Picture(0, 0).isNull());
    // New cells in a column take its alignment.
    ASSERT_TRUE(w.grid->SetRows(3));
    EXPECT_EQ(w.grid->item(2, 1)->textAlignment(), int(Qt::AlignCenter));
}

TEST(Grid, FixedCellsComeBackIntoViewWhenTheCurrentCellFitsBesideThem)
{
    GridWindow w;
    w.grid->SetFixed(1, 1);
    ASSERT_TRUE(w.grid->SetRows(8));
    ASSERT_TRUE(w.grid->SetCols(4));
    const int viewWidth = w.grid->viewport()->width();
    for (int c = 0; c < 4; ++c)
        w.grid->SetColWidth(c, viewWidth * 2 / 5);
    for (int r = 0; r < 8; ++r)
        w.grid->setRowHeight(r, 60);
    QCoreApplication::processEvents();

    // A cell far off scrolls the fixed row and column out of view...
    ASSERT_TRUE(w.grid->SetCurrent(7, 3));
    QCoreApplication::processEvents();
    EXPECT_LT(w.grid->columnViewportPosition(0), 0);
    EXPECT_LT(w.grid->rowViewportPosition(0), 0);

    // ...and the first cell, which fits beside them, brings them back.
    ASSERT_TRUE(w.grid->SetCurrent(1, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.grid->columnViewportPosition(0), 0);
    EXPECT_EQ(w.grid->rowViewportPosition(0), 0);

    // A cell already in view stays where it is, even one that would fit beside the fixed
    // cells: a clicked cell never moves under the pointer.
    for (int r = 0; r < 8; ++r)
        w.grid->setRowHeight(r, 30);
    QCoreApplication::processEvents();
    w.grid->verticalScrollBar()->setValue(2);
    QCoreApplication::processEvents();
    const QModelIndex shown = w.grid->model()->index(3, 1);
    ASSERT_TRUE(w.grid->viewport()->rect().contains(w.grid->visualRect(shown)));
    const int shownAt = w.grid->rowViewportPosition(3);
    ASSERT_TRUE(w.grid->SetCurrent(3, 1));
    w.grid->scrollTo(shown);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.grid->rowViewportPosition(3), shownAt);
}

} // namespace
