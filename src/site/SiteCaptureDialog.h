#pragma once

#include "site/SiteCapture.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QListWidget;
class QPushButton;
class QToolBar;

namespace orv {

class HttpTransfer;

// "Kopiuj witrynę": copies a web site onto the disk from the address of its start page (the
// rules are in SiteCapture.h), shows the queue and the files copied while it runs, then a
// report, and on request makes a project of the copied site.
//
// The dialog owns its transfer. The copy runs inside Command2_Click in nested event loops, so
// the dialog may be closed, even destroyed, while it runs: every step after a wait first makes
// sure the dialog is still there and open, and stops without touching it otherwise.
class SiteCapture : public QDialog
{
    Q_OBJECT

public:
    explicit SiteCapture(QWidget *parent = nullptr);
    ~SiteCapture() override;

    QFrame *Step1 = nullptr;           // the input fields
    QLabel *SSPanel1 = nullptr;        // what the option does
    QLineEdit *BaseFile = nullptr;     // "Plik bazowy": the start page's address
    QLineEdit *Target = nullptr;       // "Katalog docelowy"
    QToolBar *Toolbar1 = nullptr;      // its one button chooses the target folder
    QLineEdit *DoCopy = nullptr;       // "Kopiuj pliki typu"
    QLineEdit *ProjectName = nullptr;  // "Nazwa projektu"
    QCheckBox *CreateProject = nullptr;
    QFrame *Step2 = nullptr;           // "Kopiowanie...": the progress
    QLabel *ToCopyC = nullptr;
    QListWidget *ToCopy = nullptr;     // the queue: links relative to the base address
    QLabel *CopiedC = nullptr;
    QListWidget *Copied = nullptr;     // one entry per link dealt with
    QLabel *Status = nullptr;          // the state of the transfer
    QFrame *Raport = nullptr;          // the report
    QLabel *FilesCopied = nullptr;
    QLabel *FilesNotFetched = nullptr; // the entries of "Gotowe" marked " (nie pobrano)"
    QLabel *FilesSize = nullptr;
    QLabel *HTMLFiles = nullptr;
    QLabel *GraphFiles = nullptr;
    QLabel *OtherFiles = nullptr;
    QLabel *DidProjectFile = nullptr;
    QPushButton *Command2 = nullptr;   // "&Ok"
    QPushButton *Command1 = nullptr;   // "&Anuluj"
    QPushButton *Command3 = nullptr;   // help

    // "&Ok": checks the fields and runs the whole copy; returns when the report shows, when the
    // start page did not come, when a field was refused, or when the dialog was closed.
    void Command2_Click();
    void Toolbar1_ButtonClick();

    // How long a transfer may see nothing arrive before it fails (30 s unless set).
    void SetIdleTimeout(int milliseconds);
    // The largest file a transfer takes (HttpTransfer::DefaultBodyLimit unless set); a larger
    // one counts as a failed download.
    void SetBodyLimit(qint64 bytes);

    void DoCopyProcess();
    // Queues the links of a page fetched from `pageAddress`, which they are relative to.
    void DoAnalise(const QString &text, const QString &pageAddress);
    void DoContinue();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False once the dialog was closed: the copy must not go on.
    bool StillCopying() const { return !m_closed; }
    // Lets the event loop run now and then while a page is scanned; false when the copy must end.
    bool Pump();
    // Brings the lists, their captions and the dialog's caption up to the copy's state.
    void ShowProgress();
    void SetCaption(const QString &caption);
    // Writes each link of the pages written (m_writtenPages) to a file kept under another name
    // than the link's (m_movedFiles) as the path of that file (CaptureLinksToMovedFiles), and shows
    // the new size in each entry of such a page; `resized` is told, for each entry, its kind, its
    // size before and after (-1 when the page could not be written, then listed as not fetched).
    // False when the copy must end.
    bool RelinkMovedFiles(const std::function<void(CapturedKind kind, qint64 was, qint64 now)> &resized);

    HttpTransfer *m_transfer = nullptr;
    bool m_closed = false;
    QString m_baseAddress;
    // Every file queued so far (its path in the target folder), with the address it is fetched
    // from.
    QHash<QString, QString> m_queuedLinks;
    QString m_startPageFile;
    // A page written in the target folder, once however many times it was written (a link back
    // to the start page fetches it again): its path there and its entries in "Gotowe", each with
    // its row, the name shown and the report's kind it counts in (CapturedKind). The start page
    // as first written has none.
    struct WrittenPage
    {
        struct Row
        {
            int row = -1;
            QString shown;
            CapturedKind kind = CapturedKind::Document;
        };
        QString local;
        QList<Row> rows;
    };
    // Notes a page written at `local`, with its entry in "Gotowe" when it has one.
    void NoteWrittenPage(const QString &local, const std::optional<WrittenPage::Row> &row);
    QList<WrittenPage> m_writtenPages;
    // Where each path's page stands in m_writtenPages.
    QHash<QString, qsizetype> m_writtenPageAt;
    // The files the copy keeps under another name than the link that asked for them ("docs", sent
    // on to "docs/", as "docs/index.html"): the link's path in the target folder to the file's.
    QHash<QString, QString> m_movedFiles;
    float m_totalSize = 0;
    qint64 m_pumpedAt = 0;

    // The copy's state, shown by ShowProgress ten times a second: painting the dialog after
    // every file would cost more than fetching it.
    QStringList m_queue;          // the links still to copy, the next first
    QStringList m_queuedUnshown;  // appended to m_queue since it was last shown
    qsizetype m_takenUnshown = 0; // taken from the front of m_queue since then
    QStringList m_copiedUnshown;  // entries of "Gotowe" not shown yet
    qsizetype m_copiedCount = 0;
    QString m_caption;
    QString m_status = QStringLiteral("Kopiowanie");
    QTimer *m_progressTimer = nullptr;
};

// "&Kopiuj witrynę": shows the one capture dialog without waiting; an open one comes to the front.
void mn_CopySite_Click();

} // namespace orv
