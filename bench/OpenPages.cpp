// Pages opened the way the user opens them (OpenDocument: read, decode, the Generator META,
// the whole-document colouring, word wrap on) into an editor window in a frame, offscreen, until
// the window has painted its text:
//
// - the book page (ORV_BENCH_BOOK, 1.9 MB, its lines as they are) and the same
//   text on one line, every line break made a blank, as a minified page comes;
// - the 10 MB page (copies of the book one after another): the memory the open window holds
//   per byte of the file, and the first key typed after opening with the repaint that shows it.
// - a capital typed with Shift in the book page, which asks the keyboard shortcuts first, with
//   and without the eight shortcut tables in the program folder.
//
// The book's opening <html ...> tag is written as "<html>", so that the program takes it for a
// page and colours it. Without the book the run ends naming it and its variable.

#include "automation/AutomationPorts.h"
#include "automation/ShortcutTables.h"
#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/EditorFrame.h"
#include "editor/OpenDocument.h"
#include "editor/ShortcutTable.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "platform/Port.h"

#include "support/BookPages.h"
#include "support/PageFrame.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include <malloc.h>

#include <memory>

namespace {

QByteArray BookBytes()
{
    return orv::bench::BookAsHtmlBytes();
}

QByteArray LargePageBytes()
{
    return orv::bench::LargePageBytes(BookBytes());
}

// A configuration with colouring on, the pages on disk and the frame the windows open in.
struct Setting : orv::bench::PageFrame
{
    QString book = Write(QStringLiteral("book.html"), BookBytes());
    QString oneLine = Write(QStringLiteral("oneline.html"), orv::bench::BookOnOneLineBytes());
    QString large = Write(QStringLiteral("large.html"), LargePageBytes());

    Setting() { Show(); }
};

Setting &setting()
{
    static Setting s;
    return s;
}

// Notes the paint of the editing control's text.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

QWidget *TextSurface(orv::OrvEditor *editor)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(editor->focusProxy());
    return view ? view->viewport() : editor;
}

// Opens the page as the user does and returns its window once it has painted its text.
orv::TEditor *Open(const QString &path)
{
    orv::OpenDocument(path);
    orv::TEditor *window = orv::CurEditor.data();
    if (!window || window->windowTitle() != path)
        return nullptr;
    auto *watcher = new PaintWatcher(TextSurface(window->EditedText));
    QApplication::processEvents();
    if (!watcher->painted)
        TextSurface(window->EditedText)->repaint();
    delete watcher;
    return window;
}

void Close(orv::TEditor *window)
{
    if (window)
        orv::UnloadWindow(window);
    QApplication::processEvents();
}

bool Coloured(const orv::OrvEditor &editor)
{
    const qsizetype tag = editor.TextMid(0, 4096).indexOf(QLatin1String("<html>"));
    return tag >= 0 && editor.ColorAt(tag) != editor.TextColor();
}

void OpenPage(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        orv::TEditor *window = Open(path);
        if (!window)
            return state.SkipWithError("the page was not opened");
        state.PauseTiming();
        state.counters["lines"] = window->EditedText->LineCount();
        const bool coloured = Coloured(*window->EditedText);
        Close(window);
        state.ResumeTiming();
        if (!coloured)
            return state.SkipWithError("the page was not coloured");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_OpenBook(benchmark::State &state) { OpenPage(state, setting().book); }
void BM_OpenBookOnOneLine(benchmark::State &state) { OpenPage(state, setting().oneLine); }

// The memory an open window holds: the heap in use and the resident set, from before the open
// to after its first paint, per byte of the file.
qint64 HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

qint64 Resident()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

void BM_MemoryOf10MBPage(benchmark::State &state)
{
    const QString path = setting().large;
    const double fileSize = static_cast<double>(QFile(path).size());
    double heap = 0;
    double resident = 0;
    for (auto _ : state) {
        const qint64 heapBefore = HeapInUse();
        const qint64 residentBefore = Resident();
        orv::TEditor *window = Open(path);
        if (!window)
            return state.SkipWithError("the page was not opened");
        heap = static_cast<double>(HeapInUse() - heapBefore);
        resident = static_cast<double>(Resident() - residentBefore);
        state.PauseTiming();
        Close(window);
        state.ResumeTiming();
    }
    state.counters["heap/byte"] = heap / fileSize;
    state.counters["rss/byte"] = resident / fileSize;
    state.counters["heap_MB"] = heap / 1e6;
}

// The first key typed after the 10 MB page has opened, in the middle of a line in the middle
// of the page, with the repaint that shows it.
void BM_FirstKeyIn10MBPage(benchmark::State &state)
{
    const QString path = setting().large;
    for (auto _ : state) {
        state.PauseTiming();
        orv::TEditor *window = Open(path);
        if (!window)
            return state.SkipWithError("the page was not opened");
        orv::OrvEditor *editor = window->EditedText;
        editor->SetSelStart(editor->LineIndex(editor->LineCount() / 2) + 2);
        QApplication::processEvents();
        QWidget *surface = TextSurface(editor);
        surface->repaint();
        QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
        const qsizetype before = editor->Length();
        state.ResumeTiming();

        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
        surface->repaint();

        state.PauseTiming();
        const bool typed = editor->Length() == before + 1;
        window->EditedText->SetTextModified(false);
        window->NeedToBeSaved = QStringLiteral("False");
        Close(window);
        state.ResumeTiming();
        if (!typed)
            return state.SkipWithError("the typed character did not reach the document");
    }
}

void SendKey(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// In the one-line page just opened: Ctrl+End with the repaint that shows the end (the rows
// between the top and the end counted, not laid out), and then a key typed there.
void BM_CtrlEndOnOneLine(benchmark::State &state)
{
    const bool typeThere = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        orv::TEditor *window = Open(setting().oneLine);
        if (!window)
            return state.SkipWithError("the page was not opened");
        orv::OrvEditor *editor = window->EditedText;
        QWidget *surface = TextSurface(editor);
        QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
        if (!typeThere)
            state.ResumeTiming();
        SendKey(target, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        surface->repaint();
        if (typeThere)
            state.ResumeTiming();
        const qsizetype before = editor->Length();
        if (typeThere) {
            SendKey(target, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::processEvents();
            surface->repaint();
        }
        state.PauseTiming();
        const bool atEnd = editor->SelStart() == editor->Length() && editor->Length() == before + (typeThere ? 1 : 0);
        editor->SetTextModified(false);
        window->NeedToBeSaved = QStringLiteral("False");
        Close(window);
        state.ResumeTiming();
        if (!atEnd)
            return state.SkipWithError("the caret did not reach the end");
    }
}

// A capital letter typed with Shift in the middle of the book page, with the repaint that shows
// it. A key with a modifier is asked of the shortcut tables before it is typed: the argument
// "tables" 1 has all eight tables in the program folder (none of them binds the key), 0 none.
void BM_ShiftKeyInBook(benchmark::State &state)
{
    const bool tables = state.range(0) != 0;
    orv::TEditor *window = Open(setting().book);
    if (!window)
        return state.SkipWithError("the page was not opened");
    orv::SetShortcutTable(&orv::AssignedShortcutTable());
    for (int n = 0; n < orv::ShortcutTableCount; ++n) {
        const QString path = orv::ShortcutTablePath(n);
        if (tables)
            orv::CreateShortcutFile(path);
        else
            QFile::remove(path);
    }
    orv::OrvEditor *editor = window->EditedText;
    editor->SetSelStart(editor->LineIndex(editor->LineCount() / 2) + 2);
    QWidget *surface = TextSurface(editor);
    QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
    QApplication::processEvents();
    surface->repaint();
    const qsizetype before = editor->Length();
    qint64 keys = 0;
    for (auto _ : state) {
        SendKey(target, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
        QApplication::processEvents();
        surface->repaint();
        ++keys;
    }
    const bool typed = editor->Length() == before + keys;
    orv::SetShortcutTable(nullptr);
    editor->SetTextModified(false);
    window->NeedToBeSaved = QStringLiteral("False");
    Close(window);
    if (!typed)
        state.SkipWithError("the typed characters did not all reach the document");
}

BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenBookOnOneLine)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoryOf10MBPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstKeyIn10MBPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShiftKeyInBook)->ArgName("tables")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CtrlEndOnOneLine)->ArgName("typed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
