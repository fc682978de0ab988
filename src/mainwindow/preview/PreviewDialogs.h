#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace orv {

// "Przeglądarki": the browsers of the settings by their names, sorted; choosing one (mouse,
// arrow keys or Enter) previews the active document once in it and closes the list. Esc closes
// it without a preview.
class BrowsersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BrowsersDialog(QWidget *parent = nullptr);

    QListWidget *Lista = nullptr;

    // Previews in the first browser of the settings whose name is the selected entry's text,
    // then closes the dialog (also when none matched).
    void Lista_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_choosing = false;
};

// "Otwieraj do podglądu": names a file that every preview shows instead of the document (the
// page of a frame set while one of its frames is edited). OK stores the text as typed, an empty
// text returning the previews to the document; "&Anuluj" and Esc keep the old setting.
class AlwaysViewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AlwaysViewDialog(QWidget *parent = nullptr);

    QLineEdit *FileName = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    // The file chosen in the open dialog, relative to the current document, replaces the text.
    void Toolbar1_ButtonClick();
    void Command2_Click();
};

// "Zewnętrzny &podgląd dokumentu": the list of browsers, modal.
void xmn_htmlview_Click();
// "&Otwieraj zawsze...": the dialog above, modal.
void mn_view_always_Click();

} // namespace orv
