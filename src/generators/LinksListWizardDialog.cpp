/*
 * Runs the links-list wizard for the active document. Form_Load fills the OutlinePanel with the
 * document's links and their titles, and stores the document's folder in m_documentFolder, so it
 * must run before Command2_Click. Command2_Click either inserts the arranged entries as a list at
 * the caret, or builds a LinksPagesRequest for MakeLinksPages and uses the outcome to close the
 * window or move the focus to the name field to correct. mn_linkscontext_Click makes a new dialog
 * for each use and shows it only when Form_Load found links.
 */
#include "generators/LinksListWizardDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "generators/LinksListPages.h"
#include "generators/LinksListWizard.h"
#include "generators/OutlinePanel.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Toolbar entries handed to OutlinePanel, each a name and its hint text, in the order they appear.
const QVector<OutlineButton> kButtons = {
    {QStringLiteral("up"), QStringLiteral("Przesuń do góry")},
    {QStringLiteral("down"), QStringLiteral("Przesuń do dołu")},
    {QStringLiteral("left"), QStringLiteral("Tytuł wyższego poziomu")},
    {QStringLiteral("right"), QStringLiteral("Tytuł niższego poziomy")},
    {QString(), QString()},
    {QStringLiteral("remove"), QStringLiteral("Usuń pozycję")},
};

// The folder of the active document, "" for one without a file.
QString ActiveDocumentFolder()
{
    if (!CurEditor || CurEditor->Untitled)
        return {};
    // Everything before the file's name, its last separator included ("/" for a page there).
    const QString caption = CurEditor->Caption();
    // For a caption "C:/www/a.html", GetFileName gives "a.html", so the part kept is "C:/www/".
    return caption.left(caption.size() - GetFileName(caption).size());
}

} // namespace

// Builds two group boxes: one holds the OutlinePanel for arranging entries, the other a three-row
// grid of parameters. The numbered list and the frame variant start checked, and the page names
// start at their defaults.
LinksListWizardDialog::LinksListWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout =
        BeginDialog(this, QStringLiteral("KreatorSpisuOdnosnikow"), QStringLiteral("Kreator spisu odnośników"));

    SSFrame1 = new QGroupBox(QStringLiteral("Nagłówki"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *headings = new QVBoxLayout(SSFrame1);
    Outline = new OutlinePanel(kButtons, SSFrame1);
    Outline->setObjectName(QStringLiteral("Outline"));
    headings->addWidget(Outline);
    // These three pointers reach widgets that the OutlinePanel creates and owns; nothing is
    // created for them here.
    Lista = Outline->Lista();
    Edit = Outline->Edit();
    Toolbar1 = Outline->Toolbar1();
    // A stretch factor of 1 gives the headings box any extra height when the window grows.
    layout->addWidget(SSFrame1, 1);

    SSFrame2 = new QGroupBox(QStringLiteral("Parametry"), this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto *parameters = new QGridLayout(SSFrame2);
    Label1 = new QLabel(QStringLiteral("Generuj jako"), SSFrame2);
    GenType0 = new QRadioButton(QStringLiteral("Lista numerowana"), SSFrame2);
    GenType0->setObjectName(QStringLiteral("GenType0"));
    GenType1 = new QRadioButton(QStringLiteral("Lista nienumerowana"), SSFrame2);
    GenType1->setObjectName(QStringLiteral("GenType1"));
    GenType0->setChecked(true);
    IsFrame = new QCheckBox(QStringLiteral("Utwórz ramki"), SSFrame2);
    IsFrame->setObjectName(QStringLiteral("IsFrame"));
    IsFrame->setChecked(true);
    Label2 = new QLabel(QStringLiteral("Plik spisu"), SSFrame2);
    SubFile = NewSelectingField(SSFrame2, QStringLiteral("SubFile"));
    SubFile->setText(DefaultListPageName);
    Label2->setBuddy(SubFile);
    Label3 = new QLabel(QStringLiteral("Plik główny"), SSFrame2);
    MainFile = NewSelectingField(SSFrame2, QStringLiteral("MainFile"));
    MainFile->setText(DefaultMainPageName);
    Label3->setBuddy(MainFile);
    parameters->addWidget(Label1, 0, 0);
    parameters->addWidget(GenType0, 1, 0);
    parameters->addWidget(GenType1, 2, 0);
    // The frame check box spans columns 1 and 2 of row 0, above the two name rows.
    parameters->addWidget(IsFrame, 0, 1, 1, 2);
    parameters->addWidget(Label2, 1, 1);
    parameters->addWidget(SubFile, 1, 2);
    parameters->addWidget(Label3, 2, 1);
    parameters->addWidget(MainFile, 2, 2);
    layout->addWidget(SSFrame2);

    // Enter belongs to the title being edited and the names being typed, not to "&Ok".
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    // Only Ok gets a handler here, and it does not close the window by itself: Command2_Click
    // calls accept() only on success, so a name error leaves the window open.
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool LinksListWizardDialog::Form_Load()
{
    SkipOnError([&] { CenterForm(this); });
    m_documentFolder = ActiveDocumentFolder();

    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));
    // A document without a file reads its linked pages from the current folder, as the other
    // commands that follow links do.
    const QString titlesFolder = m_documentFolder.isEmpty() ? CurrentFolder() : m_documentFolder;
    // Without an editor text the scan sees an empty string, finds no link, and Form_Load returns
    // false.
    const QString text = CurText ? CurText->Text() : QString();
    // Each "href=" in the text becomes one level-1 entry, which the user may then move, re-level
    // or remove.
    Outline->List().SetEntries(CollectLinks(text, titlesFolder));
    Outline->Refresh();
    ShowReadyStatus();

    if (Outline->List().Entries().isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Nie znaleziono żadnych odnośników w dokumencie"), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        return false;
    }
    return true;
}

void LinksListWizardDialog::Command2_Click()
{
    // GenType1 is not read: any state other than GenType0 checked means a bulleted list.
    const bool numbered = GenType0->isChecked();
    const QVector<OutlineEntry> &entries = Outline->List().Entries();
    if (!IsFrame->isChecked()) {
        // The caret variant needs no folder or page names, so it never reaches MakeLinksPages.
        InsertTagAsOneStep(CaretListText(entries, numbered), QString());
        RefreshGeneratedFilesList();
        accept();
        return;
    }

    LinksPagesRequest request;
    request.folder = m_documentFolder;
    // The name is prefixed to "#" targets by MakeLinksPages. It stays empty for an untitled
    // document, whose empty folder makes MakeLinksPages refuse anyway.
    if (CurEditor && !CurEditor->Untitled)
        request.documentName = GetFileName(CurEditor->Caption());
    request.listPageName = SubFile->text();
    request.mainPageName = MainFile->text();
    request.numbered = numbered;
    request.entries = entries;
    const LinksPagesOutcome outcome = MakeLinksPages(request);
    // MakeLinksPages may have added ".html" even when it then stops, so the fields are refreshed:
    // "Spis" comes back as "Spis.html".
    SubFile->setText(request.listPageName);
    MainFile->setText(request.mainPageName);
    switch (outcome) {
    case LinksPagesOutcome::Written:
        RefreshGeneratedFilesList();
        accept();
        break;
    case LinksPagesOutcome::FixListPageName:
        SubFile->setFocus();
        break;
    case LinksPagesOutcome::FixMainPageName:
        MainFile->setFocus();
        break;
    // The error has already been shown; the window stays open, and no field takes the focus.
    case LinksPagesOutcome::Refused:
        break;
    }
}

// The dialog is a local object that is destroyed on return, so nothing carries over to the next
// use. The editor gets the focus back whether or not the window was shown.
void mn_linkscontext_Click()
{
    // Without a document there are no links to collect.
    if (CurEditor && CurText) {
        LinksListWizardDialog dialog(PromptParent());
        if (dialog.Form_Load())
            dialog.exec();
    }
    ReturnToEditor();
    if (CurText)
        CurText->SetFocus();
}

void InstallLinksListCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_linkscontext"), [](QAction *) { mn_linkscontext_Click(); });
}

} // namespace orv
