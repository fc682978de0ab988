#pragma once

#include "tags/InlineTagBuilders.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

// The sixteen colour options with their swatches, shared by the rule and font dialogs. Exactly
// one option is selected; 0 after creation. Clicking the custom option asks for a colour; a
// cancelled chooser keeps the option's earlier value. Selecting from code asks nothing.
class ColorPaletteBox : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPaletteBox(QWidget *parent = nullptr);

    QRadioButton *Option(int index) const { return m_options.value(index); }

    int Selected() const;
    void Select(int index);
    // The custom option's colour: "#RRGGBB", a colour name kept from a tag, or empty while it
    // holds none.
    QString CustomValue() const { return m_customValue; }
    void SetCustomValue(const QString &value);
    // Selects what a colour read from a tag selects.
    void Apply(const PaletteChoice &choice);
    // What the tag receives as COLOR; empty for none.
    QString ColorValue() const;

private:
    void AskForCustomColor();

    QList<QRadioButton *> m_options;
    QLabel *m_customSwatch = nullptr;
    QString m_customValue;
};

// "Linie": the horizontal rule. OK hides it; Anuluj, Esc and the close box put the cancel mark
// "-1" into the width and hide it.
class LineEditDialog : public QDialog
{
    Q_OBJECT
public:
    LineEditDialog();

    QTabWidget *SSTab1 = nullptr;
    QLineEdit *Dlugosc = nullptr;
    QLineEdit *Wysokosc = nullptr;
    QComboBox *Wyrownanie = nullptr;
    QCheckBox *BezCienia = nullptr;
    ColorPaletteBox *kolory = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    bool IsCancelled() const;
    HRFields Fields() const;
    // Every field from the tag being edited, nothing kept from an earlier use.
    void FillFromTag(const QString &tag);

    void reject() override;
};

// The font dialog for FONT and BASEFONT. OK hides it; Anuluj, Esc and the close box set
// DialogValue to "cancel" and hide it.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    FontDialog();

    QTabWidget *SSTab1 = nullptr;
    QComboBox *Znak = nullptr;
    QLineEdit *Rozmiar = nullptr;
    QComboBox *Czcionka = nullptr;
    QLabel *test = nullptr;
    ColorPaletteBox *kolory = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    FontFields Fields() const;
    void FillFromTag(const QString &tag);
    // Selects the face (any case); a face the list lacks joins it as written.
    void SelectFace(const QString &face);

    void reject() override;

private:
    void ShowSample();
};

// "Odnośniki": the link. Anuluj, Esc and the close box empty the three fields (the cancel mark:
// no address and no label) and hide it.
class AnchorDialog : public QDialog
{
    Q_OBJECT
public:
    AnchorDialog();

    QComboBox *HREF = nullptr;
    QLineEdit *etykieta = nullptr;
    QComboBox *parm = nullptr;
    QToolButton *Toolbar1 = nullptr;   // browse for a document to link to
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;   // help

    AnchorFields Fields() const;
    void SetFields(const AnchorFields &fields);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// "Adres E-Mail". Enter in the address confirms like OK.
class EmailDialog : public QDialog
{
    Q_OBJECT
public:
    EmailDialog();

    QComboBox *emailtext = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    void reject() override;

private:
    void Confirm();
};

// "Komentarz".
class CommentDialog : public QDialog
{
    Q_OBJECT
public:
    CommentDialog();

    QPlainTextEdit *comenttext = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;   // help

    void reject() override;
};

// The one instance of each dialog: made on first use, kept hidden with its contents between uses.
LineEditDialog &LineEditForm();
FontDialog &FontForm();
AnchorDialog &AnchorForm();
EmailDialog &EmailForm();
CommentDialog &CommentForm();
// Unloads the five dialogs; the next use makes each afresh, with empty fields and its lists
// read again.
void UnloadInlineTagDialogs();

} // namespace orv
