#include "editor/ImportCommands.h"

#include "core/Commands.h"
#include "core/PathUtils.h"
#include "core/RtfImport.h"
#include "core/TagFileImport.h"
#include "editor/CreatedPages.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/Prompts.h"

namespace orv {

QString ImportedPage(const QString &path)
{
    const QString ext = GetFileExt(path).toLower();
    if (ext == u"tag")
        return ImportTagFile(path);
    if (ext == u"rtf") {
        // The page is new: it declares the set it will be saved in, as a new document does.
        const QString page = ImportRtfFile(path);
        return page.isEmpty() ? page : DeclaredInDefaultSaveSet(page);
    }
    return QString();
}

void ImportDocument()
{
    FileRequest request;
    request.title = QStringLiteral("Importuj");
    // TAG files come first; RTF files are offered too, so that they need not be typed in.
    request.filter = QStringLiteral("Pliki TAG (*.tag)|*.tag|Pliki RTF (*.rtf)|*.rtf|Wszystkie pliki (*.*)|*.*|");
    const QString path = Prompts().OpenFileName(request);
    if (path.isEmpty())
        return;
    const QString page = ImportedPage(path);
    if (page.isEmpty())
        return;
    CreateNewDocumentWindow();
    InsertTag(page, QString());
}

void InstallImportCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("mn_import"), [](QAction *) { ImportDocument(); });
}

} // namespace orv
