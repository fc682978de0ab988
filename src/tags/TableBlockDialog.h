#pragma once

#include "tags/TableTagBuilders.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

namespace orv {

// The "Wypełnij kolorem" box with its colour swatch. Ticking the box by hand asks for a colour;
// a cancelled chooser leaves the box clear again and the swatch as it was, so that a colour the
// user did not pick is never written. Setting the box from code asks nothing.
class TableColorBox : public QWidget
{
    Q_OBJECT
public:
    // `boxName` and `swatchName` name the check box and the swatch.
    TableColorBox(const QString &boxName, const QString &swatchName, QWidget *parent = nullptr);

    QCheckBox *Box = nullptr;
    QLabel *Swatch = nullptr;

    TableColor Value() const;
    void SetValue(const TableColor &color);

private:
    void BoxClicked(bool ticked);
    void Paint();

    TableColor m_color;
};

// What the table, row and cell dialogs share. Each works in one of two modes, fixed when it is
// shown: with EditModeMarker in DialogValue "&Ok" only closes it (accepted) and its tag editor
// reads it; otherwise "&Ok" inserts the new element itself. "&Anuluj", Esc and the close box set
// DialogValue to "-1" and close it without writing anything, in both modes. The mode holds
// while it is open, even when the picture chooser passes its path through DialogValue.
class TableBlockDialog : public QDialog
{
    Q_OBJECT
public:
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    void Command2_Click();
    void reject() override;

protected:
    explicit TableBlockDialog(QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // The "&Ok" and "&Anuluj" row at the bottom of `layout`.
    void AddButtonRow(QVBoxLayout *layout);
    // Insert mode's "&Ok": writes the new element into the active document.
    virtual void InsertElement() = 0;

    // Asks for a background picture; a chosen one goes into `field` relative to the active
    // document, a cancelled chooser leaves the field as it was.
    static void ChoosePicture(QLineEdit *field);
    // A small picture of a table with the header row (`headerRow`), one row (`row`) or one cell
    // marked.
    static QLabel *NewTablePicture(const QString &name, bool headerRow, bool row, QWidget *parent);

private:
    bool m_editMode = false;
    bool m_shown = false;
};

// The steps the table, row and cell tag editors share.
// Shows a filled dialog in edit mode; true when the user confirmed it.
bool ShowForEdit(TableBlockDialog &dialog);
// Shows a fresh dialog in insert mode; it writes its element itself on OK.
void ShowForInsert(TableBlockDialog &dialog);
// Replaces the start tag at `tagPos` by `newTag` as one undo step, under the status text
// "Generowanie znacznika tabeli...".
void RewriteTableTag(qsizetype tagPos, const QString &newTag);
// Inserts `before` and `after` around the selection as one undo step.
void InsertTableElement(const QString &before, const QString &after);

} // namespace orv
