#include "database/reader/workbook/BiffRecordChecks.h"

namespace orv {

void BiffRecordChecks::StartSheet()
{
    m_awaitedNoteBytes = 0;
}

bool BiffRecordChecks::Awaited(quint16 id, const BiffRecordData &data)
{
    Q_UNUSED(id);
    Q_UNUSED(data);
    m_awaitedNoteBytes = 0;
    return true;
}

bool BiffRecordChecks::Check(quint16 id, const BiffRecordData &data, bool globals)
{
    Q_UNUSED(id);
    Q_UNUSED(data);
    Q_UNUSED(globals);
    return true;
}

bool BiffRecordChecks::FinishSheet()
{
    return true;
}

} // namespace orv
