#include "core/CharSetConversion.h"

#include "core/CharSetDefs.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/TEditor.h"
#include "platform/Cp1250.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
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

QString Escape(unsigned char byte)
{
    return QString(QChar(ByteEscape(byte)));
}

// The bytes as iconv reads them, in UTF-8; null when iconv is missing or refuses them.
QByteArray Iconv(const QByteArray &bytes, const QString &from, const QString &to)
{
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    if (iconv.isEmpty())
        return {};
    QProcess process;
    process.start(iconv, {QStringLiteral("-f"), from, QStringLiteral("-t"), to});
    process.write(bytes);
    process.closeWriteChannel();
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QByteArray AllBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

TEST(CharSetSimilarity, ScoresOfNames)
{
    struct Case { QString a, b; int score; };
    const std::vector<Case> cases = {
        {"windows-1251", "windows-1250", 99},
        {"windows-1252", "windows-1250", 99},
        {"WINDOWS-1250", "windows-1250", 100},
        {"Windows-1250", "windows-1250", 100},
        {"iso-8859-2", "windows-1250", 39},
        {"windows-1250", "Win1250", 42},
        {"windows-1250", "ASCII", 43},
        {"abc", "cba", 100},
        {"", "", 0},
        {"", "a", 0},
        {"a", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + " / " + c.b).toStdString());
        EXPECT_EQ(GetSimilarityPercent(c.a, c.b), c.score);
    }
}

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

TEST_F(CharSetConversionTest, EntitiesToCharsReadsOnlyNationalLetters)
{
    struct Case { QString set, text, expected; int count; };
    const std::vector<Case> cases = {
        // HTML's form: the Unicode number, decimal or hexadecimal.
        {"ISO-8859-2", "a&#261;b", "aąb", 1},
        {"ISO-8859-2", "&#x105;&#X17A;&#x0105;", "ąźą", 3},
        {"ISO-8859-2", "&#00261;", "ą", 1},
        {"ISO-8859-2", "&#261;&#261;", "ąą", 2},
        // The older form: the code in the set, no ";" and no digit after it.
        {"ISO-8859-2", "&#177", "ą", 1},
        {"ISO-8859-2", "&#177a &#177 &#177<", "ąa ą ą<", 3},
        {"Win1250", "&#185", "ą", 1},
        {"CP852", "&#165&#164", "ąĄ", 2},
        // Everything else stays exactly as written.
        {"ISO-8859-2", "&#185", "&#185", 0},            // š in ISO-8859-2, not a slot code
        {"ISO-8859-2", "&#177;", "&#177;", 0},          // ± in HTML, which the set cannot hold
        {"ISO-8859-2", "&#60;&#38;&#169;", "&#60;&#38;&#169;", 0},
        {"ISO-8859-2", "&#1770", "&#1770", 0},          // four digits
        {"ISO-8859-2", "&#0177", "&#0177", 0},          // a leading zero
        {"ISO-8859-2", "&#x41 &#xB1 &# &#; &", "&#x41 &#xB1 &# &#; &", 0},
        {"ISO-8859-2", "&#99999999999999999999;&#261;", "&#99999999999999999999;ą", 1},
        {"ISO-8859-2", "&&#261;&#&#177", "&ą&#ą", 2},
        // A set that is not defined has no national letters.
        {"KOI8-R", "&#261;&#177&#185", "&#261;&#177&#185", 0},
        {"", "&#261;", "&#261;", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.set + ": " + c.text).toStdString());
        int count = -1;
        EXPECT_EQ(EntitiesToChars(c.text, c.set, &count), c.expected);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    }
}

TEST_F(CharSetConversionTest, CharsToEntitiesWritesUnicodeNumbers)
{
    EXPECT_EQ(CharsToEntities(QStringLiteral("Zażółć gęślą jaźń ĘÓĄŚŁŻŹĆŃ é"), QStringLiteral("ISO-8859-2")),
              QStringLiteral("Za&#380;&#243;&#322;&#263; g&#281;&#347;l&#261; ja&#378;&#324; "
                             "&#280;&#211;&#260;&#346;&#321;&#379;&#377;&#262;&#323; é"));
    EXPECT_EQ(CharsToEntities(QStringLiteral("ą"), QStringLiteral("nieznany")), QStringLiteral("ą"));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

// The standard tables agree with iconv on every byte, both ways.
TEST_F(CharSetConversionTest, StandardTablesMatchIconv)
{
    struct Case { QString record, iconvName; };
    const std::vector<Case> cases = {{"ISO-8859-2", "ISO-8859-2"}, {"CP852", "CP852"}, {"ibm852", "CP852"}};
    const QByteArray bytes = AllBytes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        const QByteArray utf8 = Iconv(bytes, c.iconvName, QStringLiteral("UTF-8"));
        if (utf8.isNull())
            GTEST_SKIP() << "iconv is missing";
        int invalid = -1;
        const QString text = ConvertCharSet(bytes, c.record, QStringLiteral("Win1250"), &invalid);
        EXPECT_EQ(text, QString::fromUtf8(utf8));
        EXPECT_EQ(invalid, 0);
        int references = -1;
        EXPECT_EQ(ConvertCharSet(text, QStringLiteral("Win1250"), c.record, &references), bytes);
        EXPECT_EQ(references, 0);
    }
    // Windows-1250 reads all 256 bytes too, the five it leaves undefined included.
    EXPECT_EQ(ConvertCharSet(ConvertCharSet(bytes, QStringLiteral("Win1250")), QStringLiteral("Win1250"),
                             QStringLiteral("Windows-1250")),
              bytes);
}

TEST_F(CharSetConversionTest, ConvertCharSetWritesWhatTheSetCannotHoldAsReferences)
{
    struct Case { QString set, text; QByteArray bytes; int references; };
    const std::vector<Case> cases = {
        {"ISO-8859-2", "ąŠ° „a” – € ± ©", "\xB1\xA9\xB0 &#8222;a&#8221; &#8211; &#8364; &#177; &#169;", 6},
        {"CP852", "ąĄźŹ±", "\xA5\xA4\xAB\x8D&#177;", 1},
        {"Win1250", "ą€ß😀ж", "\xB9\x80\xDF&#128512;&#1078;", 2},
        {"ASCII", "aą<é>", "a&#261;<&#233;>", 2},
        {"utf-8", "ą😀", "\xC4\x85\xF0\x9F\x98\x80", 0},
        // A name without a record is read and written as Windows-1250.
        {"nieznany", "ąж", "\xB9&#1078;", 1},
        // Escapes go back as their bytes in every set.
        {"ISO-8859-2", "a" + Escape(0xC3) + "b", "a\xC3" "b", 0},
        {"ASCII", Escape(0xFF), "\xFF", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.set + ": " + c.text).toStdString());
        int references = -1;
        EXPECT_EQ(ConvertCharSet(c.text, QStringLiteral("Win1250"), c.set, &references), c.bytes);
        EXPECT_EQ(references, c.references);
    }
}

TEST_F(CharSetConversionTest, AsciiKeepsHighBytesAsEscapesWithoutStatusText)
{
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("przed"));
    int invalid = -1;
    EXPECT_EQ(ConvertCharSet(QByteArray("a\xB9" "b\x80"), QStringLiteral("ascii"), QStringLiteral("Win1250"), &invalid),
              "a" + Escape(0xB9) + "b" + Escape(0x80));
    EXPECT_EQ(invalid, 2);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("przed"));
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

TEST_F(CharSetConversionTest, Utf8KeepsInvalidBytesAndCountsThem)
{
    const QByteArray bytes = "a\xC3(b\xFF\xED\xA0\x80" "c\xC0\xAF\xF0\x9F\x98\xF4\x90\x80\x80 \xC4\x85\xF0\x9F\x98\x80\xC3";
    int invalid = -1;
    const QString text = ConvertUnicodeText(bytes, &invalid);
    EXPECT_EQ(text, "a" + Escape(0xC3) + "(b" + Escape(0xFF) + Escape(0xED) + Escape(0xA0) + Escape(0x80) + "c"
                  + Escape(0xC0) + Escape(0xAF) + Escape(0xF0) + Escape(0x9F) + Escape(0x98) + Escape(0xF4)
                  + Escape(0x90) + Escape(0x80) + Escape(0x80) + " ą😀" + Escape(0xC3));
    EXPECT_EQ(invalid, 15);
    EXPECT_EQ(ConvertUnicodeText(text), bytes);
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    // "ó" is C3 B3, and a leading letter converts too.
    EXPECT_EQ(ConvertUnicodeText(QStringLiteral("óła")), QByteArray("\xC3\xB3\xC5\x82" "a"));
    // A lone surrogate that is no escape has no UTF-8 form: a reference keeps its place.
    EXPECT_EQ(ConvertUnicodeText(QString(QChar(0xD800)) + "x"), QByteArray("&#55296;x"));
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
