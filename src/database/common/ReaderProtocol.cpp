#include "database/common/ReaderProtocol.h"

#include <QtEndian>

namespace orv::dbreader {

QDataStream::Version StreamVersion()
{
    return QDataStream::Qt_6_4;
}

QByteArray Frame(const QByteArray &payload)
{
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    frame += payload;
    return frame;
}

void WriteValue(QDataStream &stream, const FieldValue &value)
{
    stream << static_cast<quint8>(value.kind);
    switch (value.kind) {
    case FieldValue::Kind::Null:
    case FieldValue::Kind::Binary:
        break;
    case FieldValue::Kind::Text:
        stream << value.text;
        break;
    case FieldValue::Kind::Number:
        stream << value.number;
        break;
    case FieldValue::Kind::DateTime:
        stream << value.date << static_cast<qint32>(value.msecsOfDay);
        break;
    case FieldValue::Kind::YesNo:
        stream << value.yes;
        break;
    }
}

bool ReadValue(QDataStream &stream, FieldValue &value)
{
    quint8 kind = 0;
    stream >> kind;
    value = FieldValue();
    value.kind = static_cast<FieldValue::Kind>(kind);
    switch (value.kind) {
    case FieldValue::Kind::Null:
    case FieldValue::Kind::Binary:
        break;
    case FieldValue::Kind::Text:
        stream >> value.text;
        break;
    case FieldValue::Kind::Number:
        stream >> value.number;
        break;
    case FieldValue::Kind::DateTime: {
        qint32 msecs = 0;
        stream >> value.date >> msecs;
        value.msecsOfDay = msecs;
        break;
    }
    case FieldValue::Kind::YesNo:
        stream >> value.yes;
        break;
    default:
        return false;
    }
    return stream.status() == QDataStream::Ok;
}

void WriteError(QDataStream &stream, const OrvError &error)
{
    stream << static_cast<qint32>(error.number()) << error.message();
}

OrvError ReadError(QDataStream &stream)
{
    qint32 number = 0;
    QString message;
    stream >> number >> message;
    return OrvError(message, number);
}

} // namespace orv::dbreader
