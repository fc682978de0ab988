/*
 * Gathers the installers of every tag feature into one call. The tag editors come first and take
 * no registry, then each group installs its own commands, and last the menu item that opens the
 * tag-definition editor gets its handler.
 */
#include "tags/TagCommands.h"
#include "tags/TagEditors.h"

#include "core/Commands.h"
#include "tags/ImageCommands.h"
#include "tags/ColouredFrameDialog.h"
#include "tags/DocumentLanguageDialog.h"
#include "tags/FileInfoDialog.h"
#include "tags/InlineTagCommands.h"
#include "tags/QuickFormatCommands.h"
#include "tags/TagDefinitionEditorDialog.h"
#include "tags/TagToolbars.h"

namespace orv {

void InstallTagCommands(CommandRegistry &commands)
{
    InstallTagEditors();
    InstallInlineTagCommands(commands);
    InstallQuickFormatCommands(commands);
    InstallImageCommands(commands);
    InstallColouredFrameCommands(commands);
    InstallDocumentLanguageCommands(commands);
    InstallFileInfoCommands(commands);
    InstallTagToolbarCommands(commands);
    // The action argument is ignored; the handler only opens the editor.
    commands.SetMenuHandler(QStringLiteral("mn_tageditor"), [](QAction *) { ShowTagDefinitionEditor(); });
}

} // namespace orv
