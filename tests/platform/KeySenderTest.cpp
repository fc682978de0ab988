#include "platform/KeySender.h"

#include "TestSupport.h"
#include "XDisplayTests.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

using namespace orv;
using orvtest::U;

namespace orv {
inline void PrintTo(const KeyStep &step, std::ostream *os)
{
    *os << "{" << (step.enter ? "Enter" : "\"" + step.text.toStdString() + "\"") << " modifiers " << step.modifiers
        << "}";
}
} // namespace orv

namespace {

TEST(KeySenderTest, NotationBecomesTextAndHeldKeys)
{
    struct Case
    {
        const char *keys;
        std::vector<KeyStep> steps;
    };
    const int shift = KeyStep::Shift;
    const int control = KeyStep::Control;
    const int alt = KeyStep::Alt;
    const Case cases[] = {
        {"", {}},
        {"ab~", {{"ab", 0, false}, {"", 0, true}}},
        {"+a", {{"a", shift, false}}},
        {"^%x", {{"x", control | alt, false}}},
        {"+^~", {{"", shift | control, true}}},
        // A modifier holds for the next character only; the text around it is typed as it is.
        {"x^sy z", {{"x", 0, false}, {"s", control, false}, {"y z", 0, false}}},
        {"zażółć gęślą", {{U("zażółć gęślą"), 0, false}}},
        {"%ł", {{U("ł"), alt, false}}},
        {"++a", {{"a", shift, false}}},
        // Nothing follows the modifier: nothing to hold it for.
        {"a+", {{"a", 0, false}}},
        {"~~", {{"", 0, true}, {"", 0, true}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyStepsOf(U(c.keys)), c.steps) << c.keys;
}

TEST(KeySenderTest, KeysReachOtherProgramsOnlyOnX11)
{
    struct Case
    {
        const char *platform;
        const char *display;
        bool reachable;
    };
    const Case cases[] = {
        {"xcb", ":0", true},
        {"xcb", "", false},
        {"wayland", ":0", false},
        {"wayland-egl", ":1", false},
        {"offscreen", ":0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(X11KeyboardReachable(U(c.platform), U(c.display)), c.reachable) << c.platform << " " << c.display;
}

TEST(KeySenderTest, NothingIsSentWithoutAnXDisplay)
{
    const orvtest::EnvGuard noDisplay("DISPLAY", QString());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(KeySender().SendKeys(QCoreApplication::applicationPid(), QStringLiteral("abc~")));
    EXPECT_FALSE(WindowManagerActivates());
    // Without a display there is no window to wait for.
    EXPECT_LT(timer.elapsed(), 1000);
}

// The tests below type into a window of ours on a real X display (XDisplayTests.h).

using orvtest::OwnProcess;
using orvtest::WaitUntil;

class KeysUnderX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            X_TEST_UNAVAILABLE("skipped: no X display (DISPLAY is not set)");
    }

    // Starts the test window on the display; it writes the keys it receives to `keysFile`.
    bool StartWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return window.Start(QStringLiteral(ORV_KEY_WINDOW), {keysFile}, environment);
    }

    QStringList ReceivedLines() const
    {
        QFile file(keysFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Types each case's keys into the window as a started program's window and compares the
    // lines the window wrote for them.
    void TypeTheCases()
    {
        struct Case
        {
            const char *keys;
            QStringList lines;
        };
        const Case cases[] = {
            {"ab~", {"A a", "B b", "Return"}},
            {"+a", {"Shift+A A"}},
            {"^b%c", {"Ctrl+B", "Alt+C c"}},
            {"+^~", {"Ctrl+Shift+Return"}},
            {"ż1", {U("Ż ż"), "1 1"}},
            {"%ł+ą", {U("Alt+Ł ł"), U("Shift+Ą Ą")}},
        };
        qsizetype seen = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.keys);
            EXPECT_TRUE(KeySender().SendKeys(window.Id(), U(c.keys)));
            WaitUntil(3000, [&] { return ReceivedLines().size() >= seen + c.lines.size(); });
            const QStringList lines = ReceivedLines();
            EXPECT_EQ(lines.mid(seen), c.lines);
            seen = lines.size();
        }
    }

    orvtest::TempFolder folder;
    QString keysFile = folder.File(QStringLiteral("keys.txt"));
    OwnProcess window;
};

TEST_F(KeysUnderX, TypedIntoTheFocusedWindowWithoutAWindowManager)
{
    if (WindowManagerActivates())
        X_TEST_UNAVAILABLE("skipped: a window manager runs on this X display");
    ASSERT_TRUE(StartWindow());
    TypeTheCases();
}

TEST_F(KeysUnderX, TypedIntoTheWindowTheWindowManagerActivated)
{
    OwnProcess windowManager;
    if (const QString why = orvtest::StartOpenbox(windowManager, folder.Path()); !why.isEmpty())
        X_TEST_UNAVAILABLE(why.toStdString());
    ASSERT_TRUE(StartWindow());
    TypeTheCases();
}

TEST_F(KeysUnderX, NothingIsSentToAProcessWithoutAWindow)
{
    QElapsedTimer timer;
    timer.start();
    // This test program shows no window on the display.
    EXPECT_FALSE(KeySender().SendKeys(QCoreApplication::applicationPid(), QStringLiteral("abc~")));
    EXPECT_GE(timer.elapsed(), 1900);
}

} // namespace
