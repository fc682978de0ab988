#include "automation/MacroStartApplication.h"

#include "automation/MacroLanguage.h"
#include "core/SharedState.h"
#include "platform/KeySender.h"
#include "platform/ProgramStarter.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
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
class WatchedStarter final : public ProgramStarter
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

    bool SendKeys(qint64 processId, const QString &keys) override
    {
        sent.push_back({processId, keys});
        order << QStringLiteral("keys");
        return true;
    }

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
    // The state is asked for first (it is applied from the event loop, after the keys).
    EXPECT_EQ(keys.order, QStringList({"style", "keys"}));
    EXPECT_FALSE(Macro().MacroError);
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
    const auto ended = [&] {
        QFile status(QStringLiteral("/proc/%1/stat").arg(system.ids[0]));
        if (!status.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = status.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    };
    const QDeadlineTimer deadline(5000);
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

} // namespace
