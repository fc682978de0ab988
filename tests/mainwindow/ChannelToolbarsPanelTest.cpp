// The channel toolbars in the started program: a channel document shows them on the five tabs
// of CDFObject in place of the HTML toolbars, their buttons work by click and by name, and they
// stay out of the toolbars that are switched off without a document.

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/TagEditorIndex.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/Toolbars.h"

#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class ChannelToolbarsPanelTest : public orvtest::StartedProgramTest
{
protected:
    // Starts the program and opens `name` holding `text` from a folder of the test's own.
    void StartWith(const QString &name, const QByteArray &text)
    {
        StartProgram();
        ASSERT_TRUE(m_documents.Write(name, text));
        OpenDocument(m_documents.File(name));
        QCoreApplication::processEvents();
        TakeEditor();
    }

    CommandLinePanel &Panel() const { return *window->commandline; }

    // A click on a button of a channel toolbar, its tab chosen first.
    void Click(int number, const QString &key)
    {
        QToolBar *toolbar = Panel().ChannelToolbar(number);
        ASSERT_TRUE(toolbar);
        Panel().CDFObject->setCurrentWidget(toolbar);
        QCoreApplication::processEvents();
        QAction *button = window->Commands()->ButtonAction(number, key);
        ASSERT_TRUE(button) << key.toStdString();
        auto *widget = qobject_cast<QToolButton *>(toolbar->widgetForAction(button));
        ASSERT_TRUE(widget && widget->isVisible()) << key.toStdString();
        widget->click();
    }

    void Select(qsizetype start, qsizetype length)
    {
        editor->EditedText->SetSelStart(start);
        editor->EditedText->SetSelLength(length);
    }

    orvtest::TempFolder m_documents;
};

TEST_F(ChannelToolbarsPanelTest, AChannelDocumentShowsTheFiveChannelTabsInPlaceOfTheHtmlToolbars)
{
    StartWith(QStringLiteral("kanal.cdf"), "<CHANNEL>\r\n</CHANNEL>\r\n");
    EXPECT_EQ(editor->FileType, QStringLiteral("cdf"));
    EXPECT_FALSE(window->Toolbars()->HtmlMode());
    EXPECT_TRUE(Panel().CDFObject->isVisible());
    EXPECT_FALSE(Panel().objectsmenu->isVisible());

    struct Tab
    {
        const char *caption;
        int number;
    };
    const Tab tabs[] = {{"Kanały", 15}, {"Elementy", 17}, {"Kategorie", 19}, {"Uaktualnianie", 18}, {"Dystrybucja", 20}};
    ASSERT_EQ(Panel().CDFObject->count(), static_cast<int>(std::size(tabs)));
    for (int i = 0; i < Panel().CDFObject->count(); ++i) {
        const Tab &tab = tabs[i];
        SCOPED_TRACE(tab.caption);
        EXPECT_EQ(Panel().CDFObject->tabText(i), QString::fromUtf8(tab.caption));
        auto *toolbar = qobject_cast<QToolBar *>(Panel().CDFObject->widget(i));
        ASSERT_TRUE(toolbar);
        EXPECT_EQ(toolbar, Panel().ChannelToolbar(tab.number));
        EXPECT_EQ(toolbar->objectName(), QStringLiteral("Toolbar%1").arg(tab.number));
        // Joined to the registry and to the toolbar controller.
        EXPECT_EQ(window->Commands()->ToolbarWidget(tab.number), toolbar);
        EXPECT_EQ(window->Toolbars()->DocumentToolbar(tab.number), toolbar);
        // The buttons of the data, in their order, each enabled, with its description as tip
        // and a short label as its face; no separators.
        const ToolbarData *data = window->Commands()->Toolbar(tab.number);
        ASSERT_TRUE(data);
        const QList<QAction *> actions = toolbar->actions();
        ASSERT_EQ(actions.size(), data->Buttons.size());
        for (qsizetype b = 0; b < actions.size(); ++b) {
            const ToolbarButton &button = data->Buttons.at(b);
            QAction *action = actions.at(b);
            EXPECT_EQ(action->data().toString(), button.Key);
            EXPECT_EQ(action->toolTip(), button.Description);
            EXPECT_EQ(action->text(), button.Label);
            EXPECT_TRUE(action->isEnabled()) << button.Key.toStdString();
        }
    }

    // An HTML document brings the HTML toolbars back.
    ASSERT_TRUE(m_documents.Write(QStringLiteral("strona.html"), "<P>\r\n"));
    OpenDocument(m_documents.File(QStringLiteral("strona.html")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Toolbars()->HtmlMode());
    EXPECT_TRUE(Panel().objectsmenu->isVisible());
    EXPECT_FALSE(Panel().CDFObject->isVisible());
}

TEST_F(ChannelToolbarsPanelTest, AButtonWorksByClickAndByTheNameAShortcutGivesIt)
{
    StartWith(QStringLiteral("kanal.cdf"), "ab");
    Select(1, 1);
    Click(19, QStringLiteral("category"));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("a<CATEGORYDEF>\r\nb\r\n</CATEGORYDEF>"));
    editor->mn_undo_Click();
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("ab"));

    // The shortcut's name of the CHANNEL pair: the later of the two buttons so described.
    Select(1, 1);
    DialogValue = QStringLiteral("1");
    EXPECT_TRUE(window->Commands()->PressButton(QStringLiteral("kanały informacyjne"),
                                                QStringLiteral("Nowy kanał informacyjny")));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("a<CHANNEL>\r\nb\r\n</CHANNEL>"));
    EXPECT_EQ(DialogValue, QString());

    Select(0, 0);
    Click(20, QStringLiteral("config"));
    EXPECT_TRUE(editor->EditedText->Text().startsWith(QStringLiteral("<CONFIG></CONFIG>a<CHANNEL>")));
}

TEST_F(ChannelToolbarsPanelTest, TheChannelToolbarsAreNotSwitchedOffWithTheDocumentToolbars)
{
    StartWith(QStringLiteral("kanal.cdf"), "ab");
    window->Toolbars()->DisableToolbars();
    for (const int number : {15, 17, 18, 19, 20})
        EXPECT_TRUE(Panel().ChannelToolbar(number)->isEnabled()) << number;
    EXPECT_FALSE(Panel().TagToolbar(3)->isEnabled());
    Select(1, 1);
    EXPECT_TRUE(window->Commands()->PressButton(QStringLiteral("elementy"), QStringLiteral("Nowy element")));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("a<ITEM>\r\nb\r\n</ITEM>"));
    window->Toolbars()->EnableToolbars();
}

// The panel's room once the layouts have answered the switch of the toolbars.
int SettledHeight(const QWidget &widget)
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    return widget.height();
}

// A channel document in between must not leave the toolbar panel taller, with blank room above
// the HTML buttons.
TEST_F(ChannelToolbarsPanelTest, TheToolbarPanelHasItsHeightAgainAfterAChannelDocument)
{
    StartWith(QStringLiteral("strona.html"), "<P>\r\n");
    QWidget *dock = Panel().parentWidget();
    ASSERT_TRUE(dock);
    const int panelBefore = SettledHeight(Panel());
    const int dockBefore = dock->height();
    const int pageBefore = Panel().objectsmenu->currentWidget()->height();

    ASSERT_TRUE(m_documents.Write(QStringLiteral("kanal.cdf"), "<CHANNEL>\r\n</CHANNEL>\r\n"));
    OpenDocument(m_documents.File(QStringLiteral("kanal.cdf")));
    EXPECT_EQ(SettledHeight(Panel()), panelBefore);
    ASSERT_TRUE(Panel().CDFObject->isVisible());

    ASSERT_TRUE(m_documents.Write(QStringLiteral("druga.html"), "<P>\r\n"));
    OpenDocument(m_documents.File(QStringLiteral("druga.html")));
    ASSERT_TRUE(Panel().objectsmenu->isVisible());
    EXPECT_EQ(SettledHeight(Panel()), panelBefore);
    EXPECT_EQ(dock->height(), dockBefore);
    EXPECT_EQ(Panel().objectsmenu->currentWidget()->height(), pageBefore);
}

// The started program knows the editors of the channel elements, so the edit pop-up offers
// them.
TEST_F(ChannelToolbarsPanelTest, TheChannelTagEditorsAreInstalled)
{
    StartWith(QStringLiteral("kanal.cdf"), "<CHANNEL>\r\n<ITEM HREF=\"a.html\">\r\n</ITEM>\r\n</CHANNEL>\r\n");
    for (const char *caption : {"<CHANNEL>", "<ITEM>", "<LOGO>", "<TITLE>", "<ABSTRACT>", "<LASTMOD>", "<ENDDATE>"})
        EXPECT_TRUE(HasTagEditor(QString::fromLatin1(caption))) << caption;
}

} // namespace
