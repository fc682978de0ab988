// Which links of a page or a project count as outside links, and which answer counts as one.

#include "site/LinkVerification.h"

#include "site/HttpTransfer.h"

#include "core/SharedState.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

QStringList LinkRows(const QList<ListedLink> &links)
{
    QStringList rows;
    for (const ListedLink &link : links)
        rows << link.address + QStringLiteral(" | ") + link.location;
    return rows;
}

class LinkVerificationTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ASSERT_TRUE(site.Write(QStringLiteral("jest.tu.html"), "here"));
        ASSERT_TRUE(site.Write(QStringLiteral("sub/obraz.x.gif"), "gif"));
        ASSERT_TRUE(elsewhere.Write(QStringLiteral("obca.html"),
                                    "<A HREF=\"http://obca.example/\"> <A HREF=\"http://wspolny.example/\">"));
    }

    // The outside links of `text` in an editor window on strona.html of the site.
    QStringList OfPage(const QString &text)
    {
        WindowWith(text, site.File(QStringLiteral("strona.html")));
        return LinkRows(LoadLinks(QStringLiteral("*")));
    }

    // A project file with `lines` after [Files]; its full path.
    QString Project(const QStringList &lines)
    {
        QString text = QStringLiteral("[Files]\r\nBaseDir=") + site.Path() + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        EXPECT_TRUE(projects.Write(QStringLiteral("strona.pro"), text.toUtf8()));
        return projects.File(QStringLiteral("strona.pro"));
    }

    orvtest::TempFolder site;
    orvtest::TempFolder elsewhere;
    orvtest::TempFolder projects;
};

TEST(PossibleAddresTest, AddsTheDotsToThePositionOfTheColon)
{
    struct Case
    {
        const char *address;
        bool possible;
    };
    const Case cases[] = {
        {"http://x", true},          // the colon at 5
        {"a:", true},                // the colon at 2
        {":", false},                // the colon at 1, no dot
        {":a.b", true},              // 1 + 1
        {"www.example.pl", true},    // two dots
        {"strona.html", false},      // one dot
        {"strona", false},
        {"", false},
        {"top", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PossibleAddres(QString::fromUtf8(c.address)), c.possible) << c.address;
}

TEST_F(LinkVerificationTest, APageListsItsOutsideLinksOnceWithItsPath)
{
    const QString page = site.File(QStringLiteral("strona.html"));
    struct Case
    {
        const char *what;
        QString text;
        QStringList addresses;
    };
    const QList<Case> cases = {
        {"outside links in order, a repeat listed once",
         QStringLiteral("<A HREF=\"http://b.example/\">b</A> <a href=http://a.example/x.html>a</a>"
                        "<a href=\"http://b.example/\">b</a>"),
         {QStringLiteral("http://b.example/"), QStringLiteral("http://a.example/x.html")}},
        {"a local file is no outside link, a missing one with two dots is",
         QStringLiteral("<a href=\"jest.tu.html\">x</a><a href=\"nie.ma.html\">y</a><a href=\"strona2.html\">z</a>"),
         {QStringLiteral("nie.ma.html")}},
        {"a local file as a browser opens the link: without its part, through a folder that is not there, escaped",
         QStringLiteral("<a href=\"./jest.tu.html#x\">x</a><a href=\"brak/../jest.tu.html\">y</a>"
                        "<a href=\"jest%2Etu.html\">z</a><a href=\"./nie.ma.html#x\">n</a>"),
         {QStringLiteral("./nie.ma.html#x")}},
        {"an anchor of the page in small letters is not listed, one with capitals and two dots is",
         QStringLiteral("<a name=\"rozdz.1.2\"><a href=\"#rozdz.1.2\">x</a><a href=\"#Rozdz.3.4\">y</a>"
                        "<a name=\"Rozdz.3.4\">"),
         {QStringLiteral("Rozdz.3.4")}},
        {"a mail address is not listed unless written in capitals",
         QStringLiteral("<a href=\"mailto:jan@poczta.example\">m</a><a href=\"MAILTO:ewa@poczta.example\">M</a>"),
         {QStringLiteral("MAILTO:ewa@poczta.example")}},
        {"every href counts, with or without =",
         QStringLiteral("<link href=\"http://l.example/\"> <!-- href --> Href <a href=http://p.example/>"),
         {QStringLiteral("http://l.example/"), QStringLiteral("http://p.example/")}},
        {"a keyword at the text's start is read from there",
         QStringLiteral(" href=\"http://start.example/\" <a href=\"http://dalej.example/\">"),
         {QStringLiteral("http://start.example/"), QStringLiteral("http://dalej.example/")}},
        {"the value is read within 100 characters from three before the keyword",
         QStringLiteral("<a href") + QString(120, QLatin1Char(' ')) + QStringLiteral("=\"http://daleko.example/\">"),
         {}},
        {"single quotes quote as double ones do",
         QStringLiteral("<a href='http://pojedyncze.example/a b.html'>p</a><a href='jest.tu.html'>x</a>"
                        "<a href=\"http://it's.example/\">d</a>"),
         {QStringLiteral("http://pojedyncze.example/a b.html"), QStringLiteral("http://it's.example/")}},
        {"capital dotted I before the links",
         orvtest::U("İİ<A HREF=\"http://i.example/\">i</A><a href=\"http://j.example/\">j</a>"),
         {QStringLiteral("http://i.example/"), QStringLiteral("http://j.example/")}},
        {"a page without links", QStringLiteral("<p>Nic tu nie ma.</p>"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList expected;
        for (const QString &address : c.addresses)
            expected << address + QStringLiteral(" | ") + page;
        EXPECT_EQ(OfPage(c.text), expected);
    }
}

TEST_F(LinkVerificationTest, AProjectListsTheLinksOfEveryFileWithTheFirstFileThatHasThem)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"),
                           "<a href=\"http://wspolny.example/\">w</a><a href=\"MAILTO:ewa@poczta.example\">M</a>"
                           "<a href=\"jest.tu.html\">l</a>"));
    // A page in a sub-folder: its links are read from its own folder, as a browser reads them.
    // There is no sub/sub/obraz.x.gif: that link is dead, not local.
    ASSERT_TRUE(site.Write(QStringLiteral("sub/b.html"),
                           "<a href=\"obraz.x.gif\">o</a><a href=\"../jest.tu.html\">j</a>"
                           "<a href=\"sub/obraz.x.gif\">s</a><a href=\"http://b.example/\">b</a>"
                           "<a href=\"http://wspolny.example/\">w</a>"));
    const QString absolute = elsewhere.File(QStringLiteral("obca.html"));
    const QString project = Project({QStringLiteral("FileCount=5"), QStringLiteral("FileName1=index.html"),
                                     QStringLiteral("FileName2=sub\\b.html"), QStringLiteral("FileName3="),
                                     QStringLiteral("FileName4=") + absolute, QStringLiteral("FileName5=brak.html")});
    EXPECT_EQ(LinkRows(LoadLinks(QStringLiteral("@") + project)),
              (QStringList{QStringLiteral("http://wspolny.example/ | index.html"),
                           QStringLiteral("sub/obraz.x.gif | sub/b.html"), QStringLiteral("http://b.example/ | sub/b.html"),
                           QStringLiteral("http://obca.example/ | ") + absolute}));
    EXPECT_EQ(ProjectLinks(project).size(), 4);
}

TEST_F(LinkVerificationTest, NothingIsListedWithoutAPageOrAProject)
{
    EXPECT_TRUE(LoadLinks(QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(LoadLinks(QStringLiteral("@") + projects.File(QStringLiteral("brak.pro"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(projects.File(QStringLiteral("brak.pro"))));
    WindowWith(QStringLiteral("<a href=\"http://a.example/\">"), site.File(QStringLiteral("strona.html")));
    EXPECT_TRUE(LoadLinks(QString()).isEmpty());
    EXPECT_TRUE(LoadLinks(projects.File(QStringLiteral("strona.pro"))).isEmpty());
}

TEST(LinkAnsweredTest, OnlyAFinal2xxThatCameWholeIsAnAnswer)
{
    struct Case
    {
        bool ok;
        bool cancelled;
        int status;
        bool answered;
    };
    const Case cases[] = {
        {true, false, 200, true},  {true, false, 204, true},   {true, false, 299, true},
        {true, false, 304, false}, {false, false, 404, false}, {false, false, 500, false},
        {false, false, 200, false}, {false, true, 200, false}, {false, false, 0, false},
    };
    for (const Case &c : cases) {
        TransferResult result;
        result.ok = c.ok;
        result.cancelled = c.cancelled;
        result.status = c.status;
        EXPECT_EQ(LinkAnswered(result), c.answered) << c.status << ' ' << c.ok << ' ' << c.cancelled;
    }
}

} // namespace
