// The started program holds neither the web engine nor an OpenGL context until the first
// internal preview, which then loads them and shows the page.

#include "mainwindow/StartUp.h"

#include "editor/MainWindowServices.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/preview/Preview.h"

#include "PreviewFixture.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

using namespace orv;

namespace {

bool Mapped(const QByteArray &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool WebEngineMapped()
{
    return Mapped("libQt6WebEngineCore");
}

// What the process holds of the web engine and of OpenGL, for the report of a failure.
QByteArray Held()
{
    return QByteArray("web engine ") + (WebEngineMapped() ? "loaded" : "not loaded") + ", shared OpenGL context "
           + (qt_gl_global_share_context() ? "made" : "not made") + ", context sharing "
           + (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) ? "on" : "off");
}

// The program's start, then F5 on the page it opened. Runs in a process of its own (the other
// tests of this program may have previewed already) and ends it: 0 when all was as it should be,
// else the first fault found, on standard error.
[[noreturn]] void StartThenPreview(const QString &page)
{
    const auto fail = [](const QByteArray &what) {
        std::fprintf(stderr, "%s (%s)\n", what.constData(), Held().constData());
        std::fflush(stderr);
        ::_exit(1);
    };
    {
        Orvan window;
        MDIForm_Load(window, {page});
        window.show();
        QApplication::processEvents();
        if (WebEngineMapped() || qt_gl_global_share_context()
            || QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
            fail("the start brought up the web engine or OpenGL");
        // The synthesiser (and the sound libraries it pulls in) waits for the first MIDI file.
        if (Mapped("libfluidsynth"))
            fail("the start loaded the MIDI synthesiser");

        PreviewController *preview = window.Services()->Preview();
        QAction *f5 = window.MenuBar()->Action(QStringLiteral("mn_internal_view"));
        if (!preview || !f5)
            fail("no internal preview");
        f5->trigger();
        InternalBrowser *browser = preview->Browser();
        if (!browser)
            fail("F5 made no browser window");
        bool loaded = false;
        QObject::connect(browser, &InternalBrowser::PageLoaded, browser, [&](bool ok) { loaded = ok; });
        if (!orvtest::WaitFor([&] { return loaded; }, 60000))
            fail("the preview's page did not load");
        if (!WebEngineMapped() || !qt_gl_global_share_context())
            fail("the preview runs without what the web engine needs");
        QVariant text;
        bool ran = false;
        browser->RunJavaScript(QStringLiteral("document.body.textContent"), [&](const QVariant &value) {
            text = value;
            ran = true;
        });
        if (!orvtest::WaitFor([&] { return ran; }, 20000) || text.toString().trimmed() != QStringLiteral("Zażółć gęślą jaźń"))
            fail("the preview does not show the page: " + text.toString().toUtf8());
        if (browser->windowTitle() != QStringLiteral("Podgląd startu"))
            fail("the preview's caption is " + browser->windowTitle().toUtf8());
    }
    std::fflush(stderr);
    ::_exit(0);
}

TEST(WebEngineAtStartTest, TheStartLeavesTheWebEngineAndOpenGLToTheFirstPreview)
{
    const orvtest::StartFolders folders;
    orvtest::TempFolder work;
    ASSERT_TRUE(work.Write(QStringLiteral("strona.html"),
                           "<html><head><meta charset=\"utf-8\"><title>Podgląd startu</title></head>"
                           "<body>Zażółć gęślą jaźń</body></html>\r\n"));
    // The child process runs this test alone from the program's own start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartThenPreview(work.File(QStringLiteral("strona.html"))), ::testing::ExitedWithCode(0), "");
}

} // namespace
