#include "editor/FindDialog.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/TextSearch.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/SearchBuffer.h"
#include "platform/FormRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

DefaultInstance<FindDialog> g_find;

// The topic of the find items in the help.
constexpr int FindHelpTopic = 13;

} // namespace

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("search"));
    setWindowTitle(QStringLiteral("Szukaj"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Szukany tekst"), this);
    Szukaj = new QComboBox(this);
    Szukaj->setObjectName(QStringLiteral("Szukaj"));
    Szukaj->setEditable(true);
    Szukaj->setInsertPolicy(QComboBox::NoInsert);
    Szukaj->setMinimumWidth(260);
    // A text that differs from a listed one only in case stays as typed (the combo would put
    // the listed one in its place when editing finishes, and that would count as an edit).
    if (QCompleter *completer = Szukaj->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    Label1->setBuddy(Szukaj);

    SSFrame1 = new QGroupBox(QStringLiteral("Opcje"), this);
    wholewords = new QCheckBox(QStringLiteral("Tylko całe wyrazy"), SSFrame1);
    wholewords->setObjectName(QStringLiteral("wholewords"));
    matchcase = new QCheckBox(QStringLiteral("Zgodnie z wielkością liter"), SSFrame1);
    matchcase->setObjectName(QStringLiteral("matchcase"));
    auto *options = new QVBoxLayout(SSFrame1);
    options->addWidget(wholewords);
    options->addWidget(matchcase);

    Command2 = new QPushButton(QStringLiteral("&Szukaj"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Command3->setProperty("helpContext", FindHelpTopic);
    // The program has no help viewer yet: the button waits for it.
    Command3->setEnabled(false);
    // Enter in the text runs the search itself; no button takes it over.
    for (QPushButton *button : {Command2, Command1, Command3}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Szukaj);
    left->addWidget(SSFrame1);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &FindDialog::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &FindDialog::Command1_Click);
    connect(Szukaj, &QComboBox::editTextChanged, this, &FindDialog::Szukaj_Change);
    connect(Szukaj->lineEdit(), &QLineEdit::returnPressed, this, &FindDialog::Command2_Click);

    adjustSize();
    CenterForm(this);
}

int FindDialog::Options() const
{
    int options = 0;
    if (wholewords->isChecked())
        options += SearchOption::WholeWords;
    if (matchcase->isChecked())
        options += SearchOption::MatchCase;
    return options;
}

void FindDialog::Szukaj_Change()
{
    SearchPos = 0;
}

void FindDialog::Command1_Click()
{
    reject();
}

void FindDialog::Command2_Click()
{
    // Enter reaches the line edit and the combo around it; the first search hides the dialog.
    if (!isVisible())
        return;
    const QString what = Szukaj->currentText();
    CopyTextToEditBuf();
    // Listing the text is not an edit of it: it must not move SearchPos.
    if (!ListContains(Szukaj, what)) {
        const QSignalBlocker blocker(Szukaj);
        Szukaj->addItem(what);
        Szukaj->setEditText(what);
    }
    SearchOptions = Options();
    SearchText = what;
    EditBuf().Find(what, SearchPos, EditBuf().Length(), SearchOptions);
    SearchPos = static_cast<int>(EditBuf().SelStart() + 1);
    SelectAsEditBuf();
    EditBuf().Clear();
    hide();
    ReturnToEditor();
}

FindDialog &FindDialogInstance()
{
    return g_find.Get();
}

void UnloadFindDialog()
{
    g_find.Unload();
}

void mn_fibd_Click()
{
    if (!CurText)
        return;
    FindDialog &dialog = g_find.Get();
    dialog.Szukaj->setFocus();
    dialog.Szukaj->lineEdit()->selectAll();
    dialog.exec();
}

} // namespace orv
