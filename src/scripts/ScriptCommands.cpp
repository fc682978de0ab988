/*
 * Installs the script commands: the object browser, JavaScript wizard and toolbar installers are
 * called in turn. Then seven tag names are tied to their editor functions through
 * RegisterTagEditor: the ColdFusion tags CFQUERY, CFMAIL, CFFILE, CFTABLE and CFCOL, then APPLET
 * and SCRIPT.
 */
#include "scripts/ScriptCommands.h"

#include "core/Commands.h"
#include "editor/TagEditorIndex.h"
#include "scripts/AppletScriptEditors.h"
#include "scripts/ColdFusionEditors.h"
#include "scripts/JavaScriptWizardCommands.h"
#include "scripts/ObjectBrowserCommands.h"
#include "scripts/ScriptToolbars.h"

namespace orv {

void InstallScriptCommands(CommandRegistry &commands)
{
    InstallObjectBrowserCommands(commands);
    InstallJavaScriptWizardCommands(commands);
    InstallScriptToolbarCommands(commands);
    RegisterTagEditor(QStringLiteral("<CFQUERY>"), EditCFQueryTag);
    RegisterTagEditor(QStringLiteral("<CFMAIL>"), EditCFMailTag);
    RegisterTagEditor(QStringLiteral("<CFFILE>"), EditCFFileTag);
    RegisterTagEditor(QStringLiteral("<CFTABLE>"), EditCFTableTag);
    RegisterTagEditor(QStringLiteral("<CFCOL>"), EditCFColTag);
    RegisterTagEditor(QStringLiteral("<APPLET>"), EditAppletTag);
    RegisterTagEditor(QStringLiteral("<SCRIPT>"), EditScriptTag);
}

} // namespace orv
