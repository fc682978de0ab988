#pragma once

namespace orv {

class ToolbarWizards;

// The table dialogs that the tables toolbar starts, for the port the tag toolbars call.
ToolbarWizards &TableToolbarWizards();

} // namespace orv
