/*
 * Tests the table of internal variables in OrvantaLanguage. A new table holds two entries, at
 * indices 1 and 2, with index 0 empty. Each addition goes in at the index after the current count,
 * with its name cut or space-padded to NameWidth characters. Additions past index 100 throw
 * OrvError number 9. VariablesInitialization takes the count back to two without clearing older
 * entries.
 */
#include "core/InternalVariables.h"

#include "core/SharedState.h"
#include "platform/OrvError.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds the expected stored form of a short name by appending spaces up to NameWidth; longer
// names are not cut here, so it is only used for names under 30 characters.
QString Padded(const QString &name)
{
    return name.leftJustified(OrvantaLanguage::NameWidth, u' ');
}

TEST(InternalVariablesTest, ANewTableHoldsTheProgramsNameAndVersionFromIndex1)
{
    const OrvantaLanguage table;
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Entry(0).Name, QString());
    EXPECT_FALSE(table.Entry(0).Value.isValid());
    EXPECT_EQ(table.Entry(1).Name, Padded(QStringLiteral("Application.Name")));
    EXPECT_EQ(table.Entry(1).Value.toString(), QStringLiteral("Orvanta"));
    EXPECT_EQ(table.Entry(2).Name, Padded(QStringLiteral("Application.Version")));
    EXPECT_EQ(table.Entry(2).Value.toString(), VersionText());
    EXPECT_EQ(VersionText(), QStringLiteral("1.5 Final"));
    // NameWidth is 30: "Application.Name" has 16 characters and is stored with 14 trailing spaces.
    EXPECT_EQ(table.Entry(1).Name.size(), 30);
}

TEST(InternalVariablesTest, NamesAreCutOrPaddedToThirtyCharactersAndValuesKeepTheirType)
{
    struct Case
    {
        QString name;
        QVariant value;
        QString storedName;
    };
    const QString thirty = QStringLiteral("Abcdefghij.Klmnopqrst.Uvwxyz12");
    // A 31-character name is cut to 30, a name of exactly 30 is kept, and an empty name becomes 30
    // spaces. Polish letters count as one character each, so "Zmienna.Źródło" (14) gets 16 spaces.
    const Case cases[] = {
        {thirty + QStringLiteral("3"), QVariant(1), thirty},
        {thirty + QStringLiteral(".Bardzo.Dluga.Nazwa"), QVariant(QStringLiteral("x")), thirty},
        {thirty, QVariant(2.5), thirty},
        {QStringLiteral("Editor.Font"), QVariant(QStringLiteral("Courier")),
         QStringLiteral("Editor.Font                   ")},
        {QString(), QVariant(true), QString(30, u' ')},
        {QString::fromUtf16(u"Zmienna.Źródło"), QVariant(7), QString::fromUtf16(u"Zmienna.Źródło                ")},
    };
    OrvantaLanguage table;
    // Entries are numbered from 1, so the newest entry's index always equals Count().
    int index = table.Count();
    for (const Case &c : cases) {
        table.AddInternalVariable(c.name, c.value);
        ++index;
        EXPECT_EQ(table.Count(), index);
        EXPECT_EQ(table.Entry(index).Name, c.storedName) << c.name.toStdString();
        EXPECT_EQ(table.Entry(index).Name.size(), OrvantaLanguage::NameWidth);
        EXPECT_EQ(table.Entry(index).Value, c.value);
    }
}

TEST(InternalVariablesTest, ANameAddedTwiceIsStoredTwice)
{
    OrvantaLanguage table;
    // Names are not checked for duplicates: the copy goes to index 3 and entry 1 keeps its value.
    table.AddInternalVariable(QStringLiteral("Application.Name"), QStringLiteral("Inna"));
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Entry(1).Value.toString(), QStringLiteral("Orvanta"));
    EXPECT_EQ(table.Entry(3).Name, table.Entry(1).Name);
    EXPECT_EQ(table.Entry(3).Value.toString(), QStringLiteral("Inna"));
}

// After initialisation (two variables) the 98th addition fills index 100, the last one; the
// 99th fails with an out-of-range error the caller sees, and so does every one after it.
TEST(InternalVariablesTest, TheTableHoldsOneHundredVariablesAndRefusesMore)
{
    OrvantaLanguage table;
    for (int i = 1; i <= 98; ++i)
        table.AddInternalVariable(QStringLiteral("V%1").arg(i), i);
    EXPECT_EQ(table.Count(), 100);
    EXPECT_EQ(table.Entry(100).Name, Padded(QStringLiteral("V98")));
    EXPECT_EQ(table.Entry(100).Value.toInt(), 98);

    for (int attempt = 99; attempt <= 100; ++attempt) {
        try {
            table.AddInternalVariable(QStringLiteral("V%1").arg(attempt), attempt);
            ADD_FAILURE() << "addition " << attempt << " went through";
        } catch (const OrvError &error) {
            EXPECT_EQ(error.number(), 9);
        }
    }
    // Each refused addition still raises the count, from 100 to 102, yet stores nothing: entry 100
    // keeps V98 and index 101 throws.
    EXPECT_EQ(table.Count(), 102);
    EXPECT_EQ(table.Entry(100).Value.toInt(), 98);
    EXPECT_THROW(table.Entry(101), OrvError);
    EXPECT_THROW(table.Entry(-1), OrvError);

    // Starting again: the count is back to two, the older entries stay until overwritten.
    table.VariablesInitialization();
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Entry(3).Name, Padded(QStringLiteral("V1")));
    table.AddInternalVariable(QStringLiteral("Nowa"), 0);
    EXPECT_EQ(table.Entry(3).Name, Padded(QStringLiteral("Nowa")));
}

} // namespace
