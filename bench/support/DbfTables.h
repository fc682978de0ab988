// The dBase table of the database benchmarks, written with shapelib: records of five fields (a
// name, a town, an amount, a date and a remark), as an address book exported by an office
// program holds them, every date a real one (a date of blanks would time the reader's path for
// a value that is no date).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <shapefil.h>

namespace orv::bench {

inline bool WriteDbfTable(const QString &path, int records)
{
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/200");
    if (!dbf)
        return false;
    DBFAddField(dbf, "NAZWISKO", FTString, 30, 0);
    DBFAddField(dbf, "MIASTO", FTString, 20, 0);
    DBFAddField(dbf, "KWOTA", FTDouble, 12, 2);
    DBFAddNativeFieldType(dbf, "DATA", 'D', 8, 0);
    DBFAddField(dbf, "UWAGI", FTString, 60, 0);
    const QDate first(2001, 1, 1);
    for (int i = 0; i < records; ++i) {
        DBFWriteStringAttribute(dbf, i, 0, QByteArray("Kowalski " + QByteArray::number(i)).constData());
        DBFWriteStringAttribute(dbf, i, 1, "Lodz");
        DBFWriteDoubleAttribute(dbf, i, 2, i * 1.25);
        DBFWriteStringAttribute(dbf, i, 3, first.addDays(i % 9000).toString(QStringLiteral("yyyyMMdd")).toLatin1().constData());
        DBFWriteStringAttribute(dbf, i, 4, "Uwagi do rekordu, ktore zajmuja troche miejsca w tabeli");
    }
    DBFClose(dbf);
    return true;
}

} // namespace orv::bench
