#include "core/Registry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

struct RegCase
{
    QString root;
    QString key;
    QString valueName;
    QString value;
};

TEST(RegistryTest, ValuesRoundTripAndSurviveANewObject)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("registry.ini"));
    const std::vector<RegCase> cases = {
        {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta"), QString(), QStringLiteral("&Edytuj w Orvanta")},
        {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta\\command"), QString(), QStringLiteral("\"/opt/a b/orvanta\" %f")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut3"), QStringLiteral("True")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("Ścieżka"), QStringLiteral("/home/zażółć/[x]=y")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("Empty"), QString()},
    };
    {
        Registry registry(path);
        for (const RegCase &c : cases) {
            SCOPED_TRACE((c.key + u' ' + c.valueName).toStdString());
            EXPECT_TRUE(registry.SetRegString(c.root, c.key, c.valueName, c.value));
        }
    }
    const Registry again(path);
    for (const RegCase &c : cases) {
        SCOPED_TRACE((c.key + u' ' + c.valueName).toStdString());
        EXPECT_EQ(again.GetRegString(c.root, c.key, c.valueName), c.value);
    }
    // The key's default value and a named value of the same key stay apart.
    EXPECT_EQ(again.GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta"), QStringLiteral("command")), QString());
    // The same key in another root is another key.
    EXPECT_EQ(again.GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("htmlfile\\shell\\Orvanta"), QString()), QString());
}

TEST(RegistryTest, KeyPathsAreMatchedLikeTheSystemRegistry)
{
    orvtest::TempFolder folder;
    Registry registry(folder.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(registry.SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta"), QStringLiteral("Name"), QStringLiteral("one")));
    // "/" for "\", outer separators and letter case do not make another key; a rewrite
    // replaces the value instead of adding a second one.
    ASSERT_TRUE(registry.SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("/software/ORVANTA/"), QStringLiteral("name"), QStringLiteral("two")));
    EXPECT_EQ(registry.GetRegString(QStringLiteral("hkey_current_user"), QStringLiteral("Software\\Orvanta\\"), QStringLiteral("NAME")), QStringLiteral("two"));
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), QByteArray("\r\n[HKEY_CURRENT_USER\\Software\\Orvanta]\r\nname=two\r\n"));
}

TEST(RegistryTest, RefusesWhatWouldBreakTheFile)
{
    orvtest::TempFolder folder;
    Registry registry(folder.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(registry.SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("kept")));
    const QByteArray before = folder.Read(QStringLiteral("registry.ini"));
    const std::vector<RegCase> cases = {
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a=b"), QStringLiteral("x")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("[a"), QStringLiteral("x")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("x\r\n[Other]")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K\nL"), QStringLiteral("a"), QStringLiteral("x")},
    };
    for (const RegCase &c : cases) {
        SCOPED_TRACE((c.key + u' ' + c.valueName + u' ' + c.value).toStdString());
        EXPECT_FALSE(registry.SetRegString(c.root, c.key, c.valueName, c.value));
    }
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), before);
    EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("kept"));
}

TEST(RegistryTest, TheUsersRegistryLivesInTheConfigurationFolder)
{
    orvtest::TempFolder config;
    orvtest::EnvGuard windir("ORVANTA_WINDIR", config.Path());
    EXPECT_EQ(Registry::DefaultPath(), config.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1"), QStringLiteral("True")));
    EXPECT_EQ(Registry(config.File(QStringLiteral("registry.ini"))).GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1")), QStringLiteral("True"));
    EXPECT_EQ(GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1")), QStringLiteral("True"));
}

} // namespace
