#include "editor/CreatedPages.h"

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
                            QStringLiteral("text/html;CHARSET=") + DefaultSaveCharSet());
}

QByteArray SavedPageBytes(const QString &page)
{
    return ConvertTextForSave(page, false).bytes;
}

} // namespace orv
