/*
 * Turns the user's input into calls on the host and changes of the view's own state. A key press
 * first raises KeyDown, which may cancel it. HandleKey then picks a clipboard command, an edit, a
 * caret move, or typed text that RaiseKeyPress may change or cancel. Input-method commits are
 * typed one character at a time, and the composition is only shown. Mouse presses, moves and
 * timers select by characters, words or lines and may start a drag of the selection. Drops become
 * UserReplace calls, and focus starts or stops the caret's blinking.
 */
#include "editor/EditorView.h"

#include "editor/TextPositions.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QUrl>

#include <algorithm>
#include <cmath>

// The view's answers to the user: keys, input methods, the mouse, drag and drop and focus.
// Its layout, scrolling, painting and caret positions are in EditorView.cpp.

namespace orv {

namespace {

// Keys with modifiers the view claims before any shortcut of the windows around it.
constexpr QKeySequence::StandardKey kOwnedKeys[] = {
    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,
};

// Ctrl+Z with or without Shift, but never with Alt. Both the shortcut override and HandleKey test
// it, so the key always reaches the window's undo and never the host.
bool IsUndoKey(int keyCode, int shift)
{
    return keyCode == VK::KeyZ && (shift & CtrlMask) && !(shift & AltMask);
}

// Only URLs that name local files are kept. An empty list, for no data, no URLs or only remote
// ones, makes the drag handlers fall back to plain text.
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

// ---------------------------------------------------------------------------------------------
// Keys

bool EditorView::event(QEvent *event)
{
    // Intercepting here comes before QWidget's own handling, which would move the focus on Tab or
    // Backtab. With Ctrl or Alt held, Tab still goes on to the base class.
    if (event->type() == QEvent::KeyPress) {
        // Tab is a key of the text, never a move of the focus to the next widget.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    // Accepting a ShortcutOverride makes Qt deliver the key as a KeyPress to this view instead of
    // firing a window shortcut. Ignoring it leaves the key to the shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Z belongs to the window's undo command: let its shortcut have it.
        if (IsUndoKey(VirtualKeyCode(*key), ShiftState(key->modifiers()))) {
            event->ignore();
            return true;
        }
        // The keypad flag is stripped so that the keypad's Enter, arrows and digits count as
        // unmodified keys.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        bool own = false;
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
            switch (key->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Delete: case Qt::Key_Home: case Qt::Key_End:
            case Qt::Key_Backspace: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
            case Qt::Key_Tab:
                own = true;
                break;
            default:
                // Qt's codes for character keys lie below Key_Escape, where the special keys
                // begin. So any plain or shifted printable key is claimed, to keep single-letter
                // shortcuts from stealing typing.
                own = key->key() < Qt::Key_Escape;
                break;
            }
        } else {
            // With Ctrl, Alt or Meta held, only the standard sequences in kOwnedKeys are claimed;
            // anything else stays free for shortcuts.
            for (QKeySequence::StandardKey standard : kOwnedKeys) {
                if (key->matches(standard)) {
                    own = true;
                    break;
                }
            }
        }
        if (own) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void EditorView::keyPressEvent(QKeyEvent *event)
{
    const int keyCode = VirtualKeyCode(*event);
    const int shift = ShiftState(event->modifiers());
    if (keyCode != 0) {
        // The host's handler may destroy the view. The QPointer turns null then, and nothing after
        // the event may touch members.
        const QPointer<EditorView> alive(this);
        // Copies, because the handler may rewrite the key code and shift state through the
        // references. A code of 0 means it cancelled the key.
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
    // HandleKey gets the original code and shift, not what the handler wrote back; a handler can
    // only cancel, not remap, the key here.
    HandleKey(event, keyCode, shift);
}

bool EditorView::KeyPressAllowed(int &keyAscii)
{
    // The handler may change keyAscii to type a different character or set it to 0 to cancel.
    // Returns false for a cancel or for a view destroyed by the handler.
    const QPointer<EditorView> alive(this);
    m_host.RaiseKeyPress(keyAscii);
    if (!alive)
        return false;
    return keyAscii != 0;
}

void EditorView::HandleKey(QKeyEvent *event, int keyCode, int shift)
{
    // Accepted by default; only Ctrl+Z and keys with no character are ignored later, so they
    // propagate to the parent.
    event->accept();
    const int key = event->key();
    if (IsUndoKey(keyCode, shift)) {
        // Not the control's: the window's own undo answers Ctrl+Z.
        event->ignore();
        return;
    }
    // The menu key or Shift+F10 raises a context-menu request at the caret, like a right click.
    if (key == Qt::Key_Menu || (keyCode == VK::F10 && shift == ShiftMask)) {
        ContextRequest(shift);
        return;
    }
    if ((keyCode == VK::KeyV && shift == CtrlMask) || (keyCode == VK::Insert && shift == ShiftMask)) {
        m_host.UserPaste();
        return;
    }
    if ((keyCode == 'C' && shift == CtrlMask) || (keyCode == VK::Insert && shift == CtrlMask)) {
        m_host.UserCopy();
        return;
    }
    if ((keyCode == 'X' && shift == CtrlMask) || (keyCode == VK::Delete && shift == ShiftMask)) {
        m_host.UserCut();
        return;
    }
    // Backspace goes through KeyPress as character 8. If the handler changes it to another
    // character, that character is typed instead of deleting; 0 cancels.
    if (key == Qt::Key_Backspace) {
        if (!m_host.UserMayEdit())
            return;
        int ascii = 8;
        if (KeyPressAllowed(ascii)) {
            if (ascii == 8)
                m_host.UserBackspace();
            else
                m_host.UserType(QString(QChar(static_cast<char16_t>(ascii))));
        }
        return;
    }
    // Delete raises no KeyPress, only the KeyDown already sent.
    if (key == Qt::Key_Delete) {
        if (m_host.UserMayEdit())
            m_host.UserDelete();
        return;
    }
    // Caret and selection moves are tried before typing so arrows, Home and End never produce
    // text.
    if (MoveKey(event))
        return;
    const int ascii = KeyAscii(*event);
    // Escape is offered to KeyPress for the handler's sake but never edits.
    if (ascii == 27) {
        int escape = ascii;
        KeyPressAllowed(escape);
        return;
    }
    // Keys with no character, such as function keys, are ignored so the parent widget can use
    // them.
    if (ascii == 0) {
        event->ignore();
        return;
    }
    if (!m_host.UserMayEdit())
        return;
    int typed = ascii;
    if (!KeyPressAllowed(typed))
        return;
    // Enter, or any key the handler turned into 13, becomes the host's line break.
    if (typed == 13) {
        m_host.UserEnter();
        return;
    }
    QString text;
    // A replaced code types that one character. Tab is forced to a tab character; otherwise the
    // event's own text is typed.
    if (typed != ascii)
        text = QString(QChar(static_cast<char16_t>(typed)));
    else if (ascii == 9)
        text = QStringLiteral("\t");
    else
        text = event->text();
    m_host.UserType(text);
}

void EditorView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    // Auto-repeat releases are skipped, so KeyUp fires once per physical release while KeyDown
    // fires for every repeat.
    if (event->isAutoRepeat())
        return;
    int code = VirtualKeyCode(*event);
    int shift = ShiftState(event->modifiers());
    if (code != 0)
        m_host.RaiseKeyUp(code, shift);
}

// ---------------------------------------------------------------------------------------------
// Input methods

void EditorView::inputMethodEvent(QInputMethodEvent *event)
{
    const QPointer<EditorView> alive(this);
    const TextPositions &lines = m_host.Lines();
    // Taken before any edit, so both the old and the new caret lines are marked for a new layout
    // below.
    const int oldLine = lines.BlockAt(m_host.Caret());
    const QString commit = event->commitString();
    // In a read-only control the commit is dropped and, further down, the composition is cleared
    // too.
    if (!commit.isEmpty() && m_host.UserMayEdit()) {
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // The replaced stretch counts from the caret within its line.
            const qsizetype caret = m_host.Caret();
            const int line = lines.BlockAt(caret);
            const qsizetype lineStart = lines.BlockStart(line);
            const qsizetype lineEnd = lines.BlockEnd(line);
            // Input methods count the replaced stretch from the caret, clamped to the caret's
            // line. For example, caret 12 on a line [10, 30) with start -2 and length 2 deletes
            // [10, 12) before the commit is typed.
            const qsizetype from = std::clamp<qsizetype>(caret + event->replacementStart(), lineStart, lineEnd);
            const qsizetype to = std::clamp<qsizetype>(from + event->replacementLength(), from, lineEnd);
            m_host.UserReplace(from, to - from, QString(), false);
            if (!alive)
                return;
        }
        // Each composed character is typed as a key would be, with its key press.
        for (qsizetype i = 0; i < commit.size(); ++i) {
            qsizetype n = 1;
            // A surrogate pair is kept together, so a character outside the BMP gets one KeyPress,
            // carrying its high surrogate's code.
            if (commit.at(i).isHighSurrogate() && i + 1 < commit.size() && commit.at(i + 1).isLowSurrogate())
                n = 2;
            const QString chunk = commit.mid(i, n);
            i += n - 1;
            int ascii = chunk.at(0).unicode();
            if (!KeyPressAllowed(ascii))
                continue;
            // An unchanged code types the whole chunk, pair included. A changed one types the
            // single replacement character.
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
    // The composition takes the selection's place, so the selected text is deleted first. An empty
    // composition leaves the selection alone.
    if (!preedit.isEmpty() && anchor != caret) {
        m_host.UserReplace(std::min(anchor, caret), std::abs(caret - anchor), QString(), false);
        if (!alive)
            return;
    }
    m_preedit = preedit;
    m_preeditAttributes.clear();
    // The composition's cursor defaults to its end. An input method's Cursor attribute moves it,
    // clamped into [0, length].
    m_preeditCursor = static_cast<int>(preedit.size());
    for (const QInputMethodEvent::Attribute &a : event->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            m_preeditCursor = std::clamp<int>(a.start, 0, static_cast<int>(preedit.size()));
        else if (a.type == QInputMethodEvent::TextFormat)
            m_preeditAttributes.append(a);
    }
    MarkStale(oldLine);
    MarkStale(lines.BlockAt(m_host.Caret()));
    EnsureCaretVisible();
    viewport()->update();
    event->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // CaretRect may lay out lines and so is not const; the query itself changes no text.
    auto *self = const_cast<EditorView *>(this);
    const TextPositions &lines = m_host.Lines();
    const qsizetype caret = m_host.Caret();
    const int line = lines.BlockAt(caret);
    const qsizetype lineStart = lines.BlockStart(line);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return self->CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        // Positions are relative to the caret's line, matching ImSurroundingText, which holds only
        // that line's text.
        return static_cast<int>(caret - lineStart);
    case Qt::ImAnchorPosition: {
        // The anchor is clamped into the caret's line. An anchor on an earlier line reports 0, and
        // one on a later line reports the line's end.
        const qsizetype anchor = std::clamp(m_host.Anchor(), lineStart, lines.BlockEnd(line));
        return static_cast<int>(anchor - lineStart);
    }
    case Qt::ImSurroundingText:
        return m_host.Content().mid(lineStart, lines.BlockTextLength(line));
    case Qt::ImCurrentSelection: {
        const qsizetype anchor = m_host.Anchor();
        return m_host.Content().mid(std::min(anchor, caret), std::abs(anchor - caret));
    }
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool EditorView::InsideSelection(QPoint viewportPos)
{
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    if (anchor == caret)
        return false;
    const qsizetype at = PositionAt(viewportPos);
    // The range is half-open: a click exactly at the selection's end counts as outside and moves
    // the caret rather than starting a drag.
    return at >= std::min(anchor, caret) && at < std::max(anchor, caret);
}

void EditorView::mousePressEvent(QMouseEvent *event)
{
    const int shift = ShiftState(event->modifiers());
    const QPoint pos = event->position().toPoint();
    m_mayDrag = false;
    // The right button only raises its event with code 7 and never moves the caret or the
    // selection.
    if (event->button() == Qt::RightButton) {
        // The context-menu request; the caret stays where it is.
        event->accept();
        m_host.RaiseMouseDown(7, shift, pos);
        return;
    }
    const QPointer<EditorView> alive(this);
    event->accept();
    // A composition still being typed is finished where it stands before the caret moves.
    if (!m_preedit.isEmpty()) {
        QGuiApplication::inputMethod()->commit();
        if (!alive)
            return;
    }
    if (event->button() == Qt::LeftButton) {
        // A third click lands in the word the second one selected: it is no drag.
        const bool tripleClick = m_tripleClick.isActive()
                                 && (pos - m_tripleClickPos).manhattanLength() < QApplication::startDragDistance();
        // Shift-click always extends the selection, even inside it; a third click never starts a
        // drag.
        if (!tripleClick && !(event->modifiers() & Qt::ShiftModifier) && InsideSelection(pos)) {
            // Maybe the start of a drag of the selection.
            m_mayDrag = true;
            m_pressPos = pos;
        } else {
            const qsizetype at = PositionAt(pos);
            if (tripleClick) {
                // A third click selects the whole line with its break.
                const TextPositions &lines = m_host.Lines();
                const int line = lines.BlockAt(at);
                m_clickUnit = 2;
                m_unitStart = lines.BlockStart(line);
                // On the last line there is no next line start, so the unit ends at the text's
                // length.
                m_unitEnd = line + 1 < lines.BlockCount() ? lines.BlockStart(line + 1) : lines.Length();
                SetCursor(m_unitStart, m_unitEnd);
            } else {
                m_clickUnit = 0;
                // Shift keeps the current anchor and extends to the click; otherwise the selection
                // collapses at the click.
                SetCursor(event->modifiers() & Qt::ShiftModifier ? m_host.Anchor() : at, at);
            }
            m_tripleClick.stop();
            m_selecting = true;
        }
        // Raised after the caret moved, so the handler sees the new selection.
        m_host.RaiseMouseDown(1, shift, pos);
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Middle-click pastes the system's selection clipboard, where one exists, at the click
        // point. It types at a collapsed caret there, not over the selection.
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

void EditorView::DragSelectTo(QPoint viewportPos)
{
    const qsizetype at = PositionAt(viewportPos);
    if (m_clickUnit == 0) {
        SetCursor(m_host.Anchor(), at);
        return;
    }
    // For words and lines the selection grows by whole units, and the originally clicked unit
    // always stays selected. For example, after a double click on word [10, 15), dragging into
    // word [3, 7) gives anchor 15 and caret 3, and dragging into word [20, 25) gives anchor 10 and
    // caret 25.
    qsizetype start = at;
    qsizetype end = at;
    if (m_clickUnit == 1) {
        SelectWordAt(at, &start, &end);
    } else {
        const TextPositions &lines = m_host.Lines();
        const int line = lines.BlockAt(at);
        start = lines.BlockStart(line);
        end = line + 1 < lines.BlockCount() ? lines.BlockStart(line + 1) : lines.Length();
    }
    if (start < m_unitStart)
        SetCursor(m_unitEnd, start);
    else
        SetCursor(m_unitStart, std::max(end, m_unitEnd));
}

void EditorView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While a drag of the selection may still start, movement never selects. Once the pointer
    // travels the drag distance, the drag starts; a released button ends the chance.
    if (m_mayDrag) {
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
        // Inside the viewport the selection follows the pointer directly. Outside it, a 50 ms
        // timer keeps scrolling and extending until the pointer returns or the button is released.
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
        // A finished mouse selection is offered to the system's selection clipboard.
        CopyToSelectionClipboard();
    }
    event->accept();
}

void EditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mayDrag = false;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // The double click's word becomes the unit that later drags extend by whole words.
    SelectWordAt(PositionAt(pos), &m_unitStart, &m_unitEnd);
    m_clickUnit = 1;
    m_selecting = true;
    SetCursor(m_unitStart, m_unitEnd);
    m_tripleClickPos = pos;
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
    event->accept();
}

void EditorView::CopyToSelectionClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    // Only on platforms with a selection clipboard, and only for a non-empty selection.
    if (clipboard->supportsSelection() && anchor != caret)
        clipboard->setText(m_host.Content().mid(std::min(anchor, caret), std::abs(anchor - caret)), QClipboard::Selection);
}

void EditorView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretVisible = !m_caretVisible;
        // Only the caret's rectangle, widened 2 px each side, is repainted on each blink.
        viewport()->update(CaretRect().adjusted(-2, 0, 2, 0));
        return;
    }
    if (event->timerId() == m_autoScroll.timerId()) {
        const QRect area = viewport()->rect();
        // Each 50 ms tick scrolls one row toward the pointer, about 20 rows a second, and then
        // re-extends the selection to the pointer's last position.
        if (m_lastMousePos.y() < area.top())
            ScrollToRow(MoveRows({m_topLine, m_topRow}, -1));
        else if (m_lastMousePos.y() > area.bottom())
            ScrollToRow(MoveRows({m_topLine, m_topRow}, 1));
        DragSelectTo(m_lastMousePos);
        return;
    }
    if (event->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void EditorView::ResetBlink()
{
    // Any reset shows the caret at once, so it never vanishes just after it moved.
    m_caretVisible = true;
    if (!hasFocus()) {
        m_blink.stop();
        return;
    }
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time is one full on/off cycle, so the caret toggles every half of it; 1000 ms
    // toggles every 500 ms. A flash time of 0 or less means a steady caret.
    if (flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void EditorView::StartDrag()
{
    const qsizetype anchor = m_host.Anchor();
    const qsizetype caret = m_host.Caret();
    m_dragStart = std::min(anchor, caret);
    m_dragLength = std::abs(caret - anchor);
    // An empty selection starts no drag.
    if (m_dragLength <= 0)
        return;
    auto *mime = new QMimeData;
    mime->setText(m_host.Content().mid(m_dragStart, m_dragLength));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // A read-only control offers only a copy, so a drag can never remove its text.
    const Qt::DropActions actions = m_host.UserMayEdit() ? (Qt::CopyAction | Qt::MoveAction) : Qt::CopyAction;
    const QPointer<EditorView> alive(this);
    m_dragging = true;
    m_droppedHere = false;
    // exec blocks in a nested event loop until the drop ends. This view's dropEvent may run inside
    // it, and the view may be destroyed meanwhile.
    const Qt::DropAction action = drag->exec(actions, Qt::MoveAction);
    if (!alive)
        return;
    m_dragging = false;
    // Moved into another place: the text leaves this document. A drop here did it already.
    if (action == Qt::MoveAction && !m_droppedHere && m_host.UserMayEdit())
        m_host.UserReplace(m_dragStart, m_dragLength, QString(), false);
}

void EditorView::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button raised its request when it went down; a context-menu key that reaches
    // here without a key press raises it now. The view has no menu of its own.
    event->accept();
    // Mouse-reason requests are skipped because the right button's press already raised them.
    if (event->reason() == QContextMenuEvent::Keyboard)
        ContextRequest(ShiftState(event->modifiers()));
}

void EditorView::ContextRequest(int shift)
{
    // A keyboard request is placed at the caret's centre, in viewport coordinates, with button
    // code 7.
    m_host.RaiseMouseDown(7, shift, CaretRect().center());
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void EditorView::dragEnterEvent(QDragEnterEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    // Dragged local files are the host's to handle; the view shows no drop caret for them.
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        m_host.RaiseDragOver(files, event->position().toPoint());
        return;
    }
    if (event->mimeData()->hasText() && m_host.UserMayEdit()) {
        event->acceptProposedAction();
        // For text, the drop caret follows the pointer and the whole viewport repaints to show it.
        m_dropCaret = PositionAt(event->position().toPoint());
        viewport()->update();
        return;
    }
    event->ignore();
}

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
    // Clearing to -1 hides the drop caret.
    m_dropCaret = -1;
    viewport()->update();
    event->accept();
}

void EditorView::dropEvent(QDropEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The drop caret is hidden before any handling, so it is gone whatever the drop turns out to
    // be.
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
    // A drop is from here only while this view's own drag runs and Qt names this view as its
    // source.
    const bool fromHere = m_dragging && event->source() == this;
    const bool move = fromHere && event->dropAction() == Qt::MoveAction;
    if (fromHere) {
        m_droppedHere = true;
        // Dropping anywhere within the dragged stretch, both ends included, changes nothing. The
        // action is reported as a copy so StartDrag does not delete the text.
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
        // Removing the original first shifts later offsets. For example, moving [5, 8) to 20
        // deletes 3 characters and then inserts at 17.
        if (at > m_dragStart)
            at -= m_dragLength;
    }
    // The dropped text is inserted and left selected.
    m_host.UserReplace(at, 0, text, true);
}

// ---------------------------------------------------------------------------------------------
// Focus

void EditorView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The base class sets the focus first, so ResetBlink sees hasFocus true and starts blinking.
    // GotFocus is raised last, after the view is ready.
    ResetBlink();
    viewport()->update();
    m_host.RaiseGotFocus();
}

void EditorView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Without focus the caret is hidden and stops blinking.
    m_blink.stop();
    m_caretVisible = false;
    viewport()->update();
}

} // namespace orv
