/*
 * Builds the file information dialog and drives it. The constructor lays out the file row, the two
 * check boxes, the editable date format list and the preview label, wires their changes to
 * RedrawTest, and ends with Form_Load. The preview text in TestIt is exactly what Ok inserts, so
 * anything that should change the inserted text has to pass through RedrawTest first.
 * mn_insertfileinfo_Click clears DialogValue before creating the dialog, because Form_Load takes a
 * non-empty DialogValue as the starting file name.
 */
#include "tags/FileInfoDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "tags/FileInfo.h"
#include "tags/TagDialogParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

FileInfoDialog::FileInfoDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("InsertFileInfo"), QStringLiteral("Informacje o pliku"));

    auto *Frame1 = new QGroupBox(this);
    auto *fileRow = new QHBoxLayout(Frame1);
    auto *fileLabel = new QLabel(QStringLiteral("Plik"), Frame1);
    FileName = new QLineEdit(Frame1);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setMinimumWidth(260);
    fileLabel->setBuddy(FileName);
    Toolbar1 = new QToolBar(Frame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The action carries its key in its data. Toolbar1_ButtonClick compares that key, so the
    // icon-only button needs no text.
    QAction *open = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    open->setData(QStringLiteral("open"));
    open->setToolTip(QStringLiteral("Wskaz plik"));
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(FileName, 1);
    fileRow->addWidget(Toolbar1);
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Dołącz informacje"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(Frame2);
    FileSize_ = new QCheckBox(QStringLiteral("Rozmiar pliku"), Frame2);
    FileSize_->setObjectName(QStringLiteral("FileSize_"));
    ModDate_ = new QCheckBox(QStringLiteral("Data modyfikacji"), Frame2);
    ModDate_->setObjectName(QStringLiteral("ModDate_"));
    auto *formatLabel = new QLabel(QStringLiteral("Format daty"), Frame2);
    DateFormat = new QComboBox(Frame2);
    DateFormat->setObjectName(QStringLiteral("DateFormat"));
    DateFormat->setEditable(true);
    // NoInsert keeps a typed format from becoming a list entry; the typed text is still read
    // through currentText.
    DateFormat->setInsertPolicy(QComboBox::NoInsert);
    DateFormat->addItems(FileInfoDateFormats());
    formatLabel->setBuddy(DateFormat);
    TestIt = new QLabel(Frame2);
    TestIt->setObjectName(QStringLiteral("TestIt"));
    TestIt->setFrameShape(QFrame::Panel);
    TestIt->setFrameShadow(QFrame::Sunken);
    TestIt->setTextFormat(Qt::PlainText);
    // The label keeps one line's height plus a margin even while its text is empty.
    TestIt->setMinimumHeight(TestIt->fontMetrics().height() + 8);
    grid->addWidget(FileSize_, 0, 0);
    grid->addWidget(ModDate_, 1, 0);
    grid->addWidget(formatLabel, 2, 0);
    grid->addWidget(DateFormat, 2, 1);
    grid->addWidget(TestIt, 3, 0, 1, 2);
    layout->addWidget(Frame2);

    // Command2 and Command1 are filled in by AddOkCancelRow. They are null before this call, so
    // the connect to Command2 below must come after it.
    AddOkCancelRow(this, layout, Command2, Command1, {.help = &Command3, .helpContext = 7007});

    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
    connect(FileSize_, &QCheckBox::clicked, this, [this] { RedrawTest(); });
    connect(ModDate_, &QCheckBox::clicked, this, [this] { RedrawTest(); });
    // A format picked from the list or typed changes the preview at once.
    connect(DateFormat, &QComboBox::currentTextChanged, this, [this] { RedrawTest(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The filter gives the name field select-all on focus and a preview refresh on leaving it;
    // typing alone does not redraw.
    FileName->installEventFilter(this);

    Form_Load();
}

void FileInfoDialog::Form_Load()
{
    if (!DialogValue.isEmpty())
        FileName->setText(DialogValue);
    // Index 0 is the first of FileInfoDateFormats. With both check boxes still unchecked, the
    // first preview is empty.
    DateFormat->setCurrentIndex(0);
    RedrawTest();
}

void FileInfoDialog::RedrawTest()
{
    TestIt->setText(FileInfoPreview(FileName->text(), FileSize_->isChecked(), ModDate_->isChecked(),
                                    DateFormat->currentText()));
}

void FileInfoDialog::Toolbar1_ButtonClick(const QString &key)
{
    if (key != u"open")
        return;
    FileRequest request;
    request.title = QStringLiteral("Wskaz plik");
    request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
    request.folder = CurrentFolder();
    const QString file = Prompts().OpenFileName(request);
    // Brings the dialog back to the front after the file prompt closes, whether or not a file was
    // chosen.
    raise();
    activateWindow();
    // The preview follows when the focus leaves the name or another control is used.
    if (!file.isEmpty())
        FileName->setText(DocumentRelativePath(file));
}

void FileInfoDialog::Command2_Click()
{
    // A name that names no file would insert nothing: the user is told, and may correct it.
    const QString name = FileName->text();
    // An empty name skips this check; its preview is empty as well.
    if (!name.isEmpty() && FileInfoFile(name).isEmpty()) {
        ShowError(QStringLiteral("Plik ") + name + QStringLiteral(" nie istnieje !"));
        return;
    }
    // The preview label's text is passed with an empty second text.
    InsertTag(TestIt->text(), QString());
    accept();
}

bool FileInfoDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FileName) {
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(FileName);
        } else if (event->type() == QEvent::FocusOut &&
                   FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason())) {
            RedrawTest();
        }
    }
    // The event is passed on, so the line edit still handles its own focus events.
    return QDialog::eventFilter(watched, event);
}

void mn_insertfileinfo_Click()
{
    if (!IsEditorOpen())
        return;
    // What an earlier dialog left behind is no file name.
    DialogValue.clear();
    {
        // The dialog lives in its own scope, so it is destroyed before ReturnToEditor runs.
        FileInfoDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallFileInfoCommands(CommandRegistry &commands)
{
    // The menu action handed to the handler is ignored.
    commands.SetMenuHandler(QStringLiteral("mn_insertfileinfo"), [](QAction *) { mn_insertfileinfo_Click(); });
}

} // namespace orv
