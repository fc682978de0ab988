#include "automation/MacroStartApplication.h"

#include "automation/MacroLanguage.h"
#include "core/SharedState.h"
#include "platform/KeySender.h"
#include "editor/OrvEditor.h"
#include "platform/ProgramStarter.h"
#include "platform/XKeyboard.h"

#include "TestSupport.h"
#include "XDisplayTests.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

using namespace orv;
using orvtest::U;

namespace {

struct StartRequest
{
    QString program;
    QStringList arguments;
    QString folder;
};

// Records what would be started; answers with a made-up process id, or with a failed start.
class RecordingStarter final : public ProgramStarter
{
public:
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &folder) override
    {
        starts.push_back({program, arguments, folder});
        return fails ? std::nullopt : std::optional<qint64>(4711);
    }

    std::vector<StartRequest> starts;
    bool fails = false;
};

// Starts for real and keeps the process ids.
class WatchedStarter : public ProgramStarter
{
public:
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &folder) override
    {
        const std::optional<qint64> id = ProgramStarter::StartDetached(program, arguments, folder);
        if (id)
            ids.push_back(*id);
        return id;
    }

    // Whether the program has ended: gone, or a zombie nobody reaped yet.
    static bool Ended(qint64 id)
    {
        QFile status(QStringLiteral("/proc/%1/stat").arg(id));
        if (!status.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = status.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    }

    std::vector<qint64> ids;
};

class RecordingKeys final : public KeySender
{
public:
    void ShowWindowOf(qint64 processId, WindowStyle style) override
    {
        shown.push_back({processId, style});
        order << QStringLiteral("style");
    }

    // Keeps the report for letters lost later.
    bool SendKeys(qint64 processId, const QString &keys, const LettersNotDelivered &notDelivered) override
    {
        sent.push_back({processId, keys});
        order << QStringLiteral("keys");
        lostLater = notDelivered;
        return true;
    }

    LettersNotDelivered lostLater;
    std::vector<std::pair<qint64, WindowStyle>> shown;
    std::vector<std::pair<qint64, QString>> sent;
    QStringList order;
};

class MacroStartApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Macro().Reset();
        Port<ProgramStarter>::Install(&starter);
        Port<KeySender>::Install(&keys);
    }

    void TearDown() override
    {
        Port<ProgramStarter>::Install(nullptr);
        Port<KeySender>::Install(nullptr);
    }

    // The titles of the message boxes shown, in order.
    static QStringList MessageTitles()
    {
        QStringList titles;
        for (const orvtest::ScriptedPrompts::Call &call : orvtest::Prompts().Calls())
            titles << call.title;
        return titles;
    }

    RecordingStarter starter;
    RecordingKeys keys;
};

const char *const StyleMessage = "Błędna wartość parametru STYLE !";
const char *const NameMessage = "Instrukcja {RunApplication} wymaga podania nazwy programu!";

TEST_F(MacroStartApplicationTest, NameIsTheProgramAndParameterItsArguments)
{
    struct Case
    {
        const char *statement;
        const char *program;
        QStringList arguments;
    };
    Macro().MacroVariables[0] = {QStringLiteral("doc"), U("\"/home/jan/Moje strony/Zażółć.html\""), 0};
    Macro().MacroVariables[1] = {QStringLiteral("bare"), QStringLiteral("/home/jan/Moje strony/a.html"), 0};
    const Case cases[] = {
        {R"({startapp Name="notepad"})", "notepad", {}},
        {R"({startapplication Name="gedit" Parameter="-s  plik.html"})", "gedit", {"-s", "plik.html"}},
        // A quoted path with blanks is one argument; an unquoted one is split at its blanks.
        {R"({startapp Name="gedit" Parameter="%%doc"})", "gedit", {U("/home/jan/Moje strony/Zażółć.html")}},
        {R"({startapp Name="gedit" Parameter="%%bare"})", "gedit", {"/home/jan/Moje", "strony/a.html"}},
        // Shell syntax is text: no shell ever reads it.
        {R"({startapp Name="echo" Parameter="a;rm -rf x $(id) | wc && `id` >out"})", "echo",
         {"a;rm", "-rf", "x", "$(id)", "|", "wc", "&&", "`id`", ">out"}},
        // The program's name is never split, whatever blanks it holds.
        {R"({startapp Name="/opt/Mój edytor/uruchom" Parameter="a b"})", "/opt/Mój edytor/uruchom", {"a", "b"}},
        {R"({startapp Name="my program"})", "my program", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        starter.starts.clear();
        DoMacroStartApplication(U(c.statement));
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, U(c.program));
        EXPECT_EQ(starter.starts[0].arguments, c.arguments);
        EXPECT_FALSE(Macro().MacroError);
    }
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_TRUE(keys.sent.empty());
}

TEST_F(MacroStartApplicationTest, StylesAreCheckedAndGoToTheStartedWindow)
{
    struct Case
    {
        const char *style;
        bool started;
        WindowStyle windowStyle;
        QStringList messages;
    };
    const Case cases[] = {
        {"", true, WindowStyle::NormalWithFocus, {}},
        {"0", true, WindowStyle::Hidden, {}},
        {"1", true, WindowStyle::NormalWithFocus, {}},
        {"2", true, WindowStyle::MinimisedWithFocus, {}},
        {"3", true, WindowStyle::Maximised, {}},
        {"4", true, WindowStyle::NormalWithoutFocus, {}},
        {"5", true, WindowStyle::AsItIs, {}},
        {"6", true, WindowStyle::MinimisedWithoutFocus, {}},
        {"6.5", true, WindowStyle::MinimisedWithoutFocus, {}}, // rounds to the even 6
        {"abc", true, WindowStyle::Hidden, {}},                // reads as 0
        {"9", true, WindowStyle::NormalWithFocus, {U(StyleMessage)}},
        {"6.6", true, WindowStyle::NormalWithFocus, {U(StyleMessage)}},
        {"255", true, WindowStyle::NormalWithFocus, {U(StyleMessage)}},
        // Beyond a byte the statement is abandoned without a word, and the run goes on.
        {"256", false, WindowStyle::AsItIs, {}},
        {"300", false, WindowStyle::AsItIs, {}},
        {"-1", false, WindowStyle::AsItIs, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        starter.starts.clear();
        keys.shown.clear();
        orvtest::Prompts().Reset();
        const QString statement = c.style[0] == '\0'
                                      ? QStringLiteral(R"({startapp Name="notepad"})")
                                      : QStringLiteral(R"({startapp Name="notepad" Style="%1"})").arg(U(c.style));
        DoMacroStartApplication(statement);
        EXPECT_EQ(starter.starts.size(), c.started ? 1u : 0u);
        if (c.started) {
            ASSERT_EQ(keys.shown.size(), 1u);
            EXPECT_EQ(keys.shown[0].first, 4711);
            EXPECT_EQ(keys.shown[0].second, c.windowStyle);
        } else {
            EXPECT_TRUE(keys.shown.empty());
        }
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        EXPECT_FALSE(Macro().MacroError);
    }
}

TEST_F(MacroStartApplicationTest, StyleMessageHasTheStatementsTitle)
{
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="notepad" Style="9"})"));
    EXPECT_EQ(MessageTitles(), QStringList {U("Błąd makro!! {RunApplication}")});
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().style, 0);
    EXPECT_EQ(starter.starts.size(), 1u);
}

TEST_F(MacroStartApplicationTest, FailuresThatStopTheRun)
{
    struct Case
    {
        const char *statement;
        bool startFails;
        bool triedToStart;
        QStringList messages;
    };
    const Case cases[] = {
        {R"({startapp Parameter="plik.html" Style="300"})", false, false, {U(NameMessage)}},
        {R"({startapp Name=""})", false, false, {U(NameMessage)}},
        {R"({startapp Name="notepad" Style="9"})", true, true, {U(StyleMessage), U("Błąd wywołania programu !")}},
        {R"({startapp Name="notepad" SendKeys="abc"})", true, true, {U("Błąd wywołania programu !")}},
        // A reference to a missing variable has stopped the run: nothing is started without it.
        {R"({startapp Name="notepad" Parameter="%%brak"})", false, false, {U("Zmienna [BRAK] nie istnieje!")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        Macro().Reset();
        orvtest::Prompts().Reset();
        starter.starts.clear();
        starter.fails = c.startFails;
        DoMacroStartApplication(U(c.statement));
        EXPECT_EQ(starter.starts.size(), c.triedToStart ? 1u : 0u);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        EXPECT_TRUE(Macro().MacroError);
    }
    EXPECT_TRUE(keys.sent.empty());
}

TEST_F(MacroStartApplicationTest, KeysGoToTheStartedProgram)
{
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="notepad" Style="6" SendKeys="^a+b~"})"));
    ASSERT_EQ(keys.sent.size(), 1u);
    EXPECT_EQ(keys.sent[0].first, 4711);
    EXPECT_EQ(keys.sent[0].second, QStringLiteral("^a+b~"));
    // The state is asked for first (the key sender applies it from the event loop, after the keys).
    EXPECT_EQ(keys.order, QStringList({"style", "keys"}));
    EXPECT_FALSE(Macro().MacroError);
}

// Keys that did not reach the program are said when the key sender reports them, from the event
// loop, whether no key was free for their letters, the program went before it took them, a dialog
// of the editor stayed open or the program's window was not active; none stops the run, which may
// have ended by then.
TEST_F(MacroStartApplicationTest, LettersThatDidNotReachTheProgramAreSaid)
{
    struct Case
    {
        const char *program;
        LettersLost why;
        const char *letters;
        const char *message;
    };
    const Case cases[] = {
        {"gedit", LettersLost::NoFreeKey, "żź",
         "Klawisze SendKeys nie zostały wpisane do programu „gedit”: nie ma wolnego klawisza dla liter „żź” "
         "(zajmują je programy, które nie odebrały jeszcze swoich liter)."},
        {"/usr/bin/xterm", LettersLost::ProgramGone, "ą",
         "Litery „ą” z SendKeys nie dotarły do programu „/usr/bin/xterm”: program zamknął okno, zanim je odebrał."},
        {"gedit", LettersLost::EditorBusy, "xżźą~",
         "Klawisze „xżźą~” z SendKeys nie zostały wpisane do programu „gedit”: przez cały czas oczekiwania było "
         "otwarte okno dialogowe edytora."},
        {"gedit", LettersLost::FocusLost, "źą~",
         "Klawisze „źą~” z SendKeys nie zostały wpisane do programu „gedit”: okno programu nie było aktywne "
         "(aktywne stało się inne okno, np. okno edytora)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        orvtest::Prompts().Reset();
        keys.lostLater = {};
        DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1" SendKeys="xżźą~"})").arg(U(c.program)));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
        ASSERT_TRUE(keys.lostLater);
        keys.lostLater(c.why, U(c.letters));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {U(c.message)});
        EXPECT_EQ(MessageTitles(), QStringList {U("Błąd makro!! {RunApplication}")});
        EXPECT_FALSE(Macro().MacroError);
    }
}

TEST_F(MacroStartApplicationTest, ProgramRunsInTheProgramsCurrentFolder)
{
    const orvtest::TempFolder folder;
    SetCurrentFolder(folder.Path());
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="notepad"})"));
    SetCurrentFolder(folder.Path() + QStringLiteral("gone/"));
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="notepad"})"));
    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[0].folder, folder.Path());
    // A current folder that no longer exists leaves the program in the editor's own folder.
    EXPECT_EQ(starter.starts[1].folder, QString());
}

TEST_F(MacroStartApplicationTest, SystemStarterRunsNoShell)
{
    WatchedStarter system;
    Port<ProgramStarter>::Install(&system);
    const orvtest::TempFolder folder;
    const QString trueProgram = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(trueProgram.isEmpty());
    // Each of these would create its file if a shell read the command line.
    const QString made = folder.Path() + QStringLiteral("made");
    const QString parameter = QStringLiteral("a;touch ") + made + QStringLiteral("1 $(touch ") + made
                              + QStringLiteral("2) |touch ") + made + QStringLiteral("3 &&touch ") + made
                              + QStringLiteral("4 `touch ") + made + QStringLiteral("5`");
    const QString statement = QStringLiteral(R"({startapp Name="%1" Parameter="%2"})").arg(trueProgram, parameter);
    DoMacroStartApplication(statement);
    EXPECT_FALSE(Macro().MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    ASSERT_EQ(system.ids.size(), 1u);
    // Wait until the program has ended (gone, or a zombie nobody reaped yet), and with it
    // anything it could have started.
    const auto ended = [&] { return WatchedStarter::Ended(system.ids[0]); };
    const QDeadlineTimer deadline(30000);
    while (!ended() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(ended());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(QFileInfo::exists(made + QString::number(n))) << n;
}

TEST_F(MacroStartApplicationTest, SystemStarterTakesANameWithBlanksAsOneProgram)
{
    WatchedStarter system;
    Port<ProgramStarter>::Install(&system);
    const orvtest::TempFolder folder;
    const QString program = folder.Path() + U("Mój program");
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("true")), program));
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1"})").arg(program));
    EXPECT_FALSE(Macro().MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(system.ids.size(), 1u);
}

TEST_F(MacroStartApplicationTest, SystemStarterReportsAProgramThatCannotStart)
{
    WatchedStarter system;
    Port<ProgramStarter>::Install(&system);
    const orvtest::TempFolder folder;
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1" SendKeys="a"})").arg(folder.Path() + "brak-programu"));
    EXPECT_TRUE(Macro().MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {U("Błąd wywołania programu !")});
    EXPECT_EQ(MessageTitles(), QStringList {U("Błąd makro!! {RunApplication}")});
    EXPECT_TRUE(system.ids.empty());
    EXPECT_TRUE(keys.sent.empty());
}


// {startapp} with each Style against a window of ours on a real X display with openbox as the
// window manager (XDisplayTests.h: run under xvfb-run by ctest, left out of the plain run). The
// window's state is read back as a window manager and a pager see it, through xprop and
// xwininfo. Programs start, show their windows and take the focus when the machine lets them,
// which on a busy machine takes seconds: the tests wait for what they expect, and never read a
// state at a fixed moment as the final one.

using orvtest::OwnProcess;
using orvtest::WaitUntil;

// How long the tests wait for what a busy machine delays: far longer than it ever takes.
constexpr int Patience = 30000;

// How long a state must last to be the one the window was put in: a state it passes through on
// its way (made but not mapped yet, mapped but not given the focus yet) lasts a moment.
constexpr int SettleMs = 1000;

// Starts for real and stops the programs that still run afterwards.
class StartedPrograms : public WatchedStarter
{
public:
    ~StartedPrograms() override
    {
        for (const qint64 id : ids)
            StopProcess(id);
    }

    // Stops a program by its process id, waits until it has ended, and forgets the id: it may
    // soon belong to another process.
    void Stop(qint64 id)
    {
        StopProcess(id);
        std::erase(ids, id);
    }

private:
    static void StopProcess(qint64 id)
    {
        if (Ended(id))
            return;
        ::kill(static_cast<pid_t>(id), SIGTERM);
        if (!WaitUntil(Patience, [id] { return Ended(id); }))
            ::kill(static_cast<pid_t>(id), SIGKILL);
    }
};

// Starts each program three seconds late, as a large program starting or a busy machine shows
// its window late: a shell waits, then becomes the program, under its own process id.
class LateStarter final : public StartedPrograms
{
public:
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &folder) override
    {
        const QStringList shell {QStringLiteral("-c"), QStringLiteral(R"(sleep 3 && exec "$0" "$@")"), program};
        return StartedPrograms::StartDetached(QStringLiteral("/bin/sh"), shell + arguments, folder);
    }
};

// Holds each program back until the test opens the gate (orvtest::HeldUntilGateOpens).
class GatedStarter final : public StartedPrograms
{
public:
    explicit GatedStarter(const QString &gate) : m_gate(gate) {}

    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &folder) override
    {
        const orvtest::HeldUntilGateOpens held(m_gate, program, arguments);
        return StartedPrograms::StartDetached(held.shell, held.arguments, folder);
    }

private:
    QString m_gate;
};

// The lines a test window wrote to its file.
QStringList LinesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// What a tool prints, "" when it cannot be run.
QString Output(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(Patience))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The state of a window as the window manager keeps it.
struct WindowState
{
    bool mapped = false;
    bool iconic = false;
    bool maximised = false;
    bool active = false;

    bool operator==(const WindowState &) const = default;
};

void PrintTo(const WindowState &state, std::ostream *out)
{
    *out << (state.mapped ? "mapped" : "unmapped") << (state.iconic ? ", iconic" : "")
         << (state.maximised ? ", maximised" : "") << (state.active ? ", active" : "");
}

// The top-level window of our test window program that belongs to the process, 0 when there is
// none (yet), mapped or not.
qulonglong WindowOfProcess(qint64 processId)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*(0x[0-9a-f]+) "Okno klawiszy")"),
                                         QRegularExpression::MultilineOption);
    const QString tree = Output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    for (auto match = line.globalMatch(tree); match.hasNext();) {
        const QString id = match.next().captured(1);
        const QString pid = Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")});
        if (pid.trimmed() == QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(processId))
            return id.toULongLong(nullptr, 16);
    }
    return 0;
}

qulonglong ActiveWindow()
{
    const QString text = Output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    static const QRegularExpression id(QStringLiteral("# (0x[0-9a-f]+)"));
    const QRegularExpressionMatch match = id.match(text);
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

QString WindowId(qulonglong window)
{
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

WindowState StateOf(qulonglong window)
{
    const QString id = WindowId(window);
    const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QString properties
        = Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE")});
    WindowState state;
    state.mapped = info.contains(QStringLiteral("Map State: IsViewable"));
    state.iconic = properties.contains(QStringLiteral("window state: Iconic"))
                   && properties.contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    state.maximised = properties.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
                      && properties.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    state.active = ActiveWindow() == window;
    return state;
}

// What the tools say of the windows and of the focus, for a failure's message.
std::string Described(std::initializer_list<qulonglong> windows)
{
    static const QRegularExpression mapState(QStringLiteral("Map State: \\w+"));
    QStringList lines;
    for (const qulonglong window : windows) {
        const QString id = WindowId(window);
        const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const QString properties
            = Output(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE")});
        lines << QStringLiteral("%1: %2; %3")
                     .arg(id, info.isEmpty() ? QStringLiteral("no answer") : mapState.match(info).captured(),
                          properties.simplified());
    }
    lines << Output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}).simplified();
    return lines.join(u'\n').toStdString();
}

class StartedWindowUnderX : public ::testing::Test
{
protected:
    // With openbox as the window manager, or with none (then none may run on the display).
    explicit StartedWindowUnderX(bool withWindowManager = true) : withWindowManager(withWindowManager) {}

    // A Style and what it makes of the started program's window.
    struct Case
    {
        int style;
        WindowState state;     // of the started program's window
        bool editorKeepsFocus; // the focus is on the editor's window afterwards
    };

    void SetUp() override
    {
        Macro().Reset();
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            X_TEST_UNAVAILABLE("skipped: no X display (DISPLAY is not set)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            X_TEST_UNAVAILABLE("skipped: xprop and xwininfo (x11-utils) are not installed");
        if (!withWindowManager) {
            if (WindowManagerActivates())
                X_TEST_UNAVAILABLE("a window manager runs on this X display");
        } else if (const QString why = orvtest::StartOpenbox(windowManager, folder.Path()); !why.isEmpty()) {
            X_TEST_UNAVAILABLE(why.toStdString());
        }
        Port<ProgramStarter>::Install(&programs);
    }

    void TearDown() override { Port<ProgramStarter>::Install(nullptr); }

    // The test window programs run on the display, not offscreen as this test does.
    static QProcessEnvironment WindowEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Starts a window of ours that has the focus when a program starts, as the editor would;
    // its window once it is active, 0 when it does not become active.
    qulonglong StartEditor()
    {
        if (!editor.Start(QStringLiteral(ORV_KEY_WINDOW), {folder.File(QStringLiteral("editor.txt"))},
                          WindowEnvironment()))
            return 0;
        qulonglong window = 0;
        const bool active = WaitUntil(Patience, [&] {
            window = WindowOfProcess(editor.Id());
            return window != 0 && StateOf(window).active;
        });
        return active ? window : 0;
    }

    // Starts our window program with {startapp} in the case's Style, through `starter`, while the
    // editor's window has the focus; then its window must come into the case's state and stay
    // there. The program is stopped afterwards.
    void StartInStyle(const Case &c, qulonglong editorWindow, StartedPrograms &starter)
    {
        ASSERT_TRUE(WaitUntil(Patience, [&] { return ActiveWindow() == editorWindow; }))
            << Described({editorWindow});
        const orvtest::EnvGuard onTheDisplay("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1" Parameter="%2" Style="%3"})")
                                    .arg(QStringLiteral(ORV_KEY_WINDOW), folder.File(QStringLiteral("keys.txt")))
                                    .arg(c.style));
        EXPECT_FALSE(Macro().MacroError);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
        ASSERT_FALSE(starter.ids.empty());
        const qint64 id = starter.ids.back();
        qulonglong window = 0;
        ASSERT_TRUE(WaitUntil(Patience, [&] { return (window = WindowOfProcess(id)) != 0; }));
        const auto inState = [&] {
            return StateOf(window) == c.state && (ActiveWindow() == editorWindow) == c.editorKeepsFocus;
        };
        EXPECT_TRUE(WaitUntil(Patience, inState)) << Described({window, editorWindow});
        WaitUntil(SettleMs, [] { return false; });
        EXPECT_TRUE(inState()) << Described({window, editorWindow});
        starter.Stop(id);
    }

    const bool withWindowManager;
    orvtest::TempFolder folder;
    OwnProcess windowManager;
    StartedPrograms programs;
    OwnProcess editor;
};

TEST_F(StartedWindowUnderX, EachStyleIsAppliedToTheStartedWindow)
{
    const qulonglong editorWindow = StartEditor();
    ASSERT_NE(editorWindow, 0u) << editor.Ending().toStdString();
    const Case cases[] = {
        {0, {false, false, false, false}, true},
        {1, {true, false, false, true}, false},
        // X gives no focus to an iconified window: openbox hands it back to the editor.
        {2, {false, true, false, false}, true},
        {3, {true, false, true, true}, false},
        {4, {true, false, false, false}, true},
        {5, {true, false, false, true}, false}, // as it came: openbox gives a new window the focus
        {6, {false, true, false, false}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        StartInStyle(c, editorWindow, programs);
    }
}

// A program that shows its window seconds after its start gets its state all the same, and the
// focus goes back to the window that had it when the program was started.
TEST_F(StartedWindowUnderX, AWindowThatComesLateIsShownInItsStyle)
{
    const qulonglong editorWindow = StartEditor();
    ASSERT_NE(editorWindow, 0u) << editor.Ending().toStdString();
    LateStarter late;
    Port<ProgramStarter>::Install(&late);
    StartInStyle({6, {false, true, false, false}, true}, editorWindow, late);
}

// Keys and a state for a program whose window comes late: the statement does not wait for it, and
// the editor's events are handled meanwhile (the program is let go from a timer of the editor's).
// Once the window is there it takes the keys, and only then the state: minimised, it could not
// take them.
TEST_F(StartedWindowUnderX, AWindowThatComesLateTakesItsKeysThenItsStyle)
{
    const qulonglong editorWindow = StartEditor();
    ASSERT_NE(editorWindow, 0u) << editor.Ending().toStdString();
    const QString gate = folder.File(QStringLiteral("gate"));
    GatedStarter gated(gate);
    Port<ProgramStarter>::Install(&gated);
    ASSERT_TRUE(WaitUntil(Patience, [&] { return ActiveWindow() == editorWindow; })) << Described({editorWindow});
    const QString keysFile = folder.File(QStringLiteral("keys.txt"));
    {
        const orvtest::EnvGuard onTheDisplay("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        // SendKeys first: a parameter's name is looked for anywhere in the statement, paths too.
        DoMacroStartApplication(QStringLiteral(R"({startapp SendKeys="ab~" Name="%1" Parameter="%2" Style="6"})")
                                    .arg(QStringLiteral(ORV_KEY_WINDOW), keysFile));
    }
    EXPECT_FALSE(Macro().MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    ASSERT_EQ(gated.ids.size(), 1u);
    const qint64 id = gated.ids[0];
    int ticks = 0;
    QTimer editorTimer;
    editorTimer.setInterval(20);
    QObject::connect(&editorTimer, &QTimer::timeout, [&] {
        if (++ticks == 5) {
            EXPECT_TRUE(orvtest::OpenGate(gate));
        }
    });
    editorTimer.start();
    EXPECT_TRUE(WaitUntil(Patience, [&] { return LinesOf(keysFile).size() >= 3; }));
    EXPECT_EQ(LinesOf(keysFile), (QStringList {"A a", "B b", "Return"}));
    EXPECT_GE(ticks, 5);
    qulonglong window = 0;
    ASSERT_TRUE(WaitUntil(Patience, [&] { return (window = WindowOfProcess(id)) != 0; }));
    const auto inState = [&] {
        return StateOf(window) == WindowState {false, true, false, false} && ActiveWindow() == editorWindow;
    };
    EXPECT_TRUE(WaitUntil(Patience, inState)) << Described({window, editorWindow});
    WaitUntil(SettleMs, [] { return false; });
    EXPECT_TRUE(inState()) << Described({window, editorWindow});
    // Nothing went to the editor's window.
    EXPECT_EQ(LinesOf(folder.File(QStringLiteral("editor.txt"))), QStringList());
    gated.Stop(id);
}

TEST_F(StartedWindowUnderX, NothingHappensWhenNoWindowComes)
{
    const qulonglong editorWindow = StartEditor();
    ASSERT_NE(editorWindow, 0u) << editor.Ending().toStdString();
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QElapsedTimer timer;
    timer.start();
    DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1" Parameter="4" Style="6"})").arg(sleep));
    // The statement does not wait for the window, which this program never shows in its 4 seconds.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(Macro().MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    ASSERT_EQ(programs.ids.size(), 1u);
    // The window is looked for while the program runs: once it has ended, the next look is the
    // last one, and the editor's window must be as it was.
    const qint64 id = programs.ids[0];
    ASSERT_TRUE(WaitUntil(Patience, [&] { return WatchedStarter::Ended(id); }));
    WaitUntil(SettleMs, [] { return false; });
    QCoreApplication::processEvents();
    EXPECT_EQ(StateOf(editorWindow), (WindowState {true, false, false, true})) << Described({editorWindow});
}


// The keys of {startapp} never reach the editor. Here this test's own process is the editor, on
// the display (the ctest entry runs these tests on xcb, as the program runs): a document in a
// window that has the focus, and an insert menu whose items put text into the document by their
// letters, as the editor's Wstaw menu does. An open menu holds the keyboard whatever window has
// the focus, and a dialog is where the user works: the keys wait until neither holds it.
class KeysPastTheEditorUnderX : public StartedWindowUnderX
{
protected:
    explicit KeysPastTheEditorUnderX(bool withWindowManager = true) : StartedWindowUnderX(withWindowManager) {}

    void SetUp() override
    {
        StartedWindowUnderX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            X_TEST_UNAVAILABLE("skipped: the test's own windows are not on the display (QT_QPA_PLATFORM=xcb)");
        auto *layout = new QVBoxLayout(&editorWindow);
        document = new OrvEditor(&editorWindow);
        layout->addWidget(document);
        document->SetText(QStringLiteral("<P>Tekst</P>"));
        insertMenu = new QMenu(QStringLiteral("Wstaw"), &editorWindow);
        QObject::connect(insertMenu->addAction(U("Wstaw &godzinę")), &QAction::triggered,
                         [this] { document->SetSelText(QStringLiteral("12:00")); });
        QObject::connect(insertMenu->addAction(QStringLiteral("&Linie")), &QAction::triggered,
                         [this] { document->SetSelText(QStringLiteral("<HR>")); });
        editorWindow.resize(400, 300);
        editorWindow.show();
        editorWindow.activateWindow();
        document->SetFocus();
        ASSERT_TRUE(WaitUntil(Patience, [&] { return Active() == editorWindow.winId(); }))
            << Described({editorWindow.winId()});
    }

    // The active window: the window manager's, or without one the window with the focus.
    qulonglong Active() const { return withWindowManager ? ActiveWindow() : x11::ActiveWindow(); }

    // Starts our window program, held back until `gate` opens, with the keys; its process id.
    qint64 StartWithKeys(GatedStarter &gated, const QString &keysFile)
    {
        Port<ProgramStarter>::Install(&gated);
        const orvtest::EnvGuard onTheDisplay("QT_QPA_PLATFORM", QStringLiteral("xcb"));
        DoMacroStartApplication(QStringLiteral(R"({startapp SendKeys="%1" Name="%2" Parameter="%3"})")
                                    .arg(Keys, QStringLiteral(ORV_KEY_WINDOW), keysFile));
        EXPECT_FALSE(Macro().MacroError);
        return gated.ids.empty() ? 0 : gated.ids.back();
    }

    // What our window program typed, the keys written back in the notation: "Return" is "~".
    static QString TypedText(const QString &keysFile)
    {
        QString text;
        for (const QString &line : LinesOf(keysFile))
            text += line == QStringLiteral("Return") ? QStringLiteral("~") : line.mid(line.indexOf(u' ') + 1);
        return text;
    }

    // The keys have gone whole, or the macro has said they were not typed.
    bool KeysDone(const QString &keysFile)
    {
        return WaitUntil(Patience,
                         [&] { return TypedText(keysFile) == Keys || !orvtest::Prompts().Messages().isEmpty(); });
    }

    // Opens a menu or a dialog of the editor as the user may while the keys go (KeyTypingHooks): in
    // the wait for the display right before them, from its event loop (posted before it), or
    // right before a key, at once.
    class Opener final : public KeyTypingHooks
    {
    public:
        Opener(std::function<bool()> open, bool inDisplayWait, int beforeKey)
            : m_open(std::move(open)), m_inDisplayWait(inDisplayWait), m_beforeKey(beforeKey)
        {
        }

        void BeforeDisplayWaitForKeys() override
        {
            ++displayWaits;
            if (m_inDisplayWait && displayWaits == 1)
                QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { Open(); }, Qt::QueuedConnection);
        }

        void BeforeKey() override
        {
            if (++keys == m_beforeKey)
                Open();
        }

        int displayWaits = 0;
        int keys = 0;   // asked for, a key held back asked for again
        int opened = 0; // and then open, taking the keyboard in the editor

    private:
        void Open() { opened += m_open() ? 1 : 0; }

        std::function<bool()> m_open;
        bool m_inDisplayWait;
        int m_beforeKey;
    };

    // A menu or dialog opened as the keys go holds them back: a menu is closed, as a click into
    // another window would close it, and the program gets the keys whole; a dialog is waited for
    // (never closed), and when it stays open the keys held back are said not typed. The editor
    // gets none.
    void AMenuOrDialogOpenedAsTheKeysGoHoldsThemBack()
    {
        const QString heldBack = U("łć gęślą jaźń~ŻÓŁW"); // from the fifth key on
        struct Case
        {
            const char *when;
            bool dialog;
            bool inDisplayWait;
            int beforeKey; // 0 for none
            QString typed;
            QStringList messages;
            bool closedInTime = false; // the dialog, by the user, a second after it opened
        };
        const Case cases[] = {
            {"a menu in the wait for the display", false, true, 0, Keys, {}},
            {"a menu between two keys", false, false, 5, Keys, {}},
            {"a menu before a chord", false, false, 18, Keys, {}},
            {"a dialog between two keys", true, false, 5, U("Zażó"),
             {U("Klawisze „%1” z SendKeys nie zostały wpisane do programu „%2”: przez cały czas oczekiwania było "
                "otwarte okno dialogowe edytora.")
                  .arg(heldBack, QStringLiteral(ORV_KEY_WINDOW))}},
            {"a dialog between two keys, closed in time", true, false, 5, Keys, {}, true},
        };
        int n = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.when);
            orvtest::Prompts().Reset();
            const QString gate = folder.File(QStringLiteral("gate%1").arg(n));
            const QString keysFile = folder.File(QStringLiteral("keys%1.txt").arg(n++));
            QDialog dialog(&editorWindow);
            dialog.setModal(true);
            const QPoint menuAt = editorWindow.mapToGlobal(QPoint(20, 20));
            Opener opener(
                [&] {
                    if (c.dialog) {
                        dialog.show();
                        if (c.closedInTime)
                            QTimer::singleShot(1000, &dialog, &QDialog::reject);
                        return QApplication::activeModalWidget() == &dialog;
                    }
                    insertMenu->popup(menuAt);
                    return QApplication::activePopupWidget() == insertMenu;
                },
                c.inDisplayWait, c.beforeKey);
            Port<KeyTypingHooks>::Install(&opener);
            GatedStarter gated(gate);
            const qint64 id = StartWithKeys(gated, keysFile);
            ASSERT_NE(id, 0);
            ASSERT_TRUE(orvtest::OpenGate(gate));
            EXPECT_TRUE(KeysDone(keysFile));
            WaitUntil(SettleMs, [] { return false; });
            Port<KeyTypingHooks>::Install(nullptr);
            EXPECT_EQ(opener.opened, 1);
            // Held back once: the keys left went after another wait for the display. (A window
            // manager may close the menu itself while the display catches up, before the editor
            // is asked again; the keys then go at once.)
            if (!c.dialog) {
                EXPECT_GE(opener.displayWaits, 1);
                EXPECT_LE(opener.displayWaits, 2);
            }
            EXPECT_EQ(TypedText(keysFile), c.typed);
            EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
            EXPECT_EQ(document->Text(), Text);
            EXPECT_FALSE(insertMenu->isVisible());
            EXPECT_EQ(dialog.isVisible(), c.dialog && !c.closedInTime);
            insertMenu->close();
            dialog.reject();
            document->SetText(Text);
            gated.Stop(id);
        }
    }

    // Types the keys as the user does, into whatever window has the focus (none when no window
    // has it).
    void TypeAsTheUser(const QString &keys) const
    {
        x11::TypeIntoFocusedWindow(x11::ActiveWindow(), QCoreApplication::applicationPid(), KeyStepsOf(keys),
                                   [] { return true; }, {});
    }

    // A dialog of the editor stays open until the keys are given up, and the macro says so: the
    // user is still in his dialog, so the Return he gives the message box closes it, and what he
    // types then goes to the dialog. The word he was typing on as the box came (its Space within
    // a moment of its showing) does not close it unread, and as the box goes the focus goes back
    // to his dialog, with a window manager and without one. The program's window, there all the
    // while, is never given the focus and gets none of it. Said without a box (the scripted
    // prompts), the message leaves nothing else that could move the focus.
    void GivenUpKeysLeaveTheFocusWithTheUser()
    {
        const QString untyped
            = U("Klawisze „%1” z SendKeys nie zostały wpisane do programu „%2”: przez cały czas oczekiwania było "
                "otwarte okno dialogowe edytora.")
                  .arg(Keys, QStringLiteral(ORV_KEY_WINDOW));
        for (const bool messageBox : {true, false}) {
            SCOPED_TRACE(messageBox ? "in a message box" : "said without a box");
            orvtest::Prompts().Reset();
            if (messageBox)
                SetPromptService(nullptr);
            else
                SetPromptService(&orvtest::Prompts());
            QDialog dialog(&editorWindow);
            auto *field = new QLineEdit(&dialog);
            dialog.setModal(true);
            dialog.show();
            ASSERT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
                << Described({dialog.winId(), editorWindow.winId()});
            const QString gate = folder.File(QStringLiteral("gate-%1").arg(messageBox));
            const QString keysFile = folder.File(QStringLiteral("keys-%1.txt").arg(messageBox));
            GatedStarter gated(gate);
            const qint64 id = StartWithKeys(gated, keysFile);
            ASSERT_NE(id, 0);
            // The user answers the message box once it has been there a while, from the event loop
            // (the box holds it while it is open). Should his Return go elsewhere, the box is
            // closed here and the test goes on.
            QString shown;
            bool typedOn = false;
            bool wordClosedTheBox = false;
            bool answered = false;
            bool returnClosedTheBox = false;
            QDeadlineTimer shownFor;
            QTimer user;
            user.setInterval(20);
            QObject::connect(&user, &QTimer::timeout, [&] {
                const QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box == nullptr || answered)
                    return;
                if (shown.isEmpty()) {
                    shown = box->text();
                    shownFor.setRemainingTime(SettleMs);
                    return;
                }
                // The end of the word he was typing as the box came, once it has the focus.
                if (!typedOn) {
                    if (x11::FocusOf(box->winId()) != x11::Focus::OnWindow && !shownFor.hasExpired())
                        return;
                    typedOn = true;
                    TypeAsTheUser(QStringLiteral("ab "));
                    wordClosedTheBox = WaitUntil(300, [&] { return box == nullptr || !box->isVisible(); });
                    return;
                }
                if (!shownFor.hasExpired())
                    return;
                answered = true;
                TypeAsTheUser(QStringLiteral("~"));
                returnClosedTheBox = WaitUntil(SettleMs, [&] { return box == nullptr || !box->isVisible(); });
                if (!returnClosedTheBox && box != nullptr)
                    box->reject();
            });
            user.start();
            ASSERT_TRUE(orvtest::OpenGate(gate));
            qulonglong window = 0;
            ASSERT_TRUE(WaitUntil(Patience, [&] { return (window = x11::WindowOfProcess(id)) != 0; }));
            // A window manager may give the new window the focus as it comes: the user goes back to
            // his dialog, as he would by clicking it.
            WaitUntil(SettleMs, [] { return false; });
            if (Active() != dialog.winId()) {
                EXPECT_TRUE(x11::BringToFront(dialog.winId()));
                EXPECT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
                    << Described({window, dialog.winId()});
            }
            EXPECT_TRUE(WaitUntil(Patience, [&] {
                return messageBox ? answered && QApplication::activeModalWidget() == &dialog
                                  : !orvtest::Prompts().Messages().isEmpty();
            }));
            user.stop();
            if (messageBox) {
                EXPECT_EQ(shown, untyped);
                EXPECT_TRUE(typedOn);
                EXPECT_FALSE(wordClosedTheBox);
                EXPECT_TRUE(returnClosedTheBox) << Described({window, dialog.winId()});
            } else {
                EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {untyped});
            }
            // The focus is where the user is, the message box gone.
            WaitUntil(SettleMs, [] { return false; });
            EXPECT_EQ(Active(), dialog.winId()) << Described({window, dialog.winId()});
            if (Active() != dialog.winId()) {
                EXPECT_TRUE(x11::BringToFront(dialog.winId()));
                EXPECT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
                    << Described({window, dialog.winId()});
            }
            // He goes on in his dialog.
            TypeAsTheUser(QStringLiteral("ul"));
            EXPECT_TRUE(WaitUntil(Patience, [&] {
                return field->text() == QStringLiteral("ul") || !LinesOf(keysFile).isEmpty();
            }));
            WaitUntil(SettleMs, [] { return false; });
            EXPECT_EQ(field->text(), QStringLiteral("ul"));
            EXPECT_EQ(LinesOf(keysFile), QStringList());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(document->Text(), Text);
            // The program's window is there all the same.
            EXPECT_NE(x11::WindowOfProcess(id), 0u);
            dialog.reject();
            gated.Stop(id);
        }
    }

    // Keys given up for a dialog of the editor leave the user there while it stays open: another
    // program started with them, whose window comes only then, is shown without taking the focus.
    // (A window manager may give a new window the focus as it comes: the user goes back to his
    // dialog, as he would by clicking it.)
    void AProgramThatComesAfterKeysGivenUpLeavesTheFocusWithTheUser()
    {
        const QString untyped
            = U("Klawisze „%1” z SendKeys nie zostały wpisane do programu „%2”: przez cały czas oczekiwania było "
                "otwarte okno dialogowe edytora.")
                  .arg(Keys, QStringLiteral(ORV_KEY_WINDOW));
        QDialog dialog(&editorWindow);
        auto *field = new QLineEdit(&dialog);
        dialog.setModal(true);
        dialog.show();
        ASSERT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
            << Described({dialog.winId(), editorWindow.winId()});
        const QString gate = folder.File(QStringLiteral("gate-keys"));
        const QString laterGate = folder.File(QStringLiteral("gate-later"));
        const QString keysFile = folder.File(QStringLiteral("keys.txt"));
        const QString laterFile = folder.File(QStringLiteral("later.txt"));
        GatedStarter gated(gate);
        const qint64 id = StartWithKeys(gated, keysFile);
        ASSERT_NE(id, 0);
        GatedStarter laterGated(laterGate);
        Port<ProgramStarter>::Install(&laterGated);
        {
            const orvtest::EnvGuard onTheDisplay("QT_QPA_PLATFORM", QStringLiteral("xcb"));
            DoMacroStartApplication(QStringLiteral(R"({startapp Name="%1" Parameter="%2"})")
                                        .arg(QStringLiteral(ORV_KEY_WINDOW), laterFile));
        }
        ASSERT_FALSE(laterGated.ids.empty());
        const qint64 laterId = laterGated.ids.back();
        ASSERT_TRUE(orvtest::OpenGate(gate));
        qulonglong window = 0;
        ASSERT_TRUE(WaitUntil(Patience, [&] { return (window = x11::WindowOfProcess(id)) != 0; }));
        WaitUntil(SettleMs, [] { return false; });
        if (Active() != dialog.winId()) {
            EXPECT_TRUE(x11::BringToFront(dialog.winId()));
            EXPECT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
                << Described({window, dialog.winId()});
        }
        ASSERT_TRUE(WaitUntil(Patience, [&] { return !orvtest::Prompts().Messages().isEmpty(); }));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {untyped});
        EXPECT_EQ(Active(), dialog.winId()) << Described({window, dialog.winId()});

        // The other program's window comes now, the dialog still open.
        ASSERT_TRUE(orvtest::OpenGate(laterGate));
        qulonglong later = 0;
        ASSERT_TRUE(WaitUntil(Patience, [&] { return (later = x11::WindowOfProcess(laterId)) != 0; }));
        WaitUntil(SettleMs, [] { return false; });
        if (withWindowManager && Active() == later) {
            EXPECT_TRUE(x11::BringToFront(dialog.winId()));
            EXPECT_TRUE(WaitUntil(Patience, [&] { return Active() == dialog.winId(); }))
                << Described({later, dialog.winId()});
            WaitUntil(SettleMs, [] { return false; });
        }
        EXPECT_EQ(Active(), dialog.winId()) << Described({later, window, dialog.winId()});
        // He goes on in his dialog.
        TypeAsTheUser(QStringLiteral("ul"));
        EXPECT_TRUE(WaitUntil(Patience, [&] {
            return field->text() == QStringLiteral("ul") || !LinesOf(laterFile).isEmpty()
                   || !LinesOf(keysFile).isEmpty();
        }));
        WaitUntil(SettleMs, [] { return false; });
        EXPECT_EQ(field->text(), QStringLiteral("ul"));
        EXPECT_EQ(LinesOf(laterFile), QStringList());
        EXPECT_EQ(LinesOf(keysFile), QStringList());
        EXPECT_EQ(document->Text(), Text);
        dialog.reject();
        laterGated.Stop(laterId);
        gated.Stop(id);
    }

    // The user goes to the editor's window while the keys are typed, as he may by clicking it:
    // the keys left are given up and said not typed, and the focus stays with him.
    void KeysLeftAsTheUserGoesElsewhereLeaveHimThere()
    {
        class GoesToTheEditor final : public KeyTypingHooks
        {
        public:
            GoesToTheEditor(const KeysPastTheEditorUnderX &test, qulonglong editor) : m_test(test), m_editor(editor) {}

            void BeforeKey() override
            {
                if (++m_keys != 5)
                    return;
                went = x11::BringToFront(m_editor)
                       && WaitUntil(Patience, [this] { return m_test.Active() == m_editor; });
            }

            bool went = false;

        private:
            const KeysPastTheEditorUnderX &m_test;
            qulonglong m_editor;
            int m_keys = 0;
        };
        GoesToTheEditor user(*this, editorWindow.winId());
        Port<KeyTypingHooks>::Install(&user);
        const QString gate = folder.File(QStringLiteral("gate"));
        const QString keysFile = folder.File(QStringLiteral("keys.txt"));
        GatedStarter gated(gate);
        const qint64 id = StartWithKeys(gated, keysFile);
        ASSERT_NE(id, 0);
        ASSERT_TRUE(orvtest::OpenGate(gate));
        EXPECT_TRUE(KeysDone(keysFile));
        WaitUntil(SettleMs, [] { return false; });
        Port<KeyTypingHooks>::Install(nullptr);
        EXPECT_TRUE(user.went);
        EXPECT_EQ(TypedText(keysFile), U("Zażó"));
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList {U("Klawisze „łć gęślą jaźń~ŻÓŁW” z SendKeys nie zostały wpisane do programu „%1”: okno "
                                 "programu nie było aktywne (aktywne stało się inne okno, np. okno edytora).")
                                   .arg(QStringLiteral(ORV_KEY_WINDOW))});
        const qulonglong window = x11::WindowOfProcess(id);
        EXPECT_NE(window, 0u);
        EXPECT_EQ(Active(), editorWindow.winId()) << Described({window, editorWindow.winId()});
        // What he types goes to his document.
        TypeAsTheUser(QStringLiteral("ul"));
        EXPECT_TRUE(
            WaitUntil(Patience, [&] { return document->Text() != Text || TypedText(keysFile) != U("Zażó"); }));
        WaitUntil(SettleMs, [] { return false; });
        EXPECT_EQ(document->Text(), QStringLiteral("ul") + Text);
        EXPECT_EQ(TypedText(keysFile), U("Zażó"));
        gated.Stop(id);
    }

    const QString Keys = U("Zażółć gęślą jaźń~ŻÓŁW");
    const QString Text = QStringLiteral("<P>Tekst</P>");
    QWidget editorWindow;
    OrvEditor *document = nullptr;
    QMenu *insertMenu = nullptr;
};

// The menu is open when the program's window comes: it is closed, as a click into another window
// would close it, and the program gets its letters.
TEST_F(KeysPastTheEditorUnderX, AnOpenMenuIsClosedAndTheProgramGetsTheKeys)
{
    const QString gate = folder.File(QStringLiteral("gate"));
    const QString keysFile = folder.File(QStringLiteral("keys.txt"));
    GatedStarter gated(gate);
    const qint64 id = StartWithKeys(gated, keysFile);
    ASSERT_NE(id, 0);
    insertMenu->popup(editorWindow.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(WaitUntil(Patience, [&] { return QApplication::activePopupWidget() == insertMenu; }));
    ASSERT_TRUE(orvtest::OpenGate(gate));
    EXPECT_TRUE(KeysDone(keysFile));
    WaitUntil(SettleMs, [] { return false; });
    EXPECT_EQ(TypedText(keysFile), Keys);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(document->Text(), Text);
    EXPECT_FALSE(insertMenu->isVisible());
    gated.Stop(id);
}

TEST_F(KeysPastTheEditorUnderX, AMenuOrDialogOpenedAsTheKeysGoHoldsThemBack)
{
    AMenuOrDialogOpenedAsTheKeysGoHoldsThemBack();
}

// Without a window manager the focus stays where it was given: a click that opens a menu of the
// editor leaves it on the program's window, and the menu would take the keys all the same.
class KeysPastTheEditorWithoutWindowManagerUnderX : public KeysPastTheEditorUnderX
{
protected:
    KeysPastTheEditorWithoutWindowManagerUnderX() : KeysPastTheEditorUnderX(false) {}
};

TEST_F(KeysPastTheEditorWithoutWindowManagerUnderX, AMenuOrDialogOpenedAsTheKeysGoHoldsThemBack)
{
    AMenuOrDialogOpenedAsTheKeysGoHoldsThemBack();
}

// A dialog of the editor is open when the program's window comes: the keys wait for it (the user
// works there), and go once it is closed; when it stays open longer than they may wait, the macro
// says they were not typed. The dialog is never closed for them.
TEST_F(KeysPastTheEditorUnderX, AnOpenDialogIsWaitedFor)
{
    const QString untyped
        = U("Klawisze „%1” z SendKeys nie zostały wpisane do programu „%2”: przez cały czas oczekiwania było "
            "otwarte okno dialogowe edytora.")
              .arg(Keys, QStringLiteral(ORV_KEY_WINDOW));
    struct Case
    {
        bool closedInTime; // by the user, while the keys wait
        QString typed;
        QStringList messages;
    };
    const Case cases[] = {
        {true, Keys, {}},
        {false, QString(), {untyped}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.closedInTime ? "closed in time" : "left open");
        orvtest::Prompts().Reset();
        const QString gate = folder.File(QStringLiteral("gate%1").arg(n));
        const QString keysFile = folder.File(QStringLiteral("keys%1.txt").arg(n++));
        QDialog dialog(&editorWindow);
        auto *field = new QLineEdit(&dialog);
        dialog.setModal(true);
        dialog.show();
        ASSERT_TRUE(WaitUntil(Patience, [&] { return ActiveWindow() == dialog.winId(); }))
            << Described({dialog.winId(), editorWindow.winId()});
        GatedStarter gated(gate);
        const qint64 id = StartWithKeys(gated, keysFile);
        ASSERT_NE(id, 0);
        ASSERT_TRUE(orvtest::OpenGate(gate));
        // Seen as the keys see it (the tools the other tests read windows with take a while to
        // start on a busy machine, and the keys wait for the dialog from the moment they see it).
        ASSERT_TRUE(WaitUntil(Patience, [&] { return x11::WindowOfProcess(id) != 0; }));
        if (c.closedInTime) {
            // The window is there a while, and nothing is typed as long as the dialog is open.
            WaitUntil(2 * SettleMs, [] { return false; });
            EXPECT_EQ(TypedText(keysFile), QString());
            EXPECT_TRUE(dialog.isVisible());
            dialog.accept();
        }
        EXPECT_TRUE(KeysDone(keysFile));
        WaitUntil(SettleMs, [] { return false; });
        EXPECT_EQ(TypedText(keysFile), c.typed);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        EXPECT_EQ(c.closedInTime, !dialog.isVisible());
        EXPECT_EQ(field->text(), QString());
        EXPECT_EQ(document->Text(), Text);
        dialog.reject();
        gated.Stop(id);
    }
}

TEST_F(KeysPastTheEditorUnderX, GivenUpKeysLeaveTheFocusWithTheUser)
{
    GivenUpKeysLeaveTheFocusWithTheUser();
}

TEST_F(KeysPastTheEditorWithoutWindowManagerUnderX, GivenUpKeysLeaveTheFocusWithTheUser)
{
    GivenUpKeysLeaveTheFocusWithTheUser();
}

TEST_F(KeysPastTheEditorUnderX, AProgramThatComesAfterKeysGivenUpLeavesTheFocusWithTheUser)
{
    AProgramThatComesAfterKeysGivenUpLeavesTheFocusWithTheUser();
}

TEST_F(KeysPastTheEditorWithoutWindowManagerUnderX, AProgramThatComesAfterKeysGivenUpLeavesTheFocusWithTheUser)
{
    AProgramThatComesAfterKeysGivenUpLeavesTheFocusWithTheUser();
}

TEST_F(KeysPastTheEditorUnderX, KeysLeftAsTheUserGoesElsewhereLeaveHimThere)
{
    KeysLeftAsTheUserGoesElsewhereLeaveHimThere();
}

TEST_F(KeysPastTheEditorWithoutWindowManagerUnderX, KeysLeftAsTheUserGoesElsewhereLeaveHimThere)
{
    KeysLeftAsTheUserGoesElsewhereLeaveHimThere();
}

} // namespace
