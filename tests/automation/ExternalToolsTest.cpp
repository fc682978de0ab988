/*
 * Tests the running and storing of external tools, whose files live in the Shell folder of the
 * program folder. Running a tool reads its file, fills the placeholders of its parameters from the
 * document of the current editor window and hands the command to the ProgramStarter port. The
 * fixture puts a recording starter on that port and a main window that counts its minimizing, so
 * each test checks what would have been started, what the status bar and IgnoreChange showed at
 * that moment, and which messages the scripted prompts received.
 */
#include "automation/ExternalTools.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/ProgramStarter.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;
using orvtest::U;

namespace externaltoolstest {

// One start as the starter saw it, with the status panel and IgnoreChange read during the call,
// because once the run ends they are back to "Gotowy" and false.
struct ToolStart
{
    QString program;
    QStringList arguments;
    QString status;       // the first status panel while the program starts
    bool ignoringChanges; // IgnoreChange while the program starts
};

// Records what would be started; a start can be made to fail.
class ToolStarter final : public ProgramStarter
{
public:
    // The start is recorded before the failure is decided, so a failing program still appears in
    // starts; the failed-start test relies on that to tell a refused empty command from a start
    // that failed.
    std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                        const QString &) override
    {
        starts.push_back({program, arguments, StatusPanelText(1), IgnoreChange});
        // Any value means the program started; nullopt is what makes RunExternalTool report an
        // error.
        return fails ? std::nullopt : std::optional<qint64>(4242);
    }

    std::vector<ToolStart> starts;
    bool fails = false;
};

// Logs MinimizeMainWindow in calls, so a test can count it: once for each successful run, never
// after a missing tool or a failed start.
class ToolMainWindow final : public orvtest::RecordingMainWindow
{
public:
    void MinimizeMainWindow() override { calls << QStringLiteral("MinimizeMainWindow"); }
};

} // namespace externaltoolstest

using externaltoolstest::ToolStart;

class ExternalToolsTest : public orvtest::DocumentFilesTest
{
protected:
    // The base SetUp runs first, then the program folder is pointed at the temporary folder so
    // tool names are looked up in its Shell folder, which must exist for ShellFiles and for new
    // tool files.
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        SetMainWindowServices(&frame);
        ProgramDir = m_program.Path();
        ASSERT_TRUE(QDir(m_program.Path()).mkpath(QStringLiteral("Shell")));
        Port<ProgramStarter>::Install(&starter);
    }

    void TearDown() override
    {
        // The starter is removed before the base TearDown, so nothing that runs later can reach a
        // starter that is destroyed with the fixture.
        Port<ProgramStarter>::Install(nullptr);
        DocumentFilesTest::TearDown();
    }

    // A tool file as the program writes one (no header line), in Windows-1250.
    void WriteTool(const QString &fileName, const QByteArray &command, const QByteArray &parameters)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("Shell/") + fileName,
                                    "\r\n[Shell]\r\nName=x\r\nCommand=" + command + "\r\nParameters=" + parameters
                                        + "\r\n"));
    }
    QStringList ShellFiles() const
    {
        // Hidden files are listed too, so a stray temporary file left by a save would also show
        // up.
        return QDir(m_program.File(QStringLiteral("Shell"))).entryList(QDir::Files | QDir::Hidden);
    }

    orvtest::TempFolder m_program;
    externaltoolstest::ToolStarter starter;
    externaltoolstest::ToolMainWindow frame;
};

// Placeholder names match in any case. For "/x/a.b.htm": %filename% gives "a.b" (only the last
// extension is removed), %dfilename% "/x/a.b", %filenamee% "a.b.htm", %dfilenamee% the whole path
// and %Katalog% "/x". Text put in for a placeholder is not searched again.
TEST_F(ExternalToolsTest, PlaceholdersAreFilledInsideEachArgumentAndNothingIsInterpreted)
{
    struct Case
    {
        const char *document;
        const char *parameters;
        QStringList arguments;
    };
    const Case cases[] = {
        {"/home/jan/Moje strony/index.html", "%DFILENAMEE%", {U("/home/jan/Moje strony/index.html")}},
        {"/home/jan/Moje strony/index.html", "%dfilenamee% %DFileNameE%",
         {"/home/jan/Moje strony/index.html", "/home/jan/Moje strony/index.html"}},
        {"/s/index.html", "-o %katalog%/%filename%.txt %dfilenamee%", {"-o", "/s/index.txt", "/s/index.html"}},
        {"/x/a.b.htm", "%filename% %dfilename% %filenamee% %Katalog%", {"a.b", "/x/a.b", "a.b.htm", "/x"}},
        // An untitled document has no folder.
        {"BezTytułu.html", "[%katalog%] %filenamee% %dfilenamee% %filename% %dfilename%",
         {"[]", U("BezTytułu.html"), U("BezTytułu.html"), U("BezTytułu"), U("BezTytułu")}},
        // Quotes, ";" and "$(...)" in a file name are plain text of one argument.
        {"/tmp/a\"b c.html", "%dfilenamee%", {"/tmp/a\"b c.html"}},
        {"/tmp/x;rm -rf ~.html", "--open %dfilenamee% --", {"--open", "/tmp/x;rm -rf ~.html", "--"}},
        {"/tmp/$(id) `id` |x.html", "%filenamee%", {"$(id) `id` |x.html"}},
        // The parameter text's own quotes group its words, as a command line's do.
        {"/a b/c.html", "\"%katalog%/x y\" 'q r'", {"/a b/x y", "'q", "r'"}},
        // A name holding a placeholder's text goes in as it is, and the search goes on after it.
        {"/tmp/%filename%.html", "%filename% %dfilenamee%", {"%filename%", "/tmp/%filename%.html"}},
        {"/tmp/%katalog%.html", "%filename%+%filename%", {"%katalog%+%katalog%"}},
        {"/tmp/index.html", "100% %filename%%% %filename", {"100%", "index%%", "%filename"}},
        {"/tmp/index.html", "", {}},
        {"/tmp/index.html", "   ", {}},
    };
    // The tool file is written again and the window discarded in each case, so each case runs with
    // only its own document open.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document + std::string(" | ") + c.parameters);
        starter.starts.clear();
        WriteTool(QStringLiteral("Tool.shl"), "prog", c.parameters);
        TEditor *window = WindowWith(QString(), U(c.document));
        RunExternalTool(QStringLiteral("Tool"));
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, QStringLiteral("prog"));
        EXPECT_EQ(starter.starts[0].arguments, c.arguments);
        Discard(window);
    }
    // Not one case, even one with stray "%" signs, produces a message.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// The status text is "Uruchamiam:" with the command, a blank and the filled parameter text. In the
// last case "%katalog% %filenamee%" becomes " BezTytułu.html", which is why the status has two
// blanks and yet only one argument is passed.
TEST_F(ExternalToolsTest, RunStartsTheCommandAsItStandsWithTheDocumentsArguments)
{
    struct Case
    {
        QByteArray command; // as the tool file holds it, in Windows-1250
        const char *parameters;
        const char *document;
        const char *program;
        QStringList arguments;
        const char *status;
    };
    const Case cases[] = {
        {"gedit", "-o %katalog%/%filename%.txt %dfilenamee%", "/home/jan/Moje strony/index.html", "gedit",
         {"-o", "/home/jan/Moje strony/index.txt", "/home/jan/Moje strony/index.html"},
         "Uruchamiam:gedit -o /home/jan/Moje strony/index.txt /home/jan/Moje strony/index.html"},
        // The command is never searched for placeholders nor split at its blanks.
        {"/opt/M\xF3j edytor/%dfilenamee%", "%FILENAMEE%", "/s/a.htm", "/opt/Mój edytor/%dfilenamee%", {"a.htm"},
         "Uruchamiam:/opt/Mój edytor/%dfilenamee% a.htm"},
        {"tidy", "", "/s/a.htm", "tidy", {}, "Uruchamiam:tidy "},
        // A placeholder with nothing to give leaves no argument behind.
        {"tidy", "%katalog% %filenamee%", "BezTytułu.html", "tidy", {"BezTytułu.html"},
         "Uruchamiam:tidy  BezTytułu.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString() + " | " + c.parameters + " | " + c.document);
        starter.starts.clear();
        frame.calls.clear();
        WriteTool(QStringLiteral("Tool.shl"), c.command, c.parameters);
        TEditor *window = WindowWith(QString(), U(c.document));
        RunExternalTool(QStringLiteral("Tool"));
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, U(c.program));
        EXPECT_EQ(starter.starts[0].arguments, c.arguments);
        EXPECT_EQ(starter.starts[0].status, U(c.status));
        // IgnoreChange is set only while the program starts and is cleared again afterwards.
        EXPECT_TRUE(starter.starts[0].ignoringChanges);
        EXPECT_FALSE(IgnoreChange);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_EQ(frame.Count(QStringLiteral("MinimizeMainWindow")), 1);
        Discard(window);
    }
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// With no editor window every placeholder is empty: "%dfilenamee%" leaves no argument and
// "x%katalog%y%filename%" becomes "xy".
TEST_F(ExternalToolsTest, WithoutAnEditorWindowThePlaceholdersAreEmpty)
{
    WriteTool(QStringLiteral("Tool.shl"), "tidy", "%dfilenamee% x%katalog%y%filename%");
    ASSERT_TRUE(CurEditor.isNull());
    RunExternalTool(QStringLiteral("Tool"));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].arguments, QStringList({QStringLiteral("xy")}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// Lookup ignores case, and running under another case creates no second file and does not rename
// the first.
TEST_F(ExternalToolsTest, AToolIsFoundWhateverTheCaseOfItsName)
{
    // Key bindings keep tool names in lower case.
    WriteTool(QStringLiteral("Sprawdź Stronę.shl"), "checker", "%filenamee%");
    WindowWith(QString(), QStringLiteral("/s/a.htm"));
    for (const char *name : {"sprawdź stronę", "SPRAWDŹ STRONĘ", "Sprawdź Stronę"}) {
        SCOPED_TRACE(name);
        starter.starts.clear();
        RunExternalTool(U(name));
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, QStringLiteral("checker"));
    }
    EXPECT_EQ(ShellFiles(), QStringList({U("Sprawdź Stronę.shl")}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// "../x" would reach x.shl in the program folder, written here only so that reading it would be
// noticed; Folder.shl is a directory. Each name gets the same error message, and nothing is
// started, minimized or created.
TEST_F(ExternalToolsTest, AMissingToolIsReportedAndNoFileIsCreated)
{
    WriteTool(QStringLiteral("Inne.shl"), "other", "");
    ASSERT_TRUE(m_program.Write(QStringLiteral("x.shl"), "\r\n[Shell]\r\nCommand=outside\r\n"));
    ASSERT_TRUE(QDir(m_program.File(QStringLiteral("Shell"))).mkdir(QStringLiteral("Folder.shl")));
    WindowWith(QString(), QStringLiteral("/s/a.htm"));
    // A deleted tool, a name that would leave the folder, a folder that is no tool file.
    for (const char *name : {"Usunięte", "../x", "Folder"}) {
        SCOPED_TRACE(name);
        orvtest::Prompts().Reset();
        RunExternalTool(U(name));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U("Błąd podczas uruchamiania narzędzia ") + U(name)}));
    }
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_EQ(frame.Count(QStringLiteral("MinimizeMainWindow")), 0);
    EXPECT_EQ(ShellFiles(), QStringList({QStringLiteral("Inne.shl")}));
}

TEST_F(ExternalToolsTest, AFailedStartIsReportedAndTheWindowStaysInView)
{
    WindowWith(QString(), QStringLiteral("/s/a.htm"));
    struct Case
    {
        const char *command;
        bool starterFails;
        bool started;
    };
    // An empty command is never handed over; a program that cannot be started fails in the
    // starter.
    const Case cases[] = {{"", false, false}, {"/nie/ma/takiego", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        orvtest::Prompts().Reset();
        starter.starts.clear();
        starter.fails = c.starterFails;
        WriteTool(QStringLiteral("Zepsute.shl"), c.command, "%dfilenamee%");
        RunExternalTool(QStringLiteral("zepsute"));
        // The empty command never reaches the starter, while the missing program does and fails
        // there; the message is the same for both.
        EXPECT_EQ(starter.starts.size(), c.started ? 1u : 0u);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U("Błąd podczas uruchamiania narzędzia zepsute")}));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_FALSE(IgnoreChange);
    }
    EXPECT_EQ(frame.Count(QStringLiteral("MinimizeMainWindow")), 0);
}

// The first save is made to fail: it tries exactly one write, returns false with an error text and
// leaves the old bytes untouched. The second save succeeds with one write, which replaces all
// three values.
TEST_F(ExternalToolsTest, ASaveIsOneReplacementAndAFailedOneLeavesTheOldFileWhole)
{
    const QString path = m_program.File(QStringLiteral("Shell/Tidy.shl"));
    const QByteArray old = "\r\n[Shell]\r\nName=Tidy\r\nCommand=/usr/bin/tidy\r\nParameters=-m\r\n";
    ASSERT_TRUE(m_program.Write(QStringLiteral("Shell/Tidy.shl"), old));
    const ExternalTool tool = {QStringLiteral("Tidy"), QStringLiteral("/usr/local/bin/tidy"), QStringLiteral("-q %dfilenamee%")};
    {
        orvtest::RefusedFiles failing;
        failing.FailWriting(path);
        QString error;
        EXPECT_FALSE(WriteExternalTool(path, tool, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(failing.Writes(path), 1);
        EXPECT_EQ(orvtest::FileBytes(path), old);
    }
    orvtest::RefusedFiles counted;
    ASSERT_TRUE(WriteExternalTool(path, tool, nullptr));
    EXPECT_EQ(counted.Writes(path), 1);
    EXPECT_EQ(orvtest::FileBytes(path),
              QByteArray("\r\n[Shell]\r\nName=Tidy\r\nCommand=/usr/local/bin/tidy\r\nParameters=-q %dfilenamee%\r\n"));
}

// A tool file starts with an empty line, then the [Shell] section, and stores non-ASCII names in
// Windows-1250.
TEST_F(ExternalToolsTest, ToolFilesAreWrittenByTheIniWriterAndReadBack)
{
    const QString path = m_program.File(QStringLiteral("Shell/Mój.shl"));
    QString error;
    ASSERT_TRUE(WriteExternalTool(path, {U("Mój"), QStringLiteral("/usr/bin/tidy"), QStringLiteral("-m %dfilenamee%")},
                                  &error));
    EXPECT_EQ(orvtest::FileBytes(path),
              QByteArray("\r\n[Shell]\r\nName=M\xF3j\r\nCommand=/usr/bin/tidy\r\nParameters=-m %dfilenamee%\r\n"));
    // Empty values are stored too, and a second write changes the values in their places.
    ASSERT_TRUE(WriteExternalTool(path, {U("Mój"), QString(), QString()}, &error));
    EXPECT_EQ(orvtest::FileBytes(path), QByteArray("\r\n[Shell]\r\nName=M\xF3j\r\nCommand=\r\nParameters=\r\n"));
    const ExternalTool read = ReadExternalTool(path);
    EXPECT_EQ(read.name, U("Mój"));
    EXPECT_EQ(read.command, QString());
    EXPECT_EQ(ExternalToolNames(), QStringList({U("Mój")}));
    // Reading a missing file leaves it missing.
    EXPECT_EQ(ReadExternalTool(m_program.File(QStringLiteral("Shell/Brak.shl"))).command, QString());
    EXPECT_EQ(ShellFiles(), QStringList({U("Mój.shl")}));
}
