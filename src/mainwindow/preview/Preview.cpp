#include "mainwindow/preview/Preview.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/PanelsIcons.h"
#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/preview/PreviewBrowsers.h"
#include "mainwindow/preview/PreviewDialogs.h"
#include "mainwindow/preview/PreviewFile.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace orv {
namespace {

QToolButton *RibbonButton(QWidget *parent, const QString &name, const QString &tip, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    button->setCheckable(true);
    button->setAutoRaise(true);
    if (auto *layout = qobject_cast<QBoxLayout *>(parent ? parent->layout() : nullptr))
        layout->addWidget(button);
    return button;
}

} // namespace

PreviewController::PreviewController(QMdiArea *area, QWidget *buttonsParent, QObject *parent)
    : QObject(parent)
    , m_area(area)
{
    SelViewer = RibbonButton(buttonsParent, QStringLiteral("SelViewer"), QStringLiteral("Wewnętrzny podgląd w IE"),
                             "document-print-preview");
    SelEditor = RibbonButton(buttonsParent, QStringLiteral("SelEditor"), QStringLiteral("Powrót do edycji"),
                             "accessories-text-editor");
    SelEditor->setChecked(true);
    // Only the user's clicks run the commands; SetPreviewButtons moves the buttons silently.
    connect(SelViewer, &QToolButton::clicked, this, [this](bool down) { SelViewer_Click(down ? 1 : 0); });
    connect(SelEditor, &QToolButton::clicked, this, [this](bool down) { SelEditor_Click(down ? 1 : 0); });
}

PreviewController::~PreviewController()
{
    StopKeepingPreviewShown();
}

InternalBrowser &PreviewController::EnsureBrowser()
{
    if (!m_browser) {
        auto *browser = new InternalBrowser;
        m_browser = browser;
        if (m_area) {
            m_frame = m_area->addSubWindow(browser);
            m_frame->setWindowIcon(ProgramIcon(QStringLiteral("web-browser")));
        }
        // Closed with its close box the window goes; the next preview makes it anew.
        connect(browser, &QObject::destroyed, this, [this] {
            IgnoreChange = false;
            SetPreviewButtons(false, true);
        });
    }
    return *m_browser;
}

void PreviewController::ShowPreview()
{
    if (!PreparePreviewTarget())
        return;
    DialogValue = PreviewTargetUrl().toString(QUrl::FullyEncoded);
    // Watched from before the web view first shows: the window system rebuilds the main
    // window as it does.
    if (!m_browser)
        KeepFirstPreviewShown();
    InternalBrowser &browser = EnsureBrowser();
    if (m_frame) {
        m_frame->showMaximized();
        m_frame->raise();
        if (m_area)
            m_area->setActiveSubWindow(m_frame);
    } else {
        browser.showMaximized();
        browser.raise();
    }
    browser.Form_Load();
    browser.setFocus();
    SetPreviewButtons(true, false);
}

void PreviewController::KeepFirstPreviewShown()
{
    StopKeepingPreviewShown();
    m_mainWindowRebuilt = false;
    m_keepShown = new QTimer(this);
    m_keepShown->setInterval(100);
    // Held by the timer's handler alone, so it goes with the timer whichever is destroyed first.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    connect(m_keepShown, &QTimer::timeout, this, [this, since] {
        if (since->elapsed() > 5000 || !m_browser) {
            StopKeepingPreviewShown();
            return;
        }
        // Only the window system's rebuild is undone: a preview left any other way stays left.
        if (m_mainWindowRebuilt && !IsBrowserShown() && qobject_cast<TEditor *>(ActiveChildWindow()))
            ShowPreview();
    });
    qApp->installEventFilter(this);
    m_keepShown->start();
}

void PreviewController::StopKeepingPreviewShown()
{
    if (!m_keepShown)
        return;
    qApp->removeEventFilter(this);
    m_keepShown->deleteLater();
    m_keepShown = nullptr;
}

bool PreviewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keepShown) {
        // What the user does from here on is theirs: going back to the editor stays so.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            StopKeepingPreviewShown();
        // The main window's native window made anew for the web view's drawing.
        else if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::PlatformSurface) && m_area
                 && watched == m_area->window())
            m_mainWindowRebuilt = true;
    }
    return QObject::eventFilter(watched, event);
}

void PreviewController::SelViewer_Click(int Value)
{
    if (Value == 0)
        return;
    if (!qobject_cast<TEditor *>(ActiveChildWindow()) && !IsBrowserShown()) {
        // Nothing to preview: the button comes up again.
        SetPreviewButtons(false, true);
        return;
    }
    if (IsBrowserShown()) {
        // The page shown is brought up to date with the document it was made from.
        if (CurEditor)
            ActivateForm(CurEditor.data());
    }
    ShowPreview();
    IgnoreChange = true;
}

void PreviewController::SelEditor_Click(int Value)
{
    // Going back to editing with the button is meant.
    StopKeepingPreviewShown();
    UnloadBrowser();
    SetPreviewButtons(false, true);
    if (Value != 0 && CurText)
        CurText->setFocus();
}

void PreviewController::mn_internal_view_Click()
{
    if (qobject_cast<TEditor *>(ActiveChildWindow())) {
        // Also when the browser window is loaded but hidden: it is shown again with the page.
        ShowPreview();
        return;
    }
    UnloadBrowser();
    SetPreviewButtons(false, true);
    if (CurText)
        CurText->setFocus();
}

void PreviewController::UnloadBrowser()
{
    if (m_unloading)
        return;
    const QScopedValueRollback<bool> unloading(m_unloading, true);
    if (IsBrowserShown()) {
        QWidget *shown = m_frame ? static_cast<QWidget *>(m_frame.data()) : m_browser.data();
        shown->hide();
        // The editor window that the preview was made from comes to the front again.
        if (m_area && (m_area->currentSubWindow() == m_frame || !m_area->currentSubWindow()) && CurEditor) {
            if (auto *editorFrame = qobject_cast<QMdiSubWindow *>(CurEditor->parentWidget()))
                m_area->setActiveSubWindow(editorFrame);
        }
        if (auto *editor = qobject_cast<TEditor *>(ActiveChildWindow()))
            editor->ResizeMe();
    }
    IgnoreChange = false;
}

InternalBrowser *PreviewController::Browser() const
{
    return m_browser.data();
}

bool PreviewController::IsBrowserLoaded() const
{
    return !m_browser.isNull();
}

bool PreviewController::IsBrowserShown() const
{
    if (!m_browser)
        return false;
    return m_frame ? m_frame->isVisible() : m_browser->isVisible();
}

void PreviewController::SetPreviewButtons(bool viewerDown, bool editorDown)
{
    const QSignalBlocker viewer(SelViewer);
    const QSignalBlocker editor(SelEditor);
    SelViewer->setChecked(viewerDown);
    SelEditor->setChecked(editorDown);
}

void InstallPreviewCommands(CommandRegistry &commands, PreviewController &controller)
{
    const QPointer<PreviewController> preview(&controller);

    commands.SetMenuHandler(QStringLiteral("xmn_htmlview"), [](QAction *) { xmn_htmlview_Click(); });
    commands.SetMenuHandler(QStringLiteral("mn_internal_view"), [preview](QAction *) {
        if (preview)
            preview->mn_internal_view_Click();
    });
    commands.SetMenuHandler(QStringLiteral("mn_view_always"), [](QAction *) { mn_view_always_Click(); });
    commands.SetButtonCommand(QStringLiteral("view"), [] { mn_htmlview_Click(); });
}

} // namespace orv
