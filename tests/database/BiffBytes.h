#pragma once

#include <QByteArray>
#include <QList>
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

// Where each record of kind `id` starts in `stream`, its records framed by their lengths.
inline QList<qsizetype> RecordStarts(const QByteArray &stream, quint16 id)
{
    QList<qsizetype> found;
    for (qsizetype at = 0; at + 4 <= stream.size(); at += 4 + qFromLittleEndian<quint16>(stream.constData() + at + 2)) {
        if (qFromLittleEndian<quint16>(stream.constData() + at) == id)
            found.append(at);
    }
    return found;
}

// A worksheet standing alone as web applications export one: the BOF of a worksheet that gives
// no version (0), the code page 1250 when `codePage`, LABEL and NUMBER cells of cell format 0
// (the headings "Nazwa" and "Cena", then "żółw" 12.5 and "kot" -3), and the EOF.
inline QByteArray BiffWebWorksheetStream(bool codePage)
{
    const auto cell = [](int row, int column) { return BiffLe16(row) + BiffLe16(column) + BiffLe16(0); };
    const auto label = [&cell](int row, int column, const QByteArray &text) {
        return BiffRecordBytes(0x0204, cell(row, column) + BiffLe16(static_cast<int>(text.size())) + text);
    };
    QByteArray stream = BiffRecordBytes(0x0809, BiffLe16(0) + BiffLe16(0x0010) + BiffLe16(0) + BiffLe16(0));
    if (codePage)
        stream += BiffRecordBytes(0x0042, BiffLe16(1250));
    return stream + label(0, 0, "Nazwa") + label(0, 1, "Cena") + label(1, 0, "\xBF\xF3\xB3w")
           + BiffRecordBytes(0x0203, cell(1, 1) + BiffDouble(12.5)) + label(2, 0, "kot")
           + BiffRecordBytes(0x0203, cell(2, 1) + BiffDouble(-3)) + BiffRecordBytes(0x000A, {});
}

} // namespace orvtest
