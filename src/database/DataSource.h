#pragma once

#include "database/common/Database.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace orv {

// The editor's side of the database engine: the files are read by the reader program
// (reader/), and the Database and Recordset given here ask it for what they give.

// Opens `name` (a file, or a folder for the folder kind) read-only. `connect` is the connect
// text ("DBase IV;", "Excel 5.0;", "Paradox 3.x;", ...); an empty one opens an Access file.
// Throws OrvError with a DatabaseErrorNumber, whose message says why it failed, or
// DatabaseReadingCancelled.
// The files are read by the reader program (orvanta-dbreader), started for each database and
// stopped when the database and its recordsets are gone, so that a damaged file that makes a
// reading library crash, loop or allocate without end costs an error, never the editor. A reader
// that says nothing for a few seconds hangs and is stopped; one that works says so, and may take
// as long as its file's size allows. While the editor waits for it, the program's windows go on
// painting (input to them waits until the answer is in).
std::unique_ptr<Database> OpenDatabase(const QString &name, const QString &connect);

// A message about a failed reading with the reason the error gives (why the reader stopped, what
// it could not find) on a line of its own, or the message alone when the error gives none.
QString MessageWithReason(const QString &message, const OrvError &error);

// Thrown instead of an error when the user stops a reading with "Anuluj": nothing to report.
class DatabaseReadingCancelled : public std::exception
{
public:
    const char *what() const noexcept override;
};

// Kept by a window that reads one database in several steps (the import dialog) for as long as
// it is open:
// - one reader program starts at once, ahead of the first opening, while the user chooses;
// - a database opened again (the tables of a file, then the fields of a table, then its records)
//   is read by the reader that opened it, as long as the file has not changed since;
// - a wait for the reader that lasts more than a moment shows a window over `window` whose
//   "Anuluj" stops the reader (DatabaseReadingCancelled).
// The latest one made is in force until it is gone.
class DatabaseReaders
{
public:
    explicit DatabaseReaders(QWidget *window = nullptr);
    ~DatabaseReaders();
    DatabaseReaders(const DatabaseReaders &) = delete;
    DatabaseReaders &operator=(const DatabaseReaders &) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// Tests put an engine of their own in place of the file backends; an empty function restores
// them.
using DatabaseOpener = std::function<std::unique_ptr<Database>(const QString &name, const QString &connect)>;
void SetDatabaseOpener(DatabaseOpener opener);

// How the reader program is run. Tests shorten the time or start a reader of their own.
struct DatabaseReaderSettings
{
    // The program; empty: the one built or installed with the editor.
    QString program;
    // How long the reader may say nothing before it is stopped as hanging; a request may also
    // take this much CPU time beyond what its file's size allows. 0: the default, a few seconds.
    int silenceMsecs = 0;
    // Arguments after the editor's own (a test's reader takes the faults it plays from them).
    QStringList arguments;
};
void SetDatabaseReaderSettings(const DatabaseReaderSettings &settings);

} // namespace orv
