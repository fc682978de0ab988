#pragma once

#include "database/common/Database.h"

#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// Workbooks whose sheets share names, and what each sheet holds: the sheet at place N (from 1)
// has the fields Nr, Arkusz and Wiersz and N records, each N, the name the writer was given for
// the sheet, and the record's number, so that a sheet read tells which one it is.
namespace orv {

struct SameNameSheets
{
    const char *file;
    // The names the writer was given, in the sheets' order.
    QStringList given;
    // The names the import lists the sheets under, in the same order.
    QStringList listed;
};

// The workbooks of tests/database/data/same-names/, written by ruby-spreadsheet
// (fixtures/writers/ruby_same_names.rb).
inline const std::vector<SameNameSheets> &GemSameNameWorkbooks()
{
    using orvtest::U;
    static const std::vector<SameNameSheets> workbooks = {
        {"same-names-2.xls", {U("Dane"), U("Dane")}, {U("Dane"), U("Dane (2)")}},
        {"same-names-case.xls",
         {U("Dane"), U("Dane"), U("DANE"), U("Łąka"), U("ŁĄKA"), U("Łąka")},
         {U("Dane"), U("Dane (2)"), U("DANE"), U("Łąka"), U("ŁĄKA"), U("Łąka (2)")}},
        // A sheet named as a later sheet of a repeated name would be numbered, in either case.
        {"same-names-taken.xls",
         {U("Dane"), U("Dane (2)"), U("Dane"), U("dane (3)"), U("Dane")},
         {U("Dane"), U("Dane (2)"), U("Dane (4)"), U("dane (3)"), U("Dane (5)")}},
    };
    return workbooks;
}

inline QString SameNamesWorkbook(const char *file)
{
    return QStringLiteral(ORV_TEST_SOURCE_DIR "/database/data/same-names/") + QLatin1String(file);
}

inline const QStringList &SameNameSheetFields()
{
    using orvtest::U;
    static const QStringList fields = {U("Nr"), U("Arkusz"), U("Wiersz")};
    return fields;
}

// The records of the sheet at `place` (from 0) that was given `name`, as "Nr|Arkusz|Wiersz".
inline QStringList SameNameSheetRecords(int place, const QString &name)
{
    QStringList records;
    for (int record = 1; record <= place + 1; ++record)
        records << QStringLiteral("%1|%2|%3").arg(place + 1).arg(name).arg(record);
    return records;
}

// The records of an opened sheet as SameNameSheetRecords writes them, after checking its fields.
inline QStringList RecordsOf(Recordset &records)
{
    EXPECT_EQ(records.FieldNames(), SameNameSheetFields());
    QStringList read;
    for (; !records.AtEnd(); records.MoveNext()) {
        QStringList values;
        for (const QString &field : SameNameSheetFields())
            values << FieldValueText(records.Value(field));
        read << values.join(u'|');
    }
    return read;
}

// The sheet at `place` inserted as a table without a header, its fields in their order.
inline QString SameNameSheetTable(int place, const QString &name)
{
    QString table = QStringLiteral("<TABLE>\r\n");
    for (const QString &record : SameNameSheetRecords(place, name)) {
        table += QStringLiteral(" <TR>\r\n");
        for (const QString &value : record.split(u'|'))
            table += QStringLiteral("  <TD>") + value + QStringLiteral("</TD>\r\n");
        table += QStringLiteral(" </TR>\r\n\r\n");
    }
    return table + QStringLiteral("</TABLE>\r\n");
}

} // namespace orv
