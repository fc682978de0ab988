/*
 * Builds a panel of toolbar, edit box and list box over an OutlineList it owns, and keeps the list
 * box in step with that list. A toolbar button runs the list's Apply on the selected row, then the
 * list box shows the items again and the row Apply returned is selected. Selecting a row loads its
 * title into the edit box, and typing there writes the title back through EditTitle at the level
 * read when the row was selected. Handlers that change widgets block those widgets' signals so
 * they do not set one another off. The selection and edit handlers do nothing while no item is
 * selected or titles are not editable.
 */
#include "generators/OutlinePanel.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// Maps a button key to a standard picture of the current style. A key not listed here gives a null
// icon, so such a button has no picture.
QIcon ButtonPicture(QStyle *style, const QString &key)
{
    if (key == u"up")
        return style->standardIcon(QStyle::SP_ArrowUp);
    if (key == u"down")
        return style->standardIcon(QStyle::SP_ArrowDown);
    if (key == u"left")
        return style->standardIcon(QStyle::SP_ArrowLeft);
    if (key == u"right")
        return style->standardIcon(QStyle::SP_ArrowRight);
    if (key == u"remove")
        return style->standardIcon(QStyle::SP_TrashIcon);
    if (key == u"new")
        return style->standardIcon(QStyle::SP_FileIcon);
    if (key == u"text")
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    if (key == u"asc")
        return style->standardIcon(QStyle::SP_TitleBarShadeButton);
    if (key == u"desc")
        return style->standardIcon(QStyle::SP_TitleBarUnshadeButton);
    return {};
}

} // namespace

// Each non-empty key becomes one action, named and carrying the key as data, in the order given.
// An empty key becomes a separator. The toolbar, edit box and list box are stacked with no outer
// margin.
OutlinePanel::OutlinePanel(const QVector<OutlineButton> &buttons, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    for (const OutlineButton &button : buttons) {
        if (button.Key.isEmpty()) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction *action = m_toolbar->addAction(ButtonPicture(style(), button.Key), button.ToolTip);
        action->setObjectName(button.Key);
        action->setData(button.Key);
        action->setToolTip(button.ToolTip);
        const QString key = button.Key;
        // The key is copied into the lambda, so each action later calls the button handler with
        // its own key.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    layout->addWidget(m_toolbar);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit"));
    layout->addWidget(m_edit);

    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("Lista"));
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting stays off so that row i of the list box is always item i of m_list, which
    // SelectedRow, ShowItems and Edit_Change rely on.
    m_lista->setSortingEnabled(false);
    layout->addWidget(m_lista, 1);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) { Edit_Change(text); });
    connect(m_lista, &QListWidget::itemSelectionChanged, this, [this] { Lista_Click(); });
    // A click on an item that is already selected changes no selection, so itemClicked is needed
    // too for that click to reload the title.
    connect(m_lista, &QListWidget::itemClicked, this, [this] { Lista_Click(); });
}

int OutlinePanel::SelectedRow() const
{
    // Only a selected item counts: the list makes its first item current when it gets the
    // focus, without the user having chosen it.
    QListWidgetItem *current = m_lista->currentItem();
    return current && current->isSelected() ? m_lista->currentRow() : -1;
}

void OutlinePanel::Refresh()
{
    // With signals blocked, clearing and refilling does not run Lista_Click on a row about to
    // vanish. Setting the current row to -1 and clearing the selection leaves SelectedRow at -1.
    const QSignalBlocker blocker(m_lista);
    m_lista->clear();
    m_lista->addItems(m_list.Items());
    m_lista->setCurrentRow(-1);
    m_lista->clearSelection();
}

void OutlinePanel::HideTitleEditing()
{
    m_editsTitles = false;
    m_edit->hide();
}

void OutlinePanel::ShowItems()
{
    const QSignalBlocker blocker(m_lista);
    const QStringList &items = m_list.Items();
    // When the count differs, the box is rebuilt and loses its selection. Otherwise only changed
    // texts are rewritten, so the current item and selection stay on the same row.
    if (m_lista->count() != items.size()) {
        m_lista->clear();
        m_lista->addItems(items);
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        if (m_lista->item(i)->text() != items.at(i))
            m_lista->item(i)->setText(items.at(i));
    }
}

void OutlinePanel::Select(int row)
{
    {
        // The blocker ends with this block, so the handler below runs once, explicitly, and not
        // again from the selection signal. A negative row clears everything and runs no handler.
        const QSignalBlocker blocker(m_lista);
        if (row < 0) {
            m_lista->setCurrentRow(-1);
            m_lista->clearSelection();
            return;
        }
        m_lista->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    Lista_Click();
}

void OutlinePanel::Toolbar1_ButtonClick(const QString &key)
{
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    const QStringList before = m_list.Items();
    // Apply returns the row to select afterwards. If that row is the old one and the items are
    // equal, the operation had no effect and the list box is left alone.
    const int after = m_list.Apply(key, selected);
    // An operation that its rule forbids changes nothing, not even the edit box.
    if (after == selected && m_list.Items() == before)
        return;
    // The list box is updated before selecting, so the returned row already exists in it.
    ShowItems();
    Select(after);
}

void OutlinePanel::Lista_Click()
{
    const int row = SelectedRow();
    if (row < 0 || !m_editsTitles)
        return;
    const QString text = m_list.Items().at(row);
    // The level is kept in a member so that later typing in the edit box rewrites the item at the
    // same level.
    m_selectedLevel = CountLevel(text);
    const QString title = RealTitle(text);
    {
        // Blocked so that setting the text does not fire textChanged. Edit_Change is then called
        // exactly once below.
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(title);
    }
    // Showing the title is a change of the edit box like any other, so the item is written
    // again from the level just read and the bare title.
    Edit_Change(title);
}

void OutlinePanel::Edit_Change(const QString &text)
{
    const int row = SelectedRow();
    if (row < 0 || !m_editsTitles)
        return;
    m_list.EditTitle(row, m_selectedLevel, text);
    // EditTitle has already changed the list. The item text is updated only when it differs, with
    // the list box's signals blocked.
    const QSignalBlocker blocker(m_lista);
    QListWidgetItem *item = m_lista->item(row);
    if (item && item->text() != m_list.Items().at(row))
        item->setText(m_list.Items().at(row));
}

} // namespace orv
