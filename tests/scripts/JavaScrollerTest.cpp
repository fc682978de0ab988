/*
 * Drives the JavaScroller dialog through its widgets to check its design values, how its two size
 * fields behave on focus, and how focus changes and the spin arrows keep each number within 1 to
 * 255. SetUp gives each test a fresh dialog that is shown and activated, because the
 * select-on-focus and limit checks run only when focus moves inside an active window. Every focus
 * change goes through the static Focus helper, which runs the event queue so the dialog's handlers
 * have finished before the test reads a field. SpinButton2 steps Width_ and SpinButton1 steps
 * Height_, as the first test confirms.
 */
#include "scripts/JavaScrollerDialog.h"

#include "platform/SpinButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

class JavaScrollerTest : public ::testing::Test
{
protected:
    // The window is made active as well as shown, because focus changes in an inactive window
    // would not reach the fields' focus handlers; processEvents lets showing and activation settle
    // before any test starts.
    void SetUp() override
    {
        dialog = std::make_unique<JavaScroller>();
        dialog->show();
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
    }

    // Gives the field the focus as a click would, and lets the dialog react.
    static void Focus(QLineEdit *field)
    {
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // Made again for every test and destroyed with the fixture, so no text, selection or focus
    // carries over from one test to the next.
    std::unique_ptr<JavaScroller> dialog;
};

TEST_F(JavaScrollerTest, ItLoadsWithItsDesignValues)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scroll"));
    EXPECT_EQ(dialog->Width_->text(), QStringLiteral("400"));
    EXPECT_EQ(dialog->Height_->text(), QStringLiteral("40"));
    EXPECT_EQ(dialog->Width_->toolTip(), QStringLiteral("Wu wpisz szerokość okna w którym tekst ma być skrolowany"));
    EXPECT_EQ(dialog->Height_->toolTip(), QStringLiteral("Tu wpisz wysokość okna w którym tekst ma być skrolowany"));
    EXPECT_EQ(dialog->SpinButton2->LineEdit(), dialog->Width_);
    EXPECT_EQ(dialog->SpinButton1->LineEdit(), dialog->Height_);
    const auto *frame = dialog->findChild<QGroupBox *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Rozmiar"));
    QStringList labels;
    // The expected list holds the labels in the order findChildren returns them, so it pins that
    // order as well as the captions.
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Szerokość"), QStringLiteral("Wysokość")}));
    // No buttons to close it with.
    EXPECT_TRUE(dialog->findChildren<QPushButton *>().isEmpty());
}

TEST_F(JavaScrollerTest, AFieldSelectsItsTextOnFocus)
{
    // Focus first goes to the other field, so Focus(field) is a real focus-in; the caret is set to
    // 1 beforehand to show that the whole text gets selected, not only the part after the caret.
    for (QLineEdit *field : {dialog->Width_, dialog->Height_}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QLineEdit *other = field == dialog->Width_ ? dialog->Height_ : dialog->Width_;
        Focus(other);
        field->setText(QStringLiteral("123"));
        field->setCursorPosition(1);
        Focus(field);
        EXPECT_EQ(field->selectedText(), QStringLiteral("123"));
    }
}

// One limit check: the text typed into a field, and the text the field must hold after it loses
// focus.
struct LimitCase
{
    const char *typed;
    const char *kept;
};

TEST_F(JavaScrollerTest, LeavingAFieldKeepsItsNumberWithinOneTo255)
{
    // Values above 255 (400, 256, 1e9) become 255, and values below 1 (0, -5, 0.5) become 1; text
    // with no leading number, including "", also becomes 1. A leading number is kept ("12px" gives
    // "12"), surrounding spaces are dropped (" 7 " gives "7"), and a fraction within range stays
    // as typed ("2.5").
    const LimitCase cases[] = {
        {"100", "100"}, {"400", "255"}, {"255", "255"}, {"256", "255"}, {"1", "1"},     {"0", "1"},
        {"-5", "1"},    {"abc", "1"},   {"", "1"},      {"12px", "12"}, {" 7 ", "7"},   {"2.5", "2.5"},
        {"0.5", "1"},   {"&HFF", "255"}, {"1e9", "255"},
    };
    // The same cases run on both fields, and moving focus to the other field is what applies the
    // limits.
    for (QLineEdit *field : {dialog->Width_, dialog->Height_}) {
        QLineEdit *other = field == dialog->Width_ ? dialog->Height_ : dialog->Width_;
        for (const LimitCase &c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + " \"" + c.typed + "\"");
            Focus(field);
            field->setText(QString::fromUtf8(c.typed));
            Focus(other);
            EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
        }
    }
}

// Only a focus-out caused by another window becoming active is sent, so the out-of-range "999"
// must survive; the limits apply only when focus moves within the dialog.
TEST_F(JavaScrollerTest, AnotherWindowTakingTheFocusLeavesTheTypingAlone)
{
    Focus(dialog->Width_);
    dialog->Width_->setText(QStringLiteral("999"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(dialog->Width_, &away);
    EXPECT_EQ(dialog->Width_->text(), QStringLiteral("999"));
}

// One arrow check: the starting text, whether the up arrow is clicked, and the text expected
// afterwards.
struct SpinCase
{
    const char *start;
    bool up;
    const char *result;
};

TEST_F(JavaScrollerTest, TheArrowsStepByOneWithinTheLimits)
{
    // 100 goes to 101 up and 99 down; 254 up reaches 255 and 255 up stays. 400 becomes 255
    // whichever arrow is clicked. 2 down gives 1 and 1 down stays. 0 up and "abc" either way give
    // 1. 2.5 up gives 3.5, so a step adds one to the number as read, without rounding.
    const SpinCase cases[] = {
        {"100", true, "101"}, {"100", false, "99"}, {"254", true, "255"}, {"255", true, "255"},
        {"400", true, "255"}, {"400", false, "255"}, {"2", false, "1"},   {"1", false, "1"},
        {"0", true, "1"},     {"abc", false, "1"},  {"abc", true, "1"},   {"2.5", true, "3.5"},
    };
    for (SpinButton *spin : {dialog->SpinButton2, dialog->SpinButton1}) {
        for (const SpinCase &c : cases) {
            SCOPED_TRACE(spin->objectName().toStdString() + " \"" + c.start + (c.up ? "\" up" : "\" down"));
            spin->LineEdit()->setText(QString::fromUtf8(c.start));
            (c.up ? spin->UpArrow() : spin->DownArrow())->click();
            EXPECT_EQ(spin->LineEdit()->text(), QString::fromUtf8(c.result));
        }
    }
    // Each arrow steps its own field.
    dialog->Width_->setText(QStringLiteral("10"));
    // The fields get different values and one arrow goes up while the other goes down, so any
    // mix-up between an arrow and its field shows in the results.
    dialog->Height_->setText(QStringLiteral("20"));
    dialog->SpinButton2->UpArrow()->click();
    dialog->SpinButton1->DownArrow()->click();
    EXPECT_EQ(dialog->Width_->text(), QStringLiteral("11"));
    EXPECT_EQ(dialog->Height_->text(), QStringLiteral("19"));
}

} // namespace
