#include "tablewizards/FramesIO.h"

#include "tablewizards/FrameSet.h"
#include "tablewizards/FramesWizardState.h"
#include "tablewizards/TableWizard.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Strip 1 of one frame, strip 2 of three: the counts of the sketch examples.
const FrameCounts kTwoStrips{2, 1, 3};

std::string Describe(FramePos pos)
{
    return "(Row " + std::to_string(pos.Row) + ", Col " + std::to_string(pos.Col) + ")";
}

TEST(FramePartAtPointTest, RowsLayoutNamesTheStripByItsSizeAndTheFrameByItsSizePlusOneUnit)
{
    // 3000 by 2000 units: strips 1000 high; strip 2's frames 1000 wide, taken as 1001.
    const struct
    {
        double x, y;
        FramePos cell;
    } cases[] = {
        {1500, 1500, {2, 2}},       // 1500 / 1001 is 1.49
        {2999, 1999, {2, 3}},
        {0, 0, {1, 1}},
        {2999, 999.9, {1, 1}},      // strip 1 has one frame
        {1500, 1000, {2, 2}},       // a strip boundary belongs to the strip below
        {1000, 1500, {2, 1}},       // a frame boundary belongs to the frame before it
        {1001, 1500, {2, 2}},
        {2001, 1500, {2, 2}},       // 2001 / 1001 is 1.999
        {2002, 1500, {2, 3}},
        {3000, 2000, {2, 3}},       // the far edge and beyond name the nearest cell
        {5000, 9000, {2, 3}},
        {-10, -10, {1, 1}},
    };
    for (const auto &c : cases) {
        const FramePos pos = FramePartAtPoint(3000, 2000, kTwoStrips, c.x, c.y, RowsLayout);
        EXPECT_EQ(pos, c.cell) << c.x << "," << c.y << " gave " << Describe(pos);
    }
}

TEST(FramePartAtPointTest, ColumnsLayoutNamesTheStripFromTheLeftAndTheFrameFromTheTop)
{
    // Strips 1500 wide; strip 2's frames 2000 / 3 high, taken as 667.67.
    const struct
    {
        double x, y;
        FramePos cell;
    } cases[] = {
        {2000, 500, {1, 2}},
        {1499, 1999, {1, 1}},       // strip 1 has one frame
        {1500, 0, {1, 2}},          // a strip boundary belongs to the strip to the right
        {1500, 667, {1, 2}},        // on the drawn frame boundary: still the frame above
        {1500, 667.5, {1, 2}},
        {1500, 1334, {2, 2}},       // 1334 / 667.67 is 1.998
        {1500, 1336, {3, 2}},
        {2999, 1999, {3, 2}},
        {3000, 2000, {3, 2}},
    };
    for (const auto &c : cases) {
        const FramePos pos = FramePartAtPoint(3000, 2000, kTwoStrips, c.x, c.y, ColumnsLayout);
        EXPECT_EQ(pos, c.cell) << c.x << "," << c.y << " gave " << Describe(pos);
    }
}

TEST(FramePartAtPointTest, OtherLayoutsNameNoCellAndZeroCountsNeverDivideByZero)
{
    for (quint8 layout : {quint8(0), quint8(2), quint8(10), quint8(12)})
        EXPECT_EQ(FramePartAtPoint(3000, 2000, kTwoStrips, 10, 10, layout), FramePos()) << int(layout);

    const FrameCounts zero{};
    const FrameCounts stripsButNoFrames{3};
    const FrameCounts tooMany{12, 20, 200, 9, 9, 9, 9, 9, 9, 9};
    for (quint8 layout : {RowsLayout, ColumnsLayout}) {
        EXPECT_EQ(FramePartAtPoint(3000, 2000, zero, 2999, 1999, layout), (FramePos{1, 1}));
        EXPECT_EQ(FramePartAtPoint(3000, 2000, zero, 0, 0, layout), (FramePos{1, 1}));
        EXPECT_TRUE(FrameDivisionLines(3000, 2000, zero, layout).isEmpty());
        EXPECT_EQ(FrameCellBox(3000, 2000, zero, FramePos{1, 1}, layout), QRectF(0, 0, 3000, 2000));

        const FramePos last = FramePartAtPoint(3000, 2000, stripsButNoFrames, 2999, 1999, layout);
        EXPECT_EQ(last, layout == RowsLayout ? (FramePos{3, 1}) : (FramePos{1, 3}));
        EXPECT_FALSE(FrameCellBox(3000, 2000, stripsButNoFrames, last, layout).isEmpty());

        // Counts beyond 9 are taken as 9: no cell beyond the ninth.
        const FramePos far = FramePartAtPoint(3000, 2000, tooMany, 2999, 1999, layout);
        EXPECT_EQ(far, (FramePos{9, 9})) << Describe(far);
        EXPECT_EQ(FrameDivisionLines(3000, 2000, tooMany, layout).size(), 8 + 9 * 8);
    }
    // A picture of no size names the first cell.
    EXPECT_EQ(FramePartAtPoint(0, 0, kTwoStrips, 0, 0, RowsLayout), (FramePos{1, 1}));
}

TEST(FrameCellBoxTest, CellBoxesSpanTheDrawnCellWithoutTheExtraUnit)
{
    const struct
    {
        quint8 layout;
        FramePos cell;
        QRectF box;
    } cases[] = {
        {RowsLayout, {2, 2}, QRectF(QPointF(1000, 1000), QPointF(2000, 2000))},
        {RowsLayout, {1, 1}, QRectF(QPointF(0, 0), QPointF(3000, 1000))},
        {RowsLayout, {2, 3}, QRectF(QPointF(2000, 1000), QPointF(3000, 2000))},
        {ColumnsLayout, {1, 2}, QRectF(QPointF(1500, 0), QPointF(3000, 2000.0 / 3))},
        {ColumnsLayout, {3, 2}, QRectF(QPointF(1500, 4000.0 / 3), QPointF(3000, 2000))},
        {ColumnsLayout, {1, 1}, QRectF(QPointF(0, 0), QPointF(1500, 2000))},
    };
    for (const auto &c : cases) {
        const QRectF box = FrameCellBox(3000, 2000, kTwoStrips, c.cell, c.layout);
        EXPECT_DOUBLE_EQ(box.left(), c.box.left()) << Describe(c.cell);
        EXPECT_DOUBLE_EQ(box.top(), c.box.top()) << Describe(c.cell);
        EXPECT_DOUBLE_EQ(box.right(), c.box.right()) << Describe(c.cell);
        EXPECT_DOUBLE_EQ(box.bottom(), c.box.bottom()) << Describe(c.cell);
    }
    EXPECT_TRUE(FrameCellBox(3000, 2000, kTwoStrips, FramePos{0, 0}, RowsLayout).isNull());
    EXPECT_TRUE(FrameCellBox(3000, 2000, kTwoStrips, FramePos{0, 1}, ColumnsLayout).isNull());
    EXPECT_TRUE(FrameCellBox(3000, 2000, kTwoStrips, FramePos{10, 1}, RowsLayout).isNull());
    EXPECT_TRUE(FrameCellBox(3000, 2000, kTwoStrips, FramePos{2, 2}, 5).isNull());

    // Every point of the picture lies in the box of the cell it names, or on its right or
    // bottom edge widened by the extra unit.
    for (quint8 layout : {RowsLayout, ColumnsLayout}) {
        for (double y = 0; y < 2000; y += 37) {
            for (double x = 0; x < 3000; x += 41) {
                const FramePos pos = FramePartAtPoint(3000, 2000, kTwoStrips, x, y, layout);
                const QRectF box = FrameCellBox(3000, 2000, kTwoStrips, pos, layout).adjusted(0, 0, 9, 9);
                EXPECT_TRUE(box.contains(x, y)) << x << "," << y << " " << Describe(pos);
            }
        }
    }
}

TEST(FrameDivisionLinesTest, StripsAndFramesAreDividedInEqualParts)
{
    const QVector<QLineF> rows = FrameDivisionLines(3000, 2000, kTwoStrips, RowsLayout);
    EXPECT_EQ(rows, (QVector<QLineF>{QLineF(0, 1000, 3000, 1000), QLineF(1000, 1000, 1000, 2000),
                                     QLineF(2000, 1000, 2000, 2000)}));

    const QVector<QLineF> columns = FrameDivisionLines(3000, 2000, kTwoStrips, ColumnsLayout);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0], QLineF(1500, 0, 1500, 2000));
    EXPECT_EQ(columns[1], QLineF(1500, 2000.0 / 3, 3000, 2000.0 / 3));
    EXPECT_EQ(columns[2], QLineF(1500, 4000.0 / 3, 3000, 4000.0 / 3));

    EXPECT_TRUE(FrameDivisionLines(3000, 2000, FrameCounts{1, 1}, RowsLayout).isEmpty());
    EXPECT_TRUE(FrameDivisionLines(3000, 2000, kTwoStrips, 0).isEmpty());
    EXPECT_TRUE(FrameDivisionLines(3000, 2000, kTwoStrips, 2).isEmpty());
}

TEST(FrameMappingTest, ThePickedCellIsTheFrameTheMarkupWritesThere)
{
    for (quint8 layout : {RowsLayout, ColumnsLayout}) {
        for (int strip = 1; strip <= 9; ++strip) {
            for (int frame = 1; frame <= 9; ++frame) {
                const FrameIndex index{frame, strip};
                const FramePos cell = CellOfFrame(index, layout);
                EXPECT_EQ(FrameAtCell(cell, layout), index);
                // The strip runs down the page in rows, across it in columns.
                EXPECT_EQ(layout == RowsLayout ? cell.Row : cell.Col, strip);
            }
        }
    }
    EXPECT_EQ(FrameAtCell(FramePos{2, 3}, RowsLayout), (FrameIndex{3, 2}));
    EXPECT_EQ(FrameAtCell(FramePos{2, 3}, ColumnsLayout), (FrameIndex{2, 3}));

    // Columns layout, strips of 1 and 3 frames: the cell at (2000, 1500) is the bottom frame of
    // the second column, which the markup writes third in the second inner FRAMESET.
    FrameSetRecord set;
    set.StripCount = 2;
    set.StripFrames = {1, 3, 1, 1, 1, 1, 1, 1, 1};
    const FramePos cell = FramePartAtPoint(3000, 2000, kTwoStrips, 2000, 1500, ColumnsLayout);
    ASSERT_EQ(cell, (FramePos{3, 2}));
    const FrameIndex picked = FrameAtCell(cell, ColumnsLayout);
    set.Frame(picked.Frame, picked.Strip).Name = FixedFieldText(QStringLiteral("wybrana"), 20);
    const QString text = *FramesetMarkup(ColumnsLayout, set, QString());
    EXPECT_TRUE(text.contains(QStringLiteral(" <FRAMESET ROWS=\",,\">\r\n"
                                             "  <FRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">\r\n"
                                             "  <FRAME SRC=\"\" FRAMEBORDER=\"NO\" SCROLLING=\"AUTO\">\r\n"
                                             "  <FRAME SRC=\"\" NAME=\"wybrana\"")))
        << text.toStdString();
}

// ---- drawing ----

// A picture of 240 by 120 pixels: 3600 by 1800 units.
QImage Picture()
{
    QImage view(240, 120, QImage::Format_RGB32);
    view.fill(Qt::red);
    return view;
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kDarkYellow = qRgb(128, 128, 0);

int CountOf(const QImage &view, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x)
            count += view.pixel(x, y) == colour;
    }
    return count;
}

class FramesDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetFramesWizard(); }
    void TearDown() override { ResetFramesWizard(); }
};

TEST_F(FramesDrawingTest, TheSketchIsWhiteWithBlackDivisionLines)
{
    QImage view = Picture();
    DrawFrameView(view, kTwoStrips, RowsLayout);
    // The strip line at 900 units is pixel row 60; strip 2's frame lines at 1200 and 2400 units
    // are pixel columns 80 and 160, from row 60 down.
    EXPECT_EQ(view.pixel(0, 60), kBlack);
    EXPECT_EQ(view.pixel(239, 60), kBlack);
    EXPECT_EQ(view.pixel(10, 59), kWhite);
    EXPECT_EQ(view.pixel(80, 90), kBlack);
    EXPECT_EQ(view.pixel(80, 119), kBlack);
    EXPECT_EQ(view.pixel(80, 30), kWhite);
    EXPECT_EQ(view.pixel(160, 100), kBlack);
    EXPECT_EQ(CountOf(view, kBlack), 240 + 59 + 59);
    EXPECT_EQ(CountOf(view, kWhite), 240 * 120 - (240 + 59 + 59));

    DrawFrameView(view, kTwoStrips, ColumnsLayout);
    // The strip line at 1800 units is pixel column 120; strip 2's frame lines at 600 and 1200.
    EXPECT_EQ(view.pixel(120, 0), kBlack);
    EXPECT_EQ(view.pixel(200, 40), kBlack);
    EXPECT_EQ(view.pixel(200, 80), kBlack);
    EXPECT_EQ(view.pixel(60, 40), kWhite);
    EXPECT_EQ(CountOf(view, kBlack), 120 + 119 + 119);

    DrawFrameView(view, FrameCounts{1, 1}, RowsLayout);
    EXPECT_EQ(CountOf(view, kWhite), 240 * 120);
    DrawFrameView(view, kTwoStrips, 7);
    EXPECT_EQ(CountOf(view, kWhite), 240 * 120);
    DrawFrameView(view, FrameCounts{}, ColumnsLayout);
    EXPECT_EQ(CountOf(view, kWhite), 240 * 120);

    QImage none;
    DrawFrameView(none, kTwoStrips, RowsLayout);
    EXPECT_TRUE(none.isNull());
}

TEST_F(FramesDrawingTest, AHighlightedCellIsFilledBorderIncludedAndRestoredWhenAnotherIsPicked)
{
    QImage view = Picture();
    DrawFrameView(view, kTwoStrips, RowsLayout);
    DrawFrameSelection(view, kTwoStrips, FramePos{2, 2}, 1, RowsLayout);
    EXPECT_EQ(FrameSelPath(1), (FramePos{2, 2}));
    // Cell (2, 2) spans pixel columns 80 to 160 and rows 60 down, its border included.
    EXPECT_EQ(view.pixel(120, 90), kDarkYellow);
    EXPECT_EQ(view.pixel(80, 90), kDarkYellow);
    EXPECT_EQ(view.pixel(160, 90), kDarkYellow);
    EXPECT_EQ(view.pixel(120, 60), kDarkYellow);
    EXPECT_EQ(view.pixel(79, 90), kWhite);
    EXPECT_EQ(view.pixel(161, 90), kWhite);
    EXPECT_EQ(view.pixel(120, 59), kWhite);
    EXPECT_EQ(CountOf(view, kDarkYellow), 81 * 60);

    // The same cell again looks the same.
    const QImage once = view;
    DrawFrameSelection(view, kTwoStrips, FramePos{2, 2}, 1, RowsLayout);
    EXPECT_EQ(view, once);

    DrawFrameSelection(view, kTwoStrips, FramePos{2, 3}, 1, RowsLayout);
    EXPECT_EQ(FrameSelPath(1), (FramePos{2, 3}));
    EXPECT_EQ(view.pixel(120, 90), kWhite);
    EXPECT_EQ(view.pixel(80, 90), kBlack);
    EXPECT_EQ(view.pixel(120, 60), kBlack);
    EXPECT_EQ(view.pixel(200, 90), kDarkYellow);
    EXPECT_EQ(view.pixel(160, 90), kDarkYellow);
    EXPECT_EQ(view.pixel(159, 90), kWhite);
    EXPECT_EQ(CountOf(view, kDarkYellow), 80 * 60);

    // Another picture keeps its own remembered cell.
    QImage other = Picture();
    DrawFrameView(other, kTwoStrips, RowsLayout);
    DrawFrameSelection(other, kTwoStrips, FramePos{1, 1}, 2, RowsLayout);
    EXPECT_EQ(FrameSelPath(2), (FramePos{1, 1}));
    EXPECT_EQ(FrameSelPath(1), (FramePos{2, 3}));
    EXPECT_EQ(view.pixel(200, 90), kDarkYellow);
}

TEST_F(FramesDrawingTest, TheRememberedCellOutlivesARedrawAndIsRestoredAtTheNextPick)
{
    QImage view = Picture();
    DrawFrameView(view, kTwoStrips, ColumnsLayout);
    DrawFrameSelection(view, kTwoStrips, FramePos{1, 1}, 1, ColumnsLayout);
    EXPECT_EQ(view.pixel(60, 60), kDarkYellow);

    // A redraw clears the highlight but not the remembered cell.
    DrawFrameView(view, kTwoStrips, ColumnsLayout);
    EXPECT_EQ(view.pixel(60, 60), kWhite);
    EXPECT_EQ(FrameSelPath(1), (FramePos{1, 1}));
    const QImage redrawn = view;

    // The next pick restores it white with a black outline before it fills the new cell.
    DrawFrameSelection(view, kTwoStrips, FramePos{2, 2}, 1, ColumnsLayout);
    EXPECT_EQ(view.pixel(60, 60), kWhite);
    EXPECT_EQ(view.pixel(0, 60), kBlack);
    EXPECT_EQ(view.pixel(60, 0), kBlack);
    EXPECT_EQ(view.pixel(120, 20), kBlack);
    EXPECT_EQ(view.pixel(120, 60), kDarkYellow);   // the new cell's border
    EXPECT_EQ(view.pixel(180, 60), kDarkYellow);   // rows 40 to 80 of strip 2
    EXPECT_EQ(view.pixel(180, 39), redrawn.pixel(180, 39));
    EXPECT_EQ(view.pixel(180, 81), redrawn.pixel(180, 81));

    // A fresh run forgets it.
    ResetFramesWizard();
    EXPECT_EQ(FrameSelPath(1), FramePos());
}

TEST_F(FramesDrawingTest, OtherLayoutsAndIndicesDrawOrRememberNothingOutsideThePicture)
{
    QImage view = Picture();
    DrawFrameView(view, kTwoStrips, RowsLayout);
    const QImage sketch = view;

    DrawFrameSelection(view, kTwoStrips, FramePos{2, 2}, 1, 3);
    EXPECT_EQ(view, sketch);
    EXPECT_EQ(FrameSelPath(1), (FramePos{2, 2}));
    // Nothing to restore in another layout either.
    DrawFrameSelection(view, kTwoStrips, FramePos{1, 1}, 1, 3);
    EXPECT_EQ(view, sketch);

    // Indices outside 1 to 5 draw the cell but remember nothing.
    for (int index : {0, 6, -1}) {
        view = sketch;
        DrawFrameSelection(view, kTwoStrips, FramePos{1, 1}, index, RowsLayout);
        EXPECT_EQ(view.pixel(10, 10), kDarkYellow);
        EXPECT_EQ(FrameSelPath(index), FramePos());
    }
    for (int index = 1; index <= 5; ++index) {
        DrawFrameSelection(view, kTwoStrips, FramePos{2, 1}, index, RowsLayout);
        EXPECT_EQ(FrameSelPath(index), (FramePos{2, 1}));
    }

    // Zero counts and a null picture are safe.
    view = sketch;
    DrawFrameSelection(view, FrameCounts{}, FramePos{1, 1}, 2, RowsLayout);
    EXPECT_EQ(CountOf(view, kDarkYellow), 240 * 120);
    QImage none;
    DrawFrameSelection(none, kTwoStrips, FramePos{2, 3}, 3, RowsLayout);
    EXPECT_EQ(FrameSelPath(3), (FramePos{2, 3}));
}

} // namespace
