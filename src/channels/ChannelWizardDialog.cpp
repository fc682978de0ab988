/*
 * Builds and runs the three-step channel wizard. BuildForm stacks three group boxes, ShowStep
 * keeps one of them visible, and the Next and Previous buttons move between them. On step 3 the
 * Next button becomes Save. Step 2 edits one item at a time: the list's current row picks an entry
 * of m_items, LoadSelected copies that entry's slot into the shared controls, and SaveSelected
 * writes them back into the slot named by m_currentSlot, so each change of shown item must save
 * before it loads. Saving stores the shown item, turns the boxes and items into document text held
 * in m_document and accepts the dialog; the menu command then opens that text.
 */
#include "channels/ChannelWizardDialog.h"

#include "core/DialogHelpers.h"
#include "core/Numbers.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>

namespace orv {

namespace {

const QString WizardDlgTitle = QStringLiteral("Kreator kanałów informacyjnych");
// Caption of Command2 on steps 1 and 2; Command3_Click puts it back when the user goes from step 3
// back to step 2.
const QString WizardDlgNextCaption = QStringLiteral("&Następny >>");
// Caption Command2 takes on step 3, where its click saves the document instead of moving on.
const QString WizardDlgSaveCaption = QStringLiteral("&Zapisz");

// Every single-line box of the form is made here, so each gets its object name the same way.
QLineEdit *WizardDlgLineEdit(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// Tab moves the focus instead of typing a tab, so the form can be walked with the keyboard. The
// height fits four text lines plus 12 pixels for the frame: with a line spacing of 16 pixels the
// box is 76 pixels high.
QPlainTextEdit *WizardDlgTextBox(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    return box;
}

// A box with its browse button beside it.
QWidget *WizardDlgBrowseRow(QWidget *parent, QLineEdit *&box, QToolButton *&button, const QString &boxName,
                            const QString &buttonName)
{
    // The box and button are handed back through the reference parameters, so BuildForm can keep
    // them in its fields while adding only the row to the form.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    // Zero margins keep the row's box level with the other boxes of the form.
    layout->setContentsMargins(0, 0, 0, 0);
    box = WizardDlgLineEdit(row, boxName);
    button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("..."));
    // Stretch 1 gives the spare width to the box, so the button keeps its own size.
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return row;
}

QCheckBox *WizardDlgCheckBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox *WizardDlgUnitList(QWidget *parent, const QString &name, const QStringList &units)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(units);
    // No unit starts selected, so currentText() stays empty until the user picks one; the document
    // then falls back to the first unit of the same list.
    list->setCurrentIndex(-1);
    return list;
}

// A multi-line box's text with its line breaks as the document writes them, CR LF.
QString WizardDlgTextWithCrLf(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    // toPlainText separates lines with '\n' alone, so "a\nb" (3 characters) becomes "a\r\nb" (4
    // characters).
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

ChannelWizardDialog::ChannelWizardDialog(QWidget *parent)
    : QDialog(parent)
{
    // The form must exist before Form_Load sets its starting values, because Form_Load touches the
    // controls BuildForm creates.
    BuildForm();
    Form_Load();
}

ChannelWizardDialog::~ChannelWizardDialog() = default;

void ChannelWizardDialog::BuildForm()
{
    QVBoxLayout *layout = BeginDialog(this, QStringLiteral("KreatorKanalow"), WizardDlgTitle);

    // All three steps are built now and stacked in one layout; ShowStep hides all but one, so the
    // dialog never rebuilds controls between steps.
    Step1 = new QGroupBox(QStringLiteral("Krok 1/3 - Parametry kanału informacyjnego"), this);
    Step1->setObjectName(QStringLiteral("Step1"));
    auto *form1 = new QFormLayout(Step1);
    Title = WizardDlgLineEdit(Step1, QStringLiteral("Title"));
    form1->addRow(QStringLiteral("Tytuł kanału"), Title);
    Abstract = WizardDlgTextBox(Step1, QStringLiteral("Abstract"));
    form1->addRow(QStringLiteral("Krótki opis zawartości"), Abstract);
    form1->addRow(QStringLiteral("Strona wprowadzająca"),
                  WizardDlgBrowseRow(Step1, IntroductionPage, Toolbar1, QStringLiteral("IntroductionPage"),
                                     QStringLiteral("Toolbar1")));
    form1->addRow(QStringLiteral("Logo kanału"),
                  WizardDlgBrowseRow(Step1, LogoImage, Toolbar2, QStringLiteral("LogoImage"), QStringLiteral("Toolbar2")));
    form1->addRow(QStringLiteral("Ikona kanału"),
                  WizardDlgBrowseRow(Step1, IconImage, Toolbar3, QStringLiteral("IconImage"), QStringLiteral("Toolbar3")));
    Base = WizardDlgLineEdit(Step1, QStringLiteral("Base"));
    Base->setToolTip(QStringLiteral("Katalog zawierający pliki kanału"));
    form1->addRow(QStringLiteral("Katalog bazowy"), Base);
    layout->addWidget(Step1, 1);

    Step2 = new QGroupBox(QStringLiteral("Krok 2/3 - Definicja elementów"), this);
    Step2->setObjectName(QStringLiteral("Step2"));
    auto *columns = new QHBoxLayout(Step2);
    auto *listColumn = new QVBoxLayout();
    listColumn->addWidget(new QLabel(QStringLiteral("Elementy kanału"), Step2));
    // Rows of this list follow the order of m_items.Entries(): row n is entry n, which
    // LoadSelected and Command5_Click rely on.
    Elementy = new QListWidget(Step2);
    Elementy->setObjectName(QStringLiteral("Elementy"));
    listColumn->addWidget(Elementy, 1);
    auto *listButtons = new QHBoxLayout();
    Command4 = NewPlainButton(Step2, QStringLiteral("Command4"), QStringLiteral("&Dodaj"));
    Command5 = NewPlainButton(Step2, QStringLiteral("Command5"), QStringLiteral("&Usuń"));
    listButtons->addWidget(Command4);
    listButtons->addWidget(Command5);
    listColumn->addLayout(listButtons);
    columns->addLayout(listColumn, 1);
    auto *form2 = new QFormLayout();
    ItemAbstract = WizardDlgTextBox(Step2, QStringLiteral("ItemAbstract"));
    form2->addRow(QStringLiteral("Krótki opis"), ItemAbstract);
    PageCache = new QComboBox(Step2);
    PageCache->setObjectName(QStringLiteral("PageCache"));
    // The index order matters: SaveSelected stores the index as the slot's PageCache, and the
    // document writes 0 as PRECACHE="YES", 1 as "NO" and 2, "Domyślnie", as no attribute.
    PageCache->addItems({QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Domyślnie")});
    form2->addRow(QStringLiteral("Użyj pamięci podręcznej"), PageCache);
    auto *options = new QHBoxLayout();
    // Both radio buttons have Step2 as parent, so Qt's auto-exclusivity keeps only one of them
    // checked.
    Usage = new QRadioButton(QStringLiteral("Użyj"), Step2);
    Usage->setObjectName(QStringLiteral("Usage"));
    Hidden = new QRadioButton(QStringLiteral("Ukryj"), Step2);
    Hidden->setObjectName(QStringLiteral("Hidden"));
    options->addWidget(Usage);
    options->addWidget(Hidden);
    form2->addRow(options);
    UsageChannel = WizardDlgCheckBox(Step2, QStringLiteral("UsageChannel"), QStringLiteral("Kanał"));
    UsageEmailNotify = WizardDlgCheckBox(Step2, QStringLiteral("UsageEmailNotify"), QStringLiteral("Powiadomienie e-mail"));
    UsageScreenSaver = WizardDlgCheckBox(Step2, QStringLiteral("UsageScreenSaver"), QStringLiteral("Wygaszacz ekranu"));
    UsageDeskTop = WizardDlgCheckBox(Step2, QStringLiteral("UsageDeskTop"), QStringLiteral("Składnik pulpitu"));
    for (QCheckBox *box : {UsageChannel, UsageEmailNotify, UsageScreenSaver, UsageDeskTop})
        form2->addRow(box);
    UsageWidth = WizardDlgLineEdit(Step2, QStringLiteral("UsageWidth"));
    form2->addRow(QStringLiteral("Szerokość"), UsageWidth);
    UsageHeight = WizardDlgLineEdit(Step2, QStringLiteral("UsageHeight"));
    form2->addRow(QStringLiteral("Wysokość"), UsageHeight);
    columns->addLayout(form2, 1);
    layout->addWidget(Step2, 1);

    Step3 = new QGroupBox(QStringLiteral("Krok 3/3 - Uaktualnianie kanału"), this);
    Step3->setObjectName(QStringLiteral("Step3"));
    auto *form3 = new QFormLayout(Step3);
    StartFrom = WizardDlgLineEdit(Step3, QStringLiteral("StartFrom"));
    form3->addRow(QStringLiteral("Rozpocznij od"), StartFrom);
    UntilEndOf = WizardDlgLineEdit(Step3, QStringLiteral("UntilEndOf"));
    form3->addRow(QStringLiteral("Zakończ"), UntilEndOf);
    auto *every = new QHBoxLayout();
    CheckEvery = WizardDlgLineEdit(Step3, QStringLiteral("CheckEvery"));
    // The unit lists come from cdf, so the unit the document uses when none is chosen is the first
    // entry of this same list.
    CheckEverySet = WizardDlgUnitList(Step3, QStringLiteral("CheckEverySet"), cdf::CheckEveryUnits());
    every->addWidget(CheckEvery, 1);
    every->addWidget(CheckEverySet);
    form3->addRow(QStringLiteral("Sprawdzaj co"), every);
    auto *delay = new QHBoxLayout();
    DelayMin = WizardDlgLineEdit(Step3, QStringLiteral("DelayMin"));
    DelayMax = WizardDlgLineEdit(Step3, QStringLiteral("DelayMax"));
    auto *andLabel = new QLabel(QStringLiteral("i"), Step3);
    andLabel->setObjectName(QStringLiteral("Label1"));
    DelaySet = WizardDlgUnitList(Step3, QStringLiteral("DelaySet"), cdf::DelayUnits());
    delay->addWidget(DelayMin, 1);
    delay->addWidget(andLabel);
    delay->addWidget(DelayMax, 1);
    delay->addWidget(DelaySet);
    form3->addRow(QStringLiteral("Opóźnienie "), delay);
    auto *info = new QLabel(QStringLiteral("Uaktualnienie następuje codziennie o północy, zgodnie ze strefą czasową "
                                           "użytkownika. Aby zmniejszyć obciązenie sieci w tym momencie, możesz "
                                           "opóźnić to sprawdzanie wpisując odpowiadające Ci parametry opóźnienia."),
                            Step3);
    info->setObjectName(QStringLiteral("SSPanel16"));
    info->setWordWrap(true);
    info->setFrameShape(QFrame::Panel);
    info->setFrameShadow(QFrame::Sunken);
    // The note sits inside the step-3 form, so it shows and hides together with that step.
    form3->addRow(info);
    layout->addWidget(Step3, 1);

    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    // Command3 starts disabled through Form_Load, because step 1 has nothing before it.
    Command3 = NewPlainButton(this, QStringLiteral("Command3"), QStringLiteral("<< &Poprzedni"));
    Command2 = NewPlainButton(this, QStringLiteral("Command2"), WizardDlgNextCaption);
    Command1 = NewPlainButton(this, QStringLiteral("Command1"), QStringLiteral("&Anuluj"));
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &ChannelWizardDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ChannelWizardDialog::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ChannelWizardDialog::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ChannelWizardDialog::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ChannelWizardDialog::Command5_Click);
    // A click or a key that moves the selection shows the newly selected entry.
    connect(Elementy, &QListWidget::currentRowChanged, this, &ChannelWizardDialog::Elementy_Select);
    // Either radio button re-applies UsageRule. Clicking "Ukryj" unchecks Usage, so hidden is true
    // and the usage checkboxes and size boxes are disabled.
    connect(Usage, &QRadioButton::clicked, this, [this] { UsageRule(!Usage->isChecked()); });
    connect(Hidden, &QRadioButton::clicked, this, [this] { UsageRule(!Usage->isChecked()); });
    connect(Toolbar1, &QToolButton::clicked, this, &ChannelWizardDialog::Toolbar1_ButtonClick);
    connect(Toolbar2, &QToolButton::clicked, this, &ChannelWizardDialog::Toolbar2_ButtonClick);
    connect(Toolbar3, &QToolButton::clicked, this, &ChannelWizardDialog::Toolbar3_ButtonClick);
    // Emptying the start or end box puts its placeholder text back at once, so the box is never
    // left empty.
    connect(StartFrom, &QLineEdit::textChanged, this, &ChannelWizardDialog::StartFrom_Change);
    connect(UntilEndOf, &QLineEdit::textChanged, this, &ChannelWizardDialog::UntilEndOf_Change);
    // Each edit of the item description is cut back to cdf::ItemAbstractLength.
    connect(ItemAbstract, &QPlainTextEdit::textChanged, this, &ChannelWizardDialog::KeepItemAbstractShort);
    // These boxes select all their text when they get focus, through eventFilter.
    for (QWidget *box : std::initializer_list<QWidget *>{Title, Abstract, IntroductionPage, LogoImage, IconImage,
                                                         StartFrom, UntilEndOf})
        box->installEventFilter(this);
}

bool ChannelWizardDialog::eventFilter(QObject *watched, QEvent *event)
{
    // When focus enters a watched box, all its text is selected. The event is not consumed here,
    // so the box still takes focus normally.
    if (event->type() == QEvent::FocusIn) {
        if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
            text->selectAll();
        else
            SelectAllText(qobject_cast<QWidget *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void ChannelWizardDialog::Form_Load()
{
    // Step 1 is shown first and Previous is disabled, since no step comes before it.
    ShowStep(1);
    Command3->setEnabled(false);
    InitDefs();
    // Index 2 is "Domyślnie", which writes no PRECACHE attribute.
    PageCache->setCurrentIndex(2);
    Usage->setChecked(true);
    // Setting the placeholder texts fires StartFrom_Change and UntilEndOf_Change, but the texts
    // are not empty, so those handlers change nothing. The document leaves out the start and end
    // dates while the boxes hold these texts.
    StartFrom->setText(cdf::NoStartDateText());
    UntilEndOf->setText(cdf::NoEndDateText());
}

void ChannelWizardDialog::ShowStep(int step)
{
    // Steps 1 to 3 each leave exactly one box visible; any other number hides all three.
    Step1->setVisible(step == 1);
    Step2->setVisible(step == 2);
    Step3->setVisible(step == 3);
}

void ChannelWizardDialog::InitDefs()
{
    m_items.InitDefs();
}

void ChannelWizardDialog::RemoveItem(int slot)
{
    m_items.RemoveItem(slot);
}

void ChannelWizardDialog::LoadSelected()
{
    const int row = Elementy->currentRow();
    // With no current row (-1, for example after a removal) or a row past the entries, the method
    // returns early: the controls and m_currentSlot keep what they held.
    if (row < 0 || row >= m_items.Entries().size())
        return;
    // Each entry names the slot that holds its options. That slot becomes the one SaveSelected
    // writes to next.
    m_currentSlot = m_items.Entries().at(row).Slot;
    const cdf::ChannelItemSlot &slot = m_items.Slot(m_currentSlot);
    ItemAbstract->setPlainText(TrimFixed(slot.Abstract));
    PageCache->setCurrentIndex(slot.PageCache);
    Usage->setChecked(slot.Usage);
    Hidden->setChecked(slot.Hidden);
    UsageChannel->setChecked(slot.UsageChannel);
    UsageEmailNotify->setChecked(slot.UsageEmailNotify);
    UsageScreenSaver->setChecked(slot.UsageScreenSaver);
    UsageDeskTop->setChecked(slot.UsageDeskTop);
    UsageHeight->setText(NumToStr(slot.UsageHeight));
    UsageWidth->setText(NumToStr(slot.UsageWidth));
    // The usage controls are enabled or disabled to match the loaded Hidden flag, since setChecked
    // does not emit the clicked signal that drives UsageRule.
    UsageRule(slot.Hidden);
}

void ChannelWizardDialog::SaveSelected()
{
    // A fresh slot value is filled from every step-2 control and then replaces whatever
    // m_currentSlot held.
    cdf::ChannelItemSlot shown;
    shown.Abstract = WizardDlgTextWithCrLf(ItemAbstract);
    shown.PageCache = PageCache->currentIndex();
    shown.Usage = Usage->isChecked();
    shown.Hidden = Hidden->isChecked();
    shown.UsageChannel = UsageChannel->isChecked();
    shown.UsageEmailNotify = UsageEmailNotify->isChecked();
    shown.UsageScreenSaver = UsageScreenSaver->isChecked();
    shown.UsageDeskTop = UsageDeskTop->isChecked();
    shown.UsageHeight = cdf::UsageSizeFromText(UsageHeight->text());
    shown.UsageWidth = cdf::UsageSizeFromText(UsageWidth->text());
    m_items.SaveSlot(m_currentSlot, shown);
}

cdf::ChannelWizardValues ChannelWizardDialog::Values() const
{
    // The unit boxes give currentText, which is empty when no unit was picked.
    cdf::ChannelWizardValues values;
    values.Title = Title->text();
    values.Abstract = WizardDlgTextWithCrLf(Abstract);
    values.IntroductionPage = IntroductionPage->text();
    values.LogoImage = LogoImage->text();
    values.IconImage = IconImage->text();
    values.Base = Base->text();
    values.StartFrom = StartFrom->text();
    values.UntilEndOf = UntilEndOf->text();
    values.CheckEvery = CheckEvery->text();
    values.CheckEverySet = CheckEverySet->currentText();
    values.DelayMin = DelayMin->text();
    values.DelayMax = DelayMax->text();
    values.DelaySet = DelaySet->currentText();
    return values;
}

void ChannelWizardDialog::SaveCDF()
{
    // The shown item's latest edits are stored first; without this they would be missing from the
    // document.
    SaveSelected();
    m_document = cdf::ChannelWizardDocumentText(Values(), m_items);
    accept();
}

void ChannelWizardDialog::Command1_Click()
{
    reject();
}

void ChannelWizardDialog::Command2_Click()
{
    // isVisibleTo(this) tells which step ShowStep left visible, whether or not the dialog itself
    // is on screen yet.
    if (Step1->isVisibleTo(this)) {
        Command3->setEnabled(true);
        ShowStep(2);
    } else if (Step2->isVisibleTo(this)) {
        ShowStep(3);
        Command2->setText(WizardDlgSaveCaption);
    } else {
        SaveCDF();
    }
}

void ChannelWizardDialog::Command3_Click()
{
    // On step 1 neither branch matches, so the click does nothing; the button is disabled there
    // anyway.
    if (Step2->isVisibleTo(this)) {
        Command3->setEnabled(false);
        ShowStep(1);
    } else if (Step3->isVisibleTo(this)) {
        ShowStep(2);
        Command2->setText(WizardDlgNextCaption);
    }
}

void ChannelWizardDialog::Command4_Click()
{
    // A value below zero means no free slot is left: the user is told, and no page is asked for.
    if (FindEmpty() < 0) {
        ShowError(QStringLiteral("Limit elementów kanału został wykorzystany"));
        return;
    }
    const QString path = AskForHtmlLink();
    // An empty answer adds nothing.
    if (path.isEmpty())
        return;
    // A relative page is read from the folder it was made relative to: the folder of the
    // document it was chosen for, or the program's current folder for an untitled one.
    const QString folder = RelativeBaseFolder(CurEditor ? CurEditor->Caption() : QString());
    // The item shown until now keeps its edits; only then is the free slot taken, so that the
    // controls, which may still show a removed item, never reach the new one.
    SaveSelected();
    const int row = m_items.AddEntry(path, folder);
    // A negative row means no entry was added, so neither the list nor the controls change.
    if (row < 0)
        return;
    {
        // Blocking stops currentRowChanged from running Elementy_Select here, because the lines
        // below load the new entry themselves.
        const QSignalBlocker blocker(Elementy);
        Elementy->addItem(path);
        Elementy->setCurrentRow(row);
    }
    PageCache->setCurrentIndex(2);
    // Shows the new entry's slot and makes it m_currentSlot, so the next save goes into the new
    // item.
    LoadSelected();
}

void ChannelWizardDialog::Command5_Click()
{
    const int row = Elementy->currentRow();
    // Nothing selected means nothing to remove.
    if (row < 0)
        return;
    const QString question = QStringLiteral("Na pewno chcesz usunąć element ") + Elementy->item(row)->text()
        + QStringLiteral(" ?");
    // Only an explicit Yes removes the item.
    if (Prompts().MessageBox(question, MsgBox::YesNo | MsgBox::Critical, WizardDlgTitle) != MsgBox::Yes)
        return;
    // The entry goes first and then its list row, so rows stay lined up with entries.
    m_items.RemoveEntry(row);
    {
        // Blocking keeps the removal and the cleared selection from running Elementy_Select, which
        // would save the controls into the removed entry's slot.
        const QSignalBlocker blocker(Elementy);
        // takeItem only detaches the item from the list; delete frees it.
        delete Elementy->takeItem(row);
        Elementy->setCurrentRow(-1);
        Elementy->clearSelection();
    }
    // With no row current, LoadSelected returns at once, leaving the controls and m_currentSlot as
    // they were.
    LoadSelected();
}

void ChannelWizardDialog::Elementy_Select()
{
    // m_currentSlot still names the item shown until now, so its edits are saved before the newly
    // current row's slot is loaded.
    SaveSelected();
    LoadSelected();
}

void ChannelWizardDialog::UsageRule(bool hidden)
{
    // hidden true disables the four usage checkboxes and both size boxes; false enables them
    // again. The checked states are kept either way.
    for (QWidget *control : std::initializer_list<QWidget *>{UsageChannel, UsageEmailNotify, UsageScreenSaver,
                                                             UsageDeskTop, UsageWidth, UsageHeight})
        control->setEnabled(!hidden);
}

void ChannelWizardDialog::Toolbar1_ButtonClick()
{
    // Whatever AskForHtmlLink returns replaces the box's text, an empty answer included.
    IntroductionPage->setText(AskForHtmlLink());
}

void ChannelWizardDialog::Toolbar2_ButtonClick()
{
    LogoImage->setText(AskForGraphicFile2(QString()));
}

void ChannelWizardDialog::Toolbar3_ButtonClick()
{
    IconImage->setText(AskForGraphicFile2(QString()));
}

void ChannelWizardDialog::StartFrom_Change()
{
    // setText fires textChanged again, but the text is no longer empty then, so the handler runs
    // only one more pass.
    if (StartFrom->text().isEmpty())
        StartFrom->setText(cdf::NoStartDateText());
}

void ChannelWizardDialog::UntilEndOf_Change()
{
    if (UntilEndOf->text().isEmpty())
        UntilEndOf->setText(cdf::NoEndDateText());
}

void ChannelWizardDialog::KeepItemAbstractShort()
{
    // Counted as the slot keeps it: a line break is two characters there.
    const QString text = ItemAbstract->toPlainText();
    // Text within the limit is left as it is.
    if (WizardDlgTextWithCrLf(ItemAbstract).size() <= cdf::ItemAbstractLength)
        return;
    QString kept;
    int length = 0;
    // Keeps the longest start of the text that fits, with a line break counting two. With a limit
    // of 5, "ab\ncd" (6 with CR LF) keeps "ab\nc": a=1, b=2, break=4, c=5, and d would make 6.
    for (QChar c : text) {
        const int width = c == QLatin1Char('\n') ? 2 : 1;
        if (length + width > cdf::ItemAbstractLength)
            break;
        kept += c;
        length += width;
    }
    // Blocked so setPlainText does not run this handler again.
    const QSignalBlocker blocker(ItemAbstract);
    ItemAbstract->setPlainText(kept);
    // setPlainText leaves the cursor at the start; moving it to the end lets typing go on after
    // the kept text.
    ItemAbstract->moveCursor(QTextCursor::End);
}

void mn_channelwizard_Click()
{
    QString document;
    {
        // The wizard lives in this inner scope, so it is destroyed before the document window
        // opens; only its text is kept.
        ChannelWizardDialog wizard(PromptParent());
        if (wizard.exec() == QDialog::Accepted)
            document = wizard.Document();
    }
    // An empty document, as after "&Anuluj" or Esc, opens nothing.
    if (!document.isEmpty())
        OpenChannelDocumentWindow(document);
    // Runs whether or not a document was made.
    ReturnToEditor();
}

} // namespace orv
