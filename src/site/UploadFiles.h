#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

// Gathering a page, or every file of a project, with the local files its HTML refers to into
// one working folder that can then be sent to a web server as it stands.

// The files found: each a path relative to the source folder, in the order found.
struct UploadSelection
{
    // The folder the rows are relative to, ending in "/"; "" for an untitled page.
    QString SourceDir;
    QStringList Rows;   // each file once
};

// `projectFile` "": the page of the active editor window, its text as it stands in the editor,
// with its references relative to its folder. Otherwise a project file's full path: each file
// of the project by its entry (a file in a sub-folder of the base folder keeps its sub-folder),
// then its references, read from its own folder, listed relative to the base folder. Each page's
// links are read as a browser reads them (ScanReferences: "\" as "/", without query and
// fragment, references and escapes read, "." and ".." taken back), and each file is listed once
// (MetFiles), also a project file that an earlier page's link listed, however the links spell
// it: under the first spelling met, letter case kept. The prefixes "http", "ftp" and "mailto"
// are tested as written. Shows "Analiza dokumentu..." with each file's path while it works.
UploadSelection CollectUploadFiles(const QString &projectFile);

// What the copy did.
struct UploadCopyResult
{
    enum class Outcome {
        Copied,               // every row was tried; Failed lists those not copied
        DestinationIsSource,  // refused before anything was copied
        NoDestination,        // refused: the destination is empty
    };
    Outcome outcome = Outcome::Copied;
    QString Destination;      // as used, ending in "/"
    QStringList Failed;       // the rows not copied, as listed
};

// Copies every row from `sourceDir` to the same relative path below `destination`, making the
// missing folders and replacing the files there, and rewrites each copied page (PrepareFile).
// A destination without its path is taken from the program's current folder. A destination
// that is the source folder itself (links followed) is refused before anything is copied. A
// row is read below the source folder also when it starts with "/", as the scan read it. A row
// is not copied, and is listed in Failed, when its file is missing, when its path leaves the
// source folder, when its target is the file of any row (its own, or a page of the site when
// the destination lies inside it), or when reading, writing or rewriting fails. A row is found
// on disk as written, else in other letter case, and copied under the name it is written with.
// Shows "Kopiowanie pliku..." with each source.
UploadCopyResult CopyUploadFiles(const QString &sourceDir, const QString &destination, const QStringList &rows);

// True for the kinds of file whose copy is rewritten: html, cgi, shtm, htm and map.
bool IsPreparedFileKind(const QString &path);

// The bytes with every backslash that stands inside a tag made a "/": a backslash is inside a
// tag when a ">" follows it with no "<" between. Every other byte stays; the length is kept.
QByteArray PreparedBytes(QByteArray bytes);

// Rewrites the file at `path` with PreparedBytes. A missing file is left alone and nothing is
// created; false when the file is there and could not be read or written.
bool PrepareFile(const QString &path);

} // namespace orv
