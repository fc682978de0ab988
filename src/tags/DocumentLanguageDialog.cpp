/*
 * Lets the user pick the active document's language from the list configured in MainIni and writes
 * it as the META tag Language. Form_Load, run from the constructor, fills the combo box with the
 * sorted names and preselects the document's current language. "&Ok" writes the choice and
 * accepts. "&Nowy" adds a name through AskForNewLanguage, which writes the configuration, and then
 * puts it into the combo box at its sorted place.
 */
#include "tags/DocumentLanguageDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/MetaTagsEditor.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "tags/DocumentLanguage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

DocumentLanguageDialog::DocumentLanguageDialog(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("SelectLanguage"), QStringLiteral("Wybór języka dokumentu"));
    Label1 = new QLabel(QStringLiteral("W jakim języku tworzony jest dokument ?"), this);
    Language = new QComboBox(this);
    Language->setObjectName(QStringLiteral("Language"));
    Language->setEditable(false);
    Language->setMinimumContentsLength(20);
    Label1->setBuddy(Language);
    layout->addWidget(Label1);
    layout->addWidget(Language);

    // Enter presses none of the buttons; Esc is the dialog's reject, as "&Anuluj". "&Nowy" comes
    // after the other two in the Tab order, though it stands at the left end.
    QHBoxLayout *row = AddOkCancelRow(this, layout, Command3, Command2,
                                      {.enter = EnterPresses::Nothing, .okName = QStringLiteral("Command3"),
                                       .cancelName = QStringLiteral("Command2")});
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Nowy"));
    row->insertWidget(0, Command1);

    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Form_Load();
}

void DocumentLanguageDialog::Form_Load()
{
    CenterForm(this);
    const QStringList languages = SortedLanguages(ConfiguredLanguages(MainIni));
    Language->addItems(languages);
    // An empty list gives index -1 and leaves no item chosen; a document language not in the list
    // selects the first item.
    Language->setCurrentIndex(PreselectedLanguage(languages, GetMetaContent(QStringLiteral("Language"))));
}

void DocumentLanguageDialog::Command3_Click()
{
    SetMetaTag(QStringLiteral("Name"), QStringLiteral("Language"), Language->currentText());
    accept();
}

std::optional<QString> AskForNewLanguage(const std::function<bool(const QString &)> &listed)
{
    const std::optional<QString> answer =
        Prompts().InputBox(QStringLiteral("Jaki język dodać ?"), QStringLiteral("Dodaj nowy język"), QString());
    // A cancelled box and an empty answer both add nothing and show no message.
    if (!answer || answer->isEmpty())
        return std::nullopt;
    const QString name = *answer;
    // The check comes before anything is written, so a name already listed never reaches the
    // configuration.
    if (listed(name)) {
        Prompts().MessageBox(QStringLiteral("Język ") + name + QStringLiteral(" jest już w liście."), MsgBox::OkOnly,
                             QString());
        return std::nullopt;
    }
    AddConfiguredLanguage(MainIni, name);
    return name;
}

void DocumentLanguageDialog::Command1_Click()
{
    const std::optional<QString> added =
        AskForNewLanguage([this](const QString &name) { return ListContains(Language, name); });
    if (!added)
        return;
    // The list stays sorted: the new name goes after every name it does not precede.
    const int selected = Language->currentIndex();
    const int place = AddSorted(Language, *added);
    // Items from `place` on move down by one, so the old choice is followed. Selected 2 with place
    // 1 or 2 becomes 3, selected 2 with place 5 stays 2, and no choice stays none.
    Language->setCurrentIndex(selected < 0 ? -1 : selected >= place ? selected + 1 : selected);
}

void mn_language_Click()
{
    // Without an editor window neither the dialog nor ReturnToEditor runs.
    if (!IsEditorOpen())
        return;
    {
        // The dialog lives in its own scope, so it is destroyed before ReturnToEditor.
        DocumentLanguageDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallDocumentLanguageCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_language"), [](QAction *) { mn_language_Click(); });
}

} // namespace orv
