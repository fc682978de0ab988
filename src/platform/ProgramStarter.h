#pragma once

#include "platform/Port.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// Starts another program and does not wait for it. The program is started directly with its
// list of arguments, never through a shell, so no character of a file name or a parameter is
// read as shell syntax (";", "|", "$(...)" stay text) and an argument with blanks stays one
// argument. Tests install a recorder in its place.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    // The process id of the started program, or nothing when it could not be started (no such
    // program, not executable). The program runs in `folder`, or in the process's working folder
    // when that is empty.
    virtual std::optional<qint64> StartDetached(const QString &program, const QStringList &arguments,
                                                const QString &folder);
};

// The starter in force: the system's unless a test installed another one
// (Port<ProgramStarter>::Install).
inline ProgramStarter &Programs() { return Port<ProgramStarter>::InForce(); }

} // namespace orv
