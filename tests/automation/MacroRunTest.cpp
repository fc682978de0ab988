#include "automation/MacroInterpreter.h"
#include "automation/MacroLanguage.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/UndoIO.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

// Macros run from their files in the program folder against a real editor window.
class MacroRunTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = program.Path();
        ASSERT_TRUE(QDir(program.Path()).mkdir(QStringLiteral("MAKRO")));
    }

    void WriteMacro(const QString &fileName, const QByteArray &bytes)
    {
        ASSERT_TRUE(program.Write(QStringLiteral("MAKRO/") + fileName, bytes));
    }

    // The window's text with "word" selected in it.
    void Select(const QString &text, const QString &word)
    {
        Text().SetText(text);
        Text().SetSelStart(text.indexOf(word));
        Text().SetSelLength(word.size());
    }

    void Undo() { Key(editor, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")); }

    orvtest::TempFolder program;
};

TEST_F(MacroRunTest, TheCollectedTextsGoInAroundAndInFrontOfTheSelectionAndOneUndoTakesThemBack)
{
    struct Case
    {
        const char *macro;
        const char *result;
        qsizetype caret;
    };
    const Case cases[] = {
        {"{beforesel}<B>{/beforesel}{aftersel}</B>{/aftersel}", "a <B>text</B> b", 5},
        {"{beforesel}\r\n<B>\r\n{/beforesel}\r\n{aftersel}\r\n</B>\r\n{/aftersel}\r\n", "a <B>text</B> b", 5},
        // Nothing around the selection: the caret stays at its start, and the text in place of
        // it goes in there.
        {"{instedsel}X", "a Xtext b", 3},
        {"<P>{aftersel}</P>{instedsel}[{insert type=\"macroname\"}]", "a <P>[wzor]text</P> b", 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.macro);
        WriteMacro(QStringLiteral("wzor.mac"), c.macro);
        Select(QStringLiteral("a text b"), QStringLiteral("text"));
        const int steps = editor->UNDO().ChangeCount();

        RunMacro(QStringLiteral("wzor"));
        EXPECT_EQ(Text().Text(), U(c.result));
        EXPECT_EQ(Text().SelStart(), c.caret);
        EXPECT_EQ(Text().SelLength(), 0);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

        Undo();
        EXPECT_EQ(Text().Text(), QStringLiteral("a text b"));
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(MacroRunTest, TheMacroFileIsReadAsWindows1250)
{
    WriteMacro(QStringLiteral("pl.mac"), orvtest::Bytes({'{', 'a', 'f', 't', 'e', 'r', 's', 'e', 'l', '}', 0xB9, 0x9C, 0xA3}));
    Select(QStringLiteral("x"), QStringLiteral("x"));
    RunMacro(QStringLiteral("pl"));
    EXPECT_EQ(Text().Text(), U("xąśŁ"));
}

TEST_F(MacroRunTest, AMacroIsFoundWithoutRegardToLetterCaseButItsExactNameComesFirst)
{
    WriteMacro(QStringLiteral("Pogrub.mac"), "{allbeforesel}<B>{allaftersel}</B>");
    Select(QStringLiteral("x"), QStringLiteral("x"));
    RunMacro(QStringLiteral("pogrub"));
    EXPECT_EQ(Text().Text(), QStringLiteral("<B>x</B>"));

    WriteMacro(QStringLiteral("pogrub.mac"), "{allbeforesel}<I>{allaftersel}</I>");
    Select(QStringLiteral("y"), QStringLiteral("y"));
    RunMacro(QStringLiteral("Pogrub"));
    EXPECT_EQ(Text().Text(), QStringLiteral("<B>y</B>"));
    Select(QStringLiteral("y"), QStringLiteral("y"));
    RunMacro(QStringLiteral("pogrub"));
    EXPECT_EQ(Text().Text(), QStringLiteral("<I>y</I>"));
    EXPECT_EQ(MacroFilePath(QStringLiteral("POGRUB")).isEmpty(), false);
    EXPECT_EQ(MacroFilePath(QStringLiteral("brak")), QString());
}

// A macro that collects no text (missing, or one that only asks or starts something) leaves
// the document as it was: its selection kept and not marked changed.
TEST_F(MacroRunTest, AMacroWithoutTextLeavesTheDocumentAlone)
{
    WriteMacro(QStringLiteral("pytaj.mac"), "{var name=\"x\"}{inputbox}{/var}\r\n{disposeall}\r\n");
    for (const char *name : {"brak", "pytaj"}) {
        SCOPED_TRACE(name);
        Select(QStringLiteral("a text b"), QStringLiteral("text"));
        editor->NeedToBeSaved = QStringLiteral("False");
        Text().SetTextModified(false);
        const int steps = editor->UNDO().ChangeCount();
        orvtest::Prompts().AnswerInput(QStringLiteral("tak"));
        RunMacro(QString::fromLatin1(name));
        EXPECT_EQ(Text().Text(), QStringLiteral("a text b"));
        EXPECT_EQ(Text().SelStart(), 2);
        EXPECT_EQ(Text().SelLength(), 4);
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        EXPECT_FALSE(Text().TextModified());
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        orvtest::Prompts().Reset();
    }
}

TEST_F(MacroRunTest, AStoppedRunChangesNothingAndTheNextRunStartsClean)
{
    // Stops inside a loop and a condition, with a variable open.
    WriteMacro(QStringLiteral("zly.mac"),
               "A{var name=\"v\"}x{/var}{for name=\"i\" from=\"1\" to=\"3\"}{if text1=\"a\" text2=\"a\"}B{nieznane}");
    Select(QStringLiteral("a text b"), QStringLiteral("text"));
    const int steps = editor->UNDO().ChangeCount();
    RunMacro(QStringLiteral("zly"));
    EXPECT_EQ(Text().Text(), QStringLiteral("a text b"));
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList {QStringLiteral("Nieznane polecenie {NIEZNANE}"),
                            U("Podczas wykonywania makrodefinicji wystąpił błąd krytyczny. Makro przerwane")}));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

    // The same loop name is free again, no condition is open for {else}, and the variable is gone.
    orvtest::Prompts().Reset();
    WriteMacro(QStringLiteral("dobry.mac"), "{for name=\"i\" from=\"1\" to=\"1\"}a{next}{else}b{endif}{print text=\"%%v\"}");
    RunMacro(QStringLiteral("dobry"));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList {QStringLiteral("Zmienna [V] nie istnieje!"),
                            U("Podczas wykonywania makrodefinicji wystąpił błąd krytyczny. Makro przerwane")}));
    orvtest::Prompts().Reset();
    WriteMacro(QStringLiteral("dobry.mac"), "{for name=\"i\" from=\"1\" to=\"1\"}a{next}{else}b{endif}");
    RunMacro(QStringLiteral("dobry"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(Text().Text(), QStringLiteral("a abtext b"));
    EXPECT_EQ(Macro().MacroName, QStringLiteral("dobry"));
}

TEST_F(MacroRunTest, DocnameIsTheCaptionOfTheActiveWindow)
{
    editor->setWindowTitle(QStringLiteral("/dom/strony/index.html"));
    WriteMacro(QStringLiteral("nazwa.mac"), "{aftersel}[{insert type=\"docname\"}]");
    Select(QStringLiteral("x"), QStringLiteral("x"));
    RunMacro(QStringLiteral("nazwa"));
    EXPECT_EQ(Text().Text(), QStringLiteral("x[/dom/strony/index.html]"));
}

// While the statements ask, the status bar says which macro runs. Answers come from the
// scripted prompts.
class StatusRecordingPrompts : public PromptService
{
public:
    int MessageBox(const QString &text, int style, const QString &title) override
    {
        return orvtest::Prompts().MessageBox(text, style, title);
    }
    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        statusWhileAsking = StatusPanelText(1);
        return orvtest::Prompts().InputBox(prompt, title, defaultText);
    }
    QString OpenFileName(const FileRequest &request) override { return orvtest::Prompts().OpenFileName(request); }
    QString SaveFileName(const FileRequest &request) override { return orvtest::Prompts().SaveFileName(request); }
    std::optional<QColor> ChooseColor(const QColor &initial) override { return orvtest::Prompts().ChooseColor(initial); }
    std::optional<QFont> ChooseFont(const QFont &initial) override { return orvtest::Prompts().ChooseFont(initial); }

    QString statusWhileAsking;
};

TEST_F(MacroRunTest, TheStatusBarNamesTheRunningMacro)
{
    StatusRecordingPrompts prompts;
    orvtest::Prompts().AnswerInput(QStringLiteral("tak"));
    SetPromptService(&prompts);
    WriteMacro(QStringLiteral("pytaj.mac"), "{inputbox}");
    Select(QStringLiteral("x"), QStringLiteral("x"));
    RunMacro(QStringLiteral("pytaj"));
    SetPromptService(&orvtest::Prompts());
    EXPECT_EQ(prompts.statusWhileAsking, QStringLiteral("Uruchamiam makro...pytaj"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(Text().Text(), QStringLiteral("takx"));
}

// With no editor window nothing is applied and the document has no name.
TEST_F(MacroRunTest, WithoutAnEditorWindowNothingIsApplied)
{
    Discard(editor);
    ASSERT_FALSE(CurEditor);
    WriteMacro(QStringLiteral("nazwa.mac"), "{var name=\"d\"}{insert type=\"docname\"}{/var}x");
    RunMacro(QStringLiteral("nazwa"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    EXPECT_EQ(Macro().MacroVariables[0].Value, QString());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

} // namespace
