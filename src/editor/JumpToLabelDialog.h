#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace orv {

// "Skocz do etykiety": lists the labels of the active document (the name= values after its
// BODY) and puts the caret behind the tag of the one chosen. Made for one showing.
class JumpToLabelDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JumpToLabelDialog(QWidget *parent = nullptr);

    // Each entry keeps its target position in the text as its item data.
    QComboBox *Labels() const { return m_labels; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *HelpButton() const { return m_help; }

    // Jumps to the chosen label (with none listed only the selection goes) and closes.
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    QComboBox *m_labels = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
};

// Shows the dialog modally over the active editor window; gives the focus back to the editor
// afterwards. Nothing without an editor window.
void ShowJumpToLabel();

} // namespace orv
