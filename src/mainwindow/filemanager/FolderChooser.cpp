/*
 * Dialog that picks a target folder from a drive combo (mounted volumes plus "/") and a folder
 * list, with a button that creates a folder in the open one. The result is passed back only
 * through the shared DialogValue: Ok stores the open folder, while cancel, Esc and the close box
 * clear it. m_done records that an outcome was already set, so closeEvent and reject neither clear
 * the value after Ok nor run the cancel twice. ChooseFolder builds a fresh dialog for each call
 * and runs it modally.
 */
#include "mainwindow/filemanager/FolderChooser.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <set>

namespace orv {

namespace {

const QString AppTitle = QStringLiteral("Orvanta");

} // namespace

FolderChooserDialog::FolderChooserDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChooseDir"));
    setWindowTitle(QStringLiteral("Wybierz katalog docelowy"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The std::set sorts the roots and drops duplicates, so "/" appears once even when it is
    // already among the mounted volumes.
    std::set<QString> roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A file mounted on its own is no drive.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots.insert(volume.rootPath());
    }
    roots.insert(QStringLiteral("/"));
    for (const QString &root : roots)
        Drive1->addItem(root, root);

    Dir1 = new FolderList(this);
    UseProgramLook(Dir1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Command3 = new QPushButton(QStringLiteral("Utwórz"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::FocusedOrOk, .cancelRejects = false});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Drive1);
    layout->addWidget(Dir1, 1);
    layout->addLayout(buttons);
    resize(320, 360);

    // The program's current folder, or the root when that cannot be entered.
    if (!Dir1->SetPath(CurrentFolder()))
        Dir1->SetPath(QStringLiteral("/"));
    // The combo follows wherever the folder list actually went, which may be "/" after the
    // fallback.
    SelectDrive(FileManagerPanel::DriveOf(Dir1->Path()));

    // activated fires only on a user's choice, so SelectDrive's setCurrentIndex never re-runs
    // Drive1_Change.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    CenterForm(this);
}

QString FolderChooserDialog::Drive() const
{
    return Drive1->currentData().toString();
}

void FolderChooserDialog::SelectDrive(const QString &drive)
{
    int index = Drive1->findData(drive);
    if (index < 0) {
        Drive1->addItem(drive, drive);
        index = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(index);
}

void FolderChooserDialog::Drive1_Change()
{
    const QString drive = Drive();
    // A root the folder list cannot open counts as a drive that is not ready, the same as one
    // QStorageInfo reports unready.
    if (drive.isEmpty() || !QStorageInfo(drive).isReady() || !Dir1->SetPath(drive)) {
        QApplication::beep();
        Prompts().MessageBox(QStringLiteral("Stacja nie jest gotowa"), MsgBox::OkOnly | MsgBox::Exclamation,
                             QStringLiteral("Menadżer plików"));
        SelectDrive(FileManagerPanel::DriveOf(Dir1->Path()));
        return;
    }
    SetCurrentFolder(WithSlash(Dir1->Path()));
}

void FolderChooserDialog::Command3_Click()
{
    const std::optional<QString> name =
        Prompts().InputBox(QStringLiteral("Podaj nazwę katalogu do utworzenia"), AppTitle, QString());
    if (!name || name->isEmpty())
        return;
    // A name must make a folder of the open one, not one somewhere else by way of "/" or "..".
    const bool made = IsAllowedName(*name) && QDir().mkdir(WithSlash(Dir1->Path()) + *name);
    // made is false both for a refused name and for a failed mkdir (also an existing folder), and
    // both get the same message after the refresh.
    Dir1->Refresh();
    if (!made)
        Prompts().MessageBox(QStringLiteral("Błąd podczas tworzenia katalogu"), MsgBox::OkOnly, AppTitle);
}

void FolderChooserDialog::Command2_Click()
{
    DialogValue = Dir1->Path();
    // m_done is set before accept, so a later closeEvent or reject leaves the chosen folder in
    // DialogValue.
    m_done = true;
    accept();
}

void FolderChooserDialog::Command1_Click()
{
    DialogValue.clear();
    m_done = true;
    QDialog::reject();
}

void FolderChooserDialog::closeEvent(QCloseEvent *event)
{
    // The close box cancels, like "&Anuluj": a caller never takes a stale value as a choice.
    if (!m_done)
        DialogValue.clear();
    // A close after Ok or Cancel keeps the value they set; only a first close clears it.
    m_done = true;
    event->accept();
    QDialog::closeEvent(event);
}

void FolderChooserDialog::reject()
{
    // Esc comes here: the first time it runs the cancel button's path, which clears the value,
    // sets m_done and rejects. Any later call just rejects.
    if (!m_done)
        Command1_Click();
    else
        QDialog::reject();
}

void FolderChooserForm::ChooseFolder()
{
    // The dialog lives on the stack and is gone when ChooseFolder returns, so the choice survives
    // only in DialogValue.
    FolderChooserDialog dialog(PromptParent());
    dialog.exec();
}

FolderChooserForm &TargetFolderChooser()
{
    // A function-local static, built on the first call and shared by every later one.
    static FolderChooserForm form;
    return form;
}

} // namespace orv
