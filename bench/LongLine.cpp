// A minified page: 1.3 MB of HTML on one line, coloured, in an editor window offscreen. Typing a
// character in the middle of the line (the control colours the typed text itself) with the paint
// that follows, moving the caret by Right and Down, with word wrap off and on.

#include "editor/Colorize.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <memory>

namespace {

constexpr qsizetype kLineSize = 1300 * 1024;

QString MinifiedPage()
{
    QString page = QStringLiteral("<!DOCTYPE HTML><html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Page</title></head><body>");
    for (int i = 0; page.size() < kLineSize; ++i) {
        const QString n = QString::number(i);
        page += QStringLiteral("<h2 id=\"section-") + n + QStringLiteral("\"><a class=\"header\" href=\"#section-") + n
                + QStringLiteral("\">Section ") + n + QStringLiteral("</a></h2>")
                + QStringLiteral("<p>Some text with <code>code</code>, <em>emphasis</em> and a <a href=\"other.html#x\">link</a>.</p>")
                + QStringLiteral("<!-- a comment --><div class=\"x\"><span>żółć</span></div>");
    }
    return page + QStringLiteral("</body></html>");
}

void UseColours()
{
    orv::ColorizeEnabled = true;
    orv::GlobalColorValue = 0x000000;
    orv::TagsColorValue = 0x800000;
    orv::LinksColorValue = 0x008000;
    orv::CommentsColorValue = 0x808080;
}

struct Window
{
    std::unique_ptr<orv::TEditor> window;
    orv::OrvEditor *editor = nullptr;
    QWidget *target = nullptr;
    QWidget *surface = nullptr;
};

Window Open(bool wrap)
{
    Window w;
    w.window = std::make_unique<orv::TEditor>();
    w.window->resize(1000, 700);
    UseColours();
    w.editor = w.window->EditedText;
    w.editor->SetUseColorise(true);
    w.editor->SetWordWrap(wrap);
    w.editor->SetText(MinifiedPage());
    orv::ColorizeDocument(w.editor);
    w.window->show();
    QApplication::processEvents();
    w.editor->SetFocus();
    w.target = w.window->focusWidget() ? w.window->focusWidget() : w.editor;
    auto *view = qobject_cast<QAbstractScrollArea *>(w.editor->focusProxy());
    w.surface = view ? view->viewport() : w.editor;
    w.editor->SetSelStart(w.editor->Length() / 2);
    QApplication::processEvents();
    w.surface->repaint();
    return w;
}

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
    Window w = Open(wrap);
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
    Window w = Open(wrap);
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
