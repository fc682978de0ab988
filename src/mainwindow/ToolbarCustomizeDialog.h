#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace orv {

// One button a toolbar can show: its key, picture and description.
struct ToolbarButtonInfo
{
    QString key;
    QIcon icon;
    QString description;
};

// The customise dialog of one toolbar: the buttons it can show but does not (left) and the
// buttons it shows in their order (right). Buttons move between the lists and up and down;
// OK accepts the new arrangement, Cancel and Esc leave it as it was.
class ToolbarCustomizeDialog : public QDialog
{
    Q_OBJECT

public:
    // `buttons`: every button of the toolbar in design order; `current`: the keys it shows now.
    ToolbarCustomizeDialog(const QList<ToolbarButtonInfo> &buttons, const QStringList &current,
                           QWidget *parent = nullptr);

    // The arrangement in the right-hand list.
    QStringList CurrentKeys() const;

    QListWidget *AvailableList() const { return m_available; }
    QListWidget *CurrentList() const { return m_current; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *UpButton() const { return m_up; }
    QPushButton *DownButton() const { return m_down; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

private:
    void AddSelected();
    void RemoveSelected();
    void Move(int step);
    void UpdateButtons();

    QList<ToolbarButtonInfo> m_buttons;
    QListWidget *m_available = nullptr;
    QListWidget *m_current = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace orv
