/*
 * Tests the outline helpers: CountLevel and RealTitle read a level and a title from an item text
 * whose leading full stops mark its depth, OutlineList keeps item texts and an optional table of
 * OutlineEntry records in step while Apply and EditTitle change them, and NestedListText writes a
 * level sequence as nested OL or UL lists. Most tests load a list with SetEntries or SetItems,
 * drive it with Apply keys, and then compare both Items and Entries. The helpers below build
 * entries named A, B, C and read levels back from both the records and the shown texts, so the two
 * views can be checked against each other.
 */
#include "generators/OutlineEntries.h"

#include "core/SharedState.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

using orvtest::Lines;

namespace {

// Builds one entry per given level, in order, titled A, B, C and so on, with targets tA, tB, tC.
QVector<OutlineEntry> Entries(const QVector<int> &levels)
{
    QVector<OutlineEntry> entries;
    for (int i = 0; i < levels.size(); ++i) {
        const QString name = QString(QChar(u'A' + i));
        entries << OutlineEntry{QStringLiteral("t") + name, name, levels.at(i)};
    }
    return entries;
}

// Levels as stored in the records; this is empty when the list was filled by SetItems, which keeps
// no records.
QVector<int> EntryLevels(const OutlineList &list)
{
    QVector<int> levels;
    for (const OutlineEntry &entry : list.Entries())
        levels << entry.Level;
    return levels;
}

// Reads the levels back from the item texts alone, so a test can see that the marks shown agree
// with the record levels, or can read levels where no records exist.
QVector<int> ShownLevels(const OutlineList &list)
{
    QVector<int> levels;
    for (const QString &item : list.Items())
        levels << CountLevel(item);
    return levels;
}

TEST(OutlineLevelTest, TheLevelAndTheTitleAreReadFromTheLeadingFullStops)
{
    struct Case
    {
        QString text;
        int level;
        QString title;
    };
    // An empty text or one made only of full stops gives level 0 and keeps the whole text as its
    // title. The marks count only at the very start, so a leading space or a stop inside the title
    // leaves level 1. Five or six stops give level 2 and eleven or twelve give level 3, while four
    // still give level 1.
    const QList<Case> cases = {
        {QString(), 0, QString()},
        {QStringLiteral("."), 0, QStringLiteral(".")},
        {QStringLiteral("......"), 0, QStringLiteral("......")},
        {QStringLiteral("Wstęp"), 1, QStringLiteral("Wstęp")},
        {QStringLiteral("....Wstęp"), 1, QStringLiteral("Wstęp")},
        {QStringLiteral(".....Wstęp"), 2, QStringLiteral("Wstęp")},
        {QStringLiteral("......Wstęp"), 2, QStringLiteral("Wstęp")},
        {QStringLiteral("...........Wstęp"), 3, QStringLiteral("Wstęp")},
        {QStringLiteral("............Wstęp"), 3, QStringLiteral("Wstęp")},
        {QStringLiteral("................................................x"), 9, QStringLiteral("x")},
        {QStringLiteral("a.b"), 1, QStringLiteral("a.b")},
        {QStringLiteral(" ......x"), 1, QStringLiteral(" ......x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CountLevel(c.text), c.level);
        EXPECT_EQ(RealTitle(c.text), c.title);
    }
}

TEST(OutlineListTest, EntriesAreShownBehindOneMarkPerLevelBelowTheFirst)
{
    OutlineList list;
    list.SetEntries({{QStringLiteral("a"), QStringLiteral("Alfa"), 1},
                     {QStringLiteral("b"), QStringLiteral("Beta"), 3},
                     {QStringLiteral("c"), QStringLiteral("Gamma"), 2}});
    // Each level below the first adds six full stops, so level 3 puts twelve before Beta.
    EXPECT_EQ(list.Items(), QStringList({"Alfa", "............Beta", "......Gamma"}));
    EXPECT_EQ(EntryLevels(list), QVector<int>({1, 3, 2}));

    // Setting items alone drops the records, and levels are then read from the texts; an item of
    // only stops reads as level 0.
    list.SetItems({QStringLiteral("x"), QStringLiteral("......y"), QStringLiteral("......")});
    EXPECT_TRUE(list.Entries().isEmpty());
    EXPECT_EQ(ShownLevels(list), QVector<int>({1, 2, 0}));
}

// Each step: the key, the selected item, the item selected afterwards and the levels then.
struct Step
{
    QString key;
    int selected;
    int after;
    QVector<int> levels;
};

struct Sequence
{
    const char *name;
    // Levels handed to Entries, so the entries are A, B, C and so on in this order.
    QVector<int> start;
    QList<Step> steps;
};

TEST(OutlineListTest, IndentingAndOutdentingFollowTheirRules)
{
    // Indenting needs a previous entry at the same or a deeper level and a level below 9, so with
    // 1, 3, 1 the middle entry stays at 3 while the last climbs 2, 3, 4. Outdenting lowers only
    // the selected entry and stops at 1. Its followers keep their levels even when that leaves a
    // jump, as with 1, 1, 3. An unknown key or a selection of -1 changes nothing, and Apply then
    // returns the selection it was given.
    const QList<Sequence> sequences = {
        {"indent B, then C twice; a third indent of C is refused",
         {1, 1, 1, 1},
         {{"right", 1, 1, {1, 2, 1, 1}},
          {"right", 2, 2, {1, 2, 2, 1}},
          {"right", 2, 2, {1, 2, 3, 1}},
          {"right", 2, 2, {1, 2, 3, 1}}}},
        {"the first entry is never indented", {1, 1}, {{"right", 0, 0, {1, 1}}}},
        {"a first entry deeper than 1 is not indented either", {2, 1}, {{"right", 0, 0, {2, 1}}}},
        {"nothing goes deeper than 9",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 9},
         {{"right", 9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}}, {"left", 9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 8}},
          {"right", 9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}}}},
        {"outdenting B of 1, 2, 3 leaves C where it was",
         {1, 2, 3},
         {{"left", 1, 1, {1, 1, 3}}, {"left", 1, 1, {1, 1, 3}}, {"left", 2, 2, {1, 1, 2}}}},
        {"a level-1 entry is not outdented", {1, 1}, {{"left", 1, 1, {1, 1}}}},
        {"an entry far below its neighbour is indented again only when not deeper than it",
         {1, 3, 1},
         {{"right", 1, 1, {1, 3, 1}}, {"right", 2, 2, {1, 3, 2}}, {"right", 2, 2, {1, 3, 3}}, {"right", 2, 2, {1, 3, 4}}}},
        {"no selection: nothing happens", {1, 2}, {{"left", -1, -1, {1, 2}}, {"remove", -1, -1, {1, 2}}}},
        {"an unknown key does nothing", {1, 2}, {{"new", 1, 1, {1, 2}}, {"text", 0, 0, {1, 2}}}},
    };
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        OutlineList list;
        list.SetEntries(Entries(sequence.start));
        for (const Step &step : sequence.steps) {
            SCOPED_TRACE((step.key + QStringLiteral(" on ") + QString::number(step.selected)).toStdString());
            // Both views are checked after each step, so a change made to the records but not to
            // the item texts, or the other way round, fails here.
            EXPECT_EQ(list.Apply(step.key, step.selected), step.after);
            EXPECT_EQ(EntryLevels(list), step.levels);
            EXPECT_EQ(ShownLevels(list), step.levels);
        }
        // The titles keep their order and every item shows its title behind its marks.
        for (int i = 0; i < list.Items().size(); ++i)
            EXPECT_EQ(RealTitle(list.Items().at(i)), list.Entries().at(i).Title);
    }
}

TEST(OutlineListTest, MovingAndRemovingKeepTheRecordsInStepWithTheItems)
{
    OutlineList list;
    list.SetEntries(Entries({1, 2, 3, 1}));   // A B C D

    EXPECT_EQ(list.Apply(QStringLiteral("up"), 0), 0);       // the first entry stays
    EXPECT_EQ(list.Apply(QStringLiteral("down"), 3), 3);     // the last entry stays
    EXPECT_EQ(list.Items(), QStringList({"A", "......B", "............C", "D"}));

    // Up swaps the selected entry with the one above it and returns the new index. Levels travel
    // with the entries, so C keeps its twelve stops.
    EXPECT_EQ(list.Apply(QStringLiteral("up"), 2), 1);
    EXPECT_EQ(list.Items(), QStringList({"A", "............C", "......B", "D"}));
    EXPECT_EQ(list.Apply(QStringLiteral("down"), 0), 1);
    EXPECT_EQ(list.Items(), QStringList({"............C", "A", "......B", "D"}));
    QStringList targets;
    for (const OutlineEntry &entry : list.Entries())
        targets << entry.Target;
    EXPECT_EQ(targets, QStringList({"tC", "tA", "tB", "tD"}));
    EXPECT_EQ(EntryLevels(list), QVector<int>({3, 1, 2, 1}));

    // Removing drops the record together with its item and returns -1, leaving nothing selected.
    EXPECT_EQ(list.Apply(QStringLiteral("remove"), 1), -1);
    EXPECT_EQ(list.Items(), QStringList({"............C", "......B", "D"}));
    EXPECT_EQ(list.Entries(), QVector<OutlineEntry>({{"tC", "C", 3}, {"tB", "B", 2}, {"tD", "D", 1}}));

    // Removing every entry leaves an empty list, which the writer still writes.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.Apply(QStringLiteral("remove"), 0), -1);
    EXPECT_TRUE(list.Items().isEmpty());
    EXPECT_TRUE(list.Entries().isEmpty());
    // With no entries left, Apply reports no selection even when it is given 0.
    EXPECT_EQ(list.Apply(QStringLiteral("up"), 0), -1);
}

TEST(OutlineListTest, TheEntriesGrowWithTheListBeyondTwoHundredAndOne)
{
    QVector<OutlineEntry> many;
    for (int i = 0; i < 500; ++i)
        many << OutlineEntry{QStringLiteral("n%1").arg(i), QStringLiteral("Tytuł %1").arg(i), 1};
    OutlineList list;
    list.SetEntries(many);
    ASSERT_EQ(list.Items().size(), 500);

    // Traced: n450 goes to level 2 and moves up to 449, then n498 and n499 swap. Removing index
    // 300 shifts every later entry down by one, so n450 ends at 448 and n498 at 498.
    EXPECT_EQ(list.Apply(QStringLiteral("right"), 450), 450);
    EXPECT_EQ(list.Apply(QStringLiteral("up"), 450), 449);
    EXPECT_EQ(list.Apply(QStringLiteral("down"), 498), 499);
    EXPECT_EQ(list.Apply(QStringLiteral("remove"), 300), -1);
    ASSERT_EQ(list.Entries().size(), 499);
    EXPECT_EQ(list.Entries().at(448), (OutlineEntry{"n450", "Tytuł 450", 2}));
    EXPECT_EQ(list.Items().at(448), QStringLiteral("......Tytuł 450"));
    EXPECT_EQ(list.Entries().at(498), (OutlineEntry{"n498", "Tytuł 498", 1}));
    // Writing the 499 remaining levels must give exactly one LI per entry.
    const QString text = NestedListText(QStringLiteral("OL"), EntryLevels(list), [&](int i) { return list.Entries().at(i).Target; });
    EXPECT_EQ(text.count(QStringLiteral("<LI>")), 499);
}

TEST(OutlineListTest, SortingComparesTheWholeItemTextsMarksIncluded)
{
    OutlineList list;
    const QStringList items = {QStringLiteral("Łódź"), QStringLiteral("......Zebra"), QStringLiteral("lublin"),
                               QStringLiteral("Ala")};
    list.SetItems(items);
    EXPECT_EQ(list.Apply(QStringLiteral("asc"), -1), -1);   // nothing selected: nothing happens
    EXPECT_EQ(list.Items(), items);

    // Any valid selection sorts the whole list. The marked Zebra comes first, which shows the
    // marks take part in the comparison rather than being stripped.
    EXPECT_EQ(list.Apply(QStringLiteral("asc"), 2), -1);
    EXPECT_EQ(list.Items(), QStringList({"......Zebra", "Ala", "lublin", "Łódź"}));
    EXPECT_EQ(list.Apply(QStringLiteral("desc"), 0), -1);
    EXPECT_EQ(list.Items(), QStringList({"Łódź", "lublin", "Ala", "......Zebra"}));

    // Where a table is kept, each record stays with its item.
    OutlineList kept;
    // Descending keeps Beta above ......Alfa because the full stops compare below letters, as the
    // ascending case shows, and each record is reordered with its item.
    kept.SetEntries({{"b", "Beta", 1}, {"a", "Alfa", 2}});
    EXPECT_EQ(kept.Apply(QStringLiteral("desc"), 0), -1);
    EXPECT_EQ(kept.Items(), QStringList({"Beta", "......Alfa"}));
    EXPECT_EQ(kept.Entries(), QVector<OutlineEntry>({{"b", "Beta", 1}, {"a", "Alfa", 2}}));
}

TEST(OutlineListTest, FileListItemsMoveByTheirTextsAlone)
{
    OutlineList list;
    // Items without records, as in a file list: indenting and moving rewrite only the texts, and
    // the record table stays empty.
    list.SetItems({QStringLiteral("H"), QStringLiteral("r1.gif"), QStringLiteral("r2.gif")});
    // r1.gif at level 1 under H may go to level 2, and r2.gif under a level-2 item may follow. Up
    // then swaps the two.
    EXPECT_EQ(list.Apply(QStringLiteral("right"), 1), 1);
    EXPECT_EQ(list.Apply(QStringLiteral("right"), 2), 2);
    EXPECT_EQ(list.Apply(QStringLiteral("up"), 2), 1);
    EXPECT_EQ(list.Items(), QStringList({"H", "......r2.gif", "......r1.gif"}));
    EXPECT_TRUE(list.Entries().isEmpty());
    EXPECT_EQ(ShownLevels(list), QVector<int>({1, 2, 2}));
}

TEST(OutlineListTest, EditingATitleChangesOnlyTheSelectedEntrysTitle)
{
    OutlineList list;
    list.SetEntries({{"intro", "intro", 1}, {"end", "end", 2}});

    list.EditTitle(-1, 1, QStringLiteral("Nic"));   // nothing selected: nothing happens
    // An index past the end is ignored as well.
    list.EditTitle(5, 1, QStringLiteral("Nic"));
    EXPECT_EQ(list.Items(), QStringList({"intro", "......end"}));
    EXPECT_EQ(list.Entries(), QVector<OutlineEntry>({{"intro", "intro", 1}, {"end", "end", 2}}));

    // The item is rebuilt from the given level and title, with six stops for level 2, and the
    // entry keeps its target.
    list.EditTitle(1, 2, QStringLiteral("Zakończenie"));
    EXPECT_EQ(list.Items(), QStringList({"intro", "......Zakończenie"}));
    EXPECT_EQ(list.Entries().at(1), (OutlineEntry{"end", "Zakończenie", 2}));

    // A title typed with leading full stops: the item shows them with its marks.
    list.EditTitle(0, 1, QStringLiteral("......Wstęp"));
    // The record keeps level 1, while CountLevel reads 2 from the shown text, because the typed
    // stops look like marks.
    EXPECT_EQ(list.Items().at(0), QStringLiteral("......Wstęp"));
    EXPECT_EQ(CountLevel(list.Items().at(0)), 2);
    EXPECT_EQ(list.Entries().at(0), (OutlineEntry{"intro", "......Wstęp", 1}));
}

TEST(NestedListTextTest, LevelSequencesAreWrittenAsNestedLists)
{
    struct Case
    {
        const char *name;
        QVector<int> levels;
        QStringList lines;
    };
    // Each list opened below the outer one is written with one leading space, and each item with
    // two. Closings met between items carry one space, while those written at the end, the outer
    // list included, have none, as the 1, 1, 3 case shows. A first entry deeper than 1 opens lists
    // down to its level, and level 0 is written as level 1.
    const QList<Case> cases = {
        {"all at level 1", {1, 1}, {"<OL>", "  <LI>A", "  <LI>B", "</OL>"}},
        {"1, 2, 3, 1",
         {1, 2, 3, 1},
         {"<OL>", "  <LI>A", " <OL>", "  <LI>B", " <OL>", "  <LI>C", " </OL>", " </OL>", "  <LI>D", "</OL>"}},
        {"a jump of two levels opens two lists", {1, 1, 3}, {"<OL>", "  <LI>A", "  <LI>B", " <OL>", " <OL>", "  <LI>C", "</OL>", "</OL>", "</OL>"}},
        {"a first entry at level 2, the last at level 2", {2, 2}, {"<OL>", " <OL>", "  <LI>A", "  <LI>B", "</OL>", "</OL>"}},
        {"a first entry at level 4 then back to 1",
         {4, 1},
         {"<OL>", " <OL>", " <OL>", " <OL>", "  <LI>A", " </OL>", " </OL>", " </OL>", "  <LI>B", "</OL>"}},
        {"an empty list", {}, {"<OL>", "</OL>"}},
        {"a level read as 0 stands at level 1", {0, 2, 0}, {"<OL>", "  <LI>A", " <OL>", "  <LI>B", " </OL>", "  <LI>C", "</OL>"}},
        {"a jump from 9 to 1 closes eight lists",
         {9, 1},
         {"<OL>", " <OL>", " <OL>", " <OL>", " <OL>", " <OL>", " <OL>", " <OL>", " <OL>", "  <LI>A", " </OL>", " </OL>",
          " </OL>", " </OL>", " </OL>", " </OL>", " </OL>", " </OL>", "  <LI>B", "</OL>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = NestedListText(QStringLiteral("OL"), c.levels, [](int i) { return QString(QChar(u'A' + i)); });
        EXPECT_EQ(text, Lines(c.lines));
        // The same layout is expected for UL, with only the tags swapped.
        QStringList bulleted = c.lines;
        bulleted.replaceInStrings(QStringLiteral("OL>"), QStringLiteral("UL>"));
        EXPECT_EQ(NestedListText(QStringLiteral("UL"), c.levels, [](int i) { return QString(QChar(u'A' + i)); }),
                  Lines(bulleted));
    }
}

TEST(NestedListTextTest, AnOutdentedEntryIsWrittenWithItsNeighboursLevels)
{
    // 1, 2, 3 with B outdented: two inner lists open before C.
    OutlineList list;
    list.SetEntries(Entries({1, 2, 3}));
    list.Apply(QStringLiteral("left"), 1);
    // After the outdent the levels are 1, 1, 3, and the titles serve as the item texts.
    EXPECT_EQ(NestedListText(QStringLiteral("OL"), EntryLevels(list), [&](int i) { return list.Entries().at(i).Title; }),
              Lines({"<OL>", "  <LI>A", "  <LI>B", " <OL>", " <OL>", "  <LI>C", "</OL>", "</OL>", "</OL>"}));
}

} // namespace
