/*
 * Menu commands that declare the active document's character set. Each one renames every set its
 * head already declares, adds a Content-Type META in the same undo step, then sets and shows the
 * editor window's check marks. The other-set command opens SelectCharSet, which calls
 * DeclareDocumentCharSet itself.
 */
#include "editor/CharSetCommands.h"

#include "core/Commands.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "editor/CharSetDialogs.h"
#include "editor/Documents.h"
#include "editor/InsertTextFile.h"
#include "editor/MainWindowServices.h"
#include "editor/MetaTagsEditor.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QAction>

namespace orv {

namespace {

// Builds a command's marks from a default-constructed CharSetChecks, setting true just the field
// the member pointer names, e.g. Only(&CharSetChecks::Ascii).
CharSetChecks Only(bool CharSetChecks::*mark)
{
    CharSetChecks marks;
    marks.*mark = true;
    return marks;
}

} // namespace

void DeclareDocumentCharSet(const QString &name, const CharSetChecks &marks)
{
    TEditor *editor = CurEditor.data();
    OrvEditor *text = CurText.data();
    if (!editor || !text)
        return;
    {
        // The group ends at the closing brace below, so the renamed declarations and the META
        // change undo together. The marks are set only after it closes.
        UndoGroup group(editor->UNDO());
        // Every set the head already names becomes the new one, so that no older declaration (an
        // HTML5 <meta charset>) stands before the new META and decides how the page is saved.
        const QString declared = PageCharSetName(name);
        const qsizetype caret = text->SelStart();
        qsizetype caretShift = 0;
        const QList<TextRange> names = DeclaredSetNames(text->Text());
        // Names are replaced last to first: a replacement of another length moves only the text
        // after it, so the ranges still to do keep their positions.
        for (auto range = names.crbegin(); range != names.crend(); ++range) {
            const QString old = text->TextMid(range->start, range->length);
            if (old == declared)
                continue;
            text->SetSelStart(range->start);
            text->SetSelLength(range->length);
            editor->UNDO().AddChange(range->start, range->length, declared, old, UndoKind::Replace);
            text->SetSelText(declared);
            // Only names before the caret move it. Example: caret at 100, a 10-character name at
            // 40 replaced by a 5-character one gives a shift of -5, so the caret returns to 95.
            if (range->start < caret)
                caretShift += declared.size() - range->length;
        }
        text->SetSelStart(qMax<qsizetype>(0, caret + caretShift));
        if (!DeclaresSetInXmlAlone(text->Text()))
            SetMetaTag(QStringLiteral("HTTP-EQUIV"), QStringLiteral("Content-Type"), CharSetDeclarationContent(name));
    }
    editor->CharSetMarks = marks;
    ApplyWindowMenuState(*editor);
}

void mn_iso88592_Click()
{
    DeclareDocumentCharSet(QStringLiteral("ISO-8859-2"), Only(&CharSetChecks::Iso88592));
}

void mn_win1250_Click()
{
    DeclareDocumentCharSet(QStringLiteral("Windows-1250"), Only(&CharSetChecks::Win1250));
}

void mn_ascii_Click()
{
    DeclareDocumentCharSet(QStringLiteral("ASCII"), Only(&CharSetChecks::Ascii));
}

void mn_unicode_Click()
{
    DeclareDocumentCharSet(QStringLiteral("UTF-8"), Only(&CharSetChecks::Unicode));
}

void mn_plcharinne_Click()
{
    if (!CurEditor)
        return;
    {
        // The dialog lives in this block, so it is destroyed before ReturnToEditor runs.
        SelectCharSet dialog(PromptParent());
        FormRegistry::RegisterForm(&dialog);
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallCharSetCommands(CommandRegistry &commands)
{
    // A check item chosen without an editor window has no mark to change: it takes its mark
    // back.
    auto declaring = [](void (*command)()) {
        return [command](QAction *item) {
            if (!CurEditor) {
                item->setChecked(!item->isChecked());
                return;
            }
            command();
        };
    };
    commands.SetMenuHandler(QStringLiteral("xmn_iso88592"), declaring(mn_iso88592_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_win1250"), declaring(mn_win1250_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_ascii"), declaring(mn_ascii_Click));
    commands.SetMenuHandler(QStringLiteral("mn_unicode"), declaring(mn_unicode_Click));
    commands.SetMenuHandler(QStringLiteral("xmn_plcharinne"), declaring(mn_plcharinne_Click));
    // This item is not wrapped: it runs with or without an editor window.
    commands.SetMenuHandler(QStringLiteral("xmn_inserttextfile"), [](QAction *) { mn_inserttextfile_Click(); });
}

} // namespace orv
