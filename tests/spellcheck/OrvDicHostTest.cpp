// The host's side of the spelling control: the library entered in a registry file, controls
// created by class id from what it says, taken out again, and the library unloaded when the
// last control goes.

#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellingControl.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace orvdic_host_test {

const QString HostRoot = QStringLiteral("HKEY_CLASSES_ROOT");

QString HostClassId()
{
    return QString::fromLatin1(orvdic::ClassId);
}

QString HostClassKey(const QString &below = QString())
{
    return QStringLiteral("CLSID\\") + HostClassId() + below;
}

QString BuiltLibrary()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(ORV_ORVDIC_MODULE_BUILT)).absoluteFilePath());
}

// The library as the tests load it themselves, to ask its server directly.
OrvDicServer *DirectServer(QPluginLoader &loader)
{
    return qobject_cast<OrvDicServer *>(loader.instance());
}

// Lets the host's deferred unloading run.
void SettleHost()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class OrvDicHostTest : public ::testing::Test
{
protected:
    orvtest::TempFolder folder;
    OrvDicHost host{folder.File(QStringLiteral("registry.ini"))};
};

TEST_F(OrvDicHostTest, TheProgramsLibraryIsTheOneBuiltBesideIt)
{
    // The tests run from the build tree: the library of the build, found by either way.
    ASSERT_FALSE(OrvDicLibraryFile().isEmpty());
    EXPECT_EQ(QFileInfo(OrvDicLibraryFile()).canonicalFilePath(), QFileInfo(BuiltLibrary()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(OrvDicLibraryFile()).isAbsolute());
}

TEST_F(OrvDicHostTest, RegisteringWritesTheClassItsLibraryAndItsProgId)
{
    ASSERT_TRUE(host.Register(BuiltLibrary())) << host.LastError().toStdString();
    const Registry &reg = host.Reg();
    EXPECT_EQ(host.RegisteredLibrary(), BuiltLibrary());
    EXPECT_EQ(reg.GetRegString(HostRoot, HostClassKey(QStringLiteral("\\InprocServer32")), QString()), BuiltLibrary());
    EXPECT_EQ(reg.GetRegString(HostRoot, HostClassKey(QStringLiteral("\\ProgID")), QString()), QStringLiteral("Control1.OrvDic"));
    EXPECT_EQ(reg.GetRegString(HostRoot, QStringLiteral("Control1.OrvDic\\CLSID"), QString()), HostClassId());
    // Registering is done by the time it returns: the library is not kept loaded for it.
    EXPECT_FALSE(host.IsLoaded(BuiltLibrary()));
}

TEST_F(OrvDicHostTest, AControlIsCreatedByClassIdFromTheRegistry)
{
    ASSERT_TRUE(host.Register(BuiltLibrary()));
    QObject parent;
    OrvDicControl *control = host.CreateControl(HostClassId(), &parent);
    ASSERT_TRUE(control) << host.LastError().toStdString();
    EXPECT_EQ(host.LastError(), QString());
    EXPECT_EQ(control->Object()->parent(), &parent);
    EXPECT_EQ(control->MainDic(), QString());
    EXPECT_EQ(control->RaiseEventEach(), 0);
    EXPECT_TRUE(host.IsLoaded(BuiltLibrary()));
    // The class id is matched as the registry matches keys, without regard to case.
    OrvDicControl *second = host.CreateControl(HostClassId().toLower(), &parent);
    ASSERT_TRUE(second) << host.LastError().toStdString();
    EXPECT_NE(second, control);
    EXPECT_NE(second->Object(), control->Object());
    // The two are controls of their own.
    control->SetMainDic(QStringLiteral("/a"));
    EXPECT_EQ(second->MainDic(), QString());
}

TEST_F(OrvDicHostTest, TheLibraryMayGoOnlyWhenItsLastControlIsGone)
{
    ASSERT_TRUE(host.Register(BuiltLibrary()));
    QPluginLoader direct(BuiltLibrary());
    OrvDicServer *server = DirectServer(direct);
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->DllCanUnloadNow());

    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    ASSERT_TRUE(host.CreateControl(HostClassId(), first.get()));
    ASSERT_TRUE(host.CreateControl(HostClassId(), second.get()));
    EXPECT_FALSE(server->DllCanUnloadNow());

    first.reset();
    SettleHost();
    EXPECT_FALSE(server->DllCanUnloadNow());
    EXPECT_TRUE(host.IsLoaded(BuiltLibrary()));

    second.reset();
    EXPECT_TRUE(server->DllCanUnloadNow());
    // Not while the control's own destructor may still be on the way out.
    EXPECT_TRUE(host.IsLoaded(BuiltLibrary()));
    SettleHost();
    EXPECT_FALSE(host.IsLoaded(BuiltLibrary()));

    // Loaded anew for the next control.
    QObject parent;
    ASSERT_TRUE(host.CreateControl(HostClassId(), &parent));
    EXPECT_TRUE(host.IsLoaded(BuiltLibrary()));
}

TEST_F(OrvDicHostTest, UnregisteringTakesTheEntriesOutAndCreationThenFails)
{
    const Registry &reg = host.Reg();
    // Another entry of the same root stays.
    Registry(reg.Path()).SetRegString(HostRoot, QStringLiteral("htmlfile\\shell\\Orvanta"), QString(), QStringLiteral("kept"));
    ASSERT_TRUE(host.Register(BuiltLibrary()));
    ASSERT_TRUE(host.Unregister(BuiltLibrary())) << host.LastError().toStdString();
    for (const QString &key : {HostClassKey(), HostClassKey(QStringLiteral("\\InprocServer32")), HostClassKey(QStringLiteral("\\ProgID")),
                               QStringLiteral("Control1.OrvDic"), QStringLiteral("Control1.OrvDic\\CLSID")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(reg.GetRegString(HostRoot, key, QString()), QString());
    }
    EXPECT_FALSE(orvtest::FileBytes(reg.Path()).contains(HostClassId().toLatin1()));
    EXPECT_EQ(reg.GetRegString(HostRoot, QStringLiteral("htmlfile\\shell\\Orvanta"), QString()), QStringLiteral("kept"));
    EXPECT_EQ(host.RegisteredLibrary(), QString());

    QObject parent;
    EXPECT_EQ(host.CreateControl(HostClassId(), &parent), nullptr);
    EXPECT_NE(host.LastError(), QString());
    EXPECT_TRUE(parent.children().isEmpty());
}

struct StartCase
{
    const char *name;
    // What the registry names before the start: "" nothing, "gone" a library that is not
    // there, "copy" a copy of the library that is there.
    QString before;
    bool registeredAnew;
};

TEST_F(OrvDicHostTest, AtStartAMissingOrGoneLibraryIsRegisteredAnew)
{
    const std::vector<StartCase> cases = {
        {"nothing registered", QString(), true},
        {"a library that is gone", QStringLiteral("gone"), true},
        {"a library that is there", QStringLiteral("copy"), false},
    };
    const QString copy = folder.File(QStringLiteral("kopia/liborvdic.so"));
    ASSERT_TRUE(QDir().mkpath(folder.File(QStringLiteral("kopia"))));
    ASSERT_TRUE(QFile::copy(BuiltLibrary(), copy));
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(host.Reg().Path());
        if (c.before == QStringLiteral("gone")) {
            ASSERT_TRUE(Registry(host.Reg().Path()).SetRegString(HostRoot, HostClassKey(QStringLiteral("\\InprocServer32")), QString(),
                                                                folder.File(QStringLiteral("usuniety/liborvdic.so"))));
        } else if (c.before == QStringLiteral("copy")) {
            ASSERT_TRUE(host.Register(copy));
        }
        ASSERT_TRUE(host.EnsureRegistered(BuiltLibrary())) << host.LastError().toStdString();
        EXPECT_EQ(host.RegisteredLibrary(), c.registeredAnew ? BuiltLibrary() : copy);
        QObject parent;
        EXPECT_TRUE(host.CreateControl(HostClassId(), &parent)) << host.LastError().toStdString();
    }
}

TEST_F(OrvDicHostTest, FailuresAreResultsWithAReason)
{
    QObject parent;
    // Nothing registered, and no library to register.
    EXPECT_FALSE(host.EnsureRegistered(QString()));
    EXPECT_NE(host.LastError(), QString());
    EXPECT_EQ(host.CreateControl(HostClassId(), &parent), nullptr);
    EXPECT_NE(host.LastError(), QString());

    // A file that is no library, and a library that is not the control's.
    ASSERT_TRUE(folder.Write(QStringLiteral("zwykly.so"), QByteArray("not a library")));
    EXPECT_FALSE(host.Register(folder.File(QStringLiteral("zwykly.so"))));
    EXPECT_NE(host.LastError(), QString());
    EXPECT_FALSE(host.Register(folder.File(QStringLiteral("brak.so"))));
    EXPECT_NE(host.LastError(), QString());
    ASSERT_TRUE(Registry(host.Reg().Path()).SetRegString(HostRoot, HostClassKey(QStringLiteral("\\InprocServer32")), QString(),
                                                        folder.File(QStringLiteral("zwykly.so"))));
    EXPECT_EQ(host.CreateControl(HostClassId(), &parent), nullptr);
    EXPECT_NE(host.LastError(), QString());

    // A class the library does not make.
    ASSERT_TRUE(host.Register(BuiltLibrary()));
    const QString otherClass = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    ASSERT_TRUE(Registry(host.Reg().Path()).SetRegString(HostRoot, QStringLiteral("CLSID\\") + otherClass + QStringLiteral("\\InprocServer32"),
                                                        QString(), BuiltLibrary()));
    EXPECT_EQ(host.CreateControl(otherClass, &parent), nullptr);
    EXPECT_NE(host.LastError(), QString());
    EXPECT_TRUE(parent.children().isEmpty());
    EXPECT_FALSE(host.IsLoaded(BuiltLibrary()));
}

TEST_F(OrvDicHostTest, ControlsOutliveTheirHost)
{
    QObject parent;
    OrvDicControl *control = nullptr;
    {
        OrvDicHost shortLived(host.Reg().Path());
        ASSERT_TRUE(shortLived.Register(BuiltLibrary()));
        control = shortLived.CreateControl(HostClassId(), &parent);
        ASSERT_TRUE(control);
    }
    control->SetUserDic(QStringLiteral("/u"));
    EXPECT_EQ(control->UserDic(), QStringLiteral("/u"));
}

struct DictionaryFolderCase
{
    const char *name;
    QStringList shippedFiles;  // in the shipped folder's SLOWNIKI
    bool shippedTaken;
};

TEST(InstalledDictionaryFolderTest, TheShippedFolderWhenItHoldsALanguageElseTheBuilds)
{
    const std::vector<DictionaryFolderCase> cases = {
        {"word file and index", {QStringLiteral("orvantas.pol"), QStringLiteral("orvantai.pol")}, true},
        {"another language", {QStringLiteral("orvantas.ang"), QStringLiteral("orvantai.ang")}, true},
        {"a word file alone", {QStringLiteral("orvantas.pol"), QStringLiteral("orvantai.ang")}, false},
        {"the user's dictionary and the bitmap", {QStringLiteral("orvantau.pol"), QStringLiteral("orvantab.pol")}, false},
        {"no folder", {}, false},
    };
    for (const DictionaryFolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder shipped;
        orvtest::EnvGuard dataDir("ORVANTA_DATADIR", shipped.Path());
        if (!c.shippedFiles.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(shipped.File(QStringLiteral("SLOWNIKI"))));
        }
        for (const QString &file : c.shippedFiles)
            ASSERT_TRUE(shipped.Write(QStringLiteral("SLOWNIKI/") + file, QByteArray("x")));
        EXPECT_EQ(InstalledDictionaryFolder(),
                  c.shippedTaken ? shipped.File(QStringLiteral("SLOWNIKI/")) : QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/"));
    }
}

TEST(InstalledDictionaryFolderTest, TheFilesOfALanguage)
{
    orvtest::TempFolder folder;
    const QString user = folder.File(QStringLiteral("SLOWNIKI/"));
    const OrvDicFiles files = DictionaryFilesOf(QStringLiteral("pol"), QStringLiteral("/d/"), user);
    EXPECT_EQ(files.mainDic, QStringLiteral("/d/orvantas.pol"));
    EXPECT_EQ(files.mainIndex, QStringLiteral("/d/orvantai.pol"));
    EXPECT_EQ(files.userDic, user + QStringLiteral("orvantau.pol"));
    // The user's folder is made, so that the first word added is kept; the file is not.
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_FALSE(QFileInfo::exists(files.userDic));
}

} // namespace orvdic_host_test
