#include "tags/TagsPorts.h"

#include "editor/TagProperties.h"

namespace orv {

namespace {

// The tag-properties dialog of the tag editors. The dialog is not built yet (PropertyRows
// holds what it will show), so F4 on a defined tag still opens nothing.
class TagPropertiesDialogService final : public TagPropertiesService
{
public:
    void ShowTagProperties() override {}
};

} // namespace

TagPropertiesService &TagPropertiesDialog()
{
    static TagPropertiesDialogService dialog;
    return dialog;
}

} // namespace orv
