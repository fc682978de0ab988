// Replace all, the way the user runs it: the book page of the shared benchmark data opened
// through OpenDocument (coloured), the find-and-replace dialog shown from its command, the
// search and new texts typed into its fields, "whole words only" set, "Zastąp wszystkie"
// pressed, and the summary answered. Timed from showing the dialog until the command returns
// with the whole document changed and recoloured; each run is then undone (one undo step) and
// checked to give the page back exactly. The undo is timed on its own as well.
//
// The word replaced is "span" (about 10 000 occurrences in the book) by "div". Without the book
// the run ends with its path. GNU sed on the same file, a whole run of the process, is timed
// beside it (`SedOnTheBook`).

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/EditorFrame.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/ReplaceDialog.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include "platform/Port.h"
#include "platform/Prompts.h"

#include "support/BookPages.h"
#include "support/PageFrame.h"
#include "support/RecordingPrompts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Setting : orv::bench::PageFrame
{
    QString book = Write(QStringLiteral("book.html"), orv::bench::BookAsHtmlBytes());
    orv::bench::RecordingPrompts prompts;

    Setting()
    {
        orv::SetPromptService(&prompts);
        Show();
    }
};

Setting &setting()
{
    static Setting s;
    return s;
}

void Close(orv::TEditor *window)
{
    window->EditedText->SetTextModified(false);
    window->NeedToBeSaved = QStringLiteral("False");
    orv::UnloadWindow(window);
    QApplication::processEvents();
}

// The user's run: the dialog from its command, the texts typed, whole words on, replace all.
void RunReplaceAll(const QString &what, const QString &with)
{
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<orv::ReplaceDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Typed anew each time, so the run starts at the beginning of the page.
        dialog->Szukaj->setEditText(QString());
        dialog->Szukaj->setEditText(what);
        dialog->zastap->setEditText(with);
        dialog->wholewords->setChecked(true);
        dialog->matchcase->setChecked(false);
        dialog->Command3->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    orv::mn_findreplace_Click();
}

void ReplaceAllInTheBook(benchmark::State &state)
{
    Setting &s = setting();
    orv::OpenDocument(s.book);
    orv::TEditor *window = orv::CurEditor.data();
    if (!window || window->windowTitle() != s.book)
        return state.SkipWithError("the page was not opened");
    QApplication::processEvents();
    const QString original = window->EditedText->Text();
    const QString what = QStringLiteral("span");
    const QString with = QStringLiteral("div");

    for (auto _ : state) {
        RunReplaceAll(what, with);
        state.PauseTiming();
        const QString summary = s.prompts.Last();
        const qsizetype length = window->EditedText->Length();
        window->mn_undo_Click();
        const bool restored = window->EditedText->Text() == original;
        QApplication::processEvents();
        state.ResumeTiming();
        if (!summary.startsWith(QStringLiteral("Zastąpiłem ")) || length >= original.size())
            return state.SkipWithError(("nothing was replaced: " + summary).toStdString().c_str());
        if (!restored)
            return state.SkipWithError("one undo did not give the page back");
        state.counters["replaced"] = summary.section(u' ', 1, 1).toDouble();
    }
    Close(window);
}
BENCHMARK(ReplaceAllInTheBook)->Unit(benchmark::kMillisecond)->Iterations(5);

void UndoReplaceAllInTheBook(benchmark::State &state)
{
    Setting &s = setting();
    orv::OpenDocument(s.book);
    orv::TEditor *window = orv::CurEditor.data();
    if (!window || window->windowTitle() != s.book)
        return state.SkipWithError("the page was not opened");
    QApplication::processEvents();
    const QString original = window->EditedText->Text();

    for (auto _ : state) {
        state.PauseTiming();
        RunReplaceAll(QStringLiteral("span"), QStringLiteral("div"));
        state.ResumeTiming();
        window->mn_undo_Click();
        state.PauseTiming();
        const bool restored = window->EditedText->Text() == original;
        state.ResumeTiming();
        if (!restored)
            return state.SkipWithError("one undo did not give the page back");
    }
    Close(window);
}
BENCHMARK(UndoReplaceAllInTheBook)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peer on the same page: GNU sed replacing the same whole word without regard to case, a
// whole run of the process writing the result to a file, as a user runs it.
void SedOnTheBook(benchmark::State &state)
{
    Setting &s = setting();
    const QString out = QFileInfo(s.book).dir().filePath(QStringLiteral("sed-out.html"));
    for (auto _ : state) {
        QProcess sed;
        sed.setStandardOutputFile(out);
        sed.start(QStringLiteral("/usr/bin/sed"), {QStringLiteral("s/\\bspan\\b/div/gI"), s.book});
        if (!sed.waitForFinished(-1) || sed.exitStatus() != QProcess::NormalExit || sed.exitCode() != 0)
            return state.SkipWithError("sed did not run");
    }
}
BENCHMARK(SedOnTheBook)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orv::UnloadReplaceDialog();
    // The benchmark's window is a function static, destroyed after the application object,
    // where a widget can no longer be destroyed: leave without it, all reported by now.
    std::fflush(nullptr);
    std::_Exit(0);
}
