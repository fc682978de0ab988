#pragma once

#include "database/DataSource.h"

#include <QStringList>

#include <functional>

namespace orvtest {

// Walks `records` to its end: one line a record, the values of `fields` (every field when none
// is named) as the generators write them, joined by "|"; a Null written as `nullText`.
inline QStringList RecordLines(orv::Recordset &records, QStringList fields = {}, const QString &nullText = QString())
{
    if (fields.isEmpty())
        fields = records.FieldNames();
    QStringList lines;
    for (; !records.AtEnd(); records.MoveNext()) {
        QStringList values;
        for (const QString &field : fields) {
            const orv::FieldValue value = records.Value(field);
            values.append(value.kind == orv::FieldValue::Kind::Null ? nullText : orv::FieldValueText(value));
        }
        lines.append(values.join(QLatin1Char('|')));
    }
    return lines;
}

// The error number `step` fails with; 0 when it does not fail.
inline int ErrorNumberOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const orv::OrvError &error) {
        return error.number();
    }
    return 0;
}

// Runs the reader program with other settings (a shorter time for an answer, another program)
// while it lives.
class ReaderSettingsInForce
{
public:
    explicit ReaderSettingsInForce(const orv::DatabaseReaderSettings &settings) { orv::SetDatabaseReaderSettings(settings); }
    ~ReaderSettingsInForce() { orv::SetDatabaseReaderSettings({}); }
    ReaderSettingsInForce(const ReaderSettingsInForce &) = delete;
    ReaderSettingsInForce &operator=(const ReaderSettingsInForce &) = delete;
};

} // namespace orvtest
