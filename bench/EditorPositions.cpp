// The editing control on a 10 MB document with CR LF line breaks, offscreen, in a real widget:
// loading the text, converting positions both ways, typing one character in the middle, and
// the 300 000 colour ranges a whole-document colouring of such a page sets.
//
// The document is the book page (ORV_BENCH_BOOK), its line breaks made CR LF, repeated up to
// 10 MB; without the book the run ends naming it and its variable.

#include "editor/OrvEditor.h"
#include "editor/TextPositions.h"

#include "support/BookPages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>

#include <vector>

namespace {

constexpr qsizetype kLargeSize = 10 * 1000 * 1000;

// The 10 MB document, CR LF throughout.
const QString &LargeText()
{
    static const QString text = [] {
        QString book = QString::fromUtf8(orv::bench::BookBytes());
        book.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        book.replace(u'\n', QStringLiteral("\r\n"));
        QString large;
        large.reserve(kLargeSize + book.size());
        while (large.size() < kLargeSize)
            large += book;
        return large;
    }();
    return text;
}

// One control for all benchmarks, shown in an offscreen window like an editor window's.
orv::OrvEditor &Editor()
{
    static orv::OrvEditor *editor = [] {
        auto *created = new orv::OrvEditor;
        created->resize(1000, 700);
        created->show();
        created->SetText(LargeText());
        QApplication::processEvents();
        return created;
    }();
    return *editor;
}

std::vector<qsizetype> RandomPositions(qsizetype length, int count)
{
    QRandomGenerator random(42);
    std::vector<qsizetype> positions;
    positions.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        positions.push_back(static_cast<qsizetype>(random.bounded(static_cast<quint64>(length) + 1)));
    return positions;
}

void BM_SetText10MB(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    for (auto _ : state) {
        editor.SetText(LargeText());
        editor.repaint();
    }
    state.counters["lines"] = editor.LineCount();
}
BENCHMARK(BM_SetText10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// Exact offset -> document position and back, 100 000 random positions each way, on the map
// of the 10 MB text that the control keeps.
void BM_PositionMapEachWay(benchmark::State &state)
{
    orv::TextPositions map;
    map.Reset(LargeText());
    const std::vector<qsizetype> exact = RandomPositions(map.Length(), 100000);
    const std::vector<qsizetype> doc = RandomPositions(map.DocLength(), 100000);
    for (auto _ : state) {
        qsizetype sum = 0;
        for (const qsizetype p : exact)
            sum += map.DocumentPosition(p);
        for (const qsizetype p : doc)
            sum += map.ExactPosition(p);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_conversion_ns"] =
        benchmark::Counter(200000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PositionMapEachWay)->Unit(benchmark::kMillisecond);

// The program's way to place the caret: SelStart set and read back, 100 000 random positions.
void BM_SelStartSetGet(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    const std::vector<qsizetype> positions = RandomPositions(editor.Length(), 100000);
    for (auto _ : state) {
        qsizetype sum = 0;
        for (const qsizetype p : positions) {
            editor.SetSelStart(p);
            sum += editor.SelStart();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_pair_ns"] =
        benchmark::Counter(100000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelStartSetGet)->Unit(benchmark::kMillisecond);

// Logical lines both ways (the status bar's line and column): 100 000 random positions to
// their line and 100 000 lines to their start.
void BM_LinesEachWay(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    const std::vector<qsizetype> positions = RandomPositions(editor.Length(), 100000);
    const std::vector<qsizetype> lines = RandomPositions(editor.LineCount() - 1, 100000);
    for (auto _ : state) {
        qsizetype sum = 0;
        for (const qsizetype p : positions)
            sum += editor.LineFromChar(p);
        for (const qsizetype line : lines)
            sum += editor.LineIndex(static_cast<int>(line));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LinesEachWay)->Unit(benchmark::kMillisecond);

// A caret put far away and shown: the view scrolls there and lays the new lines out. Each
// position is visited once after the text was loaded, so no line was laid out before.
void BM_CaretShownFarAway(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    editor.SetText(LargeText());
    const std::vector<qsizetype> positions = RandomPositions(editor.Length(), 300);
    size_t i = 0;
    for (auto _ : state) {
        editor.SetSelStart(positions[i++ % positions.size()]);
        editor.EnsureCaretVisible();
        editor.repaint();
    }
}
BENCHMARK(BM_CaretShownFarAway)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One character put in the middle through SetSelText, then the whole text read.
void BM_SetSelTextMiddleThenText(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    editor.SetText(LargeText());
    const qsizetype middle = editor.Length() / 2;
    for (auto _ : state) {
        editor.SetSelStart(middle);
        editor.SetSelText(QStringLiteral("x"));
        benchmark::DoNotOptimize(editor.Text().size());
    }
}
BENCHMARK(BM_SetSelTextMiddleThenText)->Unit(benchmark::kMillisecond);

// Two edits far apart (the head of the page and its end), then the whole text read.
void BM_EditsFarApartThenText(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    editor.SetText(LargeText());
    for (auto _ : state) {
        editor.SetSelStart(100);
        editor.SetSelText(QStringLiteral("x"));
        editor.SetSelStart(editor.Length() - 100);
        editor.SetSelText(QStringLiteral("y"));
        benchmark::DoNotOptimize(editor.Text().size());
    }
}
BENCHMARK(BM_EditsFarApartThenText)->Unit(benchmark::kMillisecond);

// One key typed by the user in the middle, coloured as typed, with the repaint it causes.
void BM_TypeKeyMiddle(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    editor.SetText(LargeText());
    editor.SetUseColorise(true);
    editor.SetSelStart(editor.Length() / 2);
    editor.EnsureCaretVisible();
    editor.repaint();
    QWidget *view = editor.focusProxy();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(view, &release);
        editor.repaint();
    }
    editor.SetUseColorise(false);
}
BENCHMARK(BM_TypeKeyMiddle)->Unit(benchmark::kMillisecond);

// 300 000 consecutive ranges coloured as the colouring does it (SelStart, SelLength,
// SelColor each), then given to the layouts and painted once.
void BM_Color300kRanges(benchmark::State &state)
{
    orv::OrvEditor &editor = Editor();
    editor.SetText(LargeText());
    const qsizetype step = editor.Length() / 300000;
    for (auto _ : state) {
        state.PauseTiming();
        editor.ClearColors();
        state.ResumeTiming();
        for (qsizetype i = 0; i < 300000; ++i) {
            editor.SetSelStart(i * step);
            editor.SetSelLength(step / 2);
            editor.SetSelColor(i % 2 ? 0xFF0000 : 0x008000);
        }
        editor.SetSelStart(0);
        editor.Refresh();
        editor.repaint();
    }
    state.counters["per_range_ns"] =
        benchmark::Counter(300000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Color300kRanges)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
