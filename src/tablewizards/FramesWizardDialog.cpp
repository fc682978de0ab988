/*
 * Runs the frames wizard dialog. Four tabs edit the layout and counts, each frame's size, the
 * attributes of the frame being shown, and the text used where frames are not displayed. Three
 * pictures sketch the set through FramesIO. m_model holds the layout, the frame set being built
 * (CurFrameSet), the counts drawn (PreviewCounts) and the frame whose fields are on screen
 * (CurCol, CurRow). Position fields and picture clicks go through LoadFrame, which stores the
 * fields into the shown frame before showing another. Leaving an attribute field, switching tabs
 * and every button store them as well. Named sets are saved to layout files listed under "Gotowe",
 * and "Wstaw" inserts the generated frameset markup before closing.
 */
#include "tablewizards/FramesWizardDialog.h"

#include "core/Collation.h"
#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "tablewizards/FramesWizardState.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString FramesWizardTitle = QStringLiteral("Kreator ramek");
const QString NotALayout = QStringLiteral("Plik nie zawiera poprawnej definicji ramek.");
const QString NameExists = QStringLiteral("Istnieje już definicja o podanej nazwie !");
const QString NoFramesDesignText = QStringLiteral("Ta przeglądarka nie potrafi wyświetlać ramek. Przepraszamy!\r\n");
// Each picture's size in pixels; with TwipsPerPixel, FramesIO measures it as 3150 by 2250 twips.
constexpr int PictureWidth = 210;
constexpr int PictureHeight = 150;
// The most characters the no-frames text keeps, counted after its line breaks become CR LF.
constexpr int NoFramesLength = 1024;

// The number a field's text begins with, 0 when it begins with none.
double Value(const QLineEdit *field)
{
    return Val(field->text());
}

// A count or an index read from a one-character field, held within 1 to 9 for the model.
int Count(const QLineEdit *field)
{
    const double value = Value(field);
    // Text that does not begin with a number reads as 0 and so counts as 1. A value that compares
    // false with 1 also gives 1.
    if (!(value >= 1))
        return 1;
    // A fraction is truncated, e.g. 2.5 counts as 2.
    return value > MaxStrips ? MaxStrips : static_cast<int>(value);
}

QLineEdit *NewOneCharField(QWidget *parent, const QString &name, const QString &text)
{
    QLineEdit *field = NewSelectingField(parent, name);
    // One character is enough for every count and position; Count lifts a 0 or a non-digit to 1.
    field->setMaxLength(1);
    field->setText(text);
    field->setMaximumWidth(40);
    return field;
}

QLabel *NewLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// The "Wiersz"/"Kolumna" pair of position fields of a page, in a row of their own.
QHBoxLayout *NewPositionRow(QWidget *page, QLineEdit *row, QLineEdit *col, const QString &rowLabel,
                            const QString &colLabel)
{
    auto *position = new QHBoxLayout;
    position->addWidget(NewLabel(page, rowLabel, QStringLiteral("Wiersz")));
    position->addWidget(row);
    position->addWidget(NewLabel(page, colLabel, QStringLiteral("Kolumna")));
    position->addWidget(col);
    position->addStretch();
    return position;
}

// A box with one "Rozmiar" field, which starts as "*".
QGroupBox *NewSizeBox(QWidget *page, const QString &name, const QString &title, const QString &labelName,
                      const QString &fieldName, QLineEdit **field)
{
    auto *box = new QGroupBox(title, page);
    box->setObjectName(name);
    auto *boxRow = new QHBoxLayout(box);
    *field = NewSelectingField(box, fieldName);
    (*field)->setText(QStringLiteral("*"));
    boxRow->addWidget(NewLabel(box, labelName, QStringLiteral("Rozmiar")));
    boxRow->addWidget(*field);
    return box;
}

// A square cut by two lines: horizontal ones for the rows layout, vertical ones for columns.
QPixmap LayoutPicture(bool rows)
{
    QPixmap picture(35, 35);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 34, 34);
    // Lines at 11 and 23 cut the 35-pixel square into three bands.
    for (int at : {11, 23}) {
        if (rows)
            painter.drawLine(0, at, 34, at);
        else
            painter.drawLine(at, 0, at, 34);
    }
    return picture;
}

QToolButton *NewFolderButton(QWidget *parent, const QString &name, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The combo box's entries in the program's sorted order; its text stays.
void SortEntries(QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    SortPolish(entries);
    // Read before clear(), since emptying the list also empties the current text.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    // Index -1 so no entry is chosen; for an editable box, the text typed is then put back.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(text);
}

} // namespace

// ---- the pictures ----

FramePicture::FramePicture(int index, int widthPixels, int heightPixels, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_image(widthPixels, heightPixels, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("FrameView%1").arg(index));
    setFixedSize(widthPixels, heightPixels);
    // Clicking a picture takes the focus, so the field being typed in is left first.
    setFocusPolicy(Qt::ClickFocus);
    m_image.fill(Qt::white);
}

void FramePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void FramePicture::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // The position is passed in twips, the unit FramePartAtPoint works in: a click at pixel 70
    // arrives as 1050.
    emit MouseDown(m_index, event->button(), event->modifiers(), at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
}

// ---- the form ----

FramesWizardDialog::FramesWizardDialog(QWidget *parent)
    : QDialog(parent)
    , m_model(FramesWizard())
{
    // BuildForm must run first, because Form_Load fills the controls it creates.
    BuildForm();
    Form_Load();
}

FramesWizardDialog::~FramesWizardDialog() = default;

void FramesWizardDialog::BuildForm()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorRamek"), FramesWizardTitle);

    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Each picture carries its index, which MouseDown reports. Picture 0 sits on the general tab,
    // and frameview_MouseDown ignores its clicks. Pictures 1 and 2 are also the slots
    // DrawFrameSelection remembers.
    for (int i = 0; i < 3; ++i)
        FrameView[i] = new FramePicture(i, PictureWidth, PictureHeight, this);

    // "Parametry ogólne"
    auto *general = new QWidget(SSTab1);
    auto *generalGrid = new QGridLayout(general);
    SSFrame3 = new QGroupBox(QStringLiteral("Układ"), general);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    auto *layoutGrid = new QGridLayout(SSFrame3);
    const QString layoutNames[2] = {QStringLiteral("Poziomo"), QStringLiteral("Pionowo")};
    for (int i = 0; i < 2; ++i) {
        uklad[i] = new QRadioButton(layoutNames[i], SSFrame3);
        uklad[i]->setObjectName(QStringLiteral("uklad%1").arg(i));
        puklad[i] = new QLabel(SSFrame3);
        puklad[i]->setObjectName(QStringLiteral("puklad%1").arg(i));
        // The first option is the rows layout, so its picture has horizontal lines.
        puklad[i]->setPixmap(LayoutPicture(i == 0));
        puklad[i]->setFixedSize(35, 35);
        // As the option beside it does, the picture takes the focus when it is clicked.
        puklad[i]->setFocusPolicy(Qt::ClickFocus);
        layoutGrid->addWidget(uklad[i], i, 0);
        layoutGrid->addWidget(puklad[i], i, 1);
    }
    uklad[0]->setChecked(true);
    generalGrid->addWidget(SSFrame3, 0, 0);

    auto *counts = new QGridLayout;
    wg = NewLabel(general, QStringLiteral("wg"), QStringLiteral("Ilość wierszy"));
    Rows = NewOneCharField(general, QStringLiteral("Rows"), QStringLiteral("2"));
    counts->addWidget(wg, 0, 0, 1, 4);
    counts->addWidget(Rows, 0, 4, 1, 2);
    Opis = NewLabel(general, QStringLiteral("Opis"), QStringLiteral("Ilość kolumn w wierszach"));
    counts->addWidget(Opis, 1, 0, 1, 6);
    for (int i = 0; i < 9; ++i) {
        ng[i] = NewLabel(general, QStringLiteral("ng%1").arg(i), QStringLiteral("Wiersz ") + QString::number(i + 1));
        Wiersz[i] = NewOneCharField(general, QStringLiteral("Wiersz%1").arg(i), QStringLiteral("1"));
        // Nine fields in a 3 by 3 grid of label and field pairs: field i = 4 goes to grid row 3,
        // columns 2 and 3.
        counts->addWidget(ng[i], 2 + i / 3, (i % 3) * 2);
        counts->addWidget(Wiersz[i], 2 + i / 3, (i % 3) * 2 + 1);
    }
    generalGrid->addLayout(counts, 1, 0);

    SSFrame4 = new QGroupBox(QStringLiteral("Gotowe"), general);
    SSFrame4->setObjectName(QStringLiteral("SSFrame4"));
    auto *readyRow = new QHBoxLayout(SSFrame4);
    ReadyFrame = new QComboBox(SSFrame4);
    ReadyFrame->setObjectName(QStringLiteral("ReadyFrame"));
    ReadyFrame->setMinimumWidth(150);
    Toolbar2 = NewFolderButton(SSFrame4, QStringLiteral("Toolbar2"), QStringLiteral("Odtwórz definicję ramki"));
    readyRow->addWidget(ReadyFrame, 1);
    readyRow->addWidget(Toolbar2);
    generalGrid->addWidget(SSFrame4, 2, 0);
    generalGrid->addWidget(FrameView[0], 0, 1, 3, 1, Qt::AlignTop);
    SSTab1->addTab(general, QStringLiteral("Parametry ogólne"));

    // "Kolumny/Wiersze"
    auto *sizes = new QWidget(SSTab1);
    auto *sizesGrid = new QGridLayout(sizes);
    // row and col here, and row_ and col_ on the attributes tab, are twins: SelectorChanged copies
    // each change to the other one.
    row = NewOneCharField(sizes, QStringLiteral("row"), QStringLiteral("1"));
    col = NewOneCharField(sizes, QStringLiteral("col"), QStringLiteral("1"));
    sizesGrid->addLayout(
        NewPositionRow(sizes, row, col, QStringLiteral("Label12"), QStringLiteral("Label13")), 0, 0);
    SSFrame1 = NewSizeBox(sizes, QStringLiteral("SSFrame1"), QStringLiteral("Parametry wiersza (wysokość)"),
                          QStringLiteral("Label14"), QStringLiteral("wrozm"), &wrozm);
    sizesGrid->addWidget(SSFrame1, 1, 0);
    SSFrame2 = NewSizeBox(sizes, QStringLiteral("SSFrame2"), QStringLiteral("Parametry kolumny (szerokość)"),
                          QStringLiteral("Label15"), QStringLiteral("krozm"), &krozm);
    sizesGrid->addWidget(SSFrame2, 2, 0);
    sizesGrid->addWidget(FrameView[1], 0, 1, 3, 1, Qt::AlignTop);
    SSTab1->addTab(sizes, QStringLiteral("Kolumny/Wiersze"));

    // "Parametry ramek"
    auto *attributes = new QWidget(SSTab1);
    auto *attributesGrid = new QGridLayout(attributes);
    auto *form = new QGridLayout;
    row_ = NewOneCharField(attributes, QStringLiteral("row_"), QStringLiteral("1"));
    col_ = NewOneCharField(attributes, QStringLiteral("col_"), QStringLiteral("1"));
    form->addLayout(
        NewPositionRow(attributes, row_, col_, QStringLiteral("Label16"), QStringLiteral("Label17")), 0, 0, 1, 3);
    src = new QComboBox(attributes);
    src->setObjectName(QStringLiteral("src"));
    src->setEditable(true);
    src->setInsertPolicy(QComboBox::NoInsert);
    Toolbar1 = NewFolderButton(attributes, QStringLiteral("Toolbar1"), QString());
    form->addWidget(NewLabel(attributes, QStringLiteral("Label18"), QStringLiteral("Zawartość")), 1, 0);
    form->addWidget(src, 1, 1);
    form->addWidget(Toolbar1, 1, 2);
    Name_ = NewSelectingField(attributes, QStringLiteral("Name_"));
    form->addWidget(NewLabel(attributes, QStringLiteral("Label19"), QStringLiteral("Etykieta")), 2, 0);
    form->addWidget(Name_, 2, 1);
    marginwidth = NewSelectingField(attributes, QStringLiteral("marginwidth"));
    form->addWidget(NewLabel(attributes, QStringLiteral("Label20"), QStringLiteral("Odstęp poziomy")), 3, 0);
    form->addWidget(marginwidth, 3, 1);
    marginheight = NewSelectingField(attributes, QStringLiteral("marginheight"));
    form->addWidget(NewLabel(attributes, QStringLiteral("Label21"), QStringLiteral("Odstęp pionowy")), 4, 0);
    form->addWidget(marginheight, 4, 1);
    scrolling = new QComboBox(attributes);
    scrolling->setObjectName(QStringLiteral("scrolling"));
    scrolling->addItems({QStringLiteral("Automatyczne"), QStringLiteral("Tak"), QStringLiteral("Nie")});
    form->addWidget(NewLabel(attributes, QStringLiteral("Label22"), QStringLiteral("Przewijanie")), 5, 0);
    form->addWidget(scrolling, 5, 1);
    framespacing = NewSelectingField(attributes, QStringLiteral("framespacing"));
    framespacing->setText(QStringLiteral("0"));
    form->addWidget(NewLabel(attributes, QStringLiteral("Label23"), QStringLiteral("Odstęp między ramkami")), 6, 0);
    form->addWidget(framespacing, 6, 1);
    FrameBorder = new QCheckBox(QStringLiteral("Rozdziel ramki linią"), attributes);
    FrameBorder->setObjectName(QStringLiteral("FrameBorder"));
    form->addWidget(FrameBorder, 7, 0, 1, 3);
    noresize = new QCheckBox(QStringLiteral("Nie zmieniaj rozmiaru ramki"), attributes);
    noresize->setObjectName(QStringLiteral("noresize"));
    form->addWidget(noresize, 8, 0, 1, 3);
    attributesGrid->addLayout(form, 0, 0);
    attributesGrid->addWidget(FrameView[2], 0, 1, Qt::AlignTop);
    SSTab1->addTab(attributes, QStringLiteral("Parametry ramek"));

    // "Jeżeli brak ramek"
    auto *noFramesPage = new QWidget(SSTab1);
    auto *noFramesColumn = new QVBoxLayout(noFramesPage);
    noFramesColumn->addWidget(NewLabel(noFramesPage, QStringLiteral("Label24"), QStringLiteral("Wyświetl tekst zastępczy")));
    noframes = new QPlainTextEdit(noFramesPage);
    noframes->setObjectName(QStringLiteral("noframes"));
    SetNoFramesText(NoFramesDesignText);
    noFramesColumn->addWidget(noframes);
    SSTab1->addTab(noFramesPage, QStringLiteral("Jeżeli brak ramek"));

    layout->addWidget(SSTab1);

    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Zapisz"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"),
                        .space = RowSpace::None});
    layout->addLayout(buttons);

    // The wiring; the design values above raise nothing.
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the option being unchecked as well; only the newly checked one runs
        // uklad_Click.
        connect(uklad[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                uklad_Click(i);
        });
        // A label raises no click signal; eventFilter turns a left-button release on it into
        // puklad_Click.
        puklad[i]->installEventFilter(this);
    }
    // Rows has no change handler: its count is settled only when it is left, through the FocusOut
    // case of eventFilter.
    Rows->installEventFilter(this);
    for (int i = 0; i < 9; ++i) {
        Wiersz[i]->installEventFilter(this);
        // Each strip field is handled on every change, and again on a click or on leaving through
        // eventFilter.
        connect(Wiersz[i], &QLineEdit::textChanged, this, [this, i] { Wiersz_Click(i); });
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(row, &QLineEdit::textChanged, this, [this] { Row_Change(); });
    connect(col, &QLineEdit::textChanged, this, [this] { col_Change(); });
    connect(row_, &QLineEdit::textChanged, this, [this] { row__Change(); });
    connect(col_, &QLineEdit::textChanged, this, [this] { col__Change(); });
    for (QLineEdit *selector : {row, col, row_, col_})
        selector->installEventFilter(this);
    // Both the editable source box and its line edit are watched, because the focus goes to the
    // line edit when the box is typed in.
    for (QWidget *field : std::initializer_list<QWidget *>{src, src->lineEdit(), Name_, marginwidth, marginheight, scrolling,
                                                            framespacing, FrameBorder, noresize, krozm, wrozm})
        field->installEventFilter(this);
    connect(noframes, &QPlainTextEdit::textChanged, this, [this] { noframes_Change(); });
    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });
    connect(Toolbar2, &QToolButton::clicked, this, [this] { Toolbar2_ButtonClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (FramePicture *view : FrameView)
        connect(view, &FramePicture::MouseDown, this, &FramesWizardDialog::frameview_MouseDown);
}

void FramesWizardDialog::Form_Load()
{
    // Each step goes on whatever the one before it met.
    SkipOnError([&] { CenterForm(this); });
    SkipOnError([&] {
        Rows->setText(QStringLiteral("2"));
        // Index 2 is "Nie" in the list added in BuildForm.
        scrolling->setCurrentIndex(2);
        LoadHrefList(src);
        SortEntries(src);
    });
    SkipOnError([&] { SetOpeningFrameSet(m_model); });
    // The fields start afresh and show no frame: the frame shown at the last opening must not
    // take their empty contents when the first frame is picked.
    m_model.CurCol = 0;
    m_model.CurRow = 0;
    SkipOnError([&] {
        ReadyFrame->addItems(FrameLayoutNames());
        // Only a non-empty list gets a first entry chosen; Toolbar2_ButtonClick does nothing for
        // an empty name.
        if (ReadyFrame->count() > 0)
            ReadyFrame->setCurrentIndex(0);
    });
    // Rows gets the focus, its text selected, once the form is shown.
}

void FramesWizardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Rows->setFocus(Qt::OtherFocusReason);
}

// ---- the design and the fields ----

QString FramesWizardDialog::NoFramesText() const
{
    QString text = noframes->toPlainText();
    // The editor holds LF line breaks and the record holds CR LF, so "a\nb" comes back as
    // "a\r\nb", four characters.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void FramesWizardDialog::SetNoFramesText(const QString &text)
{
    QString shown = text;
    // CR LF pairs are replaced first, so a pair becomes one break rather than two; a lone CR then
    // becomes LF too.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    noframes->setPlainText(shown);
}

void FramesWizardDialog::SaveFrame(qint16 colIndex, qint16 rowIndex)
{
    FrameRecordFields fields;
    fields.wrozm = wrozm->text();
    fields.krozm = krozm->text();
    fields.src = src->currentText();
    fields.Name_ = Name_->text();
    fields.marginwidth = marginwidth->text();
    fields.marginheight = marginheight->text();
    fields.scrolling = scrolling->currentIndex();
    fields.noresize = noresize->isChecked();
    fields.FrameBorder = FrameBorder->isChecked();
    fields.framespacing = framespacing->text();
    // The frame's record is replaced whole by what the fields hold, and the set-wide no-frames
    // text is taken along with it.
    m_model.CurFrameSet.Frame(colIndex, rowIndex) = FrameFromFields(fields);
    m_model.CurFrameSet.NoFrames = NoFramesFieldText(NoFramesText());
}

void FramesWizardDialog::LoadFrame(qint16 colIndex, qint16 rowIndex)
{
    // CurCol 0 means no frame is shown, so there is nothing to store; otherwise the shown frame
    // keeps what was typed before the fields change.
    if (m_model.CurCol != 0)
        SaveFrame(m_model.CurCol, m_model.CurRow);
    // When the same frame is asked for, the store above is all that is done and the fields keep
    // their contents.
    if (colIndex == m_model.CurCol && rowIndex == m_model.CurRow)
        return;
    const FrameRecordFields fields = FieldsFromFrame(m_model.CurFrameSet.Frame(colIndex, rowIndex));
    {
        // The fields are being filled from the record: nothing of it is stored back meanwhile.
        const QScopedValueRollback<bool> filling(m_fillingFrame, true);
        wrozm->setText(fields.wrozm);
        krozm->setText(fields.krozm);
        src->setEditText(fields.src);
        Name_->setText(fields.Name_);
        marginwidth->setText(fields.marginwidth);
        marginheight->setText(fields.marginheight);
        framespacing->setText(fields.framespacing);
        scrolling->setCurrentIndex(fields.scrolling);
        noresize->setChecked(fields.noresize);
        FrameBorder->setChecked(fields.FrameBorder);
        SetNoFramesText(TrimFixed(m_model.CurFrameSet.NoFrames));
    }
    // Set only after the fields hold the new frame, so CurCol and CurRow always name the frame the
    // fields show.
    m_model.CurCol = colIndex;
    m_model.CurRow = rowIndex;
}

bool FramesWizardDialog::SaveFrameSet(const QString &path)
{
    ShowBusyStatus(QStringLiteral("Zapisywanie definicji ramki..."));
    QString error;
    const bool saved = SaveFrameLayoutFile(path, m_model.LayoutKind, m_model.CurFrameSet, &error);
    ShowReadyStatus(QString());
    if (!saved)
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !\n") + error);
    return saved;
}

bool FramesWizardDialog::LoadFrameSet(const QString &path)
{
    ShowBusyStatus(QStringLiteral("Odtwarzanie definicji ramki..."));
    quint8 layout = 0;
    FrameSetRecord set;
    QString error;
    // The file is checked whole before anything of the design changes.
    switch (LoadFrameLayoutFile(path, layout, set, &error)) {
    case FrameLayoutLoad::Loaded:
        break;
    case FrameLayoutLoad::Invalid:
        ShowReadyStatus(QString());
        ShowError(NotALayout);
        return false;
    case FrameLayoutLoad::Unreadable:
        ShowReadyStatus(QString());
        ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !\n") + error);
        return false;
    }

    // While ChangeByUser is false, uklad_Click returns at once and TakeFrameCounts leaves
    // StripFrames alone. The setText calls below then cannot overwrite the counts just read. The
    // guard sets it back on every return from here.
    ChangeByUser = false;
    const auto byUser = qScopeGuard([] { ChangeByUser = true; });
    m_model.LayoutKind = layout;
    m_model.CurFrameSet = set;

    // Any layout but RowsLayout chooses the columns option.
    const int option = layout == RowsLayout ? 0 : 1;
    // The toggle this raises is ignored while ChangeByUser is false, so the captions are set here
    // directly.
    uklad[option]->setChecked(true);
    if (option == 0)
        SetHorizontal();
    else
        SetVertical();

    // The file's counts are shown as read; Count then clamps them for the model without rewriting
    // the fields.
    Rows->setText(NumToStr(set.StripCount));
    for (int i = 0; i < 9; ++i)
        Wiersz[i]->setText(NumToStr(set.StripFrames[i]));

    const int strips = Count(Rows);
    m_model.PreviewCounts[0] = static_cast<quint8>(strips);
    // Only the first `strips` counts are copied; the rest of PreviewCounts keeps its earlier
    // values.
    for (int i = 0; i < strips; ++i)
        m_model.PreviewCounts[i + 1] = static_cast<quint8>(Count(Wiersz[i]));
    m_model.CurFrameSet.StripCount = static_cast<quint8>(strips);
    // The strips' fields follow the count just read, as leaving Rows makes them.
    for (int i = 0; i < 9; ++i)
        Wiersz[i]->setEnabled(i < strips);

    // The position fields name the frame about to be shown, so that what is typed into the
    // attribute fields is stored with it.
    m_model.SelectionGuard = 2;
    // With the guard at 2, each setText returns from SelectorChanged at once, so no clamping or
    // frame loading runs for these four changes.
    for (QLineEdit *selector : {row, col, row_, col_})
        selector->setText(QStringLiteral("1"));
    m_model.SelectionGuard = 0;

    // Zeroing stops LoadFrame from storing the old fields into the set just loaded. It also makes
    // frame (1, 1) differ from the current one, so it is always shown.
    m_model.CurRow = 0;
    m_model.CurCol = 0;
    LoadFrame(1, 1);
    // The pictures are redrawn from the new counts and layout; this erases highlights, and
    // DrawFrameSelection later restores the remembered cells.
    CreateViews();
    ShowReadyStatus(QString());
    return true;
}

// ---- the layouts, the counts and the pictures ----

void FramesWizardDialog::SetHorizontal()
{
    wg->setText(QStringLiteral("Ilość wierszy"));
    Opis->setText(QStringLiteral("Ilość kolumn w wierszach"));
    for (int i = 0; i < 9; ++i)
        ng[i]->setText(QStringLiteral("Wiersz ") + QString::number(i + 1));
}

void FramesWizardDialog::SetVertical()
{
    wg->setText(QStringLiteral("Ilość kolumn"));
    Opis->setText(QStringLiteral("Ilość wierszy w kolumnach"));
    for (int i = 0; i < 9; ++i)
        ng[i]->setText(QStringLiteral("Kolumna ") + QString::number(i + 1));
}

void FramesWizardDialog::CreateViews()
{
    for (FramePicture *view : FrameView) {
        DrawFrameView(view->Image(), m_model.PreviewCounts, m_model.LayoutKind);
        view->update();
    }
}

void FramesWizardDialog::uklad_Click(int index)
{
    // Returns while LoadFrameSet sets the option, which handles the captions and pictures itself.
    if (!ChangeByUser)
        return;
    // The count typed in Rows is settled first, so the redraw under the new layout uses it even
    // though Rows was not left.
    CommitStripCount();
    UseLayout(index);
}

void FramesWizardDialog::puklad_Click(int index)
{
    // Selecting the option raises its own click handling when it changes.
    uklad[index]->setChecked(true);
    // Runs even when the option was already chosen and no toggle fires, so a click on its picture
    // still redraws.
    UseLayout(index);
}

void FramesWizardDialog::UseLayout(int index)
{
    m_model.LayoutKind = index == 0 ? RowsLayout : ColumnsLayout;
    if (index == 0)
        SetHorizontal();
    else
        SetVertical();
    CreateViews();
}

void FramesWizardDialog::CommitStripCount()
{
    const double value = Value(Rows);
    // Example: empty text or "0" reads below 1 and becomes "1"; a value above MaxStrips becomes
    // MaxStrips.
    if (value < 1)
        Rows->setText(QStringLiteral("1"));
    else if (value > MaxStrips)
        Rows->setText(QString::number(MaxStrips));
    const int strips = Count(Rows);
    // Only the fields of existing strips stay editable: with 3 strips, Wiersz[0] to Wiersz[2].
    for (int i = 0; i < 9; ++i)
        Wiersz[i]->setEnabled(i < strips);
    m_model.PreviewCounts[0] = static_cast<quint8>(strips);
    for (int i = 0; i < strips; ++i)
        m_model.PreviewCounts[i + 1] = static_cast<quint8>(Count(Wiersz[i]));
    m_model.CurFrameSet.StripCount = static_cast<quint8>(strips);
}

void FramesWizardDialog::Rows_LostFocus()
{
    CommitStripCount();
    CreateViews();
}

void FramesWizardDialog::Wiersz_Click(int index)
{
    QLineEdit *field = Wiersz[index];
    // Each correction is a change of the field and runs all of this once more, nested; the
    // run that made it then goes on.
    if (field->text().size() > 1)
        field->setText(field->text().left(1));
    const double value = Value(field);
    // Example: typing "0" gives "1"; the new text raises this handler again, nested, and it
    // passes.
    if (value < 1)
        field->setText(QStringLiteral("1"));
    else if (value > MaxFramesInStrip)
        field->setText(QString::number(MaxFramesInStrip));
    TakeFrameCounts();
}

void FramesWizardDialog::TakeFrameCounts()
{
    // Rows was settled when it was left; a count still being typed there counts within 1 to 9.
    m_model.PreviewCounts[0] = static_cast<quint8>(Count(Rows));
    for (int i = 0; i < 9; ++i) {
        const auto frames = static_cast<quint8>(Count(Wiersz[i]));
        m_model.PreviewCounts[i + 1] = frames;
        // Only a user's change reaches the frame set; while a file is loading, the counts it
        // brought stay as read.
        if (ChangeByUser)
            m_model.CurFrameSet.StripFrames[i] = frames;
    }
    CreateViews();
}

void FramesWizardDialog::SSTab1_Click()
{
    // The field being typed in is taken as left before the counts are read, so a Rows count typed
    // but not yet left is settled and the pictures match it.
    CommitFocusedField();
    TakeFrameCounts();
}

// ---- the position fields ----

void FramesWizardDialog::SelectorChanged(QLineEdit *changed, QLineEdit *twin, bool strip, QLineEdit *colField,
                                         QLineEdit *rowField)
{
    // The setText calls below raise textChanged on this field and its twin; the guard makes those
    // nested calls return at once.
    if (m_model.SelectionGuard == 2)
        return;
    m_model.SelectionGuard = 2;
    const auto guard = qScopeGuard([this] { m_model.SelectionGuard = 0; });
    if (Value(changed) < 1)
        changed->setText(QStringLiteral("1"));
    // A count not taken yet bounds the field at 1, never at 0.
    const int bound = std::max(1, static_cast<int>(strip ? m_model.PreviewCounts[0] : m_model.PreviewCounts[Count(rowField)]));
    if (Value(changed) > bound)
        changed->setText(QString::number(bound));
    // The twin on the other tab always shows the same number.
    twin->setText(changed->text());
    // Another strip may have fewer frames: the frame number follows, so the fields never name a
    // frame the markup does not write.
    if (strip) {
        const int frames = std::max(1, static_cast<int>(m_model.PreviewCounts[Count(rowField)]));
        if (Value(colField) > frames) {
            // Example: frame 3 of strip 1 is shown and the strip becomes 2, which has 1 frame;
            // both frame fields drop to 1.
            col->setText(QString::number(frames));
            col_->setText(QString::number(frames));
        }
    }
    // Count keeps both numbers within 1 to 9. LoadFrame stores the fields into the shown frame,
    // then shows the one named here.
    LoadFrame(static_cast<qint16>(Count(colField)), static_cast<qint16>(Count(rowField)));
}

// row and row_ are strip fields and col and col_ frame fields; each pair reads the frame to load
// from the fields on its own tab.
void FramesWizardDialog::Row_Change() { SelectorChanged(row, row_, true, col, row); }
void FramesWizardDialog::col_Change() { SelectorChanged(col, col_, false, col, row); }
void FramesWizardDialog::row__Change() { SelectorChanged(row_, row, true, col_, row_); }
void FramesWizardDialog::col__Change() { SelectorChanged(col_, col, false, col_, row_); }

void FramesWizardDialog::DrawMarker()
{
    // The position fields hold a strip and a frame; CellOfFrame turns them into the picture cell
    // for the current layout.
    const FramePos cell = CellOfFrame(FrameIndex{Count(col), Count(row)}, m_model.LayoutKind);
    // Only pictures 1 and 2 are highlighted; picture 0 never shows a selection.
    for (int index : {1, 2}) {
        DrawFrameSelection(FrameView[index]->Image(), m_model.PreviewCounts, cell, index, m_model.LayoutKind);
        FrameView[index]->update();
    }
}

void FramesWizardDialog::row_Click()
{
    // The change handling runs once more: it stores the fields into the shown frame, or shows the
    // frame when none is shown yet. Then both pictures highlight it.
    Row_Change();
    DrawMarker();
}

void FramesWizardDialog::col_Click()
{
    col_Change();
    DrawMarker();
}

// The attributes tab's position fields only highlight, without running the change handling again.
void FramesWizardDialog::row__Click() { DrawMarker(); }
void FramesWizardDialog::col__Click() { DrawMarker(); }

void FramesWizardDialog::frameview_MouseDown(int index, Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    // Clicks on picture 0 select nothing.
    if (index == 0)
        return;
    FramePicture *view = FrameView[index];
    const FramePos cell = FramePartAtPoint(view->ScaleWidth(), view->ScaleHeight(), m_model.PreviewCounts, x, y,
                                           m_model.LayoutKind);
    // Row 0 comes back only for a layout FramesIO does not know.
    if (cell.Row == 0)
        return;
    const FrameIndex frame = FrameAtCell(cell, m_model.LayoutKind);
    // The guard keeps the four setText calls from running SelectorChanged. The clicked cell
    // already lies within the drawn counts, so no clamping is needed.
    m_model.SelectionGuard = 2;
    const auto guard = qScopeGuard([this] { m_model.SelectionGuard = 0; });
    col->setText(QString::number(frame.Frame));
    col_->setText(QString::number(frame.Frame));
    row->setText(QString::number(frame.Strip));
    row_->setText(QString::number(frame.Strip));
    // Stores the fields into the shown frame, then shows the clicked one.
    LoadFrame(static_cast<qint16>(Count(col_)), static_cast<qint16>(Count(row_)));
    // Only the clicked picture gets the highlight here; the other one changes at its next
    // DrawMarker.
    DrawFrameSelection(view->Image(), m_model.PreviewCounts, cell, index, m_model.LayoutKind);
    view->update();
}

// ---- storing the shown frame ----

void FramesWizardDialog::StoreSelectedFrame()
{
    // col and row are kept equal to col_ and row_ by SelectorChanged, so either pair names the
    // shown frame.
    SaveFrame(static_cast<qint16>(Count(col)), static_cast<qint16>(Count(row)));
}

void FramesWizardDialog::noframes_Change()
{
    // The text is being filled from a record by LoadFrame and must not be stored back into the
    // frame being replaced.
    if (m_fillingFrame)
        return;
    const QString text = NoFramesText();
    // The length counts CR LF: 1000 characters with 30 line breaks is 1030, which is over 1024.
    if (text.size() > NoFramesLength) {
        // The field holds no more than its record does; a cut never splits a line break.
        QString kept = text.left(NoFramesLength);
        if (kept.endsWith(QLatin1Char('\r')))
            kept.chop(1);
        // Setting the shorter text raises this handler again, nested; that run passes the length
        // check and stores the frame.
        SetNoFramesText(kept);
        noframes->moveCursor(QTextCursor::End);
        return;
    }
    StoreSelectedFrame();
}

bool FramesWizardDialog::IsAttributeField(QObject *field) const
{
    // The same controls are given the event filter in BuildForm, so leaving any of them stores the
    // shown frame.
    return field == src || field == src->lineEdit() || field == Name_ || field == marginwidth ||
           field == marginheight || field == scrolling || field == framespacing || field == FrameBorder ||
           field == noresize || field == krozm || field == wrozm;
}

void FramesWizardDialog::FieldLeft(QObject *field)
{
    if (field == Rows) {
        Rows_LostFocus();
        return;
    }
    for (int i = 0; i < 9; ++i) {
        if (field == Wiersz[i]) {
            Wiersz_Click(i);
            return;
        }
    }
    // Any other control left, such as the position fields or the pictures, stores nothing.
    if (IsAttributeField(field))
        StoreSelectedFrame();
}

void FramesWizardDialog::CommitFocusedField()
{
    // The focused control is treated as left, so what it holds is taken before the action that
    // follows.
    if (QWidget *focused = focusWidget())
        FieldLeft(focused);
}

// ---- toolbars and buttons ----

void FramesWizardDialog::Toolbar1_ButtonClick()
{
    CommitFocusedField();
    const QString link = AskForHtmlLink();
    // A cancelled choice leaves the source as it was. A chosen page is stored at once: the
    // focus is seldom in the source box, so no leaving of it would store it later.
    if (!link.isEmpty()) {
        // The source is written as typed: the chosen file's "&" goes in as "&amp;", so that
        // the frame names that file.
        src->setEditText(AmpersandsAsReferences(link));
        StoreSelectedFrame();
    }
}

void FramesWizardDialog::Toolbar2_ButtonClick()
{
    CommitFocusedField();
    const QString name = ReadyFrame->currentText();
    if (name.isEmpty())
        return;
    // LoadFrameSet reports its own failures and changes nothing of the design on them.
    LoadFrameSet(FrameLayoutPath(name));
}

void FramesWizardDialog::AddReadyName(const QString &name)
{
    const int chosen = ReadyFrame->currentIndex();
    const int at = AddSorted(ReadyFrame, name);
    // Adding to the list chooses nothing.
    ReadyFrame->setCurrentIndex(chosen < 0 ? -1 : (chosen >= at ? chosen + 1 : chosen));
}

void FramesWizardDialog::Command3_Click()
{
    CommitFocusedField();
    const std::optional<QString> answer =
        Prompts().InputBox(QStringLiteral("Podaj nazwę dla definicji ramek"), FramesWizardTitle, QString());
    // A cancelled or empty answer saves nothing.
    if (!answer || answer->isEmpty())
        return;
    const QString name = *answer;
    if (!CheckNameAllowed(name))
        return;
    const QString path = FrameLayoutPath(name);
    // An existing name is refused, never overwritten.
    if (QFileInfo::exists(path)) {
        ShowError(NameExists);
        return;
    }
    // The name is listed only after the file was written.
    if (SaveFrameSet(path))
        AddReadyName(name);
}

void FramesWizardDialog::Command2_Click()
{
    CommitFocusedField();
    // When no markup is produced, nothing is inserted, but the dialog still closes.
    if (const std::optional<QString> markup = FramesetMarkup(m_model.LayoutKind, m_model.CurFrameSet, NoFramesText()))
        InsertTagAsOneStep(*markup, QString());
    accept();
}

void FramesWizardDialog::reject()
{
    // Cancelling still takes the field being edited, so the design kept for the rest of the run
    // holds what was typed.
    CommitFocusedField();
    QDialog::reject();
}

// ---- events of the fields ----

bool FramesWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *field = qobject_cast<QLineEdit *>(watched);
        // qobject_cast yields null for a control that is not a line edit; null matches neither
        // Rows nor any Wiersz field.
        const bool replacing = field == Rows || std::find(Wiersz.begin(), Wiersz.end(), field) != Wiersz.end();
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl, Alt or Meta go on to the field, so shortcuts still work.
        if (replacing && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Every character typed replaces the one the field holds.
            if (key->key() == Qt::Key_Backspace) {
                // Backspace empties the field; for a strip field the change handler then puts back
                // "1".
                field->setText(QString());
                return true;
            }
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint()) {
                // Example: with "2" in the field, typing "5" gives "5" without selecting first.
                // The key is consumed here, so the field never sees it.
                field->setText(typed.left(1));
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only a left-button release over the control counts as a click; a press dragged off and
        // released outside does nothing.
        if (mouse->button() != Qt::LeftButton || !widget || !widget->rect().contains(mouse->position().toPoint()))
            break;
        if (watched == puklad[0] || watched == puklad[1])
            puklad_Click(watched == puklad[0] ? 0 : 1);
        else if (watched == row)
            row_Click();
        else if (watched == col)
            col_Click();
        else if (watched == row_)
            row__Click();
        else if (watched == col_)
            col__Click();
        else
            for (int i = 0; i < 9; ++i)
                if (watched == Wiersz[i])
                    Wiersz_Click(i);
        break;
    }
    case QEvent::FocusOut:
        // Another window or a pop-up taking the focus does not leave the field.
        if (isVisible() && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()))
            FieldLeft(watched);
        break;
    default:
        break;
    }
    // Every event but the consumed keys goes on to the control.
    return QDialog::eventFilter(watched, event);
}

// ---- the command ----

namespace {

DefaultInstance<FramesWizardDialog> FramesWizardInstance;

} // namespace

void mn_frameswizard_Click()
{
    // Runs modally; the handlers above store the design while it is open.
    FramesWizardInstance.Get().exec();
    // The design stays for the rest of the run; the controls start afresh at the next opening.
    FramesWizardInstance.Unload();
    ReturnToEditor();
}

void InstallFramesWizardCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_frameswizard"), [](QAction *) { mn_frameswizard_Click(); });
    commands.SetButtonCommand(4, QStringLiteral("wizard"), mn_frameswizard_Click);
}

} // namespace orv
