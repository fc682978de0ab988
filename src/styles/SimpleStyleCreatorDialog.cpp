/*
 * Builds the simple style creator's window: an editable list of saved style names, three frames of
 * fields, a preview label (tester) and a row of buttons. Fields() reads the widgets into
 * SimpleStyleFields and SetFields writes them back. Save and insert turn the fields into a
 * StyleOld record; open applies a read record onto the current fields. Each list's index change
 * and the size text update m_preview and repaint tester through ShowPreview, and the colour
 * buttons update both the stored colour numbers and the preview. The constructor fills the lists
 * and connects the handlers before it selects the first items, so that selection builds the
 * preview.
 */
#include "styles/SimpleStyleCreatorDialog.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/FileFaults.h"
#include "core/IniFile.h"
#include "core/ListFiles.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "styles/SavedStyleNamesPort.h"
#include "styles/StyleCommands.h"
#include "styles/StyleCss.h"
#include "styles/StyleInsertion.h"
#include "tags/TagDialogParts.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString ProgramTitle = QStringLiteral("Orvanta");

// A non-editable combo filled with items. Qt makes the first added item current, which is why the
// constructor later resets these lists to -1 before selecting 0 again.
QComboBox *PickList(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

// A frame of fields: each row a label and its field, and a unit box beside a length.
QFrame *FieldFrame(QWidget *parent, QGridLayout *&grid)
{
    // The grid is an out-parameter, so the caller adds rows straight into the frame's own layout.
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    grid = new QGridLayout(frame);
    return frame;
}

void AddRow(QGridLayout *grid, const QString &label, QWidget *field, QWidget *unit = nullptr)
{
    // Each call appends a row below the ones already there; the caption is parented to the field's
    // parent widget so that the dialog owns it.
    const int row = grid->rowCount();
    auto *caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (unit)
        grid->addWidget(unit, row, 2);
}

// Sets a list's choice; its selection handler runs when the choice changes.
void Choose(QComboBox *list, int item)
{
    // -1 is accepted and clears the choice; any other index out of range, such as 4 on a two-item
    // list, is ignored and the choice stays.
    if (item >= -1 && item < list->count())
        list->setCurrentIndex(item);
}

void ReportUnreadable(const QString &path, const QString &reason)
{
    ShowError(QStringLiteral("Nie można odczytać pliku ") + path + QStringLiteral(" !") + NL + reason);
}

void ReportUnwritable(const QString &path, const QString &reason)
{
    ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + reason);
}

// Deletes a style file; false with the reason when it is there and cannot be deleted, true when
// it is gone. *existed tells whether there was a file to delete.
bool DeleteStyleFile(const QString &path, bool *existed, QString *reason)
{
    // A broken symlink counts as existing, because exists() follows the link while isSymLink()
    // does not. FileRefusal is checked first, so a refused path is never touched. A directory with
    // the style's name fails with "To nie jest plik." instead of being removed.
    const QFileInfo info(path);
    *existed = info.exists() || info.isSymLink();
    if (!*existed)
        return true;
    if (const std::optional<QString> refusal = FileRefusal(FileUse::Write, path)) {
        *reason = *refusal;
        return false;
    }
    QFile file(path);
    if (!info.isFile() || !file.remove()) {
        *reason = info.isFile() ? file.errorString() : QStringLiteral("To nie jest plik.");
        return false;
    }
    return true;
}

} // namespace

SimpleStyleCreatorDialog::SimpleStyleCreatorDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("StylesCreator"), QStringLiteral("Style"));

    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("name_"));
    // Editable with NoInsert: a typed name does not join the list; only a successful save adds it,
    // through AddName.
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(name_);

    auto *page = new QHBoxLayout;
    layout->addLayout(page);

    QGridLayout *fontGrid = nullptr;
    page->addWidget(FieldFrame(this, fontGrid));
    czcionki = new QComboBox(this);
    czcionki->setObjectName(QStringLiteral("czcionki"));
    szerokosc = PickList(this, QStringLiteral("szerokosc"), SimpleStyleWeightItems());
    styl = PickList(this, QStringLiteral("styl"), SimpleStyleItalicItems());
    rozmiar = NewSelectingField(this, QStringLiteral("rozmiar"));
    wysokoscwiersza = NewSelectingField(this, QStringLiteral("wysokoscwiersza"));
    // rozmiar_[0] to rozmiar_[4] are placed beside the size, line height, indent, left margin and
    // right margin in that order, which must match the order of units[] in SimpleStyleFields.
    for (int index = 0; index < SimpleStyleUnitBoxes; ++index)
        rozmiar_[index] = PickList(this, QStringLiteral("rozmiar__%1").arg(index), SimpleStyleUnitItems());
    wyglad = PickList(this, QStringLiteral("wyglad"), SimpleStyleDecorationItems());
    AddRow(fontGrid, QStringLiteral("Czcionka"), czcionki);
    AddRow(fontGrid, QStringLiteral("Szerokość"), szerokosc);
    AddRow(fontGrid, QStringLiteral("Styl"), styl);
    AddRow(fontGrid, QStringLiteral("Rozmiar"), rozmiar, rozmiar_[0]);
    AddRow(fontGrid, QStringLiteral("Wysokość wiersza"), wysokoscwiersza, rozmiar_[1]);
    AddRow(fontGrid, QStringLiteral("Dekoracja"), wyglad);

    QGridLayout *textGrid = nullptr;
    page->addWidget(FieldFrame(this, textGrid));
    polozenie = PickList(this, QStringLiteral("polozenie"), SimpleStyleAlignmentItems());
    wciecie = NewSelectingField(this, QStringLiteral("wciecie"));
    lewymarg = NewSelectingField(this, QStringLiteral("lewymarg"));
    prawymargines = NewSelectingField(this, QStringLiteral("prawymargines"));
    AddRow(textGrid, QStringLiteral("Położenie"), polozenie);
    AddRow(textGrid, QStringLiteral("Wcięcie"), wciecie, rozmiar_[2]);
    AddRow(textGrid, QStringLiteral("Lewy margines"), lewymarg, rozmiar_[3]);
    AddRow(textGrid, QStringLiteral("Prawy margines"), prawymargines, rozmiar_[4]);

    QGridLayout *colourGrid = nullptr;
    page->addWidget(FieldFrame(this, colourGrid));
    kolor = new QLabel(this);
    kolor->setObjectName(QStringLiteral("kolor"));
    kolor->setMinimumSize(32, 16);
    Command4 = new QPushButton(QStringLiteral("&Zmień"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    kolortla = new QLabel(this);
    kolortla->setObjectName(QStringLiteral("kolortla"));
    kolortla->setMinimumSize(32, 16);
    Command5 = new QPushButton(QStringLiteral("&Zmień"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    BackGround = NewSelectingField(this, QStringLiteral("BackGround"));
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The toolbar's only action opens the picture chooser through actionTriggered; it has an icon
    // but no text.
    Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    AddRow(colourGrid, QStringLiteral("Kolor"), kolor, Command4);
    AddRow(colourGrid, QStringLiteral("Kolor tła"), kolortla, Command5);
    AddRow(colourGrid, QStringLiteral("Rysunek"), BackGround, Toolbar1);

    tester = new QLabel(SimpleStylePreviewCaption(), this);
    tester->setObjectName(QStringLiteral("tester"));
    tester->setFrameShape(QFrame::Panel);
    tester->setFrameShadow(QFrame::Sunken);
    tester->setMinimumHeight(60);
    tester->setAutoFillBackground(true);
    layout->addWidget(tester);
    // The panel's own look, which the choices change from.
    m_preview.family = tester->font().family();

    auto *buttons = new QHBoxLayout;
    // Each call creates the button into the referenced member and appends it to the row, so the
    // row follows the call order.
    const auto button = [&](QPushButton *&target, const char *name, const QString &caption) {
        target = NewPlainButton(this, QString::fromLatin1(name), caption);
        buttons->addWidget(target);
    };
    button(Command1, "Command1", QStringLiteral("&Zapisz"));
    button(Command2, "Command2", QStringLiteral("&Otwórz"));
    button(Command3, "Command3", QStringLiteral("&Usuń"));
    button(Command6, "Command6", QStringLiteral("&Wyczyść"));
    // Command8 inserts and Command7 cancels; with EnterPresses::Nothing, pressing Enter in a field
    // does not insert.
    AddOkCancelButtons(this, buttons, Command8, Command7,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Wstaw"),
                        .okName = QStringLiteral("Command8"), .cancelName = QStringLiteral("Command7")});
    layout->addLayout(buttons);

    // Loading: the lists first, then the first items chosen, which sets the preview up.
    SkipOnError([&] { CenterForm(this); });
    // The busy status covers the font loading and is cleared by ShowReadyStatus at the end of the
    // constructor.
    ShowBusyStatus(QStringLiteral("Wczytuję listę czcionek"));
    LoadScreenFonts(czcionki);
    // The saved names are listed, but none is chosen and the edit text is empty, so a fresh dialog
    // does not show a saved style.
    name_->addItems(SavedStyleNames());
    name_->setCurrentIndex(-1);
    name_->setEditText(QString());
    // Reset to -1 while no handler is connected. The later setCurrentIndex(0) then really changes
    // the index and fires each handler; without this step the index would already be 0 and no
    // handler would run.
    for (QComboBox *list : {czcionki, szerokosc, styl, polozenie, wyglad})
        list->setCurrentIndex(-1);
    rozmiar->setText(QStringLiteral("8"));
    wysokoscwiersza->setText(QStringLiteral("8"));
    // The starting "8" in the line height counts as not given, so Fields() leaves it out until it
    // is edited or opened.
    m_leadingGiven = false;
    // Only the swatches and stored numbers are set here; the preview keeps the panel's own colours
    // until Command4 or Command5 picks one.
    SetColor(0);
    SetBackColor(0xFFFFFF);

    connect(czcionki, &QComboBox::currentIndexChanged, this, [this] { czcionki_Click(); });
    connect(szerokosc, &QComboBox::currentIndexChanged, this, [this] { szerokosc_Click(); });
    connect(styl, &QComboBox::currentIndexChanged, this, [this] { styl_Click(); });
    connect(wyglad, &QComboBox::currentIndexChanged, this, [this] { wyglad_Click(); });
    connect(polozenie, &QComboBox::currentIndexChanged, this, [this] { polozenie_Click(); });
    // textChanged also fires on setText, so SetFields and Command6 update the preview size as
    // well.
    connect(rozmiar, &QLineEdit::textChanged, this, [this] { rozmiar_Change(); });
    // Typing a saved style's name and pressing Enter must not reload it over the fields.
    PicksOnlyFromTheList(name_);
    // activated fires only when a user picks an entry, and picking one opens that style.
    connect(name_, &QComboBox::activated, this, [this] { name__Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction *) { Toolbar1_ButtonClick(); });

    // An empty font list stays at -1, and Fields() then reads an empty family.
    if (czcionki->count() > 0)
        czcionki->setCurrentIndex(0);
    szerokosc->setCurrentIndex(0);
    styl->setCurrentIndex(0);
    polozenie->setCurrentIndex(0);
    for (QComboBox *unit : rozmiar_)
        unit->setCurrentIndex(0);
    wyglad->setCurrentIndex(0);
    ShowReadyStatus();
}

// An index out of range gives empty text; otherwise the box's unit code, so a box on "Cale" gives
// "in".
QString SimpleStyleCreatorDialog::GetSizeValue(int index) const
{
    if (index < 0 || index >= SimpleStyleUnitBoxes)
        return QString();
    return SimpleStyleUnitCode(rozmiar_[index]->currentIndex());
}

// An unknown unit selects "Punkty"; an index out of range does nothing.
void SimpleStyleCreatorDialog::SetSizeValue(int index, const QString &unit)
{
    if (index >= 0 && index < SimpleStyleUnitBoxes)
        rozmiar_[index]->setCurrentIndex(SimpleStyleUnitItem(unit));
}

bool SimpleStyleCreatorDialog::InList(const QString &name) const
{
    return ListContains(name_, name);
}

// Lists with nothing chosen give -1, which StyleOldFromFields turns into unset or empty values.
SimpleStyleFields SimpleStyleCreatorDialog::Fields() const
{
    SimpleStyleFields fields;
    fields.name = name_->currentText();
    fields.fontFamily = czcionki->currentText();
    fields.weight = szerokosc->currentIndex();
    fields.italic = styl->currentIndex();
    fields.size = rozmiar->text();
    // A line height nobody set is not written: the starting 8pt would overlap larger letters.
    fields.leading = m_leadingGiven || wysokoscwiersza->isModified() ? wysokoscwiersza->text() : QString();
    fields.decoration = wyglad->currentIndex();
    fields.alignment = polozenie->currentIndex();
    fields.indent = wciecie->text();
    fields.leftMargin = lewymarg->text();
    fields.rightMargin = prawymargines->text();
    for (int index = 0; index < SimpleStyleUnitBoxes; ++index)
        fields.units[index] = rozmiar_[index]->currentIndex();
    fields.color = m_color;
    fields.backColor = m_backColor;
    fields.picture = BackGround->text();
    return fields;
}

// Changing each list fires its handler, so opening a style also updates the preview's font flags
// and alignment.
void SimpleStyleCreatorDialog::SetFields(const SimpleStyleFields &fields)
{
    // A font the screen lacks leaves the choice as it was.
    const int font = czcionki->findText(fields.fontFamily, Qt::MatchFixedString);
    if (font >= 0)
        czcionki->setCurrentIndex(font);
    Choose(szerokosc, fields.weight);
    Choose(styl, fields.italic);
    rozmiar->setText(fields.size);
    Choose(rozmiar_[0], fields.units[0]);
    wysokoscwiersza->setText(fields.leading);
    // setText clears isModified, so this flag is what keeps an opened line height in later saves;
    // an empty one goes back to not given.
    m_leadingGiven = !fields.leading.isEmpty();
    Choose(rozmiar_[1], fields.units[1]);
    Choose(wyglad, fields.decoration);
    Choose(polozenie, fields.alignment);
    wciecie->setText(fields.indent);
    Choose(rozmiar_[2], fields.units[2]);
    lewymarg->setText(fields.leftMargin);
    Choose(rozmiar_[3], fields.units[3]);
    prawymargines->setText(fields.rightMargin);
    Choose(rozmiar_[4], fields.units[4]);
    SetColor(fields.color);
    BackGround->setText(fields.picture);
    SetBackColor(fields.backColor);
}

// The checks run in order: empty name, CheckNameAllowed, then confirmation to overwrite an
// existing name. Each early return clears the busy status.
void SimpleStyleCreatorDialog::Command1_Click()
{
    ShowBusyStatus(QStringLiteral("Zapisuję styl...."));
    const QString name = name_->currentText();
    if (name.isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Wprowadź nazwę dla stylu"), MsgBox::OkOnly, ProgramTitle);
        name_->setFocus();
        ShowReadyStatus();
        return;
    }
    if (!CheckNameAllowed(name)) {
        name_->setFocus();
        ShowReadyStatus();
        return;
    }
    // Whether the name is new is decided before writing, so a failed write never adds it.
    const bool newName = !InList(name);
    if (!newName &&
        Prompts().MessageBox(QStringLiteral("Nadpisać styl ") + name + QStringLiteral(" ?"),
                             MsgBox::YesNo | MsgBox::Question, QStringLiteral("Styl")) != MsgBox::Yes) {
        ShowReadyStatus();
        return;
    }
    const QString path = StyleFilePath(name);
    QString error;
    if (!WriteStyleOld(path, StyleOldFromFields(Fields()), &error)) {
        ReportUnwritable(path, error);
        ShowReadyStatus();
        return;
    }
    // Only a style that was written joins the lists.
    if (newName) {
        // AddName keeps the list sorted; the port is told only when the set of names really
        // changed.
        AddName(name);
        SavedStyleNamesPort::InForce().SavedStyleNamesChanged();
    }
    ShowReadyStatus();
}

void SimpleStyleCreatorDialog::Command2_Click()
{
    ShowBusyStatus(QStringLiteral("Otwieram styl..."));
    const QString name = name_->currentText();
    // An empty name skips CheckNameAllowed and falls through to the "does not exist" message
    // below.
    if (!name.isEmpty() && !CheckNameAllowed(name)) {
        ShowReadyStatus();
        return;
    }
    const QString path = StyleFilePath(name);
    if (name.isEmpty() || !FileExists(path)) {
        Prompts().MessageBox(QStringLiteral("Styl ") + name + QStringLiteral(" nie istnieje !"), MsgBox::OkOnly,
                             ProgramTitle);
        ShowReadyStatus();
        return;
    }
    QString error;
    if (!CanReadStyleFile(path, &error)) {
        ReportUnreadable(path, error);
        ShowReadyStatus();
        return;
    }
    // The Version key is read through INIFile before the record is parsed, so an extended-style
    // file is refused before ReadStyleOld runs.
    INIFile ini;
    ini.Init(path);
    if (IsExtendedStyleVersion(ini.GetSubItemValue(QStringLiteral("Style"), QStringLiteral("Version")))) {
        ShowError(QStringLiteral(
            "Plik zawiera opis stylu rozszerzonego. Nie mogę go otworzyć. Użyj kreatora rozszerzonego"));
        ShowReadyStatus();
        return;
    }
    StyleOld style;
    if (!ReadStyleOld(path, &style, &error)) {
        ReportUnreadable(path, error);
        ShowReadyStatus();
        return;
    }
    // The current fields are the base, so whatever ApplyStyleOld keeps, such as the name and
    // unmatched list choices, stays as shown.
    SimpleStyleFields fields = Fields();
    ApplyStyleOld(style, &fields);
    SetFields(fields);
    ShowReadyStatus();
}

void SimpleStyleCreatorDialog::Command3_Click()
{
    const QString name = name_->currentText();
    if (!name.isEmpty() && !CheckNameAllowed(name))
        return;
    if (Prompts().MessageBox(QStringLiteral("Usunąć definicję stylu ") + name + u'?', MsgBox::YesNo | MsgBox::Question,
                             QStringLiteral("Style")) != MsgBox::Yes)
        return;
    // An empty name stops here, after the question has been answered.
    if (name.isEmpty())
        return;
    const QString path = StyleFilePath(name);
    bool existed = false;
    QString reason;
    if (!DeleteStyleFile(path, &existed, &reason)) {
        ShowError(QStringLiteral("Nie można usunąć pliku ") + path + QStringLiteral(" !") + NL + reason);
        return;
    }
    // A name without a file deletes nothing and says nothing.
    if (!existed)
        return;
    // The list offers only styles that exist, whether the name was picked or typed.
    const int entry = name_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Removing the entry can change the current item, so the edit text is set back to the name
    // that was deleted.
    if (entry >= 0) {
        name_->removeItem(entry);
        name_->setEditText(name);
    }
    // The port is told whenever a file was removed, even if the name was not in this list.
    SavedStyleNamesPort::InForce().SavedStyleNamesChanged();
    Prompts().MessageBox(QStringLiteral("Styl usunięty"), MsgBox::OkOnly, ProgramTitle);
}

void SimpleStyleCreatorDialog::Command4_Click()
{
    // A negative number means no colour was chosen, and both the field and the preview stay as
    // they were.
    const int color = AskForColor();
    if (color < 0)
        return;
    SetColor(color);
    m_preview.textColor = ColorOfLong(color);
    ShowPreview();
}

void SimpleStyleCreatorDialog::Command5_Click()
{
    const int color = AskForColor();
    if (color < 0)
        return;
    SetBackColor(color);
    // The preview colour is set only from a pick; ColorOfLong converts the stored number into a
    // QColor.
    m_preview.backColor = ColorOfLong(color);
    ShowPreview();
}

// Each list reset to 0 fires its handler only if the index actually changes, so a list already on
// 0 leaves the preview as it is.
void SimpleStyleCreatorDialog::Command6_Click()
{
    if (czcionki->count() > 0)
        czcionki->setCurrentIndex(0);
    szerokosc->setCurrentIndex(0);
    styl->setCurrentIndex(0);
    for (QComboBox *unit : rozmiar_)
        unit->setCurrentIndex(0);
    wyglad->setCurrentIndex(0);
    polozenie->setCurrentIndex(0);
    rozmiar->setText(QStringLiteral("8"));
    wysokoscwiersza->setText(QStringLiteral("8"));
    // As in the constructor, the restored "8" counts as not given again.
    m_leadingGiven = false;
    prawymargines->clear();
    lewymarg->clear();
    BackGround->clear();
    SetColor(0);
    SetBackColor(0xFFFFFF);
}

void SimpleStyleCreatorDialog::Command8_Click()
{
    ShowBusyStatus(QStringLiteral("Wstawiam styl..."));
    // The scratch file is deleted first, so a failed write cannot leave an older record behind for
    // the insertion.
    DeleteTempFile();
    QString error;
    if (WriteStyleOld(TempFile, StyleOldFromFields(Fields()), &error))
        InsertStyleFileAsk(TempFile);
    else
        ReportUnwritable(TempFile, error);
    ShowReadyStatus();
    // The dialog closes whether or not the write succeeded.
    accept();
}

void SimpleStyleCreatorDialog::Toolbar1_ButtonClick()
{
    // An empty answer keeps the picture path that was there.
    const QString picture = AskForGraphicFile(QString());
    if (!picture.isEmpty())
        BackGround->setText(picture);
}

void SimpleStyleCreatorDialog::name__Click()
{
    // Picking a name from the list behaves exactly like the Open button.
    Command2_Click();
}

void SimpleStyleCreatorDialog::czcionki_Click()
{
    m_preview.family = czcionki->currentText();
    ShowPreview();
}

void SimpleStyleCreatorDialog::szerokosc_Click()
{
    PreviewWeight(m_preview, szerokosc->currentIndex());
    ShowPreview();
}

void SimpleStyleCreatorDialog::styl_Click()
{
    PreviewItalic(m_preview, styl->currentIndex());
    ShowPreview();
}

void SimpleStyleCreatorDialog::wyglad_Click()
{
    PreviewDecoration(m_preview, wyglad->currentIndex());
    ShowPreview();
}

void SimpleStyleCreatorDialog::polozenie_Click()
{
    PreviewAlignment(m_preview, polozenie->currentIndex());
    ShowPreview();
}

void SimpleStyleCreatorDialog::rozmiar_Change()
{
    // A refused size causes neither a change nor a repaint.
    if (PreviewSize(m_preview, rozmiar->text()))
        ShowPreview();
}

void SimpleStyleCreatorDialog::SetColor(int color)
{
    // m_color is what Fields() saves; the swatch is painted from the same number.
    m_color = color;
    PaintSwatch(kolor, color);
}

void SimpleStyleCreatorDialog::SetBackColor(int color)
{
    m_backColor = color;
    PaintSwatch(kolortla, color);
}

void SimpleStyleCreatorDialog::ShowPreview()
{
    // Starting from the label's current font means a size of 0 keeps the panel's own size, and 12
    // becomes setPointSizeF(12). Palette colours change only once they have been picked.
    QFont font = tester->font();
    font.setFamily(m_preview.family);
    if (m_preview.size > 0)
        font.setPointSizeF(m_preview.size);
    font.setBold(m_preview.bold);
    font.setItalic(m_preview.italic);
    font.setUnderline(m_preview.underline);
    font.setStrikeOut(m_preview.strikeOut);
    tester->setFont(font);
    tester->setAlignment(m_preview.alignment);
    QPalette palette = tester->palette();
    if (m_preview.textColor)
        palette.setColor(QPalette::WindowText, *m_preview.textColor);
    if (m_preview.backColor)
        palette.setColor(QPalette::Window, *m_preview.backColor);
    tester->setPalette(palette);
}

void SimpleStyleCreatorDialog::AddName(const QString &name)
{
    // The loop stops at the first item that is not before the name in ComparePolish order: with
    // "Alfa" and "Gamma", "Beta" goes in at 1, so a sorted list stays sorted.
    int at = 0;
    while (at < name_->count() && ComparePolish(name_->itemText(at), name) < 0)
        ++at;
    name_->insertItem(at, name);
    // Setting the edit text keeps the saved name shown, even if the insertion shifted the current
    // item.
    name_->setEditText(name);
}

void ShowSimpleStyleCreator(bool insertAvailable)
{
    {
        SimpleStyleCreatorDialog dialog;
        dialog.Command8->setEnabled(insertAvailable);
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
