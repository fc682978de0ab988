#pragma once

#include <QString>

class QListWidget;

namespace orv {

// The fast-insert list: every file inserted into a document by its kind, with the number of
// times it was inserted, so that the most used ones can be inserted again with a double click.
//
// The file ProgramDir + "Listy/FastIns.Lst" holds one record of 132 bytes per file, with no
// header: the path in Windows-1250 filled up with blanks to 128 bytes, then the use count as a
// little-endian signed 32-bit number. Records are only appended or rewritten in place, so a file
// that disappears keeps its record and count and comes back with them. Records are told apart
// by their path, "/" and "\" taken alike and letter case ignored; the record keeps the path as
// it was first inserted. A path longer than 128 bytes, or holding a character Windows-1250
// cannot hold, is never recorded: its record could not name the file again.
//
// A list shows one entry per listed file: the count padded with "0" to three digits, ".", and
// the file's name ("007.logo.gif", "1234.logo.gif"). The entry's text is what links it to its
// record. The functions take the list they keep in step; file errors are reported to the user.
QString FastInsertListPath();

// Fills the list with the entries of the files that exist, most used first (descending text
// order), and selects the first. A missing list file leaves the list empty.
void LoadFastInsertList(QListWidget *list);

// Counts one use of the file: its record gets one more, and its entry in the list is replaced
// and the list sorted again; a file not yet recorded gets a record with one use and an entry
// at the end of the list, which stays there until the next sort.
void AddToFastInsertList(const QString &fullPath, QListWidget *list);

// Inserts the file of the list's selected entry into the active document, after counting the
// use: the question a table, list or script list asks comes after the count, so declining it
// still counts. An entry whose record is gone does nothing; a listed file deleted since is
// reported and not inserted.
void InsertFastInsertItem(QListWidget *list);

} // namespace orv
