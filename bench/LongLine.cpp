// A minified page: the book page (ORV_BENCH_BOOK, 1.9 MB) with every line break made a blank, so
// one line of HTML, opened through OpenDocument (coloured) in an editor window offscreen. Typing
// a character in the middle of the line (the control colours the typed text itself) with the
// paint that follows, moving the caret by Right and Down, with word wrap off and on.

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include "support/BookPages.h"
#include "support/PageFrame.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <memory>

namespace {

// The configuration with colouring on, the one-line page on disk and the frame the window
// opens in.
struct Setting : orv::bench::PageFrame
{
    QString page = Write(QStringLiteral("oneline.html"), orv::bench::BookOnOneLineBytes());

    Setting() { Show(); }
};

Setting &setting()
{
    static Setting s;
    return s;
}

// The page open in its window, the caret in the middle of the line.
struct Window
{
    orv::TEditor *window = nullptr;
    orv::OrvEditor *editor = nullptr;
    QWidget *target = nullptr;
    QWidget *surface = nullptr;

    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    explicit Window(bool wrap)
    {
        orv::OpenDocument(setting().page);
        window = orv::CurEditor.data();
        if (!window || window->windowTitle() != setting().page) {
            window = nullptr;
            return;
        }
        editor = window->EditedText;
        editor->SetWordWrap(wrap);
        QApplication::processEvents();
        editor->SetFocus();
        target = editor->focusProxy() ? editor->focusProxy() : editor;
        auto *view = qobject_cast<QAbstractScrollArea *>(editor->focusProxy());
        surface = view ? view->viewport() : editor;
        editor->SetSelStart(editor->Length() / 2);
        QApplication::processEvents();
        surface->repaint();
    }

    ~Window()
    {
        if (!window)
            return;
        editor->SetTextModified(false);
        window->NeedToBeSaved = QStringLiteral("False");
        orv::UnloadWindow(window);
        QApplication::processEvents();
    }
};

void SendKey(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// One typed character in the middle of the line (the control colours what it typed) and the paint.
void TypeInMiddle(benchmark::State &state, bool wrap)
{
    Window w(wrap);
    if (!w.window)
        return state.SkipWithError("the page was not opened");
    const qsizetype before = w.editor->Length();
    for (auto _ : state) {
        SendKey(w.target, Qt::Key_X, QStringLiteral("x"));
        QApplication::processEvents();
        w.surface->repaint();
    }
    if (w.editor->Length() != before + state.iterations())
        state.SkipWithError("the typed characters did not reach the document");
}

void BM_TypeInLongLine(benchmark::State &state) { TypeInMiddle(state, false); }
void BM_TypeInLongLineWrapped(benchmark::State &state) { TypeInMiddle(state, true); }

// A caret move by a key and the paint that follows.
void MoveKey(benchmark::State &state, bool wrap, int key)
{
    Window w(wrap);
    if (!w.window)
        return state.SkipWithError("the page was not opened");
    const qsizetype start = w.editor->SelStart();
    int n = 0;
    for (auto _ : state) {
        SendKey(w.target, key);
        w.surface->repaint();
        if (++n == 200) {
            n = 0;
            w.editor->SetSelStart(start);
        }
    }
}

void BM_RightInLongLine(benchmark::State &state) { MoveKey(state, false, Qt::Key_Right); }
void BM_DownInLongLineWrapped(benchmark::State &state) { MoveKey(state, true, Qt::Key_Down); }
void BM_DownInLongLine(benchmark::State &state) { MoveKey(state, false, Qt::Key_Down); }

BENCHMARK(BM_TypeInLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInLongLineWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RightInLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownInLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownInLongLineWrapped)->Unit(benchmark::kMillisecond);

} // namespace
