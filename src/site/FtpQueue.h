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

namespace orv {

// "1023 B", "1.5 KB", "1 MB": the size in B below 1024, else in KB below 1048576, else in MB,
// cut (not rounded) to one decimal.
QString SizeFormat(qint64 bytes);
// "hh:mm:ss", hours not limited to two digits: 3661 gives "01:01:01".
QString SecToTime(qint64 seconds);

// The texts the queue window shows while a file goes out: `total` bytes, `sent` of them so
// far, `ticks` ticks of 100 ms since the file was started (0 counts as one tick).
struct FtpProgressTexts
{
    QString fileSize;  // "Rozmiar"
    QString fileDone;  // "Wysłane": size sent and " (p%)"
    QString speed;     // "Transfer": KB/s cut to two decimals
    QString estimated; // "Do zakończenia"
    int percent = 0;
};
FtpProgressTexts FtpProgress(qint64 total, qint64 sent, int ticks);

} // namespace orv
