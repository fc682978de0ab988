#pragma once

#include <QString>

namespace orv {

// What every start does before the main window fills its panels, and at its end.

// The registry key number under which the toolbar layouts are kept: ToolbarLayoutKey = 1.
void InitRegistry();

// Makes sure ProgramDir and its data folders exist (PROJEKTY, UPLOAD, STYLE, MAKRO, SZABLONY,
// Shell, FTPs, Listy), then brings the working configuration up to date (CheckInstallation on
// MainIni's file; the configuration folder's Orvanta.ini when MainIni is not bound yet) and
// checks the character-set and tag definitions. Each fault found is reported once.
void CreateProgramDirs();

// Makes ProgramDir when it is missing and tells the user: a folder made now is empty, and one
// that cannot be made leaves the program without tag definitions, lists, templates and
// character sets. True when the folder was there already.
bool CheckProgramFolder();

// Tells the user when ProgramDir's CharSets.Def is missing or holds no whole record.
void CheckCharSetDefinitions();

// Tells the user when the tag definitions in force (ProgramDir's Orvanta.tpf) cannot be read
// whole: the file, what is wrong with it, and that the tags it could not define go without
// attribute hints and properties. A missing file is no fault.
void CheckTagDefinitions();

// Creates the folder when it is missing. Only the last folder of the path is made: a missing
// parent leaves it missing. Errors are ignored; the process's current folder is never changed.
void EnsureDir(const QString &path);

// The first-start copy. When the working configuration at iniPath does not say
// [Setup] Installation=ok (in any letter case), ProgramDir's Orvanta.ini replaces it and is
// marked Installation=ok, so the copy is made once and a working copy that says ok is never
// overwritten. A working copy that is replaced and not empty is kept first beside it as
// <iniPath>.uszkodzony (numbered when that name is taken) and the user is told where; when it
// cannot be kept, nothing is replaced. Then [ProgramAccess] ProgramPath is set to the user's
// program folder when it is empty. Reported, each with the path and the system's reason, and
// nothing written: a working copy that cannot be read, a configuration folder in which no
// file can be made. A failed copy shows "Uaktualnienie pliku konfiguracyjnego nie możliwe !"
// with the file and the reason.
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
