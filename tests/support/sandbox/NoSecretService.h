#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace orvtest {

// Keeps the desktop's secret service out of reach while it lives: no session bus address, and a
// runtime folder of its own, so that no bus is found in the usual place either. What the program
// keeps apart from its files then stays in the memory of the run, and no keyring of the user's
// is asked (a locked one would hold every question up until it gives up).
class NoSecretService
{
public:
    NoSecretService()
        : m_hadBus(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
          m_bus(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
          m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
          m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path()));
    }
    ~NoSecretService() { Restore(); }
    NoSecretService(const NoSecretService &) = delete;
    NoSecretService &operator=(const NoSecretService &) = delete;

    // The environment as it was.
    void Restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        if (m_hadBus)
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus);
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QTemporaryDir m_folder;
    bool m_hadBus;
    QByteArray m_bus;
    bool m_hadRuntime;
    QByteArray m_runtime;
    bool m_restored = false;
};

} // namespace orvtest
