#include "mainwindow/Orvan.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/OrvanServices.h"
#include "mainwindow/SpecialCharsPanel.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/WindowTabs.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace orv {
namespace {

// Qt's MDI area takes Ctrl+Tab and Ctrl+Shift+Tab for itself, application-wide; the editor
// window switches windows on those keys in the program's own order, so they must reach it.
class FrameMdiArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
                return false;
        }
        return QMdiArea::eventFilter(object, event);
    }
};

} // namespace

Orvan::Orvan(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orvanta - Edytor HTML - Wersja ") + VersionText());
    m_mdiArea = new FrameMdiArea(this);
    setCentralWidget(m_mdiArea);
    m_toolbars = new ToolbarsController(this);
    m_menuBar = new MenuBarController(this);

    WindowsPanel = new QWidget(this);
    WindowsPanel->setObjectName(QStringLiteral("WindowsPanel"));
    WindowsPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *windowsLayout = new QHBoxLayout(WindowsPanel);
    windowsLayout->setContentsMargins(2, 0, 2, 0);
    m_windowTabs = new WindowTabsController(WindowsPanel);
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

    // A service installed before the main window (a test's recorder) stays in force.
    m_services = std::make_unique<OrvanServices>(m_toolbars, m_windowTabs, m_menuBar);
    if (!MainWindowServicesInstalled())
        SetMainWindowServices(m_services.get());

    AttachStatusBar(statusBar());
    AddStatusPanel(QStringLiteral("status"), 1);
    AddStatusPanel(QStringLiteral("docsize"));
    AddStatusPanel(QStringLiteral("docline"));

    SetPromptParent(this);
    FormRegistry::RegisterForm(this, QStringLiteral("main"));
    resize(1000, 700);
}

Orvan::~Orvan()
{
    if (&MainWindowServicesInForce() == m_services.get())
        SetMainWindowServices(nullptr);
    AttachStatusBar(nullptr);
}

} // namespace orv
