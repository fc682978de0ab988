/*
 * Builds the style page of the main window: a label, a combo box of saved style names picked from
 * a list, and two toolbars of one button each, numbered 8 (insert) and 9 (wizard). The toolbars
 * are built from the registry's data for those numbers, and the registry binds their keys to this
 * page's handlers. An event filter turns presses on the label, combo, toolbars and toolbar buttons
 * into PopupPanelSet(2), and a right press on a toolbar or its button also asks for the panel
 * menu. The combo is filled at start-up and refilled when the saved names change, keeping the
 * shown name where it still exists.
 */
#include "mainwindow/panels/StyleTab.h"

#include "core/Commands.h"
#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/StyleCommands.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>

namespace orv {

namespace {

// The toolbar's two string fields are left empty; only its number and its single button are set.
ToolbarData OneButton(int number, const char *key, const char *description)
{
    ToolbarButton button;
    button.Key = QString::fromUtf8(key);
    button.Description = QString::fromUtf8(description);
    return ToolbarData{number, QString(), QString(), {button}};
}

QToolBar *OneButtonToolbar(QWidget *parent, const ToolbarData *data)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    // With no data registered for the number, the toolbar has no name and no actions.
    if (!data)
        return toolbar;
    toolbar->setObjectName(QStringLiteral("Toolbar%1").arg(data->Number));
    for (const ToolbarButton &button : data->Buttons) {
        QAction *action = toolbar->addAction(button.Description);
        // The key goes into the action's data and object name, and the description serves as text,
        // tooltip and status tip.
        action->setData(button.Key);
        action->setObjectName(button.Key);
        action->setToolTip(button.Description);
        action->setStatusTip(button.Description);
    }
    return toolbar;
}

} // namespace

const QList<ToolbarData> &StyleTabToolbars()
{
    // Built once, on the first call, and returned by reference from then on.
    static const QList<ToolbarData> toolbars = {OneButton(8, "insert", "Wstaw styl"),
                                                OneButton(9, "wizard", "Utwórz nowy styl")};
    return toolbars;
}

StyleTabPage::StyleTabPage(CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StyleTabPage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);

    Label7 = new QLabel(QStringLiteral("Style"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    layout->addWidget(Label7);

    // The names of files that exist: picked, not typed.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Gives the combo a fixed minimum width of 24 characters, whatever names it holds.
    Combo1->setMinimumContentsLength(24);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(Combo1);

    Toolbar8 = OneButtonToolbar(this, commands.Toolbar(8));
    layout->addWidget(Toolbar8);
    Toolbar9 = OneButtonToolbar(this, commands.Toolbar(9));
    layout->addWidget(Toolbar9);
    layout->addStretch();

    commands.SetButtonCommand(8, QStringLiteral("insert"), [this] { Toolbar8_ButtonClick(); });
    commands.SetButtonCommand(9, QStringLiteral("wizard"), [this] { Toolbar9_ButtonClick(); });
    commands.JoinToolbar(8, Toolbar8);
    commands.JoinToolbar(9, Toolbar9);
    // activated fires only on the user's choice, not when SavedStyleNamesChanged sets the index in
    // code.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

    for (QObject *watched : {static_cast<QObject *>(Label7), static_cast<QObject *>(Combo1),
                             static_cast<QObject *>(Toolbar8), static_cast<QObject *>(Toolbar9)})
        watched->installEventFilter(this);
    // A press on a toolbar's button (a disabled one swallows it) counts as a press on the
    // toolbar.
    for (QToolBar *toolbar : {Toolbar8, Toolbar9}) {
        // widgetForAction gives the button widget of the first action; its parent is the toolbar,
        // which the eventFilter check on parent() relies on.
        if (QWidget *button = toolbar->widgetForAction(toolbar->actions().constFirst()))
            button->installEventFilter(this);
    }
}

void StyleTabPage::LoadAtStart()
{
    Combo1->clear();
    Combo1->addItems(SavedStyleNames());
}

void StyleTabPage::Combo1_Click()
{
    emit PopupPanelSet(2);
}

void StyleTabPage::Label7_Click()
{
    emit PopupPanelSet(2);
}

void StyleTabPage::Label7_MouseDown(int)
{
    emit PopupPanelSet(2);
}

void StyleTabPage::Toolbar8_ButtonClick()
{
    emit PopupPanelSet(2);
    // An empty combo passes an empty name to InsertSavedStyle.
    InsertSavedStyle(Combo1->currentText());
}

void StyleTabPage::Toolbar9_ButtonClick()
{
    emit PopupPanelSet(2);
    ShowSimpleStyleCreator();
}

void StyleTabPage::SavedStyleNamesChanged()
{
    const QString shown = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(SavedStyleNames());
    // findText gives -1 when the shown name has gone, and index -1 leaves no current item; for
    // example, if "a.css" was deleted, the combo shows nothing.
    Combo1->setCurrentIndex(Combo1->findText(shown));
}

void StyleTabPage::Toolbar_MouseDown(int Button, const QPoint &globalPos)
{
    // The customising command is not offered for these two toolbars, so the toolbar pressed
    // last is not recorded.
    emit PopupPanelSet(2);
    if (Button == 2)
        emit PanelsMenuRequested(globalPos);
}

bool StyleTabPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (press || release) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Every button other than the right one counts as 1.
        const int button = mouse->button() == Qt::RightButton ? 2 : 1;
        if (watched == Label7) {
            // A press and the following release on the label each emit PopupPanelSet(2), so one
            // click emits it twice.
            if (press)
                Label7_MouseDown(button);
            else
                Label7_Click();
        } else if (press && watched == Combo1) {
            Combo1_Click();
        } else if (press && (watched == Toolbar8 || watched == Toolbar9)) {
            Toolbar_MouseDown(button, mouse->globalPosition().toPoint());
        } else if (press && (watched->parent() == Toolbar8 || watched->parent() == Toolbar9)) {
            // A left press still reaches the toolbar button and triggers it; only a right press is
            // consumed.
            Toolbar_MouseDown(button, mouse->globalPosition().toPoint());
            // The panel menu is shown once; the button does not go down under it.
            if (button == 2)
                return true;
        }
    }
    // Events not consumed above go on to their target.
    return QWidget::eventFilter(watched, event);
}

StyleTabPage *FindStyleTabPage(const QMainWindow &window)
{
    // Finds the page by the object name its constructor sets; returns null when the window holds
    // no such page.
    return window.findChild<StyleTabPage *>(QStringLiteral("StyleTabPage"));
}

} // namespace orv
