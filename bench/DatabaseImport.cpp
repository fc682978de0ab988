// The import of a table as a user's action makes it (OpenDatabase, then every value of every
// record as the generators write it), through the reader program as the program reads files,
// timed by the clock: the reader's work is done in another process, which the CPU time of this
// one does not see.
//
// A dBase table of 20 000 records with real dates shows the cost per record: read by the
// backends in this process, through a reader started ahead (as the import dialog starts one
// while the user chooses the file; the benchmark waits half a second outside the timing), and
// through a reader started for the opening.
//
// An Access table is imported whole beside mdb-export (mdbtools) exporting the same table in a
// process of its own (`mdb-export <file> <table>`, its output to /dev/null): once with a reader
// started for the opening, its start included, as the first opening without the dialog makes
// it, and once with a reader started ahead, as in the dialog. The two sides run in turn, in
// alternating order; the benchmark prints both medians and their ratio against the goal (ours
// no slower). The table is an address book of 3 000 records written by the tests' Access writer
// at the start, in an Access 97 and an Access 2000 file; ORV_BENCH_ACCESS_FILE and
// ORV_BENCH_ACCESS_TABLE name a real file's table to take their place. A missing mdb-export
// stops the benchmark with its name and a non-zero exit.
//
// A workbook is imported beside Debian's xlrd (python3-xlrd) reading the same sheet in a process
// of its own (the interpreter's start included, every cell's value taken), likewise with the
// reader started for the opening and ahead: a 27 MB Excel 97 workbook of three sheets of 32 000
// rows of ten fields (texts with Polish letters, numbers, dates, times, date-times), written by
// xlwt at the start, its first sheet imported. ORV_BENCH_WORKBOOK and ORV_BENCH_SHEET name a real
// workbook's sheet to take its place. The goal: ours no slower. Last, the opening as the import
// dialog makes it (the sheets listed, then the first one's fields) is timed alone.
//
//   bench_DatabaseImport [benchmark flags]           the dBase table, then the Access table
//   bench_DatabaseImport --beside-mdb-export [n]     the Access table alone, n turns (21 unless given)
//   bench_DatabaseImport --beside-xlrd [n]           the workbook alone, n turns (21 unless given)

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "support/DbfTables.h"
#include "support/PeerRuns.h"

#include "AccessWriter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using orv::Database;

constexpr int DbfRecords = 20000;
constexpr int AccessRecords = 3000;
constexpr int DefaultTurns = 21;
// Ours over mdb-export's time: the import is no slower than the export of the same table.
constexpr double AccessGoal = 1.0;
// Ours over xlrd's time.
constexpr double WorkbookGoal = 1.0;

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
        orv::bench::WriteCheckedDbfTable("bench_DatabaseImport", dir.filePath(QStringLiteral("duza.dbf")), DbfRecords);
    }
};

// One record of the address book: names, street and town with Polish letters, a number, an
// amount, dates, a remark (none in every fourth record, a long one that leaves the record in
// every ninth) and a yes/no, each following from the record's number.
QVariantList AddressRecord(int number)
{
    static const QStringList surnames{
        QStringLiteral("Łukaszewicz"), QStringLiteral("Wiśniewska"), QStringLiteral("Żółkiewski"),
        QStringLiteral("Grzegorczyk"), QStringLiteral("Kędzierska"), QStringLiteral("Dąbrowski"),
        QStringLiteral("Szczęsna"),    QStringLiteral("Ślusarczyk"), QStringLiteral("Gołębiowska"),
        QStringLiteral("Nowak"),       QStringLiteral("Chmielewski"), QStringLiteral("Jóźwiak")};
    static const QStringList names{QStringLiteral("Bożena"), QStringLiteral("Jędrzej"), QStringLiteral("Łucja"),
                                   QStringLiteral("Małgorzata"), QStringLiteral("Paweł"), QStringLiteral("Zdzisław"),
                                   QStringLiteral("Józef"), QStringLiteral("Urszula")};
    static const QStringList streets{QStringLiteral("Świętokrzyska"), QStringLiteral("Żeromskiego"),
                                     QStringLiteral("Piękna"), QStringLiteral("Łąkowa"), QStringLiteral("Zielna"),
                                     QStringLiteral("Mickiewicza"), QStringLiteral("Słoneczna")};
    static const QStringList towns{QStringLiteral("Łódź"),     QStringLiteral("Gdańsk"),   QStringLiteral("Kraków"),
                                   QStringLiteral("Poznań"),   QStringLiteral("Wrocław"),  QStringLiteral("Białystok"),
                                   QStringLiteral("Zielona Góra"), QStringLiteral("Bielsko-Biała"),
                                   QStringLiteral("Częstochowa")};
    QVariant remark;
    if (number % 9 == 0)
        remark = QStringLiteral("Klient od %1 roku. ").arg(1990 + number % 30)
                 + QStringLiteral("Prosi o kontakt wyłącznie listowny; przesyłki zostawiać u sąsiadów "
                                  "pod numerem obok. Zniżka stała, rozliczenie kwartalne, faktury "
                                  "zbiorcze na koniec każdego kwartału. Uwaga: zmiana adresu zgłoszona "
                                  "telefonicznie, do potwierdzenia na piśmie przy następnej wizycie.");
    else if (number % 4 != 0)
        remark = QStringLiteral("Zamówienie nr %1, zapłacono przelewem.").arg(number * 7);
    const QDate born = QDate(1940, 1, 1).addDays(number * 37 % 23000);
    const QDateTime added(QDate(2015, 3, 1).addDays(number % 3000), QTime(8 + number % 10, number % 60, number % 47));
    return {
        number,
        surnames.at(number % surnames.size()) + QStringLiteral("-%1").arg(number),
        names.at(number % names.size()),
        QStringLiteral("ul. %1 %2/%3").arg(streets.at(number % streets.size())).arg(number % 150 + 1).arg(number % 40 + 1),
        QStringLiteral("%1-%2").arg(10 + number % 89, 2, 10, QLatin1Char('0')).arg(number % 1000, 3, 10, QLatin1Char('0')),
        towns.at(number % towns.size()),
        QStringLiteral("+48 %1").arg(500000000 + number * 7919 % 400000000),
        (qint64(number) * 104729 % 5000000) / 100.0 - 10000.0,
        born,
        added,
        remark,
        number % 3 != 0,
    };
}

orvtest::AccessTable AddressBook()
{
    using T = orvtest::AccessType;
    orvtest::AccessTable table{QStringLiteral("Adresy"),
                               {{QStringLiteral("Nr"), T::Long},
                                {QStringLiteral("Nazwisko"), T::Text, 50},
                                {QStringLiteral("Imię"), T::Text, 30},
                                {QStringLiteral("Ulica"), T::Text, 60},
                                {QStringLiteral("Kod"), T::Text, 6},
                                {QStringLiteral("Miejscowość"), T::Text, 40},
                                {QStringLiteral("Telefon"), T::Text, 20},
                                {QStringLiteral("Saldo"), T::Currency},
                                {QStringLiteral("Urodzony"), T::DateTime},
                                {QStringLiteral("Dopisany"), T::DateTime},
                                {QStringLiteral("Uwagi"), T::Memo},
                                {QStringLiteral("Aktywny"), T::YesNo}},
                               {}};
    for (int number = 1; number <= AccessRecords; ++number)
        table.rows.append(AddressRecord(number));
    return table;
}

// An Access table to import: the file, the table, and what the report calls it.
struct AccessInput
{
    QString label;
    QString file;
    QString table;
};

// The real file of the environment, when it names one; else the address book, written in both
// versions into a temporary folder that lasts as long as the benchmark.
std::vector<AccessInput> AccessInputs()
{
    const QString file = qEnvironmentVariable("ORV_BENCH_ACCESS_FILE");
    const QString table = qEnvironmentVariable("ORV_BENCH_ACCESS_TABLE");
    if (!file.isEmpty() || !table.isEmpty()) {
        if (file.isEmpty() || table.isEmpty())
            MissingInput("ORV_BENCH_ACCESS_FILE and ORV_BENCH_ACCESS_TABLE name a file's table together");
        if (!QFileInfo(file).isFile())
            MissingInput("the Access file of ORV_BENCH_ACCESS_FILE is missing");
        return {{QFileInfo(file).fileName(), file, table}};
    }
    static QTemporaryDir folder;
    const orvtest::AccessTable book = AddressBook();
    std::vector<AccessInput> inputs;
    for (const auto &[version, label, name] :
         {std::tuple{orvtest::JetVersion::Jet3, "Access 97", "adresy97.mdb"},
          std::tuple{orvtest::JetVersion::Jet4, "Access 2000", "adresy2000.mdb"}}) {
        const QString path = folder.filePath(QLatin1String(name));
        const orvtest::AccessFileLayout written = orvtest::WriteAccessDatabase(path, version, {book});
        if (!written.ok())
            MissingInput(qPrintable(QStringLiteral("the Access table could not be written: ") + written.error));
        inputs.push_back({QLatin1String(label), path, book.name});
    }
    return inputs;
}

using Opener = std::unique_ptr<Database> (*)(const QString &, const QString &);

// Every value of every record as text, as the generators read them; the number of records.
int ImportTable(Opener open, const QString &name, const QString &connect, const QString &table)
{
    const std::unique_ptr<Database> database = open(name, connect);
    const std::unique_ptr<orv::Recordset> records = database->OpenRecordset(table);
    const QStringList fields = records->FieldNames();
    QString text;
    int count = 0;
    for (; !records->AtEnd(); records->MoveNext()) {
        for (const QString &field : fields)
            text += orv::FieldValueText(records->Value(field));
        text += QStringLiteral("\r\n");
        ++count;
    }
    benchmark::DoNotOptimize(text.size());
    return count;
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

BENCHMARK(BM_DbfTableInProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DbfTableThroughReaderAhead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DbfTableThroughReaderCold)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One import of `input` through the reader program, started ahead (outside the timing) or for
// the opening, its time added to `times`: "" when it counted, else why it failed.
QString TimedImport(Reader reader, const AccessInput &input, const QString &connect, int &records, std::vector<double> &times)
{
    std::unique_ptr<orv::DatabaseReaders> readers;
    if (reader == Reader::Ahead) {
        readers = std::make_unique<orv::DatabaseReaders>();
        QThread::msleep(500);
    }
    QElapsedTimer clock;
    clock.start();
    try {
        records = ImportTable(orv::OpenDatabase, input.file, connect, input.table);
    } catch (const orv::OrvError &failure) {
        return QStringLiteral("the import failed: ") + failure.message();
    }
    times.push_back(clock.nsecsElapsed() / 1e9);
    return {};
}

// One run of the peer `program`, its output to /dev/null, its time added to `times`: "" when it
// counted, else why it failed.
QString TimedPeer(const QString &program, const QStringList &arguments, const QString &name, std::vector<double> &times)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QString failure;
    const double seconds = orv::bench::TimedPeerRun(process, program, arguments, name, failure);
    if (seconds < 0)
        return failure;
    times.push_back(seconds);
    return {};
}

// The report of the imports of `input` (a "table" or a "sheet") beside the peer's runs.
int ReportImport(const AccessInput &input, const char *what, Reader reader, int records, const char *peerName,
                 const std::vector<double> &ours, const std::vector<double> &peer, double goal)
{
    std::printf("\n%s, %s %s, %s:\n", qPrintable(input.label), what, qPrintable(input.table),
                reader == Reader::Cold ? "a reader started for the opening (its start included)"
                                       : "a reader started ahead, as the dialog starts one");
    return orv::bench::ReportBesidePeer("records", records, peerName, ours, peer, goal);
}

// The import of `input` beside mdb-export, `turns` turns, with the reader started for the
// opening or ahead of it; 0 when the goal is met, 2 when missed, 1 when a side failed.
int AccessBesideMdbExport(const QString &mdbExport, const AccessInput &input, Reader reader, int turns)
{
    std::vector<double> ours;
    std::vector<double> peer;
    int records = 0;
    const QString error = orv::bench::RunInTurn(
        turns,
        [&] { return TimedImport(reader, input, QStringLiteral("Access;"), records, ours); },
        [&] { return TimedPeer(mdbExport, {input.file, input.table}, QStringLiteral("mdb-export"), peer); });
    if (!error.isEmpty())
        return orv::bench::Fail(error);
    return ReportImport(input, "table", reader, records, "mdb-export", ours, peer, AccessGoal);
}

int AccessBesideMdbExport(int turns)
{
    const QString mdbExport = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (mdbExport.isEmpty())
        return orv::bench::Fail(QStringLiteral("no mdb-export (Debian package mdbtools)"));
    QProcess version;
    version.start(mdbExport, {QStringLiteral("--version")});
    version.waitForFinished();
    std::printf("The Access import beside %s, %d turns, by the clock\n",
                qPrintable(QString::fromLocal8Bit(version.readAllStandardOutput()).trimmed()), turns);
    int result = 0;
    for (const AccessInput &input : AccessInputs()) {
        for (const Reader reader : {Reader::Cold, Reader::Ahead})
            result = std::max(result, AccessBesideMdbExport(mdbExport, input, reader, turns));
    }
    return result;
}

// The workbook to import: a real one of the environment, else the one written by xlwt into a
// temporary folder that lasts as long as the benchmark.
AccessInput WorkbookInput()
{
    const QString file = qEnvironmentVariable("ORV_BENCH_WORKBOOK");
    const QString sheet = qEnvironmentVariable("ORV_BENCH_SHEET");
    if (!file.isEmpty() || !sheet.isEmpty()) {
        if (file.isEmpty() || sheet.isEmpty())
            MissingInput("ORV_BENCH_WORKBOOK and ORV_BENCH_SHEET name a workbook's sheet together");
        return {QFileInfo(file).fileName(), file, sheet};
    }
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("duzy.xls"));
    QProcess writer;
    writer.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import datetime, sys, xlwt\n"
                                 "styles = [xlwt.easyxf(num_format_str=f) for f in ('YYYY-MM-DD', 'hh:mm', 'YYYY-MM-DD hh:mm:ss')]\n"
                                 "towns = ['Łódź', 'Gdańsk', 'Kraków', 'Poznań', 'Wrocław', 'Białystok', 'Częstochowa']\n"
                                 "book = xlwt.Workbook(encoding='utf-8')\n"
                                 "for s in range(3):\n"
                                 "    sheet = book.add_sheet('Arkusz %d' % (s + 1))\n"
                                 "    for c, h in enumerate(['Nr', 'Nazwisko', 'Miasto', 'Kwota', 'Ilość', 'Data', 'Godzina', 'Chwila', 'Uwagi', 'Kod']):\n"
                                 "        sheet.write(0, c, h)\n"
                                 "    for r in range(1, 32000):\n"
                                 "        n = s * 32000 + r\n"
                                 "        sheet.write(r, 0, n)\n"
                                 "        sheet.write(r, 1, 'Żółkiewski-%d' % n)\n"
                                 "        sheet.write(r, 2, towns[n % len(towns)])\n"
                                 "        sheet.write(r, 3, (n * 104729 % 5000000) / 100.0)\n"
                                 "        sheet.write(r, 4, n % 97)\n"
                                 "        sheet.write(r, 5, datetime.date(1990, 1, 1) + datetime.timedelta(n % 9000), styles[0])\n"
                                 "        sheet.write(r, 6, datetime.time(n % 24, n % 60), styles[1])\n"
                                 "        sheet.write(r, 7, datetime.datetime(2015, 3, 1, n % 24, n % 60, n % 47), styles[2])\n"
                                 "        sheet.write(r, 8, 'Zamówienie nr %d, zapłacono przelewem.' % (n * 7))\n"
                                 "        sheet.write(r, 9, '%02d-%03d' % (10 + n % 89, n % 1000))\n"
                                 "book.save(sys.argv[1])\n"),
                  path});
    if (!writer.waitForFinished(600000) || writer.exitCode() != 0)
        MissingInput("the workbook could not be written (python3-xlwt)");
    return {QStringLiteral("27 MB workbook"), path, QStringLiteral("Arkusz 1")};
}

// The sheet imported beside xlrd reading it, `turns` turns; 0 when the goal is met.
int WorkbookBesideXlrd(const AccessInput &input, Reader reader, int turns)
{
    std::vector<double> ours;
    std::vector<double> peer;
    int records = 0;
    const QString error = orv::bench::RunInTurn(
        turns,
        [&] { return TimedImport(reader, input, QStringLiteral("Excel 5.0;"), records, ours); },
        [&] {
            return TimedPeer(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import os, sys, xlrd\n"
                                             "book = xlrd.open_workbook(sys.argv[1], logfile=open(os.devnull, 'w'))\n"
                                             "sheet = book.sheet_by_name(sys.argv[2])\n"
                                             "values = [sheet.row_values(r) for r in range(sheet.nrows)]\n"),
                              input.file, input.table},
                             QStringLiteral("xlrd"), peer);
        });
    if (!error.isEmpty())
        return orv::bench::Fail(error);
    return ReportImport(input, "sheet", reader, records, "xlrd", ours, peer, WorkbookGoal);
}

int WorkbookBesideXlrd(int turns)
{
    const AccessInput input = WorkbookInput();
    std::printf("The workbook import beside xlrd, %d turns, by the clock\n", turns);
    int result = 0;
    for (const Reader reader : {Reader::Cold, Reader::Ahead})
        result = std::max(result, WorkbookBesideXlrd(input, reader, turns));
    // The opening as the import dialog makes it, each time with the readers it keeps, one started
    // ahead: the list of sheets, then the fields of the first.
    std::vector<double> openings;
    for (int turn = 0; turn < turns; ++turn) {
        std::unique_ptr<orv::DatabaseReaders> readers = std::make_unique<orv::DatabaseReaders>();
        QThread::msleep(500);
        QElapsedTimer clock;
        clock.start();
        try {
            const QStringList sheets = orv::OpenDatabase(input.file, QStringLiteral("Excel 5.0;"))->TableNames();
            benchmark::DoNotOptimize(
                orv::OpenDatabase(input.file, QStringLiteral("Excel 5.0;"))->OpenRecordset(sheets.value(0))->FieldNames());
        } catch (const orv::OrvError &failure) {
            return orv::bench::Fail(QStringLiteral("the opening failed: ") + failure.message());
        }
        openings.push_back(clock.nsecsElapsed() / 1e9);
    }
    std::printf("\nthe opening as the dialog makes it (sheets, then fields): median %.3f s of %d\n",
                orv::bench::Median(openings), turns);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // The import waits for the reader in the program's event loop, as it does in the editor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The backends read in this process are the modules the build made for its reader.
    orv::SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--beside-mdb-export")) {
        const int turns = arguments.size() > 2 ? arguments[2].toInt() : DefaultTurns;
        if (turns <= 0)
            return orv::bench::Fail(QStringLiteral("usage: bench_DatabaseImport --beside-mdb-export [turns]"));
        return AccessBesideMdbExport(turns);
    }
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--beside-xlrd")) {
        const int turns = arguments.size() > 2 ? arguments[2].toInt() : DefaultTurns;
        if (turns <= 0)
            return orv::bench::Fail(QStringLiteral("usage: bench_DatabaseImport --beside-xlrd [turns]"));
        return WorkbookBesideXlrd(turns);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    return AccessBesideMdbExport(DefaultTurns);
}
