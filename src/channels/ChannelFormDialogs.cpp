/*
 * Builds the channel element forms on one base dialog. `ChannelElementForm`'s constructor lays out
 * a column with a framed grid. Each derived constructor creates its controls with the `New*`
 * helpers, places them with `AddRow` or `AddHint`, and calls `AddButtons` last. OK runs
 * `Command2_Click`, which asks the derived form's `Texts` for the element as the controls stand
 * and inserts it through `InsertTagAsOneStep`. The form then either closes, or, when built with
 * `AfterOk::StayOpen`, comes back to the front for the next insertion. `Texts` only forwards
 * control values to the `Channel*Texts` builders, so what gets written is decided there.
 */
#include "channels/ChannelFormDialogs.h"

#include "editor/InsertTag.h"
#include "editor/SearchDialogParts.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"
#include "tags/TagDialogParts.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Serves as both the browse button's tooltip and the open dialog's title.
const QString FormDistributionFileTitle = QStringLiteral("Jednostka dystrybucyjna");
// Shared by the Style lists of the code-base and software-distribution forms.
const QStringList FormInstallStyles = {QStringLiteral("ActiveSetup"), QStringLiteral("MSICD")};
// The AutoInstall and PreCache choices of the software-distribution form.
const QStringList FormYesNo = {QStringLiteral("YES"), QStringLiteral("NO")};

} // namespace

// --- ChannelElementForm ------------------------------------------------------------------------

ChannelElementForm::ChannelElementForm(QWidget *parent, const QString &name, const QString &caption, AfterOk afterOk)
    : QDialog(parent), m_afterOk(afterOk)
{
    // The frame goes into this column before `AddButtons` adds its row, which places the buttons
    // below the fields.
    m_column = BeginDialog(this, name, caption);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    m_column->addWidget(frame);
    // The grid is built on the frame, so `Frame()` recovers the frame from the grid and no
    // separate member is needed.
    m_grid = new QGridLayout(frame);
}

QWidget *ChannelElementForm::Frame() const
{
    return m_grid->parentWidget();
}

void ChannelElementForm::AddRow(const QString &label, QWidget *field, QWidget *after)
{
    // Each row goes after the grid's current rows, so rows and hints appear in the order the
    // constructor adds them.
    const int row = m_grid->rowCount();
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, Frame());
        // The buddy lets a mnemonic in the label, if it has one, move the focus to the field.
        caption->setBuddy(field);
        m_grid->addWidget(caption, row, 0);
    }
    m_grid->addWidget(field, row, 1);
    // The third column is filled only when a companion control is given; other rows leave it
    // empty.
    if (after)
        m_grid->addWidget(after, row, 2);
}

void ChannelElementForm::AddHint(const QString &text)
{
    auto *hint = new QLabel(text, Frame());
    hint->setObjectName(QStringLiteral("Hint"));
    hint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    hint->setWordWrap(true);
    // The hint spans all three columns: label, field and companion.
    m_grid->addWidget(hint, m_grid->rowCount(), 0, 1, 3);
}

QComboBox *ChannelElementForm::NewChoice(const QString &name, const QStringList &items, const QString &shown)
{
    QComboBox *combo = NewSearchTextBox(Frame(), name);
    combo->addItems(items);
    // A `shown` value not in `items` gives index -1, which leaves the combo with no current item.
    combo->setCurrentIndex(static_cast<int>(items.indexOf(shown)));
    return combo;
}

QLineEdit *ChannelElementForm::NewField(const QString &name, const QString &text)
{
    auto *field = new QLineEdit(text, Frame());
    field->setObjectName(name);
    return field;
}

QLineEdit *ChannelElementForm::NewSelecting(const QString &name, const QString &text)
{
    QLineEdit *field = NewSelectingField(Frame(), name);
    // The starting text is set after creation, so `NewSelectingField` builds an empty field.
    field->setText(text);
    return field;
}

QToolButton *ChannelElementForm::NewBrowseButton()
{
    auto *button = new QToolButton(Frame());
    button->setObjectName(QStringLiteral("Toolbar1"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(FormDistributionFileTitle);
    // Without focus the button stays out of the Tab order, and clicking it does not take the focus
    // from the field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ChannelElementForm::BrowseInto(QLineEdit *field, const QString &filter)
{
    FileRequest request;
    request.title = FormDistributionFileTitle;
    request.filter = filter;
    const QString chosen = Prompts().OpenFileName(request);
    // An empty result is taken as a cancelled dialog, and the field keeps its text.
    if (chosen.isEmpty())
        return;
    field->setText(DocumentRelativePath(chosen));
    // The file dialog leaves the form behind, so it is brought back to the front.
    raise();
    activateWindow();
}

void ChannelElementForm::AddButtons()
{
    // `Command2` starts null and this call receives both buttons, so the connect must come after
    // it.
    AddOkCancelRow(this, m_column, Command2, Command1, {.enter = EnterPresses::Nothing});
    connect(Command2, &QPushButton::clicked, this, &ChannelElementForm::Command2_Click);
}

void ChannelElementForm::Command2_Click()
{
    // `Texts` is virtual: each derived form decides which element and attributes are written.
    const cdf::ChannelTexts texts = Texts();
    // Inserted as one undo step, so a single undo removes both texts.
    InsertTagAsOneStep(texts.Opening, texts.Closing);
    if (m_afterOk == AfterOk::Close) {
        // Ends the dialog with an Accepted result; forms that stay open skip this.
        accept();
        return;
    }
    // The insertion gave the editor the focus; the form that stays open takes it back.
    raise();
    activateWindow();
}

// --- The forms ---------------------------------------------------------------------------------

Channel_CodeBase::Channel_CodeBase(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_CodeBase"), QStringLiteral("Jednostka dystrybucyjna"))
{
    URL = NewField(QStringLiteral("URL"));
    Toolbar1 = NewBrowseButton();
    // The install style starts at ActiveSetup, the first entry of the shared list.
    Style = NewChoice(QStringLiteral("Style"), FormInstallStyles, QStringLiteral("ActiveSetup"));
    Size = NewField(QStringLiteral("Size"));
    AddRow(QStringLiteral("URL"), URL, Toolbar1);
    AddRow(QStringLiteral("Instalacja"), Style);
    // The "KB" label sits in the companion column beside the size field.
    AddRow(QStringLiteral("Rozmiar"), Size, new QLabel(QStringLiteral("KB"), Frame()));
    AddButtons();
    // Wired here, not in the base, because only forms with a browse button have one.
    connect(Toolbar1, &QToolButton::clicked, this, &Channel_CodeBase::Toolbar1_ButtonClick);
}

cdf::ChannelTexts Channel_CodeBase::Texts() const
{
    // The size goes in as typed; `ChannelCodeBaseTexts` decides whether SIZE appears.
    return ChannelCodeBaseTexts(URL->text(), Style->currentText(), Size->text());
}

void Channel_CodeBase::Toolbar1_ButtonClick()
{
    BrowseInto(URL, QStringLiteral("Wszystkie pliki (*.*)|*.*"));
}

Channel_HttpEquiv::Channel_HttpEquiv(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_HttpEquiv"), QStringLiteral("Parametry kanału/elementu"))
{
    // Selecting fields, so typing into a focused field replaces its whole text.
    Name_ = NewSelecting(QStringLiteral("Name_"));
    Value_ = NewSelecting(QStringLiteral("Value_"));
    AddRow(QStringLiteral("Nazwa"), Name_);
    AddRow(QStringLiteral("Wartość"), Value_);
    AddButtons();
}

cdf::ChannelTexts Channel_HttpEquiv::Texts() const
{
    return ChannelHttpEquivTexts(Name_->text(), Value_->text());
}

Channel_Language::Channel_Language(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_Language"), QStringLiteral("Język"))
{
    // Starts with "pl" as the language value.
    Value_ = NewField(QStringLiteral("Value_"), QStringLiteral("pl"));
    // No label: the form's caption names the single field.
    AddRow(QString(), Value_);
    AddButtons();
}

cdf::ChannelTexts Channel_Language::Texts() const
{
    return ChannelLanguagesTexts(Value_->text());
}

Channel_LogTarget::Channel_LogTarget(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_LogTarget"), QStringLiteral("Informacje o klijencie kanały inf."))
{
    HREF = NewField(QStringLiteral("HREF"));
    // The method starts at POST and the scope at ALL.
    Method = NewChoice(QStringLiteral("Method"), {QStringLiteral("POST"), QStringLiteral("PUT")}, QStringLiteral("POST"));
    Scope = NewChoice(QStringLiteral("Scope"),
                      {QStringLiteral("ALL"), QStringLiteral("ONLINE"), QStringLiteral("OFFLINE")},
                      QStringLiteral("ALL"));
    AddRow(QStringLiteral("HREF"), HREF);
    AddRow(QStringLiteral("Metoda"), Method);
    AddRow(QStringLiteral("Kiedy wysłać"), Scope);
    AddButtons();
}

cdf::ChannelTexts Channel_LogTarget::Texts() const
{
    return ChannelLogTargetTexts(HREF->text(), Method->currentText(), Scope->currentText());
}

Channel_Os::Channel_Os(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_Os"), QStringLiteral("System operacyjny"), AfterOk::StayOpen)
{
    Os = NewChoice(QStringLiteral("Os"),
                   {QStringLiteral("Mac"), QStringLiteral("Win32"), QStringLiteral("Win95"), QStringLiteral("Winnt")},
                   QStringLiteral("Win95"));
    AddRow(QString(), Os);
    AddButtons();
}

cdf::ChannelTexts Channel_Os::Texts() const
{
    return ChannelOsTexts(Os->currentText());
}

Channel_OsVersion::Channel_OsVersion(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_OsVersion"), QStringLiteral("Wersja systemu operacyjnego"))
{
    // Added before the field, so the hint stands above it.
    AddHint(QStringLiteral("Należy podać w formacie \"a,b,c,d\""));
    // Starts at "0,0,0,0", and selecting lets a typed version replace it whole.
    OsVersion = NewSelecting(QStringLiteral("OsVersion"), QStringLiteral("0,0,0,0"));
    AddRow(QString(), OsVersion);
    AddButtons();
}

cdf::ChannelTexts Channel_OsVersion::Texts() const
{
    return ChannelOsVersionTexts(OsVersion->text());
}

Channel_Processor::Channel_Processor(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_Processor"), QStringLiteral("Procesor"))
{
    Processor = NewChoice(QStringLiteral("Processor"),
                          {QStringLiteral("Alpha"), QStringLiteral("MIPS"), QStringLiteral("PPC"), QStringLiteral("x86")},
                          QStringLiteral("x86"));
    AddRow(QString(), Processor);
    AddButtons();
}

cdf::ChannelTexts Channel_Processor::Texts() const
{
    return ChannelProcessorTexts(Processor->currentText());
}

Channel_Schedule::Channel_Schedule(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_Schedule"), QStringLiteral("Uaktualnianie"))
{
    AddHint(QStringLiteral("Daty należy podać w formacie RRRR-MM-DD"));
    // The channel is updated after its start date and before its end date; the dates offered
    // are a schedule that starts today and runs for a year.
    const QDate today = QDate::currentDate();
    // `Qt::ISODate` writes year, month and day with dashes, the form the hint asks for.
    StartDate = NewField(QStringLiteral("StartDate"), today.toString(Qt::ISODate));
    EndDate = NewField(QStringLiteral("EndDate"), today.addYears(1).toString(Qt::ISODate));
    AddRow(QStringLiteral("Po dacie"), StartDate);
    AddRow(QStringLiteral("Przed datą"), EndDate);
    AddButtons();
}

cdf::ChannelTexts Channel_Schedule::Texts() const
{
    // Both dates pass as typed; nothing parses them or compares them.
    return ChannelScheduleTexts(StartDate->text(), EndDate->text());
}

Channel_SoftDist::Channel_SoftDist(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_SoftDist"), QStringLiteral("Jednostka dystrybucyjna"))
{
    // AutoInstall starts at YES and PreCache at NO.
    AutoInstall = NewChoice(QStringLiteral("AutoInstall"), FormYesNo, QStringLiteral("YES"));
    HREF = NewSelecting(QStringLiteral("HREF"));
    Toolbar1 = NewBrowseButton();
    Name_ = NewSelecting(QStringLiteral("Name_"));
    PreCache = NewChoice(QStringLiteral("PreCache"), FormYesNo, QStringLiteral("NO"));
    Style = NewChoice(QStringLiteral("Style"), FormInstallStyles, QStringLiteral("ActiveSetup"));
    // The version starts at "1,0,0,0" in the same comma form as the OS version.
    Version = NewSelecting(QStringLiteral("Version"), QStringLiteral("1,0,0,0"));
    AddRow(QStringLiteral("Automatyczna instalacja"), AutoInstall);
    AddRow(QStringLiteral("HREF"), HREF, Toolbar1);
    AddRow(QStringLiteral("Nazwa"), Name_);
    AddRow(QStringLiteral("Użyj cache'u"), PreCache);
    AddRow(QStringLiteral("Instalacja"), Style);
    AddRow(QStringLiteral("Wersja"), Version);
    AddButtons();
    connect(Toolbar1, &QToolButton::clicked, this, &Channel_SoftDist::Toolbar1_ButtonClick);
}

cdf::ChannelTexts Channel_SoftDist::Texts() const
{
    // The designated initializers follow the struct's member order, as C++ requires.
    return ChannelSoftDistTexts({.href = HREF->text(),
                                 .autoInstall = AutoInstall->currentText(),
                                 .name = Name_->text(),
                                 .preCache = PreCache->currentText(),
                                 .style = Style->currentText(),
                                 .version = Version->text()});
}

void Channel_SoftDist::Toolbar1_ButtonClick()
{
    BrowseInto(HREF, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));
}

Channel_Usage::Channel_Usage(QWidget *parent)
    : ChannelElementForm(parent, QStringLiteral("Channel_Usage"), QStringLiteral("Użycie elementu/jednostki dystryb."))
{
    // The list starts at "Channel", its first entry.
    Usage = NewChoice(QStringLiteral("Usage"),
                      {QStringLiteral("Channel"), QStringLiteral("Email"), QStringLiteral("NONE"),
                       QStringLiteral("DesktopComponent"), QStringLiteral("ScreenSaver"), QStringLiteral("SmartScreen")},
                      QStringLiteral("Channel"));
    AddRow(QString(), Usage);
    AddButtons();
}

cdf::ChannelTexts Channel_Usage::Texts() const
{
    return ChannelUsageTexts(Usage->currentText());
}

} // namespace orv
