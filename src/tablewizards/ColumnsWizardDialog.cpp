/*
 * Runs the columns wizard form. The form reads and writes the run's column settings through a
 * reference to ColumnsWizardMemory, so its controls can be rebuilt at each showing without losing
 * those settings. Leaving the count box, which the event filter detects or SettleFocusedField
 * forces, holds the count, renumbers the list, gives every column an even width and shows column
 * 1. Choosing a column in the list stores the controls into the column shown so far and then loads
 * the chosen one. Ok does the same storing step and then inserts ColumnsTableText at the caret.
 */
#include "tablewizards/ColumnsWizardDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ColumnsWizardDialog::ColumnsWizardDialog(QWidget *parent)
    : QDialog(parent)
    , m_state(ColumnsWizardMemory())
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorKolumn"), QStringLiteral("Kreator kolumn/szpalt"));

    auto *Frame1 = new QGroupBox(QStringLiteral("Kolumny"), this);
    auto *colsGrid = new QGridLayout(Frame1);
    colsGrid->addWidget(new QLabel(QStringLiteral("Z ilu kolumn ma być zbudowana strona"), Frame1), 0, 0);
    Cols = NewSelectingField(Frame1, QStringLiteral("Cols"));
    Cols->setText(QStringLiteral("2"));
    colsGrid->addWidget(Cols, 0, 1);
    ColsList = new QListWidget(Frame1);
    ColsList->setObjectName(QStringLiteral("ColsList"));
    ColsList->setSelectionMode(QAbstractItemView::SingleSelection);
    colsGrid->addWidget(ColsList, 1, 0, 1, 2);

    auto *Frame2 = new QGroupBox(QStringLiteral("Parametry"), this);
    auto *grid = new QGridLayout(Frame2);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość kolumny"), Frame2), 0, 0);
    Width_ = NewSelectingField(Frame2, QStringLiteral("Width_"));
    grid->addWidget(Width_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Położenie tekstu w kolumnie"), Frame2), 1, 0);
    Align = new QComboBox(Frame2);
    Align->setObjectName(QStringLiteral("Align"));
    // The list positions must stay in step with ColumnSetting::Align: the empty entry is 0, then 1
    // to 3. SaveCol stores the index as it is, and LoadCol shows the stored value as an index.
    Align->addItems({QString(), QStringLiteral("Centrowany"), QStringLiteral("Do lewej"), QStringLiteral("Do prawej")});
    grid->addWidget(Align, 1, 1);
    Border = new QCheckBox(QStringLiteral("Obramuj"), Frame2);
    Border->setObjectName(QStringLiteral("Border"));
    grid->addWidget(Border, 2, 0, 1, 2);
    NoWarp = new QCheckBox(QStringLiteral("Tekst nie może być łamany wewnątrz kolumny"), Frame2);
    NoWarp->setObjectName(QStringLiteral("NoWarp"));
    grid->addWidget(NoWarp, 3, 0, 1, 2);

    auto *page = new QHBoxLayout;
    page->addWidget(Frame1);
    page->addWidget(Frame2);
    layout->addLayout(page);
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    // The filter watches the focus entering and leaving the count box; Qt's line edit has no
    // signal for leaving.
    Cols->installEventFilter(this);
    connect(ColsList, &QListWidget::itemSelectionChanged, this, [this] { ColsList_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Form_Load
    SkipOnError([&] { CenterForm(this); });
    Align->setCurrentIndex(0);
}

void ColumnsWizardDialog::SaveCol(int k)
{
    if (k < 1 || k > MostColumns)
        return;
    ColumnSetting &s = m_state.Column(k);
    s.NoWrap = NoWarp->isChecked() ? -1 : 0;
    s.Width = Width_->text();
    // currentIndex is -1 while nothing is chosen; that is stored as 0, no alignment.
    s.Align = static_cast<quint8>(std::max(0, Align->currentIndex()));
    s.Border = Border->isChecked() ? -1 : 0;
}

void ColumnsWizardDialog::LoadCol(int k)
{
    if (k < 1 || k > MostColumns)
        return;
    // The column shown so far is stored before its controls are overwritten, so choosing column 3
    // while column 1 is shown keeps column 1's edits. Choosing the column already shown stores it
    // and reloads the same values.
    if (m_state.ShownColumn != 0)
        SaveCol(m_state.ShownColumn);
    const ColumnSetting &s = m_state.Column(k);
    NoWarp->setChecked(s.NoWrap == -1);
    Width_->setText(s.Width);
    // A position the list does not have shows the empty entry.
    Align->setCurrentIndex(s.Align < Align->count() ? s.Align : 0);
    Border->setChecked(s.Border == -1);
    m_state.ShownColumn = static_cast<quint8>(k);
}

void ColumnsWizardDialog::Cols_LostFocus()
{
    // The flag is cleared first, so a later SettleFocusedField or FocusOut does not run this a
    // second time for the same visit to the box.
    m_colsEntered = false;
    const double n = ColumnCount(Cols->text());
    // The box is rewritten with the held count: "12" shows as "9", and a text with no number shows
    // as "2".
    Cols->setText(NumToStr(n));
    ColsList->clear();
    // The item texts are the column numbers that ColsList_Click reads back with Val.
    for (int i = 1; i <= WholeColumns(n); ++i)
        ColsList->addItem(NumToStr(i));
    // This replaces any width typed for columns 1 to n: 4 columns all become "25%".
    SetEvenWidths(m_state, n);
    // The column shown so far keeps the width its box shows: LoadCol stores it first.
    LoadCol(1);
}

void ColumnsWizardDialog::ColsList_Click()
{
    const QList<QListWidgetItem *> chosen = ColsList->selectedItems();
    // A selection change that leaves nothing chosen, as emptying the list can cause, loads no
    // column.
    if (chosen.isEmpty())
        return;
    LoadCol(static_cast<int>(Val(chosen.first()->text())));
}

void ColumnsWizardDialog::SettleFocusedField()
{
    if (m_colsEntered)
        Cols_LostFocus();
}

void ColumnsWizardDialog::Command2_Click()
{
    // The order matters. Settling first applies a count that was typed but not left, which also
    // rewrites the box. Storing the shown column next captures its last edits. The table is then
    // built from the count as rewritten.
    SettleFocusedField();
    if (m_state.ShownColumn != 0)
        SaveCol(m_state.ShownColumn);
    const QString table = ColumnsTableText(m_state, ColumnCount(Cols->text()));
    InsertTagAsOneStep(table, QString());
    accept();
}

void ColumnsWizardDialog::reject()
{
    // A pending count still reaches the stored settings on cancel, because Cols_LostFocus changes
    // the widths and the shown column.
    SettleFocusedField();
    QDialog::reject();
}

void ColumnsWizardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Giving the focus here raises FocusIn in the filter, so m_colsEntered is true from the start
    // of each showing.
    Cols->setFocus();
}

bool ColumnsWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Cols) {
        if (event->type() == QEvent::FocusIn) {
            m_colsEntered = true;
        } else if (event->type() == QEvent::FocusOut && m_colsEntered) {
            // Another window taking the focus does not leave the box; the box is left when the
            // focus moves within the wizard.
            if (FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()) && isVisible())
                Cols_LostFocus();
        }
    }
    // The event is only observed; it is still passed on.
    return QDialog::eventFilter(watched, event);
}

namespace {

DefaultInstance<ColumnsWizardDialog> ColumnsWizardInstance;

} // namespace

ColumnsWizardState &ColumnsWizardMemory()
{
    // The state is built on first use and lives for the rest of the run; it is shared by every
    // form instance.
    static ColumnsWizardState state;
    return state;
}

void ShowColumnsWizard()
{
    ColumnsWizardInstance.Get().exec();
    // Both buttons unload the form; its controls start afresh next time.
    ColumnsWizardInstance.Unload();
    ReturnToEditor();
}

void mn_colswizard_Click()
{
    ShowColumnsWizard();
}

void InstallColumnsWizardCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_colswizard"), [](QAction *) { mn_colswizard_Click(); });
}

} // namespace orv
