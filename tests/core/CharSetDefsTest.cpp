/*
 * Checks the fixed-size charset definition record and the file of such records kept in the program
 * folder. The record tests build the expected 184 bytes field by field and compare both ToBytes
 * and FromBytes against them. The file tests point ProgramDir at a fresh temporary folder, write
 * raw bytes, then call the save, find, load, count and list functions and compare the file's bytes
 * or the values read. Records are numbered from 1, with 0 meaning no record, and a file that ends
 * inside a record is reported through the prompt stub. The last group checks the shipped
 * definitions against iconv and their generator script.
 */
#include "core/CharSetDefs.h"

#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"

#include "Oracles.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace {

using orv::CharSetDef;
using orvtest::ComboItems;
using orvtest::ListItems;
using orvtest::TempFolder;

// One record: 2 bytes NotFound, 40 name, 100 description, 20 codes, 20 slot characters and 2
// filler bytes.
constexpr int kSize = CharSetDef::RecordSize;
// A bare name: the functions under test find it in orv::ProgramDir, which each fixture sets.
const QString kFile = QStringLiteral("CharSets.Def");

// Codes and characters past the record's twenty slots are dropped by the loop bounds.
CharSetDef makeDef(const QString &name, std::vector<quint8> codes = {}, const QString &chars = {},
                   const QString &description = {}, qint16 notFound = 0)
{
    CharSetDef def;
    def.NotFound = notFound;
    def.Name = name;
    def.Description = description;
    for (size_t i = 0; i < codes.size() && i < def.Codes.size(); ++i)
        def.Codes[i] = codes[i];
    for (qsizetype i = 0; i < chars.size() && i < qsizetype(def.Chars.size()); ++i)
        def.Chars[i] = chars.at(i);
    return def;
}

// The 184 bytes of a record, built field by field from what each field should hold.
QByteArray recordBytes(QByteArray notFound, QByteArray name, QByteArray description, QByteArray codes,
                       QByteArray chars)
{
    // Codes are padded with NUL bytes, name, description and slot characters with blanks, and the
    // filler is zero.
    return notFound + name.leftJustified(40, ' ') + description.leftJustified(100, ' ')
        + codes.leftJustified(20, '\0') + chars.leftJustified(20, ' ') + QByteArray(2, '\0');
}

// The cases give name and description already in their stored form, with references and cuts
// applied, so only Windows-1250 letters reach this.
QByteArray cp(const QString &text)
{
    return orv::EncodeCp1250(text);
}

// Unlike a loaded record, whose name and description are blank-padded to 40 and 100, the not-found
// record has them empty and every code and slot zero.
void expectNotFoundRecord(const CharSetDef &def)
{
    EXPECT_EQ(def.NotFound, -1);
    EXPECT_EQ(def.Name, QString());
    EXPECT_EQ(def.Description, QString());
    EXPECT_EQ(def.Codes, (std::array<quint8, 20> {}));
    EXPECT_EQ(def.Chars, (std::array<QChar, 20> {}));
}

// Every test works on a fresh, empty program folder.
class CharSetDefs : public testing::Test
{
protected:
    // Each test gets its own folder, so records written by one test never reach another.
    void SetUp() override { orv::ProgramDir = program.Path(); }

    bool fileExists() const { return QFileInfo::exists(program.File(kFile)); }
    QByteArray fileBytes() const { return program.Read(kFile); }
    void writeFile(const QByteArray &bytes) const { ASSERT_TRUE(program.Write(kFile, bytes)); }

    TempFolder program;
};

TEST(CharSetDefRecord, FieldsToBytesAndBack)
{
    // Name and description are given unpadded, since padding is added both when the bytes are
    // built and when what FromBytes reads is compared.
    struct Case
    {
        const char *what;
        CharSetDef def;
        QByteArray notFound;
        QString name;          // the name field's text, before padding
        QString description;   // the description field's text, before padding
        QByteArray codes;
        QByteArray chars;
    };
    // A reference for Ж is seven characters: 35 + 7 = 42 overflows the 40-character name while 33
    // + 7 = 40 fills it exactly, and in both cases the y after it is lost too.
    const QString x35(35, u'x');
    const QString x33(33, u'x');
    // The arrow's reference &#8594; would end at character 102 of the 100-character description,
    // so the field stops after the 95 d's.
    const QString d95(95, u'd');
    // 😀 lies above 16 bits and becomes the single reference &#128512;; in the slots, a null
    // character and Ж, which Windows-1250 lacks, are both written as blanks, while ą and Ł become
    // B9 and A3.
    const std::vector<Case> cases = {
        {"plain record", makeDef("Win1250", {0xEA, 0xCA}, QStringLiteral("ęĘ"), QStringLiteral("Zażółć gęślą")),
         QByteArray("\0\0", 2), "Win1250", QStringLiteral("Zażółć gęślą"), "\xEA\xCA", "\xEA\xCA"},
        {"NotFound is little-endian", makeDef("a", {}, {}, {}, 0x1234), "\x34\x12", "a", "", "", ""},
        {"negative NotFound", makeDef("", {}, {}, {}, -1), "\xFF\xFF", "", "", "", ""},
        {"letter outside the code page", makeDef(QStringLiteral("Zestaw Ж")), QByteArray("\0\0", 2), "Zestaw &#1046;", "",
         "", ""},
        {"character beyond 16 bits is one reference", makeDef(QStringLiteral("A😀")), QByteArray("\0\0", 2), "A&#128512;",
         "", "", ""},
        {"over-long name is cut", makeDef(QString(45, u'n')), QByteArray("\0\0", 2), QString(40, u'n'), "", "",
         ""},
        {"reference that does not fit is left out whole", makeDef(x35 + QStringLiteral("Жy")), QByteArray("\0\0", 2), x35, "",
         "", ""},
        {"reference that just fits is kept", makeDef(x33 + QStringLiteral("Жy")), QByteArray("\0\0", 2),
         x33 + "&#1046;", "", "", ""},
        {"over-long description is cut", makeDef("d", {}, {}, QString(120, u'ą')), QByteArray("\0\0", 2), "d",
         QString(100, u'ą'), "", ""},
        {"description never cut inside a reference", makeDef("d", {}, {}, d95 + QStringLiteral("→")),
         QByteArray("\0\0", 2), "d", d95, "", ""},
        {"all codes and the characters of the slots",
         makeDef("s", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 254, 255},
                 QStringLiteral("ąA") + QChar() + QStringLiteral("Ж Ł")),
         QByteArray("\0\0", 2), "s", "",
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\xFE\xFF", "\xB9" "A   \xA3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray expected = recordBytes(c.notFound, cp(c.name), cp(c.description), c.codes, c.chars);
        ASSERT_EQ(expected.size(), kSize);
        EXPECT_EQ(c.def.ToBytes(), expected);

        const CharSetDef read = CharSetDef::FromBytes(expected);
        EXPECT_EQ(read.NotFound, c.def.NotFound);
        // References stay as text when read back, so the Cyrillic case reads "Zestaw &#1046;"
        // padded with blanks, not the letter.
        EXPECT_EQ(read.Name, c.name.leftJustified(40, u' '));
        EXPECT_EQ(read.Description, c.description.leftJustified(100, u' '));
        EXPECT_EQ(read.ToBytes(), expected);
    }
}

// Whatever bytes a record holds (the filler aside) are read and written back unchanged, so a
// record that another program wrote survives being loaded and saved.
TEST(CharSetDefRecord, EveryByteSurvivesReadingAndWriting)
{
    QByteArray record(kSize, '\0');
    // Spreads the 182 bytes before the filler over many values by stepping 7 at a time.
    for (int i = 0; i < 182; ++i)
        record[i] = static_cast<char>((i * 7 + 3) % 256);
    // The slots get bytes 0x81 upward in steps of 6, all high and none zero, since a null slot is
    // written back as a blank.
    for (int i = 0; i < 20; ++i)
        record[162 + i] = static_cast<char>(0x80 + i * 6 + 1);  // slot characters, none NUL
    EXPECT_EQ(CharSetDef::FromBytes(record).ToBytes(), record);

    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(static_cast<char>(b));
    // All 256 byte values must pass through the 140 bytes of name and description, so they go in
    // two records: bytes 0 to 139, then 140 to 255 padded with 'z' to 140.
    const QByteArray text = allBytes.left(140);
    const QByteArray rest = allBytes.mid(140).leftJustified(140, 'z');
    for (const QByteArray &fields : {text, rest}) {
        // Codes and slots are held at 'c', so only the text fields vary.
        QByteArray r = QByteArray("\0\0", 2) + fields + QByteArray(20, 'c') + QByteArray(20, 'c') + QByteArray(2, '\0');
        EXPECT_EQ(CharSetDef::FromBytes(r).ToBytes(), r);
    }
}

TEST_F(CharSetDefs, SavingUnderAnEqualNameOverwritesAndTakesTheNewForm)
{
    struct Case
    {
        QString name;
        int number;   // the record written: 1 overwrites "Win1250", 3 appends
    };
    // A saved name matches a stored one ignoring letter case and the blanks around it; a tab does
    // not count as a blank, and an empty name matches nothing and is appended.
    const std::vector<Case> cases = {
        {"Win1250", 1},
        {"WIN1250", 1},
        {"  win1250   ", 1},
        {QStringLiteral("\tWin1250"), 3},   // only blanks are outer blanks
        {"Win 1250", 3},
        {"Win1250x", 3},
        {"", 3},
    };
    const CharSetDef win = makeDef("Win1250", {0xEA}, QStringLiteral("ę"), "pierwszy");
    const CharSetDef iso = makeDef("ISO-8859-2", {0xEA}, QStringLiteral("ę"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Rewriting the file for every case makes each save start from the same two records.
        writeFile(win.ToBytes() + iso.ToBytes());
        const CharSetDef def = makeDef(c.name, {0xB1, 0xA1}, QStringLiteral("ąĄ"), "drugi");
        ASSERT_TRUE(orv::SaveCharSetDef(kFile, def));

        // Overwriting puts the new record in place of the first and leaves the second where it
        // was; appending adds it as record 3.
        const QByteArray expected = c.number == 1 ? def.ToBytes() + iso.ToBytes()
                                                  : win.ToBytes() + iso.ToBytes() + def.ToBytes();
        EXPECT_EQ(fileBytes(), expected);
        // The stored name takes the new spelling, padded, not the one it replaced.
        EXPECT_EQ(orv::LoadCharSetDefAt(kFile, c.number).Name, c.name.leftJustified(40, u' '));
    }
}

TEST_F(CharSetDefs, FirstOfEqualNamesIsFoundLoadedAndOverwritten)
{
    const CharSetDef first = makeDef("abc", {1});
    const CharSetDef second = makeDef(" ABC", {2});
    writeFile(first.ToBytes() + second.ToBytes());

    // " ABC" trims to the same name, yet record 1, the first match, is the one found and loaded.
    EXPECT_EQ(orv::FindCharSetDef(kFile, "aBc"), 1);
    EXPECT_EQ(orv::LoadCharSetDef(kFile, "ABC").Codes[0], 1);

    const CharSetDef replacement = makeDef("Abc", {3});
    ASSERT_TRUE(orv::SaveCharSetDef(kFile, replacement));
    EXPECT_EQ(fileBytes(), replacement.ToBytes() + second.ToBytes());
}

TEST_F(CharSetDefs, NameAskedForIsNotTrimmed)
{
    // Only the stored name is trimmed for the comparison, so blanks in the name asked for make it
    // differ.
    writeFile(makeDef("  Win1250 ").ToBytes());
    EXPECT_EQ(orv::FindCharSetDef(kFile, "win1250"), 1);
    EXPECT_EQ(orv::FindCharSetDef(kFile, " Win1250"), 0);
    EXPECT_EQ(orv::FindCharSetDef(kFile, "Win1250 "), 0);
    expectNotFoundRecord(orv::LoadCharSetDef(kFile, " Win1250"));
}

// A name that had to be cut or written with references is found again by the name it was
// saved under, so saving the same definition twice never adds a second record.
TEST_F(CharSetDefs, NamesTheFieldCannotHoldAsTheyAreStillFindTheirRecord)
{
    // In each case the stored field differs from the name given, by references or by cutting, yet
    // the second save must still overwrite the first.
    const std::vector<QString> names = {QStringLiteral("Кириллица"), QString(45, u'n'),
                                        QString(35, u'x') + QStringLiteral("Ж")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Starting each name from an empty file means one record after two saves shows the second
        // save replaced the first.
        QFile::remove(program.File(kFile));
        ASSERT_TRUE(orv::SaveCharSetDef(kFile, makeDef(name, {1})));
        const CharSetDef again = makeDef(name, {2});
        ASSERT_TRUE(orv::SaveCharSetDef(kFile, again));
        EXPECT_EQ(fileBytes(), again.ToBytes());
        EXPECT_EQ(orv::CountCharSetDefs(kFile), 1);
        EXPECT_EQ(orv::LoadCharSetDef(kFile, name).Codes[0], 2);
    }
    // Letter case is ignored against the name as given: 35 X's plus Ж still find record 1.
    EXPECT_EQ(orv::FindCharSetDef(kFile, QString(35, u'X') + QStringLiteral("Ж")), 1);
    // The stored names are what the fields hold; they are found by that text too.
    EXPECT_EQ(orv::FindCharSetDef(kFile, QString(35, u'x')), 1);
    QFile::remove(program.File(kFile));
    ASSERT_TRUE(orv::SaveCharSetDef(kFile, makeDef(QStringLiteral("Кириллица"))));
    // Each Cyrillic letter becomes a seven-character reference, so five fill 35 characters and a
    // sixth would need 42, leaving five blanks.
    EXPECT_EQ(orv::LoadCharSetDefAt(kFile, 1).Name,
              QStringLiteral("&#1050;&#1080;&#1088;&#1080;&#1083;") + QString(5, u' '));
    EXPECT_EQ(orv::FindCharSetDef(kFile, QStringLiteral("&#1050;&#1080;&#1088;&#1080;&#1083;")), 1);
}

// A new name goes behind the last whole record, over the bytes of a cut one: the file grows by
// exactly one record when it holds whole records, and ends whole again when it did not.
TEST_F(CharSetDefs, NewNameIsWrittenAtTheAppendPosition)
{
    struct Case
    {
        int length;
        int offset;
    };
    // The offset is the whole records times 184: a 234-byte file keeps 184 bytes, the 50 cut bytes
    // are written over, and it ends at 368.
    const std::vector<Case> cases = {
        {0, 0},
        {184, 184},
        {368, 368},
        {184 + 50, 184},
        {184 + 92, 184},
        {184 + 100, 184},
        {368 + 183, 368},
    };
    const CharSetDef def = makeDef("Nowy", {0xB9}, QStringLiteral("ą"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        const QByteArray existing(c.length, '\xAA');
        writeFile(existing);
        ASSERT_TRUE(orv::SaveCharSetDef(kFile, def));

        // In every case the cut tail is shorter than a record and lies inside the new record's
        // span, so nothing of the old file follows it.
        const QByteArray expected = existing.left(c.offset).leftJustified(c.offset, '\0') + def.ToBytes()
            + existing.mid(c.offset + kSize);
        EXPECT_EQ(fileBytes(), expected);
    }
}

TEST_F(CharSetDefs, OverwriteLeavesTheRestOfTheFileAsItWas)
{
    QByteArray original;
    for (const char *name : {"A", "B", "C"}) {
        QByteArray record = makeDef(name, {9}).ToBytes();
        // Filler bytes other than zero show whether records that are not replaced are copied byte
        // for byte.
        record[182] = '\xAA';   // filler bytes that another program filled
        record[183] = '\xBB';
        original += record;
    }
    original += QByteArray(50, '\xCC');   // a cut record at the end
    writeFile(original);

    const CharSetDef def = makeDef("b", {1, 2, 3});
    // "b" matches record "B" in any letter case, so the second record, at byte 184, is the one
    // overwritten.
    ASSERT_TRUE(orv::SaveCharSetDef(kFile, def));
    // Bytes 184 to 367 change, filler included, because the new record brings its own zero filler;
    // A, C with their filler and the 50 cut bytes stay as they were.
    EXPECT_EQ(fileBytes(), QByteArray(original).replace(184, kSize, def.ToBytes()));
}

TEST_F(CharSetDefs, SaveCreatesAMissingFileAndReportsFailure)
{
    const CharSetDef def = makeDef("Win1250", {0xEA});
    ASSERT_FALSE(fileExists());
    EXPECT_TRUE(orv::SaveCharSetDef(kFile, def));
    EXPECT_EQ(fileBytes(), def.ToBytes());

    // The program folder does not exist: the save fails and does not create it.
    orv::ProgramDir = program.File("brak/");
    EXPECT_FALSE(orv::SaveCharSetDef(kFile, def));
    EXPECT_FALSE(QFileInfo::exists(program.File("brak")));

    orv::ProgramDir = program.Path();
    // A folder under the file's name makes the save fail.
    ASSERT_TRUE(QDir(program.Path()).mkdir("Folder.Def"));
    EXPECT_FALSE(orv::SaveCharSetDef("Folder.Def", def));
}

TEST_F(CharSetDefs, MissingFileReadsAsNoRecordsAndIsNotCreated)
{
    EXPECT_EQ(orv::CountCharSetDefs(kFile), 0);
    EXPECT_EQ(orv::FindCharSetDef(kFile, "Win1250"), 0);
    expectNotFoundRecord(orv::LoadCharSetDef(kFile, "Win1250"));
    expectNotFoundRecord(orv::LoadCharSetDefAt(kFile, 1));
    QComboBox combo;
    combo.addItem("Pierwszy");
    orv::FillCharSetList(&combo, kFile);
    EXPECT_EQ(ComboItems(&combo), QStringList {"Pierwszy"});
    EXPECT_FALSE(fileExists());
}

TEST_F(CharSetDefs, CountIsTheNumberOfWholeRecords)
{
    // Only whole records count: 644 bytes are three records plus 92 bytes, so three.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {1, 0}, {92, 0}, {93, 0}, {184, 1}, {276, 1}, {460, 2}, {552, 3}, {644, 3},
    };
    for (const auto &[length, count] : cases) {
        SCOPED_TRACE(length);
        writeFile(QByteArray(length, 'a'));
        EXPECT_EQ(orv::CountCharSetDefs(kFile), count);
    }
}

TEST_F(CharSetDefs, LoadAtReadsTheNumberedRecordOrTheNotFoundRecord)
{
    const CharSetDef a = makeDef("A", {1}, QStringLiteral("ą"), "opis A");
    const CharSetDef b = makeDef("B", {2}, QStringLiteral("ę"), "opis B");
    const QByteArray cut = makeDef("C", {3}, {}, "opis C").ToBytes().left(100);   // 2.54 records
    writeFile(a.ToBytes() + b.ToBytes() + cut);

    EXPECT_EQ(orv::LoadCharSetDefAt(kFile, 1).ToBytes(), a.ToBytes());
    EXPECT_EQ(orv::LoadCharSetDefAt(kFile, 2).ToBytes(), b.ToBytes());
    // The cut record is no set, by number or by name.
    EXPECT_EQ(orv::CountCharSetDefs(kFile), 2);
    EXPECT_EQ(orv::FindCharSetDef(kFile, "C"), 0);

    // Numbering starts at 1; 0, negative numbers and numbers past the last whole record give the
    // not-found record.
    for (int index : {0, -1, 3, 4, 32767}) {
        SCOPED_TRACE(index);
        expectNotFoundRecord(orv::LoadCharSetDefAt(kFile, index));
    }

    // Cut after 50 bytes, the file is 418 bytes, still only two whole records.
    writeFile(a.ToBytes() + b.ToBytes() + cut.left(50));   // 2.27 records: no third
    expectNotFoundRecord(orv::LoadCharSetDefAt(kFile, 3));
}

// A file that ends inside a record: the cut record is reported, not read, and a definition
// saved under its name takes its place and is the one found from then on.
TEST_F(CharSetDefs, CutRecordIsReportedOnceAndReplacedBySaving)
{
    const CharSetDef win = makeDef("Win1250", {0xEA, 0xCA});
    const CharSetDef old = makeDef("Moje", {0x11, 0x22, 0x33}, {}, "stary");
    const CharSetDef saved = makeDef("Moje", {0x81, 0x82, 0x83}, QStringLiteral("ęĘó"), "nowy");
    // Every cut from one byte to one short of a full record is reported; Prompts is reset on each
    // pass so each pass counts its own message.
    for (int cut : {1, 100, 150, 183}) {
        SCOPED_TRACE(cut);
        orvtest::Prompts().Reset();
        writeFile(win.ToBytes() + old.ToBytes().left(cut));

        // Every reader skips the cut record: by name, by number, in the count and in the list.
        expectNotFoundRecord(orv::LoadCharSetDef(kFile, "Moje"));
        EXPECT_EQ(orv::CountCharSetDefs(kFile), 1);
        expectNotFoundRecord(orv::LoadCharSetDefAt(kFile, 2));
        QComboBox combo;
        orv::FillCharSetList(&combo, kFile);
        EXPECT_EQ(ComboItems(&combo), QStringList {"Win1250"});
        // The message gives the file's path and the bytes behind the last whole record, which here
        // equal the cut length because one whole record precedes it.
        const QString message = QStringLiteral("Plik definicji zestawów znaków %1 jest uszkodzony: kończy się "
                                               "wewnątrz definicji (%2 B za ostatnią pełną). Ta niepełna definicja "
                                               "zostanie pominięta, a następna nowa definicja zostanie zapisana w jej "
                                               "miejscu.")
                                    .arg(program.File(kFile))
                                    .arg(cut);
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList {message}) << "once, however often the file is read";

        // No whole record is named "Moje", so the save writes at the append position, over the cut
        // bytes, and the file is again two whole records.
        ASSERT_TRUE(orv::SaveCharSetDef(kFile, saved));
        EXPECT_EQ(fileBytes(), win.ToBytes() + saved.ToBytes());
        EXPECT_EQ(orv::LoadCharSetDef(kFile, "moje").ToBytes(), saved.ToBytes());
        EXPECT_EQ(orv::FindCharSetDef(kFile, "Moje"), 2);
        EXPECT_EQ(orv::CountCharSetDefs(kFile), 2);
        EXPECT_EQ(orvtest::Prompts().Messages().size(), 1) << "a whole file is not reported";
    }
    // The same damage again, after the file was whole, is reported again.
    orvtest::Prompts().Reset();
    writeFile(win.ToBytes() + old.ToBytes().left(100));
    EXPECT_EQ(orv::CountCharSetDefs(kFile), 1);
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
}

TEST_F(CharSetDefs, FillListAddsTrimmedNamesBehindExistingEntries)
{
    // Blanks around names are trimmed, an all-blank name and a record of zero bytes list as empty
    // entries, references show as stored, and the cut record at the end is left out.
    writeFile(makeDef("Win1250").ToBytes() + makeDef("  ISO-8859-2 ").ToBytes() + makeDef("   ").ToBytes()
              + QByteArray(kSize, '\0') + makeDef(QStringLiteral("Zestaw Ж")).ToBytes() + makeDef("Ucięty").ToBytes().left(150));
    const QStringList names = {"Win1250", "ISO-8859-2", "", "", "Zestaw &#1046;"};

    QComboBox combo;
    combo.addItem("Pierwszy");
    orv::FillCharSetList(&combo, kFile);
    EXPECT_EQ(ComboItems(&combo), QStringList {"Pierwszy"} + names);

    // The list widget form appends behind existing items just as the combo box form does.
    QListWidget list;
    list.addItems({"a", "b"});
    orv::FillCharSetList(&list, kFile);
    EXPECT_EQ(ListItems(&list), QStringList({"a", "b"}) + names);
}

// The definitions that ship with the program.
class ShippedCharSets : public testing::Test
{
protected:
    // Reads the definitions shipped in the source data folder, not a copy.
    void SetUp() override { orv::ProgramDir = QStringLiteral(ORV_SOURCE_DATA_DIR "/"); }

    static QByteArray fileBytes()
    {
        QFile file(QStringLiteral(ORV_SOURCE_DATA_DIR "/CharSets.Def"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The eighteen Polish letters in slot order; each code table gives their bytes in that same order.
const QString kAllPolishLetters = QStringLiteral("ęĘóÓąĄśŚłŁżŻźŹćĆńŃ");
const QByteArray kWin1250("\xEA\xCA\xF3\xD3\xB9\xA5\x9C\x8C\xB3\xA3\xBF\xAF\x9F\x8F\xE6\xC6\xF1\xD1");
const QByteArray kIso88592("\xEA\xCA\xF3\xD3\xB1\xA1\xB6\xA6\xB3\xA3\xBF\xAF\xBC\xAC\xE6\xC6\xF1\xD1");
const QByteArray kCp852("\xA9\xA8\xA2\xE0\xA5\xA4\x98\x97\x88\x9D\xBE\xBD\xAB\x8D\x86\x8F\xE4\xE3");

struct Shipped
{
    QString name;
    QByteArray codes;
    QString iconvSet;   // the set's name for iconv
};

// ASCII carries the Windows-1250 codes; the last field is the name iconv knows each table by.
const std::vector<Shipped> kShipped = {
    {"Win1250", kWin1250, "CP1250"},       {"Windows-1250", kWin1250, "WINDOWS-1250"},
    {"ISO-8859-2", kIso88592, "ISO-8859-2"}, {"ASCII", kWin1250, "CP1250"},
    {"CP852", kCp852, "CP852"},            {"IBM852", kCp852, "IBM852"},
};

TEST_F(ShippedCharSets, HoldTheSixSetsWithThePolishLetters)
{
    // Exactly six whole records, with no cut tail.
    ASSERT_EQ(fileBytes().size(), 6 * kSize);
    ASSERT_EQ(orv::CountCharSetDefs(kFile), 6);
    for (int i = 0; i < int(kShipped.size()); ++i) {
        const Shipped &s = kShipped[i];
        SCOPED_TRACE(s.name.toStdString());
        const CharSetDef def = orv::LoadCharSetDefAt(kFile, i + 1);
        EXPECT_EQ(def.NotFound, 0);
        EXPECT_EQ(def.Name, s.name.leftJustified(40, u' '));
        EXPECT_FALSE(orv::TrimFixed(def.Description).isEmpty());
        EXPECT_FALSE(def.Description.contains("&#"));
        // Eighteen letter codes followed by two zero codes, and the letters followed by two blank
        // slots.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(def.Codes.data()), 20), s.codes + QByteArray(2, '\0'));
        EXPECT_EQ(QString(def.Chars.data(), 20), kAllPolishLetters + "  ");
        EXPECT_EQ(def.ToBytes(), fileBytes().mid(i * kSize, kSize));
        // Shipped names are found by their lowercase spelling too.
        EXPECT_EQ(orv::FindCharSetDef(kFile, s.name.toLower()), i + 1);
    }
}

// Each set's codes, decoded by the system's iconv, are the Polish letters of the slots.
TEST_F(ShippedCharSets, CodesAgreeWithIconv)
{
    for (int i = 0; i < int(kShipped.size()); ++i) {
        const Shipped &s = kShipped[i];
        SCOPED_TRACE(s.name.toStdString());
        const CharSetDef def = orv::LoadCharSetDefAt(kFile, i + 1);
        QProcess iconv;
        iconv.start("iconv", {"-f", s.iconvSet, "-t", "UTF-8"});
        // A machine without iconv skips the check instead of failing it.
        if (!iconv.waitForStarted())
            GTEST_SKIP() << "iconv is not installed";
        // Only the eighteen letter codes go to iconv; the two zero codes are left out.
        iconv.write(reinterpret_cast<const char *>(def.Codes.data()), 18);
        iconv.closeWriteChannel();
        ASSERT_TRUE(iconv.waitForFinished());
        ASSERT_EQ(iconv.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()), kAllPolishLetters);
    }
}

// The committed file is what the script that documents it writes.
TEST_F(ShippedCharSets, AreWhatTheGeneratorWrites)
{
    // Runs the generator under Python 3 into a temporary folder and compares its output with the
    // shipped file byte for byte.
    const QString python = orvtest::Python3();
    TempFolder out;
    QProcess script;
    script.start(python, {QStringLiteral(ORV_TEST_SOURCE_DIR "/../tools/make-charsets-def"), out.File(kFile)});
    ASSERT_TRUE(script.waitForFinished());
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_EQ(out.Read(kFile), fileBytes());
}

} // namespace
