// The control's own dialogs, driven offscreen as a user drives them: the not-found dialog's
// texts and layout, a click in its list, each of its buttons, Esc and the close box, and the
// question whether to stop.

#include "OrvDicCheckSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace orvtest::check;

namespace {

// One step of the user: the name of the window expected, and what to do in it.
struct DialogStep
{
    QString window;
    std::function<void(QWidget &)> act;
};

// Plays the steps on the modal windows as they come up while `run` runs; a window the steps do
// not expect fails the test and is closed.
void PlayDialogSteps(std::deque<DialogStep> steps, const std::function<void()> &run)
{
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (steps.empty() || steps.front().window != modal->objectName()) {
            ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        const DialogStep step = steps.front();
        steps.pop_front();
        step.act(*modal);
    });
    timer.start();
    run();
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps left";
}

template <class Widget>
Widget *DialogChild(QWidget &window, const char *name)
{
    auto *child = window.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void ClickDialogButton(QWidget &window, const char *name)
{
    if (auto *button = DialogChild<QPushButton>(window, name))
        button->click();
}

// The not-found dialog as it first comes up, for "xq" with the proposals "q" and "x".
void CheckNotFoundDialog(QWidget &window)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brak słowa w słowniku"));
    // The design's size, wider only by what the font needs to show the captions whole.
    EXPECT_GE(window.width(), 342);
    EXPECT_EQ(window.height(), 154);
    for (const char *name : {"Label1", "Label2"}) {
        const auto *caption = window.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_TRUE(caption) << name;
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << name;
        EXPECT_LE(caption->geometry().right(), window.findChild<QWidget *>(QStringLiteral("Missing"))->x()) << name;
    }
    const std::vector<std::pair<const char *, QString>> labels = {
        {"Label1", QStringLiteral("Nieznane słowo")},
        {"Label2", QStringLiteral("Zmień na")},
        {"Label3", QStringLiteral("Propozycje")},
        {"Missing", QStringLiteral("xq")},
    };
    for (const auto &[name, text] : labels)
        if (auto *label = DialogChild<QLabel>(window, name)) {
            EXPECT_EQ(label->text(), text) << name;
        }
    const std::vector<std::pair<const char *, QString>> buttons = {
        {"Command1", QStringLiteral("Anuluj")},
        {"Command2", QStringLiteral("&Dodaj")},
        {"Command3", QStringLiteral("&Ignoruj")},
        {"Command4", QStringLiteral("&Zmień")},
    };
    for (const auto &[name, text] : buttons) {
        if (auto *button = DialogChild<QPushButton>(window, name)) {
            EXPECT_EQ(button->text(), text) << name;
            EXPECT_FALSE(button->isDefault()) << name;
            EXPECT_FALSE(button->autoDefault()) << name;
        }
    }
    if (auto *changeTo = DialogChild<QLineEdit>(window, "ChangeTo")) {
        EXPECT_EQ(changeTo->text(), QStringLiteral("xq"));
    }
    if (auto *lista = DialogChild<QListWidget>(window, "Lista")) {
        EXPECT_EQ(ListEntries(*lista), QStringList({"q", "x"}));
    }
    // The tab order: ChangeTo, Lista, then the buttons one to four.
    QStringList order;
    QWidget *at = window.findChild<QWidget *>(QStringLiteral("ChangeTo"));
    for (int step = 0; at && step < 6; ++step, at = at->nextInFocusChain()) {
        while (at && at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        if (at)
            order << at->objectName();
    }
    EXPECT_EQ(order, QStringList({"ChangeTo", "Lista", "Command1", "Command2", "Command3", "Command4"}));
}

void AnswerStopQuestion(QWidget &window, QMessageBox::StandardButton answer)
{
    auto *question = qobject_cast<QMessageBox *>(&window);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Pisownia"));
    EXPECT_EQ(question->text(), QStringLiteral("Przerwać sprawdzanie pisowni?"));
    EXPECT_EQ(question->icon(), QMessageBox::Warning);
    ASSERT_NE(question->button(QMessageBox::Yes), nullptr);
    ASSERT_NE(question->button(QMessageBox::No), nullptr);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), QStringLiteral("Tak"));
    EXPECT_EQ(question->button(QMessageBox::No)->text(), QStringLiteral("Nie"));
    question->button(answer)->click();
}


} // namespace

class OrvDicDialogTest : public ::testing::Test, protected ControlFixture
{
};


TEST_F(OrvDicDialogTest, TheOwnDialogsAnswerAsTheirButtons)
{
    OrvDicControl *control = ControlWith({QStringLiteral("kot")}, 0);
    ASSERT_NE(control, nullptr);
    control->SetDialogs(nullptr);
    control->SetRaiseEventEach(100);
    RecordingHost host(control->Object());
    control->SetTextToCheck(QStringLiteral("xq xw xe xr xt"));
    std::deque<DialogStep> steps = {
        {QStringLiteral("NotFound"),
         [](QWidget &window) {
             CheckNotFoundDialog(window);
             auto *lista = DialogChild<QListWidget>(window, "Lista");
             ASSERT_NE(lista, nullptr);
             ClickListEntry(*lista, 1);
             EXPECT_EQ(DialogChild<QLineEdit>(window, "ChangeTo")->text(), QStringLiteral("x"));
             ClickDialogButton(window, "Command4");
         }},
        {QStringLiteral("NotFound"),
         [](QWidget &window) {
             EXPECT_EQ(DialogChild<QLabel>(window, "Missing")->text(), QStringLiteral("xw"));
             // Moving through the proposals with the keys chooses as a click does.
             auto *lista = DialogChild<QListWidget>(window, "Lista");
             ASSERT_NE(lista, nullptr);
             ASSERT_GE(lista->count(), 2);
             lista->setCurrentRow(0);
             QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QCoreApplication::sendEvent(lista, &down);
             ASSERT_EQ(lista->currentRow(), 1);
             EXPECT_EQ(DialogChild<QLineEdit>(window, "ChangeTo")->text(), lista->item(1)->text());
             ClickDialogButton(window, "Command3");
         }},
        {QStringLiteral("NotFound"),
         [](QWidget &window) {
             DialogChild<QLineEdit>(window, "ChangeTo")->setText(QStringLiteral("inne"));
             ClickDialogButton(window, "Command2");
         }},
        {QStringLiteral("NotFound"),
         [](QWidget &window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &escape);
         }},
        {QStringLiteral("StopChecking"), [](QWidget &window) { AnswerStopQuestion(window, QMessageBox::No); }},
        {QStringLiteral("NotFound"), [](QWidget &window) { window.close(); }},
        {QStringLiteral("StopChecking"), [](QWidget &window) { AnswerStopQuestion(window, QMessageBox::Yes); }},
    };
    PlayDialogSteps(steps, [control] { control->DoCheckSpelling(); });
    EXPECT_EQ(host.events, QStringList({"MissSpeldSelection 1 2", "MissSpeld xq x 1 2", "MissSpeldSelection 4 2",
                                        "MissSpeldSelection 7 2", "MissSpeldSelection 10 2",
                                        "MissSpeldSelection 13 2", "CheckingStoped 5 0"}));
    // "&Dodaj" added the word as found, "&Ignoruj" remembered its word.
    EXPECT_EQ(folder.Read(QFileInfo(control->UserDic()).fileName()), QByteArray(" xe "));
    EXPECT_TRUE(control->IsWord(QStringLiteral("xw")));
    // The dialog stays for the next check, hidden.
    QWidget *dialog = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("NotFound"))
            dialog = window;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
}
