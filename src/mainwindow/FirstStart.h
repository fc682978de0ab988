#pragma once

#include <QString>

namespace orv {

// What every start does before the main window fills its panels, and at its end.

// The registry key number under which the toolbar layouts are kept: ToolbarLayoutKey = 1.
void InitRegistry();

// Makes sure ProgramDir and its data folders exist (PROJEKTY, UPLOAD, STYLE, MAKRO, SZABLONY,
// Shell, FTPs, Listy), then brings the working configuration up to date (CheckInstallation on
// MainIni's file; the configuration folder's Orvanta.ini when MainIni is not bound yet).
void CreateProgramDirs();

// Creates the folder when it is missing. Only the last folder of the path is made: a missing
// parent leaves it missing. Errors are ignored; the process's current folder is never changed.
void EnsureDir(const QString &path);

// The first-start copy. When the working configuration at iniPath does not say
// [Setup] Installation=ok (in any letter case), ProgramDir's Orvanta.ini replaces it and is
// marked Installation=ok, so the copy is made once and a working copy that says ok is never
// overwritten. "Uaktualnienie pliku konfiguracyjnego nie możliwe !" is shown when the copy
// fails. Then [ProgramAccess] ProgramPath is set to the user's program folder.
void CheckInstallation(const QString &iniPath);

// Registers the command that opens HTML files in this program: the registry entries of the
// "Edytuj w Orvanta" verb and a desktop entry, orvanta.desktop in the user's applications
// folder ($XDG_DATA_HOME/applications, else ~/.local/share/applications). Failures are silent;
// the result says whether the desktop entry is in place. The overload takes the program file.
bool RegisterEditVerb();
bool RegisterEditVerb(const QString &programPath);

// The desktop entry's Exec value: the program path as one quoted argument, then %f.
QString DesktopExecLine(const QString &programPath);
// The whole desktop entry.
QString DesktopEntryText(const QString &programPath);
// Where the desktop entry goes.
QString DesktopEntryPath();

} // namespace orv
