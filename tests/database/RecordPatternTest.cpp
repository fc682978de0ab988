#include "database/RecordPattern.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Each placeholder's name, as the scan hands it over, in square brackets.
QString Expanded(const QString &pattern)
{
    QString text;
    AppendPatternRecord(text, pattern, [](QString &into, const QString &name) {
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

TEST(RecordPatternTest, ValuesFollowWhatTheTextHoldsAlready)
{
    QString text = QStringLiteral("początek ");
    AppendPatternRecord(text, QStringLiteral("5 {N}"), [](QString &into, const QString &) { into += QStringLiteral("12.5"); });
    EXPECT_EQ(text, QStringLiteral("początek 5 12.5\r\n"));
}

} // namespace
} // namespace orv
