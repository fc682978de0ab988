/*
 * Builds the Ok, Anuluj and help button row of the small insertion dialogs, and wires a help
 * button to the topic its helpContext property names at click time.
 */
#include "editor/OkCancelHelpRow.h"

#include "core/HelpIndex.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace orv {

QHBoxLayout *NewOkCancelHelpRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, QPushButton *&help)
{
    // The buttons are parented to the dialog, which owns them; the returned layout has no parent
    // until the caller adds it.
    ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    ok->setObjectName(QStringLiteral("Command2"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("&Anuluj"), dialog);
    cancel->setObjectName(QStringLiteral("Command1"));
    help = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), dialog);
    help->setObjectName(QStringLiteral("Command3"));
    ConnectHelpButton(help);

    auto *row = new QHBoxLayout;
    row->addWidget(ok);
    row->addWidget(cancel);
    // The stretch pushes the help button to the far end.
    row->addStretch();
    row->addWidget(help);
    return row;
}

void ConnectHelpButton(QPushButton *button)
{
    if (!button)
        return;
    // A help button that was disabled becomes usable once connected.
    button->setEnabled(true);
    // With the button as context object, the connection ends with the button; a missing or
    // non-numeric property reads as 0.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button] { Help().ShowHelpContext(button->property("helpContext").toInt()); });
}

} // namespace orv
