#include "mainwindow/StartUp.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/RecentFiles.h"
#include "editor/TEditor.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "platform/Folders.h"
#include "platform/Prompts.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

using orvtest::ShippedIni;

namespace {

// Records the calls start-up makes of the main window's services, with the status text shown
// at the time of each call.
class StatusRecordingServices final : public MainWindowServices
{
public:
    void RefreshWindowsManager() override { Record(QStringLiteral("RefreshWindowsManager")); }
    void EnableToolbars() override { Record(QStringLiteral("EnableToolbars")); }
    void SetHtmlMode() override { Record(QStringLiteral("SetHtmlMode")); }
    void SetFileManagerFolder(const QString &folder) override { Record(QStringLiteral("SetFileManagerFolder ") + folder); }
    QStringList calls;

private:
    void Record(const QString &call) { calls << call + QStringLiteral(" | ") + StatusPanelText(1); }
};

// A configuration folder, a program folder, a shipped folder and an applications folder of
// their own, as one start of the program sees them.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest()
        : m_folders(m_shipped.Path())
    {
        m_shipped.Write(QStringLiteral("Orvanta.ini"), ReadFileBytes(ShippedIni).value_or(QByteArray()));
        // A start without character-set definitions says so; these starts have them.
        m_shipped.Write(QStringLiteral("CharSets.Def"),
                        ReadFileBytes(QStringLiteral(ORV_SOURCE_DATA_DIR "/CharSets.Def")).value_or(QByteArray()));
    }

    ~StartUpTest() override { SetMainWindowServices(nullptr); }

    QString WorkingCopy() const { return m_folders.config.File(QStringLiteral("Orvanta.ini")); }
    QString Ini(const QString &section, const QString &key) const
    {
        INIFile ini;
        ini.Init(WorkingCopy());
        return ini.GetSubItemValue(section, key);
    }
    void SetIni(const QString &section, const QString &key, const QString &value) const
    {
        INIFile ini;
        ini.Init(WorkingCopy());
        ASSERT_TRUE(ini.SetSubItemValue(section, key, value));
    }

    orvtest::TempFolder m_shipped;
    orvtest::StartFolders m_folders;
};

TEST_F(StartUpTest, FirstStartInstallsTheConfigurationAndOpensAnUntitledWindow)
{
    ASSERT_FALSE(QFileInfo::exists(WorkingCopy()));
    Orvan window;
    MDIForm_Load(window, {});

    // The program folder: seeded from the shipped files and given its data folders.
    EXPECT_EQ(ProgramDir, m_folders.program.Path());
    EXPECT_TRUE(QFileInfo::exists(m_folders.program.File(QStringLiteral("Orvanta.ini"))));
    for (const char *folder : {"PROJEKTY", "UPLOAD", "STYLE", "MAKRO", "SZABLONY", "Shell", "FTPs"})
        EXPECT_TRUE(QFileInfo(m_folders.program.File(QString::fromLatin1(folder))).isDir()) << folder;
    // The working copy: made once, marked as the program's own, naming the program folder.
    EXPECT_EQ(Ini(QStringLiteral("Setup"), QStringLiteral("Installation")), QStringLiteral("ok"));
    EXPECT_EQ(Ini(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")), m_folders.program.Path());
    EXPECT_EQ(MainIni.IniPath(), WorkingCopy());

    EXPECT_EQ(TempDir, PrivateTempDir());
    EXPECT_EQ(TempFile, TempDir + QStringLiteral("Orvanta.tmp"));
    EXPECT_EQ(PreviewFile, TempDir + QStringLiteral("Orvanta.html"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvanta - Edytor HTML - Wersja ") + VersionText());
    EXPECT_EQ(PrintLines[1], QStringLiteral("[Ten wydruk został zrobiony przez program Orvanta ") + VersionText() + QStringLiteral("]"));
    EXPECT_EQ(PrintLines[2], QStringLiteral("Data wydruku :") + QDate::currentDate().toString(QStringLiteral("yy-MM-dd")));
    EXPECT_EQ(ToolbarLayoutKey, 1);
    EXPECT_EQ(orvtest::EditorCaptions(), QStringList{QStringLiteral("BezTytułu.html")});
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(StartDocument(), QString());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(StartUpTest, ALaterStartKeepsTheUsersSettingsAndAppliesThem)
{
    {
        Orvan first;
        MDIForm_Load(first, {});
    }
    SetIni(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveActivated"), QStringLiteral("True"));
    SetIni(QStringLiteral("AutoSave"), QStringLiteral("AutoSaveTime"), QStringLiteral("10"));
    SetIni(QStringLiteral("Hint"), QStringLiteral("Show"), QStringLiteral("False"));
    SetIni(QStringLiteral("Hint"), QStringLiteral("ShowList"), QStringLiteral("True"));
    SetIni(QStringLiteral("LayOut"), QStringLiteral("StatusBar"), QStringLiteral("False"));
    SetIni(QStringLiteral("LayOut"), QStringLiteral("WindowsManager"), QStringLiteral("yes"));
    const QByteArray before = m_folders.config.Read(QStringLiteral("Orvanta.ini"));
    AutoSaveCounter = 7;

    Orvan window;
    MDIForm_Load(window, {});
    EXPECT_EQ(m_folders.config.Read(QStringLiteral("Orvanta.ini")), before);
    EXPECT_EQ(AutoSaveInterval, 10);
    EXPECT_EQ(AutoSaveCounter, 0);
    EXPECT_FALSE(HintShow);
    EXPECT_TRUE(HintShowList);
    EXPECT_TRUE(window.statusBar()->isHidden());
    EXPECT_FALSE(window.findChild<QWidget *>(QStringLiteral("WindowsPanelBar"))->isHidden());
    EXPECT_EQ(orvtest::EditorCaptions(), QStringList{QStringLiteral("BezTytułu.html")});
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// The steps that depend on one another: the first-start copy comes before the settings are
// read, the window tabs are emptied under the first status text and the toolbars are set up
// under the second, and a failed copy is reported without stopping the start.
TEST_F(StartUpTest, StepsRunInTheirOrderUnderTheirStatusTexts)
{
    QByteArray shipped = ReadFileBytes(ShippedIni).value_or(QByteArray());
    shipped.replace("AutoSaveActivated=False", "AutoSaveActivated=True");
    shipped.replace("AutoSaveTime=5", "AutoSaveTime=4");
    ASSERT_TRUE(m_shipped.Write(QStringLiteral("Orvanta.ini"), shipped));
    StatusRecordingServices services;
    SetMainWindowServices(&services);

    Orvan window;
    MDIForm_Load(window, {});
    EXPECT_EQ(AutoSaveInterval, 4);
    const QStringList expected{
        QStringLiteral("RefreshWindowsManager | Uruchanianie programu"),
        QStringLiteral("EnableToolbars | Ładuje parametry pasków narzędzi..."),
        QStringLiteral("SetHtmlMode | Ładuje parametry pasków narzędzi..."),
    };
    EXPECT_EQ(services.calls.mid(0, 3), expected);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

TEST_F(StartUpTest, AFailedFirstStartCopyIsReportedAndTheStartGoesOn)
{
    // Nothing shipped: the program folder has no configuration to copy.
    QFile::remove(m_shipped.File(QStringLiteral("Orvanta.ini")));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);

    Orvan window;
    MDIForm_Load(window, {});
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Uaktualnienie pliku konfiguracyjnego nie możliwe !\n")
                                                         + m_folders.program.File(QStringLiteral("Orvanta.ini")) + QStringLiteral(" (brak pliku)")});
    EXPECT_EQ(Ini(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")), m_folders.program.Path());
    EXPECT_EQ(ProgramDir, m_folders.program.Path());
    EXPECT_EQ(orvtest::EditorCaptions(), QStringList{QStringLiteral("BezTytułu.html")});
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

TEST_F(StartUpTest, AnEmptyProgramPathFallsBackToTheUsersProgramFolder)
{
    {
        Orvan first;
        MDIForm_Load(first, {});
    }
    SetIni(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath"), QString());
    ProgramDir.clear();
    Orvan window;
    MDIForm_Load(window, {});
    EXPECT_EQ(ProgramDir, m_folders.program.Path());
    EXPECT_TRUE(QFileInfo(m_folders.program.File(QStringLiteral("PROJEKTY"))).isDir());
    EXPECT_EQ(Ini(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")), m_folders.program.Path());
}

TEST(CommandLineDocuments, TakesEveryArgumentWithoutItsQuotes)
{
    struct Case
    {
        QStringList arguments;
        QStringList documents;
    };
    const std::vector<Case> cases{
        {{}, {}},
        {{QStringLiteral("/home/u/a b.html")}, {QStringLiteral("/home/u/a b.html")}},
        {{QStringLiteral("\"/home/u/a b.html\"")}, {QStringLiteral("/home/u/a b.html")}},
        {{QStringLiteral("/x.html"), QStringLiteral("\"/y z.html\"")}, {QStringLiteral("/x.html"), QStringLiteral("/y z.html")}},
        {{QStringLiteral("\"")}, {QStringLiteral("\"")}},
        {{QStringLiteral("\"\"")}, {QString()}},
        {{QStringLiteral("\"a.html")}, {QStringLiteral("\"a.html")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CommandLineDocuments(c.arguments), c.documents);
    }
}

// "orvanta a.html b.html" once opened a.html alone and dropped b.html without a word: every
// page named opens, each in its own window, in the order named; one that names no file is
// reported and the others still open.
TEST_F(StartUpTest, EveryDocumentOfTheCommandLineOpensInItsOwnWindow)
{
    orvtest::TempFolder docs;
    orvtest::TempFolder other;
    ASSERT_TRUE(docs.Write(QStringLiteral("a.html"), "<HTML>a</HTML>"));
    ASSERT_TRUE(other.Write(QStringLiteral("b c.html"), "<HTML>b</HTML>"));
    const QString missing = docs.File(QStringLiteral("brak.html"));
    Orvan window;
    MDIForm_Load(window, {missing, docs.File(QStringLiteral("a.html")),
                          QLatin1Char('"') + other.File(QStringLiteral("b c.html")) + QLatin1Char('"')});
    EXPECT_EQ(orvtest::EditorCaptions(), (QStringList{docs.File(QStringLiteral("a.html")), other.File(QStringLiteral("b c.html"))}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Plik ") + missing + QStringLiteral(" nie istnieje !")});
    // The start is known by the first document that opened; the user works in the folder of
    // the last, whose window is active.
    EXPECT_EQ(StartDocument(), docs.File(QStringLiteral("a.html")));
    EXPECT_EQ(CurrentFolder(), other.Path());
    ASSERT_TRUE(CurText);
    EXPECT_TRUE(CurText->Text().contains(QStringLiteral(">b</HTML>"))) << CurText->Text().toStdString();
}

TEST_F(StartUpTest, AQuotedExistingDocumentIsFoundAndItsFolderBecomesCurrent)
{
    orvtest::TempFolder docs;
    ASSERT_TRUE(docs.Write(QStringLiteral("strona a.html"), "<HTML></HTML>"));
    Orvan window;
    MDIForm_Load(window, {QLatin1Char('"') + docs.File(QStringLiteral("strona a.html")) + QLatin1Char('"')});
    EXPECT_EQ(StartDocument(), docs.File(QStringLiteral("strona a.html")));
    EXPECT_EQ(CurrentFolder(), docs.Path());
    // The document itself is open, under its full path, and heads the recent files.
    EXPECT_EQ(orvtest::EditorCaptions(), QStringList{docs.File(QStringLiteral("strona a.html"))});
    ASSERT_TRUE(CurText);
    // Opening gives the page the program's Generator tag.
    EXPECT_EQ(CurText->Text(), QStringLiteral("<HTML><HEAD>\r\n <META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja 1.5 Final\">\r\n</HEAD></HTML>"));
    EXPECT_EQ(RecentFileEntry(0), docs.File(QStringLiteral("strona a.html")));
}

TEST_F(StartUpTest, WithoutAnExistingDocumentTheFileManagerGoesToTheStartPath)
{
    {
        Orvan first;
        MDIForm_Load(first, {});
    }
    orvtest::TempFolder start;
    SetIni(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath"), start.Path());
    StatusRecordingServices services;
    SetMainWindowServices(&services);
    Orvan window;
    MDIForm_Load(window, {m_folders.program.File(QStringLiteral("brak.html"))});
    EXPECT_EQ(CurrentFolder(), start.Path());
    EXPECT_TRUE(services.calls.contains(QStringLiteral("SetFileManagerFolder ") + start.Path() + QStringLiteral(" | Ładuje parametry pasków narzędzi...")));
    EXPECT_EQ(orvtest::EditorCaptions(), QStringList{QStringLiteral("BezTytułu.html")});
}

// A path on the command line that names no file is said as the menu's open says it, once; the
// start then goes on with a new untitled document, as without a path.
TEST_F(StartUpTest, APathThatNamesNoFileIsReportedAndAnUntitledDocumentOpens)
{
    {
        Orvan first;
        MDIForm_Load(first, {});
    }
    ASSERT_TRUE(QDir().mkpath(m_folders.program.File(QStringLiteral("katalog.html"))));
    struct Case
    {
        const char *name;
        QString argument;
        QString reported;
    };
    const std::vector<Case> cases{
        {"missing", m_folders.program.File(QStringLiteral("brak.html")), m_folders.program.File(QStringLiteral("brak.html"))},
        {"missing, quoted", QLatin1Char('"') + m_folders.program.File(QStringLiteral("brak.html")) + QLatin1Char('"'),
         m_folders.program.File(QStringLiteral("brak.html"))},
        {"a folder", m_folders.program.File(QStringLiteral("katalog.html")), m_folders.program.File(QStringLiteral("katalog.html"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        Orvan window;
        MDIForm_Load(window, {c.argument});
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Plik ") + c.reported + QStringLiteral(" nie istnieje !")});
        EXPECT_EQ(orvtest::EditorCaptions(), QStringList{QStringLiteral("BezTytułu.html")});
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }
}

TEST(StartUpSettings, AutoSaveIntervalNeedsTheSwitchAndAWholeNumber)
{
    struct Case
    {
        QString time;
        QString activated;
        int interval;
    };
    const std::vector<Case> cases{
        {QStringLiteral("10"), QStringLiteral("False"), 0},
        {QStringLiteral("abc"), QStringLiteral("True"), 0},
        {QStringLiteral("10"), QStringLiteral("True"), 10},
        {QStringLiteral("10"), QStringLiteral("TRUE"), 10},
        {QStringLiteral(" 7 "), QStringLiteral("true"), 7},
        {QStringLiteral("2.5"), QStringLiteral("True"), 2},
        {QStringLiteral("3.5"), QStringLiteral("True"), 4},
        {QStringLiteral("10x"), QStringLiteral("True"), 0},
        {QString(), QStringLiteral("True"), 0},
        {QStringLiteral("10"), QString(), 0},
        {QStringLiteral("1e30"), QStringLiteral("True"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.time + QStringLiteral(" / ") + c.activated).toStdString());
        EXPECT_EQ(AutoSaveIntervalFromSettings(c.time, c.activated), c.interval);
    }
}

TEST(StartUpSettings, LayoutValuesThatAreNoBooleanLeaveThePanel)
{
    struct Case
    {
        QString value;
        std::optional<bool> visible;
    };
    const std::vector<Case> cases{
        {QStringLiteral("True"), true},   {QStringLiteral("false"), false}, {QStringLiteral("FALSE"), false},
        {QStringLiteral("0"), false},     {QStringLiteral("-1"), true},     {QStringLiteral("yes"), std::nullopt},
        {QString(), std::nullopt},        {QStringLiteral("Prawda"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(LayoutVisibility(c.value), c.visible);
    }
}

} // namespace

namespace {

QByteArray StartFixture(const char *name)
{
    return ReadFileBytes(QStringLiteral(ORV_TEST_SOURCE_DIR "/mainwindow/fixtures/") + QString::fromLatin1(name)).value_or(QByteArray());
}

// A working copy of random bytes survives beside the installed defaults, and the user is told
// where, once.
TEST_F(StartUpTest, ADamagedConfigurationSurvivesAsACopyAndTheUserIsTold)
{
    const QByteArray damaged = StartFixture("Orvanta-random.ini");
    ASSERT_FALSE(damaged.isEmpty());
    ASSERT_TRUE(m_folders.config.Write(QStringLiteral("Orvanta.ini"), damaged));
    Orvan window;
    MDIForm_Load(window, {});

    EXPECT_EQ(m_folders.config.Read(QStringLiteral("Orvanta.ini.uszkodzony")), damaged);
    EXPECT_EQ(Ini(QStringLiteral("Setup"), QStringLiteral("Installation")), QStringLiteral("ok"));
    const QStringList messages = orvtest::Prompts().Messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].contains(m_folders.config.File(QStringLiteral("Orvanta.ini.uszkodzony")))) << messages[0].toStdString();
}

// A working copy that cannot be read: the start runs on defaults, says so once, and the file
// is never written over, not even at the end of the start.
TEST_F(StartUpTest, AnUnreadableConfigurationIsReportedAndLeftAlone)
{
    const QByteArray mine = "[Setup]\r\nInstallation=ok\r\n[Hint]\r\nShow=False\r\n";
    ASSERT_TRUE(m_folders.config.Write(QStringLiteral("Orvanta.ini"), mine));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(WorkingCopy());
    Orvan window;
    MDIForm_Load(window, {});

    EXPECT_EQ(m_folders.config.Read(QStringLiteral("Orvanta.ini")), mine);
    EXPECT_TRUE(HintShow);
    EXPECT_EQ(ProgramDir, m_folders.program.Path());
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Nie można odczytać pliku konfiguracyjnego ") + WorkingCopy() + QStringLiteral(" (")
                          + qt_error_string(EACCES)
                          + QStringLiteral("). Program działa na ustawieniach domyślnych i niczego w tym pliku nie zapisze.")});
}

// The date of a printout reads as year, month and day; with "." between them a Polish reader
// takes the 13th of December 2026 ("26.12.13") for the 26th of December 2013.
TEST(PrintDateLine, GivesTheYearMonthAndDayJoinedByDashes)
{
    EXPECT_EQ(PrintDateLine(QDate(2026, 12, 13)), QStringLiteral("Data wydruku :26-12-13"));
    EXPECT_EQ(PrintDateLine(QDate(2031, 1, 5)), QStringLiteral("Data wydruku :31-01-05"));
}

} // namespace
