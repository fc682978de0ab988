/*
 * Plays one MIDI file in a modal dialog. MidiPlayerForm::PlayFile builds a fresh dialog for each
 * file, sets Tag and runs it. Each show made by the program runs Form_Activate, which replaces the
 * synthesiser and starts the file. Every way out goes through Stop, which drops the synthesiser:
 * the listed keys, the close box, done and the destructor.
 */
#include "mainwindow/preview/MidiPlayer.h"

#include "core/DialogHelpers.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace orv {

MidiPlayer::MidiPlayer(QWidget *parent, const MidiSynthOptions &options)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , Label1(new QLabel(QStringLiteral("Nazwa pliku:"), this))
    , file(new QLabel(this))
    , status(new QLabel(this))
    , m_options(options)
{
    setWindowTitle(QStringLiteral("Odtwarzacz MIDI"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    file->setTextFormat(Qt::PlainText);
    file->setTextInteractionFlags(Qt::NoTextInteraction);
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    status->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(file, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(status, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(420, 90);
    CenterForm(this);
}

MidiPlayer::~MidiPlayer()
{
    Stop();
}

void MidiPlayer::Form_Activate()
{
    file->setText(Tag);
    // Clears and hides any reason left on the status line from an earlier showing.
    Say(QString());
    // A window shown again starts the file again, on a fresh synthesiser.
    Stop();
    m_synth = std::make_unique<MidiSynth>(m_options);
    if (!m_synth->Load(Tag)) {
        Say(m_synth->Error());
        return;
    }
    m_synth->Play();
    // A failed output keeps the window open with the reason shown; only the user closes it.
    if (!m_synth->OpenAudio())
        Say(m_synth->Error());
}

void MidiPlayer::Stop()
{
    // The synthesiser closes its output before anything else goes.
    m_synth.reset();
}

void MidiPlayer::Say(const QString &text)
{
    status->setText(text);
    status->setVisible(!text.isEmpty());
}

void MidiPlayer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // so they do not restart the music.
    if (!event->spontaneous())
        Form_Activate();
}

void MidiPlayer::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        Stop();
        // accept() ends in done(), which calls Stop again; resetting an empty pointer does
        // nothing.
        accept();
        return;
    default:
        // Other keys leave the music playing and go nowhere else.
        event->accept();
    }
}

void MidiPlayer::closeEvent(QCloseEvent *event)
{
    Stop();
    QDialog::closeEvent(event);
}

void MidiPlayer::done(int result)
{
    Stop();
    QDialog::done(result);
}

void MidiPlayerForm::PlayFile(const QString &path)
{
    // The dialog lives on the stack, so its destructor stops the music when exec returns.
    MidiPlayer player(PromptParent(), options);
    player.Tag = path;
    player.exec();
}

MidiPlayerForm &MidiPlayerFormInForce()
{
    static MidiPlayerForm form;
    return form;
}

} // namespace orv
