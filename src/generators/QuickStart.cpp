/*
 * Produces the start-of-page skeleton as a list of text pieces and writes it, piece by piece, at
 * the start of the active document, then sets its Generator and Content-Type META tags.
 */
#include "generators/QuickStart.h"

#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "editor/CreatedPages.h"
#include "editor/InsertTag.h"
#include "editor/MetaTagsEditor.h"
#include "editor/OrvEditor.h"

namespace orv {

QStringList QuickStartPieces(const QString &docType, const QString &title)
{
    return {
        docType + NL,
        QStringLiteral("<HTML>") + NL,
        QStringLiteral("<HEAD>") + NL,
        QStringLiteral("  <TITLE>") + title + QStringLiteral("</TITLE>") + NL,
        QStringLiteral("</HEAD>") + NL,
        QStringLiteral("<BODY>") + NL,
        NL,
        QStringLiteral("</BODY>") + NL,
        QStringLiteral("</HTML>"),
    };
}

QString QuickStartGeneratorContent()
{
    return QStringLiteral("Orvanta Version") + VersionText();
}

void WriteQuickStart(const QString &docType, const QString &title)
{
    if (!IsEditorOpen() || !CurText)
        return;
    // The length goes to zero before the start moves, so the first insert replaces nothing and
    // lands at the very start.
    CurText->SetSelLength(0);
    CurText->SetSelStart(0);
    for (const QString &piece : QuickStartPieces(docType, title))
        InsertTag(piece, QString());
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Generator"), QuickStartGeneratorContent());
    SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"),
               CharSetDeclarationContent(DefaultSaveCharSet()));
}

} // namespace orv
