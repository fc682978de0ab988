#pragma once

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QMdiSubWindow;
class QMenu;

namespace orv {

class HintList;
class HintPanel;
class OrvEditor;
class TagHintController;
class UndoIO;

// An editor window: one per open document, a child window of the main window's MDI area. Its
// form tag is "edytor" and its caption (window title) the document's path or untitled name.
// It owns its editing control, which always fills it, and the tag hint shown over the control
// (TagHintController, with its two forms). The window stays maximised inside the MDI area.
//
// Creating the window runs its creation and loading steps (Form_Initialize, Form_Load); the
// document procedures then give it its caption and text, call ResizeMe and Form_Activate and
// show it. Activation, focus, resizing and closing run the Form_* handlers below; the handlers
// of the control's key, change and focus events are the EditedText_* slots.
//
// While IgnoreChange is set (the program itself is rewriting a text or building a window) the
// handlers do nothing, except where a handler says otherwise.
class TEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TEditor(QWidget *parent = nullptr);
    ~TEditor() override;

    OrvEditor *EditedText = nullptr;
    // The tag hint: the attribute list and the one-line template panel.
    HintList *FastHelpC = nullptr;
    HintPanel *FastHelpL = nullptr;

    // The window's undo buffer, created on first use.
    UndoIO &UNDO();

    // The document's state, as the program's procedures read and write it by name.
    QString LastDir;               // the document's folder, ending in "/"
    QString FileType;              // "html", "cdf", "szablon", "makro"; empty in a new untitled window
    QString NeedToBeSaved = QStringLiteral("False"); // "True" while there are unsaved changes
    QString CharSet;               // the character set the document was read in
    QString DeclaredWhenRead;      // a document read as UTF-16 behind its mark: the set its text
                                   // declared then (DocumentDeclaredCharSet); see SetToSaveIn
    // The window holds a document that has no file yet (its caption is a name to offer, not a
    // path to write): saving asks for a path. Set only through MarkUntitled (Documents.h) and
    // cleared by a save under a chosen name.
    bool Untitled = false;
    // The document's file as this window last read or wrote it (path, size, time), so that a
    // save can tell when another program has changed it since; no path when there is none.
    FileStamp DiskFile;
    // The document length last shown in the status panel "docsize" by the change handler.
    qsizetype LastLength = 0;

    // This window's menu state; the main window applies it to its menus when the window is
    // active. Each window keeps its own marks.
    CharSetChecks CharSetMarks;    // "Znaki narodowe": the declared set
    bool SymbolsChecked = false;   // "Zapisz symbolicznie"
    bool WordWrapChecked = true;   // "&Zawijaj wiersze"
    bool ModeHtmlChecked = true;   // "Tryb &HTML"
    bool ModeCdfChecked = false;   // "Tryb &CDF"
    QString RepeatLastInsertionCaption; // caption of the repeat command, set by each insertion
    std::array<QString, 4> RecentFileCaptions; // the recent files, newest first, read at activation

    // The window's context menu for the text (its items are set by whoever builds it); F4
    // without a tag end after the caret and the context-menu request pop it up at the caret.
    QMenu *xmnm_editpopup = nullptr;

    QString Caption() const { return windowTitle(); }
    // Whether the document holds changes that were not saved: its text is not empty, and
    // NeedToBeSaved reads "True" (set at the first edit, and for a document that came from no
    // file of its own, such as a page downloaded or a channel the wizard wrote) or the control's
    // text was modified. The window's tab shows the changed mark and closing the window asks
    // about it exactly then.
    bool HasUnsavedChanges() const;

    // The window's events, by the names the program's procedures call them.
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_GotFocus();
    void Form_KeyDown(int &KeyCode, int &Shift);
    void Form_KeyPress(int &KeyAscii);
    void Form_Resize();
    // The close question; Cancel keeps the window open.
    void Form_Unload(bool &Cancel);
    void Form_Terminate();

    // Keeps the window maximised, fits the control and refreshes the panel check marks.
    void ResizeMe();
    // Makes sure LastDir is filled and moves the main window's file manager to it.
    void SetupDirs();
    // Shows the caret's line and column of the active editor (CurText) in the status panel
    // "docline": logical lines, both 1-based, "line/column".
    void ShowLineInfo();
    // The vertical position, in the control's pixels, for the template panel below the caret's
    // line; Top is left as it is when the caret is below the control.
    void GetLinePos(int &Top) const;
    // Pops the context menu up at the caret (nothing while the window has none).
    void PopupEditMenu();

public slots:
    // Handlers of the editing control's events.
    void EditedText_OnKeyDown(int &KeyCode, int &Shift);
    void EditedText_onKeyPress(int &KeyAscii);
    void EditedText_OnKeyUp(int &KeyCode, int &Shift);
    void editedtext_onChange();
    void EditedText_GotFocus();
    void EditedText_OnMouseDown(int Button, int Shift, int X, int Y);
    // Local files dropped on the control: this window becomes the active one and each file is
    // inserted at its caret by the file's kind (FileInsertion.h), one after the other. The drop
    // position is not used. Nothing happens while IgnoreChange is set.
    void editedtext_DragDrop(const QStringList &files, int X, int Y);
    // A choice in the attribute list: the selected row is inserted at the caret.
    void FastHelpC_DblClick();
    void FastHelpC_KeyPress(int &KeyAscii);

    // The window's undo command ("&Cofnij", Ctrl+Z): reverts the newest recorded change.
    void mn_undo_Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QMdiSubWindow *Frame() const;
    void AttachFrame();
    bool IsFrontWindow() const;
    void KeepMaximised();
    void ApplyEditorSettings();
    void ReadCharSetMarks();
    void LeaveForms();
    void ShowPropertiesOfTagAtCaret();
    void RecordUserEdit(qsizetype start, const QString &removed, const QString &inserted);

    std::unique_ptr<UndoIO> m_undo;
    std::unique_ptr<TagHintController> m_tagHint;
    QPointer<QWidget> m_frame;          // the MDI frame the window was last put in
    bool m_frameActive = false;         // the frame was active at its last state change
    bool m_frameClosing = false;        // the frame is being closed and asked this window
    bool m_unloaded = false;            // the window has closed; no question any more
    bool m_emptied = false;             // the last change left the text empty, and the tab unmarked
    bool m_maximisePending = false;
};

} // namespace orv
