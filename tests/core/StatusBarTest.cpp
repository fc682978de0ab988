/*
 * Tests the status bar helpers against a real main window: the busy and ready texts they write
 * into panel 1, the pointer number they set and the application override cursor that goes with it.
 * The fixture attaches the window's status bar and adds three panels before each test, then resets
 * the pointer to 0 and detaches the bar after it. The progress tests count paints of panel 1 to
 * show that every text is kept exact while not every one is painted. One test runs the helpers
 * with no bar attached.
 */
#include "core/StatusBar.h"

#include "PaintCounter.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class StatusBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AttachStatusBar(window.statusBar());
        AddStatusPanel(QStringLiteral("status"), 1);
        AddStatusPanel(QStringLiteral("docsize"));
        AddStatusPanel(QStringLiteral("docline"));
    }
    // Resetting the pointer before detaching clears the wait cursor that a test leaves behind, so
    // it cannot show up in the next test's cursor checks.
    void TearDown() override
    {
        SetMousePointer(0);
        AttachStatusBar(nullptr);
    }
    QMainWindow window;
};

// No override cursor counts as the arrow, so each test can compare the shape in a single
// expression.
Qt::CursorShape currentCursor()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST_F(StatusBarTest, BusyAndReadyTextsAndPointer)
{
    ShowBusyStatus(QString());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Proces w toku...Proszę czekać..."));
    // Pointer 11 goes with Qt::WaitCursor, and pointer 0 goes with no override cursor at all, as
    // the checks below show.
    EXPECT_EQ(MousePointer(), 11);
    EXPECT_EQ(currentCursor(), Qt::WaitCursor);

    ShowBusyStatus(QStringLiteral("Otwieranie pliku..."));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Otwieranie pliku..."));

    ShowReadyStatus(QString());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(MousePointer(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

using orvtest::PaintCounter;

// A loop showing its progress item by item keeps the panel's text exact, but does not wait on
// the screen once per item; the text shown after the loop is painted at once.
TEST_F(StatusBarTest, ProgressTextIsExactButNotPaintedForEveryItem)
{
    window.show();
    QApplication::processEvents();
    // Showing the window and processing events first keeps its first paint out of the count.
    auto *counter = new PaintCounter(StatusPanel(1));
    constexpr int items = 200;
    for (int item = 1; item <= items; ++item) {
        const QString text = QStringLiteral("Wstawiam bazę danych...rekord %1").arg(item);
        ShowBusyProgress(text);
        ASSERT_EQ(StatusPanelText(1), text);
        ASSERT_EQ(currentCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(MousePointer(), 11);
    // 200 texts with fewer than 100 paints means that not every progress text is painted.
    EXPECT_LT(counter->paints, items / 2);
    ShowBusyProgress(QString());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Proces w toku...Proszę czekać..."));

    // The ordinary busy and ready calls must each paint at once, with no event loop run in
    // between.
    int paints = counter->paints;
    ShowBusyStatus(QStringLiteral("Odczyt bufora..."));
    EXPECT_GT(counter->paints, paints);
    paints = counter->paints;
    ShowReadyStatus(QString());
    EXPECT_GT(counter->paints, paints);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A loop that hands the user dialogs of its own meanwhile shows its progress with the default
// pointer, as seldom painted as the busy progress.
TEST_F(StatusBarTest, ReadyProgressKeepsTheDefaultPointerAndIsNotPaintedForEveryItem)
{
    window.show();
    QApplication::processEvents();
    ShowBusyStatus(QString());
    auto *counter = new PaintCounter(StatusPanel(1));
    constexpr int items = 200;
    for (int item = 1; item <= items; ++item) {
        const QString text = QStringLiteral("Pisownia...%1 % (%2 słów)").arg(item / 2).arg(item * 30);
        ShowReadyProgress(text);
        ASSERT_EQ(StatusPanelText(1), text);
        ASSERT_EQ(MousePointer(), 0);
        ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_LT(counter->paints, items / 2);
    ShowReadyProgress(QString());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

    const int paints = counter->paints;
    ShowReadyStatus(QString());
    EXPECT_GT(counter->paints, paints);
}

TEST_F(StatusBarTest, KeyedPanelsLeaveThePointerAlone)
{
    // The wait pointer is set first, so the cursor check at the end shows that keyed panels leave
    // it unchanged.
    SetMousePointer(11);
    SetStatusPanel(QStringLiteral("docsize"), QString());
    // An empty text for a keyed panel shows "Gotowy".
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), QStringLiteral("Gotowy"));
    SetStatusPanel(QStringLiteral("docline"), QStringLiteral("Wiersz: 3"));
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QStringLiteral("Wiersz: 3"));
    EXPECT_EQ(StatusPanelText(1), QString()) << "panel 1 is not touched";
    EXPECT_EQ(currentCursor(), Qt::WaitCursor);
}

TEST(StatusBarDetached, HelpersAreHarmlessWithoutAMainWindow)
{
    AttachStatusBar(nullptr);
    ShowBusyStatus(QString());
    SetStatusPanel(QStringLiteral("docsize"), QStringLiteral("x"));
    ShowReadyStatus(QString());
    // Even after ShowBusyStatus, nothing is read back and no override cursor is left.
    EXPECT_EQ(StatusPanelText(1), QString());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
