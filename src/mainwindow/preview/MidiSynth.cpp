#include "mainwindow/preview/MidiSynth.h"

#include "core/AnsiText.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <fluidsynth.h>

#include <dlfcn.h>

#include <mutex>

namespace orv {

namespace {

// The synthesiser's library, with the sound libraries below it (some thirty: audio servers,
// sound file formats, SDL), is loaded the first time a MIDI file is played rather than with the
// program: most starts play none. Its functions are reached through this table; when the
// library cannot be loaded, every entry is null and no synthesiser is made.
struct FluidLibrary
{
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfcount) fluid_synth_sfcount = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_write_s16) fluid_synth_write_s16 = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_stop) fluid_player_stop = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;
    decltype(&::new_fluid_audio_driver) new_fluid_audio_driver = nullptr;
    decltype(&::delete_fluid_audio_driver) delete_fluid_audio_driver = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
    bool loaded = false;
};

template <class Function>
void Resolve(QLibrary &library, const char *name, Function &function, bool &all)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    all = all && function;
}

const FluidLibrary &Fluid()
{
    static const FluidLibrary table = [] {
        FluidLibrary fluid;
        // Its symbols are made global so that ALSA's error handler, in a library the synthesiser
        // loads, is found below (SilenceSoundLibraries).
        QLibrary library(QStringLiteral("fluidsynth"), ORV_FLUIDSYNTH_SOVERSION);
        library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        if (!library.load())
            return fluid;
        fluid.loaded = true;
        Resolve(library, "new_fluid_settings", fluid.new_fluid_settings, fluid.loaded);
        Resolve(library, "delete_fluid_settings", fluid.delete_fluid_settings, fluid.loaded);
        Resolve(library, "fluid_settings_setnum", fluid.fluid_settings_setnum, fluid.loaded);
        Resolve(library, "fluid_settings_setstr", fluid.fluid_settings_setstr, fluid.loaded);
        Resolve(library, "new_fluid_synth", fluid.new_fluid_synth, fluid.loaded);
        Resolve(library, "delete_fluid_synth", fluid.delete_fluid_synth, fluid.loaded);
        Resolve(library, "fluid_synth_sfcount", fluid.fluid_synth_sfcount, fluid.loaded);
        Resolve(library, "fluid_synth_sfload", fluid.fluid_synth_sfload, fluid.loaded);
        Resolve(library, "fluid_synth_all_sounds_off", fluid.fluid_synth_all_sounds_off, fluid.loaded);
        Resolve(library, "fluid_synth_write_s16", fluid.fluid_synth_write_s16, fluid.loaded);
        Resolve(library, "new_fluid_player", fluid.new_fluid_player, fluid.loaded);
        Resolve(library, "delete_fluid_player", fluid.delete_fluid_player, fluid.loaded);
        Resolve(library, "fluid_player_add_mem", fluid.fluid_player_add_mem, fluid.loaded);
        Resolve(library, "fluid_player_play", fluid.fluid_player_play, fluid.loaded);
        Resolve(library, "fluid_player_stop", fluid.fluid_player_stop, fluid.loaded);
        Resolve(library, "fluid_player_get_status", fluid.fluid_player_get_status, fluid.loaded);
        Resolve(library, "fluid_player_get_current_tick", fluid.fluid_player_get_current_tick, fluid.loaded);
        Resolve(library, "new_fluid_audio_driver", fluid.new_fluid_audio_driver, fluid.loaded);
        Resolve(library, "delete_fluid_audio_driver", fluid.delete_fluid_audio_driver, fluid.loaded);
        Resolve(library, "fluid_set_log_function", fluid.fluid_set_log_function, fluid.loaded);
        return fluid;
    }();
    return table;
}

void DiscardLog(int, const char *, void *) {}

// ALSA's own error handler has this shape (alsa/error.h); ours prints nothing.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt, ...);
void DiscardAlsaError(const char *, int, const char *, int, const char *, ...) {}

// The synthesiser reports every driver it tries and every failure on the terminal, and ALSA,
// which it loads, prints its own lines for a machine without a sound card. The player shows
// what went wrong in its window instead, so both are silenced, once for the process. ALSA's
// handler is looked up where the synthesiser already loaded the library, so the program needs
// no ALSA headers of its own and works the same on a build without ALSA.
void SilenceSoundLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!Fluid().loaded)
            return;
        for (int level = 0; level < LAST_LOG_LEVEL; ++level)
            Fluid().fluid_set_log_function(level, DiscardLog, nullptr);
        if (void *symbol = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
            auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(symbol);
            setHandler(DiscardAlsaError);
        }
    });
}

quint32 BigEndian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

quint16 BigEndian16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint16>((static_cast<quint8>(bytes[at]) << 8) | static_cast<quint8>(bytes[at + 1]));
}

QString CannotPlay(const QString &reason)
{
    return QStringLiteral("Nie można odtworzyć pliku: ") + reason + u'.';
}

} // namespace

QString FindSoundFont(const QString &folder)
{
    const QDir dir(folder);
    const QString preferred = QStringLiteral("default-GM.sf2");
    // An alternative link whose target is gone is no sound font.
    if (QFileInfo(dir.filePath(preferred)).isFile())
        return dir.filePath(preferred);
    // Fonts named in capitals count too.
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString ext = QFileInfo(name).suffix().toLower();
        if (ext == QLatin1String("sf2") || ext == QLatin1String("sf3"))
            return dir.filePath(name);
    }
    return QString();
}

QString CheckMidiData(const QByteArray &bytes)
{
    const QString damaged = QStringLiteral("plik MIDI jest uszkodzony");
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return QStringLiteral("to nie jest plik MIDI");
    const quint32 headerLength = BigEndian32(bytes, 4);
    if (headerLength < 6 || headerLength > quint32(bytes.size() - 8))
        return damaged;
    const quint16 format = BigEndian16(bytes, 8);
    const quint16 tracks = BigEndian16(bytes, 10);
    const quint16 division = BigEndian16(bytes, 12);
    if (format > 2 || tracks == 0 || division == 0)
        return damaged;
    // Every track the header announces must be there whole; other chunks are skipped, as the
    // format allows.
    qsizetype at = 8 + qsizetype(headerLength);
    int found = 0;
    while (found < tracks) {
        if (bytes.size() - at < 8)
            return damaged;
        const quint32 length = BigEndian32(bytes, at + 4);
        if (length > quint64(bytes.size() - at - 8))
            return damaged;
        if (bytes.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + qsizetype(length);
    }
    return QString();
}

struct MidiSynth::Handles
{
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    fluid_audio_driver_t *driver = nullptr;
};

MidiSynth::MidiSynth(const MidiSynthOptions &options)
    : m_options(options)
    , m_fluid(std::make_unique<Handles>())
{
    SilenceSoundLibraries();
    if (!Fluid().loaded)
        return;
    m_fluid->settings = Fluid().new_fluid_settings();
    Fluid().fluid_settings_setnum(m_fluid->settings, "synth.sample-rate", kSampleRate);
    // The file's time follows the samples made, not the clock: the output sets the pace, and
    // no timer thread of the player's own runs beside it.
    Fluid().fluid_settings_setstr(m_fluid->settings, "player.timing-source", "sample");
    m_fluid->synth = Fluid().new_fluid_synth(m_fluid->settings);
}

MidiSynth::~MidiSynth()
{
    // The output's thread feeds on the player and the synthesiser, so it goes first.
    Stop();
    if (m_fluid->player)
        Fluid().delete_fluid_player(m_fluid->player);
    if (m_fluid->synth)
        Fluid().delete_fluid_synth(m_fluid->synth);
    if (m_fluid->settings)
        Fluid().delete_fluid_settings(m_fluid->settings);
}

bool MidiSynth::Load(const QString &path)
{
    m_error.clear();
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes) {
        m_error = CannotPlay(QStringLiteral("nie można odczytać pliku"));
        return false;
    }
    const QString fault = CheckMidiData(*bytes);
    if (!fault.isEmpty()) {
        m_error = CannotPlay(fault);
        return false;
    }
    if (!m_fluid->synth) {
        m_error = QStringLiteral("Nie można uruchomić syntezatora MIDI.");
        return false;
    }
    if (Fluid().fluid_synth_sfcount(m_fluid->synth) == 0) {
        const QString font = FindSoundFont(m_options.soundFontFolder);
        if (font.isEmpty()) {
            m_error = QStringLiteral("Nie znaleziono banku brzmień (pliku .sf2) w katalogu ")
                      + m_options.soundFontFolder + u'.';
            return false;
        }
        if (Fluid().fluid_synth_sfload(m_fluid->synth, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) {
            m_error = QStringLiteral("Nie można wczytać banku brzmień ") + font + u'.';
            return false;
        }
    }
    if (m_fluid->player)
        Fluid().delete_fluid_player(m_fluid->player);
    m_fluid->player = Fluid().new_fluid_player(m_fluid->synth);
    if (!m_fluid->player || Fluid().fluid_player_add_mem(m_fluid->player, bytes->constData(), size_t(bytes->size())) != FLUID_OK) {
        m_error = CannotPlay(QStringLiteral("plik MIDI jest uszkodzony"));
        return false;
    }
    return true;
}

void MidiSynth::Play()
{
    if (m_fluid->player)
        Fluid().fluid_player_play(m_fluid->player);
}

bool MidiSynth::OpenAudio()
{
    m_error.clear();
    if (m_fluid->driver)
        return true;
    if (!m_fluid->synth) {
        m_error = QStringLiteral("Nie można uruchomić syntezatora MIDI.");
        return false;
    }
    for (const QString &driver : m_options.audioDrivers) {
        if (Fluid().fluid_settings_setstr(m_fluid->settings, "audio.driver", driver.toUtf8().constData()) != FLUID_OK)
            continue;
        if (driver == QLatin1String("file")) {
            Fluid().fluid_settings_setstr(m_fluid->settings, "audio.file.name", QFile::encodeName(m_options.audioFile).constData());
            Fluid().fluid_settings_setstr(m_fluid->settings, "audio.file.type", "raw");
        }
        m_fluid->driver = Fluid().new_fluid_audio_driver(m_fluid->settings, m_fluid->synth);
        if (m_fluid->driver)
            return true;
    }
    m_error = QStringLiteral("Nie można otworzyć wyjścia dźwięku: ")
              + (m_options.audioDrivers.isEmpty()
                     ? QStringLiteral("brak sterownika dźwięku.")
                     : QStringLiteral("żaden ze sterowników (") + m_options.audioDrivers.join(QStringLiteral(", "))
                           + QStringLiteral(") nie działa."));
    return false;
}

void MidiSynth::Stop()
{
    if (m_fluid->player)
        Fluid().fluid_player_stop(m_fluid->player);
    // Deleting the driver joins its thread; nothing makes samples after this.
    if (m_fluid->driver) {
        Fluid().delete_fluid_audio_driver(m_fluid->driver);
        m_fluid->driver = nullptr;
    }
    if (m_fluid->synth)
        Fluid().fluid_synth_all_sounds_off(m_fluid->synth, -1);
}

bool MidiSynth::IsPlaying() const
{
    return m_fluid->player && Fluid().fluid_player_get_status(m_fluid->player) == FLUID_PLAYER_PLAYING;
}

bool MidiSynth::HasAudioOutput() const
{
    return m_fluid->driver != nullptr;
}

int MidiSynth::Position() const
{
    return m_fluid->player ? Fluid().fluid_player_get_current_tick(m_fluid->player) : 0;
}

std::vector<std::int16_t> MidiSynth::Render(int frames)
{
    std::vector<std::int16_t> samples(size_t(frames) * 2);
    if (m_fluid->driver || !m_fluid->synth || frames <= 0)
        return samples;
    Fluid().fluid_synth_write_s16(m_fluid->synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

} // namespace orv
