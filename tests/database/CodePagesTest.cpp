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

// The answers of the Python `program` given `requests` as JSON on its input: one a request.
QJsonArray AskPython(const char *program, const QJsonArray &requests)
{
    const QByteArray output = orvtest::RunTool(orvtest::Python3(), {QStringLiteral("-c"), QString::fromUtf8(program)},
                                               QJsonDocument(requests).toJson(QJsonDocument::Compact));
    const QJsonArray answers = QJsonDocument::fromJson(output).array();
    EXPECT_EQ(answers.size(), requests.size()) << output.left(2000).toStdString();
    return answers;
}

// Python's codecs, asked once for every request of a test: ["decode", codec, hex] gives the bytes
// decoded with errors='replace', ["encode", codec, text] gives the hex of the text encoded, and
// ["sequences", codec, "hex,hex,..."] gives the list of each of those starts followed by each
// byte, decoded with errors='replace'.
QJsonArray AskPythonValues(const QJsonArray &requests)
{
    static const char *const program = R"(
import json, sys
out = []
for kind, codec, value in json.load(sys.stdin):
    if kind == 'decode':
        out.append(bytes.fromhex(value).decode(codec, errors='replace'))
    elif kind == 'sequences':
        out.append([(bytes.fromhex(start) + bytes([b])).decode(codec, errors='replace')
                    for start in value.split(',') for b in range(256)])
    else:
        out.append(value.encode(codec).hex())
json.dump(out, sys.stdout)
)";
    return AskPython(program, requests);
}

QStringList AskPython(const QJsonArray &requests)
{
    QStringList answers;
    for (const QJsonValue &value : AskPythonValues(requests))
        answers << value.toString();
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
    static const std::vector<SingleByteSet> sets = {
        {367, "ascii", {}},
        {437, "cp437", {}},
        {720, "cp720", {}},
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
        {20127, "ascii", {}},
        {20866, "koi8_r", {}},
        {21866, "koi8_u", {}},
        {28591, "iso8859_1", {}},
        {28592, "iso8859_2", {}},
        {28593, "iso8859_3", {}},
        {28594, "iso8859_4", {}},
        {28595, "iso8859_5", {}},
        {28596, "iso8859_6", {}},
        {28597, "iso8859_7", {}},
        {28598, "iso8859_8", {}},
        {28599, "iso8859_9", {}},
        {28603, "iso8859_13", {}},
        {28605, "iso8859_15", {}},
        // EBCDIC
        {37, "cp037", {}},
        {500, "cp500", {}},
        {1026, "cp1026", {}},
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
        {1361, "johab", u"한국어 漢字 똠방각하 C:\\"_qs},
        {20932, "euc_jp", u"日本語のテキスト、ｶﾀｶﾅ 丂鷗"_qs},
        {51949, "euc_kr", u"한국어 텍스트 漢字"_qs},
        {65000, "utf_7", u"Łódź +- ~ 日本 a+b"_qs},
        {65001, "utf_8", u"Łódź 日本 😀 \uFEFF \uFFFD"_qs},   // the replacement character written is a character
        {1200, "utf_16_le", u"Łódź 日本 😀 \uFFFD"_qs},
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
    const Invalid invalid[] = {
        {932, "cp932", "\x81"},                 // a lead byte cut off by the end
        {932, "cp932", "\x81\x20x"},            // a lead byte followed by no trail byte
        {932, "cp932", "a\x81\x7f"},
        {932, "cp932", "\x80\xa0\xfd"},       // a control code and private-use characters of Windows' table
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
        const QByteArray bytes = QByteArray::fromHex(python[answer++].toLatin1());
        EXPECT_EQ(decoder->Decode(bytes), t.text);
        EXPECT_EQ(decoder->DecodeStrictly(bytes), t.text);
    }
    for (const Invalid &c : invalid) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << " (" << c.codec << "), bytes "
                                        << c.bytes.toHex(' ').toStdString());
        const CodePageDecoder *decoder = CodePageDecoder::Find(c.codePage);
        ASSERT_NE(decoder, nullptr);
        const QString ours = decoder->Decode(c.bytes);
        const QString &theirs = python[answer++];
        // Decoded strictly, each is refused as Python refuses it, but those Windows' table reads.
        if (c.reason) {
            EXPECT_EQ(ours, c.ours) << CodePoints(ours);
            EXPECT_NE(theirs, c.ours) << c.reason;
            EXPECT_EQ(decoder->DecodeStrictly(c.bytes), c.ours);
        } else {
            EXPECT_EQ(ours, theirs) << "ours " << CodePoints(ours) << ", Python's " << CodePoints(theirs);
            EXPECT_EQ(decoder->DecodeStrictly(c.bytes).has_value(), !theirs.contains(u'\uFFFD')) << CodePoints(ours);
        }
    }
}

// The bytes of a set of several bytes that begin a character, and those that may follow them, as
// the set's standard has them.
struct LeadAndTrailBytes
{
    int firstLead;
    int lastLead;
    std::vector<std::pair<int, int>> trails;
    bool threeBytes = false;   // a lead and a trail byte that one more trail byte follows

    bool IsTrail(int byte) const
    {
        for (const auto &[first, last] : trails) {
            if (byte >= first && byte <= last)
                return true;
        }
        return false;
    }
};

// Sequences that read here otherwise than in Python on purpose: those from `first` to `last` (the
// bytes as one number, 0xC6A1 for C6 A1) that end in a trail byte, what ours reads each as (none:
// a private-use character), and why.
struct SequenceDifference
{
    unsigned first;
    unsigned last;
    std::optional<char16_t> ours;
    const char *reason;
};

struct MultiByteSet
{
    int codePage;
    const char *codec;
    std::vector<LeadAndTrailBytes> leads;
    std::vector<CodecDifference> bytes;   // bytes read alone
    std::vector<SequenceDifference> sequences;
};

std::vector<CodecDifference> C1ControlCodes(int first, int last, const char *reason)
{
    std::vector<CodecDifference> differences;
    for (int b = first; b <= last; ++b)
        differences.push_back({b, char16_t(b), reason});
    return differences;
}

template <typename T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each set of several bytes read here. Python's codecs take the lead byte of a pair they have no
// character for as the whole fault, and read the trail byte again as the start of what follows;
// here such a pair is one U+FFFD, a character of the set the table lacks, and only a byte that
// cannot follow the lead is read again (as Python does). The test says so for every such pair,
// rather than naming each one below.
const std::vector<MultiByteSet> &MultiByteSets()
{
    static const char *const eucControls = "glibc reads the bytes 0x80-0x9F of an EUC set, its C1 area, as the C1 "
                                           "control codes; Python leaves them undefined";
    static const char *const postalMark = "KS X 1001:2002 added the postal code mark; glibc's table has it, Python's "
                                          "is older";
    static const std::vector<MultiByteSet> sets = {
        {932, "cp932", {{0x81, 0x9F, {{0x40, 0x7E}, {0x80, 0xFC}}}, {0xE0, 0xFC, {{0x40, 0x7E}, {0x80, 0xFC}}}}, {}, {}},
        {936, "cp936", {{0x81, 0xFE, {{0x40, 0x7E}, {0x80, 0xFE}}}},
         {{0x80, u'€', "Windows' code page 936 holds the euro sign at 0x80 alone; Python's GBK does not"}}, {}},
        {949, "cp949", {{0x81, 0xFE, {{0x41, 0x5A}, {0x61, 0x7A}, {0x81, 0xFE}}}}, {}, {}},
        {950, "cp950", {{0x81, 0xFE, {{0x40, 0x7E}, {0xA1, 0xFE}}}},
         {{0x80, 0x0080, "glibc's table of 950, as Windows', reads 0x80 as the control code U+0080"}},
         {{0xC6A1, 0xC8FE, std::nullopt,
           "Windows' user-defined area, which glibc's table reads as private-use characters as Windows does; "
           "Python's has the kana, Cyrillic letters and numbers of an older extension in part of it"}}},
        // Johab's postal code mark (D9 E8), which glibc's table has, is refused as Python refuses it.
        {1361, "johab",
         {{0x84, 0xD3, {{0x41, 0x7E}, {0x81, 0xFE}}}, {0xD8, 0xDE, {{0x31, 0x7E}, {0x91, 0xFE}}},
          {0xE0, 0xF9, {{0x31, 0x7E}, {0x91, 0xFE}}}},
         {},
         {}},
        {20932, "euc_jp",
         {{0x8E, 0x8E, {{0xA1, 0xFE}}}, {0x8F, 0x8F, {{0xA1, 0xFE}}, true}, {0xA1, 0xFE, {{0xA1, 0xFE}}}},
         Joined(C1ControlCodes(0x80, 0x8D, eucControls), C1ControlCodes(0x90, 0x9F, eucControls)),
         {{0x8FA2B7, 0x8FA2B7, u'～',
           "JIS X 0212's tilde: glibc reads it as the full-width tilde, Python as the ASCII one, which "
           "0x7E already is"}}},
        {51949, "euc_kr", {{0xA1, 0xFE, {{0xA1, 0xFE}}}}, C1ControlCodes(0x80, 0x9F, eucControls),
         {{0xA2E8, 0xA2E8, u'㉾', postalMark},
          {0xA4D4, 0xA4D4, u'\u3164',
           "the Hangul filler alone: Python reads it only as the start of a syllable built of jamo"}}},
    };
    return sets;
}

bool IsOneCharacter(const QString &text)
{
    if (text.size() == 1)
        return text != u"\uFFFD"_qs && !text.at(0).isSurrogate();
    return text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
}

// Every byte alone, and every lead byte followed by every byte (a lead and a trail byte of
// EUC-JP's three-byte plane followed by every byte), beside Python's codecs.
TEST(CodePagesTest, EverySequenceOfEachMultiByteSetAsPythonReadsIt)
{
    struct Start
    {
        QByteArray bytes;
        const LeadAndTrailBytes *leads;   // null for the empty start: each byte alone
    };
    std::vector<std::vector<Start>> starts;
    QJsonArray requests;
    for (const MultiByteSet &set : MultiByteSets()) {
        std::vector<Start> setStarts = {{QByteArray(), nullptr}};
        for (const LeadAndTrailBytes &leads : set.leads) {
            for (int lead = leads.firstLead; lead <= leads.lastLead; ++lead) {
                setStarts.push_back({QByteArray(1, char(lead)), &leads});
                for (int trail = 0; leads.threeBytes && trail < 256; ++trail) {
                    if (leads.IsTrail(trail))
                        setStarts.push_back({QByteArray(1, char(lead)) + char(trail), &leads});
                }
            }
        }
        QStringList hex;
        for (const Start &start : setStarts)
            hex << QString::fromLatin1(start.bytes.toHex());
        requests.append(PythonRequest("sequences", set.codec, hex.join(u',')));
        starts.push_back(std::move(setStarts));
    }
    const QJsonArray python = AskPythonValues(requests);
    ASSERT_EQ(python.size(), qsizetype(MultiByteSets().size()));

    for (size_t i = 0; i < MultiByteSets().size(); ++i) {
        const MultiByteSet &set = MultiByteSets()[i];
        SCOPED_TRACE(testing::Message() << "code page " << set.codePage << " (" << set.codec << ")");
        const CodePageDecoder *decoder = CodePageDecoder::Find(set.codePage);
        ASSERT_NE(decoder, nullptr);
        const QJsonArray theirs = python[i].toArray();
        ASSERT_EQ(theirs.size(), qsizetype(starts[i].size() * 256));
        int failures = 0;
        auto expect = [&](bool holds, const QByteArray &bytes, const QString &ours, const QString &python, const char *why) {
            if (holds)
                return;
            // A fault of the whole table shows in its first few sequences.
            if (++failures <= 12) {
                ADD_FAILURE() << "bytes " << bytes.toHex(' ').toStdString() << ": ours " << CodePoints(ours) << ", Python's "
                              << CodePoints(python) << (why ? "; " : "") << (why ? why : "");
            }
        };

        // Each byte alone: a lead byte cut off by the end, or a character of one byte.
        std::map<int, const CodecDifference *> byteDifferences;
        for (const CodecDifference &difference : set.bytes)
            byteDifferences[difference.byte] = &difference;
        QStringList alone;
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes(1, char(b));
            const QString ours = decoder->Decode(bytes);
            const QString python = theirs[b].toString();
            const auto difference = byteDifferences.find(b);
            if (difference == byteDifferences.end()) {
                expect(ours == python, bytes, ours, python, nullptr);
                alone << python;
            } else {
                expect(ours == QString(QChar(difference->second->ours)), bytes, ours, python, nullptr);
                // A difference that Python no longer shows is one to remove from the table.
                expect(python != ours, bytes, ours, python, difference->second->reason);
                alone << ours;
            }
        }

        for (size_t s = 1; s < starts[i].size(); ++s) {
            const Start &start = starts[i][s];
            for (int b = 0; b < 256; ++b) {
                const QByteArray bytes = start.bytes + char(b);
                const QString ours = decoder->Decode(bytes);
                const QString python = theirs[qsizetype(s * 256 + b)].toString();
                if (!start.leads->IsTrail(b)) {
                    // One U+FFFD for what came before, then the byte as it reads alone.
                    expect(ours == u"\uFFFD"_qs + alone[b], bytes, ours, python, nullptr);
                    continue;
                }
                unsigned code = 0;
                for (const char byte : bytes)
                    code = (code << 8) | static_cast<unsigned char>(byte);
                const SequenceDifference *named = nullptr;
                for (const SequenceDifference &difference : set.sequences) {
                    if (code >= difference.first && code <= difference.last)
                        named = &difference;
                }
                if (named) {
                    if (named->ours)
                        expect(ours == QString(QChar(*named->ours)), bytes, ours, python, named->reason);
                    else
                        expect(ours.size() == 1 && ours.at(0).category() == QChar::Other_PrivateUse, bytes, ours, python,
                               named->reason);
                    expect(python != ours, bytes, ours, python, named->reason);
                    continue;
                }
                const bool cutOff = start.leads->threeBytes && bytes.size() == 2;
                if (!cutOff && IsOneCharacter(python))
                    expect(ours == python, bytes, ours, python, nullptr);
                else   // a sequence the table has no character for, or cut off by the end: one U+FFFD
                    expect(ours == u"\uFFFD"_qs, bytes, ours, python, nullptr);
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

// Python's codecs decoding strictly, as xlrd decodes a workbook's texts: for each [codec, starts]
// (starts as "hex,hex,..."), each start followed by each byte, decoded with errors='strict': the
// text, or null where the codec refuses the bytes.
QJsonArray AskPythonStrictly(const QJsonArray &requests)
{
    static const char *const program = R"(
import json, sys
out = []
for codec, starts in json.load(sys.stdin):
    texts = []
    for start in starts.split(','):
        for b in range(256):
            try:
                texts.append((bytes.fromhex(start) + bytes([b])).decode(codec))
            except UnicodeDecodeError:
                texts.append(None)
    out.append(texts)
json.dump(out, sys.stdout)
)";
    return AskPython(program, requests);
}

// Decoded strictly, as a workbook's texts are, every byte alone and every lead byte followed by
// every byte: what Python's codec reads is read, as the same text (never refused for a mapping
// the system's library lacks), and what it refuses is refused, but for the sequences named
// above, which Windows' table of the set defines and Python's codec does not (or reads as
// another character). xlrd decodes with these codecs, strictly.
TEST(CodePagesTest, EverySequencePythonReadsStrictlyIsReadAndNoOther)
{
    struct Set
    {
        int codePage;
        const char *codec;
        QStringList starts;
        std::map<unsigned, const char *> differences;   // the sequence, as one number, and why
    };
    std::vector<Set> sets;
    for (const SingleByteSet &set : SingleByteSets()) {
        Set strict {set.codePage, set.codec, {QString()}, {}};
        for (const CodecDifference &difference : set.differences)
            strict.differences[unsigned(difference.byte)] = difference.reason;
        sets.push_back(strict);
    }
    for (const MultiByteSet &set : MultiByteSets()) {
        Set strict {set.codePage, set.codec, {QString()}, {}};
        for (const LeadAndTrailBytes &leads : set.leads) {
            for (int lead = leads.firstLead; lead <= leads.lastLead; ++lead) {
                strict.starts << QString::fromLatin1(QByteArray(1, char(lead)).toHex());
                for (int trail = 0; leads.threeBytes && trail < 256; ++trail) {
                    if (leads.IsTrail(trail))
                        strict.starts << QString::fromLatin1((QByteArray(1, char(lead)) + char(trail)).toHex());
                }
            }
        }
        for (const CodecDifference &difference : set.bytes)
            strict.differences[unsigned(difference.byte)] = difference.reason;
        for (const SequenceDifference &difference : set.sequences) {
            for (unsigned code = difference.first; code <= difference.last; ++code)
                strict.differences[code] = difference.reason;
        }
        sets.push_back(strict);
    }
    QJsonArray requests;
    for (const Set &set : sets)
        requests.append(QJsonArray{QString::fromLatin1(set.codec), set.starts.join(u',')});
    const QJsonArray python = AskPythonStrictly(requests);
    ASSERT_EQ(python.size(), qsizetype(sets.size()));

    for (size_t i = 0; i < sets.size(); ++i) {
        const Set &set = sets[i];
        SCOPED_TRACE(testing::Message() << "code page " << set.codePage << " (" << set.codec << ")");
        const CodePageDecoder *decoder = CodePageDecoder::Find(set.codePage);
        ASSERT_NE(decoder, nullptr);
        const QJsonArray theirs = python[i].toArray();
        ASSERT_EQ(theirs.size(), set.starts.size() * 256);
        int failures = 0;
        for (qsizetype s = 0; s < set.starts.size(); ++s) {
            const QByteArray start = QByteArray::fromHex(set.starts[s].toLatin1());
            for (int b = 0; b < 256; ++b) {
                const QByteArray bytes = start + char(b);
                unsigned code = 0;
                for (const char byte : bytes)
                    code = (code << 8) | static_cast<unsigned char>(byte);
                const std::optional<QString> ours = decoder->DecodeStrictly(bytes);
                const QJsonValue their = theirs[s * 256 + b];
                const bool same = their.isNull() ? !ours.has_value() : ours == their.toString();
                // A difference named above reads a character; none refuses what Python reads.
                if (same || (ours && set.differences.count(code)))
                    continue;
                // A fault of the whole table shows in its first few sequences.
                if (++failures <= 12) {
                    ADD_FAILURE() << "bytes " << bytes.toHex(' ').toStdString() << ": ours "
                                  << (ours ? CodePoints(*ours) : std::string("refused")) << ", Python's "
                                  << (their.isNull() ? std::string("refused") : CodePoints(their.toString()));
                }
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

// A sequence that is no character of its set reads as one U+FFFD, and what follows it as it reads
// on its own: no letter after it is lost.
TEST(CodePagesTest, AnUnreadableSequenceIsOneReplacementCharacter)
{
    struct Case
    {
        int codePage;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {949, "ab\xa2\xe8" "cd", u"ab\uFFFDcd"_qs},    // a pair the table has no character for
        {949, "ab\xa2\xe8\xb0\xa1", u"ab\uFFFD가"_qs},
        {949, "ab\xa2 cd", u"ab\uFFFD cd"_qs},         // a lead byte and a byte that cannot follow it
        {949, "ab\xc9\xa1x", u"ab\uFFFDx"_qs},         // a pair of the user-defined rows
        {949, "ab\xa2", u"ab\uFFFD"_qs},               // a lead byte cut off by the end
        {932, "ab\x81\xad" "cd", u"ab\uFFFDcd"_qs},
        {932, "ab\x81\xfd" "cd", u"ab\uFFFD\uF8F1cd"_qs},   // 0xFD alone is a private-use character
        {932, "ab\x81\xb1", u"ab\uFFFD"_qs},           // 0xB1 read alone would be a katakana
        {936, "ab\xa1\x80" "cd", u"ab\uFFFDcd"_qs},
        {936, "ab\xa1" "1cd", u"ab\uFFFD" "1cd"_qs},
        {950, "ab\x81\xa1" "cd", u"ab\uFFFDcd"_qs},
        {950, "ab\xa4\x80" "cd", u"ab\uFFFD\u0080cd"_qs},
        {1361, "ab\x84\x82" "cd", u"ab\uFFFDcd"_qs},
        {20932, "ab\x8e\xe0" "cd", u"ab\uFFFDcd"_qs},
        {20932, "ab\x8f\xa1\xa1" "cd", u"ab\uFFFDcd"_qs},   // three bytes of JIS X 0212 it has no character for
        {20932, "ab\x8f\xa1" "cd", u"ab\uFFFDcd"_qs},
        {20932, "ab\x8f\xb0\xa1" "cd", u"ab丂cd"_qs},
        {51949, "ab\xa2\xe9" "cd", u"ab\uFFFDcd"_qs},
        {51949, "ab\xc9\xa1" "cd", u"ab\uFFFDcd"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", bytes " << c.bytes.toHex(' ').toStdString());
        const CodePageDecoder *decoder = CodePageDecoder::Find(c.codePage);
        ASSERT_NE(decoder, nullptr);
        const QString text = decoder->Decode(c.bytes);
        EXPECT_EQ(text, c.text) << CodePoints(text);
    }
}

// A text that ends in such a sequence is read to its end and no further (the bytes after it in
// memory are another cell's), and leaves nothing behind for the next text.
TEST(CodePagesTest, ATextEndingInAnUnreadableSequenceEndsThere)
{
    struct Case
    {
        int codePage;
        QByteArray bytes;   // the text, then the bytes after it
        qsizetype size;
        QString text;
        QByteArray next;
        QString nextText;
    };
    const Case cases[] = {
        {949, "ab\xa2\xe8" "cd", 4, u"ab\uFFFD"_qs, "\xb0\xa1x", u"가x"_qs},
        {949, "ab\xa2\xe8\xa2\xe8" "cd", 6, u"ab\uFFFD\uFFFD"_qs, "xy", u"xy"_qs},
        {949, "ab\xa2" "cd", 3, u"ab\uFFFD"_qs, "\xa1\xa1", u"\u3000"_qs},
        {932, "ab\x81\xad" "cd", 4, u"ab\uFFFD"_qs, "\x82\xa0", u"あ"_qs},
        {936, "ab\xa1\x80" "cd", 4, u"ab\uFFFD"_qs, "\xd6\xd0", u"中"_qs},
        {950, "ab\x81\xa1" "cd", 4, u"ab\uFFFD"_qs, "\xa4\xa4", u"中"_qs},
        {1361, "ab\x84\x82" "cd", 4, u"ab\uFFFD"_qs, "\x88\x61", u"가"_qs},
        {20932, "ab\x8f\xa1\xa1" "cd", 5, u"ab\uFFFD"_qs, "\xa4\xa2", u"あ"_qs},
        {51949, "ab\xa2\xe9" "cd", 4, u"ab\uFFFD"_qs, "\xb0\xa1", u"가"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", bytes " << c.bytes.toHex(' ').toStdString());
        const CodePageDecoder *decoder = CodePageDecoder::Find(c.codePage);
        ASSERT_NE(decoder, nullptr);
        const QString text = decoder->Decode(QByteArrayView(c.bytes).first(c.size));
        EXPECT_EQ(text, c.text) << CodePoints(text);
        const QString next = decoder->Decode(c.next);
        EXPECT_EQ(next, c.nextText) << CodePoints(next);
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
