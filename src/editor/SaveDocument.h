#pragma once

#include <QString>

namespace orv {

// Saving the document of the current editor window (CurEditor) to its file.
//
// A document is written whole through a temporary file beside it that then replaces the old
// file, so a write that fails leaves the old file as it was. Any failure is shown to the user
// and the document stays marked as changed. After a save the window's NeedToBeSaved reads
// "False", its control no longer reports the text as modified and its tab loses the mark.

// Saves CurEditor's document to its path; an untitled document asks for a path (SaveDocument
// As). A file that another program changed since the window read or last wrote it (its size or
// time differ) is replaced only when the user answers Tak to "Plik X został zmieniony przez
// inny program. Zapisać mimo to?"; Nie leaves file and document as they are. A read-only file
// (by its mode, for the superuser too) is not replaced. An unchanged document (NeedToBeSaved "False") is not written. True when the document is
// saved afterwards (also when there was nothing to save); false when the user cancelled the
// dialog or the file could not be written.
// While a save is under way (its dialog or a message of it is open, and the autosave timer
// ticks behind it), SaveDocument and SaveDocumentAs do nothing and answer false.
bool SaveDocument();

// The autosave's save of CurEditor's document: as SaveDocument, except that a file another
// program changed is never overwritten and nothing is asked about it. Then the answer is the
// status-bar text that says so; after a save that wrote characters as references, the text
// that says that; otherwise it is empty (saved, nothing to save, or a failure that was shown).
QString AutoSaveDocument();

// Asks for a new path ("Zapisz jako") and saves CurEditor's document there; the window then
// shows the new path. A path whose file name has no "." gets the default extension of the
// window's file type. True when the document was saved.
bool SaveDocumentAs();

// Writes the text of the main window's active child window to PreviewFile, blocks refreshed
// and converted as for saving; the window's state is not touched. False (with the error shown)
// when the file could not be written.
bool SaveTextToFile();

// The one way a document's text reaches its file: the automatic-update blocks refreshed for
// `path`, the text converted into the set it declares (`symbols`: the set's national letters
// as references), and written whole through a temporary file that replaces the old one. A
// failure is shown; false then, and the old file is as it was. Used for saving windows and for
// converting files on disk. `readIn` is the set a window's document was read in, for a page
// that declares none (an undeclared page read as UTF-8 is written as UTF-8); "" for a file
// converted on disk, whose declaration alone decides.
bool WriteConvertedText(const QString &path, const QString &text, bool symbols, const QString &readIn = QString());

// The save dialog's filter for a window's file type ("label|patterns|..."), and the extension
// appended to a name without one ("." included).
QString SaveDialogFilter(const QString &fileType);
QString DefaultSaveExtension(const QString &fileType);

// Where the backup of a document goes: its path without the extension, then ".Bak".
QString BackupPath(const QString &path);

// The save commands of the menus: they save when an editor window is open.
void mn_save_Click();
void mn_save2_Click();
void mn_saveas_Click();
void mn_saveas2_Click();

} // namespace orv
