#include "automation/ToolsDialogs.h"

#include "automation/ExecutableFilter.h"
#include "automation/ExternalTools.h"
#include "automation/ShortcutTables.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString ToolsDialogsTitle = QStringLiteral("Narzędzia");
// The labels of the program dialog's two filters, as the user reads them.
const QString ToolsDialogsExecutables = QStringLiteral("Pliki wykonywalne");
const QString ToolsDialogsAllFiles = QStringLiteral("Wszystkiepliki ");

// A label standing over its box, which it names and gives the focus.
QLabel *ToolsDialogsField(QWidget *parent, QGridLayout *grid, int row, const QString &caption, QLineEdit *&box,
                          const QString &boxName, const QString &labelName)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    box = new QLineEdit(parent);
    box->setObjectName(boxName);
    label->setBuddy(box);
    grid->addWidget(label, row * 2, 0);
    grid->addWidget(box, row * 2 + 1, 0);
    return label;
}

} // namespace

Tools::Tools(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("Tools"), ToolsDialogsTitle);
    auto *row = new QHBoxLayout;

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frameColumn = new QVBoxLayout(Frame1);
    Lista = new QListWidget(Frame1);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSortingEnabled(false);
    Lista->setMinimumSize(Lista->fontMetrics().averageCharWidth() * 32, Lista->fontMetrics().lineSpacing() * 12);
    frameColumn->addWidget(Lista);
    row->addWidget(Frame1, 1);

    auto *buttons = new QVBoxLayout;
    Command2 = NewPlainButton(this, QStringLiteral("Command2"), QStringLiteral("U&ruchom"));
    Command5 = NewPlainButton(this, QStringLiteral("Command5"), QStringLiteral("&Dodaj..."));
    Command4 = NewPlainButton(this, QStringLiteral("Command4"), QStringLiteral("&Edytuj..."));
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Usuń"));
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    Command6 = NewHelpButton(this, QStringLiteral("Command6"), HelpContext);
    for (QPushButton *button : {Command2, Command5, Command4, Command3, Command1})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(Command6, 0, Qt::AlignLeft);
    row->addLayout(buttons);
    column->addLayout(row, 1);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    FillList();
    Lista->setFocus();
}

void Tools::FillList()
{
    Lista->clear();
    Lista->addItems(ExternalToolNames());
    if (Lista->count() > 0)
        Lista->setCurrentRow(0);
}

QString Tools::SelectedName() const
{
    const QListWidgetItem *item = Lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void Tools::Command2_Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    RunExternalTool(name);
    accept();
}

void Tools::Command5_Click()
{
    Tools_Add add(QString(), this);
    add.exec();
    FillList();
}

void Tools::Command4_Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    Tools_Add add(name, this);
    add.exec();
}

void Tools::Command3_Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    if (Prompts().MessageBox(QStringLiteral("Usunąć narzędzie ") + name + QStringLiteral(" ?"),
                             MsgBox::YesNo | MsgBox::Exclamation, ToolsDialogsTitle)
        != MsgBox::Yes)
        return;
    // A tool deleted outside the program is gone already, which is what the user asked for.
    const QString path = ExternalToolPath(name);
    QFile file(path);
    if (file.exists() && !file.remove()) {
        ShowError(QStringLiteral("Nie można usunąć pliku ") + path + QStringLiteral(" !") + NL + file.errorString());
        return;
    }
    // Its keys would start a tool that is gone; they stay while another tool file still answers
    // to the name, as the keys find tools without regard to letter case.
    if (FindExternalToolFile(name).isEmpty()) {
        try {
            FreeShortcutsOf(ShortcutKind::ExternalTool, name);
        } catch (const OrvError &error) {
            ShowError(error.message());
        }
    }
    delete Lista->takeItem(Lista->currentRow());
}

Tools_Add::Tools_Add(const QString &editedToolName, QWidget *parent)
    : QDialog(parent)
    , EditedToolName(editedToolName)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("Tools_Add"), QStringLiteral("Narzędzia - dodaj"));
    auto *grid = new QGridLayout;
    Label1 = ToolsDialogsField(this, grid, 0, QStringLiteral("Nazwa narzędzia"), ToolName, QStringLiteral("ToolName"),
                               QStringLiteral("Label1"));
    Label2 = ToolsDialogsField(this, grid, 1, QStringLiteral("Polecenie/plik"), ToolCommand,
                               QStringLiteral("ToolCommand"), QStringLiteral("Label2"));
    Label3 = ToolsDialogsField(this, grid, 2, QStringLiteral("Parametry"), ToolsParam, QStringLiteral("ToolsParam"),
                               QStringLiteral("Label3"));
    ToolCommand->setMinimumWidth(ToolCommand->fontMetrics().averageCharWidth() * 48);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    QAction *browse = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QString());
    browse->setObjectName(QStringLiteral("browse"));
    grid->addWidget(Toolbar1, 3, 1);
    column->addLayout(grid);

    QPushButton *help = nullptr;
    OkCancelRow buttons;
    buttons.help = &help;
    buttons.helpContext = Tools::HelpContext;
    buttons.helpName = QStringLiteral("Command3");
    AddOkCancelRow(this, column, Command2, Command1, buttons);
    Command3 = help;

    connect(browse, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Form_Load();
}

void Tools_Add::Form_Load()
{
    if (EditedToolName.isEmpty()) {
        ToolName->setFocus();
        return;
    }
    ToolName->setText(EditedToolName);
    ToolName->setEnabled(false);
    const QString path = FindExternalToolFile(EditedToolName);
    if (!path.isEmpty()) {
        const ExternalTool tool = ReadExternalTool(path);
        ToolCommand->setText(tool.command);
        ToolsParam->setText(tool.parameters);
    }
    ToolCommand->setFocus();
}

void Tools_Add::Command2_Click()
{
    const QString name = ToolName->text();
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Brak nazwy narzędzia"));
        return;
    }
    QString path;
    if (EditedToolName.isEmpty()) {
        if (!CheckNameAllowed(name))
            return;
        // Key bindings find tools without regard to letter case, so two names that differ only
        // in case would be one tool to them.
        if (!FindExternalToolFile(name).isEmpty()) {
            ShowError(QStringLiteral("Narzędzie o podanej nazwie jest już zdefiniowane"));
            return;
        }
        path = ExternalToolPath(name);
    } else {
        path = FindExternalToolFile(EditedToolName);
        if (path.isEmpty())
            path = ExternalToolPath(EditedToolName);
    }
    QDir().mkpath(GetFileDir(path));
    const bool existed = QFileInfo::exists(path);
    QString error;
    if (!WriteExternalTool(path, {name, ToolCommand->text(), ToolsParam->text()}, &error)) {
        // A new tool written only in part would be listed and would refuse its own name on the
        // next try.
        if (!existed)
            QFile::remove(path);
        ShowError(QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(" !") + NL + error);
        return;
    }
    accept();
}

void Tools_Add::Toolbar1_ButtonClick()
{
    // Start where the program chosen so far lies, else in the program's current folder.
    const QFileInfo current(ToolCommand->text());
    const QString folder = current.isAbsolute() && current.dir().exists() ? current.absolutePath() : CurrentFolder();
    QFileDialog *dialog = NewToolCommandDialog(this, folder);
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
        && !dialog->selectedFiles().first().isEmpty())
        ToolCommand->setText(dialog->selectedFiles().first());
    delete dialog;
}

QFileDialog *NewToolCommandDialog(QWidget *parent, const QString &folder)
{
    auto *dialog = new QFileDialog(parent, QStringLiteral("Polecenie"), folder);
    dialog->setObjectName(QStringLiteral("Dialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Which files may be run is told by their permission bits, not by a name pattern: both
    // filters let every name through, and the first one hands the choice to the filter model.
    const QString executables = ToolsDialogsExecutables + QStringLiteral(" (*)");
    const QString all = ToolsDialogsAllFiles + QStringLiteral(" (*)");
    dialog->setNameFilters({executables, all});
    auto *filter = new ExecutableFilter(dialog);
    dialog->setProxyModel(filter);
    dialog->selectNameFilter(executables);
    // The dialog names the chosen filter whole or by its label alone, as the label is shown.
    QObject::connect(dialog, &QFileDialog::filterSelected, filter, [dialog, filter, executables] {
        const QString chosen = dialog->selectedNameFilter();
        filter->SetExecutablesOnly(chosen == executables || chosen == ToolsDialogsExecutables);
    });
    return dialog;
}

void mn_tools_Click()
{
    // Nothing after the dialog: a tool it started has the screen and the main window stays
    // minimised.
    Tools dialog(PromptParent());
    dialog.exec();
}

} // namespace orv
