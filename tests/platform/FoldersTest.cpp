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

// The main dictionaries are read where they are installed; the user's SLOWNIKI is for the
// user's own dictionaries only, so seeding neither copies them nor makes the folder.
TEST(Folders, SeedingLeavesTheShippedDictionariesWhereTheyAre)
{
    orvtest::TempFolder shipped;
    orvtest::TempFolder user;
    ASSERT_TRUE(shipped.Write("SLOWNIKI/orvantas.pol", " ab abc "));
    ASSERT_TRUE(shipped.Write("SLOWNIKI/orvantai.pol", " AB "));
    QDir().mkpath(shipped.File("SLOWNIKI/inne"));
    ASSERT_TRUE(shipped.Write("SLOWNIKIDOC/czytaj.txt", "a folder of another name"));
    ASSERT_TRUE(shipped.Write("Listy/SLOWNIKI/lista.lst", "deeper down it is an ordinary folder"));

    EXPECT_EQ(SeedProgramDir(shipped.Path(), user.Path()), 2);
    EXPECT_FALSE(QFileInfo::exists(user.File("SLOWNIKI"))) << "no copy of the dictionaries, no folder";
    EXPECT_EQ(user.Read("SLOWNIKIDOC/czytaj.txt"), QByteArray("a folder of another name"));
    EXPECT_TRUE(QFileInfo::exists(user.File("Listy/SLOWNIKI/lista.lst")));

    // The user's own dictionaries there are left alone.
    ASSERT_TRUE(user.Write("SLOWNIKI/orvantau.pol", " mój "));
    EXPECT_EQ(SeedProgramDir(shipped.Path(), user.Path()), 0);
    EXPECT_EQ(user.Read("SLOWNIKI/orvantau.pol"), QByteArray(" mój "));
    EXPECT_FALSE(QFileInfo::exists(user.File("SLOWNIKI/orvantas.pol")));
    EXPECT_FALSE(QFileInfo::exists(user.File("SLOWNIKI/inne")));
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
