/*
 * Qt dialogs for the CFQUERY, CFMAIL, CFFILE, CFTable and CFCOL tags, each a framed grid of
 * labelled fields over an Ok/Cancel row. On Ok a dialog copies its widgets into the matching
 * fields struct and passes the text that ColdFusionAttributes builds from it to AnswerDialog.
 * Cancel, Escape and closing all go through CancelDialog. Several combo boxes load history list
 * files when they are built, and CFQUERY and CFMAIL add the typed texts back to those lists on Ok.
 * CFFILE enables and disables its fields whenever the action text changes. CFCOL settles its width
 * text when the focus leaves it and again on Ok.
 */
#include "scripts/ColdFusionDialogs.h"

#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/SearchDialogParts.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "scripts/DialogAnswers.h"
#include "tags/TagDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The history files hold the entries these combos offer. QueryList is shared by the CFQUERY name,
// the CFMAIL query and the CFTable query, so an entry saved in one dialog shows up in the others.
const QString QSourceList = QStringLiteral("Listy/QSource.lst");
const QString QueryList = QStringLiteral("Listy/Query.lst");
const QString MailToList = QStringLiteral("Listy/MailTo.lst");
const QString MailFromList = QStringLiteral("Listy/MailFrom.lst");
const QString FileVarList = QStringLiteral("Listy/FileVar.lst");

// A combo box whose items are the entries of a history list, showing the last one.
QComboBox *NewHistoryCombo(QWidget *parent, const QString &name, const QString &listName)
{
    QComboBox *combo = NewSearchTextBox(parent, name);
    // The list is loaded once, when the combo is built; later changes to the file reach only
    // combos built after them.
    LoadComboFromList(combo, listName);
    return combo;
}

// A combo box with fixed items that opens empty.
QComboBox *NewChoiceCombo(QWidget *parent, const QString &name, const QStringList &items)
{
    QComboBox *combo = NewSearchTextBox(parent, name);
    combo->addItems(items);
    // Index -1 and an empty edit text keep any item from being preselected. The constructor must
    // set a starting choice itself, as CFFILE does for its action.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QLabel *NewLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QGroupBox *NewFrame(QWidget *parent, QVBoxLayout *layout, const QString &name)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(name);
    layout->addWidget(frame);
    return frame;
}

// Label and field on one row of the frame's grid.
void AddRow(QGridLayout *grid, QWidget *label, QWidget *field)
{
    // Each call puts its row below the rows already in the grid, so the order of the AddRow calls
    // is the order on screen.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

void AddRow(QGridLayout *grid, const QString &caption, QWidget *field)
{
    // The label gets the field's parent, which is the frame, so the frame owns it like the field.
    AddRow(grid, new QLabel(caption, field->parentWidget()), field);
}

// The button row under the frames; "&Anuluj" rejects, "&Ok" runs the dialog's own handler.
template<typename Dialog>
void AddButtons(Dialog *dialog, QVBoxLayout *layout)
{
    AddOkCancelRow(dialog, layout, dialog->Command2, dialog->Command1);
    // Ok runs the dialog's own Command2_Click, where each dialog checks, saves its history and
    // answers.
    QObject::connect(dialog->Command2, &QPushButton::clicked, dialog, &Dialog::Command2_Click);
}

} // namespace

CFQUERY::CFQUERY(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("CFQUERY"), QStringLiteral("CFQUERY"));
    SSFrame1 = NewFrame(this, layout, QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(SSFrame1);
    text_[0] = NewHistoryCombo(SSFrame1, QStringLiteral("text__0"), QSourceList);
    text_[1] = NewHistoryCombo(SSFrame1, QStringLiteral("text__1"), QueryList);
    AddRow(grid, QStringLiteral("Źródło danych"), text_[0]);
    AddRow(grid, QStringLiteral("Nazwa"), text_[1]);
    AddButtons(this, layout);
    CenterForm(this);
}

CFQueryFields CFQUERY::Fields() const
{
    return {text_[0]->currentText(), text_[1]->currentText()};
}

void CFQUERY::Command2_Click()
{
    // The texts go into the history lists before the answer is given, including texts that are
    // empty.
    AddComboTextToList(text_[0], QSourceList);
    AddComboTextToList(text_[1], QueryList);
    AnswerDialog(this, CFQueryAttributes(Fields()));
}

void CFQUERY::reject()
{
    // Overriding reject sends Escape, the Cancel button and closing the window through
    // CancelDialog.
    CancelDialog(this);
}

CFMAIL::CFMAIL(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("CFMAIL"), QStringLiteral("CFMAIL"));
    SSFrame1 = NewFrame(this, layout, QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(SSFrame1);
    MailTo = NewHistoryCombo(SSFrame1, QStringLiteral("MailTo"), MailToList);
    // CC reads and saves the same list as To, so addresses typed in either field are offered in
    // both.
    CC = NewHistoryCombo(SSFrame1, QStringLiteral("CC"), MailToList);
    MailFrom = NewHistoryCombo(SSFrame1, QStringLiteral("MailFrom"), MailFromList);
    MailQuery = NewHistoryCombo(SSFrame1, QStringLiteral("MailQuery"), QueryList);
    // Subject is a plain field with no history, so it is never saved to a list.
    Subject = NewSelectingField(SSFrame1, QStringLiteral("Subject"));
    AddRow(grid, QStringLiteral("To"), MailTo);
    AddRow(grid, QStringLiteral("CC"), CC);
    AddRow(grid, QStringLiteral("From"), MailFrom);
    AddRow(grid, QStringLiteral("Query"), MailQuery);
    AddRow(grid, QStringLiteral("Subject"), Subject);
    AddButtons(this, layout);
    CenterForm(this);
}

CFMailFields CFMAIL::Fields() const
{
    return {MailTo->currentText(), CC->currentText(), MailFrom->currentText(), MailQuery->currentText(),
            Subject->text()};
}

void CFMAIL::Command2_Click()
{
    AddComboTextToList(MailTo, MailToList);
    AddComboTextToList(CC, MailToList);
    AddComboTextToList(MailFrom, MailFromList);
    AddComboTextToList(MailQuery, QueryList);
    AnswerDialog(this, CFMailAttributes(Fields()));
}

void CFMAIL::reject()
{
    CancelDialog(this);
}

CFFILE::CFFILE(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("CFFILE"), QStringLiteral("CFFILE"));
    SSFrame1 = NewFrame(this, layout, QStringLiteral("SSFrame1"));
    auto *top = new QGridLayout(SSFrame1);
    Label1 = NewLabel(SSFrame1, QStringLiteral("Label1"), QStringLiteral("Działanie"));
    // NewChoiceCombo leaves the action empty, and the constructor then sets "Upload".
    action = NewChoiceCombo(SSFrame1, QStringLiteral("action"),
                            {QStringLiteral("Append"), QStringLiteral("Copy"), QStringLiteral("Delete"),
                             QStringLiteral("Move"), QStringLiteral("Read"), QStringLiteral("Rename"),
                             QStringLiteral("Upload"), QStringLiteral("Write")});
    AddRow(top, Label1, action);

    SSFrame2 = NewFrame(this, layout, QStringLiteral("SSFrame2"));
    auto *grid = new QGridLayout(SSFrame2);
    Source = NewSelectingField(SSFrame2, QStringLiteral("Source"));
    // Destination is a plain line edit, not a selecting field, and the "..." button can fill it
    // with a folder.
    Destination = new QLineEdit(SSFrame2);
    Destination->setObjectName(QStringLiteral("Destination"));
    Toolbar = new QToolButton(SSFrame2);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setText(QStringLiteral("..."));
    Output = NewSelectingField(SSFrame2, QStringLiteral("Output"));
    files = NewSelectingField(SSFrame2, QStringLiteral("files"));
    Variable = NewHistoryCombo(SSFrame2, QStringLiteral("Variable"), FileVarList);
    FileField = NewSelectingField(SSFrame2, QStringLiteral("FileField"));
    NameConflict = NewChoiceCombo(SSFrame2, QStringLiteral("NameConflict"),
                                  {QStringLiteral("Error"), QStringLiteral("Skip"), QStringLiteral("OverWrite"),
                                   QStringLiteral("MakeUnique")});
    source_ = NewLabel(SSFrame2, QStringLiteral("source_"), QStringLiteral("Źródło"));
    destination_ = NewLabel(SSFrame2, QStringLiteral("destination_"), QStringLiteral("Cel"));
    output_ = NewLabel(SSFrame2, QStringLiteral("output_"), QStringLiteral("Wyjście"));
    file_ = NewLabel(SSFrame2, QStringLiteral("file_"), QStringLiteral("Plik"));
    variable_ = NewLabel(SSFrame2, QStringLiteral("variable_"), QStringLiteral("Zmienna"));
    filefield_ = NewLabel(SSFrame2, QStringLiteral("filefield_"), QStringLiteral("Pole pliku"));
    nameconflict_ = NewLabel(SSFrame2, QStringLiteral("nameconflict_"), QStringLiteral("Konflikt nazw"));
    AddRow(grid, source_, Source);
    AddRow(grid, destination_, Destination);
    // rowCount() - 1 is the Destination row just added, so the button sits to its right in a third
    // column.
    grid->addWidget(Toolbar, grid->rowCount() - 1, 2);
    AddRow(grid, output_, Output);
    AddRow(grid, file_, files);
    AddRow(grid, variable_, Variable);
    AddRow(grid, filefield_, FileField);
    AddRow(grid, nameconflict_, NameConflict);
    AddButtons(this, layout);

    // Typed, picked or set by a tag editor: every change of the text applies its field states.
    connect(action, &QComboBox::editTextChanged, this, &CFFILE::Action_Click);
    connect(Toolbar, &QToolButton::clicked, this, &CFFILE::Toolbar_ButtonClick);
    // This fires Action_Click with "upload": Destination, FileField and NameConflict with their
    // labels are enabled, and the other four are disabled.
    action->setEditText(QStringLiteral("Upload"));
    CenterForm(this);
}

QWidget *CFFILE::FieldOf(CFFileField field) const
{
    // The order must follow CFFileField, since the enum's value is the index; "files" is the
    // widget of the File field.
    const std::array<QWidget *, CFFileFieldCount> fields{Source, Destination, Output, files, Variable, FileField,
                                                         NameConflict};
    return fields[static_cast<int>(field)];
}

QLabel *CFFILE::LabelOf(CFFileField field) const
{
    const std::array<QLabel *, CFFileFieldCount> labels{source_, destination_, output_, file_, variable_, filefield_,
                                                        nameconflict_};
    return labels[static_cast<int>(field)];
}

CFFileFields CFFILE::Fields() const
{
    CFFileFields fields;
    fields.Action = action->currentText();
    // The texts follow the same CFFileField order as FieldOf.
    fields.Texts = {Source->text(),       Destination->text(), Output->text(),
                    files->text(),        Variable->currentText(), FileField->text(),
                    NameConflict->currentText()};
    for (int i = 0; i < CFFileFieldCount; ++i)
        fields.Enabled[i] = FieldOf(static_cast<CFFileField>(i))->isEnabled();
    return fields;
}

void CFFILE::Action_Click()
{
    // An action that is not recognised, such as a half-typed "Up", returns nothing and leaves
    // every field as it was until a known word is complete.
    const std::optional<CFFileStates> states = CFFileFieldStates(action->currentText());
    if (!states)
        return;
    for (int i = 0; i < CFFileFieldCount; ++i) {
        const auto field = static_cast<CFFileField>(i);
        // The label is switched with its field, so both show the same state.
        if ((*states)[i])
            EnableControlPair(FieldOf(field), LabelOf(field));
        else
            DisableControlPair(FieldOf(field), LabelOf(field));
    }
}

void CFFILE::Toolbar_ButtonClick()
{
    const QString folder = AskForFolder();
    // An empty answer, as when the folder dialog is cancelled, leaves the typed destination alone.
    if (!folder.isEmpty())
        Destination->setText(folder);
}

void CFFILE::Command2_Click()
{
    // Only empty text is refused here; an action made of blanks passes and is written as typed.
    if (action->currentText().isEmpty()) {
        Prompts().MessageBox(QStringLiteral("Proszę sprecyzować działanie."), MsgBox::OkOnly,
                             QStringLiteral("Orvanta"));
        // The focus goes back to the action and the dialog stays open for another try.
        action->setFocus();
        return;
    }
    AnswerDialog(this, CFFileAttributes(Fields()));
}

void CFFILE::reject()
{
    CancelDialog(this);
}

CFTable::CFTable(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("CFTable"), QStringLiteral("CFTable"));
    SSFrame1 = NewFrame(this, layout, QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(SSFrame1);
    Query = NewHistoryCombo(SSFrame1, QStringLiteral("Query"), QueryList);
    spacing = NewSelectingField(SSFrame1, QStringLiteral("spacing"));
    headerlines = NewSelectingField(SSFrame1, QStringLiteral("headerlines"));
    maxrows = NewSelectingField(SSFrame1, QStringLiteral("maxrows"));
    ch = new QCheckBox(QStringLiteral("Column headers"), SSFrame1);
    ch->setObjectName(QStringLiteral("ch"));
    ht = new QCheckBox(QStringLiteral("HTML Table"), SSFrame1);
    ht->setObjectName(QStringLiteral("ht"));
    AddRow(grid, QStringLiteral("Query"), Query);
    AddRow(grid, QStringLiteral("Column spacing"), spacing);
    AddRow(grid, QStringLiteral("Header lines"), headerlines);
    AddRow(grid, QStringLiteral("Max. rows"), maxrows);
    // Each check box takes its own row across both columns, under the text fields.
    grid->addWidget(ch, grid->rowCount(), 0, 1, 2);
    grid->addWidget(ht, grid->rowCount(), 0, 1, 2);
    AddButtons(this, layout);
    CenterForm(this);
}

CFTableFields CFTable::Fields() const
{
    return {Query->currentText(), spacing->text(), headerlines->text(), maxrows->text(), ch->isChecked(),
            ht->isChecked()};
}

void CFTable::Command2_Click()
{
    AnswerDialog(this, CFTableAttributes(Fields()));
}

void CFTable::reject()
{
    CancelDialog(this);
}

CFCOL::CFCOL(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("CFCOL"), QStringLiteral("CF Table Column"));
    SSFrame1 = NewFrame(this, layout, QStringLiteral("SSFrame1"));
    auto *grid = new QGridLayout(SSFrame1);
    Header = NewSelectingField(SSFrame1, QStringLiteral("Header"));
    text_ = NewSelectingField(SSFrame1, QStringLiteral("text_"));
    Align = NewChoiceCombo(SSFrame1, QStringLiteral("Align"),
                           {QStringLiteral("LEFT"), QStringLiteral("CENTER"), QStringLiteral("RIGHT")});
    Width_ = NewSelectingField(SSFrame1, QStringLiteral("Width_"));
    // The dialog filters the width field's events so that it sees the field lose the focus.
    Width_->installEventFilter(this);
    AddRow(grid, QStringLiteral("Header"), Header);
    AddRow(grid, QStringLiteral("Text"), text_);
    AddRow(grid, QStringLiteral("Alignment"), Align);
    AddRow(grid, QStringLiteral("Width"), Width_);
    AddButtons(this, layout);
    CenterForm(this);
}

CFColFields CFCOL::Fields() const
{
    return {Header->text(), text_->text(), Align->currentText(), Width_->text()};
}

void CFCOL::Width__LostFocus()
{
    Width_->setText(CFColWidth(Width_->text()));
}

bool CFCOL::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus loss whose reason FocusMovesToAnotherControl accepts settles the width; other
    // focus losses leave the text as typed.
    if (watched == Width_ && event->type() == QEvent::FocusOut
        && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason()))
        Width__LostFocus();
    // The event is always passed on, never swallowed, so the field still handles its own focus
    // loss.
    return QDialog::eventFilter(watched, event);
}

void CFCOL::Command2_Click()
{
    // Enter presses "&Ok" without taking the focus from the width, which is settled all the same.
    if (focusWidget() == Width_)
        Width__LostFocus();
    // The answer holds the settled width, so a width typed as "-150" is written as WIDTH="99".
    AnswerDialog(this, CFColAttributes(Fields()));
}

void CFCOL::reject()
{
    CancelDialog(this);
}

QString AskCFQuery()
{
    // Each Ask function opens its dialog through AskFreshDialog and returns the dialog's answer
    // text.
    return AskFreshDialog<CFQUERY>();
}

QString AskCFMail()
{
    return AskFreshDialog<CFMAIL>();
}

QString AskCFFile()
{
    return AskFreshDialog<CFFILE>();
}

QString AskCFTable()
{
    return AskFreshDialog<CFTable>();
}

QString AskCFCol()
{
    return AskFreshDialog<CFCOL>();
}

} // namespace orv
