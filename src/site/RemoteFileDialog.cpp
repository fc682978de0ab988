#include "site/RemoteFileDialog.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/HttpTransfer.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace remotefile {

const QString HistoryList = QStringLiteral("Listy/Remote.lst");

QLabel *RemotePanel(const QString &text, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(3);
    return label;
}

// A new untitled window holding the page whose bytes came from the server, opened as a file's
// bytes are and counting as changed, so that closing it asks whether to save it.
void OpenDownloadedPage(const QByteArray &bytes)
{
    OpenBytesAsNewDocument(bytes, GetUntitledHtmlName());
}

} // namespace remotefile

RemoteFileDialog::RemoteFileDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace remotefile;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("OpenRemoteFile"), QStringLiteral("Otwórz zdalny plik"));

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::StyledPanel);
    auto *frame = new QVBoxLayout(SSFrame1);
    SSPanel2 = RemotePanel(
        QStringLiteral("Otwiera zdalnie plik - prosto z sieci Internet. Nazwę pliku należy podać wraz z adresem "
                       "np.: http://www.example.com/index.html. Jeżeli podamy tylko sam adres (nie sprecyzujemy "
                       "nazwy pliku), program otworzy domyślny plik z tego adresu (najczęściej 'index.html'). Aby "
                       "skorzystać z tej opcji programu, należy być On-Line (być połączonym z siecią Internet)"),
        SSFrame1, QStringLiteral("SSPanel2"));
    SSPanel2->setWordWrap(true);
    SSPanel2->setMargin(6);
    SSPanel2->setMinimumWidth(420);
    frame->addWidget(SSPanel2);
    RemoteFile = new QComboBox(SSFrame1);
    RemoteFile->setObjectName(QStringLiteral("RemoteFile"));
    RemoteFile->setEditable(true);
    RemoteFile->setInsertPolicy(QComboBox::NoInsert);
    SSPanel1 = RemotePanel(QStringLiteral("Nazwa i adres pliku"), SSFrame1, QStringLiteral("SSPanel1"));
    SSPanel1->setBuddy(RemoteFile);
    frame->addWidget(SSPanel1);
    frame->addWidget(RemoteFile);
    layout->addWidget(SSFrame1);

    AddOkCancelRow(this, layout, Command2, Command1);

    LoadComboFromList(RemoteFile, HistoryList);

    m_transfer = new HttpTransfer(this);
    // A direct connection: the proxy variables of the environment are not for this transfer.
    m_transfer->setProxy(QString());
    connect(m_transfer, &HttpTransfer::stateChanged, this,
            [this](int state) { setWindowTitle(TransferStateText(state)); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

RemoteFileDialog::~RemoteFileDialog() = default;

void RemoteFileDialog::SetBodyLimit(qint64 bytes)
{
    m_transfer->setBodyLimit(bytes);
}

void RemoteFileDialog::Command2_Click()
{
    // The page is asked for with the address as typed; the history keeps it without a password,
    // or not at all where a password could not be cut out of it. An address that a password
    // typed with a "/" reads as ("http://jan:2024/x@host/") is kept only once the server it
    // names answered, also with an error: a password's host was then not the one named.
    const QString typed = RemoteFile->currentText();
    const std::optional<QString> kept = AddressWithoutPassword(typed);
    const bool keptOnceAnswered = kept && KeptOnceItsServerAnswered(typed);
    if (kept && !keptOnceAnswered)
        AddTextToList(*kept, remotefile::HistoryList);
    const TransferResult result = m_transfer->download(typed);
    if (keptOnceAnswered && result.answered())
        AddTextToList(*kept, remotefile::HistoryList);
    // Closed while the page came: nothing more to do.
    if (result.cancelled || !isVisible())
        return;
    // A server that asks who is asking (an address remembered without its password, or typed
    // without one) is told apart from a missing page: the user can type the address with them.
    if (!result.ok && result.status == 401) {
        QUrl answered(result.url);
        answered.setUserInfo(QString());
        ShowError(QStringLiteral("Serwer %1 wymaga nazwy użytkownika i hasła: wpisz adres razem z nimi "
                                 "(%2://użytkownik:hasło@%1/...).")
                      .arg(answered.authority(), answered.scheme()));
        return;
    }
    // An error page, a body that broke off or nothing at all is no document to open.
    if (!result.ok || result.body.isEmpty()) {
        ShowError(QStringLiteral("Podany plik jest pusty lub nie istnieje !"));
        return;
    }
    remotefile::OpenDownloadedPage(result.body);
    m_opened = true;
    accept();
}

void RemoteFileDialog::reject()
{
    // Closing the dialog ends a running download at once.
    m_transfer->cancel();
    QDialog::reject();
}

void mn_openremote_Click()
{
    {
        RemoteFileDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
