#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QTimer;
class QMdiSubWindow;
class QToolButton;
class QWidget;

namespace orv {

class CommandRegistry;
class InternalBrowser;

// The internal preview as the main window runs it: the browser window (made on first use, then
// only shown and hidden), the window panel's buttons SelViewer ("Wewnętrzny podgląd w IE") and
// SelEditor ("Powrót do edycji"), entering the preview and leaving it.
//
// The controller only references the area of the editor windows, which holds the browser window
// once it is made, and the window panel, which holds the buttons; neither is the controller's.
class PreviewController : public QObject
{
    Q_OBJECT

public:
    // The buttons go to the end of the window panel's layout (buttonsParent), the browser
    // window into the MDI area.
    PreviewController(QMdiArea *area, QWidget *buttonsParent, QObject *parent = nullptr);
    ~PreviewController() override;

    QToolButton *SelViewer = nullptr;
    QToolButton *SelEditor = nullptr;

    // The buttons' clicks; value 0 when the button has come up.
    void SelViewer_Click(int Value);
    void SelEditor_Click(int Value);
    // The editor window's internal preview (F5): when the active window is an editor window,
    // writes its preview and shows it, also when the browser window was shown and hidden
    // before; otherwise leaves the preview.
    void mn_internal_view_Click();

    // Hides the browser window (it stays loaded) and clears IgnoreChange.
    void UnloadBrowser();
    // Whether the browser window has been made (shown or hidden).
    bool IsBrowserLoaded() const;
    // Whether the browser window is shown.
    bool IsBrowserShown() const;
    void SetPreviewButtons(bool viewerDown, bool editorDown);

    // The browser window; null before its first use.
    InternalBrowser *Browser() const;

private:
    // Writes the preview file, gives the browser window the address and shows it in front.
    void ShowPreview();
    // The first web view makes the window system build the main window anew for its drawing,
    // which activates the editor window again and so leaves the preview, some time after it was
    // shown (longer on a busy machine). For a few seconds after the first showing, until the
    // user presses a key or a mouse button, a preview that was left that way is shown again.
    void KeepFirstPreviewShown();
    void StopKeepingPreviewShown();
    bool eventFilter(QObject *watched, QEvent *event) override;
    InternalBrowser &EnsureBrowser();

    QPointer<QMdiArea> m_area;
    QPointer<InternalBrowser> m_browser;
    QPointer<QMdiSubWindow> m_frame;
    bool m_unloading = false;
    QTimer *m_keepShown = nullptr;
    bool m_mainWindowRebuilt = false;
};

// The preview commands: the editor window's "Zewnętrzny &podgląd dokumentu" (the list of
// browsers), "&Wewnętrzny podgląd dokumentu" (F5) in the main window's internal preview
// `preview` (referenced: a command that comes after it is gone does nothing), "&Otwieraj
// zawsze..." and the standard toolbar's "view" (the configured browser).
void InstallPreviewCommands(CommandRegistry &commands, PreviewController &preview);

} // namespace orv
