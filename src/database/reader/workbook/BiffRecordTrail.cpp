#include "database/reader/workbook/BiffRecordTrail.h"

#include "database/reader/workbook/BiffRecordFields.h"

namespace orv {

// Which record a refusal names. When the record before the one the walk stopped at is of a
// length that its kind does not fix, or that only a writer's habit explains, or whose reading
// did not show it whole, that length is the likely damage: the walk through it landed in the
// middle of the next record, and read some of its bytes as a head. A head of no kind, or out
// of its place, so names the record before it; a head of a known kind with a length it never
// has names itself when its kind's own length leads to the head of a next record, as the
// records of a sound stream do.

BiffFramed BiffRecordTrail::Framed(const Recent &recent, const BiffRecordRuns &runs) const
{
    static const QList<QByteArray> noContinues;
    BiffFramed record;
    record.start = recent.start;
    record.next = recent.next;
    record.id = U16At(runs.bytes, record.start);
    record.length = U16At(runs.bytes, record.start + 2);
    const int slot = BiffKindSlot(record.id);
    record.kind = slot >= 0 ? runs.kinds[slot] : nullptr;
    for (qsizetype at = record.start + 4 + record.length; at + 4 <= record.next; at += 4 + U16At(runs.bytes, at + 2))
        record.lastContinue = U16At(runs.bytes, at + 2);
    if (record.kind && record.kind->Fixed()) {
        record.documented = record.kind->minLength;
    } else if (record.kind && record.lastContinue < 0) {
        const BiffRecordData data(QByteArray::fromRawData(runs.bytes.constData() + record.start + 4, record.length), noContinues);
        record.documented = BiffFieldsLength(record.id, data, runs.version).value_or(-1);
    }
    return record;
}

bool BiffRecordTrail::Sure(const Recent &recent, const BiffFramed &record)
{
    return recent.filled || (record.lastContinue < 0 && (record.id == BiffBof58 || record.length == record.documented)
                             && (record.id == BiffBof58 || (record.kind && record.kind->Fixed())));
}

bool BiffRecordTrail::Previous(const BiffRecordRuns &runs, quint16 &id, quint16 &length, bool &sure) const
{
    if (m_recentCount == 0)
        return false;
    const Recent &recent = m_recent[(m_recentCount - 1) % m_recent.size()];
    const BiffFramed record = Framed(recent, runs);
    id = record.lastContinue >= 0 ? quint16(BiffContinue) : record.id;
    length = record.lastContinue >= 0 ? quint16(record.lastContinue) : record.length;
    sure = Sure(recent, record);
    return true;
}

// The walk met a record of no kind.
void BiffRecordTrail::UnknownKind(const BiffFramed &record, const BiffRecordRuns &runs)
{
    quint16 previousId = 0, previousLength = 0;
    bool sure = true;
    if (Previous(runs, previousId, previousLength, sure) && !sure) {
        m_damage.WrongLength(previousId, previousLength);
        return;
    }
    m_damage.Note(QStringLiteral("rekord 0x%1 %2 jest nieznanego rodzaju").arg(BiffHex(record.id), m_damage.Where()));
}

// A record of a known kind where it may not stand.
void BiffRecordTrail::OutOfPlace(const BiffFramed &record, const BiffRecordRuns &runs)
{
    quint16 previousId = 0, previousLength = 0;
    bool sure = true;
    if (Previous(runs, previousId, previousLength, sure) && !sure) {
        m_damage.WrongLength(previousId, previousLength);
        return;
    }
    if (record.kind->flags & BiffChartOnly)
        m_damage.Note(QStringLiteral("rekord wykresu 0x%1 stoi poza wykresem %2").arg(BiffHex(record.id), m_damage.Where()));
    else
        m_damage.Note(QStringLiteral("rekord 0x%1 %2 stoi nie na swoim miejscu").arg(BiffHex(record.id), m_damage.Where()));
}

// A record of a known kind of a length that kind never has.
void BiffRecordTrail::LengthNotOfItsKind(const BiffFramed &record, const BiffRecordRuns &runs)
{
    quint16 previousId = 0, previousLength = 0;
    bool sure = true;
    if (Previous(runs, previousId, previousLength, sure) && !sure && !runs.RecordHeadAt(record.start + 4 + record.kind->minLength)) {
        m_damage.WrongLength(previousId, previousLength);
        return;
    }
    m_damage.WrongLength(record.id, record.length);
}

// After damage: the earliest of the last records of the part whose length, by the records
// its bytes hide, led the walk astray is named, rather than what the walk met after it. A run
// of records of values goes on from where its kind or fields say it ends, or from inside it,
// past where its length landed the walk. A record read whole by its fields, or of its kind's
// one length, is sure.
void BiffRecordTrail::NameTheLengthThatLedAstray(const BiffRecordRuns &runs)
{
    const size_t kept = qMin(m_recentCount - m_partFirst, m_recent.size());
    for (size_t back = kept; back > 0; --back) {
        const Recent &recent = m_recent[(m_recentCount - back) % m_recent.size()];
        const BiffFramed record = Framed(recent, runs);
        if (Sure(recent, record) || record.id == BiffBof58 || record.id == BiffEof)
            continue;
        if (runs.LeadsAstray(record)) {
            const QString where = !m_partWhere.isNull() ? m_partWhere : m_damage.Where();
            m_damage.Rename(BiffDamage::WrongLengthReason(record.id, record.length, where));
            return;
        }
    }
}

// ---- Records outside the documentation ----

// A record framed by its length alone that is of no kind the version defines, or of a length
// its kind or fields never give: writers in use write such records, and their surplus hides
// nothing. Its length is damaged when its bytes hide a run of records of values that it
// swallows (a run that starts inside it and ends exactly where it ends), or that goes on past
// where its length lands (a run from where its kind's own length ends, through the records
// after it, while the walk from where its length lands meets no such records). The damage is
// named; a sound one is noted for the survey of what writers write.
bool BiffRecordTrail::UnusualRecordSound(const BiffFramed &record, const BiffRecordRuns &runs)
{
    if (runs.SwallowsRun(record) || runs.MissesRun(record)) {
        m_damage.WrongLength(record.id, record.length);
        return false;
    }
    m_unusual.append({record.id, record.length, m_damage.Where()});
    return true;
}

} // namespace orv
