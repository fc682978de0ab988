#pragma once

#include <QSortFilterProxyModel>

namespace orv {

// A filter over a file dialog's file-system model that, while on, lets through only folders
// (so that the user can still move between them) and the files that may be run (the executable
// bit for this user). Off, it lets everything through.
class ExecutableFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ExecutableFilter(QObject *parent = nullptr);

    void SetExecutablesOnly(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_executablesOnly = true;
};

} // namespace orv
