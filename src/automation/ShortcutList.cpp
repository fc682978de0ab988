#include "automation/ShortcutList.h"

#include "automation/CustomizeSetup.h"
#include "core/DialogHelpers.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/Grid.h"
#include "platform/Prompts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// Rows of the grid in view before it scrolls.
constexpr int ShortCutListRowsInView = 16;

} // namespace

const QStringList &ShortCutList::Headings()
{
    static const QStringList headings {QStringLiteral("Skrót"), QStringLiteral("Polecenie"), QStringLiteral("Skąd"),
                                       QStringLiteral("Typ")};
    return headings;
}

const QStringList &ShortCutList::WidthSamples()
{
    static const QStringList samples {QStringLiteral("SHIFT+ALT+CTRL+BackSpace"), QStringLiteral("SHIFT+ALT+CTRL+BackSpace"),
                                      QStringLiteral("Szybki start  "), QStringLiteral("Pasek narzędziw")};
    return samples;
}

ShortCutList::ShortCutList(QWidget *parent, ShortcutTableRecordsReader readTable)
    : QDialog(parent)
    , m_readTable(std::move(readTable))
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("ShortCutList"), QStringLiteral("Klawisze skrótu"));

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *frameColumn = new QVBoxLayout(SSFrame1);
    Info = new Grid(SSFrame1);
    Info->setObjectName(QStringLiteral("Info"));
    Info->SetCols(int(Headings().size()));
    // The headings are the table's own header, which stays in place above the rows as they
    // scroll; the grid itself holds the shortcuts only.
    Info->SetFixed(0, 0);
    Info->setHorizontalHeaderLabels(Headings());
    QHeaderView *header = Info->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->show();
    frameColumn->addWidget(Info);
    column->addWidget(SSFrame1, 1);

    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setDefault(true);
    Command2 = NewPlainButton(this, QStringLiteral("Command2"), QStringLiteral("&Dostosuj"));
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    column->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The grid takes Enter for itself; in this list it closes the dialog as in any other field.
    connect(Info, &Grid::KeyPressed, this, [this](int, const QString &text) {
        if (text == QStringLiteral("\r"))
            Command1_Click();
    });

    setTabOrder(Info, Command1);
    setTabOrder(Command1, Command2);
    Form_Load();
}

void ShortCutList::Form_Load()
{
    // A column is as wide as its sample text in the dialog's font, with the cell's own margins
    // on both sides, so that the sample shows whole.
    const int margins = 2 * (Info->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Info) + 1);
    int gridWidth = 2 * Info->frameWidth() + Info->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < Info->Cols(); ++col) {
        const int width = fontMetrics().horizontalAdvance(WidthSamples().at(col)) + margins;
        Info->SetColWidth(col, width);
        gridWidth += width;
    }
    Info->setMinimumSize(gridWidth, Info->horizontalHeader()->sizeHint().height()
                                        + Info->verticalHeader()->defaultSectionSize() * ShortCutListRowsInView
                                        + 2 * Info->frameWidth());

    // The grid keeps one row; until a shortcut fills it, it is not shown.
    m_rowsAdded = 0;
    Info->SetRows(1);
    Info->setRowHidden(0, true);
    LoadSpecial();
    LoadInfo();
    CenterForm(this);
}

void ShortCutList::AddInfoRow(const ShortcutListRow &row)
{
    int at = 0;
    if (m_rowsAdded == 0)
        Info->setRowHidden(0, false);
    else
        at = Info->AddRow();
    ++m_rowsAdded;
    const QString texts[] = {row.Key, row.Command, row.Source, row.Type};
    for (int col = 0; col < 4; ++col)
        Info->SetText(at, col, texts[col]);
}

void ShortCutList::LoadSpecial()
{
    for (const ShortcutListRow &row : SpecialShortcutRows())
        AddInfoRow(row);
}

void ShortCutList::LoadInfo()
{
    const ShortcutTableRows tables = TableShortcutRows(m_readTable);
    for (const ShortcutListRow &row : tables.Rows)
        AddInfoRow(row);
    for (const QString &failure : tables.Failures)
        ShowError(failure);
}

void ShortCutList::Command1_Click()
{
    accept();
}

void ShortCutList::Command2_Click()
{
    // The list is not filled again: it closes once the keys have been customised.
    ShowCustomizeSetup(this);
    accept();
}

void ShortCutList::done(int result)
{
    QDialog::done(result);
    ReturnToEditor();
}

void mn_shortcutslist_Click()
{
    ShortCutList dialog(PromptParent());
    dialog.exec();
}

} // namespace orv
