/*
 * Runs the table wizard: a tabbed form over a working table file, with a grid that holds one text
 * per cell and a cell tab that edits one record at a time. Edits reach the file in steps. The cell
 * tab is saved to the cell last shown when another grid cell becomes current, when the grid loses
 * focus and when a command runs; the column tab is saved when its check box is clicked; the header
 * is saved by the commands. The flags m_gridReady, m_saveEnabled and m_controlsFilled stay false
 * while the form or a file loads, so rebuilding the grid and filling the controls neither write
 * half-loaded values back nor ask for colours. The wizard talks to its caller through DialogResult
 * and DialogValue: 11 or 12 with a path opens it nested on an existing or a new file, and on
 * closing DialogValue names the file to use.
 */
#include "tablewizards/TableWizardDialog.h"

#include "core/AnsiText.h"
#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Grid.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "tablewizards/TableHtml.h"
#include "tags/TagDialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString TableWizardTitle = QStringLiteral("Kreator tabel");
const QString WrongSize = QStringLiteral("Nieprawidłowy rozmiar tabeli");
const QString NotATableFile = QStringLiteral("To nie jest plik tabeli!");
const QString OpeningFile = QStringLiteral("Otwieranie pliku...");
// The filter in the form the Prompts file requests take, with description and pattern separated by
// "|"; both Open and Save as use it.
const QString TableFileFilter = QStringLiteral("Plik tabeli (*.TBL)|*.tbl|");
// Name of the dynamic property on a swatch frame that holds its colour as a number, since the
// frame keeps no colour value that Globals, Cell or Column could read.
const char *const SwatchColorProperty = "orvSwatchColor";

// Two controls on one line: a field with its browse button, a check box with its colour, two
// buttons.
QHBoxLayout *SideBySide(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

// Every list starts with an empty entry at position 0, so the named entries take positions 1
// onward, as the entry counts in TableWizard.h and the stored positions expect; the empty entry is
// selected.
QComboBox *NewList(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItem(QString());
    list->addItems(entries);
    list->setCurrentIndex(0);
    return list;
}

// A framed box that shows a colour; the colour itself is kept in SwatchColorProperty by
// SetSwatchColor, and auto-fill lets its background show.
QFrame *NewSwatch(QWidget *parent, const QString &name)
{
    auto *swatch = new QFrame(parent);
    swatch->setObjectName(name);
    swatch->setFrameShape(QFrame::Box);
    swatch->setMinimumSize(40, 20);
    swatch->setAutoFillBackground(true);
    return swatch;
}

QToolButton *NewPictureButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    return button;
}

void ShowFailure(const OrvError &error) { ShowError(error.message()); }

} // namespace

// BuildForm must come first, because Form_Load fills the controls it creates. Form_Load also reads
// DialogResult and DialogValue, so a caller sets them before constructing the wizard.
TableWizardDialog::TableWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    BuildForm();
    Form_Load();
}

TableWizardDialog::~TableWizardDialog() = default;

void TableWizardDialog::BuildForm()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorTabel"), TableWizardTitle);

    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // "Ogólne"
    auto *general = new QWidget(SSTab1);
    auto *generalForm = new QFormLayout(general);
    // The count boxes start at "2", as TableWizardGlobals does; Form_Load then sets "1" for a new
    // file, or the counts read from an opened one.
    kolumn = NewSelectingField(general, QStringLiteral("kolumn"));
    kolumn->setText(QStringLiteral("2"));
    wierszy = NewSelectingField(general, QStringLiteral("wierszy"));
    wierszy->setText(QStringLiteral("2"));
    Align = NewList(general, QStringLiteral("Align"),
                    {QStringLiteral("Formtauj jak tekst"), QStringLiteral("Na lewej krawędzi okna"),
                     QStringLiteral("Na prawej krawędzi okna"), QStringLiteral("Na środku"),
                     QStringLiteral("W miejscu najbardziej dogodnym"), QStringLiteral("Z lewej"),
                     QStringLiteral("Z prawej")});
    valign = NewList(general, QStringLiteral("valign"), {QStringLiteral("Podstawa linii"), QStringLiteral("Wysokość linii")});
    Width_ = NewSelectingField(general, QStringLiteral("Width_"));
    Height_ = NewSelectingField(general, QStringLiteral("Height_"));
    Border = NewSelectingField(general, QStringLiteral("Border"));
    Border->setText(QStringLiteral("0"));
    generalForm->addRow(QStringLiteral("Kolumn"), kolumn);
    generalForm->addRow(QStringLiteral("Wierszy"), wierszy);
    generalForm->addRow(QStringLiteral("Położenie tabeli względem tekstu"), Align);
    generalForm->addRow(QStringLiteral("Położenie tabeli względem tekstu"), valign);
    generalForm->addRow(QStringLiteral("Szerokość tabeli"), Width_);
    generalForm->addRow(QStringLiteral("Wysokość tabeli "), Height_);
    generalForm->addRow(QStringLiteral("Grubość ramki"), Border);
    SSTab1->addTab(general, QStringLiteral("Ogólne"));

    // "Dodatkowe"
    auto *more = new QWidget(SSTab1);
    auto *moreForm = new QFormLayout(more);
    BackGround = NewSelectingField(more, QStringLiteral("BackGround"));
    Toolbar2 = NewPictureButton(more, QStringLiteral("Toolbar2"));
    moreForm->addRow(QStringLiteral("Tło"), SideBySide(BackGround, Toolbar2));
    isbackcolor = new QCheckBox(QStringLiteral("Wypełnij kolorem"), more);
    isbackcolor->setObjectName(QStringLiteral("isbackcolor"));
    fillwithcolor = NewSwatch(more, QStringLiteral("fillwithcolor"));
    moreForm->addRow(SideBySide(isbackcolor, fillwithcolor));
    noflow = new QCheckBox(QStringLiteral("Oblewanie tabeli tekstem"), more);
    noflow->setObjectName(QStringLiteral("noflow"));
    moreForm->addRow(noflow);
    headerfirst = new QCheckBox(QStringLiteral("Pierwszy wiersz jest nagłówkiem"), more);
    headerfirst->setObjectName(QStringLiteral("headerfirst"));
    // Checked by default, like TableWizardGlobals::headerfirst, so a new table's first row is
    // stored as a header row (-1) and written as TH cells.
    headerfirst->setChecked(true);
    moreForm->addRow(headerfirst);
    cellspacing = NewSelectingField(more, QStringLiteral("cellspacing"));
    cellpadding = NewSelectingField(more, QStringLiteral("cellpadding"));
    moreForm->addRow(QStringLiteral("Odległość między komórkami"), cellspacing);
    moreForm->addRow(QStringLiteral("Odległość ramki od tekstu"), cellpadding);
    // Nothing stores whether a table's text wraps, so the box is shown without promising it.
    NoWarp = new QCheckBox(QStringLiteral("Tekst łamany"), more);
    NoWarp->setObjectName(QStringLiteral("NoWarp"));
    NoWarp->setEnabled(false);
    moreForm->addRow(NoWarp);
    SSTab1->addTab(more, QStringLiteral("Dodatkowe"));

    // "Parametry kolumn"
    auto *columns = new QWidget(SSTab1);
    auto *columnsLayout = new QVBoxLayout(columns);
    kolumny = new QListWidget(columns);
    kolumny->setObjectName(QStringLiteral("kolumny"));
    FillCol = new QCheckBox(QStringLiteral("Kolor tła kolumny"), columns);
    FillCol->setObjectName(QStringLiteral("FillCol"));
    FillColColor = NewSwatch(columns, QStringLiteral("FillColColor"));
    columnsLayout->addWidget(kolumny);
    columnsLayout->addLayout(SideBySide(FillCol, FillColColor));
    SSTab1->addTab(columns, QStringLiteral("Parametry kolumn"));

    // "Parametry komórki"
    auto *cell = new QWidget(SSTab1);
    auto *cellForm = new QFormLayout(cell);
    Tekst = new QLineEdit(cell);
    Tekst->setObjectName(QStringLiteral("Tekst"));
    cellForm->addRow(QStringLiteral("Tekst"), Tekst);
    tlo = NewSelectingField(cell, QStringLiteral("tlo"));
    Toolbar1 = NewPictureButton(cell, QStringLiteral("Toolbar1"));
    cellForm->addRow(QStringLiteral("Tło"), SideBySide(tlo, Toolbar1));
    SSCheck1 = new QCheckBox(QStringLiteral("Wypełnij kolorem"), cell);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    fillwithcolor2 = NewSwatch(cell, QStringLiteral("fillwithcolor2"));
    cellForm->addRow(SideBySide(SSCheck1, fillwithcolor2));
    colspawn = NewSelectingField(cell, QStringLiteral("colspawn"));
    colspawn->setText(QStringLiteral("0"));
    rowspawn = NewSelectingField(cell, QStringLiteral("rowspawn"));
    rowspawn->setText(QStringLiteral("0"));
    cellForm->addRow(QStringLiteral("Obejmij kolumn"), colspawn);
    cellForm->addRow(QStringLiteral("Obejmij wierszy"), rowspawn);
    polozenie2 = NewList(cell, QStringLiteral("polozenie2"),
                         {QStringLiteral("Centrowany"), QStringLiteral("Do lewego marg."), QStringLiteral("Prawego marg.")});
    polozenie = NewList(cell, QStringLiteral("polozenie"),
                        {QStringLiteral("Na dole"), QStringLiteral("Na górze"), QStringLiteral("Na środku"),
                         QStringLiteral("Podstawa tekstu")});
    cellForm->addRow(QStringLiteral("Położenie w poziomie "), polozenie2);
    cellForm->addRow(QStringLiteral("Położenie w pionie"), polozenie);
    szer = NewSelectingField(cell, QStringLiteral("szer"));
    wys = NewSelectingField(cell, QStringLiteral("wys"));
    cellForm->addRow(QStringLiteral("Szerokość"), szer);
    cellForm->addRow(QStringLiteral("Wysokość"), wys);
    InsertTable = new QPushButton(QStringLiteral("Wbuduj tabelę"), cell);
    InsertTable->setObjectName(QStringLiteral("InsertTable"));
    // Without auto-default, Enter in a field does not press these buttons; in the count boxes,
    // eventFilter takes Enter instead.
    InsertTable->setAutoDefault(false);
    Command3 = new QPushButton(QStringLiteral("Wstaw Tabelę"), cell);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setAutoDefault(false);
    cellForm->addRow(SideBySide(InsertTable, Command3));
    SSTab1->addTab(cell, QStringLiteral("Parametry komórki"));

    // "Podpis": a TOP caption stands above the table, so position 1 reads "Nad tabelką".
    auto *caption = new QWidget(SSTab1);
    auto *captionForm = new QFormLayout(caption);
    Podpis = new QLineEdit(caption);
    Podpis->setObjectName(QStringLiteral("Podpis"));
    CAlign = NewList(caption, QStringLiteral("CAlign"),
                     {QStringLiteral("Nad tabelką"), QStringLiteral("Pod tabelką"),
                      QStringLiteral("Łamany w \"chorągiewkę\""), QStringLiteral("Łamany i dosunęty do prawego marg."),
                      QStringLiteral("Wycentrowany")});
    CVAlign = NewList(caption, QStringLiteral("CVAlign"), {QStringLiteral("Nad tabelką"), QStringLiteral("Pod tabelką")});
    captionForm->addRow(QStringLiteral("Podpis"), Podpis);
    captionForm->addRow(QStringLiteral("Położenie"), CAlign);
    captionForm->addRow(QStringLiteral("Położenie"), CVAlign);
    SSTab1->addTab(caption, QStringLiteral("Podpis"));

    layout->addWidget(SSTab1);

    Grid1 = new Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Row 0 and column 0 are fixed: RebuildGrid writes the row and column numbers there, and
    // tekst_Change never writes cell text into a fixed cell.
    Grid1->SetFixed(1, 1);
    Grid1->setMinimumHeight(160);
    layout->addWidget(Grid1, 1);

    Command5 = NewPlainButton(this, QStringLiteral("Command5"), QStringLiteral("&Otwórz"));
    Command4 = NewPlainButton(this, QStringLiteral("Command4"), QStringLiteral("Zapisz &jako"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    // "&Anuluj" keeps its own handler: once the wizard has closed itself, reject() only closes.
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"), .cancelRejects = false});
    layout->addLayout(buttons);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusBar->addWidget(StatusPanel);
    layout->addWidget(StatusBar);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(InsertTable, &QPushButton::clicked, this, [this] { InsertTable_Click(); });
    // The signal's row and column are ignored, because Grid1_RowColChange reads the current cell
    // from the grid itself.
    connect(Grid1, &Grid::RowColChange, this, [this](int, int) { Grid1_RowColChange(); });
    connect(Grid1, &Grid::Clicked, this, [this] { Grid1_Click(); });
    connect(Grid1, &Grid::LostFocus, this, [this] { Grid1_LostFocus(); });
    connect(Grid1, &Grid::KeyPressed, this, [this](int key, const QString &text) { Grid1_KeyPress(key, text); });
    connect(Tekst, &QLineEdit::textChanged, this, [this] { tekst_Change(); });
    // A row of -1 means the list has no current row, so there is no file column to load; the
    // refill in RebuildGrid is signal-blocked anyway.
    connect(kolumny, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            kolumny_Click();
    });
    connect(FillCol, &QCheckBox::clicked, this, [this] { FillCol_Click(); });
    connect(isbackcolor, &QCheckBox::clicked, this, [this] { isbackcolor_Click(); });
    connect(SSCheck1, &QCheckBox::clicked, this, [this] { SSCheck1_Click(); });
    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });
    connect(Toolbar2, &QToolButton::clicked, this, [this] { Toolbar2_ButtonClick(); });
    // The count boxes are watched for leaving and for Enter, which take their counts. The command
    // buttons are watched for a mouse press to swallow after a count was refused (eventFilter).
    kolumn->installEventFilter(this);
    wierszy->installEventFilter(this);
    for (QPushButton *button : {Command1, Command2, Command3, Command4, Command5, InsertTable})
        button->installEventFilter(this);
}

// ---- values of the controls ----

qint32 TableWizardDialog::SwatchColor(const QFrame *swatch)
{
    // An unset property converts to 0, so a swatch that was never coloured reads as colour 0.
    return swatch->property(SwatchColorProperty).toInt();
}

// The property is what Globals, Cell and Column read back; painting only shows it.
void TableWizardDialog::SetSwatchColor(QFrame *swatch, qint32 color)
{
    swatch->setProperty(SwatchColorProperty, color);
    PaintSwatch(swatch, color);
}

// List positions are taken as Qt gives them, -1 for none, and ListPositionValue stores that as 0.
TableWizardGlobals TableWizardDialog::Globals() const
{
    TableWizardGlobals globals;
    globals.kolumn = kolumn->text();
    globals.wierszy = wierszy->text();
    globals.Height_ = Height_->text();
    globals.Width_ = Width_->text();
    globals.Border = Border->text();
    globals.BackGround = BackGround->text();
    globals.cellspacing = cellspacing->text();
    globals.cellpadding = cellpadding->text();
    globals.Align = Align->currentIndex();
    globals.valign = valign->currentIndex();
    globals.noflow = noflow->isChecked();
    globals.Podpis = Podpis->text();
    globals.CAlign = CAlign->currentIndex();
    globals.CVAlign = CVAlign->currentIndex();
    globals.headerfirst = headerfirst->isChecked();
    globals.isbackcolor = isbackcolor->isChecked();
    globals.fillwithcolor = SwatchColor(fillwithcolor);
    return globals;
}

// The swatch is set before its check box, and setChecked emits no clicked signal, so loading a
// colour never runs the colour prompt in isbackcolor_Click.
void TableWizardDialog::SetGlobals(const TableWizardGlobals &globals)
{
    kolumn->setText(globals.kolumn);
    wierszy->setText(globals.wierszy);
    Height_->setText(globals.Height_);
    Width_->setText(globals.Width_);
    Border->setText(globals.Border);
    BackGround->setText(globals.BackGround);
    cellspacing->setText(globals.cellspacing);
    cellpadding->setText(globals.cellpadding);
    Align->setCurrentIndex(globals.Align);
    valign->setCurrentIndex(globals.valign);
    noflow->setChecked(globals.noflow);
    Podpis->setText(globals.Podpis);
    CAlign->setCurrentIndex(globals.CAlign);
    CVAlign->setCurrentIndex(globals.CVAlign);
    headerfirst->setChecked(globals.headerfirst);
    SetSwatchColor(fillwithcolor, globals.fillwithcolor);
    isbackcolor->setChecked(globals.isbackcolor);
}

TableWizardCell TableWizardDialog::Cell() const
{
    TableWizardCell cell;
    cell.Tekst = Tekst->text();
    cell.tlo = tlo->text();
    cell.SSCheck1 = SSCheck1->isChecked();
    cell.fillwithcolor2 = SwatchColor(fillwithcolor2);
    cell.colspawn = colspawn->text();
    cell.rowspawn = rowspawn->text();
    cell.szer = szer->text();
    cell.wys = wys->text();
    cell.polozenie2 = polozenie2->currentIndex();
    cell.polozenie = polozenie->currentIndex();
    return cell;
}

// Setting Tekst emits textChanged, and tekst_Change copies the text into the grid's current cell.
// Callers that load a file therefore make the matching grid cell current first.
void TableWizardDialog::SetCell(const TableWizardCell &cell)
{
    tlo->setText(cell.tlo);
    SetSwatchColor(fillwithcolor2, cell.fillwithcolor2);
    SSCheck1->setChecked(cell.SSCheck1);
    colspawn->setText(cell.colspawn);
    rowspawn->setText(cell.rowspawn);
    Tekst->setText(cell.Tekst);
    szer->setText(cell.szer);
    wys->setText(cell.wys);
    polozenie2->setCurrentIndex(cell.polozenie2);
    polozenie->setCurrentIndex(cell.polozenie);
}

TableWizardColumn TableWizardDialog::Column() const
{
    TableWizardColumn column;
    column.FillCol = FillCol->isChecked();
    column.FillColColor = SwatchColor(FillColColor);
    return column;
}

// ---- loading and saving the groups ----

void TableWizardDialog::LoadGlobal()
{
    try {
        // The shown controls are passed so that a list position the header cannot name leaves that
        // list as it is.
        SetGlobals(GlobalsFromHeader(ReadTableHeader(m_tableFileName), Globals()));
    } catch (const OrvError &) {
        // A header that cannot be read leaves the controls as they are.
    }
}

void TableWizardDialog::SaveGlobal()
{
    // Off while a file or the new form loads, because saving then would write half-filled controls
    // into the file.
    if (!m_saveEnabled)
        return;
    TableHeader header = HeaderFromGlobals(Globals());
    WriteTableHeader(m_tableFileName, header);
}

void TableWizardDialog::LoadCol(int col)
{
    // Marks that the controls are being set by code, which the colour prompts check. If GetColInfo
    // throws, the flag stays false until kolumny_Click restores it.
    m_controlsFilled = false;
    m_curColumn = col;
    // List row 0 is file column 1, hence col + 1; m_curColumn keeps the list row, and SaveCol
    // converts it back the same way.
    const TableWizardColumn column = ColumnFromColumnInfo(GetColInfo(m_tableFileName, static_cast<qint16>(col + 1)));
    {
        // Set by code: the stored record is what is shown, nothing is asked or written.
        const QSignalBlocker blocker(FillCol);
        FillCol->setChecked(column.FillCol);
    }
    SetSwatchColor(FillColColor, column.FillColColor);
    m_controlsFilled = true;
}

void TableWizardDialog::SaveCol(int col)
{
    if (!m_saveEnabled)
        return;
    SaveColInfo(m_tableFileName, static_cast<qint16>(col + 1), ColumnInfoFromColumn(Column()));
}

void TableWizardDialog::LoadCel(int col, int row)
{
    // Before the grid has its size, nothing is loaded and the shown cell does not move.
    if (!m_gridReady)
        return;
    m_curCellCol = col;
    m_curCellRow = row;
    // Row 0 and column 0 are the numbering cells: they become the shown cell but have no record to
    // load, and SaveCel writes nothing for them.
    if (col < 1 || row < 1)
        return;
    m_controlsFilled = false;
    try {
        // A position beyond the file's grid gives no record and leaves the tab untouched;
        // m_controlsFilled is set again even after a read error.
        if (const std::optional<TableCellRecord> record = LoadGridCell(m_tableFileName, col, row))
            SetCell(CellFromRecord(*record, Cell()));
    } catch (const OrvError &) {
        // A record that cannot be read leaves the cell tab as it is.
    }
    m_controlsFilled = true;
}

void TableWizardDialog::SaveCel(int col, int row)
{
    if (!m_saveEnabled || col < 1 || row < 1)
        return;
    // Grid row 1 goes to the column header record and grid row r from 2 on to body row r - 1; a
    // position outside the file writes nothing (false, ignored here).
    SaveGridCell(m_tableFileName, col, row, Cell());
}

// ---- loading the form ----

int TableWizardDialog::NumberedColumnWidth() const
{
    // Half the grid, but no wider than lets every column of the table show side by side beside
    // the numbering column: at half the grid a table of more than one column showed little more
    // than its first. Never narrower than a few characters of a cell's text.
    const int columns = std::max(1, Grid1->Cols() - 1);
    // Example: a grid 600 wide with a 580-pixel viewport, a numbering column of 40 and 3 table
    // columns gives room 540 / 3 = 180. That is below half the grid (300), so each column gets 180
    // unless eight zeros are wider.
    const int room = Grid1->viewport()->width() - Grid1->columnWidth(0);
    const int narrowest = Grid1->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
    return std::max(narrowest, std::min(Grid1->width() / 2, room / columns));
}

void TableWizardDialog::Form_Load()
{
    // Centring is tried, and a failure does not stop loading.
    SkipOnError([&] { CenterForm(this); });
    // All three flags stay false until the form is filled, so the grid rebuild and the loads below
    // neither save into the file nor ask for colours.
    m_saveEnabled = false;
    m_controlsFilled = false;
    m_gridReady = false;
    Grid1->SetRows(2);
    Grid1->SetCols(2);
    // Heights are given in twips, and 500 is used for every body row here and in RebuildGrid.
    Grid1->SetRowHeightTwips(1, 500);
    Grid1->SetColWidth(1, NumberedColumnWidth());

    // 11 with a path reopens an existing nested table file and 12 with a path starts a new one
    // there, as InsertTable_Click sets them; the 0 from mn_tablecreator_Click gives a top-level
    // wizard.
    if (DialogResult == 11 && !DialogValue.isEmpty())
        m_mode = Mode::NestedOpen;
    else if (DialogResult == 12 && !DialogValue.isEmpty())
        m_mode = Mode::NestedNew;
    else
        m_mode = Mode::TopLevel;

    // A nested wizard cannot insert: it only closes, and SaveAndClose hands its file back to the
    // parent's cell.
    if (m_mode != Mode::TopLevel) {
        Command2->hide();
        Command1->setText(QStringLiteral("&Zamknij"));
    }

    // An existing nested file is loaded as it stands: no file is created, and the counts come from
    // its header.
    if (m_mode == Mode::NestedOpen) {
        ShowBusyStatus(OpeningFile);
        m_tableFileName = DialogValue;
        SetCaptionWithPath();
        LoadFile();
        ShowReadyStatus();
        return;
    }

    try {
        // A top-level wizard works on a fresh name from GetNewTableFileName, and a new nested
        // table uses the name its parent chose.
        m_tableFileName = m_mode == Mode::NestedNew ? DialogValue : GetNewTableFileName();
    } catch (const OrvError &error) {
        ShowFailure(error);
    }
    ShowBusyStatus(QStringLiteral("Generowanie pliku roboczego..."));
    // A file that cannot be created is reported, and loading goes on.
    if (!CreateTableFile(m_tableFileName))
        ShowError(QStringLiteral("Nie można utworzyć pliku ") + m_tableFileName);
    // A new table starts as 1 column by 1 row, which is the header row alone.
    kolumn->setText(QStringLiteral("1"));
    wierszy->setText(QStringLiteral("1"));
    RebuildGrid(kolumn, false);
    // Every list shows its empty entry, so no alignment is stored until the user picks one.
    for (QComboBox *list : {Align, valign, polozenie, polozenie2, CAlign, CVAlign})
        list->setCurrentIndex(0);
    // The column tab shows file column 1, and a read failure is skipped.
    SkipOnError([&] { LoadCol(0); });
    kolumny->setCurrentRow(0);
    m_controlsFilled = true;
    m_saveEnabled = true;
    ShowReadyStatus();
}

void TableWizardDialog::LoadFile()
{
    // Saving stays off for the whole load: the grid rebuild moves the current cell, which would
    // otherwise save the stale cell tab into the file being read.
    m_saveEnabled = false;
    m_controlsFilled = false;
    // The header goes first, because RebuildGrid takes its sizes from the count boxes that
    // LoadGlobal fills.
    LoadGlobal();
    // A damaged count is refused here, and the grid keeps the last accepted one.
    RebuildGrid(wierszy, true);
    LoadAllCells();
    // The column tab shows the first column, and the list says so.
    SkipOnError([&] { LoadCol(0); });
    {
        // Blocked so that setting the row does not call kolumny_Click and read the first column a
        // second time.
        const QSignalBlocker blocker(kolumny);
        kolumny->setCurrentRow(0);
    }
    // The first cell of the table is the one shown and current.
    Grid1->SetCurrent(1, 1);
    // LoadAllCells left the last cell of the table shown, so the first cell is loaded unless it is
    // already that cell, as in a 1 by 1 table.
    if (m_curCellCol != 1 || m_curCellRow != 1)
        LoadCel(1, 1);
    m_controlsFilled = true;
    m_saveEnabled = true;
}

void TableWizardDialog::LoadAllCells()
{
    // Each grid cell is made current before it is loaded, so SetCell's text fills that cell of the
    // grid through tekst_Change. Example: a 2 by 3 table loads 1/1, 1/2, 1/3, then 2/1 and on,
    // column by column, with c/r in the status.
    for (int c = 1; c <= m_acceptedColumns; ++c) {
        for (int r = 1; r <= m_acceptedRows; ++r) {
            Grid1->SetCurrent(r, c);
            LoadCel(c, r);
            ShowBusyProgress(OpeningFile + QString::number(c) + QLatin1Char('/') + QString::number(r));
        }
    }
}

void TableWizardDialog::SetCaptionWithPath()
{
    setWindowTitle(TableWizardTitle + QStringLiteral(" [") + m_tableFileName + QLatin1Char(']'));
}

// ---- the grid ----

bool TableWizardDialog::RebuildGrid(QLineEdit *box, bool fromRows)
{
    // The refusal's message and focus move make the other count box lose the focus in turn;
    // the rebuild under way answers for both.
    if (m_rebuilding)
        return true;
    // Restored on every return, so the nested focus-out that a refusal causes finds it set only
    // during this call.
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    // While false, changes of the current cell do nothing and LoadCel loads nothing.
    m_gridReady = false;
    // Each count is taken on its own. A count the file cannot hold is refused: its box shows
    // the last count accepted and the grid keeps to it, so that no cell outside the file's
    // index is ever saved; the other count is taken as it stands (a file read with one damaged
    // count keeps the other).
    const std::optional<int> columns = AcceptedCount(kolumn->text(), TableWizardMaxColumns);
    const std::optional<int> rows = AcceptedCount(wierszy->text(), TableWizardMaxRows);
    if (columns)
        m_acceptedColumns = *columns;
    else
        kolumn->setText(QString::number(m_acceptedColumns));
    if (rows)
        m_acceptedRows = *rows;
    else
        wierszy->setText(QString::number(m_acceptedRows));
    const bool accepted = columns && rows;
    if (!accepted) {
        ShowError(WrongSize);
        // The box to focus is the one whose count failed. Leaving the column box with a good count
        // while the row box holds "0" sends the focus to the row box.
        QLineEdit *refused = (box == kolumn ? !columns : !rows) ? box : (box == kolumn ? wierszy : kolumn);
        if (refused->isVisibleTo(this)) {
            refused->setFocus();
        } else {
            // The box went out of view with another tab, which is still being changed: its
            // tab comes back once that is over.
            QMetaObject::invokeMethod(
                this,
                [this, refused] {
                    SSTab1->setCurrentWidget(refused->parentWidget());
                    refused->setFocus();
                },
                Qt::QueuedConnection);
        }
        if (m_focusTakenByMousePress) {
            // The press that took the focus goes on to the control under the mouse once this
            // returns; the flag lives no longer than that delivery.
            m_pressRefused = true;
            QTimer::singleShot(0, this, [this] { m_pressRefused = false; });
        }
    }

    ShowBusyStatus(fromRows ? QStringLiteral("Zmaina rozmiaru tabeli...") : QStringLiteral("Zmiana rozmiaru tabeli..."));
    // One extra row and column hold the numbering, and grid row 1 is the table's header row.
    Grid1->SetRows(m_acceptedRows + 1);
    Grid1->SetCols(m_acceptedColumns + 1);
    for (int r = 1; r < Grid1->Rows(); ++r) {
        Grid1->SetRowHeightTwips(r, 500);
        // Column 0 of each row shows that row's grid number.
        Grid1->SetText(r, 0, QString::number(r));
    }
    {
        // Refilling the list changes its current row, so it is blocked to stop a column being
        // loaded from a half-built list.
        const QSignalBlocker blocker(kolumny);
        kolumny->clear();
        for (int c = 1; c < Grid1->Cols(); ++c) {
            // The width is computed after SetCols, so the room is divided by the new column count.
            Grid1->SetColWidth(c, NumberedColumnWidth());
            Grid1->SetText(0, c, QString::number(c));
            kolumny->addItem(QString::number(c));
        }
    }
    m_gridReady = true;
    ShowReadyStatus();

    // The shown cell, moved inside the new counts (else the first cell), becomes current, so
    // that typed text goes into the cell the cell tab shows.
    int col = std::min(m_curCellCol, m_acceptedColumns);
    // Example: with cell 5/3 shown and the counts cut to 3 columns and 2 rows, cell 3/2 becomes
    // current. Since it differs, Grid1_RowColChange saves the tab to cell 5/3, which is still
    // inside the file, and then loads 3/2.
    int row = std::min(m_curCellRow, m_acceptedRows);
    if (col < 1 || row < 1) {
        col = 1;
        row = 1;
    }
    Grid1->SetCurrent(row, col);
    if (m_curCellCol != col || m_curCellRow != row)
        Grid1_RowColChange();
    // False only when a count was refused; ReadyToAct then stops the command.
    return accepted;
}

void TableWizardDialog::kolumn_LostFocus() { RebuildGrid(kolumn, false); }

void TableWizardDialog::wierszy_LostFocus() { RebuildGrid(wierszy, true); }

void TableWizardDialog::Grid1_RowColChange()
{
    // Ignored while the grid is resized and while ReturnToShownCell moves back, so neither case
    // saves or loads a cell.
    if (!m_gridReady || m_returningToShownCell)
        return;
    const int col = Grid1->Col();
    const int row = Grid1->Row();
    StatusPanel->setText(QString::number(col) + QLatin1Char('/') + QString::number(row));
    try {
        // The tab still shows the previous cell (m_curCellCol, m_curCellRow), and it is stored
        // before the new cell's record replaces it.
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
        // Loading the new cell would overwrite the edit that could not be stored.
        if (ReturnToShownCell())
            return;
    }
    // LoadCel makes this the shown cell.
    LoadCel(col, row);
    // The grid's text then replaces the record's text in Tekst, so the field matches what the grid
    // shows for that cell.
    Tekst->setText(Grid1->Text(row, col));
    // The button offers editing when the text names a nested table ("@//{...}"), and inserting
    // otherwise.
    InsertTable->setText(NamesNestedTable(Tekst->text()) ? QStringLiteral("Edytuj tabelę") : QStringLiteral("Wstaw tabelę"));
}

bool TableWizardDialog::ReturnToShownCell()
{
    const int col = m_curCellCol;
    const int row = m_curCellRow;
    // A numbering cell, or one beyond the grid, cannot be returned to, so the caller goes on and
    // loads the new cell.
    if (col < 1 || row < 1 || col >= Grid1->Cols() || row >= Grid1->Rows())
        return false;
    {
        // Held only while moving, so the RowColChange this move causes is ignored.
        const QScopedValueRollback<bool> returning(m_returningToShownCell, true);
        Grid1->SetCurrent(row, col);
    }
    StatusPanel->setText(QString::number(col) + QLatin1Char('/') + QString::number(row));
    // A mouse press selects the cell it was made on after the current cell has changed; once
    // the press is over, the shown cell is the selected one again.
    QTimer::singleShot(0, this, [this] {
        if (Grid1->Row() == m_curCellRow && Grid1->Col() == m_curCellCol)
            Grid1->SetCurrent(m_curCellRow, m_curCellCol);
    });
    return true;
}

void TableWizardDialog::Grid1_Click()
{
    // Only the field and the button follow the clicked cell; saving and loading records is left to
    // Grid1_RowColChange.
    const int col = Grid1->Col();
    const int row = Grid1->Row();
    StatusPanel->setText(QString::number(col) + QLatin1Char('/') + QString::number(row));
    Tekst->setText(Grid1->Text(row, col));
    InsertTable->setText(NamesNestedTable(Tekst->text()) ? QStringLiteral("Edytuj tabelę") : QStringLiteral("Wstaw tabelę"));
}

void TableWizardDialog::Grid1_LostFocus()
{
    try {
        // Stores the tab of the shown cell when focus leaves the grid, so an edit is in the file
        // before focus goes elsewhere.
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
    }
}

void TableWizardDialog::Grid1_KeyPress(int, const QString &text)
{
    QString cellText = Grid1->Text(Grid1->Row(), Grid1->Col());
    // Backspace takes the last character off and Enter only starts the editing: neither
    // becomes a character of the cell.
    if (text == QStringLiteral("\b"))
        cellText.chop(1);
    else if (text != QStringLiteral("\r"))
        cellText += text;
    // Example: a cell holding "Ab" and a typed "c" gives "Abc", and Backspace then gives "Ab".
    // Setting Tekst writes the text back into the grid cell, and focus moves to the field with the
    // cursor at the end, so further keys keep typing there.
    Tekst->setText(cellText);
    Tekst->setFocus();
    Tekst->deselect();
    Tekst->setCursorPosition(Tekst->text().size());
}

void TableWizardDialog::tekst_Change()
{
    const int row = Grid1->Row();
    const int col = Grid1->Col();
    // No current cell (-1) or a fixed numbering cell takes no text.
    if (row < 0 || col < 0 || Grid1->IsFixed(row, col))
        return;
    Grid1->SetText(row, col, Tekst->text());
}

// ---- the column tab and the colours ----

void TableWizardDialog::kolumny_Click()
{
    try {
        LoadCol(kolumny->currentRow());
    } catch (const OrvError &error) {
        // LoadCol cleared the flag and threw before setting it again; without this, the colour
        // prompts would stay off.
        m_controlsFilled = true;
        ShowFailure(error);
    }
}

void TableWizardDialog::FillCol_Click()
{
    // Only a user click on a filled tab asks for a colour, and a cancelled prompt (-1) returns
    // before anything is saved.
    if (FillCol->isChecked() && m_controlsFilled) {
        const int color = AskForColor();
        if (color == -1)
            return;
        SetSwatchColor(FillColColor, color);
    }
    // The column record is written at once, unlike the header and the cell. Saving is switched on
    // first, so the click is stored even if saving was off.
    m_saveEnabled = true;
    try {
        SaveCol(m_curColumn);
    } catch (const OrvError &error) {
        ShowFailure(error);
    }
}

void TableWizardDialog::isbackcolor_Click()
{
    // The header colour is only shown here; SaveGlobal stores it when a command runs.
    if (isbackcolor->isChecked() && m_controlsFilled) {
        const int color = AskForColor();
        if (color != -1)
            SetSwatchColor(fillwithcolor, color);
    }
}

void TableWizardDialog::SSCheck1_Click()
{
    // The cell colour is stored with the cell when another cell becomes current or a command runs.
    if (SSCheck1->isChecked() && m_controlsFilled) {
        const int color = AskForColor();
        if (color != -1)
            SetSwatchColor(fillwithcolor2, color);
    }
}

void TableWizardDialog::Toolbar1_ButtonClick()
{
    const QString picture = AskForGraphicFile(QString());
    // The background fields are written as typed: the chosen file's "&" goes in as "&amp;", so
    // that the table names that file.
    if (!picture.isEmpty())
        tlo->setText(AmpersandsAsReferences(DocumentRelativePath(picture)));
}

void TableWizardDialog::Toolbar2_ButtonClick()
{
    // Works as Toolbar1_ButtonClick does, for the whole table's background field.
    const QString picture = AskForGraphicFile(QString());
    if (!picture.isEmpty())
        BackGround->setText(AmpersandsAsReferences(DocumentRelativePath(picture)));
}

// ---- commands ----

bool TableWizardDialog::ReadyToAct()
{
    // A mouse press on a button while a refused count stood never gets here: the press was
    // swallowed (eventFilter). What is left is the box that still has the focus.
    QWidget *focused = focusWidget();
    // Esc and the close box, for example, leave the focus in a count box, so that box's count is
    // taken now; a refused count returns false and the command stops.
    if (focused == kolumn)
        return RebuildGrid(kolumn, false);
    if (focused == wierszy)
        return RebuildGrid(wierszy, true);
    return true;
}

void TableWizardDialog::Command2_Click()
{
    if (!ReadyToAct())
        return;
    // The shown cell and the header are written before closing, and a failed write keeps the
    // wizard open.
    try {
        SaveCel(m_curCellCol, m_curCellRow);
        SaveGlobal();
    } catch (const OrvError &error) {
        ShowFailure(error);
        return;
    }
    // DialogResult 1 with the file path tells mn_tablecreator_Click to insert the table, and
    // m_closing lets a later reject() simply close.
    DialogResult = 1;
    m_inserted = true;
    DialogValue = m_tableFileName;
    m_closing = true;
    done(QDialog::Accepted);
}

void TableWizardDialog::Command1_Click()
{
    if (!ReadyToAct())
        return;
    SaveAndClose();
}

void TableWizardDialog::SaveAndClose()
{
    try {
        SaveCel(m_curCellCol, m_curCellRow);
        SaveGlobal();
    } catch (const OrvError &error) {
        // The file stays on disk as far as it was written; the window closes all the same.
        ShowFailure(error);
    }
    // Closing: a nested wizard always gives its file back to the cell that named it; the
    // top-level one only after "&Wstaw".
    DialogValue = (m_mode != Mode::TopLevel || m_inserted) ? m_tableFileName : QString();
    m_closing = true;
    done(QDialog::Rejected);
}

void TableWizardDialog::reject()
{
    // Esc and the close box act as "&Anuluj" / "&Zamknij" do.
    if (m_closing) {
        // Already closing through a command, so it only closes, without saving again.
        QDialog::reject();
        return;
    }
    if (!ReadyToAct())
        return;
    SaveAndClose();
}

void TableWizardDialog::InsertTable_Click()
{
    if (!ReadyToAct())
        return;
    try {
        // The header and the cell are stored before the nested wizard runs, because it replaces
        // DialogValue.
        SaveGlobal();
        const QString path = NestedTablePath(Tekst->text());
        // A cell without "@//{...}" gets a new table file (12), and one that names a table reopens
        // that file (11); the nested wizard's Form_Load reads these.
        if (path.isEmpty()) {
            DialogValue = GetNewTableFileName();
            DialogResult = 12;
        } else {
            DialogValue = path;
            DialogResult = 11;
        }
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
        return;
    }
    {
        // The nested wizard is destroyed at the end of this block, before its DialogValue is used.
        TableWizardDialog nested(this);
        nested.exec();
    }
    // A nested wizard always leaves its file in DialogValue when it closes (SaveAndClose), so the
    // cell now names that file and is saved.
    Tekst->setText(NestedTableText(DialogValue));
    try {
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
    }
}

void TableWizardDialog::Command3_Click()
{
    if (!ReadyToAct())
        return;
    try {
        SaveCel(m_curCellCol, m_curCellRow);
        SaveGlobal();
    } catch (const OrvError &error) {
        ShowFailure(error);
        return;
    }
    FileRequest request;
    request.title = QStringLiteral("Otwórz");
    request.filter = TableFileFilter;
    // A name without an extension gets ".tbl", and an empty answer is left empty.
    const QString path = WithTableExtension(Prompts().OpenFileName(request));
    if (path.isEmpty())
        return;
    // Only the field changes here; the cell record is written with the next cell change or
    // command.
    if (IsTableFile(path))
        Tekst->setText(NestedTableText(path));
    else
        Prompts().MessageBox(NotATableFile, MsgBox::OkOnly, QStringLiteral("Orvanta"));
}

void TableWizardDialog::Command5_Click()
{
    if (!ReadyToAct())
        return;
    ShowBusyStatus(OpeningFile);
    try {
        // The current file gets its header and cell before another file replaces it.
        SaveGlobal();
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
        ShowReadyStatus();
        return;
    }
    FileRequest request;
    request.title = QStringLiteral("Otwórz");
    request.filter = TableFileFilter;
    const QString path = WithTableExtension(Prompts().OpenFileName(request));
    if (path.isEmpty()) {
        ShowReadyStatus();
        return;
    }
    if (!IsTableFile(path)) {
        Prompts().MessageBox(NotATableFile, MsgBox::OkOnly, QStringLiteral("Orvanta"));
        ShowReadyStatus();
        return;
    }
    // The wizard now works on the chosen file, and the previous one stays as last saved.
    m_tableFileName = path;
    SetCaptionWithPath();
    LoadFile();
    ShowReadyStatus();
}

void TableWizardDialog::Command4_Click()
{
    if (!ReadyToAct())
        return;
    try {
        SaveCel(m_curCellCol, m_curCellRow);
    } catch (const OrvError &error) {
        ShowFailure(error);
        return;
    }
    FileRequest request;
    request.title = QStringLiteral("Zapisz jako");
    request.filter = TableFileFilter;
    request.confirmOverwrite = true;
    const QString path = WithTableExtension(Prompts().SaveFileName(request));
    if (path.isEmpty())
        return;
    // Saving to the file in use copies nothing. Another name receives a byte copy of the working
    // file, which already holds the shown cell.
    if (!IsSameFile(path, m_tableFileName)) {
        // The copy replaces a file of that name whole or not at all: a failed write leaves it
        // as it was, and the wizard on its own file.
        QString reason;
        const std::optional<QByteArray> bytes = ReadFileBytes(m_tableFileName);
        if (!bytes || !WriteFileAtomic(path, *bytes, &reason)) {
            ShowError(QStringLiteral("Nie można skopiować pliku ") + m_tableFileName + QStringLiteral(" do ") + path +
                      (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
            return;
        }
    }
    // The wizard switches files only after the copy succeeds, and the header is then written into
    // the new file, not the old one.
    m_tableFileName = path;
    try {
        SaveGlobal();
    } catch (const OrvError &error) {
        ShowFailure(error);
    }
    SetCaptionWithPath();
}

// ---- focus ----

bool TableWizardDialog::IsCommandButton(const QObject *object) const
{
    // The six buttons whose presses eventFilter can swallow, as installed in BuildForm.
    return object == Command1 || object == Command2 || object == Command3 || object == Command4 || object == Command5 ||
           object == InsertTable;
}

bool TableWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == kolumn || watched == wierszy) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (FocusMovesToAnotherControl(reason)) {
                // Marks, for the length of the rebuild, that a mouse press took the focus;
                // RebuildGrid then sets m_pressRefused so that this press is swallowed if the
                // count is refused.
                const QScopedValueRollback<bool> byMouse(m_focusTakenByMousePress, reason == Qt::MouseFocusReason);
                if (watched == kolumn)
                    kolumn_LostFocus();
                else
                    wierszy_LostFocus();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter presses no button here; it takes the count as leaving the box would.
                if (watched == kolumn)
                    kolumn_LostFocus();
                else
                    wierszy_LostFocus();
                // Consumed, so the dialog never sees this Enter.
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress && m_pressRefused && IsCommandButton(watched)) {
        // This press took the focus from a count box whose count was refused: the button
        // does not go down and does not act.
        m_pressRefused = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the command ----

void mn_tablecreator_Click()
{
    // Cleared so that Form_Load starts a top-level wizard and no earlier path gets inserted.
    DialogResult = 0;
    DialogValue.clear();
    {
        // The wizard is destroyed before the insert, so its window is gone when the table goes in.
        TableWizardDialog wizard;
        wizard.exec();
    }
    // A top-level wizard closed without "&Wstaw" already empties DialogValue, and a result of 0
    // clears it too, so only a file from "&Wstaw" is turned into markup.
    if (DialogResult == 0)
        DialogValue.clear();
    if (!DialogValue.isEmpty())
        InsertTableFile(DialogValue);
}

void InstallTableCreatorCommands(CommandRegistry &commands)
{
    // The menu item "xmn_tablecreator" and command 3 of "tabelewizard" both start the wizard.
    commands.SetMenuHandler(QStringLiteral("xmn_tablecreator"), [](QAction *) { mn_tablecreator_Click(); });
    commands.SetButtonCommand(3, QStringLiteral("tabelewizard"), mn_tablecreator_Click);
}

} // namespace orv
