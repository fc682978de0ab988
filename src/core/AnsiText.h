#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orv {

// The program's own text files (configuration, lists, definitions) are "ANSI" text in
// Windows-1250. On Linux a value may hold characters that code page lacks (a path with
// Cyrillic letters, say); such a file is written whole as UTF-8 behind a byte-order mark
// instead, so nothing is lost. Only a file that starts with that mark is read as UTF-8: the
// bytes of some Polish capitals (Ó followed by Ł) happen to form valid UTF-8 too.
QString DecodeAnsi(const QByteArray &bytes);
QByteArray EncodeAnsi(const QString &text);

// The whole file as bytes; std::nullopt when it is missing or cannot be read. Never creates it.
std::optional<QByteArray> ReadFileBytes(const QString &path);

// The reason the user is shown for a file operation that failed with the system error `error`
// (an errno value): a full disk (or a used-up quota) reads "Brak miejsca na dysku", anything
// else the system's own words.
QString SystemErrorText(int error);

// The reason given for a file that is not written because it is read-only.
QString ReadOnlyFileText();

// Whether the file at `path` is read-only: none of its write permission bits is set, or this
// user may not write it. The mode counts for the superuser too, who could otherwise replace
// the file (and give it a writable mode) through a temporary file. False for a missing file.
bool IsReadOnlyFile(const QString &path);

// Writes the file whole through a temporary file in the same folder that then replaces it,
// so a failed write leaves the old file as it was. A replaced file keeps its mode; a new one
// gets the mode of new files (0666 less the umask); a symbolic link stays a link and its target
// gets the bytes. A read-only file is not replaced (ReadOnlyFileText). On failure *error gets
// the reason (SystemErrorText).
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies the file `from` to `to` when no file `to` exists, through a temporary file as
// WriteFileAtomic writes, so the copy appears whole or not at all. The copy takes the mode of
// its original. A file `to` that exists, or that another program makes while the copy is
// written, is never replaced: the answer is then Existed.
enum class CopyResult { Copied, Existed, Failed };
CopyResult CopyFileOnce(const QString &from, const QString &to, QString *error = nullptr);

// A file as it lies on disk: its size and its modification time (nanoseconds since the epoch).
// Another program's write changes at least one of them.
struct FileStamp
{
    QString path;        // empty: no file
    qint64 size = -1;
    qint64 modified = 0;

    bool SameFileState(const FileStamp &other) const { return size == other.size && modified == other.modified; }
};

// The stamp of the file at `path` (its links followed); std::nullopt when there is no file.
std::optional<FileStamp> FileStampOf(const QString &path);

} // namespace orv
