// The MIDI player: the synthesiser rendering a small MIDI file written by the test, and the
// window offscreen with an audio output the test chooses (none, or the synthesiser's file
// output), so no sound card is needed and none is used.

#include "mainwindow/preview/MidiPlayer.h"
#include "mainwindow/preview/MidiSynth.h"

#include "core/SharedState.h"
#include "editor/EditPopup.h"
#include "editor/UserPrompts.h"
#include "mainwindow/Orvan.h"
#include "platform/Port.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace orv;

using orvtest::SendKeyPress;

namespace {

// Writes the low `bytes` bytes of `value`, most significant first, and drops any higher bytes. For
// example, BigEndian(480, 2) gives 0x01 0xE0, and BigEndian(0x12345, 2) gives 0x23 0x45.
QByteArray BigEndian(quint32 value, int bytes)
{
    QByteArray out;
    // Counting down from the highest byte index is what puts the most significant byte first.
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A chunk is a four-character id, then the body length as four big-endian bytes, then the body. A
// four-byte body therefore makes a 12-byte chunk, and only the first four characters of `id` are
// read.
QByteArray Chunk(const char *id, const QByteArray &body)
{
    return QByteArray(id, 4) + BigEndian(quint32(body.size()), 4) + body;
}

// A format-0 file at 480 ticks a quarter note and the default 120 beats a minute: `events`
// (delta times included) and the end of the track.
QByteArray MidiFile(const QByteArray &events)
{
    // The three header fields are format 0, one track, and 480 as the time division.
    const QByteArray header = BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(480, 2);
    // The explicit length 4 keeps the literal whole: it begins with a zero byte, which would end a
    // plain C string at once. The MTrk length set by Chunk therefore counts these four bytes too.
    return Chunk("MThd", header) + Chunk("MTrk", events + QByteArray("\x00\xFF\x2F\x00", 4));
}

// A piano, then C, E and G of a quarter second each and a half-second C above: the first
// second is full of sound.
QByteArray FourNotes()
{
    // Each delta is a variable-length number. "8170" is 1×128+0x70 = 240 ticks, half of 480, which
    // at 0.5 s a quarter note is 0.25 s. "8360" is 3×128+0x60 = 480 ticks = 0.5 s. Together that
    // is 0.75 s of three notes plus 0.5 s, so the sound lasts past the first second.
    return MidiFile(QByteArray::fromHex("00C000"
                                        "00903C64" "8170803C40"
                                        "00904064" "8170804040"
                                        "00904364" "8170804340"
                                        "00904864" "8360804840"));
}

// Returns the root mean square of the samples. Squares are taken in double, so -32768² cannot
// overflow. An empty vector gives 0 instead of a division by zero.
double Rms(const std::vector<std::int16_t> &samples)
{
    double sum = 0;
    for (std::int16_t s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// The ids of this process's threads.
QSet<QString> Threads()
{
    // On Linux, /proc/self/task holds one directory per thread, named by its id. The filter leaves
    // out "." and "..".
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

// Options with no audio output at all, as on a machine without a sound card.
MidiSynthOptions NoAudio()
{
    MidiSynthOptions options;
    // With an empty driver list, OpenAudio has nothing to try, which yields the "brak sterownika
    // dźwięku" message checked below.
    options.audioDrivers.clear();
    return options;
}

// Options whose output is the synthesiser's file driver: it plays in real time on a thread of
// its own, as a sound card would, into `path`.
MidiSynthOptions FileAudio(const QString &path)
{
    MidiSynthOptions options;
    options.audioDrivers = {QStringLiteral("file")};
    options.audioFile = path;
    return options;
}

} // namespace

// The synthesiser is driven by hand here. Render pulls samples straight from it, so neither an
// output nor a thread is involved, and the result depends only on the MIDI bytes.
TEST(MidiSynth, RendersTheFirstSecondOfTheFile)
{
    orvtest::TempFolder folder;
    // The thresholds leave a wide gap between the cases: an RMS above 100 counts as sound, below 5
    // as silence.
    struct Case { const char *what; QByteArray bytes; bool sounds; } cases[] = {
        {"four notes", FourNotes(), true},
        // Without notes the same second is silent: the sound above comes from the file.
        {"no notes", MidiFile(QByteArray::fromHex("00C000")), false},
    };
    for (const Case &c : cases) {
        // Each case writes to the same name, and each gets a new MidiSynth, so nothing carries
        // over from the case before.
        const QString path = folder.File(QStringLiteral("utwor.mid"));
        ASSERT_TRUE(folder.Write(QStringLiteral("utwor.mid"), c.bytes));
        MidiSynth synth(NoAudio());
        ASSERT_TRUE(synth.Load(path)) << c.what << ": " << synth.Error().toStdString();
        synth.Play();
        EXPECT_TRUE(synth.IsPlaying()) << c.what;
        // Asking for kSampleRate frames covers one second. The result holds two values per frame,
        // hence the size 2 × kSampleRate checked next.
        const std::vector<std::int16_t> second = synth.Render(MidiSynth::kSampleRate);
        ASSERT_EQ(second.size(), size_t(2 * MidiSynth::kSampleRate));
        if (c.sounds) {
            EXPECT_GT(Rms(second), 100.0) << c.what;
        } else {
            EXPECT_LT(Rms(second), 5.0) << c.what;   // the dither of 16-bit samples at most
        }
        // Position advances through Render alone, with no output open.
        EXPECT_GT(synth.Position(), 0) << c.what;
        EXPECT_FALSE(synth.HasAudioOutput());
    }
}

// CheckMidiData returns an empty string for data it accepts. Otherwise it returns one of two
// messages: notMidi when the bytes do not start as a MIDI file, or damaged when the header or the
// chunks do not add up.
TEST(MidiSynth, CheckMidiDataTakesWholeFilesOnly)
{
    const QByteArray good = FourNotes();
    // Format 1 with two tracks and 96 ticks a quarter note, so the cases built on it need two MTrk
    // chunks.
    const QByteArray header = BigEndian(1, 2) + BigEndian(2, 2) + BigEndian(96, 2);
    // The smallest track: a 4-byte body holding only the end-of-track event, 12 bytes as a chunk.
    const QByteArray track = Chunk("MTrk", QByteArray("\x00\xFF\x2F\x00", 4));
    const QString notMidi = QStringLiteral("to nie jest plik MIDI");
    const QString damaged = QStringLiteral("plik MIDI jest uszkodzony");
    // "header alone" keeps 14 bytes: an 8-byte chunk head plus the 6-byte header, with no track.
    // "track cut short" drops 3 bytes, so the MTrk length overruns the data. An unknown XYZW chunk
    // is accepted and is not counted as one of the two tracks.
    struct Case { const char *what; QByteArray bytes; QString fault; } cases[] = {
        {"whole", good, QString()},
        {"two tracks", Chunk("MThd", header) + track + track, QString()},
        {"another chunk between the tracks", Chunk("MThd", header) + track + Chunk("XYZW", "abc") + track, QString()},
        {"empty", QByteArray(), notMidi},
        {"text", QByteArray("To jest tekst, nie muzyka."), notMidi},
        {"header alone", good.left(14), damaged},
        {"track cut short", good.left(good.size() - 3), damaged},
        {"second track missing", Chunk("MThd", header) + track, damaged},
        {"header longer than the file", QByteArray("MThd") + BigEndian(100, 4) + good.mid(8), damaged},
        {"no tracks", Chunk("MThd", BigEndian(0, 2) + BigEndian(0, 2) + BigEndian(480, 2)), damaged},
        {"format 3", Chunk("MThd", BigEndian(3, 2) + BigEndian(1, 2) + BigEndian(480, 2)) + track, damaged},
        {"no time division", Chunk("MThd", BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(0, 2)) + track, damaged},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckMidiData(c.bytes), c.fault) << c.what;
}

// Each case gets its own folder. A file named default-GM.sf2 wins when it is a link to a file that
// exists, and then that link's own path is returned. Otherwise the first .sf2 or .sf3 by
// case-insensitive name wins, and with none the result is empty.
TEST(MidiSynth, FindSoundFontPrefersTheSystemsChoice)
{
    struct Case { const char *what; QStringList files; QString link; QString found; } cases[] = {
        {"empty folder", {}, QString(), QString()},
        {"no sound font", {QStringLiteral("czytaj.txt")}, QString(), QString()},
        {"first by name, without case", {QStringLiteral("b.sf2"), QStringLiteral("A.SF2"), QStringLiteral("c.sf3")}, QString(), QStringLiteral("A.SF2")},
        {"an sf3 alone", {QStringLiteral("GM.sf3")}, QString(), QStringLiteral("GM.sf3")},
        {"the system's link", {QStringLiteral("a.sf2"), QStringLiteral("TimGM6mb.sf2")}, QStringLiteral("TimGM6mb.sf2"), QStringLiteral("default-GM.sf2")},
        {"a broken link is passed over", {QStringLiteral("z.sf2")}, QStringLiteral("gone.sf2"), QStringLiteral("z.sf2")},
    };
    for (const Case &c : cases) {
        orvtest::TempFolder folder;
        for (const QString &name : c.files)
            ASSERT_TRUE(folder.Write(name, "sfbk"));
        if (!c.link.isEmpty()) {
            // QFile::link makes default-GM.sf2 point at c.link. In the broken case the target
            // gone.sf2 was never written.
            ASSERT_TRUE(QFile::link(folder.File(c.link), folder.File(QStringLiteral("default-GM.sf2"))));
        }
        // An empty `found` means no font is expected, and that maps to an empty QString instead of
        // the folder's own path.
        const QString expected = c.found.isEmpty() ? QString() : QDir(folder.Path()).filePath(c.found);
        EXPECT_EQ(FindSoundFont(folder.Path()), expected) << c.what;
    }
    // The font the program plays with on this machine (installed with the program's packages).
    EXPECT_FALSE(FindSoundFont(MidiSynthOptions().soundFontFolder).isEmpty());
}

// A missing file and a refused one give the same message. After any failed Load, Play leaves the
// synthesiser stopped.
TEST(MidiSynth, LoadSaysWhyItCannotPlay)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("utwor.mid"), FourNotes()));
    ASSERT_TRUE(folder.Write(QStringLiteral("tekst.mid"), "<html></html>"));
    ASSERT_TRUE(folder.Write(QStringLiteral("zamkniety.mid"), FourNotes()));
    // zamkniety.mid holds valid music, so the refusal alone is what makes its Load fail.
    orvtest::RefusedFiles refused;
    refused.RefuseReading(folder.File(QStringLiteral("zamkniety.mid")));
    MidiSynthOptions noFonts = NoAudio();
    // The folder named here does not exist. The expected message quotes it exactly and ends with a
    // full stop.
    noFonts.soundFontFolder = folder.Path() + QStringLiteral("brak");
    struct Case { const char *what; QString file; MidiSynthOptions options; QString error; } cases[] = {
        {"missing", folder.File(QStringLiteral("nie-ma.mid")), NoAudio(), QStringLiteral("Nie można odtworzyć pliku: nie można odczytać pliku.")},
        {"refused", folder.File(QStringLiteral("zamkniety.mid")), NoAudio(), QStringLiteral("Nie można odtworzyć pliku: nie można odczytać pliku.")},
        {"not MIDI", folder.File(QStringLiteral("tekst.mid")), NoAudio(), QStringLiteral("Nie można odtworzyć pliku: to nie jest plik MIDI.")},
        {"no sound font", folder.File(QStringLiteral("utwor.mid")), noFonts,
         QStringLiteral("Nie znaleziono banku brzmień (pliku .sf2) w katalogu ") + noFonts.soundFontFolder + u'.'},
    };
    for (const Case &c : cases) {
        MidiSynth synth(c.options);
        EXPECT_FALSE(synth.Load(c.file)) << c.what;
        EXPECT_EQ(synth.Error(), c.error) << c.what;
        synth.Play();
        EXPECT_FALSE(synth.IsPlaying()) << c.what;
    }
}

// Load succeeds in both cases, so only OpenAudio fails. Its message either says there is no driver
// or lists the drivers tried in parentheses.
TEST(MidiSynth, NoAudioOutputIsReportedInPlainWords)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("utwor.mid"), FourNotes()));
    MidiSynthOptions missing;
    missing.audioDrivers = {QStringLiteral("nie-ma-takiego")};
    struct Case { const char *what; MidiSynthOptions options; QString error; } cases[] = {
        {"no driver", NoAudio(), QStringLiteral("Nie można otworzyć wyjścia dźwięku: brak sterownika dźwięku.")},
        {"drivers that do not open", missing,
         QStringLiteral("Nie można otworzyć wyjścia dźwięku: żaden ze sterowników (nie-ma-takiego) nie działa.")},
    };
    for (const Case &c : cases) {
        MidiSynth synth(c.options);
        ASSERT_TRUE(synth.Load(folder.File(QStringLiteral("utwor.mid"))));
        synth.Play();
        // Play runs before OpenAudio, and the failed open does not stop rendering, as the RMS
        // check over half a second shows.
        EXPECT_FALSE(synth.OpenAudio()) << c.what;
        EXPECT_EQ(synth.Error(), c.error) << c.what;
        EXPECT_FALSE(synth.HasAudioOutput());
        // The synthesiser still renders on request.
        EXPECT_GT(Rms(synth.Render(MidiSynth::kSampleRate / 2)), 100.0) << c.what;
    }
}

// Each test gets a fresh temporary folder with FourNotes in utwor.mid, and m_path names that file.
class MidiPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.Write(QStringLiteral("utwor.mid"), FourNotes()));
        m_path = m_folder.File(QStringLiteral("utwor.mid"));
    }

    orvtest::TempFolder m_folder;
    QString m_path;
};

// With NoAudio, show() loads the Tag file, and the audio error goes to the status label only, with
// no prompt to the user.
TEST_F(MidiPlayerTest, ShowsThePathAndSaysWhenThereIsNoAudioOutput)
{
    MidiPlayer player(nullptr, NoAudio());
    player.Tag = m_path;
    player.show();
    EXPECT_EQ(player.windowTitle(), QStringLiteral("Odtwarzacz MIDI"));
    EXPECT_EQ(player.Label1->text(), QStringLiteral("Nazwa pliku:"));
    EXPECT_EQ(player.file->text(), m_path);
    EXPECT_TRUE(player.status->isVisible());
    EXPECT_EQ(player.status->text(), QStringLiteral("Nie można otworzyć wyjścia dźwięku: brak sterownika dźwięku."));
    ASSERT_NE(player.Synth(), nullptr);
    EXPECT_FALSE(player.Synth()->HasAudioOutput());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    // Still usable: a key closes it.
    SendKeyPress(&player, Qt::Key_Escape);
    // Closing hides the window and drops the synthesiser, so Synth() returns null afterwards.
    EXPECT_FALSE(player.isVisible());
    EXPECT_EQ(player.Synth(), nullptr);
}

// The upper-case .MID name and the HTML content show that the window reports a failed Load in its
// status line and still closes on Space.
TEST_F(MidiPlayerTest, AFileThatIsNoMidiFileIsReportedInTheWindow)
{
    ASSERT_TRUE(m_folder.Write(QStringLiteral("strona.MID"), "<html><body>nie muzyka</body></html>"));
    MidiPlayer player(nullptr, NoAudio());
    player.Tag = m_folder.File(QStringLiteral("strona.MID"));
    player.show();
    EXPECT_EQ(player.file->text(), player.Tag);
    EXPECT_EQ(player.status->text(), QStringLiteral("Nie można odtworzyć pliku: to nie jest plik MIDI."));
    EXPECT_TRUE(player.status->isVisible());
    EXPECT_FALSE(player.Synth()->IsPlaying());
    SendKeyPress(&player, Qt::Key_Space);
    EXPECT_FALSE(player.isVisible());
}

TEST_F(MidiPlayerTest, EnterEscAndSpaceStopAndCloseOtherKeysDoNot)
{
    // Each case builds a new player. Enter, keypad Enter, Esc, Space and the close box all hide it
    // and release the synthesiser; A, F1 and Tab leave it shown and playing.
    struct Case { const char *what; std::function<void(MidiPlayer &)> act; bool closes; } cases[] = {
        {"Enter", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_Return); }, true},
        {"keypad Enter", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_Enter); }, true},
        {"Esc", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_Escape); }, true},
        {"Space", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_Space); }, true},
        {"close box", [](MidiPlayer &p) { p.close(); }, true},
        {"A", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_A); }, false},
        {"F1", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_F1); }, false},
        {"Tab", [](MidiPlayer &p) { SendKeyPress(&p, Qt::Key_Tab); }, false},
    };
    for (const Case &c : cases) {
        MidiPlayer player(nullptr, NoAudio());
        player.Tag = m_path;
        player.show();
        ASSERT_NE(player.Synth(), nullptr) << c.what;
        // The player counts as playing even without an audio output.
        ASSERT_TRUE(player.Synth()->IsPlaying()) << c.what;
        c.act(player);
        EXPECT_EQ(player.isVisible(), !c.closes) << c.what;
        if (c.closes) {
            EXPECT_EQ(player.Synth(), nullptr) << c.what;
        } else {
            EXPECT_TRUE(player.Synth()->IsPlaying()) << c.what;
        }
    }
}

// With an output that opens, the music plays on the output's thread while the window is shown
// and that thread is gone once a key has closed the window.
TEST_F(MidiPlayerTest, PlaysWhileShownAndLeavesNoThreadBehind)
{
    const QString raw = m_folder.File(QStringLiteral("wyjscie.raw"));
    {
        // The first window of a process starts Qt's own helper threads; they stay.
        MidiPlayer warmUp(nullptr, NoAudio());
        warmUp.Tag = m_path;
        warmUp.show();
        QCoreApplication::processEvents();
    }
    const QSet<QString> before = Threads();
    QSet<QString> output;
    {
        MidiPlayer player(nullptr, FileAudio(raw));
        player.Tag = m_path;
        player.show();
        EXPECT_FALSE(player.status->isVisible()) << player.status->text().toStdString();
        ASSERT_NE(player.Synth(), nullptr);
        EXPECT_TRUE(player.Synth()->HasAudioOutput());
        EXPECT_TRUE(player.Synth()->IsPlaying());
        // Exactly one thread is new, and it is taken as the file driver's.
        output = Threads() - before;
        EXPECT_EQ(output.size(), 1);

        // The music moves on by itself.
        QDeadlineTimer deadline(10000);
        // Polls every 10 ms for up to 10 s. The test thread never renders, so any advance in
        // Position has to come from the output's thread.
        while (player.Synth()->Position() == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_GT(player.Synth()->Position(), 0);

        SendKeyPress(&player, Qt::Key_Escape);
        EXPECT_FALSE(player.isVisible());
        // No events are processed between the key and this check, so the close itself must have
        // ended the output thread.
        EXPECT_FALSE(Threads().intersects(output));
    }
    // The player is gone by this point, and the driver must have written samples to the raw file.
    QFile samples(raw);
    ASSERT_TRUE(samples.open(QIODevice::ReadOnly));
    EXPECT_GT(samples.size(), 0);
}

TEST(PlayMidiFile, OnlyMidFilesReachThePlayerInAnyCase)
{
    // Records each path it receives instead of playing it, so the test sees exactly what
    // PlayMidiFile lets through.
    struct Recorder : MidiFilePlayer
    {
        QStringList played;
        void PlayFile(const QString &path) override { played << path; }
    } recorder;
    SetMidiFilePlayer(&recorder);
    // Only a file name ending in .mid, in any case, gets through. .midi, .kar and .mid.bak are
    // dropped, as are a folder called muzyka.mid and a file named just "mid".
    for (const char *path : {"/muzyka/a.mid", "/muzyka/B.MID", "/muzyka/c.Mid", "/muzyka/d.midi", "/muzyka/e.kar",
                             "/muzyka.mid/f.txt", "/muzyka/mid", "/muzyka/g.mid.bak"})
        PlayMidiFile(QString::fromUtf8(path));
    EXPECT_EQ(recorder.played, QStringList({QStringLiteral("/muzyka/a.mid"), QStringLiteral("/muzyka/B.MID"),
                                            QStringLiteral("/muzyka/c.Mid")}));
    // The recorder is a local, so it is uninstalled before it goes out of scope.
    SetMidiFilePlayer(nullptr);
}

TEST_F(MidiPlayerTest, PlayMidiFileShowsThePlayerModally)
{
    // The upper-case extension checks that the modal path also ignores case.
    ASSERT_TRUE(QFile::rename(m_path, m_folder.File(QStringLiteral("UTWOR.MID"))));
    const QString path = m_folder.File(QStringLiteral("UTWOR.MID"));
    MidiPlayerForm form;
    form.options = NoAudio();
    SetMidiFilePlayer(&form);
    QString shown;
    bool modal = false;
    bool playing = false;
    // PlayMidiFile does not return until the modal window closes. This timer fires inside that
    // modal loop, reads the player, and presses Return to end it.
    QTimer::singleShot(0, [&] {
        auto *player = dynamic_cast<MidiPlayer *>(QApplication::activeModalWidget());
        ASSERT_NE(player, nullptr);
        modal = player->isModal();
        shown = player->file->text();
        playing = player->Synth() && player->Synth()->IsPlaying();
        SendKeyPress(player, Qt::Key_Return);
    });
    PlayMidiFile(path);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, path);
    EXPECT_TRUE(playing);
    // Nothing modal is left once PlayMidiFile has returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    SetMidiFilePlayer(nullptr);
}

// The main window installs the player for the editor's PlayMidiFile and the context menu's
// "Odtwórz plik", and takes both back when it goes.
TEST(MidiPlayerInstall, TheMainWindowInstallsThePlayerAndTheMenuAction)
{
    orvtest::TempFolder folder;
    // MainIni gets a file in the temporary folder before the main window is built.
    MainIni.Init(folder.File(QStringLiteral("Orvanta.ini")));
    EXPECT_FALSE(HasTagLinkAction(TagLinkAction::PlayMidi));
    {
        Orvan orvan;
        // Both accessors are compared as MidiFilePlayer pointers, so the check holds when the form
        // in force is the installed player.
        EXPECT_EQ(&MidiFilePlayerInForce(), static_cast<MidiFilePlayer *>(&MidiPlayerFormInForce()));
        EXPECT_TRUE(HasTagLinkAction(TagLinkAction::PlayMidi));
    }
    // Deletions queued with deleteLater run here, before the checks that the player and the menu
    // action are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Port<MidiFilePlayer>::Installed());
    EXPECT_FALSE(HasTagLinkAction(TagLinkAction::PlayMidi));
}
