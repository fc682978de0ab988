#pragma once

#include "styles/SimpleStyleCreator.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace orv {

// "Style": makes a style of the old key set (font, weight, italic, size, line height,
// decoration, alignment, indent, margins, colours, background picture) with a panel that
// previews the font settings and the colours; saves it under a name in the folder STYLE, opens
// or deletes a saved one, clears the fields, or inserts the style being made into the active
// document. Every opening starts afresh.
//
// A style's name becomes a file name: the save, the open and the delete refuse a name that
// would lead out of the folder STYLE before any file is touched. A file that cannot be read,
// written or deleted is reported, and nothing is then said to have succeeded.
class SimpleStyleCreatorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SimpleStyleCreatorDialog(QWidget *parent = nullptr);

    QComboBox *name_ = nullptr;            // the style's name: the saved styles, or typed
    QComboBox *czcionki = nullptr;         // "Czcionka": the screen fonts
    QComboBox *szerokosc = nullptr;        // "Szerokość"
    QComboBox *styl = nullptr;             // "Styl"
    QLineEdit *rozmiar = nullptr;          // "Rozmiar"
    QLineEdit *wysokoscwiersza = nullptr;  // "Wysokość wiersza"
    QComboBox *wyglad = nullptr;           // "Dekoracja"
    QComboBox *polozenie = nullptr;        // "Położenie"
    QLineEdit *wciecie = nullptr;          // "Wcięcie"
    QLineEdit *lewymarg = nullptr;         // "Lewy margines"
    QLineEdit *prawymargines = nullptr;    // "Prawy margines"
    // The unit boxes of the size, the line height, the indent, the left and the right margin.
    QComboBox *rozmiar_[SimpleStyleUnitBoxes] = {};
    QLabel *kolor = nullptr;               // "Kolor": a sample of the text colour
    QPushButton *Command4 = nullptr;       // "&Zmień" the text colour
    QLabel *kolortla = nullptr;            // "Kolor tła": a sample of the background colour
    QPushButton *Command5 = nullptr;       // "&Zmień" the background colour
    QLineEdit *BackGround = nullptr;       // "Rysunek": the background picture
    QToolBar *Toolbar1 = nullptr;          // chooses the background picture
    QLabel *tester = nullptr;              // the preview, "AaBb..Śś"
    QPushButton *Command1 = nullptr;       // "&Zapisz"
    QPushButton *Command2 = nullptr;       // "&Otwórz"
    QPushButton *Command3 = nullptr;       // "&Usuń"
    QPushButton *Command6 = nullptr;       // "&Wyczyść"
    QPushButton *Command7 = nullptr;       // "&Anuluj"
    QPushButton *Command8 = nullptr;       // "&Wstaw"

    // The unit code of a unit box's item; "" when none is chosen.
    QString GetSizeValue(int index) const;
    // Chooses the item of a unit code (any letter case) in a unit box, else the first item.
    void SetSizeValue(int index, const QString &unit);
    // Whether the name list holds the name, without regard to letter case.
    bool InList(const QString &name) const;

    // The fields as the controls hold them, and the controls set from fields (the lists'
    // choices update the preview; the colour samples do not touch it).
    SimpleStyleFields Fields() const;
    void SetFields(const SimpleStyleFields &fields);
    // What the preview shows now.
    const SimpleStylePreview &Preview() const { return m_preview; }

    void Command1_Click();   // save
    void Command2_Click();   // open
    void Command3_Click();   // delete
    void Command4_Click();   // text colour
    void Command5_Click();   // background colour
    void Command6_Click();   // clear
    void Command8_Click();   // insert
    void Toolbar1_ButtonClick();
    void name__Click();
    void czcionki_Click();
    void szerokosc_Click();
    void styl_Click();
    void wyglad_Click();
    void polozenie_Click();
    void rozmiar_Change();

private:
    void SetColor(int color);
    void SetBackColor(int color);
    void ShowPreview();
    // Adds a name to the name list in its sorted place.
    void AddName(const QString &name);

    SimpleStylePreview m_preview;
    int m_color = 0;
    // Whether the line height holds a value of the style (read from it) rather than the box's
    // starting "8", which no style asked for; a value typed in the box counts too.
    bool m_leadingGiven = false;
    int m_backColor = 0xFFFFFF;
};

// Shows the simple style creator modally and returns to the editor when it has closed. A caller
// that offers only making and saving styles makes "&Wstaw" unavailable for that opening.
void ShowSimpleStyleCreator(bool insertAvailable = true);

} // namespace orv
