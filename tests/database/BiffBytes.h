#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

// The little-endian fields and records the workbook tests write their streams of.
namespace orvtest {

inline QByteArray BiffLe16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes.data());
    return bytes;
}

inline QByteArray BiffLe32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

inline QByteArray BiffDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian<quint64>(bits, bytes.data());
    return bytes;
}

inline QByteArray BiffRecordBytes(int id, const QByteArray &data)
{
    return BiffLe16(id) + BiffLe16(static_cast<int>(data.size())) + data;
}

} // namespace orvtest
