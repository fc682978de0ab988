// The file-list wizard on a page of many file names, the way the user runs it: the page opened
// through OpenDocument (so its head carries the program's Generator META), the wizard shown from
// its command, and the turn from "Parametry wykazu" to "Układ wykazu" that collects the
// references of the pictures' extensions into the entry list, with the status bar of the
// program's window counting them. Timed: that turn, until the entry list is filled and the
// status reads "Gotowy" again; each run is checked to list every name once, as written.
//
// Two pages: the names one a line in a PRE block ("katalog/plik00000.gif", ".jpg", ".png" in
// turn), and a page rich in tags, a paragraph with one link each ("obrazek00000.gif"), where of
// the pictures' extensions only ".gif" is named: ".jpg" and ".png" are looked for in vain in
// each of its many stretches of text.

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/EditorFrame.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "generators/FileListWizardDialog.h"

#include "platform/Port.h"

#include "support/PageFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

QByteArray NamesPage(int count)
{
    static const char *const extensions[] = {".gif", ".jpg", ".png"};
    QByteArray page = "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>Pliki</title>\n"
                      "</head>\n<body>\n<PRE>\n";
    for (int i = 0; i < count; ++i)
        page += "katalog/plik" + QByteArray::number(i).rightJustified(5, '0') + extensions[i % 3] + '\n';
    return page + "</PRE>\n</body>\n</html>\n";
}

// The last name the wizard lists from NamesPage: the last ".png" one.
QString LastOfNames(int count)
{
    int lastPng = count - 1;
    while (lastPng % 3 != 2)
        --lastPng;
    return QStringLiteral("katalog/plik%1.png").arg(lastPng, 5, 10, QLatin1Char('0'));
}

QByteArray LinksPage(int count)
{
    QByteArray page = "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>Obrazki</title>\n"
                      "</head>\n<body>\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(5, '0');
        page += "<P CLASS=\"opis\">Obrazek <B>" + number + "</B>: <A HREF=\"obrazek" + number + ".gif\">zobacz</A></P>\n";
    }
    return page + "</body>\n</html>\n";
}

QString LastOfLinks(int count)
{
    return QStringLiteral("obrazek%1.gif").arg(count - 1, 5, 10, QLatin1Char('0'));
}

// The configuration and a frame like the main window's, with a status bar of the program's
// panels.
struct Setting : orv::bench::PageFrame
{
    Setting() : PageFrame("[Colorize]\r\nUseColorize=True\r\n")
    {
        orv::AttachStatusBar(frame->statusBar());
        orv::AddStatusPanel(QStringLiteral("status"), 1);
        orv::AddStatusPanel(QStringLiteral("docsize"));
        orv::AddStatusPanel(QStringLiteral("docline"));
        Show();
    }

    ~Setting() { orv::AttachStatusBar(nullptr); }
};

void Collect(benchmark::State &state, QByteArray (*page)(int), QString (*lastName)(int))
{
    // The frame lives while the benchmark runs, not until the program's exit (by then the
    // application object that its widgets need is gone).
    Setting s;
    const auto count = static_cast<int>(state.range(0));
    const QString path = s.dir.filePath(QStringLiteral("pliki%1.html").arg(count));
    orv::WriteFileAtomic(path, page(count));
    orv::OpenDocument(path);
    orv::TEditor *window = orv::CurEditor.data();
    if (!window || window->windowTitle() != path)
        return state.SkipWithError("the page was not opened");
    QApplication::processEvents();

    for (auto _ : state) {
        double seconds = -1;
        int listed = -1;
        QString last;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<orv::FileListWizardDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->Wizard->setCurrentIndex(0);
            QElapsedTimer timer;
            timer.start();
            dialog->Wizard->setCurrentIndex(1);
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            listed = dialog->Lista2()->count();
            if (listed > 0)
                last = dialog->Lista2()->item(listed - 1)->text();
            dialog->Command5->click();
        });
        orv::mn_splistwizard_Click();
        if (seconds < 0)
            return state.SkipWithError("the wizard was not shown");
        state.SetIterationTime(seconds);
        const QString expectedLast = lastName(count);
        if (listed != count || last != expectedLast)
            return state.SkipWithError(("the names were not listed as written: " + last).toStdString().c_str());
        if (orv::StatusPanelText(1) != QStringLiteral("Gotowy"))
            return state.SkipWithError("the status was not given back");
    }
    state.counters["names"] = count;
    window->EditedText->SetTextModified(false);
    window->NeedToBeSaved = QStringLiteral("False");
    orv::UnloadWindow(window);
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(Collect, Names, NamesPage, LastOfNames)
    ->ArgName("names")->Arg(5000)->Arg(80000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Collect, Links, LinksPage, LastOfLinks)
    ->ArgName("links")->Arg(1000)->Arg(12000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
