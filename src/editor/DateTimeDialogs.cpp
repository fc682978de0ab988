/*
 * Builds the date and time insertion dialog and runs it. The constructor lays out three number
 * fields, an editable format list, a preview label and the auto-update choice, and Form_Load then
 * fills the fields from the given moment. An event filter on the three fields selects their text
 * when they gain the focus and normalizes a field when it loses it. A field's focus loss and every
 * change of the format text refresh the preview through DateTimeFromFields and FormatDialogValue.
 * Command2_Click normalizes all fields again, refuses an impossible value or a format unfit for an
 * auto-update block, and otherwise inserts the text with InsertTag and accepts; ShowInsertDate and
 * ShowInsertTime run the dialog modally only while CurText is set.
 */
#include "editor/DateTimeDialogs.h"

#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "platform/DialogKit.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

// The index 0, 1 or 2 is cast straight to DateTimeField, so the enum's order must follow that of
// m_fields: day or hour, month or minute, year or second.
DateTimeField FieldOf(int index)
{
    return static_cast<DateTimeField>(index);
}

} // namespace

DateTimeDialog::DateTimeDialog(DateTimeKind kind, const QDateTime &now, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    const bool date = kind == DateTimeKind::Date;
    setWindowTitle(date ? QStringLiteral("Wstaw datę") : QStringLiteral("Wstaw godzinę"));

    auto *frame = new QGroupBox(date ? QStringLiteral("Data") : QStringLiteral("Godzina"), this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto *fields = new QGridLayout(frame);
    // The object names match the accessors Day_, Month_ and Year_; in the time dialog these same
    // three fields hold hour, minute and second.
    const char *const names[3] = {"Day_", "Month_", "Year_"};
    const QString captions[3] = {date ? QStringLiteral("Dzień") : QStringLiteral("Godzina"),
                                 date ? QStringLiteral("Miesiąc") : QStringLiteral("Minuta"),
                                 date ? QStringLiteral("Rok") : QStringLiteral("Sekunda")};
    for (int i = 0; i < 3; ++i) {
        m_fields[i] = new QLineEdit(frame);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        // The dialog watches each field's events in its own eventFilter, which selects the text on
        // focus in and normalizes it on focus out.
        m_fields[i]->installEventFilter(this);
        auto *label = new QLabel(captions[i], frame);
        label->setBuddy(m_fields[i]);
        fields->addWidget(label, 0, i);
        fields->addWidget(m_fields[i], 1, i);
    }

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("Format_"));
    // Editable so that a user's own format can be typed; NoInsert keeps a typed format out of the
    // list.
    m_format->setEditable(true);
    m_format->setInsertPolicy(QComboBox::NoInsert);
    m_format->addItems(DateTimeFormats(kind));
    auto *formatLabel = new QLabel(QStringLiteral("Format"), this);
    formatLabel->setBuddy(m_format);

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("View"));
    m_view->setFrameShape(QFrame::StyledPanel);
    m_view->setFrameShadow(QFrame::Sunken);
    m_view->setMinimumWidth(200);
    auto *viewLabel = new QLabel(QStringLiteral("Podgl."), this);

    m_autoUpdate = new QCheckBox(date ? QStringLiteral("Uaktualniaj datę przy otwieraniu dokumentu")
                                      : QStringLiteral("Uaktualniaj godzinę przy otwieraniu dokumentu"),
                                 this);
    m_autoUpdate->setObjectName(QStringLiteral("AutoUpdate"));

    // The help topics are those of the menu items that open them.
    auto *buttons = new QHBoxLayout;
    // AddOkCancelButtons sets m_ok, m_cancel and m_help through their references, so it must run
    // before m_ok is connected below.
    AddOkCancelButtons(this, buttons, m_ok, m_cancel,
                       {.enter = EnterPresses::FocusedOrOk, .space = RowSpace::BeforeHelp, .help = &m_help,
                        .helpContext = date ? 7007 : 7006, .helpAt = HelpAt::End});

    auto *formatRow = new QGridLayout;
    formatRow->addWidget(formatLabel, 0, 0);
    formatRow->addWidget(m_format, 0, 1);
    formatRow->addWidget(viewLabel, 1, 0);
    formatRow->addWidget(m_view, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(formatRow);
    layout->addWidget(m_autoUpdate);
    if (date) {
        auto *note = new QLabel(QStringLiteral("Formaty zawarte w liście obok, są podane tylko dla przykładu. "
                                               "Niektóre z nich są zbudowane zupełnie bez sensu ale tylko po to "
                                               "aby pokazać możliwości definicji formatu przez użytkownika."),
                                this);
        note->setObjectName(QStringLiteral("SSPanel1"));
        note->setWordWrap(true);
        note->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(note);
    }
    layout->addLayout(buttons);

    // The preview follows the format text as it is typed, not only a choice from the list; the
    // fields refresh it only when they lose the focus.
    connect(m_format, &QComboBox::currentTextChanged, this, &DateTimeDialog::RefreshView);
    connect(m_ok, &QPushButton::clicked, this, &DateTimeDialog::Command2_Click);

    // Runs last, once m_format and m_view exist, because it ends in RefreshView.
    Form_Load(now);
}

void DateTimeDialog::Form_Load(const QDateTime &now)
{
    CenterForm(this);
    // The numbers are written without padding: at 09:05:07 the time dialog's fields read 9, 5 and
    // 7.
    if (m_kind == DateTimeKind::Date) {
        m_fields[0]->setText(QString::number(now.date().day()));
        m_fields[1]->setText(QString::number(now.date().month()));
        m_fields[2]->setText(QString::number(now.date().year()));
    } else {
        m_fields[0]->setText(QString::number(now.time().hour()));
        m_fields[1]->setText(QString::number(now.time().minute()));
        m_fields[2]->setText(QString::number(now.time().second()));
    }
    // Index 0 is the first format DateTimeFormats gives for the kind, whatever the list holds.
    m_format->setCurrentIndex(0);
    RefreshView();
}

QString DateTimeDialog::ImpossibleValueMessage(DateTimeKind kind)
{
    return kind == DateTimeKind::Date ? QStringLiteral("Podana data nie istnieje.")
                                      : QStringLiteral("Podana godzina nie istnieje.");
}

QString DateTimeDialog::UnfitFormatMessage()
{
    return QStringLiteral("Format uaktualnianej daty lub godziny nie może zawierać cudzysłowu ani znaków \"--\".");
}

// The preview shows what "&Ok" would insert from the fields as they stand; nothing while they
// give no date or time.
void DateTimeDialog::RefreshView()
{
    const auto value = DateTimeFromFields(m_kind, m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text());
    m_view->setText(value ? FormatDialogValue(m_kind, *value, m_format->currentText()) : QString());
}

void DateTimeDialog::FieldLostFocus(int index)
{
    // The text is normalized for this field's kind and position, then the preview is refreshed,
    // since the normalized text can give a different value.
    QLineEdit *field = m_fields[index];
    field->setText(NormalizeDateTimeField(m_kind, FieldOf(index), field->text()));
    RefreshView();
}

bool DateTimeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Each event is checked against all three fields and then always passed on to
    // QDialog::eventFilter; nothing is consumed here.
    for (int i = 0; i < 3; ++i) {
        if (watched != m_fields[i])
            continue;
        // The timer has the field as its context object, so the selection is skipped when the
        // field is destroyed before the timer fires.
        if (event->type() == QEvent::FocusIn) {
            // After the click that brought the focus has placed the cursor.
            QTimer::singleShot(0, m_fields[i], [field = m_fields[i]] { SelectAllText(field); });
        } else if (event->type() == QEvent::FocusOut) {
            FieldLostFocus(i);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DateTimeDialog::Command2_Click()
{
    // The field being edited would lose the focus to the button: every field is held within its
    // limits before the value is read, however "&Ok" was reached.
    for (int i = 0; i < 3; ++i)
        m_fields[i]->setText(NormalizeDateTimeField(m_kind, FieldOf(i), m_fields[i]->text()));
    RefreshView();

    // Read again from the normalized fields; an empty result means the numbers name no date or
    // time that exists.
    const auto value = DateTimeFromFields(m_kind, m_fields[0]->text(), m_fields[1]->text(), m_fields[2]->text());
    if (!value) {
        ShowError(ImpossibleValueMessage(m_kind));
        // The focus goes back to the first field and the dialog stays open so that the value can
        // be corrected.
        m_fields[0]->setFocus();
        return;
    }
    const QString format = m_format->currentText();
    const bool autoUpdate = m_autoUpdate->isChecked();
    // The format is checked only when the auto-update block is chosen; a plain insertion takes any
    // format.
    if (autoUpdate && !FormatFitsAutoUpdateBlock(format)) {
        ShowError(UnfitFormatMessage());
        m_format->setFocus();
        return;
    }
    // The value is formatted once with the chosen format, and DateTimeInsertionText gets the
    // format, that formatted text and the auto-update choice.
    InsertTag(DateTimeInsertionText(m_kind, format, FormatDialogValue(m_kind, *value, format), autoUpdate), QString());
    accept();
}

namespace {

void ShowDateTimeDialog(DateTimeKind kind)
{
    // Without an active document text nothing is shown and the focus is not moved.
    if (!CurText)
        return;
    {
        DateTimeDialog dialog(kind, QDateTime::currentDateTime(), PromptParent());
        dialog.exec();
    }
    ReturnToEditor();
}

} // namespace

void ShowInsertDate()
{
    ShowDateTimeDialog(DateTimeKind::Date);
}

void ShowInsertTime()
{
    ShowDateTimeDialog(DateTimeKind::Time);
}

} // namespace orv
