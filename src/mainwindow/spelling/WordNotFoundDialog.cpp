/*
 * Builds and runs the modal dialog a spelling check shows for a word it did not find. The dialog
 * is held once in g_wordNotFound. ShowWordNotFound fills it through Form_Activate, presets
 * DialogResult to stop, runs it modally and returns the shared DialogResult. Each button ends in
 * Finish, which stores its result code and closes the dialog with it; "&Zmień" first copies the
 * replacement into DialogValue. An event filter makes a left click on Word restore the word in
 * Change, and selects Change's text when it takes the focus.
 */
#include "mainwindow/spelling/WordNotFoundDialog.h"

#include "core/DialogHelpers.h"
#include "core/DictionaryFiles.h"
#include "core/LegacyDictionary.h"
#include "core/SharedState.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {
namespace {

DefaultInstance<WordNotFoundDialog> g_wordNotFound;

// The result codes callers read from DialogResult; Esc and the close box also end with StopCheck,
// through reject().
constexpr int StopCheck = 2;
constexpr int GoOn = 3;
constexpr int ReplaceWord = 5;

QPushButton *NewButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

WordNotFoundDialog::WordNotFoundDialog()
    : QDialog(PromptParent(),
              // A fixed dialog border: a title and the close box, no minimise or maximise
              // button.
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("WordNotFound"));
    setWindowTitle(QStringLiteral("Brak słowa w słowniku"));
    setModal(true);

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Label1 = new QLabel(QStringLiteral("Brak słowa"), SSFrame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Word = new QLabel(SSFrame1);
    Word->setObjectName(QStringLiteral("Word"));
    Word->setAutoFillBackground(true);
    // Auto-filled with a white window colour, the label shows the word as a white box, as an input
    // field would look.
    QPalette white = Word->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Word->setPalette(white);
    Word->setFrameStyle(QFrame::Box | QFrame::Plain);
    Word->setMinimumWidth(200);
    // QLabel has no click signal, so clicks on Word reach Word_Click through eventFilter.
    Word->installEventFilter(this);
    Label2 = new QLabel(QStringLiteral("Zmień na"), SSFrame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Change = new QComboBox(SSFrame1);
    Change->setObjectName(QStringLiteral("Change"));
    Change->setEditable(true);
    // The text typed is the replacement; it does not join the proposals.
    Change->setInsertPolicy(QComboBox::NoInsert);
    // The combo box takes the focus for its line edit and hands the event on to it directly,
    // so the focus is watched on the combo box.
    Change->installEventFilter(this);
    Label2->setBuddy(Change);

    auto *fields = new QGridLayout(SSFrame1);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Word, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Change, 1, 1);

    Command4 = NewButton(QStringLiteral("Command4"), QStringLiteral("&Zmień"), this);
    Command3 = NewButton(QStringLiteral("Command3"), QStringLiteral("&Dodaj"), this);
    Command2 = NewButton(QStringLiteral("Command2"), QStringLiteral("&Ignoruj"), this);
    Command1 = NewButton(QStringLiteral("Command1"), QStringLiteral("&Przerwij"), this);
    // Enter takes the replacement typed or chosen in Change.
    Command4->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(SSFrame1, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &WordNotFoundDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &WordNotFoundDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &WordNotFoundDialog::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &WordNotFoundDialog::Command4_Click);
}

void WordNotFoundDialog::Form_Activate()
{
    CenterForm(this);
    Word->setText(DialogValue);
    Change->setEditText(DialogValue);
    // MakeProposal lower-cases DialogValue after Word has taken it, so for "Kot" Word shows "Kot"
    // while Change and DialogValue hold "kot".
    MakeProposal();
    Change->setFocus();
}

void WordNotFoundDialog::MakeProposal()
{
    DialogValue = DialogValue.toLower();
    // Clearing drops the previous word's proposals, and it also empties the edit text, which is
    // why the text is set again afterwards.
    Change->clear();
    Change->addItems(MakeProposals(DialogValue, LegacyDicFile()));
    Change->setEditText(DialogValue);
}

void WordNotFoundDialog::Word_Click()
{
    Change->setEditText(DialogValue);
}

void WordNotFoundDialog::Command1_Click()
{
    Finish(StopCheck);
}

void WordNotFoundDialog::Command2_Click()
{
    Finish(GoOn);
}

void WordNotFoundDialog::Command3_Click()
{
    // The check goes on whether or not the word could be written.
    AddToUserDictionary(DialogValue);
    Finish(GoOn);
}

void WordNotFoundDialog::Command4_Click()
{
    // In an editable combo box, currentText is the edit text, whether it was typed or chosen from
    // the list.
    DialogValue = Change->currentText();
    Finish(ReplaceWord);
}

void WordNotFoundDialog::reject()
{
    // Routing through Command1_Click ends the dialog with StopCheck (2) instead of
    // QDialog::reject's Rejected (0), and stores that code in DialogResult.
    Command1_Click();
}

void WordNotFoundDialog::Finish(int result)
{
    DialogResult = result;
    // done hides the dialog and ends exec with this code; the caller still reads DialogResult, not
    // exec's return value.
    done(result);
}

bool WordNotFoundDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Word && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Word_Click();
    } else if (watched == Change && event->type() == QEvent::FocusIn) {
        SelectAllText(Change);
    }
    // Neither case consumes the event, so the label and the combo box still handle their clicks
    // and focus as usual.
    return QDialog::eventFilter(watched, event);
}

int ShowWordNotFound()
{
    // The one instance stays loaded between showings, keeping its widgets; Form_Activate refills
    // them for the new word.
    WordNotFoundDialog &dialog = g_wordNotFound.Get();
    dialog.Form_Activate();
    // A window closed some other way than by its buttons stops the check.
    DialogResult = StopCheck;
    dialog.exec();
    return DialogResult;
}

WordNotFoundDialog *LoadedWordNotFound()
{
    // While nothing is loaded, this returns null without calling Get.
    return g_wordNotFound.IsLoaded() ? &g_wordNotFound.Get() : nullptr;
}

void UnloadWordNotFound()
{
    g_wordNotFound.Unload();
}

} // namespace orv
