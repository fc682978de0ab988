#pragma once

#include "core/DateTimeInsertion.h"

#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// "Wstaw datę" and "Wstaw godzinę": three number fields (day, month, year or hour, minute,
// second) that start at the current date or time, a format chosen from the list or typed, a
// preview, and the choice to insert the value in a block that updates itself whenever the
// document is opened or saved. "&Ok" inserts at the caret of the active editor window (in
// front of a selection); a date or time that does not exist is refused with a message and the
// dialog stays open. Made for one showing.
class DateTimeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DateTimeDialog(DateTimeKind kind, const QDateTime &now = QDateTime::currentDateTime(),
                            QWidget *parent = nullptr);

    DateTimeKind Kind() const { return m_kind; }
    // Day, month, year of the date dialog; hour, minute, second of the time dialog.
    QLineEdit *Day_() const { return m_fields[0]; }
    QLineEdit *Month_() const { return m_fields[1]; }
    QLineEdit *Year_() const { return m_fields[2]; }
    QComboBox *Format_() const { return m_format; }
    QLabel *View() const { return m_view; }
    QCheckBox *AutoUpdate() const { return m_autoUpdate; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *HelpButton() const { return m_help; }

    // The message that refuses a date or time that does not exist.
    static QString ImpossibleValueMessage(DateTimeKind kind);
    static QString UnfitFormatMessage();

    // Inserts the value and closes, or refuses it with a message and stays open.
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load(const QDateTime &now);
    void FieldLostFocus(int index);
    void RefreshView();

    DateTimeKind m_kind;
    QLineEdit *m_fields[3] = {};
    QComboBox *m_format = nullptr;
    QLabel *m_view = nullptr;
    QCheckBox *m_autoUpdate = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

// Show the dialogs modally over the active editor window; nothing without one. The focus goes
// back to the editor afterwards.
void ShowInsertDate();
void ShowInsertTime();

} // namespace orv
