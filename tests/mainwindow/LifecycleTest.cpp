/*
 * Tests the main window's lifecycle handlers after AttachLifecycle hooks them to an Orvan: the
 * status-line timer, the autosave counter, the quit sequence with its questions and configuration
 * writes, and the About box at activation and from the menu. Each test runs on a fixture that
 * installs the main window services, builds the window, attaches the handlers and points MainIni,
 * TempDir, TempFile and PreviewFile at temporary folders. Message and file questions are answered
 * by orvtest::Prompts in the order the answers were queued. Tests check both the exact questions
 * asked and that every queued answer was used, so an extra or a missing prompt fails the test.
 */
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/Lifecycle.h"
#include "mainwindow/WindowPlacement.h"

#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/help/AboutBox.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "TestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Compared verbatim with the recorded messages, so its wording must match the program's quit
// question to the character.
const QString QuitQuestion = QStringLiteral("Chcesz zakończyć pracę ?");

// The save question with the caption placed between its two fixed parts, as the program builds it
// for one changed document.
QString SaveQuestion(const QString &caption)
{
    return QStringLiteral("Plik ") + caption + QStringLiteral(" został zmieniony. Zapisać zmiany ?");
}

// Counts the registered forms tagged "edytor", which is how the tests count open editor windows.
int EditorCount()
{
    int count = 0;
    for (QWidget *form : FormRegistry::Forms())
        if (FormRegistry::Tag(form) == QLatin1String("edytor"))
            ++count;
    return count;
}

// The test's scripted prompts, noting the status text shown whenever a save dialog opens.
class StatusNotingPrompts final : public PromptService
{
public:
    // Every prompt except the save dialog is passed unchanged to the scripted prompts, so the
    // answers queued there still apply.
    int MessageBox(const QString &text, int style, const QString &title) override
    {
        return orvtest::Prompts().MessageBox(text, style, title);
    }
    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return orvtest::Prompts().InputBox(prompt, title, defaultText);
    }
    QString OpenFileName(const FileRequest &request) override { return orvtest::Prompts().OpenFileName(request); }
    QString SaveFileName(const FileRequest &request) override
    {
        // Taken at the moment the dialog opens, before the answer is given, so it shows what the
        // status panel said while the save was running; with no current editor the caption part is
        // empty.
        saves << (CurEditor ? CurEditor->Caption() : QString()) + QStringLiteral(" | ") + StatusPanelText(1);
        return orvtest::Prompts().SaveFileName(request);
    }
    std::optional<QColor> ChooseColor(const QColor &initial) override { return orvtest::Prompts().ChooseColor(initial); }
    std::optional<QFont> ChooseFont(const QFont &initial) override { return orvtest::Prompts().ChooseFont(initial); }

    QStringList saves;
};

// A main window with its handlers attached, its own configuration and temporary folders.
class LifecycleTest : public ::testing::Test
{
protected:
    // The services are set before the window is built and the handlers are attached after it
    // exists. The configuration written here has an empty StartPath and one user symbol, and it is
    // read only after the file exists.
    LifecycleTest()
    {
        SetMainWindowServices(&m_services);
        m_window = std::make_unique<Orvan>();
        AttachLifecycle(*m_window);
        m_config.Write(QStringLiteral("Orvanta.ini"), "[ProgramAccess]\r\nStartPath=\r\n[UserSymbols]\r\nSymbol0=&copy;\r\n");
        MainIni.Init(m_config.File(QStringLiteral("Orvanta.ini")));
        TempDir = m_temp.Path();
        TempFile = m_temp.File(QStringLiteral("Orvanta.tmp"));
        PreviewFile = m_temp.File(QStringLiteral("Orvanta.html"));
    }

    // Changes are forgotten first so that closing the editors with the window asks nothing; the
    // services go only after the window that uses them.
    ~LifecycleTest() override
    {
        orvtest::ForgetChanges();
        m_window.reset();
        SetMainWindowServices(nullptr);
    }

    // A new untitled window holding a changed document.
    TEditor *ChangedWindow(const QString &text)
    {
        // Both the text's modified flag and NeedToBeSaved set to the string "True" are set, so the
        // quit treats the window as changed.
        CreateNewDocumentWindow();
        TEditor *editor = CurEditor.data();
        editor->EditedText->SetText(text);
        editor->EditedText->SetTextModified(true);
        editor->NeedToBeSaved = QStringLiteral("True");
        return editor;
    }

    MainWindowServices m_services;
    std::unique_ptr<Orvan> m_window;
    orvtest::TempFolder m_config;
    orvtest::TempFolder m_temp;
};

TEST_F(LifecycleTest, TheLineTimerShowsLineAndColumnEverySecondTick)
{
    CreateNewDocumentWindow();
    CurText->SetText(QStringLiteral("ab\r\ncd\r\nef"));
    CurText->SetSelStart(5);
    SetStatusPanel(QStringLiteral("docline"), QStringLiteral("-"));

    // The handler only counts on odd ticks and shows the position on even ones, moving
    // LineInfoTicks from 0 to 1 and back to 0.
    Timer1_Timer();
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QStringLiteral("-"));
    EXPECT_EQ(LineInfoTicks, 1);
    Timer1_Timer();
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QStringLiteral("2/2"));
    EXPECT_EQ(LineInfoTicks, 0);

    // A key in the editor restarts the count: one tick later nothing is shown yet.
    CurText->SetSelStart(8);
    // Zeroing the count stands in for a key press; the next tick only counts, so the old "2/2" is
    // still shown.
    LineInfoTicks = 0;
    Timer1_Timer();
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QStringLiteral("2/2"));
    Timer1_Timer();
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QStringLiteral("3/1"));
    CurText->SetTextModified(false);
}

// With no editor the ticks still count and wrap to 0, and the "docline" panel is never written.
TEST_F(LifecycleTest, TheLineTimerWithoutAnEditorOnlyCounts)
{
    Timer1_Timer();
    Timer1_Timer();
    EXPECT_EQ(LineInfoTicks, 0);
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), QString());
}

TEST_F(LifecycleTest, TheTimersTickAtTheirIntervals)
{
    const auto *timer1 = m_window->findChild<QTimer *>(QStringLiteral("Timer1"));
    const auto *timeCounter = m_window->findChild<QTimer *>(QStringLiteral("TimeCounter"));
    ASSERT_TRUE(timer1 && timeCounter);
    // Timer1 ticks every 750 ms; TimeCounter has the largest 16-bit interval, 65535 ms.
    EXPECT_EQ(timer1->interval(), 750);
    EXPECT_EQ(timeCounter->interval(), 65535);
    EXPECT_TRUE(timer1->isActive());
    EXPECT_TRUE(timeCounter->isActive());
}

// The windows are untitled, so each save asks for a path; the dialog is cancelled, the
// document stays changed and each due tick saves again.
TEST_F(LifecycleTest, AutosaveSavesAChangedDocumentOnlyWhenTheIntervalIsReached)
{
    struct Case
    {
        const char *name;
        int interval;
        bool window;
        bool changed;
        int ticks;
        int saves;        // saves made over all ticks
        int counterAfter;
    };
    // Reaching the interval resets the counter whether or not a save was made: the unchanged
    // document ends at 0 after three ticks. With autosave off the counter simply grows, reaching 5
    // after five ticks.
    const std::vector<Case> cases{
        {"autosave off", 0, true, true, 5, 0, 5},
        {"unchanged document", 3, true, false, 3, 0, 0},
        {"not due yet", 3, true, true, 2, 0, 2},
        {"due", 3, true, true, 3, 1, 0},
        {"due twice", 2, true, true, 4, 2, 0},
        {"no editor window", 1, false, false, 2, 0, 0},
    };
    StatusNotingPrompts prompts;
    SetPromptService(&prompts);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.saves.clear();
        orvtest::Prompts().Reset();
        // One empty path per expected save cancels each dialog; the document stays changed, so the
        // next due tick saves again. AllAnswered then catches a save too many or too few.
        for (int i = 0; i < c.saves; ++i)
            orvtest::Prompts().AnswerFile(QString());
        if (c.window) {
            CreateNewDocumentWindow();
            CurEditor->NeedToBeSaved = c.changed ? QStringLiteral("True") : QStringLiteral("False");
        }
        // These are globals that outlive each case, so both are set anew every time.
        AutoSaveInterval = c.interval;
        AutoSaveCounter = 0;
        for (int i = 0; i < c.ticks; ++i)
            TimeCounter_Timer();
        EXPECT_EQ(prompts.saves.size(), c.saves);
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        for (const QString &save : prompts.saves)
            EXPECT_EQ(save, CurEditor->Caption() + QStringLiteral(" | Autozapis..."));
        EXPECT_EQ(AutoSaveCounter, c.counterAfter);
        if (c.saves > 0) {
            // After a save the status panel returns to its ready text.
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        }
        // Marked unchanged before closing, so the close asks nothing and the next case starts
        // without this window.
        if (CurEditor) {
            CurEditor->NeedToBeSaved = QStringLiteral("False");
            CurEditor->close();
        }
    }
    SetPromptService(&orvtest::Prompts());
}

TEST_F(LifecycleTest, QuitWithAChangedWindow)
{
    struct Case
    {
        const char *name;
        // A second answer exists only when the quit question was answered Yes and the document's
        // own question followed.
        std::vector<int> answers;  // to the quit question, then to the save question
        bool saveSucceeds;
        bool ends;
        int editorsLeft;
        bool configWritten;
    };
    const std::vector<Case> cases{
        {"No to the quit keeps the document open, unasked", {MsgBox::No}, true, false, 1, false},
        {"Cancel in the save question keeps everything", {MsgBox::Yes, MsgBox::Cancel}, true, false, 1, false},
        {"No to saving closes the window and quits", {MsgBox::Yes, MsgBox::No}, true, true, 0, true},
        {"A cancelled save keeps everything", {MsgBox::Yes, MsgBox::Yes}, false, false, 1, false},
        {"A save, then the quit", {MsgBox::Yes, MsgBox::Yes}, true, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        for (int answer : c.answers)
            orvtest::Prompts().AnswerMessage(answer);
        // The window is untitled: its save asks for a path.
        if (c.answers.size() > 1 && c.answers[1] == MsgBox::Yes)
            orvtest::Prompts().AnswerFile(c.saveSucceeds ? m_temp.File(QStringLiteral("saved.html")) : QString());
        // The configuration is rewritten each case and its bytes are kept, so a quit that stops
        // can be shown to leave the file byte for byte untouched.
        m_config.Write(QStringLiteral("Orvanta.ini"), "[ProgramAccess]\r\nStartPath=\r\n");
        const QByteArray configBefore = m_config.Read(QStringLiteral("Orvanta.ini"));
        // A temporary file that only a completed quit deletes.
        m_temp.Write(QStringLiteral("Orvanta.tmp"), "x");
        // The folder that a completed quit stores as StartPath.
        m_window->FileManager()->SetFolder(m_temp.Path());
        TEditor *editor = ChangedWindow(QStringLiteral("<HTML>"));
        const QString caption = editor->Caption();

        // close() returns whether the window accepted closing; the event loop then runs so closed
        // editors are gone before they are counted.
        EXPECT_EQ(m_window->close(), c.ends);
        QCoreApplication::processEvents();
        // The quit question comes first; the document's own question only after "Tak".
        QStringList questions{QuitQuestion};
        if (c.answers.size() > 1)
            questions << SaveQuestion(caption);
        EXPECT_EQ(orvtest::Prompts().Messages(), questions);
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        EXPECT_EQ(EditorCount(), c.editorsLeft);
        if (c.configWritten) {
            INIFile ini;
            ini.Init(m_config.File(QStringLiteral("Orvanta.ini")));
            // The file manager's folder, without the final "/" (start-up adds it back).
            EXPECT_EQ(ini.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath")), m_temp.Path().chopped(1));
            EXPECT_FALSE(QFileInfo::exists(m_temp.File(QStringLiteral("Orvanta.tmp"))));
            // The next start opens the window where this one was.
            EXPECT_TRUE(ParsePlacement(ini.GetSubItemValue(QStringLiteral("LayOut"), QStringLiteral("MainWindow"))).has_value());
        } else {
            EXPECT_EQ(m_config.Read(QStringLiteral("Orvanta.ini")), configBefore);
            EXPECT_TRUE(QFileInfo::exists(m_temp.File(QStringLiteral("Orvanta.tmp"))));
        }
        // Any editor left by a stopping case is closed without questions, so each case starts with
        // one new window.
        orvtest::ForgetChanges();
        for (QWidget *form : FormRegistry::Forms())
            if (auto *left = qobject_cast<TEditor *>(form))
                left->close();
        QCoreApplication::processEvents();
    }
}

// The first window's save question is answered Cancel, so the second window is never asked about.
TEST_F(LifecycleTest, CancelInTheFirstOfTwoChangedWindowsStopsTheQuitWithBothOpen)
{
    const QString first = ChangedWindow(QStringLiteral("a"))->Caption();
    ChangedWindow(QStringLiteral("b"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::Cancel);
    // No window is closed when a save question is cancelled: both editors are still counted
    // afterwards.
    EXPECT_FALSE(MDIForm_QueryUnload());
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList{QuitQuestion, SaveQuestion(first)}));
    EXPECT_EQ(EditorCount(), 2);
}

// "Nie" to the quit question was answered after every document had already gone.
TEST_F(LifecycleTest, NoToTheQuitLeavesEveryDocumentOpenAndUnasked)
{
    ChangedWindow(QStringLiteral("a"));
    ChangedWindow(QStringLiteral("b"));
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    EXPECT_FALSE(m_window->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QuitQuestion});
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_EQ(EditorCount(), 2);
}

// The menu item runs the same quit sequence; No keeps the program running and keeps its temporary
// file.
TEST_F(LifecycleTest, TheQuitItemOfTheMenuRunsTheQuit)
{
    QAction *quit = m_window->findChild<QAction *>(QStringLiteral("xmn_quit"));
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(quit->isEnabled());
    m_temp.Write(QStringLiteral("Orvanta.tmp"), "x");
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    quit->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QuitQuestion});
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    // No: the program stays and its temporary files with it.
    EXPECT_TRUE(QFileInfo::exists(m_temp.File(QStringLiteral("Orvanta.tmp"))));
}

// Buttons named Chars2_0 to Chars2_5 are found as children of the window; the quit writes each
// button's text to Symbol0 to Symbol5, empty texts too, so the fixture's Symbol0 is overwritten
// with nothing.
TEST_F(LifecycleTest, QuitSavesTheUserSymbolButtonsWhereThePanelHasThem)
{
    std::vector<QPushButton *> buttons;
    for (int i = 0; i <= 5; ++i) {
        auto *button = new QPushButton(m_window.get());
        button->setObjectName(QStringLiteral("Chars2_") + QString::number(i));
        button->setText(i == 2 ? QStringLiteral("&euro;") : QString());
        buttons.push_back(button);
    }
    // No document is open, so the quit question is the only prompt.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    EXPECT_TRUE(MDIForm_QueryUnload());
    INIFile ini;
    ini.Init(m_config.File(QStringLiteral("Orvanta.ini")));
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(ini.GetSubItemValue(QStringLiteral("UserSymbols"), QStringLiteral("Symbol") + QString::number(i)),
                  i == 2 ? QStringLiteral("&euro;") : QString())
            << i;
}

// The About box at the first activation: answered by closing it from inside its modal loop.
class AboutAnswer
{
public:
    // Waits for the box (it may open after some events) and closes it once it shows.
    explicit AboutAnswer(bool byEscape)
    {
        // The box runs its own modal loop, so this timer fires from inside that loop; it polls
        // every 5 ms until the box is visible.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, byEscape] {
            AboutBox *box = ShownAboutBox();
            if (!box || !box->isVisible())
                return;
            // Counted only while the box is visible; after Escape or the button closes it, later
            // timeouts see no visible box and count nothing, so shown stays 1.
            ++shown;
            caption = box->windowTitle();
            version = box->Label2->text();
            logoSize = box->Logo().size();
            if (byEscape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &escape);
            } else {
                box->Command1->click();
            }
        });
        m_timer.start();
    }
    int shown = 0;
    QString caption;
    QString version;
    QSize logoSize;

private:
    QTimer m_timer;
};

TEST_F(LifecycleTest, TheAboutBoxShowsOnceAtTheFirstActivationOfARunWithoutADocument)
{
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Zamknij");
        // Clearing Activated and the start document recreates the first activation of a run
        // without a document. MDIForm_Activate returns only after the box is closed, so the answer
        // has already been recorded.
        Activated = false;
        SetStartDocument(QString());
        AboutAnswer answer(byEscape);
        MDIForm_Activate();
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.caption, QStringLiteral("O programie"));
        EXPECT_EQ(answer.version, QStringLiteral("Wersja ") + VersionText());
        // 100 by 152 is the size of the built-in logo, used here because no Logo.orv is in the
        // program folder.
        EXPECT_EQ(answer.logoSize, QSize(100, 152));
        EXPECT_TRUE(Activated);
        EXPECT_EQ(ShownAboutBox(), nullptr);
        QCoreApplication::processEvents();
    }

    // Later activations show nothing.
    AboutAnswer later(false);
    MDIForm_Activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(later.shown, 0);
}

TEST_F(LifecycleTest, ARunStartedWithAnExistingDocumentShowsNoAboutBox)
{
    // An existing start document suppresses the box, yet the activation is still marked as done.
    ASSERT_TRUE(m_temp.Write(QStringLiteral("a.html"), "<HTML>"));
    SetStartDocument(m_temp.File(QStringLiteral("a.html")));
    AboutAnswer answer(false);
    MDIForm_Activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.shown, 0);
    EXPECT_TRUE(Activated);
}

// "&O programie" of the menu shows the box at any time; closed by its button or by Esc, it
// leaves the user typing in the document they were in.
TEST_F(LifecycleTest, TheAboutItemShowsTheAboutBoxAndTheKeyboardReturnsToTheEditor)
{
    // Two editors are opened, so returning focus to the active one can be told apart from falling
    // back to the first.
    Activated = true;   // the activation's own About box is not this test's
    m_window->show();
    m_window->activateWindow();
    QCoreApplication::processEvents();
    CreateNewDocumentWindow();
    TEditor *first = CurEditor.data();
    CreateNewDocumentWindow();
    TEditor *active = CurEditor.data();
    ASSERT_NE(first, active);
    QAction *item = m_window->findChild<QAction *>(QStringLiteral("xmn_about"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());

    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Zamknij");
        AboutAnswer answer(byEscape);
        item->trigger();
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.caption, QStringLiteral("O programie"));
        EXPECT_EQ(answer.version, QStringLiteral("Wersja ") + VersionText());
        EXPECT_EQ(ShownAboutBox(), nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(CurEditor.data(), active);
        // The keyboard of the main window, whenever the window system gives it back.
        EXPECT_TRUE(active->EditedText->isAncestorOf(m_window->focusWidget()));
    }

    // A fixed dialog border: the window system is told to show the title and the close box only.
    AboutBox box;
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// AboutLogo reads Logo.orv from ProgramDir: a missing file or one that does not decode as an image
// gives the built-in logo, while a readable image is used at its own size.
TEST_F(LifecycleTest, TheLogoComesFromLogoOrvWhenItReadsAsAPicture)
{
    orvtest::TempFolder program;
    ProgramDir = program.Path();
    EXPECT_EQ(AboutLogo(), BuiltInLogo());

    ASSERT_TRUE(program.Write(QStringLiteral("Logo.orv"), "not a picture"));
    EXPECT_EQ(AboutLogo(), BuiltInLogo());

    // A 20 by 30 red picture encoded as PNG in memory through a QBuffer, then written as Logo.orv.
    QImage picture(20, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    ASSERT_TRUE(program.Write(QStringLiteral("Logo.orv"), png));
    const QImage logo = AboutLogo();
    EXPECT_EQ(logo.size(), QSize(20, 30));
    EXPECT_EQ(logo.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(BuiltInLogo().size(), QSize(100, 152));
}

} // namespace

namespace {

// The window system's activation of the frame reaches the handler.
TEST_F(LifecycleTest, ActivatingTheMainWindowRunsTheActivation)
{
    // The activation has to come from the window system showing and activating the frame; the
    // event loop runs at most 20 times, since it may be delivered late.
    SetStartDocument(QString());
    AboutAnswer answer(false);
    m_window->show();
    m_window->activateWindow();
    for (int i = 0; i < 20 && !Activated; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(Activated);
    EXPECT_EQ(answer.shown, 1);
}

} // namespace
