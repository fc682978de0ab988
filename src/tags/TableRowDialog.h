#pragma once

#include "tags/TableBlockDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace orv {

// "Wiersz tabeli": the attributes of a TR start tag. In insert mode "&Ok" writes the new start
// tag and "</TR>" around the selection (one undo step); in edit mode EditTRTag reads it.
class TableRowDialog : public TableBlockDialog
{
    Q_OBJECT
public:
    explicit TableRowDialog(QWidget *parent = nullptr);

    QGroupBox *SSFrame1 = nullptr;       // "Wyrównanie"
    QComboBox *Align = nullptr;
    QComboBox *valign = nullptr;
    TableColorBox *backColor = nullptr;  // isbackcolor with its swatch fillwithcolor
    QLabel *Picture1 = nullptr;

    TableRowFields Fields() const;
    void SetFields(const TableRowFields &fields);

protected:
    void InsertElement() override;
};

// Opens the row dialog in insert mode for the active document; nothing without an editor
// window. The "Tabele" toolbar's "metadtr" calls it.
void ShowTableRowDialog();

// The tag editor of "<TR>" (the signature of TagEditors.h).
void EditTRTag(QString &tagText, qsizetype &tagPos);

} // namespace orv
