/*
 * Provides two dialogs over the program's tag-definition file. The main editor lists tag names
 * sorted for Polish and reloads the parameter list whenever the selected tag changes. It adds or
 * deletes tags and parameters and rereads the file after each change, so the lists show what the
 * file holds. The parameter dialog collects one parameter's name, kind, picker, list file, default
 * values and info, appends the parameter to the tag, then clears itself for the next one. Each
 * file access runs through Reported, which turns an OrvError into a message and a false result.
 */
#include "tags/TagDefinitionEditorDialog.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/TagDefinitionFile.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"
#include "tags/TagDefinitionEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {
namespace {

// The page of the definition editors in the program's help.
constexpr int HelpContext = 7030;

// Runs a step on the tag-definition file; a file the step refuses (damaged, not writable) is
// reported and the step counts as not done.
template <typename Step>
bool Reported(Step step)
{
    // Only OrvError is caught; any other exception passes on to the caller.
    try {
        step();
        return true;
    } catch (const OrvError &error) {
        ShowError(error.message());
        return false;
    }
}

} // namespace

TagDefinitionEditorDialog::TagDefinitionEditorDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertiesEditor"));
    setWindowTitle(QStringLiteral("Edycja Właściwości"));

    auto *SSFrame1 = new QGroupBox(QStringLiteral("Znaczniki"), this);
    auto *tagsLayout = new QVBoxLayout(SSFrame1);
    Znaczniki = new QListWidget(SSFrame1);
    Znaczniki->setObjectName(QStringLiteral("Znaczniki"));
    Command1 = NewPlainButton(SSFrame1, QStringLiteral("Command1"), QStringLiteral("&Dodaj"));
    Command2 = NewPlainButton(SSFrame1, QStringLiteral("Command2"), QStringLiteral("&Usuń"));
    auto *tagButtons = new QHBoxLayout;
    tagButtons->addWidget(Command1);
    tagButtons->addWidget(Command2);
    tagsLayout->addWidget(Znaczniki);
    tagsLayout->addLayout(tagButtons);

    auto *SSFrame2 = new QGroupBox(QStringLiteral("Parametry"), this);
    auto *paramsLayout = new QVBoxLayout(SSFrame2);
    Parametry = new QListWidget(SSFrame2);
    Parametry->setObjectName(QStringLiteral("Parametry"));
    Command4 = NewPlainButton(SSFrame2, QStringLiteral("Command4"), QStringLiteral("D&odaj"));
    Command6 = NewPlainButton(SSFrame2, QStringLiteral("Command6"), QStringLiteral("U&suń"));
    Command3 = NewPlainButton(SSFrame2, QStringLiteral("Command3"), QStringLiteral("&Edytuj"));
    Command3->setVisible(false);
    auto *paramButtons = new QHBoxLayout;
    paramButtons->addWidget(Command4);
    paramButtons->addWidget(Command6);
    paramButtons->addWidget(Command3);
    paramsLayout->addWidget(Parametry);
    paramsLayout->addLayout(paramButtons);

    Command5 = NewPlainButton(this, QStringLiteral("Command5"), QStringLiteral("&Zamknij"));
    Command7 = NewHelpButton(this, QStringLiteral("Command7"), HelpContext);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Command7);
    bottom->addStretch();
    bottom->addWidget(Command5);

    auto *lists = new QHBoxLayout;
    lists->addWidget(SSFrame1);
    lists->addWidget(SSFrame2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    // Selecting another tag reloads its parameters. LoadTags blocks this signal while it refills
    // the list, so its callers load the parameters themselves.
    connect(Znaczniki, &QListWidget::currentRowChanged, this, [this] { LoadParams(); });
    connect(Command1, &QPushButton::clicked, this, &TagDefinitionEditorDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TagDefinitionEditorDialog::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &TagDefinitionEditorDialog::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &TagDefinitionEditorDialog::Command6_Click);
    // Closing only rejects; each change has already gone to the file, so there is nothing left to
    // save.
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);

    DialogResult = 0;
    LoadTags();
    // The first tag is selected so that the parameter list starts filled; with no tags, LoadParams
    // just clears it.
    if (Znaczniki->count() > 0)
        Znaczniki->setCurrentRow(0);
    LoadParams();
}

QString TagDefinitionEditorDialog::SelectedTag() const
{
    const QListWidgetItem *item = Znaczniki->currentItem();
    return item ? item->text() : QString();
}

void TagDefinitionEditorDialog::LoadTags()
{
    // The current name is remembered before the list is cleared, so a reload keeps the same tag
    // selected when it still exists; the match is exact and case-sensitive.
    const QString selected = SelectedTag();
    QStringList names;
    // A refused read leaves names empty, so after the error message the list shows no tags.
    Reported([&] { names = DefinedTagNames(PropertiesIO::Program()); });
    SortPolish(names);
    // The blocker keeps clear, addItems and setCurrentRow from firing currentRowChanged and
    // reloading parameters several times; it lifts when the function returns.
    const QSignalBlocker block(Znaczniki);
    Znaczniki->clear();
    Znaczniki->addItems(names);
    for (int i = 0; i < Znaczniki->count(); ++i) {
        if (Znaczniki->item(i)->text() == selected)
            Znaczniki->setCurrentRow(i);
    }
}

void TagDefinitionEditorDialog::LoadParams()
{
    Parametry->clear();
    const QString tag = SelectedTag();
    // With no tag selected the parameter list stays empty.
    if (tag.isEmpty())
        return;
    QStringList names;
    Reported([&] { names = DefinedParamNames(PropertiesIO::Program(), tag); });
    Parametry->addItems(names);
}

void TagDefinitionEditorDialog::SelectTag(const QString &name)
{
    // The first match wins and case is ignored; this setCurrentRow is not blocked, so a changed
    // row also reloads the parameters.
    for (int i = 0; i < Znaczniki->count(); ++i) {
        if (Znaczniki->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            Znaczniki->setCurrentRow(i);
            return;
        }
    }
}

void TagDefinitionEditorDialog::Command1_Click()
{
    const std::optional<QString> answer =
        Prompts().InputBox(QStringLiteral("Jaki znacznik dodać"), QStringLiteral("Dodaj nowy znacznik"), QString());
    // Names are trimmed and upper-cased, so " td " is stored as "TD"; a cancelled prompt and an
    // empty answer both stop here.
    const QString name = answer ? answer->trimmed().toUpper() : QString();
    if (name.isEmpty())
        return;
    // The shown list is checked first, and AddDefinedTag checks the file again without case, so a
    // name that the list missed still ends in the same message.
    if (ListContains(Znaczniki, name)) {
        ShowError(QStringLiteral("Znacznik jest już dodany"));
        return;
    }
    bool added = false;
    if (!Reported([&] { added = AddDefinedTag(PropertiesIO::Program(), name); }))
        return;
    if (!added) {
        ShowError(QStringLiteral("Znacznik jest już dodany"));
        return;
    }
    // LoadTags restores the old selection, then SelectTag moves to the new name. LoadParams runs
    // again for the case where the row number does not change, since currentRowChanged is then not
    // emitted.
    LoadTags();
    SelectTag(name);
    LoadParams();
}

void TagDefinitionEditorDialog::Command2_Click()
{
    const QString tag = SelectedTag();
    if (tag.isEmpty())
        return;
    const int answer = Prompts().MessageBox(QStringLiteral("Jesteś pewny, że chcesz usunąć znacznik ") + tag,
                                            MsgBox::Critical | MsgBox::YesNo, QStringLiteral("Orvanta"));
    // Any answer other than No goes on to delete.
    if (answer == MsgBox::No)
        return;
    // The row is saved so that the selection stays at the same position or moves to the new last
    // row: deleting row 2 of 5 selects row 2 again, and deleting row 4 of 5 selects row 3.
    const int row = Znaczniki->currentRow();
    Reported([&] { PropertiesIO::DeleteTagRecord(tag); });
    // The list shows what the file holds: a tag whose removal was refused stays.
    LoadTags();
    if (Znaczniki->currentRow() < 0 && Znaczniki->count() > 0)
        Znaczniki->setCurrentRow(std::min(row, Znaczniki->count() - 1));
    LoadParams();
}

void TagDefinitionEditorDialog::Command4_Click()
{
    const QString tag = SelectedTag();
    DialogResult = 0;
    // Parameters are added inside the modal dialog, and the list is reread once after it closes,
    // however many were added.
    ParameterDefinitionDialog dialog(tag, this);
    ShowModal(dialog);
    LoadParams();
}

void TagDefinitionEditorDialog::Command6_Click()
{
    const QString tag = SelectedTag();
    const QListWidgetItem *param = Parametry->currentItem();
    // Deleting needs both a selected tag and a selected parameter.
    if (tag.isEmpty() || !param)
        return;
    const QString name = param->text();
    const int answer = Prompts().MessageBox(QStringLiteral("Jesteś pewny, że chcesz usunąć parametr ") + name,
                                            MsgBox::Critical | MsgBox::YesNo, QStringLiteral("Orvanta"));
    if (answer == MsgBox::No)
        return;
    Reported([&] { PropertiesIO::DeleteParamRecord(tag, name); });
    LoadParams();
}

ParameterDefinitionDialog::ParameterDefinitionDialog(const QString &tagName, QWidget *parent)
    : QDialog(parent)
    , m_tagName(tagName)
{
    setObjectName(QStringLiteral("PropertiesParam"));
    setWindowTitle(QStringLiteral("Parametry znacznika <") + tagName + u'>');

    auto *SSFrame1 = new QGroupBox(QStringLiteral("Parametr"), this);
    Parametr = new QLineEdit(SSFrame1);
    Parametr->setObjectName(QStringLiteral("Parametr"));
    (new QVBoxLayout(SSFrame1))->addWidget(Parametr);

    auto *SSFrame6 = new QGroupBox(QStringLiteral("Rodzaj"), this);
    Style = new QComboBox(SSFrame6);
    Style->setObjectName(QStringLiteral("Style"));
    // The position of each kind is the number that is stored. SaveParam writes the index as Kind,
    // AddParameterDefinition reads it as ParamKind, and Style_Click switches on 2, 3 and 7, so
    // reordering entries changes the meaning of stored kinds.
    Style->addItems({QStringLiteral("Kolor"), QStringLiteral("Tekst"), QStringLiteral("Lista"),
                     QStringLiteral("Lista z pliku"), QStringLiteral("Przełącznik"), QStringLiteral("Fonty"),
                     QStringLiteral("Zdarzenie"), QStringLiteral("Styl")});
    (new QVBoxLayout(SSFrame6))->addWidget(Style);

    auto *SSFrame5 = new QGroupBox(QStringLiteral("Okienko dialogowe"), this);
    DialogType = new QComboBox(SSFrame5);
    DialogType->setObjectName(QStringLiteral("DialogType"));
    QStringList pickers{QStringLiteral("Kolor"), QStringLiteral("Pliki graficzne"), QStringLiteral("Pliki HTML"),
                        QStringLiteral("Wszystkie pliki")};
    // The pickers are sorted before they are shown, so the index that SaveParam stores is the
    // position in sorted order, not in the order written here.
    SortPolish(pickers);
    DialogType->addItems(pickers);
    DialogVisible = new QCheckBox(QStringLiteral("Uaktywnij"), SSFrame5);
    DialogVisible->setObjectName(QStringLiteral("DialogVisible"));
    auto *pickerLayout = new QVBoxLayout(SSFrame5);
    pickerLayout->addWidget(DialogType);
    pickerLayout->addWidget(DialogVisible);

    SSFrame4 = new QGroupBox(QStringLiteral("Użyj pliku"), this);
    UseFile = new QComboBox(SSFrame4);
    UseFile->setObjectName(QStringLiteral("UseFile"));
    (new QVBoxLayout(SSFrame4))->addWidget(UseFile);

    auto *SSFrame3 = new QGroupBox(QStringLiteral("Wartość domyślna"), this);
    DefaultValue = new QComboBox(SSFrame3);
    DefaultValue->setObjectName(QStringLiteral("DefaultValue"));
    // Typed text is not added to the list; only AddButton adds values, which Lista stores as its
    // entries.
    DefaultValue->setEditable(true);
    DefaultValue->setInsertPolicy(QComboBox::NoInsert);
    AddButton = NewPlainButton(SSFrame3, QStringLiteral("AddButton"), QStringLiteral("&Dodaj"));
    DelButton = NewPlainButton(SSFrame3, QStringLiteral("DelButton"), QStringLiteral("&Usuń"));
    auto *valueLayout = new QGridLayout(SSFrame3);
    valueLayout->addWidget(new QLabel(QStringLiteral("Zawartość"), SSFrame3), 0, 0);
    valueLayout->addWidget(DefaultValue, 0, 1);
    valueLayout->addWidget(AddButton, 0, 2);
    valueLayout->addWidget(DelButton, 0, 3);

    auto *SSFrame2 = new QGroupBox(this);
    Info = new QLineEdit(SSFrame2);
    Info->setObjectName(QStringLiteral("Info"));
    auto *infoLayout = new QHBoxLayout(SSFrame2);
    infoLayout->addWidget(new QLabel(QStringLiteral("Info"), SSFrame2));
    infoLayout->addWidget(Info);

    Command4 = NewPlainButton(this, QStringLiteral("Command4"), QStringLiteral("&Dodaj"));
    Command4->setDefault(true);
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("&Zamknij"));
    Command1 = NewHelpButton(this, QStringLiteral("Command1"), HelpContext);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);

    auto *top = new QGridLayout;
    top->addWidget(SSFrame1, 0, 0);
    top->addWidget(SSFrame6, 0, 1);
    top->addWidget(SSFrame5, 1, 0);
    top->addWidget(SSFrame4, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSFrame3);
    layout->addWidget(SSFrame2);
    layout->addLayout(buttons);

    connect(Style, &QComboBox::currentIndexChanged, this, [this] { Style_Click(); });
    connect(AddButton, &QPushButton::clicked, this, &ParameterDefinitionDialog::AddButton_Click);
    connect(DelButton, &QPushButton::clicked, this, &ParameterDefinitionDialog::DelButton_Click);
    connect(Command4, &QPushButton::clicked, this, &ParameterDefinitionDialog::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

    // Style_Click is called directly because setting index 0 on a combo already at 0 emits no
    // currentIndexChanged.
    LoadFiles();
    DialogType->setCurrentIndex(0);
    Style->setCurrentIndex(0);
    Style_Click();
}

void ParameterDefinitionDialog::LoadFiles()
{
    UseFile->clear();
    UseFile->addItem(QString());
    QStringList names;
    // The choices are the *.lst files of the Listy folder, shown without their extension, with the
    // empty entry 0 meaning no file; "kolory.lst" appears as "kolory".
    const QDir folder(ProgramDir + QStringLiteral("Listy"));
    for (const QString &file : folder.entryList({QStringLiteral("*.lst")}, QDir::Files))
        names << file.left(file.lastIndexOf(u'.'));
    SortPolish(names);
    UseFile->addItems(names);
    UseFile->setCurrentIndex(0);
}

void ParameterDefinitionDialog::Style_Click()
{
    // Only Lista (2) enables adding and removing values. Lista z pliku (3) shows the file choice
    // without them, Styl (7) leaves the controls as the previous kind set them, and every other
    // kind hides the file choice and disables both buttons.
    switch (Style->currentIndex()) {
    case 2:
        AddButton->setEnabled(true);
        DelButton->setEnabled(true);
        SSFrame4->setVisible(true);
        break;
    case 3:
        AddButton->setEnabled(false);
        DelButton->setEnabled(false);
        SSFrame4->setVisible(true);
        break;
    case 7:
        break;
    default:
        AddButton->setEnabled(false);
        DelButton->setEnabled(false);
        SSFrame4->setVisible(false);
        break;
    }
}

void ParameterDefinitionDialog::AddButton_Click()
{
    const std::optional<QString> answer =
        Prompts().InputBox(QStringLiteral("Podaj nową domyślną wartość"), QStringLiteral("Nowa wartość"), QString());
    if (!answer || answer->isEmpty())
        return;
    // The text being typed is saved and restored, so adding a value to the list does not replace
    // what is in the edit field.
    const QString typed = DefaultValue->currentText();
    AddSorted(DefaultValue, *answer);
    DefaultValue->setEditText(typed);
}

void ParameterDefinitionDialog::DelButton_Click()
{
    // findText matches exactly and with case by default, so an edit text that differs only in case
    // removes nothing.
    const int at = DefaultValue->findText(DefaultValue->currentText());
    if (at >= 0)
        DefaultValue->removeItem(at);
}

bool ParameterDefinitionDialog::SaveParam()
{
    ParamRecord param;
    param.Name = Parametr->text().toUpper();
    // std::max turns the -1 of an empty combo into 0 before the narrowing cast to quint8.
    param.Kind = quint8(std::max(0, Style->currentIndex()));
    param.DialogType = quint8(std::max(0, DialogType->currentIndex()));
    // A checked box is stored as -1 and an unchecked one as 0.
    param.DialogVisible = DialogVisible->isChecked() ? -1 : 0;
    param.ListName = UseFile->currentText();
    param.Info = Info->text();
    QStringList values;
    // For Lista every list item is stored and the edit text is ignored. For other kinds only the
    // edit text is passed, and AddParameterDefinition keeps it only for Kolor and Tekst.
    if (param.Kind == quint8(ParamKind::List)) {
        for (int i = 0; i < DefaultValue->count(); ++i)
            values << DefaultValue->itemText(i);
    } else {
        values << DefaultValue->currentText();
    }
    bool saved = false;
    // The result stays false when the file is refused or has no tag of that name.
    Reported([&] { saved = AddParameterDefinition(PropertiesIO::Program(), m_tagName, param, values); });
    return saved;
}

void ParameterDefinitionDialog::Command4_Click()
{
    // Whether or not the save succeeded, the form is cleared for the next parameter; the kind and
    // the picker keep their choice.
    SaveParam();
    DefaultValue->clear();
    DefaultValue->setEditText(QString());
    UseFile->setCurrentIndex(0);
    Parametr->clear();
    Info->clear();
    DialogVisible->setChecked(false);
    Parametr->setFocus();
}

void ShowTagDefinitionEditor()
{
    // The dialog runs modally and its result is not used; afterwards DialogResult is reset and
    // ReturnToEditor is called.
    TagDefinitionEditorDialog dialog;
    dialog.exec();
    DialogResult = 0;
    ReturnToEditor();
}

} // namespace orv
