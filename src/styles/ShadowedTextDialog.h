#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// "Napis z cieniem": a line of text in the active document with a shadow under it. "&Wstaw" puts
// two DIV elements at the caret and their two classes into the document's style sheet, and the
// caret stays after the DIVs; the whole effect is one undo step. Each colour box shows the colour
// that is written; a click on it picks another.
class ShadowedTextDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShadowedTextDialog(QWidget *parent = nullptr);

    QLabel *SSPanel3 = nullptr;       // "Napis"
    QLineEdit *Tekst = nullptr;
    QLabel *SSPanel4 = nullptr;       // "Rozmiar czcionki"
    QComboBox *Font_Size = nullptr;
    QLabel *Label1 = nullptr;         // "px"
    QLabel *SSPanel1 = nullptr;       // "Kolor napisu"
    QLabel *MainColor = nullptr;      // a colour box
    QLabel *SSPanel2 = nullptr;       // "Kolor cienia"
    QLabel *Shadow = nullptr;         // a colour box
    QCheckBox *Bold = nullptr;        // "Czcionka pogrubiona"
    QCheckBox *Italic = nullptr;      // "Kursywa"
    QPushButton *Command2 = nullptr;  // "&Wstaw"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    void MainColor_Click();
    void Shadow_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PickColor(QLabel *box, QString &colorText);

    // The colour texts (six hexadecimal digits RRGGBB) that the boxes show and that are written.
    QString m_mainColor;
    QString m_shadowColor;
};

// The command "&Napis z cieniem": shows the dialog, fresh each time, then gives the focus back to
// the document.
void mn_ShadowedText_Click();

} // namespace orv
