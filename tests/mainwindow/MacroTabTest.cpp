// The page "Makro" of the started program: the macros listed at start, the macro toolbar among
// the document toolbars, its buttons, and the panel pop-up on the right button.

#include "mainwindow/panels/MacroTab.h"

#include "automation/ShortTagWizard.h"
#include "core/Collation.h"
#include "core/Commands.h"
#include "core/Registry.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/Toolbars.h"
#include "platform/FormRegistry.h"

#include "DialogButtons.h"
#include "ModalDialogs.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

class MacroTabTest : public orvtest::StartedProgramTest
{
protected:
    void Start()
    {
        StartProgram();
        page = FindMacroTabPage(*window);
        ASSERT_TRUE(page);
        TakeEditor();
    }

    void WriteMacro(const QString &name, const QByteArray &bytes = "\r\n")
    {
        ASSERT_TRUE(folders.program.Write(QStringLiteral("MAKRO/") + name + QStringLiteral(".mac"), bytes));
    }
    QString MacroPath(const QString &name) const
    {
        return folders.program.File(QStringLiteral("MAKRO/") + name + QStringLiteral(".mac"));
    }

    QAction *Button(const QString &key) const { return window->Commands()->ButtonAction(16, key); }
    QStringList Keys() const
    {
        QStringList keys;
        for (QAction *action : page->Toolbar16->actions())
            keys << (action->isSeparator() ? QStringLiteral("|") : action->data().toString());
        return keys;
    }
    QStringList Items() const { return orvtest::ComboItems(page->makro); }

    // The macros the program ships.
    static QStringList ShippedMacros()
    {
        QStringList names;
        for (const QString &file : QDir(QStringLiteral(ORV_SOURCE_DATA_DIR "/MAKRO"))
                                       .entryList({QStringLiteral("*.mac")}, QDir::Files | QDir::CaseSensitive))
            names << file.chopped(4);
        return names;
    }

    static int EditorCount()
    {
        int count = 0;
        for (QWidget *form : FormRegistry::Forms())
            count += FormRegistry::Tag(form) == QLatin1String("edytor") ? 1 : 0;
        return count;
    }

    MacroTabPage *page = nullptr;
};

// The page stands behind "&JavaScript" with the combo and the macro toolbar, which is one of
// the document toolbars: enabled and disabled with them, its arrangement kept as LayOut16.
TEST_F(MacroTabTest, ThePageHoldsTheComboAndTheMacroToolbar)
{
    Start();
    QTabWidget *pages = window->commandline->objectsmenu;
    const int index = pages->indexOf(page);
    ASSERT_GE(index, 1);
    EXPECT_EQ(pages->tabText(index), QStringLiteral("Makro"));
    EXPECT_EQ(pages->tabText(index - 1), QStringLiteral("&JavaScript"));
    EXPECT_EQ(index, pages->count() - 1);
    EXPECT_FALSE(page->makro->isEditable());
    EXPECT_EQ(page->makro->objectName(), QStringLiteral("makro"));
    EXPECT_EQ(window->commandline->Macros(), page);

    EXPECT_EQ(page->Toolbar16->objectName(), QStringLiteral("Toolbar16"));
    EXPECT_EQ(Keys(), QStringList({"run", "new", "open", "param", "|", "creator"}));
    EXPECT_EQ(window->Commands()->ToolbarWidget(16), page->Toolbar16);
    EXPECT_EQ(Button(QStringLiteral("creator"))->toolTip(), U("Kreator znaczników"));
    EXPECT_EQ(Button(QStringLiteral("creator"))->statusTip(), U("Kreator znacznikow"));
    EXPECT_EQ(Button(QStringLiteral("param"))->toolTip(), U("Skróty klawiszowe"));
    for (const char *key : {"run", "new", "open", "param", "creator"})
        EXPECT_TRUE(Button(QString::fromLatin1(key))->isEnabled()) << key;

    ToolbarsController *toolbars = window->Toolbars();
    EXPECT_EQ(toolbars->DocumentToolbar(16), page->Toolbar16);
    toolbars->DisableToolbars();
    EXPECT_FALSE(page->Toolbar16->isEnabled());
    toolbars->EnableToolbars();
    EXPECT_TRUE(page->Toolbar16->isEnabled());

    EXPECT_EQ(GetRegString(QString::number(ToolbarLayoutKey), QStringLiteral("LayOut16"), QStringLiteral("True")),
              QStringLiteral("run,new,open,param,creator"));
}

// An arrangement the user stored is applied at start; the buttons it made still answer the right
// button.
TEST_F(MacroTabTest, TheStoredArrangementIsApplied)
{
    // A first start stores the design of every kept toolbar; then the user rearranges this one.
    StartProgram();
    ASSERT_TRUE(SetRegString(QString::number(ToolbarLayoutKey), QStringLiteral("LayOut16"), QStringLiteral("True"),
                             QStringLiteral("creator,run,open")));
    TearDown();
    Start();
    EXPECT_EQ(Keys(), QStringList({"creator", "run", "open"}));
    EXPECT_EQ(window->Toolbars()->Layout(16), QStringList({"creator", "run", "open"}));

    QMenu *popup = window->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_TRUE(popup);
    Mouse(page->Toolbar16->widgetForAction(Button(QStringLiteral("run"))), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(window->Toolbars()->PopupToolbar, 16);
    popup->hide();
}

// The start lists the macro files, ".mac" only, by name in the program's order; the two shipped
// examples are among them.
TEST_F(MacroTabTest, TheStartListsTheMacrosSorted)
{
    for (const char *name : {"Żółw", "zebra", "Beta", "ćma", "alfa", "dąb"})
        WriteMacro(U(name));
    ASSERT_TRUE(folders.program.Write(QStringLiteral("MAKRO/notatka.txt"), "x"));
    ASSERT_TRUE(folders.program.Write(QStringLiteral("MAKRO/klawisz.ini"), "[Global]\r\n"));
    ASSERT_TRUE(QDir(folders.program.Path()).mkpath(QStringLiteral("MAKRO/katalog.mac")));

    Start();
    const QStringList shipped = ShippedMacros();
    EXPECT_EQ(shipped.size(), 2);
    QStringList expected = shipped;
    expected << U("Żółw") << QStringLiteral("zebra") << QStringLiteral("Beta") << U("ćma") << QStringLiteral("alfa") << U("dąb");
    SortPolish(expected);
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(page->makro->currentIndex(), 0);
}

// "new": a refused name is asked for again; the good one's file holds one empty line, the name
// joins the list at its end without changing what the combo shows, and the macro opens for
// editing.
TEST_F(MacroTabTest, NewAddsTheMacroAndOpensIt)
{
    WriteMacro(QStringLiteral("alfa"));
    Start();
    page->makro->setCurrentIndex(page->makro->findText(QStringLiteral("alfa")));
    const QStringList before = Items();

    orvtest::Prompts().AnswerInput(QStringLiteral("zły:ale/nie"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    orvtest::Prompts().AnswerInput(QStringLiteral("aaa nowe"));
    Button(QStringLiteral("new"))->trigger();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nazwa zawiera niedozwolone znaki."}));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_EQ(Items(), before + QStringList({"aaa nowe"}));
    EXPECT_EQ(page->makro->currentText(), QStringLiteral("alfa"));
    EXPECT_EQ(orvtest::FileBytes(MacroPath(QStringLiteral("aaa nowe"))), QByteArray("\r\n"));
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->Caption(), MacroPath(QStringLiteral("aaa nowe")));
    EXPECT_EQ(CurEditor->FileType, QStringLiteral("makro"));
    EXPECT_EQ(CurText->Text(), QStringLiteral("\r\n"));

    // An empty list gains the name and still shows nothing.
    page->makro->clear();
    orvtest::Prompts().AnswerInput(QStringLiteral("drugie"));
    Button(QStringLiteral("new"))->trigger();
    EXPECT_EQ(Items(), QStringList({"drugie"}));
    EXPECT_EQ(page->makro->currentIndex(), -1);
    EXPECT_EQ(page->makro->currentText(), QString());
}

// "new" with the name of an existing macro says so and leaves the list and the file alone.
TEST_F(MacroTabTest, NewWithAnExistingNameChangesNothing)
{
    WriteMacro(QStringLiteral("alfa"), "{allinstedsel}x");
    Start();
    const QStringList before = Items();
    const int editors = EditorCount();
    orvtest::Prompts().AnswerInput(QStringLiteral("alfa"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    Button(QStringLiteral("new"))->trigger();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U("Makro o podanej nazwie już istnieje !")}));
    EXPECT_EQ(orvtest::Prompts().Calls().constLast().title, QStringLiteral("Makro"));
    EXPECT_EQ(Items(), before);
    EXPECT_EQ(orvtest::FileBytes(MacroPath(QStringLiteral("alfa"))), QByteArray("{allinstedsel}x"));
    EXPECT_EQ(EditorCount(), editors);
}

// "open" opens the macro the combo shows; with none shown it does nothing.
TEST_F(MacroTabTest, OpenOpensTheMacroShown)
{
    WriteMacro(QStringLiteral("alfa"), "{insert type=\"docname\"}");
    Start();
    page->makro->setCurrentIndex(page->makro->findText(QStringLiteral("alfa")));
    Button(QStringLiteral("open"))->trigger();
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(CurEditor->Caption(), MacroPath(QStringLiteral("alfa")));
    EXPECT_EQ(CurText->Text(), QStringLiteral("{insert type=\"docname\"}"));

    const int editors = EditorCount();
    page->makro->clear();
    Button(QStringLiteral("open"))->trigger();
    Button(QStringLiteral("run"))->trigger();
    EXPECT_EQ(EditorCount(), editors);
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// A macro run from the toolbar on a selection changes the document in one step: one undo takes
// all of it back.
TEST_F(MacroTabTest, RunWrapsTheSelectionAndOneUndoTakesItBack)
{
    WriteMacro(QStringLiteral("pogrub"), "{ALLBEFORESEL}\r\n<B>\r\n{ALLAFTERSEL}\r\n</B>\r\n");
    WriteMacro(QStringLiteral("data"), "{instedsel}[{insert type=\"macroname\"}]{/instedsel}");
    Start();
    ASSERT_TRUE(CurText);
    CurText->SetText(QStringLiteral("Ala ma kota"));
    CurText->SetSelStart(4);
    CurText->SetSelLength(2);

    page->makro->setCurrentIndex(page->makro->findText(QStringLiteral("pogrub")));
    Button(QStringLiteral("run"))->trigger();
    EXPECT_EQ(CurText->Text(), QStringLiteral("Ala <B>ma</B> kota"));
    EXPECT_EQ(CurText->SelStart(), 7);
    EXPECT_EQ(CurText->SelLength(), 0);

    page->makro->setCurrentIndex(page->makro->findText(QStringLiteral("data")));
    Button(QStringLiteral("run"))->trigger();
    EXPECT_EQ(CurText->Text(), QStringLiteral("Ala <B>[data]ma</B> kota"));

    ASSERT_TRUE(window->Commands()->PressButton(QStringLiteral("undo")));
    EXPECT_EQ(CurText->Text(), QStringLiteral("Ala <B>ma</B> kota"));
    ASSERT_TRUE(window->Commands()->PressButton(QStringLiteral("undo")));
    EXPECT_EQ(CurText->Text(), QStringLiteral("Ala ma kota"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// After the wizard, cancelled or not, the combo lists the macros anew in their order, the first
// one shown.
TEST_F(MacroTabTest, TheWizardRefillsTheCombo)
{
    WriteMacro(QStringLiteral("beta"));
    Start();
    // Changed behind the program's back while it runs.
    WriteMacro(QStringLiteral("alfa"));
    ASSERT_TRUE(QFile::remove(MacroPath(QStringLiteral("beta"))));
    page->makro->addItem(QStringLiteral("nieistniejące"));
    page->makro->setCurrentIndex(page->makro->count() - 1);

    orvtest::StepsCloseDialogs stepsClose;
    ASSERT_TRUE(orvtest::DriveModal<ShortTagWizard>([&] { Button(QStringLiteral("creator"))->trigger(); },
                                                    [](ShortTagWizard &wizard) { Cancel(wizard); }));
    QStringList expected = ShippedMacros() << QStringLiteral("alfa");
    SortPolish(expected);
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(page->makro->currentIndex(), 0);

    // A macro the wizard writes is listed in its place.
    page->makro->setCurrentIndex(page->makro->count() - 1);
    orvtest::Prompts().AnswerInput(QStringLiteral("0 pogrubienie"));
    ASSERT_TRUE(orvtest::DriveModal<ShortTagWizard>([&] { Button(QStringLiteral("creator"))->trigger(); },
                                                    [](ShortTagWizard &wizard) {
                                                        wizard.StartTag->setText(QStringLiteral("<B>"));
                                                        wizard.EndTag->setText(QStringLiteral("</B>"));
                                                        Ok(wizard);
                                                    }));
    EXPECT_EQ(orvtest::FileBytes(MacroPath(QStringLiteral("0 pogrubienie"))),
              QByteArray("{ALLBEFORESEL}\r\n<B>\r\n{ALLAFTERSEL}\r\n</B>\r\n"));
    expected.prepend(QStringLiteral("0 pogrubienie"));
    EXPECT_EQ(Items(), expected);
    EXPECT_EQ(page->makro->currentText(), QStringLiteral("0 pogrubienie"));

    // With no macro left the combo stays empty.
    ASSERT_TRUE(QDir(folders.program.File(QStringLiteral("MAKRO"))).removeRecursively());
    ASSERT_TRUE(orvtest::DriveModal<ShortTagWizard>([&] { Button(QStringLiteral("creator"))->trigger(); },
                                                    [](ShortTagWizard &wizard) { Cancel(wizard); }));
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(page->makro->currentIndex(), -1);
}

// The right button on the toolbar, on its free part or on a button (the disabled one too), shows
// the panel pop-up for the toolbar panel and makes this the toolbar to customise; the left button
// on the free part shows nothing; and with no editor window open the right button does nothing.
TEST_F(MacroTabTest, TheRightButtonShowsThePanelPopup)
{
    Start();
    QMenu *popup = window->MenuBar()->Menu(QStringLiteral("xmnm_panels"));
    ASSERT_TRUE(popup);
    struct Case
    {
        const char *what;
        QWidget *widget;
        Qt::MouseButton button;
        bool popup;
    };
    const Case cases[] = {
        {"toolbar, right", page->Toolbar16, Qt::RightButton, true},
        {"toolbar, left", page->Toolbar16, Qt::LeftButton, false},
        {"run button, right", page->Toolbar16->widgetForAction(Button(QStringLiteral("run"))), Qt::RightButton, true},
        {"param button, right", page->Toolbar16->widgetForAction(Button(QStringLiteral("param"))), Qt::RightButton, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window->PopupPanel = 0;
        window->Toolbars()->PopupToolbar = 3;
        Mouse(c.widget, QEvent::MouseButtonPress, c.button);
        EXPECT_EQ(popup->isVisible(), c.popup);
        // Any press on the toolbar panel makes the panel pop-up its own.
        EXPECT_EQ(window->PopupPanel, 2);
        EXPECT_EQ(window->Toolbars()->PopupToolbar, c.popup ? 16 : 3);
        popup->hide();
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    IgnoreChange = true;
    window->MdiArea()->closeAllSubWindows();
    IgnoreChange = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(EditorCount(), 0);
    window->Toolbars()->PopupToolbar = 3;
    page->Toolbar16_MouseDown(2, QPoint(10, 10));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window->Toolbars()->PopupToolbar, 3);
}

} // namespace
