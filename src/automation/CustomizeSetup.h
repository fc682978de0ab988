#pragma once

#include "automation/ShortcutCustomization.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace orv {

// "Dostosuj": binds keys to macros, external tools and toolbar buttons. The user chooses the
// kind, then an item, sees the key bound to it now and changes the key or its modifiers; each
// change is checked against the bindings and the built-in shortcuts and stored at once. There is
// no cancel: what has been stored stays stored.
class CustomizeSetup : public QDialog
{
    Q_OBJECT

public:
    explicit CustomizeSetup(QWidget *parent = nullptr);

    static constexpr int HelpContext = 7003;

    QTabWidget *SSTab1 = nullptr;
    QGroupBox *SSFrame1 = nullptr;
    QComboBox *Klawisz = nullptr;
    QCheckBox *Shift_ = nullptr;
    QCheckBox *Ctrl_ = nullptr;
    QCheckBox *Alt_ = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *AssignType_ = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *AssignName = nullptr;
    QPushButton *Command1 = nullptr;   // help
    QPushButton *Command2 = nullptr;   // "&Ok"

    // The binding of the chosen item as found when it was chosen, then as last stored; all zero
    // while no item is chosen.
    ShortcutRecord CurrentRecord;
    // Changes of the key boxes are stored only while this is true: not while the dialog sets
    // the boxes itself, nor while no item is chosen.
    bool KeysReady = false;

    // What writes a record to its table; tests put a failing writer here.
    ShortcutRecordWriter WriteRecord = WriteShortcutRecord;

    void Form_Load();
    void AssignType__Click();
    void AssignName_Click();
    void LoadMakroDef();
    void LoadToolsDef();
    void LoadToolBars();
    void SelectKey(int keyCode);
    void SaveCurrent();

protected:
    void done(int result) override;

private:
    void LoadItems(const QStringList &items, bool selectFirst);
    int ModifierBits() const;
};

// Shows "Dostosuj" modally and goes back to the editor when it closes.
void ShowCustomizeSetup(QWidget *parent = nullptr);

} // namespace orv
