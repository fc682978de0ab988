/*
 * Tests the start-up step that gives the user a working copy of the shipped Orvanta.ini: it is
 * copied once, marked Installation=ok and given the program folder, and a copy not marked ok is
 * replaced after its old bytes are kept under a free ".uszkodzony" name. The fixture points
 * ORVANTA_WINDIR at the configuration folder and ORVANTA_PROGRAMDIR at the program folder, puts
 * the shipped start files in the program folder and binds MainIni to the working copy. Faults are
 * checked as the Polish messages the test prompts collect. Other tests cover the data folders,
 * EnsureDir, the desktop entry with its registry verb, and the shipped file itself.
 */
#include "mainwindow/FirstStart.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/Registry.h"
#include "core/SharedState.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace orv;

using orvtest::ShippedIni;

namespace {

// Head of the message shown when a copy cannot be made; the tests below add a newline, the path
// and the reason in parentheses.
const QString CopyFailed = QStringLiteral("Uaktualnienie pliku konfiguracyjnego nie możliwe !");

// The shipped files a start reads from the program folder.
const QStringList StartFiles = {QStringLiteral("CharSets.Def"), QStringLiteral("Orvanta.ini")};

// Bytes of the shipped file; an unreadable file gives an empty array, so comparisons with it fail
// instead of the test stopping.
QByteArray Shipped()
{
    return ReadFileBytes(ShippedIni).value_or(QByteArray());
}

// A configuration folder and a program folder of their own, as a start-up sees them.
class FirstStartTest : public ::testing::Test
{
protected:
    FirstStartTest()
        : m_windir("ORVANTA_WINDIR", m_config.Path())
        , m_programDir("ORVANTA_PROGRAMDIR", m_program.Path())
    {
        // The program folder gets the shipped start files, and MainIni is bound to a working copy
        // that does not exist yet, as the first test asserts.
        orvtest::UseAsProgramDir(m_program, StartFiles);
        MainIni.Init(WorkingCopy());
    }

    QString WorkingCopy() const { return m_config.File(QStringLiteral("Orvanta.ini")); }
    QByteArray WorkingBytes() const { return m_config.Read(QStringLiteral("Orvanta.ini")); }
    // The shipped file as the first start leaves it: the program folder filled in.
    QByteArray Installed() const
    {
        QByteArray bytes = Shipped();
        // Only an empty ProgramPath line ending in CRLF is filled in: with a program folder of
        // /tmp/p/ it becomes "ProgramPath=/tmp/p/" plus CRLF, the path encoded by EncodeAnsi; a
        // file without that exact line comes back unchanged.
        bytes.replace("ProgramPath=\r\n", "ProgramPath=" + EncodeAnsi(m_program.Path()) + "\r\n");
        return bytes;
    }

    // These folders must stay declared before the two guards: members are built in declaration
    // order, and the guards' initializers in the constructor read these folders' paths.
    orvtest::TempFolder m_config;
    orvtest::TempFolder m_program;
    orvtest::EnvGuard m_windir;
    orvtest::EnvGuard m_programDir;
};

TEST_F(FirstStartTest, FirstStartCopiesTheDefaultsOnceAndThenLeavesTheUsersCopyAlone)
{
    ASSERT_FALSE(QFileInfo::exists(WorkingCopy()));
    // The first start finds no working copy, so it copies the shipped file with the program folder
    // filled in.
    CreateProgramDirs();
    EXPECT_EQ(WorkingBytes(), Installed());
    EXPECT_EQ(MainIni.GetSubItemValue(QStringLiteral("Setup"), QStringLiteral("Installation")), QStringLiteral("ok"));
    EXPECT_EQ(MainIni.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")), m_program.Path());

    // The user changes a setting; the next start keeps it, byte for byte.
    ASSERT_TRUE(MainIni.SetSubItemValue(QStringLiteral("EditorFont"), QStringLiteral("FontName"), QStringLiteral("Liberation Mono")));
    const QByteArray changed = WorkingBytes();
    // Installation=ok is already there, so this start leaves the user's changed font alone.
    CreateProgramDirs();
    EXPECT_EQ(WorkingBytes(), changed);
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(FirstStartTest, AWorkingCopyThatIsNotMarkedOkIsReplacedOnce)
{
    struct Case
    {
        const char *name;
        QByteArray before;
        bool replaced;
    };
    // Only "ok" in any case counts as marked, so four of the five cases are replaced; of those,
    // all but the empty file leave a backup, giving the three counted at the end.
    const std::vector<Case> cases = {
        {"no Setup section", "[EditorFont]\r\nFontName=Mine\r\n", true},
        {"empty value", "[Setup]\r\nInstallation=\r\n[EditorFont]\r\nFontName=Mine\r\n", true},
        {"another value", "[Setup]\r\nInstallation=oko\r\n[EditorFont]\r\nFontName=Mine\r\n", true},
        {"empty file", "", true},
        {"capitals count as ok", "[Setup]\r\nInstallation=OK\r\n[EditorFont]\r\nFontName=Mine\r\n", false},
    };
    // Prompts are not reset inside the loop, so the message count at the end is compared with this
    // running total of backups.
    qsizetype kept = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), c.before));
        CheckInstallation(WorkingCopy());
        const QByteArray expected = c.replaced
            ? Installed()
            : c.before + "\r\n[ProgramAccess]\r\nProgramPath=" + EncodeAnsi(m_program.Path()) + "\r\n";
        EXPECT_EQ(WorkingBytes(), expected);
        // What a replaced file held is kept beside it (an empty file held nothing).
        const QString backup = WorkingCopy() + QStringLiteral(".uszkodzony");
        // A backup is expected exactly when the file was replaced and held something.
        EXPECT_EQ(QFileInfo::exists(backup), c.replaced && !c.before.isEmpty());
        if (QFileInfo::exists(backup)) {
            EXPECT_EQ(m_config.Read(QStringLiteral("Orvanta.ini.uszkodzony")), c.before);
            ++kept;
            // The backup is removed so the next case's backup takes the base name again instead of
            // a numbered one.
            ASSERT_TRUE(QFile::remove(backup));
        }

        // A second start copies nothing more.
        ASSERT_TRUE(MainIni.SetSubItemValue(QStringLiteral("EditorFont"), QStringLiteral("FontName"), QStringLiteral("Changed")));
        const QByteArray changed = WorkingBytes();
        CheckInstallation(WorkingCopy());
        EXPECT_EQ(WorkingBytes(), changed);
    }
    EXPECT_EQ(kept, 3);
    // One message per kept backup: the empty-file and "OK" cases report nothing.
    EXPECT_EQ(orvtest::Prompts().Messages().size(), kept);
}

TEST_F(FirstStartTest, ACopiedDefaultThatIsNotMarkedOkIsMarkedSoTheCopyIsMadeOnce)
{
    // The shipped default here carries Installation=1, not ok; the copy made from it is marked ok
    // so the next check sees it as done.
    ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.ini"), "[Setup]\r\nInstallation=1\r\n[Hint]\r\nShow=True\r\n"));
    CheckInstallation(WorkingCopy());
    // Only the Installation value changes; the program folder is appended as its own section after
    // a blank line.
    const QByteArray expected = "[Setup]\r\nInstallation=ok\r\n[Hint]\r\nShow=True\r\n\r\n[ProgramAccess]\r\nProgramPath="
        + EncodeAnsi(m_program.Path()) + "\r\n";
    EXPECT_EQ(WorkingBytes(), expected);

    ASSERT_TRUE(MainIni.SetSubItemValue(QStringLiteral("Hint"), QStringLiteral("Show"), QStringLiteral("False")));
    const QByteArray changed = WorkingBytes();
    CheckInstallation(WorkingCopy());
    EXPECT_EQ(WorkingBytes(), changed);
}

TEST_F(FirstStartTest, AFailedCopyIsReportedAndTriedAgainNextTime)
{
    // With the shipped file gone and the working copy not marked, the copy has nothing to copy
    // from.
    ASSERT_TRUE(QFile::remove(m_program.File(QStringLiteral("Orvanta.ini"))));
    ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), "[Setup]\r\nInstallation=\r\n"));
    CheckInstallation(WorkingCopy());
    // The message names the file that failed and why.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{CopyFailed + QStringLiteral("\n") + m_program.File(QStringLiteral("Orvanta.ini")) + QStringLiteral(" (brak pliku)")});
    // The program folder is still recorded, and the copy is not marked done.
    const QByteArray before = "[Setup]\r\nInstallation=\r\n\r\n[ProgramAccess]\r\nProgramPath=" + EncodeAnsi(m_program.Path()) + "\r\n";
    // The working copy keeps its empty Installation value and gains only the program folder, so
    // the next start tries the copy again.
    EXPECT_EQ(WorkingBytes(), before);

    // Once the default copy is back, the next start makes the copy (and keeps what it replaces).
    ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.ini"), Shipped()));
    CheckInstallation(WorkingCopy());
    EXPECT_EQ(WorkingBytes(), Installed());
    // The backup holds the file the failed start left; the two messages are the failure and the
    // notice of the replacement.
    EXPECT_EQ(m_config.Read(QStringLiteral("Orvanta.ini.uszkodzony")), before);
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
}

TEST_F(FirstStartTest, AFailedWriteOfTheCopyNamesTheFileAndTheReason)
{
    // The refusal makes writing the working copy fail with ENOSPC, whose system text the message
    // must carry.
    orvtest::RefusedFiles refused;
    refused.RefuseWriting(WorkingCopy(), ENOSPC);
    CheckInstallation(WorkingCopy());
    // The failed write leaves no working copy behind.
    EXPECT_FALSE(QFileInfo::exists(WorkingCopy()));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{CopyFailed + QStringLiteral("\n") + WorkingCopy() + QStringLiteral(" (") + SystemErrorText(ENOSPC) + u')'});
}

QByteArray Fixture(const char *name)
{
    // Fixtures are read from the source tree; a missing one gives empty bytes, which the
    // damaged-copy test asserts against.
    return ReadFileBytes(QStringLiteral(ORV_TEST_SOURCE_DIR "/mainwindow/fixtures/") + QString::fromLatin1(name)).value_or(QByteArray());
}

// A working copy that is not ours (damaged, another program's) is kept before the defaults
// replace it, under a name that is free, and the user is told where.
TEST_F(FirstStartTest, ADamagedWorkingCopyIsKeptBesideItAndTheUserIsTold)
{
    // The first fixture is used twice: its first backup is not removed, so the third round must
    // take the next free name, with the suffix 2.
    const std::vector<const char *> fixtures = {"Orvanta-random.ini", "Orvanta-other-program.ini", "Orvanta-random.ini"};
    const QStringList names = {QStringLiteral("Orvanta.ini.uszkodzony"), QStringLiteral("Orvanta.ini.uszkodzony1"),
                               QStringLiteral("Orvanta.ini.uszkodzony2")};
    for (size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(fixtures[i]);
        const QByteArray damaged = Fixture(fixtures[i]);
        ASSERT_FALSE(damaged.isEmpty());
        ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), damaged));
        // The damaged file is made owner read and write only; its backup must end with exactly
        // those bits.
        ASSERT_TRUE(QFile::setPermissions(WorkingCopy(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Prompts are reset each round, so each round is expected to show exactly one message.
        orvtest::Prompts().Reset();

        CheckInstallation(WorkingCopy());
        EXPECT_EQ(WorkingBytes(), Installed());
        const QString kept = m_config.File(names[int(i)]);
        EXPECT_EQ(m_config.Read(names[int(i)]), damaged);
        // The mask keeps just the owner, group and other bits, dropping Qt's separate user bits,
        // which depend on who runs the test.
        const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFile::permissions(kept) & everyone, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{QStringLiteral("Plik konfiguracyjny ") + WorkingCopy()
                              + QStringLiteral(" był uszkodzony i został zastąpiony ustawieniami domyślnymi. "
                                               "Jego dawną treść zachowano w pliku ")
                              + kept + u'.'});
    }
    // The copies made before are never written over.
    EXPECT_EQ(m_config.Read(names[0]), Fixture(fixtures[0]));
}

TEST_F(FirstStartTest, ADamagedWorkingCopyThatCannotBeKeptIsNotReplaced)
{
    const QByteArray damaged = Fixture("Orvanta-random.ini");
    ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), damaged));
    orvtest::RefusedFiles refused;
    // Only the backup's write is refused, with ENOSPC; since the old content cannot be kept, the
    // damaged working copy must stay as it was.
    refused.RefuseWriting(WorkingCopy() + QStringLiteral(".uszkodzony"), ENOSPC);
    CheckInstallation(WorkingCopy());
    EXPECT_EQ(WorkingBytes(), damaged);
    EXPECT_FALSE(QFileInfo::exists(WorkingCopy() + QStringLiteral(".uszkodzony")));
    const QStringList messages = orvtest::Prompts().Messages();
    ASSERT_EQ(messages.size(), 1);
    // The single message says the file is damaged rather than replaced, and carries the system's
    // text for the refused write.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Plik konfiguracyjny ") + WorkingCopy() + QStringLiteral(" jest uszkodzony")));
    EXPECT_TRUE(messages[0].contains(SystemErrorText(ENOSPC)));
}

// Faults found at start are reported once each, in Polish, with the path and the system's
// reason; nothing is written where it would lose the user's file.
TEST_F(FirstStartTest, FaultsAtStartAreReportedOnceWithThePathAndTheReason)
{
    orvtest::TempFolder spare;
    ASSERT_TRUE(spare.Write(QStringLiteral("plik"), "x"));
    const QString notAFolder = spare.File(QStringLiteral("plik"));
    const QByteArray mine = "[Setup]\r\nInstallation=ok\r\n[EditorFont]\r\nFontName=Mine\r\n";
    const QString noSets = QStringLiteral("Zestawy znaków nie będą dostępne.");
    // The shipped character sets again, after a case that damaged them.
    const auto soundCharSets = [&] {
        // The tag-file cases expect exactly one message, so the character sets must be sound
        // again, or their fault would add a second.
        QFile::remove(m_program.File(QStringLiteral("CharSets.Def")));
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("CharSets.Def")});
    };
    const QString noTags = QStringLiteral("Znaczniki, których nie można z niego odczytać, nie mają podpowiedzi atrybutów "
                                          "ani okna właściwości (F4).");

    struct Case
    {
        const char *name;
        std::function<void(orvtest::RefusedFiles &)> arrange;
        QString expectedStart;   // the one message starts so
        QStringList expectedParts; // and holds these
        std::function<void()> check;
    };
    // Each case arranges one fault; one start must then give one message beginning with
    // expectedStart and containing each expected part, and check tests what the fault left behind.
    const std::vector<Case> cases = {
        {"working copy that cannot be read",
         [&](orvtest::RefusedFiles &refused) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             refused.RefuseReading(WorkingCopy());
         },
         QStringLiteral("Nie można odczytać pliku konfiguracyjnego ") + WorkingCopy() + QStringLiteral(" (") + qt_error_string(EACCES) + u')',
         {QStringLiteral("Program działa na ustawieniach domyślnych")},
         [&] {
             // The run goes on defaults, and its settings never reach the file.
             EXPECT_EQ(MainIni.GetSubItemValue(QStringLiteral("EditorFont"), QStringLiteral("FontName")), QString());
             // The unreadable copy gives empty values and refuses writes, so the file keeps the
             // user's bytes.
             EXPECT_FALSE(MainIni.SetSubItemValue(QStringLiteral("EditorFont"), QStringLiteral("FontName"), QStringLiteral("X")));
             EXPECT_EQ(WorkingBytes(), mine);
         }},
        {"configuration folder that cannot be written",
         [&](orvtest::RefusedFiles &refused) { refused.RefuseWritingIn(m_config.Path()); },
         QStringLiteral("Nie można zapisywać w folderze konfiguracji ") + QDir::cleanPath(m_config.Path()) + QStringLiteral(" (")
             + qt_error_string(EACCES) + u')',
         {QStringLiteral("Ustawienia z tej sesji nie zostaną zapisane.")},
         [&] { EXPECT_FALSE(QFileInfo::exists(WorkingCopy())); }},
        {"configuration folder that is a file",
         [&](orvtest::RefusedFiles &) { MainIni.Init(notAFolder + QStringLiteral("/Orvanta.ini")); },
         QStringLiteral("Nie można zapisywać w folderze konfiguracji ") + notAFolder + QStringLiteral(" ("),
         {QStringLiteral("Ustawienia z tej sesji nie zostaną zapisane.")},
         [&] { EXPECT_EQ(spare.Read(QStringLiteral("plik")), QByteArray("x")); }},
        {"program folder that is missing",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             // ProgramDir keeps a trailing slash while the message names the folder without it;
             // the check asserts the start created SZABLONY there.
             ProgramDir = spare.File(QStringLiteral("Orvanta/"));
         },
         QStringLiteral("Folder programu ") + spare.File(QStringLiteral("Orvanta")) + QStringLiteral(" nie istniał i został utworzony pusty."),
         {QStringLiteral("definicji znaczników, list, szablonów i zestawów znaków")},
         [&] { EXPECT_TRUE(QFileInfo(spare.File(QStringLiteral("Orvanta/SZABLONY"))).isDir()); }},
        {"program folder that cannot be made",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             // A folder under a plain file cannot be made, and the message carries the ENOTDIR
             // text.
             ProgramDir = notAFolder + QStringLiteral("/Orvanta/");
         },
         QStringLiteral("Nie można utworzyć folderu programu ") + notAFolder + QStringLiteral("/Orvanta (") + qt_error_string(ENOTDIR) + u')',
         {QStringLiteral("Program działa bez definicji znaczników, list, szablonów i zestawów znaków.")},
         [] {}},
        {"missing character sets",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             // The working copy is the user's own marked file, so only the missing character sets
             // give a message.
             ASSERT_TRUE(QFile::remove(m_program.File(QStringLiteral("CharSets.Def"))));
         },
         QStringLiteral("Brak pliku definicji zestawów znaków ") + m_program.File(QStringLiteral("CharSets.Def")) + u'.',
         {noSets},
         [] {}},
        {"character sets shorter than one record",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             ASSERT_TRUE(m_program.Write(QStringLiteral("CharSets.Def"), Fixture("CharSets-short.Def")));
         },
         QStringLiteral("Plik definicji zestawów znaków ") + m_program.File(QStringLiteral("CharSets.Def"))
             + QStringLiteral(" jest uszkodzony: nie zawiera ani jednej pełnej definicji."),
         {noSets},
         [] {}},
        // A damaged tag-definition file costs the user typed letters no more (the editor never
        // asks it aloud); the start says what is wrong with it.
        {"tag definitions that are empty",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             // An empty tag-definition file holds no tag at all.
             ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.tpf"), QByteArray()));
             soundCharSets();
         },
         QStringLiteral("Plik definicji znaczników ") + m_program.File(QStringLiteral("Orvanta.tpf"))
             + QStringLiteral(" jest uszkodzony: nie zawiera ani jednego znacznika."),
         {noTags},
         [] {}},
        {"tag definitions cut inside their first record",
         [&](orvtest::RefusedFiles &) {
             ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), mine));
             // Fifty bytes end inside the first record, so the message names record 1 and the
             // 50-byte length.
             ASSERT_TRUE(m_program.Write(QStringLiteral("Orvanta.tpf"), QByteArray(50, 'x')));
             soundCharSets();
         },
         QStringLiteral("Plik definicji znaczników ") + m_program.File(QStringLiteral("Orvanta.tpf"))
             + QStringLiteral(" jest uszkodzony: rekord na pozycji 1 jest niepełny (plik kończy się po 50 B)."),
         {noTags},
         [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the shipped start files, no working copy, a freshly bound MainIni
        // and no messages.
        orvtest::UseAsProgramDir(m_program, StartFiles);
        QFile::remove(WorkingCopy());
        MainIni.Init(WorkingCopy());
        orvtest::Prompts().Reset();
        {
            // Declared inside the block, so each case gets its own refusals object, gone before
            // the next case arranges its fault.
            orvtest::RefusedFiles refused;
            c.arrange(refused);
            CreateProgramDirs();
            const QStringList messages = orvtest::Prompts().Messages();
            // Exactly one message is allowed; on failure all of them are printed, joined by '|'.
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(messages[0].startsWith(c.expectedStart)) << messages[0].toStdString();
            for (const QString &part : c.expectedParts)
                EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
            c.check();
        }
    }
}

TEST_F(FirstStartTest, ASoundStartReportsNothing)
{
    CreateProgramDirs();
    // A second start after a sound first one must also stay silent.
    CreateProgramDirs();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(FirstStartTest, CreatesTheDataFoldersOfTheProgramFolder)
{
    orvtest::TempFolder bare;
    // A program folder that does not exist yet; the start must create it with its data folders.
    ProgramDir = bare.Path() + QStringLiteral("Orvanta/");
    const QString before = QDir::currentPath();
    InitRegistry();
    CreateProgramDirs();
    CreateProgramDirs(); // all there already: nothing changes, nothing fails
    EXPECT_EQ(ToolbarLayoutKey, 1);
    // Name sorting here is case-sensitive, so "SZABLONY" comes before "Shell": 'Z' sorts before
    // 'h'.
    const QStringList made = QDir(ProgramDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(made, (QStringList{QStringLiteral("FTPs"), QStringLiteral("Listy"), QStringLiteral("MAKRO"), QStringLiteral("PROJEKTY"),
                                 QStringLiteral("STYLE"), QStringLiteral("SZABLONY"), QStringLiteral("Shell"), QStringLiteral("UPLOAD")}));
    // The start must not change the process's current folder.
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(FirstStartTest, EnsureDirMakesOnlyTheLastFolder)
{
    orvtest::TempFolder folder;
    // The parent "missing" does not exist, so nothing is made, not even it.
    EnsureDir(folder.File(QStringLiteral("missing/child")));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("missing"))));
    ASSERT_TRUE(folder.Write(QStringLiteral("plain"), "x"));
    // A path that is a plain file stays a file with its bytes.
    EnsureDir(folder.File(QStringLiteral("plain")));
    EXPECT_EQ(folder.Read(QStringLiteral("plain")), QByteArray("x"));
    EnsureDir(folder.File(QStringLiteral("new")));
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("new"))).isDir());
}

TEST_F(FirstStartTest, TheEditVerbIsADesktopEntryWithTheProgramQuoted)
{
    orvtest::TempFolder data;
    orvtest::EnvGuard xdg("XDG_DATA_HOME", data.Path());
    const QString program = QStringLiteral("/opt/Moje programy/\"Or\" $HOME `x` a\\b 100%/orvanta");
    const QString exec = QStringLiteral(R"("/opt/Moje programy/\\"Or\\" \\$HOME \\`x\\` a\\\\b 100%%/orvanta" %f)");
    EXPECT_EQ(DesktopExecLine(program), exec);

    ASSERT_TRUE(RegisterEditVerb(program));
    EXPECT_EQ(data.Read(QStringLiteral("applications/orvanta.desktop")),
              QByteArray("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Orvanta\n"
                         "Comment=Edytuj w Orvanta\n"
                         "Exec=") + exec.toUtf8() + QByteArray("\n"
                         "MimeType=text/html;\n"
                         "Terminal=false\n"));
    const Registry registry;
    // The same verb is written under HKEY_CLASSES_ROOT's htmlfile shell key, with an ampersand
    // accelerator in its menu text and the same Exec line as its command.
    EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta"), QString()),
              QStringLiteral("&Edytuj w Orvanta"));
    EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta\\command"), QString()), exec);

    // Registering from another place points both at the program now running.
    ASSERT_TRUE(RegisterEditVerb(QStringLiteral("/usr/bin/orvanta")));
    // A plain path needs no escaping, only the quotes and %f.
    EXPECT_TRUE(data.Read(QStringLiteral("applications/orvanta.desktop")).contains("\nExec=\"/usr/bin/orvanta\" %f\n"));
    EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta\\command"), QString()),
              QStringLiteral("\"/usr/bin/orvanta\" %f"));
}

TEST_F(FirstStartTest, TheDesktopEntryGoesToTheHomeFolderWithoutAnAbsoluteDataHome)
{
    orvtest::TempFolder home;
    orvtest::EnvGuard homeGuard("HOME", home.Path());
    // An unset and a relative XDG_DATA_HOME are both ignored, as the XDG base-directory rules
    // require, so the entry goes under $HOME/.local/share.
    for (const QString &value : {QString(), QStringLiteral("relative/share")}) {
        SCOPED_TRACE((value).toStdString());
        orvtest::EnvGuard xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(DesktopEntryPath(), home.File(QStringLiteral(".local/share/applications/orvanta.desktop")));
    }
}

TEST(ShippedConfigurationTest, HoldsTheDefaultsInWindows1250WithCrLf)
{
    const std::optional<QByteArray> bytes = ReadFileBytes(ShippedIni);
    ASSERT_TRUE(bytes.has_value());
    // No UTF-8 byte-order mark may open the file.
    EXPECT_FALSE(bytes->startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes->contains("Item1=Domy\x9Clna\r\n"));
    // Equal counts mean every LF belongs to a CRLF, and the next line that every CR does.
    EXPECT_EQ(bytes->count("\n"), bytes->count("\r\n"));
    EXPECT_EQ(bytes->count("\r"), bytes->count("\r\n"));

    INIFile ini;
    ini.Init(ShippedIni);
    struct Case
    {
        const char *section;
        const char *key;
        QString value;
    };
    const std::vector<Case> cases = {
        {"Setup", "Installation", QStringLiteral("ok")},
        {"ProgramAccess", "ProgramPath", QString()},
        {"Colorize", "UseColorize", QStringLiteral("True")},
        {"Document", "CharSet", QStringLiteral("UTF-8")},
        {"Document", "CreateBackup", QStringLiteral("False")},
        {"Browser", "Current", QStringLiteral("Domyślna")},
        {"Hint", "SetupCarret", QStringLiteral("True")},
        {"Languages", "Language1", QStringLiteral("Polski")},
        {"Languages", "Language1f", QStringLiteral("pol")},
        {"Languages", "Language2", QStringLiteral("Angielski")},
        {"Languages", "Language2f", QStringLiteral("ang")},
        {"Spelling", "IgnoreNumbers", QStringLiteral("False")},
        {"Spelling", "IgnoreUpperCase", QStringLiteral("False")},
        {"UserSymbols", "Symbol5", QStringLiteral("€")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.section) + u' ' + QString::fromLatin1(c.key)).toStdString());
        EXPECT_EQ(ini.GetSubItemValue(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.value);
    }
    // A key that is there, even with an empty value, differs from a missing one.
    ini.SetError(QStringLiteral("<missing>"));
    EXPECT_EQ(ini.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("ProgramPath")), QString());
}

// A program folder the user set in a working copy of their own is not replaced at the next start.
TEST_F(FirstStartTest, AProgramFolderTheUserChoseIsKept)
{
    // The file is already marked ok and names its own program folder, so the check must leave
    // every byte, adding no [ProgramAccess] section.
    const QByteArray own = "[Setup]\r\nInstallation=ok\r\n[ProgramAccess]\r\nProgramPath=/srv/strony/orvanta/\r\n";
    ASSERT_TRUE(m_config.Write(QStringLiteral("Orvanta.ini"), own));
    CheckInstallation(WorkingCopy());
    EXPECT_EQ(WorkingBytes(), own);
}

} // namespace
