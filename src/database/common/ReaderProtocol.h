#pragma once

#include "database/common/Database.h"

#include <QByteArray>
#include <QStringList>

// What the editor (ReaderProcess.cpp) and the reader program (reader/) say to each other over the reader's standard
// input and output. Every message is a frame: its length as 4 bytes, big-endian, then its bytes,
// written by MessageWriter and read by MessageReader. A request starts with its ReaderRequest; an
// answer with ReaderAnswerOk and what the request asks for, or with ReaderAnswerError, the error's
// number and its text.
// Private to this folder.
namespace orv::dbreader {

enum class Request : quint8
{
    Open = 1,        // name, connect text -> nothing more
    TableNames,      // -> QStringList
    OpenRecordset,   // table name -> its number (quint32), field names, a batch of its first record
    Fetch,           // number of a recordset -> a batch of its next records
    CloseRecordset,  // number of a recordset; no answer
};

constexpr quint8 ReaderAnswerOk = 0;
constexpr quint8 ReaderAnswerError = 1;
// Frames of the reader that answer no request: a beat while it works, so that the editor tells a
// reader at work from one that hangs, with the CPU time the process has spent on its reading so
// far (a double, in milliseconds; the beats' own time not counted), so that it also tells one
// held in a system call, alive but doing nothing; and its last words before it ends, the error
// that says why it gives up (a crash in a library, a reading that takes too long).
constexpr quint8 ReaderBeat = 2;
constexpr quint8 ReaderGivingUp = 3;

// A batch of records: each record is RecordFollows and one cell per field; then BatchEnd and a
// Tail, with a failure's number and text after Tail::Failed.
constexpr quint8 RecordFollows = 1;
constexpr quint8 BatchEnd = 0;
// A cell: CellValue and the value, or CellError, the number and text of the field's error.
constexpr quint8 CellValue = 0;
constexpr quint8 CellError = 1;

enum class Tail : quint8
{
    More,    // the recordset stands on a record not sent yet, or has not yet looked further
    Ended,   // the last record was sent
    Failed,  // moving past the last record sent failed
};

// No answer is longer: a longer length is a garbled answer.
constexpr quint32 MaxFrameSize = 64u * 1024 * 1024;

// The bytes of a message. Both ends are programs of one build on one machine: numbers go in the
// machine's own byte order and texts as their UTF-16 code units, so that a table's values are
// written and read at the speed of copying memory. A kind of value not listed here does not
// compile.
class MessageWriter
{
public:
    explicit MessageWriter(QByteArray &bytes) : m_bytes(bytes) {}

    MessageWriter &operator<<(quint8 value) { return Raw(value); }
    MessageWriter &operator<<(bool value) { return Raw(static_cast<quint8>(value)); }
    MessageWriter &operator<<(qint32 value) { return Raw(value); }
    MessageWriter &operator<<(quint32 value) { return Raw(value); }
    MessageWriter &operator<<(double value) { return Raw(value); }
    // Its length in code units (a null text has none: all bits set), then the units.
    MessageWriter &operator<<(const QString &text);
    MessageWriter &operator<<(const QStringList &texts);
    // The day's Julian day number (an invalid date has one of its own).
    MessageWriter &operator<<(const QDate &date) { return Raw(date.toJulianDay()); }
    template <typename Other>
    MessageWriter &operator<<(const Other &) = delete;

    // The bytes written so far.
    qsizetype size() const { return m_bytes.size(); }

private:
    template <typename T>
    MessageWriter &Raw(T value)
    {
        m_bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
        return *this;
    }

    QByteArray &m_bytes;
};

// Reads what a MessageWriter wrote. Reading past the end, or a length longer than what is left,
// gives zero values and leaves the reader failed for good (ok() false).
class MessageReader
{
public:
    explicit MessageReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    MessageReader &operator>>(quint8 &value) { return Raw(value); }
    MessageReader &operator>>(bool &value);
    MessageReader &operator>>(qint32 &value) { return Raw(value); }
    MessageReader &operator>>(quint32 &value) { return Raw(value); }
    MessageReader &operator>>(double &value) { return Raw(value); }
    MessageReader &operator>>(QString &text);
    MessageReader &operator>>(QStringList &texts);
    MessageReader &operator>>(QDate &date);
    template <typename Other>
    MessageReader &operator>>(Other &) = delete;

    // Everything read so far was there.
    bool ok() const { return m_ok; }

private:
    // Copies the next `size` bytes to `to`; false (and failed) when fewer are left.
    bool Take(void *to, qsizetype size);
    template <typename T>
    MessageReader &Raw(T &value)
    {
        if (!Take(&value, sizeof value))
            value = T();
        return *this;
    }

    QByteArray m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// A request of `kind` with its arguments, without its frame.
template<typename... Args>
QByteArray MakeRequest(Request kind, const Args &...args)
{
    QByteArray bytes;
    MessageWriter out(bytes);
    out << static_cast<quint8>(kind);
    ((out << args), ...);
    return bytes;
}

// The frame of `payload`.
QByteArray Frame(const QByteArray &payload);

void WriteValue(MessageWriter &out, const FieldValue &value);
// False when the message does not hold a value there.
bool ReadValue(MessageReader &in, FieldValue &value);

void WriteError(MessageWriter &out, const OrvError &error);
OrvError ReadError(MessageReader &in);

} // namespace orv::dbreader
