#pragma once

#include "styles/StyleFile.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace orv {

class CommandRegistry;

// "Rozszerzony Kreator Styli": one CSS style as a set of property values on six tabs, made new,
// opened from and saved to a style file (version 1.5 key set; an old-set file is converted when
// opened), or inserted into the active document in the form the user picks. Every value and
// unit box is an editable combo box; the style is exactly their texts and the font-family list.
// Enter in any control inserts; the close box and Esc cancel.
class ExtendedStyleCreatorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExtendedStyleCreatorDialog(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    QGroupBox *SSFrame1 = nullptr;        // "font-family"
    QListWidget *font_family = nullptr;   // the families, first choice first
    QComboBox *Fonty = nullptr;           // the screen fonts (pick only)
    QPushButton *AddFont = nullptr;       // "Dodaj"
    QPushButton *RemoveFont = nullptr;    // "&Usuń"
    QToolBar *Toolbar1 = nullptr;         // picture for background-image
    QToolBar *Toolbar2 = nullptr;         // colour for color
    QToolBar *Toolbar3 = nullptr;         // colour for background-color
    QToolBar *Toolbar4 = nullptr;         // colour for border-color
    QPushButton *Command5 = nullptr;      // "&Nowy"
    QPushButton *Command4 = nullptr;      // "&Otwórz"
    QPushButton *Command3 = nullptr;      // "&Zapisz"
    QPushButton *Command2 = nullptr;      // "&Wstaw"
    QPushButton *Command1 = nullptr;      // "&Anuluj"

    // The value or unit box of a key of a version 1.5 style ("font-size", "font-size-j"); null for
    // any other key. Its object name is the key's control name ("font_size", "color_").
    QComboBox *Box(const QString &key) const;

    // The style the controls hold, and the controls set from a style: each value before its
    // unit, so that the unit rule has run before the unit is set.
    Style15 StyleFromControls() const;
    void ShowStyle(const Style15 &style);

    // Saves the style to `fileName`; false (reported) when it could not be written.
    bool SaveStyleAs(const QString &fileName);
    // Empties the dialog and fills it from a file of either key set; false (reported, the
    // dialog left as it was) when the file cannot be read. A missing file reads as a style
    // without values.
    bool LoadStyleFrom(const QString &fileName);

    // Appends the units, and the colour names, to a box.
    static void JLoad(QComboBox *combo);
    static void LoadColor(QComboBox *combo);
    // The unit rule after a value changed: a keyword value empties and disables its unit box.
    static void JChange(QComboBox *valueCombo, QComboBox *unitCombo);

    void AddFont_Click();
    void RemoveFont_Click();
    void Toolbar1_ButtonClick();
    void ColorPicker_Click(QComboBox *combo);
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildFontFamilyFrame(QWidget *page);
    void EmptyControls();
    void WatchEnter(QWidget *widget);

    QHash<QString, QComboBox *> m_boxes;
};

// The command "Rozszerzony kreator styli": shows the creator, fresh each time.
void mn_ExtendedStyleCreator_Click();

// The menu items of the extended style creator and of the shadowed text.
void InstallExtendedStyleCommands(CommandRegistry &commands);

} // namespace orv
