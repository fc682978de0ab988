/*
 * Builds the two history-backed pickers of the server-side toolbars and the functions that show
 * them. Each constructor lays out a framed editable combo box with an Ok/Cancel row, centres
 * itself and fills the combo from its list file. Ok stores the current text back in that file
 * before answering it. The Ask functions build a new dialog for every call, so each showing
 * reloads the history.
 */
#include "scripts/ServerPickers.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/SearchDialogParts.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "scripts/DialogAnswers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Each list file is read by its dialog's constructor and written by its Ok handler, so both must
// name the same file for a pick to come back next time.
const QString ServerVarList = QStringLiteral("Listy/ServerVar.lst");
const QString IncludeList = QStringLiteral("Listy/Include.lst");

} // namespace

ServerVariablesDialog::ServerVariablesDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("ServerVariables"), QStringLiteral("Zmienne serwera"));
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *frame = new QVBoxLayout(SSFrame1);
    servervar = NewSearchTextBox(SSFrame1, QStringLiteral("servervar"));
    frame->addWidget(servervar);
    layout->addWidget(SSFrame1);
    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // A failure to centre leaves the dialog where it opened, and the history below is still
    // loaded.
    SkipOnError([&] { CenterForm(this); });
    LoadComboFromList(servervar, ServerVarList);
}

void ServerVariablesDialog::Command2_Click()
{
    // Stored before answering, so the next new dialog loads it with the rest of the history.
    AddComboTextToList(servervar, ServerVarList);
    AnswerDialog(this, servervar->currentText());
}

void ServerVariablesDialog::reject()
{
    CancelDialog(this);
}

IncludeFileDialog::IncludeFileDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("IncludeFile"), QStringLiteral("Dołącz plik"));
    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *frame = new QHBoxLayout(SSFrame1);
    HREF = NewSearchTextBox(SSFrame1, QStringLiteral("HREF"));
    Toolbar1 = new QToolButton(SSFrame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Toolbar1->setToolTip(QStringLiteral("Otwórz plik HTML"));
    Toolbar1->setAutoRaise(true);
    frame->addWidget(HREF, 1);
    frame->addWidget(Toolbar1);
    layout->addWidget(SSFrame1);
    AddOkCancelRow(this, layout, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Toolbar1, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(); });

    SkipOnError([&] { CenterForm(this); });
    LoadComboFromList(HREF, IncludeList);
    // Cleared after loading: the history stays in the drop-down list, but the field starts empty
    // instead of showing an entry.
    HREF->setEditText(QString());
}

void IncludeFileDialog::Toolbar1_ButtonClick()
{
    // The chosen link replaces the whole field rather than being added to what was typed.
    const QString chosen = AskForHtmlLink();
    if (!chosen.isEmpty())
        HREF->setEditText(chosen);
}

void IncludeFileDialog::Command2_Click()
{
    AddComboTextToList(HREF, IncludeList);
    AnswerDialog(this, HREF->currentText());
}

void IncludeFileDialog::reject()
{
    CancelDialog(this);
}

QString AskServerVariable()
{
    return AskFreshDialog<ServerVariablesDialog>();
}

QString AskIncludeFile()
{
    return AskFreshDialog<IncludeFileDialog>();
}

} // namespace orv
