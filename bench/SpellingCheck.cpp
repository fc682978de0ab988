// The spelling check of a whole text, ours beside a common command-line checker on the same
// words: a Polish and an English text of 100 000 words each, drawn with a fixed seed from the
// words the dictionary tool kept for the language, every twentieth word changed by one random
// letter edit; 12 words to a line separated by one blank, LF line ends, UTF-8.
//
// Ours, as the user checks a page: the words as the body of a page whose META Language names the
// language, open in an editor window (OpenDocument) of a frame with the program's status bar;
// the control made by its library with the host that the main window gives it (made before the
// check, as the program makes them at its start, so each run is a first check); "Sprawdź
// pisownię" run, and the control's own dialog answered "&Ignoruj" as soon as it shows for each
// unknown word. Timed from the command until it returns, its end message given. The peer:
// `hunspell -i utf-8 -d <dictionary> -l` reading the words as a plain text file, a whole run of
// the process. Each is timed as the median of three runs, the two taken in turn, ours first in
// the first and third turn and the peer first in the second.
//
// Usage: bench_SpellingCheck [FOLDER]  (the texts are written there; a temporary folder if none)

#include "core/AnsiText.h"
#include "core/DictionaryFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"
#include "platform/Prompts.h"
#include "spellcheck/OrvDicInterface.h"
#include "spellcheck/SpellingHost.h"

#include "support/PageFrame.h"
#include "support/PeerRuns.h"
#include "support/RecordingPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QPluginLoader>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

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
    const char *configured; // the name the configuration lists it by, as the page's META names it
    const char *peerDictionary;
    const char16_t *letters; // the letters a typo may bring in
    double target;        // our time at most this share of the peer's
};

const SpellingLanguage Languages[] = {
    {"Polish", "pol", "Polski", "pl_PL", u"abcdefghijklmnopqrstuvwxyząęóśłżźćń", 0.5},
    {"English", "ang", "Angielski", "en_US", u"abcdefghijklmnopqrstuvwxyz", 1.0},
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

// The words as the body of a page in `language` (its META Language), as the user checks them.
QByteArray SpellingPage(const SpellingLanguage &language, const QByteArray &text)
{
    return "<HTML><HEAD>\r\n<META NAME=\"Language\" CONTENT=\"" + QByteArray(language.configured)
           + "\">\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n</HEAD><BODY>\n"
           + text + "</BODY></HTML>\n";
}

// Answers the control's dialog "&Ignoruj" as soon as it shows, through the event loop as a click
// comes, counting the words it asked about and the proposals it showed.
class IgnoreEveryWord : public QObject
{
public:
    IgnoreEveryWord() { qApp->installEventFilter(this); }
    ~IgnoreEveryWord() override { qApp->removeEventFilter(this); }
    qsizetype asked = 0;
    qsizetype proposals = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || watched->objectName() != u"NotFound")
            return false;
        auto *dialog = static_cast<QWidget *>(watched);
        auto *ignore = dialog->findChild<QPushButton *>(QStringLiteral("Command3"));
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("Lista"));
        if (!ignore || !list)
            return false;
        ++asked;
        proposals += list->count();
        QTimer::singleShot(0, ignore, &QPushButton::click);
        return false;
    }
};

// The program's folder and configuration (colouring on, the two languages), a frame with the
// program's status bar, the built dictionaries in the program's dictionary folder.
struct Program : orv::bench::PageFrame
{
    orv::bench::RecordingPrompts prompts;
    QPluginLoader loader{QStringLiteral(ORV_ORVDIC_MODULE_BUILT)};
    orv::OrvDicServer *server = nullptr;

    Program()
        : PageFrame(QByteArray(orv::bench::kColouringSettings)
                    + "[Languages]\r\nCount=2\r\nLanguage1=Polski\r\nLanguage1f=pol\r\n"
                      "Language2=Angielski\r\nLanguage2f=ang\r\n")
    {
        orv::AttachStatusBar(frame->statusBar());
        orv::AddStatusPanel(QStringLiteral("status"), 1);
        orv::AddStatusPanel(QStringLiteral("docsize"));
        orv::AddStatusPanel(QStringLiteral("docline"));
        orv::SetPromptService(&prompts);
        QDir().mkpath(orv::DictionaryFolder());
        for (const char *ext : {"pol", "ang"})
            for (const char *file : {"orvantas.", "orvantai."})
                QFile::copy(QStringLiteral(ORV_BUILD_DICTIONARY_DIR "/") + QLatin1String(file) + QLatin1String(ext),
                            orv::DictionaryFolder() + QLatin1String(file) + QLatin1String(ext));
        server = qobject_cast<orv::OrvDicServer *>(loader.instance());
        Show();
    }

    ~Program()
    {
        orv::SetPromptService(nullptr);
        orv::AttachStatusBar(nullptr);
    }
};

struct OurRun
{
    double seconds = -1;
    qsizetype asked = 0;
    qsizetype proposals = 0;
    QString error;
};

// One check of the page open in the active editor window, with a control and host made for it.
OurRun CheckOurs(Program &program)
{
    OurRun run;
    orv::OrvDicControl *control = program.server->DllGetClassObject(QString::fromLatin1(orv::orvdic::ClassId), nullptr);
    if (!control) {
        run.error = QStringLiteral("no control");
        return run;
    }
    const std::unique_ptr<QObject> owner(control->Object());
    orv::SpellingHost host(*control);
    program.prompts.messages.clear();
    IgnoreEveryWord dialog;
    QElapsedTimer timer;
    timer.start();
    host.mn_checkspeeling_Click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (program.prompts.messages != QStringList{QStringLiteral("Sprawdzanie pisowni zakończone")})
        run.error = QStringLiteral("the check said: ") + program.prompts.messages.join(QStringLiteral(" / "));
    else if (dialog.asked == 0)
        run.error = QStringLiteral("no word was asked about");
    else
        run.seconds = seconds;
    run.asked = dialog.asked;
    run.proposals = dialog.proposals;
    return run;
}

// A whole run of the peer on the words as plain text; a negative time when it could not run.
double CheckPeer(const SpellingLanguage &language, const QString &textFile, QString &error)
{
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    peer.setProcessEnvironment(environment);
    peer.setStandardInputFile(textFile);
    peer.setStandardOutputFile(QProcess::nullDevice());
    return orv::bench::TimedPeerRun(peer, QStringLiteral("hunspell"),
                                    {QStringLiteral("-i"), QStringLiteral("utf-8"), QStringLiteral("-d"),
                                     QLatin1String(language.peerDictionary), QStringLiteral("-l")},
                                    QStringLiteral("hunspell"), error);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);

    Program program;
    if (!program.server)
        return orv::bench::Fail(QStringLiteral("the control's library: ") + program.loader.errorString());

    bool allMet = true;
    for (const SpellingLanguage &language : Languages) {
        const QStringList words = KeptWords(QStringLiteral(ORV_BUILD_DICTIONARY_DIR) + QStringLiteral("/orvantas.") +
                                            QLatin1String(language.ext));
        if (words.isEmpty())
            return orv::bench::Fail(QStringLiteral("no words for ") + QLatin1String(language.name));
        const QString name = QLatin1String(language.ext) == u"pol" ? QStringLiteral("pl") : QStringLiteral("en");
        const QString textFile = folder + QStringLiteral("/text-%1.txt").arg(name);
        const QString pageFile = folder + QStringLiteral("/text-%1.html").arg(name);
        const QByteArray text = SpellingText(words, language.letters);
        if (!WriteFile(textFile, text) || !WriteFile(pageFile, SpellingPage(language, text)))
            return orv::bench::Fail(QStringLiteral("cannot write into ") + folder);
        orv::OpenDocument(pageFile);
        QApplication::processEvents();
        orv::TEditor *window = orv::CurEditor.data();
        if (!window || window->windowTitle() != pageFile)
            return orv::bench::Fail(QStringLiteral("the page was not opened: ") + program.prompts.Last());

        std::vector<double> ours;
        std::vector<double> peer;
        OurRun last;
        const QString error = orv::bench::RunInTurn(
            Runs,
            [&]() -> QString {
                last = CheckOurs(program);
                if (!last.error.isEmpty())
                    return QStringLiteral("our check: ") + last.error;
                ours.push_back(last.seconds);
                return {};
            },
            [&]() -> QString {
                QString failed;
                peer.push_back(CheckPeer(language, textFile, failed));
                return failed;
            });
        if (!error.isEmpty())
            return orv::bench::Fail(error);
        window->EditedText->SetTextModified(false);
        window->NeedToBeSaved = QStringLiteral("False");
        orv::UnloadWindow(window);
        QApplication::processEvents();

        std::printf("%s text, %d words: %lld unknown, %lld proposals shown\n", language.name, TextWords,
                    static_cast<long long>(last.asked), static_cast<long long>(last.proposals));
        allMet = orv::bench::ReportBesidePeer("words", TextWords, "hunspell", ours, peer, language.target) == 0 && allMet;
    }
    std::printf(allMet ? "every target met\n" : "a target missed\n");
    return allMet ? 0 : 2;
}
