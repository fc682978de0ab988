#pragma once

#include "tablewizards/TableWizard.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace orv {

class CommandRegistry;
class Grid;

// "Kreator tabel": designs a table cell by cell in a table file that it edits in place on disk.
// Every window is a new instance, shown modally; its mode comes from DialogResult and
// DialogValue when it is made:
//   11 and a path: a nested table, the existing file at that path is edited;
//   12 and a path: a nested table, a new table file is made at that path;
//   anything else: the top-level wizard, on a new working file in the table folder.
// The nested modes have no "&Wstaw" and their other button reads "&Zamknij"; they always give
// their file's path back in DialogValue. The top-level wizard gives it back only after "&Wstaw"
// (DialogResult 1).
//
// Values reach the file when their group is saved: the shown cell when another cell becomes
// current, when the grid loses the focus, and before every command; the table's attributes
// before every command; a column's colour as soon as its box changes. What a box holding the
// focus would store on leaving it is stored before any button, Esc or the close box act.
class TableWizardDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { TopLevel, NestedOpen, NestedNew };

    explicit TableWizardDialog(QWidget *parent = nullptr);
    ~TableWizardDialog() override;

    Mode WizardMode() const { return m_mode; }
    const QString &TableFileName() const { return m_tableFileName; }
    int CurCellCol() const { return m_curCellCol; }
    int CurCellRow() const { return m_curCellRow; }
    int CurColumn() const { return m_curColumn; }

    // Tab "Ogólne".
    QLineEdit *kolumn = nullptr;
    QLineEdit *wierszy = nullptr;
    QComboBox *Align = nullptr;
    QComboBox *valign = nullptr;
    QLineEdit *Width_ = nullptr;
    QLineEdit *Height_ = nullptr;
    QLineEdit *Border = nullptr;
    // Tab "Dodatkowe".
    QLineEdit *BackGround = nullptr;
    QToolButton *Toolbar2 = nullptr;
    QCheckBox *isbackcolor = nullptr;
    QFrame *fillwithcolor = nullptr;
    QCheckBox *noflow = nullptr;
    QCheckBox *headerfirst = nullptr;
    QLineEdit *cellspacing = nullptr;
    QLineEdit *cellpadding = nullptr;
    QCheckBox *NoWarp = nullptr;
    // Tab "Parametry kolumn".
    QListWidget *kolumny = nullptr;
    QCheckBox *FillCol = nullptr;
    QFrame *FillColColor = nullptr;
    // Tab "Parametry komórki".
    QLineEdit *Tekst = nullptr;
    QLineEdit *tlo = nullptr;
    QToolButton *Toolbar1 = nullptr;
    QCheckBox *SSCheck1 = nullptr;
    QFrame *fillwithcolor2 = nullptr;
    QLineEdit *colspawn = nullptr;
    QLineEdit *rowspawn = nullptr;
    QComboBox *polozenie2 = nullptr;
    QComboBox *polozenie = nullptr;
    QLineEdit *szer = nullptr;
    QLineEdit *wys = nullptr;
    QPushButton *InsertTable = nullptr;
    QPushButton *Command3 = nullptr;
    // Tab "Podpis".
    QLineEdit *Podpis = nullptr;
    QComboBox *CAlign = nullptr;
    QComboBox *CVAlign = nullptr;

    QTabWidget *SSTab1 = nullptr;
    Grid *Grid1 = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusPanel = nullptr;
    QPushButton *Command5 = nullptr;   // "&Otwórz"
    QPushButton *Command4 = nullptr;   // "Zapisz &jako"
    QPushButton *Command2 = nullptr;   // "&Wstaw"
    QPushButton *Command1 = nullptr;   // "&Anuluj" / "&Zamknij"

    // The colour a swatch shows (red + 256 green + 65536 blue).
    static qint32 SwatchColor(const QFrame *swatch);

    // The values of the groups of controls, and the procedures that move them to and from the
    // file.
    TableWizardGlobals Globals() const;
    TableWizardCell Cell() const;
    TableWizardColumn Column() const;
    void LoadGlobal();
    void SaveGlobal();
    void LoadCol(int col);
    void SaveCol(int col);
    void LoadCel(int col, int row);
    void SaveCel(int col, int row);

    // Event handlers.
    void Command2_Click();
    void Command1_Click();
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();
    void InsertTable_Click();
    // The width of each numbered column of the grid.
    int NumberedColumnWidth() const;
    void Grid1_RowColChange();
    void Grid1_Click();
    void Grid1_LostFocus();
    void Grid1_KeyPress(int key, const QString &text);
    void tekst_Change();
    void kolumn_LostFocus();
    void wierszy_LostFocus();
    void kolumny_Click();
    void FillCol_Click();
    void isbackcolor_Click();
    void SSCheck1_Click();
    void Toolbar1_ButtonClick();
    void Toolbar2_ButtonClick();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void Form_Load();
    void SetGlobals(const TableWizardGlobals &globals);
    void SetCell(const TableWizardCell &cell);
    static void SetSwatchColor(QFrame *swatch, qint32 color);
    // Rebuilds the grid from the accepted counts; `fromRows` tells which box asked for it.
    // False when a count was refused: its box shows the last count accepted again and gets the
    // focus back, the other box keeps its count.
    bool RebuildGrid(QLineEdit *box, bool fromRows);
    // Loads every cell of the file into the grid, with the busy texts.
    void LoadAllCells();
    // Fills the form from the file `path` (loading, "&Otwórz").
    void LoadFile();
    // What leaving the box with the focus would store, before a command acts. False when a
    // count was refused: the command then does nothing.
    bool ReadyToAct();
    // The shown cell could not be stored when another cell was chosen: it becomes the grid's
    // current cell again, with its edit still in the cell tab. False when it is no longer in
    // the grid.
    bool ReturnToShownCell();
    bool IsCommandButton(const QObject *object) const;
    // "&Anuluj"/"&Zamknij", Esc and the close box: the shown cell and the header are saved.
    void SaveAndClose();
    void SetCaptionWithPath();

    Mode m_mode = Mode::TopLevel;
    QString m_tableFileName;
    int m_curCellCol = 0;
    int m_curCellRow = 0;
    int m_curColumn = 0;
    bool m_controlsFilled = false;
    bool m_saveEnabled = false;
    bool m_gridReady = false;
    bool m_inserted = false;
    bool m_closing = false;
    // A count box lost the focus to a mouse press (the press then goes on to the control
    // under the mouse).
    bool m_focusTakenByMousePress = false;
    // A count was refused while a mouse press took the focus from its box: if that press goes
    // on to one of the command buttons, it is swallowed there, so the button does not act on
    // the refused count. Cleared as soon as that press has been delivered, so that nothing
    // later (a key, Esc, the close box, another click) is ever swallowed.
    bool m_pressRefused = false;
    bool m_rebuilding = false;
    bool m_returningToShownCell = false;
    int m_acceptedColumns = 1;
    int m_acceptedRows = 1;
};

// The command "Kreator tabel": shows the top-level wizard and inserts the table it returns at
// the caret of the active document.
void mn_tablecreator_Click();

// The editor menu's "Kreator &tabel".
void InstallTableCreatorCommands(CommandRegistry &commands);

} // namespace orv
