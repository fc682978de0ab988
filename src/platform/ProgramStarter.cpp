#include "platform/ProgramStarter.h"

#include <QProcess>

namespace orv {

std::optional<qint64> ProgramStarter::StartDetached(const QString &program, const QStringList &arguments,
                                                    const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    qint64 processId = 0;
    // Qt reports a program that cannot be executed as a failed start, also when detached.
    if (!process.startDetached(&processId))
        return std::nullopt;
    return processId;
}

} // namespace orv
