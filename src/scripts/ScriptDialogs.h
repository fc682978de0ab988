#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace orv {

// The small dialogs of the script toolbar. Each is made afresh for every use and placed on the
// screen as it loads; the close box and Esc are "&Anuluj".

// --- What the dialogs write, without the windows ----------------------------------------------

// One field of "Aplet" or "Script" and the attribute it stands for (upper case).
struct AttributeField
{
    QWidget *control = nullptr;   // a line edit or an editable combo box
    QString name;
};

// The attribute text of a dialog's answer: for each field, in the order given, a blank, the
// attribute name, "=" and the field's text exactly as typed between double quotes; a field
// without text gives nothing, so all fields empty give "".
QString AttributeResultText(const QList<AttributeField> &fields);

// The alert ("Komunikat") or confirm ("Pytanie") call around `text`: the text that goes in
// front of the caret and the one behind it, so that a selection ends up inside the quotes.
std::pair<QString, QString> MessageCallTexts(bool question, const QString &text);

// The window features of the options frame, in the order of its boxes.
inline constexpr int WindowFeatureCount = 8;
using WindowFeatureFlags = std::array<bool, WindowFeatureCount>;
// The feature name each box of the options frame stands for ("toolbar", "menubar", ...).
QString WindowFeatureName(int index);
// The window.open call: the address and title as typed, then the checked features joined by
// commas, then ",height=" and ",width=" with the sizes as typed when their numbers are above 0,
// and "');" at the end. With no box checked a size makes the feature list begin with a comma.
QString OpenWindowText(const QString &url, const QString &title, const WindowFeatureFlags &features,
                       const QString &height, const QString &width);

// --- The dialogs ------------------------------------------------------------------------------

// What "Aplet" and "Script" share: their answer in DialogValue. OK leaves the attribute text of
// the fields there; "&Anuluj", Esc and the close box leave "".
class AttributeDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    QToolButton *Toolbar1 = nullptr;  // picks a file for one of the fields
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    // The fields in the order the answer lists them.
    virtual QList<AttributeField> Fields() const = 0;
    // The attribute text of the fields as they stand.
    QString AttributeText() const;
    // The names of the attributes the dialog has fields for.
    QStringList AttributeNames() const;
    // Sets every field from the attribute of `tag` it stands for, as the tag writes it: a
    // leading "#" kept, "true" for an attribute without a value, "" for a missing one.
    void SetFieldsFromTag(const QString &tag);

    void reject() override;

protected:
    // Leaves the attribute text in DialogValue and closes.
    void Answer();
};

// "Aplet": the attributes of an APPLET element.
class Aplet : public AttributeDialog
{
    Q_OBJECT
public:
    explicit Aplet(QWidget *parent = nullptr);

    QLineEdit *code = nullptr;
    QLineEdit *codebase = nullptr;
    QLineEdit *Name_ = nullptr;
    QLineEdit *Title = nullptr;
    QComboBox *Align = nullptr;       // editable: LEFT, RIGHT, TOP, MIDDLE, BOTTOM
    QLineEdit *Width_ = nullptr;
    QLineEdit *Height_ = nullptr;

    QList<AttributeField> Fields() const override;

    void Command2_Click();
    void Toolbar1_ButtonClick();      // the class file for `code`

protected:
    void showEvent(QShowEvent *event) override;
};

// "Script": the attributes of a SCRIPT element, with the language and the place to run it
// remembered in their history lists. Loads with the last remembered language and an empty
// place. OK remembers both, then answers.
class Script : public AttributeDialog
{
    Q_OBJECT
public:
    explicit Script(QWidget *parent = nullptr);

    QComboBox *Language = nullptr;
    QLineEdit *Source = nullptr;
    QComboBox *RunAt = nullptr;

    QList<AttributeField> Fields() const override;

    void Command2_Click();
    void Toolbar1_ButtonClick();      // the source file for `Source`

protected:
    void showEvent(QShowEvent *event) override;
};

// "Komunikat": an alert or confirm call; OK writes it into the document.
class Message : public QDialog
{
    Q_OBJECT
public:
    explicit Message(QWidget *parent = nullptr);

    QList<QRadioButton *> w;          // 0 "Komunikat" (chosen as it loads), 1 "Pytanie"
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLineEdit *tekst = nullptr;
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// "Otwórz okno": a window.open call; OK writes it into the document.
class OpenWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OpenWindow(QWidget *parent = nullptr);

    QLineEdit *URL = nullptr;
    QLineEdit *Title = nullptr;
    QLineEdit *Height_ = nullptr;
    QLineEdit *Width_ = nullptr;
    QList<QCheckBox *> w;             // the eight window features, unchecked as it loads
    QPushButton *Command2 = nullptr;  // "&Ok"
    QPushButton *Command1 = nullptr;  // "&Anuluj"

    QString CallText() const;

    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// --- What the script toolbar calls ------------------------------------------------------------

// Show a fresh dialog and answer the attribute text it leaves in DialogValue: "" on cancel, or
// when every field is empty.
QString AskApplet();
QString AskScript();
// Show a fresh dialog, which writes into the active document on OK and nothing otherwise.
void ShowMessageDialog();
void ShowOpenWindowDialog();

} // namespace orv
