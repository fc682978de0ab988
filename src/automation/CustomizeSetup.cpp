/*
 * Builds the "Dostosuj" key binding dialog and keeps its boxes in step with the stored bindings.
 * Choosing a kind in AssignType_ fills AssignName through LoadItems. Choosing an item looks up its
 * record with FindShortcutByName and sets the modifier boxes and Klawisz from it. A change the
 * user makes to those boxes goes through SaveCurrent to SaveShortcut, which stores it with
 * WriteRecord and hands back the record to keep. CurrentRecord and KeysReady are the state these
 * steps share: each new kind or item clears both before anything is loaded, and KeysReady turns
 * true only once an item's binding is on screen.
 */
#include "automation/CustomizeSetup.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

void CustomizeSetupMessage(const QString &text)
{
    // Every notice of this dialog is a plain box with only an OK button, titled with the program's
    // name.
    Prompts().MessageBox(text, MsgBox::OkOnly, QStringLiteral("Orvanta"));
}

QCheckBox *CustomizeSetupBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

CustomizeSetup::CustomizeSetup(QWidget *parent)
    : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("CustomizeSetup"), QStringLiteral("Dostosuj"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *page = new QWidget(SSTab1);
    auto *pageColumn = new QVBoxLayout(page);

    SSFrame1 = new QGroupBox(QStringLiteral("Klawisz"), page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto *keyRow = new QHBoxLayout(SSFrame1);
    Klawisz = new QComboBox(SSFrame1);
    Klawisz->setObjectName(QStringLiteral("Klawisz"));
    Klawisz->setEditable(false);
    // The key list holds only these entries for now; Form_Load adds the entry for no key once the
    // whole dialog has been built.
    Klawisz->addItems(ShortcutKeyEntries());
    Shift_ = CustomizeSetupBox(SSFrame1, QStringLiteral("Shift_"), QStringLiteral("SHIFT"));
    Ctrl_ = CustomizeSetupBox(SSFrame1, QStringLiteral("Ctrl_"), QStringLiteral("CTRL"));
    Alt_ = CustomizeSetupBox(SSFrame1, QStringLiteral("Alt_"), QStringLiteral("ALT"));
    keyRow->addWidget(Klawisz, 1);
    keyRow->addWidget(Shift_);
    keyRow->addWidget(Ctrl_);
    keyRow->addWidget(Alt_);
    pageColumn->addWidget(SSFrame1);

    SSFrame2 = new QGroupBox(QStringLiteral("Akcja"), page);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto *actionGrid = new QGridLayout(SSFrame2);
    Label1 = new QLabel(QStringLiteral("Dotyczy"), SSFrame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    AssignType_ = new QComboBox(SSFrame2);
    AssignType_->setObjectName(QStringLiteral("AssignType_"));
    // ShortcutKindOfText maps the chosen text back to its kind in AssignType__Click and in
    // SaveCurrent, so these entries must stay the texts of the three kind constants.
    AssignType_->addItems({QString::fromUtf16(ShortcutKindToolbars), QString::fromUtf16(ShortcutKindMacros),
                           QString::fromUtf16(ShortcutKindTools)});
    Label1->setBuddy(AssignType_);
    Label2 = new QLabel(QStringLiteral("Pozycja"), SSFrame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    AssignName = new QListWidget(SSFrame2);
    AssignName->setObjectName(QStringLiteral("AssignName"));
    // Wide enough for a toolbar's name and most of its buttons' descriptions.
    AssignName->setMinimumSize(AssignName->fontMetrics().averageCharWidth() * 52,
                               AssignName->fontMetrics().lineSpacing() * 14);
    Label2->setBuddy(AssignName);
    actionGrid->addWidget(Label1, 0, 0);
    actionGrid->addWidget(AssignType_, 0, 1);
    actionGrid->addWidget(Label2, 1, 0, Qt::AlignTop);
    actionGrid->addWidget(AssignName, 1, 1);
    pageColumn->addWidget(SSFrame2, 1);

    SSTab1->addTab(page, QStringLiteral("Klawisze skrótu"));
    ShowEveryTab(SSTab1);
    column->addWidget(SSTab1, 1);

    auto *buttons = new QHBoxLayout;
    Command1 = NewHelpButton(this, QStringLiteral("Command1"), HelpContext);
    Command2 = new QPushButton(QStringLiteral("&Ok"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    // Ok is the default button, so Enter closes the dialog wherever the focus is.
    Command2->setDefault(true);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    column->addLayout(buttons);

    // Only what the user does stores a change: the dialog's own setting of the boxes and of the
    // key list does not reach these signals.
    connect(Klawisz, &QComboBox::activated, this, [this] { SaveCurrent(); });
    for (QCheckBox *box : {Shift_, Ctrl_, Alt_})
        connect(box, &QCheckBox::clicked, this, [this] { SaveCurrent(); });
    connect(AssignType_, &QComboBox::activated, this, [this] { AssignType__Click(); });
    // currentRowChanged also fires when LoadItems selects the first row outside its blocker, and
    // that is how the first item's binding gets shown.
    connect(AssignName, &QListWidget::currentRowChanged, this, [this] { AssignName_Click(); });
    // A click on the item already chosen shows its binding again, after a refused change too.
    connect(AssignName, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item == AssignName->currentItem())
            AssignName_Click();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(Klawisz, Shift_);
    setTabOrder(Shift_, Ctrl_);
    setTabOrder(Ctrl_, Alt_);
    setTabOrder(Alt_, AssignType_);
    setTabOrder(AssignType_, AssignName);
    setTabOrder(AssignName, Command2);
    setTabOrder(Command2, Command1);
    // Called last, because it works on widgets that must already exist.
    Form_Load();
}

void CustomizeSetup::Form_Load()
{
    CenterForm(this);
    Klawisz->addItem(NoKeyEntry());
    // With index -1 no key is shown until an item with a binding is chosen.
    Klawisz->setCurrentIndex(-1);
    AssignType_->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the items of the first kind are loaded by this
    // direct call.
    AssignType__Click();
    AssignType_->setFocus();
}

void CustomizeSetup::AssignType__Click()
{
    // Whatever was chosen before belongs to the other kind: no change of the boxes is stored
    // until an item of this kind is chosen.
    KeysReady = false;
    CurrentRecord = ShortcutRecord {};
    switch (ShortcutKindOfText(AssignType_->currentText())) {
    case ShortcutKind::Macro:
        LoadMakroDef();
        break;
    case ShortcutKind::ToolbarButton:
        LoadToolBars();
        break;
    case ShortcutKind::ExternalTool:
        LoadToolsDef();
        break;
    // The free kind loads no items.
    case ShortcutKind::Free:
        break;
    }
}

void CustomizeSetup::LoadItems(const QStringList &items, bool selectFirst)
{
    {
        // The blocker keeps the clearing and refilling of the list from reaching AssignName_Click
        // through currentRowChanged.
        const QSignalBlocker quiet(AssignName);
        AssignName->clear();
        AssignName->addItems(items);
        AssignName->setCurrentRow(-1);
    }
    KeysReady = false;
    CurrentRecord = ShortcutRecord {};
    // This selection is outside the blocker, so it emits currentRowChanged and the first item's
    // binding is shown. Toolbars pass false and start with no item chosen.
    if (selectFirst && AssignName->count() > 0)
        AssignName->setCurrentRow(0);
}

void CustomizeSetup::LoadMakroDef()
{
    LoadItems(ShortcutMacroItems(), true);
}

void CustomizeSetup::LoadToolsDef()
{
    LoadItems(ShortcutToolItems(), true);
}

void CustomizeSetup::LoadToolBars()
{
    // The busy status stays up while the toolbar items are gathered, and ready is shown once the
    // list is filled.
    ShowBusyStatus(QStringLiteral("Ładuje paski narzędzi"));
    LoadItems(ShortcutToolbarItems(), false);
    ShowReadyStatus();
}

void CustomizeSetup::AssignName_Click()
{
    KeysReady = false;
    CurrentRecord = ShortcutRecord {};
    QListWidgetItem *item = AssignName->currentItem();
    // With no item chosen, KeysReady stays false, so SaveCurrent stores nothing.
    if (!item)
        return;
    // A lookup that fails is reported and the item is then treated as having no binding.
    try {
        CurrentRecord = FindShortcutByName(item->text());
    } catch (const OrvError &error) {
        ShowError(error.message());
        CurrentRecord = ShortcutRecord {};
    }
    // setChecked does not emit clicked and setCurrentIndex does not emit activated, so setting the
    // boxes here stores nothing.
    if (!CurrentRecord.IsTaken()) {
        Shift_->setChecked(false);
        Ctrl_->setChecked(false);
        Alt_->setChecked(false);
        Klawisz->setCurrentIndex(-1);
    } else {
        // The bits are those of ModifierBits: 1 is Shift, 2 is Ctrl, 4 is Alt. For example, 6
        // checks Ctrl and Alt.
        Shift_->setChecked(CurrentRecord.Shift & 1);
        Alt_->setChecked(CurrentRecord.Shift & 4);
        Ctrl_->setChecked(CurrentRecord.Shift & 2);
        SelectKey(CurrentRecord.KeyCode);
    }
    // From here on, a change the user makes is stored for this item.
    KeysReady = true;
}

void CustomizeSetup::SelectKey(int keyCode)
{
    const std::optional<QString> entry = KeyEntryForCode(keyCode);
    // A code with no entry, or an entry missing from the list, leaves no key shown.
    Klawisz->setCurrentIndex(entry ? Klawisz->findText(*entry, Qt::MatchExactly) : -1);
}

int CustomizeSetup::ModifierBits() const
{
    // For example, Shift and Alt checked give 1 + 4 = 5.
    return (Shift_->isChecked() ? 1 : 0) + (Ctrl_->isChecked() ? 2 : 0) + (Alt_->isChecked() ? 4 : 0);
}

void CustomizeSetup::SaveCurrent()
{
    QListWidgetItem *item = AssignName->currentItem();
    if (!KeysReady || !item)
        return;
    const QString name = item->text();
    // The returned record replaces CurrentRecord whatever the outcome, so the next change is
    // checked against what SaveShortcut last saw.
    const ShortcutSaveResult result = SaveShortcut(CurrentRecord, name, ShortcutKindOfText(AssignType_->currentText()),
                                                   ModifierBits(), Klawisz->currentText(), WriteRecord);
    CurrentRecord = result.current;
    switch (result.outcome) {
    case ShortcutSave::Refused:
        // A refused combination names the item that already holds it.
        CustomizeSetupMessage(QStringLiteral("Kombinacja jest już przypisana do ") + Quote + result.holder + Quote);
        break;
    case ShortcutSave::Removed:
        CustomizeSetupMessage(QStringLiteral("Klawisz skrótu do ") + Quote + name + Quote + QStringLiteral(" usunięty !"));
        break;
    case ShortcutSave::NameNotAllowed:
        ShowError(QStringLiteral("Nazwa zawiera niedozwolone znaki."));
        break;
    case ShortcutSave::WriteFailed:
        ShowError(result.message);
        break;
    // These outcomes need no message.
    case ShortcutSave::AlreadyItems:
    case ShortcutSave::NothingBound:
    case ShortcutSave::Stored:
        break;
    }
}

void CustomizeSetup::done(int result)
{
    // accept and reject both end in done, so every way of closing the dialog goes back to the
    // editor after the base class has closed it.
    QDialog::done(result);
    ReturnToEditor();
}

void ShowCustomizeSetup(QWidget *parent)
{
    // Without a parent, the dialog is put over PromptParent. It is destroyed when exec returns.
    CustomizeSetup dialog(parent ? parent : PromptParent());
    dialog.exec();
}

} // namespace orv
