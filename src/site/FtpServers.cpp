#include "site/FtpServers.h"

#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/TextUtils.h"
#include "core/SharedState.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <cmath>
#include <limits>
#include <memory>

namespace orv {

namespace ftpservers {

const QString KeyringService = QStringLiteral("Orvanta FTP");
const QString ServerExtension = QStringLiteral(".ftp");

// How long one question to the keyring may take before it counts as unreachable: long enough
// for the user to unlock a locked keyring when the desktop asks.
constexpr int KeyringWaitMs = 60000;

// Passwords typed or answered where no keyring could be reached: for this run only.
QHash<QString, QString> &RunPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

struct KeyringAnswer
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString password;
};

// Runs a keyring job and waits for it. The program goes on painting, and its timers and
// transfers run, but the user's input waits until the keyring has answered: the dialog or the
// queue that asked must not be clicked, typed into or closed in the middle of its own step. A
// job that does not finish in time is left to finish on its own and counts as failed.
KeyringAnswer RunKeyringJob(QKeychain::Job *job)
{
    auto answer = std::make_shared<KeyringAnswer>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [answer, &loop](QKeychain::Job *done) {
        answer->finished = true;
        answer->error = done->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
            answer->password = read->textData();
        loop.quit();
    });
    QTimer::singleShot(KeyringWaitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!answer->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!answer->finished)
        return {};
    return *answer;
}

// The keyring's password of `name`; nothing when the keyring holds none or cannot be reached.
std::optional<QString> KeyringPassword(const QString &name)
{
    auto *job = new QKeychain::ReadPasswordJob(KeyringService);
    job->setKey(name);
    const KeyringAnswer answer = RunKeyringJob(job);
    if (answer.error != QKeychain::NoError)
        return std::nullopt;
    return answer.password;
}

bool StoreInKeyring(const QString &name, const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(KeyringService);
    job->setKey(name);
    job->setTextData(password);
    return RunKeyringJob(job).error == QKeychain::NoError;
}

// The `Pass` key of an older server file; nothing when the file or the key is missing.
std::optional<QString> OldFilePassword(const QString &name)
{
    const QString path = FtpServerFilePath(name);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    INIFile ini;
    ini.Init(path);
    ini.SetError(QStringLiteral("\n"));
    const QString value = ini.GetSubItemValue(QStringLiteral("User"), QStringLiteral("Pass"));
    if (value == QLatin1String("\n"))
        return std::nullopt;
    return value;
}

// The password known for `name` without asking.
std::optional<QString> KnownPassword(const QString &name)
{
    if (std::optional<QString> stored = KeyringPassword(name))
        return stored;
    const auto kept = RunPasswords().constFind(name);
    if (kept != RunPasswords().constEnd())
        return *kept;
    return OldFilePassword(name);
}

int PortNumber(const QString &text)
{
    const double value = Val(text);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

} // namespace ftpservers

int FtpPortNumber(const QString &text)
{
    return ftpservers::PortNumber(text);
}

QString FtpServerFilePath(const QString &name)
{
    return ProgramDir + QStringLiteral("FTPs/") + name + ftpservers::ServerExtension;
}

QStringList FtpServerNames()
{
    QStringList names;
    const QDir folder(ProgramDir + QStringLiteral("FTPs"));
    // Ordinary files only, not hidden ones; the extension is matched exactly, so that every name
    // listed leads back to its file.
    const QStringList files = folder.entryList({QStringLiteral("*") + ftpservers::ServerExtension},
                                               QDir::Files | QDir::CaseSensitive, QDir::NoSort);
    for (const QString &file : files) {
        const QString name = file.left(file.size() - ftpservers::ServerExtension.size());
        // A name the dialog would refuse (a line break in it) is no server of ours.
        if (IsAllowedName(name))
            names << name;
    }
    return names;
}

FtpServerFields ReadFtpServerFields(const QString &name)
{
    FtpServerFields fields;
    const QString path = FtpServerFilePath(name);
    if (!IsAllowedName(name) || !QFileInfo(path).isFile())
        return fields;
    INIFile ini;
    ini.Init(path);
    fields.user = ini.GetSubItemValue(QStringLiteral("User"), QStringLiteral("ID"));
    fields.address = ini.GetSubItemValue(QStringLiteral("Server"), QStringLiteral("Addres"));
    fields.port = ini.GetSubItemValue(QStringLiteral("Server"), QStringLiteral("Port"));
    return fields;
}

std::optional<FtpServerEntry> ReadFtpServer(const QString &name)
{
    if (!IsAllowedName(name) || !QFileInfo(FtpServerFilePath(name)).isFile())
        return std::nullopt;
    const FtpServerFields fields = ReadFtpServerFields(name);
    return FtpServerEntry{name, fields.address, ftpservers::PortNumber(fields.port), fields.user};
}

std::optional<QString> FtpPasswordForConnection(const QString &name)
{
    if (std::optional<QString> known = ftpservers::KnownPassword(name))
        return known;
    std::optional<QString> answer =
        Prompts().PasswordBox(QStringLiteral("Hasło dla serwera ") + name, QStringLiteral("Serwery FTP"));
    if (answer)
        ftpservers::RunPasswords().insert(name, *answer);
    return answer;
}

QString FtpStoredPassword(const QString &name)
{
    return ftpservers::KnownPassword(name).value_or(QString());
}

void StoreFtpPassword(const QString &name, const QString &password)
{
    if (ftpservers::StoreInKeyring(name, password)) {
        ftpservers::RunPasswords().remove(name);
        return;
    }
    ftpservers::RunPasswords().insert(name, password);
}

bool WriteFtpServer(const QString &name, const FtpServerFields &fields)
{
    if (!IsAllowedName(name))
        return false;
    // Every value is checked before the first is written: a refused one leaves no file half
    // changed.
    for (const QString *value : {&fields.user, &fields.address, &fields.port}) {
        if (ContainsLineBreak(*value))
            return false;
    }
    // The password goes apart first, so that an older file's clear one is never lost unsaved.
    StoreFtpPassword(name, fields.password);
    // The keys go in one replacement of the file, the clear password of an older file going
    // with them: a save cut short leaves the old file or the new one, never a mix.
    QList<IniEntry> entries = {
        {QStringLiteral("User"), QStringLiteral("ID"), fields.user},
        {QStringLiteral("Server"), QStringLiteral("Addres"), fields.address},
        {QStringLiteral("Server"), QStringLiteral("Port"), fields.port},
    };
    if (ftpservers::OldFilePassword(name))
        entries.append({QStringLiteral("User"), QStringLiteral("Pass"), std::nullopt});
    INIFile ini;
    ini.Init(FtpServerFilePath(name));
    return ini.SetSubItemValues(entries);
}

void ForgetFtpPasswordsOfRun()
{
    ftpservers::RunPasswords().clear();
}

} // namespace orv
