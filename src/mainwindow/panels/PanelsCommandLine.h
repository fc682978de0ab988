#pragma once

#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

class QTabWidget;
class QToolBar;

namespace orv {

class CommandRegistry;
class MacroTabPage;
class StyleTabPage;
class TagListPage;

// The toolbar panel commandline: the tab container objectsmenu of the HTML toolbars and the
// tab container CDFObject of the channel toolbars, of which the present mode shows one.
//
// The toolbars are built from the data the command registry holds for them and joined to it, so
// that a click on a button presses its command there; the panel references the registry, which the main window owns
// and which outlives it. What the panel's clicks mean for the main window (the panel a pop-up
// belongs to, the toolbar the customising command works on, the panel menu) it reports by
// signals.
class CommandLinePanel : public QWidget
{
    Q_OBJECT

public:
    explicit CommandLinePanel(CommandRegistry &commands, QWidget *parent = nullptr);

    QTabWidget *objectsmenu = nullptr;
    QTabWidget *CDFObject = nullptr;
    // The text toolbars on their tabs of objectsmenu: "&Szybki start" and "&Fonty".
    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    // The tag toolbars by number: tables (3), frames (4), forms (5), lists (6), others (13);
    // and the server-side and script toolbars: ASP (11), CFML (12), JavaScript (14).
    QToolBar *TagToolbar(int number) const;
    // The channel toolbars on the tabs of CDFObject by number: channels (15), elements (17),
    // categories (19), updating (18) and distribution (20).
    QToolBar *ChannelToolbar(int number) const;
    // Every document toolbar the panel holds, by number (1 to 20; those of the tag list, style
    // and macro pages and the channel toolbars included), for the main window to join.
    QMap<int, QToolBar *> DocumentToolbars() const;
    TagListPage *TagList() const { return m_tagList; }
    StyleTabPage *Styles() const { return m_styles; }
    MacroTabPage *Macros() const { return m_macros; }

    // Another page of the HTML toolbars was chosen.
    void objectsmenu_Click();
    void objectsmenu_GotFocus();
    // Button 2 asks for the panel pop-up menu "xmnm_panels" at globalPos; which panel it
    // belongs to is left as it was.
    void objectsmenu_MouseDown(int Button, const QPoint &globalPos);
    // The mouse over the panel: the status bar shows "Gotowy".
    void commandline_MouseMove();

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // A keyed toolbar was pressed or one of its buttons clicked: the customising command works
    // on it.
    void ToolbarPressed(int number);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A keyed toolbar's number for one of the panel's toolbars, else 0.
    int ToolbarNumber(const QObject *widget) const;
    // A keyed toolbar built from its data on a tab of `container`, joined to the registry.
    QToolBar *AddToolbarTab(QTabWidget *container, int number);

    CommandRegistry &m_commands;
    QMap<int, QToolBar *> m_keyed;   // the keyed toolbars by number, 1 and 2 among them
    // The channel toolbars by number; a press on one of them leaves the customising command and
    // the panel pop-up as they were, since their arrangement is not kept.
    QMap<int, QToolBar *> m_channel;
    TagListPage *m_tagList = nullptr;
    StyleTabPage *m_styles = nullptr;
    MacroTabPage *m_macros = nullptr;
};

} // namespace orv
