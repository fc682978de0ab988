#pragma once

#include "editor/UserPrompts.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace orv {

class FolderList;

// "Wybierz katalog docelowy": picks a target folder, and may create a new one in it. The drive
// list starts on the drive of the program's current folder, the folder list on that folder.
// "&Ok" leaves the folder list's open folder in DialogValue (the one whose sub-folders the list
// shows, not a sub-folder that is only selected); "&Anuluj", Esc and the close box leave "".
class FolderChooserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FolderChooserDialog(QWidget *parent = nullptr);

    QComboBox *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    QPushButton *Command3 = nullptr;    // "Utwórz"
    QPushButton *Command2 = nullptr;    // "&Ok"
    QPushButton *Command1 = nullptr;    // "&Anuluj"

    // The drive chosen in Drive1 ("" when none).
    QString Drive() const;

    // The user chose a drive: a drive that cannot be read gives "Stacja nie jest gotowa" and
    // Drive1 goes back to the folder list's drive; otherwise the folder list goes to its root
    // and the drive's root becomes the current folder.
    void Drive1_Change();
    // Asks for a name and creates that folder in the open folder; the list stays where it is.
    void Command3_Click();
    void Command2_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void SelectDrive(const QString &drive);

    bool m_done = false;
};

// The chooser as lower layers ask for it: shown modally, a new form each time.
class FolderChooserForm : public FolderChooser
{
public:
    void ChooseFolder() override;
};

// The one folder chooser the main window installs.
FolderChooserForm &TargetFolderChooser();

} // namespace orv
