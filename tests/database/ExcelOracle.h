#pragma once

#include "database/common/Database.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What the workbook tests share of Debian's xlrd as their oracle: the scripts that write and read
// workbooks, and how xlrd's reading of a heading cell becomes a field's name.
namespace orv {

inline QString ExcelFixtureScript(const char *name)
{
    return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/") + QLatin1String(name);
}

// The text of a heading cell as xlrd reads it.
inline QString XlrdHeading(const QJsonValue &cell)
{
    const QJsonObject value = cell.toObject();
    if (value.contains(QLatin1String("n")))
        return FieldValueText(FieldValue::fromNumber(value[QLatin1String("n")].toDouble()));
    return value[QLatin1String("t")].toString() + value[QLatin1String("d")].toString();
}

} // namespace orv
