/*
 * Tests a registry kept as a text file with CR LF lines, where each section is named root\key and
 * holds name=value lines. Values written through one Registry object are read back through another
 * on the same path. Key paths match regardless of letter case, "/" or "\" separators and outer
 * separators. Names and values that would add a line or a section are refused. Deleting a key
 * removes its subkeys and leaves every other byte in place. The free functions use registry.ini in
 * the folder named by ORVANTA_WINDIR.
 */
#include "core/Registry.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

using namespace orv;

namespace {

// One value to store: its root, its key path with "\" separators, its value name (empty for the
// key's default value) and its text.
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
    // The rows cover a default value, a quoted path with a space and %f, a non-ASCII name, a value
    // holding "[", "]" and "=", and an empty value.
    const std::vector<RegCase> cases = {
        {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta"), QString(), QStringLiteral("&Edytuj w Orvanta")},
        {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("htmlfile\\shell\\Orvanta\\command"), QString(), QStringLiteral("\"/opt/a b/orvanta\" %f")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut3"), QStringLiteral("True")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("Ścieżka"), QStringLiteral("/home/zażółć/[x]=y")},
        {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("Empty"), QString()},
    };
    {
        // The scope ends this object before `again` opens the same file, so the reads below find
        // only what is in the file.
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
    // The whole file is checked: a blank line comes before the section, the section keeps the key
    // as it was first written, and the value name is as given in the last write ("name", not
    // "Name"). The value appears only once.
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), QByteArray("\r\n[HKEY_CURRENT_USER\\Software\\Orvanta]\r\nname=two\r\n"));
}

TEST(RegistryTest, RefusesWhatWouldBreakTheFile)
{
    orvtest::TempFolder folder;
    Registry registry(folder.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(registry.SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("kept")));
    const QByteArray before = folder.Read(QStringLiteral("registry.ini"));
    // Each row puts "=" or "[" in a value name, or a line break in a value or a key, any of which
    // would read back as a different value or a new section.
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
    // A refused write leaves the file byte for byte as it was, and the earlier value is still
    // there.
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), before);
    EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("K"), QStringLiteral("a")), QStringLiteral("kept"));
}

TEST(RegistryTest, TheUsersRegistryLivesInTheConfigurationFolder)
{
    orvtest::TempFolder config;
    // ORVANTA_WINDIR points at the temporary folder, so DefaultPath and the free SetRegString and
    // GetRegString use registry.ini there. A Registry opened on that path explicitly sees the same
    // value.
    orvtest::EnvGuard windir("ORVANTA_WINDIR", config.Path());
    EXPECT_EQ(Registry::DefaultPath(), config.File(QStringLiteral("registry.ini")));
    ASSERT_TRUE(SetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1"), QStringLiteral("True")));
    EXPECT_EQ(Registry(config.File(QStringLiteral("registry.ini"))).GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1")), QStringLiteral("True"));
    EXPECT_EQ(GetRegString(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Orvanta\\1"), QStringLiteral("LayOut1")), QStringLiteral("True"));
}

} // namespace

namespace {

// The root shared by the deletion tests below.
const QString RegClasses = QStringLiteral("HKEY_CLASSES_ROOT");

// One deletion, with the keys expected to lose their default value and the keys expected to keep
// it.
struct DeleteKeyCase
{
    QString key;        // the key removed
    QStringList gone;   // keys whose value is gone afterwards
    QStringList kept;   // keys whose value stays
};

TEST(RegistryTest, DeletingAKeyTakesEveryKeyBelowItAndNothingElse)
{
    // "CLSID\{A}x" begins with the same text as "CLSID\{A}" but is not below it, so only whole
    // path parts count. "CLSID" is the parent, and "Control1.OrvDic" is unrelated.
    const QStringList keys = {
        QStringLiteral("CLSID\\{A}"),
        QStringLiteral("CLSID\\{A}\\InprocServer32"),
        QStringLiteral("CLSID\\{A}\\InprocServer32\\Deeper"),
        QStringLiteral("CLSID\\{A}x"),
        QStringLiteral("CLSID\\{B}"),
        QStringLiteral("CLSID"),
        QStringLiteral("Control1.OrvDic"),
    };
    // Deleting "CLSID" takes keys 0 to 5 and leaves only "Control1.OrvDic"; deleting "CLSID\{C}",
    // which does not exist, takes nothing.
    const std::vector<DeleteKeyCase> cases = {
        {QStringLiteral("CLSID\\{A}"),
         {keys[0], keys[1], keys[2]},
         {keys[3], keys[4], keys[5], keys[6]}},
        // Letter case, "/" and outer separators name the same key.
        {QStringLiteral("/clsid/{a}/"), {keys[0], keys[1], keys[2]}, {keys[3], keys[4], keys[5], keys[6]}},
        {QStringLiteral("CLSID\\{A}\\InprocServer32"), {keys[1], keys[2]}, {keys[0], keys[3], keys[4], keys[5], keys[6]}},
        {QStringLiteral("CLSID"), {keys[0], keys[1], keys[2], keys[3], keys[4], keys[5]}, {keys[6]}},
        // A missing key is already gone.
        {QStringLiteral("CLSID\\{C}"), {}, keys},
    };
    for (const DeleteKeyCase &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Each row starts from a new folder, so one deletion never carries over into the next.
        orvtest::TempFolder folder;
        Registry registry(folder.File(QStringLiteral("registry.ini")));
        for (const QString &key : keys)
            ASSERT_TRUE(registry.SetRegString(RegClasses, key, QString(), key));
        // The same path in another root is another key.
        ASSERT_TRUE(registry.SetRegString(QStringLiteral("HKEY_CURRENT_USER"), keys[0], QString(), keys[0]));
        // DeleteRegKey returns true even when the key is missing.
        EXPECT_TRUE(registry.DeleteRegKey(RegClasses, c.key));
        for (const QString &key : c.gone)
            EXPECT_EQ(registry.GetRegString(RegClasses, key, QString()), QString()) << key.toStdString();
        for (const QString &key : c.kept)
            EXPECT_EQ(registry.GetRegString(RegClasses, key, QString()), key) << key.toStdString();
        // The same path under HKEY_CURRENT_USER survives every deletion.
        EXPECT_EQ(registry.GetRegString(QStringLiteral("HKEY_CURRENT_USER"), keys[0], QString()), keys[0]);
    }
}

TEST(RegistryTest, DeletingAKeyLeavesTheOtherLinesByteForByte)
{
    orvtest::TempFolder folder;
    // Hand-written lines before the first section, a bare LF and a comment-like line survive.
    folder.Write(QStringLiteral("registry.ini"),
                 QByteArray("; top\r\n[HKEY_CURRENT_USER\\Keep]\nk=v\r\n[HKEY_CLASSES_ROOT\\Gone]\r\n@=x\r\n"
                            "[HKEY_CLASSES_ROOT\\Gone\\Sub]\r\n@=y\r\n\r\n[HKEY_CLASSES_ROOT\\Last]\r\n@=z"));
    Registry registry(folder.File(QStringLiteral("registry.ini")));
    EXPECT_TRUE(registry.DeleteRegKey(RegClasses, QStringLiteral("Gone")));
    // Deleting "Gone" also removes "Gone\Sub", together with the blank line inside that section.
    // The "; top" line before the first section and the bare LF after "[HKEY_CURRENT_USER\Keep]"
    // are kept.
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")),
              QByteArray("; top\r\n[HKEY_CURRENT_USER\\Keep]\nk=v\r\n[HKEY_CLASSES_ROOT\\Last]\r\n@=z"));
    EXPECT_TRUE(registry.DeleteRegKey(RegClasses, QStringLiteral("Last")));
    // The last section has no line end, and it is removed completely; what is left ends with the
    // CR LF of "k=v".
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), QByteArray("; top\r\n[HKEY_CURRENT_USER\\Keep]\nk=v\r\n"));
}

TEST(RegistryTest, DeletingNeverMakesAFileNorTakesARoot)
{
    orvtest::TempFolder folder;
    Registry registry(folder.File(QStringLiteral("registry.ini")));
    // Deleting from a file that does not exist returns true and creates no file.
    EXPECT_TRUE(registry.DeleteRegKey(RegClasses, QStringLiteral("CLSID")));
    EXPECT_FALSE(QFileInfo::exists(registry.Path()));
    ASSERT_TRUE(registry.SetRegString(RegClasses, QStringLiteral("CLSID"), QString(), QStringLiteral("x")));
    const QByteArray before = folder.Read(QStringLiteral("registry.ini"));
    // An empty key or a lone "\" would name the whole root, so the deletion is refused with false
    // and the file is left unchanged.
    EXPECT_FALSE(registry.DeleteRegKey(RegClasses, QString()));
    EXPECT_FALSE(registry.DeleteRegKey(RegClasses, QStringLiteral("\\")));
    EXPECT_EQ(folder.Read(QStringLiteral("registry.ini")), before);
}

TEST(RegistryTest, DeletingFromTheUsersRegistry)
{
    orvtest::TempFolder config;
    orvtest::EnvGuard windir("ORVANTA_WINDIR", config.Path());
    // The free DeleteRegKey works on the same default file as the free SetRegString and
    // GetRegString.
    ASSERT_TRUE(SetRegString(RegClasses, QStringLiteral("CLSID\\{A}\\InprocServer32"), QString(), QStringLiteral("/x.so")));
    EXPECT_TRUE(DeleteRegKey(RegClasses, QStringLiteral("CLSID\\{A}")));
    EXPECT_EQ(GetRegString(RegClasses, QStringLiteral("CLSID\\{A}\\InprocServer32"), QString()), QString());
}

} // namespace
