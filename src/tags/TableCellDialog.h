#pragma once

#include "tags/TableBlockDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orv {

// The cell dialog for a data cell (TD, "Komórka tabeli") or a header cell (TH, "Nagłówek
// tabeli "), the kind fixed when it is made. In insert mode "&Ok" writes the new start tag and
// the end tag with a line break around the selection (one undo step); in edit mode
// EditTableCellTag reads it.
class TableCellDialog : public TableBlockDialog
{
    Q_OBJECT
public:
    explicit TableCellDialog(bool dataCell, QWidget *parent = nullptr);

    QLabel *TBCELL = nullptr;            // shown for a TD
    QLabel *TBHEADER = nullptr;          // shown for a TH
    QGroupBox *SSFrame1 = nullptr;       // "Położenie"
    QComboBox *Align = nullptr;
    QComboBox *valign = nullptr;
    QLineEdit *szer = nullptr;
    QLineEdit *wys = nullptr;
    QLineEdit *tlo = nullptr;
    QToolButton *Toolbar1 = nullptr;     // browses for the background picture
    TableColorBox *backColor = nullptr;  // isbackcolor2 with its swatch fillwithcolor2
    QCheckBox *nowarp2 = nullptr;
    QLineEdit *rowspawn = nullptr;
    QLineEdit *colspawn = nullptr;

    // "TD" or "TH".
    QString Element() const { return m_element; }
    TableCellFields Fields() const;
    void SetFields(const TableCellFields &fields);

    void Toolbar1_ButtonClick();

protected:
    void InsertElement() override;

private:
    QString m_element;
};

// Opens the cell dialog in insert mode for a data cell (TD) or, with `dataCell` false, a header
// cell (TH); nothing without an editor window. The "Tabele" toolbar's "metadtd" and "metadth"
// call it.
void ShowTableCellDialog(bool dataCell);

// The tag editor of "<TD>" (`isCell` 1) and "<TH>" (`isCell` 0); a TD stays a TD and a TH a TH.
void EditTableCellTag(QString &tagText, qsizetype &tagPos, int isCell);

} // namespace orv
