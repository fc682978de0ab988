#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QToolBar;

namespace orv {

class WebView;

// The internal preview: a child window of the main window that shows a page in a web view,
// with the buttons "Poprzednia", "Następna", "Stop" and "Odśwież". Its form tag is "browser".
// Leaving the preview only hides it; it keeps its page and history for the next preview.
//
// The caption reads "Otwieram..." while a page loads and the page's title when it is loaded.
//
// The web view comes from a module loaded with the first browser window (WebView.h); when that
// module cannot be loaded, the window says why in place of the page.
class InternalBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit InternalBrowser(QWidget *parent = nullptr);
    ~InternalBrowser() override;

    // The address given at the last load.
    QString StartingAddress;

    QToolBar *tbToolBar = nullptr;
    // Null when the web view's module could not be loaded.
    WebView *brwWebBrowser = nullptr;

    // Navigates to DialogValue (nothing for an empty one), keeping the history.
    void Form_Load();
    // A toolbar button by its key: "Back", "Forward", "Stop", "Refresh".
    void tbToolBar_ButtonClick(const QString &key);
    // The address of the page shown.
    QUrl Url() const;
    // Runs a script in the page shown; its result goes to `done` when it has run.
    void RunJavaScript(const QString &script, const std::function<void(const QVariant &)> &done);

signals:
    // A page has finished loading (ok false when it could not be loaded).
    void PageLoaded(bool ok);

private:
    void ShowLocationName();

    bool m_busy = false;
};

// The web engine's sandbox cannot run for the superuser: it is switched off then (and only
// then), before the first web view is made, unless the environment decides already.
void PrepareWebEngineForUser();

} // namespace orv
