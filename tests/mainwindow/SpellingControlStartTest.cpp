// The started program registers the spelling control in its registry and the main window
// creates it and keeps it; the spelling command and button stay off until they get handlers.

#include "core/Registry.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellcheckCommands.h"

#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString SpellingClassKey = QStringLiteral("CLSID\\") + QString::fromLatin1(orvdic::ClassId) + QStringLiteral("\\InprocServer32");

class SpellingControlStartTest : public orvtest::StartedProgramTest
{
};

TEST_F(SpellingControlStartTest, TheMainWindowCreatesTheControlAndKeepsTheCommandOff)
{
    // The test's own registry, in its configuration folder.
    ASSERT_EQ(QFileInfo(Registry::DefaultPath()).absolutePath() + u'/', folders.config.Path());
    StartProgram();
    ASSERT_TRUE(window);

    const QString library = GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), SpellingClassKey, QString());
    EXPECT_TRUE(QFileInfo(library).isFile()) << library.toStdString();
    OrvDicControl *control = SpellingControl();
    ASSERT_TRUE(control) << SpellingControlError().toStdString();
    EXPECT_EQ(control->Object()->parent(), window.get());

    QAction *item = window->MenuBar()->Action(QStringLiteral("xmn_checkspeeling"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isEnabled());
    QAction *button = window->Toolbars()->Button(QStringLiteral("spelling"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());

    // The control goes with its window.
    window.reset();
    EXPECT_EQ(SpellingControl(), nullptr);
}

TEST_F(SpellingControlStartTest, ALibraryThatIsGoneIsRegisteredAnew)
{
    const QString gone = folders.program.File(QStringLiteral("usuniety/liborvdic.so"));
    ASSERT_TRUE(SetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), SpellingClassKey, QString(), gone));
    StartProgram();
    const QString library = GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), SpellingClassKey, QString());
    EXPECT_NE(library, gone);
    EXPECT_TRUE(QFileInfo(library).isFile()) << library.toStdString();
    EXPECT_TRUE(SpellingControl()) << SpellingControlError().toStdString();
}

TEST_F(SpellingControlStartTest, ALibraryThatDoesNotWorkGivesWayToTheProgramsOwn)
{
    // Another build's library, still there but not a library at all.
    ASSERT_TRUE(folders.program.Write(QStringLiteral("stary/liborvdic.so"), "to nie jest biblioteka"));
    const QString broken = folders.program.File(QStringLiteral("stary/liborvdic.so"));
    ASSERT_TRUE(SetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), SpellingClassKey, QString(), broken));
    StartProgram();
    const QString library = GetRegString(QStringLiteral("HKEY_CLASSES_ROOT"), SpellingClassKey, QString());
    EXPECT_NE(library, broken);
    EXPECT_TRUE(QFileInfo(library).isFile()) << library.toStdString();
    EXPECT_TRUE(SpellingControl()) << SpellingControlError().toStdString();
}

} // namespace
