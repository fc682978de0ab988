#pragma once

#include <QString>

namespace orv {

// Inserting a file into the active document by its kind, as a drop on an editor window and the
// file manager's "&Wstaw" do: a GIF or JPEG picture becomes an IMG tag with its size, a MIDI
// file an EMBED tag (through the embed dialog), a text file its text, a table, list or script
// list file what its reader builds, anything else a link around the selection.
//
// `fullPath` is the file on disk. The tag gets its path relative to the active document's
// folder; the picture and text readers are given the file's own folder, so a file in a
// subfolder is measured and read where it is. Every file inserted is counted in the fast-insert
// list first, also when the user then answers No to a question.
//
// Where the file comes from changes a little: a dropped ".me" file is a link, while the file
// manager and the fast-insert list insert its text. A file chosen from the fast-insert list has
// been counted there already, into the list it was chosen from, and its questions name the
// file alone (a table with its extension) rather than its path from the document.
enum class FileInsertOrigin { Drop, FileManager, FastInsertList };
void InsertFileByKind(const QString &fullPath, FileInsertOrigin origin);

// What the insertion needs from the folders above the editor. Each is a port (platform/Port.h)
// whose default does nothing, until the subsystem that owns it installs its implementation.

// The embed dialog filled for the file: it inserts the EMBED tag itself when the user accepts.
class EmbedInserter
{
public:
    virtual ~EmbedInserter() = default;
    // `path` is the path to write, `folder` the folder that holds the file.
    virtual void InsertEmbed(const QString &path, const QString &folder);
};

// Table (.tbl), list (.lis) and script-list (.jsl) files, whose readers build and insert what
// the file describes; each reports its own refusal of a file that is not in its format. `path`
// is the file on disk, whole: the program's current folder follows the file manager, so a path
// relative to the document would be looked for in the wrong folder.
class ProgramFileInserter
{
public:
    virtual ~ProgramFileInserter() = default;
    virtual void InsertTableFile(const QString &path);
    virtual void InsertListFile(const QString &path);
    // The script text built from the list, "" when nothing is to be inserted.
    virtual QString InsertJavaScriptList(const QString &path);
};

// The fast-insert list: one more use of the file, or the file entered with one use.
class FastInsertCounter
{
public:
    virtual ~FastInsertCounter() = default;
    virtual void AddToFastInsertList(const QString &fullPath);
};

EmbedInserter &EmbedInserterInForce();
void SetEmbedInserter(EmbedInserter *inserter);
ProgramFileInserter &ProgramFileInserterInForce();
void SetProgramFileInserter(ProgramFileInserter *inserter);
FastInsertCounter &FastInsertCounterInForce();
void SetFastInsertCounter(FastInsertCounter *counter);

} // namespace orv
