#pragma once

#include "database/common/Database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>

// How a sheet that Debian's xlrd reads must read in ours, cell by cell: the names its heading row
// gives the fields and the value each cell of ours must have beside xlrd's. Shared by the tests
// (ExcelOracle.h, WorkbookReadings.h) and the hand-run comparison of real workbooks
// (tools/WorkbookCompare.cpp), which runs without the test framework. A cell of xlrd is as
// fixtures/xls_read_xlrd.py writes it: null (empty), {"e": code}, {"t": text}, {"n": number},
// {"f": "nan" or "inf"} or {"d": "yyyy-mm-dd[ hh:mm:ss]" or "hh:mm:ss", a time alone}; a time
// alone of the 1904 date system has {"day": "1904-01-01[ hh:mm:ss]"} beside it.
namespace orv {

// The text of a heading cell as xlrd reads it.
inline QString XlrdHeading(const QJsonValue &cell)
{
    const QJsonObject value = cell.toObject();
    if (value.contains(QLatin1String("n")))
        return FieldValueText(FieldValue::fromNumber(value[QLatin1String("n")].toDouble()));
    return value[QLatin1String("t")].toString() + value[QLatin1String("d")].toString();
}

// The fields of a sheet as xlrd reads it, from the heading of each column (XlrdHeading) and
// whether the column has a cell below the heading row: a column without a heading is named by
// its place ("F" and its number from 1), and is no field at all when it has no cell below the
// heading either. The names are as the headings give them: our source makes a repeated one
// distinct (DistinctFieldNames), which the caller does where it compares with ours.
struct XlrdFieldColumns
{
    QStringList names;
    // The sheet's column of each field.
    QList<int> columns;
};

inline XlrdFieldColumns XlrdFields(const QStringList &headings, const QList<bool> &hasCells)
{
    XlrdFieldColumns fields;
    for (int column = 0; column < headings.size(); ++column) {
        const QString &heading = headings.at(column);
        if (heading.isEmpty() && !hasCells.value(column))
            continue;
        fields.names.append(heading.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : heading);
        fields.columns.append(column);
    }
    return fields;
}

// The fields of a sheet of xls_read_xlrd.py's reading, its rows of cells (the first row the
// headings), as XlrdFields names them.
inline XlrdFieldColumns XlrdFieldsOfRows(const QJsonArray &rows)
{
    if (rows.isEmpty())
        return {};
    const QJsonArray header = rows[0].toArray();
    QStringList headings;
    QList<bool> hasCells;
    for (int column = 0; column < header.size(); ++column) {
        headings.append(XlrdHeading(header[column]));
        bool hasCell = false;
        for (int row = 1; row < rows.size() && !hasCell; ++row)
            hasCell = !rows[row].toArray()[column].isNull();
        hasCells.append(hasCell);
    }
    return XlrdFields(headings, hasCells);
}

// Whether one value of ours is xlrd's reading of the same cell. Numbers may differ in their last
// bit: the libraries scale the hundredths of packed numbers each in its own way. An error value
// is an empty one.
inline bool SameAsXlrdCell(const FieldValue &ours, const QJsonValue &theirs)
{
    if (theirs.isNull() || theirs.toObject().contains(QLatin1String("e")))
        return ours.kind == FieldValue::Kind::Null;
    const QJsonObject cell = theirs.toObject();
    if (cell.contains(QLatin1String("t")))
        return ours.kind == FieldValue::Kind::Text && ours.text == cell[QLatin1String("t")].toString();
    if (cell.contains(QLatin1String("n"))) {
        const double expected = cell[QLatin1String("n")].toDouble();
        return ours.kind == FieldValue::Kind::Number
               && std::fabs(ours.number - expected) <= std::fabs(expected) * 1e-15;
    }
    // Day 0 of the 1904 system is a time alone under a format of times and that day under one
    // that shows the date; xlrd's reading does not say which format the cell has.
    if (ours.kind == FieldValue::Kind::DateTime && cell.contains(QLatin1String("day")))
        return FieldValueText(ours) == cell[QLatin1String("day")].toString();
    return (ours.kind == FieldValue::Kind::DateTime || ours.kind == FieldValue::Kind::Time)
           && FieldValueText(ours) == cell[QLatin1String("d")].toString();
}

// A value of ours as a line of text with its kind: "t:" a text, "n:" a number, "d:" a date, "y:"
// yes/no, nothing for an empty value.
inline QString KindedText(const FieldValue &value)
{
    switch (value.kind) {
    case FieldValue::Kind::Text:
        return QStringLiteral("t:") + value.text;
    case FieldValue::Kind::Number:
        return QStringLiteral("n:") + FieldValueText(value);
    case FieldValue::Kind::DateTime:
    case FieldValue::Kind::Time:
        return QStringLiteral("d:") + FieldValueText(value);
    case FieldValue::Kind::YesNo:
        return QStringLiteral("y:") + FieldValueText(value);
    default:
        return {};
    }
}

// xlrd's reading of a cell in the same form ("f:" a number that is none, nothing for an empty
// cell or an error).
inline QString XlrdKindedText(const QJsonValue &cell)
{
    const QJsonObject value = cell.toObject();
    if (value.contains(QLatin1String("t")))
        return QStringLiteral("t:") + value[QLatin1String("t")].toString();
    if (value.contains(QLatin1String("n")))
        return QStringLiteral("n:") + FieldValueText(FieldValue::fromNumber(value[QLatin1String("n")].toDouble()));
    if (value.contains(QLatin1String("d")))
        return QStringLiteral("d:") + value[QLatin1String("d")].toString();
    if (value.contains(QLatin1String("f")))
        return QStringLiteral("f:") + value[QLatin1String("f")].toString();
    return {};
}

} // namespace orv
