#pragma once

namespace orv {

class DefinedStyles;

// The saved styles as the tag-properties dialog reaches them: "&Nowa" opens the simple style
// creator without its "&Wstaw", and a chosen style gives its declarations. The main window
// installs it at start-up.
DefinedStyles &DefinedStylesForTags();

} // namespace orv
