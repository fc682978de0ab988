#pragma once

#include "tags/PropertyRows.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace orv {

struct PropertyValues;

// The tag-properties dialog "Właściwości <NAME>": the tag under the caret (CurrentTag at
// CurrentTagPos) attribute by attribute, its rows taken from the tag-definition file. "&Ok"
// rewrites the tag in the active document as one undo step; "&Anuluj", Esc and the close box
// leave the document as it was. Made for one use.
class PropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Rows = PropertyRows::MaxRows;

    explicit PropertiesDialog(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    QLabel *Name_[Rows] = {};
    QComboBox *Value_[Rows] = {};
    QToolButton *Dialog_[Rows] = {};
    QLabel *Event_[Rows] = {};
    QLineEdit *EvValue_[Rows] = {};
    QGroupBox *CSS = nullptr;
    QRadioButton *UseDef = nullptr;
    QRadioButton *UseClass = nullptr;
    QGroupBox *Definition = nullptr;
    QComboBox *StyleList = nullptr;
    QPushButton *Command3 = nullptr;   // "&Nowa"
    QGroupBox *Class = nullptr;
    QComboBox *ClassList = nullptr;
    QLabel *Header = nullptr;
    QLabel *Info = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // What the controls hold now, as OK would write it.
    PropertyValues Values() const;

    void Command2_Click();
    void Command3_Click();
    // The picker of row `index` (colour, picture, HTML file, any file).
    void Dialog__ButtonClick(int index);
    void SSTab1_Click();

    void LoadStyles();
    void LoadLocalClass();
    void LoadExternalClass();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void ShowRowHelp(const QString &caption, const QString &help);
    void UseClass_Click();

    PropertyRows m_rows;
    QString m_tagName;
    // The tag the rows give as the dialog opened: OK with the rows as they were leaves the tag as
    // the document writes it.
    QString m_tagAsOpened;
    bool m_styleListsLoaded = false;
};

// Shows the dialog modally for CurrentTag at CurrentTagPos in the active document; nothing
// without an editor window or a tag.
void ShowTagPropertiesDialog();

} // namespace orv
