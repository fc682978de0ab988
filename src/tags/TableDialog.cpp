/*
 * Builds the table dialog and moves its values to and from TableFields. In insert mode, "&Ok"
 * writes TableTag and "</TABLE>" around the selection under the table status text. EditTableTag
 * reads the TABLE start tag found in the document and fills the dialog with it. On confirm it
 * rebuilds the tag from TableTagOpen and the old tag, with TableHandledAttributes less the
 * keywords TableKeptKeywords returns for the chosen alignments.
 */
#include "tags/TableDialog.h"

#include "core/AlignKeywords.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/OrvError.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Makes a fixed list whose first entry is blank and selected, so a new dialog sets no alignment.
// The label at position i of entries sits at index i + 1.
QComboBox *NewListWithBlank(const QString &name, const QStringList &entries, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->addItem(QString());
    list->addItems(entries);
    list->setCurrentIndex(0);
    return list;
}

} // namespace

TableDialog::TableDialog(QWidget *parent)
    : TableBlockDialog(parent)
{
    setObjectName(QStringLiteral("Tabela"));
    setWindowTitle(QStringLiteral("Tabela"));

    auto *grid = new QGridLayout;
    int row = 0;
    // Each field spans columns 1 and 2. The background field is added by hand below, because it
    // must leave column 2 free for its browse button.
    const auto addField = [&](QLineEdit *&field, const QString &name, const QString &label) {
        field = NewSelectingField(this, name);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    };
    addField(cellspacing, QStringLiteral("cellspacing"), QStringLiteral("Odległość między komórkami"));
    addField(cellpadding, QStringLiteral("cellpadding"), QStringLiteral("Odległość ramki od tekstu"));
    addField(Height_, QStringLiteral("Height_"), QStringLiteral("Wysokość tabeli "));
    addField(Width_, QStringLiteral("Width_"), QStringLiteral("Szerokość tabeli"));
    addField(Border, QStringLiteral("Border"), QStringLiteral("Grudość ramki"));
    // A new table starts with border "0". In edit mode SetFields overwrites it with the value from
    // the tag.
    Border->setText(QStringLiteral("0"));

    BackGround = NewSelectingField(this, QStringLiteral("BackGround"));
    grid->addWidget(new QLabel(QStringLiteral("Tło"), this), row, 0);
    // BackGround takes column 1 only; Toolbar2 is placed in column 2 of the same row.
    grid->addWidget(BackGround, row, 1);
    Toolbar2 = new QToolButton(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Toolbar2->setAutoRaise(true);
    grid->addWidget(Toolbar2, row, 2);
    ++row;

    backColor = new TableColorBox(QStringLiteral("isbackcolor"), QStringLiteral("fillwithcolor"), this);
    // The colour box spans all three columns on a row of its own.
    grid->addWidget(backColor, row++, 0, 1, 3);

    // Align and valign are built the same way; Fields reads their current indexes, blank entry
    // included.
    Align = NewListWithBlank(QStringLiteral("Align"), TableAlignLabels(), this);
    grid->addWidget(new QLabel(QStringLiteral("Położenie tabeli względem tekstu"), this), row, 0);
    grid->addWidget(Align, row++, 1, 1, 2);
    valign = NewListWithBlank(QStringLiteral("valign"), TableVAlignLabels(), this);
    grid->addWidget(new QLabel(QStringLiteral("Położenie tabeli względem tekstu"), this), row, 0);
    grid->addWidget(valign, row++, 1, 1, 2);

    noflow = new QCheckBox(QStringLiteral("Oblewanie tabeli tekstem"), this);
    noflow->setObjectName(QStringLiteral("noflow"));
    grid->addWidget(noflow, row++, 0, 1, 3);
    NoWarp = new QCheckBox(QStringLiteral("Tekst łamany"), this);
    NoWarp->setObjectName(QStringLiteral("NoWarp"));
    grid->addWidget(NoWarp, row++, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout);

    // Toolbar2 fills BackGround through ChoosePicture; a cancelled chooser leaves the field as it
    // was.
    connect(Toolbar2, &QToolButton::clicked, this, [this] { Toolbar2_ButtonClick(); });
    // CenterForm runs through SkipOnError, so construction goes on if centring fails.
    SkipOnError([&] { CenterForm(this); });
}

TableFields TableDialog::Fields() const
{
    TableFields fields;
    fields.Border = Border->text();
    fields.Height = Height_->text();
    fields.Width = Width_->text();
    fields.Background = BackGround->text();
    fields.BgColor = backColor->Value();
    fields.Align = Align->currentIndex();
    fields.VAlign = valign->currentIndex();
    fields.NoFlow = noflow->isChecked();
    fields.NoWrap = NoWarp->isChecked();
    fields.CellSpacing = cellspacing->text();
    fields.CellPadding = cellpadding->text();
    return fields;
}

void TableDialog::SetFields(const TableFields &fields)
{
    cellpadding->setText(fields.CellPadding);
    cellspacing->setText(fields.CellSpacing);
    BackGround->setText(fields.Background);
    Height_->setText(fields.Height);
    Width_->setText(fields.Width);
    noflow->setChecked(fields.NoFlow);
    NoWarp->setChecked(fields.NoWrap);
    Border->setText(fields.Border);
    backColor->SetValue(fields.BgColor);
    Align->setCurrentIndex(fields.Align);
    valign->setCurrentIndex(fields.VAlign);
}

void TableDialog::Toolbar2_ButtonClick()
{
    ChoosePicture(BackGround);
}

void TableDialog::InsertElement()
{
    // The busy status covers building and inserting the tag. The edit path gets the same text from
    // RewriteTableTag.
    ShowBusyStatus(QStringLiteral("Generowanie znacznika tabeli..."));
    // "</TABLE>" is written without a line break, unlike the end tag of a cell.
    InsertTableElement(TableTag(Fields()), QStringLiteral("</TABLE>"));
    ShowReadyStatus();
}

void ShowTableDialog()
{
    if (!HasEditorWindow())
        return;
    TableDialog dialog;
    ShowForInsert(dialog);
}

void EditTableTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    // The start tag is read before the dialog is made, and its fields fill the dialog.
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    // With ChangeByUser false, SetFields can tick the colour box without a colour chooser opening.
    // ShowForEdit sets it back to true before exec.
    ChangeByUser = false;
    TableDialog dialog;
    dialog.SetFields(TableFieldsFromTag(oldTag));
    // A cancelled or rejected dialog returns here, and the document is left untouched.
    if (!ShowForEdit(dialog))
        return;
    const TableFields fields = dialog.Fields();
    // The chosen Align and VAlign indexes and the table's keyword lists go to TableKeptKeywords
    // with the old tag.
    const QStringList kept =
        TableKeptKeywords(oldTag, fields.Align, TableAlignWords(), fields.VAlign, TableVAlignWords());
    // The rebuilt tag replaces the old one at tagPos as one undo step.
    RewriteTableTag(tagPos, RebuiltTag(TableTagOpen(fields), oldTag, HandledWithout(TableHandledAttributes, kept)));
}

} // namespace orv
