/*
 * Reads, appends and overwrites 16- and 32-bit integers stored least significant byte first in a
 * QByteArray. FieldInside checks that a field lies wholly within the bytes, FieldAt reads through
 * that check, and AppendField grows the array at its end.
 */
#include "core/LittleEndian.h"

#include <QtEndian>

namespace orv {
namespace {

template <typename Int>
bool FieldInside(const QByteArray &bytes, qsizetype at)
{
    // Subtracting the width from the size avoids overflow in at + width: for a 4-byte field in 10
    // bytes, at may be 0 to 6. An array shorter than the field rejects every position.
    return at >= 0 && at <= bytes.size() - qsizetype(sizeof(Int));
}

template <typename Int>
Int FieldAt(const QByteArray &bytes, qsizetype at)
{
    if (!FieldInside<Int>(bytes, at))
        return 0;
    return qFromLittleEndian<Int>(bytes.constData() + at);
}

template <typename Int>
void AppendField(QByteArray &bytes, Int value)
{
    // The value is converted into a local buffer first, since the array has no room at its end
    // yet.
    char data[sizeof(Int)];
    qToLittleEndian(value, data);
    bytes.append(data, sizeof(Int));
}

} // namespace

qint16 LittleEndianInt16At(const QByteArray &bytes, qsizetype at)
{
    return FieldAt<qint16>(bytes, at);
}

quint16 LittleEndianUInt16At(const QByteArray &bytes, qsizetype at)
{
    return FieldAt<quint16>(bytes, at);
}

qint32 LittleEndianInt32At(const QByteArray &bytes, qsizetype at)
{
    return FieldAt<qint32>(bytes, at);
}

void AppendLittleEndianInt16(QByteArray &bytes, qint16 value)
{
    AppendField(bytes, value);
}

void AppendLittleEndianInt32(QByteArray &bytes, qint32 value)
{
    AppendField(bytes, value);
}

void PutLittleEndianInt16At(QByteArray &bytes, qsizetype at, qint16 value)
{
    if (FieldInside<qint16>(bytes, at))
        qToLittleEndian(value, bytes.data() + at);
}

void PutLittleEndianInt32At(QByteArray &bytes, qsizetype at, qint32 value)
{
    if (FieldInside<qint32>(bytes, at))
        qToLittleEndian(value, bytes.data() + at);
}

} // namespace orv
