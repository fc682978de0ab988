/*
 * Builds the "Generuj plik projektu" dialog: a description, a frame with the start-page and
 * project-name fields and an open button, and an Ok/Cancel row. The open button fills the start
 * page, and Ok runs the checks in order and stops at the first refusal. Otherwise it builds and
 * writes the project, records that, and closes. mn_generateproject_Click runs the dialog modally
 * and hands that record back to its caller.
 */
#include "site/GenerateProjectDialog.h"

#include "site/ProjectFile.h"

#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "site/ProjectBuilder.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace generateproject {

// setBuddy ties the label to the field it names.
QLabel *FieldLabel(const QString &text, QWidget *buddy, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(3);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *Field(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

} // namespace generateproject

GenerateProjectDialog::GenerateProjectDialog(QWidget *parent)
    : QDialog(parent ? parent : PromptParent())
{
    using namespace generateproject;
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("GenerateProject"), QStringLiteral("Generuj plik projektu"));

    SSPanel1 = new QLabel(
        QStringLiteral("Opcja ta umożliwia utworzenie nowego projektu na podstawie istniejących już plików. "
                       "Wystarczy wskazać plik podstawowy dla tworzonego projektu (najczęściej 'index.html'), a "
                       "program wygeneruje właściwy projekt, analizując odwołania do innych plików. Program "
                       "interpretuje tylko odwołania do plików lokalnych (względem pliku podstawowego). Ignoruje "
                       "odwołania do plików zawartch na innych serwerach, niż plik bazowy."),
        this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setWordWrap(true);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setMargin(6);
    // The text sets the dialog's width; its height follows from the lines it wraps into.
    SSPanel1->setMinimumWidth(420);
    layout->addWidget(SSPanel1);

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(SSFrame1);
    BaseFile = Field(SSFrame1, QStringLiteral("BaseFile"));
    SSPanel2 = FieldLabel(QStringLiteral("Plik bazowy"), BaseFile, SSFrame1, QStringLiteral("SSPanel2"));
    Toolbar1 = new QToolBar(SSFrame1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // The action's data becomes the key passed to Toolbar1_ButtonClick, which ignores it.
    QAction *open = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QString());
    open->setData(QStringLiteral("open"));
    ProjectName = Field(SSFrame1, QStringLiteral("ProjectName"));
    SSPanel3 = FieldLabel(QStringLiteral("Nazwa projektu"), ProjectName, SSFrame1, QStringLiteral("SSPanel3"));
    grid->addWidget(SSPanel2, 0, 0);
    grid->addWidget(BaseFile, 0, 1);
    grid->addWidget(Toolbar1, 0, 2);
    grid->addWidget(SSPanel3, 1, 0);
    grid->addWidget(ProjectName, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(SSFrame1);

    AddOkCancelRow(this, layout, Command2, Command1);

    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void GenerateProjectDialog::Toolbar1_ButtonClick(const QString & /*key*/)
{
    const QString file = AskForHtmlFile();
    // The dialog is brought back to the front after the file dialog, whether or not a file was
    // chosen.
    raise();
    activateWindow();
    // An empty result means nothing was chosen, so the path already typed is kept.
    if (!file.isEmpty())
        BaseFile->setText(file);
}

void GenerateProjectDialog::Command2_Click()
{
    const QString start = BaseFile->text();
    const QString name = ProjectName->text();
    // A start page that names no file would make a project of nothing.
    if (!StartFileExists(start)) {
        ShowError(QStringLiteral("Nie wskazany plik bazowy. Proszę wskazać."));
        return;
    }
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Nie podana nazwa dla nowego projektu. Proszę podać."));
        return;
    }
    // This returns without a message of its own here.
    if (!CheckNameAllowed(name))
        return;
    // An existing project is never overwritten. The user must pick another name, and the dialog
    // stays open with both fields as typed.
    if (FileExists(ProjectFilePath(name))) {
        ShowError(QStringLiteral("Projekt o podanej nazwie już istnieje. Proszę zmienić nazwę."));
        return;
    }
    // The three refusals above run before the build, so its outcome is looked at only once the
    // start page, the name and the free project path have passed.
    const ProjectBuildResult result = BuildProjectFileList(start, name);
    switch (result.outcome) {
    case ProjectBuildResult::Outcome::Written:
        // This is set before accept(), so ProjectWritten() is already true once exec() returns.
        m_written = true;
        accept();
        return;
    // The dialog stays open after a failed write, so the user can retry or change the name.
    case ProjectBuildResult::Outcome::WriteFailed:
        ShowError(ProjectWriteErrorText(result.projectPath, result.error));
        return;
    case ProjectBuildResult::Outcome::NameNotAllowed:
    // These two outcomes can only repeat the checks made above, so nothing more is said.
    case ProjectBuildResult::Outcome::NoStartFile:
        // Both were refused above with their messages.
        return;
    }
}

bool mn_generateproject_Click()
{
    // The inner block destroys the dialog before ReturnToEditor runs, so the focus goes back with
    // the dialog already gone. The result is copied out first.
    bool written = false;
    {
        GenerateProjectDialog dialog;
        dialog.exec();
        written = dialog.ProjectWritten();
    }
    ReturnToEditor();
    return written;
}

} // namespace orv
