#include "editor/EditCommands.h"
#include "editor/EditPopup.h"

#include "core/Commands.h"
#include "core/EditingText.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/CharSetCommands.h"
#include "editor/Colorize.h"
#include "editor/DateTimeDialogs.h"
#include "editor/EditorOwnCommands.h"
#include "editor/FindCommands.h"
#include "editor/ImportCommands.h"
#include "editor/InsertTag.h"
#include "editor/JumpToLabelDialog.h"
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

// The clipboard's text replaces the selection. The clipboard is only read: what another
// program put there (a page with its formatting, say) stays for pasting elsewhere.
void PasteFromClipboard()
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor)
        return;
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty())
        return;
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

namespace {

// Puts `replacement` in place of `length` characters at `start`, with its undo record, and
// colours the new text. Commands that rewrite text record it: undo checks that the text a step
// put in still stands before it reverts the step, so a change left unrecorded would make the
// earlier steps impossible to undo.
void ReplaceRange(OrvEditor *text, TEditor *editor, qsizetype start, qsizetype length, const QString &replacement)
{
    text->SetSelStart(start);
    text->SetSelLength(length);
    editor->UNDO().AddChange(start, length, replacement, text->SelText(), UndoKind::Replace);
    text->SetSelText(replacement);
    ColorizeBlock(text, start, start + replacement.size());
}

template <typename Convert>
void ConvertSelectionCase(Convert convert)
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor || text->SelLength() == 0)
        return;
    const qsizetype start = text->SelStart();
    const QString selected = text->SelText();
    const QString converted = convert(selected);
    if (converted == selected)
        return;
    ReplaceRange(text, editor, start, selected.size(), converted);
    // Left selected, so that the other case or another command can follow.
    text->SetSelStart(start);
    text->SetSelLength(converted.size());
}

void SelectionToList(const QString &openTag, const QString &closeTag)
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor)
        return;
    const qsizetype start = text->SelStart();
    QString selected = text->SelText();
    // Whole lines are usually selected with the break after the last one: that break stays
    // where it is, behind the list.
    if (selected.endsWith(u'\n'))
        selected.chop(1);
    if (selected.endsWith(u'\r'))
        selected.chop(1);
    ReplaceRange(text, editor, start, selected.size(), LinesToList(selected, openTag, closeTag));
}

} // namespace

void SelectWholeText()
{
    if (OrvEditor *text = CurText.data()) {
        text->SetSelStart(0);
        text->SetSelLength(text->Length());
    }
}

void LowerCaseSelection()
{
    ConvertSelectionCase(LowerCasePerCharacter);
}

void UpperCaseSelection()
{
    ConvertSelectionCase(UpperCasePerCharacter);
}

void SelectionToUL()
{
    SelectionToList(QStringLiteral("<UL>"), QStringLiteral("</UL>"));
}

void SelectionToOL()
{
    SelectionToList(QStringLiteral("<OL>"), QStringLiteral("</OL>"));
}

void CompleteAddressAtCaret()
{
    OrvEditor *text = CurText.data();
    TEditor *editor = CurEditor.data();
    if (!text || !editor)
        return;
    const QString all = text->Text();
    const TextSpan word = AddressWordAt(all, text->SelStart());
    if (word.length() == 0)
        return;
    const QString rest = CompleteAddress(all.mid(word.start, word.length()));
    if (rest.isEmpty())
        return;
    ReplaceRange(text, editor, word.end, 0, rest);
    text->SetSelStart(word.end);
    text->SetSelLength(rest.size());
}

void JumpToAnchor(const QString &name)
{
    OrvEditor *text = CurText.data();
    if (!text)
        return;
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));
    const qsizetype target = AnchorTarget(text->Text(), name);
    if (target >= 0) {
        text->SetSelStart(target);
        text->SetSelLength(0);
        text->EnsureCaretVisible();
    }
    ShowReadyStatus();
}

void mn_symbols_Click()
{
    TEditor *editor = CurEditor.data();
    if (!editor)
        return;
    editor->SymbolsChecked = !editor->SymbolsChecked;
    MainWindowServicesInForce().ApplyWindowMenuState(*editor);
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
    commands.SetMenuHandler(QStringLiteral("xmn_selectall"), [](QAction *) { SelectWholeText(); });
    commands.SetMenuHandler(QStringLiteral("xmn_selectall2"), [](QAction *) { SelectWholeText(); });
    commands.SetMenuHandler(QStringLiteral("xmn_lower"), [](QAction *) { LowerCaseSelection(); });
    commands.SetMenuHandler(QStringLiteral("xmn_upper"), [](QAction *) { UpperCaseSelection(); });
    commands.SetMenuHandler(QStringLiteral("xmn_finishaddress"), [](QAction *) { CompleteAddressAtCaret(); });
    commands.SetMenuHandler(QStringLiteral("xmn_jumptolabel"), [](QAction *) { ShowJumpToLabel(); });
    commands.SetMenuHandler(QStringLiteral("xmn_insertdate"), [](QAction *) { ShowInsertDate(); });
    commands.SetMenuHandler(QStringLiteral("xmn_inserttime"), [](QAction *) { ShowInsertTime(); });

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
        if (CurEditor)
            mn_symbols_Click();
        else
            item->setChecked(!item->isChecked());
    });
    commands.SetMenuHandler(QStringLiteral("xmn_ModeHtml"), [](QAction *) { SetHtmlMode(); });
    commands.SetMenuHandler(QStringLiteral("xmn_ModeCdf"), [](QAction *) { SetCdfMode(); });
    InstallFindCommands(commands);
    InstallCharSetCommands(commands);
    InstallImportCommands(commands);
    InstallEditorOwnCommands(commands);
}

} // namespace orv
