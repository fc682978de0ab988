#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The streams of a compound file, the container of the workbooks of Excel 5.0 and later: a
// small file system of sectors, chained by an allocation table, with a directory of named
// streams. Read strictly: a chain that leaves the file, meets a sector twice or is longer or
// shorter than its stream, and a directory whose entries point outside it, make the file
// damaged rather than a file with fewer or shorter streams. Private to this folder.
namespace orv {

struct CompoundStream
{
    enum class Outcome
    {
        Read,          // `bytes` hold the stream
        NoSuchStream,  // a sound compound file without any of the streams asked for
        Damaged,       // `damage` tells what is wrong
    };
    Outcome outcome = Outcome::NoSuchStream;
    QByteArray bytes;
    QString damage;
};

// True when `bytes` begin with the signature of a compound file.
bool IsCompoundFile(const QByteArray &bytes);

// The first stream of `names` (compared without case) among the streams at the top of the
// compound file `file`.
CompoundStream ReadCompoundFileStream(const QByteArray &file, const QStringList &names);

} // namespace orv
