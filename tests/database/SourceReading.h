#pragma once

#include "database/DataSource.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <vector>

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

// A byte put in place of the one at `offset` of a file.
struct BytePatch
{
    qint64 offset;
    unsigned char value;
};

// Writes `source` with `patches` applied to `path`; false when `source` cannot be read.
inline bool WritePatchedCopy(const QString &source, const QString &path, const std::vector<BytePatch> &patches)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    for (const BytePatch &patch : patches) {
        if (patch.offset >= bytes.size())
            return false;
        bytes[patch.offset] = static_cast<char>(patch.value);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// Bytes of the Access fixture (shared/fixtures/DateTestDatabase.mdb) overwritten in the pages
// of the catalog: libmdb follows the damaged page map to a null pointer while it reads the
// catalog, that is while the file is opened.
inline const std::vector<BytePatch> AccessCatalogCrash = {
    {8247, 0xec}, {8274, 0x3b}, {10117, 0xd3}, {10293, 0xf0}, {10733, 0x3a}, {11231, 0x69},
};
// Bytes overwritten in the pages of a table: the catalog is read, and libmdb crashes the same way
// when the table is opened.
inline const std::vector<BytePatch> AccessTableCrash = {
    {12343, 0xdb}, {12543, 0xf3}, {12756, 0xb8}, {15123, 0x6f}, {15324, 0x19}, {16168, 0xa5},
};

// Runs the reader program with other settings (a shorter patience, another program) while it
// lives.
class ReaderSettingsInForce
{
public:
    explicit ReaderSettingsInForce(const orv::DatabaseReaderSettings &settings) { orv::SetDatabaseReaderSettings(settings); }
    // The reader of the build, or `program`, stopped when it says nothing for `silenceMsecs`.
    explicit ReaderSettingsInForce(int silenceMsecs, const QString &program = QString())
        : ReaderSettingsInForce(Settings(silenceMsecs, program))
    {
    }
    ~ReaderSettingsInForce() { orv::SetDatabaseReaderSettings({}); }
    ReaderSettingsInForce(const ReaderSettingsInForce &) = delete;
    ReaderSettingsInForce &operator=(const ReaderSettingsInForce &) = delete;

private:
    static orv::DatabaseReaderSettings Settings(int silenceMsecs, const QString &program)
    {
        orv::DatabaseReaderSettings settings;
        settings.program = program;
        settings.silenceMsecs = silenceMsecs;
        return settings;
    }
};

} // namespace orvtest
