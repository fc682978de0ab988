// The page tools that follow a page's references to local files, on the page open in an editor
// window as the user has it:
//
// - a click on the size panel (GetDocumentTotalSize, what the click shows);
// - "O dokumencie", whose dialog collects the statistics when it is made;
// - "Przygotuj do przesłania na serwer", whose dialog scans the page when it is made.
//
// Each runs on the book page of the shared benchmark data (1.9 MB, some two thousand src and
// href attributes) and on the 10 MB page made of copies of it, so that a page many times
// larger shows whether the scan grows with the page or faster.

#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/DocumentSize.h"
#include "site/DocumentStatistics.h"
#include "site/UploadFiles.h"

#include "support/BookPages.h"
#include "support/PageFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

namespace {

struct ReferencePages : orv::bench::PageFrame
{
    QString book = Write(QStringLiteral("book.html"), orv::bench::BookBytes());
    QString large = Write(QStringLiteral("large.html"), orv::bench::LargePageBytes());

    ReferencePages() { Show(); }
};

ReferencePages &pages()
{
    static ReferencePages p;
    return p;
}

// Opens the page once for the run, as the active document, and runs `action` on it.
template <class Action>
void OnPage(benchmark::State &state, const QString &path, Action action)
{
    orv::OpenDocument(path);
    QApplication::processEvents();
    if (!orv::CurEditor || orv::CurEditor->Caption() != path)
        return state.SkipWithError("the page was not opened");
    for (auto _ : state)
        action(state);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
    orv::CurEditor->EditedText->SetTextModified(false);
    orv::CurEditor->close();
    QApplication::processEvents();
}

void SizePanel(benchmark::State &)
{
    benchmark::DoNotOptimize(orv::GetDocumentTotalSize());
}

void Statistics(benchmark::State &state)
{
    const orv::DocumentStatistics stats = orv::CollectDocumentStatistics(QString());
    state.counters["rows"] = static_cast<double>(stats.rows.size());
}

void Upload(benchmark::State &state)
{
    const orv::UploadSelection selection = orv::CollectUploadFiles(QString());
    state.counters["rows"] = static_cast<double>(selection.Rows.size());
}

void BM_SizePanelOfBook(benchmark::State &state) { OnPage(state, pages().book, SizePanel); }
void BM_SizePanelOf10MBPage(benchmark::State &state) { OnPage(state, pages().large, SizePanel); }
void BM_StatisticsOfBook(benchmark::State &state) { OnPage(state, pages().book, Statistics); }
void BM_StatisticsOf10MBPage(benchmark::State &state) { OnPage(state, pages().large, Statistics); }
void BM_UploadListOfBook(benchmark::State &state) { OnPage(state, pages().book, Upload); }
void BM_UploadListOf10MBPage(benchmark::State &state) { OnPage(state, pages().large, Upload); }

} // namespace

BENCHMARK(BM_SizePanelOfBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizePanelOf10MBPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOf10MBPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadListOfBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadListOf10MBPage)->Unit(benchmark::kMillisecond);
