#include "platform/DialogKit.h"

#include "platform/HelpService.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

QVBoxLayout *BeginDialog(QDialog *dialog, const QString &name, const QString &title)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    return new QVBoxLayout(dialog);
}

QPushButton *NewPlainButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPushButton *NewHelpButton(QWidget *parent, const QString &name, int helpContext)
{
    QPushButton *button = NewPlainButton(parent, name, QString());
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogHelpButton));
    button->setProperty("helpContext", helpContext);
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { Help().ShowHelpContext(button->property("helpContext").toInt()); });
    return button;
}

void AddOkCancelButtons(QDialog *dialog, QBoxLayout *box, QPushButton *&ok, QPushButton *&cancel,
                        const OkCancelRow &row)
{
    ok = new QPushButton(row.okCaption, dialog);
    ok->setObjectName(row.okName);
    cancel = new QPushButton(row.cancelCaption, dialog);
    cancel->setObjectName(row.cancelName);
    QPushButton *help = row.help ? NewHelpButton(dialog, row.helpName, row.helpContext) : nullptr;
    if (row.help)
        *row.help = help;

    // A button left alone takes Enter while it has the focus, as every button of a dialog does.
    const bool focusedTakesEnter = row.enter == EnterPresses::FocusedOrOk || row.enter == EnterPresses::Focused;
    if (row.enter == EnterPresses::Ok || row.enter == EnterPresses::FocusedOrOk)
        ok->setDefault(true);
    else if (row.enter == EnterPresses::Nothing)
        ok->setAutoDefault(false);
    if (!focusedTakesEnter)
        cancel->setAutoDefault(false);
    if (help && focusedTakesEnter)
        help->setAutoDefault(true);

    if (help && row.helpAt == HelpAt::Start)
        box->addWidget(help);
    if (row.space == RowSpace::BeforeOk)
        box->addStretch();
    box->addWidget(ok);
    box->addWidget(cancel);
    if (row.space == RowSpace::BeforeHelp)
        box->addStretch();
    if (help && row.helpAt == HelpAt::End)
        box->addWidget(help);

    if (row.cancelRejects)
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QHBoxLayout *AddOkCancelRow(QDialog *dialog, QBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel,
                            const OkCancelRow &row)
{
    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(dialog, buttons, ok, cancel, row);
    layout->addLayout(buttons);
    return buttons;
}

bool FocusMovesToAnotherControl(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace orv
