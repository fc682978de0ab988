/*
 * Points each start variable at a folder of the test's own; the folders are declared, and so
 * built, before the guards that read their paths.
 */
#include "StartFolders.h"

namespace orvtest {

StartFolders::StartFolders()
    : StartFolders(QStringLiteral(ORV_SOURCE_DATA_DIR))
{
}

StartFolders::StartFolders(const QString &shipped)
    : m_windir("ORVANTA_WINDIR", config.Path())
    , m_programDir("ORVANTA_PROGRAMDIR", program.Path())
    , m_dataDir("ORVANTA_DATADIR", shipped)
    , m_xdg("XDG_DATA_HOME", apps.Path())
{
}

} // namespace orvtest
