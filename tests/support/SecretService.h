#pragma once

#include "NoSecretService.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace orvtest {

// Whether any file under `folder` holds `bytes`.
inline bool AnyFileHolds(const QString &folder, const QByteArray &bytes)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (FileBytes(files.next()).contains(bytes))
            return true;
    return false;
}

struct KeyringRun
{
    bool passed = false;
    QString output;
};

// Runs the test `test` of this executable (a disabled one, so that the ordinary run leaves it
// out) under a session bus of its own, with a keyring daemon unlocked by a password, in a
// temporary home. The daemon is stopped before the bus ends.
inline KeyringRun RunUnderKeyring(const QString &test)
{
    KeyringRun run;
    const QTemporaryDir home;
    const QString runtime = home.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString script = QStringLiteral(
        "printf '%s' 'klucz-testowy' | gnome-keyring-daemon --foreground --unlock --components=secrets "
        ">/dev/null 2>&1 &\n"
        "daemon=$!\n"
        // A minute by the clock, not a count of tries: on a busy machine each try takes long too.
        "deadline=$(($(date +%s) + 60))\n"
        "until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
        "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do\n"
        "  if [ $(date +%s) -ge $deadline ]; then echo 'no keyring came up'; kill $daemon; exit 3; fi\n"
        "  sleep 0.1\n"
        "done\n"
        "\"$1\" --gtest_also_run_disabled_tests --gtest_filter=\"$2\"\n"
        "result=$?\n"
        "kill $daemon\n"
        "wait $daemon\n"
        "exit $result\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                   QCoreApplication::applicationFilePath(), test});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    run.passed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                 && run.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return run;
}

} // namespace orvtest
