#include "mainwindow/Orvan.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/EditPopup.h"
#include "editor/QuickMenu.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Install.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/Panels.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "mainwindow/panels/SpecialCharsPanel.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/WindowTabs.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "site/DocumentSize.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QMdiArea>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace orv {
namespace {

// A dock that stays where the frame puts it: no title bar, no closing, moving or floating.
QDockWidget *FixedDock(QWidget *content, const QString &name, QMainWindow *frame)
{
    auto *dock = new QDockWidget(frame);
    dock->setObjectName(name);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    dock->setWidget(content);
    return dock;
}

// The width that shows every page tab of the left panel, with room for the page's frame.
int LeftPanelWidth(LeftPanel &panel)
{
    const int tabs = panel.SSTab1->tabBar()->sizeHint().width();
    return std::max(240, tabs + 2 * panel.SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
}

// The height of one row of tabs of a strip like the given one.
int TabRowHeight(const QTabBar &strip)
{
    QTabBar probe;
    probe.setDocumentMode(strip.documentMode());
    probe.setFont(strip.font());
    probe.setIconSize(strip.iconSize());
    // With a picture: the tab of a window with unsaved changes carries one.
    QPixmap picture(strip.iconSize());
    picture.fill(Qt::transparent);
    probe.addTab(QIcon(picture), QStringLiteral("Ąg"));
    return probe.sizeHint().height();
}


} // namespace

void Orvan::PopupMenu(const QString &name, const QPoint &globalPos) const
{
    if (!m_menuBar)
        return;
    if (QMenu *menu = m_menuBar->Menu(name))
        menu->popup(globalPos);
}

void Orvan::ShowPanelsMenu(const QPoint &globalPos) const
{
    PopupMenu(QStringLiteral("xmnm_panels"), globalPos);
}

void Orvan::ShowFolderMenu(const QPoint &globalPos) const
{
    PopupMenu(QStringLiteral("xmnm_dir"), globalPos);
}

void Orvan::ShowFileMenu(const QPoint &globalPos, bool canView) const
{
    if (!m_menuBar)
        return;
    if (QAction *view = m_menuBar->Action(QStringLiteral("mn_fileview")))
        view->setEnabled(canView);
    PopupMenu(QStringLiteral("xmnm_filemanagermenu"), globalPos);
}

namespace {

// A click on a panel of the status bar, by the panel's key: the size panel then shows the page
// together with the local files it refers to.
void StatusBar_PanelClick(const QString &key)
{
    if (key == u"docsize")
        SetStatusPanel(key, FormatFileSize(static_cast<float>(GetDocumentTotalSize())));
}

// Passes a left click on one status panel on to StatusBar_PanelClick.
class StatusPanelClicks final : public QObject
{
public:
    StatusPanelClicks(QString key, QObject *panel) : QObject(panel), m_key(std::move(key)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            StatusBar_PanelClick(m_key);
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_key;
};

} // namespace

Orvan::Orvan(QWidget *parent)
    : QMainWindow(parent)
    , m_commands(std::make_unique<CommandRegistry>())
{
    setWindowTitle(QStringLiteral("Orvanta - Edytor HTML - Wersja ") + VersionText());
    DeclareToolbars(*m_commands);
    m_mdiArea = new EditorArea(this);
    setCentralWidget(m_mdiArea);
    m_editorFrame = std::make_unique<OrvanFrame>(m_mdiArea);
    m_toolbars = new ToolbarsController(this, *m_commands);

    commandline = new CommandLinePanel(*m_commands, this);
    QDockWidget *commandlineDock = FixedDock(commandline, QStringLiteral("commandlineDock"), this);
    addDockWidget(Qt::TopDockWidgetArea, commandlineDock);
    m_toolbars->JoinContainers(commandline->objectsmenu, commandline->CDFObject);
    const QMap<int, QToolBar *> documentToolbars = commandline->DocumentToolbars();
    for (auto it = documentToolbars.cbegin(); it != documentToolbars.cend(); ++it)
        m_toolbars->JoinToolbar(it.key(), it.value());
    connect(commandline, &CommandLinePanel::PopupPanelSet, this, [this](int panel) { PopupPanel = panel; });
    connect(commandline, &CommandLinePanel::ToolbarPressed, this, [this](int number) {
        m_toolbars->PopupToolbar = static_cast<quint8>(number);
    });
    connect(commandline, &CommandLinePanel::PanelsMenuRequested, this, &Orvan::ShowPanelsMenu);

    Menadzerplikow = new LeftPanel(this);
    QDockWidget *filesDock = FixedDock(Menadzerplikow, QStringLiteral("MenadzerplikowDock"), this);
    addDockWidget(Qt::LeftDockWidgetArea, filesDock);
    // Wide enough for the tabs of all five pages, so that none hides behind scroll arrows.
    resizeDocks({filesDock}, {LeftPanelWidth(*Menadzerplikow)}, Qt::Horizontal);
    connect(Menadzerplikow, &LeftPanel::PopupPanelSet, this, [this](int panel) { PopupPanel = panel; });
    connect(Menadzerplikow, &LeftPanel::PanelsMenuRequested, this, &Orvan::ShowPanelsMenu);
    connect(FileManager(), &FileManagerPanel::FolderMenuRequested, this, &Orvan::ShowFolderMenu);
    connect(FileManager(), &FileManagerPanel::FileMenuRequested, this, &Orvan::ShowFileMenu);

    m_menuBar = new MenuBarController(this, m_mdiArea, m_toolbars);
    m_menuBar->BindCommands(*m_commands);
    Menadzerplikow->SetMenuBar(m_menuBar->Bar());
    m_panels = new PanelsController(*m_menuBar, this);

    WindowsPanel = new QWidget(this);
    WindowsPanel->setObjectName(QStringLiteral("WindowsPanel"));
    WindowsPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *windowsLayout = new QHBoxLayout(WindowsPanel);
    windowsLayout->setContentsMargins(2, 0, 2, 0);
    m_windowTabs = new WindowTabsController(WindowsPanel);
    // The strip keeps the height of a row of tabs also while no window is open, so that the
    // panels around it do not jump, and a tab added later is shown at once.
    const int tabsHeight = TabRowHeight(*m_windowTabs->WindowsManager());
    m_windowTabs->WindowsManager()->setMinimumHeight(tabsHeight);
    WindowsPanel->setMinimumHeight(tabsHeight);
    auto *windowsBar = new QToolBar(QStringLiteral("Lista otwartych plików"), this);
    windowsBar->setObjectName(QStringLiteral("WindowsPanelBar"));
    windowsBar->setMovable(false);
    windowsBar->addWidget(WindowsPanel);
    addToolBar(Qt::BottomToolBarArea, windowsBar);

    UnderChars = new SpecialCharsPanel(this);
    auto *symbolsBar = new QToolBar(QStringLiteral("Symbole"), this);
    symbolsBar->setObjectName(QStringLiteral("UnderCharsBar"));
    symbolsBar->setMovable(false);
    symbolsBar->addWidget(UnderChars);
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, symbolsBar);
    connect(UnderChars, &SpecialCharsPanel::PopupPanelSet, this, [this](int panel) { PopupPanel = panel; });
    connect(UnderChars, &SpecialCharsPanel::PanelsMenuRequested, this, &Orvan::ShowPanelsMenu);
    connect(m_windowTabs, &WindowTabsController::WindowsManagerMouseDown, this,
            [this](int button, int, const QPoint &globalPos) {
                PopupPanel = 3;
                if (button == 2)
                    ShowPanelsMenu(globalPos);
            });

    m_services = std::make_unique<OrvanServices>(this, m_toolbars, m_windowTabs, m_menuBar, m_panels, FileManager());
    InstallPorts(*this);
    // The quick menu and the pop-up's links outlive the frame; while it lives they take what its
    // registry gives them.
    QuickMenu_().BindCommands(*m_commands);
    BindTagLinks(*m_commands);
    InstallAllCommands(*this, *m_commands);

    AttachStatusBar(statusBar());
    for (const QString &key : {QStringLiteral("status"), QStringLiteral("docsize"), QStringLiteral("docline")}) {
        QLabel *panel = AddStatusPanel(key, key == u"status" ? 1 : 0);
        if (panel)
            panel->installEventFilter(new StatusPanelClicks(key, panel));
    }

    m_panels->SetPanelWidget(Panel::ToolbarPanel, commandlineDock);
    m_panels->SetPanelWidget(Panel::StatusBar, statusBar());
    m_panels->SetPanelWidget(Panel::FileManager, filesDock);
    m_panels->SetPanelWidget(Panel::WindowsManager, windowsBar);
    m_panels->SetPanelWidget(Panel::Symbols, symbolsBar);
    m_panels->RefreshVisibility();

    FormRegistry::RegisterForm(this, QStringLiteral("main"));
    // Large enough for the panels and a comfortable editing area, with its frame on the screen;
    // start-up then puts it where the last run left it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(DefaultPlacement(ExpectedFrame(*this), screen->availableGeometry()));
}

FileManagerPanel *Orvan::FileManager() const
{
    return Menadzerplikow ? Menadzerplikow->Files : nullptr;
}

QString Orvan::FileManagerFolder() const
{
    const FileManagerPanel *files = FileManager();
    return files ? files->DirList->Path() : QString();
}

QMenu *Orvan::createPopupMenu()
{
    return nullptr;
}

Orvan::~Orvan()
{
    UninstallPorts(*this);
    AttachStatusBar(nullptr);
}

} // namespace orv
