#pragma once

#include <QString>

namespace orv {

class CommandRegistry;

// The document commands of the main window's menu "&Pliki": new from a template, open, and
// the items of save, close and the recent files.

// "&Nowy...": the template dialog, then a new document from the chosen template, the template
// itself to edit, or a new template just made (the dialog's answers 1, 2 and 3). New
// documents get the Content-Type META of the configured character set and the Generator META.
void mn_files_new_Click();

// "&Otwórz...": the open dialog "Otwórz dokument"; the file manager moves to the file's folder
// and the file opens.
void mn_open_Click();
void mn_open2_Click();

// The filter of the open dialog.
QString OpenDialogFilter();

// Gives the menu items and standard-toolbar buttons of the document commands (new, open, save,
// save as, close, close all, the recent files) their handlers.
void InstallFileCommands(CommandRegistry &commands);

} // namespace orv
