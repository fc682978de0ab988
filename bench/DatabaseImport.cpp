// The import of a sound table as a user's action makes it (OpenDatabase, then every value of
// every record as the generators write it), through the reader program as the program reads
// files, beside the same backends called in this process as the editor used to call them.
// A large dBase table shows the cost per record, the small Access fixture the cost of starting
// the reader. "Ahead" is the import as the dialog makes it: the reader was started while the
// user chose the file and the fields (the benchmark waits half a second outside the timing);
// "Cold" starts the reader for the opening itself, as the first opening without the dialog does.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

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

enum class Reader
{
    InProcess,
    Ahead,
    Cold,
};

// Before each import, outside the timing: the readers started and given time to be ready, or
// none waiting.
void PrepareReader(benchmark::State &state, Reader reader)
{
    if (reader == Reader::InProcess)
        return;
    state.PauseTiming();
    orv::SetDatabaseReaderSettings({});
    if (reader == Reader::Ahead) {
        QThread::msleep(500);
    }
    state.ResumeTiming();
}

Opener OpenerOf(Reader reader)
{
    return reader == Reader::InProcess ? orv::OpenDatabaseInProcess : orv::OpenDatabase;
}

void ImportDbf(benchmark::State &state, Reader reader)
{
    static DbfTable table;
    for (auto _ : state) {
        PrepareReader(state, reader);
        benchmark::DoNotOptimize(
            ImportTable(OpenerOf(reader), table.folder, QStringLiteral("DBase IV;"), QStringLiteral("duza.dbf")));
    }
    state.SetItemsProcessed(state.iterations() * DbfRecords);
}

void ImportAccess(benchmark::State &state, Reader reader)
{
    if (!QFileInfo::exists(AccessFixture())) {
        state.SkipWithError("no DateTestDatabase.mdb in shared/fixtures");
        return;
    }
    for (auto _ : state) {
        PrepareReader(state, reader);
        benchmark::DoNotOptimize(
            ImportTable(OpenerOf(reader), AccessFixture(), QStringLiteral("Access;"), QStringLiteral("DateTest")));
    }
}

void BM_DbfTableInProcess(benchmark::State &state) { ImportDbf(state, Reader::InProcess); }
void BM_DbfTableThroughReaderAhead(benchmark::State &state) { ImportDbf(state, Reader::Ahead); }
void BM_AccessTableInProcess(benchmark::State &state) { ImportAccess(state, Reader::InProcess); }
void BM_AccessTableThroughReaderAhead(benchmark::State &state) { ImportAccess(state, Reader::Ahead); }
void BM_AccessTableThroughReaderCold(benchmark::State &state) { ImportAccess(state, Reader::Cold); }

BENCHMARK(BM_DbfTableInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DbfTableThroughReaderAhead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AccessTableInProcess)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_AccessTableThroughReaderAhead)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AccessTableThroughReaderCold)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
