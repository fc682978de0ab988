#pragma once

#include "editor/FormatRanges.h"
#include "editor/ViewLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>

#include <span>

namespace orv {

class TextPositions;

// What the editing control's inner view asks of the control that owns it. Positions are exact
// offsets into the text (a CR LF counts two). The control holds the text, its lines, their
// colours and the selection; the view shows them and turns the user's input into calls of the
// control, which makes every edit and raises its events. The view itself never edits.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    virtual const QString &Content() const = 0;
    virtual const TextPositions &Lines() const = 0;
    virtual std::span<const StyleRange> LineStyleRanges(int line) const = 0;
    virtual qsizetype Anchor() const = 0;
    virtual qsizetype Caret() const = 0;
    // The user moved the caret or the selection (never between a CR and its LF).
    virtual void MoveSelection(qsizetype anchor, qsizetype caret) = 0;
    virtual bool UserMayEdit() const = 0;

    virtual void RaiseKeyDown(int &keyCode, int &shift) = 0;
    virtual void RaiseKeyUp(int &keyCode, int &shift) = 0;
    virtual void RaiseKeyPress(int &keyAscii) = 0;
    // Button 1 left, 2 right, 4 middle, 7 the context-menu request; position in the view's
    // viewport.
    virtual void RaiseMouseDown(int button, int shift, QPoint viewportPos) = 0;
    virtual void RaiseGotFocus() = 0;
    virtual void RaiseDragOver(const QStringList &files, QPoint viewportPos) = 0;
    virtual void RaiseDragDrop(const QStringList &files, QPoint viewportPos) = 0;

    // Replaces the selection by typed, pasted or composed text.
    virtual void UserType(const QString &text) = 0;
    virtual void UserBackspace() = 0;
    virtual void UserDelete() = 0;
    virtual void UserEnter() = 0;
    virtual void UserPaste() = 0;
    virtual void UserCopy() = 0;
    virtual void UserCut() = 0;
    // Replaces exact [start, start + length) and selects the new text when `select` is set
    // (else the caret stands after it).
    virtual void UserReplace(qsizetype start, qsizetype length, const QString &text, bool select) = 0;
};

// The view inside OrvEditor: it paints the lines it shows with their colours, the selection and
// the caret, scrolls, moves the caret and the selection by keys and mouse, shows an input
// method's composition, and hands every key, commit, paste and drop that would change the text
// to its host. Where lines, rows and places stand is its ViewLayout's to say, which lays out
// only the lines the view asks for and wraps long lines at the viewport's width when asked.
//
// It owns its ViewLayout and references its host, which outlives it (the control deletes the
// view first).
class EditorView : public QAbstractScrollArea, private ViewLayoutSource
{
    Q_OBJECT

public:
    EditorView(EditorHost &host, QWidget *parent);
    ~EditorView() override;

    // The text was replaced whole.
    void TextReset();
    // Lines [first, oldLast] of the text became lines [first, newLast].
    void TextEdited(int first, int oldLast, int newLast);
    // The colours of lines [first, last] changed.
    void StylesChanged(int first, int last);
    // The control moved the selection; the view scrolls to the caret before it next paints.
    void SelectionSet();

    bool WordWrap() const { return m_layout.Wrap(); }
    void SetWordWrap(bool on);

    // The caret's rectangle in viewport coordinates.
    QRect CaretRect();
    void EnsureCaretVisible();
    // The exact offset shown at a viewport point (the nearest caret place).
    qsizetype PositionAt(QPoint viewportPos);

    // Answers every query but the caret's rectangle: finding that may lay out the caret's line
    // and make a scroll that waits for the next paint, so the query event that input methods
    // send is answered for it in event().
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    using Row = ViewLayout::Row;

    // What the layout reads: the host's text, lines, colours and caret, and the viewport.
    const QString &Content() const override { return m_host.Content(); }
    const TextPositions &Lines() const override { return m_host.Lines(); }
    std::span<const StyleRange> LineStyleRanges(int line) const override { return m_host.LineStyleRanges(line); }
    qsizetype Caret() const override { return m_host.Caret(); }
    QSize ViewportSize() const override;
    int HorizontalOffset() const override;

    void RequestUpdate();
    // Brings a selection set by the program into view: the pending scroll, then the lines the
    // old or the new selection stands on, not the whole viewport.
    void ShowSelection();
    // Asks for a paint of the lines shown of [from, to].
    void UpdateLinesOf(qsizetype from, qsizetype to);
    // Scrolls so that `top` is the first row shown (clamped so the last page stays full).
    void ScrollToRow(Row top);
    // The user clicked the bar's arrows or beside its slider: move by rows.
    void BarAction(int action);
    void UpdateScrollBars();

    void HandleKey(QKeyEvent *event, int keyCode, int shift);
    bool MoveKey(QKeyEvent *event);
    void SetCursor(qsizetype anchor, qsizetype caret, bool keepX = false);
    bool KeyPressAllowed(int &keyAscii);
    void ContextRequest(int shift);
    bool InsideSelection(QPoint viewportPos);
    void StartDrag();
    void ResetBlink();
    void DragSelectTo(QPoint viewportPos);
    void CopyToSelectionClipboard();

    EditorHost &m_host;
    ViewLayout m_layout;
    int m_wheelSteps = 0;            // wheel turns not yet a whole row, in 1/120 rows
    bool m_scrollPending = false;    // scroll to the caret before the next paint
    bool m_inScrollUpdate = false;
    bool m_barsDirty = true;         // the scroll bars wait for the view to be shown
    qreal m_desiredX = -1;           // the column Up/Down keep to

    bool m_caretVisible = false;
    bool m_caretMoved = false;       // the blinking starts anew at the next paint
    bool m_updateRequested = false;  // a paint of the whole viewport is on its way
    bool m_selectionQueued = false;  // ShowSelection is on its way
    qsizetype m_shownFrom = 0;       // the selection as the viewport shows it or soon will
    qsizetype m_shownTo = 0;
    QBasicTimer m_blink;

    // Mouse selection.
    bool m_selecting = false;
    int m_clickUnit = 0;             // 0 characters, 1 words, 2 lines (after double/triple click)
    qsizetype m_unitStart = 0;
    qsizetype m_unitEnd = 0;
    QBasicTimer m_autoScroll;
    QPoint m_lastMousePos;
    QBasicTimer m_tripleClick;
    QPoint m_tripleClickPos;

    bool m_mayDrag = false;          // the left button went down inside the selection
    QPoint m_pressPos;
    bool m_dragging = false;         // a drag of our own selection is running
    bool m_droppedHere = false;      // ... and it was dropped on this view
    qsizetype m_dragStart = 0;       // the dragged selection, exact
    qsizetype m_dragLength = 0;
    qsizetype m_dropCaret = -1;      // where a dragged text would land, shown while it is over us
};

} // namespace orv
