#include "editor/DocumentCharSet.h"

#include "core/CharSetDefs.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"

#include "QtPrinters.h"
#include "CharSetFixture.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class DocumentCharSetTest : public orvtest::CharSetFixture
{
};

QByteArray DeclaringPage(const QByteArray &charset, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset
        + "\">\r\n</HEAD>\r\n<BODY>" + body + "</BODY>\r\n</HTML>\r\n";
}

// The page as the editor holds it, with a body of any characters.
QString DeclaringPageText(const QByteArray &charset, const QString &body)
{
    return QString::fromLatin1(DeclaringPage(charset, "@@")).replace(QStringLiteral("@@"), body);
}

// What opening finds for each declaration, and which record saving writes in: every name the
// menus and the settings write must land on its own record.
TEST_F(DocumentCharSetTest, DeclaredSetsChooseRecordsAndMarks)
{
    struct Case
    {
        QByteArray head;            // what the page declares
        QString openedIn;           // OpenedText::charSet (= CurCharSet)
        CharSetChecks marks;
        QString savedIn;            // SavedText::charSet
    };
    auto meta = [](const QByteArray &cs) {
        return "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + cs + "\">";
    };
    CharSetChecks win, iso, ascii, other, unicode;
    win.Win1250 = true;
    iso.Iso88592 = true;
    ascii.Ascii = true;
    other.Other = true;
    unicode.Unicode = true;
    const std::vector<Case> cases = {
        {meta("Windows-1250"), "Win1250", win, "Windows-1250"},
        // A set the system knows, that no record holds: read and written in that set.
        {meta("windows-1251"), "windows-1251", other, "windows-1251"},
        // A name like Windows-1250 that names no set is read as Windows-1250.
        {meta("windows-1259"), "Win1250", win, "Windows-1250"},
        {meta("ISO-8859-2"), "ISO-8859-2", iso, "ISO-8859-2"},
        {meta("ASCII"), "ASCII", ascii, "ASCII"},
        {meta("cp852"), "CP852", other, "CP852"},
        {meta("ibm852"), "IBM852", other, "IBM852"},
        {meta("win1250"), "Win1250", other, "Win1250"},
        {meta("utf-8"), "Win1250", unicode, "utf-8"},
        {meta("UTF-8"), "Win1250", unicode, "utf-8"},
        // Content-Type without a set: "Inne", no record, Windows-1250 either way.
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\">", "", other, "Win1250"},
        {"<meta charset=\"UTF-8\">", "Win1250", unicode, "utf-8"},
        {"<META CHARSET=iso-8859-2 >", "ISO-8859-2", iso, "ISO-8859-2"},
        {"<meta charset='utf-8'/>", "Win1250", unicode, "utf-8"},
        // The first declaration of the head wins, whichever kind it is.
        {"<meta charset=\"utf-8\">" + meta("iso-8859-2"), "Win1250", unicode, "utf-8"},
        {meta("iso-8859-2") + "<meta charset=\"utf-8\">", "ISO-8859-2", iso, "ISO-8859-2"},
        // A Content-Type without a set gives way to an HTML5 declaration behind it.
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html\"><meta charset=\"utf-8\">", "Win1250", unicode,
         "utf-8"},
        // Only an attribute counts, not a word inside a value.
        {"<meta name=\"x\" content=\"charset=utf-8\">", "Win1250", {}, "Win1250"},
        {"<TITLE>bez deklaracji</TITLE>", "Win1250", {}, "Win1250"},
        // The word elsewhere does not hide the tag; the first Content-Type tag decides, even
        // without a content.
        {"<!-- content-type > -->" + meta("iso-8859-2"), "ISO-8859-2", iso, "ISO-8859-2"},
        {"<META NAME=\"Content-Type\">" + meta("iso-8859-2"), "Win1250", {}, "Win1250"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head.toStdString());
        const QByteArray page = "<HTML><HEAD>" + c.head + "</HEAD><BODY>x</BODY></HTML>";
        CurCharSet = QStringLiteral("stale");
        const OpenedText opened = ConvertTextOnOpen(page, folder.File("a.html"));
        EXPECT_EQ(opened.charSet, c.openedIn);
        EXPECT_EQ(CurCharSet, c.openedIn);
        EXPECT_EQ(opened.checks, c.marks);
        EXPECT_FALSE(opened.referencesRead);
        const SavedText saved = ConvertTextForSave(opened.text, false);
        EXPECT_EQ(saved.charSet, c.savedIn);
        EXPECT_EQ(saved.bytes, page);
    }
}

// Opening hands its marks back; only ClearCharSetMenuChecks touches the active window.
TEST_F(DocumentCharSetTest, OpeningLeavesTheActiveWindowAlone)
{
    TEditor editor;
    CurEditor = &editor;
    editor.CharSetMarks.Iso88592 = true;
    editor.SymbolsChecked = false;

    const OpenedText opened = ConvertTextOnOpen(DeclaringPage("ascii", "&#261;"), folder.File("a.html"));
    EXPECT_TRUE(opened.checks.Ascii);
    EXPECT_TRUE(opened.referencesRead);
    EXPECT_TRUE(editor.CharSetMarks.Iso88592);
    EXPECT_FALSE(editor.CharSetMarks.Ascii);
    EXPECT_FALSE(editor.SymbolsChecked);

    editor.CharSetMarks = opened.checks;
    editor.CharSetMarks.Unicode = editor.CharSetMarks.Win1250 = editor.CharSetMarks.Other = true;
    editor.SymbolsChecked = true;
    ClearCharSetMenuChecks();
    EXPECT_EQ(editor.CharSetMarks, CharSetChecks {});
    EXPECT_TRUE(editor.SymbolsChecked);

    CurEditor = nullptr;
    ClearCharSetMenuChecks();
}

// Slots of a user-defined set convert each byte once: with CP852 codes in slots, ą (A5) must not
// go on to Ą (A4), nor Ź (8D) on to Ć.
TEST_F(DocumentCharSetTest, UserDefinedSetConvertsEachByteOnce)
{
    AddUserSet(QStringLiteral("Latin2-DOS"),
               {0xA9, 0xA8, 0xA2, 0xE0, 0xA5, 0xA4, 0x98, 0x97, 0x88, 0x9D, 0xBE, 0xBD, 0xAB, 0x8D, 0x86, 0x8F, 0xE4, 0xE3});
    const QString letters = QStringLiteral("ęĘóÓąĄśŚłŁżŻźŹćĆńŃ");
    const QByteArray codes = "\xA9\xA8\xA2\xE0\xA5\xA4\x98\x97\x88\x9D\xBE\xBD\xAB\x8D\x86\x8F\xE4\xE3";
    const QString set = QStringLiteral("latin2-dos");

    EXPECT_EQ(ConvertCharSet(letters + "ß", QStringLiteral("Win1250"), set), codes + "\xDF");
    // Bytes that are no slot code are read as Windows-1250.
    EXPECT_EQ(ConvertCharSet(codes + "\xDF\x80", set), letters + "ß€");
    // The Windows-1250 characters of the bytes the slots take (†, ©, ä, « are 86, A9, E4, AB) would
    // read back as ć, ę, ń, ź: the set cannot hold them, so they are written as references.
    int references = -1;
    EXPECT_EQ(ConvertCharSet(QStringLiteral("†©ä«ß"), QStringLiteral("Win1250"), set, &references),
              QByteArray("&#8224;&#169;&#228;&#171;\xDF"));
    EXPECT_EQ(references, 4);

    // Two slots with the same code: the first one decides. E0 becomes ę (EA in Windows-1250),
    // which the third slot's code EA must not turn on into ó.
    AddUserSet(QStringLiteral("Kolizja"), {0xE0, 0xE0, 0xEA});
    EXPECT_EQ(ConvertCharSet(QByteArray("\xE0\xEA"), QStringLiteral("Kolizja")), QStringLiteral("ęó"));
    EXPECT_EQ(ConvertCharSet(QStringLiteral("ęĘó"), QStringLiteral("Win1250"), QStringLiteral("Kolizja")),
              QByteArray("\xE0\xE0\xEA"));
    // A page in such a set opens through it and reads the older references in its codes.
    const OpenedText opened = ConvertTextOnOpen(DeclaringPage("latin2-dos", "\xA5\xA4 &#141 &#378;"), folder.File("a.html"));
    EXPECT_EQ(opened.charSet, QStringLiteral("Latin2-DOS"));
    EXPECT_TRUE(opened.checks.Other);
    EXPECT_EQ(opened.text, DeclaringPageText("latin2-dos", QStringLiteral("ąĄ Ź ź")));
    EXPECT_EQ(ConvertTextForSave(opened.text, true).bytes, DeclaringPage("latin2-dos", "&#261;&#260; &#377; &#378;"));
}

TEST_F(DocumentCharSetTest, StatusBarWarnsOfInvalidBytesAndReferences)
{
    ConvertTextOnOpen(DeclaringPage("utf-8", "\xC3\xB3\xFF"), folder.File("a.html"));
    EXPECT_EQ(StatusPanelText(1),
              QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków utf-8; zostaną zapisane bez zmian."));

    ConvertTextOnOpen(DeclaringPage("utf-8", "\xC3\xB3"), folder.File("a.html"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));

    struct Case { QString body; QString status; };
    const std::vector<Case> cases = {
        {"ą", "Gotowy"},
        {"€", "Uwaga: 1 znak spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"},
        {"€„”", "Uwaga: 3 znaki spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"},
        {"€€€€€", "Uwaga: 5 znaków spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"},
        {QString(12, QChar(0x20AC)), "Uwaga: 12 znaków spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"},
        {QString(22, QChar(0x20AC)), "Uwaga: 22 znaki spoza zestawu ISO-8859-2 zapisano jako odwołania &#...;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const SavedText saved = ConvertTextForSave(DeclaringPageText("iso-8859-2", c.body), false);
        EXPECT_EQ(StatusPanelText(1), c.status);
    }
}

// Blocks are refreshed in the converted text, with their file looked up beside the opened page.
TEST_F(DocumentCharSetTest, OpeningRefreshesBlocksOfTheConvertedText)
{
    ASSERT_TRUE(folder.Write(QStringLiteral("dane.bin"), QByteArray(3, 'x')));
    const QByteArray block = "<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"dane.bin\" FILESIZE -->stare"
                             "<!--/ORVANTAAUTOUPDATE-->";
    const QString refreshed = QStringLiteral("<!--ORVANTAAUTOUPDATE TYPE=FILEINFO FILENAME=\"dane.bin\" FILESIZE -->"
                                             "\r\n3 B \r\n<!--/ORVANTAAUTOUPDATE-->");
    struct Case { QByteArray charset, letter; };
    const std::vector<Case> cases = {
        {"iso-8859-2", "\xB1"}, {"windows-1250", "\xB9"}, {"win1250", "&#185"}, {"cp852", "\xA5"}, {"utf-8", "\xC4\x85"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charset.toStdString());
        const OpenedText opened = ConvertTextOnOpen(DeclaringPage(c.charset, c.letter + block), folder.File("strona.html"));
        EXPECT_EQ(opened.text, DeclaringPageText(c.charset, QStringLiteral("ą") + refreshed));
    }
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

TEST_F(DocumentCharSetTest, SavingDeclaredWin1250WritesBytesEvenWithSymbols)
{
    const QString text = DeclaringPageText("win1250", QStringLiteral("ą"));
    EXPECT_EQ(ConvertTextForSave(text, true).bytes, DeclaringPage("win1250", "\xB9"));
    // "windows-1250" goes through the record search, so symbols are written.
    const QString windows = DeclaringPageText("windows-1250", QStringLiteral("ą"));
    EXPECT_EQ(ConvertTextForSave(windows, true).bytes, DeclaringPage("windows-1250", "&#261;"));
    EXPECT_EQ(ConvertTextForSave(windows, false).bytes, DeclaringPage("windows-1250", "\xB9"));
}

// Every byte value of a page in a set the user defined comes back as it was: a byte that is no
// slot code but that Windows-1250 reads as one of the set's letters (B9, ą, in a set that has ą
// at A5) is held as an escape, not as that letter. Letters typed in the editor still get their
// slot codes.
TEST_F(DocumentCharSetTest, EveryByteOfAUserDefinedSetSurvives)
{
    const std::initializer_list<quint8> dos = {0xA9, 0xA8, 0xA2, 0xE0, 0xA5, 0xA4, 0x98, 0x97, 0x88,
                                               0x9D, 0xBE, 0xBD, 0xAB, 0x8D, 0x86, 0x8F, 0xE4, 0xE3};
    AddUserSet(QStringLiteral("Latin2-DOS"), dos);
    AddUserSet(QStringLiteral("Kolizja"), {0xE0, 0xE0, 0xEA});
    // A record that a name like Windows-1250 resembles most: opening reads a page that names no
    // set so ("windows-1259") as Windows-1250, so saving must write it so. A page that names
    // the record itself is read through it.
    AddUserSet(QStringLiteral("windows-1252"), dos);
    // Codes in ASCII take no part: they would turn the page's own tags into letters.
    AddUserSet(QStringLiteral("Ascii-kody"), {'<', 'e', 0xA9});

    QByteArray everyByte;
    for (int b = 0; b < 0x100; ++b)
        everyByte += char(b);
    struct Case
    {
        QByteArray charset;
        QString openedIn;
        int invalid;
        QString typed;          // inserted into the opened text
        QByteArray typedBytes;  // how it is saved
    };
    const std::vector<Case> cases = {
        // The 16 Windows-1250 codes of Polish letters that are no slot code here (A5 and 8F are).
        {"latin2-dos", "Latin2-DOS", 16, QStringLiteral("ąĄźŹ"), "\xA5\xA4\xAB\x8D"},
        // E0 is ę, EA is ó; the Windows-1250 bytes of ę, Ę and ó are not (CA: Ę has E0 too).
        {"kolizja", "Kolizja", 2, QStringLiteral("ęĘó"), "\xE0\xE0\xEA"},
        {"windows-1259", "Win1250", 0, QStringLiteral("ąź"), "\xB9\x9F"},
        {"windows-1252", "windows-1252", 16, QStringLiteral("ąź"), "\xA5\xAB"},
        // Slot 3 (ó) alone counts; ę keeps its Windows-1250 code.
        {"ascii-kody", "Ascii-kody", 1, QStringLiteral("óę<e"), "\xA9\xEA<e"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charset.toStdString());
        const QByteArray bytes = DeclaringPage(c.charset, everyByte);
        const OpenedText opened = ConvertTextOnOpen(bytes, folder.File("a.html"));
        EXPECT_EQ(opened.charSet, c.openedIn);
        EXPECT_EQ(opened.invalidBytes, c.invalid);
        EXPECT_FALSE(opened.referencesRead);
        EXPECT_EQ(ConvertTextForSave(opened.text, false).bytes, bytes);

        QString text = opened.text;
        text.insert(text.indexOf(QStringLiteral("<BODY>")) + 6, c.typed);
        EXPECT_EQ(ConvertTextForSave(text, false).bytes, DeclaringPage(c.charset, c.typedBytes + everyByte));
    }
}

// Opening looks for the declared set in the bytes and saving in the editor's text; they find
// the same one, so a page comes back as its bytes, whatever bytes its declaration holds.
TEST_F(DocumentCharSetTest, OpeningAndSavingFindTheSameDeclaration)
{
    const QByteArray body = "\xA0\xB9\xC4\x85\xE6\xFF";
    auto meta = [](const QByteArray &cs) {
        return "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + cs + "\">";
    };
    struct Case
    {
        const char *name;
        QByteArray head;
        QString openedIn;
        QString savedIn;
    };
    const QByteArray manyLetters = QByteArray(300, 'x').replace('x', "\xC4\x85");
    const std::vector<Case> cases = {
        // A0 is a blank to Windows-1250 but á to CP852, FF the other way round: a name that
        // holds bytes outside ASCII names no set, and the page is read and written as
        // Windows-1250.
        {"blank to Windows-1250", meta("\xA0" "cp852"), "", "Win1250"},
        {"blank to CP852", meta("cp852\xFF"), "", "Win1250"},
        {"HTML5", "<meta charset=\"\xA0" "cp852\">", "", "Win1250"},
        {"UTF-8 letters", meta("utf-8\xC2\xA0"), "", "Win1250"},
        // 300 letters take 600 bytes but 300 characters: the declaration behind them must not
        // fall beyond the 500 characters of a tag in one reading only.
        {"long UTF-8 attribute", "<META TITLE=\"" + manyLetters + "\" HTTP-EQUIV=\"Content-Type\" "
                                 "CONTENT=\"text/html; charset=utf-8\">", "Win1250", "utf-8"},
        {"ASCII blanks and quotes", meta("\t'CP852' "), "CP852", "CP852"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray page = "<HTML><HEAD>" + c.head + "</HEAD><BODY>" + body + "</BODY></HTML>";
        const OpenedText opened = ConvertTextOnOpen(page, folder.File("a.html"));
        EXPECT_EQ(opened.charSet, c.openedIn);
        const SavedText saved = ConvertTextForSave(opened.text, false);
        EXPECT_EQ(saved.charSet, c.savedIn);
        EXPECT_EQ(saved.bytes, page);
    }
}

// The declaration belongs to the head: nothing after "</head>" or "<body" (in any case) counts,
// in the bytes when opening and in the text when saving. A page without either is searched
// whole.
TEST_F(DocumentCharSetTest, TheDeclarationIsLookedForInTheHeadOnly)
{
    const QByteArray iso = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">";
    struct Case
    {
        const char *name;
        QByteArray page;
        bool found;
    };
    const std::vector<Case> cases = {
        {"in the head", "<HTML><HEAD>" + iso + "</HEAD><BODY>\xB1</BODY></HTML>", true},
        {"after the head", "<HTML><HEAD></HEAD>" + iso + "<BODY>\xB1</BODY></HTML>", false},
        {"in the body", "<HTML><HEAD></HEAD><BODY>" + iso + "\xB1</BODY></HTML>", false},
        {"body without a head", "<html><Body bgcolor=white>" + iso + "\xB1</body>", false},
        {"head end in mixed case", "<html><head><title>x</title></hEaD>" + iso + "\xB1", false},
        {"a longer name is no head end", "<HTML><HEAD></HEADER>" + iso + "</HEAD>\xB1", true},
        {"neither head end nor body", "<P>\xB1</P>" + iso + "<P>\xB1</P>", true},
        {"HTML5 after the head", "<head></head><meta charset=\"iso-8859-2\">\xB1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedText opened = ConvertTextOnOpen(c.page, folder.File("a.html"));
        EXPECT_EQ(opened.checks.Iso88592, c.found);
        EXPECT_EQ(opened.text.contains(QStringLiteral("ą")), c.found);
        EXPECT_EQ(DocumentDeclaredCharSet(opened.text), c.found ? QStringLiteral("iso-8859-2") : QString());
        EXPECT_EQ(ConvertTextForSave(opened.text, false).bytes, c.page);
    }
}

} // namespace
