#pragma once

#include "generators/LinksListPages.h"

#include <QPointer>

namespace orv {

class Orvan;

// The file manager's file list as the generators refresh it after they wrote files.
class GeneratedFilesFileList final : public GeneratedFilesList
{
public:
    void RefreshFileList() override;

    QPointer<Orvan> frame;
};

// The one file list of the main window `frame`, to install as Port<GeneratedFilesList>.
GeneratedFilesFileList &GeneratedFilesListOf(Orvan &frame);

} // namespace orv
