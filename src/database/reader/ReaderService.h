#pragma once

#include "database/common/Database.h"
#include "database/common/ForwardRecordset.h"
#include "database/common/ReaderProtocol.h"

#include <QByteArray>

#include <atomic>
#include <map>
#include <memory>

namespace orv::dbreader {

// No sound file needs more memory than this to be read: the reader's address space is limited to
// it, and a damaged file that asks for more gets an allocation failure instead of the machine's
// memory.
constexpr qint64 ReaderMemoryLimit = qint64(1) << 30;
// Why a reading that ran out of it failed.
QString MemoryLimitReason();

// A batch of records stops when it grows past this size (by one record at most).
constexpr qint64 BatchBytes = 1024 * 1024;

// The reader program's side of the talk: one database, opened by the first request, and the
// recordsets opened from it, each known by a number. Every answer is made here, in memory; the
// program's main only moves the frames.
class ReaderService
{
public:
    // The answer to one request (without its frame); empty for a request that has none.
    QByteArray Answer(const QByteArray &request);
    // The size of the files the requests read now: the open file, or the open table of a folder
    // and its memo files (what the time a request may take is measured against). Any thread.
    qint64 BytesInPlay() const { return m_bytesInPlay.load(std::memory_order_relaxed); }

private:
    struct OpenTable
    {
        std::unique_ptr<ForwardRecordset> records;
        QStringList fields;
        bool currentSent = false;  // the record it stands on went out in an earlier batch
        bool over = false;         // at its end, or failed to move
    };

    void Open(MessageReader &in, MessageWriter &out);
    void TableNames(MessageWriter &out);
    void OpenRecordset(MessageReader &in, MessageWriter &out);
    void Fetch(MessageReader &in, MessageWriter &out);
    // Writes records of `table` from the one it stands on, `limit` at most, then the batch's tail.
    void WriteBatch(OpenTable &table, int limit, MessageWriter &out);
    Database &OpenedDatabase();

    std::unique_ptr<Database> m_database;
    QString m_name;        // the open file, or folder
    bool m_folder = false;  // the open database is a folder of table files
    std::atomic<qint64> m_bytesInPlay = 0;
    std::map<quint32, OpenTable> m_tables;
    quint32 m_nextTable = 1;
};

} // namespace orv::dbreader
