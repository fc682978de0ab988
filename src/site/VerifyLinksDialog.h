#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace orv {

class HttpTransfer;

// "Weryfikacja połączeń": lists the outside links of the active document or of a project
// ("Analizuj") and then asks for each of them in turn ("&Zakończ"), one request at a time,
// writing "OK" or "Brak odpowiedzi" into its row as its check ends. "&Anuluj", the close box
// and Escape all stop the running request and close the dialog; no further row is asked for.
// The dialog may even be destroyed while a check waits: the waits notice and touch nothing.
class VerifyLinksDialog : public QDialog
{
    Q_OBJECT

public:
    // `entryValue`: "*" for the active document, "@" + a project file's path for a project.
    explicit VerifyLinksDialog(const QString &entryValue, QWidget *parent = nullptr);
    ~VerifyLinksDialog() override;

    QGroupBox *Step2 = nullptr;       // "Połączenia"
    QTreeWidget *Lista = nullptr;     // "Adres", "Położenie", "Status"
    QPushButton *NextPage = nullptr;  // "Analizuj", then "&Zakończ"
    QPushButton *Command1 = nullptr;  // "&Anuluj"
    QPushButton *Command2 = nullptr;  // help
    HttpTransfer *Inet1 = nullptr;    // the requests
    QTimer *Timer1 = nullptr;         // the time-out of one request (LinkCheckTimeoutMs)

    bool LinkAnswered = false;        // the running check got a 2xx answer
    bool CheckFinished = false;       // the running check has ended
    bool CheckCancelled = false;      // the dialog was cancelled or closed

    // Fills Lista from the entry value.
    void LoadLinks();
    // Checks every row in turn and writes its status; stops when cancelled.
    void BeginVerifing();
    // One GET of `url`, as a browser sends it (LinkRequestAddress); true when it was answered
    // before the time-out.
    bool CheckLink(const QString &url);

    void NextPage_Click();
    void Command1_Click();

    // The close box and Escape cancel as "&Anuluj" does.
    void reject() override;

private:
    void Timer1_Timer();

    QString m_entryValue;
};

// Shows "Weryfikacja połączeń" modally for DialogValue as the caller set it, then gives the
// focus back to the editor.
void ShowVerifyLinks();

} // namespace orv
