#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

namespace orv {

// The web view of the internal preview. The web engine behind it is large and brings up OpenGL
// as soon as it is loaded, which a user who never previews should not wait for nor hold in
// memory: so the view lives in a module of its own (webengine/), loaded the first time a
// preview is shown. This is all the rest of the program sees of it.
class WebView
{
public:
    // What the view reports; each may be empty.
    struct Events
    {
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        std::function<void()> titleChanged;
    };

    virtual ~WebView() = default;

    // The view's widget, a child of the parent it was made with (which owns it, and this with it).
    virtual QWidget *Widget() = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual void SetUrl(const QUrl &url) = 0;
    virtual void Reload() = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Stop() = 0;
    // Runs a script in the page shown; its result goes to `done` when it has run.
    virtual void RunJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) = 0;
};

// The module's one entry point, looked up by this name.
using MakeWebViewFunction = WebView *(*)(QWidget *parent, const WebView::Events &events);
inline constexpr char kMakeWebViewSymbol[] = "orvMakeWebView";

// Makes a web view as a child of `parent`, loading the module first if it is not loaded yet.
// Null, with `error` saying why in the user's words, when the module cannot be loaded.
WebView *MakeWebView(QWidget *parent, const WebView::Events &events, QString *error);

} // namespace orv
