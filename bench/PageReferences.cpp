// The page tools that follow a page's references to local files, on the page open in an editor
// window as the user has it:
//
// - a click on the size panel: the size it shows (GetDocumentTotalSize, which the click writes
//   into the panel);
// - "O dokumencie", as its command runs it: the dialog made (it collects the statistics and fills
//   its list) and shown, timed until it first paints;
// - "Przygotuj do przesłania na serwer", as its command runs it for a saved page: the dialog made
//   (it scans the page) and shown, timed until it first paints.
//
// Each runs on the book page (ORV_BENCH_BOOK, 1.9 MB, some two thousand src and href
// attributes) and on the 10 MB page made of copies of it, so that a page many times larger shows
// whether the scan grows with the page or faster.

#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/DocumentSize.h"
#include "site/DocumentStatisticsDialog.h"
#include "site/PrepareToUploadDialog.h"

#include "support/BookPages.h"
#include "support/PageFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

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

// Runs `command`, which shows a dialog of class `Dialog` modally, and closes the dialog once it
// has first painted: the time from the command to that paint, and the rows of its list.
template <class Dialog>
void UntilPainted(benchmark::State &state, void (*command)())
{
    struct Watch : QObject
    {
        QElapsedTimer clock;
        qint64 paintedNs = -1;
        int rows = -1;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (paintedNs >= 0 || event->type() != QEvent::Paint || !watched->isWidgetType())
                return false;
            auto *dialog = qobject_cast<Dialog *>(static_cast<QWidget *>(watched)->window());
            if (!dialog)
                return false;
            paintedNs = clock.nsecsElapsed();
            rows = dialog->Lista->model()->rowCount();
            QTimer::singleShot(0, dialog, &QDialog::reject);
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    watch.clock.start();
    command();
    qApp->removeEventFilter(&watch);
    if (watch.paintedNs < 0)
        return state.SkipWithError("the dialog did not show");
    state.SetIterationTime(watch.paintedNs / 1e9);
    state.counters["rows"] = watch.rows;
}

// What the command "O dokumencie" does.
void ShowStatistics()
{
    orv::DialogValue.clear();
    orv::ShowDocumentStatistics();
}

// What the command "Przygotuj do przesłania na serwer" does with a saved page.
void ShowUpload()
{
    orv::DialogValue = QString();
    orv::ShowPrepareToUpload();
}

void Statistics(benchmark::State &state)
{
    UntilPainted<orv::DocumentStatisticsDialog>(state, ShowStatistics);
}

void Upload(benchmark::State &state)
{
    UntilPainted<orv::PrepareToUploadDialog>(state, ShowUpload);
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
BENCHMARK(BM_StatisticsOfBook)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StatisticsOf10MBPage)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_UploadListOfBook)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_UploadListOf10MBPage)->Unit(benchmark::kMillisecond)->UseManualTime();
