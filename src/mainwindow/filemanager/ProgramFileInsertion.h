#pragma once

namespace orv {

class ProgramFileInserter;

// The main window's readers of the program's own files that a drop or the file manager's
// "&Wstaw" inserts: a table file goes in as the TABLE markup it describes, a script-list file
// as its navigation script, a list file as the HTML of its list.
ProgramFileInserter &ProgramFileInsertion();

} // namespace orv
