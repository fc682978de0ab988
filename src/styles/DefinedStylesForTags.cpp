#include "styles/DefinedStylesForTags.h"

#include "styles/SimpleStyleCreatorDialog.h"
#include "styles/StyleInsertion.h"
#include "tags/DefinedStyles.h"

#include <QPushButton>

namespace orv {
namespace {

class StyleFilesForTags final : public DefinedStyles
{
public:
    void NewStyle() override
    {
        // Opened over the tag-properties dialog, which stays open: the focus goes back there,
        // not to the editor.
        SimpleStyleCreatorDialog dialog;
        dialog.Command8->setEnabled(false);
        dialog.exec();
    }
    QString StyleCss(const QString &styleName) override { return GetStyleFileCss(styleName); }
};

} // namespace

DefinedStyles &DefinedStylesForTags()
{
    static StyleFilesForTags styles;
    return styles;
}

} // namespace orv
