/*
 * One static list points at the panel last passed in, and RefreshFileList re-reads that panel's
 * files, doing nothing once the panel is gone.
 */
#include "mainwindow/filemanager/GeneratedFiles.h"

#include "mainwindow/filemanager/FileManagerPanel.h"

namespace orv {

void GeneratedFilesFileList::RefreshFileList()
{
    if (files && files->FileList)
        files->FileList->Refresh();
}

GeneratedFilesFileList &GeneratedFilesListOf(FileManagerPanel *files)
{
    static GeneratedFilesFileList list;
    list.files = files;
    return list;
}

} // namespace orv
