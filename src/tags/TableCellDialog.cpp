/*
 * Builds the cell dialog for a TD or a TH and moves its values to and from TableCellFields. In
 * insert mode, "&Ok" writes a new start tag from TableCellTag and an end tag around the selection.
 * EditTableCellTag reads the start tag found in the document and fills the dialog with it. On
 * confirm it rebuilds that tag from the fields and passes RebuiltTag the old tag together with the
 * handled-attribute list, less the keywords TableKeptKeywords returns.
 */
#include "tags/TableCellDialog.h"

#include "core/AlignKeywords.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "platform/OrvError.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

TableCellDialog::TableCellDialog(bool dataCell, QWidget *parent)
    : TableBlockDialog(parent)
    , m_element(dataCell ? QStringLiteral("TD") : QStringLiteral("TH"))
{
    setObjectName(QStringLiteral("DTH"));
    setWindowTitle(dataCell ? QStringLiteral("Komórka tabeli") : QStringLiteral("Nagłówek tabeli "));

    TBCELL = NewTablePicture(QStringLiteral("TBCELL"), false, false, this);
    TBHEADER = NewTablePicture(QStringLiteral("TBHEADER"), true, false, this);
    // Only one picture shows: a TD marks the centre cell, a TH the header row.
    TBCELL->setVisible(dataCell);
    TBHEADER->setVisible(!dataCell);

    SSFrame1 = new QGroupBox(QStringLiteral("Położenie"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *place = new QGridLayout(SSFrame1);
    Align = new QComboBox(SSFrame1);
    Align->setObjectName(QStringLiteral("Align"));
    // Index 0 is the blank entry, so label i of TableCellAlignLabels sits at index i + 1. Fields
    // and SetFields pass these indexes through unchanged.
    Align->addItem(QString());
    Align->addItems(TableCellAlignLabels());
    place->addWidget(new QLabel(QStringLiteral("Poziome"), SSFrame1), 0, 0);
    place->addWidget(Align, 0, 1);
    valign = new QComboBox(SSFrame1);
    valign->setObjectName(QStringLiteral("valign"));
    valign->addItem(QString());
    valign->addItems(TableCellVAlignLabels());
    place->addWidget(new QLabel(QStringLiteral("Pionowe"), SSFrame1), 1, 0);
    place->addWidget(valign, 1, 1);

    auto *grid = new QGridLayout;
    int row = 0;
    // The lambda captures row by reference. Each call puts a label and a selecting field on the
    // current row and moves to the next one.
    const auto addField = [&](QLineEdit *&field, const QString &name, const QString &label) {
        field = NewSelectingField(this, name);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addField(szer, QStringLiteral("szer"), QStringLiteral("Szerokość"));
    addField(wys, QStringLiteral("wys"), QStringLiteral("Wysokość"));
    addField(tlo, QStringLiteral("tlo"), QStringLiteral("Tło"));
    Toolbar1 = new QToolButton(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Toolbar1->setAutoRaise(true);
    // row - 1 is the row just used for tlo, so the browse button sits beside the background field.
    grid->addWidget(Toolbar1, row - 1, 2);
    backColor = new TableColorBox(QStringLiteral("isbackcolor2"), QStringLiteral("fillwithcolor2"), this);
    // The colour box and the check box below it span all three columns, each on a row of its own.
    grid->addWidget(backColor, row++, 0, 1, 3);
    nowarp2 = new QCheckBox(QStringLiteral("Nie załamuj tekstu"), this);
    nowarp2->setObjectName(QStringLiteral("nowarp2"));
    grid->addWidget(nowarp2, row++, 0, 1, 3);
    addField(rowspawn, QStringLiteral("rowspawn"), QStringLiteral("Obejmij wierszy"));
    addField(colspawn, QStringLiteral("colspawn"), QStringLiteral("Obejmij kolumn"));

    auto *top = new QHBoxLayout;
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(TBCELL);
    pictures->addWidget(TBHEADER);
    pictures->addStretch();
    top->addLayout(pictures);
    top->addWidget(SSFrame1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    AddButtonRow(layout);

    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });
    // CenterForm runs through SkipOnError, so construction goes on if centring fails.
    SkipOnError([&] { CenterForm(this); });
}

TableCellFields TableCellDialog::Fields() const
{
    TableCellFields fields;
    fields.Align = Align->currentIndex();
    fields.VAlign = valign->currentIndex();
    fields.Background = tlo->text();
    fields.BgColor = backColor->Value();
    fields.NoWrap = nowarp2->isChecked();
    fields.Width = szer->text();
    fields.Height = wys->text();
    fields.RowSpan = rowspawn->text();
    fields.ColSpan = colspawn->text();
    return fields;
}

void TableCellDialog::SetFields(const TableCellFields &fields)
{
    tlo->setText(fields.Background);
    szer->setText(fields.Width);
    wys->setText(fields.Height);
    rowspawn->setText(fields.RowSpan);
    colspawn->setText(fields.ColSpan);
    nowarp2->setChecked(fields.NoWrap);
    backColor->SetValue(fields.BgColor);
    Align->setCurrentIndex(fields.Align);
    valign->setCurrentIndex(fields.VAlign);
}

void TableCellDialog::Toolbar1_ButtonClick()
{
    ChoosePicture(tlo);
}

void TableCellDialog::InsertElement()
{
    // The end tag is followed by "\r\n", so whatever comes after the cell starts on a new line.
    InsertTableElement(TableCellTag(m_element, Fields()), QStringLiteral("</") + m_element + QStringLiteral(">\r\n"));
}

void ShowTableCellDialog(bool dataCell)
{
    if (!HasEditorWindow())
        return;
    TableCellDialog dialog(dataCell);
    ShowForInsert(dialog);
}

void EditTableCellTag(QString &tagText, qsizetype &tagPos, int isCell)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    // With ChangeByUser false, SetFields can tick the colour box without a colour chooser opening.
    // ShowForEdit sets it back to true before the dialog runs.
    ChangeByUser = false;
    // isCell 1 makes a TD; any other value makes a TH.
    TableCellDialog dialog(isCell == 1);
    dialog.SetFields(TableCellFieldsFromTag(oldTag));
    // A cancelled or rejected dialog returns here, and the document is left untouched.
    if (!ShowForEdit(dialog))
        return;
    const TableCellFields fields = dialog.Fields();
    // The chosen Align and VAlign indexes and the cell's keyword lists go to TableKeptKeywords
    // with the old tag.
    const QStringList kept = TableKeptKeywords(oldTag, fields.Align, CellAlignWords(), fields.VAlign, CellVAlignWords());
    // The rebuilt tag replaces the old one at tagPos as one undo step, under the table status
    // text.
    RewriteTableTag(tagPos, RebuiltTag(TableCellTagOpen(dialog.Element(), fields), oldTag,
                                       HandledWithout(TableCellHandledAttributes, kept)));
}

} // namespace orv
