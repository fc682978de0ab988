#pragma once

#include "tags/BodyTag.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv {

// The document body dialog "<Body>": the background picture, a fixed background and the five
// page colours of the active document's BODY start tag. It reads the tag when it is made and, on
// "&Ok", rewrites it (one undo step) or, when the document has none, inserts a new BODY element.
// The dialog is made for one use; the close box is "&Anuluj".
class BodyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BodyDialog(QWidget *parent = nullptr);

    QLineEdit *background = nullptr;
    QToolButton *Toolbar1 = nullptr;         // browses for the background picture
    QCheckBox *watermark = nullptr;
    QPushButton *BGColor = nullptr;
    QPushButton *TextColor = nullptr;
    QPushButton *LinksColor = nullptr;
    QPushButton *VisitedLinks = nullptr;
    QPushButton *ActiveLinks = nullptr;
    QLabel *p[5] = {};                       // the swatches of the five colours
    QFrame *tlo = nullptr;                   // the page preview on the background colour
    QLabel *kk[4] = {};                      // text and link colours on the background colour
    QPushButton *Command2 = nullptr;         // "&Ok"
    QPushButton *Command1 = nullptr;         // "&Anuluj"

    // What the dialog holds now, as it would be written.
    BodyAttributes Values() const;
    // Where the tag was found when the dialog was made.
    const std::optional<BodyTagPlace> &Place() const { return m_place; }

    void Command2_Click();
    // Asks for the colour of index 0 (BGCOLOR) to 4 (ALINK); a cancelled chooser changes nothing.
    void ChooseColor(int index);
    void Toolbar1_ButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void ShowColor(int index);

    std::optional<BodyTagPlace> m_place;
    QString m_oldTag;
    BodyAttributes m_values;
};

// Shows the body dialog modally for the active document; does nothing without an editor window.
void ShowBodyDialog();

} // namespace orv
