#include "generators/LinksListPages.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/CreatedPages.h"
#include "editor/OpenDocument.h"
#include "generators/LinksListWizard.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

namespace orv {

namespace {

const QString kNoFolder = QStringLiteral("Zapisz najpierw dokument – strony powstaną w jego folderze.");
const QString kNoListPageName = QStringLiteral("Nie podana nazwa pliku spisu!");
const QString kNoMainPageName = QStringLiteral("Nie podana nazwa pliku głównego");
const QString kSameNames = QStringLiteral("Plik spisu i plik główny muszą mieć różne nazwy.");

// Writes one page whole and opens it; a page that cannot be written is reported and not opened,
// so the window never shows an older file under the new page's name.
void WritePage(const QString &path, const QString &text)
{
    QString error;
    if (!WriteCreatedPage(path, text, &error)) {
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
        return;
    }
    OpenDocument(path);
}

} // namespace

void RefreshGeneratedFilesList()
{
    Port<GeneratedFilesList>::InForce().RefreshFileList();
}

QString WithPageExtension(const QString &name)
{
    return GetFileExt(name).isEmpty() ? name + QStringLiteral(".html") : name;
}

bool MayWrite(const QString &path)
{
    if (!FileExists(path))
        return true;
    const int answer = Prompts().MessageBox(QStringLiteral("Plik ") + path + QStringLiteral(" już istnieje. Nadpisać?"),
                                            MsgBox::YesNo | MsgBox::Question, QStringLiteral("Orvanta"));
    return answer == MsgBox::Yes;
}

LinksPagesOutcome MakeLinksPages(LinksPagesRequest &request)
{
    if (request.folder.isEmpty()) {
        ShowError(kNoFolder);
        return LinksPagesOutcome::Refused;
    }
    if (request.listPageName.isEmpty()) {
        ShowError(kNoListPageName);
        return LinksPagesOutcome::FixListPageName;
    }
    if (request.mainPageName.isEmpty()) {
        ShowError(kNoMainPageName);
        return LinksPagesOutcome::FixMainPageName;
    }
    request.listPageName = WithPageExtension(request.listPageName);
    request.mainPageName = WithPageExtension(request.mainPageName);

    // Both pages stay in the document's folder, so the main page's frame refers to the list
    // page by the very name it is written under.
    if (!CheckNameAllowed(request.listPageName))
        return LinksPagesOutcome::FixListPageName;
    if (!CheckNameAllowed(request.mainPageName))
        return LinksPagesOutcome::FixMainPageName;
    if (request.listPageName == request.mainPageName) {
        ShowError(kSameNames);
        return LinksPagesOutcome::FixMainPageName;
    }

    const QString folder = WithSlash(request.folder);
    const QString listPath = folder + request.listPageName;
    const QString mainPath = folder + request.mainPageName;
    // Both answers come before any file is touched: a No keeps every file as it was.
    if (!MayWrite(listPath))
        return LinksPagesOutcome::FixListPageName;
    if (!MayWrite(mainPath))
        return LinksPagesOutcome::FixMainPageName;

    // An in-page link of the document leads, from the pages, to that place in the document:
    // "#x" alone would name a place in the list page itself.
    QVector<OutlineEntry> entries = request.entries;
    for (OutlineEntry &entry : entries) {
        if (entry.Target.startsWith(u'#'))
            entry.Target.prepend(request.documentName);
    }
    // The pages are saved as a new document is: in the default save set, which they declare.
    WritePage(mainPath, MainPageText(entries, request.numbered, DefaultSaveCharSet(), request.listPageName));
    WritePage(listPath, ListPageText(entries, request.numbered, DefaultSaveCharSet()));
    return LinksPagesOutcome::Written;
}

} // namespace orv
