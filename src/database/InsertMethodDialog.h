#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QKeyEvent;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace orv {

// "Edytuj sposób wstawienia": the record pattern editor of the database import. Shown modally
// over `parent`, offering `fields` (the chosen fields, in order) as placeholders. On return
// DialogValue holds the pattern with CR LF line breaks after "&Ok", the empty text after
// "&Anuluj", Esc or the close box.
void ShowInsertMethod(QWidget *parent, const QStringList &fields);

// The dialog itself. Everything it inserts goes into its own pattern box, always through
// FastInsert; it touches no document. The widgets are its children.
class InsertMethod : public QDialog
{
    Q_OBJECT

public:
    explicit InsertMethod(QWidget *parent = nullptr);

    QToolBar *Toolbar1 = nullptr;     // the tags, in five groups; each action's data is its key
    QComboBox *Pola = nullptr;        // "Lista wybranych pól": the fields' placeholders
    QPushButton *Command3 = nullptr;  // "&Wyczyść"
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj" (Esc)
    QPlainTextEdit *UserEdit = nullptr; // the pattern

    // Wraps the pattern box's selection in `before` and `after`, the caret ending between the
    // selected text and `after`; the focus goes to the box.
    void FastInsert(const QString &before, const QString &after);

    // Once, when the dialog is first shown: the first field is chosen (its placeholder goes in,
    // the box takes the focus), then the box is emptied.
    void Form_Activate();

    void Toolbar1_ButtonClick(const QString &key);
    void Pola_Click();
    // Ctrl+Enter (Ctrl alone, either Enter key) puts "<BR>" in; the key is left to the box.
    void useredit_KeyDown(const QKeyEvent &key);
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();

    // Esc and the close box end the dialog as "&Anuluj" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_activated = false;
};

} // namespace orv
