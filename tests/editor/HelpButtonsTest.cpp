// The help buttons of the editor's dialogs: each is on and asks the help viewer for its
// dialog's topic number.

#include "core/HelpIndex.h"
#include "editor/CharSetDialogs.h"
#include "editor/DateTimeDialogs.h"
#include "editor/FindDialog.h"
#include "editor/JumpToLabelDialog.h"
#include "editor/OrvEditor.h"
#include "editor/ReplaceDialog.h"
#include "platform/DialogKit.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

// Records help requests instead of showing help, keeping keyword and context requests apart so a
// test can check which kind a button made.
class HelpRecorder : public HelpService
{
public:
    void ShowHelpKeyword(const QString &keyword) override { keywords << keyword; }
    void ShowHelpContext(int context) override { contexts << context; }
    QStringList keywords;
    QList<int> contexts;
};

class HelpButtonsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // Installed after the base SetUp so every dialog built in a test reaches this recorder.
        Port<HelpService>::Install(&m_help);
        Text().SetText(QStringLiteral("<HTML><BODY><A NAME=top>x</A></BODY></HTML>"));
    }
    void TearDown() override
    {
        // Uninstalled before the base TearDown because the port holds a pointer to m_help, which
        // is destroyed along with the fixture.
        Port<HelpService>::Install(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    HelpRecorder m_help;
};

TEST_F(HelpButtonsTest, EachDialogsHelpButtonAsksForItsTopic)
{
    struct Case
    {
        const char *dialog;
        // Each dialog is built through QDialog, and `button` downcasts to reach its help button,
        // whose name differs per dialog (HelpButton(), Command3, Command4).
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QPushButton *(QDialog &)> button;
        int topic;
    };
    // The two search dialogs share topic 13; CreateCharSet is checked against its own HelpContext
    // constant.
    const Case cases[] = {
        {"JumpToLabel", [] { return std::make_unique<JumpToLabelDialog>(); },
         [](QDialog &d) { return static_cast<JumpToLabelDialog &>(d).HelpButton(); }, 70016},
        {"InsertDate", [] { return std::make_unique<DateTimeDialog>(DateTimeKind::Date); },
         [](QDialog &d) { return static_cast<DateTimeDialog &>(d).HelpButton(); }, 7007},
        {"InsertTime", [] { return std::make_unique<DateTimeDialog>(DateTimeKind::Time); },
         [](QDialog &d) { return static_cast<DateTimeDialog &>(d).HelpButton(); }, 7006},
        {"search", [] { return std::make_unique<FindDialog>(); },
         [](QDialog &d) { return static_cast<FindDialog &>(d).Command3; }, 13},
        {"SearchReplace", [] { return std::make_unique<ReplaceDialog>(); },
         [](QDialog &d) { return static_cast<ReplaceDialog &>(d).Command4; }, 13},
        {"CreateCharSet", [] { return std::make_unique<CreateCharSet>(); },
         [](QDialog &d) { return static_cast<CreateCharSet &>(d).Command3; }, CreateCharSet::HelpContext},
    };
    for (const Case &c : cases) {
        // Cleared per case so each click is checked alone; keywords are not cleared, so one
        // keyword request fails every later case as well.
        m_help.contexts.clear();
        std::unique_ptr<QDialog> dialog = c.make();
        QPushButton *help = c.button(*dialog);
        ASSERT_NE(help, nullptr) << c.dialog;
        EXPECT_TRUE(help->isEnabled()) << c.dialog;
        help->click();
        // Exactly one context per click, and no keyword request.
        EXPECT_EQ(m_help.contexts, QList<int>({c.topic})) << c.dialog;
        EXPECT_TRUE(m_help.keywords.isEmpty()) << c.dialog;
    }
}

// The help button shows a picture also where the icon theme names a help icon that cannot be
// drawn (here a file that is no picture; on a desktop, a vector file without its engine).
TEST_F(HelpButtonsTest, TheHelpButtonShowsAPictureWhateverTheIconTheme)
{
    orvtest::TempFolder icons;
    // The theme declares a 16x16 actions folder whose help icon file holds text, not an image.
    icons.Write(QStringLiteral("broken/index.theme"),
                "[Icon Theme]\nName=broken\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\n");
    icons.Write(QStringLiteral("broken/16x16/actions/help-contents.png"), "no picture");
    // The icon theme paths and name are process-wide, so they are saved here and restored after
    // the loop.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({icons.Path()});
    // Runs once with the broken theme and once with no theme name.
    for (const QString &name : {QStringLiteral("broken"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        QIcon::setThemeName(name);
        QDialog dialog;
        QPushButton *ok = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *help = nullptr;
        QHBoxLayout row;
        AddOkCancelButtons(&dialog, &row, ok, cancel, {.help = &help});
        // A non-null pixmap at the button's icon size means something could actually be drawn.
        EXPECT_FALSE(help->icon().pixmap(help->iconSize()).isNull());
        CreateCharSet charSets;
        // The same check on CreateCharSet's help button, Command3.
        EXPECT_FALSE(charSets.Command3->icon().pixmap(charSets.Command3->iconSize()).isNull());
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(theme);
}

// The number is read at the click: a dialog may give it after building the row.
TEST_F(HelpButtonsTest, TheRowsHelpButtonReadsTheNumberWhenClicked)
{
    QDialog dialog;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *help = nullptr;
    QHBoxLayout row;
    // No help number is set yet, so the first click asks for context 0.
    AddOkCancelButtons(&dialog, &row, ok, cancel, {.help = &help});
    help->click();
    // The property is set only after the row is built; the second click reporting 4321 shows the
    // number is read at click time.
    help->setProperty("helpContext", 4321);
    help->click();
    EXPECT_EQ(m_help.contexts, QList<int>({0, 4321}));
}

} // namespace
