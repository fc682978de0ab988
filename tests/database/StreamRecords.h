// The records of a workbook stream framed by their lengths, for tests that damage or change
// them in place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace orv {

// An id no record of any version has: every reader passes such a record over.
constexpr quint16 IdNoReaderKnows = 0x7EB8;

struct StreamRecord
{
    qsizetype at = 0;
    quint16 id = 0;
    int length = 0;
};

inline QList<StreamRecord> StreamRecords(const QByteArray &stream)
{
    QList<StreamRecord> records;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const StreamRecord record = {at, qFromLittleEndian<quint16>(stream.constData() + at),
                                     qFromLittleEndian<quint16>(stream.constData() + at + 2)};
        records.append(record);
        at += 4 + record.length;
    }
    return records;
}

// The stream with the data of the record at `at` replaced by `data`, and the places the change
// of its length moves mended: where the sheets start (BOUNDSHEET) and where the row blocks of the
// sheets after it are (INDEX).
inline QByteArray WithRecordData(const QByteArray &stream, qsizetype at, const QByteArray &data)
{
    const int length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
    const qsizetype moved = data.size() - length;
    QByteArray out = stream;
    const auto mend = [&](qsizetype field) {
        const quint32 place = qFromLittleEndian<quint32>(stream.constData() + field);
        if (place > quint32(at))
            qToLittleEndian<quint32>(quint32(place + moved), out.data() + field);
    };
    for (const StreamRecord &record : StreamRecords(stream)) {
        const qsizetype fields = record.at + 4;
        if (record.id == 0x0085 && record.length >= 8) {
            mend(fields);
        } else if (record.id == 0x020B && record.length >= 16) {
            mend(fields + 12);
            for (qsizetype field = fields + 16; field + 4 <= fields + record.length; field += 4)
                mend(field);
        }
    }
    qToLittleEndian<quint16>(quint16(data.size()), out.data() + at + 2);
    return out.replace(at + 4, length, data);
}

} // namespace orv
