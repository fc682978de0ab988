// The "&Okna" menu's arrangements of the child windows: cascade, tiles in rows and in columns,
// minimised windows along the bottom.

#include "mainwindow/WindowArrangement.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace orv;

namespace {

QString Rects(const QList<QRect> &rects)
{
    QStringList out;
    for (const QRect &r : rects)
        out << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return out.join(QStringLiteral("; "));
}

QString Points(const QList<QPoint> &points)
{
    QStringList out;
    for (const QPoint &p : points)
        out << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return out.join(QStringLiteral("; "));
}

} // namespace

// The area is shared without a gap or an overlap; the pixels left over go to the first windows.
TEST(WindowArrangementTest, TilesShareTheArea)
{
    struct Case
    {
        QRect area;
        int count;
        Qt::Orientation orientation;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {QRect(0, 0, 600, 400), 1, Qt::Horizontal, "0,0 600x400"},
        {QRect(0, 0, 600, 400), 2, Qt::Horizontal, "0,0 600x200; 0,200 600x200"},
        {QRect(0, 0, 600, 400), 3, Qt::Horizontal, "0,0 600x134; 0,134 600x133; 0,267 600x133"},
        {QRect(0, 0, 600, 400), 2, Qt::Vertical, "0,0 300x400; 300,0 300x400"},
        {QRect(10, 20, 100, 50), 3, Qt::Vertical, "10,20 34x50; 44,20 33x50; 77,20 33x50"},
        {QRect(0, 0, 600, 400), 0, Qt::Vertical, ""},
        {QRect(), 2, Qt::Vertical, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Rects(TiledRects(c.area, c.count, c.orientation)), QString::fromLatin1(c.expected));
    }
}

// Minimised windows go along the bottom from the left; a full row continues above it.
TEST(WindowArrangementTest, IconsAlongTheBottom)
{
    struct Case
    {
        QList<QSize> sizes;
        const char *expected;
    };
    const QRect area(0, 0, 500, 400);
    const std::vector<Case> cases = {
        {{}, ""},
        {{QSize(160, 30)}, "0,370"},
        {{QSize(160, 30), QSize(160, 30), QSize(160, 30)}, "0,370; 160,370; 320,370"},
        {{QSize(160, 30), QSize(160, 30), QSize(160, 30), QSize(160, 30)}, "0,370; 160,370; 320,370; 0,340"},
        {{QSize(200, 30), QSize(200, 40), QSize(200, 30)}, "0,370; 200,360; 0,330"},
        {{QSize(600, 30), QSize(100, 30)}, "0,370; 0,340"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Points(IconPositions(area, c.sizes)), QString::fromLatin1(c.expected));
    }
}

namespace {

// The main window with plain child windows in its area, arranged through the menu items.
class ArrangeMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
        m_orvan = std::make_unique<Orvan>();
        m_orvan->resize(1000, 800);
        m_orvan->show();
        QCoreApplication::processEvents();
        // The blank start window, if any, does not take part.
        IgnoreChange = true;
        Area()->closeAllSubWindows();
        IgnoreChange = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        IgnoreChange = true;
        Area()->closeAllSubWindows();
        IgnoreChange = false;
        m_orvan.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QMdiArea *Area() const { return m_orvan->MdiArea(); }

    QMdiSubWindow *AddWindow(const QString &name)
    {
        QMdiSubWindow *window = Area()->addSubWindow(new QLabel(name));
        window->resize(300, 200);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    void Choose(int index)
    {
        QAction *item = m_orvan->MenuBar()->Action(QStringLiteral("xmn_arrange"), index);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        QCoreApplication::processEvents();
    }

    static QList<QRect> Geometries(const QList<QMdiSubWindow *> &windows)
    {
        QList<QRect> rects;
        for (const QMdiSubWindow *window : windows)
            rects << window->geometry();
        return rects;
    }

    orvtest::TempFolder m_folder;
    std::unique_ptr<Orvan> m_orvan;
};

TEST_F(ArrangeMenuTest, TilingFillsTheAreaInRowsOrColumns)
{
    const QList<QMdiSubWindow *> windows = {AddWindow(QStringLiteral("a")), AddWindow(QStringLiteral("b")),
                                            AddWindow(QStringLiteral("c"))};
    windows[1]->showMaximized();
    QCoreApplication::processEvents();
    const QRect space = Area()->viewport()->rect();

    Choose(1);   // "&Sąsiadująco w poziomie"
    EXPECT_EQ(Geometries(windows), TiledRects(space, 3, Qt::Horizontal));
    EXPECT_FALSE(windows[1]->isMaximized());

    Choose(2);   // "Sąsiadująco w &pionie"
    EXPECT_EQ(Geometries(windows), TiledRects(space, 3, Qt::Vertical));
}

TEST_F(ArrangeMenuTest, MinimisedWindowsKeepTheBottomRow)
{
    const QList<QMdiSubWindow *> open = {AddWindow(QStringLiteral("a")), AddWindow(QStringLiteral("b"))};
    QMdiSubWindow *icon1 = AddWindow(QStringLiteral("c"));
    QMdiSubWindow *icon2 = AddWindow(QStringLiteral("d"));
    icon1->showMinimized();
    icon2->showMinimized();
    // Somewhere in the middle, as a user may have dragged them.
    icon1->move(200, 100);
    icon2->move(40, 300);
    QCoreApplication::processEvents();
    const QRect space = Area()->viewport()->rect();

    Choose(3);   // "&Uporządkuj ikony"
    const QList<QPoint> places = IconPositions(space, {icon1->size(), icon2->size()});
    EXPECT_EQ(icon1->pos(), places[0]);
    EXPECT_EQ(icon2->pos(), places[1]);
    EXPECT_EQ(icon1->geometry().bottom(), space.bottom());
    EXPECT_EQ(icon2->x(), icon1->geometry().right() + 1);
    // The other windows stay where they were.
    EXPECT_EQ(open[0]->size(), QSize(300, 200));

    // Tiles leave the icons' row free, and the icons stay minimised.
    Choose(2);
    QRect above = space;
    above.setBottom(std::min(icon1->y(), icon2->y()) - 1);
    EXPECT_EQ(Geometries(open), TiledRects(above, 2, Qt::Vertical));
    EXPECT_TRUE(icon1->isMinimized());
    EXPECT_TRUE(icon2->isMinimized());
}

TEST_F(ArrangeMenuTest, CascadeStepsEachWindowDownAndRight)
{
    const QList<QMdiSubWindow *> windows = {AddWindow(QStringLiteral("a")), AddWindow(QStringLiteral("b")),
                                            AddWindow(QStringLiteral("c"))};
    for (QMdiSubWindow *window : windows)
        window->move(0, 0);
    Choose(0);   // "&Kaskada"
    // Whatever order the windows are stacked in, each one stands lower and further right than
    // the one under it.
    QList<QPoint> corners;
    for (const QMdiSubWindow *window : windows)
        corners << window->pos();
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    for (qsizetype i = 1; i < corners.size(); ++i) {
        EXPECT_GT(corners[i].x(), corners[i - 1].x());
        EXPECT_GT(corners[i].y(), corners[i - 1].y());
    }
    for (QMdiSubWindow *window : windows)
        EXPECT_TRUE(Area()->viewport()->rect().contains(window->geometry()))
            << Rects({window->geometry()}).toStdString();
}

void SettleWindows()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Editor windows keep to themselves maximised; once the user arranges them they keep the places
// they were given, until one of them is maximised again.
TEST_F(ArrangeMenuTest, EditorWindowsStayArrangedUntilOneIsMaximised)
{
    for (int i = 0; i < 3; ++i)
        CreateNewDocumentWindow();
    SettleWindows();
    const QList<QMdiSubWindow *> windows = Area()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 3);
    ASSERT_TRUE(Area()->activeSubWindow()->isMaximized());
    const QRect space = Area()->viewport()->rect();

    for (const int index : {2, 1}) {
        SCOPED_TRACE(index);
        Choose(index);
        SettleWindows();
        EXPECT_EQ(Geometries(windows),
                  TiledRects(space, 3, index == 1 ? Qt::Horizontal : Qt::Vertical));
        for (const QMdiSubWindow *window : windows)
            EXPECT_FALSE(window->isMaximized());
        // Another window of the arrangement becomes active and stays in its place.
        Area()->setActiveSubWindow(windows[0]);
        SettleWindows();
        EXPECT_FALSE(windows[0]->isMaximized());
        EXPECT_EQ(windows[0]->geometry(), TiledRects(space, 3, index == 1 ? Qt::Horizontal : Qt::Vertical)[0]);
    }

    Choose(0);
    SettleWindows();
    for (const QMdiSubWindow *window : windows)
        EXPECT_FALSE(window->isMaximized());

    // Maximising one ends the arrangement: a window restored later is maximised again.
    windows[1]->showMaximized();
    SettleWindows();
    Area()->setActiveSubWindow(windows[1]);
    windows[1]->showNormal();
    SettleWindows();
    EXPECT_TRUE(windows[1]->isMaximized());
}

} // namespace
