/*
 * Helpers shared by the tag editors, which find, replace and rebuild the start tag that a dialog
 * edits in the active editor's text. Positions come in 1-based, with the "<" at `tagPos`. The
 * tag's end is the first ">" outside quoted values. A replacement is recorded as one undo group. A
 * rebuilt tag keeps the attributes its dialog does not write, and keeps the self-closing form.
 */
#include "tags/TagEditing.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "editor/Colorize.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/OrvError.h"
#include "tags/InlineTagBuilders.h"

namespace orv {

bool HasEditorWindow()
{
    return IsEditorOpen() && CurText && CurEditor;
}

QString StartTagInDocument(const QString &tagText, qsizetype tagPos)
{
    if (CurText) {
        const QString all = CurText->Text();
        // Converts the 1-based position to a 0-based index: tagPos 1 gives lt 0.
        const qsizetype lt = tagPos - 1;
        if (lt >= 0 && lt < all.size() && all[lt] == u'<') {
            // For "<b>" at index 0, gt is 2 and the result is "<b", without the ">".
            const qsizetype gt = TagEndOutsideQuotes(all, lt);
            if (gt > lt)
                return all.mid(lt, gt - lt);
        }
    }
    return StartTagOnly(tagText);
}

bool ReplaceStartTag(qsizetype tagPos, const QString &newTag, bool caretInFront)
{
    if (!IsEditorOpen())
        return false;
    OrvEditor *text = CurText;
    TEditor *window = CurEditor;
    if (!text || !window)
        return false;
    const QString all = text->Text();
    const qsizetype lt = tagPos - 1;
    if (lt < 0 || lt >= all.size() || all[lt] != u'<')
        return false;
    const qsizetype gt = TagEndOutsideQuotes(all, lt);
    if (gt < 0)
        return false;
    // Unlike StartTagInDocument, this text includes the ">" (length gt - lt + 1).
    const QString oldTag = all.mid(lt, gt - lt + 1);

    ChangeByUser = true;
    {
        // Both recorded changes fall inside this scope, so one undo restores the old tag; the
        // group ends before recolouring and caret placement.
        UndoGroup group(window->UNDO());
        text->SetSelStart(lt);
        text->SetSelLength(oldTag.size());
        // The deletion is recorded before the text is removed, and the insertion at the same index
        // with length 0.
        window->UNDO().AddChange(lt, oldTag.size(), QString(), oldTag, UndoKind::Delete);
        text->SetSelText(QString());
        window->UNDO().AddChange(lt, 0, newTag, QString(), UndoKind::Replace);
        text->SetSelText(newTag);
    }
    // Recolours from one character before the tag through its end; a failure here or in focusing
    // does not undo the replacement, which is already made.
    SkipOnError([&] { ColorizeBlock(text, lt - 1, lt + newTag.size()); });
    text->SetSelStart(caretInFront ? lt : lt + newTag.size());
    SkipOnError([&] { text->SetFocus(); });
    return true;
}

namespace {

// Whether the tag is written to close itself ("<img ... />"): its last character before ">" is
// a "/" that follows a blank, a quote or the bare name. After the "=" of an unquoted value
// ("alt=katalog/") the slash belongs to the value.
bool ClosesItself(const QString &tag)
{
    QString text = tag.trimmed();
    if (text.endsWith(u'>'))
        text.chop(1);
    text = text.trimmed();
    if (!text.endsWith(u'/'))
        return false;
    // "<br/" leaves "<br": its last character is neither blank nor quote, and with no "=" the tag
    // closes itself. For '<img src="a"/' the quote decides; for "<img alt=katalog/" the "=" keeps
    // the slash in the value.
    const QString before = text.chopped(1);
    if (before.isEmpty())
        return false;
    const QChar last = before.back();
    if (last.isSpace() || last == u'"' || last == u'\'')
        return true;
    return !before.contains(u'=');
}

} // namespace

QString RebuiltTag(const QString &rebuilt, const QString &oldTag, const QStringList &handled)
{
    return rebuilt + UnhandledAttributes(oldTag, handled) + (ClosesItself(oldTag) ? QStringLiteral(" />") : QStringLiteral(">"));
}

QStringList HandledWithout(const QStringList &handled, const QStringList &kept)
{
    QStringList result;
    // Keeps the order of `handled`.
    for (const QString &name : handled) {
        if (!kept.contains(name, Qt::CaseInsensitive))
            result << name;
    }
    return result;
}

} // namespace orv
