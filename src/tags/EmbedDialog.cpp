/*
 * Builds the embed dialog, one instance kept between uses, whose fields carry an EMBED tag's
 * source, size, border, alignment and, for MIDI sources, AUTOSTART and LOOP. Callers fill it with
 * SetFields or by setting Source, run it modally, test IsCancelled and read Fields. Cancelling is
 * marked by an empty source: reject clears Source before hiding, so a caller needs no result code.
 * Each change of Source enables or disables the page "&MIDI" through Source_Change.
 */
#include "tags/EmbedDialog.h"

#include "core/DialogHelpers.h"
#include "core/TextUtils.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "tags/EmbedTag.h"
#include "tags/ImageDialog.h"
#include "tags/ImageTag.h"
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

EmbedDialog::EmbedDialog()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("embed"), QStringLiteral("Embed"));
    Tab1 = new QTabWidget(this);
    ShowEveryTab(Tab1);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    layout->addWidget(Tab1);

    // The pages are added as "&Ogólne" and then "&MIDI", so the MIDI page has index 1, the value
    // MidiPage names.
    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    auto *frame = new QGroupBox(general);
    frame->setObjectName(QStringLiteral("SSFrame2"));
    generalLayout->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    Source = NewSelectingField(frame, QStringLiteral("Source"));
    Toolbar2 = new QToolButton(frame);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setText(QStringLiteral("..."));
    szerokosc = NewSelectingField(frame, QStringLiteral("szerokosc"));
    Wysokosc = NewSelectingField(frame, QStringLiteral("Wysokosc"));
    ramka = NewSelectingField(frame, QStringLiteral("ramka"));
    ramka->setText(QStringLiteral("0"));
    Wyrownanie = new QComboBox(frame);
    Wyrownanie->setObjectName(QStringLiteral("Wyrownanie"));
    Wyrownanie->addItems(PictureAlignEntries);
    SelectPictureAlign(Wyrownanie, DefaultPictureAlign);
    grid->addWidget(new QLabel(QStringLiteral("Źródło"), frame), 0, 0);
    grid->addWidget(Source, 0, 1, 1, 3);
    grid->addWidget(Toolbar2, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość"), frame), 1, 0);
    grid->addWidget(szerokosc, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość"), frame), 1, 2);
    grid->addWidget(Wysokosc, 1, 3, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ramka"), frame), 2, 0);
    grid->addWidget(ramka, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wyrównanie"), frame), 2, 2);
    grid->addWidget(Wyrownanie, 2, 3, 1, 2);
    Tab1->addTab(general, QStringLiteral("&Ogólne"));

    auto *midiPage = new QWidget;
    auto *midiLayout = new QVBoxLayout(midiPage);
    const char *captions[] = {"&AutoStart", "&Pętla"};
    for (int i = 0; i < 2; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(captions[i]), midiPage);
        box->setObjectName(QStringLiteral("midi_%1").arg(i));
        midiLayout->addWidget(box);
        midi << box;
    }
    midiLayout->addStretch();
    // A new dialog starts with AutoStart on and Loop off; SetFields replaces both.
    midi[0]->setChecked(true);
    Tab1->addTab(midiPage, QStringLiteral("&MIDI"));

    AddOkCancelRow(this, layout, Command2, Command1);

    connect(Source, &QLineEdit::textChanged, this, &EmbedDialog::Source_Change);
    connect(Toolbar2, &QToolButton::clicked, this, &EmbedDialog::Toolbar2_ButtonClick);
    // OK only accepts; the fields keep their contents for Fields to read afterwards.
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    CenterForm(this);
}

bool EmbedDialog::IsCancelled() const
{
    // An OK with an empty source also counts as cancelled, because both end with the field empty.
    return Source->text().isEmpty();
}

EmbedFields EmbedDialog::Fields() const
{
    EmbedFields fields;
    fields.Source = Source->text();
    fields.Width = szerokosc->text();
    fields.Height = Wysokosc->text();
    fields.Border = ramka->text();
    fields.Align = Wyrownanie->currentText();
    fields.AutoStart = midi[0]->isChecked();
    fields.Loop = midi[1]->isChecked();
    return fields;
}

void EmbedDialog::SetFields(const EmbedFields &fields)
{
    midi[0]->setChecked(fields.AutoStart);
    midi[1]->setChecked(fields.Loop);
    szerokosc->setText(fields.Width);
    Wysokosc->setText(fields.Height);
    ramka->setText(fields.Border);
    SelectPictureAlign(Wyrownanie, fields.Align);
    Source->setText(fields.Source);
    // Also when the text is what it was: the page follows the source being edited.
    Source_Change();
}

void EmbedDialog::Source_Change()
{
    const bool midiSource = IsMidiSource(Source->text());
    // The MIDI page is left before it is disabled, so a non-MIDI source never keeps it as the
    // current page.
    if (!midiSource && Tab1->currentIndex() == MidiPage)
        Tab1->setCurrentIndex(0);
    Tab1->setTabEnabled(MidiPage, midiSource);
}

void EmbedDialog::Toolbar2_ButtonClick()
{
    FileRequest request;
    request.title = QStringLiteral("Otwórz");
    request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
    request.fileName = m_lastChosen;
    const QString chosen = Prompts().OpenFileName(request);
    // The dialog is brought back to the front after the file chooser, whether or not a file was
    // chosen.
    raise();
    activateWindow();
    if (chosen.isEmpty())
        return;
    // The full chosen path is remembered, not the relative text written into the field, and it
    // presets the next browse.
    m_lastChosen = chosen;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // tag names that file.
    Source->setText(AmpersandsAsReferences(DocumentRelativePath(chosen)));
}

void EmbedDialog::reject()
{
    // Clearing Source is the cancel mark that IsCancelled reads; it also triggers Source_Change,
    // which disables the MIDI page.
    Source->clear();
    QDialog::reject();
}

void EmbedDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to Source after the base class has shown the dialog, on every showing, since the
    // same instance is reused.
    Source->setFocus();
}

namespace {

// Made on the first Get and dropped by Unload; the next Get builds a new dialog with the
// constructor's defaults.
DefaultInstance<EmbedDialog> EmbedInstance;

} // namespace

EmbedDialog &EmbedForm()
{
    return EmbedInstance.Get();
}

void UnloadEmbedDialog()
{
    EmbedInstance.Unload();
}

} // namespace orv
