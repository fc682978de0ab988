// Opening and saving a 10 MB page in ISO-8859-2, in UTF-8, in Windows-1250 (no conversion: the
// search for the declared set is most of the work) and in a set the user defined in
// CharSets.Def: from the file's bytes to the editor's text (automatic-update blocks refreshed;
// the page has none) and back. iconv on the same bytes is timed beside them as the yardstick.
//
// The conversions read the shipped CharSets.Def (a private copy of it, with the user's set
// added). With $ORV_BENCH_PAGES_DIR set, the two pages for iconv are also written there.

#include "editor/DocumentCharSet.h"
#include "core/CharSetDefs.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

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

void Iconv(benchmark::State &state, const QString &file, const QString &from, const QString &to)
{
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (!pages().ready || iconv.isEmpty())
        return state.SkipWithError("iconv or the pages are missing");
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(iconv, {QStringLiteral("-f"), from, QStringLiteral("-t"), to, file});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("iconv failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
}

void BM_OpenIso88592(benchmark::State &state) { Open(state, pages().isoBytes, pages().isoText); }
void BM_SaveIso88592(benchmark::State &state) { Save(state, pages().isoText, pages().isoBytes); }
void BM_IconvIso88592ToUtf8(benchmark::State &state)
{
    Iconv(state, pages().isoFile, QStringLiteral("ISO-8859-2"), QStringLiteral("UTF-8"));
}
void BM_OpenUtf8(benchmark::State &state) { Open(state, pages().utf8Bytes, pages().utf8Text); }
void BM_SaveUtf8(benchmark::State &state) { Save(state, pages().utf8Text, pages().utf8Bytes); }
void BM_IconvUtf8ToUtf16(benchmark::State &state)
{
    Iconv(state, pages().utf8File, QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
}

void BM_OpenWindows1250(benchmark::State &state) { Open(state, pages().winBytes, pages().winText); }
void BM_SaveWindows1250(benchmark::State &state) { Save(state, pages().winText, pages().winBytes); }
void BM_OpenUserSet(benchmark::State &state) { Open(state, pages().userBytes, pages().userText); }
void BM_SaveUserSet(benchmark::State &state) { Save(state, pages().userText, pages().userBytes); }

BENCHMARK(BM_OpenIso88592)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIso88592)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvIso88592ToUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvUtf8ToUtf16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenWindows1250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWindows1250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUserSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUserSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);   // QProcess wants one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
