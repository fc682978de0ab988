#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QListWidget;

namespace orv {

// Adds Text as the last entry of List.
void AddToList(QListWidget &List, const QString &Text);

// The page "&Otwarte" of the main window's left panel: the list Lista of the open documents'
// file names, one row per editor window in load order. A double click on a row brings that
// row's window to the front.
//
// The list is rebuilt at every change of the panel's page (RebuildList) and is stale in
// between. Each row remembers the window it was made for, so two documents with the same file
// name in different folders each reach their own window.
class WindowManagerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WindowManagerPanel(QWidget *parent = nullptr);

    QListWidget *Lista = nullptr;

    // Clears the list and lists the file name of every loaded editor window, in load order.
    void RebuildList();
    // The window of a row as the last rebuild listed it; null when the row has none or the
    // window has gone.
    QWidget *WindowOfRow(int row) const;

    // The list's own selection; nothing more.
    void Lista_Click();
    // Brings the window of the chosen row to the front. A row whose window has gone falls back
    // to the first editor window whose file name is the row's text.
    void Lista_DblClick();

private:
    std::vector<QPointer<QWidget>> m_rowWindows;
};

} // namespace orv
