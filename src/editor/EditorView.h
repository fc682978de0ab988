#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>

namespace orv {

// What the editing control's inner view asks of the control that owns it. Positions are exact
// offsets (a CR LF counts two). Every edit the user makes goes through these calls, so the
// control keeps its exact text and raises its events; the view itself never edits.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    // Puts the selection the program set on the view before input is handled.
    virtual void SyncSelection() = 0;
    // Gives the blocks about to be painted the formats that changed since they last got them.
    virtual void FlushStyles() = 0;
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

    virtual qsizetype ExactFromDoc(int docPosition) const = 0;
    virtual void SelectionRange(qsizetype &start, qsizetype &length) const = 0;
    virtual QString SelectedText() const = 0;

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

// The QPlainTextEdit inside OrvEditor. It paints, scrolls and moves the caret; every key,
// input-method commit, paste and drop that would change the text is handed to its host.
class EditorView : public QPlainTextEdit
{
    Q_OBJECT

public:
    EditorView(EditorHost &host, QWidget *parent);

    QTextBlock FirstVisibleBlock() const { return firstVisibleBlock(); }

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
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The control's own handling of a key that the window's key-down handler left to it.
    void HandleKey(QKeyEvent *event, int keyCode, int shift);
    // Raises the key press; false when the handler cancelled the character or the view died.
    bool KeyPressAllowed(int &keyAscii);
    void ContextRequest(int shift);
    bool InsideSelection(QPoint viewportPos) const;
    void StartDrag();

    EditorHost &m_host;
    bool m_mayDrag = false;        // the left button went down inside the selection
    QPoint m_pressPos;
    bool m_dragging = false;       // a drag of our own selection is running
    bool m_droppedHere = false;    // ... and it was dropped on this view
    qsizetype m_dragStart = 0;     // the dragged selection, exact
    qsizetype m_dragLength = 0;
};

} // namespace orv
