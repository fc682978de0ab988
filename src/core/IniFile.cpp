#include "core/IniFile.h"

namespace orv {

void INIFile::Init(const QString &path)
{
    m_errorValue.clear();
    m_iniPath = path;
}

void INIFile::SetError(const QString &value)
{
    m_errorValue = value;
}

} // namespace orv
