#pragma once

#include <QList>
#include <QString>

namespace orv {

// One row of the upload queue, as the send dialog appends it.
struct FtpQueueItem
{
    QString key;          // the full local path of the file; the key of at most one row
    QString fileName;     // "Plik": the path's file name
    QString size;         // "Rozmiar": FormatFileSize3 of its length, "" when unreadable
    QString remoteFolder; // "Katalog": the folder on the server, ending in "/"
    QString server;       // "Serwer": the name of the server's file
    QString status;       // "Status": "" until an attempt fails ("Err")
};

// Loads the queue window without showing it, unless it is loaded already, and appends the rows
// in their order; a row whose key is queued already is skipped. The window's timer then shows
// it and starts sending.
void AppendToFtpQueue(const QList<FtpQueueItem> &rows);

} // namespace orv
