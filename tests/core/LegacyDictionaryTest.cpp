#include "core/LegacyDictionary.h"

#include "CoreTestSupport.h"
#include "LegacyDicFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

// 32-bit FNV-1a of bytes, as published, to check the hash against.
std::uint32_t Fnv1a(const QByteArray &bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// A bitmap with exactly the bit of one hash value set.
QByteArray BitmapWithBit(std::uint32_t hash)
{
    QByteArray bitmap(static_cast<qsizetype>(hash / 8) + 1, '\0');
    bitmap[bitmap.size() - 1] = static_cast<char>(1u << (hash % 8));
    return bitmap;
}

class LegacyDictionaryTest : public ::testing::Test
{
protected:
    QString WriteBitmap(const QStringList &words, const QString &name = QStringLiteral("orvantab.pol"))
    {
        const QString file = m_folder.File(name);
        QString error;
        EXPECT_TRUE(orvtest::WriteLegacyDicBitmap(words, file, &error)) << error.toStdString();
        return file;
    }

    orvtest::TempFolder m_folder;
};

TEST(LegacyDicHashTest, IsFnv1aOfTheUtf8BytesBroughtIntoRangeAndNeverZero)
{
    // The published FNV-1a values of "", "a" and "foobar" fix the function itself.
    EXPECT_EQ(Fnv1a(""), 0x811c9dc5u);
    EXPECT_EQ(Fnv1a("a"), 0xe40c292cu);
    EXPECT_EQ(Fnv1a("foobar"), 0xbf9cf968u);

    const QStringList words = {QString(), QStringLiteral("a"), QStringLiteral("foobar"), U(u"może"),
                               U(u"źdźbło"), U(u"ŻÓŁW"), QStringLiteral("morze")};
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        const std::uint32_t hash = LegacyDicHash(word);
        EXPECT_EQ(hash, 1 + Fnv1a(word.toUtf8()) % (LegacyDicBits - 1));
        EXPECT_GE(hash, 1u);
        EXPECT_LT(hash, LegacyDicBits);
    }
    // Polish letters count as themselves, not as their plain look-alikes.
    EXPECT_NE(LegacyDicHash(U(u"może")), LegacyDicHash(QStringLiteral("moze")));
}

TEST(BitIsSetTest, Is255ForASetBitAnd0Otherwise)
{
    struct Case
    {
        std::uint32_t value;
        int bit;
        int expected;
    };
    const Case cases[] = {
        {0x01, 0, 255}, {0x01, 1, 0}, {0x80, 7, 255}, {0x7F, 7, 0}, {0xFF, 3, 255},
        {0x00, 0, 0},   {0xFFFFFF00, 0, 0}, {0xFFFFFF00, 7, 0}, {0x100, 8, 255},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BitIsSet(c.value, c.bit), c.expected) << c.value << " bit " << c.bit;
}

TEST_F(LegacyDictionaryTest, FindsTheWordsOfItsListAndGivesTheHashOfOthers)
{
    const QString file = WriteBitmap({QStringLiteral("dom"), U(u"może"), U(u"źdźbło")});
    EXPECT_EQ(LegacyDicLookup(QStringLiteral("dom"), file), 0u);
    EXPECT_EQ(LegacyDicLookup(U(u"może"), file), 0u);
    EXPECT_EQ(LegacyDicLookup(U(u"źdźbło"), file), 0u);
    EXPECT_EQ(LegacyDicLookup(QStringLiteral("kot"), file), LegacyDicHash(QStringLiteral("kot")));
    // The lookup is of the word as given: case is the caller's business.
    EXPECT_EQ(LegacyDicLookup(QStringLiteral("Dom"), file), LegacyDicHash(QStringLiteral("Dom")));
    // The file holds the bitmap only up to its last set byte.
    const std::uint32_t highest = std::max({LegacyDicHash(QStringLiteral("dom")), LegacyDicHash(U(u"może")),
                                            LegacyDicHash(U(u"źdźbło"))});
    EXPECT_EQ(QFileInfo(file).size(), highest / 8 + 1);
}

TEST_F(LegacyDictionaryTest, BitBOfByteKStandsForTheHash8KPlusB)
{
    const std::uint32_t hash = LegacyDicHash(QStringLiteral("dom"));
    ASSERT_TRUE(m_folder.Write(QStringLiteral("one.bit"), BitmapWithBit(hash)));
    EXPECT_EQ(LegacyDicLookup(QStringLiteral("dom"), m_folder.File(QStringLiteral("one.bit"))), 0u);
    EXPECT_EQ(orvtest::LegacyDicBitmap({QStringLiteral("dom")}), BitmapWithBit(hash));

    // The neighbouring bits (same byte, and the same bit of the bytes around it) do not find it.
    const std::uint32_t neighbours[] = {hash ^ 1u, hash + 8, hash - 8};
    for (const std::uint32_t other : neighbours) {
        ASSERT_TRUE(m_folder.Write(QStringLiteral("other.bit"), BitmapWithBit(other)));
        EXPECT_EQ(LegacyDicLookup(QStringLiteral("dom"), m_folder.File(QStringLiteral("other.bit"))), hash)
            << "bit " << other;
    }
}

// Looking a word up only ever reads: a file or folder that is not there stays away, one that
// cannot be read finds nothing, and a file too short for the word's offset is not grown.
TEST_F(LegacyDictionaryTest, ReadsOnlyAndTakesAFileItCannotUseAsFindingNothing)
{
    const QString word = QStringLiteral("dom");
    const std::uint32_t hash = LegacyDicHash(word);

    const QString missing = m_folder.File(QStringLiteral("orvantab.pol"));
    EXPECT_EQ(LegacyDicLookup(word, missing), hash);
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString inMissingFolder = m_folder.File(QStringLiteral("SLOWNIKI/orvantab.pol"));
    EXPECT_EQ(LegacyDicLookup(word, inMissingFolder), hash);
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("SLOWNIKI"))));

    EXPECT_EQ(LegacyDicLookup(word, QString()), hash);
    EXPECT_EQ(LegacyDicLookup(word, m_folder.Path()), hash);

    // Shorter than the word's offset: the bytes it lacks read as 0, and it keeps its size.
    const QString shortFile = m_folder.File(QStringLiteral("short.bit"));
    ASSERT_TRUE(m_folder.Write(QStringLiteral("short.bit"), QByteArray(3, '\xFF')));
    ASSERT_GT(hash / 8, 3u);
    EXPECT_EQ(LegacyDicLookup(word, shortFile), hash);
    EXPECT_EQ(m_folder.Read(QStringLiteral("short.bit")), QByteArray(3, '\xFF'));

    // A bitmap that knows the word, refused to the reader.
    const QString known = WriteBitmap({word});
    {
        orvtest::RefusedFiles refused;
        refused.RefuseReading(known);
        EXPECT_EQ(LegacyDicLookup(word, known), hash);
    }
    EXPECT_EQ(LegacyDicLookup(word, known), 0u);
}

TEST_F(LegacyDictionaryTest, TheWordsBitIsFoundInTheLastByteOfTheFile)
{
    // The 32-bit read at the word's offset reaches past the end; the one byte there is enough.
    const QString word = U(u"źdźbło");
    const QByteArray bitmap = BitmapWithBit(LegacyDicHash(word));
    ASSERT_TRUE(m_folder.Write(QStringLiteral("last.bit"), bitmap));
    EXPECT_EQ(LegacyDicLookup(word, m_folder.File(QStringLiteral("last.bit"))), 0u);
}

TEST_F(LegacyDictionaryTest, ProposesTheSpellingsOfOneExchangeThatTheBitmapKnows)
{
    struct Case
    {
        const char16_t *word;
        QStringList known;      // the words of the bitmap
        QStringList expected;
    };
    const Case cases[] = {
        // A pair of letters for its one letter, listed only when the bitmap knows the result.
        {u"morze", {U(u"może")}, {U(u"może")}},
        {u"morze", {QStringLiteral("dom")}, {}},
        // The word is lower-cased first.
        {u"MORZE", {U(u"może")}, {U(u"może")}},
        // No letter or pair of the tables.
        {u"mięso", {QStringLiteral("mieso"), U(u"mięsó"), U(u"mięsa")}, {}},
        // A one-letter word gets the letter exchange only, never a pair exchange.
        {u"h", {QStringLiteral("ch"), QStringLiteral("h")}, {NoProposalText}},
        {u"h", {QStringLiteral("ch")}, {QStringLiteral("ch")}},
        {u"ż", {QStringLiteral("rz")}, {QStringLiteral("rz")}},
        {u"a", {QStringLiteral("a")}, {NoProposalText}},
        {u"a", {QStringLiteral("b")}, {}},
        // A known word: nothing else is looked for.
        {u"może", {U(u"może"), QStringLiteral("morze")}, {NoProposalText}},
        {u"Może", {U(u"może")}, {NoProposalText}},
        // Every letter exchange, each alone.
        {u"ćma", {QStringLiteral("cima")}, {QStringLiteral("cima")}},
        {u"góra", {QStringLiteral("gura")}, {QStringLiteral("gura")}},
        {u"lza", {U(u"łza")}, {U(u"łza")}},
        {u"śmiech", {QStringLiteral("simiech")}, {QStringLiteral("simiech")}},
        {u"źle", {QStringLiteral("zile")}, {QStringLiteral("zile")}},
        {u"koń", {QStringLiteral("koni")}, {QStringLiteral("koni")}},
        // Every pair exchange.
        {u"chata", {QStringLiteral("hata")}, {QStringLiteral("hata")}},
        {u"ciemny", {U(u"ćemny")}, {U(u"ćemny")}},
        {u"siano", {U(u"śano")}, {U(u"śano")}},
        {u"ziarno", {U(u"źarno")}, {U(u"źarno")}},
        {u"niebo", {U(u"ńebo")}, {U(u"ńebo")}},
        // Letter exchanges in the order of their positions, then pair exchanges; each candidate
        // differs from the word in one place only.
        {u"hurz",
         {QStringLiteral("churz"), U(u"hórz"), U(u"huż"), U(u"chórz"), U(u"chuż")},
         {QStringLiteral("churz"), U(u"hórz"), U(u"huż")}},
        {u"uu", {U(u"óu"), U(u"uó"), U(u"óó")}, {U(u"óu"), U(u"uó")}},
    };
    for (const Case &c : cases) {
        const QString word = U(c.word);
        SCOPED_TRACE(word.toStdString() + " knowing " + c.known.join(u' ').toStdString());
        const QString file = WriteBitmap(c.known);
        EXPECT_EQ(MakeProposals(word, file), c.expected);
    }
}

TEST_F(LegacyDictionaryTest, WithoutABitmapThereAreNoProposalsAndNoFileIsMade)
{
    const QString file = m_folder.File(QStringLiteral("orvantab.pol"));
    EXPECT_EQ(MakeProposals(QStringLiteral("morze"), file), QStringList());
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
