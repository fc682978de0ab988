#pragma once

#include "database/DataSource.h"
#include "database/common/Database.h"

#include "Oracles.h"

#include <QDir>
#include <QFileInfoList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// What the workbook tests share of Debian's xlrd as their oracle: the scripts that write and read
// workbooks, how xlrd's reading of a heading cell becomes a field's name, and the comparison of
// our reading of a workbook with xlrd's, cell for cell.
namespace orv {

inline QString ExcelFixtureScript(const char *name)
{
    return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/fixtures/") + QLatin1String(name);
}

// The workbooks of tests/database/data/writers/, one small table written by each writer in use,
// by their names.
inline QFileInfoList WriterWorkbooks()
{
    return QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/writers")).entryInfoList(QDir::Files, QDir::Name);
}

// The workbooks of tests/database/data/features/, by their names: what the writers in use put in a
// workbook beside its cells (comments, pictures, charts, links, merged cells), and a sheet of many
// rows, written by them and copied by LibreOffice and Gnumeric.
inline QFileInfoList FeatureWorkbooks()
{
    return QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/features")).entryInfoList(QDir::Files, QDir::Name);
}

// Writes a workbook stream into a compound file at `path`, by xlwt's container code.
inline void WriteCompoundWorkbook(const QString &path, const QByteArray &stream)
{
    orvtest::RunTool(orvtest::Python3(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, xlwt.CompoundDoc\n"
                                     "xlwt.CompoundDoc.XlsDoc().save(sys.argv[1], sys.stdin.buffer.read())"),
                      path},
                     stream);
}

// The workbook stream of the compound file at `path` ("Workbook", or Excel 5.0's "Book"), as
// xlrd's container code reads it.
inline QByteArray WorkbookStreamOf(const QString &path)
{
    return orvtest::RunTool(orvtest::Python3(),
                            {QStringLiteral("-c"),
                             QStringLiteral("import os, sys, xlrd.compdoc\n"
                                            "doc = xlrd.compdoc.CompDoc(open(sys.argv[1], 'rb').read(), logfile=open(os.devnull, 'w'))\n"
                                            "sys.stdout.buffer.write(doc.get_named_stream('Workbook') or doc.get_named_stream('Book'))\n"),
                             path});
}

// Whether Debian's xlrd reads the workbook at `path` at all.
inline bool XlrdReads(const QString &path)
{
    const QByteArray verdict = orvtest::RunTool(
        orvtest::Python3(),
        {QStringLiteral("-c"), QStringLiteral("import os, sys, xlrd\n"
                                              "try:\n"
                                              "    xlrd.open_workbook(sys.argv[1], logfile=open(os.devnull, 'w'))\n"
                                              "    print('read')\n"
                                              "except Exception:\n"
                                              "    print('refused')\n"),
         path});
    return verdict.trimmed() == "read";
}

// The text of a heading cell as xlrd reads it.
inline QString XlrdHeading(const QJsonValue &cell)
{
    const QJsonObject value = cell.toObject();
    if (value.contains(QLatin1String("n")))
        return FieldValueText(FieldValue::fromNumber(value[QLatin1String("n")].toDouble()));
    return value[QLatin1String("t")].toString() + value[QLatin1String("d")].toString();
}

// The sheets of a workbook as Debian's xlrd reads them.
inline QJsonArray XlrdSheets(const QString &path)
{
    const QByteArray json =
        orvtest::RunTool(orvtest::Python3(), {ExcelFixtureScript("xls_read_xlrd.py"), path});
    return QJsonDocument::fromJson(json).array();
}

// Compares one value of ours with xlrd's reading of the same cell. Numbers may differ in their
// last bit: the libraries scale the hundredths of packed numbers each in its own way. An error
// value is an empty one.
inline void ExpectSameCell(const FieldValue &ours, const QJsonValue &theirs, const QString &where)
{
    if (theirs.isNull() || theirs.toObject().contains(QLatin1String("e"))) {
        EXPECT_EQ(ours.kind, FieldValue::Kind::Null) << where.toStdString() << ": " << FieldValueText(ours).toStdString();
        return;
    }
    const QJsonObject cell = theirs.toObject();
    if (cell.contains(QLatin1String("t"))) {
        EXPECT_EQ(ours.kind, FieldValue::Kind::Text) << where.toStdString();
        EXPECT_EQ(ours.text, cell[QLatin1String("t")].toString()) << where.toStdString();
    } else if (cell.contains(QLatin1String("n"))) {
        ASSERT_EQ(ours.kind, FieldValue::Kind::Number) << where.toStdString() << ": " << FieldValueText(ours).toStdString();
        const double expected = cell[QLatin1String("n")].toDouble();
        EXPECT_NEAR(ours.number, expected, std::fabs(expected) * 1e-15) << where.toStdString();
    } else {
        EXPECT_EQ(ours.kind, FieldValue::Kind::DateTime) << where.toStdString();
        EXPECT_EQ(FieldValueText(ours), cell[QLatin1String("d")].toString()) << where.toStdString();
    }
}

// The sheets of the file as our source gives them must be what xlrd reads: the first row as the
// field names, every other row as a record. A column without a heading is named by its place,
// and is no field at all when it has no cell below the heading either; a repeated name is
// numbered. A stand-alone worksheet
// has no name of its own (xlrd calls it "Sheet 1"); ours is named after the file. xlrd reads the
// file at `xlrdPath` instead when one is given: the same workbook in a form it reads.
inline void ExpectSameAsXlrd(const QString &path, const QString &connect, const QStringList &names,
                             const QString &xlrdPath = QString())
{
    const QJsonArray sheets = XlrdSheets(xlrdPath.isEmpty() ? path : xlrdPath);
    const std::unique_ptr<Database> database = OpenDatabase(path, connect);
    ASSERT_EQ(database->TableNames(), names);
    ASSERT_EQ(sheets.size(), names.size());
    for (int index = 0; index < names.size(); ++index) {
        const QJsonObject sheet = sheets[index].toObject();
        if (names.size() > 1) {
            EXPECT_EQ(sheet[QLatin1String("name")].toString(), names[index]);
        }
        const QJsonArray rows = sheet[QLatin1String("rows")].toArray();
        std::unique_ptr<Recordset> records = database->OpenRecordset(names[index]);
        if (rows.isEmpty()) {
            EXPECT_TRUE(records->FieldNames().isEmpty());
            EXPECT_TRUE(records->AtEnd());
            continue;
        }
        const QJsonArray header = rows[0].toArray();
        QStringList expectedFields;
        QList<int> fieldColumns;
        for (int column = 0; column < header.size(); ++column) {
            QString heading = XlrdHeading(header[column]);
            bool hasCell = false;
            for (int row = 1; row < rows.size() && !hasCell; ++row)
                hasCell = !rows[row].toArray()[column].isNull();
            if (heading.isEmpty() && !hasCell)
                continue;
            expectedFields.append(heading.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : heading);
            fieldColumns.append(column);
        }
        // A heading that repeats another is numbered, so that each column is found by its name.
        expectedFields = DistinctFieldNames(expectedFields);
        const QStringList fields = records->FieldNames();
        ASSERT_EQ(fields, expectedFields) << names[index].toStdString();
        for (int row = 1; row < rows.size(); ++row) {
            ASSERT_FALSE(records->AtEnd()) << "row " << row;
            const QJsonArray cells = rows[row].toArray();
            for (int field = 0; field < fields.size(); ++field)
                ExpectSameCell(records->Value(fields[field]), cells[fieldColumns[field]],
                               QStringLiteral("%1 row %2 column %3").arg(names[index]).arg(row).arg(fieldColumns[field]));
            records->MoveNext();
        }
        EXPECT_TRUE(records->AtEnd());
    }
}

} // namespace orv
