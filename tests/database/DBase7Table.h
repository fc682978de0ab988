#pragma once

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace orvtest {

struct DBase7Column
{
    const char *name;  // up to 31 characters
    char type;
    int width;
    int decimals;
};

// A dBase 7 table as dBase for Windows lays it out: the level byte 4, a 68-byte header that
// ends with the name of the table's language driver, a 48-byte descriptor for each field (its
// name in the first 32 bytes, then its type, length and decimals), the terminator 0x0D, then
// the records (a deletion mark and the fields' text, padded with blanks), then the end mark.
inline QByteArray DBase7Table(const std::vector<DBase7Column> &columns, const std::vector<std::vector<QByteArray>> &rows)
{
    int recordLength = 1;
    for (const DBase7Column &column : columns)
        recordLength += column.width;
    const int headerLength = 68 + 48 * static_cast<int>(columns.size()) + 1;
    QByteArray bytes(68, '\0');
    bytes[0] = 0x04;
    bytes[1] = 126;  // last changed on 15 December 2026
    bytes[2] = 12;
    bytes[3] = 15;
    qToLittleEndian<quint32>(static_cast<quint32>(rows.size()), bytes.data() + 4);
    qToLittleEndian<quint16>(static_cast<quint16>(headerLength), bytes.data() + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(recordLength), bytes.data() + 10);
    bytes.replace(32, 8, "DBWINUS0");
    for (const DBase7Column &column : columns) {
        QByteArray descriptor(48, '\0');
        const QByteArray name(column.name);
        descriptor.replace(0, name.size(), name);
        descriptor[32] = column.type;
        descriptor[33] = static_cast<char>(column.width);
        descriptor[34] = static_cast<char>(column.decimals);
        bytes += descriptor;
    }
    bytes += '\x0D';
    for (const std::vector<QByteArray> &row : rows) {
        bytes += ' ';
        for (size_t i = 0; i < columns.size(); ++i)
            bytes += row.at(i).leftJustified(columns[i].width, ' ', true);
    }
    bytes += '\x1A';
    return bytes;
}

} // namespace orvtest
