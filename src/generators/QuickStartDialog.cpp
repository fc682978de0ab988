/*
 * Asks for a document type and title, writes the quick-start skeleton and can open the BODY dialog
 * afterwards. Form_Load fills the type list from its list file and sets the default title.
 * Command2_Click remembers the type, writes the skeleton and records the checkbox.
 * mn_quickstart_Click reads that record only once the dialog is gone, returns to the editor and
 * then shows BODY.
 */
#include "generators/QuickStartDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "editor/Documents.h"
#include "generators/QuickStart.h"
#include "platform/DialogKit.h"
#include "tags/BodyDialog.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

QuickStartDialog::QuickStartDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("QuickStart"), QStringLiteral("Szybki start"));

    auto *grid = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Typ dokumentu"), this);
    doctype = new QComboBox(this);
    doctype->setObjectName(QStringLiteral("doctype"));
    doctype->setEditable(true);
    // Typed text is not added to the combo's own items; the remembered list file is updated in
    // Command2_Click instead.
    doctype->setInsertPolicy(QComboBox::NoInsert);
    doctype->setMinimumContentsLength(40);
    Label1->setBuddy(doctype);
    Label2 = new QLabel(QStringLiteral("Tytuł"), this);
    tytul = NewSelectingField(this, QStringLiteral("tytul"));
    Label2->setBuddy(tytul);
    startbody = new QCheckBox(QStringLiteral("Wstaw znacznik <BODY>"), this);
    startbody->setObjectName(QStringLiteral("startbody"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(doctype, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(tytul, 1, 1);
    grid->addWidget(startbody, 2, 1);
    layout->addLayout(grid);

    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Checked before Form_Load, so each showing starts with the BODY dialog wanted.
    startbody->setChecked(true);
    Form_Load();
}

void QuickStartDialog::Form_Load()
{
    LoadComboFromList(doctype, QString::fromLatin1(DocTypeListName));
    tytul->setText(QStringLiteral("Bez tytułu"));
    CenterForm(this);
}

void QuickStartDialog::Command2_Click()
{
    // An empty type is not remembered: an empty line would end the list for every later reading.
    AddComboTextToList(doctype, QString::fromLatin1(DocTypeListName));
    WriteQuickStart(doctype->currentText(), tytul->text());
    // Kept in a member because the caller reads it after exec has returned.
    m_bodyWanted = startbody->isChecked();
    accept();
}

void mn_quickstart_Click()
{
    // Without an editor there is nothing to write into, so the dialog is not even shown.
    if (!IsEditorOpen())
        return;
    bool bodyWanted = false;
    {
        QuickStartDialog dialog;
        if (dialog.exec() == QDialog::Accepted)
            bodyWanted = dialog.BodyWanted();
    }
    ReturnToEditor();
    if (bodyWanted)
        ShowBodyDialog();
}

void InstallQuickStartCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_quickstart"), [](QAction *) { mn_quickstart_Click(); });
    commands.SetButtonCommand(1, QStringLiteral("quickstart"), mn_quickstart_Click);
}

} // namespace orv
