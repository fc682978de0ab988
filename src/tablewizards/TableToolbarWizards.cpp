/*
 * Gives the tag toolbars' ToolbarWizards port one function-local static object, created on first
 * use, whose three overrides each start the matching table dialog through its menu handler.
 */
#include "tablewizards/TableToolbarWizards.h"

#include "tablewizards/FramesWizardDialog.h"
#include "tablewizards/QuickTableDialog.h"
#include "tablewizards/TableWizardDialog.h"
#include "tags/ToolbarWizards.h"

namespace orv {

namespace {

class TableWizardsOfTheToolbar final : public ToolbarWizards
{
public:
    void QuickTable() override { mn_quicktable_Click(); }
    void TableCreator() override { mn_tablecreator_Click(); }
    void FramesWizard() override { mn_frameswizard_Click(); }
};

} // namespace

ToolbarWizards &TableToolbarWizards()
{
    static TableWizardsOfTheToolbar wizards;
    return wizards;
}

} // namespace orv
