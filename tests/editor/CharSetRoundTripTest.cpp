// Documents opened and saved again: the bytes come back unchanged, an edit changes only itself,
// and what is typed is in the file as those characters (read back by iconv and Python's HTML
// unescaping, which know nothing of this program).

#include "editor/DocumentCharSet.h"

#include "core/SharedState.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "Oracles.h"
#include "TestSupport.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::ContentType;
using orvtest::TitledPage;

namespace {

// Fixture for the charset tests. The program directory is pointed at a temporary folder holding
// CharSets.Def. Every expected byte sequence comes from iconv, so a test is skipped when iconv
// cannot be found.
class CharSetRoundTripTest : public testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::UseAsProgramDir(folder, {QStringLiteral("CharSets.Def")});
        // GTEST_SKIP inside SetUp stops the test body from running, so no comparison is made
        // against bytes that iconv failed to produce.
        if (QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty())
            GTEST_SKIP() << "iconv is missing";
    }

    // Sets the file's bytes for one case: the page from TitledPage, with the body encoded by iconv
    // unless the case gives its own bytes. The ASCII kind needs its own bytes, because iconv
    // cannot put Polish letters into ASCII.
    QString PagePath() const { return folder.File("strona.html"); }

    orvtest::TempFolder folder;
};

// Converts bytes from one set to another with the external iconv tool, which serves as an oracle
// independent of the program's own tables.
QByteArray Iconv(const QByteArray &bytes, const QString &from, const QString &to)
{
    return orvtest::RunTool(QStringLiteral("iconv"), {QStringLiteral("-f"), from, QStringLiteral("-t"), to}, bytes);
}

// Encodes text into `set` by passing its UTF-8 form through iconv. For example, "ą" with
// ISO-8859-2 gives the byte 0xB1 (177).
QByteArray FromUtf8(const QString &text, const QString &set)
{
    return Iconv(text.toUtf8(), QStringLiteral("UTF-8"), set);
}

// Builds the text the editor should show. The page is built around a "@@" placeholder and read as
// Latin-1, and only then is the body put in as a QString. This keeps letters outside Latin-1 that
// TitledPage's byte form could not carry.
QString TitledPageText(const QByteArray &head, const QString &body)
{
    return QString::fromLatin1(TitledPage(head, "@@")).replace(QStringLiteral("@@"), body);
}

// One document kind: its declaration, the set iconv knows it by, and a body. The file's bytes
// are iconv's encoding of the body, unless the case gives them (references).
struct Kind
{
    const char *name;
    QByteArray head;
    // The name iconv uses, which can differ from the declared one: IBM852 is read with CP852, and
    // Windows-1250 with CP1250.
    QString iconvName;
    QString body;            // as the editor shows it
    QByteArray bodyBytes;    // as the file holds it; empty: iconv's encoding of `body`
    bool symbols = false;    // references read on opening, so written on saving

    QByteArray Bytes() const { return TitledPage(head, bodyBytes.isEmpty() ? FromUtf8(body, iconvName) : bodyBytes); }
};

const QString kPolishSample = QStringLiteral("Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ. Pół, współ.");

// Each body adds, to the Polish sample, characters the set can hold beyond Polish. In the ASCII
// kind, only the references to letters of the sample (&#380; and the like) are read as letters.
// Named and other numeric references stay as text and are written back unchanged.
std::vector<Kind> Kinds()
{
    return {
        {"ISO-8859-2", ContentType("iso-8859-2"), "ISO-8859-2", kPolishSample + QStringLiteral(" Šťěř ° é ß ˇ"), {}},
        {"Windows-1250", ContentType("Windows-1250"), "CP1250", kPolishSample + QStringLiteral(" „cytat” – € © ± Šť ß"), {}},
        {"CP852", ContentType("cp852"), "CP852", kPolishSample + QStringLiteral(" é ß ░▒▓ ┌─┐ ¤"), {}},
        {"IBM852", ContentType("IBM852"), "CP852", kPolishSample, {}},
        {"UTF-8", ContentType("utf-8"), "UTF-8",
         kPolishSample + QStringLiteral(" “cytat” é ± © Съешь же ещё этих булок 😀 漢字 \u00A0"), {}},
        {"UTF-8 (HTML5)", "<meta charset=\"utf-8\">", "UTF-8", kPolishSample + QStringLiteral(" “cytat” ж 😀"), {}},
        {"ASCII", ContentType("ascii"), "ASCII",
         QStringLiteral("Zażółć &#8222;cytat&#8221; &lt;b&gt; &#60; &#169; &#1850"),
         "Za&#380;&#243;&#322;&#263; &#8222;cytat&#8221; &lt;b&gt; &#60; &#169; &#1850", true},
    };
}

// Opening and then saving with the referencesRead flag from opening must give the original bytes
// and write no new references. This holds even for the ASCII kind, whose letters come back as the
// references they were read from.
TEST_F(CharSetRoundTripTest, OpenAndSaveGiveBackTheBytes)
{
    for (const Kind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray bytes = kind.Bytes();
        const OpenedText opened = ConvertTextOnOpen(bytes, PagePath());
        EXPECT_EQ(opened.text, TitledPageText(kind.head, kind.body));
        EXPECT_EQ(opened.invalidBytes, 0);
        EXPECT_EQ(opened.referencesRead, kind.symbols);
        const SavedText saved = ConvertTextForSave(opened.text, opened.referencesRead);
        EXPECT_EQ(saved.bytes, bytes);
        EXPECT_EQ(saved.referencesWritten, 0);
    }
}

// Every byte value, also those the set leaves invalid (kept as escapes, counted, written back).
TEST_F(CharSetRoundTripTest, EveryByteValueSurvives)
{
    // Bytes 0x20 to 0xFF, 224 in all. For ASCII and UTF-8, each of the 128 bytes from 0x80 up is
    // invalid on its own.
    QByteArray everyByte;
    for (int b = 0x20; b < 0x100; ++b)
        everyByte += char(b);
    struct Case { QByteArray charset; int invalid; };
    const std::vector<Case> cases = {
        {"iso-8859-2", 0}, {"windows-1250", 0}, {"cp852", 0}, {"win1250", 0}, {"ascii", 128}, {"utf-8", 128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charset.toStdString());
        const QByteArray bytes = TitledPage(ContentType(c.charset), everyByte);
        const OpenedText opened = ConvertTextOnOpen(bytes, PagePath());
        EXPECT_EQ(opened.invalidBytes, c.invalid);
        EXPECT_EQ(ConvertTextForSave(opened.text, false).bytes, bytes);
    }
    // Broken UTF-8 among good characters.
    const QByteArray broken = TitledPage(ContentType("utf-8"), "a\xC3(\xC4\x85\xE2\x80 \xF0\x9F\x98\x80\xED\xA0\x80\xFF" "b");
    // Seven invalid bytes: C3 before "(" counts 1, the cut-off E2 80 counts 2, the surrogate ED A0
    // 80 counts 3, and FF counts 1. The good ą and emoji in between are not counted.
    const OpenedText opened = ConvertTextOnOpen(broken, PagePath());
    EXPECT_EQ(opened.invalidBytes, 7);
    EXPECT_EQ(ConvertTextForSave(opened.text, false).bytes, broken);
}

TEST_F(CharSetRoundTripTest, AnEditChangesOnlyItself)
{
    const QString edit = QStringLiteral("ŁÓDŹ ");
    for (const Kind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const OpenedText opened = ConvertTextOnOpen(kind.Bytes(), PagePath());
        QString text = opened.text;
        // Inserts right after "<P>", so the expected file is the edit's bytes placed just before
        // the unchanged body bytes.
        text.insert(text.indexOf(QStringLiteral("<P>")) + 3, edit);
        // A page read with references, such as ASCII, gets the typed letters as references too: Ł
        // Ó Ź as &#321; &#211; &#377;, with D staying a plain byte.
        const QByteArray editBytes = kind.symbols ? QByteArray("&#321;&#211;D&#377; ") : FromUtf8(edit, kind.iconvName);
        const QByteArray body = kind.bodyBytes.isEmpty() ? FromUtf8(kind.body, kind.iconvName) : kind.bodyBytes;
        EXPECT_EQ(ConvertTextForSave(text, opened.referencesRead).bytes, TitledPage(kind.head, editBytes + body));
    }
}

TEST_F(CharSetRoundTripTest, WhatIsTypedIsSavedAsThoseCharacters)
{
    // The typed text mixes scripts, so no single-byte set holds all of it. Every non-UTF-8 kind
    // must therefore write at least one reference, whichever way the symbols flag is set.
    const QString typed = QStringLiteral("Zażółć gęślą jaźń „cytat” “quote” – 5 € ± © ® Š ° é ß ¼ привет Ελλάδα 😀 漢 ÿ ő");
    for (const Kind &kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        for (bool symbols : {false, true}) {
            SCOPED_TRACE(symbols ? "symbolicznie" : "bajty");
            const OpenedText opened = ConvertTextOnOpen(kind.Bytes(), PagePath());
            QString text = opened.text;
            text.insert(text.indexOf(QStringLiteral("</P>")), typed);
            const SavedText saved = ConvertTextForSave(text, symbols);
            EXPECT_TRUE(orvtest::AsBrowserReadsIt(saved.bytes, kind.iconvName).contains(typed));
            EXPECT_EQ(saved.referencesWritten > 0, kind.iconvName != u"UTF-8");
            if (kind.iconvName == u"ASCII") {
                // ASCII output must stay 7-bit, so anything outside ASCII can only appear as a
                // reference.
                EXPECT_TRUE(std::all_of(saved.bytes.begin(), saved.bytes.end(), [](char b) { return (b & 0x80) == 0; }));
            }
        }
    }
}

TEST_F(CharSetRoundTripTest, OlderReferencesAreWrittenBackInHtmlForm)
{
    // In `body`, a decimal reference without a semicolon is read as a code of the declared set and
    // becomes the letter. One that ends with ";" stays text. Saving then writes each read letter
    // as its Unicode reference, e.g. ą as &#261;.
    struct Case { QByteArray charset, body; QString text; QByteArray saved; };
    const std::vector<Case> cases = {
        // ą is 177 in ISO-8859-2, 165 in CP852, 185 in Windows-1250 (whose codes ASCII uses).
        {"iso-8859-2", "&#177 &#182; &#177;", "ą &#182; &#177;", "&#261; &#182; &#177;"},
        {"cp852", "&#165 &#141;x", "ą &#141;x", "&#261; &#141;x"},
        {"ascii", "&#185&#179", "ął", "&#261;&#322;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charset.toStdString());
        const OpenedText opened = ConvertTextOnOpen(TitledPage(ContentType(c.charset), c.body), PagePath());
        EXPECT_EQ(opened.text, TitledPageText(ContentType(c.charset), c.text));
        EXPECT_TRUE(opened.referencesRead);
        EXPECT_EQ(ConvertTextForSave(opened.text, opened.referencesRead).bytes, TitledPage(ContentType(c.charset), c.saved));
    }
}

// "win1250" is no ~Windows-1250 name to the similarity test, so its references are read on
// opening; saving that name writes bytes and never references.
TEST_F(CharSetRoundTripTest, DeclaredWin1250ReadsReferencesAndSavesBytes)
{
    const QByteArray head = ContentType("win1250");
    // Byte B9 and the references &#185 and &#261; all open as ą. &#177, which is not a
    // Windows-1250 code for ą, stays text.
    const OpenedText opened = ConvertTextOnOpen(TitledPage(head, "&#185 &#261; \xB9 &#177"), PagePath());
    EXPECT_EQ(opened.text, TitledPageText(head, QStringLiteral("ą ą ą &#177")));
    EXPECT_TRUE(opened.referencesRead);
    EXPECT_EQ(opened.charSet, QStringLiteral("Win1250"));
    // With references requested, the Win1250 name still saves ą as the byte B9, whatever form it
    // was opened from.
    EXPECT_EQ(ConvertTextForSave(opened.text, true).bytes, TitledPage(head, "\xB9 \xB9 \xB9 &#177"));
}

TEST_F(CharSetRoundTripTest, SaveSymbolicallyWritesHtmlReferences)
{
    const QByteArray head = ContentType("ISO-8859-2");
    const OpenedText opened = ConvertTextOnOpen(TitledPage(head, "\xB1\xA1 \xF3 \xA9"), PagePath());
    EXPECT_FALSE(opened.referencesRead);
    // With references requested, only ą, Ą and ó become references; the byte 0xA9 is written as it
    // was. Without the request, all four bytes come back unchanged.
    EXPECT_EQ(ConvertTextForSave(opened.text, true).bytes, TitledPage(head, "&#261;&#260; &#243; \xA9"));
    EXPECT_EQ(ConvertTextForSave(opened.text, false).bytes, TitledPage(head, "\xB1\xA1 \xF3 \xA9"));
}

} // namespace
