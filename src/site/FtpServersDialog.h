#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// "Serwery FTP": the stored FTP servers, listed by name; a server is filled in, added to the
// list or saved. The passwords are kept apart from the server files (FtpServers.h).
class FtpServersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FtpServersDialog(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;       // "Serwery"
    QComboBox *ServersList = nullptr;  // the names of the stored servers
    QGroupBox *Frame2 = nullptr;       // "Parametry"
    QLineEdit *Name_ = nullptr;        // "Nazwa"
    QLineEdit *URL = nullptr;          // "Adres"
    QLineEdit *Port = nullptr;         // "Port"
    QLineEdit *User = nullptr;         // "Użytkownik"
    QLineEdit *Password = nullptr;     // "Hasło", shown as "*"
    QPushButton *Command3 = nullptr;   // "&Dodaj do listy"
    QPushButton *Command2 = nullptr;   // "&Zapisz"
    QPushButton *Command1 = nullptr;   // "&Zamknij"

    // Loads the server shown in ServersList into the boxes; Name_ keeps its text.
    void ServersList_Change();
    // Adds (or, after asking, overwrites) the server named in Name_; the dialog stays open.
    void Command3_Click();
    // Saves the server named in Name_ without asking and closes the dialog.
    void Command2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The checks in their order; the first failing one reports and takes the focus to its box.
    bool BoxesChecked();
    // False, after telling the user, when the file could not be written.
    bool WriteServer(const QString &name);
};

} // namespace orv
