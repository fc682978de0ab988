#include "tags/EmbedCommands.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/FileInsertion.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "tags/EmbedDialog.h"
#include "tags/EmbedTag.h"
#include "tags/TagEditing.h"
#include "tags/TagsPorts.h"

#include <QLineEdit>

namespace orv {

namespace {

class DialogEmbedInserter final : public EmbedInserter
{
public:
    // The file's path goes into the dialog's field as the value would be typed there, so that
    // a name with "&" is written as that name.
    void InsertEmbed(const QString &path, const QString &folder) override
    {
        orv::InsertEmbed(AmpersandsAsReferences(path), folder);
    }
};

} // namespace

void InsertEmbed(const QString &path, const QString &)
{
    if (!HasEditorWindow())
        return;
    EmbedDialog &dialog = EmbedForm();
    dialog.Source->setText(path);
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // A path from an old document may still use "\"; the field shows what is written.
    dialog.Source->setText(dialog.Source->text().replace(u'\\', u'/'));
    InsertTag(QString(), EmbedTag(dialog.Fields()) + QStringLiteral("\r\n"));
}

void EditEmbedTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    EmbedDialog &dialog = EmbedForm();
    dialog.SetFields(EmbedFieldsFromTag(oldTag));
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    const EmbedFields fields = dialog.Fields();
    ReplaceStartTag(tagPos, RebuiltTag(EmbedTagOpen(fields), oldTag, EmbedHandledAttributes(fields.Source)), true);
}

EmbedInserter &EmbedInsertionDialog()
{
    static DialogEmbedInserter inserter;
    return inserter;
}

} // namespace orv
