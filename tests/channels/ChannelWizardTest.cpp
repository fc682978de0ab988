#include "channels/ChannelWizard.h"

#include <gtest/gtest.h>

using namespace orv;
using cdf::ChannelItemSlot;
using cdf::ChannelWizardItems;

TEST(ChannelWizardItemsTest, SlotsStartFreeWithTheirStartValues)
{
    const ChannelWizardItems items;
    EXPECT_EQ(items.FindEmpty(), 0);
    EXPECT_TRUE(items.Entries().isEmpty());
    for (int slot = 0; slot < ChannelWizardItems::SlotCount; ++slot) {
        const ChannelItemSlot &s = items.Slot(slot);
        EXPECT_TRUE(s.Free);
        EXPECT_EQ(s.PageCache, 2);
        EXPECT_TRUE(s.Usage);
        EXPECT_FALSE(s.Hidden);
        EXPECT_EQ(s.UsageWidth, 0);
    }
}

TEST(ChannelWizardItemsTest, AddedItemsTakeTheLowestFreeSlotAndStandLast)
{
    ChannelWizardItems items;
    EXPECT_EQ(items.AddEntry("a.html", "/d"), 0);
    EXPECT_EQ(items.AddEntry("b.html", "/d"), 1);
    EXPECT_EQ(items.Entries().at(0).Slot, 0);
    EXPECT_EQ(items.Entries().at(1).Slot, 1);

    ChannelItemSlot edited;
    edited.Abstract = "opis";
    edited.PageCache = 0;
    edited.UsageChannel = true;
    ASSERT_TRUE(items.SaveSlot(0, edited));

    items.RemoveEntry(0);
    EXPECT_TRUE(items.Slot(0).Free);
    EXPECT_EQ(items.Slot(0), ChannelItemSlot()) << "a removed item's slot goes back to its start values";
    EXPECT_EQ(items.FindEmpty(), 0);

    // The freed slot is not written into while no entry owns it.
    EXPECT_FALSE(items.SaveSlot(0, edited));
    EXPECT_EQ(items.Slot(0), ChannelItemSlot());

    EXPECT_EQ(items.AddEntry("c.html", "/e"), 1);
    EXPECT_EQ(items.Entries().at(1), (cdf::ChannelWizardEntry{"c.html", "/e", 0}));
    ChannelItemSlot fresh;
    fresh.Free = false;
    EXPECT_EQ(items.Slot(0), fresh) << "the new item starts from the start values, whatever the removed one held";
    EXPECT_EQ(items.Entries().at(0).Path, "b.html");
}

TEST(ChannelWizardItemsTest, LimitOfOneHundredAndOneItems)
{
    ChannelWizardItems items;
    for (int n = 0; n < ChannelWizardItems::SlotCount; ++n)
        ASSERT_EQ(items.AddEntry(QString::number(n) + ".html", ""), n);
    EXPECT_EQ(items.FindEmpty(), -1);
    EXPECT_EQ(items.AddEntry("za-duzo.html", ""), -1);
    EXPECT_EQ(items.Entries().size(), ChannelWizardItems::SlotCount);

    items.RemoveEntry(57);
    EXPECT_EQ(items.FindEmpty(), 57);
    EXPECT_EQ(items.AddEntry("nowy.html", ""), ChannelWizardItems::SlotCount - 1);
    EXPECT_EQ(items.Entries().constLast().Slot, 57);
}

TEST(ChannelWizardItemsTest, RemovingARowOutOfRangeDoesNothing)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    items.RemoveEntry(-1);
    items.RemoveEntry(1);
    EXPECT_EQ(items.Entries().size(), 1);
    EXPECT_FALSE(items.Slot(0).Free);
}

TEST(ChannelWizardItemsTest, SavedDescriptionKeepsAtMost255Characters)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    ChannelItemSlot shown;
    shown.Abstract = QString(255, QChar(u'ż'));
    ASSERT_TRUE(items.SaveSlot(0, shown));
    EXPECT_EQ(items.Slot(0).Abstract, shown.Abstract);
    shown.Abstract += "x";
    ASSERT_TRUE(items.SaveSlot(0, shown));
    EXPECT_EQ(items.Slot(0).Abstract.size(), 255);
}

TEST(ChannelWizardItemsTest, InitDefsForgetsEverything)
{
    ChannelWizardItems items;
    items.AddEntry("a.html", "");
    items.InitDefs();
    EXPECT_TRUE(items.Entries().isEmpty());
    EXPECT_EQ(items.Slot(0), ChannelItemSlot());
}

TEST(ChannelWizardItemsTest, SizesAreTheLeadingNumberWithin16Bits)
{
    const struct
    {
        const char *text;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"-5", -5}, {"  40", 40}, {"2.5", 2}, {"3.5", 4},
        {"32767", 32767}, {"32768", 32767}, {"-32768", -32768}, {"-40000", -32768}, {"1e9", 32767},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cdf::UsageSizeFromText(c.text), c.expected) << c.text;
}

