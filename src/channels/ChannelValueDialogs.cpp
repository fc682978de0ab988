/*
 * Builds the six small dialogs that ask for one channel element's value, and the pure helpers they
 * compute with. ChannelValueDialog's constructor copies the entry value out of the shared
 * DialogValue and puts the cancel answer there in its place. Each subclass constructor then lays
 * out its fields with Begin, the grid rows and AddButtons, connects OK to its own Command2_Click
 * and ends with CenterForm. OK builds an answer and hands it to Answer, which stores it and
 * accepts; every cancel goes through reject. AskChannelValue runs a dialog modally and reads
 * DialogValue afterwards, so the answer must already be stored when the dialog closes.
 */
#include "channels/ChannelValueDialogs.h"

#include "channels/ChannelElements.h"
#include "core/DialogHelpers.h"
#include "core/ListFiles.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/SearchDialogParts.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/SpinButton.h"
#include "tags/TagDialogParts.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// History files for the item dialog's address box and the logo dialog's picture box: each is
// loaded into its box when the dialog is built, and OK adds the box's text to it.
const QString ValueDialogItemList = QStringLiteral("Listy/CHHref.lst");
const QString ValueDialogLogoList = QStringLiteral("Listy/CHLogo.lst");

// The caption the caller replaces, for the dialogs whose caption and label Info the caller sets.
const QString ValueDialogPlaceholder = QStringLiteral("#");

// `text` is the field's starting value; the object name is the name the form's control goes by.
QLineEdit *ValueDialogField(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

// An editable combo box offering `items`, showing item `shown` (none for -1). What it
// contributes is its text, typed or picked.
QComboBox *ValueDialogChoice(QWidget *parent, const QString &name, const QStringList &items, int shown)
{
    // setCurrentIndex(-1) leaves the box with no item shown and an empty text; the item dialog's
    // PRECACHE box relies on this until its constructor picks an item.
    QComboBox *box = NewSearchTextBox(parent, name);
    box->setMinimumWidth(0);
    box->addItems(items);
    box->setCurrentIndex(shown);
    return box;
}

// The grid of labelled fields under the dialog's caption.
QGridLayout *ValueDialogGrid(QVBoxLayout *column)
{
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    return grid;
}

void ValueDialogRow(QGridLayout *grid, const QString &label, QWidget *field, QWidget *button = nullptr)
{
    // Each call appends a row below the ones already used, so rows appear in the order of the
    // calls: label in column 0, field in column 1, an optional button in column 2.
    const int row = grid->rowCount();
    auto *caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (button)
        grid->addWidget(button, row, 2);
}

QLabel *ValueDialogInfo(QWidget *parent)
{
    // Starts out showing the "#" placeholder and carries the object name "Info", and the caller
    // sets the real label through it.
    auto *info = new QLabel(ValueDialogPlaceholder, parent);
    info->setObjectName(QStringLiteral("Info"));
    return info;
}

bool ValueDialogIsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    // Both the main Return key and the keypad Enter count as Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Lets the user type at most `length` characters into the field. Text the program puts there (an
// entry value, the arrows' number) is shown whole: a limit on the field itself would cut it.
void ValueDialogLimitTyping(QLineEdit *field, int length)
{
    // The pattern ^.{0,N}$ accepts from 0 to N characters, so with N = 2 "59" can be typed and a
    // third character is refused. The validator has the field as its parent, so it is destroyed
    // along with the field.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,%1}$").arg(length)), field));
}

// True when `event` is `field` losing the focus to another control of the program.
bool ValueDialogFieldLeft(const QObject *field, const QObject *watched, const QEvent *event)
{
    // Only a focus-out on that very field counts, and FocusMovesToAnotherControl decides from the
    // event's reason whether the focus went to another control.
    return watched == field && event->type() == QEvent::FocusOut &&
           FocusMovesToAnotherControl(static_cast<const QFocusEvent *>(event)->reason());
}

} // namespace

// --- What the dialogs compute -------------------------------------------------------------------

namespace cdf {

std::array<QString, 5> DateFields(const QString &entry, const QDateTime &now)
{
    // With no entry the fields are plain numbers with no padding: 5 March 1998 at 14:07 gives
    // "1998", "3", "5", "14", "7".
    if (entry.isEmpty()) {
        const QDate date = now.date();
        const QTime time = now.time();
        return {QString::number(date.year()), QString::number(date.month()), QString::number(date.day()),
                QString::number(time.hour()), QString::number(time.minute())};
    }
    std::array<QString, 5> fields;
    std::size_t field = 0;
    bool inRun = false;
    // Digits are appended to the current field, and the first non-digit after a run moves on to
    // the next field. Leading separators and repeated ones therefore never skip a field:
    // "--2001//7" gives "2001" and "7".
    for (const QChar c : entry) {
        const bool digit = c >= u'0' && c <= u'9';
        // Stops before indexing past the array. In "…14:07+0100" the '+' moves the count to 5, so
        // the zone's first digit ends the scan.
        if (digit && !inRun && field >= fields.size())
            break;
        if (digit)
            fields[field] += c;
        else if (inRun)
            ++field;
        inRun = digit;
    }
    // An entry with fewer than five runs pads with "0": "2001" gives "2001", "0", "0", "0", "0".
    for (QString &text : fields) {
        if (text.isEmpty())
            text = QStringLiteral("0");
    }
    return fields;
}

QString SpinUpText(const QString &text)
{
    const double number = Val(text);
    // Up from "59" gives 60, while "60" and "99" stay as they are.
    return number < 60 ? NumToStr(number + 1) : text;
}

QString SpinDownText(const QString &text)
{
    const double number = Val(text);
    // Down from "2" gives 1 and "1" stays. A typed "99" goes down to 98, so down can bring a text
    // above 60 back into range, which up never does.
    return number > 1 ? NumToStr(number - 1) : text;
}

} // namespace cdf

// --- ChannelValueDialog -------------------------------------------------------------------------

ChannelValueDialog::ChannelValueDialog(QWidget *parent, const QString &cancelAnswer)
    : QDialog(parent), m_entry(DialogValue), m_cancelAnswer(cancelAnswer)
{
    // From here on a close that is not OK can only answer the cancel mark.
    DialogValue = m_cancelAnswer;
}

QVBoxLayout *ChannelValueDialog::Begin(const QString &name, const QString &caption)
{
    return BeginDialog(this, name, caption);
}

void ChannelValueDialog::AddButtons(QVBoxLayout *column)
{
    // Enter presses no button here, so no button acts as the default; the MultiEdit dialog maps
    // Enter to OK itself in its event filter.
    OkCancelRow row;
    row.enter = EnterPresses::Nothing;
    AddOkCancelRow(this, column, Command2, Command1, row);
}

void ChannelValueDialog::reject()
{
    // The cancel answer is stored again here rather than trusting what the constructor stored,
    // because a handler may have written DialogValue while the dialog was open, as the picture
    // chooser does.
    DialogValue = m_cancelAnswer;
    QDialog::reject();
}

void ChannelValueDialog::Answer(const QString &value)
{
    // The value must be stored before accept(), because AskChannelValue reads DialogValue as soon
    // as exec() returns.
    DialogValue = value;
    accept();
}

QString AskChannelValue(ChannelValueDialog &dialog)
{
    // The result code of exec() is ignored because DialogValue carries both the OK answer and the
    // cancel answer. The value is copied before ReturnToEditor runs.
    dialog.exec();
    const QString value = DialogValue;
    ReturnToEditor();
    return value;
}

// --- ChannelChannelDialog -----------------------------------------------------------------------

ChannelChannelDialog::ChannelChannelDialog(QWidget *parent) : ChannelValueDialog(parent, QStringLiteral("-1"))
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_Channel"), QStringLiteral("Nowy kanał"));
    QGridLayout *grid = ValueDialogGrid(column);
    Base = ValueDialogField(this, QStringLiteral("Base"));
    HREF = ValueDialogField(this, QStringLiteral("HREF"));
    Level = ValueDialogField(this, QStringLiteral("Level"));
    ValueDialogRow(grid, QStringLiteral("BASE"), Base);
    ValueDialogRow(grid, QStringLiteral("HREF"), HREF);
    ValueDialogRow(grid, QStringLiteral("LEVEL"), Level);
    Base->setMinimumWidth(260);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelChannelDialog::Command2_Click);
    CenterForm(this);
}

void ChannelChannelDialog::Command2_Click()
{
    const QString attributes = cdf::ChannelAttributes(Base->text(), HREF->text(), Level->text());
    // In edit mode an empty attribute text becomes a single blank. That way the caller can tell
    // "OK with no attributes" apart from the cancel answer "-1".
    if (EditMode()) {
        Answer(attributes.isEmpty() ? QStringLiteral(" ") : attributes);
        return;
    }
    const cdf::ChannelTexts element = cdf::ChannelElement(attributes);
    // In inserting mode the opening and closing texts from ChannelElement go around the active
    // document's selection. The answer "" still differs from the cancel answer "-1".
    InsertTagAsOneStep(element.Opening, element.Closing);
    Answer(QString());
}

// --- ChannelMultiEditDialog ---------------------------------------------------------------------

ChannelMultiEditDialog::ChannelMultiEditDialog(QWidget *parent) : ChannelValueDialog(parent, QString())
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_MultiEdit"), ValueDialogPlaceholder);
    Info = ValueDialogInfo(this);
    Items = NewSearchTextBox(this, QStringLiteral("Items"));
    Info->setBuddy(Items);
    column->addWidget(Info);
    column->addWidget(Items);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelMultiEditDialog::Command2_Click);
    // Enter in the box is OK; the combo box must not take it for a pick of its own. A typed key
    // reaches the combo box, which holds the focus and hands the key to its line edit itself.
    Items->installEventFilter(this);
    Items->lineEdit()->installEventFilter(this);
    // The entry value names the history file, so an empty entry loads no list here and saves none
    // on OK.
    if (!EntryValue().isEmpty())
        LoadComboFromList(Items, EntryValue());
    CenterForm(this);
}

void ChannelMultiEditDialog::Command2_Click()
{
    if (!EntryValue().isEmpty())
        AddComboTextToList(Items, EntryValue());
    // currentText() is whatever the box shows, whether typed or picked from the list.
    Answer(Items->currentText());
}

bool ChannelMultiEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Both the box and its line edit are checked, since either one can receive the key. Returning
    // true consumes the Enter so the combo box does not act on it as well.
    if ((watched == Items || watched == Items->lineEdit()) && ValueDialogIsEnter(event)) {
        Command2_Click();
        return true;
    }
    return ChannelValueDialog::eventFilter(watched, event);
}

// --- ChannelDateDialog --------------------------------------------------------------------------

ChannelDateDialog::ChannelDateDialog(QWidget *parent) : ChannelValueDialog(parent, QString())
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_MultiData"), ValueDialogPlaceholder);
    Info = ValueDialogInfo(this);
    column->addWidget(Info);

    const auto frame = [this](const QString &name, const QString &caption) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    // A maxLength of 0 means no typing limit, which leaves the month field without a validator
    // while year, day, hour and minute get one.
    const auto field = [](QGroupBox *box, const QString &name, int maxLength) {
        QLineEdit *edit = NewSelectingField(box, name);
        if (maxLength > 0)
            ValueDialogLimitTyping(edit, maxLength);
        return edit;
    };
    QGroupBox *dateFrame = frame(QStringLiteral("Frame1"), QStringLiteral("Data"));
    QGroupBox *timeFrame = frame(QStringLiteral("Frame2"), QStringLiteral("Godzina"));
    Year_ = field(dateFrame, QStringLiteral("Year_"), 4);
    Month_ = field(dateFrame, QStringLiteral("Month_"), 0);
    Day_ = field(dateFrame, QStringLiteral("Day_"), 2);
    Hour_ = field(timeFrame, QStringLiteral("Hour_"), 2);
    Min_ = field(timeFrame, QStringLiteral("Min_"), 2);
    auto *dateGrid = new QGridLayout(dateFrame);
    ValueDialogRow(dateGrid, QStringLiteral("Rok"), Year_);
    ValueDialogRow(dateGrid, QStringLiteral("Miesiąc"), Month_);
    ValueDialogRow(dateGrid, QStringLiteral("Dzień"), Day_);
    auto *timeGrid = new QGridLayout(timeFrame);
    ValueDialogRow(timeGrid, QStringLiteral("Godzina"), Hour_);
    ValueDialogRow(timeGrid, QStringLiteral("Minuta"), Min_);
    // The stretch below the last row keeps the hour and minute rows at the top of their frame,
    // even though the three-row date frame beside it makes both frames the same height.
    timeGrid->setRowStretch(timeGrid->rowCount(), 1);
    auto *frames = new QHBoxLayout;
    frames->addWidget(dateFrame);
    frames->addWidget(timeFrame, 0);
    column->addLayout(frames);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelDateDialog::Command2_Click);

    // The fields are filled from the entry's digit runs, or from now when the entry is empty. Each
    // field gets this dialog as its event filter, so a focus-out can tidy its text.
    const std::array<QString, 5> values = cdf::DateFields(EntryValue(), QDateTime::currentDateTime());
    const std::array<QLineEdit *, 5> fields = {Year_, Month_, Day_, Hour_, Min_};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i]->setText(values[i]);
        fields[i]->installEventFilter(this);
    }
    CenterForm(this);
}

void ChannelDateDialog::Command2_Click()
{
    Answer(cdf::DateValue(Year_->text(), Month_->text(), Day_->text(), Hour_->text(), Min_->text()));
}

bool ChannelDateDialog::eventFilter(QObject *watched, QEvent *event)
{
    for (QLineEdit *field : {Year_, Month_, Day_, Hour_, Min_}) {
        // The field is rewritten to FieldNumber of its text. The event still goes on to the base
        // filter, so the focus change is not blocked.
        if (ValueDialogFieldLeft(field, watched, event))
            field->setText(cdf::FieldNumber(field->text()));
    }
    return ChannelValueDialog::eventFilter(watched, event);
}

// --- ChannelItemDialog --------------------------------------------------------------------------

ChannelItemDialog::ChannelItemDialog(QWidget *parent) : ChannelValueDialog(parent, QString())
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_Item"), QStringLiteral("Element kanału"));
    QGridLayout *grid = ValueDialogGrid(column);
    HREF = NewSearchTextBox(this, QStringLiteral("HREF"));
    SelectWholeTextOnFocus(HREF->lineEdit());
    // The field starts with a sample date in the required format, and the tool tip repeats the
    // pattern.
    ModDate = ValueDialogField(this, QStringLiteral("ModDate"), QStringLiteral("1997-09-23T11:45+0000"));
    ModDate->setToolTip(QStringLiteral("YYYY-MM-DDTHH:MM+HHMM"));
    PreCache = ValueDialogChoice(this, QStringLiteral("PreCache"),
                                 {QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("DEFAULT")}, -1);
    Level = ValueDialogField(this, QStringLiteral("Level"), QStringLiteral("2"));
    Level->setToolTip(QStringLiteral("Poziom zagnieżdżania odnośników"));
    ValueDialogRow(grid, QStringLiteral("Adres URL (do zawartości dokumentu)"), HREF);
    ValueDialogRow(grid, QStringLiteral("Data modyfikacji"), ModDate);
    ValueDialogRow(grid, QStringLiteral("Załaduj do pamięci podręcznej (CACHE)"), PreCache);
    ValueDialogRow(grid, QStringLiteral("Poziom"), Level);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelItemDialog::Command2_Click);

    // Only a new item gets "YES"; with an entry value the box stays blank for the caller to set.
    if (EntryValue().isEmpty())
        PreCache->setCurrentIndex(0);
    LoadComboFromList(HREF, ValueDialogItemList);
    CenterForm(this);
}

void ChannelItemDialog::Command2_Click()
{
    // The address goes into the history before the answer is built, so a cancel never records it.
    AddComboTextToList(HREF, ValueDialogItemList);
    Answer(cdf::ItemAttributes(HREF->currentText(), ModDate->text(), PreCache->currentText(), Level->text()));
}

// --- ChannelTimeDialog --------------------------------------------------------------------------

ChannelTimeDialog::ChannelTimeDialog(QWidget *parent) : ChannelValueDialog(parent, QString())
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_TimeSeek"), ValueDialogPlaceholder);
    Info = ValueDialogInfo(this);
    const QStringList units = {QStringLiteral("DAY"), QStringLiteral("HOUR"), QStringLiteral("MIN"), QStringLiteral("SEC")};
    // The unit starts at DAY and the number starts at "1", the SpinButton's own text; SeekTime is
    // that button's line edit.
    SeekType = ValueDialogChoice(this, QStringLiteral("SeekType"), units, 0);
    SpinButton1 = new SpinButton(QStringLiteral("1"), this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SeekTime = SpinButton1->LineEdit();
    SeekTime->setObjectName(QStringLiteral("SeekTime"));
    ValueDialogLimitTyping(SeekTime, 2);
    SelectWholeTextOnFocus(SeekTime);
    Info->setBuddy(SeekType);
    column->addWidget(Info);
    auto *row = new QHBoxLayout;
    row->addWidget(SeekType, 1);
    row->addWidget(SpinButton1);
    column->addLayout(row);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelTimeDialog::Command2_Click);
    connect(SpinButton1, &SpinButton::SpinUp, this, &ChannelTimeDialog::SpinButton1_SpinUp);
    connect(SpinButton1, &SpinButton::SpinDown, this, &ChannelTimeDialog::SpinButton1_SpinDown);
    SeekTime->installEventFilter(this);
    CenterForm(this);
}

void ChannelTimeDialog::SpinButton1_SpinUp()
{
    // The arrows change only the text, via SpinUpText and SpinDownText, which keep it within 1..60
    // by arrow steps.
    SeekTime->setText(cdf::SpinUpText(SeekTime->text()));
}

void ChannelTimeDialog::SpinButton1_SpinDown()
{
    SeekTime->setText(cdf::SpinDownText(SeekTime->text()));
}

void ChannelTimeDialog::Command2_Click()
{
    Answer(cdf::UnitValue(SeekType->currentText(), SeekTime->text()));
}

bool ChannelTimeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // When the focus leaves for another control, the typed text is reduced to FieldNumber's
    // number, as in the date dialog.
    if (ValueDialogFieldLeft(SeekTime, watched, event))
        SeekTime->setText(cdf::FieldNumber(SeekTime->text()));
    return ChannelValueDialog::eventFilter(watched, event);
}

// --- ChannelLogoDialog --------------------------------------------------------------------------

ChannelLogoDialog::ChannelLogoDialog(QWidget *parent) : ChannelValueDialog(parent, QString())
{
    QVBoxLayout *column = Begin(QStringLiteral("Channel_Logo"), QStringLiteral("Edycja loga kanału"));
    QGridLayout *grid = ValueDialogGrid(column);
    Items = NewSearchTextBox(this, QStringLiteral("Items"));
    Toolbar1 = new QToolButton(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setText(QStringLiteral("..."));
    // With no focus policy, clicking the "..." button leaves the focus in the fields.
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    // The style starts at ICON.
    Typ = ValueDialogChoice(this, QStringLiteral("Typ"), {QStringLiteral("ICON"), QStringLiteral("IMAGE")}, 0);
    ValueDialogRow(grid, QStringLiteral("Logo"), Items, Toolbar1);
    ValueDialogRow(grid, QStringLiteral("Styl"), Typ);
    AddButtons(column);
    connect(Command2, &QPushButton::clicked, this, &ChannelLogoDialog::Command2_Click);
    connect(Toolbar1, &QToolButton::clicked, this, &ChannelLogoDialog::Toolbar1_ButtonClick);
    LoadComboFromList(Items, ValueDialogLogoList);
    CenterForm(this);
}

void ChannelLogoDialog::Toolbar1_ButtonClick()
{
    const QString picture = AskForGraphicFile(QString());
    // The chooser answers through DialogValue too; what stands there again is this dialog's
    // cancel answer.
    DialogValue.clear();
    // The chooser is a window of its own, so this dialog is raised and activated again once it
    // returns.
    raise();
    activateWindow();
    // A picture beside the channel document is named as the published channel finds it: from
    // the document's folder, as every other picture the program writes. A name the chooser
    // gives for no file on disk is taken as it is.
    Items->setEditText(QFileInfo::exists(picture) ? DocumentRelativePath(picture) : picture);
}

void ChannelLogoDialog::Command2_Click()
{
    // The picture text goes into the logo history before the answer is built, so a cancel leaves
    // the list unchanged.
    AddComboTextToList(Items, ValueDialogLogoList);
    Answer(cdf::LogoAttributes(Items->currentText(), Typ->currentText()));
}

} // namespace orv
