// The site capture beside a common command-line downloader, both copying the same site from a
// web server on the loopback address.
//
// The site, written fresh in a temporary folder: index.html and 1000 pages p0000.html to
// p0999.html of about 10 KB, and 200 pictures img/000.jpg to img/199.jpg of 20 KB. The start
// page links p0000.html to p0004.html; page n links the pages n + 1 to n + 5 (modulo 1000) by
// their bare names and shows img/NNN.jpg, NNN being n modulo 200 in three digits. No page links
// to the start page and every file is linked by one spelling only, so a whole copy is 1201
// files. The content is fixed, the same at every run. Python's http.server serves it.
//
// Ours: the capture dialog as a user has it, the start address and an empty target folder typed
// in, no project; timed from "&Ok" until the report shows. The peer: `wget -r -l inf -np -nH
// -e robots=off --no-http-keep-alive -q -P <empty folder> <start address>`, a whole run of the
// process. The server closes every connection, and a wget that keeps its connection open waits a
// second to try again now and then; without keep-alive it does neither, so only the copying is
// timed. Before
// anything is timed, one run of each must have written the same 1201 files (as relative paths).
// Each is then timed as the median of three runs, each into a new empty folder, the two taken in
// turn, ours first in the first and third turn and the peer first in the second.
//
// Usage: bench_SiteCapture [FOLDER]  (the site and the copies go there; a temporary folder if
// none)

#include "site/SiteCaptureDialog.h"

#include "platform/Prompts.h"

#include "support/PageFrame.h"
#include "support/PeerRuns.h"
#include "support/RecordingPrompts.h"

#include "LoopbackServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using orv::bench::Fail;

constexpr int Pages = 1000;
constexpr int Pictures = 200;
constexpr int LinksPerPage = 5;
constexpr qsizetype PageSize = 10 * 1024;
constexpr qsizetype PictureSize = 20 * 1024;
constexpr int SiteFiles = 1 + Pages + Pictures;
constexpr int Runs = 3;
constexpr double Target = 1.0; // our time at most this share of the peer's

QByteArray PageName(int n)
{
    return QByteArray::number(n).rightJustified(4, '0').prepend("p") + ".html";
}

QByteArray PictureName(int n)
{
    return "img/" + QByteArray::number(n).rightJustified(3, '0') + ".jpg";
}

// Running text that fills a page up to its size. Its words hold none of the keywords the
// capture looks for in a page, so the only links are the ones put there on purpose.
QByteArray Filler(int page, qsizetype bytes)
{
    static const char *const Words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur",
                                        "adipiscing", "elit", "sed", "do", "eiusmod", "tempor",
                                        "incididunt", "ut", "labore", "et", "dolore", "magna",
                                        "aliqua", "enim", "ad", "minim", "veniam", "quis"};
    constexpr int WordCount = int(sizeof Words / sizeof *Words);
    QByteArray text;
    text.reserve(bytes + 16);
    text += "<p>";
    for (int i = 0; text.size() < bytes - 6; ++i) {
        text += Words[(page * 7 + i * 5 + i / WordCount) % WordCount];
        text += (i % 16 == 15) ? "</p>\n<p>" : " ";
    }
    return text + "</p>\n";
}

QByteArray PageBytes(const QByteArray &title, const QList<QByteArray> &links, const QByteArray &picture, int seed)
{
    QByteArray head = "<!DOCTYPE HTML>\n<html>\n<head>\n<title>" + title + "</title>\n</head>\n<body>\n<h1>"
                      + title + "</h1>\n";
    if (!picture.isEmpty())
        head += "<p><img src=\"" + picture + "\" alt=\"obraz\" width=\"64\" height=\"64\"></p>\n";
    QByteArray tail = "<ul>\n";
    for (const QByteArray &link : links)
        tail += "<li><a href=\"" + link + "\">" + link + "</a></li>\n";
    tail += "</ul>\n</body>\n</html>\n";
    return head + Filler(seed, PageSize - head.size() - tail.size()) + tail;
}

QByteArray PictureBytes(int n)
{
    std::mt19937 random(quint32(n + 1));
    QByteArray bytes(PictureSize, '\0');
    for (char &byte : bytes)
        byte = char(random() & 0xff);
    const char start[] = {'\xff', '\xd8', '\xff', '\xe0'};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    bytes[PictureSize - 2] = '\xff';
    bytes[PictureSize - 1] = '\xd9';
    return bytes;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Writes the site into `folder`; "" when done, else what failed.
QString WriteSite(const QString &folder)
{
    if (!QDir().mkpath(folder + QStringLiteral("/img")))
        return QStringLiteral("cannot make ") + folder;
    const auto links = [](int from) {
        QList<QByteArray> names;
        for (int k = 0; k < LinksPerPage; ++k)
            names += PageName((from + k) % Pages);
        return names;
    };
    QList<std::pair<QByteArray, QByteArray>> files;
    files.append({"index.html", PageBytes("Strona startowa", links(0), {}, Pages)});
    for (int n = 0; n < Pages; ++n)
        files.append({PageName(n), PageBytes("Strona " + QByteArray::number(n), links(n + 1), PictureName(n % Pictures), n)});
    for (int n = 0; n < Pictures; ++n)
        files.append({PictureName(n), PictureBytes(n)});
    static const QRegularExpression stray(QStringLiteral("src|href|background="));
    for (const auto &[name, bytes] : files) {
        if (name.endsWith(".html")) {
            const QString text = QString::fromLatin1(bytes).toLower();
            const qsizetype found = text.count(stray);
            if (found != (name == "index.html" ? LinksPerPage : LinksPerPage + 1))
                return QStringLiteral("%1 holds %2 link keywords").arg(QLatin1String(name)).arg(found);
        }
        if (!WriteFile(folder + u'/' + QLatin1String(name), bytes))
            return QStringLiteral("cannot write ") + QLatin1String(name);
    }
    return {};
}

// The files under `folder` as sorted relative paths.
QStringList FileList(const QString &folder)
{
    QStringList paths;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths += root.relativeFilePath(it.next());
    paths.sort();
    return paths;
}

struct Run
{
    double seconds = -1;
    QString error;
};

// One capture through the dialog into the empty folder `target`.
Run CaptureOurs(const QString &address, const QString &target, orv::bench::RecordingPrompts &prompts)
{
    Run run;
    prompts.messages.clear();
    QPointer<orv::SiteCapture> dialog = new orv::SiteCapture;
    dialog->show();
    QApplication::processEvents();
    dialog->BaseFile->setText(address);
    dialog->Target->setText(target);
    dialog->CreateProject->setChecked(false);
    QElapsedTimer timer;
    timer.start();
    dialog->Command2->click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!dialog)
        run.error = QStringLiteral("the dialog closed during the copy");
    else if (!dialog->Raport->isVisible())
        run.error = QStringLiteral("the report did not show");
    else if (!prompts.messages.isEmpty())
        run.error = QStringLiteral("the capture said: ") + prompts.messages.join(QStringLiteral(" / "));
    else {
        for (int row = 0; row < dialog->Copied->count(); ++row)
            if (dialog->Copied->item(row)->text().endsWith(QStringLiteral(" (nie pobrano)")))
                run.error = QStringLiteral("not fetched: ") + dialog->Copied->item(row)->text();
    }
    if (run.error.isEmpty())
        run.seconds = seconds;
    delete dialog.data();
    QApplication::processEvents();
    return run;
}

// One whole run of the peer into the empty folder `target`.
Run CapturePeer(const QString &address, const QString &target)
{
    Run run;
    QProcess peer;
    peer.setProcessEnvironment(orv::bench::WithoutProxy());
    peer.setStandardOutputFile(QProcess::nullDevice());
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.seconds = orv::bench::TimedPeerRun(
        peer, QStringLiteral("/usr/bin/wget"),
        {QStringLiteral("-r"), QStringLiteral("-l"), QStringLiteral("inf"), QStringLiteral("-np"), QStringLiteral("-nH"),
         QStringLiteral("-e"), QStringLiteral("robots=off"), QStringLiteral("--no-http-keep-alive"), QStringLiteral("-q"),
         QStringLiteral("-P"), target, address},
        QStringLiteral("wget"), run.error);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString site = folder + QStringLiteral("/site");
    const QString copies = folder + QStringLiteral("/copies");
    QDir(site).removeRecursively();
    QDir(copies).removeRecursively();
    if (!QDir().mkpath(copies))
        return Fail(QStringLiteral("cannot make ") + copies);

    // The program's folder and configuration: the shipped list of extensions to copy, no proxy.
    orv::bench::PageFrame program(QByteArray("[Internet]\r\nProxy=\r\n"));
    orv::bench::RecordingPrompts prompts;
    orv::SetPromptService(&prompts);

    if (const QString error = WriteSite(site); !error.isEmpty())
        return Fail(error);
    const QStringList siteFiles = FileList(site);
    if (siteFiles.size() != SiteFiles)
        return Fail(QStringLiteral("the site has %1 files, not %2").arg(siteFiles.size()).arg(SiteFiles));

    const LoopbackServer server = LoopbackServer::Files(site);
    if (server.Port() == 0)
        return Fail(QStringLiteral("the web server did not start: ") + server.Failure());
    const QString address = server.Address(QStringLiteral("/index.html"));

    int copy = 0;
    const auto freshFolder = [&](const char *who) {
        const QString path = copies + QStringLiteral("/%1-%2").arg(QLatin1String(who)).arg(++copy);
        QDir().mkpath(path);
        return path;
    };

    // Both must copy the whole site, file for file, before their times mean anything.
    const QString ourCheck = freshFolder("ours");
    const QString peerCheck = freshFolder("peer");
    if (const Run run = CaptureOurs(address, ourCheck, prompts); !run.error.isEmpty())
        return Fail(QStringLiteral("our capture: ") + run.error);
    if (const Run run = CapturePeer(address, peerCheck); !run.error.isEmpty())
        return Fail(run.error);
    const QStringList ourFiles = FileList(ourCheck);
    const QStringList peerFiles = FileList(peerCheck);
    if (ourFiles != siteFiles || peerFiles != siteFiles) {
        for (const QString &path : siteFiles) {
            if (!ourFiles.contains(path))
                std::fprintf(stderr, "  ours lacks %s\n", qPrintable(path));
            if (!peerFiles.contains(path))
                std::fprintf(stderr, "  the peer lacks %s\n", qPrintable(path));
        }
        for (const QString &path : ourFiles + peerFiles)
            if (!siteFiles.contains(path))
                std::fprintf(stderr, "  not of the site: %s\n", qPrintable(path));
        return Fail(QStringLiteral("the copies differ: ours %1 files, the peer %2, the site %3")
                        .arg(ourFiles.size())
                        .arg(peerFiles.size())
                        .arg(siteFiles.size()));
    }
    QDir(ourCheck).removeRecursively();
    QDir(peerCheck).removeRecursively();

    std::vector<double> ours;
    std::vector<double> peer;
    const QString error = orv::bench::RunInTurn(
        Runs,
        [&]() -> QString {
            const QString target = freshFolder("ours");
            const Run run = CaptureOurs(address, target, prompts);
            if (!run.error.isEmpty())
                return QStringLiteral("our capture: ") + run.error;
            if (const qsizetype written = FileList(target).size(); written != SiteFiles)
                return QStringLiteral("our capture wrote %1 files").arg(written);
            ours.push_back(run.seconds);
            QDir(target).removeRecursively();
            return {};
        },
        [&]() -> QString {
            const QString target = freshFolder("peer");
            const Run run = CapturePeer(address, target);
            if (!run.error.isEmpty())
                return run.error;
            if (const qsizetype written = FileList(target).size(); written != SiteFiles)
                return QStringLiteral("wget wrote %1 files").arg(written);
            peer.push_back(run.seconds);
            QDir(target).removeRecursively();
            return {};
        });
    if (!error.isEmpty())
        return Fail(error);
    orv::SetPromptService(nullptr);

    return orv::bench::ReportBesidePeer("files", SiteFiles, "wget", ours, peer, Target);
}
