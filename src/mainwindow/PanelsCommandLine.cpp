/*
 * Builds the toolbar panel: a tab widget of text, tag, tag-list, style and script toolbars, above
 * a second tab widget, CDFObject, to which no tabs are added here. Each numbered toolbar is
 * registered with the main window's ToolbarsController when the parent is the frame. Its button
 * clicks are routed by number to the script or text handlers. An event filter on the panel, the
 * tab widget, its tab bar and the numbered toolbars turns mouse moves into the ready status, and
 * turns presses into focus and pop-up bookkeeping that is reported upward through PopupPanelSet.
 */
#include "mainwindow/PanelsCommandLine.h"

#include "core/StatusBar.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StyleTab.h"
#include "mainwindow/TagList.h"
#include "mainwindow/TextToolbars.h"
#include "mainwindow/Toolbars.h"
#include "scripts/ScriptToolbars.h"
#include "tags/QuickFormat.h"
#include "tags/TagToolbars.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

CommandLinePanel::CommandLinePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commandline"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    objectsmenu = new QTabWidget(this);
    objectsmenu->setObjectName(QStringLiteral("objectsmenu"));
    CDFObject = new QTabWidget(this);
    CDFObject->setObjectName(QStringLiteral("CDFObject"));
    // Toolbars 1 and 2 are held in their own members rather than in m_tagToolbars, so every lookup
    // by number handles them separately, as ToolbarNumber does.
    Toolbar1 = BuildTextToolbar(1, objectsmenu);
    Toolbar2 = BuildTextToolbar(2, objectsmenu);
    objectsmenu->addTab(Toolbar1, QStringLiteral("&Szybki start"));
    objectsmenu->addTab(Toolbar2, QStringLiteral("&Fonty"));
    // All tag toolbars are built first and added as tabs in a second pass, so that the tag list
    // page can be placed in front of a given number.
    for (const TagToolbarTab &tab : TagToolbarTabs())
        m_tagToolbars.insert(tab.Number, BuildTextToolbar(tab.Number, objectsmenu));
    // The tag list stands in front of "&Inne", the last of the tag pages.
    auto *tagList = new TagListPage(objectsmenu);
    for (const TagToolbarTab &tab : TagToolbarTabs()) {
        // The tag list page goes in just before the tab numbered 13. If no tag tab has that
        // number, the page is never added as a tab.
        if (tab.Number == 13)
            objectsmenu->addTab(tagList, QStringLiteral("&Znaczniki"));
        objectsmenu->addTab(m_tagToolbars.value(tab.Number), tab.Caption);
    }
    auto *styles = new StyleTabPage(objectsmenu);
    objectsmenu->addTab(styles, QStringLiteral("St&yle"));
    for (const ScriptToolbarTab &tab : ScriptToolbarTabs()) {
        QToolBar *toolbar = BuildTextToolbar(tab.Number, ScriptToolbarButtons(tab.Number), objectsmenu);
        // Script toolbars are kept in the same numbered map, so TagToolbar, ToolbarNumber,
        // registration and click routing all find them too.
        m_tagToolbars.insert(tab.Number, toolbar);
        objectsmenu->addTab(toolbar, tab.Caption);
    }
    connect(tagList, &TagListPage::PopupPanelSet, this, &CommandLinePanel::PopupPanelSet);
    connect(styles, &StyleTabPage::PopupPanelSet, this, &CommandLinePanel::PopupPanelSet);
    // Toolbars are registered only when the parent is the main window and its toolbars controller
    // already exists; otherwise none are joined. Numbers 7 to 10 are the toolbars of the tag list
    // and style pages.
    if (auto *frame = qobject_cast<Orvan *>(parent); frame && frame->Toolbars()) {
        frame->Toolbars()->JoinToolbar(7, tagList->Toolbar7);
        frame->Toolbars()->JoinToolbar(10, tagList->Toolbar10);
        frame->Toolbars()->JoinToolbar(8, styles->Toolbar8);
        frame->Toolbars()->JoinToolbar(9, styles->Toolbar9);
        for (auto it = m_tagToolbars.cbegin(); it != m_tagToolbars.cend(); ++it)
            frame->Toolbars()->JoinToolbar(it.key(), it.value());
    }
    QList<int> keyed = {1, 2};
    keyed.append(m_tagToolbars.keys());
    for (int number : keyed) {
        // The inverse of ToolbarNumber. Each toolbar's clicks carry its own number and the
        // action's data string as the button key.
        QToolBar *toolbar = number == 1 ? Toolbar1 : number == 2 ? Toolbar2 : m_tagToolbars.value(number);
        connect(toolbar, &QToolBar::actionTriggered, this,
                [this, number](QAction *action) { TextToolbar_ButtonClick(number, action->data().toString()); });
    }
    layout->addWidget(objectsmenu);
    layout->addWidget(CDFObject);

    connect(objectsmenu, &QTabWidget::currentChanged, this, [this] { objectsmenu_Click(); });
    // Mouse tracking delivers moves with no button pressed, and these moves drive the ready
    // status.
    setMouseTracking(true);
    // Only these widgets are filtered. The tag list and style pages and their toolbars are not
    // among them.
    QList<QWidget *> watchedWidgets = {this, objectsmenu, objectsmenu->tabBar(), Toolbar1, Toolbar2};
    for (QToolBar *toolbar : std::as_const(m_tagToolbars))
        watchedWidgets.append(toolbar);
    for (QWidget *watched : std::as_const(watchedWidgets)) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

QToolBar *CommandLinePanel::TagToolbar(int number) const
{
    return m_tagToolbars.value(number);
}

int CommandLinePanel::ToolbarNumber(const QObject *widget) const
{
    if (widget == Toolbar1)
        return 1;
    if (widget == Toolbar2)
        return 2;
    for (auto it = m_tagToolbars.cbegin(); it != m_tagToolbars.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return 0;
}

void CommandLinePanel::TextToolbar_ButtonClick(int number, const QString &key)
{
    // A button takes the mouse press for itself, so its toolbar becomes the one pressed last
    // here, for the customising command.
    if (auto *frame = qobject_cast<Orvan *>(window()); frame && frame->Toolbars())
        frame->Toolbars()->PopupToolbar = number;
    // Emitted after PopupToolbar is set, with the panel value that TextToolbarPanel gives for this
    // toolbar.
    emit PopupPanelSet(TextToolbarPanel(number));
    // A number with script buttons is handled as a script toolbar; every other number goes to the
    // text toolbar handler.
    if (!ScriptToolbarButtons(number).isEmpty())
        ScriptToolbarButtonClick(number, key);
    else
        TextToolbarButtonClick(number, key);
}

void CommandLinePanel::objectsmenu_Click()
{
    // 5 is the toolbar panel's value after a tab change, and pmn_hidepanel_Click treats it the
    // same as 2.
    emit PopupPanelSet(5);
}

void CommandLinePanel::objectsmenu_GotFocus()
{
    emit PopupPanelSet(2);
}

void CommandLinePanel::objectsmenu_MouseDown(int Button, const QPoint &globalPos)
{
    // 2 is the right button, as the event filter passes it. Any other press ends here.
    if (Button != 2)
        return;
    if (const auto *frame = qobject_cast<const Orvan *>(window()))
        frame->ShowPanelsMenu(globalPos);
}

void CommandLinePanel::commandline_MouseMove()
{
    ShowReadyStatus();
}

bool CommandLinePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        commandline_MouseMove();
        break;
    case QEvent::MouseButtonPress:
        // Presses on the panel itself do no bookkeeping. Only the tab widget, the tab bar and the
        // toolbars count.
        if (watched != this) {
            // A click does not take the focus from the editor to the pages, so the press stands
            // for that focus: the panel pop-up that follows is the toolbar panel's, not the one
            // of whichever panel was pressed before.
            objectsmenu_GotFocus();
            // The customising command works on the toolbar pressed last.
            if (const int number = ToolbarNumber(watched); number != 0) {
                if (auto *frame = qobject_cast<Orvan *>(window()); frame && frame->Toolbars())
                    frame->Toolbars()->PopupToolbar = number;
            }
            const auto *mouse = static_cast<QMouseEvent *>(event);
            objectsmenu_MouseDown(mouse->button() == Qt::RightButton ? 2 : 1, mouse->globalPosition().toPoint());
        }
        break;
    case QEvent::FocusIn:
        if (watched != this)
            objectsmenu_GotFocus();
        break;
    default:
        break;
    }
    // The filter never consumes an event, so the watched widget still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
