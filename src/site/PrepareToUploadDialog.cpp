/*
 * Builds the upload dialog in its constructor, which also runs the file scan once through
 * CollectUploadFiles, fills the list and keeps SourceDir for the copy. The user can remove rows
 * and choose a destination. On "&Kontynuuj", the remaining rows are passed to CopyUploadFiles, and
 * its outcome either keeps the dialog open or reports the result and accepts. ShowPrepareToUpload
 * reads the shared DialogValue as the project file, and the folder button reuses that same
 * variable for the chosen folder.
 */
#include "site/PrepareToUploadDialog.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/UploadFiles.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace preparetoupload {

// This help topic is passed to AddOkCancelRow for the help button.
constexpr int HelpContext = 27;
const QString MessageTitle = QStringLiteral("Orvanta");

} // namespace preparetoupload

PrepareToUploadDialog::PrepareToUploadDialog(const QString &projectFile, QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace preparetoupload;
    QVBoxLayout *layout =
        BeginDialog(this, QStringLiteral("PrepareToUpload"), QStringLiteral("Przygotuj do przesłania na serwer"));

    SSFrame1 = new QGroupBox(QStringLiteral("Pliki do przesłania"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *listGrid = new QGridLayout(SSFrame1);
    Lista = new QListWidget(SSFrame1);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The minimum size keeps room for the list in the grid above the count row.
    Lista->setMinimumSize(380, 200);
    auto *Label2 = new QLabel(QStringLiteral("Plików"), SSFrame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    files = new QLabel(SSFrame1);
    files->setObjectName(QStringLiteral("files"));
    files->setFrameShape(QFrame::Panel);
    files->setFrameShadow(QFrame::Sunken);
    files->setMinimumWidth(50);
    files->setAlignment(Qt::AlignCenter);
    // Removes the selected row from the upload after the user confirms.
    Command2 = NewPlainButton(SSFrame1, QStringLiteral("Command2"), QStringLiteral("&Usuń"));
    listGrid->addWidget(Lista, 0, 0, 1, 4);
    listGrid->addWidget(Label2, 1, 0);
    listGrid->addWidget(files, 1, 1);
    listGrid->setColumnStretch(2, 1);
    listGrid->addWidget(Command2, 1, 3);
    // A stretch factor of 1 lets the file list frame take the dialog's extra height.
    layout->addWidget(SSFrame1, 1);

    auto *SSFrame2 = new QGroupBox(this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto *destGrid = new QGridLayout(SSFrame2);
    auto *Label1 = new QLabel(QStringLiteral("Zapisz wybrane pliki w katalogu roboczym"), SSFrame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Dest = new QLineEdit(SSFrame2);
    Dest->setObjectName(QStringLiteral("Dest"));
    Label1->setBuddy(Dest);
    // The filter selects the whole destination text when the field gains focus; see eventFilter.
    Dest->installEventFilter(this);
    Toolbar1 = new QToolBar(SSFrame2);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // This action is the toolbar's only one, and actionTriggered on the toolbar opens the folder
    // chooser.
    QAction *choose = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    choose->setToolTip(QStringLiteral("Wybierz katalog"));
    destGrid->addWidget(Label1, 0, 0, 1, 2);
    destGrid->addWidget(Dest, 1, 0);
    destGrid->addWidget(Toolbar1, 1, 1);
    destGrid->setColumnStretch(0, 1);
    layout->addWidget(SSFrame2);

    OkCancelRow row;
    row.okCaption = QStringLiteral("&Kontynuuj");
    row.okName = QStringLiteral("Command4");
    row.cancelName = QStringLiteral("Command3");
    row.help = &Command1;
    row.helpContext = HelpContext;
    row.helpName = QStringLiteral("Command1");
    // AddOkCancelRow must set Command4, Command3 and, through row.help, Command1 before the
    // connects below use them.
    AddOkCancelRow(this, layout, Command4, Command3, row);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction *) { Toolbar1_ButtonClick(); });

    CenterForm(this);
    // The default destination is the UPLOAD folder in the program folder.
    Dest->setText(ProgramDir + QStringLiteral("UPLOAD/"));
    // The scan runs only here; SourceDir is kept so the rows, which are relative to it, can be
    // copied later.
    const UploadSelection selection = CollectUploadFiles(projectFile);
    SourceDir = selection.SourceDir;
    Lista->addItems(selection.Rows);
    files->setText(QString::number(Lista->count()));
}

void PrepareToUploadDialog::Command2_Click()
{
    QListWidgetItem *item = Lista->currentItem();
    // Nothing happens without a current item that is also selected.
    if (!item || !item->isSelected())
        return;
    const int answer = Prompts().MessageBox(QStringLiteral("Usunąć plik ") + item->text() + QStringLiteral(" ?"),
                                            MsgBox::YesNo | MsgBox::Question, preparetoupload::MessageTitle);
    // The count keeps what the scan found.
    if (answer == MsgBox::Yes)
        delete item;
}

void PrepareToUploadDialog::Command4_Click()
{
    // The rows are gathered in list order and reflect any removals.
    QStringList rows;
    for (int i = 0; i < Lista->count(); ++i)
        rows << Lista->item(i)->text();
    const UploadCopyResult result = CopyUploadFiles(SourceDir, Dest->text(), rows);
    switch (result.outcome) {
    // Destination problems keep the dialog open and return focus to Dest so the user can correct
    // it.
    case UploadCopyResult::Outcome::NoDestination:
        ShowError(QStringLiteral("Nie podano katalogu docelowego."));
        Dest->setFocus(Qt::OtherFocusReason);
        return;
    case UploadCopyResult::Outcome::DestinationIsSource:
        ShowError(QStringLiteral("Katalog docelowy nie może być katalogiem źródłowym."));
        Dest->setFocus(Qt::OtherFocusReason);
        return;
    case UploadCopyResult::Outcome::Copied:
        break;
    }
    // Failed lists the files that could not be copied; in both branches the dialog then closes
    // with accept.
    if (result.Failed.isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Przygotowanie zakończone pomyślnie.") + NL +
                                 QStringLiteral("Teraz wystarczy tylko przesłać pliki z katalogu ") +
                                 result.Destination + QStringLiteral(" na serwer."),
                             MsgBox::OkOnly, preparetoupload::MessageTitle);
    } else {
        ShowError(QStringLiteral("Nie udało się skopiować następujących plików:") + NL + result.Failed.join(NL));
    }
    accept();
}

void PrepareToUploadDialog::Toolbar1_ButtonClick()
{
    DialogValue.clear();
    // An empty result, as after a cancelled chooser, leaves Dest unchanged.
    DialogValue = AskForFolder();
    // Brings the dialog back to the front after the folder chooser closes.
    raise();
    activateWindow();
    if (!DialogValue.isEmpty())
        Dest->setText(DialogValue);
}

bool PrepareToUploadDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The destination is selected whole when it gets the focus, so typing replaces it; after
    // the focus has settled, since a click would otherwise place the caret at once.
    if (watched == Dest && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Dest, [field = Dest] { SelectAllText(field); });
    // The event is always passed on, so focus handling itself is unchanged.
    return QDialog::eventFilter(watched, event);
}

void ShowPrepareToUpload()
{
    {
        // The inner scope destroys the dialog before the focus goes back to the editor.
        PrepareToUploadDialog dialog(DialogValue);
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
