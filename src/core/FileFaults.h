#pragma once

#include "platform/Port.h"

#include <QString>

#include <optional>

namespace orv {

enum class FileUse {
    Read,    // opening a file to read it
    Write,   // creating or replacing a file (a save, a backup copy)
};

// Whether the system is to refuse a use of a file. The reads and writes of documents and text
// files (ReadFileBytes, WriteFileAtomic, opening a document, the backup copy before a save) ask
// first, and a refusal fails them there with its reason, as when the system itself refuses.
// The default refuses nothing. Tests install refusals through Port<FileFaults> to follow a
// failed read or write whoever runs them: file modes do not stop the superuser.
class FileFaults
{
public:
    virtual ~FileFaults() = default;
    // The system's reason why `use` of `path` fails, or nothing when it goes ahead.
    virtual std::optional<QString> Refusal(FileUse /*use*/, const QString & /*path*/) { return std::nullopt; }
};

// The refusal of the FileFaults in force.
inline std::optional<QString> FileRefusal(FileUse use, const QString &path)
{
    return Port<FileFaults>::InForce().Refusal(use, path);
}

} // namespace orv
