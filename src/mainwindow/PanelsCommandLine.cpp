#include "mainwindow/PanelsCommandLine.h"

#include "core/StatusBar.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

CommandLinePanel::CommandLinePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commandline"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    objectsmenu = new QTabWidget(this);
    objectsmenu->setObjectName(QStringLiteral("objectsmenu"));
    CDFObject = new QTabWidget(this);
    CDFObject->setObjectName(QStringLiteral("CDFObject"));
    layout->addWidget(objectsmenu);
    layout->addWidget(CDFObject);

    connect(objectsmenu, &QTabWidget::currentChanged, this, [this] { objectsmenu_Click(); });
    setMouseTracking(true);
    for (QWidget *watched : {static_cast<QWidget *>(this), static_cast<QWidget *>(objectsmenu),
                             static_cast<QWidget *>(objectsmenu->tabBar())}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

void CommandLinePanel::objectsmenu_Click()
{
    emit PopupPanelSet(5);
}

void CommandLinePanel::objectsmenu_GotFocus()
{
    emit PopupPanelSet(2);
}

void CommandLinePanel::objectsmenu_MouseDown(int Button, const QPoint &globalPos)
{
    if (Button != 2)
        return;
    if (const auto *frame = qobject_cast<const Orvan *>(window()))
        frame->ShowPanelsMenu(globalPos);
}

void CommandLinePanel::commandline_MouseMove()
{
    ShowReadyStatus();
}

bool CommandLinePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        commandline_MouseMove();
        break;
    case QEvent::MouseButtonPress:
        if (watched != this) {
            // A click does not take the focus from the editor to the pages, so the press stands
            // for that focus: the panel pop-up that follows is the toolbar panel's, not the one
            // of whichever panel was pressed before.
            objectsmenu_GotFocus();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            objectsmenu_MouseDown(mouse->button() == Qt::RightButton ? 2 : 1, mouse->globalPosition().toPoint());
        }
        break;
    case QEvent::FocusIn:
        if (watched != this)
            objectsmenu_GotFocus();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
