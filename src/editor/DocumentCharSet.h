#pragma once

#include "core/CharSetConversion.h"

#include <QByteArray>
#include <QString>

namespace orv {

class TEditor;

// A document's character set as the editor windows use it: the conversions of core, plus what
// the program does around them when a document is opened or saved (the current set, the
// automatic-update blocks, the status texts, the window's menu marks).

struct OpenedText
{
    QString text;              // the editor's text, automatic-update blocks refreshed
    QString charSet;           // what CurCharSet becomes: the record the text was read in
    CharSetChecks checks;      // the marks for the new window
    bool referencesRead = false; // references were turned into characters: save them so again
    int invalidBytes = 0;      // bytes kept as escapes because the set does not allow them
    QString warning;           // the status text about them, which opening leaves on show; empty: none
};

// Opening: the file's bytes to the editor's text (a macro's as Windows-1250 only, whatever they
// look like). Sets CurCharSet too. Shows the conversion's status texts and, when it had to, a
// warning in the status bar.
OpenedText ConvertTextOnOpen(const QByteArray &bytes, const QString &path);

struct SavedDocument : SavedText
{
    QString warning;           // the status text about references written, which saving leaves on show
};

// Saving: the editor's text to the bytes of its declared set. `symbols` is the window's
// "Zapisz symbolicznie": the set's national letters are then written as references. `readIn`
// is the set the window's document was read in (TEditor::CharSet): a document read as UTF-16
// behind its mark ("UTF-16LE", "UTF-16BE") is written so again, mark first, whatever it
// declares; a page that declares no set and was read as UTF-8 ("utf-8") is written as UTF-8
// again, any other such page as Windows-1250.
SavedDocument ConvertTextForSave(const QString &text, bool symbols, const QString &readIn = QString());

// Whether the file at `path` is a macro (".mac"): its bytes are Windows-1250 and nothing else,
// as the macro interpreter reads them.
bool IsMacroFile(const QString &path);

// Saving to `path`: a page's automatic-update blocks refreshed and its text converted as
// ConvertTextForSave does; a macro written in Windows-1250, a character the code page cannot
// hold as a reference "&#N;".
SavedDocument ConvertFileForSave(const QString &path, const QString &text, bool symbols,
                                 const QString &readIn = QString());

// The set the window's document is saved in, ConvertTextForSave's `readIn`: the set it was read
// in (TEditor::CharSet). A document read as UTF-16 behind its mark stays so while its text
// declares no set, UTF-16, or what it declared when it was read (TEditor::DeclaredWhenRead: a
// page saved in UTF-16 often still names the one-byte set it came from). Once its declaration
// names another set (a command of "Znaki narodowe", a new document's tags, the META dialog, the
// user's own typing), that set decides, as for every page: the file becomes a whole page of the
// set it declares, never one-byte letters among UTF-16 units. An undo of the change gives the
// mark back its say.
QString SetToSaveIn(const TEditor &window);

// Clears the five character-set marks of the active editor window (not "Zapisz symbolicznie").
void ClearCharSetMenuChecks();

} // namespace orv
