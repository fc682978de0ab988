/*
 * Implements the fixed-size record file over a QFile held open for the object's lifetime. The
 * constructor opens it or throws. Count, Read and Write all address record i at byte i times the
 * record size.
 */
#include "core/RecordFile.h"

#include "platform/OrvError.h"

#include <algorithm>

namespace orv {

RecordFile::RecordFile(const QString &path, int recordSize, Mode mode)
    : m_file(path)
    , m_size(recordSize)
{
    if (!m_file.open(mode == Mode::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        throw OrvError(QStringLiteral("Nie można otworzyć pliku %1: %2").arg(path, m_file.errorString()));
}

qint64 RecordFile::Count() const
{
    // Rounds up, so with a size of 10 a 25-byte file counts 3 records, the third holding only 5
    // bytes.
    return (m_file.size() + m_size - 1) / m_size;
}

QByteArray RecordFile::Read(qint64 index)
{
    const qint64 at = index * m_size;
    if (index < 0 || at >= m_file.size())
        return QByteArray();
    QByteArray bytes;
    if (m_file.seek(at))
        bytes = m_file.read(m_size);
    if (bytes.isEmpty())
        throw OrvError(QStringLiteral("Błąd odczytu pliku %1: %2").arg(m_file.fileName(), m_file.errorString()));
    // Pads a short last record with zero bytes, so every record returned has exactly m_size bytes.
    bytes.append(m_size - bytes.size(), '\0');
    return bytes;
}

void RecordFile::Write(qint64 index, const QByteArray &bytes, const std::function<QByteArray(qint64)> &filler)
{
    const qint64 whole = m_file.size() / m_size;
    QByteArray out;
    for (qint64 i = whole; i < index; ++i)
        out += filler(i);
    out += bytes;
    // Writing starts at `whole` when index lies past it, so filler also overwrites a partial last
    // record. Otherwise writing starts at index itself, inside the file.
    const qint64 at = std::min(whole, index) * m_size;
    if (!m_file.seek(at) || m_file.write(out) != out.size() || !m_file.flush())
        throw OrvError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(m_file.fileName(), m_file.errorString()));
}

} // namespace orv
