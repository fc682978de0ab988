#pragma once

#include <QString>

#include <array>

namespace orv {

class OrvEditor;

// Colouring of the editor windows: tags, attribute values and comments in colours of their own,
// script keywords inside comments in bold. The editing control colours what the user types by
// itself; these procedures colour text that reaches it otherwise (a document being opened, a
// paste, an insertion, an undo) and keep the colour settings of the main configuration.
//
// Colour values are the program's RGB integers: red in the lowest byte, then green, then blue.

// The colouring settings, one set for the whole run ([Colorize] of MainIni).
extern bool ColorizeEnabled;        // UseColorize
extern int GlobalColorValue;        // GlobalColor: plain text
extern int TagsColorValue;          // TagsColor: whole tags
extern int LinksColorValue;         // LinksColor: attribute values
extern int CommentsColorValue;      // CommentsColor: comments
// A colour was changed in the settings dialog since it was opened; RecolorAllEditors clears it.
extern bool ColorsChanged;
// A whole-document pass is running: the editor window's change and mouse handlers return at once.
extern bool Colorizing;
// The keywords marked inside comments, indexes 1 to 54 (0 unused): lower case, each followed
// by one blank. Filled by InitScriptKeywords before every pass.
extern std::array<QString, 55> ScriptKeywords;

// Puts the variables above back to their initial values (off, black, empty).
void ResetColorizeState();

// Colours the whole text of the control: tags, attribute values, comments and the keywords in
// them, with the busy status "Kolorowanie dokumentu..." and the percentage done. Nothing
// happens while colouring is off. Afterwards the caret stands behind the last tag or comment
// coloured. A null editor is ignored.
void ColorizeDocument(OrvEditor *editor);

// Colours the first tag or comment that begins at or after `startPos` and every further one
// that begins at or before `endPos`. Both are 1-BASED character positions in Text() (a CR LF
// counts two); a startPos below 1 counts as 1, an endPos below 1 as the length of the text.
// The caret is put back where it was (the selection is not kept). Nothing happens while
// colouring is off.
void ColorizeBlock(OrvEditor *editor, qsizetype startPos, qsizetype endPos);

// Marks the script keywords of ScriptKeywords (InitScriptKeywords fills it) inside
// Text()[start, start + length) (0-based start, as SelStart gives it) in the control's
// TextColor, bold. The passes mark the keywords of every comment they colour by themselves.
void ColorizeKeywords(OrvEditor *editor, qsizetype start, qsizetype length);

void InitScriptKeywords();

// Reads [Colorize] UseColorize, GlobalColor, TagsColor, LinksColor and CommentsColor of MainIni
// and gives them to the editing control of every open editor window.
void LoadColorSettings();

// When a colour was changed in the settings (ColorsChanged) and colouring is on, colours every
// open editor window's document again.
void RecolorAllEditors();

} // namespace orv
