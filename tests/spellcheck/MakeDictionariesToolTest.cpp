// The tool that makes the main dictionaries, run on small hand-made lists: the exact bytes of
// the word file and the index, and the smallest groups left out when there are more than the
// index holds.

#include "platform/Cp1250.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace orv;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runMakeDictionaries(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(ORV_PYTHON3), QStringList{QStringLiteral(ORV_MAKE_DICTIONARIES)} + arguments);
    ToolRun run;
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

struct ToolIndexRecord
{
    QString key;
    qint32 start;
    qint32 end;
};

QByteArray toolIndexBytes(const std::vector<ToolIndexRecord> &records)
{
    QByteArray index;
    for (const ToolIndexRecord &record : records) {
        QByteArray bytes = EncodeCp1250(record.key);
        bytes.resize(12);
        qToLittleEndian<qint32>(record.start, bytes.data() + 4);
        qToLittleEndian<qint32>(record.end, bytes.data() + 8);
        index += bytes;
    }
    while (index.size() < 700 * 12)
        index += QByteArray("    ") + QByteArray(8, '\0');
    return index;
}

} // namespace

TEST(MakeDictionariesTool, WritesTheWordsLoweredGroupedAndSortedWithTheirIndex)
{
    orvtest::TempFolder temp;
    // Repeats after lowering, one-character words, words with characters that are no word
    // characters or that the code page lacks, a line end with a carriage return, an empty line
    // and a line of two words all show here.
    ASSERT_TRUE(temp.Write(QStringLiteral("list.txt"),
                           QStringLiteral("Kot\nkot\nKOT\na\nŹ\nżaba\nŻółw\nab\nabc\r\naB\nco-op\nnaïve\nmädchen\n"
                                          "Straße\nx1\n42\nĄB\nдом\nzoo\nzo\n\nkoń\nKoza\ndwa słowa\n")
                               .toUtf8()));
    const ToolRun run = runMakeDictionaries({temp.File(QStringLiteral("out")),
                                             QStringLiteral("tst=") + temp.File(QStringLiteral("list.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Groups in the order of their keys' bytes (digits, then A-Z, then Ą (0xA5) and Ż (0xAF)),
    // words in the order of their bytes ("koń" after "koza": ń is 0xF1), neighbouring groups
    // sharing the blank between them.
    EXPECT_EQ(DecodeCp1250(temp.Read(QStringLiteral("out/orvantas.tst"))),
              QStringLiteral(" 42 ab abc kot koza koń x1 zo zoo ąb żaba żółw "));
    EXPECT_EQ(temp.Read(QStringLiteral("out/orvantai.tst")),
              toolIndexBytes({{QStringLiteral(" 42 "), 0, 2},
                              {QStringLiteral(" AB "), 3, 9},
                              {QStringLiteral(" KO "), 10, 22},
                              {QStringLiteral(" X1 "), 23, 25},
                              {QStringLiteral(" ZO "), 26, 32},
                              {QStringLiteral(" ĄB "), 33, 35},
                              {QStringLiteral(" ŻA "), 36, 40},
                              {QStringLiteral(" ŻÓ "), 41, 45}}));

    const QByteArray counts = "list " + temp.File(QStringLiteral("list.txt")).toUtf8() +
                              "\nwords 12\ngroups 8\ngroups left out 0\nwords left out 0\n"
                              "largest group KO 3 words 14 bytes\n";
    EXPECT_EQ(temp.Read(QStringLiteral("out/counts-tst.txt")), counts);
    EXPECT_TRUE(run.out.contains("  words 12\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("  largest group KO 3 words 14 bytes\n")) << run.out.toStdString();

    // The same list gives the same bytes again.
    const ToolRun again = runMakeDictionaries({temp.File(QStringLiteral("again")),
                                               QStringLiteral("tst=") + temp.File(QStringLiteral("list.txt"))});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(temp.Read(QStringLiteral("again/orvantas.tst")), temp.Read(QStringLiteral("out/orvantas.tst")));
    EXPECT_EQ(temp.Read(QStringLiteral("again/orvantai.tst")), temp.Read(QStringLiteral("out/orvantai.tst")));
}

// The check cuts words at an apostrophe, so a contraction of the list gives the two pieces it is
// looked up as: the part before its ending ("isn" of "isn't") and the ending ("ll", "ve", "re";
// one character is accepted without a lookup). Any other word with an apostrophe gives no piece,
// so that fragments such as "brien", "sle" or "ite" are no words; a piece is written once.
TEST(MakeDictionariesTool, TakesOnlyContractionsApart)
{
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write(QStringLiteral("list.txt"),
                           QStringLiteral("doesn't\ndoes\nisn't\ncan't\nain't\nyou'll\nthey've\nwe're\nI'd\nit's\n"
                                          "I'm\nKinko's\nO'Brien\nO'Brien's\nfo'c'sle\nShi'ite\nbos'n\nrock'n'roll\n"
                                          "rock\n'tis\nże'by\nMüller's\nT'ang\nhallowe'en\nwrit't\n")
                               .toUtf8()));
    const ToolRun run = runMakeDictionaries({temp.Path(), QStringLiteral("tst=") + temp.File(QStringLiteral("list.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(DecodeCp1250(temp.Read(QStringLiteral("orvantas.tst"))),
              QStringLiteral(" ain can does doesn isn it kinko ll re rock they ve we you "));
    EXPECT_TRUE(temp.Read(QStringLiteral("counts-tst.txt")).contains("\nwords 14\ngroups 13\n"))
        << temp.Read(QStringLiteral("counts-tst.txt")).toStdString();
}

// 699 groups of two words and three of one: the index holds 700, so two of the one-word
// groups are left out, those whose keys sort first, and their words are not written.
TEST(MakeDictionariesTool, LeavesOutTheSmallestGroupsBeyondSevenHundred)
{
    const QByteArray characters = "abcdefghijklmnopqrstuvwxyz0123456789";
    const QList<QByteArray> single{"99", "aa", "zz"};
    QByteArray list;
    int twoWordGroups = 0;
    for (char first : characters) {
        for (char second : characters) {
            const QByteArray pair = QByteArray(1, first) + second;
            if (twoWordGroups == 699 || single.contains(pair))
                continue;
            list += pair + "\n" + pair + "q\n";
            ++twoWordGroups;
        }
    }
    list += "99\nAA\nzz\n";
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write(QStringLiteral("list.txt"), list));
    const ToolRun run = runMakeDictionaries({temp.Path(), QStringLiteral("big=") + temp.File(QStringLiteral("list.txt"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QByteArray counts = temp.Read(QStringLiteral("counts-big.txt"));
    EXPECT_TRUE(counts.contains("\nwords 1401\ngroups 702\ngroups left out 2\nwords left out 2\n")) << counts.toStdString();

    const QByteArray index = temp.Read(QStringLiteral("orvantai.big"));
    ASSERT_EQ(index.size(), 700 * 12);
    QList<QByteArray> keys;
    for (int record = 0; record < 700; ++record)
        keys.append(index.mid(record * 12, 4));
    EXPECT_FALSE(keys.contains("    ")) << "every record is used";
    EXPECT_TRUE(keys.contains(" ZZ "));
    EXPECT_FALSE(keys.contains(" 99 "));
    EXPECT_FALSE(keys.contains(" AA "));
    QList<QByteArray> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted) << "the groups stand in the order of their keys";

    const QByteArray words = temp.Read(QStringLiteral("orvantas.big"));
    EXPECT_TRUE(words.endsWith(" zz "));
    EXPECT_FALSE(words.contains(" 99 "));
    EXPECT_FALSE(words.contains(" aa "));
    EXPECT_TRUE(words.contains(" ab abq "));
}

TEST(MakeDictionariesTool, FailsOnAListItCannotRead)
{
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write(QStringLiteral("latin2.txt"), QByteArray("kot\n\xb1""ba\n")));
    const struct
    {
        QString list;
        QByteArray message;
    } cases[] = {
        {temp.File(QStringLiteral("missing.txt")), "missing.txt is missing"},
        {temp.File(QStringLiteral("latin2.txt")), "not UTF-8"},
    };
    for (const auto &c : cases) {
        const ToolRun run = runMakeDictionaries({temp.File(QStringLiteral("out")), QStringLiteral("x=") + c.list});
        EXPECT_EQ(run.exitCode, 1) << c.list.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("out/orvantas.x")))) << c.list.toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("out/orvantai.x")))) << c.list.toStdString();
    }
}
