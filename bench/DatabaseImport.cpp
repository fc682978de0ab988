// The import of a table as a user's action makes it (OpenDatabase, then every value of every
// record as the generators write it), through the reader program as the program reads files,
// timed by the clock: the reader's work is done in another process, which the CPU time of this
// one does not see.
//
// A dBase table of 20 000 records with real dates shows the cost per record: read by the
// backends in this process, through a reader started ahead (as the import dialog starts one
// while the user chooses the file; the benchmark waits half a second outside the timing), and
// through a reader started for the opening. An Access table is imported whole, the reader's
// start included, beside mdb-export (mdbtools) exporting the same table in a process of its
// own; the two run in turn, in alternating order, and the benchmark reports both and their ratio.
//
// The Access file is given by ORV_BENCH_ACCESS_FILE and its table by ORV_BENCH_ACCESS_TABLE;
// an input that is missing stops the benchmark with its name and a non-zero exit.

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "support/DbfTables.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

using orv::Database;

constexpr int DbfRecords = 20000;

[[noreturn]] void MissingInput(const char *what)
{
    std::fprintf(stderr, "bench_DatabaseImport: %s\n", what);
    std::exit(2);
}

// A dBase table of 20 000 records of five fields, a date among them, written once.
struct DbfTable
{
    QTemporaryDir dir;
    QString folder = dir.path();

    DbfTable()
    {
        if (!orv::bench::WriteDbfTable(dir.filePath(QStringLiteral("duza.dbf")), DbfRecords))
            MissingInput("the dBase table could not be written in the temporary folder");
    }
};

// The Access file and table of the environment.
struct AccessInput
{
    QString file = qEnvironmentVariable("ORV_BENCH_ACCESS_FILE");
    QString table = qEnvironmentVariable("ORV_BENCH_ACCESS_TABLE");

    AccessInput()
    {
        if (file.isEmpty() || table.isEmpty())
            MissingInput("no Access table: set ORV_BENCH_ACCESS_FILE and ORV_BENCH_ACCESS_TABLE");
        if (!QFileInfo(file).isFile())
            MissingInput("the Access file of ORV_BENCH_ACCESS_FILE is missing");
    }
};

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

void ImportDbf(benchmark::State &state, Reader reader)
{
    static DbfTable table;
    const Opener open = reader == Reader::InProcess ? orv::OpenDatabaseInProcess : orv::OpenDatabase;
    for (auto _ : state) {
        std::unique_ptr<orv::DatabaseReaders> readers;
        if (reader == Reader::Ahead) {
            state.PauseTiming();
            readers = std::make_unique<orv::DatabaseReaders>();
            QThread::msleep(500);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ImportTable(open, table.folder, QStringLiteral("DBase IV;"), QStringLiteral("duza.dbf")));
        state.PauseTiming();
        readers.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * DbfRecords);
}

void BM_DbfTableInProcess(benchmark::State &state) { ImportDbf(state, Reader::InProcess); }
void BM_DbfTableThroughReaderAhead(benchmark::State &state) { ImportDbf(state, Reader::Ahead); }
void BM_DbfTableThroughReaderCold(benchmark::State &state) { ImportDbf(state, Reader::Cold); }

// mdb-export's whole process on the table, its output read as it comes; the bytes of it.
qint64 ExportWithMdbExport(const QString &program, const AccessInput &input)
{
    QProcess process;
    process.start(program, {input.file, input.table});
    qint64 bytes = 0;
    while (process.waitForReadyRead(-1))
        bytes += process.readAllStandardOutput().size();
    process.waitForFinished(-1);
    bytes += process.readAllStandardOutput().size();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        MissingInput("mdb-export failed on the Access table");
    return bytes;
}

// The whole import of the Access table, a reader started for it, beside mdb-export; the two in
// turn, which first alternating from one iteration to the next.
void BM_AccessTableBesideMdbExport(benchmark::State &state)
{
    static const AccessInput input;
    const QString mdbExport = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (mdbExport.isEmpty())
        MissingInput("no mdb-export (Debian package mdbtools)");
    double oursSeconds = 0;
    double theirsSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        double ours = 0;
        double theirs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            clock.start();
            if ((turn == 0) == oursFirst) {
                benchmark::DoNotOptimize(ImportTable(orv::OpenDatabase, input.file, QStringLiteral("Access;"), input.table));
                ours = clock.nsecsElapsed() / 1e9;
            } else {
                benchmark::DoNotOptimize(ExportWithMdbExport(mdbExport, input));
                theirs = clock.nsecsElapsed() / 1e9;
            }
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(ours);
        oursSeconds += ours;
        theirsSeconds += theirs;
    }
    state.counters["mdb_export_ms"] = benchmark::Counter(theirsSeconds * 1000 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0);
}

BENCHMARK(BM_DbfTableInProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DbfTableThroughReaderAhead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DbfTableThroughReaderCold)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_AccessTableBesideMdbExport)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

} // namespace
