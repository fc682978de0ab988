/*
 * Builds the dialog that sends local files to one stored FTP server. The user picks a server in
 * the combo, types the folder on it and lists files with the toolbar; "&Wyślij" turns the listed
 * paths into queue rows through SendDialogRows and hands them to AppendToFtpQueue. The combo is
 * filled from FtpServerNames sorted by SortPolish, and filled again after the server dialog
 * closes, so a server saved there can be chosen at once. Line breaks are refused when a file is
 * picked or the folder is sent, and SendDialogRows drops such paths again.
 */
#include "site/FtpSendDialog.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/FtpServers.h"
#include "site/FtpServersDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace ftpsend {

// Shown both for a picked file path and for a target folder that holds a line break.
const QString BadNameText = QStringLiteral("Nazwa zawiera niedozwolone znaki.");

// The size text of a queue row. It is empty when `path` is not a regular file, such as a folder or
// a file gone since it was listed, and the row is then still queued with no size.
QString ShownFileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    // The form FormatFileSize3 gives, from the whole length, so that a file beyond 2 GB is
    // not shown with a wrapped-round size.
    return FormatFileSize(static_cast<float>(info.size()));
}

} // namespace ftpsend

// Skips empty paths, paths with a line break and repeats of a path already seen, compared as exact
// text: {"/a.htm", "/a.htm", ""} gives one row. The full path becomes the row's key and the shown
// name is taken from it. Every row gets the same server and folder.
QList<FtpQueueItem> SendDialogRows(const QStringList &paths, const QString &remoteFolder, const QString &server)
{
    QList<FtpQueueItem> rows;
    QSet<QString> seen;
    for (const QString &path : paths) {
        if (path.isEmpty() || ContainsLineBreak(path) || seen.contains(path))
            continue;
        seen.insert(path);
        FtpQueueItem row;
        row.key = path;
        row.fileName = GetFileName(path);
        row.server = server;
        row.size = ftpsend::ShownFileSize(path);
        row.remoteFolder = remoteFolder;
        rows.append(row);
    }
    return rows;
}

// Falls back to PromptParent() when no parent is given. "Nowy..." and "&Anuluj" are not
// auto-default, so Enter in the dialog does not press them.
FtpSendDialog::FtpSendDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("FTPSendFile"), QStringLiteral("Wyślij plik na serwer"));

    Frame1 = new QGroupBox(QStringLiteral("Serwer"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *server = new QVBoxLayout(Frame1);
    ServersList = new QComboBox(Frame1);
    ServersList->setObjectName(QStringLiteral("ServersList"));
    ServersList->setEditable(false);
    Label1 = new QLabel(QStringLiteral("Serwer"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ServersList);
    Command1 = new QPushButton(QStringLiteral("Nowy..."), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    auto *serverRow = new QHBoxLayout;
    serverRow->addWidget(ServersList, 1);
    serverRow->addWidget(Command1);
    // The folder starts at the server's root; Command3_Click adds a trailing slash when it is
    // missing.
    TargetDir = new QLineEdit(QStringLiteral("/"), Frame1);
    TargetDir->setObjectName(QStringLiteral("TargetDir"));
    Label2 = new QLabel(QStringLiteral("Katalog docelowy"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(TargetDir);
    server->addWidget(Label1);
    server->addLayout(serverRow);
    server->addWidget(Label2);
    server->addWidget(TargetDir);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Pliki"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *files = new QVBoxLayout(Frame2);
    Toolbar1 = new QToolBar(Frame2);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Each action's data is the key Toolbar1_ButtonClick dispatches on; the actions carry an icon
    // and a tooltip but no text.
    QAction *open = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    open->setData(QStringLiteral("open"));
    open->setToolTip(QStringLiteral("Wstaw plik do listy"));
    QAction *remove = Toolbar1->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    remove->setData(QStringLiteral("delete"));
    remove->setToolTip(QStringLiteral("Usuń plik z listy"));
    Lista = new QListWidget(Frame2);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    files->addWidget(Toolbar1);
    files->addWidget(Lista);
    layout->addWidget(Frame2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command3 = new QPushButton(QStringLiteral("&Wyślij"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, once ServersList exists, so the dialog opens with the first stored server
    // selected.
    ReLoadServers();
}

void FtpSendDialog::ReLoadServers()
{
    // Clearing first drops the previous selection. An empty folder leaves the combo empty, and
    // Command3_Click then refuses to send.
    ServersList->clear();
    QStringList names = FtpServerNames();
    SortPolish(names);
    ServersList->addItems(names);
    if (!names.isEmpty())
        ServersList->setCurrentIndex(0);
}

void FtpSendDialog::Command1_Click()
{
    {
        // The server dialog is destroyed before the list is read again, and the list is reread
        // whether the user saved a server or just closed the dialog.
        FtpServersDialog servers(this);
        servers.exec();
    }
    ReLoadServers();
}

void FtpSendDialog::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("open")) {
        OpenFiles();
        return;
    }
    if (key == QLatin1String("delete")) {
        // The list allows a single selection, so at most one item is deleted; with none selected
        // nothing happens.
        const QList<QListWidgetItem *> selected = Lista->selectedItems();
        if (!selected.isEmpty())
            delete selected.front();
    }
}

void FtpSendDialog::OpenFiles()
{
    FileRequest request;
    request.title = QStringLiteral("Wyślij pliki");
    request.filter = QStringLiteral("Pliki HTML|*.html;*.htm;*.asp;*.class;*.java;*.js;*.cgi|"
                                    "Pliki graficzne|*.jpg;*.gif;*.png|"
                                    "Multimedia|*.mid;*.wav;*.avi|"
                                    "Wszystkie pliki|*.*|");
    const QString path = Prompts().OpenFileName(request);
    // Brings the dialog back to the front after the file prompt; an empty path means the prompt
    // was cancelled.
    raise();
    activateWindow();
    if (path.isEmpty())
        return;
    if (ContainsLineBreak(path)) {
        ShowError(ftpsend::BadNameText);
        return;
    }
    // A path already listed, compared as exact case-sensitive text, is not added twice.
    for (int row = 0; row < Lista->count(); ++row)
        if (Lista->item(row)->text() == path)
            return;
    Lista->addItem(path);
}

void FtpSendDialog::Command3_Click()
{
    if (ServersList->currentText().isEmpty()) {
        ShowError(QStringLiteral("Nie wybrany serwer docelowy !"));
        return;
    }
    if (ContainsLineBreak(TargetDir->text())) {
        ShowError(ftpsend::BadNameText);
        TargetDir->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The folder in the rows always ends with a slash: "/www" becomes "/www/", and an empty box
    // becomes "/".
    if (!TargetDir->text().endsWith(QLatin1Char('/')))
        TargetDir->setText(TargetDir->text() + QLatin1Char('/'));
    QStringList paths;
    for (int row = 0; row < Lista->count(); ++row)
        paths << Lista->item(row)->text();
    // An empty file list gives an empty row list, and the dialog still closes.
    AppendToFtpQueue(SendDialogRows(paths, TargetDir->text(), ServersList->currentText()));
    accept();
}

void xmn_ftpclient_Click()
{
    {
        // The dialog is scoped so that it is destroyed before the focus goes back to the editor.
        FtpSendDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
