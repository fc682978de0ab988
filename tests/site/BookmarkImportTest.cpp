/*
 * Checks the two bookmark imports and the caches behind them. ImportExplorerFavorites walks a tree
 * of .url shortcuts below the configuration folder, and ImportNetscapeBookmarks parses a bookmark
 * file found in the folder named by the NetscapePath key. Each import runs only when its Import
 * key reads true. Every entry found is stored in that import's BookmarkCache, a temporary file of
 * length-prefixed records, and is handed to a BookmarkSink with its 1-based record number, so a
 * case compares what the sink recorded with what Records reads back. The fixture points
 * ORVANTA_WINDIR, TempDir and MainIni at fresh folders and resets both caches in SetUp, so records
 * from one case do not reach another.
 */
#include "site/BookmarkImport.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/OrvError.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestMainFrame.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace orv {
// Lets gtest print a Bookmark as {title -> url} in failure messages. It must sit in namespace orv
// so that argument-dependent lookup finds it next to Bookmark.
void PrintTo(const Bookmark &bookmark, std::ostream *os)
{
    *os << '{' << bookmark.title.toStdString() << " -> " << bookmark.url.toStdString() << '}';
}
} // namespace orv

namespace {

// An address longer than any fixed field a record could have had.
const QString LongAddress = QStringLiteral("http://example.org/") + QString(150, u'a') + QStringLiteral("/koniec.html?x=1&y=2");

// The configuration folder of the test (GetWindowsDir), its private temporary folder and its
// main configuration file, with the imports switched as a case asks.
class BookmarkImportTest : public testing::Test
{
protected:
    // Both caches keep their files in TempDir. They are reset here so that record numbering starts
    // at 1 for every case.
    void SetUp() override
    {
        TempDir = m_temp.Path();
        // MainIni is backed by Orvanta.ini in this test's configuration folder, so every Switch
        // writes to a file the test owns.
        MainIni.Init(m_windir.File(QStringLiteral("Orvanta.ini")));
        ExplorerBookmarkCache().Reset();
        NetscapeBookmarkCache().Reset();
    }

    // ASSERT_TRUE inside a void helper ends only the helper. A failed write is still recorded as a
    // failure, but the calling case goes on.
    void Switch(const char *key, const QString &value)
    {
        ASSERT_TRUE(MainIni.SetSubItemValue(QStringLiteral("Import"), QString::fromLatin1(key), value));
    }

    // Writes a file below the configuration folder, making its folders.
    void Put(const QString &name, const QByteArray &bytes)
    {
        // Makes the parent folders of the name first; for Ulubione/Prasa/Lokalne/Wieści.url that
        // is the whole Ulubione/Prasa/Lokalne chain.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_windir.File(name)).path()));
        ASSERT_TRUE(m_windir.Write(name, bytes));
    }

    // The smallest usable shortcut text is a section header and one URL line, with CRLF line ends.
    // A shortcut without the URL line is written inline where a case needs an empty address.
    static QByteArray Shortcut(const QByteArray &url) { return "[InternetShortcut]\r\nURL=" + url + "\r\n"; }

    // The entries handed to the list, as "title #record".
    BookmarkSink Recorder()
    {
        // For the title alfa given record 5, the recorder appends "alfa #5". The list therefore
        // checks both the order of entries and their record numbers.
        return [this](const QString &title, int record) { m_listed << title + QStringLiteral(" #") + QString::number(record); };
    }

    // Reads records 1 to Count back. A record that fails to read becomes {?, ?}, so a comparison
    // shows where reading failed and the vector does not come out shorter.
    static std::vector<Bookmark> Records(const BookmarkCache &cache)
    {
        std::vector<Bookmark> records;
        for (int k = 1; k <= cache.Count(); ++k)
            records.push_back(cache.Read(k).value_or(Bookmark{QStringLiteral("?"), QStringLiteral("?")}));
        return records;
    }

    orvtest::TempFolder m_temp;
    orvtest::TempFolder m_windir;
    // Declared after m_windir because members are built in declaration order, so the folder exists
    // before the variable names it.
    orvtest::EnvGuard m_windirGuard {"ORVANTA_WINDIR", m_windir.Path()};
    QStringList m_listed;
};

// A tree with nested folders: the deepest folders' favourites come first, a folder's own after
// its sub-folders', sub-folders from the last to the first; the folder names appear nowhere;
// both favourites folders are found whatever the case of their names and of ".url".
TEST_F(BookmarkImportTest, FavouritesTreeIsWalkedDeepestFirst)
{
    Put(QStringLiteral("Ulubione/alfa.url"), Shortcut("http://alfa.pl/"));
    Put(QStringLiteral("Ulubione/Żaba.URL"), Shortcut("http://zaba.pl/"));
    // This file holds a valid shortcut but is not listed, so only the .url extension selects
    // files.
    Put(QStringLiteral("Ulubione/notatki.txt"), Shortcut("http://nie.pl/"));
    Put(QStringLiteral("Ulubione/Prasa/gazeta.url"), Shortcut("http://gazeta.pl/"));
    Put(QStringLiteral("Ulubione/Prasa/Lokalne/Wieści.url"), Shortcut("http://wiesci.pl/"));
    // A second gazeta.url in another folder gives its own entry. Titles are file names without
    // their extension and need not be unique.
    Put(QStringLiteral("Ulubione/Sport/gazeta.url"), Shortcut("http://sport.pl/gazeta"));
    // A shortcut with no URL line still gives an entry, whose address is empty.
    Put(QStringLiteral("Ulubione/Sport/bez adresu.url"), "[InternetShortcut]\r\n");
    // The second favourites root. All its entries come after every entry from Ulubione.
    Put(QStringLiteral("FAVORITIES/Inne/ostatni.url"), Shortcut("http://ostatni.pl/"));
    Switch("Explorer", QStringLiteral("True"));

    ImportExplorerFavorites(Recorder());

    // Traced: under Ulubione, Sport is walked before Prasa (last to first), giving "bez adresu"
    // and then gazeta. Prasa's Lokalne comes before Prasa's own gazeta. Ulubione's own alfa and
    // Żaba follow, and notatki.txt is skipped.
    EXPECT_EQ(m_listed, (QStringList{QStringLiteral("bez adresu #1"), QStringLiteral("gazeta #2"),
                                     QStringLiteral("Wieści #3"), QStringLiteral("gazeta #4"),
                                     QStringLiteral("alfa #5"), QStringLiteral("Żaba #6"),
                                     QStringLiteral("ostatni #7")}));
    const std::vector<Bookmark> expected {
        {QStringLiteral("bez adresu"), QString()},
        {QStringLiteral("gazeta"), QStringLiteral("http://sport.pl/gazeta")},
        {QStringLiteral("Wieści"), QStringLiteral("http://wiesci.pl/")},
        {QStringLiteral("gazeta"), QStringLiteral("http://gazeta.pl/")},
        {QStringLiteral("alfa"), QStringLiteral("http://alfa.pl/")},
        {QStringLiteral("Żaba"), QStringLiteral("http://zaba.pl/")},
        {QStringLiteral("ostatni"), QStringLiteral("http://ostatni.pl/")},
    };
    // The cache holds the same records in the same order, so the number passed to the sink indexes
    // that entry's bookmark.
    EXPECT_EQ(Records(ExplorerBookmarkCache()), expected);
}

// A symbolic link back up the tree would otherwise be walked for ever.
TEST_F(BookmarkImportTest, FolderLinkedBackIsWalkedOnce)
{
    Put(QStringLiteral("Ulubione/Prasa/gazeta.url"), Shortcut("http://gazeta.pl/"));
    // The link wstecz points Prasa back at Ulubione, so a walk that followed links without
    // checking would loop. A platform that cannot make the link ends the case here.
    ASSERT_TRUE(QFile::link(m_windir.File(QStringLiteral("Ulubione")), m_windir.File(QStringLiteral("Ulubione/Prasa/wstecz"))));

    // FavoritesFiles returns full paths, and gazeta.url appears once even though it can be reached
    // again through the link.
    EXPECT_EQ(FavoritesFiles(m_windir.File(QStringLiteral("Ulubione"))),
              QStringList{m_windir.File(QStringLiteral("Ulubione/Prasa/gazeta.url"))});
}

// Both imports are switched together in each row, so the expected count is twice the row's
// entries. Values such as 1, tak or an empty value do not enable an import, while " true " does
// once its blanks are trimmed and case is ignored.
TEST_F(BookmarkImportTest, ImportsRunOnlyWhenTheirKeySaysTrue)
{
    Put(QStringLiteral("Ulubione/alfa.url"), Shortcut("http://alfa.pl/"));
    Put(QStringLiteral("nn/Bookmark.htm"), "<A HREF=\"http://a.pl/\">a</A>");
    // NetscapePath is set once for all rows; only the two switch keys change from row to row.
    Switch("NetscapePath", m_windir.File(QStringLiteral("nn")));
    const struct
    {
        const char *value;
        int entries;
    } cases[] = {{"", 0}, {"False", 0}, {"1", 0}, {"tak", 0}, {"True", 1}, {"TRUE", 1}, {" true ", 1}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.value);
        Switch("Explorer", QString::fromUtf8(row.value));
        Switch("Netscape", QString::fromUtf8(row.value));
        // Cleared for each row because the sink only appends.
        m_listed.clear();
        ImportExplorerFavorites(Recorder());
        ImportNetscapeBookmarks(Recorder());
        EXPECT_EQ(m_listed.size(), 2 * row.entries);
    }
}

// Each row: the text of a bookmark file and the entries it gives.
TEST_F(BookmarkImportTest, BookmarkFileEntries)
{
    // These rows call ParseBookmarkFile directly on text, with no file, cache or switch involved.
    const struct
    {
        const char *name;
        QString text;
        std::vector<Bookmark> entries;
    } cases[] = {
        {"attributes after the address",
         QStringLiteral("<DT><A HREF=\"http://a.pl/x.html\" ADD_DATE=\"1\" LAST_VISIT=\"2\">Strona A</A>\n"),
         {{QStringLiteral("Strona A"), QStringLiteral("http://a.pl/x.html")}}},
        {"address as the last attribute, kept whole",
         QStringLiteral("<DT><A ADD_DATE=\"1\" HREF=\"http://b.pl/abc.html\">B</A>"),
         {{QStringLiteral("B"), QStringLiteral("http://b.pl/abc.html")}}},
        {"long address written last, without quotes",
         QStringLiteral("<a href=") + LongAddress + QStringLiteral(">Długi</a>"),
         {{QStringLiteral("Długi"), LongAddress}}},
        {"title with an entity, blanks and a line end, unchanged",
         QStringLiteral("<A HREF=\"http://c.pl/\"> Tom &amp; Jerry\r\n</A>"),
         {{QStringLiteral(" Tom &amp; Jerry\r\n"), QStringLiteral("http://c.pl/")}}},
        {"an href without a following > ends the list",
         QStringLiteral("<A HREF=\"http://e.pl/\">E</A><A HREF=\"http://f.pl/\""),
         {{QStringLiteral("E"), QStringLiteral("http://e.pl/")}}},
        {"a > without a following < ends the list",
         QStringLiteral("<A HREF=\"http://e.pl/\">E</A><A HREF=\"http://f.pl/\">F"),
         {{QStringLiteral("E"), QStringLiteral("http://e.pl/")}}},
        {"no href at all", QStringLiteral("<H1>Zakładki</H1>"), {}},
    };
    // Across the rows, HREF is matched in any letter case and its value may be quoted or not. The
    // title is everything between > and </A>, taken verbatim. Parsing stops at the first anchor
    // that lacks its closing > or a following <.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QList<Bookmark> parsed = ParseBookmarkFile(row.text);
        EXPECT_EQ(std::vector<Bookmark>(parsed.begin(), parsed.end()), row.entries);
    }
}

// The file is decoded by its declaration, so Polish titles (and a letter Windows-1250 lacks)
// arrive right; the file's name is found whatever its case; every entry is kept whole.
TEST_F(BookmarkImportTest, BookmarkFileIsDecodedAndKeptWhole)
{
    const QString greek = QStringLiteral("Ελλάδα");
    // The second entry puts HREF after ADD_DATE and carries LongAddress, so an address of over 150
    // characters must pass through both parsing and the cache intact.
    const QString page = QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                                        "<DL><DT><A HREF=\"http://pl.example/zolw\" ADD_DATE=\"5\">Żółw łączy</A>\n"
                                        "<DT><A ADD_DATE=\"6\" HREF=\"")
                         + LongAddress + QStringLiteral("\">") + greek + QStringLiteral("</A>\n</DL>\n");
    Put(QStringLiteral("netscape/BOOKMARK.HTM"), page.toUtf8());
    Switch("Netscape", QStringLiteral("True"));
    // NetscapePath names only the folder; the import finds the bookmark file inside it by itself.
    Switch("NetscapePath", m_windir.File(QStringLiteral("netscape")));

    ImportNetscapeBookmarks(Recorder());

    EXPECT_EQ(m_listed, (QStringList{QStringLiteral("Żółw łączy #1"), greek + QStringLiteral(" #2")}));
    const std::vector<Bookmark> expected {{QStringLiteral("Żółw łączy"), QStringLiteral("http://pl.example/zolw")},
                                          {greek, LongAddress}};
    EXPECT_EQ(Records(NetscapeBookmarkCache()), expected);
}

TEST_F(BookmarkImportTest, BookmarkFileInWindows1250)
{
    Put(QStringLiteral("nn/Bookmark.htm"),
        orvtest::Ansi("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">"
                      "<A HREF=\"http://a.pl/\">Gęś</A>"));
    Switch("Netscape", QStringLiteral("True"));
    // This path ends with a slash, unlike the other cases, so a trailing separator must not stop
    // the file from being found.
    Switch("NetscapePath", m_windir.File(QStringLiteral("nn/")));

    ImportNetscapeBookmarks(Recorder());

    EXPECT_EQ(m_listed, QStringList{QStringLiteral("Gęś #1")});
}

TEST_F(BookmarkImportTest, MissingBookmarkFileGivesNoEntries)
{
    Switch("Netscape", QStringLiteral("True"));
    Switch("NetscapePath", m_windir.File(QStringLiteral("brak")));
    // A missing folder is not an error: nothing is thrown, nothing is listed and the cache stays
    // empty.
    ImportNetscapeBookmarks(Recorder());
    EXPECT_TRUE(m_listed.isEmpty());
    EXPECT_EQ(NetscapeBookmarkCache().Count(), 0);
}

// A failure is raised to the caller, which ends only this import there; what was listed stays
// and matches the cache.
TEST_F(BookmarkImportTest, FailuresEndTheImportWithWhatWasListed)
{
    Put(QStringLiteral("nn/Bookmark.htm"), "<A HREF=\"http://a.pl/\">a</A>");
    Put(QStringLiteral("Ulubione/alfa.url"), Shortcut("http://alfa.pl/"));
    Switch("Netscape", QStringLiteral("True"));
    Switch("Explorer", QStringLiteral("True"));
    Switch("NetscapePath", m_windir.File(QStringLiteral("nn")));
    {
        orvtest::RefusedFiles refused;
        // Reading the bookmark file is refused only while this scope lasts. The import then throws
        // OrvError before listing anything.
        refused.RefuseReading(m_windir.File(QStringLiteral("nn/Bookmark.htm")));
        EXPECT_THROW(ImportNetscapeBookmarks(Recorder()), OrvError);
        EXPECT_TRUE(m_listed.isEmpty());
    }
    {
        orvtest::RefusedFiles refused;
        // Writes to the cache file are refused, so the first append fails. Because the favourite
        // never reaches the sink, an entry is listed only once its record has been stored.
        refused.RefuseWriting(ExplorerBookmarkCache().Path());
        EXPECT_THROW(ImportExplorerFavorites(Recorder()), OrvError);
        EXPECT_TRUE(m_listed.isEmpty());
        EXPECT_EQ(ExplorerBookmarkCache().Count(), 0);
    }
}

// The status bar says which import runs while its entries are added, and how it ended.
TEST_F(BookmarkImportTest, StatusTexts)
{
    // Supplies the status bar that StatusPanelText reads; the status text is in panel 1.
    orvtest::TestMainFrame frame;
    Put(QStringLiteral("Ulubione/alfa.url"), Shortcut("http://alfa.pl/"));
    Put(QStringLiteral("nn/Bookmark.htm"), "<A HREF=\"http://a.pl/\">a</A>");
    Switch("Explorer", QStringLiteral("True"));
    Switch("Netscape", QStringLiteral("True"));
    Switch("NetscapePath", m_windir.File(QStringLiteral("nn")));
    // This sink records the status text at the moment each entry is added, so every import
    // contributes one message while it runs.
    const BookmarkSink statusWhileAdding = [this](const QString &, int) { m_listed << StatusPanelText(1); };

    ImportExplorerFavorites(statusWhileAdding);
    // Once an import finishes, the panel returns to the ready text.
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    ImportNetscapeBookmarks(statusWhileAdding);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_EQ(m_listed, (QStringList{QStringLiteral("Importuję zakładki MS Internet Eplorera..."),
                                     QStringLiteral("Importuję zakładki Netscape Navigatora...")}));

    Switch("NetscapePath", m_windir.File(QStringLiteral("brak")));
    // With the bookmark folder missing, the import ends on a different message instead of the
    // ready text.
    ImportNetscapeBookmarks(statusWhileAdding);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Brak zakładek Netscape Navigatora lub zła konfiguracja programu"));
}

// Each record: the title, then the address, each a 32-bit little-endian byte count and UTF-8.
TEST_F(BookmarkImportTest, CacheRecordsAreLengthPrefixedUtf8)
{
    BookmarkCache &cache = NetscapeBookmarkCache();
    // The two imports have separate cache files, both directly inside TempDir.
    EXPECT_EQ(cache.Path(), TempDir + QStringLiteral("OrvantaN.tmp"));
    EXPECT_EQ(ExplorerBookmarkCache().Path(), TempDir + QStringLiteral("OrvantaE.tmp"));
    // Append returns the new record's 1-based number.
    EXPECT_EQ(cache.Append({QStringLiteral("Ćma"), QStringLiteral("http://x/")}), 1);
    EXPECT_EQ(cache.Append({QString(), QString()}), 2);
    EXPECT_EQ(orvtest::FileBytes(cache.Path()),
              QByteArray("\x04\x00\x00\x00\xC4\x86ma\x09\x00\x00\x00http://x/"
                         "\x00\x00\x00\x00\x00\x00\x00\x00", 29));
    EXPECT_EQ(cache.Read(1), (Bookmark{QStringLiteral("Ćma"), QStringLiteral("http://x/")}));
    // A record with an empty title and address reads back as a default Bookmark, which is distinct
    // from nullopt.
    EXPECT_EQ(cache.Read(2), (Bookmark{}));
    // Records are numbered from 1, so both 0 and one past Count give nullopt.
    EXPECT_EQ(cache.Read(0), std::nullopt);
    EXPECT_EQ(cache.Read(3), std::nullopt);

    // A new import starts its cache afresh.
    cache.Reset();
    // Reset deletes the file, and the next Append numbers from 1 again.
    EXPECT_FALSE(QFileInfo::exists(cache.Path()));
    EXPECT_EQ(cache.Append({QStringLiteral("b"), QStringLiteral("c")}), 1);
}

TEST_F(BookmarkImportTest, LinkTexts)
{
    // This title and address hold every character that needs escaping, so each row shows which
    // part of the link is escaped.
    const Bookmark plain {QStringLiteral("Tom & <Jerry>"), QStringLiteral("http://a.pl/?q=\"x\"&r=1")};
    const struct
    {
        const char *name;
        BookmarkTitle title;
        bool aroundSelection;
        QString before, after;
    } cases[] = {
        {"favourite at the caret", BookmarkTitle::PlainText, false,
         QStringLiteral("<A HREF=\"http://a.pl/?q=&quot;x&quot;&r=1\">Tom &amp; &lt;Jerry&gt;</A>"), QString()},
        {"bookmark at the caret", BookmarkTitle::PageText, false,
         QStringLiteral("<A HREF=\"http://a.pl/?q=&quot;x&quot;&r=1\">Tom & <Jerry></A>"), QString()},
        {"around a selection", BookmarkTitle::PlainText, true,
         QStringLiteral("<A HREF=\"http://a.pl/?q=&quot;x&quot;&r=1\">"), QStringLiteral("</A>")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // In every row the quotes in the address become &quot; while its & stays as it is. A
        // PlainText title is escaped and a PageText title goes in unchanged. With aroundSelection
        // the title is left out, and the closing tag is returned separately in after, so the two
        // parts can wrap selected text.
        const BookmarkLink link = LinkTexts(plain, row.title, row.aroundSelection);
        EXPECT_EQ(link.before, row.before);
        EXPECT_EQ(link.after, row.after);
    }
}

} // namespace
