#pragma once

#include "database/DataSource.h"
#include "database/common/Database.h"

#include "Oracles.h"
#include "XlrdCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

// What the workbook tests share of Debian's xlrd as their oracle: the scripts that write and read
// workbooks, and the comparison of our reading of a workbook with xlrd's, cell for cell, by the
// rules of XlrdCells.h (how a heading becomes a field's name, which value of ours is xlrd's).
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

// The workbooks of tests/database/data/forms/, by their names: the forms writers in use give
// records that xlrd refuses, each in a writer's table that xlrd reads without it (WriterFormsTest).
inline QFileInfoList FormWorkbooks()
{
    return QDir(QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/forms")).entryInfoList(QDir::Files, QDir::Name);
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

// The sheets of a workbook as Debian's xlrd reads them; with `writerForms`, as xlrd taught the
// forms writers give records that it refuses reads them (fixtures/xlrd_writer_forms.py); with
// `encoding`, the texts of an Excel 5.0 workbook decoded in it, as in the code page of a code-page
// record.
inline QJsonArray XlrdSheets(const QString &path, bool writerForms = false, const QString &encoding = QString())
{
    QStringList arguments = {ExcelFixtureScript("xls_read_xlrd.py")};
    if (writerForms)
        arguments.append(QStringLiteral("--writer-forms"));
    arguments.append(path);
    if (!encoding.isEmpty())
        arguments.append(encoding);
    const QByteArray json = orvtest::RunTool(orvtest::Python3(), arguments);
    return QJsonDocument::fromJson(json).array();
}

// Compares one value of ours with xlrd's reading of the same cell (SameAsXlrdCell).
inline void ExpectSameCell(const FieldValue &ours, const QJsonValue &theirs, const QString &where)
{
    EXPECT_TRUE(SameAsXlrdCell(ours, theirs))
        << where.toStdString() << ": ours \"" << KindedText(ours).toStdString() << "\", xlrd's \""
        << XlrdKindedText(theirs).toStdString() << '"';
}

// Sheets' names as the import lists them: names that differ (in case alone too) as they are;
// where two sheets share a name, each under a name of its own (DistinctSheetNames, whose own tests
// spell out what it gives).
inline QStringList SheetNamesListed(const QStringList &names)
{
    return QSet<QString>(names.cbegin(), names.cend()).size() == names.size() ? names : DistinctSheetNames(names);
}

// The names of xlrd's sheets (XlrdSheets), as xlrd reads them.
inline QStringList XlrdSheetNames(const QJsonArray &sheets)
{
    QStringList names;
    for (const QJsonValue &sheet : sheets)
        names.append(sheet.toObject()[QLatin1String("name")].toString());
    return names;
}

// The names of xlrd's sheets as the import lists them.
inline QStringList XlrdSheetNamesListed(const QJsonArray &sheets)
{
    return SheetNamesListed(XlrdSheetNames(sheets));
}

// The sheets of the file as our source gives them must be what xlrd reads: the first row as the
// field names, every other row as a record. A column without a heading is named by its place,
// and is no field at all when it has no cell below the heading either (XlrdFields); a repeated
// name is numbered, a field's as a sheet's. A stand-alone worksheet has no name of its own (xlrd
// calls it "Sheet 1"); ours is named after the file. `sheets`: the sheets as xlrd reads them
// (XlrdSheets).
inline void ExpectSameAsXlrdSheets(const QString &path, const QString &connect, const QStringList &names,
                                   const QJsonArray &sheets)
{
    const std::unique_ptr<Database> database = OpenDatabase(path, connect);
    ASSERT_EQ(database->TableNames(), names);
    ASSERT_EQ(sheets.size(), names.size());
    // Sheets that share a name are each listed under a name of its own.
    const QStringList listed = XlrdSheetNamesListed(sheets);
    for (int index = 0; index < names.size(); ++index) {
        const QJsonObject sheet = sheets[index].toObject();
        if (names.size() > 1) {
            EXPECT_EQ(listed[index], names[index]);
        }
        const QJsonArray rows = sheet[QLatin1String("rows")].toArray();
        std::unique_ptr<Recordset> records = database->OpenRecordset(names[index]);
        if (rows.isEmpty()) {
            EXPECT_TRUE(records->FieldNames().isEmpty());
            EXPECT_TRUE(records->AtEnd());
            continue;
        }
        const XlrdFieldColumns expected = XlrdFieldsOfRows(rows);
        // A heading that repeats another is numbered, so that each column is found by its name.
        const QStringList expectedFields = DistinctFieldNames(expected.names);
        const QList<int> &fieldColumns = expected.columns;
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

// The same, xlrd reading the file at `path`, or at `xlrdPath` when one is given: the same workbook
// in a form it reads; with `writerForms`, xlrd reads the forms writers give records as ours reads
// them.
inline void ExpectSameAsXlrd(const QString &path, const QString &connect, const QStringList &names,
                             const QString &xlrdPath = QString(), bool writerForms = false)
{
    ExpectSameAsXlrdSheets(path, connect, names, XlrdSheets(xlrdPath.isEmpty() ? path : xlrdPath, writerForms));
}

// What the first bytes of a workbook tell: a compound file is an Excel 5.0 or 97 workbook;
// otherwise the first record, the BOF, gives the version of the stream (Excel 2.1, 3.0 or 4.0)
// and whether it is a stand-alone worksheet or an Excel 4.0 workbook of several.
struct WorkbookKind
{
    QString connect;
    bool standAloneSheet = false;
};

inline WorkbookKind KindOfWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Excel 5.0;")};
    const QByteArray head = file.read(8);
    if (head.size() < 8 || head.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0")))
        return {QStringLiteral("Excel 5.0;")};
    const bool workbook = qFromLittleEndian<quint16>(head.constData() + 6) == 0x0100;
    switch (qFromLittleEndian<quint16>(head.constData())) {
    case 0x0009:
    case 0x0209:
        return {QStringLiteral("Excel 3.0;"), !workbook};
    case 0x0409:
        return {QStringLiteral("Excel 4.0;"), !workbook};
    default:
        return {QStringLiteral("Excel 5.0;")};
    }
}

// A writer's workbook, of whatever version, must read as xlrd reads it (ExpectSameAsXlrd), under
// the connect string of its version; a stand-alone worksheet is named after its file.
inline void ExpectWorkbookSameAsXlrd(const QFileInfo &file)
{
    const QString path = file.filePath();
    const WorkbookKind kind = KindOfWorkbook(path);
    QStringList names;
    if (kind.standAloneSheet)
        names.append(file.completeBaseName());
    else
        names = XlrdSheetNamesListed(XlrdSheets(path));
    try {
        ExpectSameAsXlrd(path, kind.connect, names);
    } catch (const OrvError &error) {
        ADD_FAILURE() << "not read: " << error.message().toStdString();
    }
}

// The table every sheet of the sweep holds, as our reading gives each value (KindedText): the
// heading's names, then rows of a text and a number.
struct SweepTable
{
    QStringList fields;
    QList<QStringList> rows;
};

inline SweepTable ReadSweepTable()
{
    QFile file(ExcelFixtureScript("writers/sweep_table.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    SweepTable table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (table.fields.isEmpty()) {
            table.fields = cells;
            continue;
        }
        table.rows.append({QStringLiteral("t:") + cells[0],
                           QStringLiteral("n:") + FieldValueText(FieldValue::fromNumber(cells[1].toDouble()))});
    }
    return table;
}

// The records of a sheet hold the table's rows in its two fields, and no more.
inline void ExpectSweepTableRows(Recordset &records, const SweepTable &table)
{
    for (const QStringList &row : table.rows) {
        ASSERT_FALSE(records.AtEnd());
        EXPECT_EQ(KindedText(records.Value(table.fields[0])), row[0]);
        EXPECT_EQ(KindedText(records.Value(table.fields[1])), row[1]);
        records.MoveNext();
    }
    EXPECT_TRUE(records.AtEnd());
}

} // namespace orv
