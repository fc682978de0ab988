#include "automation/MacroInterpreter.h"
#include "automation/MacroLanguage.h"
#include "platform/Prompts.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

const char *const kFatalMacroMessage = "Podczas wykonywania makrodefinicji wystąpił błąd krytyczny. Makro przerwane";

class MacroInterpreterTest : public ::testing::Test
{
protected:
    void SetUp() override { Macro().Reset(); }

    // Interprets the text as a run does, with the state cleared first.
    static MacroTexts Interpret(const QString &text)
    {
        Macro().Reset();
        Macro().MacroName = QStringLiteral("test");
        return InterpretMacro(text);
    }
};

struct RunCase
{
    const char *macro;
    const char *before;
    const char *after;
    const char *instead;
    bool stopped;
    QStringList messages;
};

void ExpectRuns(const std::vector<RunCase> &cases)
{
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.macro);
        orvtest::Prompts().Reset();
        Macro().Reset();
        Macro().MacroName = QStringLiteral("test");
        const MacroTexts texts = InterpretMacro(U(c.macro));
        EXPECT_EQ(texts.Before, U(c.before));
        EXPECT_EQ(texts.After, U(c.after));
        EXPECT_EQ(texts.Instead, U(c.instead));
        EXPECT_EQ(texts.Stopped, c.stopped);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
    }
}

TEST_F(MacroInterpreterTest, TargetsCollectLiteralTextAndDropLineBreaksBetweenStatements)
{
    ExpectRuns({
        {"{beforesel}<B>{/beforesel}{aftersel}</B>{/aftersel}", "<B>", "</B>", "", false, {}},
        // One statement to a line: the lone line breaks go, and those around the tags too.
        {"{beforesel}\r\n<B>\r\n{/beforesel}\r\n{aftersel}\r\n</B>\r\n{/aftersel}\r\n", "<B>", "</B>", "", false, {}},
        {"{instedsel}X", "", "", "X", false, {}},
        // No statement: nothing at all, whatever the text.
        {"zwykły tekst\r\n", "", "", "", false, {}},
        // Text before the first statement goes before the selection.
        {"abc{aftersel}def", "abc", "def", "", false, {}},
        // Only one line-break pair goes at each end of a piece.
        {"\r\n\r\nabc\r\n\r\n{aftersel}\nx", "\r\nabc\r\n", "\nx", "", false, {}},
        {"{AfterSel}x{/AFTERSEL}y", "y", "x", "", false, {}},
        {"{AFTERSELECTION}x{/afterselection}y", "y", "x", "", false, {}},
        {"{instedselection}x{/instedselection}y{beforeselection}z", "yz", "", "x", false, {}},
        // The "all" forms move the default that the closing forms return to.
        {"{allaftersel}a{beforesel}b{/beforesel}c", "b", "ac", "", false, {}},
        {"{allinstedsel}{var name=\"v\"}a{/var}b", "", "", "b", false, {}},
        {"{allbeforesel}a{allinstedselection}b{allafterselection}c{allbeforeselection}d", "ad", "c", "b", false, {}},
    });
}

TEST_F(MacroInterpreterTest, UnknownStatementsStopTheRunWithTheirName)
{
    ExpectRuns({
        {"a{bogus x=\"1\"}b", "a", "", "", true, {U("Nieznane polecenie {BOGUS}"), U(kFatalMacroMessage)}},
        // A line break after the name is part of it.
        {"{beforesel\r\n}x", "", "", "", true, {U("Nieznane polecenie {BEFORESEL\r\n}"), U(kFatalMacroMessage)}},
        // The "all" forms have no closing forms.
        {"{allbeforesel}a{/allbeforesel}b", "a", "", "", true, {U("Nieznane polecenie {/ALLBEFORESEL}"), U(kFatalMacroMessage)}},
    });
    const QList<orvtest::ScriptedPrompts::Call> calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].title, QStringLiteral("Orvanta"));
    EXPECT_EQ(calls[0].style, MsgBox::OkOnly);
    EXPECT_EQ(calls[1].title, U("Błąd krytyczny makro!"));
    EXPECT_EQ(calls[1].style, MsgBox::OkOnly);
}

// A "{" that nothing closes ends the run; the rest from it is literal text.
TEST_F(MacroInterpreterTest, AnUnclosedBraceEndsTheRunAndIsText)
{
    ExpectRuns({
        {"ab{cd", "ab{cd", "", "", false, {}},
        {"ab{aftersel}cd{ef\r\n", "ab", "cd{ef", "", false, {}},
        {"{aftersel}\r\n{\r\n", "", "{", "", false, {}},
        // Line breaks only: nothing to collect.
        {"a{aftersel}\r\n{", "a", "{", "", false, {}},
        // The rest is one piece of text: the line break in front of the brace stays.
        {"abc\r\n{foo", "abc\r\n{foo", "", "", false, {}},
    });
}

TEST_F(MacroInterpreterTest, VariablesCollectTextAndNumbers)
{
    ExpectRuns({
        {"{var name=\"n\" type=\"numeric\"}12{/var}{print text=\"%%n\"}", "12", "", "", false, {}},
        {"{var name=\"n\" type=\"num\"}abc{/var}{print text=\"%%n\"}", "0", "", "", false, {}},
        {"{var name=\"n\" type=\"numeric\"} 3.50{/var}{print text=\"%%n\"}", "3.5", "", "", false, {}},
        {"{var name=\"n\" type=\"numeric\"}.5{/var}{print text=\"%%n\"}", "0.5", "", "", false, {}},
        {"{var name=\"n\" type=\"numeric\"}0.00001{/var}{print text=\"%%n\"}", "1E-05", "", "", false, {}},
        {"{var name=\"n\" type=\"numeric\"}1e15{/var}{print text=\"%%n\"}", "1E+15", "", "", false, {}},
        // Opening a numeric variable sets it to 0 at once; reopened as text it appends.
        {"{var name=\"n\" type=\"numeric\"}{/var}{var name=\"n\"}x{/var}{print text=\"%%n\"}", "0x", "", "", false, {}},
        {"{var name=\"n\" type=\"numeric\"}abc{/var}{var name=\"n\"}x{/var}{print text=\"%%N\"}", "0x", "", "", false, {}},
        {"{var name=\"t\"}a{/var}{var name=\"t\"}b{/var}{print text=\"%%t\"}", "ab", "", "", false, {}},
        {"{variable name=\"T\"}\r\nline\r\n{/variable}[{print text=\"%%t\"}]", "[line]", "", "", false, {}},
        // Each statement's text goes to the variable too.
        {"{var name=\"m\"}<{insert type=\"macroname\"}>{/var}{aftersel}{print text=\"%%m\"}", "", "<test>", "", false, {}},
        {"{var name=\"\"}x", "", "", "", true,
         {U("Instrukcja {Variable} wymaga podania nazwy zmiennej!"), U(kFatalMacroMessage)}},
        {"{print text=\"%%nic\"}", "", "", "", true, {U("Zmienna [NIC] nie istnieje!"), U(kFatalMacroMessage)}},
        {"{var name=\"a\"}x{/var}{disposeall}{print text=\"%%a\"}", "", "", "", true,
         {U("Zmienna [A] nie istnieje!"), U(kFatalMacroMessage)}},
    });
}

// A value is a reference only when "%%" is its first character after blanks: a line break in
// front makes it text.
TEST_F(MacroInterpreterTest, OnlyBlanksMayStandInFrontOfAReference)
{
    ExpectRuns({
        {"{var name=\"a\"}x{/var}{print text=\"  %%a \"}", "x", "", "", false, {}},
        {"{var name=\"a\"}x{/var}{print text=\"\r\n%%a\"}", "%%a", "", "", false, {}},
        {"{var name=\"a\"}x{/var}{print text=\"\t%%a\"}", "\t%%a", "", "", false, {}},
    });
}

// A run that collects without end stops before it takes the memory there is; one that goes on
// long asks whether to go on, again and again, until the user stops it.
TEST_F(MacroInterpreterTest, ARunawayLoopIsStopped)
{
    const MacroRunLimits kept = MacroLimits();
    MacroLimits() = MacroRunLimits {0, 1000};
    orvtest::Prompts().Reset();
    MacroTexts texts = Interpret(QStringLiteral("a{for name=\"i\" from=\"1\" to=\"2000000000\"}xyz{next}"));
    EXPECT_TRUE(texts.Stopped);
    EXPECT_EQ(texts.Before.size(), 1 + 3 * 334);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList {U("Makro zebrało zbyt dużo tekstu (ponad 1000 znaków)."), U(kFatalMacroMessage)}));

    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    texts = Interpret(QStringLiteral("a{for name=\"i\" from=\"1\" to=\"2000000000\"}{next}b"));
    EXPECT_TRUE(texts.Stopped);
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
    for (const orvtest::ScriptedPrompts::Call &call : orvtest::Prompts().Calls()) {
        EXPECT_TRUE(call.text.startsWith(U("Makro działa już ponad "))) << call.text.toStdString();
        EXPECT_TRUE(call.text.endsWith(U(" s. Przerwać je?")));
        EXPECT_EQ(call.style, MsgBox::YesNo | MsgBox::Question);
    }
    // Asked after 1024 and 2048 statements: stopped there, the loop no further.
    EXPECT_EQ(Macro().MacroLoops[0].Counter, 2048);

    // Within the patience nobody is asked.
    MacroLimits() = kept;
    orvtest::Prompts().Reset();
    EXPECT_EQ(Interpret(QStringLiteral("{for name=\"i\" from=\"1\" to=\"5000\"}{next}b")).Before, QStringLiteral("b"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Without quotes a parameter's value is the whole statement, brace included.
TEST_F(MacroInterpreterTest, AParameterWithoutQuotesIsTheWholeStatement)
{
    const MacroTexts texts = Interpret(QStringLiteral("{var name=x}abc{/var}"));
    EXPECT_FALSE(texts.Stopped);
    EXPECT_EQ(Macro().MacroVariables[0].Name, QStringLiteral("{var name=x"));
    EXPECT_EQ(Macro().MacroVariables[0].Value, QStringLiteral("abc"));
}

TEST_F(MacroInterpreterTest, TheFortyFirstVariableStopsTheRun)
{
    QString macro = QStringLiteral("a");
    for (int i = 1; i <= 41; ++i)
        macro += QStringLiteral("{var name=\"v%1\"}%1{/var}").arg(i);
    macro += QStringLiteral("b");
    const MacroTexts texts = Interpret(macro);
    EXPECT_TRUE(texts.Stopped);
    EXPECT_EQ(texts.Before, QStringLiteral("a"));
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList {U("Brak pamięci dla zmiennych! [V41]"), U(kFatalMacroMessage)}));
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().title, U("Błąd makro!"));
    EXPECT_EQ(Macro().MacroVariables[39].Value, QStringLiteral("40"));
}

TEST_F(MacroInterpreterTest, DisposeRemovesTheNamedVariableAndOnlyReportsAMissingOne)
{
    ExpectRuns({
        {"{var name=\"a\"}x{/var}{dispose name=\"A\"}{var name=\"a\"}y{/var}{print text=\"%%a\"}", "y", "", "", false, {}},
        {"{dispose}ok", "ok", "", "", false, {U("Zmienna [] nie istnieje!")}},
        // A reference in name names the variable indirectly.
        {"{var name=\"which\"}a{/var}{var name=\"a\"}x{/var}{dispose name=\"%%which\"}{print text=\"%%a\"}", "", "", "",
         true, {U("Zmienna [A] nie istnieje!"), U(kFatalMacroMessage)}},
        // A variable disposed of while it collects takes nothing more, and the next variable in
        // its slot starts empty.
        {"{var name=\"a\"}x{disposeall}y{/var}{var name=\"b\"}z{/var}{print text=\"%%b\"}", "z", "", "", false, {}},
        {"{var name=\"a\"}x{dispose name=\"a\"}y{/var}{var name=\"b\"}z{/var}{print text=\"%%b\"}", "z", "", "", false, {}},
        {"{dispose name=\"b\"}ok", "ok", "", "", false, {U("Zmienna [B] nie istnieje!")}},
    });
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().title, U("Błąd makro !"));
}

TEST_F(MacroInterpreterTest, ConditionsSkipTheBranchThatDoesNotHold)
{
    ExpectRuns({
        {"{if text1=\"a\" text2=\"b\"}one{else}two{endif}!", "two!", "", "", false, {}},
        {"{if text1=\"a\" text2=\"a\"}one{else}two{endif}!", "one!", "", "", false, {}},
        {"{IF text1=\"a\" text2=\"b\"}\r\none\r\n{ELSE}\r\ntwo\r\n{ENDIF}\r\n", "two", "", "", false, {}},
        {"{if text1=\"a\" text2=\"b\"}one{endif}two", "two", "", "", false, {}},
        // A false condition with no marker after it skips the rest; what came before stays.
        {"x{if text1=\"a\" text2=\"b\"}rest{aftersel}y", "x", "", "", false, {}},
        // A true condition's {else} with no {endif} skips the rest.
        {"{if text1=\"a\" text2=\"a\"}one{else}two", "one", "", "", false, {}},
        // Nesting is not counted: the skip stops at the inner marker.
        {"{if text1=\"a\" text2=\"b\"}x{if text1=\"a\" text2=\"a\"}y{endif}z{endif}w", "zw", "", "", false, {}},
        // Markers are found only as written, with no blanks inside the braces.
        {"{if text1=\"a\" text2=\"b\"}x{else }y{endif}z", "z", "", "", false, {}},
        // With nothing open, {else}, {endif} and {next} do nothing.
        {"{next}a{else}b{endif}c", "abc", "", "", false, {}},
        {"{if text1=\"%%nic\" text2=\"\"}x", "", "", "", true, {U("Zmienna [NIC] nie istnieje!"), U(kFatalMacroMessage)}},
    });
}

TEST_F(MacroInterpreterTest, TheEleventhOpenConditionStopsTheRun)
{
    QString macro;
    for (int i = 0; i < 10; ++i)
        macro += QStringLiteral("{if text1=\"a\" text2=\"a\"}%1").arg(i);
    EXPECT_EQ(Interpret(macro).Before, QStringLiteral("0123456789"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    const MacroTexts texts = Interpret(macro + QStringLiteral("{if text1=\"a\" text2=\"a\"}x"));
    EXPECT_TRUE(texts.Stopped);
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList {U("Brak pamięci dla warunków! []"), U(kFatalMacroMessage)}));
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().title, U("Błąd makro!"));
}

// A false condition without markers skips to the end also in a macro longer than 100,000
// characters, where a statement may stand beyond that length.
TEST_F(MacroInterpreterTest, AFalseConditionWithoutMarkersSkipsTheRestOfALongMacro)
{
    const QString macro = QStringLiteral("x{if text1=\"a\" text2=\"b\"}") + QString(150000, u'y')
                          + QStringLiteral("{aftersel}z{bogus}");
    const MacroTexts texts = Interpret(macro);
    EXPECT_FALSE(texts.Stopped);
    EXPECT_EQ(texts.Before, QStringLiteral("x"));
    EXPECT_EQ(texts.After, QString());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST_F(MacroInterpreterTest, LoopsReadTheirBodyOncePerPass)
{
    ExpectRuns({
        {"{for name=\"i\" from=\"1\" to=\"3\"}x{next name=\"i\"}", "xxx", "", "", false, {}},
        {"{for name=\"i\" from=\"1\" to=\"3\"}{print text=\"%%i\"}{next name=\"i\"}!", "123!", "", "", false, {}},
        {"{for name=\"I\" from=\"-1\" to=\"1\"}\r\n[{print text=\"%%i\"}]\r\n{next}\r\n", "[-1][0][1]", "", "", false, {}},
        // An empty range goes on at its own {next}, which closes it.
        {"{for name=\"i\" from=\"3\" to=\"1\"}x{next name=\"i\"}y", "y", "", "", false, {}},
        // Closed by a plain {next}, an empty range skips the rest.
        {"{for name=\"i\" from=\"3\" to=\"1\"}x{next}y", "", "", "", false, {}},
        // Both ends are rounded, halves to the even neighbour.
        {"{for name=\"i\" from=\"1.5\" to=\"2.5\"}{print text=\"%%i\"}{next}", "2", "", "", false, {}},
        {"{for name=\"i\" from=\"0.5\" to=\"3.5\"}{print text=\"%%i\"}{next}", "01234", "", "", false, {}},
        {"{for name=\"i\" from=\"1\" to=\"2\"}{for name=\"j\" from=\"1\" to=\"2\"}{print text=\"%%i\"}{print text=\"%%j\"} "
         "{next name=\"j\"}{next name=\"i\"}",
         "11 12 21 22 ", "", "", false, {}},
        // The same name once the loop has closed is accepted; the counter stays readable.
        {"{for name=\"i\" from=\"1\" to=\"1\"}a{next}{for name=\"i\" from=\"1\" to=\"2\"}b{next}{print text=\"%%i\"}",
         "abb3", "", "", false, {}},
        // An end that does not fit 32 bits abandons the statement only.
        {"{for name=\"i\" from=\"1\" to=\"1e10\"}x{next}y", "xy", "", "", false, {}},
        {"{for name=\"i\" from=\"-3000000000\" to=\"1\"}x{next}y", "xy", "", "", false, {}},
        {"{for name=\"i\" from=\"1\" to=\"1\"}{for name=\"i\" from=\"1\" to=\"1\"}x", "", "", "", true,
         {U("Zdublowana nazwa pętli!"), U(kFatalMacroMessage)}},
        {"{for from=\"1\" to=\"2\"}x", "", "", "", true, {U("Pętla nie ma zdefiniowanej nazwy!"), U(kFatalMacroMessage)}},
        {"{for name=\"i\" from=\"1\"}x", "", "", "", true, {U("Błędnie zdefinowany zakres pętli!"), U(kFatalMacroMessage)}},
    });
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().title, U("Błąd makro! {FOR}"));
}

TEST_F(MacroInterpreterTest, TheEleventhOpenLoopStopsTheRun)
{
    QString macro;
    for (int i = 0; i < 10; ++i)
        macro += QStringLiteral("{for name=\"l%1\" from=\"1\" to=\"1\"}").arg(i);
    macro += QStringLiteral("ok");
    EXPECT_EQ(Interpret(macro).Before, QStringLiteral("ok"));
    const MacroTexts texts = Interpret(macro + QStringLiteral("{for name=\"l10\" from=\"1\" to=\"1\"}"));
    EXPECT_TRUE(texts.Stopped);
    EXPECT_EQ(orvtest::Prompts().Messages(), (QStringList {U("Brak pamięci dla pętli!"), U(kFatalMacroMessage)}));
    EXPECT_EQ(orvtest::Prompts().Calls().constFirst().title, U("Błąd makro!"));
}

TEST_F(MacroInterpreterTest, StatementsProduceTextIntoTheCurrentTarget)
{
    ExpectRuns({
        {"{print text=\"3.14159\" format=\"0.00\"}", "3,14", "", "", false, {}},
        {"{aftersel}{print text=\"abc\"}", "", "abc", "", false, {}},
        {"{instedsel}{insert type=\"macroname\"}", "", "", "test", false, {}},
        // No editor window: the document has no name.
        {"[{insert type=\"docname\"}]", "[]", "", "", false, {}},
        // "type" is found inside "filetype" first.
        {"a{insert filetype=\"html\" type=\"file\" filename=\"plik.txt\"}b", "ab", "", "", false, {U("Nieznany typ HTML")}},
    });
}

TEST_F(MacroInterpreterTest, StatementsThatAskTakeTheirAnswersInOrder)
{
    orvtest::Prompts().AnswerInput(QStringLiteral("Jan"));
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerFile(QStringLiteral("/tmp/a.htm"));
    const MacroTexts texts = Interpret(QStringLiteral(
        "{var name=\"who\"}{inputbox prompt=\"Kto?\"}{/var}"
        "{if text1=\"%%who\" text2=\"Jan\"}{msgbox prompt=\"Dalej?\" style=\"4\"}{endif}"
        "{aftersel}{opendialog}"));
    EXPECT_FALSE(texts.Stopped);
    EXPECT_EQ(texts.Before, QStringLiteral("Yes"));
    EXPECT_EQ(texts.After, QStringLiteral("/tmp/a.htm"));
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

} // namespace
