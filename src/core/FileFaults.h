#pragma once

#include "platform/Port.h"

#include <QString>

#include <optional>

namespace orv {

enum class FileUse {
    Read,    // opening a file to read it
    Write,   // creating or replacing a file (a save, a backup copy)
};

// Whether the system is to refuse a use of a file, or to fail a write part-way. The reads and
// writes of documents and text files (ReadFileBytes, WriteFileAtomic, CopyFileOnce, opening a
// document) ask first, and a refusal fails them there with its reason, as when the system
// itself refuses; a write then asks whether writing the bytes fails, and fails with that system
// error as a full disk fails it. The default refuses nothing and fails nothing. Tests install
// faults through Port<FileFaults> to follow a failed read or write whoever runs them: file
// modes do not stop the superuser, and a full disk cannot be had on demand.
class FileFaults
{
public:
    virtual ~FileFaults() = default;
    // The system's reason why `use` of `path` fails, or nothing when it goes ahead.
    virtual std::optional<QString> Refusal(FileUse /*use*/, const QString & /*path*/) { return std::nullopt; }
    // The system error (an errno value, ENOSPC for a full disk) with which writing the bytes of
    // `path` fails once its temporary file is made; 0 when the write goes through.
    virtual int WriteFailure(const QString & /*path*/) { return 0; }
};

// The refusal of the FileFaults in force.
inline std::optional<QString> FileRefusal(FileUse use, const QString &path)
{
    return Port<FileFaults>::InForce().Refusal(use, path);
}

// The write failure of the FileFaults in force: an errno value, or 0.
inline int FileWriteFailure(const QString &path)
{
    return Port<FileFaults>::InForce().WriteFailure(path);
}

} // namespace orv
