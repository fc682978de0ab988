// Every button of the main window's toolbars, pressed through the command registry by the name a
// keyboard shortcut gives it (category and description), does what a click on it does: the same
// document text and caret, the same dialogs and messages shown.

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/panels/PanelsCommandLine.h"
#include "mainwindow/Toolbars.h"

#include "MainWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// What a press left behind.
struct Outcome
{
    QString text;
    qsizetype caret = 0;
    QStringList dialogs;    // the modal dialogs shown, each closed as "&Anuluj" would close it
    QStringList messages;   // the message boxes shown
    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &outcome, std::ostream *out)
{
    *out << '"' << outcome.text.toStdString() << "\" caret " << outcome.caret << " dialogs ["
         << outcome.dialogs.join(u',').toStdString() << "] messages [" << outcome.messages.join(u'|').toStdString()
         << ']';
}

// The main window with one document window open.
class ToolbarButtonsTest : public orvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        CreateNewDocumentWindow();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        if (CurEditor) {
            CurEditor->EditedText->SetTextModified(false);
            CurEditor->NeedToBeSaved = QStringLiteral("False");
        }
        MainWindowTest::TearDown();
    }

    CommandRegistry &Commands() { return *m_orvan->Commands(); }

    // Runs `press` on the document "ab" with "b" selected, closing every modal dialog it shows.
    Outcome Run(const std::function<void()> &press)
    {
        OrvEditor *text = CurText.data();
        EXPECT_TRUE(text);
        if (!text)
            return {};
        text->SetText(QStringLiteral("ab"));
        text->SetSelStart(1);
        text->SetSelLength(1);
        DialogValue.clear();
        orvtest::Prompts().Reset();

        Outcome outcome;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&outcome] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                outcome.dialogs << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        closer.start();
        press();
        QCoreApplication::processEvents();
        closer.stop();

        text = CurText.data();
        outcome.text = text ? text->Text() : QString();
        outcome.caret = text ? text->SelStart() : -1;
        outcome.messages = orvtest::Prompts().Messages();
        return outcome;
    }

    // A click on the button of a toolbar of the toolbar panel, its tab shown.
    void Click(int number, const QString &key)
    {
        QToolBar *toolbar = Commands().ToolbarWidget(number);
        QAction *button = Commands().ButtonAction(number, key);
        ASSERT_TRUE(toolbar && button) << number << ' ' << key.toStdString();
        m_orvan->commandline->objectsmenu->setCurrentWidget(toolbar);
        QCoreApplication::processEvents();
        QWidget *widget = toolbar->widgetForAction(button);
        ASSERT_TRUE(widget) << number << ' ' << key.toStdString();
        const QPointF at = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
};

TEST_F(ToolbarButtonsTest, EveryButtonPressedByItsNameDoesWhatItsClickDoes)
{
    const Outcome untouched = Run([] {});
    int buttons = 0;
    for (const int number : Commands().ToolbarNumbers()) {
        const ToolbarData &toolbar = *Commands().Toolbar(number);
        if (toolbar.Category.isEmpty())
            continue;
        for (const ToolbarButton &button : toolbar.Buttons) {
            if (button.IsSeparator())
                continue;
            SCOPED_TRACE((toolbar.Category + u'\\' + button.Description).toStdString());
            // Of two buttons with one description, the name stands for the last.
            QString key;
            for (const ToolbarButton &other : toolbar.Buttons) {
                if (other.Description.compare(button.Description, Qt::CaseInsensitive) == 0)
                    key = other.Key;
            }
            // Shortcuts name the button in any case.
            const QString category = toolbar.Category.toUpper();
            const QString description = button.Description.toLower();
            EXPECT_EQ(Commands().FindButton(category, description), (ToolbarButtonRef{number, key}));
            const Outcome clicked = Run([&] { Click(number, key); });
            const Outcome pressed = Run([&] { Commands().PressButton(category, description); });
            EXPECT_EQ(pressed, clicked);
            // A button with a command does something a test can see, so the two are not equal
            // merely by doing nothing.
            if (Commands().IsPressable(number, key)) {
                EXPECT_NE(clicked, untouched);
            }
            ++buttons;
        }
    }
    EXPECT_GT(buttons, 100);
}

TEST_F(ToolbarButtonsTest, ANameThatDoesNotExistPressesNothing)
{
    const Outcome untouched = Run([] {});
    struct Case
    {
        const char *category;
        const char *description;
    };
    const Case cases[] = {
        {"Tabele", "Znacznik TABLEX"},   // no such button
        {"", "Znacznik TABLE"},          // a name without a category
        {"Makra", "Znacznik TABLE"},     // a toolbar that cannot be bound
        {"Inne", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.category) + "\\" + c.description);
        EXPECT_FALSE(Commands().FindButton(QString::fromUtf8(c.category), QString::fromUtf8(c.description)));
        bool pressed = true;
        EXPECT_EQ(Run([&] { pressed = Commands().PressButton(QString::fromUtf8(c.category), QString::fromUtf8(c.description)); }),
                  untouched);
        EXPECT_FALSE(pressed);
    }
}

TEST_F(ToolbarButtonsTest, AButtonPressesOnlyWhileItsClickCould)
{
    // The tables toolbar's TR button; the standard toolbar's buttons cannot be named by a
    // category.
    const auto press = [this] { return Commands().PressButton(QStringLiteral("tabele"), QStringLiteral("znacznik tr")); };
    EXPECT_EQ(Run(press).text, QStringLiteral("a<TR>b</TR>"));

    // The document toolbars are disabled: nothing is pressed.
    m_orvan->Toolbars()->DisableToolbars();
    bool pressed = true;
    EXPECT_EQ(Run([&] { pressed = press(); }).text, QStringLiteral("ab"));
    EXPECT_FALSE(pressed);
    m_orvan->Toolbars()->EnableToolbars();

    // A button the user took off the toolbar cannot be clicked, nor pressed.
    const QStringList all = m_orvan->Toolbars()->Layout(3);
    QStringList without = all;
    without.removeAll(QStringLiteral("metatr"));
    m_orvan->Toolbars()->ApplyLayout(3, without);
    EXPECT_EQ(Run([&] { pressed = press(); }).text, QStringLiteral("ab"));
    EXPECT_FALSE(pressed);
    m_orvan->Toolbars()->ApplyLayout(3, all);
    EXPECT_EQ(Run(press).text, QStringLiteral("a<TR>b</TR>"));

    // The press stands for its toolbar, as the click does, for the customising command and the
    // panel menu.
    m_orvan->Toolbars()->PopupToolbar = 0;
    m_orvan->PopupPanel = 0;
    Run(press);
    EXPECT_EQ(m_orvan->Toolbars()->PopupToolbar, 3);
    EXPECT_EQ(m_orvan->PopupPanel, 2);
}

} // namespace
