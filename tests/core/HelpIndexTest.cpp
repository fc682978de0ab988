/*
 * Checks the help index. It covers how HelpIndex::FromText turns tab-separated keyword, context
 * and unknown lines into lookups that fall back to the unknown page. It covers how
 * ContextHelpKeyword picks the keyword of the tag or {statement} around a caret. It also checks
 * that the help shipped in the source tree covers the program's help commands and every element of
 * the shipped tag definition file, found by walking its tag records as a chain.
 */
#include "core/HelpIndex.h"

#include "core/TagDefinitionFile.h"
#include "core/TextUtils.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

using namespace orv;

namespace {

// ORV_SOURCE_DATA_DIR is a string macro from the build; literal concatenation turns it into the
// help folder path with a trailing slash.
const QString ShippedHelp = QStringLiteral(ORV_SOURCE_DATA_DIR "/help/");

} // namespace

TEST(HelpIndexTest, KeywordsAndNumbersLeadToTheirPagesAndTheRestToTheUnknownPage)
{
    // Each line is a kind, a tab, then its fields: a keyword and page, a context number and page,
    // or the unknown page alone. Lines starting with # and empty lines are skipped, and the mixed
    // text shows that CR LF and bare LF endings both work.
    const HelpIndex index = HelpIndex::FromText(QStringLiteral("/pomoc"),
                                                QStringLiteral("# uwagi\r\n"
                                                               "keyword\tOrvanta spis treści\tspis.html\r\n"
                                                               "keyword\t<table>\telementy/table.html\n"
                                                               "keyword\t{insert}\tmakra.html#insert\n"
                                                               "context\t13\tszukaj.html\n"
                                                               "context\tx\tzle.html\n"
                                                               "unknown\tnieznany.html\n"
                                                               "\n"));
    // A trailing slash is added to the folder given.
    EXPECT_EQ(index.Folder(), QStringLiteral("/pomoc/"));
    const struct
    {
        const char *keyword;
        const char *page;
    } keywords[] = {
        {"orvanta spis treści", "spis.html"},
        {"ORVANTA SPIS TREŚCI", "spis.html"},
        {"<TABLE>", "elementy/table.html"},
        {"{insert}", "makra.html#insert"},
        {"<tablex>", "nieznany.html"},
        {"{}", "nieznany.html"},
        {"", "nieznany.html"},
    };
    // Keywords match without regard to case, Polish letters included. An unlisted or empty keyword
    // gives the unknown page, not an empty string.
    for (const auto &c : keywords)
        EXPECT_EQ(index.PageForKeyword(QString::fromUtf8(c.keyword)), QString::fromUtf8(c.page)) << c.keyword;
    EXPECT_TRUE(index.HasKeyword(QStringLiteral("<table>")));
    EXPECT_FALSE(index.HasKeyword(QStringLiteral("<tr>")));

    EXPECT_EQ(index.PageForContext(13), QStringLiteral("szukaj.html"));
    // 14 has no context line, so it falls back to the unknown page like an unknown keyword.
    EXPECT_EQ(index.PageForContext(14), QStringLiteral("nieznany.html"));
    EXPECT_TRUE(index.HasContext(13));
    EXPECT_FALSE(index.HasContext(0));

    // Each file is listed once, in order of first appearance and without its #anchor. zle.html is
    // absent because its context line has no number, so the whole line is dropped.
    EXPECT_EQ(index.Pages(), QStringList({"spis.html", "elementy/table.html", "makra.html", "szukaj.html", "nieznany.html"}));
    // FileOf strips the anchor and puts the folder in front.
    EXPECT_EQ(index.FileOf(QStringLiteral("makra.html#insert")), QStringLiteral("/pomoc/makra.html"));

    // Without an index file nothing leads anywhere.
    orvtest::TempFolder empty;
    // With no index there is no unknown page either, so lookups give an empty string.
    const HelpIndex none = HelpIndex::Load(empty.Path());
    EXPECT_EQ(none.PageForKeyword(QStringLiteral("o html")), QString());
    EXPECT_TRUE(none.Pages().isEmpty());
}

// The keyword is the lower-case name of the nearest tag or statement that opens before the caret,
// inside its own brackets. The name ends at a blank, a closing bracket or a line break. Text after
// the last tag belongs to that tag, but text followed by another tag gives an empty keyword. With
// no opening before the caret the result is {}, and a caret past the end counts as at the end.
TEST(HelpIndexTest, ContextHelpKeywordOfTheTagOrStatementAroundTheCaret)
{
    const QString table = QStringLiteral("<TABLE BORDER=1>");
    const struct
    {
        QString text;
        qsizetype caret;
        const char *keyword;
    } cases[] = {
        {table, 2, "<table>"},      // after the first letter of the name
        {table, 10, "<table>"},
        {table, 16, "<table>"},     // right after the ">"
        {table, 1, "<table>"},      // right after the "<"
        {QStringLiteral("<b>text<i>"), 8, "<i>"},       // right after the second tag's "<"
        {QStringLiteral("<b>text<i>"), 7, ""},          // between two tags
        {QStringLiteral("<b>text<i>"), 9, "<i>"},
        {QStringLiteral("x <IMG SRC=a.gif"), 8, "<img>"},   // no ">" and no "<" after it
        {QStringLiteral("<P>akapit"), 6, "<p>"},        // the text after a last tag belongs to it
        {QStringLiteral("{Run x}"), 3, "{run}"},
        {QStringLiteral("{insert type=\"docname\"}"), 23, "{insert}"},
        {QStringLiteral("{a} {b"), 2, "{a}"},
        {QStringLiteral("<TABLE\r\nBORDER=1>"), 3, "<table>"},  // the name ends at a line break
        {QStringLiteral("<!-- uwaga -->"), 5, "<!-->"},
        {QStringLiteral("zwykły tekst"), 4, "{}"},       // no tag before the caret
        {QString(), 0, "{}"},
        {table, 0, "{}"},
        {table, 99, "<table>"},    // a caret past the end counts as at the end
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContextHelpKeyword(c.text, c.caret), QString::fromUtf8(c.keyword)) << c.text.toStdString() << " @" << c.caret;
}

// The shipped help: every page the index names exists, the keywords of the program's help
// commands have pages of their own, and so has every element of the shipped tag definitions.
TEST(HelpIndexTest, ShippedHelpCoversTheCommandsAndEveryDefinedElement)
{
    // Uses the real data folder, so this test depends on the files shipped in the source tree.
    const HelpIndex index = HelpIndex::Load(ShippedHelp);
    ASSERT_FALSE(index.Pages().isEmpty());
    EXPECT_EQ(index.UnknownPage(), QStringLiteral("nieznany.html"));
    // Every page the index names must exist on disk once FileOf has stripped its anchor.
    for (const QString &page : index.Pages())
        EXPECT_TRUE(QFileInfo(index.FileOf(page)).isFile()) << page.toStdString();

    for (const char *keyword : {"orvanta spis treści", "o html", "makrodefinicje", "kanał informacyjny", "o stylach",
                                "{insert}", "{if}", "{for}", "{msgbox}", "{var}"})
        EXPECT_TRUE(index.HasKeyword(QString::fromUtf8(keyword))) << keyword;

    const TagDefinitionFile definitions(QStringLiteral(ORV_SOURCE_DATA_DIR "/Orvanta.tpf"));
    std::set<qint32> seen;
    int elements = 0;
    // Records form a chain that starts at offset 1, follows Next and ends at 0. The set stops the
    // walk at the first offset seen twice, so a looping chain cannot run forever.
    for (qint32 offset = 1; offset != 0 && seen.insert(offset).second;) {
        const TagRecord tag = definitions.GetTagRecord(offset);
        // The keyword is built the way ContextHelpKeyword builds one: trimmed name, lower case,
        // inside angle brackets.
        const QString keyword = u'<' + TrimFixed(tag.Name).toLower() + u'>';
        EXPECT_TRUE(index.HasKeyword(keyword)) << keyword.toStdString();
        // The keyword must also lead to a page that exists as a file.
        EXPECT_TRUE(QFileInfo(index.FileOf(index.PageForKeyword(keyword))).isFile()) << keyword.toStdString();
        ++elements;
        offset = tag.Next;
    }
    EXPECT_GE(elements, 91);
}
