// The page "St&yle" of the started program: the saved styles listed at start, the insert button,
// and the panel the pop-up then belongs to.

#include "mainwindow/StartUp.h"
#include "mainwindow/panels/StyleTab.h"

#include "core/Collation.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/Toolbars.h"
#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/StyleInsertion.h"
#include "styles/StyleSheetWizardDialog.h"

#include "EditorWindowFixture.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orv;

namespace {

const QByteArray Style15File = "\r\n[Style]\r\nVersion=1.5\r\n\r\n[Font]\r\nfont-family-count=0\r\nfont-weight=bold\r\n";

// The program started with the page found.
class StyleTabTest : public orvtest::StartedProgramTest
{
protected:
    void Start()
    {
        StartProgram();
        page = FindStyleTabPage(*window);
        ASSERT_TRUE(page);
        TakeEditor();
    }

    void WriteStyle(const QString &fileName, const QByteArray &bytes)
    {
        ASSERT_TRUE(folders.program.Write(QStringLiteral("STYLE/") + fileName, bytes));
    }
    QString StylePath(const QString &fileName) const { return folders.program.File(QStringLiteral("STYLE/") + fileName); }

    static QAction *Button(QToolBar *toolbar)
    {
        const QList<QAction *> actions = toolbar->actions();
        return actions.size() == 1 ? actions.first() : nullptr;
    }

    // The sample styles the program ships.
    static QStringList ShippedStyles()
    {
        QStringList names;
        for (const QString &file : QDir(QStringLiteral(ORV_SOURCE_DATA_DIR "/STYLE"))
                                       .entryList({QStringLiteral("*.stl")}, QDir::Files | QDir::CaseSensitive))
            names << file.chopped(4);
        return names;
    }

    StyleTabPage *page = nullptr;
};

// The page stands behind the tag pages with its label, its combo and the two one-button
// toolbars, which join the main window's document toolbars.
TEST_F(StyleTabTest, ThePageHoldsTheComboAndTheTwoToolbars)
{
    Start();
    QTabWidget *pages = window->commandline->objectsmenu;
    const int index = pages->indexOf(page);
    ASSERT_GE(index, 0);
    EXPECT_EQ(pages->tabText(index), QStringLiteral("St&yle"));
    EXPECT_EQ(pages->tabText(index - 1), QStringLiteral("&Inne"));
    EXPECT_EQ(page->Label7->text(), QStringLiteral("Style"));

    ASSERT_TRUE(Button(page->Toolbar8));
    EXPECT_EQ(Button(page->Toolbar8)->data().toString(), QStringLiteral("insert"));
    EXPECT_EQ(Button(page->Toolbar8)->toolTip(), QStringLiteral("Wstaw styl"));
    EXPECT_TRUE(Button(page->Toolbar8)->isEnabled());
    ASSERT_TRUE(Button(page->Toolbar9));
    EXPECT_EQ(Button(page->Toolbar9)->data().toString(), QStringLiteral("wizard"));
    EXPECT_EQ(Button(page->Toolbar9)->toolTip(), QStringLiteral("Utwórz nowy styl"));
    EXPECT_TRUE(Button(page->Toolbar9)->isEnabled());

    ToolbarsController *toolbars = window->Toolbars();
    EXPECT_EQ(toolbars->DocumentToolbar(8), page->Toolbar8);
    EXPECT_EQ(toolbars->DocumentToolbar(9), page->Toolbar9);
    toolbars->DisableToolbars();
    EXPECT_FALSE(page->Toolbar8->isEnabled());
    EXPECT_FALSE(page->Toolbar9->isEnabled());
    toolbars->EnableToolbars();
    EXPECT_TRUE(page->Toolbar8->isEnabled());
    EXPECT_TRUE(page->Toolbar9->isEnabled());
    EXPECT_TRUE(Button(page->Toolbar9)->isEnabled());
}

// The start lists the saved styles, "*.stl" files only, by name in the program's order: without
// regard to case, Polish letters in their place.
TEST_F(StyleTabTest, TheStartListsTheSavedStylesSorted)
{
    for (const char *name : {"Żółty.stl", "zebra.stl", "Beta.stl", "ćma.stl", "alfa.stl", "dąb.stl", "Cytryna.stl"})
        WriteStyle(QString::fromUtf8(name), Style15File);
    // Not styles: another extension, the extension in capitals (no style of that name can be
    // opened), a folder, and the name alone.
    for (const char *name : {"notatka.txt", "Duży.STL", "stl"})
        WriteStyle(QString::fromUtf8(name), Style15File);
    ASSERT_TRUE(QDir(folders.program.Path()).mkpath(QStringLiteral("STYLE/katalog.stl")));

    Start();
    const QStringList items = orvtest::ComboItems(page->Combo1);
    QStringList expected = ShippedStyles();
    expected << QStringLiteral("Żółty") << QStringLiteral("zebra") << QStringLiteral("Beta") << QStringLiteral("ćma")
             << QStringLiteral("alfa") << QStringLiteral("dąb") << QStringLiteral("Cytryna");
    EXPECT_EQ(items.size(), expected.size()) << items.join(u',').toStdString();
    SortPolish(expected);
    EXPECT_EQ(items, expected);

    QStringList own;
    for (const QString &item : items)
        if (!ShippedStyles().contains(item))
            own << item;
    EXPECT_EQ(own, QStringList({"alfa", "Beta", "Cytryna", "ćma", "dąb", "zebra", "Żółty"}));
}

// The insert button refuses an empty name and a style that has no file, with the status back at
// "Gotowy"; a saved style goes into the active document as the STYLE block, whatever form was
// chosen last.
TEST_F(StyleTabTest, TheInsertButtonInsertsTheStyleBlockOrSaysTheStyleIsMissing)
{
    Start();
    ASSERT_TRUE(QDir(folders.program.Path()).mkpath(QStringLiteral("STYLE")));
    OrvEditor &text = *editor->EditedText;
    text.SetText(QStringLiteral("<P>ab</P>"));

    // No style saved yet: the combo shows nothing.
    page->Combo1->clear();
    window->PopupPanel = 0;
    Button(page->Toolbar8)->trigger();
    EXPECT_EQ(window->PopupPanel, 2);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Styl  nie istnieje !"}));
    EXPECT_EQ(orvtest::Prompts().Calls().last().title, QStringLiteral("Orvanta"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(text.Text(), QStringLiteral("<P>ab</P>"));

    // A name whose file is gone, and one that would lead out of the style folder.
    WriteStyle(QStringLiteral("Zewnętrzny.stl"), Style15File);
    for (const QString &name : {QStringLiteral("Usunięty"), QStringLiteral("../STYLE/Zewnętrzny")}) {
        orvtest::Prompts().Reset();
        page->Combo1->addItem(name);
        page->Combo1->setCurrentText(name);
        Button(page->Toolbar8)->trigger();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Styl " + name + " nie istnieje !"}));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        EXPECT_EQ(text.Text(), QStringLiteral("<P>ab</P>"));
    }

    // Full stops in a row are a name like any other on this system.
    orvtest::Prompts().Reset();
    WriteStyle(QStringLiteral("a..b.stl"), Style15File);
    page->Combo1->addItem(QStringLiteral("a..b"));
    page->Combo1->setCurrentText(QStringLiteral("a..b"));
    Button(page->Toolbar8)->trigger();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_TRUE(text.Text().contains(QStringLiteral("font-weight: bold;")));
    text.SetText(QStringLiteral("<P>ab</P>"));

    orvtest::Prompts().Reset();
    WriteStyle(QStringLiteral("Gruby.stl"), Style15File);
    page->Combo1->addItem(QStringLiteral("Gruby"));
    page->Combo1->setCurrentText(QStringLiteral("Gruby"));
    text.SetSelStart(3);
    DialogResult = 2;
    Button(page->Toolbar8)->trigger();
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    const QString block = QStringLiteral("<STYLE TYPE=\"text/css\">\r\n<!-- {font-weight: bold;} -->\r\n</STYLE>");
    EXPECT_EQ(text.Text(), "<P>" + block + "ab</P>");
    EXPECT_EQ(text.SelStart(), 3 + block.size());
    EXPECT_EQ(DialogResult, 0);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

// Every sample style the program ships is listed on a first start and goes in with its
// declarations.
TEST_F(StyleTabTest, EachShippedSampleGoesInWithItsDeclarations)
{
    Start();
    const QStringList samples = ShippedStyles();
    EXPECT_GE(samples.size(), 2);
    OrvEditor &text = *editor->EditedText;
    for (const QString &name : samples) {
        SCOPED_TRACE(name.toStdString());
        const int index = page->Combo1->findText(name);
        ASSERT_GE(index, 0);
        page->Combo1->setCurrentIndex(index);
        text.SetText(QStringLiteral("<HTML><BODY></BODY></HTML>"));
        text.SetSelStart(12);
        Button(page->Toolbar8)->trigger();
        const QString css = GetStyleFileCss(name);
        EXPECT_FALSE(css.isEmpty());
        EXPECT_EQ(text.Text(), "<HTML><BODY>" + StyleInsertionText(0, css, StyleKeySet::Old) + "</BODY></HTML>");
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

// The label, the combo and both toolbars claim the panel pop-up for the toolbar panel; the right
// button on a toolbar shows it without making that toolbar the one to customise.
TEST_F(StyleTabTest, ThePageClaimsThePanelPopup)
{
    Start();
    struct Case
    {
        const char *what;
        QWidget *widget;
        QEvent::Type type;
        Qt::MouseButton button;
        bool popup;
    };
    const Case cases[] = {
        {"label pressed", page->Label7, QEvent::MouseButtonPress, Qt::LeftButton, false},
        {"label clicked", page->Label7, QEvent::MouseButtonRelease, Qt::LeftButton, false},
        {"combo", page->Combo1, QEvent::MouseButtonPress, Qt::LeftButton, false},
        {"insert toolbar, right", page->Toolbar8, QEvent::MouseButtonPress, Qt::RightButton, true},
        {"new-style toolbar, right", page->Toolbar9, QEvent::MouseButtonPress, Qt::RightButton, true},
        {"insert toolbar, left", page->Toolbar8, QEvent::MouseButtonPress, Qt::LeftButton, false},
        // Where a user presses: on the buttons themselves, the disabled one included.
        {"insert button, right", page->Toolbar8->widgetForAction(page->Toolbar8->actions().constFirst()),
         QEvent::MouseButtonPress, Qt::RightButton, true},
        {"new-style button, right", page->Toolbar9->widgetForAction(page->Toolbar9->actions().constFirst()),
         QEvent::MouseButtonPress, Qt::RightButton, true},
    };
    QMenu *popup = window->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_TRUE(popup);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window->PopupPanel = 0;
        window->Toolbars()->PopupToolbar = 3;
        Mouse(c.widget, c.type, c.button);
        EXPECT_EQ(window->PopupPanel, 2);
        EXPECT_EQ(popup->isVisible(), c.popup);
        EXPECT_EQ(window->Toolbars()->PopupToolbar, 3);
        popup->hide();
    }
    // A style picked from the list.
    page->Combo1->addItem(QStringLiteral("x"));
    window->PopupPanel = 0;
    emit page->Combo1->activated(0);
    EXPECT_EQ(window->PopupPanel, 2);
}

// The new-style button and the menu's "&Kreator styli" open the simple style creator with
// "&Wstaw" offered; a style saved there under a new name joins the combo in its sorted place,
// and a style deleted there leaves it; the combo keeps showing what it showed.
TEST_F(StyleTabTest, StylesMadeInTheCreatorJoinTheCombo)
{
    Start();
    ASSERT_TRUE(QDir(folders.program.Path()).mkpath(QStringLiteral("STYLE")));
    page->LoadAtStart();
    QStringList expected = orvtest::ComboItems(page->Combo1);
    const QString shown = page->Combo1->currentText();

    window->PopupPanel = 0;
    ASSERT_TRUE(orvtest::DriveModal<SimpleStyleCreatorDialog>([&] { Button(page->Toolbar9)->trigger(); },
                                                [](SimpleStyleCreatorDialog &creator) {
                                                    EXPECT_TRUE(creator.Command8->isEnabled());
                                                    creator.name_->setEditText(QStringLiteral("Ćwiczenie"));
                                                    creator.Command1->click();
                                                    creator.Command7->click();
                                                }));
    EXPECT_EQ(window->PopupPanel, 2);
    expected << QStringLiteral("Ćwiczenie");
    SortPolish(expected);
    EXPECT_EQ(orvtest::ComboItems(page->Combo1), expected);
    EXPECT_EQ(page->Combo1->currentText(), shown);

    QAction *item = window->MenuBar()->Action(QStringLiteral("mn_stylecreator"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    ASSERT_TRUE(orvtest::DriveModal<SimpleStyleCreatorDialog>([&] { item->trigger(); }, [](SimpleStyleCreatorDialog &creator) {
        creator.name_->setEditText(QStringLiteral("Ćwiczenie"));
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        creator.Command3->click();
    }));
    expected.removeOne(QStringLiteral("Ćwiczenie"));
    EXPECT_EQ(orvtest::ComboItems(page->Combo1), expected);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Usunąć definicję stylu Ćwiczenie?", "Styl usunięty"}));
    EXPECT_FALSE(QFile::exists(StylePath(QStringLiteral("Ćwiczenie.stl"))));
}

// "Kreator &arkusza styli" opens the style-sheet wizard.
TEST_F(StyleTabTest, TheStyleSheetItemOpensTheWizard)
{
    Start();
    QAction *item = window->MenuBar()->Action(QStringLiteral("mn_stylesheet"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(orvtest::DriveModal<StyleSheetWizardDialog>([&] { item->trigger(); }, [](StyleSheetWizardDialog &wizard) {
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Kreator arkusza styli"));
    }));
}

} // namespace
