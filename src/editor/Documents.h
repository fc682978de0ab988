#pragma once

#include <QString>

class QWidget;

namespace orv {

class TEditor;

// Editor windows of the documents: making them and naming untitled ones.

// Marks a window as holding a document without a file: saving it asks for a path. Every maker
// of an untitled window goes through here.
void MarkUntitled(TEditor &window);

// Puts a new editor window into the main window's frame (not shown yet); without a main
// window it stays a window of its own.
void AddToEditorFrame(TEditor &window);
// Shows an editor window maximised in its frame.
void ShowEditorWindow(TEditor &window);
// The main window's active child window (the one its frame shows in front, also while the
// main window itself is not the active application window); without a main window, the active
// editor window. nullptr when there is none.
QWidget *ActiveChildWindow();
// Closes a window through its MDI frame when it has one, so that the frame goes with it; the
// window's own close handler decides whether it may close. False when it refused.
bool UnloadWindow(QWidget *form);

// Brings a loaded form to the front as the active window and gives it the focus: an editor
// window's MDI frame becomes its area's active sub-window, whose activation handler then makes
// it CurEditor. Nothing happens for a null form.
void ActivateForm(QWidget *form);
// Gives the focus back to the active editor window after a dialog or command; lets the event
// loop run once when an editor window is open.
void ReturnToEditor();

// The link text for a file as seen from the folder of the active document (the caption of the
// active editor window). Throws OrvError when no editor window is open.
QString MakeRelativePath(const QString &filePath);

// Makes a blank untitled editor window in the main window's frame, shown maximised and focused,
// and makes it the active editor window (CurEditor, CurText). Its caption and tab are
// `untitledName`, without one "BezTytułu.html" or the first free numbered name; its file type is
// `fileType` (none by default), given before the window is shown so that its activation already
// knows the kind of document. It is untitled and counts as unchanged; IgnoreChange, the status
// bar and DocumentCounter are left alone.
void CreateNewDocumentWindow(const QString &untitledName = QString(), const QString &fileType = QString());

// The first untitled name that no editor window's caption ends in (the file-name part, whatever
// folder stands before it): "BezTytułu.html", then BezTytułu1.html, BezTytułu2.html, ... An
// earlier free number is used even when later ones are taken.
QString GetUntitledHtmlName();
// The same for channel documents: "BezTytułu.cdf", BezTytułu1.cdf, ...
QString GetUntitledCdfName();

// Counts one more document opened in this run. DocumentCounter is a 16-bit count: past 32767
// an OrvError (overflow, number 6) is thrown and the count stays at 32767.
void IncDocumentCounter();

} // namespace orv
