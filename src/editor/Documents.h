#pragma once

#include <QString>

namespace orv {

// Editor windows of the documents: making them and naming untitled ones.

// Makes a blank untitled editor window ("BezTytułu.html" or the first free numbered name) in the
// main window's frame, shown maximised and focused, and makes it the active editor window
// (CurEditor, CurText). It has no file type and counts as unchanged; IgnoreChange, the status
// bar and DocumentCounter are left alone.
void CreateNewDocumentWindow();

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
