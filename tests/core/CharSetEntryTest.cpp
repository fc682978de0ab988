#include "core/CharSetEntry.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

// What a code box holds once the user leaves it: one character is its Windows-1250 code,
// anything else a number within 32 to 255 - but an empty box stays empty, so an unused slot is
// never taken for the blank.
TEST(CharSetEntryTest, CodeBoxTextOnLeaving)
{
    struct Case
    {
        QString typed;
        QString left;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"   ", ""},
        {QStringLiteral("ą"), "185"},
        {QStringLiteral("Ż"), "175"},
        {"7", "55"},
        {" ", "32"},
        {"\t", "32"},
        {"12", "32"},
        {"32", "32"},
        {"177", "177"},
        {"255", "255"},
        {"300", "255"},
        {"abc", "32"},
        {"-5", "32"},
        {"65x", "65"},
        {"065", "65"},
        // A character Windows-1250 cannot hold has no code of its own.
        {QStringLiteral("ж"), "32"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CharSetCodeBoxText(c.typed), c.left) << c.typed.toStdString();
}

TEST(CharSetEntryTest, CodesFromBoxesAndBack)
{
    EXPECT_EQ(CharSetCodeFromBox(""), 0);
    EXPECT_EQ(CharSetCodeFromBox("  "), 0);
    EXPECT_EQ(CharSetCodeFromBox("32"), 32);
    EXPECT_EQ(CharSetCodeFromBox("185"), 185);
    EXPECT_EQ(CharSetCodeFromBox("999"), 255);
    EXPECT_EQ(CharSetCodeBoxTextFor(0), "");
    EXPECT_EQ(CharSetCodeBoxTextFor(177), "177");
}

// The record the form saves: empty boxes are unused slots (code 0), a slot without a character
// holds a blank, and only a slot's first character counts.
TEST(CharSetEntryTest, RecordFromTheForm)
{
    std::array<QString, CharSetSlotCount> codes;
    std::array<QString, CharSetSlotCount> characters;
    codes[0] = "177";
    characters[0] = QStringLiteral("ą");
    codes[1] = "161";
    characters[1] = QStringLiteral("Ąx");
    codes[2] = "";
    characters[2] = QStringLiteral("ę");

    const CharSetDef def = MakeCharSetDef(QStringLiteral("Mój zestaw"), QStringLiteral("opis"), codes, characters);
    EXPECT_EQ(def.NotFound, 0);
    EXPECT_EQ(def.Name, QStringLiteral("Mój zestaw"));
    EXPECT_EQ(def.Description, "opis");
    EXPECT_EQ(def.Codes[0], 177);
    EXPECT_EQ(def.Codes[1], 161);
    EXPECT_EQ(def.Codes[2], 0);
    EXPECT_EQ(def.Chars[0], QChar(u'ą'));
    EXPECT_EQ(def.Chars[1], QChar(u'Ą'));
    EXPECT_EQ(def.Chars[2], QChar(u'ę'));
    for (int i = 3; i < CharSetSlotCount; ++i) {
        EXPECT_EQ(def.Codes[i], 0) << i;
        EXPECT_EQ(def.Chars[i], QChar(u' ')) << i;
    }
}

// A set's name must be one a declaration can carry and opening finds again.
TEST(CharSetEntryTest, UsableNames)
{
    for (const QString &name : QStringList{"Win1250", "ISO-8859-2", "x-mac_ce", "cp.852", "a:b+c", QString(40, u'a')})
        EXPECT_TRUE(IsUsableCharSetName(name)) << name.toStdString();
    for (const QString &name : QStringList{"", QStringLiteral("Mój"), "moj zestaw", "a\"b", "a'b", "a>b", "a;b", QString(41, u'a')})
        EXPECT_FALSE(IsUsableCharSetName(name)) << name.toStdString();
    EXPECT_EQ(UnusableCharSetNameText(""), QStringLiteral("Podaj nazwę zestawu znaków."));
    EXPECT_EQ(UnusableCharSetNameText(QStringLiteral("Mój")),
              QStringLiteral("Nazwa zestawu znaków może mieć do 40 znaków: litery bez polskich znaków, cyfry oraz - _ . : +"));
}
