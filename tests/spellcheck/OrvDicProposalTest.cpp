// The proposals for an unknown word: the five kinds of edits, the look-alikes of each language,
// duplicates kept, and the program's Polish order.

#include "OrvDicCheckSupport.h"

#include "core/Collation.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvtest::check;

namespace {

struct ProposalCase
{
    const char *name;
    quint8 language;
    QStringList words;
    const char16_t *unknown;
    QStringList proposals;
};


} // namespace

class OrvDicProposalTest : public ::testing::Test, protected ControlFixture
{
};


TEST_F(OrvDicProposalTest, CandidatesAreSingleEditsThatAreWords)
{
    const QStringList polish = {QStringLiteral("żaba"), QStringLiteral("rzeka"), QStringLiteral("góra"),
                                QStringLiteral("dobry"), QStringLiteral("dzień"), QStringLiteral("kot")};
    const QStringList english = {QStringLiteral("that"), QStringLiteral("time"), QStringLiteral("church")};
    // Each row builds a fresh control on its own word list, so no row sees words looked up by
    // another. For "kott", deleting either "t" gives "kot", and both are kept, so the row expects
    // two entries. "xq" with no language expects its two one-letter deletions and the exchange
    // "qx", in Polish order. "x" expects nothing, because its only deletion is empty.
    const std::vector<ProposalCase> cases = {
        {"\"rz\" for \"ż\"", 1, polish, u"rzaba", {"żaba"}},
        {"\"ż\" for \"rz\"", 1, polish, u"żeka", {"rzeka"}},
        {"\"u\" for \"ó\"", 1, polish, u"gura", {"góra"}},
        {"\"z\" for \"ż\"", 1, polish, u"zaba", {"żaba"}},
        {"two words run together", 1, polish, u"dobrydzień", {"dobry dzień"}},
        {"a deletion given twice is shown twice", 1, polish, u"kott", {"kot", "kot"}},
        {"capitals are lowered first", 1, polish, u"KOTT", {"kot", "kot"}},
        {"a deletion and an exchange", 1, polish, u"okt", {"kot"}},
        {"a letter too many", 1, polish, u"góraa", {"góra", "góra"}},
        {"English \"e\" for \"a\"", 2, english, u"thet", {"that"}},
        {"English \"y\" for \"i\"", 2, english, u"tyme", {"time"}},
        {"a doubled letter", 2, english, u"chhurch", {"church", "church"}},
        {"English \"ku\" for \"q\"", 2, {QStringLiteral("qit")}, u"kuit", {"qit"}},
        {"English \"q\" for \"ku\"", 2, {QStringLiteral("kueen")}, u"qeen", {"kueen"}},
        {"no Polish look-alikes in English", 2, polish, u"zaba", {}},
        {"no English look-alikes in Polish", 1, english, u"thet", {}},
        {"no look-alikes without a language", 0, polish, u"rzaba", {}},
        {"splits and exchanges without a language", 0, polish, u"dobrydzień", {"dobry dzień"}},
        {"two characters: both deletions and the exchange", 0, {QStringLiteral("qx")}, u"xq", {"q", "qx", "x"}},
        {"one character: its one deletion is empty and no word", 0, polish, u"x", {}},
    };
    for (const ProposalCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The language number passed here picks the look-alikes: 1 for the Polish rows, 2 for the
        // English ones, 0 for none, as the rows' names show.
        OrvDicControl *control = ControlWith(row.words, row.language);
        ASSERT_NE(control, nullptr);
        // Restart comes before MakeProposal, so the proposals come from the word list just given.
        control->Restart();
        const QString unknown = QString::fromUtf16(row.unknown);
        control->MakeProposal(unknown);
        EXPECT_EQ(control->LastError(), QString());
        // QStringList equality checks both order and count, so a dropped duplicate or a reordered
        // entry fails the row.
        EXPECT_EQ(control->Proposals(), row.proposals);
    }
}

TEST_F(OrvDicProposalTest, TheListIsInThePolishOrderWithoutCase)
{
    // Added as deletion "za", exchange "azb", then look-alike "ząb": shown in the program's order.
    OrvDicControl *control =
        ControlWith({QStringLiteral("za"), QStringLiteral("azb"), QStringLiteral("ząb"), QStringLiteral("zb")}, 1);
    ASSERT_NE(control, nullptr);
    control->Restart();
    // "Zab" is lowered to "zab". Deleting "b", "a" or "z" gives "za", "zb" and "ab"; the exchange
    // gives "azb"; and the Polish look-alike "a"→"ą" gives "ząb". Only the four listed words are
    // in the dictionary.
    control->MakeProposal(QStringLiteral("Zab"));
    const QStringList proposals = control->Proposals();
    // The expected order is not the order of generation. "azb" comes first, and "ząb" sits between
    // "za" and "zb", as Polish order puts "ą" after "a".
    EXPECT_EQ(proposals, QStringList({"azb", "za", "ząb", "zb"}));
    EXPECT_TRUE(std::is_sorted(proposals.begin(), proposals.end(),
                               [](const QString &a, const QString &b) { return orv::ComparePolish(a, b) < 0; }));
}

TEST_F(OrvDicProposalTest, WordsFoundForProposalsAreRememberedAsRecentWords)
{
    OrvDicControl *control = ControlWith({QStringLiteral("dobry"), QStringLiteral("kot")}, 1);
    ASSERT_NE(control, nullptr);
    control->Restart();
    // The front half is a word, the back half is not: no entry, but the front was looked up.
    control->MakeProposal(QStringLiteral("dobryxyz"));
    EXPECT_EQ(control->Proposals(), QStringList());
    // Without an index only the recent words are known.
    control->SetMainIndex(folder.File(QStringLiteral("no index")));
    control->Restart();
    EXPECT_TRUE(control->IsWord(QStringLiteral("dobry")));
    EXPECT_FALSE(control->IsWord(QStringLiteral("kot")));
}

TEST_F(OrvDicProposalTest, ProposalsPassTheWordTestsOfAnyWord)
{
    OrvDicControl *control = ControlWith({QStringLiteral("kot")}, 0);
    ASSERT_NE(control, nullptr);
    control->Restart();
    // With numbers ignored, the control treats a word holding a digit as a word. This is what lets
    // every candidate of "k12x" through even though the dictionary holds only "kot".
    control->SetIgnoreNumbers(true);
    // Every deletion holds a digit; the exchanges too, and the split halves "k1" and "2x".
    control->MakeProposal(QStringLiteral("k12x"));
    QStringList proposals = control->Proposals();
    EXPECT_TRUE(std::is_sorted(proposals.begin(), proposals.end(),
                               [](const QString &a, const QString &b) { return orv::ComparePolish(a, b) < 0; }));
    // Sorting with QString's own order makes the comparison independent of the Polish order
    // checked just above. The eight entries are the four deletions "12x", "k2x", "k1x" and "k12",
    // the three exchanges "1k2x", "k21x" and "k1x2", and the split "k1 2x".
    std::sort(proposals.begin(), proposals.end());
    EXPECT_EQ(proposals, QStringList({"12x", "1k2x", "k1 2x", "k12", "k1x", "k1x2", "k21x", "k2x"}));
}
