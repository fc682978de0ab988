/*
 * Gives every file backend the same forward-walk checks: MoveNext and ValueOfField refuse to act
 * at the end. Value finds a field by a case-insensitive linear search over the distinct names and
 * passes its index on to the backend's ValueAt.
 */
#include "database/common/ForwardRecordset.h"

namespace orv {

void ForwardRecordset::MoveNext()
{
    if (AtEnd())
        throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
    NextRecord();
}

const QStringList &ForwardRecordset::Names() const
{
    // Worked out on the first call and kept, so it must come after the backend has filled
    // m_fieldNames; later changes to m_fieldNames are not seen.
    if (!m_names)
        m_names = DistinctFieldNames(m_fieldNames);
    return *m_names;
}

FieldValue ForwardRecordset::Value(const QString &name) const
{
    const QStringList &names = Names();
    qsizetype index = 0;
    while (index < names.size() && names.at(index).compare(name, Qt::CaseInsensitive) != 0)
        ++index;
    if (index == names.size())
        throw OrvError(QStringLiteral("Brak pola %1").arg(name), DbNoSuchField);
    return ValueOfField(index);
}

FieldValue ForwardRecordset::ValueOfField(qsizetype index) const
{
    if (AtEnd())
        throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
    return ValueAt(index);
}

} // namespace orv
