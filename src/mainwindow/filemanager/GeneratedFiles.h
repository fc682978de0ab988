#pragma once

#include "generators/LinksListPages.h"

#include <QPointer>

namespace orv {

class FileManagerPanel;

// The file manager's file list as the generators refresh it after they wrote files. The file
// manager is referenced: once it is gone, a refresh does nothing.
class GeneratedFilesFileList final : public GeneratedFilesList
{
public:
    void RefreshFileList() override;

    QPointer<FileManagerPanel> files;
};

// The one file list, that of the main window's file manager `files`, to install as
// Port<GeneratedFilesList>.
GeneratedFilesFileList &GeneratedFilesListOf(FileManagerPanel *files);

} // namespace orv
