/*
 * Builds the one-page "Grafika" dialog and moves ImageFields into and out of its widgets. A caller
 * may call SetFields, then calls exec, then reads IsCancelled and Fields. OK puts a "#" in front
 * of the map name and accepts; reject empties the source, so an empty source is the cancel mark. A
 * single instance lives in DefaultInstance, so the widgets keep their contents from one use to the
 * next until UnloadImageDialog.
 */
#include "tags/ImageDialog.h"

#include "core/DialogHelpers.h"
#include "core/TextUtils.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

// Any entries beyond the fixed list are left from an earlier call and are removed first, so the
// list never holds more than one extra entry. Example with 10 fixed entries: "CENTER" is not
// found, so it is added at index 10 and selected; a later call with "TOP" removes it and selects
// index 1. An empty align matches the empty first entry.
void SelectPictureAlign(QComboBox *list, const QString &align)
{
    const int fixed = static_cast<int>(PictureAlignEntries.size());
    while (list->count() > fixed)
        list->removeItem(list->count() - 1);
    int index = static_cast<int>(PictureAlignEntries.indexOf(align));
    if (index < 0) {
        list->addItem(align);
        index = fixed;
    }
    list->setCurrentIndex(index);
}

// A freshly made dialog shows a border of "0" and the alignment DefaultPictureAlign; every other
// field starts empty.
ImageDialog::ImageDialog()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("image"), QStringLiteral("Grafika"));
    SSTab1 = new QTabWidget(this);
    ShowEveryTab(SSTab1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    Source = NewSelectingField(page, QStringLiteral("Source"));
    Toolbar1 = new QToolButton(page);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setText(QStringLiteral("..."));
    Alt = NewSelectingField(page, QStringLiteral("Alt"));
    usemap = NewSelectingField(page, QStringLiteral("usemap"));
    ismap = new QCheckBox(QStringLiteral("ISMAP"), page);
    ismap->setObjectName(QStringLiteral("ismap"));
    szerokosc = NewSelectingField(page, QStringLiteral("szerokosc"));
    Wysokosc = NewSelectingField(page, QStringLiteral("Wysokosc"));
    ramka = NewSelectingField(page, QStringLiteral("ramka"));
    ramka->setText(QStringLiteral("0"));
    Wyrownanie = new QComboBox(page);
    Wyrownanie->setObjectName(QStringLiteral("Wyrownanie"));
    Wyrownanie->addItems(PictureAlignEntries);
    // Selecting goes through SelectPictureAlign so that the first selection works the same way as
    // the ones SetFields makes.
    SelectPictureAlign(Wyrownanie, DefaultPictureAlign);

    auto *spacing = new QGroupBox(QStringLiteral("Odległość tekstu od rysunku"), page);
    spacing->setObjectName(QStringLiteral("SSFrame1"));
    auto *spacingGrid = new QGridLayout(spacing);
    vspace = NewSelectingField(spacing, QStringLiteral("vspace"));
    hspace = NewSelectingField(spacing, QStringLiteral("hspace"));
    spacingGrid->addWidget(new QLabel(QStringLiteral("W pionie"), spacing), 0, 0);
    spacingGrid->addWidget(vspace, 0, 1);
    spacingGrid->addWidget(new QLabel(QStringLiteral("W poziomie "), spacing), 1, 0);
    spacingGrid->addWidget(hspace, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Źródło"), page), 0, 0);
    grid->addWidget(Source, 0, 1, 1, 3);
    grid->addWidget(Toolbar1, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Zastępczy tekst"), page), 1, 0);
    grid->addWidget(Alt, 1, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Użyj mapy"), page), 2, 0);
    grid->addWidget(usemap, 2, 1, 1, 2);
    grid->addWidget(ismap, 2, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość"), page), 3, 0);
    grid->addWidget(szerokosc, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość"), page), 3, 2);
    grid->addWidget(Wysokosc, 3, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ramka"), page), 4, 0);
    grid->addWidget(ramka, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wyrównanie"), page), 4, 2);
    grid->addWidget(Wyrownanie, 4, 3, 1, 2);
    grid->addWidget(spacing, 5, 0, 1, 5);
    SSTab1->addTab(page, QStringLiteral("Grafika"));

    // AddOkCancelRow creates Command2, Command1 and Command3. The lines below use those buttons,
    // so this call has to come before them.
    AddOkCancelRow(this, layout, Command2, Command1,
                   {.enter = EnterPresses::FocusedOrOk, .space = RowSpace::BeforeHelp, .help = &Command3,
                    .helpContext = HelpContext, .helpAt = HelpAt::End});
    // "&Anuluj" never takes Enter; the help button does while it has the focus.
    Command1->setAutoDefault(false);

    connect(Toolbar1, &QToolButton::clicked, this, &ImageDialog::Toolbar1_ButtonClick);
    // The hash is added only on OK. A cancelled dialog keeps the map name exactly as typed.
    connect(Command2, &QPushButton::clicked, this, [this] {
        // The map name gets its "#" in the field too, so the next use shows it.
        usemap->setText(UseMapWithHash(usemap->text()));
        accept();
    });
    CenterForm(this);
}

// This is true after any reject, and also after OK with an empty source, so an image without a
// source is never inserted.
bool ImageDialog::IsCancelled() const
{
    return Source->text().isEmpty();
}

ImageFields ImageDialog::Fields() const
{
    ImageFields fields;
    fields.Source = Source->text();
    fields.Alt = Alt->text();
    fields.UseMap = usemap->text();
    fields.Width = szerokosc->text();
    fields.Height = Wysokosc->text();
    fields.Border = ramka->text();
    fields.VSpace = vspace->text();
    fields.HSpace = hspace->text();
    fields.Align = Wyrownanie->currentText();
    fields.IsMap = ismap->isChecked();
    return fields;
}

void ImageDialog::SetFields(const ImageFields &fields)
{
    Source->setText(fields.Source);
    Alt->setText(fields.Alt);
    usemap->setText(fields.UseMap);
    szerokosc->setText(fields.Width);
    Wysokosc->setText(fields.Height);
    ramka->setText(fields.Border);
    vspace->setText(fields.VSpace);
    hspace->setText(fields.HSpace);
    SelectPictureAlign(Wyrownanie, fields.Align);
    ismap->setChecked(fields.IsMap);
}

// The chooser takes the focus, so the dialog is raised and activated again even when the user
// cancels the chooser.
void ImageDialog::Toolbar1_ButtonClick()
{
    const QString path = AskForGraphicFile(QString());
    raise();
    activateWindow();
    if (path.isEmpty())
        return;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // tag names that file.
    Source->setText(AmpersandsAsReferences(DocumentRelativePath(path)));
    // The current texts are passed in because MeasurePicture leaves them untouched when it fails.
    // The fields are written only when it succeeds.
    QString width = szerokosc->text();
    QString height = Wysokosc->text();
    if (MeasurePicture(path, width, height)) {
        szerokosc->setText(width);
        Wysokosc->setText(height);
    }
}

// QDialog sends Esc and the close box here too, so every way of closing other than OK leaves the
// source empty.
void ImageDialog::reject()
{
    Source->clear();
    QDialog::reject();
}

// The focus is set on every showing, because the hidden instance is reused.
void ImageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Source->setFocus();
}

namespace {

// This holds the shared instance for ImageForm and UnloadImageDialog.
DefaultInstance<ImageDialog> ImageInstance;

} // namespace

ImageDialog &ImageForm()
{
    return ImageInstance.Get();
}

void UnloadImageDialog()
{
    ImageInstance.Unload();
}

} // namespace orv
