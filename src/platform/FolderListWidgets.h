#pragma once

#include <QIcon>
#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

class QContextMenuEvent;
class QMimeData;
class QMouseEvent;

namespace orv {

// The volume, folder and file lists of the forms that let the user walk the disk (the file
// manager, the folder chooser, the image-map maker). Names are shown in Polish alphabetical
// order without regard to letter case; hidden entries (names starting with ".") are not offered.

// A folder as the folder list holds it: absolute, "/" separators, no "." or ".." parts and no
// final "/" except for the root "/" itself. A relative folder counts from `base`. "\" is read as a
// separator, unless the folder exists as written ("\" may be part of a folder's name).
QString CleanFolderPath(const QString &folder, const QString &base);

// The volumes the drive lists offer: the mount points of the mounted, readable volumes that are
// folders, and "/" always, in order.
QStringList MountedVolumes();
// The volume that holds a folder (its mount point); "/" when none is known.
QString DriveOf(const QString &folder);
// Whether the lists can show a folder: it exists, and its entries can be read and entered.
bool CanEnterFolder(const QString &folder);

// The folder list: the chain of folders from the root down to the folder shown (its Path), and
// below it that folder's sub-folders in Polish alphabetical order. Hidden folders are not offered,
// but a hidden folder on the way to Path is shown. Activating an entry (a double click, or Enter)
// moves the list to it.
class FolderList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    // The folder shown ("" before the first SetPath).
    QString Path() const { return m_path; }
    // Moves the list to a folder and emits Change. A folder that does not exist or cannot be
    // read is refused: the list stays where it was and false is returned.
    bool SetPath(const QString &folder);
    // Lists the folder shown again (its sub-folders may have changed).
    void Refresh();
    // The full path of an entry.
    static QString EntryPath(const QTreeWidgetItem *item);

    // The pictures of the root, of the folders on the way down and of the sub-folders (none
    // until set).
    void SetIcons(const QIcon &root, const QIcon &open, const QIcon &closed);
    // Where a relative folder given to SetPath starts (the program's current folder); "/" when
    // not set.
    std::function<QString()> RelativeBase;

signals:
    void Change();

private:
    void Fill();

    QString m_path;
    QIcon m_rootIcon;
    QIcon m_openIcon;
    QIcon m_closedIcon;
};

// A list whose entry is dragged out as a copy (with any button but the right one) and which
// takes no drops; the right button and the context-menu key ask for its pop-up menu.
class DragOutList : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;

signals:
    // The pop-up menu is asked for at a point of the screen (where the mouse pointer is).
    void PopupRequested(const QPoint &globalPos);

protected:
    // What the entry with the focus carries when dragged (the drag takes it over); nullptr:
    // nothing is dragged.
    virtual QMimeData *DraggedData() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

// The file list: the files of one folder (its Path) whose names match the pattern, sorted in
// Polish alphabetical order; several may be selected. FileName is the file with the focus.
//
// A file dragged out of the list (with any button but the right one) carries what DragData makes
// of the file with the focus; without DragData nothing is dragged. The list itself takes no
// drops. The right button and the context-menu key ask for the file pop-up menu.
class FileListBox : public DragOutList
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Changes the folder (emits PathChange when it differs) and lists it.
    void SetPath(const QString &folder);
    // Name patterns, matched without regard to letter case ("*.htm", "*").
    QStringList Pattern() const { return m_pattern; }
    void SetPattern(const QStringList &pattern);
    // The name of the file with the focus; "" when there is none.
    QString FileName() const;
    // Lists the folder again.
    void Refresh();
    // The full path of the file with the focus: the folder, "/" and FileName.
    QString FullPath() const;

    // What a file dragged out of the list carries (the caller's QDrag takes it over).
    std::function<QMimeData *(const QString &fullPath)> DragData;

signals:
    void PathChange();

protected:
    QMimeData *DraggedData() override;

private:
    QString m_path;
    QStringList m_pattern{QStringLiteral("*")};
};

} // namespace orv
