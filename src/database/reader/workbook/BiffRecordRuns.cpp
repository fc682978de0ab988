#include "database/reader/workbook/BiffRecordRuns.h"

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

// A kind that may have no data of its own hides records from its first byte on; any other,
// and a record of no known kind, from its second.
inline bool MayBeEmpty(const BiffFramed &record)
{
    return record.kind && record.kind->minLength == 0;
}

// Follows the records that start at `from`: true when they run plausibly to an end record,
// or through 64 records, with a record of values among them. `landedOn`: whether the run
// stood on `place`.
// `anyRecords`: a run of any records (of a chart, say) will do, when only the naming of
// damage hangs on it. `alike`: a record of that id counts as plausible at any length, as the
// record being judged stands for its writer's form, which writers repeat.
inline bool RunGoesOn(const BiffRecordRuns &runs, qsizetype from, qsizetype place, bool &landedOn, bool anyRecords = false,
                      int alike = -1)
{
    bool values = false;
    landedOn = false;
    qsizetype at = from;
    int count = 0;
    // Records the run went through past `place`: a run that passed it by a few records and then
    // meets a record of a kind it cannot judge (a writer's record outside the documentation)
    // has gone on all the same.
    int pastPlace = 0;
    for (; count < 64; ++count) {
        if (at == place)
            landedOn = true;
        if (place >= 0 && at > place)
            ++pastPlace;
        BiffRecordRuns::RunStep step = RunStepAt(runs, at, count > 0);
        if (!step.plausible && alike >= 0 && at + 4 <= runs.bytes.size() && U16At(runs.bytes, at) == alike
            && at + 4 + U16At(runs.bytes, at + 2) <= runs.bytes.size()) {
            step.plausible = true;
            step.next = at + 4 + U16At(runs.bytes, at + 2);
        }
        if (!step.plausible)
            return values && pastPlace > 4;
        values = values || step.values;
        if (step.end)
            break;
        at = step.next;
    }
    return values || (anyRecords && count >= 2);
}

} // namespace

BiffRecordRuns::RunStep BiffRecordRuns::StepAt(qsizetype at, bool afterRecord) const
{
    return RunStepAt(*this, at, afterRecord);
}

// Whether a run of records holding values starts inside the record's bytes and ends exactly
// where its length does: records its length took in.
bool BiffRecordRuns::SwallowsRun(const BiffFramed &record) const
{
    const qsizetype body = record.start + 4;
    const qsizetype end = body + record.length;
    if (record.length < 4)
        return false;
    // From the end backwards: whether a run from each place lands on the end, and holds
    // values.
    std::vector<quint8> lands(size_t(record.length) + 1, 0);
    constexpr quint8 Lands = 1, Values = 2;
    lands[size_t(record.length)] = Lands;
    const bool fromFirst = MayBeEmpty(record);
    for (qsizetype at = end - 4; at >= body + (fromFirst ? 0 : 1); --at) {
        const RunStep step = RunStepAt(*this, at, at > body);
        if (!step.plausible || step.next > end)
            continue;
        const quint8 after = lands[size_t(step.next - body)];
        if (after & Lands)
            lands[size_t(at - body)] = quint8(Lands | (after & Values) | (step.values ? Values : 0));
    }
    // (A CONTINUE record goes on with the record before it: no run starts with one.)
    for (qsizetype at = body + (fromFirst ? 0 : 1); at < end; ++at) {
        if (lands[size_t(at - body)] == (Lands | Values) && U16At(bytes, at) != BiffContinue)
            return true;
    }
    return false;
}

// Whether a run of records of values goes on from where the record's kind or fields say it
// ends, passing over where its length lands the walk; or, for a record whose kind or fields
// say nothing of its length, from a place inside it while from where its length lands none
// goes on. Its length, grown or cut, lands the walk inside other records. (Where its kind has
// one length, no place before where that ends is looked at: a place inside a sound record's
// own bytes may start a run that merges into the records after it by chance. Fields read from
// a damaged record may tell another length than its own.)
bool BiffRecordRuns::MissesRun(const BiffFramed &record) const
{
    bool landed = false;
    const qsizetype body = record.start + 4;
    if (record.documented >= 0) {
        const qsizetype end = body + record.documented;
        if (end != record.next && RunGoesOn(*this, end, record.next, landed) && !landed)
            return true;
    }
    if (RunGoesOn(*this, record.next, -1, landed, false, record.id))
        return false;
    const bool fixed = record.kind && record.kind->Fixed();
    for (qsizetype at = fixed ? body + record.documented + 1 : body + (MayBeEmpty(record) ? 0 : 1); at < record.next; ++at) {
        if (RunGoesOn(*this, at, record.next, landed) && !landed)
            return true;
    }
    return false;
}

// Whether the record's length, by the records its bytes hide, led the walk astray: records run
// on from where its kind or fields say it ends, or from inside it, past where its length landed
// the walk (a run of any records will do, as only the naming of damage hangs on it).
bool BiffRecordRuns::LeadsAstray(const BiffFramed &record) const
{
    bool landed = false;
    const qsizetype body = record.start + 4;
    if (record.documented >= 0 && body + record.documented != record.next)
        return RunGoesOn(*this, body + record.documented, record.next, landed, true) && !landed;
    for (qsizetype at = body + (MayBeEmpty(record) ? 0 : 1); at < record.next; ++at) {
        if (RunGoesOn(*this, at, record.next, landed, true) && !landed)
            return true;
    }
    return false;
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

} // namespace orv
