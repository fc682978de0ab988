/*
 * Shows a modal dialog that asks for a frame width and an optional background colour, then wraps
 * the active document's selection in a one-cell table. The width field is clamped when it loses
 * the focus and again when "&Ok" is pressed, while Enter in the field inserts its text unclamped.
 * Both routes end in InsertFrame, which builds the texts with ColouredFrameTexts, inserts them as
 * one step and accepts the dialog. The colour button's face follows m_colour once a colour is
 * picked.
 */
#include "tags/ColouredFrameDialog.h"

#include "core/Commands.h"
#include "core/DialogHelpers.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "editor/Documents.h"
#include "editor/InsertTag.h"
#include "editor/OrvEditor.h"
#include "editor/UserPrompts.h"
#include "platform/DialogKit.h"
#include "platform/OrvError.h"
#include "tags/ColouredFrameBuilder.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The face a button shows before any colour is picked.
constexpr int Silver = 0xC0C0C0;

// The colour is written as "#RRGGBB" by ColorToHex, with a grey outset border, as a style sheet
// for the button.
QString FaceStyle(int colour)
{
    return QStringLiteral("QPushButton { background-color: #%1; border: 2px outset #808080; }").arg(ColorToHex(colour));
}

} // namespace

ColouredFrameDialog::ColouredFrameDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Obramowanie"));
    setObjectName(QStringLiteral("OrvanFrame"));

    auto *Frame1 = new QGroupBox(QStringLiteral("Ramka"), this);
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Grubość ramki"), Frame1), 0, 0);
    Border = new QLineEdit(QStringLiteral("2"), Frame1);
    Border->setObjectName(QStringLiteral("Border"));
    grid->addWidget(Border, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kolor tła ramki"), Frame1), 1, 0);
    TestColor = new QPushButton(Frame1);
    TestColor->setObjectName(QStringLiteral("TestColor"));
    TestColor->setAutoDefault(false);
    TestColor->setFixedSize(40, 22);
    grid->addWidget(TestColor, 1, 1, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    // No button is the default: Enter accepts only from the width field.
    AddOkCancelRow(this, layout, Command2, Command1, {.enter = EnterPresses::Nothing});

    // The face starts silver while m_colour stays empty, so a frame inserted without a pick gets
    // no BGCOLOR.
    ShowFace(Silver);
    connect(TestColor, &QPushButton::clicked, this, [this] { TestColor_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Border, &QLineEdit::returnPressed, this, [this] { Border_KeyPressEnter(); });
    Border->installEventFilter(this);

    SkipOnError([&] { CenterForm(this); });
}

void ColouredFrameDialog::ShowFace(int colour)
{
    TestColor->setStyleSheet(FaceStyle(colour));
}

void ColouredFrameDialog::TestColor_Click()
{
    const int colour = AskForColor();
    // AskForColor gives -1 for a cancelled chooser; m_colour and the face then keep whatever they
    // held before.
    if (colour == -1)
        return;
    m_colour = colour;
    ShowFace(colour);
}

void ColouredFrameDialog::Command2_Click()
{
    // A button press need not take the focus from the field, so the field is settled here.
    Border->setText(ClampFrameBorder(Border->text()));
    // InsertFrame reads the field again, so it receives the clamped text just written back.
    InsertFrame(Border->text());
}

void ColouredFrameDialog::Border_KeyPressEnter()
{
    InsertFrame(Border->text());
}

void ColouredFrameDialog::InsertFrame(const QString &border)
{
    const WrapTexts frame = ColouredFrameTexts(border, m_colour);
    // The texts go in before accept(), so the editor is changed while the dialog is still open.
    InsertTagAsOneStep(frame.Opening, frame.Closing);
    accept();
}

bool ColouredFrameDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the width field is watched: entering it selects all its text, leaving it rewrites the
    // text as ClampFrameBorder gives it.
    if (watched == Border) {
        if (event->type() == QEvent::FocusIn)
            SelectAllText(Border);
        else if (event->type() == QEvent::FocusOut)
            Border->setText(ClampFrameBorder(Border->text()));
    }
    // The event is passed on in every case, so the field still gets its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void ShowFrameDialog()
{
    {
        // The inner scope destroys the dialog before ReturnToEditor runs, whether it was accepted
        // or cancelled.
        ColouredFrameDialog dialog;
        dialog.exec();
    }
    ReturnToEditor();
}

void InstallColouredFrameCommands(CommandRegistry &commands)
{
    commands.SetMenuHandler(QStringLiteral("xmn_frame"), [](QAction *) { ShowFrameDialog(); });
    commands.SetQuickMenuCommand(QStringLiteral("mn_frame"), ShowFrameDialog);
}

} // namespace orv
