#include "editor/EditorView.h"

#include "platform/KeyCodes.h"

#include <QApplication>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace orv {

namespace {

// Keys that only move the caret or the selection; the view handles them as it always does.
constexpr QKeySequence::StandardKey kMoveKeys[] = {
    QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll, QKeySequence::Deselect,
};

bool IsMoveKey(QKeyEvent *event)
{
    for (QKeySequence::StandardKey key : kMoveKeys) {
        if (event->matches(key))
            return true;
    }
    return false;
}

bool IsUndoKey(int keyCode, int shift)
{
    return keyCode == VK::KeyZ && (shift & CtrlMask) && !(shift & AltMask);
}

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
    : QPlainTextEdit(parent), m_host(host)
{
    setUndoRedoEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

bool EditorView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z belongs to the window's undo command: let its shortcut have it.
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsUndoKey(VirtualKeyCode(*key), ShiftState(key->modifiers()))) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void EditorView::keyPressEvent(QKeyEvent *event)
{
    m_host.SyncSelection();
    const int keyCode = VirtualKeyCode(*event);
    const int shift = ShiftState(event->modifiers());
    if (keyCode != 0) {
        const QPointer<EditorView> alive(this);
        int code = keyCode;
        int handlerShift = shift;
        m_host.RaiseKeyDown(code, handlerShift);
        if (!alive)
            return;
        m_host.SyncSelection();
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

bool EditorView::KeyPressAllowed(int &keyAscii)
{
    const QPointer<EditorView> alive(this);
    m_host.RaiseKeyPress(keyAscii);
    if (!alive)
        return false;
    m_host.SyncSelection();
    return keyAscii != 0;
}

void EditorView::HandleKey(QKeyEvent *event, int keyCode, int shift)
{
    event->accept();
    const int key = event->key();
    if (IsUndoKey(keyCode, shift)) {
        // Not the control's: the window's own undo answers Ctrl+Z.
        event->ignore();
        return;
    }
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
    if (key == Qt::Key_Delete) {
        if (m_host.UserMayEdit())
            m_host.UserDelete();
        return;
    }
    if (IsMoveKey(event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const int ascii = KeyAscii(*event);
    if (ascii == 27) {
        int escape = ascii;
        KeyPressAllowed(escape);
        return;
    }
    if (ascii == 0) {
        event->ignore();
        return;
    }
    if (!m_host.UserMayEdit())
        return;
    int typed = ascii;
    if (!KeyPressAllowed(typed))
        return;
    if (typed == 13) {
        m_host.UserEnter();
        return;
    }
    QString text;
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
    if (event->isAutoRepeat())
        return;
    int code = VirtualKeyCode(*event);
    int shift = ShiftState(event->modifiers());
    if (code != 0)
        m_host.RaiseKeyUp(code, shift);
}

void EditorView::inputMethodEvent(QInputMethodEvent *event)
{
    const QPointer<EditorView> alive(this);
    m_host.SyncSelection();
    const QString commit = event->commitString();
    if (!commit.isEmpty() && m_host.UserMayEdit()) {
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const int caret = textCursor().position();
            const qsizetype from = m_host.ExactFromDoc(caret + event->replacementStart());
            const qsizetype to = m_host.ExactFromDoc(caret + event->replacementStart() + event->replacementLength());
            m_host.UserReplace(from, to - from, QString(), false);
            if (!alive)
                return;
        }
        // Each composed character is typed as a key would be, with its key press.
        for (qsizetype i = 0; i < commit.size(); ++i) {
            qsizetype n = 1;
            if (commit.at(i).isHighSurrogate() && i + 1 < commit.size() && commit.at(i + 1).isLowSurrogate())
                n = 2;
            const QString chunk = commit.mid(i, n);
            i += n - 1;
            int ascii = chunk.at(0).unicode();
            if (!KeyPressAllowed(ascii))
                continue;
            m_host.UserType(ascii == chunk.at(0).unicode() ? chunk : QString(QChar(static_cast<char16_t>(ascii))));
            if (!alive)
                return;
        }
    }
    // The composition still being typed is only shown, never put into the text. It takes the
    // place of the selection, which the view would remove by itself.
    if (!m_host.UserMayEdit()) {
        event->accept();
        return;
    }
    qsizetype start = 0;
    qsizetype length = 0;
    m_host.SelectionRange(start, length);
    if (!event->preeditString().isEmpty() && length > 0) {
        m_host.UserReplace(start, length, QString(), false);
        if (!alive)
            return;
    }
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&preedit);
    event->accept();
}

bool EditorView::InsideSelection(QPoint viewportPos) const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return false;
    const int at = cursorForPosition(viewportPos).position();
    return at >= cursor.selectionStart() && at < cursor.selectionEnd();
}

void EditorView::mousePressEvent(QMouseEvent *event)
{
    m_host.SyncSelection();
    const int shift = ShiftState(event->modifiers());
    const QPoint pos = event->position().toPoint();
    m_mayDrag = false;
    if (event->button() == Qt::RightButton) {
        // The context-menu request; the caret stays where it is.
        event->accept();
        m_host.RaiseMouseDown(7, shift, pos);
        return;
    }
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) && InsideSelection(pos)) {
        // Maybe the start of a drag of the selection: the view's own drag would remove the
        // moved text behind the control's back, so the control drags it itself.
        m_mayDrag = true;
        m_pressPos = pos;
        event->accept();
    } else {
        QPlainTextEdit::mousePressEvent(event);
    }
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    if (button != 0)
        m_host.RaiseMouseDown(button, shift, pos);
}

void EditorView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mayDrag) {
        if (!(event->buttons() & Qt::LeftButton)) {
            m_mayDrag = false;
        } else if ((event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_mayDrag = false;
            StartDrag();
        }
        event->accept();
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void EditorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mayDrag) {
        // A click inside the selection without a drag puts the caret there.
        m_mayDrag = false;
        setTextCursor(cursorForPosition(event->position().toPoint()));
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mayDrag = false;
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void EditorView::StartDrag()
{
    m_host.SelectionRange(m_dragStart, m_dragLength);
    if (m_dragLength <= 0)
        return;
    auto *mime = new QMimeData;
    mime->setText(m_host.SelectedText());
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

void EditorView::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button raised its request when it went down; a context-menu key that reaches
    // here without a key press raises it now. The view's own menu is never shown.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard)
        ContextRequest(ShiftState(event->modifiers()));
}

void EditorView::ContextRequest(int shift)
{
    m_host.SyncSelection();
    m_host.RaiseMouseDown(7, shift, cursorRect().center());
}

void EditorView::dragEnterEvent(QDragEnterEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        m_host.RaiseDragOver(files, event->position().toPoint());
        return;
    }
    if (event->mimeData()->hasText() && m_host.UserMayEdit()) {
        QPlainTextEdit::dragEnterEvent(event);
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
        QPlainTextEdit::dragMoveEvent(event);
        return;
    }
    event->ignore();
}

void EditorView::dropEvent(QDropEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QStringList files = LocalFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        m_host.RaiseDragDrop(files, pos);
        return;
    }
    // Clear the drop caret the view painted while the text was dragged over it.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    if (!event->mimeData()->hasText() || !m_host.UserMayEdit()) {
        event->ignore();
        return;
    }
    m_host.SyncSelection();
    const QString text = event->mimeData()->text();
    qsizetype at = m_host.ExactFromDoc(cursorForPosition(pos).position());
    const bool fromHere = m_dragging && event->source() == this;
    const bool move = fromHere && event->dropAction() == Qt::MoveAction;
    if (fromHere) {
        m_droppedHere = true;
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
        if (at > m_dragStart)
            at -= m_dragLength;
    }
    m_host.UserReplace(at, 0, text, true);
}

void EditorView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_host.RaiseGotFocus();
}

void EditorView::paintEvent(QPaintEvent *event)
{
    m_host.FlushStyles();
    QPlainTextEdit::paintEvent(event);
}

bool EditorView::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void EditorView::insertFromMimeData(const QMimeData *source)
{
    // A middle-button paste or any other insertion the view starts: plain text, through the
    // control's edit.
    if (source && source->hasText() && m_host.UserMayEdit())
        m_host.UserType(source->text());
}

QMimeData *EditorView::createMimeDataFromSelection() const
{
    auto *mime = new QMimeData;
    mime->setText(m_host.SelectedText());
    return mime;
}

} // namespace orv
