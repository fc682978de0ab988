/*
 * Implements the file dialog's filter. The switch runs the filtering again only when its value
 * changes, and the row test reads each row's file information from the source model.
 */
#include "automation/ExecutableFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

namespace orv {

ExecutableFilter::ExecutableFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void ExecutableFilter::SetExecutablesOnly(bool on)
{
    if (on == m_executablesOnly)
        return;
    m_executablesOnly = on;
    invalidateFilter();
}

bool ExecutableFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_executablesOnly)
        return true;
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // A source that is not a file-system model gives no file information, so every row passes.
    if (!files)
        return true;
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    return info.isDir() || info.isExecutable();
}

} // namespace orv
