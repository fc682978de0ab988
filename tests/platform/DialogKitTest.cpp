// The dialog kit: the frame, the OK/Cancel row in each of its shapes, what Enter and Cancel do,
// and the help button reaching the help service.

#include "platform/DialogKit.h"
#include "platform/HelpService.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A dialog that counts the calls of its own reject().
class CountingDialog : public QDialog
{
public:
    void reject() override
    {
        ++rejects;
        QDialog::reject();
    }
    int rejects = 0;
};

class HelpRecorder : public HelpService
{
public:
    void ShowHelpContext(int context) override { contexts << context; }
    QList<int> contexts;
};

// A dialog with a field and an OK/Cancel row below it made as `shape` says, with a help button
// when `withHelp`.
template <class Dialog = QDialog>
struct RowDialog
{
    RowDialog(OkCancelRow shape, bool withHelp)
    {
        auto *layout = new QVBoxLayout(&dialog);
        field = new QLineEdit(&dialog);
        layout->addWidget(field);
        shape.help = withHelp ? &help : nullptr;
        row = AddOkCancelRow(&dialog, layout, ok, cancel, shape);
        column = layout;
    }

    Dialog dialog;
    QVBoxLayout *column = nullptr;
    QLineEdit *field = nullptr;
    QHBoxLayout *row = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *help = nullptr;
};

// The row as text: each button by its name, or its caption when it has none; "|" for the free
// space.
QString RowDump(QBoxLayout *row)
{
    QStringList items;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        if (auto *button = qobject_cast<QPushButton *>(item->widget()))
            items << (button->objectName().isEmpty() ? button->text() : button->objectName());
        else if (item->spacerItem())
            items << QStringLiteral("|");
    }
    return items.join(u' ');
}

// What the buttons of a row are for Enter.
QString EnterStates(const QPushButton *ok, const QPushButton *cancel, const QPushButton *help)
{
    QStringList states;
    for (const QPushButton *button : {ok, cancel, help})
        states << QStringLiteral("%1%2").arg(button->isDefault() ? "D" : "-", button->autoDefault() ? "A" : "-");
    return states.join(u' ');
}

} // namespace

TEST(DialogKitTest, TheFrameNamesTheDialogAndGivesItsColumn)
{
    QDialog dialog;
    QVBoxLayout *column = BeginDialog(&dialog, QStringLiteral("Fonty"), QStringLiteral("Czcionki"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Fonty"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Czcionki"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.layout(), column);
}

// Where each shape of the row puts its buttons and its free space, and the names and captions
// a dialog gives it.
TEST(DialogKitTest, TheRowsShapes)
{
    struct Case
    {
        const char *shape;
        bool help;
        RowSpace space;
        HelpAt at;
        const char *dump;
    };
    const Case cases[] = {
        {"common", false, RowSpace::BeforeOk, HelpAt::Start, "| Command2 Command1"},
        {"help first", true, RowSpace::BeforeOk, HelpAt::Start, "Command3 | Command2 Command1"},
        {"help last", true, RowSpace::BeforeOk, HelpAt::End, "| Command2 Command1 Command3"},
        {"help apart", true, RowSpace::BeforeHelp, HelpAt::End, "Command2 Command1 | Command3"},
        {"flush", false, RowSpace::None, HelpAt::Start, "Command2 Command1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        RowDialog<> d({.space = c.space, .helpAt = c.at}, c.help);
        EXPECT_EQ(d.column->itemAt(d.column->count() - 1)->layout(), d.row);
        EXPECT_EQ(RowDump(d.row), QString::fromLatin1(c.dump));
        EXPECT_EQ(d.ok->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.cancel->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(d.help != nullptr, c.help);
    }

    QDialog dialog;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *help = nullptr;
    auto *column = new QVBoxLayout(&dialog);
    column->addWidget(NewPlainButton(&dialog, QStringLiteral("Command3"), QStringLiteral("&Zapisz")));
    AddOkCancelButtons(&dialog, column, ok, cancel,
                       {.okCaption = QStringLiteral("&Wstaw"), .okName = QStringLiteral("Command7"),
                        .cancelCaption = QStringLiteral("Z&amknij"), .cancelName = QString(), .help = &help,
                        .helpName = QStringLiteral("Command9")});
    EXPECT_EQ(RowDump(column), QStringLiteral("Command3 Command9 | Command7 Z&amknij"));
    EXPECT_EQ(ok->text(), QStringLiteral("&Wstaw"));
}

// Tab goes from OK to Cancel to the help button, whatever their places in the row.
TEST(DialogKitTest, TabGoesOkCancelHelp)
{
    RowDialog<> d({}, true);
    EXPECT_EQ(d.field->nextInFocusChain(), d.ok);
    EXPECT_EQ(d.ok->nextInFocusChain(), d.cancel);
    EXPECT_EQ(d.cancel->nextInFocusChain(), d.help);
}

TEST(DialogKitTest, WhichButtonsAreTheDefaultOrTakeEnterWhenFocused)
{
    struct Case
    {
        const char *enter;
        EnterPresses presses;
        const char *states; // OK, Cancel, help: D the default, A takes Enter with the focus
    };
    const Case cases[] = {
        {"Ok", EnterPresses::Ok, "DA -- --"},
        {"FocusedOrOk", EnterPresses::FocusedOrOk, "DA -A -A"},
        {"Focused", EnterPresses::Focused, "-A -A -A"},
        {"Nothing", EnterPresses::Nothing, "-- -- --"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.enter);
        RowDialog<> d({.enter = c.presses}, true);
        EXPECT_EQ(EnterStates(d.ok, d.cancel, d.help), QString::fromLatin1(c.states));
    }
}

// Enter typed with the focus on a field or on a button of the row, in a shown dialog.
TEST(DialogKitTest, WhatEnterPresses)
{
    enum class Focus { Field, Cancel, Help };
    struct Case
    {
        const char *name;
        EnterPresses presses;
        Focus focus;
        const char *pressed;
    };
    const Case cases[] = {
        {"Ok_Field", EnterPresses::Ok, Focus::Field, "ok"},
        {"Ok_Cancel", EnterPresses::Ok, Focus::Cancel, "ok"},
        {"Ok_Help", EnterPresses::Ok, Focus::Help, "ok"},
        {"FocusedOrOk_Field", EnterPresses::FocusedOrOk, Focus::Field, "ok"},
        {"FocusedOrOk_Cancel", EnterPresses::FocusedOrOk, Focus::Cancel, "cancel"},
        {"FocusedOrOk_Help", EnterPresses::FocusedOrOk, Focus::Help, "help"},
        {"Focused_Field", EnterPresses::Focused, Focus::Field, "ok"},
        {"Focused_Cancel", EnterPresses::Focused, Focus::Cancel, "cancel"},
        {"Nothing_Field", EnterPresses::Nothing, Focus::Field, ""},
        {"Nothing_Cancel", EnterPresses::Nothing, Focus::Cancel, ""},
        {"Nothing_Help", EnterPresses::Nothing, Focus::Help, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RowDialog<> d({.enter = c.presses}, true);
        QStringList pressed;
        QObject::connect(d.ok, &QPushButton::clicked, [&] { pressed << QStringLiteral("ok"); });
        QObject::connect(d.cancel, &QPushButton::clicked, [&] { pressed << QStringLiteral("cancel"); });
        QObject::connect(d.help, &QPushButton::clicked, [&] { pressed << QStringLiteral("help"); });
        d.field->setFocus();
        d.dialog.show();
        d.dialog.activateWindow();
        QApplication::processEvents();
        QWidget *target = c.focus == Focus::Field ? static_cast<QWidget *>(d.field)
                          : c.focus == Focus::Cancel ? static_cast<QWidget *>(d.cancel)
                                                     : d.help;
        target->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
        EXPECT_EQ(pressed.join(u' '), QString::fromLatin1(c.pressed));
    }
}

// Cancel rejects through the dialog's own reject(), as Esc does; a dialog may keep Cancel for
// a handler of its own.
TEST(DialogKitTest, CancelRejectsThroughTheDialogsOwnReject)
{
    for (const bool rejects : {true, false}) {
        SCOPED_TRACE(rejects);
        RowDialog<CountingDialog> d({.cancelRejects = rejects}, false);
        d.dialog.show();
        QApplication::processEvents();
        d.cancel->click();
        EXPECT_EQ(d.dialog.rejects, rejects ? 1 : 0);
        EXPECT_EQ(d.dialog.isVisible(), !rejects);
        d.ok->click();
        EXPECT_EQ(d.dialog.rejects, rejects ? 1 : 0);
    }
}

// The help button asks the help service for the number it holds at the click; nothing is shown
// while no service is installed.
TEST(DialogKitTest, TheHelpButtonAsksTheHelpServiceForItsNumber)
{
    QDialog dialog;
    QPushButton *button = NewHelpButton(&dialog, QStringLiteral("Command4"), 7007);
    button->click();
    HelpRecorder help;
    Port<HelpService>::Install(&help);
    button->click();
    button->setProperty("helpContext", 70016);
    button->click();
    Port<HelpService>::Install(nullptr);
    EXPECT_EQ(help.contexts, QList<int>({7007, 70016}));
    EXPECT_EQ(button->objectName(), QStringLiteral("Command4"));
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->autoDefault());
}

TEST(DialogKitTest, APlainButtonNeverTakesEnterForItself)
{
    QDialog dialog;
    QPushButton *button = NewPlainButton(&dialog, QStringLiteral("Command5"), QStringLiteral("&Nowy"));
    EXPECT_EQ(button->objectName(), QStringLiteral("Command5"));
    EXPECT_EQ(button->text(), QStringLiteral("&Nowy"));
    EXPECT_EQ(button->parentWidget(), &dialog);
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
}

TEST(DialogKitTest, WhichFocusLossesLeaveAField)
{
    const std::pair<Qt::FocusReason, bool> cases[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},
        {Qt::MouseFocusReason, true},         {Qt::ShortcutFocusReason, true},
        {Qt::OtherFocusReason, true},         {Qt::PopupFocusReason, false},
        {Qt::ActiveWindowFocusReason, false},
    };
    for (const auto &[reason, leaves] : cases)
        EXPECT_EQ(FocusMovesToAnotherControl(reason), leaves) << reason;
}
