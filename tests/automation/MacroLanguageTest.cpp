#include "automation/MacroLanguage.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

class MacroLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { Macro().Reset(); }
};

TEST_F(MacroLanguageTest, ParameterIsFoundAsAPlainSubstring)
{
    struct Case
    {
        const char *statement;
        const char *name;
        const char *value;
    };
    const Case cases[] = {
        {R"({inputbox prompt="Nazwa pliku")", "prompt", "Nazwa pliku"},
        {R"({inputbox PROMPT="a" title="b")", "title", "b"},
        // "type" lies inside "filetype", which comes first.
        {R"({insert filetype="html" type="file" filename="plik.txt")", "type", "html"},
        // "to" inside the value "total": the value runs from the quote after it to the next.
        {R"({for name="total" from="1" to="3")", "to", " from="},
        // No quotes: the whole statement, brace included.
        {R"({var name=x)", "name", "{var name=x"},
        // One quote: the rest of the statement.
        {R"({var name="x)", "name", "x"},
        {R"({insert type="docname")", "format", ""},
        {R"({print text="" format="0.00")", "text", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetMacroParam(U(c.statement), U(c.name)), U(c.value)) << c.statement;
}

TEST_F(MacroLanguageTest, ReferencesResolveToVariablesThenLoops)
{
    MacroState &state = Macro();
    state.MacroVariables[3] = {QStringLiteral("n"), QStringLiteral("\r\n12\r\n"), 1};
    state.MacroLoops[0] = {QStringLiteral("i"), 5, 9, -2};
    EXPECT_EQ(GetMacroParam(QStringLiteral(R"({print text="%%N"})"), QStringLiteral("text")), QStringLiteral("12"));
    EXPECT_EQ(GetMacroParam(QStringLiteral(R"({print text=" %%i "})"), QStringLiteral("text")), QStringLiteral("-2"));
    // Text in front of "%%" is not a reference.
    EXPECT_EQ(GetMacroParam(QStringLiteral(R"({print text="a%%i"})"), QStringLiteral("text")), QStringLiteral("a%%i"));
    EXPECT_FALSE(state.MacroError);

    EXPECT_EQ(GetMacroParam(QStringLiteral(R"({print text="%%nic"})"), QStringLiteral("text")), QString());
    EXPECT_TRUE(state.MacroError);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {QStringLiteral("Zmienna [NIC] nie istnieje!")});
    EXPECT_EQ(orvtest::Prompts().Calls().constLast().title, QStringLiteral("Błąd makro !"));
}

TEST_F(MacroLanguageTest, LineBreaksAreTrimmedOnePairAtEachEnd)
{
    struct Case
    {
        const char *text;
        const char *trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"\r\n", ""},
        {"\r\n\r\nabc", "\r\nabc"},
        {"\nabc", "\nabc"},
        {"abc\r\n", "abc"},
        {"\r\nabc\r\n\r\n", "abc\r\n"},
        {"\n\n", ""},
        {"\r", ""},
        {"a\n", "a\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrimLineBreaks(U(c.text)), U(c.trimmed)) << c.text;
    EXPECT_FALSE(HasNonBreakText(QString()));
    EXPECT_FALSE(HasNonBreakText(QStringLiteral("\r\n\n")));
    EXPECT_TRUE(HasNonBreakText(QStringLiteral("\r\n \r\n")));
}

TEST_F(MacroLanguageTest, NamesAndNumbers)
{
    EXPECT_EQ(GetMacroCommandName(QStringLiteral("{BeforeSel")), QStringLiteral("BeforeSel"));
    EXPECT_EQ(GetMacroCommandName(QStringLiteral("{insert type=\"x\"")), QStringLiteral("insert"));
    EXPECT_EQ(GetMacroCommandName(QStringLiteral("{beforesel\r\n")), QStringLiteral("beforesel\r\n"));
    EXPECT_EQ(MacroNumberText(QStringLiteral("12abc")), QStringLiteral("12"));
    EXPECT_EQ(MacroNumberText(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(MacroNumberText(QStringLiteral(" 3.50")), QStringLiteral("3.5"));
    EXPECT_EQ(MacroNumberText(QStringLiteral("1E+15")), QStringLiteral("1E+15"));
}

} // namespace
