#include "platform/SpinButton.h"

#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

using orvtest::PressKey;

namespace {

// A spin button on a window of its own, with a second control to take the focus.
struct SpinWindow
{
    SpinWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        spin = new SpinButton(QStringLiteral("2"), &window);
        other = new QPushButton(QStringLiteral("inny"), &window);
        layout->addWidget(spin);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }

    QWidget window;
    SpinButton *spin = nullptr;
    QPushButton *other = nullptr;
};

// A mouse click on an arrow as the window system delivers it.
void Click(QToolButton *arrow)
{
    const QPointF at(arrow->width() / 2.0, arrow->height() / 2.0);
    const QPointF global = arrow->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &release);
}

// Counts what a spin button reports.
struct Reports
{
    explicit Reports(SpinButton *spin)
    {
        QObject::connect(spin, &SpinButton::SpinUp, [this] { ++ups; });
        QObject::connect(spin, &SpinButton::SpinDown, [this] { ++downs; });
    }
    void clear() { ups = downs = 0; }
    int ups = 0;
    int downs = 0;
};

} // namespace

TEST(SpinButton, TheArrowsOnlyReportAndLeaveAnyTextAsItIs)
{
    SpinWindow w;
    Reports reports(w.spin);

    // Whatever the box holds, even a text that is no number or one far out of any range, the
    // arrows change nothing in it: stepping and limits belong to the dialog.
    for (const char *text : {"2", "abc", "2.5", "-7", "", "99999999999"}) {
        w.spin->SetText(QString::fromUtf8(text));
        reports.clear();
        Click(w.spin->UpArrow());
        Click(w.spin->UpArrow());
        Click(w.spin->DownArrow());
        EXPECT_EQ(reports.ups, 2) << text;
        EXPECT_EQ(reports.downs, 1) << text;
        EXPECT_EQ(w.spin->Text(), QString::fromUtf8(text));
        EXPECT_EQ(w.spin->LineEdit()->text(), QString::fromUtf8(text));
    }
    EXPECT_EQ(w.spin->UpArrow()->arrowType(), Qt::UpArrow);
    EXPECT_EQ(w.spin->DownArrow()->arrowType(), Qt::DownArrow);
    // Held down, an arrow reports again and again.
    EXPECT_TRUE(w.spin->UpArrow()->autoRepeat());
    EXPECT_TRUE(w.spin->DownArrow()->autoRepeat());
}

TEST(SpinButton, ClickingAnArrowLeavesTheFocusInTheTextBeingTyped)
{
    SpinWindow w;
    w.spin->setFocus();
    QCoreApplication::processEvents();
    // Focus given to the widget is the text's.
    ASSERT_TRUE(w.spin->LineEdit()->hasFocus());

    Click(w.spin->UpArrow());
    Click(w.spin->DownArrow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.spin->LineEdit()->hasFocus());
    EXPECT_EQ(w.spin->UpArrow()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.spin->DownArrow()->focusPolicy(), Qt::NoFocus);

    // From another control the arrows do not pull the focus into the box either.
    w.other->setFocus();
    QCoreApplication::processEvents();
    Click(w.spin->UpArrow());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.other->hasFocus());
}

TEST(SpinButton, UpAndDownKeysInTheBoxReportAsTheArrowsAndOtherKeysType)
{
    SpinWindow w;
    Reports reports(w.spin);
    QLineEdit *edit = w.spin->LineEdit();
    edit->setFocus();
    edit->selectAll();

    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int ups, downs;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, 1, 0},
        {Qt::Key_Down, Qt::NoModifier, 0, 1},
        // The arrows of the numeric keypad are the same keys.
        {Qt::Key_Up, Qt::KeypadModifier, 1, 0},
        {Qt::Key_Down, Qt::KeypadModifier, 0, 1},
        // With a modifier they are the line edit's own keys again.
        {Qt::Key_Up, Qt::ShiftModifier, 0, 0},
        {Qt::Key_Down, Qt::ControlModifier, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, 0, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 0, 0},
    };
    for (const auto &c : cases) {
        reports.clear();
        PressKey(edit, c.key, QString(), c.modifiers);
        EXPECT_EQ(reports.ups, c.ups) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(reports.downs, c.downs) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
    }

    // Typing goes into the box as it is: nothing is refused.
    edit->selectAll();
    reports.clear();
    for (const QChar ch : QStringLiteral("x1.5"))
        PressKey(edit, 0, QString(ch));
    EXPECT_EQ(edit->text(), QStringLiteral("x1.5"));
    EXPECT_EQ(reports.ups, 0);
}
