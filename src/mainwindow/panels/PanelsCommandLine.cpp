/*
 * Builds the toolbar panel's two tab containers from the toolbar data the registry holds, in the
 * order the HtmlTabs and ChannelTabs tables give, and keeps the keyed and channel toolbars in maps
 * by number. The tag-list, style and macro pages are made where their markers stand, and their
 * signals are passed on as the panel's own. One event filter turns presses, moves and focus on the
 * panel, its HTML tab widget, that widget's tab bar and the keyed toolbars into the panel's
 * signals. Button presses that the registry reports are turned into the same signals.
 */
#include "mainwindow/panels/PanelsCommandLine.h"

#include "core/Commands.h"
#include "core/StatusBar.h"
#include "mainwindow/panels/MacroTab.h"
#include "mainwindow/panels/StyleTab.h"
#include "mainwindow/panels/TagList.h"
#include "mainwindow/panels/TextToolbars.h"
#include "tags/QuickFormat.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// The pages of the HTML toolbars in the order of their tabs: the keyed toolbars by number, the
// tag list in front of "&Inne", the styles behind it, and the macros last.
constexpr int TagListTab = -1;
// The page markers are negative, so no toolbar number in the tables, all of which are positive,
// can be taken for one.
constexpr int StylesTab = -2;
constexpr int MacrosTab = -3;
// Numbers 7, 8, 9, 10 and 16 are missing here because the tag-list, style and macro pages build
// those toolbars themselves.
const int HtmlTabs[] = {1, 2, 3, 4, 5, 6, TagListTab, 13, StylesTab, 11, 12, 14, MacrosTab};
// The channel toolbars in the order of their tabs.
const int ChannelTabs[] = {15, 17, 19, 18, 20};

} // namespace

CommandLinePanel::CommandLinePanel(CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("commandline"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    objectsmenu = new QTabWidget(this);
    objectsmenu->setObjectName(QStringLiteral("objectsmenu"));
    CDFObject = new QTabWidget(this);
    CDFObject->setObjectName(QStringLiteral("CDFObject"));

    // A number the registry holds no data for gets no tab and no map entry, so a container can
    // have fewer tabs than its table has entries.
    for (const int tab : HtmlTabs) {
        if (tab == TagListTab) {
            m_tagList = new TagListPage(commands, objectsmenu);
            objectsmenu->addTab(m_tagList, QStringLiteral("&Znaczniki"));
            // The pages' signals are forwarded, so the main window connects only to the panel.
            connect(m_tagList, &TagListPage::PopupPanelSet, this, &CommandLinePanel::PopupPanelSet);
            connect(m_tagList, &TagListPage::PanelsMenuRequested, this, &CommandLinePanel::PanelsMenuRequested);
        } else if (tab == StylesTab) {
            m_styles = new StyleTabPage(commands, objectsmenu);
            objectsmenu->addTab(m_styles, QStringLiteral("St&yle"));
            connect(m_styles, &StyleTabPage::PopupPanelSet, this, &CommandLinePanel::PopupPanelSet);
            connect(m_styles, &StyleTabPage::PanelsMenuRequested, this, &CommandLinePanel::PanelsMenuRequested);
        } else if (tab == MacrosTab) {
            m_macros = new MacroTabPage(commands, objectsmenu);
            objectsmenu->addTab(m_macros, QStringLiteral("Makro"));
            connect(m_macros, &MacroTabPage::PopupPanelSet, this, &CommandLinePanel::PopupPanelSet);
            // Only the macro page reports a pressed toolbar; the tag-list and style pages are
            // connected for the pop-up panel and the menu alone.
            connect(m_macros, &MacroTabPage::ToolbarPressed, this, &CommandLinePanel::ToolbarPressed);
            connect(m_macros, &MacroTabPage::PanelsMenuRequested, this, &CommandLinePanel::PanelsMenuRequested);
        } else if (QToolBar *toolbar = AddToolbarTab(objectsmenu, tab)) {
            m_keyed.insert(tab, toolbar);
        }
    }
    for (const int tab : ChannelTabs) {
        if (QToolBar *toolbar = AddToolbarTab(CDFObject, tab))
            m_channel.insert(tab, toolbar);
    }
    // QMap::value gives nullptr for a missing number, so these stay null when the registry had no
    // data for toolbar 1 or 2.
    Toolbar1 = m_keyed.value(1);
    Toolbar2 = m_keyed.value(2);
    // A press stands for the toolbar and its panel, whether a click or a shortcut made it.
    connect(&commands, &CommandRegistry::ButtonPressed, this, [this](int number, const QString &) {
        // Only keyed toolbars count: a press the registry reports for channel toolbar 15 or the
        // macro toolbar 16 emits nothing here.
        if (!m_keyed.contains(number))
            return;
        emit ToolbarPressed(number);
        emit PopupPanelSet(TextToolbarPanel(number));
    });
    layout->addWidget(objectsmenu);
    layout->addWidget(CDFObject);

    // Any change of page, by mouse or keyboard, sets the pop-up panel through objectsmenu_Click.
    connect(objectsmenu, &QTabWidget::currentChanged, this, [this] { objectsmenu_Click(); });
    // Mouse tracking lets moves without a pressed button reach the filter, so the status bar is
    // reset whenever the mouse passes over. CDFObject and the channel toolbars are not watched, so
    // presses on them emit no signal.
    setMouseTracking(true);
    QList<QWidget *> watchedWidgets = {this, objectsmenu, objectsmenu->tabBar()};
    for (QToolBar *toolbar : std::as_const(m_keyed))
        watchedWidgets.append(toolbar);
    for (QWidget *watched : std::as_const(watchedWidgets)) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

// Returns null, and adds no tab, when the registry holds no data for the number; the tab's caption
// comes from that data.
QToolBar *CommandLinePanel::AddToolbarTab(QTabWidget *container, int number)
{
    const ToolbarData *data = m_commands.Toolbar(number);
    if (!data)
        return nullptr;
    QToolBar *toolbar = BuildTextToolbar(*data, container);
    container->addTab(toolbar, data->Caption);
    m_commands.JoinToolbar(number, toolbar);
    return toolbar;
}

QToolBar *CommandLinePanel::TagToolbar(int number) const
{
    // Toolbars 1 and 2 stay in m_keyed but are reached through Toolbar1 and Toolbar2, so here they
    // give null; for example, 3 gives the tables toolbar and 2 gives nullptr.
    return number == 1 || number == 2 ? nullptr : m_keyed.value(number);
}

QToolBar *CommandLinePanel::ChannelToolbar(int number) const
{
    return m_channel.value(number);
}

QMap<int, QToolBar *> CommandLinePanel::DocumentToolbars() const
{
    // The keyed, channel and page numbers do not overlap (1 to 6 and 11 to 14; 15 and 17 to 20; 7
    // to 10 and 16), so no insert replaces another.
    QMap<int, QToolBar *> all = m_keyed;
    all.insert(m_channel);
    if (m_tagList) {
        all.insert(7, m_tagList->Toolbar7);
        all.insert(10, m_tagList->Toolbar10);
    }
    if (m_styles) {
        all.insert(8, m_styles->Toolbar8);
        all.insert(9, m_styles->Toolbar9);
    }
    if (m_macros)
        all.insert(16, m_macros->Toolbar16);
    return all;
}

int CommandLinePanel::ToolbarNumber(const QObject *widget) const
{
    // A linear search over the few keyed toolbars; the panel itself, objectsmenu and its tab bar
    // are not in the map and give 0.
    for (auto it = m_keyed.cbegin(); it != m_keyed.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return 0;
}

void CommandLinePanel::objectsmenu_Click()
{
    emit PopupPanelSet(5);
}

void CommandLinePanel::objectsmenu_GotFocus()
{
    emit PopupPanelSet(2);
}

void CommandLinePanel::objectsmenu_MouseDown(int Button, const QPoint &globalPos)
{
    if (Button == 2)
        emit PanelsMenuRequested(globalPos);
}

void CommandLinePanel::commandline_MouseMove()
{
    // Each move resets the status bar to "Gotowy", whatever it showed before.
    ShowReadyStatus();
}

bool CommandLinePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        commandline_MouseMove();
        break;
    case QEvent::MouseButtonPress:
        // Presses on the panel's own surface pass without any signal; only its watched children
        // stand for the toolbar panel.
        if (watched != this) {
            // A click does not take the focus from the editor to the pages, so the press stands
            // for that focus: the panel pop-up that follows is the toolbar panel's, not the one
            // of whichever panel was pressed before.
            objectsmenu_GotFocus();
            // The customising command works on the toolbar pressed last.
            if (const int number = ToolbarNumber(watched); number != 0)
                emit ToolbarPressed(number);
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Any button but the right one is passed as 1, so only a right press asks for the
            // menu.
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
    // The base filter is returned, so every event still goes on to the widget it was meant for.
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
