#pragma once

#include <QString>

namespace orv {

// Inserting a plain text file into the document as a preformatted block, recoded from the
// character set it is written in.

// The block for the file read from `path` with the contents `contents` (already the editor's
// text): a line break, "<!-- wstawiony plik : path-->", a line break, "<PRE>", a line break,
// the contents, two line breaks, "</PRE>", a line break and "<!-- wstawiony plik -->". The
// line breaks are CR LF. The contents are text, never markup: their "&", "<" and ">" are
// written as "&amp;", "&lt;" and "&gt;" (EscapeHtmlText). The path stays inside its comment:
// a "--" in it is written "- -" and a "-" at its end gets a blank after it (CommentBody), so
// that a file named "t--><b>.txt" cannot end the comment and put a tag into the page.
QString TextFileBlock(const QString &path, const QString &contents);

// Asks in which set the file `name` is written (TextFileFormatDialog, modal): the chosen name,
// or "cancel". `utf8File`: the file's bytes are UTF-8, which the dialog then offers first.
QString AskForTextFileFormat(const QString &name, bool utf8File = false);

// The block for the file `folder` + the file name of `fileName` (the folder with or without its
// final "/"; an empty folder stands for the program's current folder). The user is asked for the file's set
// first, UTF-8 offered first for a file whose bytes are multi-byte UTF-8 (as opening a page
// without a declaration decides); the contents are read through ConvertCharSet from it
// ("Win1250" in any case keeps Windows-1250). Empty when the user cancels, and when the file is
// missing or cannot be read, which the user is told; such a file is never created.
QString InsertTextFile(const QString &fileName, const QString &folder);

// "Plik tekstowy": asks for a file ("Wstaw plik tekstowy") and inserts its block at the caret
// of the active document. The chosen file's folder becomes the program's current folder.
void mn_inserttextfile_Click();

} // namespace orv
