/*
 * Shows and edits the text an EditorHost holds. The host owns the text, its lines and the
 * selection; the view reads them (Anchor, Caret, Lines, Content) and hands every change back
 * through the host's User* calls and every key, mouse and focus event through its Raise* calls. A
 * ViewLayout lays out the lines and maps rows, bar values and positions onto one another. Repaints
 * and scrolls are put off through flags (m_updateRequested, m_selectionQueued, m_scrollPending,
 * m_barsDirty) and carried out in paintEvent or on showing, so a run of edits or selections costs
 * one paint. Each call into the host that may close the window is followed by a QPointer check.
 */
#include "editor/EditorView.h"

#include "editor/InputMethodText.h"
#include "editor/TextPositions.h"
#include "editor/ViewKeys.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int kMargin = ViewLayout::kMargin;

// The local paths among a drag's URLs. The list is empty for null data, for data without URLs and
// for remote URLs only, and the drag is then treated as text.
QStringList LocalFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

EditorView::EditorView(EditorHost &host, QWidget *parent)
    : QAbstractScrollArea(parent), m_host(host), m_layout(*this, font())
{
    // Drag events are delivered to the viewport, so it accepts drops as well as the area.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // actionTriggered comes before the bar moves, so BarAction can turn arrow and page clicks into
    // moves by layout rows.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &EditorView::BarAction);
}

EditorView::~EditorView() = default;

QSize EditorView::ViewportSize() const
{
    return viewport()->size();
}

int EditorView::HorizontalOffset() const
{
    return horizontalScrollBar()->value();
}

// The whole text was replaced: the layout is forgotten, the column kept for vertical moves is
// dropped and both bars go back to the start.
void EditorView::TextReset()
{
    m_layout.Reset();
    m_desiredX = -1;
    // Set around bar changes the view makes itself, so that scrollContentsBy does not read the top
    // row back from the bar.
    m_inScrollUpdate = true;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    m_inScrollUpdate = false;
    UpdateScrollBars();
    viewport()->update();
}

void EditorView::TextEdited(int first, int oldLast, int newLast)
{
    // The layout gets the first changed line and the last line before and after the edit, so it
    // can shift or forget the laid-out lines behind it.
    m_layout.TextEdited(first, oldLast, newLast);
    UpdateScrollBars();
    RequestUpdate();
}

// Repaints after a colouring pass only when restyled lines are in sight.
void EditorView::StylesChanged(int first, int last)
{
    const bool shown = m_layout.StylesChanged(first, last);
    if (!isVisible())
        return;
    // Lines never laid out are laid out with their colours when they come into view.
    const int topLine = m_layout.Top().line;
    if (shown || (last >= topLine && first <= topLine + viewport()->height() / m_layout.DefaultLineHeight() + 1))
        RequestUpdate();
}

// m_updateRequested is cleared only by paintEvent, so any number of requests between two paints
// leads to a single update.
void EditorView::RequestUpdate()
{
    // A colouring pass or a run of edits asks thousands of times before the next paint.
    if (m_updateRequested)
        return;
    m_updateRequested = true;
    viewport()->update();
}

// Called when the host's selection changes. The caret is to be scrolled into sight and its blink
// restarted at the next paint.
void EditorView::SelectionSet()
{
    m_desiredX = -1;
    m_scrollPending = true;
    m_caretMoved = true;
    // A run of selections (a replace, a spelling check) asks many times before the next paint:
    // they are shown once, when the events come round.
    if (!isVisible() || m_updateRequested || m_selectionQueued)
        return;
    m_selectionQueued = true;
    QMetaObject::invokeMethod(this, &EditorView::ShowSelection, Qt::QueuedConnection);
}

// Repaints the lines of the selection last drawn, to clear it, and then the lines of the present
// one, recording that span for the next call.
void EditorView::ShowSelection()
{
    m_selectionQueued = false;
    if (!isVisible() || m_updateRequested)
        return;
    if (m_scrollPending)
        EnsureCaretVisible();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    UpdateLinesOf(m_shownFrom, m_shownTo);
    m_shownFrom = std::min(anchor, caret);
    m_shownTo = std::max(anchor, caret);
    UpdateLinesOf(m_shownFrom, m_shownTo);
}

// Walks the lines in sight from the top, adding their heights, and repaints those from the line of
// `from` to the line of `to`; positions are clamped to the text's length first.
void EditorView::UpdateLinesOf(qsizetype from, qsizetype to)
{
    const TextPositions &lines = m_host.Lines();
    const qsizetype length = lines.Length();
    const int first = lines.BlockAt(std::clamp<qsizetype>(from, 0, length));
    const int last = lines.BlockAt(std::clamp<qsizetype>(to, 0, length));
    const int height = viewport()->height();
    qreal y = m_layout.TopLineY();
    for (int line = m_layout.Top().line; line <= last && line < lines.BlockCount() && y < height; ++line) {
        const qreal lineHeight = m_layout.LineHeight(line);
        // The strip reaches a pixel above the line and two below its rounded height, so that the
        // caret and rounding are covered.
        if (line >= first)
            viewport()->update(0, static_cast<int>(std::floor(y)) - 1, viewport()->width(),
                               static_cast<int>(std::ceil(lineHeight)) + 3);
        y += lineHeight;
    }
}

// Wrapped lines never scroll sideways, so the horizontal offset returns to 0 and the caret is
// brought into sight again at the next paint.
void EditorView::SetWordWrap(bool on)
{
    if (on == m_layout.Wrap())
        return;
    m_layout.SetWrap(on);
    m_inScrollUpdate = true;
    horizontalScrollBar()->setValue(0);
    m_inScrollUpdate = false;
    UpdateScrollBars();
    m_scrollPending = true;
    viewport()->update();
}

// The layout is told first, since the bars are measured from wrapped rows that depend on the
// width.
void EditorView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_layout.Resized();
    UpdateScrollBars();
}

void EditorView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Bars skipped while the view was hidden are set now.
    if (m_barsDirty)
        UpdateScrollBars();
}

void EditorView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_layout.SetFont(font());
        UpdateScrollBars();
        viewport()->update();
    }
}

// Only arrow steps and page steps are turned into rows; a slider drag falls to the default and
// reaches the top through scrollContentsBy.
void EditorView::BarAction(int action)
{
    if (m_inScrollUpdate)
        return;
    const int page = m_layout.PageRows();
    int rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
    case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
    case QAbstractSlider::SliderPageStepAdd: rows = page; break;
    case QAbstractSlider::SliderPageStepSub: rows = -page; break;
    default: return;
    }
    // A step of the bar may be less than a row of a long wrapped line: move by rows instead.
    ScrollToRow(m_layout.MoveRows(m_layout.Top(), rows));
    // After actionTriggered the bar takes its slider position as its value, so setting it here
    // makes the bar land on the new top row's value instead of its own step.
    verticalScrollBar()->setSliderPosition(m_layout.BarValue(m_layout.Top()));
}

// Makes `top` (clamped to the rows that can be on top) the first row in sight and moves the bar to
// match; an unchanged top does nothing.
void EditorView::ScrollToRow(Row top)
{
    top = m_layout.ClampTop(top);
    const Row before = m_layout.Top();
    if (top == before)
        return;
    const qreal beforeY = m_layout.TopLineY();
    m_layout.SetTop(top);
    m_inScrollUpdate = true;
    const int value = m_layout.BarValue(top);
    // setValue clamps to the range, and a range not yet updated for the latest layout would hold
    // the bar short of the row.
    if (verticalScrollBar()->maximum() < value)
        verticalScrollBar()->setMaximum(value);
    verticalScrollBar()->setValue(value);
    m_inScrollUpdate = false;
    // What stays in sight is moved as it was painted, and only the rows that come into sight are
    // painted: a spelling check or a search scrolls a row or two for every word it shows.
    if (const std::optional<int> moved = m_layout.MovedBy(before, beforeY)) {
        // QWidget::scroll itself repaints the strip it uncovers at the other edge.
        viewport()->scroll(0, *moved);
        // The margin above the text shows no text, but what moved into it did, and where the
        // margin moved to shows text: both are painted anew.
        viewport()->update(0, 0, viewport()->width(), kMargin + std::max(0, *moved));
    } else {
        viewport()->update();
    }
}

// Sets both bars from the layout; while hidden it only marks them to be set later.
void EditorView::UpdateScrollBars()
{
    // A hidden view (a document being loaded or coloured) sets its bars when it is shown.
    if (!isVisible()) {
        m_barsDirty = true;
        return;
    }
    m_barsDirty = false;
    m_inScrollUpdate = true;
    QScrollBar *vbar = verticalScrollBar();
    // Only the last page is laid out to learn where the bar ends.
    const Row last = m_layout.LastTopRow();
    // A top beyond the last row that can be on top, as after the text was shortened, is pulled
    // back to it.
    if (m_layout.Top() > last)
        m_layout.SetTop(last);
    const int steps = m_layout.BarSteps();
    // One step of the bar is one row of the top line: with 12 bar steps and a top line of 4 rows,
    // a step is 3, and a page is the rows that fit times 3.
    const int perRow = steps == 1 ? 1 : std::max(1, steps / m_layout.RowCount(m_layout.Top().line));
    const int fit = m_layout.FitRows();
    vbar->setRange(0, m_layout.BarValue(last));
    vbar->setSingleStep(perRow);
    vbar->setPageStep(std::max(1, fit * perRow));
    vbar->setValue(m_layout.BarValue(m_layout.Top()));
    QScrollBar *hbar = horizontalScrollBar();
    if (m_layout.Wrap()) {
        hbar->setRange(0, 0);
    } else {
        const int width = viewport()->width();
        // The horizontal range is the widest line plus both margins and a pixel for the caret,
        // less the viewport's width, and never below 0.
        hbar->setRange(0, std::max(0, static_cast<int>(std::ceil(m_layout.ContentWidth())) + 2 * kMargin + 1 - width));
        hbar->setPageStep(width);
        hbar->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth() * 2));
    }
    m_inScrollUpdate = false;
}

// Qt calls this when a bar's value changes. The vertical bar gives the top row, as after a slider
// drag. The horizontal offset is read from its bar while painting, so a repaint is enough for it.
void EditorView::scrollContentsBy(int, int dy)
{
    if (m_inScrollUpdate)
        return;
    if (dy != 0) {
        Row top = m_layout.RowAtBar(verticalScrollBar()->value());
        const Row last = m_layout.LastTopRow();
        if (top > last)
            top = last;
        m_layout.SetTop(top);
    }
    viewport()->update();
}

// Vertical wheel turns without Ctrl or Shift scroll by whole layout rows; anything else goes to
// QAbstractScrollArea.
void EditorView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.y()) > std::abs(delta.x()) && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        // Fine-grained wheels send small steps: they add up to whole rows.
        m_wheelSteps += -delta.y() * QApplication::wheelScrollLines();
        const int rows = m_wheelSteps / 120;
        m_wheelSteps -= rows * 120;
        if (rows != 0)
            ScrollToRow(m_layout.MoveRows(m_layout.Top(), rows));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

QRect EditorView::CaretRect()
{
    // The caret is asked for where it will be shown (the tag hint is placed by it), so a
    // scroll waiting for the next paint is made now.
    if (m_scrollPending && isVisible())
        EnsureCaretVisible();
    return m_layout.CaretRect();
}

// Scrolls so the caret is in sight: vertically by the layout's choice of top row, and, without
// wrap, horizontally.
void EditorView::EnsureCaretVisible()
{
    // Stale bars are set first, since the row and offset chosen below must fall within their
    // ranges.
    if (m_barsDirty)
        UpdateScrollBars();
    m_scrollPending = false;
    const qsizetype caret = m_host.Caret();
    if (const std::optional<Row> top = m_layout.TopToShow(caret))
        ScrollToRow(*top);
    if (!m_layout.Wrap()) {
        QScrollBar *hbar = horizontalScrollBar();
        const int x = static_cast<int>(m_layout.CaretX(caret));
        const int width = viewport()->width() - 2 * kMargin - 1;
        int value = hbar->value();
        // A caret off the left edge is placed a quarter of the width from it, and off the right
        // edge three quarters across. With a width of 400 and offset 0, x 500 gives offset 200
        // (500 − 400 + 100), so the caret sits at 300; x 50 with offset 200 gives max(0, 50 − 100)
        // = 0.
        if (x < value)
            value = std::max(0, x - width / 4);
        else if (x > value + width)
            value = x - width + width / 4;
        if (value != hbar->value()) {
            if (value > hbar->maximum())
                hbar->setMaximum(value);
            hbar->setValue(value);
        }
    }
}

qsizetype EditorView::PositionAt(QPoint viewportPos)
{
    return m_layout.PositionAt(viewportPos);
}

// The order matters: the update flag is cleared, the blink is restarted after a caret move, stale
// bars are set and a pending scroll is made before anything is painted, so the paint shows the
// final top row.
void EditorView::paintEvent(QPaintEvent *event)
{
    m_updateRequested = false;
    if (m_caretMoved) {
        m_caretMoved = false;
        ResetBlink();
    }
    if (m_barsDirty)
        UpdateScrollBars();
    if (m_scrollPending)
        EnsureCaretVisible();
    m_layout.TrimCache();

    // Only a paint of the whole viewport shows the present selection everywhere; after a partial
    // paint the recorded span stays for ShowSelection to clear.
    if (event->region().contains(viewport()->rect())) {
        m_shownFrom = std::min(m_host.Anchor(), m_host.Caret());
        m_shownTo = std::max(m_host.Anchor(), m_host.Caret());
    }
    QPainter painter(viewport());
    const QRect clip = event->rect();
    painter.setClipRect(clip);
    painter.setPen(palette().color(QPalette::Text));
    const TextPositions &lines = m_host.Lines();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    const qsizetype selStart = std::min(anchor, caret);
    const qsizetype selEnd = std::max(anchor, caret);
    const int caretLine = lines.BlockAt(caret);
    const int dropLine = m_dropCaret >= 0 ? lines.BlockAt(m_dropCaret) : -1;
    const bool showCaret = hasFocus() && m_caretVisible;
    // Where the caret falls inside a composition still being typed, for DrawCursor.
    const int inPreedit = m_layout.CurrentComposition().CaretInside();

    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    const qreal breakWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    // Rows of a long line not laid out yet are laid out before they are placed.
    m_layout.LayOutShown();
    qreal y = m_layout.TopLineY();
    const int height = viewport()->height();
    const QRegion region = event->region();
    for (int line = m_layout.Top().line; line < lines.BlockCount() && y < height; ++line) {
        const qreal lineHeight = m_layout.LineHeight(line);
        if (y > clip.bottom())
            break;
        // The lines between the parts of the region (a selection moved from one line to
        // another) are not drawn.
        const QRect lineRect(0, static_cast<int>(std::floor(y)), viewport()->width(),
                             static_cast<int>(std::ceil(lineHeight)) + 1);
        if (!region.intersects(lineRect)) {
            y += lineHeight;
            continue;
        }
        LineLayout &layout = m_layout.Line(line);
        const QPointF origin = m_layout.LineOrigin(y);
        const qsizetype start = lines.BlockStart(line);
        const qsizetype end = lines.BlockEnd(line);
        QList<QTextLayout::FormatRange> selections;
        // The selection is cut to this line, relative to its start. For a line from 10 to 20 and a
        // selection from 15 to 30, the range is 5 to 10; as the selection goes on past 20 and
        // another line follows, the line break is painted as selected too.
        if (selEnd > selStart && selStart <= end && selEnd > start) {
            const auto from = static_cast<int>(std::max(selStart, start) - start);
            const auto to = static_cast<int>(std::min(selEnd, end) - start);
            if (to > from)
                selections.append({from, to - from, selected});
            if (selEnd > end && line + 1 < lines.BlockCount()) {
                // The selected line break shows as a blank after the text.
                const QRectF last = layout.TextEnd();
                painter.fillRect(QRectF(origin.x() + last.x(), origin.y() + last.y(), breakWidth, last.height()),
                                 palette().brush(QPalette::Highlight));
            }
        }
        layout.Draw(&painter, origin, selections, QRectF(clip));
        // The caret is drawn 1 pixel wide, the drop caret of a drag 2 pixels wide.
        if (showCaret && line == caretLine)
            layout.DrawCursor(&painter, origin, static_cast<int>(caret - start), 1, inPreedit);
        if (line == dropLine)
            layout.DrawCursor(&painter, origin, static_cast<int>(m_dropCaret - start), 2);
        // Drawing may have laid out more of the line.
        y += m_layout.LineHeight(line);
    }
}

// Catches Tab and Backtab before QWidget moves the focus with them, and decides which keys reach
// keyPressEvent instead of firing shortcuts.
bool EditorView::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Tab is a key of the text, never a move of the focus to the next widget.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Z belongs to the window's undo command: let its shortcut have it.
        if (IsUndoKey(VirtualKeyCode(*key), ShiftState(key->modifiers()))) {
            event->ignore();
            return true;
        }
        // Accepting the override delivers the key as a key press instead of letting a window
        // shortcut take it.
        if (ClaimsShortcut(*key)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::InputMethodQuery) {
        // Input methods ask through this event; the caret's rectangle is added to the answers
        // of inputMethodQuery here, where a waiting scroll may be made first.
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        const bool wantsRect = query->queries() & Qt::ImCursorRectangle;
        // The base class answers through inputMethodQuery, which is const and cannot scroll, so
        // the caret's rectangle is put in afterwards.
        const bool handled = QAbstractScrollArea::event(event);
        if (wantsRect)
            query->setValue(Qt::ImCursorRectangle, CaretRect());
        return handled;
    }
    return QAbstractScrollArea::event(event);
}

// The host's KeyDown handler gets the key code and shift state and may clear the code. Only a
// cleared code is acted on: the key is swallowed, except for Ctrl+V and Shift+V. Values it changes
// otherwise are not passed on, and HandleKey gets the original ones.
void EditorView::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = VirtualKeyCode(*event);
    const int shift = ShiftState(event->modifiers());
    if (keyCode != 0) {
        const QPointer<EditorView> alive(this);
        int code = keyCode;
        int handlerShift = shift;
        m_host.RaiseKeyDown(code, handlerShift);
        if (!alive)
            return;
        if (code == 0) {
            // The window's handler clears Ctrl+V and Shift+V after making the clipboard plain;
            // the paste and the capital letter still happen.
            const bool ctrlV = keyCode == VK::KeyV && shift == CtrlMask;
            const bool shiftV = keyCode == VK::KeyV && shift == ShiftMask;
            if (!ctrlV && !shiftV) {
                event->accept();
                return;
            }
        }
    }
    HandleKey(event, keyCode, shift);
}

// Raises KeyPress with the character. The handler may replace it or clear it; false when it was
// cleared or the view is gone.
bool EditorView::KeyPressAllowed(int &keyAscii)
{
    const QPointer<EditorView> alive(this);
    m_host.RaiseKeyPress(keyAscii);
    if (!alive)
        return false;
    return keyAscii != 0;
}

// Runs the key: first the commands, then caret moves, then typing. Every typed character passes
// through KeyPressAllowed, whose handler may swap it.
void EditorView::HandleKey(QKeyEvent *event, int keyCode, int shift)
{
    event->accept();
    switch (CommandForKey(event->key(), keyCode, shift)) {
    case KeyCommand::Undo:
        // Not the control's: the window's own undo answers Ctrl+Z.
        event->ignore();
        return;
    case KeyCommand::ContextMenu:
        ContextRequest(shift);
        return;
    case KeyCommand::Paste:
        m_host.UserPaste();
        return;
    case KeyCommand::Copy:
        m_host.UserCopy();
        return;
    case KeyCommand::Cut:
        m_host.UserCut();
        return;
    case KeyCommand::Backspace: {
        if (!m_host.UserMayEdit())
            return;
        int ascii = 8;
        if (KeyPressAllowed(ascii)) {
            // A handler that swaps Backspace for another character gets that character typed
            // instead of the deletion.
            if (ascii == 8)
                m_host.UserBackspace();
            else
                m_host.UserType(QString(QChar(static_cast<char16_t>(ascii))));
        }
        return;
    }
    case KeyCommand::Delete:
        if (m_host.UserMayEdit())
            m_host.UserDelete();
        return;
    case KeyCommand::None:
        break;
    }
    if (MoveKey(event))
        return;
    const int ascii = KeyAscii(*event);
    // Escape only reaches the handler; nothing is typed.
    if (ascii == 27) {
        int escape = ascii;
        KeyPressAllowed(escape);
        return;
    }
    if (ascii == 0) {
        // Keys without a character are ignored, so they can travel on to the parent.
        event->ignore();
        return;
    }
    if (!m_host.UserMayEdit())
        return;
    int typed = ascii;
    if (!KeyPressAllowed(typed))
        return;
    // 13 after the handler, whether typed or swapped in, is Enter.
    if (typed == 13) {
        m_host.UserEnter();
        return;
    }
    QString text;
    // A swapped character is typed in place of the key's text; Tab is typed as a tab character;
    // otherwise the key's own text is typed.
    if (typed != ascii)
        text = QString(QChar(static_cast<char16_t>(typed)));
    else if (ascii == 9)
        text = QStringLiteral("\t");
    else
        text = event->text();
    m_host.UserType(text);
}

// MoveForKey reads the key against the layout, the selection and the column kept for vertical
// moves; keys it does not know as moves return false. Some moves scroll the view by rows before
// the caret is set.
bool EditorView::MoveKey(QKeyEvent *event)
{
    const std::optional<KeyMove> move = MoveForKey(*event, m_layout, m_host.Anchor(), m_host.Caret(), m_desiredX);
    if (!move)
        return false;
    if (move->scrollRows != 0)
        ScrollToRow(m_layout.MoveRows(m_layout.Top(), move->scrollRows));
    SetCursor(move->anchor, move->caret, move->keepX);
    return true;
}

// MoveSelection may come back through SelectionSet, which drops the kept column, so it is saved
// first and restored when keepX asks for it. The caret is then brought into sight at once, not at
// the next paint.
void EditorView::SetCursor(qsizetype anchor, qsizetype caret, bool keepX)
{
    const qreal x = m_desiredX;
    m_host.MoveSelection(anchor, caret);
    m_desiredX = keepX ? x : -1;
    ResetBlink();
    EnsureCaretVisible();
    viewport()->update();
}

void EditorView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    // Auto-repeated releases are skipped, so KeyUp is raised once for each real release.
    if (event->isAutoRepeat())
        return;
    int code = VirtualKeyCode(*event);
    int shift = ShiftState(event->modifiers());
    if (code != 0)
        m_host.RaiseKeyUp(code, shift);
}

// Text the input method commits is typed as keys would be, after the stretch it replaces (measured
// from the caret) is removed; the text still being composed is only shown in the layout.
void EditorView::inputMethodEvent(QInputMethodEvent *event)
{
    const QPointer<EditorView> alive(this);
    const TextPositions &lines = m_host.Lines();
    const int oldLine = lines.BlockAt(m_host.Caret());
    const QString commit = event->commitString();
    if (!commit.isEmpty() && m_host.UserMayEdit()) {
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const auto [from, to]
                = ReplacedStretch(lines, m_host.Caret(), event->replacementStart(), event->replacementLength());
            m_host.UserReplace(from, to - from, QString(), false);
            if (!alive)
                return;
        }
        // Each composed character is typed as a key would be, with its key press.
        for (const QString &chunk : TypedCharacters(commit)) {
            // Each character goes through the KeyPress handler: a cleared one is skipped and a
            // swapped one is typed instead.
            int ascii = chunk.at(0).unicode();
            if (!KeyPressAllowed(ascii)) {
                // A key-press handler may close the window with its view.
                if (!alive)
                    return;
                continue;
            }
            m_host.UserType(ascii == chunk.at(0).unicode() ? chunk : QString(QChar(static_cast<char16_t>(ascii))));
            if (!alive)
                return;
        }
    }
    QString preedit = event->preeditString();
    if (!m_host.UserMayEdit())
        preedit.clear();
    // The composition still being typed is only shown, never put into the text. It takes the
    // place of the selection.
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    if (!preedit.isEmpty() && anchor != caret) {
        m_host.UserReplace(std::min(anchor, caret), std::abs(caret - anchor), QString(), false);
        if (!alive)
            return;
    }
    m_layout.SetComposition(CompositionOf(*event, preedit));
    // The composition is drawn as part of the caret's line, so the lines the caret left and now
    // stands on are laid out again.
    m_layout.MarkStale(oldLine);
    m_layout.MarkStale(lines.BlockAt(m_host.Caret()));
    EnsureCaretVisible();
    viewport()->update();
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The helper answers the queries it knows from the host's text and selection; any other query
    // falls to the base class.
    const std::optional<QVariant> answer
        = InputMethodAnswer(query, font(), m_host.Content(), m_host.Lines(), m_host.Anchor(), m_host.Caret());
    return answer ? *answer : QAbstractScrollArea::inputMethodQuery(query);
}

// Whether the point lies in the selection, its end excluded; an empty selection never contains it.
bool EditorView::InsideSelection(QPoint viewportPos)
{
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    if (anchor == caret)
        return false;
    const qsizetype at = PositionAt(viewportPos);
    return at >= std::min(anchor, caret) && at < std::max(anchor, caret);
}

void EditorView::mousePressEvent(QMouseEvent *event)
{
    const int shift = ShiftState(event->modifiers());
    const QPoint pos = event->position().toPoint();
    m_mayDrag = false;
    if (event->button() == Qt::RightButton) {
        // The context-menu request; the caret stays where it is.
        event->accept();
        // The same code as ContextRequest raises; the click does not move the caret.
        m_host.RaiseMouseDown(7, shift, pos);
        return;
    }
    const QPointer<EditorView> alive(this);
    event->accept();
    // A composition still being typed is finished where it stands before the caret moves.
    if (!m_layout.CurrentComposition().text.isEmpty()) {
        QGuiApplication::inputMethod()->commit();
        if (!alive)
            return;
    }
    if (event->button() == Qt::LeftButton) {
        // A third click lands in the word the second one selected: it is no drag.
        const bool tripleClick = m_tripleClick.isActive()
                                 && (pos - m_tripleClickPos).manhattanLength() < QApplication::startDragDistance();
        if (!tripleClick && !(event->modifiers() & Qt::ShiftModifier) && InsideSelection(pos)) {
            // Maybe the start of a drag of the selection.
            m_mayDrag = true;
            m_pressPos = pos;
        } else {
            const qsizetype at = PositionAt(pos);
            if (tripleClick) {
                // A third click selects the whole line with its break.
                m_clickUnit = 2;
                m_layout.LineAt(at, &m_unitStart, &m_unitEnd);
                SetCursor(m_unitStart, m_unitEnd);
            } else {
                m_clickUnit = 0;
                // Shift extends the selection from its anchor to the click; otherwise the click
                // leaves an empty selection there.
                SetCursor(event->modifiers() & Qt::ShiftModifier ? m_host.Anchor() : at, at);
            }
            m_tripleClick.stop();
            m_selecting = true;
        }
        m_host.RaiseMouseDown(1, shift, pos);
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        // A middle click types the selection clipboard, where the platform has one, at the clicked
        // position.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && m_host.UserMayEdit()) {
            const QString text = clipboard->text(QClipboard::Selection);
            if (!text.isEmpty()) {
                const qsizetype at = PositionAt(pos);
                SetCursor(at, at);
                m_host.UserType(text);
                if (!alive)
                    return;
            }
        }
        m_host.RaiseMouseDown(4, shift, pos);
    }
}

// Extends the selection to the point by the unit the press chose. Characters extend from the
// anchor. Words and lines keep the unit first selected whole: with word 10–15 first, the word at
// 3–7 gives anchor 15 and caret 3, and the word at 20–25 gives anchor 10 and caret 25.
void EditorView::DragSelectTo(QPoint viewportPos)
{
    const qsizetype at = PositionAt(viewportPos);
    if (m_clickUnit == 0) {
        SetCursor(m_host.Anchor(), at);
        return;
    }
    qsizetype start = at;
    qsizetype end = at;
    if (m_clickUnit == 1)
        m_layout.WordAt(at, &start, &end);
    else
        m_layout.LineAt(at, &start, &end);
    if (start < m_unitStart)
        SetCursor(m_unitEnd, start);
    else
        SetCursor(m_unitStart, std::max(end, m_unitEnd));
}

void EditorView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_mayDrag) {
        // The button was let go elsewhere, so no drag can start from this press.
        if (!(event->buttons() & Qt::LeftButton)) {
            m_mayDrag = false;
        } else if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_mayDrag = false;
            StartDrag();
        }
        event->accept();
        return;
    }
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        m_lastMousePos = pos;
        DragSelectTo(pos);
        // Outside the viewport, a 50 ms timer keeps scrolling and selecting while the mouse stands
        // still.
        if (viewport()->rect().contains(pos))
            m_autoScroll.stop();
        else if (!m_autoScroll.isActive())
            m_autoScroll.start(50, this);
    }
    event->accept();
}

void EditorView::mouseReleaseEvent(QMouseEvent *event)
{
    m_autoScroll.stop();
    if (m_mayDrag) {
        // A click inside the selection without a drag puts the caret there.
        m_mayDrag = false;
        const qsizetype at = PositionAt(event->position().toPoint());
        SetCursor(at, at);
        event->accept();
        return;
    }
    if (m_selecting) {
        m_selecting = false;
        // The finished mouse selection becomes the selection clipboard.
        CopyToSelectionClipboard();
    }
    event->accept();
}

// A double click selects the word under it and starts the interval in which a third click selects
// the line.
void EditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mayDrag = false;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_layout.WordAt(PositionAt(pos), &m_unitStart, &m_unitEnd);
    m_clickUnit = 1;
    m_selecting = true;
    SetCursor(m_unitStart, m_unitEnd);
    m_tripleClickPos = pos;
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    event->accept();
}

// Only where the platform has a selection clipboard, and only for a selection that is not empty.
void EditorView::CopyToSelectionClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    if (clipboard->supportsSelection() && anchor != caret)
        clipboard->setText(m_host.Content().mid(std::min(anchor, caret), std::abs(anchor - caret)), QClipboard::Selection);
}

void EditorView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretVisible = !m_caretVisible;
        // The rectangle is widened by 2 pixels on each side, to cover the 2-pixel drop caret and
        // rounding.
        viewport()->update(CaretRect().adjusted(-2, 0, 2, 0));
        return;
    }
    if (event->timerId() == m_autoScroll.timerId()) {
        // Each auto-scroll tick moves a row toward the mouse above or below the viewport and
        // selects to it again.
        const QRect area = viewport()->rect();
        if (m_lastMousePos.y() < area.top())
            ScrollToRow(m_layout.MoveRows(m_layout.Top(), -1));
        else if (m_lastMousePos.y() > area.bottom())
            ScrollToRow(m_layout.MoveRows(m_layout.Top(), 1));
        DragSelectTo(m_lastMousePos);
        return;
    }
    if (event->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

// Shows the caret and restarts the blink. A flash time covers on and off, so the timer runs at
// half of it; a flash time of 0, or a view without focus, means no blink.
void EditorView::ResetBlink()
{
    m_caretVisible = true;
    if (!hasFocus()) {
        m_blink.stop();
        return;
    }
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

// Drags the selection's text; only an editable document offers to move it. exec blocks until the
// drop, and the view may be gone afterwards.
void EditorView::StartDrag()
{
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    m_dragStart = std::min(anchor, caret);
    m_dragLength = std::abs(caret - anchor);
    if (m_dragLength <= 0)
        return;
    auto *mime = new QMimeData;
    mime->setText(m_host.Content().mid(m_dragStart, m_dragLength));
    // Qt's drag owns the mime data once it is set, and the drag is a child of the view.
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    const Qt::DropActions actions = m_host.UserMayEdit() ? (Qt::CopyAction | Qt::MoveAction) : Qt::CopyAction;
    const QPointer<EditorView> alive(this);
    m_dragging = true;
    m_droppedHere = false;
    const Qt::DropAction action = drag->exec(actions, Qt::MoveAction);
    if (!alive)
        return;
    m_dragging = false;
    // Moved into another place: the text leaves this document. A drop here did it already.
    if (action == Qt::MoveAction && !m_droppedHere && m_host.UserMayEdit())
        m_host.UserReplace(m_dragStart, m_dragLength, QString(), false);
}

// The key press itself runs ContextRequest through HandleKey; this catches a keyboard request that
// came without one.
void EditorView::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button raised its request when it went down; a context-menu key that reaches
    // here without a key press raises it now. The view has no menu of its own.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        ContextRequest(ShiftState(event->modifiers()));
}

// A keyboard request is raised at the middle of the caret, with the code the right button uses.
void EditorView::ContextRequest(int shift)
{
    m_host.RaiseMouseDown(7, shift, CaretRect().center());
}

void EditorView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering answers as moving over does: files go to the host, text shows where it lands.
    dragMoveEvent(event);
}

// Local files take precedence over text: the host is told where they are over. Text is only
// accepted into an editable document, and a drop caret is shown where it would land.
void EditorView::dragMoveEvent(QDragMoveEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        m_host.RaiseDragOver(files, event->position().toPoint());
        return;
    }
    if (event->mimeData()->hasText() && m_host.UserMayEdit()) {
        event->acceptProposedAction();
        m_dropCaret = PositionAt(event->position().toPoint());
        viewport()->update();
        return;
    }
    event->ignore();
}

void EditorView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropCaret = -1;
    viewport()->update();
    event->accept();
}

// Files go to the host. Text is inserted at the drop point; a move from this view removes the
// source first.
void EditorView::dropEvent(QDropEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_dropCaret = -1;
    viewport()->update();
    const QStringList files = LocalFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        m_host.RaiseDragDrop(files, pos);
        return;
    }
    if (!event->mimeData()->hasText() || !m_host.UserMayEdit()) {
        event->ignore();
        return;
    }
    const QString text = event->mimeData()->text();
    qsizetype at = PositionAt(pos);
    const bool fromHere = m_dragging && event->source() == this;
    const bool move = fromHere && event->dropAction() == Qt::MoveAction;
    if (fromHere) {
        m_droppedHere = true;
        // A drop inside its own source, ends included, is turned into a copy and changes nothing.
        if (at >= m_dragStart && at <= m_dragStart + m_dragLength) {
            // Dropped onto itself: nothing moves.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            return;
        }
    }
    event->acceptProposedAction();
    const QPointer<EditorView> alive(this);
    if (move) {
        m_host.UserReplace(m_dragStart, m_dragLength, QString(), false);
        if (!alive)
            return;
        // The source was removed before the drop point, so the point moves back by its length:
        // text from 10 to 15 dropped at 30 goes in at 25.
        if (at > m_dragStart)
            at -= m_dragLength;
    }
    m_host.UserReplace(at, 0, text, true);
}

void EditorView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    ResetBlink();
    viewport()->update();
    // The host is told after the caret shows again.
    m_host.RaiseGotFocus();
}

void EditorView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    // An unfocused view shows no caret; the blink restarts on the next focusIn.
    m_caretVisible = false;
    viewport()->update();
}

} // namespace orv
