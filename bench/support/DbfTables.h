// The dBase table of the database benchmarks, written with shapelib: records of five fields (a
// name, a town, an amount, a date and a remark), as an address book exported by an office
// program holds them, every date a real one (a date of blanks would time the reader's path for
// a value that is no date).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <shapefil.h>

#include <cstdio>
#include <cstdlib>

namespace orv::bench {

// The date field's number among the five.
constexpr int DbfDateField = 3;

// The date of record `record` as the field holds it: YYYYMMDD.
inline QByteArray DbfRecordDate(int record)
{
    return QDate(2001, 1, 1).addDays(record % 9000).toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// The memo of record `record` of a table written with memos: plain text with a few letters of
// Windows-1250 ("Łódź"), none of them a byte that tells another code page.
inline QByteArray DbfRecordMemo(int record)
{
    return "Notatka do rekordu " + QByteArray::number(record) + ": klient z \xa3\xf3" "d\x9f prosi o kontakt listowny.";
}

// Writes the table; `memos`: without a code-page mark (language byte 0, as the DOS tables of
// dBase III have it), with a sixth field, a memo of every record kept in the dBase III memo file
// beside it. The reader tells the code page of such a table by reading its texts and memos.
inline bool WriteDbfTable(const QString &path, int records, bool memos = false)
{
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(path).constData(), memos ? "LDID/0" : "LDID/200");
    if (!dbf)
        return false;
    DBFAddField(dbf, "NAZWISKO", FTString, 30, 0);
    DBFAddField(dbf, "MIASTO", FTString, 20, 0);
    DBFAddField(dbf, "KWOTA", FTDouble, 12, 2);
    DBFAddNativeFieldType(dbf, "DATA", 'D', 8, 0);
    DBFAddField(dbf, "UWAGI", FTString, 60, 0);
    QByteArray memoFile;
    if (memos) {
        DBFAddNativeFieldType(dbf, "NOTATKA", 'M', 10, 0);
        memoFile = QByteArray(512, '\0');
        memoFile[4] = '\x03';  // dBase III's version in its memo file's header
    }
    bool written = true;
    for (int i = 0; i < records && written; ++i) {
        QByteArray date = DbfRecordDate(i);
        written = DBFWriteStringAttribute(dbf, i, 0, QByteArray("Kowalski " + QByteArray::number(i)).constData())
                  && DBFWriteStringAttribute(dbf, i, 1, "Lodz") && DBFWriteDoubleAttribute(dbf, i, 2, i * 1.25)
                  // shapelib writes any value of a native date field as a number it takes for a
                  // double, so a text becomes "       0": the field's eight digits go in as they are.
                  && DBFWriteAttributeDirectly(dbf, i, DbfDateField, date.data())
                  && DBFWriteStringAttribute(dbf, i, 4, "Uwagi do rekordu, ktore zajmuja troche miejsca w tabeli");
        if (memos && written) {
            QByteArray block = QByteArray::number(memoFile.size() / 512).rightJustified(10, ' ');
            memoFile += (DbfRecordMemo(i) + "\x1A\x1A").leftJustified(512, '\0');
            written = DBFWriteAttributeDirectly(dbf, i, 5, block.data());
        }
    }
    DBFClose(dbf);
    if (!memos || !written)
        return written;
    // The memo file's next free block, and the version byte of a dBase III table with memos.
    qToLittleEndian<quint32>(static_cast<quint32>(memoFile.size() / 512), memoFile.data());
    QFile memo(path.chopped(4) + QStringLiteral(".dbt"));
    QFile table(path);
    return memo.open(QIODevice::WriteOnly | QIODevice::Truncate) && memo.write(memoFile) == memoFile.size()
           && table.open(QIODevice::ReadWrite) && table.write("\x83", 1) == 1;
}

// Reads the table of WriteDbfTable back from its file: "" when it has the records and each
// holds its date, else what is wrong, for the first record that does not.
inline QString DbfTableDatesProblem(const QString &path, int records)
{
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf)
        return QStringLiteral("the table %1 cannot be opened again").arg(path);
    QString problem;
    const char type = DBFGetNativeFieldType(dbf, DbfDateField);
    if (DBFGetRecordCount(dbf) != records)
        problem = QStringLiteral("%1 records read back, %2 written").arg(DBFGetRecordCount(dbf)).arg(records);
    else if (type != 'D')
        problem = QStringLiteral("the date field is of type %1, not D").arg(QLatin1Char(type));
    for (int i = 0; i < records && problem.isEmpty(); ++i) {
        const QByteArray held(DBFReadStringAttribute(dbf, i, DbfDateField));
        if (held != DbfRecordDate(i))
            problem = QStringLiteral("record %1 holds the date \"%2\" instead of %3")
                          .arg(i)
                          .arg(QString::fromLatin1(held), QString::fromLatin1(DbfRecordDate(i)));
    }
    DBFClose(dbf);
    return problem;
}

// Writes the table and reads it back: a table that cannot be written, or that does not read back
// as written, stops the benchmark with the reason, so that no run times another table.
inline void WriteCheckedDbfTable(const char *benchmark, const QString &path, int records, bool memos = false)
{
    QString problem;
    if (!WriteDbfTable(path, records, memos))
        problem = QStringLiteral("the table %1 could not be written").arg(path);
    else
        problem = DbfTableDatesProblem(path, records);
    if (problem.isEmpty())
        return;
    std::fprintf(stderr, "%s: the dBase table: %s\n", benchmark, qPrintable(problem));
    std::exit(1);
}

} // namespace orv::bench
