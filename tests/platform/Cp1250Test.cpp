#include "platform/Cp1250.h"

#include "QtPrinters.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace orv;

TEST(Cp1250, EveryByteRoundTripsThroughText)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = DecodeCp1250(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256) << "two bytes share one character";
    qsizetype unmappable = -1;
    EXPECT_EQ(EncodeCp1250(text, &unmappable), all);
    EXPECT_EQ(unmappable, 0);
}

TEST(Cp1250, PolishLettersHaveTheirCodePageBytes)
{
    const struct { char16_t ch; int code; } cases[] = {
        {u'ą', 0xB9}, {u'Ą', 0xA5}, {u'ś', 0x9C}, {u'Ś', 0x8C}, {u'ź', 0x9F}, {u'Ź', 0x8F},
        {u'ł', 0xB3}, {u'Ł', 0xA3}, {u'ż', 0xBF}, {u'Ż', 0xAF}, {u'€', 0x80}, {u'„', 0x84},
        {0x0081, 0x81}, {0x0098, 0x98}, {u'A', 0x41},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Cp1250Code(QChar(c.ch)), c.code);
        EXPECT_EQ(Cp1250Char(static_cast<unsigned char>(c.code)), QChar(c.ch));
    }
    EXPECT_EQ(Cp1250Code(QChar(u'я')), -1);
    EXPECT_FALSE(FitsCp1250(u"zażółć я"));
    EXPECT_TRUE(FitsCp1250(u"zażółć gęślą jaźń „€”"));
}

TEST(Cp1250, UnmappableCharactersAreCountedAndReplaced)
{
    qsizetype unmappable = 0;
    EXPECT_EQ(EncodeCp1250(u"aя✓b", &unmappable), QByteArray("a??b"));
    EXPECT_EQ(unmappable, 2);
}

// Wherever characters the code page lacks stand, at the start, inside or at the end of a text
// of any length, each is replaced and counted, and the characters around them keep their bytes.
TEST(Cp1250, UnmappableCharactersAnywhereInATextOfAnyLength)
{
    const QString letters = QStringLiteral("zażółćgęśląjaźń");
    const QByteArray bytes("za\xBF\xF3\xB3\xE6g\xEA\x9Cl\xB9ja\x9F\xF1");
    for (qsizetype length = 1; length <= letters.size(); ++length) {
        for (qsizetype first = 0; first < length; ++first) {
            for (const qsizetype second : {first, (first + 3) % length, length - 1}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 letters, at %2 and %3").arg(length).arg(first).arg(second).toStdString());
                QString text = letters.left(length);
                QByteArray expected = bytes.left(length);
                text[first] = u'я';
                text[second] = u'✓';
                expected[first] = '?';
                expected[second] = '?';
                qsizetype unmappable = -1;
                EXPECT_EQ(EncodeCp1250(text, &unmappable), expected);
                EXPECT_EQ(unmappable, first == second ? 1 : 2);
            }
        }
    }
}

// The defined bytes agree with the system's iconv, a trusted oracle for the code page.
TEST(Cp1250, AgreesWithIconv)
{
    QByteArray defined;
    for (int b = 0; b < 256; ++b)
        if (b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
            defined.append(static_cast<char>(b));
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1250"), QStringLiteral("-t"), QStringLiteral("UTF-8")});
    if (!iconv.waitForStarted())
        GTEST_SKIP() << "iconv is not installed";
    iconv.write(defined);
    iconv.closeWriteChannel();
    ASSERT_TRUE(iconv.waitForFinished());
    EXPECT_EQ(DecodeCp1250(defined), QString::fromUtf8(iconv.readAllStandardOutput()));
}

TEST(Cp1250, ReferencesForWhatTheCodePageLacks)
{
    qsizetype references = 0;
    EXPECT_EQ(EncodeCp1250WithReferences(u"ą я 😀", &references), QByteArray("\xB9 &#1103; &#128512;"));
    EXPECT_EQ(references, 2);
}

// A fixed-length field takes whole characters only: a reference that does not fit whole is
// left out, never cut.
TEST(Cp1250, FieldIsCutBetweenCharactersNeverInsideAReference)
{
    const struct
    {
        const char16_t *text;
        int width;
        QByteArray field;
    } cases[] = {
        {u"abc", 5, "abc"},
        {u"abcdef", 3, "abc"},
        {u"ał", 2, "a\xb3"},
        {u"a\u20ac", 2, "a\x80"},           // the euro sign is in the code page
        {u"a\u0436b", 8, "a&#1078;"},       // "b" does not fit after the reference
        {u"a\u0436b", 7, "a"},              // the reference does not fit whole
        {u"\U0001F600x", 9, "&#128512;"},   // a surrogate pair is one character
        {u"", 4, ""},
        {u"abc", 0, ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(EncodeCp1250Field(text, c.width), c.field);
    }
}
