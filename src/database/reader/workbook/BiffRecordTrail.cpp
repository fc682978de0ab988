#include "database/reader/workbook/BiffRecordTrail.h"

#include "database/reader/workbook/BiffRecordFields.h"

#include <algorithm>
#include <optional>
#include <vector>


namespace orv {

namespace {

// The record at `at` as a run of records meets it. `afterRecord`: the run has met a record
// before this one, which a CONTINUE record may go on with. Crystal Reports' empty record, four
// zero bytes, is none: a run of zero bytes is no run of records.
inline BiffRecordRuns::RunStep RunStepAt(const BiffRecordRuns &runs, qsizetype at, bool afterRecord)
{
    BiffRecordRuns::RunStep step;
    if (at < 0 || at + 4 > runs.bytes.size())
        return step;
    const quint16 id = U16At(runs.bytes, at);
    const quint16 length = U16At(runs.bytes, at + 2);
    const int slot = BiffKindSlot(id);
    const BiffKind *kind = slot >= 0 ? runs.kinds[slot] : nullptr;
    if (!kind || (id == BiffContinue && !afterRecord) || (id == 0 && length == 0)
        || at + 4 + length > runs.bytes.size()
        || !(kind->Allows(length) || BiffWriterLength(id, length, runs.version)))
        return step;
    step.plausible = true;
    step.next = at + 4 + length;
    // A cell past the columns is no cell of a sound stream (a text of a formula's result, a
    // format, has no column).
    step.values = BiffIsValueRecord(id, runs.table)
                  && (id == BiffFormat4 || id == BiffFormat23 || id == BiffXf58 || id == BiffXf2 || id == BiffXf3
                      || id == BiffXf4 || id == BiffString || id == Biff2String
                      || U16At(runs.bytes, at + 6) < BiffMaxColumns);
    step.end = id == BiffEof;
    return step;
}

// Whether a record of the later versions' ids (0x0800 on) that no kind of the table has starts
// at `at`, whole in the stream, its data starting with its own id as those records' do.
inline bool LaterVersionsRecord(const BiffRecordRuns &runs, qsizetype at)
{
    if (at + 6 > runs.bytes.size())
        return false;
    const quint16 id = U16At(runs.bytes, at);
    const int slot = BiffKindSlot(id);
    return id >= 0x0800 && (slot < 0 || !runs.kinds[slot]) && U16At(runs.bytes, at + 4) == id
           && at + 4 + U16At(runs.bytes, at + 2) <= runs.bytes.size();
}

// Where the record after a later version's record at `at` starts, when a record of a kind the
// table has follows it there; -1 otherwise (LaterVersionsRecord).
inline qsizetype PastLaterVersionsRecord(const BiffRecordRuns &runs, qsizetype at)
{
    if (!LaterVersionsRecord(runs, at))
        return -1;
    const qsizetype after = at + 4 + U16At(runs.bytes, at + 2);
    return RunStepAt(runs, after, true).plausible ? after : -1;
}

// Whether the record is of the later versions (0x0800 on), its data repeating its own id, one
// record alone (no CONTINUE after it), and a record of a kind the table knows, at a length that
// kind allows, starts where it ends.
inline bool FramedByItsOwnMarks(const BiffRecordRuns &runs, const BiffFramed &record)
{
    return record.id >= 0x0800 && record.lastContinue < 0 && record.start + 6 <= runs.bytes.size()
           && U16At(runs.bytes, record.start + 4) == record.id && RunStepAt(runs, record.next, true).plausible;
}

// A kind that may have no data of its own hides records from its first byte on; any other,
// and a record of no known kind, from its second.
inline bool MayBeEmpty(const BiffFramed &record)
{
    return record.kind && record.kind->minLength == 0;
}

// Follows the records that start at `from`: true when they run plausibly to an end record,
// or through 64 records, with a record of values among them. `landedOn`: whether the run
// stood on `place`.
// `anyRecords`: a run of any records (of a chart, say) will do. `pastNeeded`: how many records
// past `place` a run must go through to have gone on when it meets a record it cannot judge.
// `fromAnEnd`: the run starts where a record's kind or fields say it ends, after data of its own,
// rather than at any byte inside a record: it may start with a later version's record, or with
// the end record of a part (the sheet's last record) and go on into the next part.
inline bool RunGoesOn(const BiffRecordRuns &runs, qsizetype from, qsizetype place, bool &landedOn, bool anyRecords = false,
                      int pastNeeded = 5, bool fromAnEnd = false)
{
    bool values = false;
    landedOn = false;
    qsizetype at = from;
    int count = 0;
    // Records the run went through past `place`: a run that passed it by a few records and then
    // meets a record of a kind it cannot judge (a writer's record outside the documentation)
    // has gone on all the same. A run from where a record's kind or fields say it ends needs
    // fewer than one from any byte inside it.
    int pastPlace = 0;
    for (; count < 64; ++count) {
        if (at == place)
            landedOn = true;
        if (place >= 0 && at > place)
            ++pastPlace;
        BiffRecordRuns::RunStep step = RunStepAt(runs, at, count > 0);
        // A later version's record that the table does not know (Gnumeric's sheet features, the
        // styles of Excel 2007 in an Excel 5.0 stream), which repeats its own id first, is
        // stepped over when a record the table knows follows it: after a record of the run, or
        // where a record's kind or fields say it ends (from any byte inside a record, a pair of
        // bytes repeated would pass for one).
        if (!step.plausible && (count > 0 || fromAnEnd)) {
            const qsizetype after = PastLaterVersionsRecord(runs, at);
            if (after >= 0) {
                step.plausible = true;
                step.next = after;
            }
        }
        if (!step.plausible)
            return (values || anyRecords) && pastPlace >= pastNeeded;
        values = values || step.values;
        // A run of any records that reaches the end of its part has gone on; one that starts with
        // the end record, where a record's kind or fields say it ends (a sheet's last record),
        // goes on into the next part.
        if (step.end && !(fromAnEnd && count == 0))
            return values || (anyRecords && count >= 1);
        at = step.next;
    }
    return values || (anyRecords && count >= 2);
}

// Records past the landing place a run from where a record's kind or fields say it ends must go
// through before a record it cannot judge (SheetJS's code names in an Excel 5.0 stream).
constexpr int FromItsEndPast = 2;

} // namespace

BiffRecordRuns::RunStep BiffRecordRuns::StepAt(qsizetype at, bool afterRecord) const
{
    return RunStepAt(*this, at, afterRecord);
}

// Whether the record's length, by the records its bytes hide, led the walk astray: records run
// on from where its kind or fields say it ends, or from inside it, past where its length landed
// the walk (a run of any records will do, as only the naming of damage hangs on it).
BiffRecordRuns::Astray BiffRecordRuns::LeadsAstray(const BiffFramed &record, qsizetype *runFrom) const
{
    if (LeadsAstrayFromItsEnd(record))
        return Astray::FromItsEnd;
    if (CutShort(record, runFrom))
        return Astray::CutShort;
    bool landed = false;
    const qsizetype body = record.start + 4;
    for (qsizetype at = body + (MayBeEmpty(record) ? 0 : 1); at < record.next; ++at) {
        if (RunGoesOn(*this, at, record.next, landed, true) && !landed) {
            if (runFrom)
                *runFrom = at;
            return Astray::FromInside;
        }
    }
    return Astray::No;
}

bool BiffRecordRuns::CutShort(const BiffFramed &record, qsizetype *runFrom) const
{
    bool landed = false;
    for (qsizetype from = record.next + 1; from < record.next + 4; ++from) {
        if (RunGoesOn(*this, from, record.next, landed, true)) {
            if (runFrom)
                *runFrom = from;
            return true;
        }
    }
    return false;
}

bool BiffRecordRuns::PassesOver(qsizetype from, qsizetype at) const
{
    qsizetype place = from;
    for (int count = 0; place < at; ++count) {
        const RunStep step = StepAt(place, count > 0);
        if (!step.plausible)
            return false;
        place = step.next;
    }
    return place > at;
}

bool BiffRecordRuns::LeadsAstrayFromItsEnd(const BiffFramed &record) const
{
    bool landed = false;
    const qsizetype body = record.start + 4;
    // The empty record some writers give the id 0 tells nothing of where it ends: its head is two
    // zero bytes and a length, as the last four bytes of many a record are, the next record right
    // after them.
    if (record.id == 0 && record.documented == 0)
        return false;
    // Where its fields end, else (a writer pads the record, as Excel pads the user's name with
    // spaces) from inside it.
    if (record.documented >= 0 && body + record.documented != record.next
        && RunGoesOn(*this, body + record.documented, record.next, landed, true, FromItsEndPast, record.documented > 0) && !landed)
        return true;
    // A kind of a few lengths, and this record of none of them: records run on from where one of
    // them ends (a sheet's window of 18 bytes cut to 17).
    if (record.kind && record.kind->maxLength != 0xFFFF && !record.kind->Allows(record.length)) {
        for (int length = record.kind->minLength; length <= record.kind->maxLength; length += record.kind->step) {
            if (body + length != record.next && RunGoesOn(*this, body + length, record.next, landed, true, FromItsEndPast, length > 0)
                && !landed)
                return true;
        }
    }
    return false;
}

bool BiffRecordRuns::RunsOnFromItsKindsEnd(const BiffFramed &record) const
{
    const qsizetype body = record.start + 4;
    const qsizetype landing = body + record.length;
    const int longest = record.kind->maxLength != 0xFFFF ? record.kind->maxLength : record.kind->minLength;
    bool landed = false;
    for (int length = record.kind->minLength; length <= longest; length += record.kind->step) {
        if (body + length != landing && RunGoesOn(*this, body + length, landing, landed, true, FromItsEndPast, length > 0))
            return true;
    }
    return false;
}

bool BiffRecordRuns::EndsTheData(const BiffFramed &record) const
{
    const qsizetype body = qMin(record.start + 4, bytes.size());
    return record.id == BiffEof && std::all_of(bytes.cbegin() + body, bytes.cend(), [](char byte) { return byte == 0; });
}

// Whether a record of a kind the table has, of a length that kind allows, starts at `at`.
bool BiffRecordRuns::RecordHeadAt(qsizetype at) const
{
    if (at + 4 > bytes.size())
        return false;
    const int slot = BiffKindSlot(U16At(bytes, at));
    const quint16 length = U16At(bytes, at + 2);
    return slot >= 0 && kinds[slot] && kinds[slot]->Allows(length) && at + 4 + length <= bytes.size();
}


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
    if (record.id == BiffBof58) {
        // Every writer gives the start record of Excel 5.0 its 8 bytes, of Excel 97 its 16.
        record.documented = runs.version == 8 ? 16 : 8;
    } else if (record.kind && record.kind->Fixed()) {
        record.documented = record.kind->minLength;
    } else if (record.kind && record.lastContinue < 0) {
        const BiffRecordData data(QByteArray::fromRawData(runs.bytes.constData() + record.start + 4, record.length), noContinues);
        const std::optional<qsizetype> told = record.id == BiffFormat4 && runs.version >= 5 ? BiffFormatLength(data, runs.version)
                                                                                           : BiffFieldsLength(record.id, data, runs.version);
        record.documented = told.value_or(-1);
    }
    return record;
}

bool BiffRecordTrail::Sure(const Recent &recent, const BiffFramed &record)
{
    return recent.filled
           || (record.lastContinue < 0 && record.kind && record.documented >= 0 && record.length == record.documented);
}

bool BiffRecordTrail::EndTold(const BiffFramed &record)
{
    return record.documented >= 0 || (record.kind && record.kind->maxLength != 0xFFFF && record.kind->Allows(record.length));
}

void BiffRecordTrail::NameTheUntoldBefore(const BiffRecordRuns &runs)
{
    const size_t kept = qMin(m_recentCount - m_partFirst, m_recent.size());
    std::optional<BiffFramed> first;
    for (size_t back = 1; back <= kept; ++back) {
        const Recent &recent = m_recent[(m_recentCount - back) % m_recent.size()];
        const BiffFramed record = Framed(recent, runs);
        if (Sure(recent, record) || EndTold(record))
            break;
        first = record;
        if (record.kind)
            break;
    }
    if (first)
        m_damage.WrongLength(first->lastContinue >= 0 ? quint16(BiffContinue) : first->id,
                             first->lastContinue >= 0 ? quint16(first->lastContinue) : first->length);
}

bool BiffRecordTrail::Previous(const BiffRecordRuns &runs, quint16 &id, quint16 &length, bool &sure, bool *endTold) const
{
    if (m_recentCount == 0)
        return false;
    const Recent &recent = m_recent[(m_recentCount - 1) % m_recent.size()];
    const BiffFramed record = Framed(recent, runs);
    id = record.lastContinue >= 0 ? quint16(BiffContinue) : record.id;
    length = record.lastContinue >= 0 ? quint16(record.lastContinue) : record.length;
    sure = Sure(recent, record);
    if (endTold)
        *endTold = EndTold(record);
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
        m_damage.OutOfPlace(record.id);
}

// A record of a known kind of a length that kind never has.
void BiffRecordTrail::LengthNotOfItsKind(const BiffFramed &record, const BiffRecordRuns &runs)
{
    // The head names itself when its kind's own length leads to the head of a next record, and,
    // after a record whose length nothing tells (a drawing, which may have been cut into its own
    // data), only when records run on from there: else that record is named, or the nearest of a
    // known kind before the heads of no kind the walk read after it.
    quint16 previousId = 0, previousLength = 0;
    bool sure = true;
    bool endTold = false;
    if (Previous(runs, previousId, previousLength, sure, &endTold) && !sure && !runs.EndsTheData(record)) {
        if (!endTold && !runs.RunsOnFromItsKindsEnd(record)) {
            NameTheUntoldBefore(runs);
            return;
        }
        if (!runs.RecordHeadAt(record.start + 4 + record.kind->minLength)) {
            m_damage.WrongLength(previousId, previousLength);
            return;
        }
    }
    m_damage.WrongLength(record.id, record.length);
    // After a record of data whose length is sure, a head whose kind's length leads on to records
    // is the damaged one: only an earlier record whose kind or fields say where it ends, records
    // running on from there, is named instead (not one whose bytes hide records somewhere inside,
    // as a sheet list's identifiers of many sheets look like heads).
    if (!NameThePreviousLeadingTo(record.start, runs) && sure && previousLength > 0 && runs.RunsOnFromItsKindsEnd(record))
        m_named = true;
}

// After damage: the earliest of the last records of the part whose length, by the records
// its bytes hide, led the walk astray is named, rather than what the walk met after it. A run
// of records of values goes on from where its kind or fields say it ends, or from inside it,
// past where its length landed the walk. A record read whole by its fields, or of its kind's
// one length, is sure.
void BiffRecordTrail::NameTheLengthThatLedAstray(const BiffRecordRuns &runs)
{
    // A record named already, by what the head the walk stopped at says of itself or by the
    // record before it, gives way only to an earlier record whose kind or fields say where it
    // ends, and from there the records run on past where its length landed the walk: what was
    // named stands in the records that length ran into.
    NameAmong(m_recent, m_recentCount, m_partFirst, runs, m_named);
}

bool BiffRecordTrail::NameAmong(const Ring &ring, size_t count, size_t first, const BiffRecordRuns &runs, bool fromItsEndOnly)
{
    // The part's records the ring no longer holds (a run of empty records read in a printer's
    // settings, of heads read in a drawing's data, pushed them out): the earliest whose kind or
    // fields say where it ends, the records running on from there, is named before any the ring
    // holds, which the walk met after it.
    const size_t kept = qMin(count - first, ring.size());
    std::optional<BiffFramed> named = EarliestLeadingAstrayFromItsEnd(first, count - kept, runs);
    // A record whose fields or kind say where it ends, and records run on from there, is named
    // before one whose bytes hide a run from somewhere inside (a drawing's data look like
    // records by chance), unless its head lies inside a record of the run that showed an earlier
    // one astray: it is then bytes of that record, no record of the file.
    qsizetype astrayRun = -1;
    for (size_t back = named ? 0 : kept; back > 0; --back) {
        const Recent &recent = ring[(count - back) % ring.size()];
        const BiffFramed record = Framed(recent, runs);
        if (Sure(recent, record) || record.id == BiffEof)
            continue;
        qsizetype runFrom = -1;
        const BiffRecordRuns::Astray astray = runs.LeadsAstray(record, &runFrom);
        if (astray == BiffRecordRuns::Astray::FromItsEnd) {
            if (astrayRun >= 0 && runs.PassesOver(astrayRun, record.start))
                continue;
            named = record;
            break;
        }
        // A record cut short, when the walk met after it a record whose length is not sure
        // either: one that is (a cell read whole) tells the head was a record of the file.
        if (astray == BiffRecordRuns::Astray::CutShort && back > 1) {
            const Recent &after = ring[(count - back + 1) % ring.size()];
            if (Sure(after, Framed(after, runs)))
                continue;
        }
        if (astray == BiffRecordRuns::Astray::No || astrayRun >= 0)
            continue;
        // A record of the later versions, its data repeating its id and a record the table knows
        // right where its length ends (Excel 2007's extension of a style, before the next style),
        // is framed by its own marks where the walk went on from it on track to a record, not
        // sure itself, that shows by its kind or fields where it ends, records running on from
        // there: the runs the first one's bytes hide from inside (its name in UTF-16, its
        // properties' heads) are chance, and hide no record after it. On track: each record
        // between read whole by its fields (a style of a name), sure by the length its fields
        // give (never by a fixed kind's one length), or framed by its own marks too (the next
        // style's extension). (Taken also where the record after it is sure by any
        // length, the rule named more heads no record of the file in the length sweep: a record
        // of one short length is met by chance in the bytes after a length grown.)
        if (astray == BiffRecordRuns::Astray::FromInside && back > 1 && FramedByItsOwnMarks(runs, record)
            && OnTrackToOneLeadingAstray(ring, count, back, record, runs))
            continue;
        astrayRun = runFrom;
        if (!fromItsEndOnly)
            named = record;
    }
    if (!named)
        return false;
    const QString where = !m_partWhere.isNull() ? m_partWhere : m_damage.Where();
    m_damage.Rename(BiffDamage::WrongLengthReason(named->id, named->length, where));
    return true;
}

bool BiffRecordTrail::OnTrackToOneLeadingAstray(const Ring &ring, size_t count, size_t back, const BiffFramed &record,
                                                const BiffRecordRuns &runs) const
{
    qsizetype expected = record.next;
    for (size_t later = back - 1; later > 0; --later) {
        const Recent &after = ring[(count - later) % ring.size()];
        const BiffFramed next = Framed(after, runs);
        if (next.start != expected)
            return false;
        // Sure by its kind's one length alone is no mark: a short record of a fixed length is
        // met by chance among the bytes after a length grown (a precision read in a cell).
        if (Sure(after, next)) {
            if (!after.filled && next.kind->Fixed())
                return false;
        } else {
            if (runs.LeadsAstrayFromItsEnd(next))
                return true;
            // Framed by its own marks, its bytes hiding no run from inside: a grown extension's
            // marks hold by chance where its length lands on a head.
            if (!FramedByItsOwnMarks(runs, next) || runs.LeadsAstray(next) == BiffRecordRuns::Astray::FromInside)
                return false;
        }
        expected = next.next;
    }
    return false;
}

std::optional<BiffFramed> BiffRecordTrail::EarliestLeadingAstrayFromItsEnd(size_t first, size_t end, const BiffRecordRuns &runs) const
{
    // The walk framed each record by its length from the stream's start, with the CONTINUE
    // records after it, and noted every one: the records noted `first` to `end` are framed again
    // so.
    const QByteArray &bytes = runs.bytes;
    qsizetype at = 0;
    for (size_t index = 0; index < end && at + 4 <= bytes.size(); ++index) {
        qsizetype next = at + 4 + U16At(bytes, at + 2);
        while (next + 4 <= bytes.size() && U16At(bytes, next) == BiffContinue)
            next += 4 + U16At(bytes, next + 2);
        if (index >= first) {
            const Recent recent{at, next, false};
            const BiffFramed record = Framed(recent, runs);
            if (!Sure(recent, record) && record.id != BiffEof && runs.LeadsAstrayFromItsEnd(record))
                return record;
        }
        at = next;
    }
    return std::nullopt;
}

void BiffRecordTrail::NameThePreviousIfUnsure(const BiffRecordRuns &runs)
{
    quint16 previousId = 0, previousLength = 0;
    bool sure = true;
    if (Previous(runs, previousId, previousLength, sure) && !sure) {
        m_damage.Rename(BiffDamage::WrongLengthReason(previousId, previousLength, m_damage.Where()));
        m_named = true;
    }
}

void BiffRecordTrail::NameTheNearestHoldingRecords(const BiffRecordRuns &runs)
{
    const size_t kept = qMin(m_recentCount - m_partFirst, m_recent.size());
    for (size_t back = 1; back <= kept; ++back) {
        const Recent &recent = m_recent[(m_recentCount - back) % m_recent.size()];
        const BiffFramed record = Framed(recent, runs);
        if (Sure(recent, record) || record.lastContinue >= 0 || !HoldsWholeRecords(record, runs))
            continue;
        m_damage.Rename(BiffDamage::WrongLengthReason(record.id, record.length, m_damage.Where()));
        m_named = true;
        return;
    }
}

bool BiffRecordTrail::HoldsWholeRecords(const BiffFramed &record, const BiffRecordRuns &runs)
{
    // From the record's end back to its start: whether a run of records from each place, after
    // a first one, ends where the record ends (once for every place, however long the record).
    const qsizetype body = record.start + 4;
    const qsizetype end = record.next;
    const auto endsThere = [&](const BiffRecordRuns::RunStep &step, const std::vector<bool> &after) {
        return step.plausible && (step.next == end || (step.next < end && after[size_t(step.next - body)]));
    };
    std::vector<bool> after(size_t(end - body), false);
    for (qsizetype at = end - 4; at > body; --at) {
        after[size_t(at - body)] = endsThere(runs.StepAt(at, true), after);
        if (endsThere(runs.StepAt(at, false), after))
            return true;
    }
    return false;
}

bool BiffRecordTrail::NameThePreviousLeadingTo(qsizetype at, const BiffRecordRuns &runs)
{
    if (m_recentCount == m_partFirst || m_recentCount == 0)
        return false;
    const Recent &recent = m_recent[(m_recentCount - 1) % m_recent.size()];
    const BiffFramed record = Framed(recent, runs);
    if (record.next != at || Sure(recent, record) || record.lastContinue >= 0)
        return false;
    // Its kind or fields tell: named, and only an earlier record they tell of is named instead.
    // Cut: the record after it starts within the head read at its end; that record may itself be
    // bytes of others, where an earlier record's length led the walk, which is then named.
    const bool itsEnd = runs.LeadsAstrayFromItsEnd(record);
    if (!itsEnd && !runs.CutShort(record))
        return false;
    m_damage.Rename(BiffDamage::WrongLengthReason(record.id, record.length, m_damage.Where()));
    m_named = itsEnd;
    return true;
}

bool BiffRecordTrail::NameTheRecordHolding(qsizetype at, qsizetype end, const QString &where, const BiffRecordRuns &runs)
{
    // The workbook's own part was walked whole, each record framed by its length from the
    // stream's start: framed again so, past the ring of the last records (a sheet's entry
    // swallowed is met only in a later part). The record holding the entry may itself be bytes
    // of other records, where a length before it led the walk: an earlier record whose kind or
    // fields say where it ends, the records running on from there past where its length landed
    // the walk, is named instead.
    for (qsizetype start = 0; start + 4 <= end;) {
        const Recent recent{start, start + 4 + U16At(runs.bytes, start + 2), false};
        const BiffFramed record = Framed(recent, runs);
        const bool holds = start + 4 <= at && at < recent.next;
        if (holds || (!Sure(recent, record) && runs.LeadsAstrayFromItsEnd(record))) {
            m_damage.Note(BiffDamage::WrongLengthReason(record.id, record.length, where));
            m_named = true;
            return true;
        }
        start = recent.next;
    }
    return false;
}

} // namespace orv
