/*
 * Checks the align keyword lists and the two lookups between a list and its numbers: AlignKeyword
 * turns a number into its word and AlignKeywordIndex turns a value read from a page into a number.
 * The cases show the numbers count from 1, with 0 standing for no word.
 */
#include "core/AlignKeywords.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(AlignKeywordsTest, TheListsHoldTheirWordsInOrder)
{
    EXPECT_EQ(TableAlignWords(), QStringList({"JUSTIFY", "BLEEDLEFT", "BLEEDRIGHT", "CENTER", "FLOAT", "LEFT", "RIGHT"}));
    EXPECT_EQ(TableVAlignWords(), QStringList({"BOTTOM", "TOP"}));
    EXPECT_EQ(CaptionAlignWords(), QStringList({"TOP", "BOTTOM", "LEFT", "RIGHT", "CENTER"}));
    // The vertically centred cell is MIDDLE, the word browsers know.
    EXPECT_EQ(CellVAlignWords(), QStringList({"BOTTOM", "TOP", "MIDDLE", "BASELINE"}));
    EXPECT_EQ(CellAlignWords(), QStringList({"CENTER", "LEFT", "RIGHT"}));
}

// Numbers run from 1, so 0, -1 and one past the end all give an empty word, while TableVAlignWords
// gives TOP for 2 because BOTTOM is 1.
TEST(AlignKeywordsTest, AnIndexGivesItsWordAndNothingOutsideTheList)
{
    const struct
    {
        const QStringList &words;
        int index;
        const char *word;
    } cases[] = {
        {TableAlignWords(), 1, "JUSTIFY"},  {TableAlignWords(), 7, "RIGHT"},  {TableAlignWords(), 0, ""},
        {TableAlignWords(), 8, ""},         {TableAlignWords(), -1, ""},     {CellVAlignWords(), 3, "MIDDLE"},
        {CellAlignWords(), 3, "RIGHT"},     {CellAlignWords(), 4, ""},       {TableVAlignWords(), 2, "TOP"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AlignKeyword(c.words, c.index), QString::fromUtf8(c.word)) << c.index;
}

// Matching ignores letter case but not surrounding blanks, and a value with no word gives 0; for
// cell vertical alignment "center" is taken as MIDDLE, number 3.
TEST(AlignKeywordsTest, AValueReadsAsTheIndexOfItsWord)
{
    const struct
    {
        const QStringList &words;
        const char *value;
        int index;
    } cases[] = {
        {TableAlignWords(), "center", 4},
        {TableAlignWords(), "Right", 7},
        {TableAlignWords(), "", 0},
        {TableAlignWords(), "middle", 0},     // no horizontal middle
        {TableAlignWords(), " left", 0},      // nothing around the word
        {TableVAlignWords(), "top", 2},
        {TableVAlignWords(), "center", 0},    // the table has no centred vertical entry
        {TableVAlignWords(), "middle", 0},
        {CellVAlignWords(), "middle", 3},
        {CellVAlignWords(), "MIDDLE", 3},
        {CellVAlignWords(), "center", 3},     // written by older pages for the same entry
        {CellVAlignWords(), "Center", 3},
        {CellVAlignWords(), "baseline", 4},
        {CellVAlignWords(), "justify", 0},
        {CellAlignWords(), "justify", 0},
        {CellAlignWords(), "left", 2},
        {CaptionAlignWords(), "center", 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AlignKeywordIndex(c.words, QString::fromUtf8(c.value)), c.index) << c.value;
}
