#pragma once

#include "editor/FileInsertion.h"

#include <QObject>
#include <QPointer>

class QListWidget;

namespace orv {

// The page "&Szybkie" of the left panel at work: every file inserted by its kind anywhere in
// the program is counted into the page's list, and a double click on an entry inserts that
// file into the active document. It references the list, which the panel owns, and lives as
// the list's child.
class FastInsertPage final : public QObject, public FastInsertCounter
{
    Q_OBJECT

public:
    explicit FastInsertPage(QListWidget *list);

    void AddToFastInsertList(const QString &fullPath) override;

private:
    QPointer<QListWidget> m_list;
};

} // namespace orv
