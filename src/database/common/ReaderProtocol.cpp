/*
 * Turns texts, lists, dates, field values and errors into bytes and back. Texts and lists go as a
 * 32-bit count and then their contents, dates as their Julian day number, and a value as its kind
 * byte and only the fields that kind uses. Frame puts the big-endian length before a payload.
 * Every read goes through Take, which checks the bounds; after one failed read, every later read
 * also fails and gives zero or null values.
 */
#include "database/common/ReaderProtocol.h"

#include <QtEndian>

#include <cstring>

namespace orv::dbreader {

namespace {

// Marks a null QString, so the other process can tell a null text from an empty one.
constexpr quint32 NullText = 0xffffffff;

} // namespace

MessageWriter &MessageWriter::operator<<(const QString &text)
{
    if (text.isNull())
        return Raw(NullText);
    Raw(static_cast<quint32>(text.size()));
    m_bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    return *this;
}

MessageWriter &MessageWriter::operator<<(const QStringList &texts)
{
    Raw(static_cast<quint32>(texts.size()));
    for (const QString &text : texts)
        *this << text;
    return *this;
}

bool MessageReader::Take(void *to, qsizetype size)
{
    // Compared against what is left rather than as m_at + size, so a huge size cannot overflow the
    // sum.
    if (!m_ok || size > m_bytes.size() - m_at) {
        m_ok = false;
        return false;
    }
    std::memcpy(to, m_bytes.constData() + m_at, static_cast<size_t>(size));
    m_at += size;
    return true;
}

MessageReader &MessageReader::operator>>(bool &value)
{
    quint8 byte = 0;
    Raw(byte);
    value = byte != 0;
    return *this;
}

MessageReader &MessageReader::operator>>(QString &text)
{
    // Cleared first, so a failed read leaves a null text.
    text = QString();
    quint32 length = 0;
    if (!Take(&length, sizeof length) || length == NullText)
        return *this;
    // Widened before the multiply, so a garbled length near 0xffffffff cannot wrap. The check
    // comes before the allocation, so such a length never allocates a huge string.
    const qsizetype bytes = qsizetype(length) * qsizetype(sizeof(QChar));
    if (bytes > m_bytes.size() - m_at) {
        m_ok = false;
        return *this;
    }
    // Copied byte by byte: the units need not stand at an even place of the message.
    text = QString(qsizetype(length), Qt::Uninitialized);
    Take(text.data(), bytes);
    return *this;
}

MessageReader &MessageReader::operator>>(QStringList &texts)
{
    texts.clear();
    quint32 count = 0;
    Raw(count);
    // Each text takes at least its length: a count beyond what is left is garbled.
    if (!m_ok || count > quint32((m_bytes.size() - m_at) / qsizetype(sizeof(quint32)))) {
        m_ok = false;
        return *this;
    }
    texts.reserve(count);
    // Stops at the first failed text and keeps the list read up to there.
    for (quint32 i = 0; i < count && m_ok; ++i) {
        QString text;
        *this >> text;
        texts.append(std::move(text));
    }
    return *this;
}

MessageReader &MessageReader::operator>>(QDate &date)
{
    qint64 day = 0;
    // A short message gives an invalid date, not the date of Julian day 0.
    date = Take(&day, sizeof day) ? QDate::fromJulianDay(day) : QDate();
    return *this;
}

QByteArray Frame(const QByteArray &payload)
{
    QByteArray frame(4, '\0');
    // Only the frame length is big-endian; the payload's numbers keep the machine's own order.
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    frame += payload;
    return frame;
}

void WriteValue(MessageWriter &out, const FieldValue &value)
{
    out << static_cast<quint8>(value.kind);
    switch (value.kind) {
    case FieldValue::Kind::Null:
    case FieldValue::Kind::Binary:
        break;
    case FieldValue::Kind::Text:
        out << value.text;
        break;
    case FieldValue::Kind::Number:
        out << value.number;
        break;
    case FieldValue::Kind::DateTime:
        out << value.date << static_cast<qint32>(value.msecsOfDay);
        break;
    case FieldValue::Kind::Time:
        out << static_cast<qint32>(value.msecsOfDay);
        break;
    case FieldValue::Kind::YesNo:
        out << value.yes;
        break;
    }
}

bool ReadValue(MessageReader &in, FieldValue &value)
{
    quint8 kind = 0;
    in >> kind;
    value = FieldValue();
    // An unknown kind byte ends in the default branch, which returns false.
    value.kind = static_cast<FieldValue::Kind>(kind);
    switch (value.kind) {
    case FieldValue::Kind::Null:
    case FieldValue::Kind::Binary:
        break;
    case FieldValue::Kind::Text:
        in >> value.text;
        break;
    case FieldValue::Kind::Number:
        in >> value.number;
        break;
    case FieldValue::Kind::DateTime: {
        qint32 msecs = 0;
        in >> value.date >> msecs;
        value.msecsOfDay = msecs;
        break;
    }
    case FieldValue::Kind::Time: {
        qint32 msecs = 0;
        in >> msecs;
        value.msecsOfDay = msecs;
        break;
    }
    case FieldValue::Kind::YesNo:
        in >> value.yes;
        break;
    default:
        return false;
    }
    // A known kind whose data ran short still gives false here.
    return in.ok();
}

void WriteError(MessageWriter &out, const OrvError &error)
{
    out << static_cast<qint32>(error.number()) << error.message();
}

OrvError ReadError(MessageReader &in)
{
    qint32 number = 0;
    QString message;
    in >> number >> message;
    // After a short read the number is 0 and the message is null.
    return OrvError(message, number);
}

} // namespace orv::dbreader
