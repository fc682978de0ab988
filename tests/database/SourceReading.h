#pragma once

#include "database/DataSource.h"

#include "AccessSample.h"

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

// What a reading gave: its lines, or the number and text of the error it failed with (0 and
// no text when it did not fail).
struct ReadingOutcome
{
    QStringList lines;
    int number = 0;
    QString message;
};

inline ReadingOutcome OutcomeOf(const std::function<QStringList()> &read)
{
    ReadingOutcome outcome;
    try {
        outcome.lines = read();
    } catch (const orv::OrvError &error) {
        outcome.number = error.number();
        outcome.message = error.message();
    }
    return outcome;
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
        if (patch.offset < 0 || patch.offset >= bytes.size())
            return false;
        bytes[patch.offset] = static_cast<char>(patch.value);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// Damage to an Access file that makes libmdb crash: the table's reference to the row holding the
// map of its data pages names a row past those of the map page, where the page's table of row
// offsets reads zeros. The library takes an empty map, has no map at all then, and reads through
// the null pointer in mdb_map_find_next as it looks for the table's first data page. Done to the
// catalog (MSysObjects), the file cannot be opened; done to another table, the catalog is read
// and the crash comes when the table is read.
inline std::vector<BytePatch> AccessUsageMapCrash(const AccessFileLayout &layout, const QString &table)
{
    return {{layout.usageMapReferences.value(table, -1), 0xec}};
}
inline std::vector<BytePatch> AccessCatalogCrash(const AccessFileLayout &layout)
{
    return AccessUsageMapCrash(layout, QStringLiteral("MSysObjects"));
}
inline std::vector<BytePatch> AccessTableCrash(const AccessFileLayout &layout)
{
    return AccessUsageMapCrash(layout, SampleKindsTable());
}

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
