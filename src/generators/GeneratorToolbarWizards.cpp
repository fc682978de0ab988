#include "generators/GeneratorToolbarWizards.h"

#include "generators/ListWizardDialog.h"
#include "generators/QuickListDialog.h"
#include "generators/QuickStartDialog.h"
#include "tablewizards/TableToolbarWizards.h"
#include "tags/ToolbarWizards.h"

namespace orv {
namespace {

// The table and frame wizards live below the generators and keep their own implementation; the
// buttons of the lists and quick-start toolbars are added here.
class GeneratorWizardsOfTheToolbar final : public ToolbarWizards
{
public:
    void QuickTable() override { TableToolbarWizards().QuickTable(); }
    void TableCreator() override { TableToolbarWizards().TableCreator(); }
    void FramesWizard() override { TableToolbarWizards().FramesWizard(); }
    void ListWizard() override { mn_listwizard_Click(); }
    void QuickList() override { mn_quicklist_Click(); }
    void QuickStart() override { mn_quickstart_Click(); }
};

} // namespace

ToolbarWizards &GeneratorToolbarWizards()
{
    static GeneratorWizardsOfTheToolbar wizards;
    return wizards;
}

} // namespace orv
