#pragma once

#include "database/reader/workbook/BiffDamage.h"
#include "database/reader/workbook/BiffReader.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"
#include "database/reader/workbook/BiffRecordRuns.h"

#include <QList>
#include <QString>

#include <array>

// The records a walk of a workbook's stream has framed: the last of them, for naming the record
// whose length led the walk astray rather than what the walk met after it, and those outside the
// format's documentation that it framed by their length alone. Damage is noted in the walk's
// BiffDamage, which it references. Private to this folder.
namespace orv {

class BiffRecordTrail
{
public:
    explicit BiffRecordTrail(BiffDamage &damage) : m_damage(damage) {}

    // A part of a workbook stream of Excel 5.0 and later starts with the record about to be
    // noted, at `where`: the trail starts again there.
    void StartPart(const QString &where)
    {
        m_recentCount = 0;
        m_partWhere = where;
    }

    // Remembers the record just read for UnknownKind: whether its length is sure.
    // Of a record with CONTINUE records, the last of them, whose length ends it.
    // `filled`: the record was read whole by its fields, which fill it exactly.
    void Note(const BiffFramed &record, bool filled)
    {
        m_hasPrevious = true;
        m_previousId = record.lastContinue >= 0 ? quint16(BiffContinue) : record.id;
        m_previousLength = record.lastContinue >= 0 ? record.lastContinue : record.length;
        // A start record's length varies with its writer, and the walk never meets it but where
        // a part starts.
        m_previousSure = filled || (record.id == BiffBof58 && record.lastContinue < 0)
                         || (record.lastContinue < 0 && !record.habitLength && !record.unusual && record.kind
                             && record.kind->Fixed() && record.length == record.kind->minLength);
        m_recent[m_recentCount++ % m_recent.size()] = {record.start, record.next, m_previousSure};
    }

    void UnknownKind(const BiffFramed &record);
    void OutOfPlace(const BiffFramed &record);
    void LengthNotOfItsKind(const BiffFramed &record, const BiffRecordRuns &runs);
    void NameTheLengthThatLedAstray(const BiffRecordRuns &runs);
    bool UnusualRecordSound(const BiffFramed &record, const BiffRecordRuns &runs);
    // The records outside the documentation the walk framed by their length.
    const QList<BiffUnusualRecord> &Unusual() const { return m_unusual; }

private:
    BiffDamage &m_damage;
    QList<BiffUnusualRecord> m_unusual;
    // The last records the walk framed in the part being walked (a ring: where each starts, where
    // the record after it starts, whether its length is sure; framed again when a refusal needs
    // them, so that the walk of a sound stream keeps little), and where that part stands (null in
    // a plain stream), for naming the record whose length led the walk astray.
    struct Recent
    {
        qsizetype start = 0;
        qsizetype next = 0;
        bool sure = false;
    };
    std::array<Recent, 32> m_recent;
    size_t m_recentCount = 0;
    QString m_partWhere;
    // The record before the one being framed, for naming the damaged record.
    bool m_hasPrevious = false;
    quint16 m_previousId = 0;
    quint16 m_previousLength = 0;
    bool m_previousSure = false;
};

} // namespace orv
