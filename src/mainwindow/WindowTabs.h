#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTabBar>

class QWidget;

namespace orv {

// True for a loaded editor window (form tag "edytor") whose caption is not empty.
bool IsCaptionedEditorWindow(const QWidget *form);

// The window tabs of the main window: the tab strip WindowsManager with one tab per editor
// window that has a caption, and switching between the editor windows in the order the forms
// were loaded.
//
// A tab's key (its tab data) and tool-tip are the window's caption, the document's path or
// untitled name; its text is the file-name part of the caption; its icon marks unsaved changes.
// A rebuild recreates every tab from the windows; between rebuilds SelectWindowTab and
// MarkWindowTabChanged keep the strip current.
class WindowTabsController : public QObject
{
    Q_OBJECT

public:
    // The strip is made as a child of tabParent (the main window's window panel) and added to
    // its layout when it has one. The windows are found among the loaded forms and activated
    // through their MDI frames.
    explicit WindowTabsController(QWidget *tabParent);
    ~WindowTabsController() override;

    QTabBar *WindowsManager() const { return m_tabs; }

    // Rebuilds the strip from the loaded editor windows in load order, closes editor windows
    // that have no caption (each with its own unload handler) and disables the document
    // toolbars when no captioned editor window is left. Sets WindowsChanged. A call made while
    // a rebuild is running (from the unload handler of a window the rebuild closes) returns at
    // once: the running rebuild finishes the strip.
    void RefreshWindowsManager();
    // Selects the tab keyed by caption; nothing when there is none.
    void SelectWindowTab(const QString &caption);
    // Adds the tab of a new window (key and tool-tip the caption, text its file name) and
    // selects it; a caption that has a tab already keeps it.
    void AddWindowTab(const QString &caption);
    // Gives the tab keyed by caption the unsaved-changes mark; nothing when there is none.
    void MarkWindowTabChanged(const QString &caption);

    // Activates the editor window loaded directly after (before) the current one, CurEditor,
    // when that neighbour is a captioned editor window; otherwise the first (last) captioned
    // editor window of all. Then selects its tab.
    void NextWindow();
    void PreviousWindow();

    // The mouse released over the strip (buttons 1 left, 2 right, 4 middle; shift state 1
    // Shift, 2 Ctrl, 4 Alt): the internal preview is left and the editor window whose caption
    // is the selected tab's key becomes the active window.
    void WindowsManager_MouseUp(int Button, int Shift, int X, int Y);

    // The tab index keyed by caption, -1 when there is none.
    int TabIndex(const QString &caption) const;
    QString TabKey(int index) const;

signals:
    // A mouse button pressed over the strip (button numbers as above, position on the screen):
    // the main window remembers the strip as the panel under the mouse and shows the panel
    // menu for the right button.
    void WindowsManagerMouseDown(int Button, int Shift, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int AppendTab(const QString &caption);
    void ActivateEditorWindow(QWidget *form);
    void StepWindow(int direction);

    QPointer<QTabBar> m_tabs;
    QIcon m_changedIcon;
    bool m_refreshing = false;
};

} // namespace orv
