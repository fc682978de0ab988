#pragma once

#include <QString>

// The damage found in a workbook's stream, which the walk that frames its records and the reading
// of the records it hands on both note. Private to this folder.
namespace orv {

// A record's id as a reason of damage names it: four hexadecimal digits.
inline QString BiffHex(quint16 id)
{
    return QString::number(id, 16).rightJustified(4, u'0').toUpper();
}

// Where the record being read stands in its stream (in which part, in which sheet), as the walk
// that frames the records knows it, for a reason of damage.
class BiffPlace
{
public:
    virtual QString Where() const = 0;

protected:
    ~BiffPlace() = default;
};

// The first damage found in a stream: why it cannot be read, a phrase that follows "the file is
// damaged:", most often with where the record stands. The reading stops with it.
class BiffDamage
{
public:
    explicit BiffDamage(const BiffPlace &place) : m_place(place) {}

    // Where the record being read stands, for a reason of damage.
    QString Where() const { return m_place.Where(); }
    // Notes the first damage found; the reading stops with it.
    void Note(const QString &reason)
    {
        if (m_reason.isEmpty())
            m_reason = reason;
    }
    // Once the walk has stopped: the reason that names the record whose length led it astray,
    // rather than what it met after that record.
    void Rename(const QString &reason) { m_reason = reason; }
    bool Found() const { return !m_reason.isEmpty(); }
    const QString &Reason() const { return m_reason; }

    // Notes a record whose length is damaged, where the walk stands.
    void WrongLength(quint16 id, int length) { Note(WrongLengthReason(id, length, Where())); }
    // Notes a record of a kind that may not stand where the walk stands.
    void OutOfPlace(quint16 id)
    {
        Note(QStringLiteral("rekord 0x%1 %2 stoi nie na swoim miejscu").arg(BiffHex(id), Where()));
    }
    // The reason that names a record whose length is damaged, at `where`.
    static QString WrongLengthReason(quint16 id, int length, const QString &where)
    {
        return QStringLiteral("rekord 0x%1 %2 ma złą długość (%3)").arg(BiffHex(id), where).arg(length);
    }

private:
    const BiffPlace &m_place;
    QString m_reason;
};

} // namespace orv
