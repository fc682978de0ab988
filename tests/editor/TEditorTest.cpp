/*
 * Tests for the editor window. Each case makes a window through NewWindow, drives it by typing,
 * moving the caret, closing its frame or calling Form_Activate directly, and then checks three
 * things: the window's control, globals the window shares with the rest of the program (CurEditor,
 * CurText, IgnoreChange, ColorizeEnabled, the colour values, DialogResult, WindowsChanged), and
 * the calls recorded in mainWindow.calls. Settings are written with WriteIni before the window is
 * made, because the tests expect them on the fresh control. Answers to message boxes are queued
 * before the close that asks. Each close is followed by sendPostedEvents for DeferredDelete, so
 * deleted windows and frames read as null QPointers.
 */
#include "editor/TEditor.h"

#include "EditorWindowFixture.h"

#include "core/StatusBar.h"
#include "editor/Colorize.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>

#include <vector>

using namespace orv;
using orvtest::EditorWindowTest;

namespace {

// Adds nothing to EditorWindowTest; it only gives these tests their own suite name.
class TEditorTest : public EditorWindowTest
{
};

TEST_F(TEditorTest, WindowIsAnEditorThatStaysMaximisedAndFilledByItsControl)
{
    TEditor *editor = NewWindow(QStringLiteral("/home/anna/www/index.html"));
    QMdiSubWindow *frame = Frame(editor);
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(FormRegistry::Tag(editor), QStringLiteral("edytor"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("/home/anna/www/index.html"));
    EXPECT_EQ(CurEditor.data(), editor);
    EXPECT_EQ(CurText.data(), editor->EditedText);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(editor->EditedText->geometry(), editor->rect());

    // Restoring or minimising must not hold. processEvents lets the frame handle the state change
    // before it is checked, and the window must end up maximised again.
    frame->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized()) << "restored";
    EXPECT_EQ(editor->EditedText->geometry(), editor->rect());

    frame->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized()) << "minimised";

    // Cleared so that ResizeMe's own calls are the only ones recorded: exactly one
    // RefreshVisibility and nothing else.
    mainWindow.calls.clear();
    frame->showNormal();
    editor->ResizeMe();
    EXPECT_TRUE(frame->isMaximized()) << "ResizeMe";
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("RefreshVisibility")});
}

// The control's colours before any setting reaches it.
struct ControlDefaults
{
    int text, tag, parameter, comment;
    qreal pointSize;
};

// A bare control, belonging to no window, so its colours and point size are those no setting has
// touched. The cases below fall back to these where a field is -1, 0 or empty.
ControlDefaults DefaultsOfControl()
{
    OrvEditor fresh;
    return {fresh.TextColor(), fresh.TagColor(), fresh.ParameterColor(), fresh.CommentColor(),
            fresh.Font().pointSizeF()};
}

TEST_F(TEditorTest, FontColoursAndEditingAidsComeFromTheConfiguration)
{
    const ControlDefaults defaults = DefaultsOfControl();

    // One configuration and what the window's control must show after being created with it.
    struct Case
    {
        const char *name;
        QByteArray ini;
        QString family;            // empty: the control's own
        qreal pointSize;           // 0: the control's own
        bool bold, italic, underline, strikeOut;
        int selColor;
        bool useColorise;
        int text, tag, parameter, comment;   // -1: the control's own
        bool setupCarret, extendLI;
    };
    // In the first case the hex strings come out byte-reversed: GlobalColor=102030 is expected as
    // 0x302010, and FontColor=FF0000 as SelColor 0x0000FF. CommentsColor=ABC has only three
    // digits, so the control keeps its own colour. FontSize=8,25 is expected as 8, while 10.5
    // keeps its fraction. True, true and TRUE all count as true, but SetupCarret=yes gives false.
    // With no configuration both SetupCarret and ExtendLI are true.
    const std::vector<Case> cases = {
        {"every key set",
         "[EditorFont]\r\nFontName=Courier New\r\nFontSize=8,25\r\nFontBold=True\r\nFontItalic=true\r\n"
         "FontUnderline=False\r\nFontStrikeThrough=TRUE\r\nFontColor=FF0000\r\n"
         "[Colorize]\r\nUseColorize=True\r\nGlobalColor=102030\r\nTagsColor=0000ff\r\nLinksColor=00FF00\r\n"
         "CommentsColor=ABC\r\n[Hint]\r\nSetupCarret=False\r\n",
         QStringLiteral("Courier New"), 8, true, true, false, true, 0x0000FF, true,
         0x302010, 0xFF0000, 0x00FF00, -1, false, true},
        {"a size with a decimal point",
         "[EditorFont]\r\nFontSize=10.5\r\n[Hint]\r\nLIExtend=false\r\nSetupCarret=yes\r\n",
         QString(), 10.5, false, false, false, false, 0, false, -1, -1, -1, -1, false, false},
        {"no configuration", "", QString(), 0, false, false, false, false, 0, false, -1, -1, -1, -1, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(c.ini);
        TEditor *editor = NewWindow();
        OrvEditor *text = editor->EditedText;
        const QFont font = text->Font();
        if (!c.family.isEmpty()) {
            EXPECT_EQ(font.family(), c.family);
        }
        // A pointSize of 0 means the fresh control's size is expected.
        EXPECT_EQ(font.pointSizeF(), c.pointSize > 0 ? c.pointSize : defaults.pointSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
        EXPECT_EQ(text->SelColor(), c.selColor);
        EXPECT_EQ(text->UseColorise(), c.useColorise);
        // ColorizeEnabled is a global and must follow UseColorize, so a case with colouring off
        // also proves that it was reset.
        EXPECT_EQ(ColorizeEnabled, c.useColorise);
        const int expectedText = c.text >= 0 ? c.text : defaults.text;
        const int expectedTag = c.tag >= 0 ? c.tag : defaults.tag;
        const int expectedParameter = c.parameter >= 0 ? c.parameter : defaults.parameter;
        const int expectedComment = c.comment >= 0 ? c.comment : defaults.comment;
        EXPECT_EQ(text->TextColor(), expectedText);
        EXPECT_EQ(text->TagColor(), expectedTag);
        EXPECT_EQ(text->ParameterColor(), expectedParameter);
        EXPECT_EQ(text->CommentColor(), expectedComment);
        // The colouring state takes the colours as the control reports them.
        EXPECT_EQ(GlobalColorValue, expectedText);
        EXPECT_EQ(TagsColorValue, expectedTag);
        EXPECT_EQ(LinksColorValue, expectedParameter);
        EXPECT_EQ(CommentsColorValue, expectedComment);
        EXPECT_EQ(text->SetupCarret(), c.setupCarret);
        EXPECT_EQ(text->ExtendLI(), c.extendLI);
        // Word wrap is on whatever the configuration says.
        EXPECT_TRUE(text->WordWrap());
        // A new window starts with the text label "False" and LastLength 1, not 0; the next test
        // relies on that difference.
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_EQ(editor->LastLength, 1);
        // Removes this case's window before the next case writes its configuration.
        Discard(editor);
    }
}

TEST_F(TEditorTest, WindowsOpenedFromFilesSkipTheCreationStep)
{
    WriteIni("[Colorize]\r\nUseColorize=True\r\nGlobalColor=102030\r\n");
    // With IgnoreChange set while the window is built, the creation step is skipped. LastLength
    // stays 0 and ColorizeEnabled stays false even though UseColorize=True. The flag must be
    // cleared at once, or later windows would skip their steps too.
    IgnoreChange = true;
    auto editor = std::make_unique<TEditor>();
    IgnoreChange = false;
    EXPECT_EQ(editor->LastLength, 0);
    EXPECT_FALSE(ColorizeEnabled);
    // Loading does not look at IgnoreChange: the colours reach the control all the same.
    EXPECT_EQ(editor->EditedText->TextColor(), 0x302010);
}

TEST_F(TEditorTest, FirstChangeMarksTheDocumentAndItsTabOnce)
{
    TEditor *editor = NewWindow();
    // The tab is marked only on the change from "False" to "True", so counting this call shows
    // whether a second change marks again.
    const QString mark = QStringLiteral("MarkWindowTabChanged BezTytułu.html");

    Type(editor, QStringLiteral("a"));
    EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
    EXPECT_EQ(mainWindow.Count(mark), 1);
    Type(editor, QStringLiteral("b"));
    EXPECT_EQ(mainWindow.Count(mark), 1);

    // Saving sets the label back; the next change marks again.
    editor->NeedToBeSaved = QStringLiteral("False");
    Type(editor, QStringLiteral("c"));
    EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
    EXPECT_EQ(mainWindow.Count(mark), 2);

    // While the program rewrites the text nothing is marked.
    editor->NeedToBeSaved = QStringLiteral("False");
    // With IgnoreChange set, a change from the program leaves NeedToBeSaved at "False". The flag
    // is reset right after so the rest of the test sees normal behaviour.
    IgnoreChange = true;
    editor->EditedText->SetSelText(QStringLiteral("x"));
    IgnoreChange = false;
    EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
}

// Threshold traced: after SetText the length is 100. Ten typed characters make 110; a difference
// of 10 is not more than ten, so "100 B" stays. One more makes 111, so the display and LastLength
// move to 111.
TEST_F(TEditorTest, SizeDisplayMovesOnlyAfterMoreThanTenCharacters)
{
    TEditor *editor = NewWindow();
    editor->EditedText->SetText(QString(100, QLatin1Char('x')));
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), QStringLiteral("100 B"));
    EXPECT_EQ(editor->LastLength, 100);

    // Puts the caret at the end so the typing appends.
    Caret(editor, 100);
    Type(editor, QStringLiteral("0123456789"));
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), QStringLiteral("100 B"));
    Type(editor, QStringLiteral("a"));
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), QStringLiteral("111 B"));
    EXPECT_EQ(editor->LastLength, 111);
}

// The size and line shown belong to a document: they go with the last window, and stay while
// another window is open.
TEST_F(TEditorTest, TheLastWindowClosedTakesItsSizeAndLineFromTheStatusBar)
{
    TEditor *first = NewWindow();
    TEditor *second = NewWindow();
    // Gives the last window a size to show. The line panel is set directly because nothing here
    // has shown it.
    second->EditedText->SetText(QString(100, QLatin1Char('x')));
    SetStatusPanel(QStringLiteral("docline"), QStringLiteral("1/101"));
    for (TEditor *editor : {first, second}) {
        // Cleared so that closing asks nothing.
        editor->EditedText->SetTextModified(false);
        Frame(editor)->close();
        // Deletes the closed window now; processEvents then lets the status bar react. After the
        // first close another window remains and both panels keep their text; after the second
        // both are empty.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const bool last = editor == second;
        SCOPED_TRACE(last ? "last window" : "one window left");
        EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")).isEmpty(), last);
        EXPECT_EQ(StatusPanelText(QStringLiteral("docline")).isEmpty(), last);
    }
}

TEST_F(TEditorTest, LineInfoCountsLogicalLinesOverTheExactText)
{
    TEditor *editor = NewWindow();
    // Lines end in CR LF, LF and a lone CR.
    const QString text = QStringLiteral("ab\r\ncd\nline3 xx\rlast");
    editor->EditedText->SetText(text);
    struct Case
    {
        qsizetype caret;
        QString shown;
    };
    // The column is the caret's offset in its line plus one. Caret 2 shows 1/3; caret 4, just
    // after CR LF, shows 2/1, so CR LF counts as one break. Caret 11 shows 3/5. Caret 16, after
    // the lone CR, shows 4/1, and caret 20 shows 4/5.
    const std::vector<Case> cases = {
        {0, QStringLiteral("1/1")},
        {2, QStringLiteral("1/3")},
        {4, QStringLiteral("2/1")},
        {7 + 4, QStringLiteral("3/5")},       // third line, after its fourth character
        {text.indexOf(QStringLiteral("last")), QStringLiteral("4/1")},
        {text.size(), QStringLiteral("4/5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caret);
        Caret(editor, c.caret);
        editor->ShowLineInfo();
        EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), c.shown);
    }
}

TEST_F(TEditorTest, CloseQuestionKeepsTheWindowUnlessTheDocumentIsSavedOrDropped)
{
    struct Case
    {
        const char *name;
        int answer;
        bool writable;   // the document's file can be written
        bool closes;
        bool saved;      // the file holds the typed text afterwards
    };
    const std::vector<Case> cases = {
        {"Cancel", MsgBox::Cancel, true, false, false},
        {"No", MsgBox::No, true, true, false},
        {"Yes, the file cannot be written", MsgBox::Yes, false, false, false},
        {"Yes, saved", MsgBox::Yes, true, true, true},
    };
    // A path below a regular file can never be written, whoever runs the test.
    WriteIni("");
    // Creates an empty regular file; a path below it cannot be created, which gives the unwritable
    // case.
    const QString blocker = File(QStringLiteral("plik"));
    QFile(blocker).open(QIODevice::WriteOnly);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        mainWindow.calls.clear();
        const QString path = c.writable ? File(QStringLiteral("strona.html")) : blocker + QStringLiteral("/strona.html");
        // Removed first so the file's existence afterwards can only come from this close saving
        // it.
        QFile::remove(path);
        QPointer<TEditor> editor = NewWindow(path);
        QPointer<QMdiSubWindow> frame = Frame(editor);
        Type(editor, QStringLiteral("abc"));
        // Zeroed so the test can tell whether this close set it to 1.
        DialogResult = 0;

        // Queued before close because the question is asked while closing.
        orvtest::Prompts().AnswerMessage(c.answer);
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_GE(orvtest::Prompts().Calls().size(), 1);
        const auto &question = orvtest::Prompts().Calls().first();
        EXPECT_EQ(question.text, QStringLiteral("Plik ") + path + QStringLiteral(" został zmieniony. Zapisać zmiany ?"));
        EXPECT_EQ(question.style, MsgBox::YesNoCancel | MsgBox::Question);
        EXPECT_EQ(question.title, QStringLiteral("Orvanta"));
        // A failed write is reported, nothing else is asked.
        EXPECT_EQ(orvtest::Prompts().Calls().size(), c.answer == MsgBox::Yes && !c.writable ? 2 : 1);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        if (c.saved) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("abc"));
        }
        if (c.closes) {
            EXPECT_TRUE(editor.isNull());
            EXPECT_TRUE(frame.isNull());
            EXPECT_EQ(DialogResult, 1);
            EXPECT_TRUE(WindowsChanged);
            EXPECT_GE(mainWindow.Count(QStringLiteral("RefreshWindowsManager")), 1);
        } else {
            ASSERT_FALSE(editor.isNull());
            EXPECT_TRUE(editor->isVisible());
            EXPECT_FALSE(frame.isNull());
            EXPECT_EQ(DialogResult, 0) << "a window that stays must not report that it closed";
            EXPECT_TRUE(FormRegistry::IsLoaded(editor));
            // Closed later with No, it goes without another word.
            orvtest::Prompts().AnswerMessage(MsgBox::No);
            frame->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(editor.isNull());
        }
    }
}

TEST_F(TEditorTest, ClosingAnInactiveWindowSavesThatWindowsDocument)
{
    WriteIni("");
    QPointer<TEditor> first = NewWindow(File(QStringLiteral("a.html")));
    Type(first, QStringLiteral("changed"));
    TEditor *second = NewWindow(File(QStringLiteral("b.html")));
    Type(second, QStringLiteral("other"));
    // Makes the second window current, so the save on closing the first cannot rely on the current
    // editor.
    MainWindow().MdiArea()->setActiveSubWindow(Frame(second));
    ASSERT_EQ(CurEditor.data(), second);

    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    Frame(first)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QFile file(File(QStringLiteral("a.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("changed"));
    // The active window's document was not written.
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("b.html"))));
    // Clears the modified flag so that closing this window later asks nothing.
    second->EditedText->SetTextModified(false);
}

TEST_F(TEditorTest, UnchangedOrEmptiedDocumentsCloseWithoutAQuestion)
{
    QPointer<TEditor> untouched = NewWindow(QStringLiteral("/www/a.html"));
    QPointer<TEditor> emptied = NewWindow(QStringLiteral("/www/b.html"));
    Type(emptied, QStringLiteral("x"));
    // After typing and deleting the text is empty but still marked modified. Such a window must
    // close without a question.
    Key(emptied, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    ASSERT_TRUE(emptied->EditedText->TextModified());

    // Closing the window itself takes its frame with it.
    EXPECT_TRUE(untouched->close());
    EXPECT_TRUE(Frame(emptied)->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(untouched.isNull());
    EXPECT_TRUE(emptied.isNull());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_TRUE(MainWindow().MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(CurEditor.isNull());
}

TEST_F(TEditorTest, ActivationMarksTheDeclaredCharacterSet)
{
    auto meta = [](const QString &charset) {
        return QStringLiteral("<HTML><HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=")
            + charset + QStringLiteral("\">\r\n</HEAD></HTML>");
    };
    auto marks = [](bool win, bool iso, bool ascii, bool unicode, bool other) {
        CharSetChecks checks;
        checks.Win1250 = win;
        checks.Iso88592 = iso;
        checks.Ascii = ascii;
        checks.Unicode = unicode;
        checks.Other = other;
        return checks;
    };
    struct Case
    {
        QString text;
        CharSetChecks expected;
    };
    // Character set names match regardless of case. An unknown set, or no declaration at all,
    // marks Other alone.
    const std::vector<Case> cases = {
        {meta(QStringLiteral("UTF-8")), marks(false, false, false, true, false)},
        {meta(QStringLiteral("WINDOWS-1250")), marks(true, false, false, false, false)},
        {meta(QStringLiteral("windows-1250")), marks(true, false, false, false, false)},
        {meta(QStringLiteral("iso-8859-2")), marks(false, true, false, false, false)},
        {meta(QStringLiteral("ascii")), marks(false, false, true, false, false)},
        {meta(QStringLiteral("iso-8859-5")), marks(false, false, false, false, true)},
        {QStringLiteral("<HTML>no declaration</HTML>"), marks(false, false, false, false, true)},
    };
    TEditor *editor = NewWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        editor->EditedText->SetText(c.text);
        // Sets every mark before activation, so each case shows that activation clears the marks
        // that do not match.
        editor->CharSetMarks = marks(true, true, true, true, true);
        editor->Form_Activate();
        EXPECT_TRUE(editor->CharSetMarks == c.expected);
    }
}

TEST_F(TEditorTest, ActivationMakesTheWindowCurrentAndUpdatesTheMainWindow)
{
    // Item0 and Item1 fill the first two recent-file captions; the third stays empty.
    WriteIni("[LastOpened]\r\nItem0=/www/new.html\r\nItem1=/www/old.html\r\n");
    TEditor *channel = NewWindow(QStringLiteral("/www/site/channel.cdf"));
    channel->FileType = QStringLiteral("cdf");
    // 2048 characters are expected to show as "2 KB" after activation.
    channel->EditedText->SetText(QString(2048, QLatin1Char('x')));
    // Activation applies this setting, so the control's wrap is expected off afterwards.
    channel->WordWrapChecked = false;
    TEditor *other = NewWindow();
    ASSERT_EQ(CurEditor.data(), other);

    mainWindow.calls.clear();
    channel->Form_Activate();
    EXPECT_EQ(CurEditor.data(), channel);
    EXPECT_EQ(CurText.data(), channel->EditedText);
    // The order matters: the calls are compared as a whole list. The folder is the path up to and
    // including its last slash.
    const QStringList expected = {
        QStringLiteral("UnloadBrowser"),
        QStringLiteral("SelectWindowTab /www/site/channel.cdf"),
        QStringLiteral("SetCdfMode"),
        QStringLiteral("SetFileManagerFolder /www/site/"),
        QStringLiteral("SetPreviewButtons 0 1"),
        QStringLiteral("ApplyWindowMenuState /www/site/channel.cdf"),
    };
    EXPECT_EQ(mainWindow.calls, expected);
    EXPECT_TRUE(channel->ModeCdfChecked);
    EXPECT_FALSE(channel->ModeHtmlChecked);
    EXPECT_EQ(channel->LastDir, QStringLiteral("/www/site/"));
    EXPECT_FALSE(channel->EditedText->WordWrap());
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), QStringLiteral("2 KB"));
    EXPECT_EQ(channel->RecentFileCaptions[0], QStringLiteral("/www/new.html"));
    EXPECT_EQ(channel->RecentFileCaptions[1], QStringLiteral("/www/old.html"));
    EXPECT_EQ(channel->RecentFileCaptions[2], QString());

    // An untitled window gets the root as its folder and leaves the file manager alone.
    mainWindow.calls.clear();
    // An untitled window gets "/" as LastDir, does not call SetFileManagerFolder and switches to
    // HTML mode.
    other->Form_Activate();
    EXPECT_EQ(other->LastDir, QStringLiteral("/"));
    EXPECT_TRUE(mainWindow.calls.filter(QStringLiteral("SetFileManagerFolder")).isEmpty());
    EXPECT_TRUE(mainWindow.calls.contains(QStringLiteral("SetHtmlMode")));
    EXPECT_TRUE(other->ModeHtmlChecked);

    // While the program works on windows only the preview is left.
    mainWindow.calls.clear();
    // With IgnoreChange set, activation only unloads the browser and leaves CurEditor on the other
    // window.
    IgnoreChange = true;
    channel->Form_Activate();
    IgnoreChange = false;
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("UnloadBrowser")});
    EXPECT_EQ(CurEditor.data(), other);
}

TEST_F(TEditorTest, ActivatingAWindowInTheFrameRunsItsActivation)
{
    TEditor *first = NewWindow(QStringLiteral("/www/a.html"));
    TEditor *second = NewWindow(QStringLiteral("/www/b.html"));
    // Activates the second frame first, so switching to the first is a real change and fires the
    // frame's activation.
    MainWindow().MdiArea()->setActiveSubWindow(Frame(second));
    mainWindow.calls.clear();

    MainWindow().MdiArea()->setActiveSubWindow(Frame(first));
    EXPECT_EQ(CurEditor.data(), first);
    EXPECT_TRUE(mainWindow.calls.contains(QStringLiteral("SelectWindowTab /www/a.html")));
    EXPECT_TRUE(Frame(first)->isMaximized());
}

} // namespace
