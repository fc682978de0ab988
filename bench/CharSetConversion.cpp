// Converting a 10 MB page on opening and saving it, in ISO-8859-2, in UTF-8, in Windows-1250 (no
// conversion: the search for the declared set is most of the work) and in a set the user defined
// in CharSets.Def: from the file's bytes to the editor's text (automatic-update blocks refreshed;
// the page has none) and back, the conversions of the program's open and save alone. The pages
// are generated (Polish text with markup, and for UTF-8 also quotes, Cyrillic and an emoji).
//
// iconv is the yardstick, run as a whole process on the same files in turn with our reading and
// converting of each (ours first in the even turns, iconv first in the odd ones):
//
//   bench_CharSetConversion                      the conversions
//   bench_CharSetConversion --beside-iconv [n]   n turns (9 unless given) beside iconv
//
// The conversions read the shipped CharSets.Def (a private copy of it, with the user's set
// added). With $ORV_BENCH_PAGES_DIR set, the two pages for iconv are also written there.

#include "editor/DocumentCharSet.h"
#include "core/CharSetDefs.h"
#include "core/SharedState.h"

#include "support/PeerRuns.h"
#include "support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr qsizetype kSize = 10 * 1024 * 1024;

QString HeadOf(const char *charset)
{
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=")
        + QLatin1String(charset) + QStringLiteral("\">\r\n <TITLE>Próba</TITLE>\r\n</HEAD>\r\n<BODY>\r\n");
}

// About kSize bytes once encoded: `bytesPerUnit` is what one character takes on average.
QString PageText(const char *charset, const QString &paragraph, double bytesPerUnit)
{
    const auto units = static_cast<qsizetype>(kSize / bytesPerUnit);
    QString text = HeadOf(charset);
    text.reserve(units + 1024);
    while (text.size() < units)
        text += paragraph;
    return text + QStringLiteral("</BODY>\r\n</HTML>\r\n");
}

struct Pages
{
    QTemporaryDir folder;
    QString path;
    QString isoText, utf8Text, winText, userText;
    QByteArray isoBytes, utf8Bytes, winBytes, userBytes;
    QString isoFile, utf8File;
    bool ready = false;

    Pages()
    {
        const QString source = QStringLiteral(ORV_SOURCE_DATA_DIR);
        if (!QFile::exists(source + QStringLiteral("/CharSets.Def"))) {
            std::fprintf(stderr, "CharSets.Def not found in %s\n", ORV_SOURCE_DATA_DIR);
            return;
        }
        QFile::copy(source + QStringLiteral("/CharSets.Def"), folder.filePath(QStringLiteral("CharSets.Def")));
        orv::ProgramDir = folder.path() + u'/';
        path = folder.filePath(QStringLiteral("strona.html"));

        // The Polish letters in the codes of the DOS Latin-2 page, as a user would define them.
        orv::CharSetDef user;
        user.Name = QStringLiteral("Latin2-DOS");
        const QByteArray codes = "\xA9\xA8\xA2\xE0\xA5\xA4\x98\x97\x88\x9D\xBE\xBD\xAB\x8D\x86\x8F\xE4\xE3";
        for (qsizetype i = 0; i < codes.size(); ++i)
            user.Codes[i] = static_cast<quint8>(codes[i]);
        orv::SaveCharSetDef(QStringLiteral("CharSets.Def"), user);

        const QString polishParagraph =
            QStringLiteral("<P>Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. "
                           "ZAŻÓŁĆ GĘŚLĄ JAŹŃ, <B>współpraca</B> i <A HREF=\"a.html\">łącze</A>.</P>\r\n");
        isoText = PageText("iso-8859-2", polishParagraph, 1.0);
        winText = PageText("windows-1250", polishParagraph, 1.0);
        userText = PageText("latin2-dos", polishParagraph, 1.0);
        const QString utf8Paragraph =
            QStringLiteral("<P>Zażółć gęślą jaźń. „Pchnąć” w tę łódź jeża – “ośm” skrzyń fig © ± é. "
                           "Съешь же ещё <B>współpraca</B> 😀 <A HREF=\"a.html\">łącze</A>.</P>\r\n");
        utf8Text = PageText("utf-8", utf8Paragraph, double(utf8Paragraph.toUtf8().size()) / utf8Paragraph.size());
        isoBytes = orv::ConvertCharSet(isoText, QStringLiteral("Win1250"), QStringLiteral("ISO-8859-2"));
        utf8Bytes = utf8Text.toUtf8();
        winBytes = orv::ConvertCharSet(winText, QStringLiteral("Win1250"), QStringLiteral("Windows-1250"));
        userBytes = orv::ConvertCharSet(userText, QStringLiteral("Win1250"), QStringLiteral("Latin2-DOS"));

        QString dump = qEnvironmentVariable("ORV_BENCH_PAGES_DIR");
        if (dump.isEmpty())
            dump = folder.path();
        isoFile = dump + QStringLiteral("/iso-8859-2.html");
        utf8File = dump + QStringLiteral("/utf-8.html");
        for (const auto &[file, bytes] : {std::pair {isoFile, isoBytes}, std::pair {utf8File, utf8Bytes}}) {
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        }
        ready = true;
    }
};

Pages &pages()
{
    static Pages p;
    return p;
}

void Open(benchmark::State &state, const QByteArray &bytes, const QString &expected)
{
    if (!pages().ready)
        return state.SkipWithError("no CharSets.Def");
    for (auto _ : state) {
        orv::OpenedText opened = orv::ConvertTextOnOpen(bytes, pages().path);
        benchmark::DoNotOptimize(opened.text.data());
        if (opened.text.size() != expected.size())
            state.SkipWithError("the page did not open as written");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void Save(benchmark::State &state, const QString &text, const QByteArray &expected)
{
    if (!pages().ready)
        return state.SkipWithError("no CharSets.Def");
    for (auto _ : state) {
        orv::SavedText saved = orv::ConvertTextForSave(text, false);
        benchmark::DoNotOptimize(saved.bytes.data());
        if (saved.bytes.size() != expected.size())
            state.SkipWithError("the page did not save as it was read");
    }
    state.SetBytesProcessed(state.iterations() * expected.size());
}

// The file `file` read and converted as the open converts it, in turn with iconv converting the
// same file `from` -> `to` as a whole process (ours first in the even turns, iconv first in the
// odd ones); 0 when all ran.
int BesideIconv(const QString &file, const QString &expected, const QString &from, const QString &to, int turns)
{
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (iconv.isEmpty())
        return orv::bench::Fail(QStringLiteral("needs iconv"));
    std::vector<double> ours, peer;
    const QString error = orv::bench::RunInTurn(
        turns,
        [&]() -> QString {
            QElapsedTimer timer;
            timer.start();
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                return QStringLiteral("cannot read ") + file;
            const orv::OpenedText opened = orv::ConvertTextOnOpen(in.readAll(), pages().path);
            ours.push_back(timer.nsecsElapsed() / 1e9);
            return opened.text.size() == expected.size() ? QString() : QStringLiteral("the page did not open as written");
        },
        [&]() -> QString {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            QString failed;
            peer.push_back(orv::bench::TimedPeerRun(process, iconv, {QStringLiteral("-f"), from, QStringLiteral("-t"), to, file},
                                                    QStringLiteral("iconv"), failed));
            return failed;
        });
    if (!error.isEmpty())
        return orv::bench::Fail(error);
    std::printf("%s read and converted (%s -> %s), %d turns\n", qPrintable(QFileInfo(file).fileName()), qPrintable(from),
                qPrintable(to), turns);
    return orv::bench::ReportBesidePeer("turns", turns, "iconv", ours, peer, 0);
}

void BM_OpenIso88592(benchmark::State &state) { Open(state, pages().isoBytes, pages().isoText); }
void BM_SaveIso88592(benchmark::State &state) { Save(state, pages().isoText, pages().isoBytes); }
void BM_OpenUtf8(benchmark::State &state) { Open(state, pages().utf8Bytes, pages().utf8Text); }
void BM_SaveUtf8(benchmark::State &state) { Save(state, pages().utf8Text, pages().utf8Bytes); }

void BM_OpenWindows1250(benchmark::State &state) { Open(state, pages().winBytes, pages().winText); }
void BM_SaveWindows1250(benchmark::State &state) { Save(state, pages().winText, pages().winBytes); }
void BM_OpenUserSet(benchmark::State &state) { Open(state, pages().userBytes, pages().userText); }
void BM_SaveUserSet(benchmark::State &state) { Save(state, pages().userText, pages().userBytes); }

BENCHMARK(BM_OpenIso88592)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIso88592)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindows1250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWindows1250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUserSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUserSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);   // QProcess wants one
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 2 && arguments[1] == QLatin1String("--beside-iconv")) {
        const int turns = arguments.size() > 2 ? arguments[2].toInt() : 9;
        if (turns <= 0 || !pages().ready)
            return orv::bench::Fail(QStringLiteral("usage: bench_CharSetConversion --beside-iconv [turns]"));
        return BesideIconv(pages().isoFile, pages().isoText, QStringLiteral("ISO-8859-2"), QStringLiteral("UTF-8"), turns)
               | BesideIconv(pages().utf8File, pages().utf8Text, QStringLiteral("UTF-8"), QStringLiteral("UTF-16"), turns);
    }
    return orv::bench::RunBenchmarks(argc, argv);
}
