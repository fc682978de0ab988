#pragma once

#include "spellcheck/OrvDicInterface.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv::orvdic {

// The control's own dialog for a word the dictionaries do not hold: the word, the text of its
// replacement, the proposals, and four buttons. It is hidden by its buttons, never destroyed
// during a check, and keeps its state until it is shown again. Its widgets are named as the
// control knows them (Missing, ChangeTo, Lista, Command1 to Command4).
class NotFoundDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NotFoundDialog(QWidget *parent = nullptr);

    // The button last pressed (Cancel also for Esc and the close box), and the text of ChangeTo
    // as it stood when one of the other three was pressed.
    quint8 Commands() const { return m_commands; }
    const QString &ChangeToS() const { return m_changeToS; }

    // Fills the dialog for `word` with `proposals` (in their order) and shows it modally.
    quint8 Ask(const QString &word, const QStringList &proposals);

    void reject() override;

private:
    void Press(quint8 commands);

    QLabel *m_missing = nullptr;
    QLineEdit *m_changeTo = nullptr;
    QListWidget *m_lista = nullptr;
    quint8 m_commands = OrvDicDialogs::Cancel;
    QString m_changeToS;
};

// The control's own questions: the dialog above and the question whether to stop.
class OwnDialogs : public OrvDicDialogs
{
public:
    // The dialogs belong to the window that holds `control` (its parent), when it is one.
    explicit OwnDialogs(QObject *control);
    ~OwnDialogs() override;

    quint8 NotFound(const QString &word, const QStringList &proposals, QString &changeTo) override;
    bool StopChecking() override;

private:
    QWidget *Owner() const;

    QObject *m_control;
    // The owning window may delete the dialog with itself first.
    QPointer<NotFoundDialog> m_dialog;
};

} // namespace orv::orvdic
