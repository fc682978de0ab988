/*
 * Builds and writes the file of a page the program creates, each function wrapping the one before:
 * the default save set is read from MainIni, declared in the page's META Content-Type, the
 * declared page is encoded as saving a document encodes it, and the bytes are written whole.
 */
#include "editor/CreatedPages.h"

#include "core/AnsiText.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "editor/DocumentCharSet.h"

namespace orv {

QString DefaultSaveCharSet()
{
    return MainIni.GetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"));
}

QString DeclaredInDefaultSaveSet(QString page)
{
    return SetMetaTagInText(page, QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
                            CharSetDeclarationContent(DefaultSaveCharSet()));
}

QByteArray SavedPageBytes(const QString &page)
{
    return ConvertTextForSave(page, false).bytes;
}

QByteArray CreatedPageBytes(const QString &page)
{
    return SavedPageBytes(DeclaredInDefaultSaveSet(page));
}

bool WriteCreatedPage(const QString &path, const QString &page, QString *error)
{
    return WriteFileAtomic(path, CreatedPageBytes(page), error);
}

} // namespace orv
