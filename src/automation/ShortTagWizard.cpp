/*
 * Builds the short-tag wizard and writes the one thing it produces: a macro file that wraps the
 * selection between an opening text and a closing text. The constructor lays out the two fields
 * and a hint panel, and connects Ok to Command2_Click. Command2_Click asks for a name, refuses an
 * existing file, and writes through WriteMacroFile before it closes the dialog. ShowShortTagWizard
 * runs the dialog modally in its own scope, so the dialog is gone before the editor gets the focus
 * back.
 */
#include "automation/ShortTagWizard.h"

#include "automation/MacroToolbar.h"
#include "core/DialogHelpers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

QString ShortTagMacroText(const QString &startTag, const QString &endTag)
{
    // Example: "<b>" and "</b>" give four lines: {ALLBEFORESEL}, <b>, {ALLAFTERSEL} and </b>, each
    // followed by NL. An empty field still gives its line, left empty.
    return QStringLiteral("{ALLBEFORESEL}") + NL + startTag + NL + QStringLiteral("{ALLAFTERSEL}") + NL + endTag + NL;
}

ShortTagWizard::ShortTagWizard(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("ShortTagWizard"), QStringLiteral("Kreator skrótów"));

    auto *fields = new QGridLayout;
    StartTag = new QLineEdit(this);
    StartTag->setObjectName(QStringLiteral("StartTag"));
    EndTag = new QLineEdit(this);
    EndTag->setObjectName(QStringLiteral("EndTag"));
    auto *startLabel = new QLabel(QStringLiteral("Przed kursorem (otwarcie znacznika)"), this);
    startLabel->setObjectName(QStringLiteral("Label1"));
    startLabel->setBuddy(StartTag);
    auto *endLabel = new QLabel(QStringLiteral("Za kursorem (zamknięcie znacznika)"), this);
    endLabel->setObjectName(QStringLiteral("Label2"));
    endLabel->setBuddy(EndTag);
    fields->addWidget(startLabel, 0, 0);
    fields->addWidget(StartTag, 0, 1);
    fields->addWidget(endLabel, 1, 0);
    fields->addWidget(EndTag, 1, 1);
    column->addLayout(fields);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(panel);
    Hint = new QLabel(QStringLiteral("W pola obok, należy wpisać strukturę znaczników. Po utworzeniu tej struktury, "
                                     "trzeba jeszcze przypisać do niej kombinacje klawiszy, których wybranie będzie "
                                     "powodowało wstawienie tejże struktury. Należy tego dokonać wybierając z menu "
                                     "OPCJE pozycję DOSTOSUJ. Tam z listy makrodefinicji wybieramy tą, do której "
                                     "przypisaliśmy tą strukturę."),
                      panel);
    Hint->setObjectName(QStringLiteral("Hint"));
    Hint->setWordWrap(true);
    panelLayout->addWidget(Hint);
    column->addWidget(panel);

    // Only Ok gets a handler here, and the wizard accepts only through Command2_Click.
    AddOkCancelRow(this, column, Command2, Command1);
    connect(Command2, &QPushButton::clicked, this, &ShortTagWizard::Command2_Click);
    setMinimumWidth(480);
    CenterForm(this);
}

void ShortTagWizard::Command2_Click()
{
    const QString name = AskMacroName(QStringLiteral("Podaj nazwę dla makrodefinicji"), QStringLiteral("Kreator skrótów"));
    // An empty name, whether from Cancel, a blank entry or a refusal, returns without closing, so
    // the typed tags stay.
    if (name.isEmpty())
        return;
    const QString path = SavedMacroPath(name);
    // The existence check comes before any write, so an existing macro's file is never handed to
    // WriteMacroFile.
    if (FileExists(path)) {
        ShowError(QStringLiteral("Makrodefinicja o podanej nazwie już istnieje"));
        return;
    }
    // WriteMacroFile has already told the user why the write failed; returning keeps the wizard
    // open for another try.
    if (!WriteMacroFile(path, ShortTagMacroText(StartTag->text(), EndTag->text())))
        return;
    accept();
}

void ShortTagWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base class has shown the dialog, so typing starts in the
    // opening-tag field.
    StartTag->setFocus();
}

void ShowShortTagWizard()
{
    {
        // The inner block destroys the dialog before ReturnToEditor runs, so the focus is not
        // handed back while the wizard still exists.
        ShortTagWizard wizard(PromptParent());
        wizard.exec();
    }
    ReturnToEditor();
}

} // namespace orv
