#pragma once

#include "platform/Cp1250.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orv {

// Byte-wide and text fields of the wizards' fixed-size records. The caller makes sure the field
// lies inside the bytes (a record read short is padded or refused before its fields are read).

inline quint8 ByteAt(const QByteArray &bytes, int at)
{
    return static_cast<quint8>(bytes.at(at));
}

// The text field of `width` bytes at `at`, decoded from Windows-1250.
inline QString TextAt(const QByteArray &bytes, int at, int width)
{
    return DecodeCp1250(QByteArrayView(bytes).sliced(at, width));
}

inline void PutByte(QByteArray &bytes, quint8 value)
{
    bytes.append(static_cast<char>(value));
}

} // namespace orv
