/*
 * Builds the find dialog and runs its search. mn_fibd_Click shows the single shared instance
 * modally. Pressing Szukaj or Enter copies the text into the edit buffer, adds it to the combo's
 * list, and stores it with the options in SearchText and SearchOptions. It then finds from
 * SearchPos, selects the match in the document, hides the dialog and returns to the editor. Any
 * change to the text resets SearchPos, so the next search starts at position 0.
 */
#include "editor/FindDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/SearchBuffer.h"
#include "editor/SearchDialogParts.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The one instance for the run: Get creates it on first use, and Unload drops it together with its
// list and options.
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
    Szukaj = NewSearchTextBox(this, QStringLiteral("Szukaj"));
    Label1->setBuddy(Szukaj);

    SSFrame1 = NewSearchOptionsBox(this, wholewords, matchcase);

    auto *buttons = new QVBoxLayout;
    AddOkCancelButtons(this, buttons, Command2, Command1,
                       {.enter = EnterPresses::Nothing, .okCaption = QStringLiteral("&Szukaj"),
                        .space = RowSpace::None, .help = &Command3, .helpContext = FindHelpTopic,
                        .helpAt = HelpAt::End});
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
    connect(Szukaj, &QComboBox::editTextChanged, this, &FindDialog::Szukaj_Change);
    connect(Szukaj->lineEdit(), &QLineEdit::returnPressed, this, &FindDialog::Command2_Click);

    adjustSize();
    CenterForm(this);
}

int FindDialog::Options() const
{
    return SearchOptionsOf(wholewords, matchcase);
}

void FindDialog::Szukaj_Change()
{
    // A new text would otherwise be searched from where the previous text was last found.
    SearchPos = 0;
}

void FindDialog::Command2_Click()
{
    // Enter reaches the line edit and the combo around it; the first search hides the dialog.
    if (!isVisible())
        return;
    const QString what = Szukaj->currentText();
    CopyTextToEditBuf();
    ListSearchText(Szukaj, what);
    SearchOptions = Options();
    SearchText = what;
    EditBuf().Find(what, SearchPos, EditBuf().Length(), SearchOptions);
    // The next search starts one past the found match, so a match at 10 gives 11 and the same
    // match is not found again.
    SearchPos = static_cast<int>(EditBuf().SelStart() + 1);
    SelectAsEditBuf();
    EditBuf().Clear();
    hide();
    ReturnToEditor();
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
    // The dialog keeps its last text, so selecting all of it lets typing replace it at once.
    dialog.Szukaj->setFocus();
    dialog.Szukaj->lineEdit()->selectAll();
    dialog.exec();
}

} // namespace orv
