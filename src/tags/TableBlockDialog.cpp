/*
 * Holds the parts the table, row and cell dialogs share. TableColorBox ties a check box to a
 * swatch and to a colour asked for through AskForColor. TableBlockDialog fixes its mode from
 * DialogValue on its first show, and on "&Ok" calls InsertElement only in insert mode. ShowForEdit
 * and ShowForInsert set the shared DialogValue and ChangeByUser before exec and return to the
 * editor after it. The edit paths then write the changed start tag with RewriteTableTag.
 */
#include "tags/TableBlockDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "tags/InlineTagBuilders.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

// ---- colour box ----

TableColorBox::TableColorBox(const QString &boxName, const QString &swatchName, QWidget *parent)
    : QWidget(parent)
{
    Box = new QCheckBox(QStringLiteral("Wypełnij kolorem"), this);
    Box->setObjectName(boxName);
    Swatch = new QLabel(this);
    Swatch->setObjectName(swatchName);
    Swatch->setFixedSize(32, 18);
    Swatch->setFrameShape(QFrame::Box);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Box);
    row->addWidget(Swatch);
    row->addStretch();
    // The swatch is painted once at construction with m_color's starting Value, before any
    // SetValue.
    Paint();
    // Only the user's click asks for a colour; a tick set from code does not.
    connect(Box, &QCheckBox::clicked, this, &TableColorBox::BoxClicked);
}

TableColor TableColorBox::Value() const
{
    TableColor color = m_color;
    // Set comes from the box, not from m_color. Clearing the tick by hand therefore drops the
    // colour from the result but keeps its Value for a later tick.
    color.Set = Box->isChecked();
    return color;
}

void TableColorBox::SetValue(const TableColor &color)
{
    m_color = color;
    Box->setChecked(color.Set);
    Paint();
}

void TableColorBox::BoxClicked(bool ticked)
{
    // Clearing the tick asks nothing. So does a click while the shared ChangeByUser is false.
    if (!ticked || !ChangeByUser)
        return;
    const int chosen = AskForColor();
    // -1 is the chooser's cancel. The tick is taken back and m_color stays unchanged.
    if (chosen == -1) {
        Box->setChecked(false);
        return;
    }
    m_color.Value = chosen;
    m_color.AsRead.clear();
    Paint();
}

void TableColorBox::Paint()
{
    PaintSwatch(Swatch, m_color.Value);
}

// ---- the dialogs' common part ----

TableBlockDialog::TableBlockDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

void TableBlockDialog::showEvent(QShowEvent *event)
{
    // The mode is read on the first show only. A later change of DialogValue while the dialog is
    // open, such as the picture chooser's path, cannot switch it.
    if (!m_shown) {
        m_shown = true;
        m_editMode = DialogValue == EditModeMarker;
    }
    QDialog::showEvent(event);
}

void TableBlockDialog::AddButtonRow(QVBoxLayout *layout)
{
    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void TableBlockDialog::Command2_Click()
{
    // In edit mode "&Ok" only accepts; the tag editor reads the fields after exec returns.
    if (!m_editMode)
        InsertElement();
    accept();
}

void TableBlockDialog::reject()
{
    // "&Anuluj", Esc and the close box all end here. The "-1" makes ShowForEdit return false.
    DialogValue = QStringLiteral("-1");
    QDialog::reject();
}

void TableBlockDialog::ChoosePicture(QLineEdit *field)
{
    // An empty path means the chooser was cancelled, and the field keeps its text.
    const QString path = AskForGraphicFile(QString());
    if (path.isEmpty())
        return;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // tag names that file.
    field->setText(AmpersandsAsReferences(MakeRelativePath(path)));
}

QLabel *TableBlockDialog::NewTablePicture(const QString &name, bool headerRow, bool row, QWidget *parent)
{
    constexpr int Columns = 3;
    constexpr int Rows = 3;
    constexpr int Cell = 14;
    // 3 cells of 14 pixels plus 1 gives 43 pixels, so the last grid line at 42 still falls inside
    // the picture.
    QPixmap picture(Columns * Cell + 1, Rows * Cell + 1);
    picture.fill(Qt::white);
    {
        // The painter lives only in this block, so painting is finished before the pixmap is
        // handed to the label.
        QPainter painter(&picture);
        const QColor marked(0, 0, 128);
        // The header marks the top row, a row marks the middle row, and otherwise only the centre
        // cell at (14, 14) is filled.
        if (headerRow)
            painter.fillRect(0, 0, Columns * Cell, Cell, marked);
        else if (row)
            painter.fillRect(0, Cell, Columns * Cell, Cell, marked);
        else
            painter.fillRect(Cell, Cell, Cell, Cell, marked);
        painter.setPen(Qt::black);
        for (int c = 0; c <= Columns; ++c)
            painter.drawLine(c * Cell, 0, c * Cell, Rows * Cell);
        for (int r = 0; r <= Rows; ++r)
            painter.drawLine(0, r * Cell, Columns * Cell, r * Cell);
    }
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    return label;
}

// ---- the editors' common steps ----

bool ShowForEdit(TableBlockDialog &dialog)
{
    // The marker must be in place before exec, because showEvent reads the mode from it on the
    // first show.
    DialogValue = EditModeMarker;
    ChangeByUser = true;
    const int result = dialog.exec();
    ReturnToEditor();
    // Both tests are needed: the dialog must have been accepted, and DialogValue must not hold the
    // cancel mark "-1".
    return result == QDialog::Accepted && DialogValue != QStringLiteral("-1");
}

void ShowForInsert(TableBlockDialog &dialog)
{
    // An empty DialogValue is not EditModeMarker, so the dialog opens in insert mode.
    DialogValue = QString();
    ChangeByUser = true;
    dialog.exec();
    ReturnToEditor();
}

void RewriteTableTag(qsizetype tagPos, const QString &newTag)
{
    ShowBusyStatus(QStringLiteral("Generowanie znacznika tabeli..."));
    ReplaceStartTag(tagPos, newTag);
    ShowReadyStatus();
}

void InsertTableElement(const QString &before, const QString &after)
{
    // Without an editor window nothing is inserted, even after "&Ok".
    if (HasEditorWindow())
        InsertTagAsOneStep(before, after);
}

} // namespace orv
