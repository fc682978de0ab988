#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// External tools: programs outside the editor started with parts of the active document's path
// in their arguments. Each tool is the file Shell/<name>.shl of the program folder, an INI file
// with the section "Shell" and the keys "Name", "Command" and "Parameters"; the tool's name is
// its file name without ".shl".

// What one tool file holds.
struct ExternalTool
{
    QString name;
    QString command;
    QString parameters;
};

// The tool file of a name, spelled as given: ProgramDir + "Shell/" + name + ".shl".
QString ExternalToolPath(const QString &name);
// The tool file of a name found without regard to letter case (key bindings keep names in lower
// case), spelled as on disk; empty when no such file exists or the name could leave the folder.
QString FindExternalToolFile(const QString &name);
// The names of the tools, sorted, each leading back to its file.
QStringList ExternalToolNames();

// The parameter text with its placeholders replaced by parts of the document's path:
// "%filename%" the file name without its extension, "%dfilename%" the path without it,
// "%filenamee%" the file name, "%dfilenamee%" the whole path, "%katalog%" the folder. They are
// found without regard to letter case in one pass from left to right, and an inserted value is
// never searched again, so a path that itself holds a placeholder's text goes in as it is.
QString SubstituteToolPlaceholders(const QString &text, const QString &documentPath);
// The arguments of a tool: the parameter text split at blanks outside double quotes, then each
// argument's placeholders replaced, so that a path with blanks, quotes or shell syntax stays
// one argument of plain text.
QStringList ExternalToolArguments(const QString &parameters, const QString &documentPath);

// Writes the three keys of a tool into its file (created when missing, without a header line);
// false with the reason in *error when the file could not be written.
bool WriteExternalTool(const QString &path, const ExternalTool &tool, QString *error);
// The command and parameters of a tool file; a missing file gives empty values and stays missing.
ExternalTool ReadExternalTool(const QString &path);

// Starts the external tool Shell/<name>.shl of the program folder with the active document's
// path worked into its parameters; with no editor window the placeholders give the empty text.
// The program starts without a shell and without waiting for it, and the main window is then
// minimised. A missing tool file or a failed start is reported to the user.
void RunExternalTool(const QString &name);

} // namespace orv
