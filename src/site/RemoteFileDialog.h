#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace orv {

class HttpTransfer;

// "Otwórz zdalny plik": downloads one page from an Internet address and opens it in a new
// untitled editor window, to be edited and saved like a new document. The addresses typed are
// remembered in Listy/Remote.lst, without the password of a user part.
class RemoteFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RemoteFileDialog(QWidget *parent = nullptr);
    ~RemoteFileDialog() override;

    QFrame *SSFrame1 = nullptr;        // the panels and the address box
    QLabel *SSPanel2 = nullptr;        // what the dialog does
    QLabel *SSPanel1 = nullptr;        // "Nazwa i adres pliku"
    QComboBox *RemoteFile = nullptr;   // the address, typed or from the history
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"

    // Remembers the address, downloads it and opens it; the dialog stays open when nothing
    // usable came back, so that the address can be corrected.
    void Command2_Click();

    // Whether "&Ok" opened a window.
    bool Opened() const { return m_opened; }

    // The largest page the download takes (HttpTransfer::DefaultBodyLimit unless set); a larger
    // one counts as a failed download.
    void SetBodyLimit(qint64 bytes);

protected:
    void reject() override;

private:
    HttpTransfer *m_transfer = nullptr;
    bool m_opened = false;
};

// "Otwórz zdalnie...": shows the dialog modally, then gives the focus back to the editor.
void mn_openremote_Click();

} // namespace orv
