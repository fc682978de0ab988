/*
 * Shows one toolbar's buttons in two lists, the hidden ones on the left and the shown ones on the
 * right, and lets the user move them between the lists and reorder the right one. The constructor
 * splits the given buttons between the lists. Each list item carries its button's key under
 * KeyRole. AddSelected, RemoveSelected and Move each move one item between or within the lists,
 * make it the current row and then call UpdateButtons to refresh which buttons can be pressed.
 * After the dialog closes, CurrentKeys reads the final order back from the right-hand list.
 */
#include "mainwindow/ToolbarCustomizeDialog.h"

#include "platform/DialogKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The role under which each item holds its button key; CurrentKeys and RemoveSelected read the key
// back from it.
constexpr int KeyRole = Qt::UserRole;

// The new item has no list yet; it belongs to whichever list it is added to.
QListWidgetItem *MakeItem(const ToolbarButtonInfo &button)
{
    auto *item = new QListWidgetItem(button.icon, button.description);
    item->setData(KeyRole, button.key);
    return item;
}

} // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(const QList<ToolbarButtonInfo> &buttons, const QStringList &current,
                                               QWidget *parent)
    : QDialog(parent)
    , m_buttons(buttons)
{
    QVBoxLayout *layout = BeginDialog(this, QString(), QStringLiteral("Dostosuj pasek narzędzi"));

    m_available = new QListWidget(this);
    m_current = new QListWidget(this);
    m_add = new QPushButton(QStringLiteral("&Dodaj ->"), this);
    m_remove = new QPushButton(QStringLiteral("<- &Usuń"), this);
    m_up = new QPushButton(QStringLiteral("W &górę"), this);
    m_down = new QPushButton(QStringLiteral("W d&ół"), this);
    auto *bottom = new QHBoxLayout;
    AddOkCancelButtons(this, bottom, m_ok, m_cancel,
                       {.okCaption = QStringLiteral("OK"), .okName = QString(),
                        .cancelCaption = QStringLiteral("Anuluj"), .cancelName = QString()});
    // With auto-default off, focusing one of these buttons does not make it the button that Enter
    // presses.
    for (QPushButton *button : {m_add, m_remove, m_up, m_down})
        button->setAutoDefault(false);

    // Each key once, in the order given; keys the toolbar has no button for are left out.
    QStringList shown;
    // Example: buttons new, open, save and current save, new, save, x give a right-hand list of
    // save, new and a left-hand list of open; the repeated save and the unknown x are dropped.
    for (const QString &key : current) {
        for (const ToolbarButtonInfo &button : m_buttons) {
            if (button.key == key && !shown.contains(key)) {
                shown << key;
                m_current->addItem(MakeItem(button));
            }
        }
    }
    // The left-hand list keeps the design order of m_buttons, and RemoveSelected depends on that
    // order when it puts an item back.
    for (const ToolbarButtonInfo &button : m_buttons) {
        if (!shown.contains(button.key))
            m_available->addItem(MakeItem(button));
    }

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_up);
    right->addWidget(m_down);
    right->addStretch();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Dostępne przyciski:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Przyciski paska narzędzi:"), this), 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_current, 1, 2);
    grid->addLayout(right, 1, 3);

    layout->addLayout(grid);
    layout->addLayout(bottom);

    connect(m_add, &QPushButton::clicked, this, &ToolbarCustomizeDialog::AddSelected);
    connect(m_remove, &QPushButton::clicked, this, &ToolbarCustomizeDialog::RemoveSelected);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_available, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDialog::AddSelected);
    connect(m_current, &QListWidget::itemDoubleClicked, this, &ToolbarCustomizeDialog::RemoveSelected);
    // A change of the current row in either list refreshes all four move buttons, because Add
    // depends on the left list and the other three on the right.
    connect(m_available, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::UpdateButtons);
    connect(m_current, &QListWidget::currentRowChanged, this, &ToolbarCustomizeDialog::UpdateButtons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    UpdateButtons();
}

QStringList ToolbarCustomizeDialog::CurrentKeys() const
{
    QStringList keys;
    for (int row = 0; row < m_current->count(); ++row)
        keys << m_current->item(row)->data(KeyRole).toString();
    return keys;
}

// The added button goes behind the selected one of the toolbar (at the end without one).
void ToolbarCustomizeDialog::AddSelected()
{
    const int row = m_available->currentRow();
    if (row < 0)
        return;
    QListWidgetItem *item = m_available->takeItem(row);
    // Example: with three rows on the right and row 1 current, the item goes to row 2; with no
    // current row, it goes to row 3, the end.
    const int target = m_current->currentRow() < 0 ? m_current->count() : m_current->currentRow() + 1;
    m_current->insertItem(target, item);
    m_current->setCurrentRow(target);
    UpdateButtons();
}

// A removed button returns to its design place among the available ones.
void ToolbarCustomizeDialog::RemoveSelected()
{
    const int row = m_current->currentRow();
    if (row < 0)
        return;
    QListWidgetItem *item = m_current->takeItem(row);
    const QString key = item->data(KeyRole).toString();
    // The removed key's position in the design order; a key not found there gets m_buttons.size().
    int designIndex = 0;
    while (designIndex < m_buttons.size() && m_buttons[designIndex].key != key)
        ++designIndex;
    // Stops before the first available item that comes later in the design. Example: design a, b,
    // c, d with a and d available; removing c (index 2) stops at d (index 3), giving a, c, d.
    int target = 0;
    while (target < m_available->count()) {
        const QString other = m_available->item(target)->data(KeyRole).toString();
        int otherIndex = 0;
        while (otherIndex < m_buttons.size() && m_buttons[otherIndex].key != other)
            ++otherIndex;
        if (otherIndex > designIndex)
            break;
        ++target;
    }
    m_available->insertItem(target, item);
    m_available->setCurrentRow(target);
    UpdateButtons();
}

void ToolbarCustomizeDialog::Move(int step)
{
    const int row = m_current->currentRow();
    // A row of -1 with step 1 would give target 0, so the check on row is needed as well as the
    // bounds check on target.
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_current->count())
        return;
    QListWidgetItem *item = m_current->takeItem(row);
    m_current->insertItem(target, item);
    m_current->setCurrentRow(target);
    UpdateButtons();
}

void ToolbarCustomizeDialog::UpdateButtons()
{
    const int row = m_current->currentRow();
    m_add->setEnabled(m_available->currentRow() >= 0);
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // Down is enabled only when a row is current and it is not the last one, just as Up is enabled
    // only above row 0.
    m_down->setEnabled(row >= 0 && row + 1 < m_current->count());
}

} // namespace orv
