#pragma once

#include "core/IniFile.h"

#include <QPointer>
#include <QString>

#include <array>

namespace orv {

class TEditor;
class OrvEditor;

// The program-wide state that every subsystem reads and many write. Each variable exists
// once, under the name the rest of the program uses; ResetSharedState() puts all of them back
// to their initial values (tests call it between cases).

inline const QString Quote = QStringLiteral("\"");
inline const QString NL = QStringLiteral("\r\n");
inline const QString Nbsp = QStringLiteral("&nbsp;");
inline const QString BR = QStringLiteral("<BR>");
// A yes/no value where it is kept as text (an editor window's NeedToBeSaved, settings, tag
// definitions).
inline const QString TrueText = QStringLiteral("True");
inline const QString FalseText = QStringLiteral("False");

// The program's version as the main window's caption shows it.
QString VersionText();

extern bool IgnoreChange;        // the program itself is rewriting an editor's text
extern bool WindowsChanged;      // editor windows were opened or closed since start-up
extern QString TempDir;          // private temporary folder, ends in "/"
extern QString TempFile;         // TempDir + "Orvanta.tmp", scratch file of generators
extern QString PreviewFile;      // the file that previews write
extern QString DialogValue;      // in/out value of modal dialogs
extern QString LinkURLValue;     // address chosen in the link dialog
extern int DialogResult;         // mode or result number of a dialog (0..255)
extern int ColorDialogMode;      // mode of the colour palette (0..255)
extern QString AlwaysViewFile;   // file the previews show instead of the document; "" = document
extern QString MapName;          // name of the image map being generated

// The active editor window and its editing control. Guarded pointers: they become null when
// the window goes, so they never point at a closed window.
extern QPointer<TEditor> CurEditor;
extern QPointer<OrvEditor> CurText;

extern bool Activated;           // the main window has been activated once
extern int AutoSaveCounter;      // autosave ticks since the last autosave
extern int AutoSaveInterval;     // [AutoSave] AutoSaveTime
extern bool ChangeByUser;        // dialog control changes come from the user
extern INIFile MainIni;          // Orvanta.ini in the configuration folder
extern INIFile ProjectIni;       // the project file of the project panel
extern QString CurProjectName;
extern QString GraphicFileDir;   // last folder shown by the picture chooser
extern int DocumentCounter;      // documents opened (16-bit)
extern QString ProgramDir;       // the program folder, ends in "/"
extern int SearchPos;            // 0-based start of find-next
extern QString SearchText;
extern int SearchOptions;        // 2 = whole words, 4 = match case
extern std::array<QString, 4> PrintLines; // indexes 1 to 3 are used
extern bool HintShow;            // [Hint] Show
extern bool HintShowList;        // [Hint] ShowList
extern QString LastInsBefore;    // opening text of the last insertion
extern QString LastInsAfter;     // closing text of the last insertion
extern QString LastInsTag;       // tag name shown in the repeat command's caption
extern QString CurCharSet;       // character set the document being opened was read in
extern bool ProjectsListed;      // the project panel lists projects (not a project's files)
extern int ToolbarLayoutKey;     // registry key number of the toolbar layouts
extern int LineInfoTicks;        // ticks of the line-information timer

// The program's own current folder (the file manager's folder, the folder of the last open or
// save dialog). The process's working directory is never changed. Ends in "/".
QString CurrentFolder();
void SetCurrentFolder(const QString &folder);

void ResetSharedState();

} // namespace orv
