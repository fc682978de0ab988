/*
 * Tests the thumbnail gallery generator in two layers: the page functions (GenSetupCols,
 * DoGenerate, WriteGalleryPage, the count helpers and the GalleryCells table) and the two-step
 * GalleryDialog wizard. The page tests build their own GalleryCells and call the functions
 * directly. The wizard fixture writes sample pictures into a site folder, installs a scripted
 * picture chooser and a help recorder, and empties the shared table returned by GalleryCellTable
 * before and after each test. Each wizard test runs through Show, which starts the wizard as the
 * new-document dialog does and runs a lambda against the live dialog. The shared table outlives a
 * single Show call, and the second-opening test relies on that.
 */
#include "generators/Gallery.h"
#include "generators/GalleryDialog.h"

#include "core/CharSetConversion.h"
#include "core/HelpIndex.h"
#include "core/Numbers.h"
#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "generators/GeneratorCommands.h"
#include "generators/TemplDialog.h"
#include "generators/Templ.h"
#include "platform/Grid.h"
#include "platform/Port.h"
#include "platform/SpinButton.h"

#include "EditorWindowFixture.h"
#include "Oracles.h"
#include "CoreTestSupport.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "ScriptedTempl.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::Lines;
using orvtest::U;

namespace {

// A GIF header of the given size, padded to `length` bytes.
QByteArray Gif(int width, int height, int length = 40)
{
    // The header is the six-byte signature followed by the width and then the height.
    QByteArray bytes("GIF89a");
    // Each dimension takes two bytes, low byte first, so Gif(120, 80) stores 120, 0 and then 80,
    // 0. Bits above the sixteenth are lost.
    for (int value : {width, height}) {
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8));
    }
    // Zero bytes pad the data to `length`, so the file's size on disk is `length`. With the
    // default of 40 and a 10-byte header, 30 zero bytes follow.
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}

// The smallest JPEG the reader measures: start of image, a frame header, end of image.
QByteArray Jpeg(int width, int height)
{
    // Unlike Gif, this writes the height before the width, each with its high byte first.
    const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, (unsigned char)(height >> 8),
                                   (unsigned char)(height & 0xFF), (unsigned char)(width >> 8),
                                   (unsigned char)(width & 0xFF), 1, 1, 0x11, 0, 0xFF, 0xD9};
    // The array holds 17 bytes, so a file written from it is 17 bytes long. The JPEG picker case
    // expects exactly that FileSize.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// Builds the size information a test expects. Width and height are narrowed to qint16. The file
// size is in bytes, and 2048 appears on the page as "2 KB".
PictureInfo PictureInfoOf(int width, int height, float size)
{
    PictureInfo info;
    info.Width = static_cast<qint16>(width);
    info.Height = static_cast<qint16>(height);
    info.FileSize = size;
    return info;
}

// The lines every generated page starts with, each ending in CR LF, up to the opening of the
// table. This text has no content-type META; WriteGalleryPage inserts one before "</HEAD>" when it
// saves.
const QString kPageHead = Lines({"<HTML>", "<HEAD>", "</HEAD>", "<BODY>",
                                 "<H1 ALIGN=CENTER><FONT COLOR=\"#FF0000\">Moja galeria</FONT></H1>", "<HR SIZE=2>",
                                 "<BR>", "<BR>", "<TABLE WIDTH=\"100%\">"});
// The lines that close the table and the page after the last row.
const QString kPageTail = Lines({"</TABLE>", "</BODY>", "</HTML>"});

// The picture chooser as the user answers it: each showing takes the next answer.
class ScriptedPictureChooser final : public GraphicFileChooser
{
public:
    // Paths handed out in order, one per showing. Once the list is empty, each showing answers an
    // empty string, which the wizard treats as a cancelled choice.
    QStringList answers;
    // How many times the chooser was shown, so a test can check that a cancelled showing still
    // counted.
    int shown = 0;
    // The answer goes into the shared DialogValue, which is where the wizard reads the chosen file
    // from.
    void ChooseGraphicFile() override
    {
        ++shown;
        DialogValue = answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Records each help request instead of opening help, so a test can check which context the help
// button asks for.
class HelpContexts final : public HelpService
{
public:
    QList<int> shown;
    void ShowHelpContext(int context) override { shown << context; }
};

// ---------------------------------------------------------------------------------------------
// The page

class GalleryPageTest : public testing::Test
{
protected:
    // Each page test gets a program folder with no extra files. The charset test reads its
    // settings file from there.
    void SetUp() override { orvtest::UseAsProgramDir(m_program, {}); }

    // A table private to the test, separate from the table the wizard shares through
    // GalleryCellTable.
    GalleryCells cells;
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

// One cell at row 1, column 1, rendered for each combination of thumbnail, full picture, target
// and link flag.
TEST_F(GalleryPageTest, TableRowsOverTheKindsOfCells)
{
    // HEIGHT and WIDTH come from ThumbInfo. ALT is the path plus the file size, with 2048 bytes
    // shown as "2 KB".
    const QString picture = QStringLiteral("<IMAGE SRC=\"img/a.gif\" HEIGHT=80 WIDTH=120 BORDER=0 ALT=\"img/a.gif 2 KB\">");
    // With no size read there are no HEIGHT or WIDTH attributes and the ALT has no size. The path
    // is written exactly as typed, backslash and Polish letter included.
    const QString unread = QStringLiteral("<IMAGE SRC=\"r\\ęcznie.png\" BORDER=0 ALT=\"r\\ęcznie.png\">");
    struct Case
    {
        const char *name;
        QString thumb;
        PictureInfo info;
        QString full;
        QString target;
        bool isLink;
        QStringList lines;
    };
    // An empty thumbnail gives an empty cell even when it has a full picture. An empty full path,
    // or isLink false, gives a bare image with no anchor. An empty target adds no TARGET
    // attribute.
    const Case cases[] = {
        {"empty", "", PictureInfoOf(120, 80, 2048), "big/a.jpg", "_blank", true, {"<TD></TD>"}},
        {"plain", "img/a.gif", PictureInfoOf(120, 80, 2048), "", "", true, {"<TD>" + picture + "</TD>"}},
        {"plain, no links", "img/a.gif", PictureInfoOf(120, 80, 2048), "big/a.jpg", "_top", false, {"<TD>" + picture + "</TD>"}},
        {"linked", "img/a.gif", PictureInfoOf(120, 80, 2048), "big/a.jpg", "", true,
         {"<TD><A HREF=\"big/a.jpg\">", picture, "</A></TD>"}},
        {"linked with target", "img/a.gif", PictureInfoOf(120, 80, 2048), "big/a.jpg", "_blank", true,
         {"<TD><A HREF=\"big/a.jpg\" TARGET=\"_blank\">", picture, "</A></TD>"}},
        {"size never read, written as typed", U("r\\ęcznie.png"), PictureInfo{}, "", "", true,
         {"<TD>" + unread + "</TD>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh table. Cell coordinates here start at 1, not 0.
        GalleryCells table;
        GalleryCell &cell = table.At(1, 1);
        cell.ThumbPath = c.thumb;
        cell.ThumbInfo = c.info;
        cell.FullPath = c.full;
        // The full picture's own size never reaches the page.
        cell.FullInfo = PictureInfoOf(999, 777, 5555);
        cell.TargetName = c.target;
        // With one row and one column, GenSetupCols writes exactly one row, its cells wrapped
        // between "<TR>" and "</TR>".
        EXPECT_EQ(GenSetupCols(table, 1, 1, c.isLink), Lines(QStringList{"<TR>"} + c.lines + QStringList{"</TR>"}));
    }
}

TEST_F(GalleryPageTest, TheCountsChooseTheRowsAndCellsWritten)
{
    // Every cell of the table holds a thumbnail, so only the counts decide what is written.
    for (int r = 1; r <= GalleryMaxRows; ++r)
        for (int c = 1; c <= GalleryMaxCols; ++c)
            cells.At(r, c).ThumbPath = QStringLiteral("%1-%2.gif").arg(r).arg(c);
    // The counts are doubles, as read from the text fields. Fractions are dropped, and each count
    // is capped at the table's size.
    struct Case
    {
        double rows, cols;
        int writtenRows, writtenCols;
    };
    // For example, 2.5 x 4.9 writes 2 rows of 4 cells, and 150 x 45 is cut to the 100 x 30 table.
    // A column count of 0.5 still writes 3 rows, but with no cells in them.
    const Case cases[] = {
        {3, 3, 3, 3}, {1, 1, 1, 1}, {2.5, 4.9, 2, 4}, {100, 30, 100, 30},
        // Beyond the table nothing more is written; nothing at all below one.
        {150, 45, 100, 30}, {0, 3, 0, 0}, {3, 0.5, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        const QString rows = GenSetupCols(cells, c.rows, c.cols, true);
        // Only row openers followed by a line break are counted, so "</TR>" does not add to the
        // count.
        EXPECT_EQ(rows.count(QStringLiteral("<TR>\r\n")), c.writtenRows);
        EXPECT_EQ(rows.count(QStringLiteral("<TD>")), c.writtenRows * c.writtenCols);
        // The last cell written must appear. For 2.5 x 4.9 that is "2-4.gif". With no columns
        // there is no such cell to look for.
        const QString last = QStringLiteral("%1-%2.gif").arg(c.writtenRows).arg(c.writtenCols);
        if (c.writtenCols > 0) {
            EXPECT_TRUE(rows.contains(QStringLiteral("SRC=\"") + last)) << last.toStdString();
        }
        // Nothing from the row after the last one written may appear. For 0 rows this checks that
        // no "1-..." picture is written.
        EXPECT_FALSE(rows.contains(QStringLiteral("SRC=\"%1-").arg(c.writtenRows + 1)));
    }
}

// With every cell empty, the opening 3 x 3 counts give the head, three rows of three empty cells,
// and the tail.
TEST_F(GalleryPageTest, TheOpeningCountsGiveThreeRowsOfEmptyCells)
{
    const QString row = Lines({"<TR>", "<TD></TD>", "<TD></TD>", "<TD></TD>", "</TR>"});
    EXPECT_EQ(DoGenerate(cells, 3, 3, true), kPageHead + row + row + row + kPageTail);
}

// The file is saved as a new document is: in the default save set of the settings, which its
// head declares, never in Windows-1250 without a declaration; a character the set lacks is a
// reference. The page ends in one more line break.
TEST_F(GalleryPageTest, TheFileHoldsThePageInTheDefaultSaveSetItDeclares)
{
    // Loads the settings from the program folder so each case can change the default character set
    // before writing.
    MainIni.Init(m_program.File(QStringLiteral("Orvanta.ini")));
    // Cell (1, 2) gets a Polish thumbnail path and a Cyrillic full path. The Cyrillic letters are
    // missing from both single-byte sets under test. The size of 1536 bytes is shown as "1.5 KB".
    GalleryCell &cell = cells.At(1, 2);
    cell.ThumbPath = U("zdjęcia/łódź.gif");
    cell.ThumbInfo = PictureInfoOf(64, 48, 1536);
    cell.FullPath = U("duże/Жук.jpg");
    cell.TargetName = QStringLiteral("Main");
    // The page is generated once and then written under each setting, so only the save step
    // differs between cases.
    const QString page = DoGenerate(cells, 1, 2, true);
    const QString path = m_site.File(QStringLiteral("galeria.html"));

    struct Case
    {
        QString set;
        QByteArray thumb;   // "zdjęcia/łódź.gif" in the set
        QByteArray full;    // "duże/Жук.jpg" in the set
    };
    // Each case gives the bytes both paths must take in that set. In the two single-byte sets the
    // Polish letters stay single bytes, while the Cyrillic name becomes numeric character
    // references.
    const Case cases[] = {
        {QStringLiteral("UTF-8"), U("zdjęcia/łódź.gif").toUtf8(), U("duże/Жук.jpg").toUtf8()},
        {QStringLiteral("ISO-8859-2"), "zdj\xEA" "cia/\xB3\xF3" "d\xBC.gif", "du\xBF" "e/&#1046;&#1091;&#1082;.jpg"},
        {QStringLiteral("Windows-1250"), "zdj\xEA" "cia/\xB3\xF3" "d\x9F.gif", "du\xBF" "e/&#1046;&#1091;&#1082;.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        // Prompts are cleared per case so the final check proves this particular write raised no
        // message.
        orvtest::Prompts().Reset();
        // WriteGalleryPage takes its character set from this setting, not from the page text.
        MainIni.SetSubItemValue(QStringLiteral("Document"), QStringLiteral("Charset"), c.set);
        ASSERT_TRUE(WriteGalleryPage(path, page));

        // The expected file has a content-type META for the set inserted before "</HEAD>", CR LF
        // line ends, and one extra CR LF after "</HTML>".
        const QByteArray expected = "<HTML>\r\n<HEAD>\r\n"
                                    " <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=" + c.set.toLatin1()
                                    + "\">\r\n"
                                      "</HEAD>\r\n<BODY>\r\n"
                                      "<H1 ALIGN=CENTER><FONT COLOR=\"#FF0000\">Moja galeria</FONT></H1>\r\n"
                                      "<HR SIZE=2>\r\n<BR>\r\n<BR>\r\n<TABLE WIDTH=\"100%\">\r\n"
                                      "<TR>\r\n<TD></TD>\r\n"
                                      "<TD><A HREF=\"" + c.full + "\" TARGET=\"Main\">\r\n"
                                    "<IMAGE SRC=\"" + c.thumb + "\" HEIGHT=48 WIDTH=64 BORDER=0 "
                                    "ALT=\"" + c.thumb + " 1.5 KB\">\r\n"
                                    "</A></TD>\r\n</TR>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n\r\n";
        const QByteArray bytes = m_site.Read(QStringLiteral("galeria.html"));
        EXPECT_EQ(bytes, expected);
        // Read back as opening reads it: the declared set, and the page's own letters.
        const DecodedDocument read = DecodeDocument(bytes);
        // Opening reports the declared set in lower case. Decoding with it gives back the Polish
        // letters of the thumbnail path.
        EXPECT_EQ(DocumentDeclaredCharSet(read.text), c.set.toLower());
        EXPECT_TRUE(read.text.contains(U("ALT=\"zdjęcia/łódź.gif 1.5 KB\""))) << read.text.toStdString();
        EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
    }
}

TEST_F(GalleryPageTest, APageThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    const QString old = m_site.File(QStringLiteral("stara.html"));
    // An existing page, plus a RefusedFiles that makes any write to it fail, which stands in for a
    // disk that fills up.
    ASSERT_TRUE(m_site.Write(QStringLiteral("stara.html"), "stara strona"));
    orvtest::RefusedFiles refused;
    refused.FailWriting(old);

    struct Case
    {
        const char *name;
        QString path;
    };
    // Three ways a write fails: a folder that does not exist, a write that fails partway, and an
    // empty file name.
    const Case cases[] = {
        {"a folder that does not exist", m_site.File(QStringLiteral("brak/galeria.html"))},
        {"a disk that fills up", old},
        {"no name", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        // Each failure returns false and shows exactly one message, with OK-only critical style.
        EXPECT_FALSE(WriteGalleryPage(c.path, DoGenerate(cells, 1, 1, true)));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Błąd podczas tworzenia pliku !")});
        EXPECT_EQ(orvtest::Prompts().Calls().value(0).style, MsgBox::OkOnly | MsgBox::Critical);
    }
    // The old page survives the failed write untouched, so the old content is not cut before the
    // new content is safely written.
    EXPECT_EQ(m_site.Read(QStringLiteral("stara.html")), QByteArray("stara strona"));
    // A failed write creates no missing folder.
    EXPECT_FALSE(QFile::exists(m_site.File(QStringLiteral("brak"))));
}

TEST_F(GalleryPageTest, CountsAreSettledAndSteppedWithinTheirLimits)
{
    // Settling turns any text whose value is below 1 into "1" and keeps every other text exactly
    // as typed, even "2.5" or " 7abc".
    struct Case
    {
        QString text;
        QString settled;   // what leaving the field leaves
        QString up;        // the up arrow, limit 100
        QString down;
    };
    // Up adds one and caps at the limit, but never raises to 1: "150" gives "100", while "-4"
    // gives "-3". Down subtracts one and stops at 1. An empty text and "abc" read as 0, and "
    // 7abc" reads as 7.
    const Case cases[] = {
        {"3", "3", "4", "2"},
        {"150", "150", "100", "149"},
        {"100", "100", "100", "99"},
        {"1", "1", "2", "1"},
        {"", "1", "1", "1"},
        {"0", "1", "1", "1"},
        {"-4", "1", "-3", "1"},
        {"2.5", "2.5", "3.5", "1.5"},
        {" 7abc", " 7abc", "8", "6"},
        {"abc", "1", "1", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SettleGalleryCount(c.text), c.settled);
        EXPECT_EQ(StepGalleryCountUp(c.text, GalleryMaxRows), c.up);
        EXPECT_EQ(StepGalleryCountDown(c.text), c.down);
    }
    // Stepping columns uses the column limit of 30 instead of 100.
    EXPECT_EQ(StepGalleryCountUp(QStringLiteral("30"), GalleryMaxCols), QStringLiteral("30"));
    EXPECT_EQ(StepGalleryCountUp(QStringLiteral("29"), GalleryMaxCols), QStringLiteral("30"));
}

TEST_F(GalleryPageTest, CellsOutsideTheTableReadEmptyAndTakeNoWrites)
{
    // Zero, negative, row 101 and column 31 all fall outside the 100 x 30 table.
    for (const auto &[row, col] : {std::pair{0, 1}, {1, 0}, {101, 1}, {1, 31}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        EXPECT_FALSE(GalleryCells::Contains(row, col));
        // At still returns a cell for these coordinates, but anything written to it is lost.
        // Reading through the non-const and the const At both give an empty path.
        cells.At(row, col).ThumbPath = QStringLiteral("x.gif");
        EXPECT_TRUE(cells.At(row, col).ThumbPath.isEmpty());
        EXPECT_TRUE(std::as_const(cells).At(row, col).ThumbPath.isEmpty());
    }
    // The far corner (100, 30) is inside the table.
    EXPECT_TRUE(GalleryCells::Contains(100, 30));

    cells.At(100, 30) = GalleryCell{QStringLiteral("t.gif"), PictureInfoOf(1, 2, 3), QStringLiteral("f.jpg"), PictureInfoOf(4, 5, 6),
                                    QStringLiteral("_self")};
    // ClearThumbPaths empties only the thumbnail path. The full path, target and thumbnail size
    // stay, as the checks on the corner cell show.
    cells.ClearThumbPaths();
    EXPECT_TRUE(cells.At(100, 30).ThumbPath.isEmpty());
    EXPECT_EQ(cells.At(100, 30).FullPath, QStringLiteral("f.jpg"));
    EXPECT_EQ(cells.At(100, 30).TargetName, QStringLiteral("_self"));
    EXPECT_EQ(cells.At(100, 30).ThumbInfo.Height, 2);
}

// ---------------------------------------------------------------------------------------------
// The wizard

using GalleryDrive = std::function<void(GalleryDialog &)>;

// Runs the wizard inside the editor window fixture, so a created page can open as a document.
class GalleryDialogTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // The program folder gets the two marker bitmaps the grid shows, plus the templates
        // settings file.
        orvtest::UseAsProgramDir(m_program, {QStringLiteral("SZABLONY/Empty.bmp"), QStringLiteral("SZABLONY/Image.bmp"),
                                             QStringLiteral("SZABLONY/Szablony.ini")});
        // The shared cell table is emptied so no earlier test's cells leak into this one.
        GalleryCellTable() = GalleryCells{};
        SetGraphicFileChooser(&chooser);
        Port<HelpService>::Install(&help);
        // Relative page names such as "stara.html" are resolved against this folder.
        SetCurrentFolder(m_site.Path());
        // The sample pictures are a.gif at 120 x 80 and 2048 bytes, b.gif at 90 x 60 and 40 bytes,
        // a.jpg at 1200 x 800 and 17 bytes, and c.png, whose header gives no size.
        ASSERT_TRUE(m_site.Write(QStringLiteral("img/a.gif"), Gif(120, 80, 2048)));
        ASSERT_TRUE(m_site.Write(QStringLiteral("img/b.gif"), Gif(90, 60)));
        ASSERT_TRUE(m_site.Write(QStringLiteral("big/a.jpg"), Jpeg(1200, 800)));
        ASSERT_TRUE(m_site.Write(QStringLiteral("img/c.png"), "\x89PNG\r\n"));
    }

    // Undoes SetUp in reverse order. The shared table is emptied again so the next test starts
    // clean.
    void TearDown() override
    {
        Port<HelpService>::Install(nullptr);
        SetGraphicFileChooser(nullptr);
        GalleryCellTable() = GalleryCells{};
        EditorWindowTest::TearDown();
    }

    // Shows the wizard as the new-document dialog starts it and drives it; false when it was
    // not shown.
    static bool Show(const GalleryDrive &drive) { return orvtest::DriveModal<GalleryDialog>(ShowGalleryWizard, drive); }

    // The absolute path of a file in the site folder.
    QString Site(const QString &name) const { return m_site.File(name); }

    // Loads one of the marker bitmaps from the program folder so it can be compared pixel for
    // pixel with the grid.
    QPixmap MarkerFile(const QString &name) const
    {
        return QPixmap(m_program.File(QStringLiteral("SZABLONY/") + name));
    }

    // Whether grid cell (row, col) shows the marker of a cell with a thumbnail (true) or of an
    // empty one (false).
    bool ShowsPicture(const GalleryDialog &dialog, int row, int col) const
    {
        // Grid coordinates start at 0, while GalleryCellTable coordinates start at 1.
        const QImage shown = dialog.Table->Picture(row, col).toImage();
        EXPECT_FALSE(shown.isNull());
        const bool picture = shown == MarkerFile(QStringLiteral("Image.bmp")).toImage();
        const bool empty = shown == MarkerFile(QStringLiteral("Empty.bmp")).toImage();
        // Exactly one marker must match. A blank cell, or a cell showing some other picture, fails
        // here.
        EXPECT_NE(picture, empty);
        return picture;
    }

    // Moves the grid's current cell, as the user does. The ASSERT only returns from this helper,
    // not from the calling test.
    static void Select(GalleryDialog &dialog, int row, int col)
    {
        ASSERT_TRUE(dialog.Table->SetCurrent(row, col));
    }

    // Step 1 filled in and "&Następny >>" pressed.
    void ToStepTwo(GalleryDialog &dialog, const QString &page, const QString &rows = QStringLiteral("3"),
                   const QString &cols = QStringLiteral("3"))
    {
        // Command2 is the Next button. After it is pressed, the wizard must be on step 2 and the
        // grid built from these counts.
        dialog.AccessPath->setText(page);
        dialog.Rows->setText(rows);
        dialog.Cols->setText(cols);
        dialog.Command2->click();
        ASSERT_EQ(dialog.CurrentStep(), 2);
    }

    // Answers the wizard's thumbnail and full-picture pickers in order across every Show call in a
    // test.
    ScriptedPictureChooser chooser;
    HelpContexts help;
    orvtest::TempFolder m_program;
    orvtest::TempFolder m_site;
};

TEST_F(GalleryDialogTest, OpensOnStepOneWithItsTexts)
{
    const bool shown = Show([&](GalleryDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("Galeria miniaturek (Kreator)"));
        EXPECT_EQ(dialog.CurrentStep(), 1);
        EXPECT_EQ(dialog.SStep->currentWidget(), dialog.SStep0);
        EXPECT_EQ(dialog.SStep0->title(), QStringLiteral("Krok 1"));
        EXPECT_EQ(dialog.SStep1->title(), QStringLiteral("Krok 2"));
        EXPECT_EQ(dialog.SSPanel6->text(), U("Plik docelowy dokumentu (łącznie ze ścieżką dostępu)"));
        EXPECT_EQ(dialog.ISLink->text(), U("Miniaturki są odnośnikami do pełnowymiarowych rysunków"));
        EXPECT_EQ(dialog.SSPanel1->text(), U("Ilość wierszy z rysunkami"));
        EXPECT_EQ(dialog.SSPanel2->text(), U("Ilość rysunków w wierszu"));
        EXPECT_EQ(dialog.SSPanel3->text(), U("Adres URL miniaturki"));
        EXPECT_EQ(dialog.FullSize->title(), U("Rysunek pełno-wymiarowy"));
        EXPECT_EQ(dialog.SSPanel4->text(), U("Adres URL rysunku"));
        EXPECT_EQ(dialog.SSPanel5->text(), U("Okno docelowe"));
        EXPECT_EQ(dialog.Command3->text(), U("<< &Poprzedni"));
        EXPECT_EQ(dialog.Command2->text(), U("&Następny >>"));
        EXPECT_EQ(dialog.Command1->text(), U("&Anuluj"));
        // Command4 is the help button. It has an icon and no text, and pressing it records one
        // help request.
        EXPECT_TRUE(dialog.Command4->text().isEmpty());
        EXPECT_FALSE(dialog.Command4->icon().isNull());

        EXPECT_EQ(dialog.AccessPath->text(), QString());
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("3"));
        EXPECT_TRUE(dialog.ISLink->isChecked());
        EXPECT_TRUE(dialog.FullSize->isEnabled());
        EXPECT_EQ(dialog.MinURL->text(), QString());
        EXPECT_EQ(dialog.MaxURL->text(), QString());
        // The usual window names are offered; the field starts empty.
        EXPECT_EQ(dialog.Target->currentText(), QString());
        QStringList targets;
        for (int i = 0; i < dialog.Target->count(); ++i)
            targets << dialog.Target->itemText(i);
        EXPECT_EQ(targets, (QStringList{"_blank", "_parent", "_self", "_top"}));

        // "<< &Poprzedni" is enabled on step 1, and pressing it there only disables it.
        EXPECT_TRUE(dialog.Command3->isEnabled());
        dialog.Command3->click();
        EXPECT_FALSE(dialog.Command3->isEnabled());
        EXPECT_EQ(dialog.CurrentStep(), 1);
        EXPECT_EQ(dialog.SStep->currentWidget(), dialog.SStep0);

        // Clearing the link box disables the full picture's fields; setting it enables them.
        dialog.ISLink->click();
        EXPECT_FALSE(dialog.FullSize->isEnabled());
        EXPECT_FALSE(dialog.MaxURL->isEnabled());
        EXPECT_FALSE(dialog.Target->isEnabled());
        dialog.ISLink->click();
        EXPECT_TRUE(dialog.MaxURL->isEnabled());

        // Help is requested first, then Cancel closes the dialog.
        dialog.Command4->click();
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(shown);
    // The only help request made is the dialog's own context.
    EXPECT_EQ(help.shown, QList<int>{7022});
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(GalleryDialogTest, NextNeedsAPageFile)
{
    const bool shown = Show([&](GalleryDialog &dialog) {
        // Next with an empty page file shows a single message, stays on step 1 and puts the focus
        // in the path field.
        dialog.Command2->click();
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList{U("Podaj plik docelowy (ze ścieżką dostępu) dla tworzonego dokumentu")});
        EXPECT_EQ(dialog.CurrentStep(), 1);
        EXPECT_EQ(dialog.Command2->text(), U("&Następny >>"));
        EXPECT_EQ(dialog.focusWidget(), dialog.AccessPath);

        // Any text moves on, even blanks.
        dialog.AccessPath->setText(QStringLiteral("  "));
        dialog.Command2->click();
        EXPECT_EQ(dialog.CurrentStep(), 2);
        EXPECT_EQ(dialog.SStep->currentWidget(), dialog.SStep1);
        EXPECT_EQ(dialog.Command2->text(), U("&Utwórz"));
        EXPECT_TRUE(dialog.Command3->isEnabled());
        EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
    });
    EXPECT_TRUE(shown);
}

TEST_F(GalleryDialogTest, CountsOutsideTheTableAreRefused)
{
    struct Case
    {
        const char *rows;
        const char *cols;
        const char *message;   // "" when the wizard goes on
        const char *rowsAfter;
        const char *colsAfter;
    };
    // Rows are checked before columns, so 101 x 45 reports only the row limit. A 0 or empty count
    // is quietly settled to "1". A fraction such as 2.5 is accepted as typed.
    const Case cases[] = {
        {"150", "3", "Maksymalna ilość wierszy wynosi 100", "150", "3"},
        {"3", "31", "Maksymalna ilość kolumn wynosi 30", "3", "31"},
        {"101", "45", "Maksymalna ilość wierszy wynosi 100", "101", "45"},
        {"0", "", "", "1", "1"},
        {"100", "30", "", "100", "30"},
        {"2.5", "4", "", "2.5", "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        orvtest::Prompts().Reset();
        const bool shown = Show([&](GalleryDialog &dialog) {
            dialog.AccessPath->setText(Site(QStringLiteral("g.html")));
            dialog.Rows->setText(QString::fromUtf8(c.rows));
            dialog.Cols->setText(QString::fromUtf8(c.cols));
            dialog.Command2->click();
            EXPECT_EQ(dialog.Rows->text(), QString::fromUtf8(c.rowsAfter));
            EXPECT_EQ(dialog.Cols->text(), QString::fromUtf8(c.colsAfter));
            if (*c.message) {
                EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U(c.message)});
                EXPECT_EQ(dialog.CurrentStep(), 1);
                // The field named comes back with its text selected.
                QLineEdit *field = QByteArray(c.message).contains("wierszy") ? dialog.Rows : dialog.Cols;
                EXPECT_EQ(dialog.focusWidget(), field);
                EXPECT_EQ(field->selectedText(), field->text());
                // The message shows again at every press.
                dialog.Command2->click();
                EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
                EXPECT_EQ(dialog.CurrentStep(), 1);
            } else {
                EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
                EXPECT_EQ(dialog.CurrentStep(), 2);
                // The grid uses the truncated count, so 2.5 rows gives 2 grid rows.
                EXPECT_EQ(dialog.Table->Rows(), static_cast<int>(Val(dialog.Rows->text())));
                EXPECT_EQ(dialog.Table->Cols(), static_cast<int>(Val(dialog.Cols->text())));
            }
        });
        EXPECT_TRUE(shown);
    }

    // "&Utwórz" is refused in the same way: nothing is written.
    const bool shown = Show([&](GalleryDialog &dialog) {
        orvtest::Prompts().Reset();
        ToStepTwo(dialog, Site(QStringLiteral("g.html")));
        dialog.Cols->setText(QStringLiteral("40"));
        dialog.Command2->click();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Maksymalna ilość kolumn wynosi 30")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.CurrentStep(), 2);
    });
    EXPECT_TRUE(shown);
    // The refused Create wrote nothing.
    EXPECT_FALSE(QFile::exists(Site(QStringLiteral("g.html"))));
}

TEST_F(GalleryDialogTest, LeavingACountChecksItAndTheArrowsStepIt)
{
    const bool shown = Show([&](GalleryDialog &dialog) {
        // The dialog is made the active window so that moving the focus between fields delivers
        // the focus-out that triggers the check.
        QApplication::setActiveWindow(&dialog);
        dialog.Rows->setFocus();
        // Leaving the rows field at 150 shows the row limit but leaves the text as typed. The
        // focus goes back to the field with all its text selected.
        dialog.Rows->setText(QStringLiteral("150"));
        dialog.Cols->setFocus();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Maksymalna ilość wierszy wynosi 100")});
        EXPECT_EQ(dialog.Rows->text(), QStringLiteral("150"));
        EXPECT_EQ(dialog.focusWidget(), dialog.Rows);
        EXPECT_EQ(dialog.Rows->selectedText(), QStringLiteral("150"));

        // Leaving it again with the count unchanged shows the limit again.
        dialog.AccessPath->setFocus();
        EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
        EXPECT_EQ(dialog.focusWidget(), dialog.Rows);
        dialog.Rows->setText(QStringLiteral("100"));

        orvtest::Prompts().Reset();
        // A column count of 0 is settled to "1" when the field is left, and no message is shown.
        dialog.Cols->setFocus();
        dialog.Cols->setText(QStringLiteral("0"));
        dialog.AccessPath->setFocus();
        EXPECT_EQ(dialog.Cols->text(), QStringLiteral("1"));
        dialog.Cols->setFocus();
        dialog.Cols->setText(QStringLiteral("31"));
        dialog.AccessPath->setFocus();
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Maksymalna ilość kolumn wynosi 30")});

        struct Case
        {
            SpinButton *spin;
            const char *before;
            bool up;
            const char *after;
        };
        // SpinButton1 steps the rows up to 100, and SpinButton2 steps the columns up to 30. Each
        // matches the StepGalleryCount results tested above.
        const Case cases[] = {
            {dialog.SpinButton1, "150", true, "100"}, {dialog.SpinButton1, "150", false, "149"},
            {dialog.SpinButton1, "100", true, "100"}, {dialog.SpinButton1, "1", false, "1"},
            {dialog.SpinButton1, "", true, "1"},      {dialog.SpinButton1, "2.5", true, "3.5"},
            {dialog.SpinButton2, "30", true, "30"},   {dialog.SpinButton2, "29", true, "30"},
            {dialog.SpinButton2, "1", false, "1"},    {dialog.SpinButton2, "7", false, "6"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << (c.spin == dialog.SpinButton1 ? "rows " : "cols ") << c.before
                                            << (c.up ? " up" : " down"));
            c.spin->LineEdit()->setText(QString::fromUtf8(c.before));
            (c.up ? c.spin->UpArrow() : c.spin->DownArrow())->click();
            EXPECT_EQ(c.spin->LineEdit()->text(), QString::fromUtf8(c.after));
        }
    });
    EXPECT_TRUE(shown);
}

TEST_F(GalleryDialogTest, StepTwoLaysOutTheGridWithItsMarkers)
{
    const bool shown = Show([&](GalleryDialog &dialog) {
        ToStepTwo(dialog, Site(QStringLiteral("g.html")), QStringLiteral("2"), QStringLiteral("4"));
        Grid *grid = dialog.Table;
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->Cols(), 4);
        // The grid has no fixed header rows or columns, and its current cell starts at (0, 0).
        EXPECT_EQ(grid->FixedRows(), 0);
        EXPECT_EQ(grid->FixedCols(), 0);
        EXPECT_EQ(grid->Row(), 0);
        EXPECT_EQ(grid->Col(), 0);
        // Each cell is a third of the grid's size in twips minus 2, rounded half to even, whatever
        // the counts are. For example, a grid 6000 twips wide gives cells 1998 twips wide. With 4
        // columns the cells together are wider than the grid.
        const int width = static_cast<int>(RoundHalfEven(grid->WidthTwips() / 3.0 - 2));
        const int height = static_cast<int>(RoundHalfEven(grid->HeightTwips() / 3.0 - 2));
        // Confirms the grid has a real size, so the width comparisons mean something.
        EXPECT_GT(width, 1000);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(grid->columnWidth(j), grid->TwipsToPixelsX(width)) << j;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(grid->rowHeight(i), grid->TwipsToPixelsY(height)) << i;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FALSE(ShowsPicture(dialog, i, j)) << i << "," << j;

        // Typing an address shows the picture marker at once; the cell gets it when another
        // cell is chosen.
        dialog.MinURL->setText(QStringLiteral("x.gif"));
        EXPECT_TRUE(ShowsPicture(dialog, 0, 0));
        EXPECT_TRUE(GalleryCellTable().At(1, 1).ThumbPath.isEmpty());
        dialog.MaxURL->setText(QStringLiteral("X.jpg"));
        dialog.Target->setEditText(QStringLiteral("ramka"));
        // A target name is stored at once.
        EXPECT_EQ(GalleryCellTable().At(1, 1).TargetName, QStringLiteral("ramka"));
        // Moving to grid (1, 3) stores the addresses of the cell being left and clears the fields
        // for the empty new cell. CurRow and CurCol report grid coordinates.
        Select(dialog, 1, 3);
        EXPECT_EQ(GalleryCellTable().At(1, 1).ThumbPath, QStringLiteral("x.gif"));
        EXPECT_EQ(GalleryCellTable().At(1, 1).FullPath, QStringLiteral("X.jpg"));
        EXPECT_EQ(dialog.MinURL->text(), QString());
        EXPECT_EQ(dialog.CurRow(), 1);
        EXPECT_EQ(dialog.CurCol(), 3);
        // A name picked from the list is stored too.
        dialog.Target->setCurrentIndex(dialog.Target->findText(QStringLiteral("_top")));
        // A name picked from the list is stored for grid (1, 3), which is table cell (2, 4).
        EXPECT_EQ(GalleryCellTable().At(2, 4).TargetName, QStringLiteral("_top"));
        // Coming back to a cell fills the fields from the table again, target included.
        Select(dialog, 0, 0);
        EXPECT_EQ(dialog.MinURL->text(), QStringLiteral("x.gif"));
        EXPECT_EQ(dialog.MaxURL->text(), QStringLiteral("X.jpg"));
        EXPECT_EQ(dialog.Target->currentText(), QStringLiteral("ramka"));
        Select(dialog, 1, 3);
        EXPECT_EQ(dialog.Target->currentText(), QStringLiteral("_top"));

        // Back and forward again with other counts: a new grid, the cells as stored.
        dialog.Command3->click();
        EXPECT_EQ(dialog.CurrentStep(), 1);
        EXPECT_FALSE(dialog.Command3->isEnabled());
        EXPECT_EQ(dialog.Command2->text(), U("&Następny >>"));
        // The grid is rebuilt as 3 x 2 from the stored table. Cell (0, 0) still shows a picture,
        // and cell (2, 4), now outside the grid, keeps its target.
        dialog.Rows->setText(QStringLiteral("3"));
        dialog.Cols->setText(QStringLiteral("2"));
        dialog.Command2->click();
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->Cols(), 2);
        EXPECT_TRUE(ShowsPicture(dialog, 0, 0));
        EXPECT_FALSE(ShowsPicture(dialog, 2, 1));
        EXPECT_EQ(dialog.MinURL->text(), QStringLiteral("x.gif"));
        EXPECT_EQ(GalleryCellTable().At(2, 4).TargetName, QStringLiteral("_top"));
    });
    EXPECT_TRUE(shown);
}

TEST_F(GalleryDialogTest, PickersStorePathsRelativeToThePageAndTheSizes)
{
    // A picture outside the site folder with an upper-case extension, 100 bytes long.
    orvtest::TempFolder elsewhere;
    ASSERT_TRUE(elsewhere.Write(QStringLiteral("d.GIF"), Gif(33, 22, 100)));
    struct Case
    {
        const char *name;
        QString picture;
        QString address;
        PictureInfo info;
    };
    // A picture below the page's folder is stored relative to it, and one elsewhere by its full
    // path. GIF and JPEG files are measured; another kind keeps empty size information.
    const Case cases[] = {
        {"a GIF below the page's folder", Site(QStringLiteral("img/a.gif")), QStringLiteral("img/a.gif"),
         PictureInfoOf(120, 80, 2048)},
        {"a JPEG", Site(QStringLiteral("big/a.jpg")), QStringLiteral("big/a.jpg"), PictureInfoOf(1200, 800, 17)},
        {"another kind of picture", Site(QStringLiteral("img/c.png")), QStringLiteral("img/c.png"), PictureInfo{}},
        {"capitals, outside the folder", elsewhere.File(QStringLiteral("d.GIF")), elsewhere.File(QStringLiteral("d.GIF")),
         PictureInfoOf(33, 22, 100)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GalleryCellTable() = GalleryCells{};
        // The first answer is for the thumbnail picker, the second for the full-picture picker,
        // and the empty third answer is a cancelled showing.
        chooser.answers = {c.picture, c.picture, QString()};
        const bool shown = Show([&](GalleryDialog &dialog) {
            // The page lies in the site folder, so paths are made relative to that folder.
            ToStepTwo(dialog, Site(QStringLiteral("galeria.html")));
            // Grid (1, 2) is table cell (2, 3). Toolbar1 picks the thumbnail and Toolbar2 picks
            // the full picture.
            Select(dialog, 1, 2);
            dialog.Toolbar1->actions().constFirst()->trigger();
            dialog.Toolbar2->actions().constFirst()->trigger();
            EXPECT_EQ(dialog.MinURL->text(), c.address);
            EXPECT_EQ(dialog.MaxURL->text(), c.address);
            EXPECT_TRUE(ShowsPicture(dialog, 1, 2));
            const GalleryCell &cell = GalleryCellTable().At(2, 3);
            EXPECT_EQ(cell.ThumbPath, c.address);
            EXPECT_EQ(cell.FullPath, c.address);
            // Both pickers chose the same file, so both size records must equal the expected one.
            for (const PictureInfo &info : {cell.ThumbInfo, cell.FullInfo}) {
                EXPECT_EQ(info.Width, c.info.Width);
                EXPECT_EQ(info.Height, c.info.Height);
                EXPECT_EQ(info.FileSize, c.info.FileSize);
            }
            // A cancelled chooser changes nothing.
            dialog.Toolbar1->actions().constFirst()->trigger();
            EXPECT_EQ(dialog.MinURL->text(), c.address);
            EXPECT_EQ(cell.ThumbPath, c.address);
        });
        EXPECT_TRUE(shown);
        // Three showings per case. The counter is reset so the next case counts from zero.
        EXPECT_EQ(chooser.shown, 3);
        chooser.shown = 0;
    }
}

// Pictures whose names hold "&": the fields show each as it is written into the page, and the
// page names the very file, as a browser reads it, in the link, the picture and its ALT.
TEST_F(GalleryDialogTest, PickedNamesWithAmpersandsReadBackAsTheFiles)
{
    for (const orvtest::AmpersandName &picked : orvtest::AmpersandNames(QStringLiteral(".gif"))) {
        // Each name is placed in img/. `typed` is how the field shows the name, and `name` is the
        // file itself.
        const orvtest::AmpersandName c{QStringLiteral("img/") + picked.name, QStringLiteral("img/") + picked.typed};
        SCOPED_TRACE(c.name.toStdString());
        // A 300-byte file, so the ALT ends with FormatFileSize(300).
        ASSERT_TRUE(m_site.Write(c.name, Gif(10, 20, 300)));
        GalleryCellTable() = GalleryCells{};
        const QString page = Site(QStringLiteral("ampersand.html"));
        // The page from the previous case is removed, so Create does not stop to ask about
        // replacing an existing file.
        QFile::remove(page);
        chooser.answers = {Site(c.name), Site(c.name)};
        const bool shown = Show([&](GalleryDialog &dialog) {
            ToStepTwo(dialog, page, QStringLiteral("1"), QStringLiteral("1"));
            Select(dialog, 0, 0);
            dialog.Toolbar1->actions().constFirst()->trigger();
            dialog.Toolbar2->actions().constFirst()->trigger();
            EXPECT_EQ(dialog.MinURL->text(), c.typed);
            EXPECT_EQ(dialog.MaxURL->text(), c.typed);
            // Create writes the page and closes the wizard.
            dialog.Command2->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(shown);
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        // The link, the image source and the ALT, as a browser reads them, must all name the
        // actual file on disk.
        EXPECT_EQ(orvtest::OnlyStartTag(text, QStringLiteral("a"), QStringLiteral("href")).Value(QStringLiteral("href")), c.name);
        const orvtest::ReadTag image =
            orvtest::OnlyStartTag(text, QStringLiteral("image"), QStringLiteral("src,height,width,border,alt"));
        EXPECT_EQ(image.Value(QStringLiteral("src")), c.name);
        EXPECT_EQ(image.Value(QStringLiteral("alt")), c.name + u' ' + FormatFileSize(300));
        // Each created page opens in an editor. All windows are discarded so the next case starts
        // with none.
        for (QMdiSubWindow *window : MainWindow().MdiArea()->subWindowList())
            Discard(qobject_cast<TEditor *>(window->widget()));
    }
}

TEST_F(GalleryDialogTest, WhatTheFieldsShowIsWhatThePageGets)
{
    struct Case
    {
        const char *name;
        bool backAndForth;
    };
    for (const Case &c : {Case{"created at once", false}, Case{"after going back and forward", true}}) {
        SCOPED_TRACE(c.name);
        GalleryCellTable() = GalleryCells{};
        const QString page = Site(QStringLiteral("typed.html"));
        // Removed for the same reason as above: an existing page would bring up the replace
        // question.
        QFile::remove(page);
        const bool shown = Show([&](GalleryDialog &dialog) {
            ToStepTwo(dialog, page, QStringLiteral("1"), QStringLiteral("1"));
            // The addresses are typed, not picked, so no sizes are known and the image tag carries
            // none.
            dialog.MinURL->setText(QStringLiteral("maly.gif"));
            dialog.MaxURL->setText(QStringLiteral("duzy.jpg"));
            // Going back and forward must keep the typed addresses, even though the cell was never
            // left.
            if (c.backAndForth) {
                dialog.Command3->click();
                dialog.Command2->click();
                EXPECT_EQ(dialog.MinURL->text(), QStringLiteral("maly.gif"));
                EXPECT_TRUE(ShowsPicture(dialog, 0, 0));
            }
            dialog.Command2->click();
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(shown);
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // No target was typed, so the anchor has no TARGET attribute.
        EXPECT_TRUE(bytes.contains("<TD><A HREF=\"duzy.jpg\">\r\n<IMAGE SRC=\"maly.gif\" BORDER=0 "
                                   "ALT=\"maly.gif\">\r\n</A></TD>\r\n"))
            << bytes.toStdString();
        for (QMdiSubWindow *window : MainWindow().MdiArea()->subWindowList())
            Discard(qobject_cast<TEditor *>(window->widget()));
    }
}

TEST_F(GalleryDialogTest, APageInAMissingFolderKeepsTheWizardOnStepTwo)
{
    const QString page = Site(QStringLiteral("brak/galeria.html"));
    // A single answer, used for the thumbnail at grid (0, 0).
    chooser.answers = {Site(QStringLiteral("img/a.gif"))};
    const bool shown = Show([&](GalleryDialog &dialog) {
        // The page folder "brak" does not exist. After picking, the test moves to (1, 1) and types
        // an address without leaving that cell, then presses Create.
        ToStepTwo(dialog, page, QStringLiteral("2"), QStringLiteral("2"));
        dialog.Toolbar1->actions().constFirst()->trigger();
        Select(dialog, 1, 1);
        dialog.MinURL->setText(QStringLiteral("b.gif"));
        dialog.Command2->click();
        // The failed write keeps the wizard on step 2, with its grid, markers and fields as they
        // were.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{U("Błąd podczas tworzenia pliku !")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.CurrentStep(), 2);
        EXPECT_EQ(dialog.Command2->text(), U("&Utwórz"));
        EXPECT_TRUE(ShowsPicture(dialog, 0, 0));
        EXPECT_TRUE(ShowsPicture(dialog, 1, 1));
        EXPECT_EQ(dialog.MinURL->text(), QStringLiteral("b.gif"));
        // The picture lies outside the page's folder: its full path.
        EXPECT_EQ(GalleryCellTable().At(1, 1).ThumbPath, Site(QStringLiteral("img/a.gif")));
        // Create stored the typed address of the current cell even though the write then failed.
        EXPECT_EQ(GalleryCellTable().At(2, 2).ThumbPath, QStringLiteral("b.gif"));

        // Going back, the path corrected, the page is made.
        dialog.Command3->click();
        dialog.AccessPath->setText(Site(QStringLiteral("galeria.html")));
        dialog.Command2->click();
        EXPECT_EQ(GalleryCellTable().At(1, 1).ThumbPath, Site(QStringLiteral("img/a.gif")));
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(shown);
    // The failed attempt created no folder, and the successful one opened the page in an editor
    // titled with its path.
    EXPECT_FALSE(QFile::exists(Site(QStringLiteral("brak"))));
    EXPECT_TRUE(QFile::exists(Site(QStringLiteral("galeria.html"))));
    ASSERT_NE(CurEditor, nullptr);
    EXPECT_EQ(CurEditor->Caption(), Site(QStringLiteral("galeria.html")));
}

TEST_F(GalleryDialogTest, AnExistingPageIsReplacedOnlyWhenTheUserAgrees)
{
    struct Case
    {
        const char *name;
        const char *typed;      // the page file typed, "" when it is chosen in the save dialog
        const char *chosen;     // the save dialog's answer
        bool asked;
        int answer;
        bool replaced;
    };
    // A typed existing path is asked about: Yes replaces it, and No keeps the file and leaves the
    // wizard open. A bare name is resolved against the current folder. A file already confirmed in
    // the save dialog is not asked about again, but a file chosen as "stara" becomes "stara.html",
    // which was never confirmed.
    const Case cases[] = {
        {"typed, Yes", "stara.html", "", true, MsgBox::Yes, true},
        {"typed, No", "stara.html", "", true, MsgBox::No, false},
        {"typed without its folder", "", "", true, MsgBox::Yes, true},
        {"confirmed in the save dialog", "", "stara.html", false, 0, true},
        {"chosen without the extension it gets", "", "stara", true, MsgBox::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        // The old page is written again for every case, so each case starts with a file to
        // replace.
        ASSERT_TRUE(m_site.Write(QStringLiteral("stara.html"), "stara strona"));
        const QString page = Site(QStringLiteral("stara.html"));
        // The prompts are scripted before the wizard opens: the save dialog's answer first, then
        // the Yes/No answer.
        if (*c.chosen)
            orvtest::Prompts().AnswerFile(Site(QString::fromUtf8(c.chosen)));
        if (c.asked)
            orvtest::Prompts().AnswerMessage(c.answer);
        const bool shown = Show([&](GalleryDialog &dialog) {
            if (*c.chosen) {
                // Toolbar3 opens the save dialog. Its answer fills the path field, with ".html"
                // added to "stara".
                dialog.Toolbar3->actions().constFirst()->trigger();
                EXPECT_EQ(dialog.AccessPath->text(), page);
            } else if (*c.typed) {
                dialog.AccessPath->setText(Site(QString::fromUtf8(c.typed)));
            } else {
                // A name without a folder is taken from the program's current folder.
                dialog.AccessPath->setText(QStringLiteral("stara.html"));
            }
            // Next, then Create, which checks for an existing file before writing.
            dialog.Command2->click();
            dialog.Command2->click();
            // The wizard stays open only when the user was asked and answered No.
            EXPECT_EQ(dialog.isVisible(), c.asked && !c.replaced);
        });
        EXPECT_TRUE(shown);
        QStringList messages;
        if (c.asked)
            messages << QStringLiteral("Plik ") + page + U(" już istnieje. Nadpisać?");
        EXPECT_EQ(orvtest::Prompts().Messages(), messages);
        // When the save dialog was used it is the first prompt, so the replace question is the
        // second.
        EXPECT_EQ(orvtest::Prompts().Calls().value(*c.chosen ? 1 : 0).style, c.asked ? MsgBox::YesNo | MsgBox::Question : 0);
        EXPECT_EQ(m_site.Read(QStringLiteral("stara.html")) == "stara strona", !c.replaced);
        if (c.replaced) {
            ASSERT_NE(CurEditor, nullptr);
            EXPECT_EQ(CurEditor->Caption(), page);
        }
        for (QMdiSubWindow *window : MainWindow().MdiArea()->subWindowList())
            Discard(qobject_cast<TEditor *>(window->widget()));
    }
    // The save dialog itself: a cancelled one leaves the path.
    orvtest::Prompts().Reset();
    orvtest::Prompts().AnswerFile(QString());
    const bool shown = Show([&](GalleryDialog &dialog) {
        dialog.AccessPath->setText(QStringLiteral("bez zmian"));
        dialog.Toolbar3->actions().constFirst()->trigger();
        EXPECT_EQ(dialog.AccessPath->text(), QStringLiteral("bez zmian"));
    });
    EXPECT_TRUE(shown);
    // The save dialog asks for overwrite confirmation itself. Its filter is a list of description
    // and pattern pairs separated by "|". QtFileFilter turns it into Qt's form, with the patterns
    // in parentheses after each description.
    const orvtest::ScriptedPrompts::Call save = orvtest::Prompts().Calls().value(0);
    EXPECT_EQ(save.kind, QStringLiteral("save"));
    EXPECT_EQ(save.file.title, QStringLiteral("Zapisz jako"));
    EXPECT_TRUE(save.file.confirmOverwrite);
    EXPECT_EQ(save.file.filter,
              U("Plik HTML (*.HTML,*.HTM,*.SHTML)|*.htm;*.html;*.shtml|Pliki kanałów inf. (*.CDF)|*.cdf|"
                "Plik tekstowy (*.TXT)|*.txt|Plik Map (*.MAP)|*.map|Plik skryptu CGI (*.CGI)|*.cgi"));
    EXPECT_TRUE(QtFileFilter(save.file.filter).startsWith(U("Plik HTML (*.HTML,*.HTM,*.SHTML) (")));
}

TEST_F(GalleryDialogTest, ThePageOpensInANewEditorWindowWithItsMetaTags)
{
    // Makes ISO-8859-2 the default character set, so the file must declare that set.
    WriteIni("[Orvanta]\r\n[Document]\r\nCharset=ISO-8859-2\r\n");
    MainIni.Init(File(QStringLiteral("Orvanta.ini")));
    // Six 100 x 75 GIFs of 1024 bytes each, so each ALT reads "1 KB".
    for (const char *name : {"img/p1.gif", "img/p2.gif", "img/p3.gif", "img/p4.gif", "img/p5.gif", "img/p6.gif"})
        ASSERT_TRUE(m_site.Write(QString::fromUtf8(name), Gif(100, 75, 1024)));
    const QString page = Site(QStringLiteral("galeria.html"));

    // Six thumbnails in two rows of three, each linked to its full picture; one opens in a
    // new window.
    chooser.answers.clear();
    for (int i = 1; i <= 6; ++i)
        chooser.answers << Site(QStringLiteral("img/p%1.gif").arg(i)) << Site(QStringLiteral("big/a.jpg"));
    const bool shown = Show([&](GalleryDialog &dialog) {
        ToStepTwo(dialog, page, QStringLiteral("2"), QStringLiteral("3"));
        // i / 3 and i % 3 walk the 2 x 3 grid row by row, from (0, 0) to (1, 2).
        for (int i = 0; i < 6; ++i) {
            Select(dialog, i / 3, i % 3);
            dialog.Toolbar1->actions().constFirst()->trigger();
            dialog.Toolbar2->actions().constFirst()->trigger();
        }
        // The target is typed while grid (1, 2), the sixth cell, is current, so only that cell's
        // link gets TARGET.
        dialog.Target->setEditText(QStringLiteral("_blank"));
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(shown);

    QString rows;
    for (int r = 0; r < 2; ++r) {
        rows += QStringLiteral("<TR>\r\n");
        for (int c = 1; c <= 3; ++c) {
            const int n = r * 3 + c;
            // Every cell links to the same full picture. Only cell 6 has a target.
            rows += QStringLiteral("<TD><A HREF=\"big/a.jpg\"") + (n == 6 ? QStringLiteral(" TARGET=\"_blank\"") : QString())
                + QStringLiteral(">\r\n<IMAGE SRC=\"img/p%1.gif\" HEIGHT=75 WIDTH=100 BORDER=0 ALT=\"img/p%1.gif 1 KB\">\r\n"
                                 "</A></TD>\r\n")
                      .arg(n);
        }
        rows += QStringLiteral("</TR>\r\n");
    }
    const QString written = kPageHead + rows + kPageTail;
    // The file declares the set it is written in, the one the window then shows.
    const QString contentType = QStringLiteral(" <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">\r\n");
    // The file is the generated text with the content-type META inserted before "</HEAD>", plus
    // one extra CR LF. Its text is plain ASCII, so converting it to Latin-1 gives the exact bytes.
    EXPECT_EQ(m_site.Read(QStringLiteral("galeria.html")),
              QString(written).insert(written.indexOf(QStringLiteral("</HEAD>")), contentType).toLatin1() + "\r\n");

    // The page opens as a saved document under its full path, in the only editor window.
    ASSERT_NE(CurEditor, nullptr);
    EXPECT_EQ(CurEditor->Caption(), page);
    EXPECT_FALSE(CurEditor->Untitled);
    EXPECT_EQ(MainWindow().MdiArea()->subWindowList().size(), 1);
    // The editor shows two META tags, content-type and generator. Removing both leaves the written
    // page plus its final line break.
    const QString shownText = CurText->Text();
    const QString generator = QStringLiteral(" <META HTTP-EQUIV=\"Generator\" CONTENT=\"") + GeneratorContent() + QStringLiteral("\">\r\n");
    EXPECT_EQ(shownText.count(QStringLiteral("<META")), 2) << shownText.toStdString();
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("<HTML>\r\n<HEAD>\r\n"))) << shownText.toStdString();
    QString withoutMeta = shownText;
    withoutMeta.remove(contentType).remove(generator);
    EXPECT_EQ(withoutMeta, written + QStringLiteral("\r\n")) << shownText.toStdString();
    // Opening the page asks the main window to refresh its list of windows.
    EXPECT_TRUE(mainWindow.calls.contains(QStringLiteral("RefreshWindowsManager")));
}

TEST_F(GalleryDialogTest, ASecondOpeningEmptiesTheThumbnailsAndKeepsTheRest)
{
    // The first showing sets target "pierwsza" on grid (0, 0). It then gives (0, 1) a thumbnail, a
    // full picture and target "ramka", and cancels without leaving that cell.
    chooser.answers = {Site(QStringLiteral("img/a.gif")), Site(QStringLiteral("big/a.jpg"))};
    bool shown = Show([&](GalleryDialog &dialog) {
        ToStepTwo(dialog, Site(QStringLiteral("g.html")));
        Select(dialog, 0, 0);
        dialog.Target->setEditText(QStringLiteral("pierwsza"));
        Select(dialog, 0, 1);
        dialog.Toolbar1->actions().constFirst()->trigger();
        dialog.Toolbar2->actions().constFirst()->trigger();
        dialog.Target->setEditText(QStringLiteral("ramka"));
        dialog.Command1->click();
    });
    EXPECT_TRUE(shown);

    shown = Show([&](GalleryDialog &dialog) {
        EXPECT_EQ(dialog.AccessPath->text(), QString());
        // Typed target names are not added to the list; only the four standard names remain.
        EXPECT_EQ(dialog.Target->count(), 4);
        ToStepTwo(dialog, Site(QStringLiteral("g.html")));
        // A second opening empties every thumbnail, so every grid cell shows the empty marker.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_FALSE(ShowsPicture(dialog, i, j)) << i << "," << j;
        Select(dialog, 0, 1);
        // The thumbnail path is gone, but its stored size, the full picture and the target all
        // remain.
        EXPECT_EQ(dialog.MinURL->text(), QString());
        EXPECT_EQ(dialog.MaxURL->text(), QStringLiteral("big/a.jpg"));
        EXPECT_EQ(dialog.Target->currentText(), QStringLiteral("ramka"));
        EXPECT_EQ(GalleryCellTable().At(1, 2).ThumbInfo.Width, 120);
        // The cell current while the dialog opens keeps its target too.
        EXPECT_EQ(GalleryCellTable().At(1, 1).TargetName, QStringLiteral("pierwsza"));
        Select(dialog, 0, 0);
        EXPECT_EQ(dialog.Target->currentText(), QStringLiteral("pierwsza"));
    });
    EXPECT_TRUE(shown);
}

TEST_F(GalleryDialogTest, TheHelpTopicDescribesTheGallery)
{
    // Loads the help index from the source data folder. The dialog's context must lead to a page
    // that names the wizard's fields and its Create button.
    const HelpIndex index = HelpIndex::Load(QStringLiteral(ORV_SOURCE_DATA_DIR "/help/"));
    EXPECT_EQ(index.PageForContext(GalleryDialog::HelpContext), QStringLiteral("galeria.html"));
    QFile page(index.FileOf(QStringLiteral("galeria.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char *words : {"Galeria miniaturek", "Ilość wierszy z rysunkami", "Ilość rysunków w wierszu",
                              "Adres URL miniaturki", "Adres URL rysunku", "Okno docelowe", "Utwórz"})
        EXPECT_TRUE(text.contains(U(words))) << words;
}

TEST_F(GalleryDialogTest, TheNewDocumentDialogStartsTheGalleryOnceItIsInstalled)
{
    bool questionnaireRan = false;
    // The gallery creator starts empty, so finding it set afterwards shows that
    // InstallGeneratorCommands installed it.
    SetTemplCreators({[&](const QString &) { questionnaireRan = true; }, {}});
    CommandRegistry commands;
    InstallGeneratorCommands(commands);
    // The other creator stays as it was.
    ASSERT_TRUE(bool(InstalledTemplCreators().questionnaire));
    ASSERT_TRUE(bool(InstalledTemplCreators().gallery));

    // A value set beforehand, to check that running the gallery through the dialog leaves
    // DialogValue untouched.
    DialogValue = QStringLiteral("przed");
    bool wizardShown = false;
    const bool templShown = orvtest::DriveModal<TemplDialog>([] { ShowTempl(); }, [&](TemplDialog &templ) {
        // Tab 4 holds the gallery templates. The entry is found by its key, not by its position in
        // the list.
        QListWidget *gallery = templ.List(4);
        templ.Tabs()->setCurrentIndex(4);
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < gallery->count(); ++i)
            if (gallery->item(i)->data(TemplDialog::KeyRole).toString() == QStringLiteral("gallery-small"))
                item = gallery->item(i);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->flags() & Qt::ItemIsEnabled);
        // Chosen with the mouse, as the user picks it.
        gallery->scrollToItem(item);
        const QPoint pos = gallery->visualItemRect(item).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(pos), QPointF(gallery->viewport()->mapToGlobal(pos)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(gallery->viewport(), &event);
        }
        // The click must have made the gallery list the current one, so that OK starts the gallery
        // and not another template.
        ASSERT_EQ(templ.CurrentList(), gallery);
        // OK opens the wizard modally, and the wizard is cancelled at once. The template dialog
        // must then be hidden.
        wizardShown = orvtest::DriveModal<GalleryDialog>([&] { templ.OkButton()->click(); },
                                                         [](GalleryDialog &dialog) { dialog.Command1->click(); });
        EXPECT_FALSE(templ.isVisible());
    });
    EXPECT_TRUE(templShown);
    EXPECT_TRUE(wizardShown);
    // Cancelling the wizard leaves DialogResult at 0 and DialogValue unchanged, and the
    // questionnaire creator never runs.
    EXPECT_EQ(DialogResult, 0);
    EXPECT_EQ(DialogValue, QStringLiteral("przed"));
    EXPECT_FALSE(questionnaireRan);
    // Clears the installed creators so later tests start without them.
    SetTemplCreators({});
}

} // namespace
