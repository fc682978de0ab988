#include "editor/DocumentCharSet.h"

#include "core/CharSetDefs.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A program folder holding a copy of the shipped CharSets.Def, and a status bar to read.
class CharSetConversionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(folder);
        AttachStatusBar(window.statusBar());
        AddStatusPanel(QStringLiteral("status"), 1);
    }
    void TearDown() override
    {
        SetMousePointer(0);
        AttachStatusBar(nullptr);
    }

    // A user-defined set with the given codes in slots 1.. (the rest unused).
    void AddUserSet(const QString &name, std::initializer_list<quint8> codes)
    {
        CharSetDef def;
        def.Name = name;
        int i = 0;
        for (quint8 code : codes)
            def.Codes[i++] = code;
        ASSERT_TRUE(SaveCharSetDef(QStringLiteral("CharSets.Def"), def));
    }

    orvtest::TempFolder folder;
    QMainWindow window;
};

QByteArray Page(const QByteArray &charset, const QByteArray &body)
{
    return "<HTML>\r\n<HEAD>\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset
        + "\">\r\n</HEAD>\r\n<BODY>" + body + "</BODY>\r\n</HTML>\r\n";
}

// The page as the editor holds it, with a body of any characters.
QString PageText(const QByteArray &charset, const QString &body)
{
    return QString::fromLatin1(Page(charset, "@@")).replace(QStringLiteral("@@"), body);
}

} // namespace

// What opening finds for each declaration, and which record saving writes in: every name the
// menus and the settings write must land on its own record.
TEST_F(CharSetConversionTest, DeclaredSetsChooseRecordsAndMarks)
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
    unicode.Other = unicode.Unicode = true;
    const std::vector<Case> cases = {
        {meta("Windows-1250"), "Win1250", win, "Windows-1250"},
        {meta("windows-1251"), "Win1250", win, "Windows-1250"},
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
        // The Content-Type declaration wins over an HTML5 one.
        {"<meta charset=\"utf-8\">" + meta("iso-8859-2"), "ISO-8859-2", iso, "ISO-8859-2"},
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
TEST_F(CharSetConversionTest, OpeningLeavesTheActiveWindowAlone)
{
    TEditor editor;
    CurEditor = &editor;
    editor.CharSetMarks.Iso88592 = true;
    editor.SymbolsChecked = false;

    const OpenedText opened = ConvertTextOnOpen(Page("ascii", "&#261;"), folder.File("a.html"));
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
TEST_F(CharSetConversionTest, UserDefinedSetConvertsEachByteOnce)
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
    const OpenedText opened = ConvertTextOnOpen(Page("latin2-dos", "\xA5\xA4 &#141 &#378;"), folder.File("a.html"));
    EXPECT_EQ(opened.charSet, QStringLiteral("Latin2-DOS"));
    EXPECT_TRUE(opened.checks.Other);
    EXPECT_EQ(opened.text, PageText("latin2-dos", QStringLiteral("ąĄ Ź ź")));
    EXPECT_EQ(ConvertTextForSave(opened.text, true).bytes, Page("latin2-dos", "&#261;&#260; &#377; &#378;"));
}

TEST_F(CharSetConversionTest, StatusBarWarnsOfInvalidBytesAndReferences)
{
    ConvertTextOnOpen(Page("utf-8", "\xC3\xB3\xFF"), folder.File("a.html"));
    EXPECT_EQ(StatusPanelText(1),
              QStringLiteral("Uwaga: plik zawiera bajty niezgodne z zestawem znaków utf-8; zostaną zapisane bez zmian."));

    ConvertTextOnOpen(Page("utf-8", "\xC3\xB3"), folder.File("a.html"));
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
        const SavedText saved = ConvertTextForSave(PageText("iso-8859-2", c.body), false);
        EXPECT_EQ(StatusPanelText(1), c.status);
    }
}

// Blocks are refreshed in the converted text, with their file looked up beside the opened page.
TEST_F(CharSetConversionTest, OpeningRefreshesBlocksOfTheConvertedText)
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
        const OpenedText opened = ConvertTextOnOpen(Page(c.charset, c.letter + block), folder.File("strona.html"));
        EXPECT_EQ(opened.text, PageText(c.charset, QStringLiteral("ą") + refreshed));
    }
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

TEST_F(CharSetConversionTest, SavingDeclaredWin1250WritesBytesEvenWithSymbols)
{
    const QString text = PageText("win1250", QStringLiteral("ą"));
    EXPECT_EQ(ConvertTextForSave(text, true).bytes, Page("win1250", "\xB9"));
    // "windows-1250" goes through the record search, so symbols are written.
    const QString windows = PageText("windows-1250", QStringLiteral("ą"));
    EXPECT_EQ(ConvertTextForSave(windows, true).bytes, Page("windows-1250", "&#261;"));
    EXPECT_EQ(ConvertTextForSave(windows, false).bytes, Page("windows-1250", "\xB9"));
}
