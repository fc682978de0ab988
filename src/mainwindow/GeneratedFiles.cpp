/*
 * One static list, pointed by GeneratedFilesListOf at the last window given, refreshes that
 * window's file-manager list, doing nothing while any link is missing.
 */
#include "mainwindow/GeneratedFiles.h"

#include "mainwindow/FileManagerPanel.h"
#include "mainwindow/Orvan.h"

namespace orv {

void GeneratedFilesFileList::RefreshFileList()
{
    if (frame && frame->FileManager() && frame->FileManager()->FileList)
        frame->FileManager()->FileList->Refresh();
}

GeneratedFilesFileList &GeneratedFilesListOf(Orvan &frame)
{
    static GeneratedFilesFileList list;
    list.frame = &frame;
    return list;
}

} // namespace orv
