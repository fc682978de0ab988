#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// The FTP servers the user keeps: one small INI file per server, FTPs/<name>.ftp in the program
// folder, with User/ID, Server/Addres and Server/Port. Passwords are not kept in those files:
// they live in the desktop keyring (service "Orvanta FTP", key the server's name), or, where no
// keyring can be reached, in the memory of the run.

struct FtpServerEntry
{
    QString name;    // the file's base name
    QString address; // Server/Addres
    int port = 0;    // the number at the start of Server/Port; 0 when there is none
    QString user;    // User/ID
};

// FTPs/<name>.ftp in the program folder.
QString FtpServerFilePath(const QString &name);

// The port that a Server/Port text gives a connection: the number at its start, whole; 0 when
// there is none.
int FtpPortNumber(const QString &text);

// The names of the stored servers, in the order the folder yields them (not sorted).
QStringList FtpServerNames();

// The server file of `name` as stored; nothing when there is no such file.
std::optional<FtpServerEntry> ReadFtpServer(const QString &name);

// The password of `name` for a connection: from the keyring, else from the run's memory, else
// from the `Pass` key of an older file; when none is found, asked for with a masked input box
// ("Serwery FTP", "Hasło dla serwera " + name) and kept for the run. Nothing when the question
// was cancelled.
std::optional<QString> FtpPasswordForConnection(const QString &name);

// The password the server dialog shows for `name`: from the keyring, else from the run's memory,
// else from the `Pass` key of an older file, else empty. Never asks.
QString FtpStoredPassword(const QString &name);

// Keeps `password` (the empty one included) for `name`: in the keyring, else, where no keyring
// can be reached, in the memory of the run.
void StoreFtpPassword(const QString &name, const QString &password);

// What the server dialog saves for one server.
struct FtpServerFields
{
    QString user;     // User/ID
    QString address;  // Server/Addres
    QString port;     // Server/Port, as typed
    QString password; // kept by StoreFtpPassword, never in the file
};

// The server file of `name` as it stands, each key's text as stored (the password left empty);
// all empty when there is no such file.
FtpServerFields ReadFtpServerFields(const QString &name);

// Writes the server file of `name` (User/ID, Server/Addres, Server/Port, each as typed), keeps
// the password apart and removes a `Pass` key an older file still holds, all in one replacement
// of the file. False when the file could not be written; it is then left as it was.
bool WriteFtpServer(const QString &name, const FtpServerFields &fields);

// Forgets the passwords kept in the memory of the run.
void ForgetFtpPasswordsOfRun();

} // namespace orv
