#include "site/SiteCaptureDialog.h"

#include "core/AnsiText.h"
#include "core/CharSetConversion.h"
#include "core/DialogHelpers.h"
#include "core/MetaTags.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/Cp1250.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "site/HttpTransfer.h"
#include "site/ProjectBuilder.h"
#include "site/ProjectListPort.h"
#include "site/ReferenceScanner.h"
#include "site/SiteCapture.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace orv {

namespace {

const QString CaptureCaption = QStringLiteral("Kopiuj witrynę");
const QString FetchingCaption = QStringLiteral("Pobieram plik...");
const QString CaptureAnalysingCaption = QStringLiteral("Analizuję plik...");
const QString NotFetchedMark = QStringLiteral(" (nie pobrano)");
const QString DefaultDoCopy = QStringLiteral(".html;.htm;.asp;.class;.gif;.jpg;.java;.txt;.mid");

QLabel *CapturePanel(const QString &text, QWidget *parent, const QString &name = QString())
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(3);
    return label;
}

QFrame *CaptureFrame(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Replaces the file whole through a temporary file, so a copy cut short leaves an older copy
// whole; false when it could not be written. A capture writes thousands of files that the
// server still holds, so none is flushed to the disk on its own.
bool WriteCapturedFile(const QString &path, const QByteArray &bytes)
{
    return WriteFileAtomic(path, bytes, nullptr, FlushToDisk::No);
}

// The numbers of the report: files and bytes of one kind.
struct CaptureCount
{
    int files = 0;
    float size = 0; // byte counts summed as the report has always summed them
};

// The entry of "Gotowe" of a file written: its link's path and its size.
QString CopiedEntry(const QString &item, qint64 size)
{
    return item + QStringLiteral(" (") + FormatFileSize(static_cast<float>(size)) + QLatin1Char(')');
}

QString CountText(const CaptureCount &count)
{
    return QString::number(count.files) + QStringLiteral("  (") + FormatFileSize(count.size) + QLatin1Char(')');
}

DefaultInstance<SiteCapture> g_siteCapture;

} // namespace

SiteCapture::SiteCapture(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("SiteCapture"), CaptureCaption);
    // The rest of the program stays usable while a copy runs.
    setModal(false);

    Step1 = CaptureFrame(this, QStringLiteral("Step1"));
    auto *input = new QGridLayout(Step1);
    SSPanel1 = CapturePanel(
        QStringLiteral("Opcja umożliwia zgranie istniejącej już w sieci witryny na dysk lokalny. Struktura katalogów "
                       "kopiowanych plików pozostaje taka sama jak na serwerze. Kopiowane są tylko pliki leżące na tym "
                       "samym serwerze co plik bazowy. Jeżeli podamy tylko adres serwera (i katalogu), za plik bazowy "
                       "zostanie przyjęty domyślny plik serwera, zapisany na dysku jako \"index.html\"."),
        Step1, QStringLiteral("SSPanel1"));
    SSPanel1->setWordWrap(true);
    SSPanel1->setMinimumWidth(440);
    input->addWidget(SSPanel1, 0, 0, 1, 2);
    BaseFile = new QLineEdit(QStringLiteral("http://www.example.com/index.html"), Step1);
    BaseFile->setObjectName(QStringLiteral("BaseFile"));
    input->addWidget(CapturePanel(QStringLiteral("Plik bazowy"), Step1, QStringLiteral("SSPanel2")), 1, 0);
    input->addWidget(BaseFile, 1, 1);
    Target = new QLineEdit(Step1);
    Target->setObjectName(QStringLiteral("Target"));
    Toolbar1 = new QToolBar(Step1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction *choose = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Katalog docelowy"));
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(Target);
    targetRow->addWidget(Toolbar1);
    input->addWidget(CapturePanel(QStringLiteral("Katalog docelowy"), Step1, QStringLiteral("SSPanel6")), 2, 0);
    input->addLayout(targetRow, 2, 1);
    DoCopy = new QLineEdit(Step1);
    DoCopy->setObjectName(QStringLiteral("DoCopy"));
    input->addWidget(CapturePanel(QStringLiteral("Kopiuj pliki typu"), Step1, QStringLiteral("SSPanel3")), 3, 0);
    input->addWidget(DoCopy, 3, 1);
    ProjectName = new QLineEdit(QStringLiteral("Nowa Witryna"), Step1);
    ProjectName->setObjectName(QStringLiteral("ProjectName"));
    input->addWidget(CapturePanel(QStringLiteral("Nazwa projektu"), Step1), 4, 0);
    input->addWidget(ProjectName, 4, 1);
    CreateProject = new QCheckBox(QStringLiteral("Po skopiowaniu utwórz projekt dla witryny"), Step1);
    CreateProject->setObjectName(QStringLiteral("CreateProject"));
    CreateProject->setChecked(true);
    input->addWidget(CreateProject, 5, 0, 1, 2);
    layout->addWidget(Step1);

    Step2 = CaptureFrame(this, QStringLiteral("Step2"));
    auto *progress = new QGridLayout(Step2);
    progress->addWidget(new QLabel(QStringLiteral("Kopiowanie..."), Step2), 0, 0, 1, 2);
    ToCopyC = CapturePanel(QStringLiteral("Do kopiowania"), Step2, QStringLiteral("ToCopyC"));
    ToCopy = new QListWidget(Step2);
    ToCopy->setObjectName(QStringLiteral("ToCopy"));
    CopiedC = CapturePanel(QStringLiteral("Gotowe"), Step2, QStringLiteral("CopiedC"));
    Copied = new QListWidget(Step2);
    Copied->setObjectName(QStringLiteral("Copied"));
    // A site has thousands of entries; lines of one height keep the lists from measuring every
    // line again as they grow.
    ToCopy->setUniformItemSizes(true);
    Copied->setUniformItemSizes(true);
    progress->addWidget(ToCopyC, 1, 0);
    progress->addWidget(CopiedC, 1, 1);
    progress->addWidget(ToCopy, 2, 0);
    progress->addWidget(Copied, 2, 1);
    Status = CapturePanel(QStringLiteral("Kopiowanie"), Step2, QStringLiteral("Status"));
    progress->addWidget(Status, 3, 0, 1, 2);
    layout->addWidget(Step2);

    Raport = CaptureFrame(this, QStringLiteral("Raport"));
    auto *report = new QGridLayout(Raport);
    report->addWidget(new QLabel(QStringLiteral("Raport"), Raport), 0, 0, 1, 3);
    const auto reportRow = [&](int row, const QString &caption, const QString &name, const QString &after) {
        report->addWidget(new QLabel(caption, Raport), row, 0);
        QLabel *value = CapturePanel(QString(), Raport, name);
        report->addWidget(value, row, 1);
        if (!after.isEmpty())
            report->addWidget(new QLabel(after, Raport), row, 2);
        return value;
    };
    FilesCopied = reportRow(1, QStringLiteral("Skopiowałem łącznie"), QStringLiteral("FilesCopied"), QStringLiteral("plik(i)"));
    FilesNotFetched = reportRow(2, QStringLiteral("Nie pobrałem"), QStringLiteral("FilesNotFetched"), QStringLiteral("plik(i)"));
    FilesSize = reportRow(3, QStringLiteral("O łącznym rozmiarze"), QStringLiteral("FilesSize"), QString());
    report->addWidget(new QLabel(QStringLiteral("W tym"), Raport), 4, 0);
    HTMLFiles = reportRow(5, QStringLiteral("Dokumentów"), QStringLiteral("HTMLFiles"), QString());
    GraphFiles = reportRow(6, QStringLiteral("Grafik"), QStringLiteral("GraphFiles"), QString());
    OtherFiles = reportRow(7, QStringLiteral("Innych plików"), QStringLiteral("OtherFiles"), QString());
    DidProjectFile = new QLabel(Raport);
    DidProjectFile->setObjectName(QStringLiteral("DidProjectFile"));
    report->addWidget(DidProjectFile, 8, 0, 1, 3);
    layout->addWidget(Raport);

    OkCancelRow row;
    row.cancelRejects = false;
    row.help = &Command3;
    row.helpContext = 7011;
    AddOkCancelRow(this, layout, Command2, Command1, row);

    Step2->hide();
    Raport->hide();
    QString doCopy = MainIni.GetSubItemValue(QStringLiteral("WebCapture"), QStringLiteral("DoCopy"));
    DoCopy->setText(doCopy.isEmpty() ? DefaultDoCopy : doCopy);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });

    m_transfer = new HttpTransfer(this);
    // The configured proxy, or a direct connection; never the environment's.
    m_transfer->setProxy(MainIni.GetSubItemValue(QStringLiteral("Internet"), QStringLiteral("Proxy")));
    connect(m_transfer, &HttpTransfer::stateChanged, this, [this](int state) {
        m_status = TransferStateText(state);
        // While a copy runs the state is shown with the rest of the progress.
        if (!m_progressTimer->isActive())
            Status->setText(m_status);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { close(); });
    connect(choose, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(); });
    BaseFile->installEventFilter(this);
    ProjectName->installEventFilter(this);
}

SiteCapture::~SiteCapture() = default;

void SiteCapture::SetIdleTimeout(int milliseconds)
{
    m_transfer->setIdleTimeout(milliseconds);
}

void SiteCapture::SetBodyLimit(qint64 bytes)
{
    m_transfer->setBodyLimit(bytes);
}

void SiteCapture::Command2_Click()
{
    if (BaseFile->text().isEmpty()) {
        ShowError(QStringLiteral("Nie sprecyzowany plik bazowy. Proszę sprecyzować"));
        return;
    }
    if (Target->text().isEmpty()) {
        ShowError(QStringLiteral("Nie sprecyzowany katalog docelowy. Proszę sprecyzować"));
        return;
    }
    // The project's name becomes a file name: refuse it before anything is fetched, so that it
    // can be corrected.
    if (CreateProject->isChecked() && !CheckNameAllowed(ProjectName->text()))
        return;
    // A folder typed without its path lies in the program's current folder, as everywhere else.
    Target->setText(QDir(CurrentFolder()).filePath(Target->text()));
    Step1->hide();
    Step2->show();
    Command2->setEnabled(false);
    repaint();
    m_progressTimer->start();
    const QPointer<SiteCapture> alive(this);
    DoCopyProcess();
    if (!alive || !StillCopying())
        return;
    m_progressTimer->stop();
    ShowProgress();
}

void SiteCapture::DoCopyProcess()
{
    const QPointer<SiteCapture> alive(this);
    m_queuedLinks.clear();
    m_writtenPages.clear();
    m_writtenPageAt.clear();
    m_movedFiles.clear();
    // Blanks typed around the address are no part of it.
    const QString start = BaseFile->text().trimmed();
    // Asked for as a browser asks for it, as every file after it is: without the fragment.
    m_transfer->setSameServerRedirects(false);
    const TransferResult page = m_transfer->download(LinkRequestAddress(AddressWithScheme(start)));
    if (!alive || !StillCopying())
        return;
    if (!page.ok || page.body.isEmpty()) {
        ShowError(QStringLiteral("Podany plik bazowy jest pusty lub nie istnieje"));
        return;
    }
    m_baseAddress = CaptureBaseAddress(start);
    const QString name = CaptureStartPageName(start, page.url);
    // The address the page came from, after redirects; the server's default page of a folder
    // address is shown under the name it is saved as.
    SetCaption(FetchingCaption + (GetFileName(start).isEmpty() ? start + name : page.url));
    if (!Target->text().endsWith(QLatin1Char('/')))
        Target->setText(Target->text() + QLatin1Char('/'));
    CreateDirPath(Target->text());
    m_startPageFile = Target->text() + name;
    // The start page is kept exactly as it came, but for its links to a file kept under another
    // name (RelinkMovedFiles). It has no entry in "Gotowe" until a link back to it fetches it
    // again, as such a link always has.
    if (WriteCapturedFile(m_startPageFile, page.body))
        NoteWrittenPage(name, std::nullopt);
    // Its links are read in the page's own set, as a browser reads them.
    const QString text = DecodePage(page.body);
    // Links are read against the address the page finally came from, as a browser reads them
    // after a redirect (a folder typed without its "/" comes back with it).
    DoAnalise(text, page.url.isEmpty() ? AddressWithScheme(start) : page.url);
    if (!alive || !StillCopying())
        return;
    // The files of the site follow redirects on its server only; the start page is where the
    // server sent it.
    m_transfer->setSameServerRedirects(true);
    DoContinue();
}

bool SiteCapture::Pump()
{
    // The event loop runs every few milliseconds rather than at every link, which keeps the
    // window answering without slowing the scan of large pages.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_pumpedAt >= 20) {
        m_pumpedAt = now;
        const QPointer<SiteCapture> alive(this);
        QCoreApplication::processEvents();
        if (!alive)
            return false;
    }
    return StillCopying();
}

void SiteCapture::DoAnalise(const QString &text, const QString &pageAddress)
{
    SetCaption(CaptureAnalysingCaption);
    const QPointer<SiteCapture> alive(this);
    const QStringList links = CaptureLinksOfPage(text, {m_baseAddress, DoCopy->text(), pageAddress}, m_queuedLinks,
                                                 [this, &alive] { return Pump() && alive; });
    if (!alive || !StillCopying())
        return;
    m_queue += links;
    m_queuedUnshown += links;
}

void SiteCapture::SetCaption(const QString &caption)
{
    m_caption = caption;
}

void SiteCapture::ShowProgress()
{
    // The list shows the queue: what was appended joins its end, what was taken leaves its top.
    ToCopy->addItems(m_queuedUnshown);
    m_queuedUnshown.clear();
    for (; m_takenUnshown > 0 && ToCopy->count() > 0; --m_takenUnshown)
        delete ToCopy->takeItem(0);
    m_takenUnshown = 0;
    Copied->addItems(m_copiedUnshown);
    m_copiedUnshown.clear();
    // The panels count from the first file copied on; until then they keep their plain captions.
    if (m_copiedCount > 0) {
        ToCopyC->setText(QStringLiteral("Do kopiowania (%1)").arg(m_queue.size()));
        CopiedC->setText(QStringLiteral("Gotowe (%1 - %2)").arg(m_copiedCount).arg(FormatFileSize(m_totalSize)));
    }
    if (!m_caption.isEmpty() && windowTitle() != m_caption)
        setWindowTitle(m_caption);
    if (Status->text() != m_status)
        Status->setText(m_status);
}

void SiteCapture::DoContinue()
{
    const QPointer<SiteCapture> alive(this);
    std::array<CaptureCount, 3> kinds{};
    CaptureCount total;
    int notFetched = 0;
    m_totalSize = 0;
    while (!m_queue.isEmpty()) {
        QCoreApplication::processEvents();
        if (!alive || !StillCopying())
            return;
        const QString item = m_queue.first();
        SetCaption(FetchingCaption + item);
        std::optional<QString> local = CaptureLocalPath(item);
        QString copiedItem = item;
        qsizetype written = -1;
        // A file the server sent to another server is left out as a link there is; so is a
        // folder's page that another link brings already.
        bool skipped = false;
        if (local) {
            const QString address = m_queuedLinks.value(*local);
            QString kindExt = GetFileExt(*local);
            const TransferResult fetched = m_transfer->download(address);
            if (!alive || !StillCopying())
                return;
            skipped = !fetched.redirectedAway.isEmpty();
            if (fetched.ok && fetched.redirects > 0) {
                // Kept under its link's name, so that the copy's links to it open it, and of the
                // kind of file where it ended: "redir" that ends at "page.html" is a page. Only a
                // folder named without its "/" is written as the folder's page, once whatever
                // number of links lead to it.
                const CaptureLanding landing =
                    CaptureRedirectLanding(item, fetched.url, {m_baseAddress, DoCopy->text(), QString()});
                kindExt = landing.kindExt;
                const std::optional<QString> landedLocal = CaptureLocalPath(landing.item);
                if (landedLocal && *landedLocal != *local) {
                    // The copy's links to it are written to lead to the folder's page.
                    m_movedFiles.insert(*local, *landedLocal);
                    if (m_queuedLinks.contains(*landedLocal)) {
                        skipped = true;
                    } else {
                        m_queuedLinks.insert(*landedLocal, fetched.url);
                        local = landedLocal;
                        copiedItem = landing.item;
                    }
                }
            }
            // An error page, a body that broke off or nothing at all is not the file: an
            // earlier copy of it stays as it was.
            if (!skipped && fetched.ok && !fetched.body.isEmpty()) {
                const QString path = Target->text() + *local;
                // Most files land in a folder that is there already: one look instead of one for
                // every folder of the path.
                const QString folder = GetFileDir(path) + QLatin1Char('/');
                if (!QFileInfo(folder).isDir())
                    CreateDirPath(folder);
                if (IsCapturedPage(kindExt)) {
                    QString page = fetched.text();
                    // A page kept under its link's name leads where its links led where it ended.
                    if (fetched.redirects > 0)
                        page = CaptureLinksFromLinkName(page, *local, {m_baseAddress, DoCopy->text(), fetched.url});
                    SetMetaTagInText(page, QStringLiteral("NAME"), QStringLiteral("CapturedWith"),
                                     QStringLiteral("Orvanta ") + VersionText());
                    const QByteArray bytes = EncodeCp1250(page);
                    if (WriteCapturedFile(path, bytes)) {
                        written = bytes.size();
                        NoteWrittenPage(*local, WrittenPage::Row{static_cast<int>(Copied->count() + m_copiedUnshown.size()),
                                                                 copiedItem, CapturedKindOf(kindExt)});
                    }
                    // Written as it came, one character a byte; read in its own set.
                    DoAnalise(DecodePage(fetched.body), fetched.url.isEmpty() ? address : fetched.url);
                    if (!alive || !StillCopying())
                        return;
                } else if (WriteCapturedFile(path, fetched.body)) {
                    written = fetched.body.size();
                }
                if (written >= 0) {
                    CaptureCount &kind = kinds[static_cast<size_t>(CapturedKindOf(kindExt))];
                    kind.files += 1;
                    kind.size += static_cast<float>(written);
                    total.files += 1;
                    total.size += static_cast<float>(written);
                }
            }
        }
        m_totalSize = total.size;
        if (!skipped) {
            notFetched += written < 0;
            m_copiedUnshown << (written >= 0 ? CopiedEntry(copiedItem, written) : copiedItem + NotFetchedMark);
            ++m_copiedCount;
        }
        m_queue.removeFirst();
        ++m_takenUnshown;
    }
    // A page written before the file it links to was kept under another name leads to it now.
    const bool relinked = RelinkMovedFiles([&](CapturedKind kind, qint64 was, qint64 now) {
        CaptureCount &count = kinds[static_cast<size_t>(kind)];
        if (now < 0) {
            // Not written: listed and counted as a file that could not be written is.
            count.files -= 1;
            count.size -= static_cast<float>(was);
            total.files -= 1;
            total.size -= static_cast<float>(was);
            ++notFetched;
            return;
        }
        count.size += static_cast<float>(now - was);
        total.size += static_cast<float>(now - was);
    });
    if (!alive || !relinked)
        return;
    m_totalSize = total.size;

    m_progressTimer->stop();
    SetCaption(CaptureCaption);
    ShowProgress();
    FilesCopied->setText(QString::number(total.files));
    FilesNotFetched->setText(QString::number(notFetched));
    FilesSize->setText(FormatFileSize(total.size));
    HTMLFiles->setText(CountText(kinds[static_cast<size_t>(CapturedKind::Document)]));
    GraphFiles->setText(CountText(kinds[static_cast<size_t>(CapturedKind::Picture)]));
    OtherFiles->setText(CountText(kinds[static_cast<size_t>(CapturedKind::Other)]));
    bool projectWritten = false;
    if (CreateProject->isChecked()) {
        const ProjectBuildResult project = BuildProjectFileList(m_startPageFile, ProjectName->text());
        if (!alive || !StillCopying())
            return;
        projectWritten = project.outcome == ProjectBuildResult::Outcome::Written;
    }
    DidProjectFile->setText(projectWritten ? QStringLiteral("Utworzyłem plik projektu dla witryny")
                                           : QStringLiteral("Plik projektu dla witryny nie został utworzony"));
    Step1->hide();
    Step2->hide();
    Raport->show();
    if (projectWritten)
        RefreshProjectList();
}

void SiteCapture::NoteWrittenPage(const QString &local, const std::optional<WrittenPage::Row> &row)
{
    const qsizetype at = m_writtenPageAt.value(local, m_writtenPages.size());
    if (at == m_writtenPages.size()) {
        m_writtenPageAt.insert(local, at);
        m_writtenPages.append({local, {}});
    }
    if (row)
        m_writtenPages[at].rows.append(*row);
}

bool SiteCapture::RelinkMovedFiles(const std::function<void(CapturedKind kind, qint64 was, qint64 now)> &resized)
{
    if (m_movedFiles.isEmpty())
        return true;
    const QPointer<SiteCapture> alive(this);
    SetCaption(CaptureAnalysingCaption);
    // Every entry whose size may change is in the list.
    ShowProgress();
    for (qsizetype i = 0; i < m_writtenPages.size(); ++i) {
        QCoreApplication::processEvents();
        if (!alive || !StillCopying())
            return false;
        const WrittenPage &page = m_writtenPages[i];
        const QString path = Target->text() + page.local;
        const std::optional<QByteArray> bytes = ReadFileBytes(path);
        if (!bytes)
            continue;
        // Read one character a byte, so that all but the links written anew stays as it is.
        const QString text = QString::fromLatin1(*bytes);
        const QByteArray relinked = CaptureLinksToMovedFiles(text, page.local, m_movedFiles).toLatin1();
        if (relinked == *bytes)
            continue;
        // A page that cannot be written anew keeps its links as they came, and is listed as a
        // file the copy could not write.
        const bool written = WriteCapturedFile(path, relinked);
        for (const WrittenPage::Row &row : page.rows) {
            if (row.row < 0 || row.row >= Copied->count())
                continue;
            Copied->item(row.row)->setText(written ? CopiedEntry(row.shown, relinked.size()) : row.shown + NotFetchedMark);
            resized(row.kind, bytes->size(), written ? relinked.size() : -1);
        }
    }
    return true;
}

void SiteCapture::Toolbar1_ButtonClick()
{
    DialogValue.clear();
    const QString folder = AskForFolder();
    if (!folder.isEmpty())
        Target->setText(folder);
}

void SiteCapture::closeEvent(QCloseEvent *event)
{
    // Closing is "&Anuluj": the transfer running ends at once and the copy stops.
    m_closed = true;
    m_transfer->cancel();
    event->accept();
    ReturnToEditor();
}

void SiteCapture::reject()
{
    close();
}

bool SiteCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == BaseFile || watched == ProjectName))
        SelectAllText(static_cast<QWidget *>(watched));
    return QDialog::eventFilter(watched, event);
}

void mn_CopySite_Click()
{
    SiteCapture &dialog = g_siteCapture.Get();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace orv
