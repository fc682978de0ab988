#pragma once

namespace orv {

class ToolbarWizards;

// The wizards the tag toolbars start: the lists toolbar's list wizard and quick list, the
// quick-start toolbar's quick start, and the table and frame wizards of the tables and frames
// toolbars. What the main window installs behind those buttons.
ToolbarWizards &GeneratorToolbarWizards();

} // namespace orv
