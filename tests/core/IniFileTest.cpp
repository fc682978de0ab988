/*
 * Checks INIFile, which reads and writes sections and keys in the file on every call. Init only
 * sets the path and clears the error value, without touching any file. A Windows-1250 file stays
 * in that code page until a value needs a character outside it; then the whole file becomes UTF-8
 * with the byte order mark. Headers and keys match only as whole lines, and the line-based writers
 * rewrite every line with CR LF. Replacement goes through a temporary file, so a failed write
 * keeps the old bytes, and names or values that would break lines are refused.
 */
#include "core/IniFile.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace orv;

namespace {

// "Zażółć gęślą jaźń" as Windows-1250 bytes.
const QByteArray PolishCp1250 = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
// The decoded form of PolishCp1250, compared against what reads return.
const QString PolishText = QStringLiteral("Zażółć gęślą jaźń");

// One write scenario: the bytes before (or no file), the section, key and value written, and the
// exact bytes expected afterwards.
struct WriteCase
{
    const char *name;
    std::optional<QByteArray> before;   // nullopt: no file yet
    QString item;
    QString subItem;
    QString value;
    QByteArray after;
};

} // namespace

TEST(IniFile, SetSubItemValueGivesExactFileBytes)
{
    // The expected bytes fix where lines go. A new section gets an empty line before it when the
    // file ends with CR LF, only CR LF when its last line is unterminated, and in a new file it
    // follows a leading empty line. A new key follows the section's last line, empty lines
    // included, and sits just before the next header. New lines use CR LF even in a bare LF file,
    // while existing lines keep their own ends.
    const std::vector<WriteCase> cases = {
        {"new file", std::nullopt, "Section", "Key", "Value", "\r\n[Section]\r\nKey=Value\r\n"},
        {"new section after a final CR LF", QByteArray("[A]\r\na=1\r\n"), "B", "b", "2",
         "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
        {"new section after a last line without CR LF", QByteArray("[A]\r\na=1"), "B", "b", "2",
         "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        {"new key before the next section, after its empty lines",
         QByteArray("[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=2\r\n"), "A", "c", "3",
         "[A]\r\na=1\r\n\r\n\r\nc=3\r\n[B]\r\nb=2\r\n"},
        {"new key at the end of the file", QByteArray("[A]\r\na=1\r\n"), "A", "c", "3", "[A]\r\na=1\r\nc=3\r\n"},
        {"new key after a last line without CR LF", QByteArray("[A]\r\na=1"), "A", "c", "3",
         "[A]\r\na=1\r\nc=3\r\n"},
        {"new key after a header that is the last line without CR LF", QByteArray("[A]"), "A", "c", "3",
         "[A]\r\nc=3\r\n"},
        {"shorter value shrinks the file", QByteArray("[A]\r\nname=a long old value\r\nx=1\r\n"), "A", "name", "ab",
         "[A]\r\nname=ab\r\nx=1\r\n"},
        {"longer value", QByteArray("[A]\r\nname=ab\r\n[B]\r\nname=cd\r\n"), "B", "name", "a longer value",
         "[A]\r\nname=ab\r\n[B]\r\nname=a longer value\r\n"},
        {"empty value", QByteArray("[A]\r\nk=old\r\n"), "A", "k", "", "[A]\r\nk=\r\n"},
        {"section and key without regard to case, written in the caller's case",
         QByteArray("[Hint]\r\nShowList=True\r\n"), "HINT", "showlist", "False", "[Hint]\r\nshowlist=False\r\n"},
        {"new section and key keep the caller's case", QByteArray("[a]\r\n"), "LayOut", "Toolbar2", "True",
         "[a]\r\n\r\n[LayOut]\r\nToolbar2=True\r\n"},
        {"value with '=' and blanks is written verbatim", QByteArray("[A]\r\nk=1\r\n"), "A", "k", " a = b = c ",
         "[A]\r\nk= a = b = c \r\n"},
        {"bare LF file: value replaced up to the LF", QByteArray("[A]\nk=1\n[B]\nk=2\n"), "B", "k", "33",
         "[A]\nk=1\n[B]\nk=33\n"},
        {"bare LF file: new key before the next section", QByteArray("[A]\nk=1\n[B]\nk=2\n"), "A", "n", "5",
         "[A]\nk=1\nn=5\r\n[B]\nk=2\n"},
        {"a value with '[' does not end its section", QByteArray("[Recent]\r\nItem0=/home/u/[draft]/a.html\r\nItem1=b\r\n"),
         "Recent", "Item1", "c", "[Recent]\r\nItem0=/home/u/[draft]/a.html\r\nItem1=c\r\n"},
        {"a new key goes after a value with '['", QByteArray("[Recent]\r\nItem0=/home/u/[draft]/a.html\r\n[X]\r\n"),
         "Recent", "Item1", "b", "[Recent]\r\nItem0=/home/u/[draft]/a.html\r\nItem1=b\r\n[X]\r\n"},
        {"key List is not the line ShowList", QByteArray("[Hint]\r\nShowList=1\r\n"), "Hint", "List", "0",
         "[Hint]\r\nShowList=1\r\nList=0\r\n"},
        {"a key inside a value is not a key", QByteArray("[A]\r\nx=k=1\r\n"), "A", "k", "2", "[A]\r\nx=k=1\r\nk=2\r\n"},
        {"a header inside a value is not a section", QByteArray("[X]\r\nv=[A]\r\n"), "A", "k", "1",
         "[X]\r\nv=[A]\r\n\r\n[A]\r\nk=1\r\n"},
        {"a line with more than the header is not the section", QByteArray("[A] old\r\nk=1\r\n"), "A", "k", "2",
         "[A] old\r\nk=1\r\n\r\n[A]\r\nk=2\r\n"},
        {"a key with a blank before '=' is another key", QByteArray("[A]\r\nk =1\r\n"), "A", "k", "2",
         "[A]\r\nk =1\r\nk=2\r\n"},
        {"the first of two equal keys is written", QByteArray("[A]\r\nk=1\r\nK=2\r\n"), "A", "k", "3",
         "[A]\r\nk=3\r\nK=2\r\n"},
    };
    // Each case gets its own folder, so no file carries over from the case before.
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder temp;
        if (c.before) {
            ASSERT_TRUE(temp.Write("test.ini", *c.before));
        }
        INIFile ini;
        ini.Init(temp.File("test.ini"));
        // Finding the line to write follows the reading rules. Headers and keys must be whole, are
        // compared without case, and the first of two equal keys wins. The rewritten key takes the
        // caller's spelling, as "showlist=False" shows.
        EXPECT_TRUE(ini.SetSubItemValue(c.item, c.subItem, c.value));
        EXPECT_EQ(temp.Read("test.ini"), c.after);
        // Reading back checks that writer and reader settle on the same line.
        EXPECT_EQ(ini.GetSubItemValue(c.item, c.subItem), c.value) << "reads back what was written";
    }
}

// A section runs from a line that is exactly [name] to the next such line; a '[' inside a value or
// a header with more text on its line neither starts nor ends one. A key matches only as the exact
// text before the first '=', so List, Show, "k " and a key inside a value all miss. Blanks inside
// the brackets belong to the section name.
TEST(IniFile, GetSubItemValueFindsWholeLinesOnly)
{
    const struct
    {
        const char *name;
        QByteArray file;
        QString item;
        QString subItem;
        QString expected;
    } cases[] = {
        {"section and key without regard to case", "[Hint]\r\nShowList=True\r\n", "hint", "SHOWLIST", "True"},
        {"List is not ShowList", "[Hint]\r\nShowList=True\r\n", "Hint", "List", "<none>"},
        {"Show is not ShowList", "[Hint]\r\nShowList=True\r\n", "Hint", "Show", "<none>"},
        {"bare LF line ends", "[A]\nk=v\nm=w\n", "A", "k", "v"},
        {"bare LF line ends, next key", "[A]\nk=v\nm=w\n", "A", "m", "w"},
        {"last line without CR LF", "[A]\r\nk=last value", "A", "k", "last value"},
        {"value with '=' and blanks", "[A]\r\nk= a = b \r\n", "A", "k", " a = b "},
        {"empty value is not missing", "[A]\r\nk=\r\n", "A", "k", ""},
        {"missing section", "[A]\r\nk=1\r\n", "B", "k", "<none>"},
        {"missing key", "[A]\r\nk=1\r\n", "A", "j", "<none>"},
        {"key of the next section", "[A]\r\na=1\r\n[B]\r\nb=2\r\n", "A", "b", "<none>"},
        {"key with a blank before '='", "[A]\r\nk =v\r\n", "A", "k", "<none>"},
        {"key inside a value", "[A]\r\nx=k=1\r\n", "A", "k", "<none>"},
        {"key before the section", "k=0\r\n[A]\r\nk=1\r\n", "A", "k", "1"},
        {"value with '[' keeps the section going", "[R]\r\nItem0=/x/[d]/a\r\nItem1=b\r\n", "R", "Item1", "b"},
        {"value with '['", "[R]\r\nItem0=/x/[d]/a\r\nItem1=b\r\n", "R", "Item0", "/x/[d]/a"},
        {"header inside a value", "[X]\r\nv=[A]\r\nk=1\r\n", "A", "k", "<none>"},
        {"header with more on its line", "[A] x\r\nk=1\r\n", "A", "k", "<none>"},
        {"blanks belong to the section name", "[ A ]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "2"},
        {"first of two equal keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        {"first of two equal sections", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "a", "k", "1"},
        {"empty lines and a header at the very end", "\r\n\r\n[A]", "A", "k", "<none>"},
        {"Polish letters in names", "[Ustawienia]\r\n\x8C" "cie\xBFka=/dom\r\n", "USTAWIENIA", "ŚCIEŻKA", "/dom"},
    };
    orvtest::TempFolder temp;
    INIFile ini;
    ini.Init(temp.File("test.ini"));
    // An error value that no case holds tells a missing key apart from an empty value.
    ini.SetError("<none>");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same object reads each new content of the file, so no answer is kept from the
        // previous case.
        ASSERT_TRUE(temp.Write("test.ini", c.file));
        EXPECT_EQ(ini.GetSubItemValue(c.item, c.subItem), c.expected);
    }
}

// The numbered keys a section holds, found line by line as GetSubItemValue finds each one, so a
// count in the file far above its keys costs one read, not one read per number.
TEST(IniFile, NumberedSubItemValuesAreTheKeysTheSectionHolds)
{
    // Keys are the prefix followed by a plain decimal number from 1 to last. Values come back in
    // number order, not file order, and gaps are skipped. "Item01" and "Item1 " are other keys,
    // and a last below 1 gives nothing. 2147483647 is the largest 32-bit int and must still find
    // Item2000000001. A file starting with the UTF-8 mark is decoded as UTF-8.
    const struct
    {
        const char *name;
        QByteArray file;
        qsizetype last;
        QStringList expected;
    } cases[] = {
        {"all present", "[R]\r\nItem1=a\r\nItem2=b\r\n", 2, {"a", "b"}},
        {"a gap is left out", "[R]\r\nItem1=a\r\nItem3=c\r\n", 3, {"a", "c"}},
        {"by number, not by line", "[R]\r\nItem2=b\r\nItem10=j\r\nItem1=a\r\n", 10, {"a", "b", "j"}},
        {"only up to the last number", "[R]\r\nItem1=a\r\nItem2=b\r\n", 1, {"a"}},
        {"a last far above the keys", "[R]\r\nItem1=a\r\nItem2000000001=z\r\n", 2147483647, {"a", "z"}},
        {"nothing below 1", "[R]\r\nItem1=a\r\n", 0, {}},
        {"an empty value is there", "[R]\r\nItem1=\r\nItem2=b\r\n", 2, {"", "b"}},
        {"the first of two equal keys", "[R]\r\nItem1=a\r\nitem1=b\r\n", 1, {"a"}},
        {"names without regard to case", "[r]\r\nITEM1=a\r\n", 1, {"a"}},
        {"a leading zero is another key", "[R]\r\nItem01=a\r\nItem1=b\r\n", 1, {"b"}},
        {"a blank before = is another key", "[R]\r\nItem1 =a\r\nItem2=b\r\n", 2, {"b"}},
        {"no number", "[R]\r\nItem=a\r\nItemx=b\r\n", 5, {}},
        {"keys of the next section", "[R]\r\nItem1=a\r\n[S]\r\nItem2=b\r\n", 2, {"a"}},
        {"values with '=' and '['", "[R]\nItem1=x=[y]\nItem2=b", 2, {"x=[y]", "b"}},
        {"no section", "[S]\r\nItem1=a\r\n", 1, {}},
        {"a UTF-8 file", "\xEF\xBB\xBF[R]\r\nItem1=\xC5\xBC\r\n", 1, {QStringLiteral("ż")}},
    };
    orvtest::TempFolder temp;
    INIFile ini;
    ini.Init(temp.File("test.ini"));
    // A file that does not exist gives an empty list.
    EXPECT_TRUE(ini.NumberedSubItemValues("R", "Item", 5).isEmpty()) << "a missing file";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(temp.Write("test.ini", c.file));
        EXPECT_EQ(ini.NumberedSubItemValues("R", "Item", c.last), c.expected);
    }
}

// A second Init must clear the error value set after the first.
TEST(IniFile, InitResetsErrorValueAndTouchesNoFile)
{
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write("a.ini", "[A]\r\nk=1\r\n"));
    INIFile ini;
    ini.Init(temp.File("a.ini"));
    EXPECT_EQ(ini.ErrorValue(), QString());
    ini.SetError("brak");
    EXPECT_EQ(ini.GetSubItemValue("Missing", "k"), "brak");
    // The slow reader returns the same error value as the fast one.
    EXPECT_EQ(ini.GetSubItemValueSlow("A", "missing"), "brak");

    ini.Init(temp.File("b.ini"));
    EXPECT_EQ(ini.IniPath(), temp.File("b.ini"));
    EXPECT_EQ(ini.ErrorValue(), QString());
    EXPECT_EQ(ini.GetSubItemValue("Missing", "k"), QString());
    // Init and a failed read together leave the new path still missing.
    EXPECT_FALSE(QFileInfo::exists(temp.File("b.ini")));
}

TEST(IniFile, ReadingAMissingFileDoesNotCreateIt)
{
    orvtest::TempFolder temp;
    INIFile ini;
    ini.Init(temp.File("missing.ini"));
    ini.SetError("?");
    EXPECT_EQ(ini.GetSubItemValue("A", "k"), "?");
    EXPECT_EQ(ini.GetSubItemValueSlow("A", "k"), "?");
    EXPECT_FALSE(QFileInfo::exists(temp.File("missing.ini")));
}

TEST(IniFile, TwoObjectsOnOneFileSeeEachOthersChanges)
{
    orvtest::TempFolder temp;
    INIFile one;
    INIFile two;
    one.Init(temp.File("shared.ini"));
    two.Init(temp.File("shared.ini"));
    ASSERT_TRUE(one.SetSubItemValue("A", "k", "1"));
    // two sees one's write without a new Init, so neither object answers from contents read before
    // the other's write.
    EXPECT_EQ(two.GetSubItemValue("A", "k"), "1");
    ASSERT_TRUE(two.SetSubItemValue("A", "k", "2"));
    EXPECT_EQ(one.GetSubItemValue("A", "k"), "2");
}

TEST(IniFile, Windows1250BytesRoundTripExactly)
{
    // Every high byte: the untouched parts of the file must come back byte for byte.
    QByteArray allHigh;
    // All 128 bytes from 0x80 to 0xFF, whatever the code page maps them to. The Wszystko line is
    // not the one written, so it must come back unchanged.
    for (int b = 0x80; b <= 0xFF; ++b)
        allHigh.append(static_cast<char>(b));
    const QByteArray before = "[Ustawienia]\r\nNazwa=" + PolishCp1250 + "\r\nWszystko=" + allHigh + "\r\n[Inne]\r\nx=1\r\n";

    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write("pl.ini", before));
    INIFile ini;
    ini.Init(temp.File("pl.ini"));
    EXPECT_EQ(ini.GetSubItemValue("ustawienia", "nazwa"), PolishText);

    // Opis is a new key, so it goes after the section's last line and before [Inne]. Its value
    // fits Windows-1250, so the file stays in that code page.
    ASSERT_TRUE(ini.SetSubItemValue("Ustawienia", "Opis", QStringLiteral("Łódź, Śląsk")));
    EXPECT_EQ(temp.Read("pl.ini"), "[Ustawienia]\r\nNazwa=" + PolishCp1250 + "\r\nWszystko=" + allHigh
                                       + "\r\nOpis=\xA3\xF3\x64\x9F, \x8Cl\xB9sk\r\n[Inne]\r\nx=1\r\n");
    EXPECT_EQ(ini.GetSubItemValue("Ustawienia", "Opis"), QStringLiteral("Łódź, Śląsk"));
}

TEST(IniFile, CharacterOutsideWindows1250TurnsTheFileIntoUtf8)
{
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write("u.ini", "[A]\r\nNazwa=" + PolishCp1250 + "\r\n"));
    INIFile ini;
    ini.Init(temp.File("u.ini"));
    const QString cyrillic = QStringLiteral("/home/Иван/документ.html");
    ASSERT_TRUE(ini.SetSubItemValue("A", "Path", cyrillic));
    // The whole file is re-encoded: the mark is added, and the Nazwa line, stored in Windows-1250
    // before, now appears as UTF-8.
    EXPECT_EQ(temp.Read("u.ini"), "\xEF\xBB\xBF" + ("[A]\r\nNazwa=" + PolishText + "\r\nPath=" + cyrillic + "\r\n").toUtf8());
    EXPECT_EQ(ini.GetSubItemValue("A", "Path"), cyrillic);
    EXPECT_EQ(ini.GetSubItemValue("A", "Nazwa"), PolishText);
}

// A file that starts with the UTF-8 mark: a write changes its own line and no byte of any other,
// also bytes that are not valid UTF-8, and the file stays UTF-8 when its text would fit
// Windows-1250 again.
TEST(IniFile, WritesKeepEveryOtherByteOfAUtf8File)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    // Bytes that do not form valid UTF-8; a write on another line must leave them exactly as they
    // were.
    const QByteArray broken = "Zepsute=a\xC3(\xFF\xED\xA0\x80\xC4\x85" "b\xF0\x9F\x98\r\n";
    const QByteArray polish = "Nazwa=" + PolishText.toUtf8() + "\r\n";
    // [B] holds an undecodable byte as well, so writes to either section are tested against such
    // bytes.
    const QByteArray before = mark + "[A]\r\n" + broken + polish + "k=1\r\n[B]\r\nx=\xFE\r\n";
    struct Case
    {
        const char *name;
        std::function<bool(INIFile &)> write;
        QByteArray after;
    };
    // CreateItem appends the header right after the final CR LF with no empty line. RemoveItems
    // drops the [B] header together with its lines. Every other byte, the undecodable ones
    // included, is unchanged.
    const std::vector<Case> cases = {
        {"SetSubItemValue over a value", [](INIFile &ini) { return ini.SetSubItemValue("A", "k", "2"); },
         mark + "[A]\r\n" + broken + polish + "k=2\r\n[B]\r\nx=\xFE\r\n"},
        {"SetSubItemValue of a new key", [](INIFile &ini) { return ini.SetSubItemValue("B", "y", "ż"); },
         mark + "[A]\r\n" + broken + polish + "k=1\r\n[B]\r\nx=\xFE\r\ny=\xC5\xBC\r\n"},
        {"SetSubItemValue2", [](INIFile &ini) { return ini.SetSubItemValue2("A", "k", "3"); },
         mark + "[A]\r\n" + broken + polish + "k=3\r\n[B]\r\nx=\xFE\r\n"},
        {"RemoveSubItem", [](INIFile &ini) { return ini.RemoveSubItem("A", "k"); },
         mark + "[A]\r\n" + broken + polish + "[B]\r\nx=\xFE\r\n"},
        {"CreateItem", [](INIFile &ini) { return ini.CreateItem("C"); },
         before + "[C]\r\n"},
        {"RemoveItems", [](INIFile &ini) { return ini.RemoveItems([](QStringView item) { return item == u"B"; }); },
         mark + "[A]\r\n" + broken + polish + "k=1\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder temp;
        ASSERT_TRUE(temp.Write("u.ini", before));
        INIFile ini;
        ini.Init(temp.File("u.ini"));
        EXPECT_TRUE(c.write(ini));
        EXPECT_EQ(temp.Read("u.ini"), c.after);
        // Each write leaves the file decodable as UTF-8.
        EXPECT_EQ(ini.GetSubItemValue("A", "Nazwa"), PolishText);
    }

    // A value read from such a line and written back gives the same bytes.
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write("u.ini", before));
    INIFile ini;
    ini.Init(temp.File("u.ini"));
    const QString value = ini.GetSubItemValue("A", "Zepsute");
    // The size fixes how the undecodable bytes are read into characters; writing the value back
    // must turn them into the same bytes again.
    EXPECT_EQ(value.size(), 12);
    ASSERT_TRUE(ini.SetSubItemValue("A", "Zepsute", value));
    EXPECT_EQ(temp.Read("u.ini"), before);
}

TEST(IniFile, FailedWritesReturnFalseAndKeepTheOldFile)
{
    orvtest::TempFolder temp;
    INIFile ini;

    // A folder that does not exist is not created.
    ini.Init(temp.File("nowhere.d/test.ini"));
    EXPECT_FALSE(ini.SetSubItemValue("A", "k", "1"));
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_FALSE(ini.CreateFile());
    EXPECT_FALSE(ini.SetSubItemValue2("A", "k", "1"));
    EXPECT_FALSE(QFileInfo::exists(temp.File("nowhere.d")));

    // A folder where the file should be: it cannot be read, so nothing replaces it.
    ASSERT_TRUE(QDir().mkpath(temp.File("dir.ini")));
    ASSERT_TRUE(temp.Write("dir.ini/inside.txt", "keep"));
    ini.Init(temp.File("dir.ini"));
    // op picks one of the seven writers, CreateFile included; all of them must refuse a path that
    // names a folder.
    for (int op = 0; op < 7; ++op) {
        SCOPED_TRACE(op);
        const bool ok = op == 0   ? ini.SetSubItemValue("A", "k", "1")
                        : op == 1 ? ini.SetSubItemValue2("A", "k", "1")
                        : op == 2 ? ini.RemoveSubItem("A", "k")
                        : op == 3 ? ini.CreateItem("A")
                        : op == 4 ? ini.CreateSubItem("A", "k")
                        : op == 5 ? ini.RemoveItems([](QStringView) { return true; })
                                  : ini.CreateFile();
        EXPECT_FALSE(ok);
    }
    EXPECT_TRUE(QFileInfo(temp.File("dir.ini")).isDir());
    EXPECT_EQ(temp.Read("dir.ini/inside.txt"), "keep");

    // A file that reads well but whose replacement cannot be made next to it (its name leaves
    // no room for the temporary file's suffix): the old bytes stay.
    const QString longName = QString(250, u'n') + ".ini";
    const QByteArray old = "[A]\r\nk=old\r\n";
    ASSERT_TRUE(temp.Write(longName, old));
    ini.Init(temp.File(longName));
    ASSERT_EQ(ini.GetSubItemValue("A", "k"), "old");
    ini.SetError("?");
    EXPECT_FALSE(ini.SetSubItemValue("A", "k", "new"));
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_FALSE(ini.SetSubItemValue2("A", "k", "new"));
    EXPECT_FALSE(ini.RemoveSubItem("A", "k"));
    EXPECT_FALSE(ini.CreateItem("B"));
    EXPECT_FALSE(ini.RemoveItems([](QStringView item) { return item == u"A"; }));
    EXPECT_EQ(temp.Read(longName), old);
    // Only files are listed, so the dir.ini folder does not count; the single file is the
    // long-named one.
    EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST(IniFile, SeveralKeysAreWrittenInOneReplacement)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> before;
        // Section, key and an optional value; no value means the key is removed.
        QList<IniEntry> entries;
    };
    const std::vector<Case> cases = {
        {"a new file", std::nullopt, {{"User", "ID", "jan"}, {"Server", "Addres", "h"}, {"Server", "Port", "21"}}},
        {"keys replaced and added, one removed", QByteArray("[User]\r\nID=stary\r\nPass=tajne\r\n[Server]\r\nPort=1\r\n"),
         {{"User", "ID", "jan"}, {"Server", "Addres", "h"}, {"Server", "Port", "21"}, {"User", "Pass", std::nullopt}}},
        {"a missing key to remove stays missing", QByteArray("[Shell]\r\nName=a\r\n"),
         {{"Shell", "Pass", std::nullopt}, {"Shell", "Command", "b"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder temp;
        if (c.before) {
            ASSERT_TRUE(temp.Write("jeden.ini", *c.before));
            ASSERT_TRUE(temp.Write("po-kolei.ini", *c.before));
        }
        // The same bytes as the keys written one after another.
        INIFile oneByOne;
        oneByOne.Init(temp.File("po-kolei.ini"));
        for (const IniEntry &entry : c.entries) {
            if (entry.value) {
                ASSERT_TRUE(oneByOne.SetSubItemValue(entry.item, entry.subItem, *entry.value));
            } else if (oneByOne.GetSubItemValue(entry.item, entry.subItem) != oneByOne.ErrorValue()) {
                ASSERT_TRUE(oneByOne.RemoveSubItem(entry.item, entry.subItem));
            }
        }
        INIFile ini;
        ini.Init(temp.File("jeden.ini"));
        // With nothing refused, RefusedFiles only counts writes, and the whole list must reach the
        // file in a single write.
        orvtest::RefusedFiles counted;
        EXPECT_TRUE(ini.SetSubItemValues(c.entries));
        EXPECT_EQ(counted.Writes(temp.File("jeden.ini")), 1);
        EXPECT_EQ(temp.Read("jeden.ini"), temp.Read("po-kolei.ini"));
    }
}

TEST(IniFile, AFailedWriteOfSeveralKeysLeavesTheOldFileWhole)
{
    orvtest::TempFolder temp;
    const QByteArray old = "[Shell]\r\nName=stare\r\nCommand=stare\r\nParameters=stare\r\n";
    ASSERT_TRUE(temp.Write("tool.shl", old));
    INIFile ini;
    ini.Init(temp.File("tool.shl"));
    {
        orvtest::RefusedFiles failing;
        failing.FailWriting(temp.File("tool.shl"));
        // All three keys fail together: LastError is set and none of them reaches the file.
        EXPECT_FALSE(ini.SetSubItemValues({{"Shell", "Name", "nowe"}, {"Shell", "Command", "nowe"}, {"Shell", "Parameters", "nowe"}}));
        EXPECT_FALSE(ini.LastError().isEmpty());
        EXPECT_EQ(temp.Read("tool.shl"), old);
    }
    // A value that would break the file's lines refuses the whole save before anything is written.
    orvtest::RefusedFiles counted;
    // The line break in the second entry also rejects the valid first entry, and zero writes shows
    // that the check runs before anything is written.
    EXPECT_FALSE(ini.SetSubItemValues({{"Shell", "Name", "nowe"}, {"Shell", "Command", "a\nb"}}));
    EXPECT_EQ(counted.Writes(temp.File("tool.shl")), 0);
    EXPECT_EQ(temp.Read("tool.shl"), old);
}

TEST(IniFile, AFifoOrADeviceIsNeitherReadNorReplaced)
{
    orvtest::TempFolder temp;
    const QString fifo = temp.File("kolejka.ini");
    // mkfifo makes a named pipe, not a regular file, readable and writable by the owner only. A
    // pipe without a writer and /dev/zero, which never ends, must both give the error value
    // without the test hanging.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        INIFile ini;
        ini.Init(path);
        ini.SetError("?");
        EXPECT_EQ(ini.GetSubItemValue("A", "k"), "?");
        EXPECT_TRUE(ini.NumberedSubItemValues("A", "k", 5).isEmpty());
        EXPECT_FALSE(ini.SetSubItemValue("A", "k", "1"));
        EXPECT_FALSE(ini.SetSubItemValue2("A", "k", "1"));
    }
    // The pipe still exists and is still not a regular file, so no write replaced it.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

// The slow reader starts after the first exact header and takes the first matching key on any
// later line, past the end of that section. Blanks anywhere in the key part are removed before
// comparing, but the value keeps its leading blank after '='.
TEST(IniFile, GetSubItemValueSlowReadsLinesAfterTheHeader)
{
    const struct
    {
        const char *name;
        QByteArray file;
        QString item;
        QString subItem;
        QString expected;
    } cases[] = {
        {"blanks before '=' are ignored", "[A]\r\nk =v\r\n", "A", "k", "v"},
        {"blanks inside the key part are ignored", "[A]\r\n Show List = x\r\n", "a", "SHOWLIST", " x"},
        {"does not stop at the section's end", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k", "2"},
        {"key lines before the header are not taken", "k=0\r\n[A]\r\nk=1", "A", "k", "1"},
        {"value after the first '='", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        {"bare LF line ends", "[A]\nk=v\nm=w\n", "A", "m", "w"},
        {"header must be the whole line", "[A]x\r\nk=1\r\n", "A", "k", "<none>"},
        {"missing key", "[A]\r\nk=1\r\n", "A", "j", "<none>"},
    };
    orvtest::TempFolder temp;
    INIFile ini;
    ini.Init(temp.File("slow.ini"));
    ini.SetError("<none>");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(temp.Write("slow.ini", c.file));
        EXPECT_EQ(ini.GetSubItemValueSlow(c.item, c.subItem), c.expected);
        EXPECT_EQ(temp.Read("slow.ini"), c.file) << "reading leaves the file alone";
    }
}

TEST(IniFile, LineBasedWritersGiveExactFileBytes)
{
    enum Op { Set2, Remove, AddItem, AddSubItem };
    // These writers rewrite every line with CR LF and end the file with one; a missing file starts
    // with a fixed header section line. SetSubItemValue2 keeps the existing key part up to '=' and
    // replaces the rest, so "k = 1" becomes "k =2". Key matches ignore blanks and case, but
    // "listing" is not "list". RemoveSubItem on a missing section appends its header. CreateItem
    // on an existing section changes nothing, even in a bare LF file. CreateSubItem without its
    // section rewrites the file but adds no key.
    const struct
    {
        const char *name;
        std::optional<QByteArray> before;
        Op op;
        QString item;
        QString subItem;
        QString value;
        QByteArray after;
    } cases[] = {
        {"set: existing key keeps its own key part", QByteArray("[A]\r\nk = 1\r\n[B]\r\n"), Set2, "a", "K", "2",
         "[A]\r\nk =2\r\n[B]\r\n"},
        {"set: missing key goes before the next section", QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"), Set2, "A",
         "c", "3", "[A]\r\na=1\r\n\r\nc=3\r\n[B]\r\nb=2\r\n"},
        {"set: missing section is appended", QByteArray("[A]\r\na=1"), Set2, "B", "b", "2 = x",
         "[A]\r\na=1\r\n[B]\r\nb=2 = x\r\n"},
        {"set: bare LF lines come out with CR LF", QByteArray("[A]\na=1\nb=2"), Set2, "A", "a", "9",
         "[A]\r\na=9\r\nb=2\r\n"},
        {"set: a missing file is created with its header line", std::nullopt, Set2, "S", "k", "v",
         "[Orvanta]\r\n[S]\r\nk=v\r\n"},
        {"set: a value with '[' does not end the section", QByteArray("[R]\r\nItem0=/x/[d]/a\r\n"), Set2, "R",
         "Item1", "b", "[R]\r\nItem0=/x/[d]/a\r\nItem1=b\r\n"},
        {"remove: first key line of the section", QByteArray("[A]\r\na=1\r\nb=2\r\n[B]\r\na=3\r\n"), Remove, "A", "a",
         "", "[A]\r\nb=2\r\n[B]\r\na=3\r\n"},
        {"remove: in the second section only", QByteArray("[A]\r\na=1\r\n[B]\r\na=3\r\nc=4\r\n"), Remove, "b", "A",
         "", "[A]\r\na=1\r\n[B]\r\nc=4\r\n"},
        {"remove: never a key of another section", QByteArray("[A]\r\nx=1\r\n[B]\r\na=3\r\n"), Remove, "A", "a", "",
         "[A]\r\nx=1\r\n[B]\r\na=3\r\n"},
        {"remove: missing section is added", QByteArray("[A]\r\na=1"), Remove, "C", "a", "",
         "[A]\r\na=1\r\n[C]\r\n"},
        {"item: existing section leaves the bytes alone", QByteArray("[A]\na=1\n[B]"), AddItem, "b", "", "",
         "[A]\na=1\n[B]"},
        {"item: appended after a last line without CR LF", QByteArray("[A]\r\na=1"), AddItem, "Nowa", "", "",
         "[A]\r\na=1\r\n[Nowa]\r\n"},
        {"item: a missing file is created with its header line first", std::nullopt, AddItem, "B", "", "",
         "[Orvanta]\r\n[B]\r\n"},
        {"item: appended after a final CR LF, no empty line", QByteArray("[A]\r\n"), AddItem, "B", "", "",
         "[A]\r\n[B]\r\n"},
        {"item: a header inside a value does not count", QByteArray("[X]\r\nv=[B]\r\n"), AddItem, "B", "", "",
         "[X]\r\nv=[B]\r\n[B]\r\n"},
        {"subitem: existing key with blanks leaves the bytes alone", QByteArray("[A]\nk =1\n"), AddSubItem, "A", "K",
         "", "[A]\nk =1\n"},
        {"subitem: a longer key is not the key", QByteArray("[A]\r\nlisting=1\r\n"), AddSubItem, "A", "list", "",
         "[A]\r\nlisting=1\r\nlist=\r\n"},
        {"subitem: inserted before the next section", QByteArray("[A]\r\na=1\r\n[B]\r\nk=2\r\n"), AddSubItem, "A",
         "k", "", "[A]\r\na=1\r\nk=\r\n[B]\r\nk=2\r\n"},
        {"subitem: no section rewrites the file with CR LF", QByteArray("[A]\na=1"), AddSubItem, "B", "k", "",
         "[A]\r\na=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder temp;
        if (c.before) {
            ASSERT_TRUE(temp.Write("line.ini", *c.before));
        }
        INIFile ini;
        ini.Init(temp.File("line.ini"));
        // Starts false, so a case whose op the switch does not handle fails.
        bool ok = false;
        switch (c.op) {
        case Set2: ok = ini.SetSubItemValue2(c.item, c.subItem, c.value); break;
        case Remove: ok = ini.RemoveSubItem(c.item, c.subItem); break;
        case AddItem: ok = ini.CreateItem(c.item); break;
        case AddSubItem: ok = ini.CreateSubItem(c.item, c.subItem); break;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(temp.Read("line.ini"), c.after);
        EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    }
}

TEST(IniFile, CreateFileEmptiesTheFileAndWritesItsHeader)
{
    orvtest::TempFolder temp;
    ASSERT_TRUE(temp.Write("c.ini", "[A]\r\nk=1\r\n"));
    INIFile ini;
    ini.Init(temp.File("c.ini"));
    ASSERT_TRUE(ini.CreateFile());
    // Whatever the file held, only one header section line is left.
    EXPECT_EQ(temp.Read("c.ini"), "[Orvanta]\r\n");
}

TEST(IniFile, KillSpacesRemovesOnlyBlanks)
{
    // Only spaces go; the tab between b and c stays.
    EXPECT_EQ(INIFile::KillSpaces(" a b\tc  d "), "ab\tcd");
    EXPECT_EQ(INIFile::KillSpaces("   "), "");
}

// A line break in a name or value, or a key starting with "[", would break the file's lines:
// a value could plant a key in another section. Every writer refuses and leaves the file alone.
TEST(IniFile, WritesThatWouldBreakLinesAreRefused)
{
    enum Op { Set, Set2, Remove, AddItem, AddSubItem };
    const struct
    {
        const char *name;
        Op op;
        QString item;
        QString subItem;
        QString value;
    } cases[] = {
        {"value with LF plants no key", Set, "A", "k", "v\n[B]\nx=evil"},
        {"value with CR", Set, "A", "k", "v\rx"},
        {"value with CR LF", Set2, "A", "k", "v\r\nx=evil"},
        {"key with LF", Set, "A", "k\n[B]", "1"},
        {"key starting with '['", Set, "A", "[B]", "1"},
        {"section with LF", Set, "A]\r\n[B", "x", "evil"},
        {"line-based key starting with '['", Set2, "A", "[B]", "1"},
        {"line-based removal in a section with LF", Remove, "C\n[B", "x", ""},
        {"new section with LF", AddItem, "C\r\nx=1", "", ""},
        {"new key with LF", AddSubItem, "A", "k\nx", ""},
    };
    // The bytes each case must find unchanged after its refused write.
    const QByteArray before = "[A]\r\nk=1\r\n[B]\r\nx=2\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempFolder temp;
        ASSERT_TRUE(temp.Write("test.ini", before));
        INIFile ini;
        ini.Init(temp.File("test.ini"));
        // Starts true, so a case passes only if its writer actually returns false.
        bool ok = true;
        switch (c.op) {
        case Set: ok = ini.SetSubItemValue(c.item, c.subItem, c.value); break;
        case Set2: ok = ini.SetSubItemValue2(c.item, c.subItem, c.value); break;
        case Remove: ok = ini.RemoveSubItem(c.item, c.subItem); break;
        case AddItem: ok = ini.CreateItem(c.item); break;
        case AddSubItem: ok = ini.CreateSubItem(c.item, c.subItem); break;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(ini.LastError().isEmpty());
        EXPECT_EQ(temp.Read("test.ini"), before);
        // x still reading 2 in [B] shows that no key was planted there.
        EXPECT_EQ(ini.GetSubItemValue("B", "x"), "2");
    }
}
