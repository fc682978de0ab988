#pragma once

#include "database/reader/workbook/BiffRecordData.h"
#include "database/reader/workbook/BiffRecordKinds.h"

#include <QByteArray>

// Runs of records hidden in the bytes of a stream, read against the kinds of one table and
// version: what tells the length of a record that the walk framed by its length alone damaged,
// and which record's length led the walk astray. Private to this folder.
namespace orv {

// The stream as runs of records are read in it: its bytes, which outlive this, and the kinds of
// `table` by BiffKindSlot, of records of `version`.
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
    bool SwallowsRun(const BiffFramed &record) const;
    bool MissesRun(const BiffFramed &record) const;
    bool LeadsAstray(const BiffFramed &record) const;
};

} // namespace orv
