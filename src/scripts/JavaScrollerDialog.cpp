/*
 * Builds the "Scroll" dialog's two size fields and keeps their numbers within 1..255. Each field
 * is the line edit of a SpinButton whose arrows step its text by 1 through SteppedScrollSize. The
 * dialog filters both fields' focus-out events, so leaving a field for another control rewrites it
 * through LimitedScrollSize. Both paths share Limited, which clamps the number Val reads from the
 * text and writes it back with NumToStr.
 */
#include "scripts/JavaScrollerDialog.h"

#include "core/Numbers.h"
#include "platform/DialogKit.h"
#include "platform/SpinButton.h"
#include "tags/TagDialogParts.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// The clamp range: a size below 1 or above 255 is written back as the nearer bound, so "300"
// becomes "255" and "0" becomes "1".
constexpr double SmallestScrollSize = 1;
constexpr double LargestScrollSize = 255;

// The value is clamped before it is formatted, so the text written back never holds a number
// outside the range; a value inside it, such as 2.5, passes unchanged.
QString Limited(double size)
{
    return NumToStr(std::clamp(size, SmallestScrollSize, LargestScrollSize));
}

} // namespace

QString LimitedScrollSize(const QString &text)
{
    return Limited(Val(text));
}

// The step is added before the clamp. At "255" a step up gives 256, which is clamped back to
// "255". At "abc" Val gives 0, so a step up gives 1.
QString SteppedScrollSize(const QString &text, int step)
{
    return Limited(Val(text) + step);
}

JavaScroller::JavaScroller(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *column = BeginDialog(this, QStringLiteral("JavaScroller"), QStringLiteral("Scroll"));
    auto *frame = new QGroupBox(QStringLiteral("Rozmiar"), this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    column->addWidget(frame);
    auto *grid = new QGridLayout(frame);

    // The width starts as "400" and stays so until the field is left or stepped; a step down then
    // gives 399, which is clamped to "255".
    SpinButton2 = new SpinButton(QStringLiteral("400"), frame);
    SpinButton2->setObjectName(QStringLiteral("SpinButton2"));
    Width_ = SpinButton2->LineEdit();
    Width_->setObjectName(QStringLiteral("Width_"));
    Width_->setToolTip(QStringLiteral("Wu wpisz szerokość okna w którym tekst ma być skrolowany"));
    SpinButton1 = new SpinButton(QStringLiteral("40"), frame);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    Height_ = SpinButton1->LineEdit();
    Height_->setObjectName(QStringLiteral("Height_"));
    Height_->setToolTip(QStringLiteral("Tu wpisz wysokość okna w którym tekst ma być skrolowany"));
    grid->addWidget(new QLabel(QStringLiteral("Szerokość"), frame), 0, 0);
    grid->addWidget(SpinButton2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość"), frame), 1, 0);
    grid->addWidget(SpinButton1, 1, 1);

    // Both fields select their whole text on focus and send their events through eventFilter,
    // which acts only on a focus-out.
    for (QLineEdit *field : {Width_, Height_}) {
        SelectWholeTextOnFocus(field);
        field->installEventFilter(this);
    }
    // Each spin button's arrows change only their own field: SpinButton2 the width, SpinButton1
    // the height.
    connect(SpinButton2, &SpinButton::SpinUp, this, &JavaScroller::SpinButton2_SpinUp);
    connect(SpinButton2, &SpinButton::SpinDown, this, &JavaScroller::SpinButton2_SpinDown);
    connect(SpinButton1, &SpinButton::SpinUp, this, &JavaScroller::SpinButton1_SpinUp);
    connect(SpinButton1, &SpinButton::SpinDown, this, &JavaScroller::SpinButton1_SpinDown);
}

bool JavaScroller::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus-out whose reason FocusMovesToAnotherControl accepts triggers the limit; any
    // other event, or the same event on another object, goes to QDialog's own filtering.
    if ((watched == Width_ || watched == Height_) && event->type() == QEvent::FocusOut
        && FocusMovesToAnotherControl(static_cast<QFocusEvent *>(event)->reason())) {
        // The field finishes leaving first, so the number it keeps is what it shows afterwards.
        watched->event(event);
        // The field that was left chooses which of the two limits runs.
        if (watched == Width_)
            Width__LostFocus();
        else
            Height__LostFocus();
        // The event is swallowed because the field has already handled it through watched->event;
        // passing it on would deliver it twice.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The field's text is replaced by its clamped number, for example "abc" by "1".
void JavaScroller::Width__LostFocus() { Width_->setText(LimitedScrollSize(Width_->text())); }

void JavaScroller::Height__LostFocus() { Height_->setText(LimitedScrollSize(Height_->text())); }

void JavaScroller::SpinButton2_SpinUp() { Width_->setText(SteppedScrollSize(Width_->text(), 1)); }

void JavaScroller::SpinButton2_SpinDown() { Width_->setText(SteppedScrollSize(Width_->text(), -1)); }

void JavaScroller::SpinButton1_SpinUp() { Height_->setText(SteppedScrollSize(Height_->text(), 1)); }

void JavaScroller::SpinButton1_SpinDown() { Height_->setText(SteppedScrollSize(Height_->text(), -1)); }

} // namespace orv
