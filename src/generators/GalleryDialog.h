#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;

namespace orv {

struct PictureInfo;

class Grid;
class SpinButton;

// "Galeria miniaturek (Kreator)": a two-step wizard that makes a page of thumbnails. Step 1
// asks for the page file, the number of rows and of pictures in a row, and whether thumbnails
// link to their full pictures; step 2 shows a grid of the gallery's cells, each marked empty or
// holding a picture, and the fields of the chosen cell. "&Utwórz" writes the page, opens it in
// an editor window and closes the wizard.
//
// The cells live in GalleryCellTable for as long as the program runs: every opening empties
// their thumbnails, and the full pictures and targets of an earlier gallery show again when
// their cell is chosen.
//
// What the fields of the shown cell hold is what the page gets: they are stored into the cell
// when another cell is chosen, before the page is written, and before going back to step 1.
// Neither "&Następny >>" nor "&Utwórz" goes on while a count is outside 1-100 rows or 1-30
// pictures in a row.
class GalleryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GalleryDialog(QWidget *parent = nullptr);

    // The help context of the wizard.
    static constexpr int HelpContext = 7022;

    int CurrentStep() const { return m_currentStep; }
    int CurRow() const { return m_curRow; }
    int CurCol() const { return m_curCol; }

    QStackedWidget *SStep = nullptr;     // the step frames, one shown at a time
    QGroupBox *SStep0 = nullptr;         // "Krok 1"
    QLabel *SSPanel6 = nullptr;          // "Plik docelowy dokumentu (łącznie ze ścieżką dostępu)"
    QLineEdit *AccessPath = nullptr;
    QToolBar *Toolbar3 = nullptr;        // the save dialog for the page file
    QCheckBox *ISLink = nullptr;         // "Miniaturki są odnośnikami do pełnowymiarowych rysunków"
    QGroupBox *SSFrame1 = nullptr;       // the two counts
    QLabel *SSPanel1 = nullptr;          // "Ilość wierszy z rysunkami"
    SpinButton *SpinButton1 = nullptr;
    QLineEdit *Rows = nullptr;
    QLabel *SSPanel2 = nullptr;          // "Ilość rysunków w wierszu"
    SpinButton *SpinButton2 = nullptr;
    QLineEdit *Cols = nullptr;
    QGroupBox *SStep1 = nullptr;         // "Krok 2"
    Grid *Table = nullptr;
    QLabel *SSPanel3 = nullptr;          // "Adres URL miniaturki"
    QLineEdit *MinURL = nullptr;
    QToolBar *Toolbar1 = nullptr;        // the picture chooser for the thumbnail
    QGroupBox *FullSize = nullptr;       // "Rysunek pełno-wymiarowy"
    QLabel *SSPanel4 = nullptr;          // "Adres URL rysunku"
    QLineEdit *MaxURL = nullptr;
    QToolBar *Toolbar2 = nullptr;        // the picture chooser for the full picture
    QLabel *SSPanel5 = nullptr;          // "Okno docelowe"
    QComboBox *Target = nullptr;
    QPushButton *Command4 = nullptr;     // help
    QPushButton *Command3 = nullptr;     // "<< &Poprzedni"
    QPushButton *Command2 = nullptr;     // "&Następny >>", "&Utwórz" on step 2
    QPushButton *Command1 = nullptr;     // "&Anuluj"

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ISLink_Click();
    void Rows_LostFocus();
    void Cols_LostFocus();
    void SpinButton1_SpinUp();
    void SpinButton1_SpinDown();
    void SpinButton2_SpinUp();
    void SpinButton2_SpinDown();
    void Table_RowColChange();
    void MinURL_Change();
    void Target_Change();
    void Toolbar1_ButtonClick();
    void Toolbar2_ButtonClick();
    void Toolbar3_ButtonClick();

    // Stores the fields of the cell shown last (on step 2) and shows those of the grid's
    // current cell.
    void LoadCel();
    // Writes the page, opens it and closes the wizard; on a failure the wizard stays as it is.
    void DoGenerate();

    // The filter of the page file's save dialog.
    static QString PageFileFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A picture from the picture chooser: its path relative to the page, as the fields hold it
    // (its "&" as "&amp;"), and its size; false, and nothing changed, when the user cancelled.
    bool PickPicture(QString *relative, PictureInfo *info);
    void Form_Load();
    // Stores the fields shown into the cell they belong to.
    void StoreShownCell();
    // The count checks of leaving a field: below 1 becomes "1"; above the limit shows the
    // limit and brings the field back with its text selected. False in that case.
    bool CheckCount(QLineEdit *box, int max, const QString &message);
    bool CheckCounts();
    void LayOutGrid();
    // The marker of a cell: a picture or an empty frame, from the folder of the templates.
    QPixmap Marker(bool hasPicture);
    // The grid's current cell, counted from 1 as the gallery counts.
    int GalleryRow() const;
    int GalleryCol() const;
    // The page file as typed, taken from the program's current folder when it is relative.
    QString PagePath() const;

    int m_currentStep = 1;
    int m_curRow = 0;
    int m_curCol = 0;
    // The path the save dialog has just confirmed (the user agreed to replace that file).
    QString m_confirmedPath;
    QPixmap m_emptyMarker;
    QPixmap m_imageMarker;
};

// Shows the wizard modally and returns the focus to the editor when it has closed.
void ShowGalleryWizard();

// Makes the wizard the gallery creator of the new-document dialog.
void InstallGalleryCreator();

} // namespace orv
