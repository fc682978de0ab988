/*
 * Builds the rule, font, link, e-mail and comment dialogs and the colour palette used by the rule
 * and font dialogs, and keeps one lazily created instance of each. A caller fills a dialog
 * (FillFromTag or SetFields), runs exec, then reads Fields() or a widget. Each reject override
 * leaves a cancel mark, either in the dialog's own fields or in DialogValue, for the caller to
 * test. Because the instances stay alive, fields that a caller does not refill keep their last
 * values until UnloadInlineTagDialogs. The palette maps its radio buttons one-to-one onto
 * ColorPalette indexes and turns the choice into the COLOR value through ColorToWrite.
 */
#include "tags/InlineTagDialogs.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// A 16 by 16 boxed label that PaintSwatch fills with a colour.
QLabel *NewSwatch(QWidget *parent)
{
    auto *swatch = new QLabel(parent);
    swatch->setFixedSize(16, 16);
    swatch->setFrameShape(QFrame::Box);
    return swatch;
}

// The tab control of a dialog with more than one page.
QTabWidget *AddTabs(QDialog *dialog, QVBoxLayout *layout)
{
    auto *tabs = new QTabWidget(dialog);
    ShowEveryTab(tabs);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(tabs);
    return tabs;
}

// The page "Kolory" with the colour palette.
ColorPaletteBox *AddColorTab(QTabWidget *tabs)
{
    // Made without a parent; addTab gives the page to the tab widget.
    auto *colors = new ColorPaletteBox;
    tabs->addTab(colors, QStringLiteral("Kolory"));
    return colors;
}

} // namespace

// ---- palette ----

ColorPaletteBox::ColorPaletteBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kolory"));
    const QList<PaletteOption> &palette = ColorPalette();
    // The button at m_options[i] stands for palette[i]; Selected, Select and the layout below all
    // rely on that equality of indexes.
    for (int i = 0; i < PaletteSize; ++i) {
        auto *option = new QRadioButton(palette[i].Caption, this);
        option->setObjectName(QStringLiteral("kolory_%1").arg(i));
        m_options << option;
    }
    auto *grid = new QGridLayout(this);
    const QList<int> &order = PaletteLayoutOrder();
    // Places run down columns of eight, and each option takes two grid columns: swatch in the even
    // one, button in the odd one. For example, place 10 gives row 2, swatch at column 2 and button
    // at column 3.
    for (int place = 0; place < order.size(); ++place) {
        const int index = order[place];
        const int row = place % 8;
        const int column = (place / 8) * 2;
        // The no-colour option gets a button but no swatch. The custom swatch is kept so
        // SetCustomValue can repaint it.
        if (index != NoColorOption) {
            QLabel *swatch = NewSwatch(this);
            if (index == CustomColorOption) {
                swatch->setObjectName(QStringLiteral("Picture1"));
                m_customSwatch = swatch;
            }
            // The custom swatch starts with its palette colour until a custom value repaints it.
            PaintSwatch(swatch, palette[index].Swatch);
            grid->addWidget(swatch, row, column);
        }
        grid->addWidget(m_options[index], row, column + 1);
    }
    // Every button has this widget as parent, so Qt's auto-exclusivity unchecks the others
    // whenever one is checked.
    m_options[NoColorOption]->setChecked(true);
    // Only the user's click asks for a colour; a selection made from code does not.
    connect(m_options[CustomColorOption], &QRadioButton::clicked, this, [this] { AskForCustomColor(); });
}

// Scans for the checked button and returns its palette index. It falls back to the no-colour index
// if none is checked.
int ColorPaletteBox::Selected() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return NoColorOption;
}

void ColorPaletteBox::Select(int index)
{
    // An out-of-range index is ignored and the current selection stays.
    if (index >= 0 && index < m_options.size())
        m_options[index]->setChecked(true);
}

void ColorPaletteBox::SetCustomValue(const QString &value)
{
    m_customValue = value;
    // The value is stored as given, but its digits are parsed without the "#". For example,
    // "#FF0000" is parsed as "FF0000", and an empty value paints 0.
    const QString digits = value.startsWith(u'#') ? value.mid(1) : value;
    PaintSwatch(m_customSwatch, value.isEmpty() ? 0 : HtmlColorToLong(digits));
}

void ColorPaletteBox::Apply(const PaletteChoice &choice)
{
    // Only a custom choice replaces the stored custom value; any other choice leaves the earlier
    // one in place. Select checks the button from code, which emits no clicked, so no chooser
    // opens.
    if (choice.Option == CustomColorOption)
        SetCustomValue(choice.CustomValue);
    Select(choice.Option);
}

QString ColorPaletteBox::ColorValue() const
{
    return ColorToWrite(Selected(), m_customValue);
}

void ColorPaletteBox::AskForCustomColor()
{
    const int color = AskForColor();
    // -1 means the chooser was closed without a colour. The custom button stays checked by the
    // click, but its value and swatch stay as they were.
    if (color == -1)
        return;
    SetCustomValue(u'#' + ColorToHex(color));
}

// ---- horizontal rule ----

LineEditDialog::LineEditDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("lineedit"), QStringLiteral("Linie"));
    SSTab1 = AddTabs(this, layout);

    auto *general = new QWidget;
    auto *grid = new QGridLayout(general);
    Dlugosc = new QLineEdit(general);
    Dlugosc->setObjectName(QStringLiteral("Dlugosc"));
    Wysokosc = new QLineEdit(general);
    Wysokosc->setObjectName(QStringLiteral("Wysokosc"));
    Wyrownanie = new QComboBox(general);
    Wyrownanie->setObjectName(QStringLiteral("Wyrownanie"));
    Wyrownanie->addItems(HRAlignLabels);
    // No alignment is selected at first, so Fields reports an empty alignment text.
    Wyrownanie->setCurrentIndex(-1);
    SelectWholeTextOnFocus(Dlugosc);
    SelectWholeTextOnFocus(Wysokosc);
    BezCienia = new QCheckBox(QStringLiteral("Bez cienia"), general);
    BezCienia->setObjectName(QStringLiteral("BezCienia"));
    grid->addWidget(new QLabel(QStringLiteral("Długość"), general), 0, 0);
    grid->addWidget(Dlugosc, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość"), general), 1, 0);
    grid->addWidget(Wysokosc, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wyrównanie"), general), 2, 0);
    grid->addWidget(Wyrownanie, 2, 1);
    grid->addWidget(BezCienia, 3, 1);
    SSTab1->addTab(general, QStringLiteral("Ogólne"));

    kolory = AddColorTab(SSTab1);

    // Only OK is connected here, to accept; reject() is what sets the cancel mark.
    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    CenterForm(this);
}

bool LineEditDialog::IsCancelled() const
{
    // The mark is compared as text, so any width equal to "-1" reads as cancelled.
    return Dlugosc->text() == QStringLiteral("-1");
}

HRFields LineEditDialog::Fields() const
{
    return {Dlugosc->text(), Wysokosc->text(), Wyrownanie->currentText(), BezCienia->isChecked(),
            kolory->ColorValue()};
}

void LineEditDialog::FillFromTag(const QString &tag)
{
    const HRFields fields = HRFieldsFromTag(tag);
    Dlugosc->setText(fields.Width);
    Wysokosc->setText(fields.Size);
    BezCienia->setChecked(fields.NoShade);
    // A label missing from HRAlignLabels gives -1, which leaves no alignment selected.
    Wyrownanie->setCurrentIndex(static_cast<int>(HRAlignLabels.indexOf(fields.AlignLabel)));
    // The tag's COLOR text becomes a palette choice: a known option, or the custom option carrying
    // that value.
    kolory->Apply(ChoiceForColor(EditedTagValue(tag, QStringLiteral("COLOR"))));
}

void LineEditDialog::reject()
{
    // The mark is written before QDialog::reject, so it is in place when exec returns to the
    // caller.
    Dlugosc->setText(QStringLiteral("-1"));
    QDialog::reject();
}

// ---- fonts ----

FontDialog::FontDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("Fonty"), QStringLiteral("Fonty"));
    SSTab1 = AddTabs(this, layout);

    auto *general = new QWidget;
    auto *grid = new QGridLayout(general);
    Znak = new QComboBox(general);
    Znak->setObjectName(QStringLiteral("Znak"));
    Znak->addItems(FontSigns);
    Znak->setCurrentIndex(-1);
    Rozmiar = new QLineEdit(general);
    Rozmiar->setObjectName(QStringLiteral("Rozmiar"));
    // Typing is limited to one character; FillFromTag raises this limit for a longer size read
    // from a tag.
    Rozmiar->setMaxLength(1);
    SelectWholeTextOnFocus(Rozmiar);
    Czcionka = new QComboBox(general);
    Czcionka->setObjectName(QStringLiteral("Czcionka"));
    test = new QLabel(QStringLiteral("AaBbCc"), general);
    test->setObjectName(QStringLiteral("test"));
    test->setFrameShape(QFrame::Panel);
    test->setFrameShadow(QFrame::Sunken);
    test->setAlignment(Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Rozmiar "), general), 0, 0);
    grid->addWidget(Znak, 0, 1);
    grid->addWidget(Rozmiar, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Czcionka"), general), 1, 0);
    grid->addWidget(Czcionka, 1, 1, 1, 2);
    grid->addWidget(test, 2, 0, 1, 3);
    SSTab1->addTab(general, QStringLiteral("Ogólne"));

    kolory = AddColorTab(SSTab1);

    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    ShowBusyStatus(QStringLiteral("Wczytuję listę czcionek"));
    // A throwaway combo, used only to receive LoadScreenFonts' items; it is destroyed when the
    // constructor ends.
    QComboBox screen;
    LoadScreenFonts(&screen);
    QStringList faces;
    for (int i = 0; i < screen.count(); ++i)
        faces << screen.itemText(i);
    // Sorted with localeAwareCompare, the same order that SelectFace's insertion search assumes.
    std::sort(faces.begin(), faces.end(),
              [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    Czcionka->addItems(faces);
    Czcionka->setCurrentIndex(-1);
    ShowReadyStatus(QString());
    // The sample starts at 24 point. ShowSample changes only the family, so the size is kept.
    QFont sample(QStringLiteral("MS Sans Serif"));
    sample.setPointSize(24);
    test->setFont(sample);
    // currentIndexChanged also fires when the index is set from code, so SelectFace updates the
    // sample too.
    connect(Czcionka, &QComboBox::currentIndexChanged, this, [this] { ShowSample(); });
}

FontFields FontDialog::Fields() const
{
    return {Znak->currentText(), Rozmiar->text(), Czcionka->currentText(), kolory->ColorValue()};
}

void FontDialog::SelectFace(const QString &face)
{
    if (face.isEmpty()) {
        Czcionka->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < Czcionka->count(); ++i) {
        // The match ignores case, so "arial" selects a listed "Arial".
        if (Czcionka->itemText(i).compare(face, Qt::CaseInsensitive) == 0) {
            Czcionka->setCurrentIndex(i);
            return;
        }
    }
    // A face the screen does not offer, or a list of faces: it stays as the page wrote it.
    int at = 0;
    // Finds the first item not below the face in locale order, which keeps the list sorted. For
    // example, with [Arial, Times] the face "Helvetica" goes in at 1.
    while (at < Czcionka->count() && QString::localeAwareCompare(Czcionka->itemText(at), face) < 0)
        ++at;
    // The added face stays in the list for every later use of the single instance.
    Czcionka->insertItem(at, face);
    Czcionka->setCurrentIndex(at);
}

void FontDialog::FillFromTag(const QString &tag)
{
    const FontFields fields = FontFieldsFromTag(tag);
    // The sign is selected only when a size is present; a sign missing from FontSigns gives -1.
    Znak->setCurrentIndex(fields.Size.isEmpty() ? -1 : static_cast<int>(FontSigns.indexOf(fields.Sign)));
    // Typing is limited to one character; a longer size read from the page is not cut.
    Rozmiar->setMaxLength(std::max<int>(1, static_cast<int>(fields.Size.size())));
    // The limit must be raised first, because setText would cut the text to the maximum length.
    // For example, "10" needs a limit of 2.
    Rozmiar->setText(fields.Size);
    SelectFace(fields.Face);
    kolory->Apply(ChoiceForColor(EditedTagValue(tag, QStringLiteral("COLOR"))));
}

void FontDialog::reject()
{
    // InsertFontElement and EditFontElement read this shared mark after exec returns.
    DialogValue = QStringLiteral("cancel");
    QDialog::reject();
}

void FontDialog::ShowSample()
{
    const QString face = Czcionka->currentText();
    // A cleared selection leaves the last sample showing.
    if (face.isEmpty())
        return;
    QFont sample = test->font();
    sample.setFamily(face);
    test->setFont(sample);
    // From now on, the label shows the face name in place of the initial sample text.
    test->setText(face);
}

// ---- link ----

AnchorDialog::AnchorDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("anchor"), QStringLiteral("Odnośniki"));
    auto *tabs = AddTabs(this, layout);

    auto *general = new QWidget;
    auto *grid = new QGridLayout(general);
    HREF = new QComboBox(general);
    HREF->setObjectName(QStringLiteral("HREF"));
    HREF->setEditable(true);
    // Typed text does not join the list on Enter; only the OK handler adds addresses.
    HREF->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for an address or a path of a usual length, however short the remembered ones.
    HREF->setMinimumContentsLength(56);
    HREF->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LoadHrefList(HREF);
    // Starts with no item chosen and an empty edit text, so a remembered address is not offered as
    // the default.
    HREF->setCurrentIndex(-1);
    HREF->setEditText(QString());
    Toolbar1 = new QToolButton(general);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setText(QStringLiteral("..."));
    etykieta = new QLineEdit(general);
    etykieta->setObjectName(QStringLiteral("etykieta"));
    SelectWholeTextOnFocus(etykieta);
    parm = new QComboBox(general);
    parm->setObjectName(QStringLiteral("parm"));
    parm->setEditable(true);
    parm->setInsertPolicy(QComboBox::NoInsert);
    parm->addItems(AnchorTargets);
    parm->setCurrentIndex(-1);
    parm->setEditText(QString());
    grid->addWidget(new QLabel(QStringLiteral("HREF"), general), 0, 0);
    grid->addWidget(HREF, 0, 1);
    grid->addWidget(Toolbar1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Etykieta"), general), 1, 0);
    grid->addWidget(etykieta, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("TARGET"), general), 2, 0);
    grid->addWidget(parm, 2, 1, 1, 2);
    tabs->addTab(general, QStringLiteral("Ogólne"));

    // Adds a help button, Command3, with help context 20.
    AddOkCancelRow(this, layout, Command2, Command1, {.help = &Command3, .helpContext = 20});
    // The address is written as typed: the chosen page's "&" goes in as "&amp;", so that the
    // link names that file.
    connect(Toolbar1, &QToolButton::clicked, this, [this] { HREF->setEditText(AmpersandsAsReferences(AskForHtmlLink())); });
    // A non-empty address joins the combo only when AddToHrefList returns true. The edit text is
    // then set again, because addItem on an empty combo makes the new item current.
    connect(Command2, &QPushButton::clicked, this, [this] {
        const QString address = HREF->currentText();
        if (!address.isEmpty() && AddToHrefList(address))
            HREF->addItem(address);
        HREF->setEditText(address);
        accept();
    });
    CenterForm(this);
}

AnchorFields AnchorDialog::Fields() const
{
    // On these editable combos, currentText is whatever is in the edit field, typed or chosen.
    return {HREF->currentText(), etykieta->text(), parm->currentText()};
}

void AnchorDialog::SetFields(const AnchorFields &fields)
{
    HREF->setEditText(fields.Href);
    etykieta->setText(fields.Name);
    parm->setEditText(fields.Target);
}

void AnchorDialog::reject()
{
    // Clearing all three fields is the cancel mark that AnchorIsEmpty detects in the caller.
    SetFields({});
    QDialog::reject();
}

void AnchorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the address on every showing, not only the first.
    HREF->setFocus();
}

// ---- e-mail ----

EmailDialog::EmailDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("email"), QStringLiteral("Adres E-Mail"));
    auto *row = new QHBoxLayout;
    emailtext = new QComboBox(this);
    emailtext->setObjectName(QStringLiteral("emailtext"));
    emailtext->setEditable(true);
    emailtext->setInsertPolicy(QComboBox::NoInsert);
    // The remembered addresses are read once, when the instance is created.
    emailtext->addItems(ReadListLines(ComboListFile(QStringLiteral("Listy/EMAIL.lst"))));
    emailtext->setCurrentIndex(-1);
    emailtext->setEditText(QString());
    row->addWidget(new QLabel(QStringLiteral("Adres"), this));
    row->addWidget(emailtext, 1);
    layout->addLayout(row);
    // Enter is given no dialog action, so Enter in the address reaches Confirm only through the
    // returnPressed connection below.
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(emailtext->lineEdit(), &QLineEdit::returnPressed, this, [this] { Confirm(); });
    CenterForm(this);
}

void EmailDialog::Confirm()
{
    const QString address = emailtext->currentText();
    // A new address joins the combo only when AddToEmailList returns true. The typed text is then
    // put back as the edit text before accepting.
    if (AddToEmailList(address))
        emailtext->addItem(address);
    emailtext->setEditText(address);
    accept();
}

void EmailDialog::reject()
{
    // An empty address is the cancel mark that mn_email_click tests.
    emailtext->setEditText(QString());
    QDialog::reject();
}

// ---- comment ----

CommentDialog::CommentDialog()
{
    auto *layout = BeginDialog(this, QStringLiteral("coments"), QStringLiteral("Komentarz"));
    comenttext = new QPlainTextEdit(this);
    comenttext->setObjectName(QStringLiteral("comenttext"));
    layout->addWidget(comenttext);
    // Enter is given no dialog action, and a help button, Command3, is added with context 23.
    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::Nothing, .help = &Command3, .helpContext = 23});
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    CenterForm(this);
}

void CommentDialog::reject()
{
    // An empty text is the cancel mark that mn_coments_Click tests.
    comenttext->setPlainText(QString());
    QDialog::reject();
}

// ---- the instances ----

namespace {

// One holder per dialog, behind the Form accessors below.
DefaultInstance<LineEditDialog> LineEditInstance;
DefaultInstance<FontDialog> FontInstance;
DefaultInstance<AnchorDialog> AnchorInstance;
DefaultInstance<EmailDialog> EmailInstance;
DefaultInstance<CommentDialog> CommentInstance;

} // namespace

LineEditDialog &LineEditForm()
{
    return LineEditInstance.Get();
}

FontDialog &FontForm()
{
    return FontInstance.Get();
}

AnchorDialog &AnchorForm()
{
    return AnchorInstance.Get();
}

EmailDialog &EmailForm()
{
    return EmailInstance.Get();
}

CommentDialog &CommentForm()
{
    return CommentInstance.Get();
}

void UnloadInlineTagDialogs()
{
    // Unloads all five holders, so the next Form call creates each dialog again.
    LineEditInstance.Unload();
    FontInstance.Unload();
    AnchorInstance.Unload();
    EmailInstance.Unload();
    CommentInstance.Unload();
}

} // namespace orv
