/*
 * A browser window: a toolbar with Back, Forward, Stop and Refresh above a web view from
 * MakeWebView, or a label giving the error when no view can be made. Load events drive m_busy and
 * the title: "Otwieram..." while a page loads, then its title or address. Form_Load takes its
 * address from the shared DialogValue. Every method returns early without a view, and the window
 * stays registered as "browser" from construction to destruction.
 */
#include "mainwindow/preview/InternalBrowser.h"

#include "core/SharedState.h"
#include "mainwindow/Toolbars.h"
#include "mainwindow/preview/WebView.h"
#include "platform/FormRegistry.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

namespace orv {

void PrepareWebEngineForUser()
{
    // Only when the effective user is root and the variable is unset or empty; a value already set
    // is kept. The constructor calls this before the web view is made.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

InternalBrowser::InternalBrowser(QWidget *parent)
    : QWidget(parent)
{
    PrepareWebEngineForUser();
    setObjectName(QStringLiteral("frmBrowser"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(24, 24));
    struct Button
    {
        // Keys and icon names are plain ASCII and read as Latin-1; tips hold Polish letters and
        // are read as UTF-8.
        const char *key;
        const char *tip;
        const char *icon;
    };
    static const Button buttons[] = {
        {"Back", "Poprzednia", "go-previous"},
        {"Forward", "Następna", "go-next"},
        {"Stop", "Stop", "process-stop"},
        {"Refresh", "Odśwież", "view-refresh"},
    };
    for (const Button &button : buttons) {
        const QString key = QString::fromLatin1(button.key);
        QAction *action = tbToolBar->addAction(QIcon::fromTheme(QString::fromLatin1(button.icon)),
                                               QString::fromUtf8(button.tip));
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setData(key);
        action->setObjectName(key);
        // The key is captured by value, so each action reports its own key to
        // tbToolBar_ButtonClick.
        connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
    ToolbarsController::SetToolbarFlat(tbToolBar, true);
    layout->addWidget(tbToolBar);

    WebView::Events events;
    events.loadStarted = [this] {
        m_busy = true;
        setWindowTitle(QStringLiteral("Otwieram..."));
    };
    events.loadFinished = [this](bool ok) {
        // m_busy is cleared before the name is shown, so titles that arrived during the load
        // appear only now.
        m_busy = false;
        ShowLocationName();
        emit PageLoaded(ok);
    };
    // The title of a page arrives after its load has begun; it is shown once the page is in.
    events.titleChanged = [this] {
        if (!m_busy)
            ShowLocationName();
    };
    QString error;
    brwWebBrowser = MakeWebView(this, events, &error);
    if (brwWebBrowser) {
        brwWebBrowser->Widget()->setObjectName(QStringLiteral("brwWebBrowser"));
        layout->addWidget(brwWebBrowser->Widget(), 1);
    } else {
        // The label takes the view's object name, so a lookup for "brwWebBrowser" finds whichever
        // was made.
        auto *reason = new QLabel(error, this);
        reason->setObjectName(QStringLiteral("brwWebBrowser"));
        reason->setAlignment(Qt::AlignCenter);
        reason->setWordWrap(true);
        layout->addWidget(reason, 1);
    }

    FormRegistry::RegisterForm(this, QStringLiteral("browser"));
}

InternalBrowser::~InternalBrowser()
{
    FormRegistry::UnregisterForm(this);
}

void InternalBrowser::ShowLocationName()
{
    // What a browser calls the location's name: the page's title, or its address without one.
    QString name = brwWebBrowser ? brwWebBrowser->Title() : QString();
    if (name.isEmpty())
        name = Url().toDisplayString();
    setWindowTitle(name);
}

QUrl InternalBrowser::Url() const
{
    return brwWebBrowser ? brwWebBrowser->Url() : QUrl();
}

void InternalBrowser::RunJavaScript(const QString &script, const std::function<void(const QVariant &)> &done)
{
    if (brwWebBrowser)
        brwWebBrowser->RunJavaScript(script, done);
}

void InternalBrowser::Form_Load()
{
    StartingAddress = DialogValue;
    if (StartingAddress.isEmpty() || !brwWebBrowser)
        return;
    // Strict parsing first; a string it rejects is read as user input, which makes local paths
    // file URLs and bare host names web addresses.
    const QUrl address = QUrl(StartingAddress, QUrl::StrictMode);
    // A page already shown is loaded again: its file was just rewritten.
    if (address == brwWebBrowser->Url())
        brwWebBrowser->Reload();
    else
        brwWebBrowser->SetUrl(address.isValid() ? address : QUrl::fromUserInput(StartingAddress));
}

void InternalBrowser::tbToolBar_ButtonClick(const QString &key)
{
    if (!brwWebBrowser)
        return;
    if (key == QLatin1String("Back")) {
        brwWebBrowser->Back();
    } else if (key == QLatin1String("Forward")) {
        brwWebBrowser->Forward();
    } else if (key == QLatin1String("Refresh")) {
        brwWebBrowser->Reload();
    } else if (key == QLatin1String("Stop")) {
        brwWebBrowser->Stop();
        // The busy flag is cleared and the name shown here, so the title does not stay at
        // "Otwieram..." after a stop.
        m_busy = false;
        ShowLocationName();
    }
}

} // namespace orv
