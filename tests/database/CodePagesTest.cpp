#include "database/reader/CodePages.h"

#include "Oracles.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv {
namespace {

// The code points of a text, for failures that show what a byte gave.
std::string CodePoints(const QString &text)
{
    std::string out;
    for (const QChar ch : text) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "U+%04X ", ch.unicode());
        out += buffer;
    }
    return out;
}

// Python's codecs, asked once for every request of a test: ["decode", codec, hex] gives the bytes
// decoded with errors='replace', ["encode", codec, text] gives the hex of the text encoded.
QStringList AskPython(const QJsonArray &requests)
{
    static const char *const program = R"(
import json, sys
out = []
for kind, codec, value in json.load(sys.stdin):
    if kind == 'decode':
        out.append(bytes.fromhex(value).decode(codec, errors='replace'))
    else:
        out.append(value.encode(codec).hex())
json.dump(out, sys.stdout)
)";
    const QByteArray output = orvtest::RunTool(orvtest::Python3(), {QStringLiteral("-c"), QString::fromUtf8(program)},
                                               QJsonDocument(requests).toJson(QJsonDocument::Compact));
    QStringList answers;
    for (const QJsonValue &value : QJsonDocument::fromJson(output).array())
        answers << value.toString();
    EXPECT_EQ(answers.size(), requests.size()) << output.toStdString();
    return answers;
}

QJsonArray PythonRequest(const char *kind, const char *codec, const QString &value)
{
    return QJsonArray{QString::fromLatin1(kind), QString::fromLatin1(codec), value};
}

// A byte whose reading here differs from Python's on purpose, and why.
struct CodecDifference
{
    int byte;
    char16_t ours;
    const char *reason;
};

struct SingleByteSet
{
    int codePage;
    const char *codec;
    std::vector<CodecDifference> differences;
};

// Every single-byte set a workbook's code-page record may name that the system's libraries hold,
// and the two old marks of Excel for Mac Roman and Windows' Western set.
const std::vector<SingleByteSet> &SingleByteSets()
{
    static const char *const cp720 =
        "Python's cp720 comes from Windows' own table, which passes the bytes the set leaves empty "
        "through as C1 control codes; ICU's table leaves them undefined";
    static const std::vector<SingleByteSet> sets = {
        {367, "ascii", {}},
        {437, "cp437", {}},
        {720, "cp720",
         {{0x80, 0xFFFD, cp720}, {0x81, 0xFFFD, cp720}, {0x84, 0xFFFD, cp720}, {0x86, 0xFFFD, cp720},
          {0x8D, 0xFFFD, cp720}, {0x8E, 0xFFFD, cp720}, {0x8F, 0xFFFD, cp720}, {0x90, 0xFFFD, cp720}}},
        {737, "cp737", {}},
        {775, "cp775", {}},
        {850, "cp850", {}},
        {852, "cp852", {}},
        {855, "cp855", {}},
        {857, "cp857", {}},
        {858, "cp858", {}},
        {860, "cp860", {}},
        {861, "cp861", {}},
        {862, "cp862", {}},
        {863, "cp863", {}},
        {864, "cp864", {}},
        {865, "cp865", {}},
        {866, "cp866", {}},
        {869, "cp869", {}},
        {874, "cp874", {}},
        {1250, "cp1250", {}},
        {1251, "cp1251", {}},
        {1252, "cp1252", {}},
        {1253, "cp1253", {}},
        {1254, "cp1254", {}},
        {1255, "cp1255", {}},
        {1256, "cp1256", {}},
        {1257, "cp1257", {}},
        {1258, "cp1258", {}},
        {10000, "mac_roman", {}},
        {10006, "mac_greek", {}},
        {10007, "mac_cyrillic", {}},
        // Python has no Ukrainian Mac set; its Cyrillic one is the same set after the euro came.
        {10017, "mac_cyrillic",
         {{0xFF, 0x00A4, "Apple's Ukrainian set was made before the euro, which its later Cyrillic set put at 0xFF"}}},
        {10029, "mac_latin2", {}},
        {10081, "mac_turkish", {}},
        {0x8000, "mac_roman", {}},
        {0x8001, "cp1252", {}},
    };
    return sets;
}

TEST(CodePagesTest, EveryByteOfEachSingleByteSetAsPythonReadsIt)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    QJsonArray requests;
    for (const SingleByteSet &set : SingleByteSets())
        requests.append(PythonRequest("decode", set.codec, QString::fromLatin1(all.toHex())));
    const QStringList python = AskPython(requests);
    ASSERT_EQ(python.size(), qsizetype(SingleByteSets().size()));

    for (size_t i = 0; i < SingleByteSets().size(); ++i) {
        const SingleByteSet &set = SingleByteSets()[i];
        SCOPED_TRACE(testing::Message() << "code page " << set.codePage << " (" << set.codec << ")");
        const CodePageDecoder *decoder = CodePageDecoder::Find(set.codePage);
        ASSERT_NE(decoder, nullptr);
        const QString ours = decoder->Decode(all);
        ASSERT_EQ(ours.size(), 256);
        ASSERT_EQ(python[i].size(), 256);
        std::map<int, const CodecDifference *> differences;
        for (const CodecDifference &difference : set.differences)
            differences[difference.byte] = &difference;
        for (int b = 0; b < 256; ++b) {
            const auto difference = differences.find(b);
            if (difference == differences.end()) {
                EXPECT_EQ(ours[b], python[i][b]) << "byte 0x" << std::hex << b << ": ours " << CodePoints(ours.mid(b, 1))
                                                 << ", Python's " << CodePoints(python[i].mid(b, 1));
            } else {
                EXPECT_EQ(ours[b].unicode(), difference->second->ours) << "byte 0x" << std::hex << b;
                // A difference that Python no longer shows is one to remove from the table.
                EXPECT_NE(python[i][b].unicode(), difference->second->ours)
                    << "byte 0x" << std::hex << b << ": " << difference->second->reason;
            }
        }
    }
}

// Texts of the sets of sequences (and UTF-16), as Python writes them, read back; and bytes that
// are no text of the set, read as Python reads them.
TEST(CodePagesTest, SetsOfSequencesAsPythonReadsThem)
{
    struct Text
    {
        int codePage;
        const char *codec;
        QString text;
    };
    const Text texts[] = {
        {932, "cp932", u"日本語のテキスト、ｶﾀｶﾅ ①№∑ 髙"_qs},
        {936, "cp936", u"中文文本，编码测试 ￥"_qs},
        {949, "cp949", u"한국어 텍스트 똠방각하 갂"_qs},
        {950, "cp950", u"繁體中文測試 碁銹"_qs},
        {1361, "johab", u"한국어 漢字 똠방각하"_qs},
        {65000, "utf_7", u"Łódź +- ~ 日本 a+b"_qs},
        {65001, "utf_8", u"Łódź 日本 😀 \uFEFF"_qs},
        {1200, "utf_16_le", u"Łódź 日本 😀"_qs},
    };
    struct Invalid
    {
        int codePage;
        const char *codec;
        QByteArray bytes;
        // Where ours differs from Python on purpose: what ours reads, and why.
        QString ours = {};
        const char *reason = nullptr;
    };
    const char *const windowsPrivate = "Windows' own table, which Python follows, reads these bytes as a control code and "
                                       "private-use characters; glibc's leaves them undefined";
    const Invalid invalid[] = {
        {932, "cp932", "\x81"},                 // a lead byte cut off by the end
        {932, "cp932", "\x81\x20x"},            // a lead byte followed by no trail byte
        {932, "cp932", "a\x81\x7f"},
        {932, "cp932", "\x80\xa0\xfd", u"\uFFFD\uFFFD\uFFFD"_qs, windowsPrivate},
        {936, "cp936", "\x81"},
        {936, "cp936", "\x81\x20\xff"},
        {936, "cp936", "\x80", u"€"_qs, "Windows' code page 936 holds the euro sign at 0x80 alone; Python's GBK does not"},
        {949, "cp949", "\xb0"},
        {949, "cp949", "\xb0\x20\xff"},
        {950, "cp950", "\xa4"},
        {950, "cp950", "\xa4\x20\xff"},
        {950, "cp950", "\x80", u"\u0080"_qs, "glibc's table of 950, as Windows', reads 0x80 as the control code U+0080"},
        {950, "cp950", "\xc8\xa1", u"\uF7EB"_qs,
         "Windows' user-defined area, which glibc's table reads as private-use characters as Windows does"},
        {1361, "johab", "\xd0"},
        {1361, "johab", "\xd0\x20\xff"},
        {65000, "utf_7", "+AGE-x"},
        {65000, "utf_7", "+\xff"},
        {65000, "utf_7", "+ZeVnLA"},            // a shift the end of the text closes
        {65000, "utf_7", "+AG"},                // a shift cut off inside a character
        {65001, "utf_8", "\xe2\x82"},           // cut off by the end
        {65001, "utf_8", "\xe2\x82" "a"},       // the longest start of a sequence is one U+FFFD
        {65001, "utf_8", "\xed\xa0\x80"},       // a surrogate
        {65001, "utf_8", "\xc0\xaf\xf8\x88"},   // an overlong form, bytes UTF-8 never has
        {65001, "utf_8", "\xf4\x90\x80\x80"},   // past U+10FFFF
        {1200, "utf_16_le", QByteArray("\x3d\xd8x\x00", 4)},   // a high surrogate alone
        {1200, "utf_16_le", QByteArray("\x00\xdc", 2)},        // a low surrogate alone
        {1200, "utf_16_le", QByteArray("a\x00\x62", 3)},       // an odd byte at the end
    };

    QJsonArray requests;
    for (const Text &t : texts)
        requests.append(PythonRequest("encode", t.codec, t.text));
    for (const Invalid &c : invalid)
        requests.append(PythonRequest("decode", c.codec, QString::fromLatin1(c.bytes.toHex())));
    const QStringList python = AskPython(requests);
    ASSERT_EQ(python.size(), requests.size());

    qsizetype answer = 0;
    for (const Text &t : texts) {
        SCOPED_TRACE(testing::Message() << "code page " << t.codePage << " (" << t.codec << ")");
        const CodePageDecoder *decoder = CodePageDecoder::Find(t.codePage);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->Decode(QByteArray::fromHex(python[answer++].toLatin1())), t.text);
    }
    for (const Invalid &c : invalid) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << " (" << c.codec << "), bytes "
                                        << c.bytes.toHex(' ').toStdString());
        const CodePageDecoder *decoder = CodePageDecoder::Find(c.codePage);
        ASSERT_NE(decoder, nullptr);
        const QString ours = decoder->Decode(c.bytes);
        const QString &theirs = python[answer++];
        if (c.reason) {
            EXPECT_EQ(ours, c.ours) << CodePoints(ours);
            EXPECT_NE(theirs, c.ours) << c.reason;
        } else {
            EXPECT_EQ(ours, theirs) << "ours " << CodePoints(ours) << ", Python's " << CodePoints(theirs);
        }
    }
}

// A Polish workbook of Excel for the Mac: its texts were read as Windows-1250, "üadownoćŤ".
TEST(CodePagesTest, PolishWordInMacCentralEuropean)
{
    const QByteArray bytes("\xfc" "adowno\xe6\x8d");
    const CodePageDecoder *decoder = CodePageDecoder::Find(10029);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Decode(bytes), u"Ładowność"_qs);
    EXPECT_EQ(DecodeCodePage(bytes, 10029), u"Ładowność"_qs);
}

// A set no library here holds is said, not read as another; dBase and Paradox files read such a
// set, and those without a mark, as Windows-1250.
TEST(CodePagesTest, SetsWithoutATableAreSaid)
{
    for (const int codePage : {0, 10001, 10004, 10008, 10010, 10021, 10082, 1125, 12345, -1}) {
        SCOPED_TRACE(codePage);
        EXPECT_EQ(CodePageDecoder::Find(codePage), nullptr);
        EXPECT_EQ(DecodeCodePage("\xa5\x81", codePage), u"Ą\uFFFD"_qs);
    }
}

// A byte the set leaves undefined is U+FFFD in a dBase or Paradox value too, never the escape
// that the editor keeps such bytes as (a lone surrogate no page can be saved with).
TEST(CodePagesTest, UndefinedBytesOfDatabaseTextsAreReplacementCharacters)
{
    EXPECT_EQ(DecodeCodePage("a\x81", 1250), u"a\uFFFD"_qs);
    EXPECT_EQ(DecodeCodePage("\xaa", 1253), u"\uFFFD"_qs);
    EXPECT_EQ(DecodeCodePage("\xdb", 874), u"\uFFFD"_qs);
    EXPECT_EQ(DecodeCodePage("\xe2\x82", 65001), u"\uFFFD"_qs);
}

// A sequence cut off at the end of one text leaves nothing behind for the next one.
TEST(CodePagesTest, EachTextIsReadFromTheStartOfTheSet)
{
    struct Case
    {
        int codePage;
        QByteArray first;
        QByteArray second;
        QString secondText;
    };
    const Case cases[] = {
        {932, "\x81", "\x40", u"@"_qs},
        {65000, "+AGE", "AGE", u"AGE"_qs},
        {65001, "\xe2\x82", "\xac", u"\uFFFD"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        const CodePageDecoder *decoder = CodePageDecoder::Find(c.codePage);
        ASSERT_NE(decoder, nullptr);
        decoder->Decode(c.first);
        EXPECT_EQ(decoder->Decode(c.second), c.secondText);
    }
}

// The sets a FONT record's character set names are all read here; those that name no set, or the
// DOS set of whatever machine wrote the file, give none.
TEST(CodePagesTest, FontCharacterSetsNameSetsThatAreRead)
{
    for (const int charSet : {77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238}) {
        SCOPED_TRACE(charSet);
        const std::optional<int> codePage = WindowsCodePageOfCharSet(charSet);
        ASSERT_TRUE(codePage.has_value());
        EXPECT_NE(CodePageDecoder::Find(*codePage), nullptr) << *codePage;
    }
    for (const int charSet : {0, 1, 2, 255, 3, 76, 200, -1, 256})
        EXPECT_EQ(WindowsCodePageOfCharSet(charSet), std::nullopt) << charSet;
    EXPECT_EQ(WindowsCodePageOfCharSet(238), 1250);
    EXPECT_EQ(WindowsCodePageOfCharSet(204), 1251);
}

} // namespace
} // namespace orv
