// The spelling check of a whole text, ours beside a common command-line checker on the same
// files: a Polish and an English text of 100 000 words each, drawn with a fixed seed from the
// words the dictionary tool kept for the language, every twentieth word changed by one random
// letter edit; 12 words to a line separated by one blank, LF line ends, UTF-8, no markup.
//
// Ours: a new control made by the library's server (index, groups and user dictionary read in
// the run), the text read from its file into TextToCheck, DoCheckSpelling over the whole of it
// with every unknown word answered "&Ignoruj" by a scripted dialog that takes the proposals as
// the dialog takes them. The peer: `hunspell -i utf-8 -d <dictionary> -l` reading the file,
// a whole run of the process. Each is timed as the median of three runs.
//
// Usage: bench_SpellingCheck [FOLDER]  (the texts are written there; a temporary folder if none)

#include "spellcheck/OrvDicInterface.h"

#include "platform/Cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int TextWords = 100000;
constexpr int WordsPerLine = 12;
constexpr int TypoEvery = 20;
constexpr int Runs = 3;

struct SpellingLanguage
{
    const char *name;
    const char *ext;      // of the dictionary files
    quint8 language;      // the control's Language
    const char *peerDictionary;
    const char16_t *letters; // the letters a typo may bring in
    double target;        // our time at most this share of the peer's
};

const SpellingLanguage Languages[] = {
    {"Polish", "pol", 1, "pl_PL", u"abcdefghijklmnopqrstuvwxyząęóśłżźćń", 0.5},
    {"English", "ang", 2, "en_US", u"abcdefghijklmnopqrstuvwxyz", 1.0},
};

// The words of a word file: Windows-1250, separated by blanks.
QStringList KeptWords(const QString &wordFile)
{
    QFile file(wordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return orv::DecodeCp1250(file.readAll()).split(u' ', Qt::SkipEmptyParts);
}

// One random edit of one letter: a letter dropped, put in, or put in place of another.
QString WithTypo(QString word, std::mt19937_64 &random, QStringView letters)
{
    const QChar letter = letters[qsizetype(random() % letters.size())];
    switch (random() % 3) {
    case 0:
        if (word.size() > 1) {
            word.remove(qsizetype(random() % word.size()), 1);
            break;
        }
        [[fallthrough]];
    case 1:
        word.insert(qsizetype(random() % (word.size() + 1)), letter);
        break;
    default:
        word[qsizetype(random() % word.size())] = letter;
        break;
    }
    return word;
}

QByteArray SpellingText(const QStringList &words, QStringView letters)
{
    std::mt19937_64 random(1);
    QString text;
    for (int at = 1; at <= TextWords; ++at) {
        QString word = words[qsizetype(random() % words.size())];
        if (at % TypoEvery == 0)
            word = WithTypo(word, random, letters);
        text += word;
        text += (at % WordsPerLine == 0 || at == TextWords) ? u'\n' : u' ';
    }
    return text.toUtf8();
}

// Every unknown word ignored, its proposals taken as the dialog takes them.
class IgnoreEveryWord : public orv::OrvDicDialogs
{
public:
    qsizetype asked = 0;
    qsizetype proposals = 0;

    quint8 NotFound(const QString &, const QStringList &shown, QString &) override
    {
        ++asked;
        proposals += shown.size();
        return Ignore;
    }
    bool StopChecking() override { return false; }
};

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct OurRun
{
    double seconds = 0;
    qsizetype asked = 0;
    qsizetype proposals = 0;
    QString error;
};

OurRun CheckOurs(orv::OrvDicServer &server, const SpellingLanguage &language, const QString &textFile,
                 const QString &userDic)
{
    const QString dictionaries = QStringLiteral(ORV_BUILD_DICTIONARY_DIR);
    QFile::remove(userDic);
    OurRun run;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> owner;
    orv::OrvDicControl *control = server.DllGetClassObject(QString::fromLatin1(orv::orvdic::ClassId), nullptr);
    if (!control) {
        run.error = QStringLiteral("no control");
        return run;
    }
    owner.reset(control->Object());
    IgnoreEveryWord dialogs;
    control->SetDialogs(&dialogs);
    control->SetMainDic(dictionaries + QStringLiteral("/orvantas.") + QLatin1String(language.ext));
    control->SetMainIndex(dictionaries + QStringLiteral("/orvantai.") + QLatin1String(language.ext));
    control->SetUserDic(userDic);
    control->SetLanguage(language.language);
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly)) {
        run.error = file.errorString();
        return run;
    }
    control->SetTextToCheck(QString::fromUtf8(file.readAll()));
    control->DoCheckSpelling();
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.asked = dialogs.asked;
    run.proposals = dialogs.proposals;
    run.error = control->LastError();
    return run;
}

// A whole run of the peer; a negative time when it could not run.
double CheckPeer(const SpellingLanguage &language, const QString &textFile)
{
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    peer.setProcessEnvironment(environment);
    peer.setStandardInputFile(textFile);
    peer.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    peer.start(QStringLiteral("hunspell"), {QStringLiteral("-i"), QStringLiteral("utf-8"), QStringLiteral("-d"),
                                            QLatin1String(language.peerDictionary), QStringLiteral("-l")});
    if (!peer.waitForFinished(-1) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);

    QPluginLoader loader(QStringLiteral(ORV_ORVDIC_MODULE_BUILT));
    auto *server = qobject_cast<orv::OrvDicServer *>(loader.instance());
    if (!server) {
        std::fprintf(stderr, "the control's library: %s\n", qPrintable(loader.errorString()));
        return 1;
    }

    bool allMet = true;
    std::printf("%-8s %10s %10s %7s %7s %9s %10s\n", "text", "ours s", "peer s", "ratio", "target", "unknown",
                "proposals");
    for (const SpellingLanguage &language : Languages) {
        const QStringList words = KeptWords(QStringLiteral(ORV_BUILD_DICTIONARY_DIR) + QStringLiteral("/orvantas.") +
                                            QLatin1String(language.ext));
        if (words.isEmpty()) {
            std::fprintf(stderr, "no words for %s\n", language.name);
            return 1;
        }
        const QString textFile =
            folder + QStringLiteral("/text-%1.txt").arg(QLatin1String(language.ext) == u"pol" ? "pl" : "en");
        QFile out(textFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(SpellingText(words, language.letters)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(textFile));
            return 1;
        }
        out.close();

        std::vector<double> ours;
        std::vector<double> peer;
        OurRun last;
        for (int run = 0; run < Runs; ++run) {
            last = CheckOurs(*server, language, textFile, folder + QStringLiteral("/user.dic"));
            if (!last.error.isEmpty()) {
                std::fprintf(stderr, "our check: %s\n", qPrintable(last.error));
                return 1;
            }
            ours.push_back(last.seconds);
            peer.push_back(CheckPeer(language, textFile));
            if (peer.back() < 0) {
                std::fprintf(stderr, "the peer did not run for %s\n", language.name);
                return 1;
            }
        }
        const double ourMedian = Median(ours);
        const double peerMedian = Median(peer);
        const double ratio = ourMedian / peerMedian;
        allMet = allMet && ratio <= language.target;
        std::printf("%-8s %10.3f %10.3f %7.2f %7.2f %9lld %10lld\n", language.name, ourMedian, peerMedian, ratio,
                    language.target, static_cast<long long>(last.asked), static_cast<long long>(last.proposals));
    }
    std::printf(allMet ? "every target met\n" : "a target missed\n");
    return allMet ? 0 : 2;
}
