#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace orv {

// The editing control of an editor window.
//
// It keeps the document's exact text: CR LF, a lone LF and a lone CR stay as they came, and
// every position the program computes counts over that exact text. Positions are 0-based
// character offsets into Text(); a CR LF counts two; a caret or selection edge never stands
// between a CR and its LF (such a position is moved before the CR). Out-of-range positions and
// lengths are clamped, never refused. Colours set through SetSelColor/SetSelBold are format
// ranges applied when the text is laid out: they are not edits of the document, cost no undo
// record, and reach a line's layout only when the line is painted (or asked about by ColorAt).
//
// Colour values are the program's RGB integers: red in the lowest byte, then green, then blue.
//
// Keys reach the window's handlers first through OnKeyDown/onKeyPress/OnKeyUp with the
// program's key codes (Windows virtual-key codes) and modifier bits (1 Shift, 2 Ctrl, 4 Alt);
// a handler that sets KeyCode (or KeyAscii) to 0 keeps the key from the control, except that a
// cleared Ctrl+V still pastes and a cleared Shift+V still types its letter. Ctrl+Z is never the
// control's: it passes to the window (its shortcut or its key handler). The control's own undo
// is off: the window's undo buffer is the only one.
//
// Every change of the text, by the user or by the program, goes through one edit that keeps
// each line's break; the user's edits are typed text, Backspace, Delete, Enter, pastes (always
// plain text), cuts, input-method commits and dropped text. Backspace and Delete take a CR LF
// as one; Enter inserts EnterText(). A drop of files is not an edit: it is reported through
// DragOver/DragDrop. Moving the caret (arrows, words, Home/End, pages, the mouse) is the inner
// view's own.
//
// The control owns its text, its inner view (which lays out only the lines it shows) and every
// format range; it references nothing outside itself.
class OrvEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(qsizetype SelStart READ SelStart WRITE SetSelStart)
    Q_PROPERTY(qsizetype SelLength READ SelLength WRITE SetSelLength)
    Q_PROPERTY(QString SelText READ SelText WRITE SetSelText)
    Q_PROPERTY(int SelColor READ SelColor WRITE SetSelColor)
    Q_PROPERTY(bool SelBold READ SelBold WRITE SetSelBold)
    Q_PROPERTY(int TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(int TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(int ParameterColor READ ParameterColor WRITE SetParameterColor)
    Q_PROPERTY(int CommentColor READ CommentColor WRITE SetCommentColor)
    Q_PROPERTY(bool UseColorise READ UseColorise WRITE SetUseColorise)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool TextModified READ TextModified WRITE SetTextModified)
    Q_PROPERTY(bool SetupCarret READ SetupCarret WRITE SetSetupCarret)
    Q_PROPERTY(bool ExtendLI READ ExtendLI WRITE SetExtendLI)
    Q_PROPERTY(QString EditedTagName READ EditedTagName)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)

public:
    explicit OrvEditor(QWidget *parent = nullptr);
    ~OrvEditor() override;

    // The whole text. SetText replaces it (no undo record), puts the caret at 0, drops every
    // format range, resets TextModified and raises onChange.
    QString Text() const;
    void SetText(const QString &text);
    // The same, taking over a string that nobody else holds instead of copying it.
    void SetText(QString &&text);
    qsizetype Length() const;
    // Text().mid(start, length) without building the whole text (cheap on large documents).
    QString TextMid(qsizetype start, qsizetype length) const;

    qsizetype SelStart() const;
    void SetSelStart(qsizetype position);     // moves the caret, empties the selection
    qsizetype SelLength() const;
    void SetSelLength(qsizetype length);      // selects that many characters from SelStart
    QString SelText() const;
    // Replaces the selection (inserts at the caret when it is empty), leaves the caret behind
    // the new text and raises onChange; the document counts as changed (TextModified).
    void SetSelText(const QString &text);

    // Colour and bold of the selected text; with no selection, of the next text typed or set
    // through SetSelText at the caret (until the caret moves elsewhere).
    void SetSelColor(int color);
    int SelColor() const;
    void SetSelBold(bool bold);
    bool SelBold() const;
    // The colour and boldness shown at a position (for tests and for the colouring).
    int ColorAt(qsizetype position) const;
    bool BoldAt(qsizetype position) const;
    // Removes every format range, so the whole text shows in TextColor.
    void ClearColors();

    int TextColor() const;
    void SetTextColor(int color);
    int TagColor() const;
    void SetTagColor(int color);
    int ParameterColor() const;
    void SetParameterColor(int color);
    int CommentColor() const;
    void SetCommentColor(int color);

    // The control colours what the user types the way the program colours a block, in
    // TagColor, ParameterColor and CommentColor (keywords in comments bold in TextColor).
    bool UseColorise() const;
    void SetUseColorise(bool on);
    bool WordWrap() const;
    void SetWordWrap(bool on);
    bool Locked() const;
    void SetLocked(bool locked);                // True refuses edits by the user
    bool TextModified() const;                  // changed since the text was loaded
    void SetTextModified(bool modified);
    bool SetupCarret() const;                   // Enter indents like the line above
    void SetSetupCarret(bool on);
    bool ExtendLI() const;                      // Enter in a list adds "<LI>"
    void SetExtendLI(bool on);
    // The name of the tag being typed at the caret, empty outside a tag.
    QString EditedTagName() const;
    // What Enter would insert at the caret now: the line break the line uses (CR LF when it
    // has none and neither has the line before), plus the indentation and "<LI>" that
    // SetupCarret and ExtendLI add.
    QString EnterText() const;

    QFont Font() const;
    void SetFont(const QFont &font);

    // Logical lines (a line ends at CR LF, LF or CR), 0-based: the line of a position, and the
    // position where a line starts (-1 past the last line). A negative argument asks for the
    // caret's line, as the edit-control messages do.
    int LineFromChar(qsizetype position) const;
    qsizetype LineIndex(int line) const;
    int LineCount() const;
    // The caret's rectangle in this widget's coordinates (for hints placed at the caret).
    QRect CaretRect() const;

    void Refresh();
    void SetFocus();

    // Scrolls so that the caret is visible.
    void EnsureCaretVisible();

signals:
    void OnKeyDown(int &KeyCode, int &Shift);
    void onKeyPress(int &KeyAscii);
    void OnKeyUp(int &KeyCode, int &Shift);
    // Button: 1 left, 2 right, 4 middle; 7 is the context-menu request (right button or the
    // context-menu key). X and Y in pixels of this widget.
    void OnMouseDown(int Button, int Shift, int X, int Y);
    void onChange();
    void GotFocus();
    // Local files dragged over or dropped on the control; X and Y in pixels of this widget.
    void DragOver(const QStringList &files, int X, int Y);
    void DragDrop(const QStringList &files, int X, int Y);
    // Each edit the user made, as it happened (before onChange): at `start`, `removed` was
    // replaced by `inserted`, exactly (a line break with everything Enter added, a CR LF that
    // Backspace removed as one unit). For the undo buffer; not raised for SetText/SetSelText.
    void UserEdited(qsizetype start, const QString &removed, const QString &inserted);

private:
    // What every SetText does once the control holds its new text.
    void TextSet();

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace orv
