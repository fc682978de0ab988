#include "platform/KeySender.h"
#include "platform/XKeyboard.h"

#include "PaintCounter.h"
#include "TestSupport.h"
#include "XDisplayTests.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include <signal.h>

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
    for (const Case &c : cases) {
        EXPECT_EQ(KeyStepsOf(U(c.keys)), c.steps) << c.keys;
        // Keys not typed are told in the notation, and read as the same keys.
        EXPECT_EQ(KeyStepsOf(KeysOf(c.steps)), c.steps) << c.keys;
    }
    EXPECT_EQ(KeysOf(KeyStepsOf(U("x%^+s ż~+^~"))), U("x+^%s ż~+^~"));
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

// The tests below type into a window of ours on a real X display (XDisplayTests.h). Windows come,
// take the focus and handle keys when the machine lets them, which on a busy machine takes
// seconds: the tests wait for what they expect, far longer than it ever takes.

using orvtest::OwnProcess;
using orvtest::WaitUntil;

constexpr int Patience = 30000;

// Stops a process for a while, as a busy machine holds a program up, and lets it go on at the
// latest when this goes.
class HeldUp
{
public:
    HeldUp(qint64 processId, int ms) : m_processId(static_cast<pid_t>(processId))
    {
        ::kill(m_processId, SIGSTOP);
        m_release = std::thread([this, ms] { QThread::msleep(ms); ::kill(m_processId, SIGCONT); });
    }
    ~HeldUp()
    {
        m_release.join();
        ::kill(m_processId, SIGCONT);
    }
    HeldUp(const HeldUp &) = delete;
    HeldUp &operator=(const HeldUp &) = delete;

private:
    pid_t m_processId;
    std::thread m_release;
};

// Stops a process, as a busy machine holds a program up, for as long as this lasts.
class Stopped
{
public:
    explicit Stopped(qint64 processId) : m_processId(static_cast<pid_t>(processId)) { ::kill(m_processId, SIGSTOP); }
    ~Stopped() { ::kill(m_processId, SIGCONT); }
    Stopped(const Stopped &) = delete;
    Stopped &operator=(const Stopped &) = delete;

private:
    pid_t m_processId;
};

// Lets the event loop run for a while, as the editor's runs between two macros.
void LetTheEditorRun(int ms)
{
    WaitUntil(ms, [] { return false; });
}

// How long typing a few keys may take at most while a program that has not handled them yet is
// held up: far below the ten seconds the editor was once held for, and well above what typing
// takes on a busy machine.
constexpr int NotHeldMs = 5000;

// What SendKeys reports of letters that did not reach the program.
struct LostLetters
{
    std::vector<std::pair<LettersLost, QString>> reports;

    LettersNotDelivered Recorder()
    {
        return [this](LettersLost why, const QString &letters) { reports.emplace_back(why, letters); };
    }
};

class KeysUnderX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            X_TEST_UNAVAILABLE("skipped: no X display (DISPLAY is not set)");
        freeAtStart = x11::FreeSpareKeys();
    }

    // The window goes, and with it the letters it may have left on spare keys (a window ended
    // right after its keys may not have answered yet), before the next test counts free keys.
    void TearDown() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || window.Id() <= 0)
            return;
        ::kill(static_cast<pid_t>(window.Id()), SIGTERM);
        EXPECT_TRUE(WaitUntil(Patience, [&] { return x11::FreeSpareKeys() == freeAtStart; }))
            << x11::FreeSpareKeys() << " keys free, " << freeAtStart << " before";
    }

    // Starts the test window on the display; it writes the keys it receives to `keysFile`.
    bool StartWindow() { return window.Start(QStringLiteral(ORV_KEY_WINDOW), {keysFile}, WindowEnvironment()); }

    // Starts the test window only once the file `gate` exists (orvtest::OpenGate).
    bool StartWindowOnceGateOpens(const QString &gate)
    {
        const orvtest::HeldUntilGateOpens held(gate, QStringLiteral(ORV_KEY_WINDOW), {keysFile});
        return window.Start(held.shell, held.arguments, WindowEnvironment());
    }

    // The test windows run on the display, not offscreen as this test does.
    static QProcessEnvironment WindowEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Waits until the keys sent to the window have been typed or given up.
    bool KeysDone() const
    {
        return WaitUntil(Patience, [&] { return !KeySender::KeysPending(window.Id()); });
    }

    // Starts the test window as a program that does not answer pings, as some do not.
    bool StartWindowWithoutPings()
    {
        return window.Start(QStringLiteral(ORV_KEY_WINDOW), {QStringLiteral("--no-ping"), keysFile},
                            WindowEnvironment());
    }

    // The lines the window writes for keys sent to it, once there are `count` of them (or what
    // came, when they do not come).
    QStringList LinesOnceThere(qsizetype count) const
    {
        WaitUntil(Patience, [&] { return ReceivedLines().size() >= count; });
        return ReceivedLines();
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
            const QStringList lines = LinesOnceThere(seen + c.lines.size());
            EXPECT_EQ(lines.mid(seen), c.lines);
            seen = lines.size();
        }
    }

    orvtest::TempFolder folder;
    QString keysFile = folder.File(QStringLiteral("keys.txt"));
    OwnProcess window;
    int freeAtStart = 0;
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

// A program busy when the keys come handles them late, with the keyboard map it asks for then:
// the letters put on spare keys must still be there.
TEST_F(KeysUnderX, LettersReachAProgramThatHandlesItsKeysLate)
{
    ASSERT_TRUE(StartWindow());
    // Held up once it is up and has taken keys.
    ASSERT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("a")));
    ASSERT_EQ(LinesOnceThere(1), QStringList {"A a"});
    {
        const HeldUp busy(window.Id(), 1500);
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("ż%ł+ą")));
        EXPECT_TRUE(KeysDone());
    }
    EXPECT_EQ(LinesOnceThere(4).mid(1), (QStringList {U("Ż ż"), U("Alt+Ł ł"), U("Shift+Ą Ą")}));
}

// A program that shows its window long after its start gets the keys all the same, and the editor
// goes on meanwhile: it takes the keys typed into it and paints them. The program's window comes
// only once the editor has taken five keys, so an editor held until the window is there would
// never see it.
TEST_F(KeysUnderX, KeysReachAWindowThatComesLateWhileTheEditorGoesOn)
{
    const QString gate = folder.File(QStringLiteral("gate"));
    ASSERT_TRUE(StartWindowOnceGateOpens(gate));
    QLineEdit editor;
    editor.show();
    const orvtest::PaintCounter painted(&editor);
    EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("aż~")));
    EXPECT_TRUE(KeySender::KeysPending(window.Id()));
    int paintsWhileWaiting = -1;
    QTimer typist;
    typist.setInterval(50);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (editor.text().size() < 5) {
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
            QCoreApplication::postEvent(&editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
            return;
        }
        typist.stop();
        paintsWhileWaiting = painted.paints;
        EXPECT_TRUE(KeySender::KeysPending(window.Id()));
        EXPECT_TRUE(orvtest::OpenGate(gate));
    });
    typist.start();
    EXPECT_EQ(LinesOnceThere(3), (QStringList {"A a", U("Ż ż"), "Return"}));
    EXPECT_EQ(editor.text(), QStringLiteral("xxxxx"));
    EXPECT_GT(paintsWhileWaiting, 0);
    EXPECT_TRUE(KeysDone());
}

// Keys for a program whose window comes late do not hold up keys for another one, whose window
// is there; each program gets its own.
TEST_F(KeysUnderX, KeysForAnotherProgramDoNotWaitForAnEarlierOne)
{
    const QString gate = folder.File(QStringLiteral("gate"));
    ASSERT_TRUE(StartWindowOnceGateOpens(gate));
    OwnProcess other;
    const QString otherKeys = folder.File(QStringLiteral("other.txt"));
    ASSERT_TRUE(other.Start(QStringLiteral(ORV_KEY_WINDOW), {otherKeys}, WindowEnvironment()));
    EXPECT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("ab")));
    EXPECT_TRUE(KeySender().SendKeys(other.Id(), QStringLiteral("c~")));
    const auto otherLines = [&] {
        QFile file(otherKeys);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    EXPECT_TRUE(WaitUntil(Patience, [&] { return otherLines().size() >= 2; })) << other.Ending().toStdString();
    EXPECT_EQ(otherLines(), (QStringList {"C c", "Return"}));
    EXPECT_TRUE(KeySender::KeysPending(window.Id()));
    EXPECT_TRUE(ReceivedLines().isEmpty());
    ASSERT_TRUE(orvtest::OpenGate(gate));
    EXPECT_EQ(LinesOnceThere(2), (QStringList {"A a", "B b"}));
    EXPECT_EQ(otherLines().size(), 2);
}

// A program held up long after the keys came (stopped here) handles them when it goes on, with the
// map it asks for then: its letters stay on their keys until it has answered, while the editor
// goes on at once. A letter already waiting on a key is typed through that key again.
TEST_F(KeysUnderX, LettersWaitForAHeldUpProgramWithoutHoldingTheEditor)
{
    ASSERT_TRUE(StartWindow());
    ASSERT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("a")));
    ASSERT_EQ(LinesOnceThere(1), QStringList {"A a"}) << window.Ending().toStdString();
    const int free = x11::FreeSpareKeys();
    ASSERT_GE(free, 3);
    {
        Stopped stopped(window.Id());
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("żź+ą")));
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("ż")));
        EXPECT_LT(timer.elapsed(), NotHeldMs);
        EXPECT_TRUE(KeysDone());
        LetTheEditorRun(3000);
        EXPECT_EQ(x11::FreeSpareKeys(), free - 3);
    }
    EXPECT_EQ(LinesOnceThere(5).mid(1), (QStringList {U("Ż ż"), U("Ź ź"), U("Shift+Ą Ą"), U("Ż ż")}));
    // Once it has answered, the letters come off.
    EXPECT_TRUE(WaitUntil(Patience, [&] { return x11::FreeSpareKeys() == free; })) << x11::FreeSpareKeys();
}

// A program that answers no pings gives no sign of having handled its keys: nothing waits for one
// while the editor is held, and its letters stay on their keys while it runs.
TEST_F(KeysUnderX, LettersWaitForAProgramThatAnswersNoPings)
{
    ASSERT_TRUE(StartWindowWithoutPings());
    ASSERT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("a")));
    ASSERT_EQ(LinesOnceThere(1), QStringList {"A a"}) << window.Ending().toStdString();
    const int free = x11::FreeSpareKeys();
    ASSERT_GE(free, 4);
    {
        Stopped stopped(window.Id());
        QElapsedTimer timer;
        timer.start();
        // Each of these statements once held the editor for a second.
        for (const char *keys : {"ż", "ź", "+ą", "ł"})
            EXPECT_TRUE(KeySender().SendKeys(window.Id(), U(keys))) << keys;
        EXPECT_LT(timer.elapsed(), 4000);
        EXPECT_TRUE(KeysDone());
        LetTheEditorRun(3000);
    }
    EXPECT_EQ(LinesOnceThere(5).mid(1), (QStringList {U("Ż ż"), U("Ź ź"), U("Shift+Ą Ą"), U("Ł ł")}));
    LetTheEditorRun(500);
    EXPECT_EQ(x11::FreeSpareKeys(), free - 4);
    // Once the program has ended, they come off.
    ::kill(static_cast<pid_t>(window.Id()), SIGTERM);
    EXPECT_TRUE(WaitUntil(Patience, [&] { return x11::FreeSpareKeys() == free; })) << x11::FreeSpareKeys();
}

// A program that ends before it took its letters did not get them: that is reported, from the
// event loop, and the letters come off.
TEST_F(KeysUnderX, LettersOfAProgramThatEndedFirstAreReported)
{
    ASSERT_TRUE(StartWindow());
    ASSERT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("a")));
    ASSERT_EQ(LinesOnceThere(1), QStringList {"A a"}) << window.Ending().toStdString();
    const int free = x11::FreeSpareKeys();
    LostLetters lost;
    {
        Stopped stopped(window.Id());
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("żŻ+ź"), lost.Recorder()));
        EXPECT_TRUE(KeysDone());
        EXPECT_TRUE(lost.reports.empty());
        ::kill(static_cast<pid_t>(window.Id()), SIGKILL);
    }
    EXPECT_TRUE(WaitUntil(Patience, [&] { return !lost.reports.empty(); }));
    EXPECT_EQ(lost.reports, (std::vector<std::pair<LettersLost, QString>> {{LettersLost::ProgramGone, U("żŻź")}}));
    EXPECT_EQ(x11::FreeSpareKeys(), free);
}

// While a held-up program holds the spare keys, letters that find none free are not typed, and
// that is said (from the event loop); once the program has handled its keys, they are typed.
TEST_F(KeysUnderX, LettersThatFindNoFreeKeyAreNotTyped)
{
    ASSERT_TRUE(StartWindow());
    ASSERT_TRUE(KeySender().SendKeys(window.Id(), QStringLiteral("a")));
    ASSERT_EQ(LinesOnceThere(1), QStringList {"A a"}) << window.Ending().toStdString();
    const int free = x11::FreeSpareKeys();
    ASSERT_GE(free, 2);
    // Letters no keyboard map has, all but one of the free keys' worth.
    QString filler;
    QStringList fillerLines;
    for (int n = 0; n < free - 1; ++n) {
        const QString letter(QChar(char16_t(0x4e00 + n)));
        filler += letter;
        fillerLines << letter + u' ' + letter;
    }
    LostLetters lost;
    {
        Stopped stopped(window.Id());
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), filler, lost.Recorder()));
        EXPECT_TRUE(KeysDone());
        EXPECT_EQ(x11::FreeSpareKeys(), 1);
        EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("xżź"), lost.Recorder()));
        EXPECT_TRUE(KeysDone());
        EXPECT_TRUE(WaitUntil(Patience, [&] { return !lost.reports.empty(); }));
        EXPECT_EQ(lost.reports, (std::vector<std::pair<LettersLost, QString>> {{LettersLost::NoFreeKey, U("żź")}}));
        EXPECT_EQ(x11::FreeSpareKeys(), 1);
    }
    EXPECT_EQ(LinesOnceThere(free).mid(1), fillerLines);
    ASSERT_TRUE(WaitUntil(Patience, [&] { return x11::FreeSpareKeys() == free; })) << x11::FreeSpareKeys();
    EXPECT_TRUE(KeySender().SendKeys(window.Id(), U("żź"), lost.Recorder()));
    // Nothing of the keys that were not typed came before these.
    EXPECT_EQ(LinesOnceThere(free + 2).mid(free), (QStringList {U("Ż ż"), U("Ź ź")}));
    EXPECT_EQ(lost.reports.size(), 1u);
}

TEST_F(KeysUnderX, NothingIsSentToAProcessWithoutAWindow)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    OwnProcess windowless;
    ASSERT_TRUE(windowless.Start(sleep, {QStringLiteral("3")}, QProcessEnvironment::systemEnvironment()));
    LostLetters lost;
    EXPECT_TRUE(KeySender().SendKeys(windowless.Id(), U("abcż~"), lost.Recorder()));
    // The window is looked for while the program runs, and no longer: the keys are given up once
    // it has ended, without a word.
    EXPECT_TRUE(KeySender::KeysPending(windowless.Id()));
    EXPECT_TRUE(WaitUntil(Patience, [&] { return !KeySender::KeysPending(windowless.Id()); }));
    EXPECT_FALSE(x11::ProcessRuns(windowless.Id()));
    LetTheEditorRun(500);
    EXPECT_TRUE(lost.reports.empty());
}

} // namespace
