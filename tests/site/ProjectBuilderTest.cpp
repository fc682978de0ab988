/*
 * Tests BuildProjectFileList, which starts from one page, follows its links to the files that are
 * pages, and writes their list as a project file under PROJEKTY in the program folder. Each test
 * lays out a site with Page, calls the builder, and compares the written file byte for byte with
 * what Expected builds. The cases cover which links lead to pages, the order in which pages are
 * read and listed (the last new link of a page is read next), and large sites. They also cover
 * replacing an older project, relative start paths, refused names and failed writes, and the
 * status bar shown while reading.
 */
#include "site/ProjectBuilder.h"

#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/Port.h"

#include "CoreTestSupport.h"
#include "PaintCounter.h"
#include "QtPrinters.h"
#include "TestMainFrame.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A program folder with PROJEKTY, and a folder beside it for the sites the tests lay out.
class ProjectBuilderTest : public testing::Test
{
protected:
    // The builder writes into PROJEKTY and does not create it (MissingProjectsFolderFailsTheWrite
    // removes it and expects WriteFailed), so every test begins with the folder in place.
    void SetUp() override
    {
        // m_program becomes the program folder, so Project() names the path the builder writes to.
        orvtest::UseAsProgramDir(m_program, {});
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("PROJEKTY"))));
    }

    // Writes the file of the site folder, making its folders.
    void Page(const QString &name, const QByteArray &bytes)
    {
        // Names may hold subfolders, such as "site/sub/c.html", so the parent folder is made
        // before the write.
        const QString path = m_sites.File(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(m_sites.Write(name, bytes));
    }

    // With no name this is the site folder itself, the BaseDir that every expected project holds.
    QString Site(const QString &name = QString()) const { return m_sites.File(QStringLiteral("site/") + name); }
    QString Project(const QString &name) const { return m_program.File(QStringLiteral("PROJEKTY/") + name + ".pro"); }

    // The project file as the builder is to write it: an empty line, then the section.
    static QByteArray Expected(const QString &baseDir, const QStringList &entries)
    {
        // Lines end in CRLF, and the text opens with an empty line before the section. For
        // example, Expected("/s/", {"a.html"}) gives
        // "\r\n[Files]\r\nBaseDir=/s/\r\nFileName1=a.html\r\nFileCount=1\r\n": entries are
        // numbered from 1 and FileCount comes after them.
        QString text = QStringLiteral("\r\n[Files]\r\nBaseDir=") + baseDir + QStringLiteral("\r\n");
        for (qsizetype i = 0; i < entries.size(); ++i)
            text += QStringLiteral("FileName%1=%2\r\n").arg(i + 1).arg(entries[i]);
        text += QStringLiteral("FileCount=%1\r\n").arg(entries.size());
        // The text is passed through orvtest::Ansi, so entries with non-ASCII letters are compared
        // in the form that helper gives.
        return orvtest::Ansi(text.toUtf8().constData());
    }

    orvtest::TempFolder m_program;
    orvtest::TempFolder m_sites;
};

// A linked file without an extension is a page of the project when it holds one, as a browser
// opening it takes it: a site's copy keeps a page its server sent on from such a link under the
// link's name. A folder, a text or a picture so named is none.
TEST_F(ProjectBuilderTest, ALinkedFileWithoutAnExtensionIsAPageWhenItHoldsOne)
{
    // Of the five names linked here without an extension, only stary-adres and inny hold a page.
    Page(QStringLiteral("site/index.html"),
         "<a href=\"stary-adres\">s</a> <a href=\"README\">r</a> <a href=\"logo\">l</a>"
         " <a href=\"docs\">d</a> <a href=\"pusty\">p</a>");
    // Leading blank lines do not stop this file from counting as a page, so its links to b.html
    // and inny are followed too.
    Page(QStringLiteral("site/stary-adres"), "\r\n<html><body><a href=\"b.html\">b</a> <a href=\"inny\">i</a></body></html>");
    // A file that holds only an HTML comment counts as a page.
    Page(QStringLiteral("site/inny"), "<!-- inny -->");
    Page(QStringLiteral("site/b.html"), "<html></html>");
    // Plain text with a link in it is not a page, so c.html is never reached and is not listed.
    Page(QStringLiteral("site/README"), "Hello <a href=\"c.html\">c</a>");
    Page(QStringLiteral("site/c.html"), "<html></html>");
    // A file that begins as a picture is not a page, even though it holds "<html>".
    Page(QStringLiteral("site/logo"), "GIF89a <html>");
    Page(QStringLiteral("site/docs/index.html"), "<html></html>");
    // An empty file without an extension is not a page.
    Page(QStringLiteral("site/pusty"), "");

    // Trace: index.html is read first and adds only stary-adres. Reading stary-adres adds b.html
    // and then inny; the last new link is read next, so inny comes before b.html.
    const ProjectBuildResult result = BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("bez"));
    ASSERT_EQ(result.outcome, ProjectBuildResult::Outcome::Written);
    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("bez"))),
              Expected(Site(), {QStringLiteral("index.html"), QStringLiteral("stary-adres"), QStringLiteral("inny"),
                                QStringLiteral("b.html")}));
}

// The walk over a small site: which links lead to pages and in which order the pages are read.
TEST_F(ProjectBuilderTest, SiteOfLinkedPagesIsWrittenInTheOrderThePagesAreRead)
{
    // No file name holds a NUL: the link does not name index.html.
    static const char nulLink[] = "<a href=\"index.html\0.html\">nul</a>\r\n";
    Page(QStringLiteral("site/index.html"),
         QByteArray(nulLink, sizeof nulLink - 1) +
         "<HTML><BODY>\r\n"
         "<A HREF=\"b.html\">b</A>\r\n"
         "<a href=\"sub/c.html\">c</a>\r\n"
         "<img src=\"pic.gif\">\r\n"                       // a picture is no linked document
         "<a href=\"#top\">top</a>\r\n"                    // an anchor in the page itself
         "<a href=\"b.html#part\">part</a>\r\n"            // a part of b.html is b.html
         "<a href='single.html'>single</a>\r\n"            // single quotes quote as double ones do
         "<a href=\"\">empty value</a>\r\n"
         "<a href = \"spaced.html\">spaced</a>\r\n"        // blanks around "=", as a browser allows them
         "<a href=\"Page.html\">P</a> <a href=\"page.html\">p</a>\r\n"
         "<img lowsrc=\"low.html\" src=\"pic.gif\">\r\n"  // src= inside lowsrc= counts
         "<a href=\"http://example.invalid/x.html\">away</a>\r\n"
         "<a href=\"../outside/o.html\">beside the site</a>\r\n"
         "<a href=\"www.example.invalid.html\">an address without its scheme</a>\r\n"
         "<a href=\"missing.html\">missing</a>\r\n"
         "<a href=\"empty.html\">an empty file</a>\r\n"
         "</BODY></HTML>\r\n");
    // This unquoted value ends at the ">". The backslash form names the same sub/c.html, which is
    // listed once.
    Page(QStringLiteral("site/b.html"),
         "<a href=index.html>home</a> <a href=\"sub/c.html\">c again</a> <a href=\"sub\\c.html\">c with a backslash</a>"
         " <a href=\"\xC5\xBC\xC3\xB3\xC5\x82w.html\">turtle</a>");
    Page(QStringLiteral("site/sub/c.html"),
         // Links are taken from the folder of the page that holds them: d.html lies beside it, e.html
         // one folder up; there is no sub/e.html nor sub/sub/d.html.
         "<a href=\"d.html#frag\">d</a> <a href='../e.html'>e</a> <a href=\"e.html\">no e</a>"
         " <a href=\"sub/d.html\">no sub d</a> <a href=\"../../outside/o.html\">beside the site</a>");
    // "/e.html" is taken from the start page's folder, so it is the e.html that is already known.
    Page(QStringLiteral("site/sub/d.html"), "<a href=\"../index.html\">home</a> <a href=\"/e.html\">e from the root</a>");
    Page(QStringLiteral("site/e.html"), "<p>e</p>");
    Page(QStringLiteral("site/www.example.invalid.html"), "<p>www</p>");
    Page(QStringLiteral("site/Page.html"), "<p>P</p>");
    Page(QStringLiteral("site/page.html"), "<a href=\"b.html\">b</a>");
    Page(QStringLiteral("site/low.html"), "<p>low</p>");
    Page(QStringLiteral("site/pic.gif"), "GIF89a");
    Page(QStringLiteral("site/single.html"), "<p>single</p>");
    Page(QStringLiteral("site/spaced.html"), "<p>spaced</p>");
    Page(QStringLiteral("site/empty.html"), "");
    Page(orvtest::U("site/żółw.html"), "<p>turtle</p>");
    Page(QStringLiteral("outside/o.html"), "<p>o</p>");

    const ProjectBuildResult result = BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("witryna"));

    // EXPECT rather than ASSERT: the path, the count and the file are still checked if the outcome
    // is wrong.
    EXPECT_EQ(result.outcome, ProjectBuildResult::Outcome::Written);
    EXPECT_EQ(result.projectPath, Project(QStringLiteral("witryna")));
    // The count is the number of entries written, one for each page read.
    EXPECT_EQ(result.pageCount, 11);
    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("witryna"))),
              Expected(Site(), {QStringLiteral("index.html"), QStringLiteral("low.html"), QStringLiteral("page.html"),
                                QStringLiteral("Page.html"), QStringLiteral("spaced.html"), QStringLiteral("single.html"),
                                QStringLiteral("sub/c.html"),
                                QStringLiteral("e.html"), QStringLiteral("sub/d.html"), QStringLiteral("b.html"),
                                orvtest::U("żółw.html")}));
}

// Each case lays out its own site folder outside m_sites, and its first page is where the walk
// starts.
TEST_F(ProjectBuilderTest, SmallSites)
{
    struct Case
    {
        const char *name;
        // Pages are written as listed, with the start page first.
        QList<std::pair<QString, QByteArray>> pages;   // the first is the start page
        QStringList entries;
    };
    // In "the last new link of a page is read next" the pages come out as a, d, c, b, the reverse
    // of their links. In "an escaped name" the %20 is decoded, while "100%" is kept as it stands
    // because no hex digits follow the %. In "a quoted value holds its blanks" the unquoted c
    // d.html names the file "c", which holds no page and so is not listed.
    const QList<Case> cases = {
        {"a start page without links", {{"index.html", "<p>nothing</p>"}}, {"index.html"}},
        {"an empty start page", {{"index.htm", ""}}, {"index.htm"}},
        {"two pages linking each other",
         {{"a.html", "<a href=\"b.html\">b</a>"}, {"b.html", "<a href=\"a.html\">a</a>"}},
         {"a.html", "b.html"}},
        {"letter case: only the file that exists is followed",
         {{"a.html", "<a href=\"B.html\">B</a><a href=\"b.html\">b</a>"}, {"b.html", "<p>b</p>"}},
         {"a.html", "b.html"}},
        {"the last new link of a page is read next",
         {{"a.html", "<a href=b.htm>b</a><a href=c.shtml>c</a><a href=d.map>d</a>"},
          {"b.htm", "x"}, {"c.shtml", "x"}, {"d.map", "x"}},
         {"a.html", "d.map", "c.shtml", "b.htm"}},
        {"a link to itself", {{"a.html", "<a href=\"a.html\">me</a>"}}, {"a.html"}},
        {"an upper-case extension", {{"a.html", "<a href=\"B.HTML\">b</a>"}, {"B.HTML", "x"}}, {"a.html", "B.HTML"}},
        {"a quoted value holds its blanks, an unquoted one ends at a blank",
         {{"a.html", "<a href=\"pod katalog/b.html\">b</a><a href=c d.html>c</a>"},
          {"pod katalog/b.html", "x"}, {"c d.html", "x"}, {"c", "x"}},
         {"a.html", "pod katalog/b.html"}},
        {"an unquoted value ends at a tab or a line break as at a blank",
         {{"a.html", "<a href=b.html\nclass=x>b</a><a href=c.html\tid=y>c</a><a\r\nhref=d.html\r\n>d</a>"},
          {"b.html", "x"}, {"c.html", "x"}, {"d.html", "x"}},
         {"a.html", "d.html", "c.html", "b.html"}},
        {"a link from the site's root is the page of the start folder",
         {{"a.html", "<a href=\"/b.html\">b</a><a href=\"b.html\">b again</a>"}, {"b.html", "x"}},
         {"a.html", "b.html"}},
        {"an escaped name is the file it names",
         {{"a.html", "<a href=\"b%20c.html\">b</a><a href=\"100%.html\">c</a>"}, {"b c.html", "x"}, {"100%.html", "x"}},
         {"a.html", "100%.html", "b c.html"}},
        {"a link as a browser reads it: a query, a reference, a backslash, a fragment",
         {{"a.html", "<a href=\"b.html?x=1\">b</a><a href=\"c&amp;d.html\">c</a><a href=\"sub\\e.html#x\">e</a>"
                     "<a href=\"f&#46;html\">f</a>"},
          {"b.html", "x"}, {"c&d.html", "x"}, {"sub/e.html", "x"}, {"f.html", "x"}},
         {"a.html", "f.html", "sub/e.html", "c&d.html", "b.html"}},
        {"links back up from a folder",
         {{"a.html", "<a href=\"sub/s.html\">s</a>"},
          {"sub/s.html", "<a href=\"..\\b.html\">b</a><a href=\"../c.html?x=1\">c</a>"},
          {"b.html", "x"},
          {"c.html", "x"}},
         {"a.html", "sub/s.html", "c.html", "b.html"}},
        {"capital dotted I before the links, names in capitals",
         {{"a.html", "<p>\xC4\xB0\xC4\xB0</p><A HREF=\"b.html\">b</A><FRAME SRC=c.html>"}, {"b.html", "x"}, {"c.html", "x"}},
         {"a.html", "c.html", "b.html"}},
        {"a value with no end closes the scan",
         {{"a.html", "<a href=\"b.html\">b</a><a href=c.html"}, {"b.html", "x"}, {"c.html", "x"}},
         {"a.html", "b.html"}},
    };
    // SCOPED_TRACE adds the case's name to any failure inside the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder site;
        for (const auto &[name, bytes] : c.pages)
            ASSERT_TRUE(site.Write(name, bytes));
        const ProjectBuildResult result = BuildProjectFileList(site.File(c.pages.front().first), QStringLiteral("p"));
        EXPECT_EQ(result.outcome, ProjectBuildResult::Outcome::Written);
        // BaseDir is this case's own site folder.
        EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("p"))), Expected(site.Path(), c.entries));
        // Each case writes the same project name "p", so the file is removed before the next case
        // runs.
        QFile::remove(Project(QStringLiteral("p")));
    }
}

// A site larger than any fixed number of waiting pages loses none of them.
TEST_F(ProjectBuilderTest, ManyWaitingPagesAreAllListed)
{
    // 250 links on one page overflow any small fixed queue of waiting pages.
    QByteArray index;
    QStringList entries{QStringLiteral("index.html")};
    for (int i = 1; i <= 250; ++i) {
        const QString name = QStringLiteral("p%1.html").arg(i);
        index += "<a href=\"" + name.toLatin1() + "\">" + QByteArray::number(i) + "</a>\r\n";
        Page(QStringLiteral("site/") + name, "x");
    }
    Page(QStringLiteral("site/index.html"), index);
    // The last link is read first, so the pages are listed from p250 down to p1, after index.html.
    for (int i = 250; i >= 1; --i)
        entries << QStringLiteral("p%1.html").arg(i);

    // 251 is the start page plus the 250 linked ones.
    EXPECT_EQ(BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("duzy")).pageCount, 251);
    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("duzy"))), Expected(Site(), entries));
}

// The builder writes its project whole: nothing of an older file of that name is left.
TEST_F(ProjectBuilderTest, OlderProjectOfTheNameIsReplacedWhole)
{
    Page(QStringLiteral("site/index.html"), "<p>only</p>");
    // The older file has an [Orvanta] header, other entries and a further [Other] section. None of
    // them may survive the rewrite.
    ASSERT_TRUE(m_program.Write(QStringLiteral("PROJEKTY/stary.pro"),
                                "[Orvanta]\r\n\r\n[Files]\r\nBaseDir=/old/\r\nFileName1=a.html\r\nFileName2=b.html\r\n"
                                "FileCount=2\r\n[Other]\r\nKey=1\r\n"));

    BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("stary"));

    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("stary"))), Expected(Site(), {QStringLiteral("index.html")}));
}

TEST_F(ProjectBuilderTest, RelativeStartPathIsTakenFromTheCurrentFolder)
{
    Page(QStringLiteral("site/index.html"), "<a href=\"b.html\">b</a>");
    Page(QStringLiteral("site/b.html"), "x");
    // The start path below is relative, so it is resolved against this folder, and BaseDir still
    // comes out as the full site path.
    SetCurrentFolder(m_sites.File(QStringLiteral("site")));

    EXPECT_EQ(BuildProjectFileList(QStringLiteral("index.html"), QStringLiteral("wzgledny")).outcome,
              ProjectBuildResult::Outcome::Written);
    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("wzgledny"))),
              Expected(Site(), {QStringLiteral("index.html"), QStringLiteral("b.html")}));
}

// Every refusal is decided before anything is written.
TEST_F(ProjectBuilderTest, RefusalsWriteNothing)
{
    Page(QStringLiteral("site/index.html"), "<p>x</p>");
    Page(QStringLiteral("site/sub/page.html"), "<p>x</p>");
    struct Case
    {
        const char *name;
        QString start;
        QString project;
        ProjectBuildResult::Outcome outcome;
    };
    // Outcomes: a start path that is missing, that is a folder or that is empty gives NoStartFile.
    // A project name that climbs out of PROJEKTY or is empty gives NameNotAllowed.
    const QList<Case> cases = {
        {"a missing start file", Site(QStringLiteral("none.html")), QStringLiteral("p"),
         ProjectBuildResult::Outcome::NoStartFile},
        {"a folder as start file", Site(QStringLiteral("sub")), QStringLiteral("p"),
         ProjectBuildResult::Outcome::NoStartFile},
        {"no start file", QString(), QStringLiteral("p"), ProjectBuildResult::Outcome::NoStartFile},
        {"a name that leaves PROJEKTY", Site(QStringLiteral("index.html")), QStringLiteral("../p"),
         ProjectBuildResult::Outcome::NameNotAllowed},
        {"an empty name", Site(QStringLiteral("index.html")), QString(), ProjectBuildResult::Outcome::NameNotAllowed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildProjectFileList(c.start, c.project).outcome, c.outcome);
        // Hidden entries are listed too, so a half-written temporary file would also fail this
        // check.
        EXPECT_EQ(QDir(m_program.File(QStringLiteral("PROJEKTY"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        // "../p" would resolve to p.pro in the program folder, beside PROJEKTY.
        EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("p.pro"))));
    }
}

TEST_F(ProjectBuilderTest, FailedWriteIsReportedAndLeavesTheOlderFile)
{
    Page(QStringLiteral("site/index.html"), "<p>x</p>");
    ASSERT_TRUE(m_program.Write(QStringLiteral("PROJEKTY/p.pro"), "old"));
    // refused makes the next write to this path fail, and the builder reports the text "Brak
    // miejsca na dysku" for it.
    orvtest::RefusedFiles refused;
    refused.FailWriting(Project(QStringLiteral("p")));

    const ProjectBuildResult result = BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("p"));

    EXPECT_EQ(result.outcome, ProjectBuildResult::Outcome::WriteFailed);
    EXPECT_EQ(result.error, QStringLiteral("Brak miejsca na dysku"));
    // The older file is still byte for byte as it was, so nothing of it is lost when the write
    // fails.
    EXPECT_EQ(orvtest::FileBytes(Project(QStringLiteral("p"))), QByteArray("old"));
}

TEST_F(ProjectBuilderTest, MissingProjectsFolderFailsTheWrite)
{
    Page(QStringLiteral("site/index.html"), "<p>x</p>");
    ASSERT_TRUE(QDir(m_program.File(QStringLiteral("PROJEKTY"))).removeRecursively());

    const ProjectBuildResult result = BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("p"));

    EXPECT_EQ(result.outcome, ProjectBuildResult::Outcome::WriteFailed);
    // Only the fact that an error text is reported is checked here, not what it says.
    EXPECT_FALSE(result.error.isEmpty());
}

// Every text the status bar's first panel paints, in order.
class BuilderStatusRecorder : public QObject
{
public:
    // The recorder watches the label through an event filter, so it sees each paint without
    // changing the label.
    explicit BuilderStatusRecorder(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only paints are noted, and a paint that shows the same text as the last one noted adds
        // nothing, so the list holds each change of text that reached the screen.
        if (watched == m_label && event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != m_label->text()))
            texts << m_label->text();
        // Returning false lets the label paint as usual.
        return false;
    }

private:
    QLabel *m_label;
};

// Notes what the status bar's first panel says when each page is read.
class StatusAtEachRead : public FileFaults
{
public:
    // For its lifetime this object is the FileFaults port, which is consulted on every file use.
    // It is uninstalled when it is destroyed, so it must not outlive the test.
    StatusAtEachRead() { Port<FileFaults>::Install(this); }
    ~StatusAtEachRead() override { Port<FileFaults>::Install(nullptr); }
    QStringList texts;

    // Returning no refusal lets every use go through; the hook serves only to sample the status
    // text at each read.
    std::optional<QString> Refusal(FileUse use, const QString &) override
    {
        if (use == FileUse::Read)
            texts << StatusPanelText(1);
        return std::nullopt;
    }
};

// Each page's name is in the status bar while it is read (painted as often as the screen can
// follow), and "Gotowy" is painted at the end.
TEST_F(ProjectBuilderTest, StatusBarShowsEachPageThenReady)
{
    orvtest::TestMainFrame frame;
    // The frame is shown and its pending events handled before recording starts, so the first
    // paints are not counted.
    frame.show();
    QApplication::processEvents();
    BuilderStatusRecorder recorder(StatusPanel(1));
    Page(QStringLiteral("site/index.html"), "<a href=\"sub/b.html\">b</a>");
    Page(QStringLiteral("site/sub/b.html"), "x");

    StatusAtEachRead reads;
    BuildProjectFileList(Site(QStringLiteral("index.html")), QStringLiteral("p"));

    // The status bar names each page by its entry relative to the site, with its folder, before
    // that page is read.
    EXPECT_EQ(reads.texts, (QStringList{orvtest::U("Analizuję plik...index.html"),
                                        orvtest::U("Analizuję plik...sub/b.html")}));
    ASSERT_FALSE(recorder.texts.isEmpty());
    EXPECT_EQ(recorder.texts.last(), QStringLiteral("Gotowy"));
    // The mouse pointer is back to 0 once the build ends.
    EXPECT_EQ(MousePointer(), 0);
}

// A site of many pages: each page is named while it is read, but the screen does not wait for a
// paint of the status bar once a page.
TEST_F(ProjectBuilderTest, ALargeSiteIsNotPaintedPageByPage)
{
    orvtest::TestMainFrame frame;
    frame.show();
    QApplication::processEvents();
    // The pages form a chain: s0 links to s1, and so on up to s300, so 301 pages are read one
    // after the other.
    constexpr int pages = 300;
    QStringList expected;
    for (int page = 0; page < pages; ++page) {
        const QString name = QStringLiteral("s%1.html").arg(page);
        Page(QStringLiteral("site/") + name, "<a href=\"s" + QByteArray::number(page + 1) + ".html\">n</a>");
        expected << orvtest::U("Analizuję plik...") + name;
    }
    // s300 ends the chain with no links.
    Page(QStringLiteral("site/s%1.html").arg(pages), "x");
    expected << orvtest::U("Analizuję plik...s%1.html").arg(pages);
    auto *counter = new orvtest::PaintCounter(StatusPanel(1));

    StatusAtEachRead reads;
    BuildProjectFileList(Site(QStringLiteral("s0.html")), QStringLiteral("p"));

    EXPECT_EQ(reads.texts, expected);
    // Fewer than 150 paints for 301 reads, so the status bar is repainted at most about every
    // other page.
    EXPECT_LT(counter->paints, pages / 2);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

} // namespace
