/*
 * Runs the two-step gallery wizard on a stacked widget. The constructor builds both step frames
 * and the button row, connects each control to its handler and resets the fields through
 * Form_Load. Command2_Click checks the page file and the counts, sizes the grid and moves to step
 * 2; on step 2 it writes the page instead. On step 2, every change of the grid's current cell goes
 * through LoadCel, which stores the fields into the cell remembered in m_curRow and m_curCol (in
 * GalleryCellTable) and then shows the new cell. The browse buttons write a chosen picture
 * straight into the current cell; DoGenerate stores the shown cell last, then builds, writes and
 * opens the page.
 */
#include "generators/GalleryDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/PictureFiles.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "generators/Gallery.h"
#include "generators/LinksListPages.h"
#include "platform/DialogKit.h"
#include "platform/Grid.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "platform/SpinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace orv {

namespace {

// Command2 shows this caption on step 1 and kCreateCaption on the last step.
const QString kNextCaption = QStringLiteral("&Następny >>");
const QString kCreateCaption = QStringLiteral("&Utwórz");
const QString kNoPageFile = QStringLiteral("Podaj plik docelowy (ze ścieżką dostępu) dla tworzonego dokumentu");
const QString kRowLimit = QStringLiteral("Maksymalna ilość wierszy wynosi 100");
const QString kColLimit = QStringLiteral("Maksymalna ilość kolumn wynosi 30");

// A toolbar of one picture button beside a field; its button runs `click`.
QToolBar *OneButtonToolbar(QWidget *parent, const QString &name, const QIcon &icon, const QString &tip)
{
    auto *toolbar = new QToolBar(parent);
    toolbar->setObjectName(name);
    toolbar->setIconSize(QSize(16, 16));
    // The toolbar's only action; the constructor reaches it through actions().constFirst().
    QAction *button = toolbar->addAction(icon, QString());
    button->setToolTip(tip);
    return toolbar;
}

QLabel *Panel(const QString &text, QWidget *buddy, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // The buddy ties the label to the field it describes.
    label->setBuddy(buddy);
    return label;
}

// The number of grid rows (columns) a count gives: its whole part.
int GridCount(const QString &text)
{
    // For example, "3.9" gives 3 grid rows, the same whole rows the page gets from the count.
    return static_cast<int>(std::floor(GalleryCount(text)));
}

} // namespace

GalleryDialog::GalleryDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WWWGallery_Small"));
    setWindowTitle(QStringLiteral("Galeria miniaturek (Kreator)"));
    auto *layout = new QVBoxLayout(this);

    SStep = new QStackedWidget(this);
    SStep->setObjectName(QStringLiteral("SStep"));
    layout->addWidget(SStep);

    // Step 1: the page file, the links and the counts.
    SStep0 = new QGroupBox(QStringLiteral("Krok 1"), SStep);
    SStep0->setObjectName(QStringLiteral("SStep0"));
    auto *step1 = new QVBoxLayout(SStep0);
    AccessPath = new QLineEdit(SStep0);
    AccessPath->setObjectName(QStringLiteral("AccessPath"));
    SSPanel6 = Panel(QStringLiteral("Plik docelowy dokumentu (łącznie ze ścieżką dostępu)"), AccessPath, SStep0,
                     QStringLiteral("SSPanel6"));
    Toolbar3 = OneButtonToolbar(SStep0, QStringLiteral("Toolbar3"), style()->standardIcon(QStyle::SP_DialogSaveButton),
                                QStringLiteral("Zapisz jako"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(AccessPath, 1);
    pathRow->addWidget(Toolbar3);
    step1->addWidget(SSPanel6);
    step1->addLayout(pathRow);
    ISLink = new QCheckBox(QStringLiteral("Miniaturki są odnośnikami do pełnowymiarowych rysunków"), SStep0);
    ISLink->setObjectName(QStringLiteral("ISLink"));
    step1->addWidget(ISLink);
    SSFrame1 = new QGroupBox(SStep0);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *counts = new QGridLayout(SSFrame1);
    SpinButton1 = new SpinButton(QString(), SSFrame1);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    // The field is the spin button's own line edit, so typing and the arrows change one text.
    Rows = SpinButton1->LineEdit();
    Rows->setObjectName(QStringLiteral("Rows"));
    SpinButton2 = new SpinButton(QString(), SSFrame1);
    SpinButton2->setObjectName(QStringLiteral("SpinButton2"));
    Cols = SpinButton2->LineEdit();
    Cols->setObjectName(QStringLiteral("Cols"));
    SSPanel1 = Panel(QStringLiteral("Ilość wierszy z rysunkami"), Rows, SSFrame1, QStringLiteral("SSPanel1"));
    SSPanel2 = Panel(QStringLiteral("Ilość rysunków w wierszu"), Cols, SSFrame1, QStringLiteral("SSPanel2"));
    counts->addWidget(SSPanel1, 0, 0);
    counts->addWidget(SpinButton1, 0, 1);
    counts->addWidget(SSPanel2, 1, 0);
    counts->addWidget(SpinButton2, 1, 1);
    step1->addWidget(SSFrame1);
    step1->addStretch();
    SStep->addWidget(SStep0);

    // Step 2: the grid of cells and the fields of the chosen one.
    SStep1 = new QGroupBox(QStringLiteral("Krok 2"), SStep);
    SStep1->setObjectName(QStringLiteral("SStep1"));
    auto *step2 = new QHBoxLayout(SStep1);
    Table = new Grid(SStep1);
    Table->setObjectName(QStringLiteral("Table"));
    Table->SetFixed(0, 0);
    Table->setMinimumSize(360, 270);
    step2->addWidget(Table, 1);
    auto *fields = new QVBoxLayout;
    MinURL = new QLineEdit(SStep1);
    MinURL->setObjectName(QStringLiteral("MinURL"));
    SSPanel3 = Panel(QStringLiteral("Adres URL miniaturki"), MinURL, SStep1, QStringLiteral("SSPanel3"));
    const QIcon browse = style()->standardIcon(QStyle::SP_DirOpenIcon);
    Toolbar1 = OneButtonToolbar(SStep1, QStringLiteral("Toolbar1"), browse, QStringLiteral("Wybierz rysunek"));
    auto *thumbRow = new QHBoxLayout;
    thumbRow->addWidget(MinURL, 1);
    thumbRow->addWidget(Toolbar1);
    fields->addWidget(SSPanel3);
    fields->addLayout(thumbRow);
    FullSize = new QGroupBox(QStringLiteral("Rysunek pełno-wymiarowy"), SStep1);
    FullSize->setObjectName(QStringLiteral("FullSize"));
    auto *full = new QVBoxLayout(FullSize);
    MaxURL = new QLineEdit(FullSize);
    MaxURL->setObjectName(QStringLiteral("MaxURL"));
    SSPanel4 = Panel(QStringLiteral("Adres URL rysunku"), MaxURL, FullSize, QStringLiteral("SSPanel4"));
    Toolbar2 = OneButtonToolbar(FullSize, QStringLiteral("Toolbar2"), browse, QStringLiteral("Wybierz rysunek"));
    auto *fullRow = new QHBoxLayout;
    fullRow->addWidget(MaxURL, 1);
    fullRow->addWidget(Toolbar2);
    Target = new QComboBox(FullSize);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setEditable(true);
    Target->setInsertPolicy(QComboBox::NoInsert);
    SSPanel5 = Panel(QStringLiteral("Okno docelowe"), Target, FullSize, QStringLiteral("SSPanel5"));
    full->addWidget(SSPanel4);
    full->addLayout(fullRow);
    full->addWidget(SSPanel5);
    full->addWidget(Target);
    fields->addWidget(FullSize);
    fields->addStretch();
    step2->addLayout(fields);
    SStep->addWidget(SStep1);

    // The buttons, a wizard's row with the help button first; none is pressed by Enter, so that
    // Enter in a field never writes the page.
    Command4 = NewHelpButton(this, QStringLiteral("Command4"), HelpContext);
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("<< &Poprzedni"));
    Command2 = NewPlainButton(this, QStringLiteral("Command2"), kNextCaption);
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command4);
    buttons->addStretch();
    for (QPushButton *button : {Command3, Command2, Command1})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Connected before Form_Load runs, so its setChecked(true) also reaches ISLink_Click when the
    // box was unchecked.
    connect(ISLink, &QCheckBox::toggled, this, [this] { ISLink_Click(); });
    connect(SpinButton1, &SpinButton::SpinUp, this, [this] { SpinButton1_SpinUp(); });
    connect(SpinButton1, &SpinButton::SpinDown, this, [this] { SpinButton1_SpinDown(); });
    connect(SpinButton2, &SpinButton::SpinUp, this, [this] { SpinButton2_SpinUp(); });
    connect(SpinButton2, &SpinButton::SpinDown, this, [this] { SpinButton2_SpinDown(); });
    connect(Table, &Grid::RowColChange, this, [this] { Table_RowColChange(); });
    // The thumbnail field only updates the grid marker as it is typed; its text reaches the cell
    // through StoreShownCell.
    connect(MinURL, &QLineEdit::textChanged, this, [this] { MinURL_Change(); });
    // Typing a name and picking one from the list both store it at once.
    connect(Target, &QComboBox::editTextChanged, this, [this] { Target_Change(); });
    connect(Toolbar1->actions().constFirst(), &QAction::triggered, this, [this] { Toolbar1_ButtonClick(); });
    connect(Toolbar2->actions().constFirst(), &QAction::triggered, this, [this] { Toolbar2_ButtonClick(); });
    connect(Toolbar3->actions().constFirst(), &QAction::triggered, this, [this] { Toolbar3_ButtonClick(); });
    // The filter below selects the count's text on entering and checks the count on leaving.
    Rows->installEventFilter(this);
    Cols->installEventFilter(this);

    // Runs after the connections, so the reset of ISLink already follows the signal wiring.
    Form_Load();
}

void GalleryDialog::Form_Load()
{
    // Every opening starts on step 1.
    SStep->setCurrentIndex(0);
    m_currentStep = 1;
    // Emptying the fields is no edit of the cell shown: its kept addresses and target stay.
    const QSignalBlocker blockAccess(AccessPath);
    const QSignalBlocker blockMin(MinURL);
    const QSignalBlocker blockMax(MaxURL);
    const QSignalBlocker blockTarget(Target);
    AccessPath->clear();
    MinURL->clear();
    MaxURL->clear();
    // The usual window names stay on offer; the field itself starts empty.
    Target->clear();
    Target->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
    Target->setCurrentIndex(-1);
    Target->setEditText(QString());
    // The default gallery is 3 rows of 3 pictures.
    Rows->setText(QStringLiteral("3"));
    Cols->setText(QStringLiteral("3"));
    ISLink->setChecked(true);
    FullSize->setEnabled(true);
    // All grid markers then show empty until a thumbnail is set in this opening.
    GalleryCellTable().ClearThumbPaths();
}

bool GalleryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Rows || watched == Cols) {
        if (event->type() == QEvent::FocusIn) {
            // The cast holds because watched is one of the two line edits.
            SelectAllText(static_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::FocusOut
                   && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason())) {
            // The field finishes leaving first (it drops its selection), so that a check that
            // brings it back leaves its text selected.
            watched->event(event);
            if (watched == Rows)
                Rows_LostFocus();
            else
                Cols_LostFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int GalleryDialog::GalleryRow() const
{
    // The grid counts from 0 and the gallery from 1: grid row 0 is gallery row 1.
    return Table->Row() + 1;
}

int GalleryDialog::GalleryCol() const
{
    return Table->Col() + 1;
}

QString GalleryDialog::PagePath() const
{
    const QString path = AccessPath->text();
    // An empty or absolute path is returned as typed; a relative one such as "g.html" is taken
    // inside CurrentFolder().
    if (path.isEmpty() || !QFileInfo(path).isRelative())
        return path;
    return QDir(CurrentFolder()).filePath(path);
}

QPixmap GalleryDialog::Marker(bool hasPicture)
{
    // A reference into the cache, so the first load fills it for later calls; a file that fails to
    // load leaves it null, and the load is tried again on the next call.
    QPixmap &marker = hasPicture ? m_imageMarker : m_emptyMarker;
    if (marker.isNull())
        marker.load(ProgramDir + QStringLiteral("SZABLONY/") + (hasPicture ? QStringLiteral("Image.bmp") : QStringLiteral("Empty.bmp")));
    return marker;
}

void GalleryDialog::Command1_Click()
{
    reject();
}

bool GalleryDialog::CheckCount(QLineEdit *box, int max, const QString &message)
{
    // A count below 1 is raised before the limit test, so only a count above max can fail. For
    // example, Rows "0" becomes "1" and passes, while "150" stays, shows kRowLimit and brings the
    // field back.
    const QString settled = SettleGalleryCount(box->text());
    if (settled != box->text())
        box->setText(settled);
    if (GalleryCount(settled) <= max)
        return true;
    ShowError(message);
    box->setFocus(Qt::OtherFocusReason);
    SelectAllText(box);
    return false;
}

bool GalleryDialog::CheckCounts()
{
    // The && stops at a bad row count, so at most one message shows and only that field gets the
    // focus.
    return CheckCount(Rows, GalleryMaxRows, kRowLimit) && CheckCount(Cols, GalleryMaxCols, kColLimit);
}

void GalleryDialog::Rows_LostFocus()
{
    // The result is dropped: leaving the field only corrects the count or reports it.
    CheckCount(Rows, GalleryMaxRows, kRowLimit);
}

void GalleryDialog::Cols_LostFocus()
{
    CheckCount(Cols, GalleryMaxCols, kColLimit);
}

void GalleryDialog::SpinButton1_SpinUp()
{
    // The arrows check nothing themselves: a typed "150" steps down to 149, and the next press of
    // Command2 still stops at CheckCounts.
    Rows->setText(StepGalleryCountUp(Rows->text(), GalleryMaxRows));
}

void GalleryDialog::SpinButton1_SpinDown()
{
    Rows->setText(StepGalleryCountDown(Rows->text()));
}

void GalleryDialog::SpinButton2_SpinUp()
{
    Cols->setText(StepGalleryCountUp(Cols->text(), GalleryMaxCols));
}

void GalleryDialog::SpinButton2_SpinDown()
{
    Cols->setText(StepGalleryCountDown(Cols->text()));
}

void GalleryDialog::Command2_Click()
{
    // steps is the number of frames, 2. From step 1, next is 2 and the grid is shown; from step 2,
    // next is 3 and the page is written.
    const int next = m_currentStep + 1;
    const int steps = SStep->count();
    // The page file is asked for only when going to step 2, because the field cannot change while
    // step 2 is shown.
    if (AccessPath->text().isEmpty() && next == 2) {
        ShowError(kNoPageFile);
        AccessPath->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The table holds at most 100 rows of 30 pictures: a count beyond them goes no further.
    if (!CheckCounts())
        return;
    if (next > steps) {
        DoGenerate();
        return;
    }
    // Entering the last step turns the button into "&Utwórz".
    if (next == steps)
        Command2->setText(kCreateCaption);
    // The grid gets the whole parts of the counts; for example, "2.5" rows gives 2 grid rows.
    Table->SetRows(GridCount(Rows->text()));
    Table->SetCols(GridCount(Cols->text()));
    Command3->setEnabled(true);
    // Frames are indexed from 0, so step n is frame n - 1.
    SStep->setCurrentIndex(next - 1);
    if (next == 2)
        SkipOnError([this] { LayOutGrid(); });
    Table->SetCurrent(0, 0);
    // m_currentStep is raised only after this call, so LoadCel, still seeing step 1, stores
    // nothing and only shows the first cell.
    LoadCel();
    m_currentStep = next;
}

void GalleryDialog::LayOutGrid()
{
    // The step's frame is shown by now, so the grid has its size: three columns and three rows
    // fill it.
    if (QLayout *own = layout())
        own->activate();
    if (QLayout *frame = SStep1->layout())
        frame->activate();
    // For example, a grid 5400 twips wide gives columns of 5400 / 3 - 2 = 1798 twips.
    const int width = static_cast<int>(RoundHalfEven(Table->WidthTwips() / 3.0 - 2));
    const int height = static_cast<int>(RoundHalfEven(Table->HeightTwips() / 3.0 - 2));
    const GalleryCells &cells = GalleryCellTable();
    for (int j = 0; j < Table->Cols(); ++j) {
        Table->SetColWidthTwips(j, width);
        Table->SetColAlignment(j, Qt::AlignCenter);
    }
    for (int i = 0; i < Table->Rows(); ++i) {
        Table->SetRowHeightTwips(i, height);
        for (int j = 0; j < Table->Cols(); ++j)
            Table->SetPicture(i, j, Marker(!cells.At(i + 1, j + 1).ThumbPath.isEmpty()));
    }
}

void GalleryDialog::Command3_Click()
{
    const int previous = m_currentStep - 1;
    // What the fields show of the current cell is kept, as choosing another cell keeps it.
    if (m_currentStep == 2)
        StoreShownCell();
    if (previous <= 1)
        Command3->setEnabled(false);
    Command2->setText(kNextCaption);
    // On step 1 the button is already disabled; a previous step of 0 changes nothing.
    if (previous >= 1) {
        SStep->setCurrentIndex(previous - 1);
        m_currentStep = previous;
    }
}

void GalleryDialog::ISLink_Click()
{
    // Unchecking only disables the group: the cell keeps its full picture, and the page leaves it
    // out because isLink is false.
    FullSize->setEnabled(ISLink->isChecked());
}

void GalleryDialog::StoreShownCell()
{
    // Uses the cell loaded last rather than the grid's current one, which has already moved when
    // RowColChange arrives.
    GalleryCell &cell = GalleryCellTable().At(m_curRow + 1, m_curCol + 1);
    cell.ThumbPath = MinURL->text();
    cell.FullPath = MaxURL->text();
    cell.TargetName = Target->currentText();
}

void GalleryDialog::LoadCel()
{
    // Coming from step 1, the fields are not those of the remembered cell, and storing them would
    // overwrite its kept full picture and target.
    if (m_currentStep != 1)
        StoreShownCell();
    // Setting Target below fires Target_Change, which writes the loaded name back into this same
    // cell; setting MinURL updates its marker.
    const GalleryCell cell = GalleryCellTable().At(GalleryRow(), GalleryCol());
    MinURL->setText(cell.ThumbPath);
    MaxURL->setText(cell.FullPath);
    Target->setEditText(cell.TargetName);
    // Remembered for the next StoreShownCell, after the fields show this cell.
    m_curCol = Table->Col();
    m_curRow = Table->Row();
}

void GalleryDialog::Table_RowColChange()
{
    LoadCel();
}

void GalleryDialog::MinURL_Change()
{
    // A row or column below 0 means the grid has no current cell, and nothing is marked.
    if (Table->Row() < 0 || Table->Col() < 0)
        return;
    Table->SetPicture(Table->Row(), Table->Col(), Marker(!MinURL->text().isEmpty()));
}

void GalleryDialog::Target_Change()
{
    if (Table->Row() < 0 || Table->Col() < 0)
        return;
    // The target goes into the cell at once, unlike the two address fields, which are stored only
    // by StoreShownCell.
    GalleryCellTable().At(GalleryRow(), GalleryCol()).TargetName = Target->currentText();
}

bool GalleryDialog::PickPicture(QString *relative, PictureInfo *info)
{
    const QString path = AskForGraphicFile2(QString());
    // An empty path means the chooser was cancelled, and both outputs stay untouched.
    if (path.isEmpty())
        return false;
    *info = PictureInfoOf(path);
    // The fields hold addresses as they are written into the page, so a picture's name goes in
    // with its "&" as "&amp;": the page then names that very file.
    *relative = AmpersandsAsReferences(MakeRelativePathFrom(path, AccessPath->text()));
    return true;
}

void GalleryDialog::Toolbar1_ButtonClick()
{
    // The chosen picture goes into the cell first; setting the field afterwards only shows it and
    // updates the marker.
    GalleryCell &cell = GalleryCellTable().At(GalleryRow(), GalleryCol());
    if (!PickPicture(&cell.ThumbPath, &cell.ThumbInfo))
        return;
    MinURL->setText(cell.ThumbPath);
}

void GalleryDialog::Toolbar2_ButtonClick()
{
    GalleryCell &cell = GalleryCellTable().At(GalleryRow(), GalleryCol());
    if (!PickPicture(&cell.FullPath, &cell.FullInfo))
        return;
    MaxURL->setText(cell.FullPath);
}

QString GalleryDialog::PageFileFilter()
{
    const QString filter = QStringLiteral("Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm,*.html,*.shtml|")
        + QStringLiteral("Pliki kanałów inf. (*.CDF)|*.cdf|Plik tekstowy (*.TXT)|*.txt|")
        + QStringLiteral("Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi");
    // The patterns of one entry are written with commas; the file dialogs separate them by ";".
    QStringList parts = filter.split(u'|');
    // Odd parts are the patterns of "description|pattern" pairs: "*.htm,*.html,*.shtml" becomes
    // "*.htm;*.html;*.shtml", while descriptions keep their commas.
    for (qsizetype i = 1; i < parts.size(); i += 2)
        parts[i].replace(u',', u';');
    return parts.join(u'|');
}

void GalleryDialog::Toolbar3_ButtonClick()
{
    FileRequest request;
    request.title = QStringLiteral("Zapisz jako");
    request.filter = PageFileFilter();
    request.confirmOverwrite = true;
    const QString chosen = Prompts().SaveFileName(request);
    if (chosen.isEmpty())
        return;
    // The dialog asked about the name chosen; a name it gets ".html" added to is another file.
    m_confirmedPath = chosen;
    AccessPath->setText(WithPageExtension(chosen));
}

void GalleryDialog::DoGenerate()
{
    // What the fields show of the current cell is what the page gets.
    if (m_currentStep != 1)
        StoreShownCell();
    // Qualified with orv:: so that the free function that builds the page is called and not this
    // member.
    const QString page = orv::DoGenerate(GalleryCellTable(), GalleryCount(Rows->text()), GalleryCount(Cols->text()),
                                         ISLink->isChecked());
    const QString path = PagePath();
    // Compared as typed: after choosing "gal" in the save dialog, the field holds the name with
    // its extension added, which differs, so MayWrite must allow it; a refusal leaves the wizard
    // open.
    if (AccessPath->text() != m_confirmedPath && !MayWrite(path))
        return;
    // WriteGalleryPage has already shown its message, and the wizard stays open.
    if (!WriteGalleryPage(path, page))
        return;
    OpenGalleryPage(path);
    accept();
}

void ShowGalleryWizard()
{
    {
        GalleryDialog dialog(PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
