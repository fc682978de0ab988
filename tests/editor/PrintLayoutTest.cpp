/*
 * Tests PrintedLines, which turns a four-slot header and a document's text into the list of lines
 * to print, and PaintPrintedLines, which paints such a list on a painter tied to a paged device
 * and reports the pages it used and whether it finished. The painting tests write an A4 PDF with
 * QPdfWriter and read its text back, so every check is on what a reader of the file sees. One
 * helper reads line positions from pdftotext's word boxes to measure empty lines. A writer that
 * refuses new pages covers the path where a job stops part way.
 */
#include "editor/PrintLayout.h"

#include "PdfText.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Slot 0 is left empty, so every case that uses this header also shows an empty slot being
// dropped.
const std::array<QString, 4> Header = {QString(), QStringLiteral("[Nagłówek pierwszy]"),
                                       QStringLiteral("Data wydruku :26.12.13"),
                                       QStringLiteral("FileName:/dom/strona.html")};

// One table row: a label printed on failure, the header slots, the text, and the lines
// PrintedLines must return.
struct LinesCase
{
    const char *what;
    std::array<QString, 4> header;
    QString text;
    QStringList expected;
};

TEST(PrintedLines, HeaderLinesThatAreNotEmptyThenTheTextLineByLine)
{
    const std::array<QString, 4> noFileName = {QString(), QStringLiteral("a"), QStringLiteral("b"), QString()};
    const std::array<QString, 4> none = {};
    // Traced example: the empty document gives its three non-empty header lines, then one empty
    // line, because an empty text still counts as one line; "x\r\n" gives "x" and "", because the
    // break ends one line and starts another.
    const LinesCase cases[] = {
        {"empty document", Header, QString(),
         {Header[1], Header[2], Header[3], QString()}},
        {"CR LF, LF and a lone CR each end a line", Header, QStringLiteral("<P>\r\nżółć\nłąka\rkoniec"),
         {Header[1], Header[2], Header[3], "<P>", "żółć", "łąka", "koniec"}},
        {"a text ending in a line break ends in an empty line", none, QStringLiteral("x\r\n"), {"x", ""}},
        {"an empty header line is left out", noFileName, QStringLiteral("\r\n\r\n"), {"a", "b", "", "", ""}},
        {"blank lines and tabs are kept", none, QStringLiteral("\t<B>  </B>"), {"\t<B>  </B>"}},
    };
    for (const LinesCase &c : cases)
        EXPECT_EQ(PrintedLines(c.header, c.text), c.expected) << c.what;
}

// Each test gets its own temporary folder; Paint writes wydruk.pdf there and keeps the extracted
// text in m_text for the checks that follow.
class PaintPrintedLinesTest : public ::testing::Test
{
protected:
    // Paints the lines on an A4 PDF at printer resolution and reads its text back.
    PaintedPages Paint(const QStringList &lines)
    {
        QPdfWriter writer(m_folder.File(QStringLiteral("wydruk.pdf")));
        // A printer-like 600 dpi with 15 mm margins on A4 fixes the page that PaintPrintedLines
        // has to fill, wrap and break.
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QPainter painter;
        EXPECT_TRUE(painter.begin(&writer));
        const PaintedPages painted = PaintPrintedLines(painter, writer, lines);
        EXPECT_TRUE(painter.end());
        // The PDF is read only after painter.end(), once the writer has finished the file.
        m_text = orvtest::PdfText(m_folder.File(QStringLiteral("wydruk.pdf")));
        return painted;
    }

    orvtest::TempFolder m_folder;
    QString m_text;
};

TEST_F(PaintPrintedLinesTest, HeaderAndPolishTextComeOutLineByLineOnOnePage)
{
    const QStringList lines = PrintedLines(Header, QStringLiteral("<HTML>\r\n<P>Zażółć gęślą jaźń</P>\r\n</HTML>"));
    const PaintedPages painted = Paint(lines);
    EXPECT_TRUE(painted.complete);
    EXPECT_EQ(painted.pages, 1);
    EXPECT_EQ(orvtest::PdfPages(m_text), 1) << m_text.toStdString();
    EXPECT_EQ(orvtest::PdfLines(m_text),
              QStringList({"[Nagłówek pierwszy]", "Data wydruku :26.12.13", "FileName:/dom/strona.html", "<HTML>",
                           "<P>Zażółć gęślą jaźń</P>", "</HTML>"}))
        << m_text.toStdString();
}

TEST_F(PaintPrintedLinesTest, ALongDocumentGoesOnOnTheNextPagesInOrder)
{
    QStringList lines;
    // Three hundred lines are more than one A4 page holds at this size, and the test asks for at
    // least three pages.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("wiersz %1 źdźbło").arg(i);
    const PaintedPages painted = Paint(lines);
    EXPECT_TRUE(painted.complete);
    EXPECT_GE(painted.pages, 3);
    EXPECT_EQ(orvtest::PdfPages(m_text), painted.pages);
    EXPECT_EQ(orvtest::PdfLines(m_text), lines);
    // Each page starts where the one before it ended.
    const QStringList pages = m_text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("wiersz 1 ")));
    EXPECT_TRUE(pages[1].trimmed().startsWith(QStringLiteral("wiersz ")));
    EXPECT_FALSE(pages[1].trimmed().startsWith(QStringLiteral("wiersz 1 ")));
}

TEST_F(PaintPrintedLinesTest, ALineWiderThanThePageGoesOnInTheNextLinesWithNothingLost)
{
    QStringList words;
    for (int i = 1; i <= 120; ++i)
        words << QStringLiteral("słowo%1").arg(i);
    // A word longer than the page is broken anywhere.
    const QString longWord = QString(400, QLatin1Char('x')) + QStringLiteral("KONIEC");
    // The 120 words on one line force wraps at spaces, the 406-character word forces breaks inside
    // a word, and the short last line shows that nothing after them was dropped.
    const PaintedPages painted = Paint({words.join(u' '), longWord, QStringLiteral("ostatni")});
    EXPECT_TRUE(painted.complete);
    const QStringList printed = orvtest::PdfLines(m_text);
    ASSERT_GE(printed.size(), 5) << m_text.toStdString();
    EXPECT_EQ(printed.last(), QStringLiteral("ostatni"));
    // The printed lines hold every word, in order, each whole.
    QString joined = printed.join(u' ');
    // Joined by single spaces, the wrapped lines must give back the first line exactly, so no word
    // was split or lost at a wrap.
    EXPECT_TRUE(joined.startsWith(words.join(u' '))) << joined.toStdString();
    // With all spaces removed, the pieces of the broken long word must join again into the whole
    // word, "KONIEC" included.
    joined.remove(u' ');
    EXPECT_TRUE(joined.contains(longWord)) << joined.toStdString();
}

// The vertical place of every printed line of a PDF, top first, as pdftotext's boxes give it.
QList<double> LineTops(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\""));
    QList<double> tops;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const double top = it.next().captured(1).toDouble();
        // Words whose tops lie within half a point of the last kept top count as the same line, so
        // each printed line gives one entry; an empty line has no words and leaves only a gap.
        if (tops.isEmpty() || top > tops.last() + 0.5)
            tops << top;
    }
    return tops;
}

// An empty line of the printout (the one after the header of an empty document, a blank line of
// the text) takes the room of a line, as on paper.
TEST_F(PaintPrintedLinesTest, AnEmptyLineLeavesTheRoomOfALine)
{
    EXPECT_TRUE(Paint({QStringLiteral("pierwszy"), QString(), QStringLiteral("trzeci"), QStringLiteral("czwarty")}).complete);
    const QList<double> tops = LineTops(m_folder.File(QStringLiteral("wydruk.pdf")));
    // Four lines with the second empty give three tops. If a line is 12 points high, the first gap
    // must be 24 points, give or take 1.2.
    ASSERT_EQ(tops.size(), 3);
    const double line = tops[2] - tops[1];
    EXPECT_GT(line, 0);
    EXPECT_NEAR(tops[1] - tops[0], 2 * line, line * 0.1);
}

// A printer that refuses a new page in the middle of the job.
class PageRefusingWriter final : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // Each request for another page fails, so painting can fill only the first page.
    bool newPage() override { return false; }
};

// A job that fails after it has started is not taken for printed, and stops where it failed.
TEST(PaintPrintedLines, APageThePrinterRefusesEndsThePaintingIncomplete)
{
    orvtest::TempFolder folder;
    PageRefusingWriter writer(folder.File(QStringLiteral("wydruk.pdf")));
    // An A6 page holds far fewer than 200 lines, so a second page is needed and then refused.
    writer.setPageSize(QPageSize(QPageSize::A6));
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("wiersz %1").arg(i);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&writer));
    const PaintedPages painted = PaintPrintedLines(painter, writer, lines);
    painter.end();
    EXPECT_FALSE(painted.complete);
    EXPECT_EQ(painted.pages, 1);
    const QStringList printed = orvtest::PdfLines(orvtest::PdfText(folder.File(QStringLiteral("wydruk.pdf"))));
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed.first(), QStringLiteral("wiersz 1"));
    EXPECT_LT(printed.size(), lines.size());
}

} // namespace
