// The import of a sound table as a user's action makes it (OpenDatabase, then every value of
// every record as the generators write it), through the reader program as the program reads
// files, beside the same backends called in this process as the editor used to call them.
// A large dBase table shows the cost per record, the small Access fixture the cost of starting
// the reader.

#include "database/Backends.h"
#include "database/DataSource.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <shapefil.h>

namespace {

using orv::Database;

constexpr int DbfRecords = 20000;

// A dBase table of 20 000 records of five fields, written once.
struct DbfTable
{
    QTemporaryDir dir;
    QString folder = dir.path();

    DbfTable()
    {
        DBFHandle dbf = DBFCreateEx(QFile::encodeName(dir.filePath(QStringLiteral("duza.dbf"))).constData(), "LDID/200");
        DBFAddField(dbf, "NAZWISKO", FTString, 30, 0);
        DBFAddField(dbf, "MIASTO", FTString, 20, 0);
        DBFAddField(dbf, "KWOTA", FTDouble, 12, 2);
        DBFAddNativeFieldType(dbf, "DATA", 'D', 8, 0);
        DBFAddField(dbf, "UWAGI", FTString, 60, 0);
        for (int i = 0; i < DbfRecords; ++i) {
            DBFWriteStringAttribute(dbf, i, 0, QByteArray("Kowalski " + QByteArray::number(i)).constData());
            DBFWriteStringAttribute(dbf, i, 1, "Lodz");
            DBFWriteDoubleAttribute(dbf, i, 2, i * 1.25);
            DBFWriteStringAttribute(dbf, i, 3, "20240229");
            DBFWriteStringAttribute(dbf, i, 4, "Uwagi do rekordu, ktore zajmuja troche miejsca w tabeli");
        }
        DBFClose(dbf);
    }
};

QString AccessFixture()
{
    return QStringLiteral(ORV_FIXTURES_DIR "/DateTestDatabase.mdb");
}

using Opener = std::unique_ptr<Database> (*)(const QString &, const QString &);

// Every value of every record as text, as the generators read them; the number of characters.
qsizetype ImportTable(Opener open, const QString &name, const QString &connect, const QString &table)
{
    const std::unique_ptr<Database> database = open(name, connect);
    const std::unique_ptr<orv::Recordset> records = database->OpenRecordset(table);
    const QStringList fields = records->FieldNames();
    QString text;
    for (; !records->AtEnd(); records->MoveNext()) {
        for (const QString &field : fields)
            text += orv::FieldValueText(records->Value(field));
        text += QStringLiteral("\r\n");
    }
    return text.size();
}

void ImportDbf(benchmark::State &state, Opener open)
{
    static DbfTable table;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportTable(open, table.folder, QStringLiteral("DBase IV;"), QStringLiteral("duza.dbf")));
    state.SetItemsProcessed(state.iterations() * DbfRecords);
}

void ImportAccess(benchmark::State &state, Opener open)
{
    if (!QFileInfo::exists(AccessFixture())) {
        state.SkipWithError("no DateTestDatabase.mdb in shared/fixtures");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportTable(open, AccessFixture(), QStringLiteral("Access;"), QStringLiteral("DateTest")));
}

void BM_DbfTableThroughReader(benchmark::State &state) { ImportDbf(state, orv::OpenDatabase); }
void BM_DbfTableInProcess(benchmark::State &state) { ImportDbf(state, orv::OpenDatabaseInProcess); }
void BM_AccessTableThroughReader(benchmark::State &state) { ImportAccess(state, orv::OpenDatabase); }
void BM_AccessTableInProcess(benchmark::State &state) { ImportAccess(state, orv::OpenDatabaseInProcess); }

BENCHMARK(BM_DbfTableThroughReader)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DbfTableInProcess)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AccessTableThroughReader)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AccessTableInProcess)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
