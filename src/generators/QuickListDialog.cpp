/*
 * Builds the text of an empty HTML list and inserts it at the caret through a small dialog.
 * QuickListText turns a kind and a count into the tagged skeleton. The dialog reads the kind from
 * five radio buttons and the count from a spin box stepped and settled by the quick table's
 * helpers. mn_quicklist_Click runs it modally and then returns to the editor.
 */
#include "generators/QuickListDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "platform/SpinButton.h"
#include "tablewizards/QuickTable.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace orv {

// The count box is stepped and settled by the quick table's functions, which cap at their own
// limit, so the two limits must stay equal.
static_assert(QuickListMaxCount == QuickTableMaxCount, "the quick list's box is the quick table's");

QString QuickListText(QuickListKind kind, double count)
{
    // n is the number of items or pairs; for example count 3 on a numbered list gives "<OL>",
    // three " <LI>" lines and "</OL>", each line but the last ended by NL.
    const int n = WholeSteps(count, QuickListMaxCount);
    if (kind == QuickListKind::Definitions) {
        const QString pair = QStringLiteral(" <DT>") + NL + QStringLiteral("   <DD>") + NL;
        return QStringLiteral("<DL>") + NL + pair.repeated(n) + QStringLiteral("</DL>");
    }
    QString tag;
    switch (kind) {
    case QuickListKind::Numbered:
        tag = QStringLiteral("OL");
        break;
    case QuickListKind::Unnumbered:
        tag = QStringLiteral("UL");
        break;
    case QuickListKind::Menu:
        tag = QStringLiteral("MENU");
        break;
    case QuickListKind::Directory:
    // Never reached for Definitions, which returned above; listed so the switch covers every kind.
    case QuickListKind::Definitions:
        tag = QStringLiteral("DIR");
        break;
    }
    const QString item = QStringLiteral(" <LI>") + NL;
    return u'<' + tag + u'>' + NL + item.repeated(n) + QStringLiteral("</") + tag + u'>';
}

QuickListDialog::QuickListDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("QuickList"), QStringLiteral("Szybka lista"));

    auto *countLine = new QHBoxLayout;
    SpinButton1 = new SpinButton(QStringLiteral("2"), this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    // Rows is the spin button's own line edit, so stepping and typing change the same text.
    Rows = SpinButton1->LineEdit();
    Rows->setObjectName(QStringLiteral("Rows"));
    auto *rowsLabel = new QLabel(QStringLiteral("Wierszy"), this);
    rowsLabel->setBuddy(Rows);
    countLine->addWidget(rowsLabel);
    countLine->addWidget(SpinButton1);
    layout->addLayout(countLine);

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *kinds = new QVBoxLayout(SSFrame1);
    const auto option = [&](QRadioButton *&button, const char *caption, const char *name) {
        button = new QRadioButton(QString::fromUtf8(caption), SSFrame1);
        button->setObjectName(QString::fromLatin1(name));
        kinds->addWidget(button);
    };
    option(OL, "Lista numerowana", "OL");
    option(UL, "Lista nienumerowana", "UL");
    option(Menu, "Menu", "Menu");
    option(Cat, "Katalog", "Cat");
    option(DL, "Lista definicyjna", "DL");
    OL->setChecked(true);
    layout->addWidget(SSFrame1);

    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    connect(SpinButton1, &SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    connect(SpinButton1, &SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Without this filter the count would be settled only by Ok or cancel, not when the user tabs
    // away.
    Rows->installEventFilter(this);

    // A failure while centring is skipped so the dialog still opens.
    SkipOnError([&] { CenterForm(this); });
}

QuickListKind QuickListDialog::Kind() const
{
    if (DL->isChecked())
        return QuickListKind::Definitions;
    if (UL->isChecked())
        return QuickListKind::Unnumbered;
    if (Menu->isChecked())
        return QuickListKind::Menu;
    if (Cat->isChecked())
        return QuickListKind::Directory;
    // Reached when OL is checked, and also when none of the other four is.
    return QuickListKind::Numbered;
}

void QuickListDialog::SpinButton1_SpinUp()
{
    const QuickTableCount stepped = StepQuickTableCountUp(Rows->text());
    Rows->setText(stepped.Text);
    // Stepping up reports the cap in the status bar; stepping down uses only the new text.
    if (stepped.Capped)
        ShowReadyStatus(QuickTableCapMessage());
}

void QuickListDialog::SpinButton1_SpinDown()
{
    Rows->setText(StepQuickTableCountDown(Rows->text()).Text);
}

void QuickListDialog::Rows_LostFocus()
{
    const QuickTableCount settled = SettleQuickTableCount(Rows->text());
    Rows->setText(settled.Text);
    if (settled.Capped)
        ShowReadyStatus(QuickTableCapMessage());
}

void QuickListDialog::SettleFocusedBox()
{
    if (focusWidget() == Rows)
        Rows_LostFocus();
}

void QuickListDialog::Command2_Click()
{
    // Settling first makes the box show the capped number that the inserted list was built from.
    SettleFocusedBox();
    InsertTagAsOneStep(QuickListText(Kind(), Val(Rows->text())), QString());
    accept();
}

void QuickListDialog::reject()
{
    SettleFocusedBox();
    QDialog::reject();
}

bool QuickListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Rows) {
        // Selecting all on entry lets a typed number replace the old one.
        if (event->type() == QEvent::FocusIn)
            SelectAllText(Rows);
        else if (event->type() == QEvent::FocusOut
                 && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()))
            Rows_LostFocus();
    }
    // The base filter still sees every event; nothing is consumed here.
    return QDialog::eventFilter(watched, event);
}

void mn_quicklist_Click()
{
    {
        // The block destroys the dialog before ReturnToEditor runs.
        QuickListDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
