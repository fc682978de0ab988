#include "generators/GalleryDialog.h"
#include "generators/TemplDialog.h"

namespace orv {

void InstallGalleryCreator()
{
    // The other creator stays as it was installed.
    TemplCreators creators = InstalledTemplCreators();
    creators.gallery = [] { ShowGalleryWizard(); };
    SetTemplCreators(creators);
}

} // namespace orv
