/*
 * Runs the link-check dialog in two steps, both on NextPage. The first press fills Lista from the
 * entry value. The second press checks each row in turn: CheckLink starts one GET on Inet1 and
 * spins a nested event loop until the transfer stops, the single-shot Timer1 fires, or the dialog
 * is cancelled. The flags LinkAnswered, CheckFinished and CheckCancelled carry state between that
 * loop and the slots. QPointer guards let a wait see that the dialog was destroyed during
 * processEvents and return without touching any member.
 */
#include "site/VerifyLinksDialog.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/HttpTransfer.h"
#include "site/LinkVerification.h"
#include "site/ReferenceScanner.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

namespace verifylinks {

constexpr int HelpContext = 7010;
// The caption also serves as state: NextPage_Click compares against it to tell the first press
// (load the list) from the second (verify).
const QString FinishCaption = QStringLiteral("&Zakończ");

// Lets the event loop run once, waiting for an event when none is pending: the transfer's
// sockets, the time-out and the user's presses all wake it.
void RunEventsOnce()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace verifylinks

// With no parent given, the dialog takes PromptParent() as its parent. Every widget, Inet1 and
// Timer1 made here are children, so they are destroyed with the dialog.
VerifyLinksDialog::VerifyLinksDialog(const QString &entryValue, QWidget *parent)
    : QDialog(parent ? parent : PromptParent()), m_entryValue(entryValue)
{
    using namespace verifylinks;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("VerifyLinks"), QStringLiteral("Weryfikacja połączeń"));

    Step2 = new QGroupBox(QStringLiteral("Połączenia"), this);
    Step2->setObjectName(QStringLiteral("Step2"));
    auto *frame = new QVBoxLayout(Step2);
    Lista = new QTreeWidget(Step2);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setHeaderLabels({QStringLiteral("Adres"), QStringLiteral("Położenie"), QStringLiteral("Status")});
    Lista->headerItem()->setData(0, Qt::UserRole, QStringLiteral("Addres"));
    Lista->headerItem()->setData(1, Qt::UserRole, QStringLiteral("Location"));
    Lista->headerItem()->setData(2, Qt::UserRole, QStringLiteral("Status"));
    // The address column is twice as wide as each of the others, also after the last one.
    Lista->header()->setStretchLastSection(false);
    Lista->setColumnWidth(0, 280);
    Lista->setColumnWidth(1, 140);
    Lista->setColumnWidth(2, 140);
    Lista->setMinimumSize(580, 220);
    frame->addWidget(Lista);
    layout->addWidget(Step2, 1);

    auto *row = new QHBoxLayout;
    Command2 = NewHelpButton(this, QStringLiteral("Command2"), HelpContext);
    NextPage = new QPushButton(QStringLiteral("Analizuj"), this);
    NextPage->setObjectName(QStringLiteral("NextPage"));
    NextPage->setDefault(true);
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    row->addWidget(Command2);
    row->addStretch(1);
    row->addWidget(NextPage);
    row->addWidget(Command1);
    layout->addLayout(row);

    Inet1 = new HttpTransfer(this);
    Inet1->setObjectName(QStringLiteral("Inet1"));
    // A check needs the status alone: each request ends once it is known, whatever body follows.
    Inet1->setStatusOnly(true);
    // Single-shot: each CheckLink starts it once and stops it when the check ends, so it can only
    // end the check that started it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(LinkCheckTimeoutMs);

    connect(NextPage, &QPushButton::clicked, this, &VerifyLinksDialog::NextPage_Click);
    connect(Command1, &QPushButton::clicked, this, &VerifyLinksDialog::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &VerifyLinksDialog::Timer1_Timer);
}

VerifyLinksDialog::~VerifyLinksDialog()
{
    // A check waiting in a nested loop finds the dialog gone and returns; the request ends
    // with the transfer, which is a child.
    CheckCancelled = true;
}

// Each row keeps the address twice, as column 0 text and as its UserRole data. The status column
// starts blank until BeginVerifing writes it.
void VerifyLinksDialog::LoadLinks()
{
    for (const ListedLink &link : orv::LoadLinks(m_entryValue)) {
        auto *item = new QTreeWidgetItem(Lista);
        item->setText(0, link.address);
        item->setData(0, Qt::UserRole, link.address);
        item->setText(1, link.location);
        item->setText(2, QString());
    }
}

// CheckLink runs a nested event loop, so the dialog can be deleted inside it; `alive` is tested
// before Lista is touched again. The row whose check was cancelled still gets LinkDeadText before
// the loop stops.
void VerifyLinksDialog::BeginVerifing()
{
    const QPointer<VerifyLinksDialog> alive(this);
    const int count = Lista->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const bool ok = CheckLink(Lista->topLevelItem(i)->text(0));
        if (!alive)
            return;
        Lista->topLevelItem(i)->setText(2, ok ? LinkAnsweredText : LinkDeadText);
        if (CheckCancelled)
            return;
    }
}

bool VerifyLinksDialog::CheckLink(const QString &url)
{
    const QPointer<VerifyLinksDialog> alive(this);
    LinkAnswered = false;
    CheckFinished = false;
    // One request at a time: whatever still runs is stopped first.
    Inet1->cancel();
    if (CheckCancelled)
        return false;
    // The transfer's own idle limit is set to the timer's interval, so both give up after the same
    // time.
    Inet1->setIdleTimeout(Timer1->interval());
    Inet1->startGet(LinkRequestAddress(url));
    Timer1->start();
    // The wait ends in three ways: the transfer stops by itself and its result decides
    // LinkAnswered, Timer1_Timer sets CheckFinished with LinkAnswered false, or the dialog is
    // cancelled or destroyed.
    while (!CheckFinished) {
        // This is tested before waiting, so a transfer that already ended inside startGet is read
        // without blocking for another event.
        if (!Inet1->isRunning()) {
            CheckFinished = true;
            LinkAnswered = orv::LinkAnswered(Inet1->result());
            break;
        }
        verifylinks::RunEventsOnce();
        if (!alive)
            return false;
        if (CheckCancelled) {
            Inet1->cancel();
            Timer1->stop();
            return false;
        }
    }
    // Stopped on every normal exit so that neither a pending time-out nor a running request
    // outlives this check.
    Timer1->stop();
    Inet1->cancel();
    return LinkAnswered;
}

// This runs from the nested loop in CheckLink, which sees CheckFinished on its next turn and
// returns LinkAnswered as false.
void VerifyLinksDialog::Timer1_Timer()
{
    CheckFinished = true;
    LinkAnswered = false;
    Inet1->cancel();
}

void VerifyLinksDialog::NextPage_Click()
{
    if (NextPage->text() != verifylinks::FinishCaption) {
        NextPage->setText(verifylinks::FinishCaption);
        LoadLinks();
        return;
    }
    // Disabled because the nested loop still delivers clicks; a second press would otherwise start
    // another BeginVerifing inside the first.
    NextPage->setEnabled(false);
    BeginVerifing();
}

void VerifyLinksDialog::Command1_Click()
{
    // The request is stopped and CheckCancelled is set before exec ends, so a check waiting in
    // CheckLink returns false on its next turn and BeginVerifing asks for no further row.
    Inet1->cancel();
    CheckCancelled = true;
    Timer1->stop();
    QDialog::reject();
}

void VerifyLinksDialog::reject()
{
    Command1_Click();
}

// The inner scope destroys the dialog before ReturnToEditor, so the focus goes back to the editor
// only once the dialog is gone.
void ShowVerifyLinks()
{
    {
        VerifyLinksDialog dialog(DialogValue);
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
