#include "core/RtfImport.h"

#include "core/SharedState.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QRegularExpression>

#include <vector>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString kHead = QStringLiteral("<HTML>\r\n <HEAD>\r\n  <TITLE>%1</TITLE>\r\n  <META NAME=\"Generator\" CONTENT=\"Orvanta ")
                      + VersionText() + QStringLiteral("\">\r\n </HEAD>\r\n <BODY>");
const QString kTail = QStringLiteral("\r\n</BODY>\r\n</HTML>");

// What the page holds between its BODY tags.
QString RtfBody(const QByteArray &rtf)
{
    const QString page = RtfToHtml(rtf, QStringLiteral("t.rtf"));
    const QString head = kHead.arg(QStringLiteral("t.rtf"));
    EXPECT_TRUE(page.startsWith(head)) << page.toStdString();
    EXPECT_TRUE(page.endsWith(kTail)) << page.toStdString();
    return page.mid(head.size(), page.size() - head.size() - kTail.size());
}

// The text a reader sees: tags left out, references read, white space as single blanks.
QString VisibleText(const QString &page)
{
    QString text = page;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

// RTF documents and the page each gives between its BODY tags.
struct BodyCase
{
    const char *rtf;
    QString body;
};

void ExpectBodies(const std::vector<BodyCase> &cases)
{
    for (const BodyCase &c : cases)
        EXPECT_EQ(RtfBody(c.rtf), c.body) << c.rtf;
}

} // namespace

TEST(RtfImport, NumbersInBase)
{
    EXPECT_EQ(NumToBase2(255, 16, 2), "FF");
    EXPECT_EQ(NumToBase2(10, 16, 2), "0A");
    EXPECT_EQ(NumToBase2(-5, 2, 4), "0101");
    EXPECT_EQ(NumToBase2(0x1234, 16, 2), "34");   // higher digits dropped
    EXPECT_EQ(NumToBase2(35, 36, 3), "00Z");
    EXPECT_EQ(ByteToHex(192), "C0");
    EXPECT_EQ(ByteToHex(0), "00");
}

// The head of the page names the file and the program; the path's markup characters are
// written as references.
TEST(RtfImport, PageHead)
{
    EXPECT_EQ(RtfToHtml("{\\rtf1 x}", "/d/a.rtf"), kHead.arg("/d/a.rtf") + "x" + kTail);
    EXPECT_EQ(RtfToHtml("", "/d/a&b.rtf"), kHead.arg("/d/a&amp;b.rtf") + kTail);
}

// The formatting the program turns into tags, and how the text around it comes out.
TEST(RtfImport, ConstructsAndTheirTags)
{
    const struct
    {
        const char *rtf;
        QString body;
    } cases[] = {
        // Before the content starts, fonts and sizes give default-setting tags.
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Hello}",
         "<basfont_ FACE=\"Arial\"><basfont_ SIZE=\"1\">Hello"},
        // The blank that ends a control word belongs to it, so words are never split.
        {"{\\rtf1\\pard {\\b bold}}", "<B>bold</B>"},
        {"{\\rtf1\\pard Za{\\b \\'bf}\\'f3\\'b3\\'e6}", "Za<B>ż</B>ółć"},
        // Tags close in the reverse order of their opening.
        {"{\\rtf1\\pard {\\b\\i x}}", "<B><I>x</I></B>"},
        // Switched off, a style ends where it is switched off.
        {"{\\rtf1\\pard {\\b one\\b0  two}}", "<B>one</B> two"},
        {"{\\rtf1\\pard {\\i\\ul a\\ulnone b\\i0 c}}", "<I><U>a</U>b</I>c"},
        {"{\\rtf1\\pard {\\strike s\\strike0 t}}", "<STRIKE>s</STRIKE>t"},
        // Plain text ends the character formatting of its group.
        {"{\\rtf1\\pard x\\b\\fs24 a\\plain b}", "x<B><FONT SIZE=\"2\">a</FONT></B>b"},
        {"{\\rtf1\\pard \\qc Title\\par}", "<CENTER>Title<BR>\r\n</CENTER>"},
        {"{\\rtf1\\pard \\qr R\\par\\qj J\\par}", "<P ALIGN=RIGHT>R<BR>\r\n</P><P ALIGN=LEFT>J<BR>\r\n</P>"},
        {"{\\rtf1\\pard \\qc A\\qr B\\par}", "<CENTER>A</CENTER><P ALIGN=RIGHT>B<BR>\r\n</P>"},
        {"{\\rtf1\\pard \\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row\\par}",
         "<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\nA</TD> <TD>\r\nB</TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1\\pard \\trowd\\cellx1 A\\cell\\row\\trowd\\cellx1 B\\cell\\row\\par}",
         "<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\nA</TD>\r\n</TR>\r\n<TR> <TD>\r\nB</TD>\r\n</TR>\r\n</TABLE>"},
        // A row's definition repeated before its end opens no new row; text after the last row
        // ends the table.
        {"{\\rtf1\\pard \\trowd\\cellx1 A\\cell{\\trowd\\cellx1\\row}Next\\par}",
         "<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\nA</TD>\r\n</TR>\r\n</TABLE>Next<BR>\r\n"},
        {"{\\rtf1\\pard \\trowd\\cellx1\\qc A\\cell\\row\\par}",
         "<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\n<CENTER>A</CENTER></TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\pard x\\cf1 y\\cf5 z}",
         "x<FONT COLOR=\"#FF0000\">y<FONT COLOR=\"#\">z</FONT></FONT>"},
        {"{\\rtf1\\pard x\\fs24 a\\fs66 b\\fs1 c}",
         "x<FONT SIZE=\"2\">a<FONT SIZE=\"7\">b<FONT SIZE=\"7\">c</FONT></FONT></FONT>"},
        {"{\\rtf1\\pard \\s255 Title\\par Body}", "<H1>Title<BR>\r\n</H1>Body"},
        {"{\\rtf1\\pard {\\s250 T}U}", "<H6>T</H6>U"},
        // Today's writers mark headings by their outline level; one heading per paragraph.
        {"{\\rtf1\\pard \\s1\\outlinelevel1\\s254 Sub\\par}", "<H2>Sub<BR>\r\n</H2>"},
        // Words that only begin like a named one select nothing.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard x\\fi-360\\field\\fcs0\\cfpat1\\fsmilli1 y}", "xy"},
        {"{\\rtf1\\pard a\\line b\\tab c\\~d\\_e\\-f}", "a<BR>\r\nb c&nbsp;d-ef"},
        {"{\\rtf1\\pard a\\par\r\nb\\\r\nc}", "a<BR>\r\nb<BR>\r\nc"},
        // Line ends of the file are no text.
        {"{\\rtf1\\pard ab\r\ncd\ne}", "abcde"},
        {"{\\rtf1\\pard \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}", "—–•‘’“”"},
        // Lists get no list tags: the bullet is text.
        {"{\\rtf1\\pard {\\pntext \\'b7\\tab}Item}", "· Item"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfBody(c.rtf), c.body) << c.rtf;
}

// The characters of the text: Windows-1250 bytes, \u escapes and their fallback, the escaped
// RTF characters, and markup characters written as references.
TEST(RtfImport, Characters)
{
    const struct
    {
        const char *rtf;
        QString body;
    } cases[] = {
        {"{\\rtf1\\pard \\'b9\\'B9\\'a3\\'9c}", "ąąŁś"},
        {"{\\rtf1\\pard \xbf\xf3\xb3\xe6}", "żółć"},
        {"{\\rtf1\\pard \\u322\\'b3a}", "ła"},
        {"{\\rtf1\\pard \\u322 la}", "ła"},
        {"{\\rtf1\\pard \\uc2\\u322 xyz}", "łz"},
        {"{\\rtf1\\pard \\uc2\\u322\\'b3\\'b3z}", "łz"},
        {"{\\rtf1\\pard \\uc0\\u380 x}", "żx"},
        {"{\\rtf1\\pard {\\uc3\\u380}xy}", "żxy"},
        {"{\\rtf1\\pard \\u-1280?x}", QString(QChar(0xFB00)) + "x"},
        {"{\\rtf1\\pard \\u-10179?\\u-8647?}", QString::fromUtf8("\xF0\x9F\x98\xB9")},
        {"{\\rtf1\\pard a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1\\pard \\\\par}", "\\par"},
        {"{\\rtf1\\pard a < b & c > d \"q\" \\'3c}", "a &lt; b &amp; c &gt; d &quot;q&quot; &lt;"},
        {"{\\rtf1\\pard \\u60\\'3cx}", "&lt;x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfBody(c.rtf), c.body) << c.rtf;
}

// What is no text of the document gives nothing: header tables, the style sheet, the document
// information, ignorable destinations, pictures, field instructions, running heads and binary
// data. A field's result is text.
TEST(RtfImport, DestinationsWithoutText)
{
    const struct
    {
        const char *rtf;
        QString body;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 0202}Times New Roman{\\*\\falt Times CE};}}"
         "{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s1\\b heading 1;}}"
         "{\\info{\\title Tytu\\'b3}{\\author Jan}}{\\*\\generator Pisarz 1.0;}\\pard x}",
         "x"},
        {"{\\rtf1\\pard a{\\*\\bkmkstart _Toc1}b{\\*\\unknown {\\nested words}}c}", "abc"},
        {"{\\rtf1\\pard {\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt Link}}}", "Link"},
        {"{\\rtf1\\pard {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", "3"},
        {"{\\rtf1\\pard {\\pict\\pngblip 89504e47}x{\\*\\shppict{\\pict 00ff}}{\\nonshppict{\\pict 01}}}", "x"},
        {"{\\rtf1{\\header H\\par}{\\footerr F\\par}\\pard x}", "x"},
        {"{\\rtf1\\pard a\\bin3 \\b}b}", "ab"},
        {"{\\rtf1\\pard a{\\*\\x \\} y}b}", "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfBody(c.rtf), c.body) << c.rtf;
}

// Damaged and extreme files still give a page: missing tables, files cut anywhere, more open
// tags than the closing stack holds, font and colour numbers beyond any table.
TEST(RtfImport, DamagedFilesEnd)
{
    const QByteArray damaged[] = {
        "",
        "{",
        "}}}}",
        "\\",
        "{\\rtf1{\\fonttbl{\\f0 Arial",
        "{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Times",
        "{\\rtf1{\\colortbl;\\red255",
        "{\\rtf1\\'",
        "{\\rtf1\\'4",
        "{\\rtf1\\u",
        "{\\rtf1\\bin99999 x",
        "{\\rtf1\\u-99999999999999999999 x",
        "{\\rtf1\\fs-99999999999 x\\f99999999999 y\\cf-5 z",
        QByteArray(5000, '{') + "\\b x" + QByteArray(5000, '}'),
    };
    for (const QByteArray &rtf : damaged) {
        const QString page = RtfToHtml(rtf, "t.rtf");
        EXPECT_TRUE(page.startsWith(kHead.arg("t.rtf"))) << rtf.left(60).constData();
        EXPECT_TRUE(page.endsWith(kTail)) << rtf.left(60).constData();
    }

    QByteArray nested = "{\\rtf1\\pard ";
    for (int i = 0; i < 60; ++i)
        nested += "{\\b x";
    nested += QByteArray(61, '}');
    QByteArray flat = "{\\rtf1\\pard x";
    for (int i = 0; i < 60; ++i)
        flat += "\\i\\f200\\cf300";
    flat += " y}";
    const struct
    {
        QByteArray rtf;
        QList<const char *> tags;
    } full[] = {{nested, {"B>"}}, {flat, {"I>", "FONT"}}};
    for (const auto &c : full) {
        const QString body = RtfBody(c.rtf);
        qsizetype opened = 0;
        for (const char *tag : c.tags) {
            EXPECT_EQ(body.count(QStringLiteral("<") + tag), body.count(QStringLiteral("</") + tag)) << tag;
            opened += body.count(QStringLiteral("<") + tag);
        }
        EXPECT_EQ(opened, 40);
    }

    QByteArray colours = "{\\rtf1{\\colortbl;";
    for (int i = 1; i <= 150; ++i)
        colours += "\\red" + QByteArray::number(i) + "\\green0\\blue0;";
    colours += "}\\pard x\\cf150 y\\f120 z}";
    EXPECT_EQ(RtfBody(colours), "x<FONT COLOR=\"#960000\">y<FONT FACE=\"\">z</FONT></FONT>");
}

// A report as a word processor writes it: font and colour tables, a style sheet, document
// information, a running head, headings with bookmarks, a table of contents made of fields,
// Polish letters as \u escapes and as hexadecimal escapes, words split by revision marks, bold
// coloured text, a picture and a table whose rows repeat their definition.
TEST(RtfImport, WordProcessorDocument)
{
    const QString path = QStringLiteral(ORV_TEST_SOURCE_DIR "/core/fixtures/Sprawozdanie.rtf");
    const QString page = ImportRtfFile(path);
    ASSERT_TRUE(page.startsWith(kHead.arg(path)));
    ASSERT_TRUE(page.endsWith(kTail));

    // Every word of the text, in order, and nothing else.
    EXPECT_EQ(VisibleText(page.mid(kHead.arg(path).size())),
              QStringLiteral("Sprawozdanie roczne Sprawozdanie roczne 1 Wyniki sprzedaży 2 Wyniki sprzedaży "
                             "Zażółć gęślą jaźń. Miasto Łódź ma wynik lepszy, bo a < b & c > d oraz “cytat”. "
                             "Miasto Wynik Kraków 120 Koniec raportu."));
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("\\\\[A-Za-z]"))));
    for (const char *leak : {"Times New Roman", "Symbol", "Calibri CE", "Cambria", "Normal", "heading", "Default",
                             "Hyperlink", "Dokument", "Kowalski", "Firma", "TOC", "PAGEREF", "_Toc", "89504e47",
                             "Stopka", "schemas", "504b03", "0100090000"})
        EXPECT_FALSE(page.contains(QLatin1String(leak))) << leak;

    EXPECT_TRUE(page.contains("<H1>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<H2>"));
    EXPECT_TRUE(page.contains("<B>"));
    EXPECT_TRUE(page.contains("<B><FONT COLOR=\"#C00000\">Łódź</FONT></B>"));
    EXPECT_TRUE(page.contains("<FONT FACE=\"Arial\">"));
    EXPECT_TRUE(page.contains("a &lt; b &amp; c &gt; d"));
    EXPECT_EQ(page.count("<TABLE WIDTH=100% BORDER=1> <TR> <TD>"), 1);
    EXPECT_EQ(page.count("<TR>"), 2);
    EXPECT_EQ(page.count("</TR>"), 2);
    EXPECT_EQ(page.count("</TABLE>"), 1);
    EXPECT_LT(page.indexOf("</TABLE>"), page.indexOf("Koniec"));
    EXPECT_GT(page.indexOf("</TABLE>"), page.indexOf("120"));
    // Every tag written is closed.
    for (const char *tag : {"B", "H1", "H2", "U", "CENTER", "P", "TD", "TR"})
        EXPECT_EQ(page.count(QStringLiteral("<%1>").arg(tag)) + page.count(QStringLiteral("<%1 ").arg(tag)),
                  page.count(QStringLiteral("</%1>").arg(tag)))
            << tag;
    EXPECT_EQ(page.count("<FONT "), page.count("</FONT>"));
}

// A file that cannot be read: the error names it and nothing is imported.
TEST(RtfImport, UnreadableFile)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("a.rtf", "{\\rtf1 x}"));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(folder.File("a.rtf"));
    EXPECT_EQ(ImportRtfFile(folder.File("a.rtf")), QString());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{"Nie można odczytać pliku " + folder.File("a.rtf") + " !"});
    EXPECT_EQ(ImportRtfFile(folder.File("brak.rtf")), QString());
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 2);
}

// A font name is the document's text like any other: a quote in it cannot end the FACE value
// and add an attribute of its own.
TEST(RtfImport, AFontNameStaysInsideItsFaceValue)
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial\" onmouseover=\"alert(1);}{\\f1 A&B <x>;}}"
                           "\\pard\\f0 x\\f1 y}";
    EXPECT_EQ(RtfBody(rtf),
              "<basfont_ FACE=\"Arial&quot; onmouseover=&quot;alert(1)\">x<FONT FACE=\"A&amp;B &lt;x&gt;\">y</FONT>");
}

// Tags never cross: a heading that ends with its paragraph closes the formatting opened inside
// it first, and that formatting goes on after the heading only where text follows.
TEST(RtfImport, TagsCloseInTheReverseOrderOfTheirOpening)
{
    ExpectBodies({
        // Opened outside in: heading, bold, font; closed inside out at the paragraph's end.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard {\\s255\\b\\f0 Title\\par}Body}",
         "<H1><B><FONT FACE=\"Arial\">Title<BR>\r\n</FONT></B></H1>Body"},
        // The bold outlives the heading: it opens again for the next text.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard x{\\f0\\s255\\b Title\\par Body}}",
         "x<FONT FACE=\"Arial\"><H1><B>Title<BR>\r\n</B></H1><B>Body</B></FONT>"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard x{\\b\\f0\\s254 T\\par}}",
         "x<B><FONT FACE=\"Arial\"><H2>T<BR>\r\n</H2></FONT></B>"},
        // Switched off below another style, a style closes what was opened after it too.
        {"{\\rtf1\\pard {\\b\\i a\\b0 b}}", "<B><I>a</I></B><I>b</I>"},
        {"{\\rtf1\\pard x{\\b\\cf0\\ul a\\plain b}}", "x<B><FONT COLOR=\"#\"><U>a</U></FONT></B>b"},
        // An alignment set inside a group lasts to the end of its paragraph.
        {"{\\rtf1\\pard {\\b {\\qc a} b}\\par}", "<B><CENTER>a b</CENTER></B><BR>\r\n"},
        {"{\\rtf1\\pard \\qc\\s255 T\\par}", "<CENTER><H1>T<BR>\r\n</H1></CENTER>"},
    });
}

// A table cell holds whole tags: formatting that runs on across cells is closed at the end of
// each cell and opened again in the next one that has text; formatting from before the table is
// closed before it and opened again inside it.
TEST(RtfImport, FormattingAcrossCellsStaysInsideEachCell)
{
    const QString table = QStringLiteral("<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\n");
    ExpectBodies({
        {"{\\rtf1\\pard \\trowd\\cellx1\\cellx2 {\\b A\\cell B}\\cell\\row\\par}",
         table + "<B>A</B></TD> <TD>\r\n<B>B</B></TD>\r\n</TR>\r\n</TABLE>"},
        // Bold that ends in an empty cell leaves that cell empty.
        {"{\\rtf1\\pard \\trowd\\cellx1\\cellx2\\cellx3 {\\b A\\cell}\\cell C\\cell\\row\\par}",
         table + "<B>A</B></TD> <TD>\r\n</TD> <TD>\r\nC</TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1\\pard {\\b x\\trowd\\cellx1 y\\cell\\row\\trowd\\cellx1 z\\cell\\row}\\par w}",
         "<B>x</B>" + table + "<B>y</B></TD>\r\n</TR>\r\n<TR> <TD>\r\n<B>z</B></TD>\r\n</TR>\r\n</TABLE>w"},
        // A heading and an alignment end with their cell.
        {"{\\rtf1\\pard \\trowd\\cellx1\\cellx2 \\s255\\qc A\\cell B\\cell\\row\\par}",
         table + "<H1><CENTER>A</CENTER></H1></TD> <TD>\r\nB</TD>\r\n</TR>\r\n</TABLE>"},
        // Bold switched on between the last cell and the row's end opens in the text after the
        // table, not between the rows.
        {"{\\rtf1\\pard \\trowd\\cellx1 A\\cell\\b\\row\\par x}",
         table + "A</TD>\r\n</TR>\r\n</TABLE><B>x</B>"},
    });
}

// A row that ends more cells than it defines (more \cell than \cellx) gives each extra one a
// cell of its own: no "</TD>" without its "<TD>"; a row that ends fewer closes its last cell.
TEST(RtfImport, EveryCellOfARowIsOpenedAndClosed)
{
    const QString table = QStringLiteral("<TABLE WIDTH=100% BORDER=1> <TR> <TD>\r\n");
    ExpectBodies({
        {"{\\rtf1\\pard \\trowd\\cellx1 A\\cell B\\cell\\row\\par}",
         table + "A</TD>\r\n <TD>\r\nB</TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1\\pard \\trowd A\\cell\\cell\\row\\par}",
         table + "A</TD>\r\n <TD>\r\n</TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1\\pard \\trowd\\cellx1 {\\b A\\cell B}\\cell\\row\\par}",
         table + "<B>A</B></TD>\r\n <TD>\r\n<B>B</B></TD>\r\n</TR>\r\n</TABLE>"},
        {"{\\rtf1\\pard \\trowd\\cellx1\\cellx2 A\\cell\\row\\par}",
         table + "A</TD> <TD>\r\n</TD>\r\n</TR>\r\n</TABLE>"},
    });
}
