#pragma once

#include <QPoint>
#include <QWidget>

class QComboBox;
class QMainWindow;
class QToolBar;

namespace orv {

class CommandRegistry;

// The page "Makro" of the toolbar panel: the combo `makro` of the saved macros and the macro
// toolbar Toolbar16, whose buttons run the macro the combo names, make a new macro, open the
// named one for editing, and open the short-tag wizard. The buttons' commands are the page's
// own; they are given to the command registry (which must hold the toolbar and outlive the
// page) and pressed there.
class MacroTabPage : public QWidget
{
    Q_OBJECT

public:
    explicit MacroTabPage(CommandRegistry &commands, QWidget *parent = nullptr);

    // The names are picked, not typed: each one leads to its file.
    QComboBox *makro = nullptr;
    QToolBar *Toolbar16 = nullptr;

    // Start-up: the combo lists the saved macros.
    void LoadAtStart();
    // A button of the toolbar by its key.
    void Toolbar16_ButtonClick(const QString &key);
    // A mouse button on the toolbar: the right one shows the panel pop-up menu while an editor
    // window is open, and makes this the toolbar the customising command works on.
    void Toolbar16_MouseDown(int Button, const QPoint &globalPos);

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The toolbar the customising command of the panel pop-up works on.
    void ToolbarPressed(int number);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The combo lists the saved macros anew, the first one shown.
    void RefillMacroNames();
};

// The macro page of the main window's toolbar panel, nullptr when it has none.
MacroTabPage *FindMacroTabPage(const QMainWindow &window);

} // namespace orv
