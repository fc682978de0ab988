/*
 * Builds the picture-insertion dialog and runs it. Choosing a drive or a folder entry calls
 * SetFolder, which updates the program's current folder, the path label and the drive box, then
 * refills the folder and file lists. Selecting a file previews it and enables the open button.
 * Opening stores the folder and the path in the shared GraphicFileDir and DialogValue, while
 * cancel, Esc and the close box empty DialogValue. The m_done flag tells closeEvent that a button
 * has already settled the result.
 */
#include "mainwindow/filemanager/GraphicFileDialog.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "mainwindow/filemanager/PictureLibrary.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// This is the first entry in the folder list. FillDirList leaves the real dot entries out, so this
// text is the only one that means going up.
const QString ParentEntry = QStringLiteral("..");

// QDir::cleanPath drops a trailing slash except on the root, so "/home/a/" gives "/home/a". An
// empty result becomes "/" so m_folder is never empty.
QString WithoutSlash(const QString &folder)
{
    QString clean = QDir::cleanPath(folder);
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

} // namespace

GraphicFileDialog::GraphicFileDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GraphicFile"));
    setWindowTitle(QStringLiteral("Wstaw grafikę"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *tabs = new QTabWidget(this);
    ShowEveryTab(tabs);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Plik"));

    DriveList = new QComboBox(page);
    DriveList->setObjectName(QStringLiteral("DriveList"));
    DriveList->setToolTip(QStringLiteral("Lista napędów"));
    // Only volumes that are valid and ready when the dialog is built are listed; nothing here
    // refreshes the list later.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            DriveList->addItem(volume.rootPath());
    DirPath = new QLabel(page);
    DirList = new QListWidget(page);
    DirList->setObjectName(QStringLiteral("DirList"));
    DirList->setToolTip(QStringLiteral("Lista katalogów"));
    FileList = new QListWidget(page);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setToolTip(QStringLiteral("Lista plików"));
    // The custom policy makes right-clicks emit customContextMenuRequested, which is handled
    // below.
    FileList->setContextMenuPolicy(Qt::CustomContextMenu);
    // "&Anuluj" rejects through reject(), which is Command2_Click.
    auto *buttons = new QHBoxLayout;
    AddOkCancelButtons(this, buttons, Command1, Command2,
                       {.enter = EnterPresses::Focused, .okCaption = QStringLiteral("&Otwórz"),
                        .okName = QStringLiteral("Command1"), .cancelName = QStringLiteral("Command2"),
                        .space = RowSpace::None});
    Command1->setToolTip(QStringLiteral("Otwiera / wstawia powświetlony rysunek"));
    Command1->setEnabled(false);
    Command2->setToolTip(QStringLiteral("Anuluje wstawienie"));
    View = new QLabel(this);
    View->setObjectName(QStringLiteral("View"));
    View->setToolTip(QStringLiteral("Podgląd rysunku"));
    View->setFixedSize(200, 200);
    View->setAlignment(Qt::AlignCenter);
    View->setFrameShape(QFrame::Panel);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(DriveList);
    pageLayout->addWidget(DirPath);
    pageLayout->addWidget(DirList);
    pageLayout->addWidget(FileList);
    pageLayout->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(View, 0, Qt::AlignTop);

    mnm_popup = new QMenu(this);
    mnm_popup->setObjectName(QStringLiteral("mnm_popup"));
    // Adds one named menu item. A null handler leaves the item unconnected, so choosing it only
    // closes the menu.
    auto item = [this](const char *name, const QString &caption, void (GraphicFileDialog::*handler)()) {
        QAction *action = mnm_popup->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
    };
    item("mn_delete", QStringLiteral("&Usuń"), &GraphicFileDialog::mn_delete_Click);
    item("mn_copy", QStringLiteral("&Kopiuj"), &GraphicFileDialog::mn_copy_Click);
    item("mn_rename", QStringLiteral("&Zmień nazwę"), &GraphicFileDialog::mn_rename_Click);
    mnm_popup->addSeparator();
    item("mn_refresh", QStringLiteral("&Odśwież"), &GraphicFileDialog::mn_refresh_Click);
    mnm_popup->addSeparator();
    item("mn_cancel", QStringLiteral("&Anuluj"), nullptr);

    // activated fires on user choices only, so the setCurrentIndex calls in SetFolder do not come
    // back here.
    connect(DriveList, &QComboBox::activated, this, [this] { DriveList_Change(); });
    connect(DirList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *entry) { DirList_Change(entry->text()); });
    connect(FileList, &QListWidget::itemSelectionChanged, this, [this] { FileList_Click(); });
    // Double-click or Enter on a file opens it, just as the open button does.
    connect(FileList, &QListWidget::itemActivated, this, [this] { Command1_Click(); });
    connect(FileList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The menu appears only over a selected file, because every item acts on SelectedFile.
        if (!SelectedFile().isEmpty())
            mnm_popup->popup(FileList->viewport()->mapToGlobal(at));
    });
    connect(Command1, &QPushButton::clicked, this, &GraphicFileDialog::Command1_Click);

    // Reads the shared DialogValue and GraphicFileDir as the caller left them, so those must be
    // set before the dialog is constructed.
    Form_Load();
}

void GraphicFileDialog::Form_Load()
{
    if (!DialogValue.isEmpty()) {
        // A picture to preview; the lists stay on the current folder.
        SetFolder(CurrentFolder());
        ShowPicture(DialogValue);
        return;
    }
    // GraphicFileDir is the folder of the last picture opened here. When it is empty, the lists
    // start at the program's current folder.
    SetFolder(GraphicFileDir.isEmpty() ? CurrentFolder() : GraphicFileDir);
}

void GraphicFileDialog::SetFolder(const QString &folder)
{
    // An empty path, or one that is not a folder, falls back to the home folder.
    QString target = folder.isEmpty() ? QDir::homePath() : folder;
    if (!QFileInfo(target).isDir())
        target = QDir::homePath();
    m_folder = WithoutSlash(QFileInfo(target).absoluteFilePath());
    SetCurrentFolder(m_folder);
    DirPath->setText(m_folder);
    // The drive box follows the folder's volume root. If that root is not in the list, the box
    // keeps its previous choice.
    const QString root = QStorageInfo(m_folder).rootPath();
    const int drive = DriveList->findText(root);
    if (drive >= 0)
        DriveList->setCurrentIndex(drive);
    FillDirList();
    FillFileList();
}

QString GraphicFileDialog::SelectedFile() const
{
    const QListWidgetItem *item = FileList->currentItem();
    // The current item counts only while it is selected. FillFileList's setCurrentRow(-1) clears
    // the selection, so a leftover current item yields "".
    return item && item->isSelected() ? item->text() : QString();
}

QString GraphicFileDialog::SelectedPath() const
{
    const QString name = SelectedFile();
    // Empty when nothing is selected; otherwise the name joined to m_folder by WithSlash.
    return name.isEmpty() ? QString() : WithSlash(m_folder) + name;
}

void GraphicFileDialog::FillDirList()
{
    DirList->clear();
    // The root has no parent, so it gets no ".." entry.
    if (m_folder != u"/")
        DirList->addItem(ParentEntry);
    const QDir dir(m_folder);
    DirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void GraphicFileDialog::FillFileList()
{
    FileList->clear();
    FileList->addItems(ChooserPictures(m_folder));
    // The new list starts with nothing selected, so the open button stays disabled until a file is
    // picked.
    FileList->setCurrentRow(-1);
    Command1->setEnabled(false);
}

void GraphicFileDialog::DriveList_Change()
{
    const QString root = DriveList->currentText();
    // A listed volume may not be readable when chosen. In that case the box is set back to the
    // root of the folder still shown.
    if (!QFileInfo(root).isDir() || !QDir(root).isReadable()) {
        QApplication::beep();
        Prompts().MessageBox(QStringLiteral("Stacja nie jest gotowa"), MsgBox::Exclamation,
                             QStringLiteral("Menadżer plików"));
        const int back = DriveList->findText(QStorageInfo(m_folder).rootPath());
        if (back >= 0)
            DriveList->setCurrentIndex(back);
        return;
    }
    SetFolder(root);
}

void GraphicFileDialog::DirList_Change(const QString &entry)
{
    if (entry == ParentEntry)
        SetFolder(QFileInfo(m_folder).path());
    else
        SetFolder(WithSlash(m_folder) + entry);
}

void GraphicFileDialog::FileList_Click()
{
    const QString path = SelectedPath();
    // The button's state follows the selection, including a deselection that leaves path empty.
    Command1->setEnabled(!path.isEmpty());
    if (path.isEmpty())
        return;
    ShowPicture(path);
}

void GraphicFileDialog::ShowPicture(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    const float bytes = static_cast<float>(QFileInfo(path).size());
    // The caption is set before the full load, so a file that fails to load still gets one. An
    // unknown size shows as 0x0.
    setWindowTitle(PictureCaption(size.isValid() ? size.width() : 0, size.isValid() ? size.height() : 0, bytes));
    const QPixmap picture(path);
    if (picture.isNull()) {
        ShowError(QStringLiteral("Wskazany plik zapisany jest w nieznanym formacie !"));
        return;
    }
    // Pictures that fit in 200 by 200 are shown unscaled. A larger one is shrunk with its aspect
    // ratio kept, e.g. 400 by 100 becomes 200 by 50.
    View->setPixmap(picture.size().boundedTo(View->size()) == picture.size()
                        ? picture
                        : picture.scaled(View->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void GraphicFileDialog::Command1_Click()
{
    const QString path = SelectedPath();
    // Nothing selected: nothing to open (the folder alone is no picture).
    if (path.isEmpty())
        return;
    // Remembered so that Form_Load of the next chooser starts in this folder.
    GraphicFileDir = m_folder;
    DialogValue = path;
    // Set before accept so that closeEvent, if it follows, keeps DialogValue.
    m_done = true;
    accept();
}

void GraphicFileDialog::Command2_Click()
{
    DialogValue.clear();
    m_done = true;
    // Calls the base reject directly, because calling reject() here would loop back through the
    // override.
    QDialog::reject();
}

void GraphicFileDialog::reject()
{
    // Esc: as "&Anuluj".
    Command2_Click();
}

void GraphicFileDialog::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel.
    if (!m_done)
        DialogValue.clear();
    m_done = true;
    QDialog::closeEvent(event);
}

void GraphicFileDialog::mn_delete_Click()
{
    const QString name = SelectedFile();
    if (name.isEmpty())
        return;
    // The file is deleted only after an explicit Yes; any other answer leaves it.
    if (Prompts().MessageBox(QStringLiteral("Usunąc plik ") + name, MsgBox::YesNo | MsgBox::Critical,
                             QStringLiteral("Orvanta"))
        != MsgBox::Yes)
        return;
    if (!QFile::remove(WithSlash(m_folder) + name))
        ShowError(QStringLiteral("Błąd podczas usuwania pliku ") + name);
}

void GraphicFileDialog::mn_copy_Click()
{
    const QString name = SelectedFile();
    if (name.isEmpty())
        return;
    FileRequest request;
    request.title = QStringLiteral("Kopiuj plik");
    request.folder = m_folder;
    request.fileName = name;
    request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
    request.confirmOverwrite = true;
    const QString target = Prompts().SaveFileName(request);
    if (target.isEmpty())
        return;
    const QString source = WithSlash(m_folder) + name;
    // Catches a target that is the source itself, which the removal below would otherwise delete
    // before copying.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
        ShowError(QStringLiteral("Nie mogę kopiować na samego siebie"));
        return;
    }
    // QFile::copy does not overwrite, so an existing target, already confirmed by the save prompt,
    // is removed first.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (!QFile::copy(source, target))
        ShowError(QStringLiteral("Błąd podczas kopiowania") + name);
}

void GraphicFileDialog::mn_rename_Click()
{
    const QString name = SelectedFile();
    if (name.isEmpty())
        return;
    const std::optional<QString> answer = Prompts().InputBox(QStringLiteral("Wprowadź nową nazwę dla pliku"),
                                                             QStringLiteral("Zmiń nazwę"), name);
    // A cancelled prompt, an empty name, or the same name differing only in case does nothing.
    if (!answer || answer->isEmpty() || answer->compare(name, Qt::CaseInsensitive) == 0)
        return;
    // IsAllowedName is checked first, so a rejected name never reaches QFile::rename and gets the
    // same error message.
    if (!IsAllowedName(*answer) || !QFile::rename(WithSlash(m_folder) + name, WithSlash(m_folder) + *answer))
        ShowError(QStringLiteral("Błąd podczas zmiany nazwy pliku ") + name);
    // Refilled after success or failure alike. This also clears the selection and disables the
    // open button.
    FillFileList();
}

void GraphicFileDialog::mn_refresh_Click()
{
    // Re-reads both lists from disk without changing folder.
    FillFileList();
    FillDirList();
}

void GraphicFileChooserForm::ChooseGraphicFile()
{
    // Makes a new modal dialog on each call. The outcome stays in DialogValue and GraphicFileDir
    // for the caller.
    GraphicFileDialog dialog(PromptParent());
    dialog.exec();
}

GraphicFileChooserForm &PictureChooserForm()
{
    // Created on the first call and shared by every later caller.
    static GraphicFileChooserForm form;
    return form;
}

} // namespace orv
