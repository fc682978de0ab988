#include "editor/EditCommands.h"
#include "editor/EditPopup.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/Colorize.h"
#include "editor/InsertTag.h"
#include "editor/MainWindowServices.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace orv {

void CopySelectionToClipboard()
{
    if (OrvEditor *text = CurText.data())
        QGuiApplication::clipboard()->setText(text->SelText());
}

// The selection goes to the clipboard first (the user cuts to paste it elsewhere), then is
// deleted with its undo record. An empty selection leaves the clipboard as it is.
void CutSelection()
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor)
        return;
    const QString selected = text->SelText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
    editor->UNDO().AddChange(text->SelStart(), text->SelLength(), QString(), selected, UndoKind::Delete);
    text->SetSelText(QString());
}

// The clipboard's text replaces the selection; the clipboard keeps the text as plain text only.
void PasteFromClipboard()
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString pasted = clipboard->text();
    if (pasted.isEmpty())
        return;
    clipboard->clear();
    clipboard->setText(pasted);
    editor->UNDO().AddChange(text->SelStart(), text->SelLength(), pasted, text->SelText(), UndoKind::Replace);
    text->SetSelText(QString());
    text->SetSelText(pasted);
    const qsizetype end = text->SelStart();
    ColorizeBlock(text, end - pasted.size(), end);
}

void UndoLastChange()
{
    if (TEditor *editor = CurEditor.data())
        editor->mn_undo_Click();
}

void InstallEditorCommands(CommandRegistry &commands)
{
    InstallEditPopupCommands(commands);
    commands.SetButtonCommand(QStringLiteral("copy"), CopySelectionToClipboard);
    commands.SetButtonCommand(QStringLiteral("cut"), CutSelection);
    commands.SetButtonCommand(QStringLiteral("paste"), PasteFromClipboard);
    commands.SetButtonCommand(QStringLiteral("undo"), UndoLastChange);

    // The menu items run what the standard toolbar's buttons run (the buttons need an open
    // editor window for some commands, and so do the items).
    auto undo = [](QAction *) { UndoLastChange(); };
    commands.SetMenuHandler(QStringLiteral("xmn_undo"), undo);
    commands.SetMenuHandler(QStringLiteral("mn_undo1"), undo);
    commands.SetMenuHandler(QStringLiteral("xmn_copy"), commands.ButtonPress(QStringLiteral("copy")));
    // The standard toolbar's cut puts the selection on the clipboard before deleting it, as
    // this item does.
    commands.SetMenuHandler(QStringLiteral("xmn_cut"), commands.ButtonPress(QStringLiteral("cut")));
    commands.SetMenuHandler(QStringLiteral("xmn_paste"), commands.ButtonPress(QStringLiteral("paste")));
    commands.SetMenuHandler(QStringLiteral("xmn_paste1"), commands.ButtonPress(QStringLiteral("paste")));
    commands.SetMenuHandler(QStringLiteral("xmn_repeatlastinsertion"), [](QAction *) { RepeatLastInsertion(); });

    // Without an editor window there is no mark to change: the item takes its mark back.
    commands.SetMenuHandler(QStringLiteral("xmn_warp"), [](QAction *item) {
        TEditor *editor = CurEditor.data();
        if (!editor) {
            item->setChecked(!item->isChecked());
            return;
        }
        editor->WordWrapChecked = !editor->WordWrapChecked;
        if (OrvEditor *text = CurText.data())
            text->SetWordWrap(editor->WordWrapChecked);
    });
    commands.SetMenuHandler(QStringLiteral("xmn_symbols"), [](QAction *item) {
        if (TEditor *editor = CurEditor.data())
            editor->SymbolsChecked = !editor->SymbolsChecked;
        else
            item->setChecked(!item->isChecked());
    });
    commands.SetMenuHandler(QStringLiteral("xmn_ModeHtml"), [](QAction *) { SetHtmlMode(); });
    commands.SetMenuHandler(QStringLiteral("xmn_ModeCdf"), [](QAction *) { SetCdfMode(); });
}

} // namespace orv
