/*
 * Inserts a pair of strings before and after the current selection in the active editor. Each
 * insertion is recorded on the window's undo list, recoloured and remembered for
 * RepeatLastInsertion. InsertWithCursorMark splits a snippet into such a pair at its caret mark.
 * AsOneUndoStep holds an UndoGroup on the window's undo list for the whole of an insertion.
 * InsertBlockAt inserts at a given position and then restores the caret, shifting it when it lay
 * behind that position.
 */
#include "editor/InsertTag.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "editor/Colorize.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/OrvError.h"

namespace orv {

void InsertTag(const QString &before, const QString &after)
{
    if (!IsEditorOpen())
        return;
    ChangeByUser = true;

    // Only a string that starts with '<' gives a tag name; for any other string the repeat caption
    // shows "<>".
    LastInsTag = before.startsWith(u'<') ? GetTagName(before) : QString();
    if (CurEditor)
        CurEditor->RepeatLastInsertionCaption = QStringLiteral("Powtórz wstawienie <") + LastInsTag + u'>';

    OrvEditor *text = CurText;
    if (!text)
        return;
    TEditor *window = CurEditor;

    const qsizetype selStart = text->SelStart();
    const qsizetype selLength = text->SelLength();
    // The end of the selected text once `before` is in: a selection at 10 of length 5 with "<b>"
    // gives 18.
    const qsizetype behindSelection = selStart + before.size() + selLength;

    text->SetSelStart(selStart);
    text->SetSelText(before);
    // The undo list records `before` as inserted at selStart with nothing removed.
    if (window)
        SkipOnError([&] { window->UNDO().AddChange(selStart, 0, before, QString(), UndoKind::Replace); });

    text->SetSelStart(behindSelection);
    if (window) {
        const qsizetype afterStart = text->SelStart();
        // The position is read after the caret has moved, so the undo entry for `after` names the
        // place where it actually goes.
        SkipOnError([&] { window->UNDO().AddChange(afterStart, 0, after, QString(), UndoKind::Replace); });
    }
    text->SetSelText(after);

    text->SetSelStart(behindSelection);
    text->Refresh();

    // One character before the insertion on, so that a tag the insertion completes is coloured
    // too. With nothing inserted there is nothing to colour (an end position below 1 would mean
    // the whole document).
    if (!before.isEmpty() || !after.isEmpty())
        SkipOnError([&] {
            // For a selection at 10 of length 5 with 3 characters before and 4 after, this colours
            // from 9 to 22.
            ColorizeBlock(text, selStart - 1, selStart + selLength + after.size() + before.size());
        });

    text->SetSelStart(selStart + before.size() + text->SelLength());
    SkipOnError([&] { text->SetFocus(); });

    // The pair is remembered only after the insertion, so a failure earlier keeps the previous
    // pair for repeating.
    LastInsBefore = before;
    LastInsAfter = after;
}

void RepeatLastInsertion()
{
    if (LastInsBefore.isEmpty() && LastInsAfter.isEmpty())
        return;
    // Copies: InsertTag writes the remembered pair while it reads its arguments.
    const QString before = LastInsBefore;
    const QString after = LastInsAfter;
    InsertTag(before, after);
}

void InsertWithCursorMark(const QString &snippet)
{
    // "<b>..</b>" gives the pair "<b>" and "</b>"; without "..", the text is split behind the
    // first quote, so `<a href="">` leaves the caret between the quotes.
    const qsizetype dots = snippet.indexOf(QStringLiteral(".."));
    if (dots >= 0) {
        InsertTag(snippet.left(dots), snippet.mid(dots + 2));
        return;
    }
    const qsizetype quote = snippet.indexOf(u'"');
    if (quote >= 0) {
        InsertTag(snippet.left(quote + 1), snippet.mid(quote + 1));
        return;
    }
    InsertTag(snippet, QString());
}

void AsOneUndoStep(const std::function<void()> &insertion)
{
    TEditor *window = CurEditor.data();
    // Without a window or a text control, the insertion runs without a group.
    if (!window || !CurText) {
        insertion();
        return;
    }
    // The group lives until the function returns, so it spans the whole insertion.
    UndoGroup group(window->UNDO());
    insertion();
}

void InsertTagAsOneStep(const QString &before, const QString &after)
{
    AsOneUndoStep([&] { InsertTag(before, after); });
}

void InsertBlockAt(qsizetype position, const QString &block)
{
    OrvEditor *text = CurText;
    if (!text || !IsEditorOpen())
        return;
    const qsizetype caret = text->SelStart();
    text->SetSelStart(position);
    InsertTag(block, QString());
    // A caret behind the insertion point moves with the text: a caret at 50, position 20 and a
    // 6-character block give 56; a caret at the position or before it stays.
    text->SetSelStart(caret > position ? caret + block.size() : caret);
}

} // namespace orv
