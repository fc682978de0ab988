#include "platform/FolderListWidgets.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QStorageInfo>

#include <algorithm>
#include <set>

namespace orv {

namespace {

// The program's list order (core/Collation.h), which this layer cannot reach: Polish, without
// regard to letter case, equal names in the order the system gave them.
void SortNames(QStringList &names)
{
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

QString WithFinalSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString CleanFolderPath(const QString &folder, const QString &base)
{
    if (folder.isEmpty())
        return QString();
    const auto absolute = [&base](const QString &path) {
        return path.startsWith(QLatin1Char('/')) ? path : WithFinalSlash(base.isEmpty() ? QStringLiteral("/") : base) + path;
    };
    // "\" is an ordinary character of names here: a folder that exists as written (one the
    // folder list offers) is taken as written; any other "\" comes from an old path.
    const QString asWritten = absolute(folder);
    if (folder.contains(QLatin1Char('\\')) && QFileInfo(asWritten).isDir())
        return QDir::cleanPath(asWritten);
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(absolute(path));
}

QStringList MountedVolumes()
{
    std::set<QString> roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A file mounted on its own (as containers do with a few system files) is no drive.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots.insert(volume.rootPath());
    }
    roots.insert(QStringLiteral("/"));
    return QStringList(roots.begin(), roots.end());
}

QString DriveOf(const QString &folder)
{
    const QStorageInfo volume(folder);
    if (!volume.isValid() || volume.rootPath().isEmpty())
        return QStringLiteral("/");
    return volume.rootPath();
}

bool CanEnterFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// --- the folder list ----------------------------------------------------------------------

FolderList::FolderList(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DirList"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item)
            SetPath(EntryPath(item));
    });
}

bool FolderList::SetPath(const QString &folder)
{
    const QString clean = CleanFolderPath(folder, RelativeBase ? RelativeBase() : QString());
    if (clean.isEmpty() || !CanEnterFolder(clean))
        return false;
    m_path = clean;
    Fill();
    emit Change();
    return true;
}

void FolderList::Refresh()
{
    Fill();
}

QString FolderList::EntryPath(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void FolderList::SetIcons(const QIcon &root, const QIcon &open, const QIcon &closed)
{
    m_rootIcon = root;
    m_openIcon = open;
    m_closedIcon = closed;
    Fill();
}

void FolderList::Fill()
{
    clear();
    if (m_path.isEmpty())
        return;
    auto *item = new QTreeWidgetItem(this, QStringList{QStringLiteral("/")});
    item->setIcon(0, m_rootIcon);
    item->setData(0, Qt::UserRole, QStringLiteral("/"));
    QString walked;
    for (const QString &part : m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + part;
        item = new QTreeWidgetItem(item, QStringList{part});
        item->setIcon(0, m_openIcon);
        item->setData(0, Qt::UserRole, walked);
    }
    QTreeWidgetItem *current = item;

    QStringList folders = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    SortNames(folders);
    for (const QString &name : folders) {
        auto *child = new QTreeWidgetItem(current, QStringList{name});
        child->setIcon(0, m_closedIcon);
        child->setData(0, Qt::UserRole, WithFinalSlash(m_path) + name);
    }
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

// --- the file list ------------------------------------------------------------------------

FileListBox::FileListBox(QWidget *parent)
    : DragOutList(parent)
{
    setObjectName(QStringLiteral("FileList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Files are dragged out of the list, never dropped on it.
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(false);
}

void FileListBox::SetPath(const QString &folder)
{
    const bool changed = folder != m_path;
    m_path = folder;
    Refresh();
    if (changed)
        emit PathChange();
}

void FileListBox::SetPattern(const QStringList &pattern)
{
    m_pattern = pattern;
    Refresh();
}

QString FileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

void FileListBox::Refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    // Without QDir::CaseSensitive the patterns match regardless of letter case.
    QStringList files = QDir(m_path).entryList(m_pattern, QDir::Files);
    SortNames(files);
    addItems(files);
}

QString FileListBox::FullPath() const
{
    return WithFinalSlash(m_path) + FileName();
}

void DragOutList::mousePressEvent(QMouseEvent *event)
{
    m_pressedButton = event->button();
    QListWidget::mousePressEvent(event);
}

void DragOutList::startDrag(Qt::DropActions)
{
    // The right button asks for the pop-up menu: it never drags.
    if (m_pressedButton == Qt::RightButton)
        return;
    QMimeData *data = DraggedData();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // A copy: the file stays where it is, whoever takes it.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void DragOutList::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The context-menu key shows the menu where the mouse pointer is, as the right button does.
    emit PopupRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : QCursor::pos());
}

QMimeData *FileListBox::DraggedData()
{
    return DragData && !FileName().isEmpty() ? DragData(FullPath()) : nullptr;
}

} // namespace orv
