#include "editor/MetaTagsEditor.h"

#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "core/TextUtils.h"
#include "editor/Colorize.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/OrvError.h"

#include <optional>

namespace orv {

namespace {

QString HeadLine(const QString &tag, const QString &lineBreak)
{
    return lineBreak + u' ' + tag;
}

// Where a caret at `caret` stands after `removed` characters at `position` were replaced by
// `inserted` ones: after the same character it followed.
qsizetype FollowEdit(qsizetype caret, qsizetype position, qsizetype removed, qsizetype inserted)
{
    if (caret >= position + removed && caret > position)
        return caret + inserted - removed;
    return qMin(caret, position);
}

// Replaces `length` characters at `position` of the control's text by `text`.
void EditAt(OrvEditor &control, qsizetype position, qsizetype length, const QString &text)
{
    control.SetSelStart(position);
    control.SetSelLength(length);
    control.SetSelText(text);
}

} // namespace

QString GetMetaContent(const QString &name)
{
    const OrvEditor *control = CurText;
    if (!control)
        return {};
    const QString wanted = name.toLower();
    // An empty name is no tag's key.
    if (wanted.isEmpty())
        return {};
    const QString text = control->Text();

    for (qsizetype from = 0;;) {
        const qsizetype hit = text.indexOf(QStringLiteral("META"), from, Qt::CaseSensitive);
        if (hit < 0)
            return {};
        from = hit + 1;

        // The "<" may stand up to ten characters before the word; without one the tag text
        // starts after the word's first letter.
        qsizetype start = hit + 1;
        for (qsizetype i = hit - 1; i >= 0 && i >= hit - 11; --i) {
            if (text.at(i) == u'<') {
                start = i;
                break;
            }
        }
        const qsizetype close = text.indexOf(u'>', start);
        // No later hit can have a ">" after its start either.
        if (close < 0)
            return {};

        const QString tagText = text.mid(start, close - start);
        if (MetaTagKey(tagText) == wanted)
            return AttributeValueAsTyped(GetQuotedTagParam(tagText, QStringLiteral("CONTENT")));
    }
}

void SetMetaTag(const QString &kind, const QString &name, const QString &content)
{
    OrvEditor *text = CurText;
    if (!text || !IsEditorOpen())
        return;

    const MetaTagPlace place = FindMetaTagPlace(text->Text(), name);
    const QString tag = MetaTagText(kind, name, content, place.end);
    const QString &lineBreak = place.lineBreak;

    switch (place.kind) {
    case MetaTagPlace::Kind::Replace: {
        const qsizetype caret = text->SelStart();
        const QString oldTag = text->Text().mid(place.start, place.length);
        {
            // One undo step that brings the old tag back.
            std::optional<UndoGroup> group;
            if (TEditor *window = CurEditor)
                group.emplace(window->UNDO());
            text->SetSelStart(place.start);
            text->SetSelLength(place.length);
            if (group)
                CurEditor->UNDO().AddChange(place.start, oldTag.size(), QString(), oldTag, UndoKind::Delete);
            text->SetSelText(QString());
            if (group)
                CurEditor->UNDO().AddChange(place.start, 0, tag, QString(), UndoKind::Replace);
            text->SetSelText(tag);
        }
        // The new tag is coloured like every other: a page made from a template that already
        // names its generator shows the new one in the tag colours at once.
        SkipOnError([&] { ColorizeBlock(text, place.start + 1, place.start + tag.size()); });
        // The caret stays with the character it stood at, also when the tag changed length.
        text->SetSelStart(FollowEdit(caret, place.start, place.length, tag.size()));
        break;
    }
    case MetaTagPlace::Kind::AfterHead:
        InsertBlockAt(place.start, HeadLine(tag, lineBreak));
        break;
    case MetaTagPlace::Kind::AfterHtml:
        InsertBlockAt(place.start, MetaHeadBlock(tag, lineBreak));
        break;
    case MetaTagPlace::Kind::Wrap: {
        // The HEAD block goes behind the new HTML start tag and its line break, where the
        // wrapping leaves the caret.
        const qsizetype caret = text->SelStart();
        const QString htmlStart = QStringLiteral("<HTML>") + lineBreak;
        const QString block = MetaHeadBlock(tag, lineBreak);
        text->SetSelStart(0);
        text->SetSelLength(text->Length());
        InsertTag(htmlStart, lineBreak + QStringLiteral("</HTML>"));
        InsertTag(block, QString());
        text->SetSelStart(caret + htmlStart.size() + block.size());
        break;
    }
    }
}

void SetMetaTagInControl(OrvEditor &control, const QString &kind, const QString &name, const QString &content)
{
    // The search reads a shared copy of the control's text; it is gone before the edit, so the
    // edit changes the control's own text in place.
    const MetaTagPlace place = FindMetaTagPlace(control.Text(), name);
    const QString tag = MetaTagText(kind, name, content, place.end);
    const QString &lineBreak = place.lineBreak;
    const qsizetype caret = control.SelStart();

    switch (place.kind) {
    case MetaTagPlace::Kind::Replace:
        EditAt(control, place.start, place.length, tag);
        control.SetSelStart(FollowEdit(caret, place.start, place.length, tag.size()));
        break;
    case MetaTagPlace::Kind::AfterHead:
    case MetaTagPlace::Kind::AfterHtml: {
        const QString inserted = place.kind == MetaTagPlace::Kind::AfterHead ? HeadLine(tag, lineBreak)
                                                                            : MetaHeadBlock(tag, lineBreak);
        EditAt(control, place.start, 0, inserted);
        control.SetSelStart(FollowEdit(caret, place.start, 0, inserted.size()));
        break;
    }
    case MetaTagPlace::Kind::Wrap: {
        const QString opening = QStringLiteral("<HTML>") + MetaHeadBlock(tag, lineBreak) + lineBreak;
        EditAt(control, control.Length(), 0, lineBreak + QStringLiteral("</HTML>"));
        EditAt(control, 0, 0, opening);
        control.SetSelStart(FollowEdit(caret, 0, 0, opening.size()));
        break;
    }
    }
}

} // namespace orv
