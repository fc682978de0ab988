#include "database/common/ForwardRecordset.h"

namespace orv {

void ForwardRecordset::MoveNext()
{
    if (AtEnd())
        throw OrvError(QStringLiteral("Brak bieżącego rekordu"), DbNoCurrentRecord);
    NextRecord();
}

FieldValue ForwardRecordset::Value(const QString &name) const
{
    qsizetype index = 0;
    while (index < m_fieldNames.size() && m_fieldNames.at(index).compare(name, Qt::CaseInsensitive) != 0)
        ++index;
    if (index == m_fieldNames.size())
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
