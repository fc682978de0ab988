#include "generators/ListCommands.h"

#include "core/Commands.h"
#include "generators/FileListWizardDialog.h"
#include "generators/ListWizardDialog.h"
#include "generators/QuickListDialog.h"
#include "tablewizards/TableToolbarWizards.h"
#include "tags/ToolbarWizards.h"

namespace orv {

namespace {

class GeneratorWizardsOfTheToolbar final : public ToolbarWizards
{
public:
    void QuickTable() override { TableToolbarWizards().QuickTable(); }
    void TableCreator() override { TableToolbarWizards().TableCreator(); }
    void FramesWizard() override { TableToolbarWizards().FramesWizard(); }
    void ListWizard() override { mn_listwizard_Click(); }
    void QuickList() override { mn_quicklist_Click(); }
};

} // namespace

void InstallListCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_listwizard"), [](QAction *) { mn_listwizard_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_quicklist"), [](QAction *) { mn_quicklist_Click(); });
    commands.SetMenuHandler(QStringLiteral("xmn_splistwizard"), [](QAction *) { mn_splistwizard_Click(); });
}

ToolbarWizards &GeneratorToolbarWizards()
{
    static GeneratorWizardsOfTheToolbar wizards;
    return wizards;
}

} // namespace orv
