/*
 * Joins the fast-insert list to the insertion code: a double click inserts the chosen entry, and
 * each counted file is passed on to the list by path.
 */
#include "mainwindow/panels/FastInsertPage.h"

#include "automation/FastInsertList.h"

#include <QListWidget>

namespace orv {

FastInsertPage::FastInsertPage(QListWidget *list)
    : QObject(list)
    , m_list(list)
{
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { InsertFastInsertItem(m_list); });
}

void FastInsertPage::AddToFastInsertList(const QString &fullPath)
{
    orv::AddToFastInsertList(fullPath, m_list);
}

} // namespace orv
