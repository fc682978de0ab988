#include "scripts/JavaInsert.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orv {

namespace {

const QString HeadEnd = QStringLiteral("</head>");

// How far into the document a head end still counts as the head of the page.
constexpr qsizetype HeadSearchLength = 500;

} // namespace

void JavaInsertMethod(const QString &body, const QString &head, ScriptTarget target)
{
    if (target == ScriptTarget::Clipboard) {
        QGuiApplication::clipboard()->setText(head + NL + body);
        return;
    }
    if (!IsEditorOpen() || !CurText)
        return;

    const bool headNearStart =
        CurText->Text().left(HeadSearchLength).contains(HeadEnd, Qt::CaseInsensitive);
    AsOneUndoStep([&] {
        if (!headNearStart) {
            InsertTag(head + NL + body, QString());
            return;
        }
        InsertTag(body, QString());
        // Found again after the body went in, so the head part lands before "</head>" whether the
        // caret stood in front of it or behind it.
        const qsizetype place = CurText->Text().indexOf(HeadEnd, 0, Qt::CaseInsensitive);
        if (place >= 0)
            InsertBlockAt(place, head + NL);
    });
}

} // namespace orv
