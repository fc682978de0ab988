#pragma once

#include "database/common/Database.h"

#include "Oracles.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <optional>

namespace orvtest {

// The tables python3-dbf writes (tests/database/fixtures/dbf_tables.py): dBase III, FoxPro and
// Visual FoxPro, each in code pages 1250 and 852 with a memo field, and dBase III and Visual
// FoxPro without one. The second record of each is deleted.
inline const QStringList &Python3DbfTables()
{
    static const QStringList tables = {
        QStringLiteral("db3_1250.dbf"), QStringLiteral("db3_852.dbf"),   QStringLiteral("fp_1250.dbf"),
        QStringLiteral("fp_852.dbf"),   QStringLiteral("vfp_1250.dbf"),  QStringLiteral("vfp_852.dbf"),
        QStringLiteral("plain_db3.dbf"), QStringLiteral("plain_vfp.dbf"),
    };
    return tables;
}

inline QString DbfTablesScript()
{
    return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/dbf_tables.py");
}

// Writes the tables with their memo files into `folder`.
inline void WritePython3DbfTables(const QString &folder)
{
    RunTool(Python3(), {DbfTablesScript(), QStringLiteral("write"), folder});
}

// The records of a table, each a list of its values as text, written as the script writes
// python3-dbf's: "<null>" for a Null or empty value.
using DbfRows = QList<QStringList>;

// A value as the script writes python3-dbf's.
inline QString DbfValueText(const orv::FieldValue &value)
{
    const QString text = orv::FieldValueText(value);
    return value.kind == orv::FieldValue::Kind::Null || text.isEmpty() ? QStringLiteral("<null>") : text;
}

// Every record of `records`, read to its end.
inline DbfRows DbfRowsOf(orv::Recordset &records)
{
    DbfRows rows;
    const QStringList fields = records.FieldNames();
    for (; !records.AtEnd(); records.MoveNext()) {
        QStringList values;
        for (const QString &field : fields)
            values.append(DbfValueText(records.Value(field)));
        rows.append(values);
    }
    return rows;
}

// What python3-dbf reads of each of `paths` (the list of paths is given in a file, `listFile`):
// its records, or nothing where it refuses the table.
inline QHash<QString, std::optional<DbfRows>> Python3DbfReadings(const QStringList &paths, const QString &listFile)
{
    {
        QFile list(listFile);
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        list.write(paths.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    const QByteArray out = RunTool(Python3(), {DbfTablesScript(), QStringLiteral("read"), QLatin1Char('@') + listFile});
    QHash<QString, std::optional<DbfRows>> readings;
    for (const QByteArray &line : out.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString path = QString::fromUtf8(line.left(tab));
        const QByteArray rest = line.mid(tab + 1);
        if (rest.startsWith("error ")) {
            readings.insert(path, std::nullopt);
            continue;
        }
        DbfRows rows;
        for (const QJsonValue &record : QJsonDocument::fromJson(rest).array()) {
            QStringList values;
            for (const QJsonValue &value : record.toArray())
                values.append(value.toString());
            rows.append(values);
        }
        readings.insert(path, rows);
    }
    return readings;
}

} // namespace orvtest
