#pragma once

#include "tags/FormBuilders.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv {

// "Zarys formularza": the FORM start tag of a new form, or of the form being edited. Made for
// one use: making it fills the action and the encoding from their history lists (Listy/
// Scripts.lst, Listy/Enctype.lst, sorted, the alphabetically last entry shown) and selects GET.
// "&Ok" adds the action and the encoding to their lists; then, with EditModeMarker in
// DialogValue, it only closes, for the tag editor to read it; otherwise it inserts the new form
// around the selection and closes. "&Anuluj", Esc and the close box put "-1" into DialogValue
// and close; the lists stay as they were.
class FormShapeDialog : public QDialog
{
    Q_OBJECT
public:
    FormShapeDialog();

    QComboBox *action = nullptr;
    QToolButton *SSRibbon1 = nullptr;    // browses for the script that receives the form
    QComboBox *Method = nullptr;
    QComboBox *Target = nullptr;
    QComboBox *enctype = nullptr;
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    FormOutlineFields Fields() const;
    // Every field from the tag being edited: an absent value empties its field.
    void SetFields(const FormOutlineFields &fields);

    // Asks for the script's file; a cancelled file dialog changes nothing.
    void SSRibbon1_Click();
    void Command2_Click();

    void reject() override;
};

// "Elementy formularza": one form field inserted at the caret (a text area around the
// selection). Made for one use; making it opens it on the kind whose number DialogValue holds
// (the first kind when it holds none or anything else). Only the fields of the chosen kind are
// shown, and only they are written; switching kinds keeps every text. "&Anuluj", Esc and the
// close box insert nothing. DialogValue is left as it was.
class FormElementsDialog : public QDialog
{
    Q_OBJECT
public:
    FormElementsDialog();

    QLabel *Label1 = nullptr;
    QComboBox *Element = nullptr;
    QLabel *name__ = nullptr;
    QLineEdit *Name_ = nullptr;
    QLabel *value__ = nullptr;
    QLineEdit *Value_ = nullptr;
    QLabel *size__ = nullptr;
    QLineEdit *size_ = nullptr;
    QLabel *maxlength__ = nullptr;
    QLineEdit *maxlength_ = nullptr;
    QLabel *src__ = nullptr;
    QLineEdit *src_ = nullptr;
    QToolButton *Toolbar = nullptr;      // picks the picture of an image button
    QLabel *align__ = nullptr;
    QComboBox *Align_ = nullptr;
    QCheckBox *checked_ = nullptr;
    QPushButton *Command2 = nullptr;     // "&Ok"
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    FormElementKind Kind() const;
    FormElementFields Fields() const;
    // Shows the fields of `kind` (0 to 10) and hides the others with their labels.
    void SetControls(int kind);

    // Asks for the picture; a cancelled chooser changes nothing.
    void Toolbar_ButtonClick();
    void Command2_Click();
};

// The forms toolbar's calls: the outline in insert mode, and the field dialog opened on a kind.
void ShowFormShapeDialog();
void ShowFormElementsDialog(FormElementKind kind);

// The tag editor of "<FORM>": reads ACTION, METHOD, TARGET and ENCTYPE into the outline and, on
// OK, rewrites the start tag as one undo step, keeping the attributes the outline does not
// handle behind the rebuilt ones. Cancel, Esc and the close box change nothing.
void EditFormTag(QString &tagText, qsizetype &tagPos);

} // namespace orv
