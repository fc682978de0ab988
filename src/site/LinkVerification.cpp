#include "site/LinkVerification.h"

#include "core/CharSetConversion.h"
#include "core/PathUtils.h"
#include "core/ProjectEntries.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/LinkedFiles.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "site/HttpTransfer.h"
#include "site/ReferenceScanner.h"

#include <QDir>
#include <QSet>

namespace orv {

namespace linkscan {

const QString MailScheme = QStringLiteral("mailto:");

// Every "href", with or without "=", from the text's first character on, read in the 100
// characters that begin three before it.
const ReferenceReading &HrefReading()
{
    static const ReferenceReading reading = [] {
        ReferenceReading r;
        r.Keywords = {{QStringLiteral("href"), QStringLiteral("href")}};
        r.FirstSearchAt = 0;
        r.WindowLead = 3;
        return r;
    }();
    return reading;
}

// The addresses already listed, so that each is listed once.
struct LinkList
{
    QList<ListedLink> links;
    QSet<QString> addresses;

    void Add(const QString &address, const QString &location)
    {
        if (addresses.contains(address))
            return;
        addresses.insert(address);
        links.append({address, location});
    }
};

// Whether `link` (as read), written in a page of `pageFolder` ("" for an untitled page), names a
// local file: the one test for the active document and for every page of a project. The link
// is opened as a browser opens it (without its query and its "#" part, its escapes decoded,
// "." and ".." taken back whether or not the folders they pass exist), then found as
// LinkedFilePath finds a link, the page's folder standing for the active document's.
bool NamesLocalFile(const QString &pageFolder, const QString &link)
{
    const std::optional<QString> path = LinkPath(link);
    return path && !LinkedFilePathFrom(pageFolder, QDir::cleanPath(*path)).isEmpty();
}

// Scans `text`, the page of `pageFolder`, and adds its outside links. For a project's file
// (`project`) the mail test is on the lowered value.
void ScanText(const QString &text, const QString &location, const QString &pageFolder, bool project, LinkList &list)
{
    // Only asked whether it holds an anchor, never for a position.
    const QString lower = LowerKeepingPositions(text);
    ReadReferences(text, HrefReading(), [&](const ReadReference &reference) {
        const QString &link = reference.Value;
        const QString mailTested = project ? LowerKeepingPositions(link) : link;
        // The anchor is sought in the text as it is written.
        if (mailTested.contains(MailScheme) || !PossibleAddres(link)
            || lower.contains(QLatin1Char('#') + reference.Written) || NamesLocalFile(pageFolder, link))
            return true;
        list.Add(link, location);
        return true;
    });
}

} // namespace linkscan

bool PossibleAddres(const QString &address)
{
    const qsizetype dots = address.count(QLatin1Char('.'));
    const qsizetype colon = address.indexOf(QLatin1Char(':')) + 1;
    return dots + colon >= 2;
}

QList<ListedLink> DocumentLinks(const QString &text, const QString &location)
{
    linkscan::LinkList list;
    linkscan::ScanText(text, location, GetFileDir(location), false, list);
    return list.links;
}

QList<ListedLink> ProjectLinks(const QString &projectFile)
{
    linkscan::LinkList list;
    const ProjectEntries project = ReadProjectEntries(projectFile);
    if (project.readable) {
        for (const ProjectEntry &entry : project.entries) {
            ShowBusyProgress(QStringLiteral("Analizuję plik...") + entry.text);
            const QString path = ProjectEntryPath(project.baseDir, entry.text);
            linkscan::ScanText(ReadPageFile(path), entry.text, GetFileDir(path), true, list);
        }
    }
    ShowReadyStatus();
    return list.links;
}

QList<ListedLink> LoadLinks(const QString &entryValue)
{
    if (entryValue.startsWith(QLatin1Char('@')))
        return ProjectLinks(entryValue.mid(1));
    if (entryValue.startsWith(QLatin1Char('*')) && CurEditor && CurText)
        return DocumentLinks(CurText->Text(), CurEditor->Caption());
    return {};
}

bool LinkAnswered(const TransferResult &result)
{
    return result.ok && !result.cancelled && result.status >= 200 && result.status <= 299;
}

} // namespace orv
