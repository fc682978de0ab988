// The main window's state as the window manager holds it, over the first internal preview and
// the next start. The first web view makes Qt build the main window's native window anew (its
// drawing moves to OpenGL); the window must come back in the state the user gave it, and
// "Koniec pracy" must store that state. Runs on a real X display with openbox (ctest runs it
// under xvfb-run, where it may not skip); the plain run leaves it out.

#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/StartUp.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/preview/Preview.h"
#include "platform/Prompts.h"

#include "ForgetChanges.h"
#include "PreviewFixture.h"
#include "QtPrinters.h"
#include "StartFolders.h"
#include "TestSupport.h"
#include "XDisplayTests.h"

#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orv;

namespace {

// How long the window manager and the window may take to settle, as long as a busy machine needs.
constexpr int Patience = 30000;

// The window states the window manager holds for a window (_NET_WM_STATE), read with xprop;
// nothing while the window manager has not taken the window yet.
std::optional<QString> WindowManagerStates(WId window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
    if (!xprop.waitForFinished(Patience))
        return std::nullopt;
    const QString text = QString::fromUtf8(xprop.readAllStandardOutput());
    if (!text.contains(QStringLiteral("(ATOM)")))
        return std::nullopt;
    return text.trimmed();
}

bool MaximisedByWindowManager(const QString &states)
{
    return states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
           && states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Where the stored normal window stands, well inside the 1280 x 800 screen.
const QRect Normal(100, 120, 900, 600);

class MainWindowStateUnderX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            X_TEST_UNAVAILABLE("skipped: not on an X display (QT_QPA_PLATFORM=xcb and DISPLAY are needed)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            X_TEST_UNAVAILABLE("skipped: xprop (x11-utils) is not installed");
        if (const QString why = orvtest::StartOpenbox(windowManager, openboxFolder.Path()); !why.isEmpty())
            X_TEST_UNAVAILABLE(why.toStdString());
        // The About box of the first activation is not part of this test.
        Activated = true;
        ASSERT_TRUE(work.Write(QStringLiteral("strona.html"),
                               "<html><head><meta charset=\"utf-8\"><title>Stan okna</title></head>"
                               "<body>Zażółć gęślą jaźń</body></html>\r\n"));
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWindowServices(nullptr);
    }

    // The program's start with the page of the test.
    void Start()
    {
        window = std::make_unique<Orvan>();
        MDIForm_Load(*window, {work.File(QStringLiteral("strona.html"))});
        window->show();
    }

    // Whether the window is shown maximised or not, as `maximised` says, in the window manager's
    // eyes and the program's; a normal window where it was put.
    bool InState(bool maximised)
    {
        const QWindow *native = window->windowHandle();
        if (!native || !native->isExposed())
            return false;
        const std::optional<QString> states = WindowManagerStates(window->winId());
        return states && MaximisedByWindowManager(*states) == maximised && window->isMaximized() == maximised
               && (maximised || window->geometry() == Normal);
    }

    std::string Described() const
    {
        const QRect g = window->geometry();
        return QStringLiteral("window manager: %1; program: %2 at %3,%4 %5x%6")
            .arg(WindowManagerStates(window->winId()).value_or(QStringLiteral("(not taken yet)")),
                 window->isMaximized() ? QStringLiteral("maximised") : QStringLiteral("normal"))
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .toStdString();
    }

    // F5 on the page opened at the start, until the page is in.
    void FirstPreview()
    {
        PreviewController *preview = window->Services()->Preview();
        ASSERT_NE(preview, nullptr);
        window->MenuBar()->Action(QStringLiteral("mn_internal_view"))->trigger();
        InternalBrowser *browser = preview->Browser();
        ASSERT_NE(browser, nullptr);
        bool loaded = false;
        QObject::connect(browser, &InternalBrowser::PageLoaded, browser, [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(orvtest::WaitFor([&] { return loaded; }, 60000)) << "the preview's page did not load";
    }

    // "Koniec pracy", answered "Tak"; what it stored of the window.
    std::optional<WindowPlacement> Quit()
    {
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        window->MenuBar()->Action(QStringLiteral("xmn_quit"))->trigger();
        EXPECT_FALSE(window->isVisible()) << "the program did not end";
        window.reset();
        INIFile stored;
        stored.Init(folders.config.File(QStringLiteral("Orvanta.ini")));
        return ParsePlacement(stored.GetSubItemValue(QStringLiteral("LayOut"), QStringLiteral("MainWindow")));
    }

    orvtest::TempFolder openboxFolder;
    orvtest::OwnProcess windowManager;
    orvtest::StartFolders folders;
    orvtest::TempFolder work;
    std::unique_ptr<Orvan> window;
};

TEST_F(MainWindowStateUnderX, TheWindowKeepsItsStateOverTheFirstPreviewAndTheNextStart)
{
    struct Case
    {
        const char *name;
        const char *stored;
        bool maximised;
    };
    const Case cases[] = {
        {"maximised", "100,120,900,600,Maximized", true},
        {"normal", "100,120,900,600", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folders.config.Write(QStringLiteral("Orvanta.ini"),
                                         QByteArray("[Setup]\r\nInstallation=ok\r\n[LayOut]\r\nMainWindow=") + c.stored
                                             + "\r\n"));
        Start();
        ASSERT_TRUE(orvtest::WaitFor([&] { return InState(c.maximised); }, Patience)) << Described();

        const WId before = window->winId();
        FirstPreview();
        // The native window is made anew for the web view's drawing once the page shows.
        ASSERT_TRUE(orvtest::WaitFor([&] { return window->internalWinId() != before && window->internalWinId() != 0; },
                                     Patience))
            << "the main window's native window was not made anew: this test would see nothing";
        EXPECT_TRUE(orvtest::WaitFor([&] { return InState(c.maximised); }, Patience)) << Described();
        // The window manager's word on the new window may come after it is shown.
        orvtest::WaitFor([] { return false; }, 500);
        EXPECT_TRUE(InState(c.maximised)) << Described();
        if (c.maximised) {
            // Restored, as the title bar's button asks the window manager, the window comes back
            // where it stood before it was maximised; and maximised again.
            window->showNormal();
            EXPECT_TRUE(orvtest::WaitFor([&] { return InState(false); }, Patience)) << Described();
            window->showMaximized();
            EXPECT_TRUE(orvtest::WaitFor([&] { return InState(true); }, Patience)) << Described();
        }

        const std::optional<WindowPlacement> stored = Quit();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->maximized, c.maximised);
        EXPECT_EQ(stored->normal, Normal);

        Start();
        EXPECT_TRUE(orvtest::WaitFor([&] { return InState(c.maximised); }, Patience)) << Described();
        window.reset();
    }
}

} // namespace
