#pragma once

#include "database/reader/workbook/BiffDamage.h"
#include "database/reader/workbook/BiffReader.h"
#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The records a walk of a workbook's stream has framed, the last of them, for naming the record
// whose length led the walk astray rather than what the walk met after it. Damage is noted in the
// walk's BiffDamage, which it references. Private to this folder.
namespace orv {

// Runs of records hidden in the bytes of a stream, read against the kinds of one table and
// version, which tell, once the walk has been refused, the record whose length led it astray
// rather than what it met after that record. They never refuse a stream: sound data can look
// like records by chance. Held: the stream's bytes, which outlive this, and the kinds of `table`
// by BiffKindSlot, of records of `version`.
struct BiffRecordRuns
{
    const QByteArray &bytes;
    const BiffKind *const *kinds;
    BiffKindTable table;
    int version;

    // One record as a run of records meets it, if it is of a kind the version defines at a length
    // that kind allows: where the next starts, whether it holds values, whether it ends a part.
    struct RunStep
    {
        bool plausible = false;
        qsizetype next = 0;
        bool values = false;
        bool end = false;
    };

    RunStep StepAt(qsizetype at, bool afterRecord) const;
    bool RecordHeadAt(qsizetype at) const;
    // Whether records run on from where a length its kind allows ends, past where the record's
    // own length lands or through it (a length grown over whole records lands on one of them): a
    // record of a known kind, being framed.
    bool RunsOnFromItsKindsEnd(const BiffFramed &record) const;
    // Whether the record is an end record after which the stream holds only zeros, as writers pad
    // a stream after its last part (its length's damage then leads nowhere).
    bool EndsTheData(const BiffFramed &record) const;
    // Whether the record's length, by the records its bytes hide, led the walk astray: records
    // run on from where its fields or kind say it ends, or from within the four bytes after its
    // end (it was cut, and the head read there is bytes of the records after it), or from
    // somewhere inside it, past where its length landed the walk.
    enum class Astray
    {
        No,
        FromItsEnd,
        CutShort,
        FromInside,
    };
    // `runFrom`, when given, is set to where the run starts that shows a record cut short or
    // led astray from inside.
    Astray LeadsAstray(const BiffFramed &record, qsizetype *runFrom = nullptr) const;
    bool LeadsAstrayFromItsEnd(const BiffFramed &record) const;
    bool CutShort(const BiffFramed &record, qsizetype *runFrom = nullptr) const;
    // Whether the records running on from `from` pass over `at` without starting there: `at` is
    // then inside one of them.
    bool PassesOver(qsizetype from, qsizetype at) const;
};


class BiffRecordTrail
{
public:
    explicit BiffRecordTrail(BiffDamage &damage) : m_damage(damage) {}

    // A part of a workbook stream of Excel 5.0 and later starts with the record about to be
    // noted, at `where`: the trail starts again there.
    void StartPart(const QString &where)
    {
        m_partFirst = m_recentCount;
        m_partWhere = where;
    }

    // Remembers the record just read: where it starts, where the record after it starts, and
    // `filled`: whether it was read whole by its fields, which fill it exactly. What else naming
    // needs of it is read again from its bytes when a refusal needs it, so that the walk of a
    // sound stream keeps little.
    void Note(const BiffFramed &record, bool filled)
    {
        m_recent[m_recentCount++ % m_recent.size()] = {record.start, record.next, filled};
    }

    void UnknownKind(const BiffFramed &record, const BiffRecordRuns &runs);
    void OutOfPlace(const BiffFramed &record, const BiffRecordRuns &runs);
    void LengthNotOfItsKind(const BiffFramed &record, const BiffRecordRuns &runs);
    void NameTheLengthThatLedAstray(const BiffRecordRuns &runs);
    // Names the record before the one being framed as the damaged one, when its length is not
    // sure: the walk met a head that is no record of the file.
    void NameThePreviousIfUnsure(const BiffRecordRuns &runs);
    // Names, for good, the nearest of the records of the part before the one being framed whose
    // length is not sure and whose bytes hold whole records that end where it ends: it took them
    // in, and the record being framed lost what it relies on to it (a tool tip grown over the
    // next hyperlink, whose own tip then follows a hyperlink of another range; a row block's cell
    // offsets grown over a drawing and its object, whose text then stands after another drawing).
    void NameTheNearestHoldingRecords(const BiffRecordRuns &runs);
    // Names the record before the head at `at` that the walk stopped at, when the length of that
    // record is not sure and led the walk there: records run on from where its kind or fields say
    // it ends, or from within the head's four bytes (the record cut), past `at` without landing
    // on it. The head was read from the bytes of the records after it, and is no record of the
    // file. (Runs from anywhere inside that record, as a drawing's bytes may hide by chance, are
    // weighed against the records before it once the walk has stopped.) False when it names none.
    bool NameThePreviousLeadingTo(qsizetype at, const BiffRecordRuns &runs);
    // The reason noted names the damaged record: no record before it is named instead, but one
    // whose kind or fields say where it ends, the records running on from there past where its
    // length landed the walk.
    void Settle() { m_named = true; }
    // Names, for good, the record of the workbook's own part (from the stream's start to `end`,
    // `where`) whose bytes hold `at` (where its length, grown, took in a record the walk should
    // have met) as the damaged one; false when none does.
    bool NameTheRecordHolding(qsizetype at, qsizetype end, const QString &where, const BiffRecordRuns &runs);

private:
    BiffDamage &m_damage;
    // The last records the walk framed in the part being walked (a ring: where each starts, where
    // the record after it starts, whether its fields filled it), and where that part stands (null
    // in a plain stream), for naming the record whose length led the walk astray; the last of
    // them is the record before the one being framed.
    struct Recent
    {
        qsizetype start = 0;
        qsizetype next = 0;
        bool filled = false;
    };
    using Ring = std::array<Recent, 32>;
    Ring m_recent;
    size_t m_recentCount = 0;
    size_t m_partFirst = 0;
    // The damaged record has been named by what the walk met (NameThePreviousIfUnsure, Settle):
    // only a record whose kind or fields say where it ends is named instead.
    bool m_named = false;
    QString m_partWhere;

    // A record of the ring as the walk framed it, read again from the stream's bytes: its head,
    // kind, the length its kind or fields give it, and the length of its last CONTINUE record.
    BiffFramed Framed(const Recent &recent, const BiffRecordRuns &runs) const;
    // Whether the length of a record of the ring is sure: read whole by its fields, or exactly
    // the length its kind or its fields give it (a start record's, that of its version), with no
    // CONTINUE record after it.
    static bool Sure(const Recent &recent, const BiffFramed &record);
    // Whether the record's bytes hold whole records, from somewhere inside it, that end where it
    // ends.
    static bool HoldsWholeRecords(const BiffFramed &record, const BiffRecordRuns &runs);
    // Names the earliest record of a ring (`count` noted, the part's first at `first`) whose
    // length led the walk astray (`fromItsEndOnly`: records run on from where its kind or fields
    // say it ends); false when none did.
    bool NameAmong(const Ring &ring, size_t count, size_t first, const BiffRecordRuns &runs, bool fromItsEndOnly);
    // Whether the records the walk framed after `record` (the record `back` of the ring), one
    // right after another, each read whole by its fields or sure by them, or of a later version
    // framed by its own marks with no run hidden inside it, reach one not sure whose kind or
    // fields say where it ends, records running on from there.
    bool OnTrackToOneLeadingAstray(const Ring &ring, size_t count, size_t back, const BiffFramed &record,
                                   const BiffRecordRuns &runs) const;
    // The earliest of the records the walk noted `first` to `end` (the part's records before the
    // ring) whose length is not sure and led the walk astray from where its kind or fields say it
    // ends.
    std::optional<BiffFramed> EarliestLeadingAstrayFromItsEnd(size_t first, size_t end, const BiffRecordRuns &runs) const;
    // The record before the one being framed, whether its length is sure and (`endTold`) whether
    // its kind or fields tell where it ends, for naming the damaged record; false when there is
    // none.
    bool Previous(const BiffRecordRuns &runs, quint16 &id, quint16 &length, bool &sure, bool *endTold = nullptr) const;
    // Whether the record's kind or fields tell where it ends: a length its fields give, or a kind
    // of a few lengths, this one of them.
    static bool EndTold(const BiffFramed &record);
    // Names the record before the one being framed, whose length is not sure and nothing tells;
    // when it is of no kind, the nearest of a kind before it, the records between them of no kind
    // either and of lengths nothing tells.
    void NameTheUntoldBefore(const BiffRecordRuns &runs);
};

} // namespace orv
