// The internal preview's web view on Qt WebEngine, built as a module of its own (see
// mainwindow/preview/WebView.h): only this file links the web engine.

#include "mainwindow/preview/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// One object is both the Qt view and the program's interface, so Widget returns the object itself
// and the parent widget owns it.
class WebEngineView final : public QWebEngineView, public orv::WebView
{
public:
    WebEngineView(QWidget *parent, const orv::WebView::Events &events)
        : QWebEngineView(parent)
    {
        if (events.loadStarted)
            connect(this, &QWebEngineView::loadStarted, this, events.loadStarted);
        if (events.loadFinished)
            connect(this, &QWebEngineView::loadFinished, this, events.loadFinished);
        if (events.titleChanged)
            connect(this, &QWebEngineView::titleChanged, this, [changed = events.titleChanged] { changed(); });
    }

    QWidget *Widget() override { return this; }
    QUrl Url() const override { return url(); }
    QString Title() const override { return title(); }
    void SetUrl(const QUrl &address) override { setUrl(address); }
    void Reload() override { reload(); }
    void Back() override { back(); }
    void Forward() override { forward(); }
    void Stop() override { stop(); }
    void RunJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) override
    {
        page()->runJavaScript(script, done);
    }
};

} // namespace

// extern "C" keeps the name unmangled, so resolving kMakeWebViewSymbol in the loaded module finds
// it; each call makes a new view.
extern "C" Q_DECL_EXPORT orv::WebView *orvMakeWebView(QWidget *parent, const orv::WebView::Events &events)
{
    return new WebEngineView(parent, events);
}
