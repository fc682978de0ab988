/*
 * Provides the tag hint's two widgets, the attribute list and the one-line template panel, both
 * created hidden, and the helpers that fill the list and place it beside the caret. Character keys
 * typed in the list are first offered through its KeyPress signal, where a handler may consume
 * them. Unconsumed non-navigation keys are re-sent to the typing target, so the user keeps typing
 * in the text. Placement sizes the list to at most eight rows and the editor's size, then puts it
 * below the caret, or above it when there is no room below.
 */
#include "editor/TagHint.h"

#include "core/SharedState.h"
#include "core/TagDefinitions.h"
#include "editor/OrvEditor.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace orv {

HintList::HintList(QWidget *parent)
    : QListWidget(parent)
{
    // The list takes the focus only when the user clicks it; typing stays in the editor.
    setFocusPolicy(Qt::ClickFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

void HintList::SetTypingTarget(QWidget *target)
{
    m_typingTarget = target;
}

namespace {

// The keys that move the selection of the list.
bool MovesSelection(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

void HintList::keyPressEvent(QKeyEvent *event)
{
    int ascii = KeyAscii(*event);
    if (ascii != 0) {
        // A KeyPress handler may delete the list. The guard notices that, and the function returns
        // before touching freed members.
        const QPointer<HintList> alive(this);
        emit KeyPress(ascii);
        if (!alive)
            return;
        // The code is re-read after the signal: a handler that set it to 0 has consumed the key,
        // and nothing else sees it.
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    // Navigation keys, and every key when there is no typing target, keep the list's own handling.
    if (MovesSelection(*event) || !m_typingTarget) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // Typing goes on in the text: the key reaches the control as if it had had the focus, with
    // its undo record and the hint's update.
    QWidget *receiver = m_typingTarget.data();
    receiver->setFocus(Qt::OtherFocusReason);
    // Focus proxies are followed to the widget that really handles keys, because sendEvent
    // delivers only to the receiver given.
    while (receiver->focusProxy())
        receiver = receiver->focusProxy();
    // A fresh copy of the key event with the same key, text, modifiers and repeat count is built,
    // so the original stays with the list's own dispatch and is only accepted.
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QApplication::sendEvent(receiver, &typed);
    event->accept();
}

HintPanel::HintPanel(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setMargin(2);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    hide();
}

void HintPanel::SetCaption(const QString &caption, int maxWidth)
{
    setText(caption);
    adjustSize();
    // A maxWidth of zero or less means no limit; a wider caption keeps its fitted height and is
    // cut to maxWidth.
    if (maxWidth > 0 && width() > maxWidth)
        resize(maxWidth, height());
}

QPoint HintListPosition(const QRect &caret, const QSize &list, const QSize &area)
{
    int x = caret.left();
    // Example: caret left 300, list width 200, area width 400 gives 500 > 400, so x becomes 200.
    if (x + list.width() > area.width())
        x = area.width() - list.width();
    int y = caret.bottom() + 1 + HintGap;
    // When the list would pass the bottom of the area, it goes above the caret's top instead, with
    // the same gap.
    if (y + list.height() > area.height())
        y = caret.top() - HintGap - list.height();
    // Both coordinates are clamped to 0, which pins to the top-left corner a list larger than the
    // area.
    return {std::max(0, x), std::max(0, y)};
}

void PlaceHintList(QListWidget *list, const OrvEditor *editor)
{
    QWidget *parent = list ? list->parentWidget() : nullptr;
    if (!parent || !editor)
        return;

    // At least one row is counted, so an empty list still gets a visible height.
    const int rows = std::clamp(list->count(), 1, 8);
    // The font height is a floor for when the row hint is smaller or missing.
    const int rowHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height());
    const int frame = 2 * list->frameWidth();
    int height = rows * rowHeight + frame;
    // Beyond eight rows the vertical scroll bar reaches the rest.
    int width = std::max(list->sizeHintForColumn(0), 80) + frame;
    if (list->count() > rows)
        width += list->verticalScrollBar()->sizeHint().width();
    // The list is never larger than the editor, and never below 1 pixel.
    width = std::min(width, std::max(editor->width(), 1));
    height = std::min(height, std::max(editor->height(), 1));
    list->resize(width, height);

    // The caret and the control's area in the coordinates of the list's parent.
    const QRect caretInEditor = editor->CaretRect();
    // Mapping goes through global coordinates because the list's parent need not be the editor.
    const QPoint editorOrigin = parent->mapFromGlobal(editor->mapToGlobal(QPoint(0, 0)));
    const QPoint at = HintListPosition(caretInEditor, list->size(), editor->size());
    list->move(editorOrigin + at);
}

void FillAttributeList(QListWidget *list, const QString &tag)
{
    if (!list)
        return;
    // The same tag with rows already listed returns early, keeping the current selection and
    // position without placing the list again.
    if (const auto *hint = qobject_cast<HintList *>(list); hint && hint->Tag == tag && list->count() > 0)
        return;
    list->clear();
    list->addItems(TagDefinitionsInForce().AttributeRows(tag.trimmed()));
    // The first row is preselected so that a choice is ready at once.
    if (list->count() > 0)
        list->setCurrentRow(0);
    PlaceAttributeList(list);
}

void PlaceAttributeList(QListWidget *list)
{
    // The list is placed against the active editor, CurText, and nothing moves when there is none.
    PlaceHintList(list, CurText.data());
}

} // namespace orv
