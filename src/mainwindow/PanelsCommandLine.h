#pragma once

#include <QMap>
#include <QPoint>
#include <QWidget>

class QTabWidget;
class QToolBar;

namespace orv {

// The toolbar panel commandline: the tab container objectsmenu of the HTML toolbars and the
// tab container CDFObject of the channel toolbars, of which the present mode shows one. The
// toolbars come as their parts of the program build them.
class CommandLinePanel : public QWidget
{
    Q_OBJECT

public:
    explicit CommandLinePanel(QWidget *parent = nullptr);

    QTabWidget *objectsmenu = nullptr;
    QTabWidget *CDFObject = nullptr;
    // The text toolbars on their tabs of objectsmenu: "&Szybki start" and "&Fonty".
    QToolBar *Toolbar1 = nullptr;
    QToolBar *Toolbar2 = nullptr;
    // The tag toolbars by number: tables (3), frames (4), forms (5), lists (6), others (13);
    // and the server-side and script toolbars: ASP (11), CFML (12), JavaScript (14).
    QToolBar *TagToolbar(int number) const;

    // A button of a keyed toolbar (1, 2 or a tag toolbar) was clicked: the panel it stands for, then the
    // button's command by its key.
    void TextToolbar_ButtonClick(int number, const QString &key);

    // Another page of the HTML toolbars was chosen.
    void objectsmenu_Click();
    void objectsmenu_GotFocus();
    // Button 2 shows the panel pop-up menu "xmnm_panels" at globalPos; which panel it belongs
    // to is left as it was.
    void objectsmenu_MouseDown(int Button, const QPoint &globalPos);
    // The mouse over the panel: the status bar shows "Gotowy".
    void commandline_MouseMove();

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // 1, 2 or a tag toolbar's number for one of the panel's keyed toolbars, else 0.
    int ToolbarNumber(const QObject *widget) const;

    QMap<int, QToolBar *> m_tagToolbars;
};

} // namespace orv
