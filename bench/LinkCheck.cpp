// The check of a page's outside links beside Debian's link checker, both asking a web server on
// the loopback address about the same 1000 links.
//
// links.html holds one link to a line, <A HREF="http://127.0.0.1:<port>/pNNNN.html">pNNNN</A>
// for NNNN = 0000 to 0999. The pages whose number ends in 9 do not exist, so 100 links answer
// 404; the other 900 are pages of about 1 KB. A threaded server of Python's standard library
// serves them, adding the header "LinkChecker: 1" to every answer (404s included): without it
// the peer waits a fraction of a second between two requests to one host whatever its
// configuration says.
//
// Ours: links.html open in an editor window, "Weryfikacja połączeń" shown as its command shows
// it, "Analizuj", then "&Zakończ"; timed from the command until the last row has its status.
// Exactly the 100 missing pages must show "Brak odpowiedzi" and the others "OK". The peer:
// `LC_ALL=C.UTF-8 linkchecker --check-extern -r1 -f <rc> --no-status --no-warnings -o text
// <folder>/links.html`, a whole run of the process, the rc holding `[checking]` and
// `maxrequestspersecond=100000`; its summary must report 100 errors. Each is timed as the median
// of three runs, the two taken in turn, ours first in the first and third turn and the peer first
// in the second.
//
// links.html, the rc and the pages lie in a world-readable folder, by default beside this
// program in the build tree: the peer, run as root, goes on as the user nobody and must still
// read them.
//
// Usage: bench_LinkCheck [FOLDER]

#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/LinkVerification.h"
#include "site/VerifyLinksDialog.h"

#include "platform/Prompts.h"

#include "support/PageFrame.h"
#include "support/PeerRuns.h"
#include "support/RecordingPrompts.h"

#include "LoopbackServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

using orv::bench::Fail;

constexpr int Links = 1000;
constexpr int Missing = Links / 10; // the numbers ending in 9
constexpr qsizetype PageSize = 1024;
constexpr int Runs = 3;
constexpr double Target = 0.5; // our time at most this share of the peer's
const QString Peer = QStringLiteral("/usr/bin/linkchecker");

// The file server, adding the peer's header to every answer, a new thread for each request.
// Its folder is its first argument; it prints the port it listens on.
const char *const ServerScript = R"(
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('LinkChecker', '1')
        super().end_headers()

    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(
    ('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
print('port', server.server_address[1], flush=True)
server.serve_forever()
)";

QString PageName(int n)
{
    return QStringLiteral("p%1.html").arg(n, 4, 10, QLatin1Char('0'));
}

bool IsMissing(int n)
{
    return n % 10 == 9;
}

constexpr QFileDevice::Permissions WorldReadable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions WorldEnterable = WorldReadable | QFileDevice::ExeOwner
                                                    | QFileDevice::ExeGroup | QFileDevice::ExeOther;

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
           && file.setPermissions(WorldReadable);
}

bool MakeFolder(const QString &path)
{
    return QDir().mkpath(path) && QFile::setPermissions(path, WorldEnterable);
}

// A page of about 1 KB without links.
QByteArray PageBytes(int n)
{
    const QByteArray name = PageName(n).toLatin1();
    QByteArray page = "<!DOCTYPE HTML>\n<html>\n<head>\n<title>" + name + "</title>\n</head>\n<body>\n<h1>" + name
                      + "</h1>\n<p>";
    const QByteArray tail = "</p>\n</body>\n</html>\n";
    for (int i = 0; page.size() + tail.size() < PageSize - 8; ++i)
        page += (i % 12 == 11) ? "tekst.\n" : "tekst ";
    return page + tail;
}

// The served pages: every one but those whose number ends in 9. "" when written, else what failed.
QString WriteSite(const QString &site)
{
    if (!MakeFolder(site))
        return QStringLiteral("cannot make ") + site;
    for (int n = 0; n < Links; ++n)
        if (!IsMissing(n) && !WriteFile(site + u'/' + PageName(n), PageBytes(n)))
            return QStringLiteral("cannot write ") + PageName(n);
    return {};
}

QByteArray LinksPage(const LoopbackServer &server)
{
    QByteArray page = "<HTML>\n<HEAD>\n<TITLE>Links</TITLE>\n</HEAD>\n<BODY>\n";
    for (int n = 0; n < Links; ++n) {
        const QString name = PageName(n);
        page += "<A HREF=\"" + server.Address(u'/' + name).toLatin1() + "\">" + name.chopped(5).toLatin1() + "</A>\n";
    }
    return page + "</BODY>\n</HTML>\n";
}

struct Run
{
    double seconds = -1;
    QString error;
};

// What the rows show against what the server answers: "" when every missing page is
// "Brak odpowiedzi" and every other one "OK".
QString CheckRows(const QTreeWidget &list, const LoopbackServer &server)
{
    if (list.topLevelItemCount() != Links)
        return QStringLiteral("%1 rows, not %2").arg(list.topLevelItemCount()).arg(Links);
    int dead = 0;
    for (int n = 0; n < Links; ++n) {
        const QTreeWidgetItem *row = list.topLevelItem(n);
        const QString expected = IsMissing(n) ? orv::LinkDeadText : orv::LinkAnsweredText;
        if (row->text(0) != server.Address(u'/' + PageName(n)) || row->text(2) != expected)
            return QStringLiteral("row %1: %2 \"%3\"").arg(n).arg(row->text(0), row->text(2));
        dead += row->text(2) == orv::LinkDeadText;
    }
    return dead == Missing ? QString() : QStringLiteral("%1 dead links, not %2").arg(dead).arg(Missing);
}

// One check of the active document's links through the dialog, as its command opens it.
Run CheckOurs(const LoopbackServer &server, orv::bench::RecordingPrompts &prompts)
{
    Run run;
    prompts.messages.clear();
    bool driven = false;
    QElapsedTimer timer;
    QTimer drive;
    drive.setSingleShot(true);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<orv::VerifyLinksDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        driven = true;
        dialog->NextPage->click(); // "Analizuj"
        dialog->NextPage->click(); // "&Zakończ": returns once every row has its status
        run.seconds = timer.nsecsElapsed() / 1e9;
        run.error = CheckRows(*dialog->Lista, server);
        dialog->Command1->click();
    });
    drive.start(0);
    timer.start();
    // What the command "&Aktualność odnośników" does.
    orv::DialogValue = QStringLiteral("*");
    orv::ShowVerifyLinks();
    QApplication::processEvents();
    if (!driven)
        run.error = QStringLiteral("the dialog did not show");
    else if (!prompts.messages.isEmpty())
        run.error = QStringLiteral("the program said: ") + prompts.messages.join(QStringLiteral(" / "));
    if (!run.error.isEmpty())
        run.seconds = -1;
    return run;
}

// One whole run of the peer on links.html.
Run CheckPeer(const QString &page, const QString &rc)
{
    Run run;
    QProcess peer;
    QProcessEnvironment environment = orv::bench::WithoutProxy();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    peer.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    peer.start(Peer, {QStringLiteral("--check-extern"), QStringLiteral("-r1"), QStringLiteral("-f"), rc,
                      QStringLiteral("--no-status"), QStringLiteral("--no-warnings"), QStringLiteral("-o"),
                      QStringLiteral("text"), page});
    if (!peer.waitForFinished(-1) || peer.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("linkchecker did not run: ") + peer.errorString()};
    const double seconds = timer.nsecsElapsed() / 1e9;
    const QString output = QString::fromUtf8(peer.readAllStandardOutput());
    static const QRegularExpression errors(QStringLiteral("(\\d+) errors? found"));
    const QRegularExpressionMatch summary = errors.match(output);
    if (!summary.hasMatch())
        run.error = QStringLiteral("linkchecker ended with %1 and no summary:\n").arg(peer.exitCode()) + output
                    + QString::fromUtf8(peer.readAllStandardError());
    else if (summary.captured(1).toInt() != Missing)
        run.error = QStringLiteral("linkchecker found %1 errors, not %2:\n").arg(summary.captured(1)).arg(Missing)
                    + output;
    else
        run.seconds = seconds;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QFile::exists(Peer))
        return Fail(QStringLiteral("needs linkchecker (%1)").arg(Peer));
    const QString folder = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath()
                                    : QCoreApplication::applicationDirPath() + QStringLiteral("/linkcheck");
    const QString site = folder + QStringLiteral("/site");
    QDir(folder).removeRecursively();
    if (!MakeFolder(folder))
        return Fail(QStringLiteral("cannot make ") + folder);
    if (const QString error = WriteSite(site); !error.isEmpty())
        return Fail(error);

    const LoopbackServer server({QStringLiteral("-c"), QLatin1String(ServerScript), site});
    if (server.Port() == 0)
        return Fail(QStringLiteral("the web server did not start: ") + server.Failure());
    const QString page = folder + QStringLiteral("/links.html");
    const QString rc = folder + QStringLiteral("/linkcheckerrc");
    if (!WriteFile(page, LinksPage(server)) || !WriteFile(rc, "[checking]\nmaxrequestspersecond=100000\n"))
        return Fail(QStringLiteral("cannot write into ") + folder);

    // The program's folder and configuration, and links.html in an editor window.
    orv::bench::PageFrame program;
    orv::bench::RecordingPrompts prompts;
    orv::SetPromptService(&prompts);
    program.Show();
    orv::OpenDocument(page);
    QApplication::processEvents();
    if (!orv::CurEditor || orv::CurEditor->Caption() != page)
        return Fail(QStringLiteral("links.html was not opened: ") + prompts.messages.join(QStringLiteral(" / ")));

    std::vector<double> ours;
    std::vector<double> peer;
    const QString error = orv::bench::RunInTurn(
        Runs,
        [&]() -> QString {
            const Run run = CheckOurs(server, prompts);
            if (!run.error.isEmpty())
                return QStringLiteral("our check: ") + run.error;
            ours.push_back(run.seconds);
            return {};
        },
        [&]() -> QString {
            const Run run = CheckPeer(page, rc);
            if (!run.error.isEmpty())
                return run.error;
            peer.push_back(run.seconds);
            return {};
        });
    if (!error.isEmpty())
        return Fail(error);
    orv::CurEditor->close();
    QApplication::processEvents();
    orv::SetPromptService(nullptr);

    return orv::bench::ReportBesidePeer("links", Links, "linkchecker", ours, peer, Target);
}
