#include "tags/TagsPorts.h"

#include "editor/TagProperties.h"
#include "tags/TagPropertiesDialog.h"

namespace orv {

namespace {

// The tag-properties dialog of the tag editors.
class TagPropertiesDialogService final : public TagPropertiesService
{
public:
    void ShowTagProperties() override { ShowTagPropertiesDialog(); }
    bool Available() const override { return true; }
};

} // namespace

TagPropertiesService &TagPropertiesDialog()
{
    static TagPropertiesDialogService dialog;
    return dialog;
}

} // namespace orv
