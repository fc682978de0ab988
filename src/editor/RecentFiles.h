#pragma once

#include <QString>

#include <array>

namespace orv {

// The last four documents opened, newest first, kept in section "LastOpened" of the main
// configuration as Item0 to Item3 and shown in the recent-file entries of the "&Pliki" menu.

// The entry `index` (0 to 3) as stored; "" when it is missing.
QString RecentFileEntry(int index);

// Puts `path` at the top of the list, the others moving down one place and the oldest going,
// unless the path is listed already (compared without case): then nothing changes, not even
// its place. Afterwards the main window's entries show the list.
void AddToRecentFiles(const QString &path);

// The captions of the main window's own entries (shown while no editor window is active).
std::array<QString, 4> MainRecentFileCaptions();
// Fills the main window's entries from the list.
void LoadMainRecentFileCaptions();

// Copies the list into the entries of the current editor window and from there into every
// editor window; nothing without a current editor window.
void LoadRecentFilesMenu();

// The main window's entry `index` was chosen: its document is opened.
void mn_lastopen2_Click(int index);

} // namespace orv
