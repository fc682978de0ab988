#pragma once

#include "database/common/Database.h"

#include <functional>
#include <memory>

namespace orv {

// The editor's side of the database engine: the files are read by the reader program
// (reader/), and the Database and Recordset given here ask it for what they give.

// Opens `name` (a file, or a folder for the folder kind) read-only. `connect` is the connect
// text ("DBase IV;", "Excel 5.0;", "Paradox 3.x;", ...); an empty one opens an Access file.
// Throws OrvError with a DatabaseErrorNumber.
// The files are read by the reader program (orvanta-dbreader), started for each database and
// stopped when the database and its recordsets are gone, so that a damaged file that makes a
// reading library crash, loop or allocate without end costs an error, never the editor.
std::unique_ptr<Database> OpenDatabase(const QString &name, const QString &connect);

// Starts the reader program ahead of the next openings, so that they need not wait for it to
// start (the import dialog calls it as it opens).
void PrepareDatabaseReaders();

// Tests put an engine of their own in place of the file backends; an empty function restores
// them.
using DatabaseOpener = std::function<std::unique_ptr<Database>(const QString &name, const QString &connect)>;
void SetDatabaseOpener(DatabaseOpener opener);

// How the reader program is run: the program (empty: the one built or installed with the
// editor) and how long it may keep the editor waiting for one answer before it is stopped
// (0: the default, a few seconds). Tests shorten the time or start another program.
struct DatabaseReaderSettings
{
    QString program;
    int answerMsecs = 0;
};
void SetDatabaseReaderSettings(const DatabaseReaderSettings &settings);

} // namespace orv
