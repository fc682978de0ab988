#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace orv {

// How the MIDI player makes its sound. The defaults suit a desktop: the General MIDI sound
// font that the system installed, and a sound server or the ALSA device. Tests pick the output
// themselves, so what they see does not depend on the machine's sound card.
struct MidiSynthOptions
{
    // The folder searched for a sound font (FindSoundFont).
    QString soundFontFolder = QStringLiteral("/usr/share/sounds/sf2");
    // The synthesiser's audio drivers, tried in this order until one opens. JACK is left out on
    // purpose: trying it may start a sound server, and no user of this program runs one for it.
    QStringList audioDrivers = {QStringLiteral("pulseaudio"), QStringLiteral("alsa")};
    // Where the driver "file" writes its raw 16-bit stereo samples.
    QString audioFile;
};

// The sound font in `folder`: "default-GM.sf2" (the system's chosen General MIDI font) when it
// is there, else the first .sf2 or .sf3 file by name, without case; "" when there is none.
QString FindSoundFont(const QString &folder);

// Whether `bytes` hold a Standard MIDI File the player can take: "" when they do, else the
// reason in the user's words. The header and the chunks are checked, so a truncated file is
// reported before it reaches the synthesiser (which would drop it without a word).
QString CheckMidiData(const QByteArray &bytes);

// One MIDI file played through a General MIDI synthesiser (libfluidsynth). The synthesiser is
// quiet: it logs nothing, and the sound libraries below it print nothing either.
//
// The file's time runs with the samples the synthesiser makes, so the music plays at the pace
// of the audio output and a test can render it without one (Render).
class MidiSynth
{
public:
    explicit MidiSynth(const MidiSynthOptions &options = {});
    ~MidiSynth();
    MidiSynth(const MidiSynth &) = delete;
    MidiSynth &operator=(const MidiSynth &) = delete;

    // Reads the MIDI file at `path` and loads the sound font. False, with Error() saying why,
    // when the file cannot be read or is no MIDI file, or no sound font can be loaded.
    bool Load(const QString &path);
    // Starts the loaded file from its beginning (the time runs once samples are made).
    void Play();
    // Opens the audio output, which from then on makes the samples on its own thread. False,
    // with Error() saying why, when none of the drivers opens.
    bool OpenAudio();
    // Stops the music and closes the audio output: its thread has ended when this returns.
    void Stop();

    bool IsPlaying() const;
    bool HasAudioOutput() const;
    // The player's position in MIDI ticks (0 before the first samples).
    int Position() const;
    QString Error() const { return m_error; }

    static constexpr int kSampleRate = 44100;
    // Makes `frames` stereo frames without an audio output, interleaved left and right. Only
    // while no audio output is open.
    std::vector<std::int16_t> Render(int frames);

private:
    struct Handles;
    MidiSynthOptions m_options;
    std::unique_ptr<Handles> m_fluid;
    QString m_error;
};

} // namespace orv
