/*
 * Runs the picture dialog for two callers, the insert command and the IMG tag editor, and writes
 * its result into the active editor. Both use the one dialog from ImageForm, so the editor calls
 * SetFields before exec, while insertion shows whatever the last use left. After exec returns,
 * each caller reads cancellation from the emptied source and then builds the tag from Fields.
 */
#include "tags/ImageCommands.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "tags/ImageDialog.h"
#include "tags/TagEditing.h"

namespace orv {

void mn_image_click()
{
    if (!HasEditorWindow())
        return;
    ImageDialog &dialog = ImageForm();
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // As the closing text: behind a selection, the caret staying in front of the tag.
    InsertTag(QString(), ImageTag(dialog.Fields()) + QStringLiteral("\r\n\n"));
}

void EditImgTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    // The old tag is read before the dialog opens; it supplies the dialog's starting values and,
    // later, the attributes RebuiltTag keeps.
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    ImageDialog &dialog = ImageForm();
    dialog.SetFields(ImageFieldsFromTag(oldTag));
    dialog.exec();
    if (dialog.IsCancelled())
        return;
    // Only the handled attributes are rewritten from the dialog; any other attribute of the old
    // tag is carried over behind them.
    ReplaceStartTag(tagPos, RebuiltTag(ImageTagOpen(dialog.Fields()), oldTag, ImageHandledAttributes), true);
}

void InstallImageCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_image"), [](QAction *) { mn_image_click(); });
}

} // namespace orv
