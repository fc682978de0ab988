#include "core/AnsiText.h"

#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

TEST(AnsiText, Windows1250FilesReadAndWriteAsBefore)
{
    const QByteArray cp1250 = "[Ustawienia]\r\nNazwa=Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9\r\n";
    const QString text = DecodeAnsi(cp1250);
    EXPECT_EQ(text, QStringLiteral("[Ustawienia]\r\nNazwa=Zażółć gęślą\r\n"));
    EXPECT_EQ(EncodeAnsi(text), cp1250);
}

// A path with letters Windows-1250 lacks must not turn into question marks.
TEST(AnsiText, TextBeyondWindows1250IsKeptAsUtf8)
{
    const QString text = QStringLiteral("Item0=/home/u/Документы/strona.html\r\nItem1=/home/u/zażółć.html\r\n");
    const QByteArray bytes = EncodeAnsi(text);
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + text.toUtf8());
    EXPECT_EQ(DecodeAnsi(bytes), text);
}

// D3 A3 ("ÓŁ") is also a valid UTF-8 sequence; a Windows-1250 file must still read as one.
TEST(AnsiText, PolishCapitalsThatLookLikeUtf8StayWindows1250)
{
    EXPECT_EQ(DecodeAnsi("P\xD3\xA3NOC"), QStringLiteral("PÓŁNOC"));
}

// "ď»ż" are the mark's bytes in Windows-1250: a text that starts with them must come back whole.
TEST(AnsiText, TextStartingWithTheMarksCharactersSurvives)
{
    const QString text = QStringLiteral("ď»żabc");
    EXPECT_EQ(DecodeAnsi(EncodeAnsi(text)), text);
}

TEST(AnsiText, ReadingAMissingFileDoesNotCreateIt)
{
    orvtest::TempFolder folder;
    EXPECT_FALSE(ReadFileBytes(folder.File("brak.ini")).has_value());
    EXPECT_FALSE(QFileInfo::exists(folder.File("brak.ini")));
}

TEST(AnsiText, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    orvtest::TempFolder folder;
    ASSERT_TRUE(folder.Write("a.ini", "old"));
    QString error;
    EXPECT_TRUE(WriteFileAtomic(folder.File("a.ini"), "new", &error));
    EXPECT_EQ(folder.Read("a.ini"), QByteArray("new"));
    EXPECT_FALSE(WriteFileAtomic(folder.File("brak/a.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}
