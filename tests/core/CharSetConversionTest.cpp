#include "core/CharSetConversion.h"

#include "core/CharSetDefs.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "platform/Cp1250.h"

#include "QtPrinters.h"
#include "CharSetFixture.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class CharSetConversionTest : public orvtest::CharSetFixture
{
};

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


// Opening and saving a document converts it without touching the status bar or the mouse
// pointer: what the conversion says goes to the caller, in the order it works.
TEST_F(CharSetConversionTest, DocumentConversionsTellTheCallerAndTouchNoWindow)
{
    AddUserSet(QStringLiteral("latin2-dos"), {0xA5, 0xA4});
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("przed"));
    struct Case
    {
        QByteArray charset;
        QStringList openSays;
        QStringList saveSays;
    };
    const std::vector<Case> cases = {
        // Opening reads it as it is; saving goes through the set's record.
        {"windows-1250", {},
         {"Konwertuje do symboli...", "Konwersja pliku...", "Konwersja pliku z Win1250 do Win1250... 100"}},
        {"utf-8", {"Konwersja pliku z UniCode do Windows-1250... 100 %"},
         {"Konwersja pliku z Windows-1250 do UniCode... 100 %"}},
        {"latin2-dos",
         {"Konwersja pliku...", "Konwersja pliku z latin2-dos do Win1250... 100", "Konwertuje z symboli"},
         {"Konwertuje do symboli...", "Konwersja pliku...", "Konwersja pliku z Win1250 do latin2-dos... 100"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.charset.toStdString());
        const QByteArray page = "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + c.charset
            + "\"></HEAD><BODY>x</BODY></HTML>";
        QStringList said;
        const auto tell = [&said](const QString &text) { said << text; };
        const DecodedDocument decoded = DecodeDocument(page, tell);
        EXPECT_EQ(said, c.openSays);
        said.clear();
        EXPECT_EQ(EncodeDocument(decoded.text, DocumentDeclaredCharSet(decoded.text), true, tell).bytes, page);
        EXPECT_EQ(said, c.saveSays);
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("przed"));
        EXPECT_EQ(MousePointer(), 0);
    }
}

} // namespace
