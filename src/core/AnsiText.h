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

// The whole file as bytes; std::nullopt when it is missing or cannot be read, with *error the
// reason. Never creates it. Only a regular file is read (its symbolic links followed): a FIFO, a
// device or a folder reads as a missing file, and a FIFO is never waited for.
std::optional<QByteArray> ReadFileBytes(const QString &path, QString *error = nullptr);

// A file read in parts, where reading it whole would cost time and memory for nothing (the
// header of a picture of a gigabyte): opened as ReadFileBytes opens it (only a regular file,
// a FIFO never waited for, the file-fault seam asked; never created), then read at offsets.
class FilePartReader
{
public:
    explicit FilePartReader(const QString &path);
    ~FilePartReader();
    FilePartReader(const FilePartReader &) = delete;
    FilePartReader &operator=(const FilePartReader &) = delete;

    // Whether the file could be opened; Error says why not.
    bool IsOpen() const { return m_fd >= 0; }
    const QString &Error() const { return m_error; }
    // The file's length when it was opened; 0 when it is not open.
    qint64 Size() const { return m_size; }
    // Up to `length` bytes from the 0-based `offset`: fewer at the end of the file, none where
    // reading fails (Error then says why).
    QByteArray Read(qint64 offset, qint64 length);

    // The reads all FilePartReaders of the process have asked of the system so far (each pread
    // call, a failed one too): what a walk over a file costs, which benchmarks and tests count
    // by, since each read is a system call a walk of millions of them waits on.
    static qint64 SystemReads();

private:
    int m_fd = -1;
    qint64 m_size = 0;
    QString m_error;
};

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
//
// The temporary file is named "." + the file's name + "." + the writing process's ID + "-" +
// random letters and digits + ".tmp". A save cut short (the program killed, the machine off)
// leaves it behind; each write into a folder first removes such leftovers of this user there,
// but only those whose process no longer runs and that have not changed for ten minutes, so a
// save still going on (in this program or another copy of it, also on another machine sharing
// the folder) is never touched.
//
// The new file is flushed to the disk before it replaces the old one, unless `flush` says No:
// a program killed during the save still leaves the old file or the new one whole then, but a
// machine that stops may lose the new bytes. That is for files another copy of which exists
// (a site copied from its server), written by the thousand; such a write sweeps its folder for
// leftovers at most once a minute.
enum class FlushToDisk { Yes, No };
bool WriteFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                     FlushToDisk flush = FlushToDisk::Yes);

// Why the file at `path` may not be rewritten in place (a binary record file written where it
// stands): what the file-fault seam refuses, a folder under the name, or a read-only file
// (ReadOnlyFileText, by its mode, so also for the superuser); nothing when it may be written.
std::optional<QString> InPlaceWriteRefusal(const QString &path);

// Writes all of `bytes` at the 0-based `offset` of the file open as the descriptor `fd`, after
// asking the file-fault seam about `path` (FileWriteFailure). Nothing when they were written;
// otherwise the reason (SystemErrorText: a full disk reads "Brak miejsca na dysku").
std::optional<QString> WriteBytesAt(int fd, const QString &path, qint64 offset, const QByteArray &bytes);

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
