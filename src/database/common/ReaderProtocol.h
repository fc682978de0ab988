#pragma once

#include "database/common/Database.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

// What the editor (ReaderProcess.cpp) and the reader program (reader/) say to each other over the reader's standard
// input and output. Every message is a frame: its length as 4 bytes, big-endian, then the bytes
// of a QDataStream. A request starts with its ReaderRequest; an answer with ReaderAnswerOk and
// what the request asks for, or with ReaderAnswerError, the error's number and its text.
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
// Frames of the reader that answer no request: a beat while it works (nothing follows), so that
// the editor tells a reader at work from one that hangs; and its last words before it ends, the
// error that says why it gives up (a crash in a library, a reading that takes too long).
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

QDataStream::Version StreamVersion();

// No answer is longer: a longer length is a garbled answer.
constexpr quint32 MaxFrameSize = 64u * 1024 * 1024;


// A request of `kind` with its arguments, without its frame.
template<typename... Args>
QByteArray MakeRequest(Request kind, const Args &...args)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion());
    out << static_cast<quint8>(kind);
    ((out << args), ...);
    return bytes;
}

// The frame of `payload`.
QByteArray Frame(const QByteArray &payload);

void WriteValue(QDataStream &stream, const FieldValue &value);
// False when the stream does not hold a value.
bool ReadValue(QDataStream &stream, FieldValue &value);

void WriteError(QDataStream &stream, const OrvError &error);
OrvError ReadError(QDataStream &stream);

} // namespace orv::dbreader
