#pragma once

#include "TestSupport.h"

#include <QString>

namespace orvtest {

// The folders one start of the program uses, each the test's own while the object lives: the
// configuration folder (ORVANTA_WINDIR), the program folder (ORVANTA_PROGRAMDIR) and the home of
// the desktop entries (XDG_DATA_HOME). The shipped program folder (ORVANTA_DATADIR) is the
// source tree's data/, or the folder given.
class StartFolders
{
public:
    StartFolders();
    explicit StartFolders(const QString &shipped);

    TempFolder config, program, apps;

private:
    EnvGuard m_windir, m_programDir, m_dataDir, m_xdg;
};

} // namespace orvtest
