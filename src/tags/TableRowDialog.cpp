/*
 * Builds the row dialog: two alignment lists whose entry 0 is empty, a background colour box and a
 * picture, placed above the button row added by AddButtonRow. Fields and SetFields move values
 * between the widgets and a TableRowFields, so the tag builders never touch a widget. Insert mode
 * turns the fields into a start tag and wraps the selection with it and "</TR>". Edit mode fills
 * the dialog from the tag found in the document, then rebuilds that tag, keeping any alignment
 * keyword that no list entry names.
 */
#include "tags/TableRowDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/OrvError.h"
#include "tags/TagEditing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

TableRowDialog::TableRowDialog(QWidget *parent)
    : TableBlockDialog(parent)
{
    setObjectName(QStringLiteral("DTR"));
    setWindowTitle(QStringLiteral("Wiersz tabeli"));

    SSFrame1 = new QGroupBox(QStringLiteral("Wyrównanie"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(SSFrame1);
    Align = new QComboBox(SSFrame1);
    Align->setObjectName(QStringLiteral("Align"));
    // The empty first entry makes index 0 mean that no ALIGN is written; Fields passes the combo
    // index straight through as the entry number, so the labels must keep the order of
    // TableRowAlignWords.
    Align->addItem(QString());
    Align->addItems(TableRowAlignLabels());
    grid->addWidget(new QLabel(QStringLiteral("Poziome"), SSFrame1), 0, 0);
    grid->addWidget(Align, 0, 1);
    valign = new QComboBox(SSFrame1);
    valign->setObjectName(QStringLiteral("valign"));
    valign->addItem(QString());
    valign->addItems(TableRowVAlignLabels());
    grid->addWidget(new QLabel(QStringLiteral("Pionowe"), SSFrame1), 1, 0);
    grid->addWidget(valign, 1, 1);
    Align->setCurrentIndex(0);
    valign->setCurrentIndex(0);

    backColor = new TableColorBox(QStringLiteral("isbackcolor"), QStringLiteral("fillwithcolor"), this);
    Picture1 = NewTablePicture(QStringLiteral("Picture1"), false, true, this);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(SSFrame1);
    left->addWidget(backColor);
    top->addLayout(left);
    top->addWidget(Picture1, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    AddButtonRow(layout);
    SkipOnError([&] { CenterForm(this); });
}

TableRowFields TableRowDialog::Fields() const
{
    TableRowFields fields;
    fields.Align = Align->currentIndex();
    fields.VAlign = valign->currentIndex();
    fields.BgColor = backColor->Value();
    return fields;
}

void TableRowDialog::SetFields(const TableRowFields &fields)
{
    backColor->SetValue(fields.BgColor);
    Align->setCurrentIndex(fields.Align);
    valign->setCurrentIndex(fields.VAlign);
}

void TableRowDialog::InsertElement()
{
    ShowBusyStatus(QStringLiteral("Generowanie znacznika wiersza..."));
    // InsertTableElement receives both the start tag and the end tag, so the selection ends up
    // between them.
    InsertTableElement(TableRowTag(Fields()), QStringLiteral("</TR>"));
    ShowReadyStatus();
}

void ShowTableRowDialog()
{
    if (!HasEditorWindow())
        return;
    TableRowDialog dialog;
    ShowForInsert(dialog);
}

void EditTRTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    // The start tag taken from the document both fills the dialog and supplies the attributes that
    // the rebuild carries over.
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    ChangeByUser = false;
    TableRowDialog dialog;
    dialog.SetFields(TableRowFieldsFromTag(oldTag));
    // Cancelling the dialog leaves the document untouched.
    if (!ShowForEdit(dialog))
        return;
    const TableRowFields fields = dialog.Fields();
    // An ALIGN or VALIGN that the lists could not show stays when its list is left empty:
    // VALIGN="foo" reads as entry 0 and, if the user keeps entry 0, goes back as written.
    const QStringList kept =
        TableKeptKeywords(oldTag, fields.Align, TableRowAlignWords(), fields.VAlign, TableRowVAlignWords());
    // Removing the kept names from the handled list lets RebuiltTag treat them like attributes the
    // dialog does not handle, while the dialog's own ALIGN, VALIGN and BGCOLOR come from
    // TableRowTagOpen.
    RewriteTableTag(tagPos,
                    RebuiltTag(TableRowTagOpen(fields), oldTag, HandledWithout(TableRowHandledAttributes, kept)));
}

} // namespace orv
