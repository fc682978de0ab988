// Replace all, the way the user runs it: the book page (ORV_BENCH_BOOK) opened through
// OpenDocument (coloured), the find-and-replace dialog shown from its command, the search and new
// texts typed into its fields, "whole words only" set, "Zastąp wszystkie" pressed, and the
// summary answered. Timed from showing the dialog until the page is changed, recoloured and
// painted again; each run is then undone (one undo step, timed with its repaint) and checked to
// give the page back exactly.
//
// The word replaced is "span" (about 10 000 occurrences in the book) by "div". The peer: GNU sed
// on the same file (`sed 's/\bspan\b/div/gI' book.html > out.html`), a whole run of the process.
// The two are taken in turn, ours first in the even turns and sed first in the odd ones.
//
//   bench_ReplaceAll [turns]   10 turns unless given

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
#include "support/PeerRuns.h"
#include "support/RecordingPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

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

struct Turns
{
    std::vector<double> ours, undo, peer;
    int replaced = 0;
};

// One replace all in `window` through the dialog, the repaint included, then its undo, each
// timed; "" when the page changed and one undo gave it back exactly, else what went wrong.
QString OurTurn(Setting &s, orv::TEditor *window, const QString &original, Turns &turns)
{
    s.prompts.messages.clear();
    QElapsedTimer timer;
    timer.start();
    RunReplaceAll(QStringLiteral("span"), QStringLiteral("div"));
    QApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const QString summary = s.prompts.Last();
    const qsizetype length = window->EditedText->Length();
    timer.restart();
    window->mn_undo_Click();
    QApplication::processEvents();
    const double undoSeconds = timer.nsecsElapsed() / 1e9;
    if (!summary.startsWith(QStringLiteral("Zastąpiłem ")) || length >= original.size())
        return QStringLiteral("nothing was replaced: ") + summary;
    if (window->EditedText->Text() != original)
        return QStringLiteral("one undo did not give the page back");
    turns.ours.push_back(seconds);
    turns.undo.push_back(undoSeconds);
    turns.replaced = summary.section(u' ', 1, 1).toInt();
    return {};
}

// The peer on the same page: GNU sed replacing the same whole word without regard to case, a
// whole run of the process writing the result to a file, as a user runs it.
QString PeerTurn(Setting &s, Turns &turns)
{
    QProcess sed;
    sed.setStandardOutputFile(QFileInfo(s.book).dir().filePath(QStringLiteral("sed-out.html")));
    QString error;
    const double seconds = orv::bench::TimedPeerRun(sed, QStringLiteral("/usr/bin/sed"),
                                                    {QStringLiteral("s/\\bspan\\b/div/gI"), s.book},
                                                    QStringLiteral("sed"), error);
    turns.peer.push_back(seconds);
    return error;
}

void ReportRange(const char *what, std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    std::printf("%s: median %.1f ms, range %.1f - %.1f ms\n", what, orv::bench::Median(seconds) * 1e3,
                seconds.front() * 1e3, seconds.back() * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: bench_ReplaceAll [runs]\n");
        return 2;
    }
    int result = 0;
    {
        Setting s;
        orv::OpenDocument(s.book);
        orv::TEditor *window = orv::CurEditor.data();
        if (!window || window->windowTitle() != s.book)
            return orv::bench::Fail(QStringLiteral("the page was not opened"));
        QApplication::processEvents();
        const QString original = window->EditedText->Text();
        Turns turns;
        const QString error = orv::bench::RunInTurn(
            runs, [&] { return OurTurn(s, window, original, turns); }, [&] { return PeerTurn(s, turns); });
        Close(window);
        orv::UnloadReplaceDialog();
        orv::SetPromptService(nullptr);
        if (!error.isEmpty())
            return orv::bench::Fail(error);
        std::printf("replace all \"span\" by \"div\", whole words, in %s: %d replaced; %d turns\n",
                    qPrintable(QFileInfo(s.book).fileName()), turns.replaced, runs);
        ReportRange("ours, replace all with the repaint", turns.ours);
        ReportRange("ours, its undo with the repaint", turns.undo);
        ReportRange("sed", turns.peer);
        result = orv::bench::ReportBesidePeer("words", turns.replaced, "sed", turns.ours, turns.peer, 0);
    }
    return result;
}
