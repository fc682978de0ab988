// The started program registers the spelling control in its registry and the main window
// creates it and keeps it; the spelling command and button are on while there is a control and
// stay off without one.

#include "core/Registry.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellcheckCommands.h"

#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString SpellingClassKey = QStringLiteral("CLSID\\") + QString::fromLatin1(orvdic::ClassId) + QStringLiteral("\\InprocServer32");

class SpellingControlStartTest : public orvtest::StartedProgramTest
{
protected:
    // The menu item and the standard toolbar's button of the check are both on, or both off.
    void ExpectSpellingCommand(bool on)
    {
        QAction *item = window->MenuBar()->Action(QStringLiteral("xmn_checkspeeling"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->isEnabled(), on);
        QAction *button = window->Toolbars()->Button(QStringLiteral("spelling"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isEnabled(), on);
    }
};

TEST_F(SpellingControlStartTest, TheMainWindowCreatesTheControlAndTurnsTheCommandOn)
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

    ExpectSpellingCommand(true);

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

TEST_F(SpellingControlStartTest, WithoutAControlTheCommandAndTheButtonStayOff)
{
    // A registry that cannot be written (a folder where its file should be): the control's
    // library cannot be entered, so no control is made.
    ASSERT_TRUE(QDir().mkpath(Registry::DefaultPath()));
    StartProgram();
    ASSERT_TRUE(window);
    EXPECT_EQ(SpellingControl(), nullptr);
    EXPECT_NE(SpellingControlError(), QString());

    ExpectSpellingCommand(false);
}

} // namespace
