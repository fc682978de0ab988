#pragma once

#include <QString>

namespace orv {

// The macro statements that ask the user, insert generated text or format text. Each takes the
// statement text (from its "{" up to, not including, its "}") and returns the text it produces;
// its parameters are read with GetMacroParam, so each may be a "%%" reference.

enum class MacroFileDialogMode { Open = 1, Save = 2 };

// {opendialog} and {savedialog} (initdir, title, filename, filter): the chosen file's full path,
// or "" when the user cancels. An empty title is "Otwórz" or "Zapisz", an empty filter
// "Wszystkie pliki (*.*)|*.*|".
QString DoMacroFileDialog(const QString &statement, MacroFileDialogMode mode);

// {inputbox} (prompt, title, value): the typed text, "" when the user cancels. An empty prompt
// is "Orvanta Makro".
QString DoMacroInputBox(const QString &statement);

// {msgbox} (prompt, title, style): the name of the button pressed ("Ok", "Cancel", "Abort",
// "Retry", "Ignore", "Yes", "No"). The style is the number the text of style begins with; a
// style that is no int abandons the statement ("").
QString DoMacroMsgBox(const QString &statement);

// {insert} (type; format; filetype, filename, charset): the document's name, the macro's name,
// today's date or the time, or a file framed as a preformatted block. Its failures only report.
QString DoMacroInsert(const QString &statement);

// {insert type="file"}: the file `fileName` (a relative name is taken from the program's current
// folder) read in the character set `charSet` ("win1250" in any case: the editor's own set) and
// framed by TextFileBlock under the name as written. A file that cannot be read has no content.
QString ReadMacroInsertFile(const QString &fileName, const QString &charSet);

// {print} (text, format): the text formatted by the pattern (FormatForPrint).
QString DoMacroPrint(const QString &statement);

} // namespace orv
