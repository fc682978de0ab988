/*
 * Asks for a row count, a column count and whether to add a caption and a header row, then inserts
 * the quick table's markup. Each count box is the line edit of a SpinButton: its arrows step the
 * number, and leaving the box settles it. The settled number is written back, and the status bar
 * says so when it was held at the most. Wstaw, Esc and the close box settle the focused box first.
 * The event filter selects a box's text on entry.
 */
#include "tablewizards/QuickTableDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/SpinButton.h"
#include "tablewizards/QuickTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

QuickTableDialog::QuickTableDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("QuickTable"), QStringLiteral("Szybka tabela"));

    auto *grid = new QGridLayout;
    SpinButton1 = new SpinButton(QStringLiteral("2"), this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    // Rows is the spin button's own line edit, so the filter installed on it sees the focus events
    // of the text being typed.
    Rows = SpinButton1->LineEdit();
    Rows->setObjectName(QStringLiteral("Rows"));
    SpinButton2 = new SpinButton(QStringLiteral("2"), this);
    SpinButton2->setObjectName(QStringLiteral("SpinButton2"));
    Cols = SpinButton2->LineEdit();
    Cols->setObjectName(QStringLiteral("Cols"));
    auto *rowsLabel = new QLabel(QStringLiteral("Wierszy"), this);
    rowsLabel->setBuddy(Rows);
    auto *colsLabel = new QLabel(QStringLiteral("Kolumn"), this);
    colsLabel->setBuddy(Cols);
    grid->addWidget(rowsLabel, 0, 0);
    grid->addWidget(SpinButton1, 0, 1);
    grid->addWidget(colsLabel, 1, 0);
    grid->addWidget(SpinButton2, 1, 1);
    layout->addLayout(grid);

    Caption_ = new QCheckBox(QStringLiteral("Dołącz podpis"), this);
    Caption_->setObjectName(QStringLiteral("Caption_"));
    Header = new QCheckBox(QStringLiteral("Dołącz nagłówek"), this);
    Header->setObjectName(QStringLiteral("Header"));
    layout->addWidget(Caption_);
    layout->addWidget(Header);

    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    connect(SpinButton1, &SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    connect(SpinButton1, &SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
    connect(SpinButton2, &SpinButton::SpinUp, this, [this] { SpinButton2_SpinUp(); });
    connect(SpinButton2, &SpinButton::SpinDown, this, [this] { SpinButton2_SpinDown(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Both boxes are watched so that entering one selects its text and leaving it settles the
    // count.
    Rows->installEventFilter(this);
    Cols->installEventFilter(this);

    SkipOnError([&] { CenterForm(this); });
}

void QuickTableDialog::Settle(QLineEdit *box)
{
    // "1500" becomes "1000", and the cap message goes to the status bar; "abc" becomes "0".
    const QuickTableCount settled = SettleQuickTableCount(box->text());
    box->setText(settled.Text);
    if (settled.Capped)
        ShowReadyStatus(QuickTableCapMessage());
}

void QuickTableDialog::SettleFocusedBox()
{
    // A click, Esc or the close box need not take the focus from the box being typed in, so
    // what leaving it would do is done here.
    QWidget *focused = focusWidget();
    if (focused == Rows || focused == Cols)
        Settle(static_cast<QLineEdit *>(focused));
}

void QuickTableDialog::StepUp(QLineEdit *box)
{
    const QuickTableCount stepped = StepQuickTableCountUp(box->text());
    box->setText(stepped.Text);
    if (stepped.Capped)
        ShowReadyStatus(QuickTableCapMessage());
}

void QuickTableDialog::StepDown(QLineEdit *box)
{
    // Stepping down never reaches the cap, so the flag is not looked at.
    box->setText(StepQuickTableCountDown(box->text()).Text);
}

void QuickTableDialog::Command2_Click()
{
    SettleFocusedBox();
    // A box that was changed without the focus (by a test or an accessibility tool) still
    // counts no more than the most.
    const double columns = Val(SettleQuickTableCount(Cols->text()).Text);
    const double rows = Val(SettleQuickTableCount(Rows->text()).Text);
    // The table text goes in with an empty second argument, and accept follows only after the
    // insert call returns.
    InsertTagAsOneStep(QuickTableText(columns, rows, Caption_->isChecked(), Header->isChecked()), QString());
    accept();
}

void QuickTableDialog::reject()
{
    // Closing without inserting still writes the focused box's settled value back.
    SettleFocusedBox();
    QDialog::reject();
}

bool QuickTableDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Rows || watched == Cols) {
        auto *box = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn)
            SelectAllText(box);
        else if (event->type() == QEvent::FocusOut && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()))
            Settle(box);
    }
    // The base result is returned, so the filter never eats an event and the box still handles its
    // own focus changes.
    return QDialog::eventFilter(watched, event);
}

void mn_quicktable_Click()
{
    {
        // The dialog is scoped so that it is destroyed before the editor takes the focus back.
        QuickTableDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallQuickTableCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_quicktable"), [](QAction *) { mn_quicktable_Click(); });
    // Also puts the command on toolbar button 3 under the key "quicktable".
    commands.SetButtonCommand(3, QStringLiteral("quicktable"), mn_quicktable_Click);
}

} // namespace orv
