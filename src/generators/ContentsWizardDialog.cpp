/*
 * Builds the table-of-contents wizard window and runs it from the menu command.
 * mn_contentscreator_Click constructs the dialog and calls Form_Load, which centres it and fills
 * the outline panel through ProcessCurrentDoc; the window is shown only when that panel holds at
 * least one entry. On Ok, Command2_Click maps the checked radio button to a ContentsForm, inserts
 * ContentsText for the panel's entries in one step, and accepts. The entries are kept by the
 * OutlinePanel, and Lista, Edit and Toolbar1 hand out that panel's own widgets.
 */
#include "generators/ContentsWizardDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "generators/ContentsWizard.h"
#include "generators/OutlinePanel.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

ContentsWizardDialog::ContentsWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorSpisuTresci"), QStringLiteral("Kreator spisu treści"));

    auto *page = new QHBoxLayout;
    SSFrame1 = new QGroupBox(QStringLiteral("Nagłówki"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    Panel = new OutlinePanel({{QStringLiteral("up"), QStringLiteral("Przesuń do góry")},
                              {QStringLiteral("down"), QStringLiteral("Przesuń do dołu")},
                              {QStringLiteral("left"), QStringLiteral("Tytuł wyższego poziomu")},
                              {QStringLiteral("right"), QStringLiteral("Tytuł niższego poziomy")},
                              {QString(), QString()},
                              {QStringLiteral("remove"), QStringLiteral("Usuń pozycję")}},
                             SSFrame1);
    auto *headings = new QVBoxLayout(SSFrame1);
    headings->addWidget(Panel);
    page->addWidget(SSFrame1, 1);

    SSFrame2 = new QGroupBox(QStringLiteral("Parametry"), this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto *parameters = new QVBoxLayout(SSFrame2);
    Label1 = new QLabel(QStringLiteral("Generuj jako"), SSFrame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    parameters->addWidget(Label1);
    m_genType = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("Lista numerowana"), QStringLiteral("Lista nienumerowana"),
                                 QStringLiteral("Menu")};
    for (int i = 0; i < 3; ++i) {
        GenType[i] = new QRadioButton(captions[i], SSFrame2);
        GenType[i]->setObjectName(QStringLiteral("GenType%1").arg(i));
        // The button's id is its index, which Command2_Click's switch reads: 0 numbered list, 1
        // bulleted list, 2 menu.
        m_genType->addButton(GenType[i], i);
        parameters->addWidget(GenType[i]);
    }
    // The group starts with the numbered list checked, so checkedId reads 0 until the user picks
    // another form.
    GenType[0]->setChecked(true);
    parameters->addStretch(1);
    page->addWidget(SSFrame2);
    layout->addLayout(page, 1);

    // Enter belongs to the title being typed, not to the whole wizard.
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

QListWidget *ContentsWizardDialog::Lista() const
{
    return Panel->Lista();
}

QLineEdit *ContentsWizardDialog::Edit() const
{
    return Panel->Edit();
}

QToolBar *ContentsWizardDialog::Toolbar1() const
{
    return Panel->Toolbar1();
}

bool ContentsWizardDialog::Form_Load()
{
    SkipOnError([&] { CenterForm(this); });
    ProcessCurrentDoc();
    // The count is read from the list widget after ProcessCurrentDoc has refreshed the panel, so
    // it reflects the anchors just collected.
    if (Lista()->count() > 0)
        return true;
    Prompts().MessageBox(QStringLiteral("Nie znaleziono żadnych etykiet w dokumencie"), MsgBox::OkOnly,
                         QStringLiteral("Orvanta"));
    return false;
}

void ContentsWizardDialog::ProcessCurrentDoc()
{
    ShowBusyStatus(QStringLiteral("Analiza dokumentu..."));
    SkipOnError([&] {
        // With no active document the text is empty; CollectAnchors then finds no "body" and
        // returns nothing, so Form_Load reports that no anchors were found.
        const QString text = CurText ? CurText->Text() : QString();
        Panel->List().SetEntries(CollectAnchors(text));
    });
    Panel->Refresh();
    ShowReadyStatus(QString());
}

void ContentsWizardDialog::CreateNumList()
{
    // The entries go in their current list order, as the user arranged and renamed them in the
    // panel.
    InsertTagAsOneStep(ContentsText(ContentsForm::Numbered, Panel->List().Entries()), QString());
}

void ContentsWizardDialog::CreateOrdList()
{
    InsertTagAsOneStep(ContentsText(ContentsForm::Bulleted, Panel->List().Entries()), QString());
}

void ContentsWizardDialog::CreateMenu()
{
    InsertTagAsOneStep(ContentsText(ContentsForm::Menu, Panel->List().Entries()), QString());
}

void ContentsWizardDialog::Command2_Click()
{
    switch (m_genType->checkedId()) {
    case 0:
        CreateNumList();
        break;
    case 1:
        CreateOrdList();
        break;
    case 2:
        CreateMenu();
        break;
    default:
        break;
    }
    // The dialog is accepted for any id, so an id outside 0 to 2 closes the window without
    // inserting anything.
    accept();
}

void mn_contentscreator_Click()
{
    SkipOnError([] {
        // The dialog exists only inside this lambda and is destroyed before the focus is returned
        // to the editor.
        ContentsWizardDialog dialog(PromptParent());
        if (dialog.Form_Load())
            dialog.exec();
    });
    // These steps run whether the wizard was shown, cancelled or never opened for lack of anchors.
    ReturnToEditor();
    if (CurText)
        CurText->SetFocus();
}

void InstallContentsWizardCommands(CommandRegistry &commands)
{
    // The handler ignores the triggering action and always runs the same command.
    commands.SetMenuHandler(QStringLiteral("xmn_contentscreator"), [](QAction *) { mn_contentscreator_Click(); });
}

} // namespace orv
