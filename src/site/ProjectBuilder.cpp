#include "site/ProjectBuilder.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "site/ProjectFile.h"
#include "editor/LinkedFiles.h"
#include "site/LocalFiles.h"
#include "site/ReferenceScanner.h"

#include <QByteArray>
#include <QDir>
#include <QSet>

#include <optional>
#include <vector>

namespace orv {

namespace projectbuilder {

const QString CrLf = QStringLiteral("\r\n");

// The links of the page's href and src attributes, in the order they stand, each as a
// browser reads it (LinkAsRead) in a page read in its own set (ReadPageFile). The
// attribute names are found without regard to case, anywhere (so "lowsrc=" gives its value
// too), blanks allowed around their "=" ("href = x.html"); a value in double or single quotes ends at
// its closing quote, an unquoted one before the next blank, double quote or ">". A value with
// no such end closes the scan.
QStringList PageLinks(const QString &page)
{
    static const ReferenceReading reading = [] {
        ReferenceReading r;
        r.Keywords = {{QStringLiteral("href"), QString()}, {QStringLiteral("src"), QString()}};
        r.Reading = ReferenceValueReading::AfterKeyword;
        r.FirstSearchAt = 0;
        return r;
    }();
    QStringList links;
    ReadReferences(page, reading, [&](const ReadReference &reference) {
        links.append(reference.Value);
        return true;
    });
    return links;
}

// The entry of the page that `link`, written in the page of entry `pageEntry`, names: its
// LinkPath resolved against that page's folder, or against the start folder when it starts
// with "/" (the start folder stands for the site's root). Nothing when it names no file, is an
// address of its own, or leaves the start folder.
std::optional<QString> LinkedEntry(const QString &pageEntry, const QString &link)
{
    const std::optional<QString> path = LinkPath(link);
    if (!path)
        return std::nullopt;
    QString entry = *path;
    if (entry.startsWith(u'/')) {
        while (entry.startsWith(u'/'))
            entry.remove(0, 1);
    } else if (const QString folder = GetFileDir(pageEntry); !folder.isEmpty()) {
        entry = folder + u'/' + entry;
    }
    entry = QDir::cleanPath(entry);
    if (entry.isEmpty() || entry == u"." || entry == u".." || entry.startsWith(u"../") || entry.startsWith(u'/'))
        return std::nullopt;
    return entry;
}

// A start path as typed: a relative one is taken from the program's current folder.
QString AbsoluteStart(const QString &startFile)
{
    return QDir::isAbsolutePath(startFile) ? startFile : QDir(CurrentFolder()).filePath(startFile);
}

bool HasLineBreak(const QString &name)
{
    return name.contains(u'\r') || name.contains(u'\n');
}

} // namespace projectbuilder

ProjectPages CollectProjectPages(const QString &startFile)
{
    using namespace projectbuilder;
    const QString start = AbsoluteStart(startFile);
    ProjectPages pages;
    pages.baseDir = WithSlash(GetFileDir(start));

    std::vector<QString> waiting{GetFileName(start)};
    QSet<QString> waitingNames{waiting.front()};
    QSet<QString> visited;
    while (!waiting.empty()) {
        const QString name = waiting.back();
        waiting.pop_back();
        waitingNames.remove(name);
        pages.entries.append(name);
        visited.insert(name);
        ShowBusyProgress(QStringLiteral("Analizuję plik...") + name);

        for (const QString &value : PageLinks(ReadPageFile(pages.baseDir + name))) {
            const std::optional<QString> entry = LinkedEntry(name, value);
            if (!entry)
                continue;
            const QString &link = *entry;
            // A name with a line break could not stand on its line of the project file.
            if (HasLineBreak(link) || visited.contains(link) || waitingNames.contains(link))
                continue;
            const QString path = pages.baseDir + link;
            // A copied site keeps a page its server sent on from a link without an extension
            // under that link's name: a page all the same.
            const bool page = IsLinkedDocument(path)
                || (GetFileExt(link).isEmpty() && ContentKindOf(path) == ContentKind::Page);
            if (!page || !LinkedFileExists(path))
                continue;
            waiting.push_back(link);
            waitingNames.insert(link);
        }
    }
    return pages;
}

QString ProjectFileText(const ProjectPages &pages)
{
    using projectbuilder::CrLf;
    QString text = CrLf + QStringLiteral("[Files]") + CrLf;
    text += QStringLiteral("BaseDir=") + pages.baseDir + CrLf;
    for (qsizetype i = 0; i < pages.entries.size(); ++i)
        text += QStringLiteral("FileName") + QString::number(i + 1) + u'=' + pages.entries[i] + CrLf;
    text += QStringLiteral("FileCount=") + QString::number(pages.entries.size()) + CrLf;
    return text;
}

bool StartFileExists(const QString &startFile)
{
    return !startFile.isEmpty() && FileExists(projectbuilder::AbsoluteStart(startFile));
}

ProjectBuildResult BuildProjectFileList(const QString &startFile, const QString &projectName)
{
    ProjectBuildResult result;
    if (!IsAllowedName(projectName)) {
        result.outcome = ProjectBuildResult::Outcome::NameNotAllowed;
        return result;
    }
    result.projectPath = ProjectFilePath(projectName);
    if (!StartFileExists(startFile)) {
        result.outcome = ProjectBuildResult::Outcome::NoStartFile;
        return result;
    }

    const ProjectPages pages = CollectProjectPages(startFile);
    result.pageCount = pages.entries.size();
    // One write of the whole file: a failure leaves no half-made project behind.
    result.outcome = WriteFileAtomic(result.projectPath, EncodeAnsi(ProjectFileText(pages)), &result.error)
        ? ProjectBuildResult::Outcome::Written
        : ProjectBuildResult::Outcome::WriteFailed;
    ShowReadyStatus();
    return result;
}

} // namespace orv
