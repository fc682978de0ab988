#pragma once

#include "generators/OutlineEntries.h"

#include <QVector>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QToolBar;

namespace orv {

// A button of the outline toolbar: its key and tool tip; an empty key is a separator.
struct OutlineButton
{
    QString Key;
    QString ToolTip;
};

// The list-box side the outline wizards share: the entry list, the edit box of the selected
// entry's title and the toolbar of the operations (the buttons given, in order), kept in step
// with an OutlineList.
class OutlinePanel : public QWidget
{
    Q_OBJECT
public:
    explicit OutlinePanel(const QVector<OutlineButton> &buttons, QWidget *parent = nullptr);

    OutlineList &List() { return m_list; }
    const OutlineList &List() const { return m_list; }
    // Shows the list's items again (after the list was filled); no item is selected.
    void Refresh();
    // For an entry list whose item texts are the entries themselves, which the user cannot
    // edit: the edit box is hidden, and selecting an item leaves its text as it is.
    void HideTitleEditing();

    QListWidget *Lista() const { return m_lista; }
    QLineEdit *Edit() const { return m_edit; }
    QToolBar *Toolbar1() const { return m_toolbar; }

    // The operation of a toolbar button, as a click on it does.
    void Toolbar1_ButtonClick(const QString &key);

    // The selected item (-1: none).
    int SelectedRow() const;

private:
    // The list box shows the list's items again, keeping its selection where the count stays.
    void ShowItems();
    // Selects `row` (-1: none) as the program does after an operation; selecting runs the
    // selection handler.
    void Select(int row);
    void Lista_Click();
    void Edit_Change(const QString &text);

    OutlineList m_list;
    int m_selectedLevel = 0;
    bool m_editsTitles = true;
    QListWidget *m_lista = nullptr;
    QLineEdit *m_edit = nullptr;
    QToolBar *m_toolbar = nullptr;
};

} // namespace orv
