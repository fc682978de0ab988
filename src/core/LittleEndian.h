#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace orv {

// Whole-number fields of the record files, stored least significant byte first.

// The field at byte `at` of `bytes`; a field not wholly inside the bytes reads as 0, so a
// record cut short is never read past its end.
qint16 LittleEndianInt16At(const QByteArray &bytes, qsizetype at);
quint16 LittleEndianUInt16At(const QByteArray &bytes, qsizetype at);
qint32 LittleEndianInt32At(const QByteArray &bytes, qsizetype at);

// The field appended to the end of `bytes`.
void AppendLittleEndianInt16(QByteArray &bytes, qint16 value);
void AppendLittleEndianInt32(QByteArray &bytes, qint32 value);

// The field written over the bytes at `at`; a field not wholly inside the bytes is not written.
void PutLittleEndianInt16At(QByteArray &bytes, qsizetype at, qint16 value);
void PutLittleEndianInt32At(QByteArray &bytes, qsizetype at, qint32 value);

} // namespace orv
