// The opening of a workbook of many sheets that share one name in five case forms ("Dane",
// "DANE", "dane", "DAne", "daNE", over and over), beside the same workbook with a name of its own
// for every sheet ("Saaa", "Saab", ...), as the import dialog opens the file the user chose: a
// reader started ahead (the benchmark waits half a second outside the timing), the sheets listed,
// then the first sheet's fields read. Every sheet of the first workbook but five is listed under
// a numbered name of its own ("Dane (2)"), and the numbers of the five forms are shared (a name
// numbered for one form passes for the others' in any case): the goal, that the numbering costs
// the opening no more than the distinct names do, the first within twice the time of the second.
//
// The two workbooks are xlwt's, one sheet after another of two cells, the sheets' names then
// written over in the sheet list with names of as many letters (python3-xlwt, python3-xlrd for
// the container of the stream xlwt writes). The two are opened in turns, in alternating order,
// by the clock.
//
//   bench_SameNameSheets [sheets [turns]]     8 000 sheets and 11 turns unless given

#include "database/DataSource.h"
#include "database/common/Database.h"

#include "support/PeerRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int DefaultSheets = 8000;
constexpr int DefaultTurns = 11;
// The five case forms' opening over the distinct names' opening.
constexpr double Goal = 2.0;

// Writes the two workbooks of `sheets` sheets: the distinct names at `distinct`, the five case
// forms at `same`; why it failed, or "".
QString WriteWorkbooks(int sheets, const QString &distinct, const QString &same)
{
    QProcess writer;
    writer.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import io, struct, sys, xlrd.compdoc, xlwt, xlwt.CompoundDoc\n"
                      "count, distinct, same = int(sys.argv[1]), sys.argv[2], sys.argv[3]\n"
                      "book = xlwt.Workbook(encoding='utf-8')\n"
                      "for n in range(count):\n"
                      "    sheet = book.add_sheet('S' + ''.join(chr(97 + n // 26 ** k % 26) for k in (2, 1, 0)))\n"
                      "    sheet.write(0, 0, 'Nr')\n"
                      "    sheet.write(1, 0, n)\n"
                      "buffer = io.BytesIO()\n"
                      "book.save(buffer)\n"
                      "stream = bytearray(xlrd.compdoc.CompDoc(buffer.getvalue(), logfile=io.StringIO())\n"
                      "                   .get_named_stream('Workbook'))\n"
                      "xlwt.CompoundDoc.XlsDoc().save(distinct, bytes(stream))\n"
                      "forms = [b'Dane', b'DANE', b'dane', b'DAne', b'daNE']\n"
                      "at, n = 0, 0\n"
                      "while at + 4 <= len(stream):\n"
                      "    kind, length = struct.unpack_from('<HH', stream, at)\n"
                      "    if kind == 0x0085:\n"
                      "        # The entry's place, state, kind, then the name's length and options.\n"
                      "        assert stream[at + 10:at + 12] == b'\\x04\\x00'\n"
                      "        stream[at + 12:at + 16] = forms[n % 5]\n"
                      "        n += 1\n"
                      "    at += 4 + length\n"
                      "assert n == count\n"
                      "xlwt.CompoundDoc.XlsDoc().save(same, bytes(stream))\n"),
                  QString::number(sheets), distinct, same});
    if (!writer.waitForFinished(1200000) || writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0)
        return QStringLiteral("the workbooks could not be written (python3-xlwt, python3-xlrd): ")
               + QString::fromLocal8Bit(writer.readAllStandardError()).trimmed();
    return {};
}

// One opening of `file` as the dialog makes it, its time added to `times`; why it failed, or "".
// `expected` is the list the opening must give.
QString TimedOpening(const QString &file, const QStringList &expected, std::vector<double> &times)
{
    const QString connect = QStringLiteral("Excel 5.0;");
    const auto readers = std::make_unique<orv::DatabaseReaders>();
    QThread::msleep(500);
    QElapsedTimer clock;
    clock.start();
    QStringList sheets;
    try {
        sheets = orv::OpenDatabase(file, connect)->TableNames();
        benchmark::DoNotOptimize(orv::OpenDatabase(file, connect)->OpenRecordset(sheets.value(0))->FieldNames());
    } catch (const orv::OrvError &failure) {
        return QStringLiteral("the opening of %1 failed: %2").arg(file, failure.message());
    }
    times.push_back(clock.nsecsElapsed() / 1e9);
    if (sheets != expected)
        return QStringLiteral("%1 lists other sheets than its workbook holds").arg(file);
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // The import waits for the reader in the program's event loop, as it does in the editor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int sheets = arguments.size() > 1 ? arguments[1].toInt() : DefaultSheets;
    const int turns = arguments.size() > 2 ? arguments[2].toInt() : DefaultTurns;
    if (arguments.size() > 3 || sheets < 5 || turns <= 0)
        return orv::bench::Fail(QStringLiteral("usage: bench_SameNameSheets [sheets (5 or more) [turns]]"));

    const QTemporaryDir folder;
    const QString distinct = folder.filePath(QStringLiteral("nazwy.xls"));
    const QString same = folder.filePath(QStringLiteral("dane.xls"));
    if (const QString failure = WriteWorkbooks(sheets, distinct, same); !failure.isEmpty())
        return orv::bench::Fail(failure);
    QStringList distinctNames;
    QStringList sameNames;
    const QStringList forms{QStringLiteral("Dane"), QStringLiteral("DANE"), QStringLiteral("dane"),
                            QStringLiteral("DAne"), QStringLiteral("daNE")};
    for (int n = 0; n < sheets; ++n) {
        QString name = QStringLiteral("S");
        for (int power : {26 * 26, 26, 1})
            name += QChar(u'a' + n / power % 26);
        distinctNames.append(name);
        sameNames.append(forms[n % 5]);
    }
    sameNames = orv::DistinctSheetNames(sameNames);

    std::printf("The opening of %d sheets of five case forms of one name beside %d of distinct names, "
                "as the import dialog makes it, %d turns, by the clock\n",
                sheets, sheets, turns);
    std::vector<double> sameTimes;
    std::vector<double> distinctTimes;
    const QString error = orv::bench::RunInTurn(
        turns, [&] { return TimedOpening(same, sameNames, sameTimes); },
        [&] { return TimedOpening(distinct, distinctNames, distinctTimes); });
    if (!error.isEmpty())
        return orv::bench::Fail(error);
    return orv::bench::ReportBesidePeer("sheets", sheets, "distinct", sameTimes, distinctTimes, Goal);
}
