/*
 * Tests UpdateAutoUpdateBlocks, which takes a document's text, the document's path and a time, and
 * gives back the text with the body of each auto-update block (a header comment, a body, then
 * Closing) replaced by a fresh value. Date and time blocks are filled from the time passed in,
 * always kNow here, so the expected texts are fixed. File-information blocks read the size and
 * modification time of files that WriteSample must create first, each changed at kChanged. A file
 * that cannot be found leaves its block as it was and adds a message, which the tests read from
 * orvtest::Prompts().
 */
#include "editor/AutoUpdateBlocks.h"

#include "core/SharedState.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Tuesday, 5 March 2024, 09:07:04.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 4));
// When the sample files were last changed: Sunday, 1 October 2023, 14:05:09.
const QDateTime kChanged(QDate(2023, 10, 1), QTime(14, 5, 9));

// A date block's header with a DD/MM/YYYY picture; the cases expect it to give 05.03.2024 at kNow,
// so the slashes of the picture come out as dots.
const QString DateHeader = QStringLiteral("<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DD/MM/YYYY\" -->");
// Ends every block; the mixed-case cases show it is found whatever the case of its letters.
const QString Closing = QStringLiteral("<!--/ORVANTAAUTOUPDATE-->");

// One case of ExpectRefreshes: a text and exactly the text the refresh must give back for it.
struct TextCase
{
    // Given to SCOPED_TRACE, so a failed comparison names the case it came from.
    const char *name;
    QString text;
    QString expected;
};

// Refreshes every case at kNow with the same document path; the empty default serves cases that
// look up no file.
void ExpectRefreshes(const std::vector<TextCase> &cases, const QString &path = QString())
{
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateAutoUpdateBlocks(c.text, path, kNow), c.expected);
    }
}

// Writes a file of `size` bytes last changed at kChanged.
void WriteSample(const QString &path, qsizetype size)
{
    // Makes the folders above the file first, e.g. my.site/pod.kat for Notatki.txt, since QFile
    // does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size decides the text shown: 1536 bytes gives "1.5 KB", 2 * 1024 * 1024 gives "2 MB",
    // and 100 gives "100 B".
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    // Written out first, or the buffered bytes would change the time again on closing.
    ASSERT_TRUE(file.flush());
    // So that a moddate picture of "dd/mm/yyyy hh:nn" gives 01.10.2023 14:05 whenever the test
    // runs.
    ASSERT_TRUE(file.setFileTime(kChanged, QFileDevice::FileModificationTime));
}

} // namespace

// The refreshed value goes on a line of its own, between CRLF breaks, with the header kept exactly
// as written; a blank after "<!--", or an unknown or missing type, leaves the block untouched.
TEST(UpdateAutoUpdateBlocks, DateAndTimeBlocks)
{
    ExpectRefreshes({
        {"no blocks", "<html><body>Ala ma kota</body></html>\r\n", "<html><body>Ala ma kota</body></html>\r\n"},
        {"empty text", "", ""},
        {"lower-case header",
         "a<!--orvantaautoupdate type=date format=\"dd/mm/yyyy\" -->stara<!--/orvantaautoupdate-->b",
         "a<!--orvantaautoupdate type=date format=\"dd/mm/yyyy\" -->\r\n05.03.2024\r\n<!--/orvantaautoupdate-->b"},
        {"upper-case header keeps its case, picture lower-cased",
         "<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DDDD, D MMMM YYYY\" -->stara<!--/ORVANTAAUTOUPDATE-->",
         "<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"DDDD, D MMMM YYYY\" -->\r\nwtorek, 5 marzec 2024\r\n<!--/ORVANTAAUTOUPDATE-->"},
        {"mixed case",
         "<!--OrvantaAutoUpdate Type=Time Format=HH:MM -->x<!--/orvantaAUTOupdate-->",
         "<!--OrvantaAutoUpdate Type=Time Format=HH:MM -->\r\n09:07\r\n<!--/orvantaAUTOupdate-->"},
        {"blank after <!-- is an ordinary comment",
         "<!-- ORVANTAAUTOUPDATE TYPE=DATE -->x<!--/ORVANTAAUTOUPDATE-->",
         "<!-- ORVANTAAUTOUPDATE TYPE=DATE -->x<!--/ORVANTAAUTOUPDATE-->"},
        {"empty body", DateHeader + Closing, DateHeader + NL + "05.03.2024" + NL + Closing},
        {"time picture quoted",
         "<!--orvantaautoupdate type=time format=\"h:mm am/pm\" -->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=time format=\"h:mm am/pm\" -->\r\n9:07 am\r\n<!--/orvantaautoupdate-->"},
        {"time picture unquoted ends at a blank",
         "<!--orvantaautoupdate type=time format=hh:mm:ss -->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=time format=hh:mm:ss -->\r\n09:07:04\r\n<!--/orvantaautoupdate-->"},
        {"time picture without a blank before -->",
         "<!--orvantaautoupdate type=time format=h:mm-->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=time format=h:mm-->\r\n9:07\r\n<!--/orvantaautoupdate-->"},
        {"date picture between quotes, blanks included",
         "<!--orvantaautoupdate format=\"d mmm yyyy, dddd\" type=date -->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate format=\"d mmm yyyy, dddd\" type=date -->\r\n5 mar 2024, wtorek\r\n<!--/orvantaautoupdate-->"},
        {"empty date picture: short date",
         "<!--orvantaautoupdate type=date -->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=date -->\r\n05.03.2024\r\n<!--/orvantaautoupdate-->"},
        {"empty time picture: time",
         "<!--orvantaautoupdate type=time format=\"\" -->x<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=time format=\"\" -->\r\n09:07:04\r\n<!--/orvantaautoupdate-->"},
        {"unknown type stays",
         "<!--orvantaautoupdate type=counter -->7<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate type=counter -->7<!--/orvantaautoupdate-->"},
        {"no type stays",
         "<!--orvantaautoupdate format=\"yyyy\" -->7<!--/orvantaautoupdate-->",
         "<!--orvantaautoupdate format=\"yyyy\" -->7<!--/orvantaautoupdate-->"},
        {"characters whose lower case is longer",
         "İİ<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"YYYY\" İ -->İ<!--/ORVANTAAUTOUPDATE-->İ",
         "İİ<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"YYYY\" İ -->\r\n2024\r\n<!--/ORVANTAAUTOUPDATE-->İ"},
    });
}

// A body written with two line breaks on each side comes back with one on each side; refreshing
// that result at the same time gives the same text again, and at the next day only the date
// changes.
TEST(UpdateAutoUpdateBlocks, DialogBlockLosesOneLineBreakEachSideThenStaysStable)
{
    // Text as a dialog would leave it, with an old date between blank lines.
    const QString written = "<p>Dziś:\r\n\r\n" + DateHeader + "\r\n\r\n28.02.2024\r\n\r\n" + Closing + "</p>";
    const QString refreshed = "<p>Dziś:\r\n\r\n" + DateHeader + "\r\n05.03.2024\r\n" + Closing + "</p>";

    const QString first = UpdateAutoUpdateBlocks(written, QString(), kNow);
    EXPECT_EQ(first, refreshed);
    EXPECT_EQ(UpdateAutoUpdateBlocks(first, QString(), kNow), refreshed);

    // A day later only the date in the body differs from refreshed.
    const QString nextDay = "<p>Dziś:\r\n\r\n" + DateHeader + "\r\n06.03.2024\r\n" + Closing + "</p>";
    EXPECT_EQ(UpdateAutoUpdateBlocks(first, QString(), kNow.addDays(1)), nextDay);
}

// Blocks are refreshed one after another along the text, so a value shorter or longer than the old
// one must not upset the blocks after it.
TEST(UpdateAutoUpdateBlocks, SeveralBlocks)
{
    const QString longMonth = "<!--orvantaautoupdate type=date format=\"d mmmm yyyy\" -->";
    const QString shortMonth = "<!--ORVANTAAUTOUPDATE TYPE=DATE FORMAT=\"D MMM\" -->";
    // In a time picture "nn" gives the minutes: 09:07 at kNow.
    const QString time = "<!--orvantaautoupdate type=time format=hh:nn -->";
    // Four-digit year only: 2024 at kNow.
    const QString year = "<!--orvantaautoupdate type=date format=\"yyyy\" -->";
    ExpectRefreshes({
        {"values shrink and grow",
         "A" + longMonth + "\r\n30 październik 2023\r\n" + Closing + "B" + shortMonth + Closing + "C" + time + "?"
             + Closing + "D",
         "A" + longMonth + "\r\n5 marzec 2024\r\n" + Closing + "B" + shortMonth + "\r\n5 mar\r\n" + Closing + "C"
             + time + "\r\n09:07\r\n" + Closing + "D"},
        {"two headers, one closing marker: the second header is swallowed, the search goes on",
         year + "x" + time + "y" + Closing + "z" + year + Closing,
         year + "\r\n2024\r\n" + Closing + "z" + year + "\r\n2024\r\n" + Closing},
        {"unknown type between refreshed blocks",
         year + Closing + "<!--orvantaautoupdate type=x -->1" + Closing + year + Closing,
         year + "\r\n2024\r\n" + Closing + "<!--orvantaautoupdate type=x -->1" + Closing + year + "\r\n2024\r\n" + Closing},
        {"header without --> ends the refresh",
         year + Closing + " <!--orvantaautoupdate type=date format=\"yyyy\" reszta <b>",
         year + "\r\n2024\r\n" + Closing + " <!--orvantaautoupdate type=date format=\"yyyy\" reszta <b>"},
        {"header without closing marker ends the refresh",
         year + Closing + " " + year + "stara <!-- x --> reszta",
         year + "\r\n2024\r\n" + Closing + " " + year + "stara <!-- x --> reszta"},
        {"header left unfinished before its closing marker stays, later blocks refresh",
         "<!--orvantaautoupdate type=date format=\"yyyy\" 1999" + Closing + "|" + year + "1999" + Closing,
         "<!--orvantaautoupdate type=date format=\"yyyy\" 1999" + Closing + "|" + year + "\r\n2024\r\n" + Closing},
    });
}

// Names are taken from the folder of document (my.site), with a backslash accepted as a folder
// separator; an absolute name is used as it stands. The size is always followed by a blank, even
// when no date follows it.
TEST(UpdateAutoUpdateBlocks, FileInformationBlocks)
{
    orvtest::TempFolder folder;
    // Never written: only its folder is used to find the sample files.
    const QString document = folder.File("my.site/strona.html");
    WriteSample(folder.File("my.site/dane.bin"), 1536);
    WriteSample(folder.File("my.site/Raport.TXT"), 100);
    WriteSample(folder.File("my.site/pod.kat/Notatki.txt"), 2 * 1024 * 1024);
    // Outside my.site, so it is reached only through the absolute name.
    WriteSample(folder.File("gdzie.indziej/obcy.txt"), 5);

    const QString date = "<!--orvantaautoupdate type=date format=\"dd/mm/yyyy\" -->";
    // Builds a fileinfo header from the attributes given, in lower case.
    auto info = [](const QString &attributes) {
        return "<!--orvantaautoupdate type=fileinfo " + attributes + " -->";
    };
    // Shared by the cases that show size and date together on one line: "1.5 KB 01.10.2023 14:05".
    const QString bothAttributes = info("filename=\"dane.bin\" filesize moddate=\"dd/mm/yyyy hh:nn\"");
    ExpectRefreshes({
        {"size and date",
         bothAttributes + "stare" + Closing,
         bothAttributes + "\r\n1.5 KB 01.10.2023 14:05\r\n" + Closing},
        {"size alone ends in a blank",
         info("filename=\"dane.bin\" filesize") + Closing,
         info("filename=\"dane.bin\" filesize") + "\r\n1.5 KB \r\n" + Closing},
        {"size TRUE in capitals",
         "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"dane.bin\" FILESIZE=TRUE -->x" + Closing,
         "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"dane.bin\" FILESIZE=TRUE -->\r\n1.5 KB \r\n" + Closing},
        {"size no, date alone",
         info("filename=\"dane.bin\" filesize=no moddate=\"dddd d mmmm\"") + Closing,
         info("filename=\"dane.bin\" filesize=no moddate=\"dddd d mmmm\"") + "\r\nniedziela 1 październik\r\n" + Closing},
        {"neither: an empty value line",
         info("filename=\"dane.bin\"") + "x" + Closing,
         info("filename=\"dane.bin\"") + "\r\n\r\n" + Closing},
        {"file information then date: both refreshed",
         bothAttributes + Closing + date + Closing,
         bothAttributes + "\r\n1.5 KB 01.10.2023 14:05\r\n" + Closing + date + "\r\n05.03.2024\r\n" + Closing},
        {"date then file information: the date stays in its own block",
         date + Closing + info("filename=\"dane.bin\" filesize") + Closing,
         date + "\r\n05.03.2024\r\n" + Closing + info("filename=\"dane.bin\" filesize") + "\r\n1.5 KB \r\n" + Closing},
        {"name with a leading backslash",
         info("filename=\"\\dane.bin\" filesize") + Closing,
         info("filename=\"\\dane.bin\" filesize") + "\r\n1.5 KB \r\n" + Closing},
        {"name with a leading slash that is not a file in the root",
         info("filename=\"/dane.bin\" filesize") + Closing,
         info("filename=\"/dane.bin\" filesize") + "\r\n1.5 KB \r\n" + Closing},
        {"upper-case letters found on a case-sensitive file system",
         "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"Raport.TXT\" FILESIZE -->" + Closing,
         "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"Raport.TXT\" FILESIZE -->\r\n100 B \r\n" + Closing},
        {"sub-folder written with a backslash",
         info("filename=\"pod.kat\\Notatki.txt\" filesize") + Closing,
         info("filename=\"pod.kat\\Notatki.txt\" filesize") + "\r\n2 MB \r\n" + Closing},
        {"absolute name",
         info("filename=\"" + folder.File("gdzie.indziej/obcy.txt") + "\" filesize") + Closing,
         info("filename=\"" + folder.File("gdzie.indziej/obcy.txt") + "\" filesize") + "\r\n5 B \r\n" + Closing},
    }, document);
    // Every file named above exists, so no case may have shown a message.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// A relative name is found from the program's current folder, not from the folder of the document.
TEST(UpdateAutoUpdateBlocks, RelativeNamesUseTheProgramsCurrentFolder)
{
    orvtest::TempFolder folder;
    WriteSample(folder.File("bieżący.kat/tu.txt"), 10);
    WriteSample(folder.File("bieżący.kat/doc.dir/obok.txt"), 20);
    // The trailing slash makes the folder path end in a separator.
    SetCurrentFolder(folder.File("bieżący.kat/"));

    const QString here = "<!--orvantaautoupdate type=fileinfo filename=\"tu.txt\" filesize -->";
    const QString beside = "<!--orvantaautoupdate type=fileinfo filename=\"obok.txt\" filesize -->";
    const QString inSub = "<!--orvantaautoupdate type=fileinfo filename=\"doc.dir/obok.txt\" filesize -->";
    const QString text = here + Closing + inSub + Closing;
    const QString expected = here + "\r\n10 B \r\n" + Closing + inSub + "\r\n20 B \r\n" + Closing;

    // The name as written is taken from the current folder, whatever the document's folder.
    EXPECT_EQ(UpdateAutoUpdateBlocks(text, folder.File("inny/strona.html"), kNow), expected);
    // A document path without a folder, and a relative one, are both seen from the current folder.
    EXPECT_EQ(UpdateAutoUpdateBlocks(beside + Closing, "strona.html", kNow), beside + Closing);
    // obok.txt lies only in doc.dir, so with a document path of "strona.html" it is not found: the
    // block stays and one message is shown.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{"Plik obok.txt nie istnieje. Informacje nie mogą zostać uaktualnione"});
    // With the document path "doc.dir/strona.html", taken from the current folder, obok.txt is
    // found and its 20 bytes are shown.
    EXPECT_EQ(UpdateAutoUpdateBlocks(beside + Closing, "doc.dir/strona.html", kNow),
              beside + "\r\n20 B \r\n" + Closing);
}

// Each missing file leaves its own block unchanged and adds one message, in the order of the
// blocks, and the blocks after it are still refreshed.
TEST(UpdateAutoUpdateBlocks, MissingFileShowsMessageAndLeavesItsBlock)
{
    orvtest::TempFolder folder;
    WriteSample(folder.File("dane.bin"), 3);
    const QString missing = "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"Brak.TXT\" FILESIZE -->";
    // Only dane.bin exists, so a name spelt with other capitals is expected to be missing.
    const QString wrongCase = "<!--orvantaautoupdate type=fileinfo filename=\"DANE.bin\" filesize -->";
    const QString present = "<!--orvantaautoupdate type=fileinfo filename=\"dane.bin\" filesize -->";
    const QString text = missing + "\r\nstare\r\n" + Closing + wrongCase + "x" + Closing + present + Closing;
    const QString expected = missing + "\r\nstare\r\n" + Closing + wrongCase + "x" + Closing + present
        + "\r\n3 B \r\n" + Closing;

    // Only present is refreshed, to its 3 bytes.
    EXPECT_EQ(UpdateAutoUpdateBlocks(text, folder.File("index.html"), kNow), expected);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList{"Plik Brak.TXT nie istnieje. Informacje nie mogą zostać uaktualnione",
                           "Plik DANE.bin nie istnieje. Informacje nie mogą zostać uaktualnione"}));
}

// Without a time argument the date is today's, read from the clock during the call.
TEST(UpdateAutoUpdateBlocks, TwoArgumentFormUsesTheCurrentDate)
{
    const QString year = "<!--orvantaautoupdate type=date format=\"yyyy/mm/dd\" -->";
    // The date is read before and after the call, so the test also passes if midnight falls in
    // between.
    const QDate before = QDate::currentDate();
    const QString result = UpdateAutoUpdateBlocks(year + Closing, QString());
    const QDate after = QDate::currentDate();
    // A "yyyy/mm/dd" picture gives a dotted date, as "yyyy.MM.dd" formats it in Qt.
    const QStringList allowed = {year + NL + before.toString("yyyy.MM.dd") + NL + Closing,
                                 year + NL + after.toString("yyyy.MM.dd") + NL + Closing};
    EXPECT_TRUE(allowed.contains(result)) << result.toStdString();
}
