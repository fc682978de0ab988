#include "database/RecordPattern.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Each placeholder's name, as the scan hands it over, in square brackets.
QString Expanded(const QString &pattern)
{
    QString text;
    AppendPatternRecord(text, pattern, [](QString &into, const QString &name, PatternPlace) {
        into += QLatin1Char('[') + name + QLatin1Char(']');
    });
    return text;
}

TEST(RecordPatternTest, PlaceholdersAndLiteralText)
{
    struct Case
    {
        const char *pattern;
        const char *expanded;
    };
    const Case cases[] = {
        {"", "\r\n"},
        {"<B>bez pól</B>", "<B>bez pól</B>\r\n"},
        {"<B>{Nazwa}</B><BR>", "<B>[Nazwa]</B><BR>\r\n"},
        {"{A}{B}", "[A][B]\r\n"},
        {"{A} i {A}", "[A] i [A]\r\n"},
        {"{}", "[]\r\n"},
        {"{ Nazwa }", "[ Nazwa ]\r\n"},
        {"a}b{c}", "a}b[c]\r\n"},
        {"x{{y}z", "x[{y]z\r\n"},
        {"{A} reszta { bez końca", "[A] reszta { bez końca\r\n"},
        {"{niedomknięte", "{niedomknięte\r\n"},
        {"{linia\r\ndruga}", "[linia\r\ndruga]\r\n"},
        {"5 {Cena}", "5 [Cena]\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Expanded(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expanded)) << c.pattern;
}

// Each placeholder's name with its place (T text, Q quoted value, U inside a tag outside
// quotes); a name that begins with "-" stands for an empty value and writes nothing.
QString Places(const QString &pattern)
{
    QString text;
    AppendPatternRecord(text, pattern, [](QString &into, const QString &name, PatternPlace place) {
        if (name.startsWith(u'-'))
            return;
        const char letter = place == PatternPlace::Text ? 'T' : place == PatternPlace::QuotedValue ? 'Q' : 'U';
        into += QLatin1Char('[') + name + QLatin1Char(':') + QLatin1Char(letter) + QLatin1Char(']');
    });
    text.chop(2);
    return text;
}

// The place of a placeholder is where a browser reads it: text, a quoted value, or a tag outside
// quotes; an unquoted value left empty by its values is written "" where a blank or ">" would
// make the next attribute its value.
TEST(RecordPatternTest, PlacesOfThePlaceholders)
{
    struct Case
    {
        const char *pattern;
        const char *places;
    };
    const Case cases[] = {
        {"{a} <B>{b}</B>", "[a:T] <B>[b:T]</B>"},
        {"<A HREF=\"{a}\" TITLE='{b}'>{c}</A>", "<A HREF=\"[a:Q]\" TITLE='[b:Q]'>[c:T]</A>"},
        {"<IMG SRC={a} ALT = {b}>", "<IMG SRC=[a:U] ALT = [b:U]>"},
        {"<IMG SRC=img/{a}.gif>", "<IMG SRC=img/[a:U].gif>"},
        {"<P {a} CLASS=x{b}>", "<P [a:U] CLASS=x[b:U]>"},
        {"<{a}>{b}</{c}>", "<[a:U]>[b:T]</[c:U]>"},
        {"<A HREF=\"x\"{a}>", "<A HREF=\"x\"[a:U]>"},
        {"<A TITLE=\"it's {a}\">", "<A TITLE=\"it's [a:Q]\">"},
        {"<A TITLE='say \"{a}\"'>", "<A TITLE='say \"[a:Q]\"'>"},
        {"<BR/>{a}<HR SIZE=3 />{b}", "<BR/>[a:T]<HR SIZE=3 />[b:T]"},
        {"a < b {a} <3 {b}", "a < b [a:T] <3 [b:T]"},
        {"<!-- <A HREF={a}> -->{b}", "<!-- <A HREF=[a:T]> -->[b:T]"},
        {"<!--> {a}", "<!--> [a:T]"},
        {"<!DOCTYPE {a}>{b}", "<!DOCTYPE [a:T]>[b:T]"},
        {"<SCRIPT>if (a<b) x = \"{a}\";</SCRIPT><I {b}>",
         "<SCRIPT>if (a<b) x = \"[a:T]\";</SCRIPT><I [b:U]>"},
        {"<style>p.x</STYLE >{a}", "<style>p.x</STYLE >[a:T]"},
        {"<TEXTAREA><B x={a}></TEXTAREA>", "<TEXTAREA><B x=[a:T]></TEXTAREA>"},
        {"<SCRIPTS {a}>{b}", "<SCRIPTS [a:U]>[b:T]"},
        // Values left empty in an unquoted value: "" where the value ends.
        {"<IMG SRC={-a} ALT={b}>", "<IMG SRC=\"\" ALT=[b:U]>"},
        {"<IMG SRC={-a}>", "<IMG SRC=\"\">"},
        {"<IMG SRC= {-a}\r\n ALT=x>", "<IMG SRC= \"\"\r\n ALT=x>"},
        {"<IMG SRC={-a}{-b} ALT={c}>", "<IMG SRC=\"\" ALT=[c:U]>"},
        {"<IMG SRC={-a}{b} ALT={c}>", "<IMG SRC=[b:U] ALT=[c:U]>"},
        {"<IMG SRC={-a}.gif ALT={-b}", "<IMG SRC=.gif ALT=\"\""},
        {"<IMG SRC=x{-a} ALT=\"{-b}\">", "<IMG SRC=x ALT=\"\">"},
        {"<IMG SRC={-a}\"x\">", "<IMG SRC=\"x\">"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Places(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.places)) << c.pattern;
}

TEST(RecordPatternTest, ValuesFollowWhatTheTextHoldsAlready)
{
    QString text = QStringLiteral("początek ");
    AppendPatternRecord(text, QStringLiteral("5 {N}"), [](QString &into, const QString &, PatternPlace) { into += QStringLiteral("12.5"); });
    EXPECT_EQ(text, QStringLiteral("początek 5 12.5\r\n"));
}

} // namespace
} // namespace orv
