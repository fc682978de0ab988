#include "site/FtpServers.h"

#include "core/SharedState.h"

namespace orv {

QString FtpServerFilePath(const QString &name)
{
    return ProgramDir + QStringLiteral("FTPs/") + name + QStringLiteral(".ftp");
}

QStringList FtpServerNames()
{
    return {};
}

std::optional<FtpServerEntry> ReadFtpServer(const QString &)
{
    return std::nullopt;
}

std::optional<QString> FtpPasswordForConnection(const QString &)
{
    return std::nullopt;
}

} // namespace orv
