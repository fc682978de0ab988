#pragma once

#include "editor/FormatRanges.h"
#include "editor/LineLayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>
#include <QTextLayout>

#include <memory>
#include <span>
#include <unordered_map>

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

// The view inside OrvEditor: it lays out only the lines it shows (one cached QTextLayout per
// line, the line's colours given as formats), paints them with the selection and the caret,
// scrolls, wraps long lines at the viewport's width when asked, moves the caret and the
// selection by keys and mouse, shows an input method's composition, and hands every key,
// commit, paste and drop that would change the text to its host.
class EditorView : public QAbstractScrollArea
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

    bool WordWrap() const { return m_wrap; }
    void SetWordWrap(bool on);

    // The caret's rectangle in viewport coordinates.
    QRect CaretRect();
    void EnsureCaretVisible();
    // The exact offset shown at a viewport point (the nearest caret place).
    qsizetype PositionAt(QPoint viewportPos);
    // The first line shown.
    int TopLine() const { return m_topLine; }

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
    struct CachedLayout
    {
        std::unique_ptr<LineLayout> layout;
        qreal height = 0;
        // The text or the colours changed: laid out again when next asked for, taking over
        // the chunks of a long line that did not change.
        bool stale = false;
    };
    // A place in the text's visual lines: a line and one of the rows it wraps into.
    struct Row
    {
        int line = 0;
        int row = 0;
    };

    // The laid-out line, from the cache or made now.
    LineLayout *Layout(int line);
    qreal LineHeight(int line);
    int RowCount(int line) { return std::max(1, Layout(line)->RowCount()); }
    void DropLayouts();
    void RequestUpdate();
    void MarkStale(int line);
    qreal WrapWidth() const;
    qreal DefaultLineHeight() const;

    // The row `delta` rows from `from` (clamped to the text).
    Row MoveRows(Row from, int delta);
    // Scrolls so that `top` is the first row shown (clamped so the last page stays full).
    void ScrollToRow(Row top);
    Row LastTopRow();
    // The height of a row: in wrapped text one row of a line, else the whole line.
    qreal RowHeight(Row row);
    // The vertical scroll bar counts lines; in wrapped text each line is split into BarSteps()
    // steps, so that the rows of a long wrapped line can be reached with the bar too.
    int BarSteps() const;
    int BarValue(Row row);
    Row RowAtBar(int value);
    // The user clicked the bar's arrows or beside its slider: move by rows.
    void BarAction(int action);
    void UpdateScrollBars();
    qreal ContentWidth();
    // The viewport's y of a line's top, when it is shown or near; false when it lies outside
    // [-limit, viewport height + limit].
    bool LineTop(int line, qreal *y);
    QPointF LineOrigin(qreal y) const;

    // Caret movement.
    void HandleKey(QKeyEvent *event, int keyCode, int shift);
    bool MoveKey(QKeyEvent *event);
    qsizetype VerticalTarget(qsizetype from, int rows);
    qsizetype NextPosition(qsizetype from, QTextLayout::CursorMode mode);
    qsizetype PreviousPosition(qsizetype from, QTextLayout::CursorMode mode);
    qsizetype RowStart(qsizetype from);
    qsizetype RowEnd(qsizetype from);
    void SetCursor(qsizetype anchor, qsizetype caret, bool keepX = false);
    void SelectWordAt(qsizetype position, qsizetype *start, qsizetype *end);
    qreal CaretX(qsizetype position);

    bool KeyPressAllowed(int &keyAscii);
    void ContextRequest(int shift);
    bool InsideSelection(QPoint viewportPos);
    void StartDrag();
    void ResetBlink();
    void DragSelectTo(QPoint viewportPos);
    void CopyToSelectionClipboard();

    EditorHost &m_host;
    std::unordered_map<int, CachedLayout> m_layouts;
    bool m_wrap = true;
    qreal m_layoutWidth = -1;        // the wrap width the cached layouts have
    int m_topLine = 0;
    int m_topRow = 0;
    int m_wheelSteps = 0;            // wheel turns not yet a whole row, in 1/120 rows
    bool m_scrollPending = false;    // scroll to the caret before the next paint
    bool m_inScrollUpdate = false;
    bool m_barsDirty = true;         // the scroll bars wait for the view to be shown
    qreal m_widestSeen = 0;
    qsizetype m_longestLine = -1;    // characters in the longest line, -1 until counted
    mutable qreal m_lineHeight = 0;  // of the font, once asked for
    qreal m_desiredX = -1;           // the column Up/Down keep to

    bool m_caretVisible = false;
    bool m_caretMoved = false;       // the blinking starts anew at the next paint
    bool m_updateRequested = false;  // a paint of the whole viewport is on its way
    QBasicTimer m_blink;

    // The composition an input method is showing at the caret.
    QString m_preedit;
    QList<QInputMethodEvent::Attribute> m_preeditAttributes;
    int m_preeditCursor = 0;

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
