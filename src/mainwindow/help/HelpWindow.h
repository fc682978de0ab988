#pragma once

#include "core/HelpIndex.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace orv {

class CommandRegistry;
class MenuBarController;

// The help window: the program's help pages in a browser with the buttons "Spis treści",
// "Wstecz" and "Dalej". It stays open beside the editor; every request shows it and brings it
// to the front.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *Browser() const { return m_browser; }

    // Shows `page` of the help folder (a path relative to it, maybe with "#anchor").
    void ShowPage(const QString &folder, const QString &page);
    // The page shown, relative to the help folder, with its anchor ("elementy/table.html").
    QString CurrentPage() const;

private:
    QTextBrowser *m_browser = nullptr;
    QPushButton *m_contents = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QString m_folder;
};

// The program's help viewer: the help folder with its index and the one help window, made
// when first needed. Answers keywords and context numbers with their pages; what the index
// does not name gets the page for an unknown topic.
class HelpViewer : public HelpService
{
public:
    // The help folder (the pages and index.txt); the index is read again.
    void SetHelpFolder(const QString &folder);
    const HelpIndex &Index() const { return m_index; }
    // The window's parent (the main window); the window made from now on belongs to it.
    void SetParentWindow(QWidget *parent);

    void ShowHelpKeyword(const QString &keyword) override;
    void ShowHelpContext(int context) override;
    void ShowPage(const QString &page);

    // The help window, made on first use; null before.
    HelpWindow *Window() const { return m_window; }
    HelpWindow *EnsureWindow();

private:
    HelpIndex m_index;
    QPointer<QWidget> m_parent;
    QPointer<HelpWindow> m_window;
};

// The one help viewer the main window installs.
HelpViewer &ProgramHelp();

// The help file the program starts with: the folder "help" among the program's shipped files.
QString ProgramHelpFolder();

// Context help (Shift+F1): the page of the tag or macro statement around the caret of the active
// editor; nothing when the caret stands between tags, the unknown page when no tag comes before
// it (or no document is open).
void mn_help_context_Click();

// At start-up: the help folder, the help window beside the main window `frame`, and the commands
// of the Help menu, the "Pomoc &style" item and the tag-name item of the text's context menu; F1
// on a highlighted item of the frame's menus and of the pop-ups of `menus` shows that item's
// topic.
void InstallHelpCommands(CommandRegistry &commands, QWidget &frame, MenuBarController &menus);

} // namespace orv
