#include "scripts/ScriptListFile.h"

namespace orv {

bool WriteScriptList(const QString &path, const ScriptList &list)
{
    (void)path;
    (void)list;
    return false;
}

std::optional<ScriptList> ReadScriptList(const QString &path)
{
    (void)path;
    return std::nullopt;
}

QString JavaScriptListText(const ScriptList &list)
{
    (void)list;
    return {};
}

QString InsertJavaScriptList(const QString &path)
{
    (void)path;
    return {};
}

} // namespace orv
