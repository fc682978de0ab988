#pragma once

#include "editor/UserPrompts.h"
#include "mainwindow/preview/MidiSynth.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace orv {

// "Odtwarzacz MIDI": plays the MIDI file named in Tag from the moment the window is shown.
// Enter, Esc and Space stop the music and close it, and so does the close box; other keys do
// nothing. What keeps the music from playing (a file that is no MIDI file, no sound font, no
// audio output) is said in the window on a line of its own, and the window closes the same way.
class MidiPlayer : public QDialog
{
public:
    explicit MidiPlayer(QWidget *parent = nullptr, const MidiSynthOptions &options = {});
    ~MidiPlayer() override;

    // The full path of the file to play; the caller sets it before showing the window.
    QString Tag;

    QLabel *Label1 = nullptr;    // "Nazwa pliku:"
    QLabel *file = nullptr;      // the path
    QLabel *status = nullptr;    // why nothing plays; hidden while all is well

    // The synthesiser playing the file: null before the window is shown and after it closed.
    MidiSynth *Synth() const { return m_synth.get(); }

    // Shows the path and starts the music; the window runs it each time it is shown.
    void Form_Activate();
    // Stops the music and lets go of the audio output (its thread has ended on return).
    void Stop();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void Say(const QString &text);

    MidiSynthOptions m_options;
    std::unique_ptr<MidiSynth> m_synth;
};

// The player as PlayMidiFile and the file manager use it: a new window each time, shown
// modally, playing with `options`.
class MidiPlayerForm : public MidiFilePlayer
{
public:
    MidiSynthOptions options;
    void PlayFile(const QString &path) override;
};

// The one player the main window installs.
MidiPlayerForm &MidiPlayerFormInForce();

} // namespace orv
