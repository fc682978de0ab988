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
// Workbooks whose stream is a giant run of odd records (100 MB of 1-byte records of a kind no
// version defines, or of 8 224-byte records full of the heads of cell records), written by xlwt
// at the start, are opened as the dialog opens them, each time by a process of its own: the time
// to the refusal or the last record, and the reader's peak memory against the file's size.
// ORV_BENCH_ODD_WORKBOOK names another workbook to open so instead.
//
// The reading in this process alone, once, is what tools/count-reader-instructions counts with
// callgrind; the workbooks it counts are written by --write-workbooks.
//
//   bench_DatabaseImport [benchmark flags]           the dBase table, then the Access table
//   bench_DatabaseImport --beside-mdb-export [n]     the Access table alone, n turns (21 unless given)
//   bench_DatabaseImport --beside-xlrd [n]           the workbook alone, n turns (21 unless given)
//   bench_DatabaseImport --odd-streams [mb [n]]      the workbooks of odd records, mb megabytes of
//                                                    them (100 unless given), n turns (3 unless given)
//   bench_DatabaseImport --count-once [workbook...]  each workbook read in this process, once
//   bench_DatabaseImport --write-workbooks <folder>  the 27 MB workbook (duzy.xls) and one of 60 000
//                                                    formulas (formuly.xls) written into the folder

#include "database/DataSource.h"
#include "database/reader/Backends.h"

#include "support/DbfTables.h"
#include "support/PeerRuns.h"
#include "support/RunBenchmarks.h"

#include "AccessWriter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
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

// A dBase table of 20 000 records of five fields, a date among them, written once; `memos`:
// without a code-page mark, a memo in every record.
struct DbfTable
{
    QTemporaryDir dir;
    QString folder = dir.path();

    explicit DbfTable(bool memos = false)
    {
        orv::bench::WriteCheckedDbfTable("bench_DatabaseImport", dir.filePath(QStringLiteral("duza.dbf")), DbfRecords,
                                         memos);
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

// Every value of every record of `records` as text, as the generators read them; the number of
// records.
int ReadRecords(orv::Recordset &records)
{
    const QStringList fields = records.FieldNames();
    QString text;
    int count = 0;
    for (; !records.AtEnd(); records.MoveNext()) {
        for (const QString &field : fields)
            text += orv::FieldValueText(records.Value(field));
        text += QStringLiteral("\r\n");
        ++count;
    }
    benchmark::DoNotOptimize(text.size());
    return count;
}

// Every value of every record of `records` taken as the reader gives it, without the text the
// generators make of it; the number of records.
int TakeRecords(orv::Recordset &records)
{
    const QStringList fields = records.FieldNames();
    int count = 0;
    for (; !records.AtEnd(); records.MoveNext()) {
        for (const QString &field : fields) {
            orv::FieldValue value = records.Value(field);
            benchmark::DoNotOptimize(value);
        }
        ++count;
    }
    return count;
}

// Every value of every record of `table` as text; the number of records.
int ImportTable(Opener open, const QString &name, const QString &connect, const QString &table)
{
    const std::unique_ptr<Database> database = open(name, connect);
    return ReadRecords(*database->OpenRecordset(table));
}

// What an opening of a workbook found: its sheets, and the fields and records of the first.
struct FirstSheet
{
    qsizetype sheets = 0;
    qsizetype fields = 0;
    int records = 0;
};

// A workbook opened as the import dialog opens the file the user chose: its sheets listed, then
// the first one's fields read, and last every value of its records by `read`. The dialog lists
// the sheets with one opening and reads the fields with another, which the reader it keeps
// answers without reading the file again (`openAgain`); a workbook read in this process is
// opened once.
FirstSheet ReadFirstSheet(Opener open, const QString &file, bool openAgain, int (*read)(orv::Recordset &))
{
    const QString connect = QStringLiteral("Excel 5.0;");
    std::unique_ptr<Database> database = open(file, connect);
    FirstSheet found;
    const QStringList sheets = database->TableNames();
    found.sheets = sheets.size();
    if (sheets.isEmpty())
        return found;
    if (openAgain) {
        database.reset();
        database = open(file, connect);
    }
    const std::unique_ptr<orv::Recordset> records = database->OpenRecordset(sheets.first());
    found.fields = records->FieldNames().size();
    found.records = read(*records);
    return found;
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

// The import of a table without a code-page mark, with memos, as the import dialog and the
// generators make it: one opening of the table for its field list, another for its records.
void ImportUnmarkedDbf(benchmark::State &state, Reader reader)
{
    static DbfTable table(true);
    const Opener open = reader == Reader::InProcess ? orv::OpenDatabaseInProcess : orv::OpenDatabase;
    const QString connect = QStringLiteral("DBase III;");
    const QString name = QStringLiteral("duza.dbf");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<orv::DatabaseReaders> readers;
        if (reader == Reader::Ahead) {
            readers = std::make_unique<orv::DatabaseReaders>();
            QThread::msleep(500);
        }
        state.ResumeTiming();
        qsizetype fields = open(table.folder, connect)->OpenRecordset(name)->FieldNames().size();
        benchmark::DoNotOptimize(fields);
        benchmark::DoNotOptimize(ImportTable(open, table.folder, connect, name));
        state.PauseTiming();
        readers.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * DbfRecords);
}

void BM_DbfUnmarkedTableInProcess(benchmark::State &state) { ImportUnmarkedDbf(state, Reader::InProcess); }
void BM_DbfUnmarkedTableThroughReaderAhead(benchmark::State &state) { ImportUnmarkedDbf(state, Reader::Ahead); }

BENCHMARK(BM_DbfUnmarkedTableInProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DbfUnmarkedTableThroughReaderAhead)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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

// Runs a Python script of xlwt's with `arguments`; why it failed, or "" when it wrote its file.
QString RunXlwtScript(const QString &script, const QStringList &arguments)
{
    QProcess writer;
    writer.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!writer.waitForFinished(1200000) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0)
        return QString::fromLocal8Bit(writer.readAllStandardError()).trimmed();
    return {};
}

// The 27 MB workbook of xlwt at `path`: three sheets of 32 000 rows of ten fields (texts with
// Polish letters, numbers, dates, times and date-times).
void WriteBigWorkbook(const QString &path)
{
    const QString failure = RunXlwtScript(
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
        {path});
    if (!failure.isEmpty())
        MissingInput(qPrintable(QStringLiteral("the workbook could not be written (python3-xlwt): ") + failure));
}

// A workbook of 60 000 formulas at `path` (xlwt, 12.5 MB): three sheets of 20 000 rows of eight
// fields, a number, a text, three numbers, a date, a formula of those numbers (with no result
// kept, as xlwt writes it) and a longer text.
void WriteFormulaWorkbook(const QString &path)
{
    const QString failure = RunXlwtScript(
        QStringLiteral("import datetime, sys, xlwt\n"
                       "date = xlwt.easyxf(num_format_str='YYYY-MM-DD')\n"
                       "goods = ['Śruba M%d', 'Nakrętka M%d', 'Podkładka %d mm', 'Wkręt %d mm', 'Kołek %d mm',\n"
                       "         'Zawias nr %d']\n"
                       "book = xlwt.Workbook(encoding='utf-8')\n"
                       "for s in range(3):\n"
                       "    sheet = book.add_sheet('Arkusz %d' % (s + 1))\n"
                       "    for c, h in enumerate(['Nr', 'Towar', 'Cena', 'Ilość', 'Rabat', 'Data', 'Wartość', 'Uwagi']):\n"
                       "        sheet.write(0, c, h)\n"
                       "    for r in range(1, 20001):\n"
                       "        n = s * 20000 + r\n"
                       "        sheet.write(r, 0, n)\n"
                       "        sheet.write(r, 1, goods[n % len(goods)] % (n % 97 + 2))\n"
                       "        sheet.write(r, 2, (n * 7919 % 100000) / 100.0)\n"
                       "        sheet.write(r, 3, n % 250 + 1)\n"
                       "        sheet.write(r, 4, n % 30)\n"
                       "        sheet.write(r, 5, datetime.date(2020, 1, 1) + datetime.timedelta(n % 1500), date)\n"
                       "        sheet.write(r, 6, xlwt.Formula('ROUND(C%d*D%d*(1-E%d/100),2)' % (r + 1, r + 1, r + 1)))\n"
                       "        sheet.write(r, 7, 'Dostawa nr %d, zamówienie %d/%d, magazyn nr %d'\n"
                       "                    % (n, n % 12 + 1, 2020 + n % 5, n % 40 + 1))\n"
                       "book.save(sys.argv[1])\n"),
        {path});
    if (!failure.isEmpty())
        MissingInput(
            qPrintable(QStringLiteral("the workbook of formulas could not be written (python3-xlwt): ") + failure));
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
    WriteBigWorkbook(path);
    return {QStringLiteral("27 MB workbook"), path, QStringLiteral("Arkusz 1")};
}

// The workbooks whose reading is counted in instructions (tools/count-reader-instructions), written
// into `folder`: the 27 MB workbook (duzy.xls) and the workbook of formulas (formuly.xls).
int WriteCountedWorkbooks(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return orv::bench::Fail(QStringLiteral("no folder %1").arg(folder));
    using Writer = void (*)(const QString &);
    for (const auto &[name, write] : {std::pair<const char *, Writer>{"duzy.xls", WriteBigWorkbook},
                                      std::pair<const char *, Writer>{"formuly.xls", WriteFormulaWorkbook}}) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        write(path);
        std::printf("%s (%lld bytes)\n", qPrintable(path), QFileInfo(path).size());
    }
    return 0;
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

// Workbooks whose stream is a giant run of odd records, as a damaged or strangely written file
// may hold: a sound workbook of xlwt (its own records, then its sheet's start record), `bytes`
// bytes of such records, then the rest of its sheet, kept in a compound file as a user's .xls
// file is. The walk frames every one of the records; the opening is refused or read, in seconds
// and with the reader's memory under three times the file's size.
struct OddStream
{
    const char *kind;
    const char *label;
};

constexpr OddStream OddStreamKinds[] = {
    {"unknown", "1-byte records of a kind no version defines (0x0123)"},
    {"heads", "8 224-byte records of that kind, full of the heads of ROW, NUMBER and LABELSST records"},
};
constexpr qint64 OddStreamMegabytes = 100;
constexpr int OddStreamTurns = 3;
// The reader's peak memory over the file's size that is no more than the copy of the stream a
// reading needs beside the file and what it reads.
constexpr double OddStreamMemoryGoal = 3.0;

// `number` in groups of three digits, as the report writes large numbers: 20 000 000.
QString Grouped(qint64 number)
{
    QString text = QString::number(number);
    for (qsizetype at = text.size() - 3; at > (number < 0 ? 1 : 0); at -= 3)
        text.insert(at, u' ');
    return text;
}

// Writes the workbook of odd records of `kind` at `path`; the number of odd records, or -1.
qint64 WriteOddStream(const char *kind, qint64 bytes, const QString &path)
{
    QProcess writer;
    writer.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import struct, sys, xlwt, xlwt.CompoundDoc\n"
                      "kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]\n"
                      "book = xlwt.Workbook(encoding='utf-8')\n"
                      "sheet = book.add_sheet('Arkusz 1')\n"
                      "for c, h in enumerate(['Nr', 'Nazwa', 'Cena']):\n"
                      "    sheet.write(0, c, h)\n"
                      "for r, (name, price) in enumerate([('żółw', 12.5), ('kot', -3.0)], 1):\n"
                      "    sheet.write(r, 0, r)\n"
                      "    sheet.write(r, 1, name)\n"
                      "    sheet.write(r, 2, price)\n"
                      "sound = book.get_biff_data()\n"
                      "# Past the workbook's own records and the sheet's start record.\n"
                      "at, starts = 0, 0\n"
                      "while starts < 2:\n"
                      "    number, length = struct.unpack_from('<HH', sound, at)\n"
                      "    starts += number == 0x0809\n"
                      "    at += 4 + length\n"
                      "if kind == 'unknown':\n"
                      "    record = struct.pack('<HHB', 0x0123, 1, 0)\n"
                      "else:\n"
                      "    heads, row = b'', 0\n"
                      "    while len(heads) < 8224:\n"
                      "        heads += struct.pack('<10H', 0x0208, 16, row, 0, 3, 0x00FF, 0, 0, 0x0100, 0x000F)\n"
                      "        heads += struct.pack('<5Hd', 0x0203, 14, row, 0, 15, row * 1.5)\n"
                      "        heads += struct.pack('<5HI', 0x00FD, 10, row, 1, 15, row % 7)\n"
                      "        row += 1\n"
                      "    record = struct.pack('<HH', 0x0123, 8224) + heads[:8224]\n"
                      "count = size // len(record)\n"
                      "xlwt.CompoundDoc.XlsDoc().save(path, sound[:at] + record * count + sound[at:])\n"
                      "print(count)\n"),
                  QLatin1String(kind), QString::number(bytes), path});
    if (!writer.waitForFinished(600000) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", writer.readAllStandardError().constData());
        return -1;
    }
    return writer.readAllStandardOutput().trimmed().toLongLong();
}

// One opening of `file` as the dialog makes it, in this process of its own (started by
// OddStreams), so that the peak memory of its children is that of its readers alone: the time
// to the refusal or the last record, the readers' peak resident memory in kilobytes, and what
// came of it, on one line.
int OpenOddStreamOnce(const QString &file)
{
    auto readers = std::make_unique<orv::DatabaseReaders>();
    QThread::msleep(500);
    QString outcome;
    QElapsedTimer clock;
    clock.start();
    try {
        const FirstSheet read = ReadFirstSheet(orv::OpenDatabase, file, true, ReadRecords);
        outcome = QStringLiteral("read: %1 sheets, %2 fields and %3 records in the first")
                      .arg(read.sheets)
                      .arg(read.fields)
                      .arg(read.records);
    } catch (const orv::OrvError &failure) {
        outcome = QStringLiteral("refused: ") + failure.message();
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    // The readers end, and are waited for: their peak memory is the children's.
    readers.reset();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("%.3f %ld %s\n", seconds, usage.ru_maxrss, outcome.simplified().toUtf8().constData());
    return 0;
}

// Each workbook of odd records (or the one ORV_BENCH_ODD_WORKBOOK names) opened `turns` times,
// each time by a process of its own (--odd-stream-once).
int OddStreams(qint64 megabytes, int turns)
{
    struct Input
    {
        QString label;
        QString path;
    };
    std::vector<Input> inputs;
    QTemporaryDir folder;
    if (const QString file = qEnvironmentVariable("ORV_BENCH_ODD_WORKBOOK"); !file.isEmpty()) {
        if (!QFileInfo(file).isFile())
            MissingInput("the workbook of ORV_BENCH_ODD_WORKBOOK is missing");
        inputs.push_back({QFileInfo(file).fileName(), file});
    } else {
        for (const OddStream &stream : OddStreamKinds) {
            const QString path = folder.filePath(QLatin1String(stream.kind) + QStringLiteral(".xls"));
            const qint64 count = WriteOddStream(stream.kind, megabytes * 1000000, path);
            if (count < 0)
                MissingInput("the workbook of odd records could not be written (python3-xlwt)");
            inputs.push_back({QStringLiteral("%1, %2 of them in %3 MB")
                                  .arg(QLatin1String(stream.label), Grouped(count))
                                  .arg(megabytes),
                              path});
        }
    }
    std::printf("Workbooks of giant streams of odd records, opened as the import dialog opens them (a reader\n"
                "started ahead; the sheets listed, then the first one's fields and records), each time by a\n"
                "process of its own; turns: %d\n",
                turns);
    for (const Input &input : inputs) {
        const double fileMegabytes = QFileInfo(input.path).size() / 1e6;
        std::printf("\n%s; the file %.1f MB\n", qPrintable(input.label), fileMegabytes);
        std::vector<double> times;
        double peak = 0;
        for (int turn = 0; turn < turns; ++turn) {
            QProcess opening;
            opening.setStandardErrorFile(QProcess::nullDevice());
            opening.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--odd-stream-once"), input.path});
            if (!opening.waitForFinished(-1) || opening.exitStatus() != QProcess::NormalExit || opening.exitCode() != 0)
                return orv::bench::Fail(QStringLiteral("the process that opens %1 failed").arg(input.path));
            const QString line = QString::fromUtf8(opening.readAllStandardOutput()).trimmed();
            const QStringList parts = line.split(u' ');
            if (parts.size() < 3)
                return orv::bench::Fail(QStringLiteral("the opening said: ") + line);
            const double seconds = parts[0].toDouble();
            const double memory = parts[1].toDouble() * 1024 / 1e6;
            times.push_back(seconds);
            peak = std::max(peak, memory);
            std::printf("  %.2f s, the reader's peak %.1f MB (%.2f times the file): %s\n", seconds, memory,
                        memory / fileMegabytes, qPrintable(QStringList(parts.mid(2)).join(u' ')));
        }
        std::printf("  median %.2f s, peak %.1f MB, %.2f times the file (target: seconds, under %.0f times)\n",
                    orv::bench::Median(times), peak, peak / fileMegabytes, OddStreamMemoryGoal);
    }
    return 0;
}

// The reading counted by tools/count-reader-instructions: each workbook opened in this process
// as the import dialog opens it (OpenDatabaseInProcess, its sheets listed, the first one's fields
// read, then every value of its records taken, with no text made of it: the reader's work alone).
// Without workbooks it does nothing but start and end, the cost the counts of the workbooks are
// taken less.
int CountOnce(const QStringList &files)
{
    orv::SetBackendFolder(QStringLiteral(ORV_DBREADER_BUILT_MODULES));
    for (const QString &file : files) {
        try {
            const FirstSheet read = ReadFirstSheet(orv::OpenDatabaseInProcess, file, false, TakeRecords);
            std::printf("%s: %lld sheets, %lld fields and %d records in the first\n", qPrintable(file),
                        static_cast<long long>(read.sheets), static_cast<long long>(read.fields), read.records);
        } catch (const orv::OrvError &failure) {
            std::printf("%s: refused: %s\n", qPrintable(file), qPrintable(failure.message()));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Counted by callgrind: no windows, nothing but the reading and the start of Qt Core.
    if (argc >= 2 && std::strcmp(argv[1], "--count-once") == 0) {
        QCoreApplication app(argc, argv);
        return CountOnce(QCoreApplication::arguments().mid(2));
    }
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
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--write-workbooks")) {
        if (arguments.size() != 3)
            return orv::bench::Fail(QStringLiteral("usage: bench_DatabaseImport --write-workbooks <folder>"));
        return WriteCountedWorkbooks(arguments[2]);
    }
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--odd-stream-once"))
        return OpenOddStreamOnce(arguments[2]);
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--odd-streams")) {
        const qint64 megabytes = arguments.size() > 2 ? arguments[2].toLongLong() : OddStreamMegabytes;
        const int turns = arguments.size() > 3 ? arguments[3].toInt() : OddStreamTurns;
        if (megabytes <= 0 || turns <= 0)
            return orv::bench::Fail(QStringLiteral("usage: bench_DatabaseImport --odd-streams [megabytes [turns]]"));
        return OddStreams(megabytes, turns);
    }
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--beside-xlrd")) {
        const int turns = arguments.size() > 2 ? arguments[2].toInt() : DefaultTurns;
        if (turns <= 0)
            return orv::bench::Fail(QStringLiteral("usage: bench_DatabaseImport --beside-xlrd [turns]"));
        return WorkbookBesideXlrd(turns);
    }
    if (!orv::bench::TakeBenchmarkArguments(argc, argv))
        return 1;
    const int benchmarks = orv::bench::RunGivenBenchmarks();
    const int beside = AccessBesideMdbExport(DefaultTurns);
    return benchmarks != 0 ? benchmarks : beside;
}
