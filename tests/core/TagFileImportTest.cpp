#include "core/TagFileImport.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QByteArray kMark("\x01!", 2);
const QByteArray kEnd("\x00}", 2);

// The page's head as the two META settings make it: the first creates the HEAD after the HTML
// line, the second goes in first behind "<HEAD>".
QString Head()
{
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">\r\n"
                          " <META Name=\"Generator\" CONTENT=\"Orvanta ")
           + VersionText() + QStringLiteral("\">\r\n</HEAD>");
}

// What the page holds between its BODY lines.
QString TagFileBody(const QByteArray &data)
{
    const QString page = TagFileToHtml(data);
    const QString head = Head() + QStringLiteral("<BODY>\r\n");
    const QString tail = QStringLiteral("\r\n</BODY>\r\n</HTML>");
    EXPECT_TRUE(page.startsWith(head)) << page.toStdString();
    EXPECT_TRUE(page.endsWith(tail)) << page.toStdString();
    return page.mid(head.size(), page.size() - head.size() - tail.size());
}

} // namespace

TEST(TagFileImport, AttributeTags)
{
    const struct
    {
        int attributes;
        int script;
        QString open;
        QString close;
    } cases[] = {
        {32, 0, "", ""},
        {31, 18, "<H1><H2><U><B><I>", "</I></B></U></H2></H1></SUP>"},
        {8, 17, "<B>", "</B></SUB>"},
        {72, 0, "<B>", "</B>"},   // font bits with a style are no font
        {64, 0, "<FONT FACE=\"Arial\">", "</FONT>"},
        {160, 0, "<FONT FACE=\"Arial\">", "</FONT>"},
        {96, 0, "<FONT FACE=\"Courier CE\">", "</FONT>"},
        {224, 18, "<FONT FACE=\"Courier CE\">", "</FONT></SUP>"},
        {128, 0, "<FONT FACE=\"Times New Roman\">", "</FONT>"},
        {192, 0, "<FONT FACE=\"Sans Serif\">", "</FONT>"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TagAttrOpenTags(c.attributes), c.open) << c.attributes;
        EXPECT_EQ(TagAttrCloseTags(c.attributes, c.script), c.close) << c.attributes;
    }
}

// Lines, alignment, attributes and the characters of the text.
TEST(TagFileImport, Lines)
{
    const struct
    {
        QByteArray data;
        QString body;
    } cases[] = {
        // The first line mark starts the reading, with an empty first line; the last line is
        // kept also without the end mark.
        {"head" + kMark + "text", "<BR>\r\ntext<BR>\r\n"},
        {kMark, "<BR>\r\n"},
        {kMark + "a" + kMark + "b" + kEnd + "c" + kMark, "<BR>\r\na<BR>\r\nb<BR>\r\n"},
        {kMark + kEnd, "<BR>\r\n"},
        {kMark + "\x89\x10\x08Tytul" + kMark, "<BR>\r\n<CENTER><B>Tytul</CENTER></B><BR>\r\n"},
        {kMark + "\x81x\x89y" + kMark + "z" + kEnd, "<BR>\r\n<CENTER>xy</CENTER><BR>\r\nz<BR>\r\n"},
        {kMark + "\x89x\x81" + kMark, "<BR>\r\n<P ALIGN=LEFT>x</P><BR>\r\n"},
        {kMark + "\x10\x48x" + kMark, "<BR>\r\n<B>x</B><BR>\r\n"},
        {kMark + "\x10\x40x" + kMark, "<BR>\r\n<FONT FACE=\"Arial\">x</FONT><BR>\r\n"},
        {kMark + "\x11 x" + kMark, "<BR>\r\n<SUB>x</SUB><BR>\r\n"},
        {kMark + "\x12\x08x\x10 y" + kEnd, "<BR>\r\n<SUP><B>x</B></SUP>y<BR>\r\n"},
        {kMark + "\x10\x08" "a\x10\x10" "b" + kMark + "c" + kEnd, "<BR>\r\n<B>a</B><I>b</I><BR>\r\nc<BR>\r\n"},
        // An exclamation mark of the text is text; only one after byte 1 ends a line.
        {kMark + "Uwaga!" + kEnd, "<BR>\r\nUwaga!<BR>\r\n"},
        // Every printable character is kept; the markup characters as references.
        {kMark + "a,b;c'd[e]f\\g|h~i`j{k}l" + kEnd, "<BR>\r\na,b;c'd[e]f\\g|h~i`j{k}l<BR>\r\n"},
        {kMark + "<b>&\"" + kEnd, "<BR>\r\n&lt;b&gt;&amp;&quot;<BR>\r\n"},
        {kMark + "\xa5\xa4\x86\x8f\xa9\xa8\x88\x9d\xe4\xe3\xa2\xe0\x98\x97\xab\x8d\xbe\xbd" + kEnd,
         "<BR>\r\nąĄćĆęĘłŁńŃóÓśŚźŹżŻ<BR>\r\n"},
        // Other control bytes and unknown bytes are dropped.
        {kMark + QByteArray("a\x00\x05\x7f\xff\x01" "b", 7) + kEnd, "<BR>\r\nab<BR>\r\n"},
        // An attribute byte cut off by the end of the data.
        {kMark + "a\x10", "<BR>\r\na<BR>\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TagFileBody(c.data), c.body) << c.data.toHex().constData();
}

// A document as the format's writer makes it: a centred heading, a bold line, Polish letters and
// punctuation; the status bar shows the work and "Gotowy" after it.
TEST(TagFileImport, Document)
{
    QMainWindow window;
    AttachStatusBar(window.statusBar());
    AddStatusPanel(QStringLiteral("status"), 1);

    const QByteArray data = QByteArray("TagFile 2.0\x1a", 12) + kMark + "\x89\x10\x01Sprawozdanie roczne" + kMark
                            + "\x10\x08Wyniki sprzeda\xbey:\x10 " + kMark
                            + "Za\xbe\xa2\x88\x86 g\xa9\x98l\xa5 ja\xab\xe4, czyli: a < b; 'cytat' [1]." + kMark
                            + "\x81Koniec raportu" + kEnd;
    EXPECT_EQ(TagFileToHtml(data),
              Head()
                  + "<BODY>\r\n<BR>\r\n<CENTER><H1>Sprawozdanie roczne</CENTER></H1><BR>\r\n<B>Wyniki sprzedaży:</B><BR>\r\n"
                    "Zażółć gęślą jaźń, czyli: a &lt; b; 'cytat' [1].<BR>\r\n<P ALIGN=LEFT>Koniec raportu</P><BR>\r\n"
                    "\r\n</BODY>\r\n</HTML>");
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    AttachStatusBar(nullptr);
}

// No line mark: no TagFile. A file that cannot be read. Both show why and import nothing; the
// status bar is left as it was.
TEST(TagFileImport, FilesThatAreNotImported)
{
    QMainWindow window;
    AttachStatusBar(window.statusBar());
    AddStatusPanel(QStringLiteral("status"), 1);
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("Przed"));

    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("zwykly.tag", "plain text ! no mark\x01"));
    ASSERT_TRUE(folder.Write("zablokowany.tag", kMark + "x"));
    orvtest::RefusedFiles refused;
    refused.RefuseReading(folder.File("zablokowany.tag"));

    EXPECT_EQ(ImportTagFile(folder.File("zwykly.tag")), QString());
    EXPECT_EQ(ImportTagFile(folder.File("zablokowany.tag")), QString());
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList{"Plik nie jest plikiem TAG", "Nie można odczytać pliku " + folder.File("zablokowany.tag") + " !"}));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].style & 16, 16);   // the stop icon
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Przed"));
    AttachStatusBar(nullptr);
}
