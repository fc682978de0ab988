/*
 * Checks the dialog helpers. It covers the arithmetic that places a form on the screen, and
 * CenterForm on real dialogs: centring, pinning to the screen top and resetting the shared
 * mouse-pointer value. It also checks the error box, as recorded by orvtest::Prompts(), and the
 * select-all and enable helpers on an edit and a combo box.
 */
#include "core/DialogHelpers.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/FormRegistry.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

// The arguments read as screen width and height, then form width and height. Worked example: x =
// (12000 - 4000) / 2 = 4000. The centre line is 0.425 × 9000 = 3825, so y = 3825 - 3000 / 2 =
// 2325.
TEST(CenterForm, PositionFollowsTheProgramsFormula)
{
    // Screen 9000 twips high: the form's centre sits at 42.5 % of the height.
    EXPECT_EQ(CenterFormPosition(12000, 9000, 4000, 3000), QPoint(4000, 2325));
    // The raw formula does no clamping: 3825 - 8000 / 2 gives a top of -175.
    EXPECT_EQ(CenterFormPosition(12000, 9000, 4000, 8000).y(), -175);
    // Halves go to the even neighbour before the integer division.
    EXPECT_EQ(CenterFormPosition(1001, 9000, 0.5, 3000).x(), 500);
    EXPECT_EQ(CenterFormPosition(1001, 9000, 1.5, 3000).x(), 499);
}

TEST(CenterForm, KeepsTheTitleBarOnTheScreenAndResetsThePointer)
{
    QDialog dialog;
    dialog.resize(300, 200);
    // A non-zero pointer set first makes the reset to 0 visible.
    SetMousePointer(11);
    CenterForm(&dialog);
    EXPECT_EQ(MousePointer(), 0);
    const QRect screen = dialog.screen()->geometry();
    EXPECT_GE(dialog.y(), screen.top());
    EXPECT_NEAR(dialog.x() + 150, screen.center().x(), 2);

    QDialog tall;
    // At twice the screen height the formula puts the top above the screen, so CenterForm must pin
    // it to the screen's top edge.
    tall.resize(300, screen.height() * 2);
    CenterForm(&tall);
    EXPECT_EQ(tall.y(), screen.top());

    // A form never sized is centred at the size its layout will give it.
    QDialog laidOut;
    auto *layout = new QVBoxLayout(&laidOut);
    auto *content = new QWidget(&laidOut);
    content->setMinimumSize(500, 300);
    layout->addWidget(content);
    CenterForm(&laidOut);
    const QSize shownSize = laidOut.sizeHint();
    EXPECT_NEAR(laidOut.x() + shownSize.width() / 2, screen.center().x(), 2);
}

TEST(ShowError, IsACriticalBoxTitledOrvanta)
{
    ShowError(QStringLiteral("Wskazany plik zapisany jest w nieznanym formacie !"));
    // Exactly one recorded prompt means ShowError opened a single box.
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    const auto &call = orvtest::Prompts().Calls().first();
    EXPECT_EQ(call.text, QStringLiteral("Wskazany plik zapisany jest w nieznanym formacie !"));
    EXPECT_EQ(call.title, QStringLiteral("Orvanta"));
    EXPECT_EQ(call.style, MsgBox::OkOnly | MsgBox::Critical);
}

TEST(ControlHelpers, SelectAllAndPairs)
{
    QLineEdit edit(QStringLiteral("wartość"));
    SelectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("wartość"));

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("text/html"));
    // On an editable combo the selection lands in its line edit, so that is where it is checked.
    SelectAllText(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("text/html"));

    DisableControlPair(&edit, &combo);
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_FALSE(combo.isEnabled());
    EnableControlPair(&edit, &combo);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(combo.isEnabled());
    // Nothing is asserted here; the call only has to return for a null control.
    SelectAllText(nullptr);
}
