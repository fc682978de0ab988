#pragma once

#include "styles/SavedStyleNamesPort.h"

#include <QPoint>
#include <QWidget>

#include <QList>

class QComboBox;
class QLabel;
class QMainWindow;
class QToolBar;

namespace orv {

class CommandRegistry;
struct ToolbarData;

// The toolbars of the style page as data: Toolbar8 ("insert") and Toolbar9 ("wizard"), one
// button each. They have no category: keys cannot be bound to them.
const QList<ToolbarData> &StyleTabToolbars();

// The page "St&yle" of the toolbar panel: the label "Style", the combo Combo1 of the saved
// styles, Toolbar8 whose button inserts the style the combo shows, and Toolbar9 whose button
// makes a new style in the simple style creator. The combo follows the styles saved and
// deleted in the creator, however it was opened (the main window installs the page as the
// listener of saved style names). The buttons' commands are the page's own; they
// are given to the command registry (which must hold the page's toolbars and outlive the page)
// and pressed there.
class StyleTabPage : public QWidget, public SavedStyleNamesListener
{
    Q_OBJECT

public:
    explicit StyleTabPage(CommandRegistry &commands, QWidget *parent = nullptr);

    QLabel *Label7 = nullptr;      // "Style"
    QComboBox *Combo1 = nullptr;
    QToolBar *Toolbar8 = nullptr;  // "insert": "Wstaw styl"
    QToolBar *Toolbar9 = nullptr;  // "wizard": "Utwórz nowy styl"

    // Start-up: the combo lists the saved styles.
    void LoadAtStart();

    // The combo or the label was clicked: the panel pop-up belongs to the toolbar panel.
    void Combo1_Click();
    void Label7_Click();
    void Label7_MouseDown(int Button);
    // The button of Toolbar8: the style the combo names goes into the active document.
    void Toolbar8_ButtonClick();
    // The button of Toolbar9: the simple style creator.
    void Toolbar9_ButtonClick();
    // The combo reads the saved styles again, keeping the text it shows.
    void SavedStyleNamesChanged() override;
    // A mouse button on Toolbar8 or Toolbar9; the right one shows the panel pop-up menu.
    void Toolbar_MouseDown(int Button, const QPoint &globalPos);

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The style page of the main window's toolbar panel, nullptr when it has none.
StyleTabPage *FindStyleTabPage(const QMainWindow &window);

} // namespace orv
