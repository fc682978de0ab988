#pragma once

#include <QString>

namespace orv {

// The saved styles as the tag-properties dialog needs them; the style creator and the style
// files belong to the style sheets, above the tag editors, so the dialog reaches them through
// this port (platform/Port.h), which the main window installs. Without it "&Nowa" does nothing
// and a defined style adds no declarations.
class DefinedStyles
{
public:
    virtual ~DefinedStyles() = default;

    // The simple style creator, shown modally without its insert button.
    virtual void NewStyle() {}
    // The declarations of the saved style `styleName` run together, "" when it has none.
    virtual QString StyleCss(const QString &styleName)
    {
        (void)styleName;
        return {};
    }
};

} // namespace orv
