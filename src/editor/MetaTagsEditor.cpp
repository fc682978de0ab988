#include "editor/MetaTagsEditor.h"

#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/SharedState.h"
#include "core/TagReaders.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"

namespace orv {

namespace {

QString HeadLine(const QString &tag)
{
    return NL + u' ' + tag;
}

// Puts `block` in at `position` through InsertTag; the caret stays after the character it
// followed before.
void InsertBlockAt(OrvEditor *text, qsizetype position, const QString &block)
{
    const qsizetype caret = text->SelStart();
    text->SetSelStart(position);
    InsertTag(block, QString());
    text->SetSelStart(caret > position ? caret + block.size() : caret);
}

} // namespace

QString GetMetaContent(const QString &name)
{
    const OrvEditor *control = CurText;
    if (!control)
        return {};
    const QString text = control->Text();
    const QString wanted = name.toLower();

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
            return GetQuotedTagParam(tagText, QStringLiteral("CONTENT"));
    }
}

void SetMetaTag(const QString &kind, const QString &name, const QString &content)
{
    OrvEditor *text = CurText;
    if (!text || !IsEditorOpen())
        return;

    const MetaTagPlace place = FindMetaTagPlace(text->Text(), name);
    const QString tag = MetaTagText(kind, name, content);

    switch (place.kind) {
    case MetaTagPlace::Kind::Replace: {
        const qsizetype caret = text->SelStart();
        text->SetSelStart(place.start);
        text->SetSelLength(place.length);
        text->SetSelText(tag);
        text->SetSelStart(qMin(caret, text->Length()));
        break;
    }
    case MetaTagPlace::Kind::AfterHead:
        InsertBlockAt(text, place.start, HeadLine(tag));
        break;
    case MetaTagPlace::Kind::AfterHtml:
        InsertBlockAt(text, place.start, MetaHeadBlock(tag));
        break;
    case MetaTagPlace::Kind::Wrap: {
        // The HEAD block goes behind the new HTML start tag and its line break, where the
        // wrapping leaves the caret.
        const qsizetype caret = text->SelStart();
        const QString htmlStart = QStringLiteral("<HTML>") + NL;
        const QString block = MetaHeadBlock(tag);
        text->SetSelStart(0);
        text->SetSelLength(text->Length());
        InsertTag(htmlStart, NL + QStringLiteral("</HTML>"));
        InsertTag(block, QString());
        text->SetSelStart(caret + htmlStart.size() + block.size());
        break;
    }
    }
}

} // namespace orv
