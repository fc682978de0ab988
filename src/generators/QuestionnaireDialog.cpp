/*
 * A three-step wizard dialog that edits a questionnaire definition and turns it into a new
 * document. Elements live in m_slots, indexed 1 to MaxQuestionnaireElements, with 0 meaning no
 * slot. Each list item stores its slot number under SlotRole, so the list's row order, not the
 * slot order, is the page order. Selecting an item loads its slot into the fields through
 * LoadElement. User edits, focus changes and toolbar or step buttons write the fields back through
 * SaveChange into m_currentElement, which m_filling and a zero slot keep from writing at the wrong
 * time. The last step passes the listed elements and the delivery fields to QuestionnairePage and
 * inserts the page into a new document window.
 */
#include "generators/QuestionnaireDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OpenDocument.h"
#include "platform/DialogKit.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "tags/TagDialogParts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString NextCaption = QStringLiteral("&Następny >>");
const QString CreateCaption = QStringLiteral("&Utwórz");

// One toolbar button: key, tool tip and standard picture. A null key makes a separator.
struct ToolButton
{
    const char *key;
    const char *toolTip;
    QStyle::StandardPixmap picture;
};

// Which fields a kind of element uses: value, size, maximum length, rows, columns, checked.
struct FieldUse
{
    bool value, size, maxLength, rows, cols, checked;
};

// The Label kind and any unknown code use none of the optional fields, only label and type.
FieldUse FieldsOf(int type)
{
    switch (type) {
    case ElementType::Text:
    case ElementType::Password:
    case ElementType::Hidden:
        return {true, true, true, false, false, false};
    case ElementType::TextBlock:
        return {true, false, false, true, true, false};
    case ElementType::CheckBox:
    case ElementType::Radio:
        return {true, false, false, false, false, true};
    default:
        return {false, false, false, false, false, false};
    }
}

// The buddy lets the caption's mnemonic move focus to its field.
QLabel *Caption(const QString &text, QWidget *buddy, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// The dialog becomes the field's event filter. eventFilter acts only on liElements and elType, so
// every event of these fields is passed on unchanged.
QLineEdit *Field(const QString &name, QObject *filterOwner)
{
    QLineEdit *field = NewSelectingField(nullptr, name);
    field->installEventFilter(filterOwner);
    return field;
}

} // namespace

QuestionnaireDialog::QuestionnaireDialog(const QString &definitionPath, QWidget *parent)
    : QDialog(parent)
    , m_definitionPath(definitionPath)
{
    setObjectName(QStringLiteral("WWWForm"));
    setWindowTitle(QStringLiteral("Formularz (Kreator)"));

    // Step 1: whether the page is set up for a form-mail program.
    SStep[0] = new QGroupBox(QStringLiteral("Krok 1"));
    Info = new QLabel(QStringLiteral(
        "Jeżeli chcesz aby program skonfigurował formularz używjąc jednego z darmowych skryptów dostępnych w sieci "
        "zaznacz opcję poniżej. Formularz będzie od razu gorowy do pracy. Wystarczy go tylko wysłać na swoje konto "
        "WWW."));
    Info->setObjectName(QStringLiteral("Info"));
    Info->setWordWrap(true);
    Info->setFrameShape(QFrame::Panel);
    Info->setFrameShadow(QFrame::Sunken);
    Info->setMargin(6);
    MakeSetup = new QCheckBox(QStringLiteral("&Skonfiguruj"));
    MakeSetup->setObjectName(QStringLiteral("MakeSetup"));
    auto *step1 = new QVBoxLayout(SStep[0]);
    step1->addWidget(Info);
    step1->addWidget(MakeSetup);
    step1->addStretch();

    // Step 2: the elements.
    SStep[1] = new QGroupBox(QStringLiteral("Krok 2"));
    liElements = new QListWidget;
    liElements->setObjectName(QStringLiteral("liElements"));
    liElements->setSelectionMode(QAbstractItemView::SingleSelection);
    liElements->installEventFilter(this);
    lbElements = Caption(QStringLiteral("Elementy formularza:"), liElements, QStringLiteral("lbElements"));

    Toolbar1 = new QToolBar;
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Order here is toolbar order. The separator entry's picture is never used, because a null key
    // skips straight to addSeparator.
    const ToolButton buttons[] = {
        {"new", "Nowy element", QStyle::SP_FileIcon},
        {"ren", "Edytuj nazwę", QStyle::SP_FileDialogDetailedView},
        {"del", "Usuń element", QStyle::SP_TrashIcon},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"up", "Przesuń element w górę", QStyle::SP_ArrowUp},
        {"down", "Przesuń element w dół", QStyle::SP_ArrowDown},
    };
    for (const ToolButton &button : buttons) {
        if (!button.key) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        QAction *action = Toolbar1->addAction(style()->standardIcon(button.picture), QString::fromUtf8(button.toolTip));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(button.toolTip));
        // The key is copied into the lambda, so each action calls the handler with its own key.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }

    elLabel = Field(QStringLiteral("elLabel"), this);
    lbLabel = Caption(QStringLiteral("Etykieta"), elLabel, QStringLiteral("lbLabel"));
    elType = new QComboBox;
    elType->setObjectName(QStringLiteral("elType"));
    elType->setEditable(false);
    elType->addItems(ElementTypeNames());
    // No type is shown until an element is loaded.
    elType->setCurrentIndex(-1);
    elType->installEventFilter(this);
    lbType = Caption(QStringLiteral("Typ elementu"), elType, QStringLiteral("lbType"));
    elValue = Field(QStringLiteral("elValue"), this);
    lbValue = Caption(QStringLiteral("Wartość"), elValue, QStringLiteral("lbValue"));
    elSize = Field(QStringLiteral("elSize"), this);
    // Three characters are enough for the 0-255 a byte field keeps. Larger numbers are clamped by
    // DefinitionByte on saving.
    elSize->setMaxLength(3);
    lbSize = Caption(QStringLiteral("Rozmiar pola"), elSize, QStringLiteral("lbSize"));
    elMaxLength = Field(QStringLiteral("elMaxLength"), this);
    elMaxLength->setMaxLength(3);
    lbMaxLength = Caption(QStringLiteral("Maks. długość"), elMaxLength, QStringLiteral("lbMaxLength"));
    elRows = Field(QStringLiteral("elRows"), this);
    lbRows = Caption(QStringLiteral("Ilość wierszy"), elRows, QStringLiteral("lbRows"));
    elCols = Field(QStringLiteral("elCols"), this);
    lbCols = Caption(QStringLiteral("Ilość kolumn"), elCols, QStringLiteral("lbCols"));
    elChecked = new QCheckBox(QStringLiteral("Element wybrany (CHECKED)"));
    elChecked->setObjectName(QStringLiteral("elChecked"));

    auto *list = new QVBoxLayout;
    list->addWidget(lbElements);
    list->addWidget(Toolbar1);
    list->addWidget(liElements, 1);
    auto *fields = new QGridLayout;
    int row = 0;
    // Label, type and value each take a caption row and a field row spanning both columns. The
    // number pairs below sit side by side.
    for (auto [caption, field] : {std::pair<QLabel *, QWidget *>{lbLabel, elLabel}, {lbType, elType}, {lbValue, elValue}}) {
        fields->addWidget(caption, row, 0, 1, 2);
        fields->addWidget(field, row + 1, 0, 1, 2);
        row += 2;
    }
    fields->addWidget(lbSize, row, 0);
    fields->addWidget(lbMaxLength, row, 1);
    fields->addWidget(elSize, row + 1, 0);
    fields->addWidget(elMaxLength, row + 1, 1);
    fields->addWidget(lbRows, row + 2, 0);
    fields->addWidget(lbCols, row + 2, 1);
    fields->addWidget(elRows, row + 3, 0);
    fields->addWidget(elCols, row + 3, 1);
    fields->addWidget(elChecked, row + 4, 0, 1, 2);
    fields->setRowStretch(row + 5, 1);
    auto *step2 = new QHBoxLayout(SStep[1]);
    step2->addLayout(list, 1);
    step2->addLayout(fields, 1);

    // Step 3: where the filled form goes.
    SStep[2] = new QGroupBox(QStringLiteral("Krok 3"));
    Recipient = Field(QStringLiteral("Recipient"), this);
    lbRecipient = Caption(QStringLiteral("Pod jaki adres E-Mail wysłać formularz"), Recipient, QStringLiteral("lbRecipient"));
    Redirect = Field(QStringLiteral("Redirect"), this);
    // The step-3 fields start with the default redirect and subject, which the user may replace.
    Redirect->setText(DefaultRedirectAddress());
    lbRedirect = Caption(QStringLiteral("Pełny adres strony do załadowania po wysłaniu formularza"), Redirect,
                         QStringLiteral("lbRedirect"));
    Subiect = Field(QStringLiteral("Subiect"), this);
    Subiect->setText(DefaultFormSubject());
    lbSubiect = Caption(QStringLiteral("Tytuł listu zawierającego wysłany formularz"), Subiect, QStringLiteral("lbSubiect"));
    auto *step3 = new QVBoxLayout(SStep[2]);
    for (QWidget *widget : {static_cast<QWidget *>(lbRecipient), static_cast<QWidget *>(Recipient),
                            static_cast<QWidget *>(lbRedirect), static_cast<QWidget *>(Redirect),
                            static_cast<QWidget *>(lbSubiect), static_cast<QWidget *>(Subiect)})
        step3->addWidget(widget);
    step3->addStretch();

    // The three frames lie on the same place.
    auto *frames = new QGridLayout;
    // All three steps share one grid cell, and ShowStep shows just one of them.
    for (QGroupBox *frame : SStep)
        frames->addWidget(frame, 0, 0);

    // A wizard's row with the help button first. Enter in a field keeps the user on the step: no
    // button presses itself.
    Command4 = NewHelpButton(nullptr, QStringLiteral("Command4"), HelpContext);
    Command4->setToolTip(QStringLiteral("Pomoc"));
    Command3 = NewPlainButton(nullptr, QStringLiteral("Command3"), QStringLiteral("<< &Poprzedni"));
    // Step 1 has no previous step.
    Command3->setEnabled(false);
    Command2 = NewPlainButton(nullptr, QStringLiteral("Command2"), NextCaption);
    Command1 = NewPlainButton(nullptr, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Command4);
    buttonRow->addStretch();
    buttonRow->addWidget(Command3);
    buttonRow->addWidget(Command2);
    buttonRow->addWidget(Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttonRow);
    resize(560, 420);

    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &QuestionnaireDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QuestionnaireDialog::Command3_Click);
    connect(liElements, &QListWidget::itemSelectionChanged, this, &QuestionnaireDialog::liElements_Click);
    connect(liElements, &QListWidget::itemClicked, this, &QuestionnaireDialog::liElements_Click);
    // A type picked by the user: the fields it uses, and the element gets it.
    connect(elType, &QComboBox::activated, this, [this] {
        elType_Change();
        SaveChange();
    });
    // `clicked` comes from the user only: setting the box while an element is shown saves nothing.
    connect(elChecked, &QCheckBox::clicked, this, &QuestionnaireDialog::SaveChange);
    for (QLineEdit *field : {elLabel, elValue, elSize, elMaxLength, elRows, elCols}) {
        connect(field, &QLineEdit::textEdited, this, &QuestionnaireDialog::SaveChange);
        // textEdited saves on each keystroke by the user. editingFinished saves again on Enter or
        // focus loss.
        connect(field, &QLineEdit::editingFinished, this, &QuestionnaireDialog::SaveChange);
    }

    // Registration happens before Form_Load, so the dialog is registered while its definition is
    // being read and any messages are shown.
    FormRegistry::RegisterForm(this);
    Form_Load();
}

void QuestionnaireDialog::Form_Load()
{
    ShowStep(1);
    // Every slot is emptied before loading, so FindEmptyElement hands out slots from 1 upward.
    m_slots.fill(QuestionnaireElement());
    m_currentElement = 0;
    LoadDatas();
    // The first item is selected and its element loaded, so the fields show an element from the
    // start.
    if (liElements->count() > 0) {
        liElements->setCurrentRow(0);
        liElements_Click();
    }
}

void QuestionnaireDialog::LoadDatas()
{
    const QuestionnaireDefinition definition = ReadQuestionnaire(m_definitionPath);
    // The window title becomes the definition's name, which is empty when the file has none.
    setWindowTitle(definition.Name);
    for (const QuestionnaireElement &element : definition.Elements) {
        const int slot = FindEmptyElement();
        // 0 means every slot is taken. FindEmptyElement has already shown the limit message.
        if (slot == 0)
            break;
        m_slots[slot] = element;
        m_slots[slot].InUse = true;
    }
    // Each element past the hundredth has no place, and says so.
    for (int i = 0; i < definition.Dropped; ++i)
        ShowError(ElementLimitMessage());
    // The list is filled only after all slots are set, so the items follow slot order, which is
    // the file order.
    LoadToList();
}

void QuestionnaireDialog::LoadToList()
{
    // Each item keeps its slot number, so later moves of items never need the slots to move.
    for (int slot = 1; slot <= MaxQuestionnaireElements; ++slot) {
        if (!m_slots[slot].InUse)
            continue;
        auto *item = new QListWidgetItem(m_slots[slot].Name, liElements);
        item->setData(SlotRole, slot);
    }
}

int QuestionnaireDialog::FindEmptyElement()
{
    // Returns the lowest free slot. For example, with slots 1 and 2 used and 3 freed, it returns
    // 3.
    for (int slot = 1; slot <= MaxQuestionnaireElements; ++slot)
        if (!m_slots[slot].InUse)
            return slot;
    ShowError(ElementLimitMessage());
    return 0;
}

void QuestionnaireDialog::LoadElement(int slot)
{
    if (slot < 1 || slot > MaxQuestionnaireElements)
        return;
    const QuestionnaireElement &element = m_slots[slot];
    // m_currentElement is set before the fields are filled, so saves after filling go to this
    // slot.
    m_currentElement = slot;
    // While m_filling is set, SaveChange ignores anything the field setters trigger, so a
    // half-filled set of fields is never written to the slot.
    m_filling = true;
    elLabel->setText(element.Label);
    elValue->setText(element.Value);
    elSize->setText(NumToStr(element.Size));
    elMaxLength->setText(NumToStr(element.MaxLength));
    elChecked->setChecked(element.Checked);
    elRows->setText(NumToStr(element.Rows));
    elCols->setText(NumToStr(element.Cols));
    // A kind the list does not hold shows no type; the element keeps its own until one is picked.
    elType->setCurrentIndex(element.Type < ElementType::Count ? element.Type : -1);
    m_filling = false;
    // Runs after filling, so the enabled fields match the type just shown.
    elType_Change();
}

void QuestionnaireDialog::SaveChange()
{
    // Nothing is saved while fields are being filled, or while no slot is shown, as after a
    // deletion or ClearFields.
    if (m_filling || m_currentElement < 1 || m_currentElement > MaxQuestionnaireElements)
        return;
    QuestionnaireElement &element = m_slots[m_currentElement];
    if (!element.InUse)
        return;
    // With no type shown (index -1), the element keeps its own type, so an unknown code from the
    // file survives saving.
    const int type = elType->currentIndex();
    if (type >= 0 && type < ElementType::Count)
        element.Type = static_cast<quint8>(type);
    element.Checked = elChecked->isChecked();
    // Number fields pass through DefinitionByte: "12abc" is saved as 12, "300" as 255 and an empty
    // field as 0.
    element.Cols = DefinitionByte(elCols->text());
    element.Label = elLabel->text();
    element.MaxLength = DefinitionByte(elMaxLength->text());
    element.Rows = DefinitionByte(elRows->text());
    element.Size = DefinitionByte(elSize->text());
    element.Value = elValue->text();
}

void QuestionnaireDialog::ClearFields()
{
    // Setting no current slot first means the cleared fields can be saved nowhere.
    m_currentElement = 0;
    m_filling = true;
    for (QLineEdit *field : {elLabel, elValue, elSize, elMaxLength, elRows, elCols})
        field->clear();
    elChecked->setChecked(false);
    elType->setCurrentIndex(-1);
    m_filling = false;
}

void QuestionnaireDialog::elType_Change()
{
    const int type = elType->currentIndex();
    // With no type shown, the fields keep their enabled state.
    if (type < 0 || type >= ElementType::Count)
        return;
    const FieldUse use = FieldsOf(type);
    // A caption is always enabled or disabled together with its field.
    auto pair = [](QWidget *caption, QWidget *field, bool on) {
        caption->setEnabled(on);
        field->setEnabled(on);
    };
    pair(lbValue, elValue, use.value);
    pair(lbSize, elSize, use.size);
    pair(lbMaxLength, elMaxLength, use.maxLength);
    pair(lbRows, elRows, use.rows);
    pair(lbCols, elCols, use.cols);
    elChecked->setEnabled(use.checked);
}

int QuestionnaireDialog::SelectedRow() const
{
    // Only a selected item counts, not merely the current one. With single selection there is at
    // most one.
    const QList<QListWidgetItem *> selected = liElements->selectedItems();
    return selected.isEmpty() ? -1 : liElements->row(selected.first());
}

void QuestionnaireDialog::liElements_Click()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The slot comes from the item's data, not its row, because moving items changes their row
    // without changing their slot.
    LoadElement(liElements->item(row)->data(SlotRole).toInt());
}

bool QuestionnaireDialog::eventFilter(QObject *watched, QEvent *event)
{
    // What the fields show goes into the element when the user moves on to the list or away
    // from the type.
    if ((watched == liElements && event->type() == QEvent::FocusIn)
        || (watched == elType && event->type() == QEvent::FocusOut))
        SaveChange();
    return QDialog::eventFilter(watched, event);
}

void QuestionnaireDialog::Toolbar1_ButtonClick(const QString &key)
{
    // The fields as the user left them belong to the element they show.
    SaveChange();
    if (key == u"new")
        NewElement();
    else if (key == u"ren")
        RenameElement();
    else if (key == u"del")
        DeleteElement();
    else if (key == u"up") {
        const int row = SelectedRow();
        // A first row, or no selection, cannot move up.
        if (row <= 0)
            return;
        // For example, row 2 moving up swaps with row 1, and row 1 becomes selected and is loaded.
        SwapEntries(row, row - 1);
        liElements->setCurrentRow(row - 1);
        liElements_Click();
    } else if (key == u"down") {
        const int row = SelectedRow();
        // The last row, or no selection, cannot move down.
        if (row < 0 || row >= liElements->count() - 1)
            return;
        SwapEntries(row, row + 1);
        liElements->setCurrentRow(row + 1);
        liElements_Click();
    }
}

void QuestionnaireDialog::NewElement()
{
    // The slot is looked up before asking for a name, so a full questionnaire shows its limit
    // message and asks nothing.
    const int slot = FindEmptyElement();
    if (slot == 0)
        return;
    const std::optional<QString> name =
        Prompts().InputBox(QStringLiteral("Podaj nazwę dla nowego elementu"), QStringLiteral("Nowy element"), QString());
    // A cancelled or empty name leaves the slot free.
    if (!name || name->isEmpty())
        return;
    auto *item = new QListWidgetItem(*name, liElements);
    item->setData(SlotRole, slot);
    QuestionnaireElement &element = m_slots[slot];
    element.Name = *name;
    element.Label = *name;
    // A new element is a text field whose label is its name, with every number 0. It is appended
    // to the list but not selected.
    element.Type = ElementType::Text;
    element.InUse = true;
}

void QuestionnaireDialog::RenameElement()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Only the name changes, both in the list and as the field name. The label keeps its text.
    QListWidgetItem *item = liElements->item(row);
    const int slot = item->data(SlotRole).toInt();
    if (slot < 1 || slot > MaxQuestionnaireElements)
        return;
    const std::optional<QString> name = Prompts().InputBox(QStringLiteral("Podaj nową nazwę dla elementu"),
                                                           QStringLiteral("Nowy element"), m_slots[slot].Name);
    // A cancelled or empty name leaves the element as it is.
    if (!name || name->isEmpty())
        return;
    item->setText(*name);
    m_slots[slot].Name = *name;
}

void QuestionnaireDialog::DeleteElement()
{
    const int row = SelectedRow();
    if (row < 0) {
        ShowError(QStringLiteral("Brak elememntów do usunięcia"));
        return;
    }
    const int slot = liElements->item(row)->data(SlotRole).toInt();
    // Resetting the slot to a default element marks it unused, so FindEmptyElement can hand it out
    // again.
    if (slot >= 1 && slot <= MaxQuestionnaireElements)
        m_slots[slot] = QuestionnaireElement();
    // The fields show a freed slot now: nothing may be saved into it.
    m_currentElement = 0;
    {
        // Signals are blocked so that removing the item does not load another element into the
        // fields before the list settles.
        const QSignalBlocker blocker(liElements);
        delete liElements->takeItem(row);
        liElements->clearSelection();
    }
    // Afterwards the first remaining element is shown, or the fields are cleared when none is
    // left.
    if (liElements->count() > 0) {
        liElements->setCurrentRow(0);
        liElements_Click();
    } else {
        ClearFields();
    }
}

void QuestionnaireDialog::SwapEntries(int row, int other)
{
    // Only the two items' texts and slot numbers trade places. The slots themselves stay put, so
    // just the page order changes.
    const QSignalBlocker blocker(liElements);
    QListWidgetItem *a = liElements->item(row);
    QListWidgetItem *b = liElements->item(other);
    const QString text = a->text();
    const QVariant slot = a->data(SlotRole);
    a->setText(b->text());
    a->setData(SlotRole, b->data(SlotRole));
    b->setText(text);
    b->setData(SlotRole, slot);
}

void QuestionnaireDialog::ShowStep(int step)
{
    for (QGroupBox *frame : SStep)
        frame->hide();
    // `step` runs from 1 to 3, and frame step-1 is shown.
    SStep[step - 1]->show();
    m_currentStep = step;
}

void QuestionnaireDialog::Command2_Click()
{
    SaveChange();
    const int next = m_currentStep + 1;
    // Generating happens on the button captioned for creating, or when there is no fourth step.
    if (Command2->text() == CreateCaption || next > 3) {
        DoGenerate();
        return;
    }
    // Without the setup, step 2 is the last. For example, with the setup off, step 1 goes to step
    // 2 and the caption turns to create, so the next click generates. With the setup on, the
    // caption changes only on reaching step 3.
    if (!MakeSetup->isChecked() || next == 3)
        Command2->setText(CreateCaption);
    Command3->setEnabled(true);
    ShowStep(next);
}

void QuestionnaireDialog::Command3_Click()
{
    SaveChange();
    const int previous = m_currentStep - 1;
    // Going back to step 1 disables the previous button, and any step behind the last one gets the
    // next caption back.
    if (previous <= 1)
        Command3->setEnabled(false);
    Command2->setText(NextCaption);
    if (previous >= 1)
        ShowStep(previous);
}

QList<QuestionnaireElement> QuestionnaireDialog::ListedElements() const
{
    QList<QuestionnaireElement> elements;
    // Elements are collected in list order, which is the page's row order, whatever their slot
    // numbers.
    for (int row = 0; row < liElements->count(); ++row) {
        const int slot = liElements->item(row)->data(SlotRole).toInt();
        if (slot >= 1 && slot <= MaxQuestionnaireElements)
            elements.append(m_slots[slot]);
    }
    return elements;
}

QuestionnaireDelivery QuestionnaireDialog::Delivery() const
{
    QuestionnaireDelivery delivery;
    // The step-3 texts are read even when the setup is off. QuestionnairePage then leaves them
    // unused.
    delivery.MakeSetup = MakeSetup->isChecked();
    delivery.Recipient = Recipient->text();
    delivery.Redirect = Redirect->text();
    delivery.Subject = Subiect->text();
    return delivery;
}

void QuestionnaireDialog::DoGenerate()
{
    // The page is built before the new document window opens, then inserted into it. The dialog
    // closes as accepted after the meta tags are set.
    const QString page = QuestionnairePage(ListedElements(), Delivery());
    CreateNewDocumentWindow();
    InsertTag(QString(), page);
    SetNewDocumentMetaTags();
    accept();
}

void ShowQuestionnaireCreator(const QString &path)
{
    // The dialog is modal and lives on the stack, so exec returns once it is generated or
    // cancelled, and the dialog is destroyed with this call.
    QuestionnaireDialog dialog(path, QApplication::activeModalWidget());
    dialog.exec();
}

} // namespace orv
