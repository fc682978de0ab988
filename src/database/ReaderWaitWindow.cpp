/*
 * Builds the wait dialog for one database read: a wrapping label naming the file, a busy bar and a
 * cancel button wired to reject. The reject override does not call QDialog::reject, so the dialog
 * stays open until its owner closes it; it only records the request and signals it.
 */
#include "database/ReaderWaitWindow.h"

#include "platform/DialogKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ReaderWaitWindow::ReaderWaitWindow(QWidget *parent, const QString &file)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("ReaderWaitWindow"), QStringLiteral("Odczyt bazy danych"));
    Label = new QLabel(QStringLiteral("Odczyt pliku %1...").arg(file), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    layout->addWidget(Label);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    // How far the library has got is not known: the bar only shows that the reading goes on.
    Bar->setRange(0, 0);
    Bar->setMinimumWidth(300);
    layout->addWidget(Bar);
    auto *buttons = new QHBoxLayout;
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &ReaderWaitWindow::reject);
    setWindowModality(Qt::ApplicationModal);
}

void ReaderWaitWindow::reject()
{
    // Later clicks, Esc presses or close-box uses emit nothing more, so cancelled fires at most
    // once per window.
    if (!m_cancelled) {
        m_cancelled = true;
        emit cancelled();
    }
}

} // namespace orv
