// Upload preparation: the files a page or a project brings along, their copy into the working
// folder with its refusals, and the rewriting of the copied pages.

#include "site/UploadFiles.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Every file below `folder` with its bytes, by its path below the folder.
QMap<QString, QByteArray> UploadTreeOf(const QString &folder)
{
    // Keys are paths relative to `folder`, so trees under different temporary folders can be
    // compared directly; QMap keeps the keys sorted, which is why the keys() comparisons later in
    // this file are in byte order, with capitals first.
    QMap<QString, QByteArray> tree;
    // Hidden files are included so that nothing written below the folder escapes a comparison;
    // folders are not entries, so an empty folder leaves no trace.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is kept under its path with the marker "<?>" rather than
        // dropped, so it still makes two trees differ.
        tree.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "<?>");
    }
    return tree;
}

// A site in a folder of its own, with a picture beside it that a "../" climbs out to.
class UploadFilesTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // `site` keeps its trailing slash, the form in which SourceDir is expected to come back.
        site = root.Path() + QStringLiteral("strona/");
        // zewn.gif lies beside the site folder, not in it, so the index page's "../zewn.gif"
        // resolves to a real file outside the source folder.
        ASSERT_TRUE(root.Write(QStringLiteral("zewn.gif"), "Z"));
        // Stored in mixed case: the index page names it with a backslash, and another test names
        // it in other case.
        ASSERT_TRUE(root.Write(QStringLiteral("strona/Pics/Logo.GIF"), "L"));
        ASSERT_TRUE(root.Write(QStringLiteral("strona/img/a.gif"), "A"));
        ASSERT_TRUE(root.Write(QStringLiteral("strona/styl.css"), "body{}"));
        ASSERT_TRUE(root.Write(QStringLiteral("strona/sub/obrazki/b.gif"), "B"));
        ASSERT_TRUE(root.Write(QStringLiteral("strona/sub/strona.html"), subPage));
        ASSERT_TRUE(root.Write(QStringLiteral("strona/index.html"), index));
    }

    // The index page in an editor window, as it is on disk.
    void OpenIndex() { WindowWith(QString::fromLatin1(index), site + QStringLiteral("index.html")); }

    // BaseDir names the site folder while the project file itself sits in the separate `projects`
    // folder, so the project's rows are taken from BaseDir and not from the project's own folder.
    QString WriteProject(const QByteArray &entries)
    {
        const QByteArray text = "[Files]\r\nBaseDir=" + site.toUtf8() + "\r\n" + entries;
        EXPECT_TRUE(projects.Write(QStringLiteral("strona.pro"), text));
        return projects.File(QStringLiteral("strona.pro"));
    }

    // The references cover a background, backslash paths, "IMG/A.GIF" as an other-case duplicate
    // of img/a.gif, a link to the page itself with a fragment, http and mailto addresses that must
    // not be listed, a "../" reference climbing out, a stylesheet, and a script holding ">" and a
    // backslash in a string. IndexRows shows the outcome: six rows, with img/a.gif spelled as it
    // first appears, in BACKGROUND.
    const QByteArray index = "<HTML><BODY BACKGROUND=\"img/a.gif\">\r\n"
                             "<IMG SRC=\"Pics\\Logo.GIF\"><IMG SRC=\"IMG/A.GIF\"><IMG SRC=\"img\\a.gif\">\r\n"
                             "<A HREF=\"sub/strona.html\">x</A><A HREF=\"index.html#part\">y</A>\r\n"
                             "<A HREF=\"http://host/img/a.gif\"></A><A HREF=\"mailto:img/a.gif\"></A>\r\n"
                             "<IMG SRC=\"../zewn.gif\"><LINK HREF=\"styl.css\" REL=stylesheet>\r\n"
                             "<SCRIPT>if (a > b) x = \"c:\\temp\";</SCRIPT>\r\n"
                             "</BODY></HTML>\r\n";
    // Its references are right relative to its own folder.
    const QByteArray subPage = "<IMG SRC=\"obrazki\\B.gif\"><IMG SRC=\"../img/a.gif\"><A HREF=\"..\\index.html\">";

    // `root` holds the site and the picture beside it, `projects` the project files, and `out` the
    // copy destinations.
    orvtest::TempFolder root;
    orvtest::TempFolder projects;
    orvtest::TempFolder out;
    QString site;
};

// Each file once, as the page's links name it: "img\a.gif" is img/a.gif, "index.html#part" the
// page itself.
const QStringList IndexRows = {"index.html", "img/a.gif", "Pics/Logo.GIF", "sub/strona.html", "../zewn.gif", "styl.css"};

// An empty project path scans the editor window's page. The page comes first and then each file in
// the order its links first name it, with backslashes turned into slashes.
TEST_F(UploadFilesTest, APageBringsTheFilesItsLinksName)
{
    OpenIndex();
    const UploadSelection selection = CollectUploadFiles(QString());
    EXPECT_EQ(selection.SourceDir, site);
    EXPECT_EQ(selection.Rows, IndexRows);
}

TEST_F(UploadFilesTest, ThePageIsScannedAsItStandsInTheEditor)
{
    ASSERT_TRUE(root.Write(QStringLiteral("strona/HTTP:/x.gif"), "H"));
    WindowWith(QStringLiteral("<IMG SRC=styl.css><IMG SRC=http://x.gif><IMG SRC=HTTP://x.gif><IMG SRC=brak.gif>"),
               site + QStringLiteral("index.html"));
    // The prefixes are tested as written, so "HTTP://x.gif" is looked for as a file, and found.
    EXPECT_EQ(CollectUploadFiles(QString()).Rows, QStringList({"index.html", "styl.css", "HTTP://x.gif"}));
}

TEST_F(UploadFilesTest, WithNoEditorWindowNothingIsListed)
{
    // Without an editor window there is no page to start from, so both the rows and the source
    // folder come back empty.
    const UploadSelection selection = CollectUploadFiles(QString());
    EXPECT_TRUE(selection.Rows.isEmpty());
    EXPECT_TRUE(selection.SourceDir.isEmpty());
}

TEST_F(UploadFilesTest, AnUntitledPageListsItselfAndIsNotCopied)
{
    // The page name has no folder. The reference to img/a.gif is therefore not listed, and the
    // page's own row cannot be copied.
    WindowWith(QStringLiteral("<IMG SRC=img/a.gif>"), QStringLiteral("BezTytułu.html"));
    const UploadSelection selection = CollectUploadFiles(QString());
    EXPECT_EQ(selection.Rows, QStringList({"BezTytułu.html"}));
    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, out.Path(), selection.Rows);
    EXPECT_EQ(result.Failed, selection.Rows);
    EXPECT_TRUE(UploadTreeOf(out.Path()).isEmpty());
}

TEST_F(UploadFilesTest, TheCopyKeepsRelativePathsAndRewritesThePages)
{
    OpenIndex();
    const UploadSelection selection = CollectUploadFiles(QString());
    // The snapshot of the whole root shows afterwards that copying writes nothing into the source
    // tree.
    const QMap<QString, QByteArray> before = UploadTreeOf(root.Path());
    // A styl.css already in `out` itself must keep "stary", which proves the copy goes into the
    // "cel" sub-folder and not into the folder above it. "cel" does not exist beforehand, so the
    // copy has to create it.
    ASSERT_TRUE(out.Write(QStringLiteral("styl.css"), "stary"));

    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, out.Path() + QStringLiteral("cel"),
                                                    selection.Rows);

    EXPECT_EQ(result.outcome, UploadCopyResult::Outcome::Copied);
    // The destination is reported with a trailing slash added.
    EXPECT_EQ(result.Destination, out.Path() + QStringLiteral("cel/"));
    // The one climbing out of the site is not copied: nothing lands outside the destination.
    EXPECT_EQ(result.Failed, QStringList({"../zewn.gif"}));
    // Only the two backslash references inside tags change; the script's "c:\\temp" and everything
    // else in the page stay as they were.
    QByteArray prepared = index;
    prepared.replace("Pics\\Logo.GIF", "Pics/Logo.GIF").replace("img\\a.gif", "img/a.gif");
    // Pictures and the stylesheet are copied byte for byte. Every backslash of the sub-folder page
    // lies inside a tag, so all of them become slashes.
    const QMap<QString, QByteArray> copied = {
        {"index.html", prepared}, {"img/a.gif", "A"},          {"Pics/Logo.GIF", "L"},
        {"styl.css", "body{}"},   {"sub/strona.html", QByteArray(subPage).replace('\\', '/')},
    };
    EXPECT_EQ(UploadTreeOf(out.Path() + QStringLiteral("cel")), copied);
    EXPECT_EQ(out.Read(QStringLiteral("styl.css")), "stary");
    EXPECT_FALSE(QFileInfo::exists(out.Path() + QStringLiteral("zewn.gif")));
    EXPECT_EQ(UploadTreeOf(root.Path()), before);
}

TEST_F(UploadFilesTest, AFileReferredToInOtherCaseIsCopiedUnderTheNameThePageUses)
{
    // The page names Pics\Logo.GIF as "PICS\logo.gif". The row keeps that spelling, with a slash,
    // and the copy is written under that name with the file's bytes "L".
    WindowWith(QStringLiteral("<IMG SRC=\"PICS\\logo.gif\">"), site + QStringLiteral("index.html"));
    const UploadSelection selection = CollectUploadFiles(QString());
    ASSERT_EQ(selection.Rows, QStringList({"index.html", "PICS/logo.gif"}));
    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, out.Path(), selection.Rows);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(out.Read(QStringLiteral("PICS/logo.gif")), "L");
}

TEST_F(UploadFilesTest, AProjectFileInASubFolderKeepsItsSubFolder)
{
    // zewn.html lies beside the site, outside BaseDir, and the project names it by its full path.
    const QString outsidePage = root.File(QStringLiteral("zewn.html"));
    ASSERT_TRUE(root.Write(QStringLiteral("zewn.html"), "<P>"));
    // Five entries: a plain name, a sub-folder name with a backslash, an empty name that adds no
    // row, an outside file by full path, and a site file by full path that collapses into the
    // existing styl.css row.
    const QString project = WriteProject("FileCount=5\r\nFileName1=index.html\r\nFileName2=sub\\strona.html\r\n"
                                         "FileName3=\r\nFileName4=" + outsidePage.toUtf8() + "\r\nFileName5=" +
                                         (site + QStringLiteral("styl.css")).toUtf8() + "\r\n");
    const UploadSelection selection = CollectUploadFiles(project);
    EXPECT_EQ(selection.SourceDir, site);
    // The sub-folder's page is listed with its folder, and so is what it refers to; what it
    // shares with the index page is listed once, and so is a project file that the index page
    // names (sub/strona.html, styl.css by its full path).
    EXPECT_EQ(selection.Rows, IndexRows + QStringList({"sub/obrazki/B.gif", "../zewn.html"}));

    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, out.Path(), selection.Rows);
    // Both rows starting with "../" fail, while the rows found through the sub-folder page are
    // copied.
    EXPECT_EQ(result.Failed, QStringList({"../zewn.gif", "../zewn.html"}));
    EXPECT_EQ(out.Read(QStringLiteral("sub/strona.html")), QByteArray(subPage).replace('\\', '/'));
    // The page names "obrazki\B.gif" while the file on disk is b.gif; the copy lands under the
    // name the page uses.
    EXPECT_EQ(out.Read(QStringLiteral("sub/obrazki/B.gif")), "B");
    EXPECT_EQ(out.Read(QStringLiteral("img/a.gif")), "A");
}

TEST_F(UploadFilesTest, AMissingProjectGivesNothing)
{
    // A project path that does not exist gives an empty selection, and the lookup does not create
    // the file.
    const UploadSelection selection = CollectUploadFiles(projects.File(QStringLiteral("brak.pro")));
    EXPECT_TRUE(selection.Rows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(projects.File(QStringLiteral("brak.pro"))));
}

TEST_F(UploadFilesTest, TheSourceFolderItselfIsRefusedAsTheDestination)
{
    OpenIndex();
    const UploadSelection selection = CollectUploadFiles(QString());
    // A symbolic link in `out` that points at the site is one more spelling of the source folder.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(site), out.File(QStringLiteral("dowiazanie"))));
    const QMap<QString, QByteArray> before = UploadTreeOf(root.Path());
    // Every spelling resolves to the site folder: with and without the slash, with "./", through
    // "sub/..", and through the link. Each one must be refused before anything is written.
    const QStringList destinations = {site, QDir::cleanPath(site), site + QStringLiteral("./"),
                                      site + QStringLiteral("sub/.."), out.File(QStringLiteral("dowiazanie"))};
    for (const QString &destination : destinations) {
        SCOPED_TRACE(destination.toStdString());
        const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, destination, selection.Rows);
        EXPECT_EQ(result.outcome, UploadCopyResult::Outcome::DestinationIsSource);
        EXPECT_EQ(UploadTreeOf(root.Path()), before);
    }
    // A destination of blanks only counts as no destination, which is a separate outcome from the
    // source folder.
    EXPECT_EQ(CopyUploadFiles(selection.SourceDir, QStringLiteral("  "), selection.Rows).outcome,
              UploadCopyResult::Outcome::NoDestination);
}

TEST_F(UploadFilesTest, ADestinationInsideTheSourceFolderIsAllowed)
{
    OpenIndex();
    const UploadSelection selection = CollectUploadFiles(QString());
    const QMap<QString, QByteArray> before = UploadTreeOf(root.Path());

    // "UPLOAD" is a new folder inside the source. It is allowed because it is not the source
    // folder itself.
    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, site + QStringLiteral("UPLOAD"), selection.Rows);

    EXPECT_EQ(result.Failed, QStringList({"../zewn.gif"}));
    QMap<QString, QByteArray> after = UploadTreeOf(root.Path());
    QMap<QString, QByteArray> outside;
    // Everything under UPLOAD is removed from the after-snapshot, so the rest must equal the
    // before-snapshot: the copy wrote nothing else in the site.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("strona/UPLOAD/")))
            outside.insert(it.key(), it.value());
    }
    EXPECT_EQ(outside, before);
    // Only the rows are copied and not the whole site: img/a.gif and the rest appear,
    // sub/obrazki/b.gif does not, and ../zewn.gif is still refused.
    EXPECT_EQ(UploadTreeOf(site + QStringLiteral("UPLOAD")).keys(),
              QStringList({"Pics/Logo.GIF", "img/a.gif", "index.html", "styl.css", "sub/strona.html"}));
}

TEST_F(UploadFilesTest, NoCopyLandsOnAnotherRowsFile)
{
    // With the destination in the site's sub-folder, the index page's target is the sub-folder's
    // own page: that row is not copied, and the page is copied unchanged below the destination.
    ASSERT_TRUE(root.Write(QStringLiteral("strona/sub/index.html"), "SUB"));
    // Source is the site and destination its sub-folder: row index.html would be written to
    // site/sub/index.html, which is the source of the second row.
    const UploadCopyResult result = CopyUploadFiles(site, site + QStringLiteral("sub"),
                                                    {QStringLiteral("index.html"), QStringLiteral("sub/index.html")});
    EXPECT_EQ(result.Failed, QStringList({"index.html"}));
    // The second row's source is left as it was, and its copy one level down holds the same bytes.
    EXPECT_EQ(root.Read(QStringLiteral("strona/sub/index.html")), "SUB");
    EXPECT_EQ(root.Read(QStringLiteral("strona/sub/sub/index.html")), "SUB");
    // The site's own index.html, the first row's source, is also unchanged, so neither the refused
    // copy nor a page rewrite touched it.
    EXPECT_EQ(root.Read(QStringLiteral("strona/index.html")), index);
}

TEST_F(UploadFilesTest, AReferenceFromTheRootIsTakenFromTheSourceFolder)
{
    // The leading slash makes the reference start at the page's folder and not at the file
    // system's root.
    WindowWith(QStringLiteral("<IMG SRC=\"/img/a.gif\">"), site + QStringLiteral("index.html"));
    const UploadSelection selection = CollectUploadFiles(QString());
    // The row keeps the slash as written, and the copy still lands at img/a.gif below the
    // destination.
    ASSERT_EQ(selection.Rows, QStringList({"index.html", "/img/a.gif"}));
    const UploadCopyResult result = CopyUploadFiles(selection.SourceDir, out.Path(), selection.Rows);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(out.Read(QStringLiteral("img/a.gif")), "A");
}

TEST_F(UploadFilesTest, AFolderWithoutItsPathIsTakenFromTheProgramsCurrentFolder)
{
    const QString before = CurrentFolder();
    // The current folder is changed only around the call and restored right after it, so the rest
    // of the suite runs in the folder it had before.
    SetCurrentFolder(out.Path());
    const UploadCopyResult result = CopyUploadFiles(site, QStringLiteral("wzgledny"), {QStringLiteral("styl.css")});
    SetCurrentFolder(before);
    // The relative name is resolved against the current folder at the time of the copy and is
    // reported with a trailing slash.
    EXPECT_EQ(result.Destination, out.Path() + QStringLiteral("wzgledny/"));
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(out.Read(QStringLiteral("wzgledny/styl.css")), "body{}");
}

TEST_F(UploadFilesTest, RowsThatCannotBeCopiedAreReported)
{
    OpenIndex();
    QStringList rows = CollectUploadFiles(QString()).Rows;
    // The added rows are a missing file, a path that climbs out of the site through ".." and back
    // in, and an absolute path outside the site.
    rows << QStringLiteral("brak.gif") << QStringLiteral("sub/../../strona/styl.css") << QStringLiteral("/etc/hostname");
    // A destination that may not be written, as a read-only folder is for anyone but the
    // superuser.
    orvtest::RefusedFiles refused;
    // Writing is refused in img and in the destination's own folder.
    refused.RefuseWritingIn(out.Path() + QStringLiteral("img"));
    refused.RefuseWritingIn(QDir::cleanPath(out.Path()));

    const UploadCopyResult result = CopyUploadFiles(site, out.Path(), rows);

    // Failed keeps the order of the rows. Every row whose target is in a refused folder fails, as
    // do the outside, missing and climbing rows.
    EXPECT_EQ(result.Failed, QStringList({"index.html", "img/a.gif", "../zewn.gif", "styl.css", "brak.gif",
                                          "sub/../../strona/styl.css", "/etc/hostname"}));
    // Only Logo.GIF and the sub page, whose targets lie in the non-refused sub-folders Pics and
    // sub, are written.
    EXPECT_EQ(UploadTreeOf(out.Path()).keys(), QStringList({"Pics/Logo.GIF", "sub/strona.html"}));
}

TEST_F(UploadFilesTest, ARowWhoseTargetIsItsOwnSourceIsNotCopied)
{
    // The destination's sub-folder is a link back into the site: the target is the source.
    ASSERT_TRUE(QDir(out.Path()).mkpath(QStringLiteral("cel")));
    // cel/img is a link to the site's img folder, so the target of img/a.gif is the same file as
    // its source.
    ASSERT_TRUE(QFile::link(site + QStringLiteral("img"), out.File(QStringLiteral("cel/img"))));
    const UploadCopyResult result =
        CopyUploadFiles(site, out.Path() + QStringLiteral("cel"), {QStringLiteral("img/a.gif"), QStringLiteral("styl.css")});
    // Only that row fails. The source keeps "A" and styl.css is still copied, so one refused row
    // does not stop the others.
    EXPECT_EQ(result.Failed, QStringList({"img/a.gif"}));
    EXPECT_EQ(root.Read(QStringLiteral("strona/img/a.gif")), "A");
    EXPECT_EQ(out.Read(QStringLiteral("cel/styl.css")), "body{}");
}

TEST(PreparedBytesTest, BackslashesInsideTagsBecomeSlashes)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        QByteArray prepared;
    };
    // Every case fits one rule: a backslash becomes a slash exactly when the next "<" or ">" after
    // it is ">". For example, in "<P>c:\\dane</P>" the next bracket after the backslash is "<", so
    // it stays, while in the operator case the next bracket is the operator's ">", so both
    // backslashes change.
    const std::vector<Case> cases = {
        {"in a tag", "<IMG SRC=\"a\\b.gif\">", "<IMG SRC=\"a/b.gif\">"},
        {"between tags", "<P>c:\\dane</P>", "<P>c:\\dane</P>"},
        {"after the last tag", "<P>x</P> a\\b", "<P>x</P> a\\b"},
        {"in the last tag of the file", "text <IMG SRC=a\\b.gif>", "text <IMG SRC=a/b.gif>"},
        {"in a tag cut short at the end", "<IMG SRC=a\\b.gif", "<IMG SRC=a\\b.gif"},
        {"in a script body before its closing tag", "<SCRIPT>x=\"c:\\t\";</SCRIPT>", "<SCRIPT>x=\"c:\\t\";</SCRIPT>"},
        {"before a \">\" used as an operator", "<SCRIPT>if (\"\\\\\" > s) y=1;</SCRIPT>",
         "<SCRIPT>if (\"//\" > s) y=1;</SCRIPT>"},
        {"in the script tag's attributes", "<SCRIPT SRC=\"js\\a.js\">", "<SCRIPT SRC=\"js/a.js\">"},
        {"a \">\" alone before it", "a > b \\ c", "a > b \\ c"},
        {"nothing else changes", "<A HREF=\"x\\y\xc4\x85.html\">\\\xc4\x85", "<A HREF=\"x/y\xc4\x85.html\">\\\xc4\x85"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray prepared = PreparedBytes(c.text);
        EXPECT_EQ(prepared, c.prepared);
        // Each change swaps one byte for one byte, so the length is kept and multi-byte text
        // around a backslash is left intact.
        EXPECT_EQ(prepared.size(), c.text.size());
    }
}

TEST(PrepareFileTest, RewritesAFileInPlaceAndCreatesNone)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("a.htm"), "<IMG SRC=a\\b.gif> c\\d"));
    // The file is rewritten in place by the same rule, so the backslash after the tag stays.
    EXPECT_TRUE(PrepareFile(folder.File(QStringLiteral("a.htm"))));
    EXPECT_EQ(folder.Read(QStringLiteral("a.htm")), "<IMG SRC=a/b.gif> c\\d");
    // A missing file counts as success, and nothing is created for it.
    EXPECT_TRUE(PrepareFile(folder.File(QStringLiteral("brak.htm"))));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("brak.htm"))));

    orvtest::RefusedFiles refused;
    ASSERT_TRUE(folder.Write(QStringLiteral("b.htm"), "<A HREF=a\\b>"));
    refused.RefuseWritingIn(QDir::cleanPath(folder.Path()));
    // When writing is refused the call reports failure and leaves the file's bytes untouched.
    EXPECT_FALSE(PrepareFile(folder.File(QStringLiteral("b.htm"))));
    EXPECT_EQ(folder.Read(QStringLiteral("b.htm")), "<A HREF=a\\b>");
}

TEST(PrepareFileTest, OnlyPagesAreRewritten)
{
    // The extension check ignores case ("a.HTM"). It accepts .shtm but not .shtml, and a bare
    // "html" with no dot does not count as a page.
    for (const char *name : {"a.html", "a.HTM", "a.shtm", "a.cgi", "a.map"})
        EXPECT_TRUE(IsPreparedFileKind(QString::fromLatin1(name))) << name;
    for (const char *name : {"a.gif", "a.jpg", "a.css", "a.js", "a.asp", "a.shtml", "html"})
        EXPECT_FALSE(IsPreparedFileKind(QString::fromLatin1(name))) << name;
}

} // namespace
