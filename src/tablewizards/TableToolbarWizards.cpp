#include "tablewizards/TableToolbarWizards.h"

#include "tablewizards/QuickTableDialog.h"
#include "tags/ToolbarWizards.h"

namespace orv {

namespace {

class TableWizardsOfTheToolbar final : public ToolbarWizards
{
public:
    void QuickTable() override { mn_quicktable_Click(); }
};

} // namespace

ToolbarWizards &TableToolbarWizards()
{
    static TableWizardsOfTheToolbar wizards;
    return wizards;
}

} // namespace orv
