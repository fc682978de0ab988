#pragma once

// The bytes of a workbook's records as the reader walks them: one record's data with the
// CONTINUE records after it, a run of bytes read on through them, and a record as the walk frames
// it.

#include "database/reader/workbook/BiffRecordKinds.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace orv {

// The little-endian 16-bit number at `at` of `bytes`; 0 past their end. Inline, as the walk reads
// every record's head with it (core's LittleEndianUInt16At is a call into another library), and
// always so: at -O3 GCC would otherwise split off its read and call it from FrameRecord.
[[gnu::always_inline]] inline quint16 U16At(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    // Byte by byte: GCC cannot tell that the bounds check keeps an empty array's one-byte
    // buffer from being read as two bytes, and warns of a copy of two.
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return quint16(data[0] | data[1] << 8);
}

// The bytes of one record, read with bounds checks: a field past the end reads as zero. A
// record too long for one carries on in the CONTINUE records after it.
class BiffRecordData
{
public:
    // `continues` outlives the record's reading.
    BiffRecordData(const QByteArray &bytes, const QList<QByteArray> &continues) : m_bytes(bytes), m_continues(continues) {}
    const QByteArray &all() const { return m_bytes; }
    const QList<QByteArray> &continues() const { return m_continues; }
    int size() const { return m_bytes.size(); }
    quint8 u8(int at) const { return at >= 0 && at < m_bytes.size() ? quint8(m_bytes[at]) : 0; }
    quint16 u16(int at) const
    {
        return static_cast<quint16>(Little(at, 2));
    }
    quint32 u32(int at) const
    {
        return static_cast<quint32>(Little(at, 4));
    }
    double f64(int at) const
    {
        return std::bit_cast<double>(Little(at, 8));
    }
    QByteArray bytes(int at, int length) const
    {
        if (at < 0 || at > m_bytes.size())
            return {};
        return m_bytes.mid(at, length);
    }

private:
    // A little-endian number of `count` bytes; zero when they are not all there.
    quint64 Little(int at, int count) const
    {
        if (at < 0 || at + count > m_bytes.size())
            return 0;
        const uchar *bytes = reinterpret_cast<const uchar *>(m_bytes.constData()) + at;
        switch (count) {
        case 2:
            return qFromLittleEndian<quint16>(bytes);
        case 4:
            return qFromLittleEndian<quint32>(bytes);
        default:
            return qFromLittleEndian<quint64>(bytes);
        }
    }

    QByteArray m_bytes;
    const QList<QByteArray> &m_continues;
};

// Reads on through the data of a record and of the CONTINUE records after it as through one
// run of bytes; past the end of the last one every field reads as zero, and the run is short.
class BiffRun
{
public:
    BiffRun(const BiffRecordData &data, qsizetype at) : m_data(data), m_segment(&data.all()), m_position(at) {}
    // A run over the record's own data alone, its CONTINUE records left unread.
    struct RecordAlone
    {
    };
    BiffRun(const BiffRecordData &data, qsizetype at, RecordAlone)
        : m_data(data), m_segment(&data.all()), m_position(at), m_next(data.continues().size())
    {
    }

    bool AtEnd() { return !Available(); }
    // A read went past the end of the data.
    bool Short() const { return m_short; }
    // Every byte of the data has been read, and no more.
    bool Whole() { return !m_short && !Available(); }
    // Nothing was read past the end of the data, and what is left of it is at most `count` bytes,
    // all zero (reads them).
    bool ZerosToEnd(int count)
    {
        for (; !m_short && Available(); --count) {
            if (count == 0 || U8() != 0)
                return false;
        }
        return !m_short;
    }
    quint8 U8()
    {
        if (Available())
            return quint8(m_segment->at(m_position++));
        m_short = true;
        return 0;
    }
    quint16 U16()
    {
        const quint16 low = U8();
        return quint16(low | U8() << 8);
    }
    quint32 U32()
    {
        const quint32 low = U16();
        return low | quint32(U16()) << 16;
    }
    void Skip(qint64 count)
    {
        while (count > 0 && Available()) {
            const qint64 step = qMin<qint64>(count, m_segment->size() - m_position);
            m_position += step;
            count -= step;
        }
        if (count > 0)
            m_short = true;
    }

    // `count` characters of one byte (the low byte of their code) or of two, as `options` says.
    // Characters that go on in the next record start it with an option byte of their own; a
    // character is never cut between two records. A string cut short by the end of the data
    // keeps what is there, and the run is short. A half of a UTF-16 pair alone reads as U+FFFD,
    // and sets *halfAlone where given.
    QString Characters(int count, quint8 options, bool *halfAlone = nullptr)
    {
        QString text;
        bool wide = options & 0x01;
        // Whether a half of a UTF-16 pair came among the characters of two bytes.
        bool halves = false;
        while (text.size() < count) {
            const qsizetype width = wide ? 2 : 1;
            if (m_position + width > m_segment->size()) {
                if (m_position < m_segment->size() || !NextSegment() || m_segment->isEmpty()) {
                    m_short = true;
                    break;
                }
                wide = quint8(m_segment->at(0)) & 0x01;
                m_position = 1;
                continue;
            }
            // The characters this record holds, at once (never more than the bytes there: a
            // damaged count must not claim the memory).
            const qsizetype here = qMin<qsizetype>(count - text.size(), (m_segment->size() - m_position) / width);
            const char *bytes = m_segment->constData() + m_position;
            const qsizetype done = text.size();
            // Most texts lie in one record: their string is made at its size, once.
            if (done == 0)
                text = QString(here, Qt::Uninitialized);
            else
                text.resize(done + here);
            char16_t *out = reinterpret_cast<char16_t *>(text.data()) + done;
            if (wide) {
                qFromLittleEndian<quint16>(bytes, here, out);
                halves = halves || HasSurrogates(out, here);
            } else {
                for (qsizetype index = 0; index < here; ++index)
                    out[index] = quint8(bytes[index]);
            }
            m_position += here * width;
        }
        if (halves && ReplaceLoneSurrogates(text) && halfAlone)
            *halfAlone = true;
        return text;
    }

    // Whether any of the units is a half of a UTF-16 pair (0xD800-0xDFFF), four units at a time:
    // most texts have none, and this runs over every character of two bytes a workbook holds.
    static bool HasSurrogates(const char16_t *units, qsizetype count)
    {
        constexpr quint64 lanes = 0x0001000100010001ULL;
        qsizetype index = 0;
        for (; index + 4 <= count; index += 4) {
            quint64 word;
            std::memcpy(&word, units + index, sizeof word);
            // A half's top five bits are 11011, so its lane is zero here; the test after it is
            // the usual one for a zero lane.
            const quint64 other = (word & (0xF800 * lanes)) ^ (0xD800 * lanes);
            if ((other - lanes) & ~other & (0x8000 * lanes))
                return true;
        }
        for (; index < count; ++index) {
            if ((units[index] & 0xF800) == 0xD800)
                return true;
        }
        return false;
    }

    // A half of a UTF-16 pair without its other half is no character: it reads as U+FFFD, as
    // every decoder of UTF-16 reads it, rather than going on into texts as invalid UTF-16. Whether
    // one stood alone.
    static bool ReplaceLoneSurrogates(QString &text)
    {
        char16_t *units = reinterpret_cast<char16_t *>(text.data());
        const qsizetype size = text.size();
        bool alone = false;
        for (qsizetype index = 0; index < size; ++index) {
            if (!QChar::isSurrogate(units[index]))
                continue;
            if (QChar::isHighSurrogate(units[index]) && index + 1 < size && QChar::isLowSurrogate(units[index + 1])) {
                ++index;
                continue;
            }
            units[index] = QChar::ReplacementCharacter;
            alone = true;
        }
        return alone;
    }

    // A string of Excel 97 and later: an option byte, a count of rich-text runs and the size of
    // a phonetic block when it says so, `count` characters, then those runs and that block.
    // *halfAlone as Characters sets it.
    QString Biff8String(int count, bool *halfAlone = nullptr)
    {
        const quint8 options = U8();
        const quint32 runs = options & 0x08 ? U16() : 0;
        const quint32 phonetic = options & 0x04 ? U32() : 0;
        QString text = Characters(count, options, halfAlone);
        Skip(4 * qint64(runs) + phonetic);
        return text;
    }

private:
    // True when a byte is there to read, moving on to the next record at the end of one.
    bool Available()
    {
        while (m_position >= m_segment->size()) {
            if (!NextSegment())
                return false;
        }
        return true;
    }
    bool NextSegment()
    {
        if (m_next >= m_data.continues().size())
            return false;
        m_segment = &m_data.continues().at(m_next++);
        m_position = 0;
        return true;
    }

    const BiffRecordData &m_data;
    const QByteArray *m_segment;
    qsizetype m_position;
    qsizetype m_next = 0;
    bool m_short = false;
};

// One record as the walk frames it: its head, where the record after it and its CONTINUE
// records starts, its kind, and the length of its last CONTINUE record (-1 for none). `read`: the
// reader takes something from it where it stands (a value, a text, a format, a font, the code
// page, the date system, the sheet list, the framing), so it is held to its kind and fields;
// `check`: the reference reader parses it, and it is checked as that reader checks it; any other
// is framed by its length alone (BiffRecordRoles.h).
struct BiffFramed
{
    quint16 id = 0;
    quint16 length = 0;
    qsizetype start = 0;
    qsizetype next = 0;
    const BiffKind *kind = nullptr;
    bool read = true;
    bool check = false;
    // The length its kind or its fields give it (-1 when they give none).
    qsizetype documented = -1;
    int lastContinue = -1;
};

} // namespace orv
