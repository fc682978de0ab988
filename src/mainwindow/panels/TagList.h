#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <QList>

class QComboBox;
class QLabel;
class QMainWindow;
class QToolBar;

namespace orv {

class CommandRegistry;
struct ToolbarData;

// The toolbars of the tag-list page as data: Toolbar7 with its one button "insert" and
// Toolbar10 with a button for each list. They have no category: keys cannot be bound to them.
const QList<ToolbarData> &TagListToolbars();

// The page "&Znaczniki" of the toolbar panel: the label "Lista znaczników", the editable combo
// `tags` with a list of tags, Toolbar10 whose buttons choose the list and Toolbar7 whose one
// button inserts the tag the combo shows. The buttons' commands are the page's own; they are
// given to the command registry (which must hold the page's toolbars and outlive the page) and
// pressed there.
class TagListPage : public QWidget
{
    Q_OBJECT

public:
    explicit TagListPage(CommandRegistry &commands, QWidget *parent = nullptr);

    QLabel *Label6 = nullptr;     // "Lista znaczników"
    QComboBox *tags = nullptr;
    QToolBar *Toolbar10 = nullptr;
    QToolBar *Toolbar7 = nullptr;

    // The list start-up put into the combo ("tags1": Listy/Tags.lst).
    QString CurrentTagList;
    // The list chosen through Toolbar10, whose file remembers inserted texts; empty until a
    // button of Toolbar10 was pressed.
    QString TagListKey;

    // Start-up: the combo filled from Listy/Tags.lst with its last entry shown, CurrentTagList
    // "tags1". TagListKey stays empty.
    void LoadAtStart();

    // The combo or the label was clicked: the panel pop-up belongs to the toolbar panel.
    void tags_Click();
    void Label6_Click();
    void Label6_MouseDown(int Button);
    // A button of Toolbar10: shows another list (the one shown already stays as it is).
    void Toolbar10_ButtonClick(const QString &key);
    // The button of Toolbar7: names upper-cased in the combo, the text remembered in the chosen
    // list, then inserted: the part before ".." in front of the selection and the rest behind
    // it, or else split behind the first double quote. One undo step.
    void Toolbar7_ButtonClick();
    // A mouse button on Toolbar7 or Toolbar10; the right one shows the panel pop-up menu.
    void Toolbar_MouseDown(int Button, const QPoint &globalPos);

signals:
    // The main window's PopupPanel: which panel the panel pop-up belongs to.
    void PopupPanelSet(int panel);
    // The panel pop-up menu is asked for at a point of the screen.
    void PanelsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The tag-list page of the main window's toolbar panel, nullptr when it has none.
TagListPage *FindTagListPage(const QMainWindow &window);

} // namespace orv
