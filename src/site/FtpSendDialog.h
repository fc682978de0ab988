#pragma once

#include "site/FtpQueue.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

// The queue rows for the files `paths` (each once, in their order) sent to `remoteFolder` on the
// server `server`: the file name, the size as shown (empty when the length cannot be read) and
// an empty status. A path holding a line break is left out.
QList<FtpQueueItem> SendDialogRows(const QStringList &paths, const QString &remoteFolder, const QString &server);

// "Wyślij plik na serwer": one of the stored servers, the folder on it and the local files to
// send there; "&Wyślij" appends one queue row per file and closes.
class FtpSendDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FtpSendDialog(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;       // "Serwer"
    QLabel *Label1 = nullptr;          // "Serwer"
    QComboBox *ServersList = nullptr;  // the names of the stored servers
    QPushButton *Command1 = nullptr;   // "Nowy..."
    QLabel *Label2 = nullptr;          // "Katalog docelowy"
    QLineEdit *TargetDir = nullptr;    // the folder on the server
    QGroupBox *Frame2 = nullptr;       // "Pliki"
    QToolBar *Toolbar1 = nullptr;      // "open" and "delete"
    QListWidget *Lista = nullptr;      // the chosen files' full paths
    QPushButton *Command3 = nullptr;   // "&Wyślij"
    QPushButton *Command2 = nullptr;   // "&Anuluj"

    // Lists the stored servers again and selects the first.
    void ReLoadServers();
    // "Nowy...": the server dialog, then the list read again.
    void Command1_Click();
    // "open" chooses one more file; "delete" removes the selected one.
    void Toolbar1_ButtonClick(const QString &key);
    // Lets the user choose one file and lists it once.
    void OpenFiles();
    // Queues every listed file and closes; without a server the dialog stays open.
    void Command3_Click();
};

// "&Wyślij plik na serwer...": shows the dialog modally, then gives the focus back to the editor.
void xmn_ftpclient_Click();

} // namespace orv
