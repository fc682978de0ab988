#include "platform/Folders.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

TEST(Folders, ConfigAndProgramFoldersComeFromTheEnvironment)
{
    orvtest::TempFolder temp;
    orvtest::EnvGuard windir("ORVANTA_WINDIR", temp.File("conf.d/orv"));
    orvtest::EnvGuard programdir("ORVANTA_PROGRAMDIR", temp.File("prog.d"));
    EXPECT_EQ(ConfigDir(), temp.File("conf.d/orv/"));
    EXPECT_EQ(UserProgramDir(), temp.File("prog.d/"));
    EXPECT_TRUE(QFileInfo(temp.File("conf.d/orv")).isDir()) << "the configuration folder is created";
}

TEST(Folders, SeedingCopiesMissingFilesAndNeverOverwrites)
{
    orvtest::TempFolder shipped;
    orvtest::TempFolder user;
    ASSERT_TRUE(shipped.Write("Listy/DocType.lst", "shipped\r\n"));
    ASSERT_TRUE(shipped.Write("CharSets.Def", "records"));
    QDir().mkpath(shipped.File("SZABLONY"));
    ASSERT_TRUE(user.Write("Listy/DocType.lst", "user's own\r\n"));

    EXPECT_EQ(SeedProgramDir(shipped.Path(), user.Path()), 1);
    EXPECT_EQ(user.Read("Listy/DocType.lst"), QByteArray("user's own\r\n"));
    EXPECT_EQ(user.Read("CharSets.Def"), QByteArray("records"));
    EXPECT_TRUE(QFileInfo(user.File("SZABLONY")).isDir()) << "empty shipped folders exist too";
    EXPECT_EQ(SeedProgramDir(shipped.Path(), user.Path()), 0) << "a second start copies nothing";
}

TEST(Folders, PrivateTempDirIsOursAndClosed)
{
    orvtest::TempFolder temp;
    orvtest::EnvGuard tmpdir("TMPDIR", temp.Path());
    const QString dir = PrivateTempDir();
    EXPECT_EQ(dir, temp.Path() + QStringLiteral("orvanta-") + QString::number(getuid()) + QLatin1Char('/'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A link planted under our name must not be followed into someone else's folder.
TEST(Folders, PrivateTempDirRefusesAPlantedLink)
{
    orvtest::TempFolder temp;
    orvtest::TempFolder elsewhere;
    orvtest::EnvGuard tmpdir("TMPDIR", temp.Path());
    const QString name = temp.Path() + QStringLiteral("orvanta-") + QString::number(getuid());
    ASSERT_TRUE(QFile::link(elsewhere.Path(), name));
    const QString dir = PrivateTempDir();
    EXPECT_NE(dir, name + QLatin1Char('/'));
    EXPECT_FALSE(dir.startsWith(elsewhere.Path()));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(dir.chopped(1)).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
