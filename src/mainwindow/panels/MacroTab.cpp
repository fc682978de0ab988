#include "mainwindow/panels/MacroTab.h"

#include "automation/CustomizeSetup.h"
#include "automation/MacroToolbar.h"
#include "automation/ShortTagWizard.h"
#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "mainwindow/panels/TextToolbars.h"

#include <QAction>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>

namespace orv {

MacroTabPage::MacroTabPage(CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MacroTabPage"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);

    makro = new QComboBox(this);
    makro->setObjectName(QStringLiteral("makro"));
    makro->setMinimumContentsLength(24);
    makro->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(makro);

    const ToolbarData *data = commands.Toolbar(MacroToolbarNumber);
    Toolbar16 = data ? BuildTextToolbar(*data, this) : new QToolBar(this);
    Toolbar16->setObjectName(QStringLiteral("Toolbar16"));
    layout->addWidget(Toolbar16);
    layout->addStretch();
    if (data) {
        // The status bar names a button as the shortcuts and the customise dialog do.
        for (QAction *action : Toolbar16->actions()) {
            if (const ToolbarButton *button = commands.Button(MacroToolbarNumber, action->data().toString()))
                action->setStatusTip(button->Description);
        }
        for (const char *key : {"run", "new", "open", "param", "creator"}) {
            const QString k = QString::fromLatin1(key);
            commands.SetButtonCommand(MacroToolbarNumber, k, [this, k] { Toolbar16_ButtonClick(k); });
        }
        commands.JoinToolbar(MacroToolbarNumber, Toolbar16);
    }

    // The buttons are made anew whenever the user's arrangement is applied: each one, then and
    // now, is watched for the right button.
    Toolbar16->installEventFilter(this);
    for (QWidget *child : Toolbar16->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

void MacroTabPage::LoadAtStart()
{
    makro->clear();
    makro->addItems(SavedMacroNames());
}

void MacroTabPage::RefillMacroNames()
{
    makro->clear();
    makro->addItems(SavedMacroNames());
    makro->setCurrentIndex(makro->count() > 0 ? 0 : -1);
}

void MacroTabPage::Toolbar16_ButtonClick(const QString &key)
{
    if (key == u"run") {
        RunMacroNamed(makro->currentText());
    } else if (key == u"new") {
        const QString name = CreateNewMacro();
        if (name.isEmpty())
            return;
        // The list gains the name; what it shows stays, also when it showed nothing.
        const int shown = makro->currentIndex();
        makro->addItem(name);
        makro->setCurrentIndex(shown);
        EditMacro(name);
    } else if (key == u"open") {
        EditMacro(makro->currentText());
    } else if (key == u"param") {
        ShowCustomizeSetup();
    } else if (key == u"creator") {
        ShowShortTagWizard();
        // The wizard may have written a macro, or the user may have changed the folder meanwhile.
        RefillMacroNames();
    }
}

void MacroTabPage::Toolbar16_MouseDown(int Button, const QPoint &globalPos)
{
    // The pop-up is the editor window's menu: none while no editor window is open.
    if (Button != 2 || !IsEditorOpen())
        return;
    emit PopupPanelSet(2);
    emit ToolbarPressed(16);
    emit PanelsMenuRequested(globalPos);
}

bool MacroTabPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Toolbar16 && event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            Toolbar16_MouseDown(2, mouse->globalPosition().toPoint());
            // Shown once: the press does not go on to the toolbar under the button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MacroTabPage *FindMacroTabPage(const QMainWindow &window)
{
    return window.findChild<MacroTabPage *>(QStringLiteral("MacroTabPage"));
}

} // namespace orv
