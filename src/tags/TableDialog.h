#pragma once

#include "tags/TableBlockDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace orv {

// "Tabela": the attributes of a TABLE start tag. In insert mode "&Ok" writes the new start tag
// and "</TABLE>" around the selection (one undo step); in edit mode EditTableTag reads it.
class TableDialog : public TableBlockDialog
{
    Q_OBJECT
public:
    explicit TableDialog(QWidget *parent = nullptr);

    QLineEdit *cellspacing = nullptr;
    QLineEdit *cellpadding = nullptr;
    QLineEdit *Height_ = nullptr;
    QLineEdit *Width_ = nullptr;
    QLineEdit *Border = nullptr;
    QLineEdit *BackGround = nullptr;
    QToolButton *Toolbar2 = nullptr;     // browses for the background picture
    TableColorBox *backColor = nullptr;  // isbackcolor with its swatch fillwithcolor
    QComboBox *Align = nullptr;
    QComboBox *valign = nullptr;
    QCheckBox *noflow = nullptr;
    QCheckBox *NoWarp = nullptr;

    TableFields Fields() const;
    void SetFields(const TableFields &fields);

    void Toolbar2_ButtonClick();

protected:
    void InsertElement() override;
};

// Opens the table dialog in insert mode for the active document; nothing without an editor
// window. The "Tabele" toolbar's "metadtbl" calls it.
void ShowTableDialog();

// The tag editor of "<TABLE>" (the signature of TagEditors.h).
void EditTableTag(QString &tagText, qsizetype &tagPos);

} // namespace orv
