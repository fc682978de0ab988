/*
 * Checks how the main window's place and size are fitted to a screen, chosen at a first start,
 * written as text and read back, and kept from one window to the next. FitIntoScreen and
 * DefaultPlacement are tried against a fixed screen rect and frame. ParsePlacement and
 * PlacementText must give back every text they accept unchanged. SaveWindowPlacement and
 * RestoreWindowPlacement go through the LayOut/MainWindow entry of MainIni, which the fixture
 * points at a temporary file.
 */
#include "mainwindow/WindowPlacement.h"

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "mainwindow/Orvan.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// A 1280 by 800 screen with a desktop panel of 30 along its bottom, and a title bar of 30 with
// borders of 4 around the window.
const QRect Laptop(0, 0, 1280, 770);
// Left 4, top 30, right 4, bottom 4, so content with its frame fits in at most 1272 by 736 of
// Laptop (1280 - 8 and 770 - 34).
const QMargins Frame(4, 30, 4, 4);

// The real primary screen's area without panels, for the tests that place real windows.
QRect AvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(WindowPlacementTest, AWindowIsMovedAndShrunkUntilItAndItsFrameAreOnTheScreen)
{
    struct Case
    {
        const char *name;
        QRect content;
        QRect fitted;
    };
    // Traced against Laptop: the frame's top needs y of at least 30 and its bottom needs y +
    // height + 4 of at most 770, so 800 high becomes 736 at y 30. An x of 1000 is pulled to 476
    // because 476 + 800 + 4 = 1280. The gone screen lands in the bottom right corner at 476,166
    // since 166 + 600 + 4 = 770.
    const std::vector<Case> cases{
        {"1200 by 800 at y 40: its status bar was below the screen", {40, 40, 1200, 800}, {40, 30, 1200, 736}},
        {"inside the screen stays as it is", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"past the right edge comes back", {1000, 100, 800, 600}, {476, 100, 800, 600}},
        {"above and left of the screen", {-50, -20, 800, 600}, {4, 30, 800, 600}},
        {"on a screen that is gone", {3000, 2000, 800, 600}, {476, 166, 800, 600}},
        {"larger than the screen takes all of it", {0, 0, 2000, 1500}, {4, 30, 1272, 736}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitIntoScreen(c.content, Frame, Laptop), c.fitted);
    }
}

TEST(WindowPlacementTest, TheFirstStartIsAsLargeAsTheScreenAllowsWithItsFrameInside)
{
    // On Laptop the 1200 width fits, but the height is cut to the 736 the frame leaves.
    const QRect small = DefaultPlacement(Frame, Laptop);
    EXPECT_EQ(small.size(), QSize(1200, 736));
    EXPECT_TRUE(Laptop.contains(small.marginsAdded(Frame))) << small.x() << ',' << small.y();

    const QRect large(0, 0, 1920, 1050);
    // On a roomy screen the default stops at 1200 by 800 rather than taking the whole screen.
    const QRect roomy = DefaultPlacement(Frame, large);
    EXPECT_EQ(roomy.size(), QSize(1200, 800));
    EXPECT_TRUE(large.contains(roomy.marginsAdded(Frame)));
}

TEST(WindowPlacementTest, PlacementTexts)
{
    struct Case
    {
        const char *text;
        std::optional<WindowPlacement> placement;
    };
    // Accepted texts are four integers x,y,width,height with an optional fifth field Maximized; a
    // negative x is kept, while a missing field, non-numbers, a zero width or any other fifth word
    // give nothing.
    const std::vector<Case> cases{
        {"10,20,1200,700", WindowPlacement{{10, 20, 1200, 700}, false}},
        {"-1280,0,800,600,Maximized", WindowPlacement{{-1280, 0, 800, 600}, true}},
        {"", std::nullopt},
        {"10,20,1200", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"10,20,0,600", std::nullopt},
        {"10,20,800,600,Big", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<WindowPlacement> read = ParsePlacement(QString::fromLatin1(c.text));
        EXPECT_EQ(read, c.placement);
        if (read) {
            // Every accepted text must come back character for character from PlacementText.
            EXPECT_EQ(PlacementText(*read), QString::fromLatin1(c.text));
        }
    }
}

class WindowPlacementRunsTest : public ::testing::Test
{
protected:
    // A fresh file in a temporary folder, so each test starts with no saved placement and writes
    // nowhere else.
    void SetUp() override { MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini"))); }

    QString Saved() const { return MainIni.GetSubItemValue(QStringLiteral("LayOut"), QStringLiteral("MainWindow")); }
    void Save(const QString &text) { MainIni.SetSubItemValue(QStringLiteral("LayOut"), QStringLiteral("MainWindow"), text); }

    orvtest::TempFolder m_config;
};

TEST_F(WindowPlacementRunsTest, PlaceAndSizeComeBackAtTheNextStart)
{
    {
        QMainWindow window;
        window.setGeometry(50, 60, 500, 400);
        window.show();
        QCoreApplication::processEvents();
        SaveWindowPlacement(window);
    }
    // Saved from a normal window, the text holds only the geometry, with no Maximized field.
    EXPECT_EQ(Saved(), QStringLiteral("50,60,500,400"));

    QMainWindow next;
    RestoreWindowPlacement(next);
    next.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.geometry(), QRect(50, 60, 500, 400));
    EXPECT_FALSE(next.isMaximized());
}

TEST_F(WindowPlacementRunsTest, AMaximisedWindowStartsMaximised)
{
    {
        QMainWindow window;
        window.setGeometry(50, 60, 500, 400);
        window.showMaximized();
        QCoreApplication::processEvents();
        SaveWindowPlacement(window);
    }
    const std::optional<WindowPlacement> saved = ParsePlacement(Saved());
    ASSERT_TRUE(saved.has_value()) << Saved().toStdString();
    EXPECT_TRUE(saved->maximized);

    QMainWindow next;
    RestoreWindowPlacement(next);
    next.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.isMaximized());
}

TEST_F(WindowPlacementRunsTest, AWindowSavedOffTheScreenStartsOnIt)
{
    const QRect area = AvailableArea();
    // Three saved texts: a window whose top is 60 above the area's bottom, one far off any screen,
    // and one twice the area's size. Each must be restored with its frame, as ExpectedFrame gives
    // it, inside the area.
    for (const QString &text : {QStringLiteral("40,%1,700,500").arg(area.bottom() - 60), QStringLiteral("5000,5000,600,400"),
                                QStringLiteral("0,0,%1,%2").arg(area.width() * 2).arg(area.height() * 2)}) {
        SCOPED_TRACE(text.toStdString());
        Save(text);
        QMainWindow window;
        RestoreWindowPlacement(window);
        EXPECT_TRUE(area.contains(window.geometry().marginsAdded(ExpectedFrame(window))))
            << window.geometry().x() << ',' << window.geometry().y() << ' ' << window.geometry().width() << 'x'
            << window.geometry().height();
    }
}

// Without a saved placement the program's window opens with its frame inside the screen.
TEST_F(WindowPlacementRunsTest, TheMainWindowOpensInsideTheScreen)
{
    Orvan window;
    const QRect area = AvailableArea();
    EXPECT_TRUE(area.contains(window.geometry().marginsAdded(ExpectedFrame(window))))
        << window.geometry().x() << ',' << window.geometry().y() << ' ' << window.geometry().width() << 'x'
        << window.geometry().height() << " in " << area.width() << 'x' << area.height();
}
