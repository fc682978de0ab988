#pragma once

#include "automation/ShortcutListing.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace orv {

class Grid;

// "Klawisze skrótu": every keyboard shortcut in one grid, the keys the program handles itself
// first, then the bindings of the shortcut tables, each with its key, what it runs, where that
// comes from and its kind. It changes nothing itself; "&Dostosuj" leads on to the dialog that
// binds keys. The list shows the tables as they were when it opened.
class ShortCutList : public QDialog
{
    Q_OBJECT

public:
    // `readTable` reads a shortcut table; tests put a failing reader here.
    explicit ShortCutList(QWidget *parent = nullptr,
                          ShortcutTableRecordsReader readTable = ReadShortcutTableRecords);

    // The headings of the grid's columns, shown in its header, and the sample texts the columns'
    // widths are measured from.
    static const QStringList &Headings();
    static const QStringList &WidthSamples();

    QGroupBox *SSFrame1 = nullptr;
    Grid *Info = nullptr;
    QPushButton *Command1 = nullptr;   // "&Ok"
    QPushButton *Command2 = nullptr;   // "&Dostosuj"

    void Form_Load();
    void LoadSpecial();
    void LoadInfo();
    void Command1_Click();
    void Command2_Click();

protected:
    void done(int result) override;

private:
    // Writes one row below the ones written so far.
    void AddInfoRow(const ShortcutListRow &row);

    ShortcutTableRecordsReader m_readTable;
    int m_rowsAdded = 0;
};

// Shows "Klawisze skrótu" modally; the editor has the focus again when it closes.
void mn_shortcutslist_Click();

} // namespace orv
