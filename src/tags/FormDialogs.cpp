/*
 * Runs the form outline dialog and the form field dialog, and provides the entry points that open
 * them. FormShapeDialog serves both a new form, where Ok inserts the FORM start tag and
 * FormClosing, and the editing of an existing FORM tag. In the edit case EditFormTag sets
 * DialogValue to EditModeMarker, so Ok only records the combo texts and the caller rebuilds the
 * tag; reject marks DialogValue with DialogCancelMark. FormElementsDialog takes its starting kind
 * from DialogValue as a number, shows only the controls that kind uses, and inserts
 * FormElementMarkup's texts. Both dialogs insert through InsertElement, which does nothing without
 * an editor window.
 */
#include "tags/FormDialogs.h"

#include "core/Collation.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "tags/InlineTagBuilders.h"
#include "tags/TagDialogParts.h"
#include "tags/TagEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace orv {

namespace {

// History lists: the outline dialog loads them into its action and encoding boxes and adds the
// used texts to them on Ok.
const QString ScriptsList = QStringLiteral("Listy/Scripts.lst");
const QString EnctypeList = QStringLiteral("Listy/Enctype.lst");

// An editable combo box whose typed text never becomes an item of its own.
QComboBox *NewTextCombo(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A sorted combo box filled from a history list: its entries in alphabetical order, the last
// of them shown; empty when the list is missing or empty.
void LoadSortedCombo(QComboBox *combo, const QString &listName)
{
    QStringList entries = ReadListEntries(listName);
    SortPolish(entries);
    combo->addItems(entries);
    // The last sorted entry is made current. For an empty list the index is -1, and the edit text
    // is also cleared explicitly.
    combo->setCurrentIndex(static_cast<int>(entries.size()) - 1);
    if (entries.isEmpty())
        combo->setEditText(QString());
}

QLabel *NewLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Inserts an element's texts as one undo step, wrapping the selection when there is a closing
// text. Nothing without an editor window.
void InsertElement(const QString &opening, const QString &closing)
{
    if (HasEditorWindow())
        InsertTagAsOneStep(opening, closing);
}

} // namespace

// ---- the form outline ----

FormShapeDialog::FormShapeDialog()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("FormShape"), QStringLiteral("Zarys formularza"));
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    action = NewTextCombo(this, QStringLiteral("action"));
    SSRibbon1 = new QToolButton(this);
    SSRibbon1->setObjectName(QStringLiteral("SSRibbon1"));
    SSRibbon1->setText(QStringLiteral("..."));
    Method = new QComboBox(this);
    Method->setObjectName(QStringLiteral("Method"));
    Method->addItems(FormMethods);
    Target = NewTextCombo(this, QStringLiteral("Target"));
    // FormTargets begins with an empty entry, so index 0 below leaves Target blank.
    Target->addItems(FormTargets);
    enctype = NewTextCombo(this, QStringLiteral("enctype"));

    grid->addWidget(NewLabel(this, QStringLiteral("Label1"), QStringLiteral("Akcja")), 0, 0);
    grid->addWidget(action, 0, 1);
    grid->addWidget(SSRibbon1, 0, 2);
    grid->addWidget(NewLabel(this, QStringLiteral("Label2"), QStringLiteral("Metoda")), 1, 0);
    grid->addWidget(Method, 1, 1, 1, 2);
    grid->addWidget(NewLabel(this, QStringLiteral("Label3"), QStringLiteral("Okno doceliwe")), 2, 0);
    grid->addWidget(Target, 2, 1, 1, 2);
    grid->addWidget(NewLabel(this, QStringLiteral("Label4"), QStringLiteral("Kodowanie")), 3, 0);
    grid->addWidget(enctype, 3, 1, 1, 2);
    // Command2 and Command1 exist only after this call, so the connects follow it.
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    connect(SSRibbon1, &QToolButton::clicked, this, [this] { SSRibbon1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Form_Load
    CenterForm(this);
    Method->setCurrentIndex(0);
    Target->setCurrentIndex(0);
    // The boxes are filled here, after the layout. A new form therefore starts with the
    // alphabetically last action and encoding from the histories.
    LoadSortedCombo(action, ScriptsList);
    LoadSortedCombo(enctype, EnctypeList);
}

FormOutlineFields FormShapeDialog::Fields() const
{
    // Method is not editable and its index is always set to 0 or 1, so its text is one of
    // FormMethods. The other three boxes may hold typed text.
    return {action->currentText(), Method->currentText(), Target->currentText(), enctype->currentText()};
}

void FormShapeDialog::SetFields(const FormOutlineFields &fields)
{
    action->setEditText(fields.Action);
    // Any case of "post" selects POST; everything else, an empty value included, selects GET.
    Method->setCurrentIndex(FormMethodIndex(fields.Method));
    Target->setEditText(fields.Target);
    enctype->setEditText(fields.Enctype);
}

void FormShapeDialog::SSRibbon1_Click()
{
    FileRequest request;
    request.title = QStringLiteral("Skrypt docelowy");
    request.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*|");
    const QString file = Prompts().OpenFileName(request);
    if (file.isEmpty())
        return;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // form names that file.
    action->setEditText(AmpersandsAsReferences(DocumentRelativePath(file)));
}

void FormShapeDialog::Command2_Click()
{
    // Both modes remember what was used, so that later forms can pick it again.
    AddComboTextToList(action, ScriptsList);
    AddComboTextToList(enctype, EnctypeList);
    // In edit mode nothing is inserted here; EditFormTag reads Fields after exec returns.
    if (DialogValue != EditModeMarker)
        InsertElement(FormTag(Fields()), FormClosing);
    accept();
}

void FormShapeDialog::reject()
{
    // Esc and the close box as well: an edit must never go on with this dialog's values.
    DialogValue = DialogCancelMark;
    QDialog::reject();
}

void ShowFormShapeDialog()
{
    // Clearing DialogValue keeps a leftover EditModeMarker from turning Ok into a run that inserts
    // nothing.
    DialogValue.clear();
    {
        FormShapeDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void EditFormTag(QString &tagText, qsizetype &tagPos)
{
    if (!HasEditorWindow())
        return;
    // tagText and tagPos are passed by reference; tagPos is later the position handed to
    // ReplaceStartTag.
    const QString oldTag = StartTagInDocument(tagText, tagPos);
    std::optional<FormOutlineFields> fields;
    {
        // ChangeByUser is false while the dialog is built and filled, and set true again before
        // the dialog is shown.
        ChangeByUser = false;
        FormShapeDialog dialog;
        dialog.SetFields(FormFieldsFromTag(oldTag));
        // The constructor does not read DialogValue, so setting it here, before exec, is enough
        // for Command2_Click to see edit mode.
        DialogValue = EditModeMarker;
        ChangeByUser = true;
        // The fields are copied while the dialog still exists; the end of the scope then destroys
        // it before the document is changed.
        if (dialog.exec() == QDialog::Accepted && DialogValue != DialogCancelMark)
            fields = dialog.Fields();
    }
    // The editor window is checked again because the modal dialog ran in between.
    if (fields && HasEditorWindow()) {
        ShowBusyStatus(QStringLiteral("Generowanie znacznika formularza..."));
        // RebuiltTag combines the new start with the old tag; attributes outside
        // FormHandledAttributes are kept.
        ReplaceStartTag(tagPos, RebuiltTag(FormTagOpen(*fields), oldTag, FormHandledAttributes));
        ShowReadyStatus();
    }
    ReturnToEditor();
}

// ---- form fields ----

FormElementsDialog::FormElementsDialog()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("FormElements"), QStringLiteral("Elementy formularza"));
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    Label1 = NewLabel(this, QStringLiteral("Label1"), QStringLiteral("Element"));
    Element = new QComboBox(this);
    Element->setObjectName(QStringLiteral("Element"));
    // The captions are in FormElementKind order, so a list index is a kind.
    Element->addItems(FormElementCaptions());
    name__ = NewLabel(this, QStringLiteral("name__"), QStringLiteral("Nazwa"));
    Name_ = NewSelectingField(this, QStringLiteral("Name_"));
    value__ = NewLabel(this, QStringLiteral("value__"), QStringLiteral("Wartość"));
    Value_ = NewSelectingField(this, QStringLiteral("Value_"));
    size__ = NewLabel(this, QStringLiteral("size__"), QStringLiteral("Rozmiar"));
    size_ = NewSelectingField(this, QStringLiteral("size_"));
    maxlength__ = NewLabel(this, QStringLiteral("maxlength__"), QStringLiteral("Maksymalna długość"));
    maxlength_ = NewSelectingField(this, QStringLiteral("maxlength_"));
    src__ = NewLabel(this, QStringLiteral("src__"), QStringLiteral("Rysunek"));
    src_ = NewSelectingField(this, QStringLiteral("src_"));
    Toolbar = new QToolButton(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setText(QStringLiteral("..."));
    align__ = NewLabel(this, QStringLiteral("align__"), QStringLiteral("Położenie"));
    Align_ = new QComboBox(this);
    Align_->setObjectName(QStringLiteral("Align_"));
    Align_->addItems(FormImageAligns);
    // With index -1 and no editing, currentText is empty until the user picks an entry, so no
    // ALIGN is written by default.
    Align_->setCurrentIndex(-1);
    checked_ = new QCheckBox(QStringLiteral("Zaznaczony"), this);
    checked_->setObjectName(QStringLiteral("checked_"));

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Element, 0, 1, 1, 2);
    grid->addWidget(name__, 1, 0);
    grid->addWidget(Name_, 1, 1, 1, 2);
    grid->addWidget(value__, 2, 0);
    grid->addWidget(Value_, 2, 1, 1, 2);
    grid->addWidget(size__, 3, 0);
    grid->addWidget(size_, 3, 1, 1, 2);
    grid->addWidget(maxlength__, 4, 0);
    grid->addWidget(maxlength_, 4, 1, 1, 2);
    grid->addWidget(src__, 5, 0);
    grid->addWidget(src_, 5, 1);
    grid->addWidget(Toolbar, 5, 2);
    grid->addWidget(align__, 6, 0);
    grid->addWidget(Align_, 6, 1, 1, 2);
    grid->addWidget(checked_, 7, 1, 1, 2);
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    connect(Toolbar, &QToolButton::clicked, this, [this] { Toolbar_ButtonClick(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // After addItems the list already stands at index 0, so setting index 0 in the load step emits
    // no signal. The direct SetControls call below covers that case; for other kinds SetControls
    // runs twice.
    connect(Element, &QComboBox::currentIndexChanged, this, [this](int index) { SetControls(index); });

    // Form_Load
    CenterForm(this);
    // ShowFormElementsDialog leaves the kind in DialogValue as a number; anything else reads as
    // Text.
    const int kind = static_cast<int>(FormElementKindFromText(DialogValue));
    Element->setCurrentIndex(kind);
    SetControls(kind);
}

FormElementKind FormElementsDialog::Kind() const
{
    const int index = Element->currentIndex();
    // -1 occurs only for an empty list, and is read as Text.
    return index < 0 ? FormElementKind::Text : static_cast<FormElementKind>(index);
}

FormElementFields FormElementsDialog::Fields() const
{
    FormElementFields fields;
    fields.Name = Name_->text();
    fields.Value = Value_->text();
    fields.Size = size_->text();
    fields.MaxLength = maxlength_->text();
    fields.Src = src_->text();
    fields.Align = Align_->currentText();
    fields.Checked = checked_->isChecked();
    return fields;
}

void FormElementsDialog::SetControls(int kind)
{
    // Every kind-dependent control is hidden first and the two relabelled labels are reset, so
    // switching kinds leaves nothing of the previous kind.
    const QList<QWidget *> all = {name__, Name_,   value__, Value_, size__, size_,   maxlength__, maxlength_,
                                  src__,  src_,    Toolbar, align__, Align_, checked_};
    for (QWidget *control : all)
        control->hide();
    size__->setText(QStringLiteral("Rozmiar"));
    maxlength__->setText(QStringLiteral("Maksymalna długość"));

    QList<QWidget *> shown;
    switch (static_cast<FormElementKind>(kind)) {
    case FormElementKind::Text:
    case FormElementKind::Password:
    case FormElementKind::File:
        shown = {name__, Name_, value__, Value_, size__, size_, maxlength__, maxlength_};
        break;
    case FormElementKind::TextArea:
        // The same size_ and maxlength_ fields serve as rows and columns, matching the ROWS and
        // COLS that FormElementMarkup writes.
        size__->setText(QStringLiteral("Wierszy"));
        maxlength__->setText(QStringLiteral("Kolumn"));
        shown = {name__, Name_, size__, size_, maxlength__, maxlength_};
        break;
    case FormElementKind::CheckBox:
    case FormElementKind::Radio:
        shown = {name__, Name_, value__, Value_, checked_};
        break;
    case FormElementKind::Submit:
    case FormElementKind::Hidden:
        shown = {name__, Name_, value__, Value_};
        break;
    case FormElementKind::Reset:
        shown = {value__, Value_};
        break;
    case FormElementKind::Image:
        shown = {name__, Name_, src__, src_, Toolbar, align__, Align_};
        break;
    case FormElementKind::List:
        // For a list, size_ is both SIZE and the number of OPTION rows, capped by OptionRowCount.
        size__->setText(QStringLiteral("Wierszy"));
        shown = {name__, Name_, size__, size_};
        break;
    }
    for (QWidget *control : shown)
        control->show();
}

void FormElementsDialog::Toolbar_ButtonClick()
{
    // An empty path means nothing was chosen, and the field keeps its text.
    const QString path = AskForGraphicFile(QString());
    if (path.isEmpty())
        return;
    // The field is written as typed: the chosen file's "&" goes in as "&amp;", so that the
    // tag names that file.
    src_->setText(AmpersandsAsReferences(DocumentRelativePath(path)));
}

void FormElementsDialog::Command2_Click()
{
    // Texts from hidden controls are passed as well; FormElementMarkup writes only the fields that
    // belong to the kind.
    const FormElementTexts texts = FormElementMarkup(Kind(), Fields());
    InsertElement(texts.Opening, texts.Closing);
    accept();
}

void ShowFormElementsDialog(FormElementKind kind)
{
    // The kind is stored in DialogValue as its number because the dialog's constructor reads its
    // starting kind from there.
    DialogValue = QString::number(static_cast<int>(kind));
    {
        FormElementsDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace orv
