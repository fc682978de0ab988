// Opening the book page (ORV_BENCH_BOOK, a real HTML page of 1.9 MB) and a 10 MB page made of
// it, offscreen, the way the program opens a document when the user chooses File > Open:
// OpenDocument in the program's main window (reading, conversion, the Generator tag, filling the
// editor window, colouring the whole document, the window tab, recent files, activation), up to
// the first paint of the text. Also the colouring pass alone; typing one character in the middle
// of the 10 MB document, with the repaint; paging down through it.
//
// The yardstick is a syntax highlighter run over the same file as a whole process
// (kate-syntax-highlighter -s HTML -f ansi, from libkf5syntaxhighlighting-tools); our open is
// timed the same way, as this program run with --once <file> (the main window started as the
// program starts it, then the file opened as above), so start-up counts on both sides. The
// whole runs of the two are taken in turn, ours first in the even turns and the highlighter
// first in the odd ones.
//
// The program runs on private folders of the benchmark (configuration, program folder,
// temporary files, desktop entry), never the user's. Its questions are answered by the benchmark:
// closing the document it typed into is answered "No, don't save", so the page's file stays as
// it was; anything else the program says fails the benchmark that made it say so.
//
//   bench_OpenAndColour                     the benchmarks
//   bench_OpenAndColour --whole-runs [n]    n turns (9 unless given) of the whole runs beside
//                                           the highlighter, on the book and on the 10 MB page
//   bench_OpenAndColour --once <file>       start, open <file> to its first paint, then exit
//   bench_OpenAndColour --write-10mb <file> write the 10 MB page to <file>

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "editor/CloseDocuments.h"
#include "editor/Colorize.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"
#include "platform/Prompts.h"

#include "support/BookPages.h"
#include "support/PeerRuns.h"
#include "support/RunBenchmarks.h"
#include "support/RecordingPrompts.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

using orv::bench::BookBytes;
using orv::bench::LargePageBytes;

struct Files
{
    QTemporaryDir dir;
    QString book;
    QString large;

    Files()
    {
        book = dir.filePath(QStringLiteral("book.html"));
        large = dir.filePath(QStringLiteral("large.html"));
        orv::WriteFileAtomic(book, BookBytes());
        orv::WriteFileAtomic(large, LargePageBytes());
    }
};

Files &files()
{
    static Files f;
    return f;
}

// The benchmark's answers for the whole run. The question whether to save the document of the
// window being closed is answered No: what was typed is thrown away and the page's file stays as
// it was. Every other message or question is remembered (and answered as RecordingPrompts answers
// it), so that a run ends and names what the program said instead of waiting for a click.
class BenchPrompts : public orv::bench::RecordingPrompts
{
public:
    // The caption of the window being closed, while it closes; "" otherwise.
    QString closing;

    int MessageBox(const QString &text, int style, const QString &title) override
    {
        const int buttons = style & 7;
        if (!closing.isEmpty() && buttons == orv::MsgBox::YesNoCancel
            && text == QStringLiteral("Plik ") + closing + QStringLiteral(" został zmieniony. Zapisać zmiany ?"))
            return orv::MsgBox::No;
        return RecordingPrompts::MessageBox(text, style, title);
    }

    // What the program said besides the save questions, one line each; "" when nothing.
    QString Said() const
    {
        QStringList lines = messages;
        for (const QString &prompt : passwordQuestions)
            lines += QStringLiteral("(password) ") + prompt;
        return lines.join(QStringLiteral(" | "));
    }
};

BenchPrompts &prompts()
{
    static BenchPrompts p;
    return p;
}

// The steps of an open. With ORV_BENCH_PHASES set, each step's time goes to standard error.
class Phases
{
public:
    Phases() : m_on(!qEnvironmentVariableIsEmpty("ORV_BENCH_PHASES")) { m_timer.start(); }
    void Done(const char *what)
    {
        if (!m_on)
            return;
        const qint64 now = m_timer.nsecsElapsed();
        std::fprintf(stderr, "%-12s %7.2f ms\n", what, static_cast<double>(now - m_last) / 1e6);
        m_last = now;
    }

private:
    bool m_on;
    QElapsedTimer m_timer;
    qint64 m_last = 0;
};

// The widget the control paints its text on.
QWidget *TextSurface(orv::OrvEditor *editor)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(editor->focusProxy());
    return view ? view->viewport() : editor;
}

// Notes the first paint of the text of the current editor window, whenever it comes: the
// window is made inside OpenDocument.
class PaintWatcher : public QObject
{
public:
    PaintWatcher() { qApp->installEventFilter(this); }
    ~PaintWatcher() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && orv::CurEditor && watched == TextSurface(orv::CurEditor->EditedText))
            painted = true;
        return false;
    }
};

// The program's main window, started as the program starts it without a document. The About
// box it shows at its first activation is taken as seen: the user has closed it before opening.
void StartMainWindow(orv::Orvan &window)
{
    orv::Activated = true;
    orv::MDIForm_Load(window, {});
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
}

// What File > Open does with `path` once the user has chosen it, up to the first paint of the
// opened document's text. The window stays open (CloseOpened closes it).
orv::TEditor *OpenAndColour(const QString &path)
{
    Phases phases;
    PaintWatcher watcher;
    orv::OpenDocument(path);
    phases.Done("OpenDocument");
    orv::TEditor *window = orv::CurEditor;
    if (!window || window->Caption() != path)
        return nullptr;
    // Showing the window exposes it and the platform paints it on the next turns of the event
    // loop; should it not have, the text is painted now. Either way the time ends with the
    // first paint of the text.
    for (int turn = 0; turn < 10 && !watcher.painted; ++turn)
        QApplication::processEvents();
    phases.Done("events");
    if (!watcher.painted)
        TextSurface(window->EditedText)->repaint();
    phases.Done("paint");
    return watcher.painted ? window : nullptr;
}

// Closes the window as File > Close does; a changed document asks whether to save it, which
// is answered No. Why the benchmark that used the window cannot stand: the program said something
// else during it or while closing, or the window stayed open; "" when neither.
QString CloseOpened(orv::TEditor *window)
{
    QPointer<orv::TEditor> open = window;
    if (window) {
        prompts().closing = window->Caption();
        orv::CurEditor = window;
        orv::CurText = window->EditedText;
        orv::CloseCurrentDocument();
        prompts().closing.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    const QString said = prompts().Said();
    prompts().messages.clear();
    prompts().passwordQuestions.clear();
    if (!said.isEmpty())
        return QStringLiteral("the program said: ") + said;
    if (open)
        return QStringLiteral("the window did not close");
    return {};
}

// Closes the window when the benchmark function ends, also on an early return, and fails the
// benchmark when the closing says it cannot stand.
auto ClosingAtEnd(benchmark::State &state, orv::TEditor *window)
{
    return qScopeGuard([&state, window] {
        const QString error = CloseOpened(window);
        if (!error.isEmpty() && !state.error_occurred())
            state.SkipWithError(qPrintable(error));
    });
}

// The benchmarks must not time a pass that colours nothing.
bool Coloured(const orv::OrvEditor &editor)
{
    const QString text = editor.Text();
    const qsizetype tag = text.indexOf(QLatin1Char('<'));
    return tag >= 0 && editor.ColorAt(tag) == orv::TagsColorValue;
}

void Open(benchmark::State &state, const QString &path)
{
    qsizetype length = 0;
    for (auto _ : state) {
        orv::TEditor *window = OpenAndColour(path);
        if (!window)
            return state.SkipWithError("the page could not be read or was not painted");
        state.PauseTiming();
        length = window->EditedText->Length();
        const bool coloured = Coloured(*window->EditedText);
        const QString closed = CloseOpened(window);
        state.ResumeTiming();
        if (!coloured)
            return state.SkipWithError("the page was not coloured");
        if (!closed.isEmpty())
            return state.SkipWithError(qPrintable(closed));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    state.counters["chars"] = static_cast<double>(length);
}

void BM_OpenAndColourBook(benchmark::State &state)
{
    Open(state, files().book);
}

void BM_OpenAndColour10MB(benchmark::State &state)
{
    Open(state, files().large);
}

// The whole-document colouring alone, of a document already open and shown: the pass and the
// control taking its formats on the next turn of the event loop.
void Colour(benchmark::State &state, const QString &path)
{
    orv::TEditor *window = OpenAndColour(path);
    if (!window)
        return state.SkipWithError("the page could not be read");
    const auto close = ClosingAtEnd(state, window);
    orv::OrvEditor *editor = window->EditedText;
    for (auto _ : state) {
        state.PauseTiming();
        editor->ClearColors();
        QApplication::processEvents();
        state.ResumeTiming();
        orv::ColorizeDocument(editor);
        QApplication::processEvents();
    }
    if (!Coloured(*editor))
        state.SkipWithError("the page was not coloured");
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_ColourBook(benchmark::State &state)
{
    Colour(state, files().book);
}

void BM_Colour10MB(benchmark::State &state)
{
    Colour(state, files().large);
}

// One typed character in the middle of the 10 MB document, through the editor window's key
// handling (the control colours what was typed itself), with the repaint that shows it.
void BM_TypeCharacterIn10MB(benchmark::State &state)
{
    orv::TEditor *window = OpenAndColour(files().large);
    if (!window)
        return state.SkipWithError("the page could not be read");
    const auto close = ClosingAtEnd(state, window);
    orv::OrvEditor *editor = window->EditedText;
    if (!Coloured(*editor))
        return state.SkipWithError("the page was not coloured");
    editor->SetFocus();
    QWidget *target = window->focusWidget() ? window->focusWidget() : editor;
    // A position inside a line in the middle of the document.
    const int line = editor->LineCount() / 2;
    const qsizetype position = editor->LineIndex(line) + 2;
    const qsizetype before = editor->Length();
    QWidget *surface = TextSurface(editor);
    editor->SetSelStart(position);
    QApplication::processEvents();
    surface->repaint();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
        surface->repaint();
    }
    if (editor->Length() != before + state.iterations())
        state.SkipWithError("the typed characters did not reach the document");
}

// Paging down through the coloured 10 MB document, wrapped at the window's width: the caret
// moves a screen, the view scrolls and paints the lines that came into view.
void BM_PageDownIn10MB(benchmark::State &state)
{
    orv::TEditor *window = OpenAndColour(files().large);
    if (!window)
        return state.SkipWithError("the page could not be read");
    const auto close = ClosingAtEnd(state, window);
    orv::OrvEditor *editor = window->EditedText;
    editor->SetWordWrap(true);
    editor->SetFocus();
    QWidget *target = window->focusWidget() ? window->focusWidget() : editor;
    editor->SetSelStart(editor->LineIndex(editor->LineCount() / 3));
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        target->repaint();
        if (editor->SelStart() >= editor->Length())
            editor->SetSelStart(editor->LineIndex(editor->LineCount() / 3));
    }
}

// One whole run of `program` with `arguments` (standard output dropped): its time in seconds, or
// -1 and `error` saying why.
double WholeRun(const QString &program, const QStringList &arguments, const QString &name, QString &error)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    return orv::bench::TimedPeerRun(process, program, arguments, name, error);
}

// Whole runs of this program's --once mode and of the highlighter on `path`, in turn, ours first
// in the even turns and the highlighter first in the odd ones; 0 when all ran.
int WholeRunsBesideHighlighter(const QString &path, int runs)
{
    const QString highlighter = QStandardPaths::findExecutable(QStringLiteral("kate-syntax-highlighter"));
    if (highlighter.isEmpty())
        return orv::bench::Fail(QStringLiteral("needs kate-syntax-highlighter (libkf5syntaxhighlighting-tools)"));
    std::vector<double> ours, peer;
    const auto turn = [](std::vector<double> &times, const QString &program, const QStringList &arguments,
                         const QString &name) {
        QString error;
        times.push_back(WholeRun(program, arguments, name, error));
        return error;
    };
    const QString error = orv::bench::RunInTurn(
        runs,
        [&] { return turn(ours, QCoreApplication::applicationFilePath(), {QStringLiteral("--once"), path}, QStringLiteral("--once")); },
        [&] {
            return turn(peer, highlighter, {QStringLiteral("-s"), QStringLiteral("HTML"), QStringLiteral("-f"), QStringLiteral("ansi"), path},
                        QStringLiteral("the highlighter"));
        });
    if (!error.isEmpty())
        return orv::bench::Fail(error);
    std::printf("%s, %lld bytes, %d turns\n", qPrintable(QFileInfo(path).fileName()),
                static_cast<long long>(QFileInfo(path).size()), runs);
    return orv::bench::ReportBesidePeer("runs", runs, "highlighter", ours, peer, 0);
}

BENCHMARK(BM_OpenAndColourBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndColour10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colour10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeCharacterIn10MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDownIn10MB)->Unit(benchmark::kMicrosecond);

} // namespace

// Private folders for the program: the configuration, the program folder, temporary files and
// the desktop entry the program registers. They persist between runs (in the system's temporary
// folder, per user), so a run after the first finds the program folder filled, as a user's is.
void UsePrivateFolders()
{
    const QString root = QDir::tempPath() + QStringLiteral("/orvanta-bench-") + QString::number(getuid());
    for (const char *sub : {"config", "program", "tmp", "data"}) {
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    }
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ORVANTA_WINDIR", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("ORVANTA_PROGRAMDIR", QFile::encodeName(root + QStringLiteral("/program")));
    qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UsePrivateFolders();
    QApplication app(argc, argv);
    orv::SetPromptService(&prompts());

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--write-10mb"))
        return orv::WriteFileAtomic(arguments[2], LargePageBytes()) ? 0 : 1;

    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--whole-runs")) {
        const int runs = arguments.size() > 2 ? arguments[2].toInt() : 9;
        if (runs <= 0)
            return orv::bench::Fail(QStringLiteral("usage: bench_OpenAndColour --whole-runs [turns]"));
        return WholeRunsBesideHighlighter(files().book, runs) | WholeRunsBesideHighlighter(files().large, runs);
    }

    Phases phases;
    orv::Orvan mainWindow;
    StartMainWindow(mainWindow);
    phases.Done("main window");
    if (const QString said = prompts().Said(); !said.isEmpty())
        return orv::bench::Fail(QStringLiteral("the program said at its start: ") + said);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--once")) {
        // The caption of a window is the document's full path, as the open dialog gives it.
        const orv::TEditor *window = OpenAndColour(QFileInfo(arguments[2]).absoluteFilePath());
        if (const QString said = prompts().Said(); !said.isEmpty())
            return orv::bench::Fail(QStringLiteral("the program said: ") + said);
        return window && Coloured(*window->EditedText) ? 0 : 1;
    }

    return orv::bench::RunBenchmarks(argc, argv);
}
