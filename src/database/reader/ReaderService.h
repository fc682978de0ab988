#pragma once

#include "database/common/Database.h"
#include "database/common/ForwardRecordset.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace orv::dbreader {

// The reader program's side of the talk: one database, opened by the first request, and the
// recordsets opened from it, each known by a number. Every answer is made here, in memory; the
// program's main only moves the frames.
class ReaderService
{
public:
    // The answer to one request (without its frame); empty for a request that has none.
    QByteArray Answer(const QByteArray &request);

private:
    struct OpenTable
    {
        std::unique_ptr<ForwardRecordset> records;
        QStringList fields;
        bool currentSent = false;  // the record it stands on went out in an earlier batch
        bool over = false;         // at its end, or failed to move
    };

    void Open(QDataStream &in, QDataStream &out);
    void TableNames(QDataStream &out);
    void OpenRecordset(QDataStream &in, QDataStream &out);
    void Fetch(QDataStream &in, QDataStream &out);
    // Writes records of `table` from the one it stands on, `limit` at most, then the batch's tail.
    void WriteBatch(OpenTable &table, int limit, QDataStream &out);
    Database &OpenedDatabase();

    std::unique_ptr<Database> m_database;
    std::map<quint32, OpenTable> m_tables;
    quint32 m_nextTable = 1;
};

} // namespace orv::dbreader
