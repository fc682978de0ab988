#pragma once

#include "database/common/Database.h"

#include <optional>

namespace orv {

// What the file backends' recordsets share: the field names, found without regard to letter
// case, and the checks around a forward walk. A backend reads its fields into m_fieldNames (in
// the table's order, as the file names them) and gives the next record and a field's value of
// the current one. The names it gives out are made distinct (DistinctFieldNames): a sheet's
// headings, or a table's names that differ only in case, may repeat one another, and each field
// must still be found by its name.
class ForwardRecordset : public Recordset
{
public:
    QStringList FieldNames() const final { return Names(); }
    // Throws DbNoCurrentRecord past the last record.
    void MoveNext() final;
    // Throws DbNoSuchField, DbNoCurrentRecord, or what ValueAt throws.
    FieldValue Value(const QString &name) const final;
    // The value of the field at `index` of FieldNames() in the current record, without finding
    // it by its name (a wide table read whole would find every name of every record).
    // Throws DbNoCurrentRecord, or what ValueAt throws.
    FieldValue ValueOfField(qsizetype index) const;

protected:
    // Moves to the next record, or to the end.
    virtual void NextRecord() = 0;
    // The value of the field at `index` of m_fieldNames in the current record.
    virtual FieldValue ValueAt(qsizetype index) const = 0;

    QStringList m_fieldNames;

private:
    // m_fieldNames made distinct, once the backend has read them all.
    const QStringList &Names() const;

    mutable std::optional<QStringList> m_names;
};

} // namespace orv
