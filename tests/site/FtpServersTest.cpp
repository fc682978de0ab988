#include "site/FtpServers.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "SecretService.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class FtpServersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("FTPs"))));
        ForgetFtpPasswordsOfRun();
    }
    void TearDown() override { ForgetFtpPasswordsOfRun(); }

    // Path of a server's file under FTPs, built the same way by every test below.
    QString ServerFile(const QString &name) const { return m_program.File(QStringLiteral("FTPs/") + name + ".ftp"); }

    orvtest::NoSecretService m_noKeyring;
    orvtest::TempFolder m_program;
};

TEST_F(FtpServersTest, ListsTheServerFilesByTheirNames)
{
    struct Case
    {
        const char *file;
        bool listed;
        const char *name;
    };
    // Only regular, non-hidden files ending in lower-case ".ftp" are listed, each under its file
    // name minus that ending, so "a.b.ftp" becomes "a.b".
    const Case cases[] = {
        {"dom.ftp", true, "dom"},
        {"a.b.ftp", true, "a.b"},
        {"Żółw praca.ftp", true, "Żółw praca"},
        {"inny.FTP", false, ""},
        {"notatki.txt", false, ""},
        {".ukryty.ftp", false, ""},
    };
    QStringList expected;
    for (const Case &c : cases) {
        ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/") + orvtest::U(c.file), "[User]\r\nID=u\r\n"));
        if (c.listed)
            expected << orvtest::U(c.name);
    }
    // A folder named like a server file is not listed.
    ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("FTPs/folder.ftp"))));
    QStringList names = FtpServerNames();
    // Both lists are sorted, so the check does not depend on the order FtpServerNames returns.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(FtpServersTest, ReadsAServerAndThePortAtTheStartOfItsText)
{
    struct Case
    {
        const char *port;
        int number;
    };
    // The port is read from the start of the text: " 2 1 x" gives 21, so spaces are skipped and
    // reading stops at the letter. Empty text or text without digits gives 0, and a minus sign is
    // kept.
    const Case cases[] = {{"21", 21}, {"0021", 21}, {" 2 1 x", 21}, {"2121 ftp", 2121}, {"", 0}, {"abc", 0}, {"-5", -5}};
    for (const Case &c : cases) {
        ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/s.ftp"),
                                    QByteArray("[User]\r\nID=jan\r\n[Server]\r\nAddres=ftp.example.com\r\nPort=") + c.port
                                        + "\r\n"));
        const std::optional<FtpServerEntry> entry = ReadFtpServer(QStringLiteral("s"));
        ASSERT_TRUE(entry) << c.port;
        EXPECT_EQ(entry->name, QStringLiteral("s"));
        EXPECT_EQ(entry->user, QStringLiteral("jan"));
        EXPECT_EQ(entry->address, QStringLiteral("ftp.example.com"));
        EXPECT_EQ(entry->port, c.number) << c.port;
    }
    // A missing server gives no entry, and reading it creates no file.
    EXPECT_FALSE(ReadFtpServer(QStringLiteral("brak")));
    EXPECT_FALSE(QFile::exists(ServerFile(QStringLiteral("brak"))));
}

TEST_F(FtpServersTest, WritesNoPasswordIntoTheFileAndKeepsItForTheRun)
{
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("dom"), {QStringLiteral("jan"), QStringLiteral("ftp.example.com"),
                                                       QStringLiteral("0021"), QStringLiteral("Tajne-Hasło1")}));
    // A fresh file starts with an empty line, has an empty line before [Server], and holds no Pass
    // key.
    EXPECT_EQ(orvtest::FileBytes(ServerFile(QStringLiteral("dom"))),
              QByteArray("\r\n[User]\r\nID=jan\r\n\r\n[Server]\r\nAddres=ftp.example.com\r\nPort=0021\r\n"));
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QStringLiteral("Tajne-Hasło1"));
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), QStringLiteral("Tajne-Hasło1"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "Tajne"));
    // Only for the run.
    ForgetFtpPasswordsOfRun();
    // With the keyring off, forgetting the run's memory leaves no password at all.
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QString());
}

TEST_F(FtpServersTest, AnOlderFilesPasswordIsReadAndMovedOutOnSaving)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/stary.ftp"),
                                "[User]\r\nID=jan\r\nPass=zapisane\r\n[Server]\r\nAddres=h\r\nPort=21\r\n"));
    // A Pass key in an older file is read as the stored password.
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("stary")), QStringLiteral("zapisane"));
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("stary")), QStringLiteral("zapisane"));
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("stary"), {QStringLiteral("jan"), QStringLiteral("h"),
                                                         QStringLiteral("21"), QStringLiteral("zapisane")}));
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "zapisane"));
    // The rewrite drops the Pass line and keeps the file's own layout, with no empty lines added.
    EXPECT_EQ(orvtest::FileBytes(ServerFile(QStringLiteral("stary"))),
              QByteArray("[User]\r\nID=jan\r\n[Server]\r\nAddres=h\r\nPort=21\r\n"));
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("stary")), QStringLiteral("zapisane"));
}

TEST_F(FtpServersTest, ASaveIsOneReplacementAndAFailedOneLeavesTheOldFileWhole)
{
    const QByteArray old = "[User]\r\nID=jan\r\nPass=zapisane\r\n[Server]\r\nAddres=h\r\nPort=21\r\n";
    ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/stary.ftp"), old));
    const FtpServerFields fields = {QStringLiteral("anna"), QStringLiteral("nowy.example"), QStringLiteral("2121"),
                                    QStringLiteral("zapisane")};
    {
        orvtest::RefusedFiles failing;
        // Writing this one path fails while the counter is alive.
        failing.FailWriting(ServerFile(QStringLiteral("stary")));
        EXPECT_FALSE(WriteFtpServer(QStringLiteral("stary"), fields));
        // One attempt is made, and after it fails the old bytes, Pass key included, are still
        // whole.
        EXPECT_EQ(failing.Writes(ServerFile(QStringLiteral("stary"))), 1);
        EXPECT_EQ(orvtest::FileBytes(ServerFile(QStringLiteral("stary"))), old);
    }
    // The three keys and the older file's password go in one write.
    orvtest::RefusedFiles counted;
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("stary"), fields));
    // Removing the Pass line and setting the three keys is counted as a single write.
    EXPECT_EQ(counted.Writes(ServerFile(QStringLiteral("stary"))), 1);
    EXPECT_EQ(orvtest::FileBytes(ServerFile(QStringLiteral("stary"))),
              QByteArray("[User]\r\nID=anna\r\n[Server]\r\nAddres=nowy.example\r\nPort=2121\r\n"));
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("stary")), QStringLiteral("zapisane"));
}

TEST_F(FtpServersTest, AMissingPasswordIsAskedForInAMaskedBoxAndKeptForTheRun)
{
    ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/dom.ftp"), "[User]\r\nID=jan\r\n[Server]\r\nAddres=h\r\nPort=21\r\n"));
    // The answer is queued before the call that will ask for it.
    orvtest::Prompts().AnswerPassword(QStringLiteral("podane"));
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), QStringLiteral("podane"));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &call = orvtest::Prompts().Calls().front();
    EXPECT_EQ(call.kind, QStringLiteral("password"));
    EXPECT_EQ(call.title, QStringLiteral("Serwery FTP"));
    // One masked password prompt whose text names the server.
    EXPECT_EQ(call.text, orvtest::U("Hasło dla serwera dom"));
    // Asked once: the next connection finds it.
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), QStringLiteral("podane"));
    // Still one call: the given password was kept for the run.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "podane"));

    // Cancelled: nothing to connect with, and nothing kept.
    orvtest::Prompts().AnswerPassword(std::nullopt);
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("inny")), std::nullopt);
    orvtest::Prompts().AnswerPassword(QString());
    // The server is asked about again, which shows that the cancel kept nothing; an empty answer
    // is then returned as an empty password.
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("inny")), QString());
}

TEST_F(FtpServersTest, NamesThatLeaveTheFolderOrBreakALineAreRefused)
{
    // A slash, "..", LF, CR and the empty name are all refused.
    for (const char *name : {"a/b", "..", "a\nb", "a\rb", ""}) {
        EXPECT_FALSE(WriteFtpServer(orvtest::U(name), {QStringLiteral("u"), QStringLiteral("h"), QStringLiteral("21"),
                                                       QStringLiteral("p")}))
            << name;
    }
    EXPECT_TRUE(QDir(m_program.File(QStringLiteral("FTPs"))).isEmpty());
    // The program folder itself gains no .ftp file either.
    EXPECT_TRUE(QDir(m_program.Path()).entryList({QStringLiteral("*.ftp")}, QDir::Files).isEmpty());
    // A value holding a line break cannot stand in the file's lines.
    EXPECT_FALSE(WriteFtpServer(QStringLiteral("dom"), {QStringLiteral("u\nPass=x"), QStringLiteral("h"),
                                                        QStringLiteral("21"), QStringLiteral("p")}));
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "Pass"));
}

// A refused value leaves the file as it was, whichever value holds the line break, and a new
// server gets no file at all.
TEST_F(FtpServersTest, ALineBreakInAnyValueLeavesTheFileUntouched)
{
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("dom"), {QStringLiteral("jan"), QStringLiteral("h"), QStringLiteral("21"),
                                                       QStringLiteral("p")}));
    const QByteArray before = orvtest::FileBytes(ServerFile(QStringLiteral("dom")));
    const FtpServerFields cases[] = {
        {QStringLiteral("ewa"), QStringLiteral("h2\nx"), QStringLiteral("2121"), QStringLiteral("q")},
        {QStringLiteral("ewa"), QStringLiteral("h2"), QStringLiteral("2121\r"), QStringLiteral("q")},
        {QStringLiteral("ewa\r\n"), QStringLiteral("h2"), QStringLiteral("2121"), QStringLiteral("q")},
    };
    for (const FtpServerFields &fields : cases) {
        EXPECT_FALSE(WriteFtpServer(QStringLiteral("dom"), fields)) << fields.address.toStdString();
        EXPECT_EQ(orvtest::FileBytes(ServerFile(QStringLiteral("dom"))), before) << fields.address.toStdString();
        // The password saved before is kept after each refusal.
        EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), QStringLiteral("p"));
        EXPECT_FALSE(WriteFtpServer(QStringLiteral("nowy"), fields));
        // For a server without a file, a refused write creates none.
        EXPECT_FALSE(QFileInfo::exists(ServerFile(QStringLiteral("nowy"))));
    }
}

// Runs under a session bus of its own with a keyring daemon (see the test below).
TEST_F(FtpServersTest, DISABLED_KeyringHoldsThePassword)
{
    // Brings the real secret service back for this test only.
    m_noKeyring.Restore();
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("dom"), {QStringLiteral("jan"), QStringLiteral("h"), QStringLiteral("21"),
                                                       QStringLiteral("Z-pęku-kluczy")}));
    // Not from the run's memory: from the keyring.
    ForgetFtpPasswordsOfRun();
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("dom")), orvtest::U("Z-pęku-kluczy"));
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), orvtest::U("Z-pęku-kluczy"));
    // The empty password is a password too.
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("dom"), {QStringLiteral("jan"), QStringLiteral("h"), QStringLiteral("21"),
                                                       QString()}));
    ForgetFtpPasswordsOfRun();
    // The empty password comes back from the keyring without a prompt.
    EXPECT_EQ(FtpPasswordForConnection(QStringLiteral("dom")), QString());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    // An older file's password moves into the keyring.
    ASSERT_TRUE(m_program.Write(QStringLiteral("FTPs/stary.ftp"),
                                "[User]\r\nID=jan\r\nPass=zapisane\r\n[Server]\r\nAddres=h\r\nPort=21\r\n"));
    ASSERT_TRUE(WriteFtpServer(QStringLiteral("stary"), {QStringLiteral("jan"), QStringLiteral("h"),
                                                         QStringLiteral("21"), QStringLiteral("zapisane")}));
    ForgetFtpPasswordsOfRun();
    EXPECT_EQ(FtpStoredPassword(QStringLiteral("stary")), QStringLiteral("zapisane"));
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "zapisane"));
    // Neither password is left in any file of the program folder.
    EXPECT_FALSE(orvtest::AnyFileHolds(m_program.Path(), "kluczy"));
}

TEST_F(FtpServersTest, WithAKeyringThePasswordIsStoredThereAndReadBack)
{
    // Passes the disabled test's full name to RunUnderKeyring; that test's output is shown when it
    // fails.
    const orvtest::KeyringRun run = orvtest::RunUnderKeyring(QStringLiteral("FtpServersTest.DISABLED_KeyringHoldsThePassword"));
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

} // namespace
