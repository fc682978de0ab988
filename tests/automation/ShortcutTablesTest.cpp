// The shortcut tables in the program folder, the built-in shortcuts of ShortCut.spc and the
// names of the keys.

#include "automation/ShortcutTables.h"

#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace orv;
using orvtest::U;

namespace {

class ShortcutTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saves ProgramDir for TearDown; every table and ShortCut.spc call below runs with it
        // naming the test folder.
        m_oldProgramDir = ProgramDir;
        ProgramDir = m_program.Path();
        LoadSpecialShortcuts();     // no ShortCut.spc yet: no built-in shortcuts
    }
    void TearDown() override
    {
        // Sets ProgramDir to the test folder again, so the removal and reload below concern this
        // folder whatever ProgramDir holds at this point.
        ProgramDir = m_program.Path();
        QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
        LoadSpecialShortcuts();
        ProgramDir = m_oldProgramDir;
    }

    // The table file of a modifier set is its number followed by ShortCuts.def, for example
    // 3ShortCuts.def.
    QString Table(int shift) const { return m_program.File(QString::number(shift) + QStringLiteral("ShortCuts.def")); }
    QByteArray TableBytes(int shift) const { return m_program.Read(QString::number(shift) + QStringLiteral("ShortCuts.def")); }

    static ShortcutRecord Binding(int shift, int keyCode, ShortcutKind kind, const QString &name)
    {
        ShortcutRecord record;
        record.Shift = quint8(shift);
        record.KeyCode = qint16(keyCode);
        record.Kind = quint8(kind);
        record.Name = name;
        return record;
    }

    void WriteSpc(const QString &text)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("ShortCut.spc"), EncodeCp1250(text)));
        LoadSpecialShortcuts();
    }

    orvtest::TempFolder m_program;
    QString m_oldProgramDir;
};

// The 132 bytes a record should have: the name's bytes padded with blanks.
QByteArray ShortcutTablesExpected(quint8 shift, quint8 codeLow, quint8 codeHigh, quint8 kind, const QByteArray &name)
{
    // The layout is byte 0 the modifier set, bytes 1 and 2 the key code low byte first, byte 3 the
    // kind, then a 128-byte name: 4 + 128 = 132 bytes.
    QByteArray bytes;
    bytes.append(char(shift)).append(char(codeLow)).append(char(codeHigh)).append(char(kind));
    bytes.append(name);
    // Pads the name to 128 bytes; a 4-byte name such as bold gets 124 blanks.
    bytes.append(128 - name.size(), ' ');
    return bytes;
}

TEST_F(ShortcutTablesTest, RecordsHaveTheirBytesAndReadBackAsWritten)
{
    struct Case
    {
        const char *what;
        ShortcutRecord record;
        QByteArray expected;
        QString nameRead;   // the name without its blanks after a round trip
    };
    // Builds 125 letters followed by one character that does not fit in the 128 name bytes once
    // written. That character is dropped whole, so the name reads back as the 125 letters.
    const QString longName = QString(125, u'a') + U(u"ж");
    // Key code -2 is stored in two's complement, low byte first, as 0xfe then 0xff, and reads back
    // as -2.
    const Case cases[] = {
        {"a macro with Shift+Ctrl on F1", Binding(3, 112, ShortcutKind::Macro, QStringLiteral("bold")),
         ShortcutTablesExpected(3, 112, 0, 1, "bold"), QStringLiteral("bold")},
        {"a button of a toolbar", Binding(4, 84, ShortcutKind::ToolbarButton, QStringLiteral("tabele\\wstaw tabelę")),
         ShortcutTablesExpected(4, 84, 0, 2, QByteArray("tabele\\wstaw tabel\xea")), U(u"tabele\\wstaw tabelę")},
        {"a Polish tool name", Binding(7, 222, ShortcutKind::ExternalTool, U(u"zażółć gęślą jaźń")),
         ShortcutTablesExpected(7, 222, 0, 3, QByteArray("za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1")),
         U(u"zażółć gęślą jaźń")},
        {"a key code whose high byte is set", Binding(0, -2, ShortcutKind::Macro, QStringLiteral("x")),
         ShortcutTablesExpected(0, 0xfe, 0xff, 1, "x"), QStringLiteral("x")},
        {"a name too long, cut before the reference that does not fit", Binding(1, 65, ShortcutKind::Macro, longName),
         ShortcutTablesExpected(1, 65, 0, 1, QByteArray(125, 'a')), QString(125, u'a')},
        {"a name of exactly 128 characters", Binding(2, 66, ShortcutKind::Macro, QString(128, u'b')),
         ShortcutTablesExpected(2, 66, 0, 1, QByteArray(128, 'b')), QString(128, u'b')},
        {"a free record", Binding(0, 5, ShortcutKind::Free, QString()), ShortcutTablesExpected(0, 5, 0, 0, {}), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = c.record.ToBytes();
        EXPECT_EQ(bytes, c.expected);
        // FromBytes keeps the name at its full NameSize with the blanks, hence TrimFixed before
        // comparing. Writing the read record again must reproduce the same bytes.
        const ShortcutRecord back = ShortcutRecord::FromBytes(bytes);
        EXPECT_EQ(back.Shift, c.record.Shift);
        EXPECT_EQ(back.KeyCode, c.record.KeyCode);
        EXPECT_EQ(back.Kind, c.record.Kind);
        EXPECT_EQ(back.Name.size(), ShortcutRecord::NameSize);
        EXPECT_EQ(TrimFixed(back.Name), c.nameRead);
        EXPECT_EQ(back.ToBytes(), bytes);
    }
}

TEST_F(ShortcutTablesTest, ANameWhoseFirstTwoBytesAreNulReadsAsEmptyAndShortBytesReadAsZero)
{
    // Fills the name field with 128 NUL bytes, then puts an x in the name's third byte. The name
    // still reads as empty because its first two bytes are NUL.
    QByteArray bytes = ShortcutTablesExpected(2, 70, 0, 1, {});
    bytes.replace(4, 128, QByteArray(128, '\0'));
    bytes[6] = 'x';     // past the first two bytes: still a field never written
    EXPECT_EQ(TrimFixed(ShortcutRecord::FromBytes(bytes).Name), QString());

    // Reads a 2-byte input: shift 5 and the key code's low byte 0x41 come from it. The missing
    // high byte, kind and name read as zero and empty.
    const ShortcutRecord cut = ShortcutRecord::FromBytes(QByteArray("\x05\x41", 2));
    EXPECT_EQ(cut.Shift, 5);
    EXPECT_EQ(cut.KeyCode, 0x41);
    EXPECT_EQ(cut.Kind, 0);
    EXPECT_EQ(TrimFixed(cut.Name), QString());
}

TEST_F(ShortcutTablesTest, ACreatedTableHolds256FreeRecords)
{
    CreateShortcutFile(Table(5));
    const QByteArray bytes = TableBytes(5);
    // The table is 256 records of 132 bytes each: 256 * 132 = 33792.
    ASSERT_EQ(bytes.size(), 33792);
    for (int keyCode = 0; keyCode < 256; ++keyCode) {
        SCOPED_TRACE(keyCode);
        // Each free record holds its own key code in the low byte, with shift 0, kind 0 and a
        // blank name.
        ASSERT_EQ(bytes.mid(keyCode * 132, 132), ShortcutTablesExpected(0, quint8(keyCode), 0, 0, {}));
    }
    // A free record read from an existing table keeps its key code and its 128 blanks. A missing
    // table instead gives key code 0 and an empty name, as a later test shows.
    const ShortcutRecord a = ReadShortcutRecord(5, 65);
    EXPECT_EQ(a.Shift, 0);
    EXPECT_EQ(a.KeyCode, 65);
    EXPECT_EQ(a.Kind, 0);
    EXPECT_EQ(a.Name, QString(128, u' '));
}

TEST_F(ShortcutTablesTest, WritingCreatesTheTableAndOverwritesOnlyTheKeysRecord)
{
    const ShortcutRecord record = Binding(6, 112, ShortcutKind::Macro, QStringLiteral("podpis"));
    // No table exists yet for modifier set 6, so the write creates the full 256-record file and
    // then overwrites record 112.
    WriteShortcutRecord(record);
    const QByteArray bytes = TableBytes(6);
    ASSERT_EQ(bytes.size(), 33792);
    for (int keyCode = 0; keyCode < 256; ++keyCode) {
        SCOPED_TRACE(keyCode);
        const QByteArray expected = keyCode == 112 ? ShortcutTablesExpected(6, 112, 0, 1, "podpis")
                                                   : ShortcutTablesExpected(0, quint8(keyCode), 0, 0, {});
        ASSERT_EQ(bytes.mid(keyCode * 132, 132), expected);
    }
    const ShortcutRecord read = ReadShortcutRecord(6, 112);
    EXPECT_EQ(read.ToBytes(), record.ToBytes());

    // Rebinding and freeing the key rewrite the same record in place.
    WriteShortcutRecord(Binding(6, 112, ShortcutKind::ExternalTool, QStringLiteral("kalkulator")));
    // Every rewrite lands at offset 112 * 132 = 14784 and replaces only that record.
    EXPECT_EQ(TableBytes(6).mid(112 * 132, 132), ShortcutTablesExpected(6, 112, 0, 3, "kalkulator"));
    WriteShortcutRecord(Binding(6, 112, ShortcutKind::Free, QString()));
    EXPECT_EQ(TableBytes(6).mid(112 * 132, 132), ShortcutTablesExpected(6, 112, 0, 0, {}));
    // Rewriting or freeing a record neither grows nor shrinks the file.
    EXPECT_EQ(TableBytes(6).size(), 33792);
}

TEST_F(ShortcutTablesTest, RecordsNoKeyProducesAreNeverWritten)
{
    // Key codes 0, 256 and -1 lie outside 1 to 255, and modifier set 8 is above 7, so none of
    // these records gets a table.
    const ShortcutRecord records[] = {
        Binding(2, 0, ShortcutKind::Macro, QStringLiteral("zero")),
        Binding(2, 256, ShortcutKind::Macro, QStringLiteral("poza tabelą")),
        Binding(2, -1, ShortcutKind::Macro, QStringLiteral("ujemny")),
        Binding(8, 65, ShortcutKind::Macro, QStringLiteral("osiem")),
    };
    for (const ShortcutRecord &record : records)
        WriteShortcutRecord(record);
    // Checks sets 0 to 8, so not even a table 8 appears for the out-of-range set.
    for (int shift = 0; shift <= 8; ++shift)
        EXPECT_FALSE(QFile::exists(Table(shift))) << shift;

    // Even with table 2 present, writing a key-0 record leaves every byte as it was.
    CreateShortcutFile(Table(2));
    const QByteArray before = TableBytes(2);
    WriteShortcutRecord(records[0]);
    EXPECT_EQ(TableBytes(2), before);
}

TEST_F(ShortcutTablesTest, AMissingTableReadsFreeAndIsNotCreated)
{
    // With no table for set 3, the read gives kind 0, key code 0 and an empty name rather than a
    // blank-padded one.
    const ShortcutRecord record = ReadShortcutRecord(3, 65);
    EXPECT_EQ(record.Kind, 0);
    EXPECT_EQ(record.KeyCode, 0);
    EXPECT_EQ(record.Name, QString());
    QString holder = QStringLiteral("unchanged");
    // The key is not assigned, and holder is left untouched because there is no table to take a
    // name from.
    EXPECT_FALSE(IsKeyAssigned(3, 65, &holder));
    EXPECT_EQ(holder, QStringLiteral("unchanged"));
    EXPECT_EQ(FindShortcutByName(QStringLiteral("bold")).Kind, 0);
    // Neither reading nor searching creates any table file.
    for (int shift = 0; shift < 8; ++shift)
        EXPECT_FALSE(QFile::exists(Table(shift))) << shift;
}

TEST_F(ShortcutTablesTest, ATableCutShortReadsFreeRecordsPastItsEndAndIsMadeWholeByAWrite)
{
    // Writes 134 bytes: one full record for key 0 and the first two bytes of the next, shift 4 and
    // key low byte 1.
    ASSERT_TRUE(m_program.Write(QStringLiteral("4ShortCuts.def"), Binding(4, 0, ShortcutKind::Free, {}).ToBytes() + "\x04\x01"));
    // The partial record takes its key code from the two bytes present and reads kind 0. Key 200,
    // wholly past the end, reads free as well.
    EXPECT_EQ(ReadShortcutRecord(4, 1).KeyCode, 1);
    EXPECT_EQ(ReadShortcutRecord(4, 1).Kind, 0);
    EXPECT_EQ(ReadShortcutRecord(4, 200).Kind, 0);

    // Writing key 3 fills places 1 and 2 with free records, replacing the two stray bytes. The
    // file then ends after record 3 at 4 * 132 = 528 bytes, not at 256 records.
    WriteShortcutRecord(Binding(4, 3, ShortcutKind::Macro, QStringLiteral("m")));
    const QByteArray bytes = TableBytes(4);
    ASSERT_EQ(bytes.size(), 4 * 132);
    EXPECT_EQ(bytes.mid(132, 132), ShortcutTablesExpected(0, 1, 0, 0, {}));
    EXPECT_EQ(bytes.mid(264, 132), ShortcutTablesExpected(0, 2, 0, 0, {}));
    EXPECT_EQ(bytes.mid(396, 132), ShortcutTablesExpected(4, 3, 0, 1, "m"));
}

TEST_F(ShortcutTablesTest, ATableThatCannotBeWrittenIsReportedNotIgnored)
{
    // A folder where the table should be: it can be neither created nor replaced.
    ASSERT_TRUE(QDir(m_program.Path()).mkdir(QStringLiteral("3ShortCuts.def")));
    // Both the write and the creation throw OrvError rather than failing silently; reads then
    // treat set 3 as having no table.
    EXPECT_THROW(WriteShortcutRecord(Binding(3, 65, ShortcutKind::Macro, QStringLiteral("bold"))), OrvError);
    EXPECT_THROW(CreateShortcutFile(Table(3)), OrvError);
    EXPECT_EQ(ReadShortcutRecord(3, 65).Kind, 0);
    EXPECT_EQ(FindShortcutByName(QStringLiteral("bold")).Kind, 0);
}

TEST_F(ShortcutTablesTest, BindingsAreFoundByNameWithoutRegardToCase)
{
    WriteShortcutRecord(Binding(2, 65, ShortcutKind::Macro, QStringLiteral("bold")));
    WriteShortcutRecord(Binding(1, 70, ShortcutKind::Free, QStringLiteral("wolny")));     // free: never found
    WriteShortcutRecord(Binding(5, 200, ShortcutKind::ExternalTool, U(u"narzędzie")));    // past code 144
    WriteShortcutRecord(Binding(3, 66, ShortcutKind::Macro, U(u"zażółć")));
    WriteShortcutRecord(Binding(4, 67, ShortcutKind::Macro, QStringLiteral("dwa razy")));
    WriteShortcutRecord(Binding(1, 68, ShortcutKind::Macro, QStringLiteral("dwa razy")));
    WriteShortcutRecord(Binding(7, 255, ShortcutKind::ToolbarButton, QStringLiteral("tabele\\wstaw")));

    struct Case
    {
        QString name;
        int shift;      // -1: nothing found
        int keyCode;
    };
    // Matching ignores case, Polish letters included, and compares whole names, so a prefix or a
    // leading blank does not match. Free records are skipped, and a name bound twice is found in
    // the lower modifier set, 1 before 4.
    const Case cases[] = {
        {QStringLiteral("bold"), 2, 65},
        {QStringLiteral("BoLd"), 2, 65},
        {QStringLiteral(" bold"), -1, 0},   // the name asked for is not trimmed
        {QStringLiteral("bol"), -1, 0},
        {QStringLiteral("wolny"), -1, 0},
        {U(u"NARZĘDZIE"), 5, 200},
        {U(u"ZaŻÓłć"), 3, 66},
        {QStringLiteral("dwa razy"), 1, 68},    // the tables are searched from modifier set 0
        {QStringLiteral("Tabele\\Wstaw"), 7, 255},
        {QString(), -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ShortcutRecord found = FindShortcutByName(c.name);
        // A miss comes back as a record with kind 0 and key code 0.
        if (c.shift < 0) {
            EXPECT_EQ(found.Kind, 0);
            EXPECT_EQ(found.KeyCode, 0);
        } else {
            EXPECT_NE(found.Kind, 0);
            EXPECT_EQ(found.Shift, c.shift);
            EXPECT_EQ(found.KeyCode, c.keyCode);
        }
    }
}

TEST_F(ShortcutTablesTest, AKeyIsTakenByABuiltInShortcutBeforeItsRecord)
{
    // The built-in entry for set 2, key 13 is also written below as a table record, and the
    // built-in one must win. The built-in entry with key 0 must take nothing.
    WriteSpc(U(u"[ShortCut]\r\nCountItem=2\r\nShortCut1=2,13,Edytor\\Nowy akapit\r\nShortCut2=2,0,Zero\r\n"));
    WriteShortcutRecord(Binding(2, 13, ShortcutKind::Macro, QStringLiteral("enter")));
    WriteShortcutRecord(Binding(2, 65, ShortcutKind::Macro, QStringLiteral("  pogrubienie")));

    struct Case
    {
        int shift;
        int keyCode;
        bool taken;
        QString holder;
    };
    // holder receives the trimmed text of whatever takes the key: the built-in text without its
    // 40-character padding, or the table name without its leading blanks. A free record in an
    // existing table clears holder, while key 0 or a missing table leaves it untouched.
    const Case cases[] = {
        {2, 13, true, QStringLiteral("Edytor\\Nowy akapit")},
        {2, 65, true, QStringLiteral("pogrubienie")},
        {2, 66, false, QString()},                          // a free record of a table that exists
        {2, 0, false, QStringLiteral("unchanged")},         // key code 0 is never taken
        {3, 13, false, QStringLiteral("unchanged")},        // no table for Shift+Ctrl
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.shift << "/" << c.keyCode);
        QString holder = QStringLiteral("unchanged");
        EXPECT_EQ(IsKeyAssigned(c.shift, c.keyCode, &holder), c.taken);
        EXPECT_EQ(holder, c.holder);
    }
}

TEST_F(ShortcutTablesTest, KeysAreNamedByTheTableTheirLetterOrTheirNumber)
{
    // Codes 44, 47, 91, 92, 93 and 96 have no row in KeyNameTable, as the next test checks, yet
    // get names here, so GetKeyName names more than the table holds. Codes with no name at all,
    // such as 59, 16, 144 or 0, give their number.
    const std::pair<int, const char16_t *> cases[] = {
        {8, u"Backspace"}, {13, u"Enter"},   {27, u"Escape"},  {32, u"Space"},     {37, u"Left"},
        {46, u"Delete"},   {97, u"Numpad1"}, {105, u"Numpad9"}, {106, u"Numpad*"},  {107, u"Numpad+"},
        {111, u"Numpad/"}, {112, u"F1"},     {123, u"F12"},    {65, u"A"},         {90, u"Z"},
        {49, u"1"},        {48, u"0"},       {186, u";"},      {187, u"="},        {188, u","},
        {190, u"."},       {191, u"/"},      {192, u"`"},      {219, u"["},        {220, u"\\"},
        {221, u"]"},       {222, u"'"},      {96, u"Numpad0"}, {44, u"Printscreen"}, {47, u"Help"},
        {91, u"Lwin"},     {92, u"Rwin"},    {93, u"Menu"},    {109, u"Numpad-"},  {110, u"Numpad."},
        {59, u"59"},       {61, u"61"},      {16, u"16"},      {144, u"144"},      {0, u"0"},
    };
    for (const auto &[keyCode, name] : cases)
        EXPECT_EQ(GetKeyName(keyCode), U(name)) << keyCode;
}

TEST_F(ShortcutTablesTest, TheKeyNameTableGoesBothWaysWithOnlyTheTenPunctuationCharacters)
{
    QSet<int> codes;
    QSet<QString> names;
    int punctuation = 0;
    // Every name in the table is stored in lowercase and matches GetKeyName once that is lowered.
    // No code and no name occurs twice.
    for (const KeyName &row : KeyNameTable()) {
        const QString name = QString::fromUtf16(row.Name);
        EXPECT_EQ(name, name.toLower());
        EXPECT_EQ(GetKeyName(row.KeyCode).toLower(), name);
        EXPECT_FALSE(codes.contains(row.KeyCode)) << row.KeyCode;
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        codes.insert(row.KeyCode);
        names.insert(name);
        // Single-character names belong to the punctuation keys, whose codes lie in 186 to 192 or
        // 219 to 222.
        if (name.size() == 1) {
            ++punctuation;
            EXPECT_TRUE((row.KeyCode >= 186 && row.KeyCode <= 192) || (row.KeyCode >= 219 && row.KeyCode <= 222)) << row.KeyCode;
        }
    }
    EXPECT_EQ(punctuation, 10);
    // These codes get names from GetKeyName above, yet have no row in the table.
    for (int code : {44, 47, 59, 61, 91, 92, 93, 96})
        EXPECT_FALSE(codes.contains(code)) << code;
}

TEST_F(ShortcutTablesTest, ShortCutSpcEntriesAreRead)
{
    const QString fifty = QString(50, u'x');
    // Writes four counted entries plus a fifth beyond CountItem that must be ignored. The third
    // entry has a 50-character text, and the fourth has text after a comma.
    WriteSpc(U(u"[ShortCut]\r\nCountItem=4\r\n"
               u"ShortCut1=2,9,Edytor\\Następne okno\r\n"
               u"ShortCut2=3,13,Krótki\r\n"
               u"ShortCut3=4,32,") + fifty + U(u"\r\n"
               u"ShortCut4=2,188,Edytor\\Przecinek,reszta\r\n"
               u"ShortCut5=1,1,Poza licznikiem\r\n"));
    const QList<SpecialShortcut> &entries = SpecialShortcuts();
    ASSERT_EQ(entries.size(), 4);
    struct Expected
    {
        int shift;
        int keyCode;
        QString text;
    };
    const Expected expected[] = {
        {2, 9, U(u"Edytor\\Następne okno")},
        {3, 13, QStringLiteral("Krótki")},      // padded below
        {4, 32, QString(40, u'x')},
        {2, 188, QStringLiteral("Edytor\\Przecinek")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].Shift, expected[i].shift);
        EXPECT_EQ(entries[i].KeyCode, expected[i].keyCode);
        // Each text is cut or padded to exactly 40 characters, so the 50 x's become 40 and the
        // comma's tail is gone.
        EXPECT_EQ(entries[i].Text, expected[i].text.leftJustified(40, u' '));
    }
    EXPECT_EQ(entries[1].Text, U(u"Krótki") + QString(34, u' '));
}

TEST_F(ShortcutTablesTest, ABadShortCutSpcGivesNoBuiltInShortcuts)
{
    // Builds 101 well-formed entries, numbered 1 to 101, each with its number as its key code.
    const QString entries101 = [] {
        QString text;
        for (int i = 1; i <= 101; ++i)
            text += QStringLiteral("ShortCut%1=2,%2,Wpis\r\n").arg(i).arg(i);
        return text;
    }();
    struct Case
    {
        const char *what;
        QString file;
        qsizetype count;
    };
    // The cases show that a count above 100, a count that is missing or not a number, or a single
    // entry with a field out of range leaves no entries at all. An entry without text is kept,
    // while an entry missing from the file is skipped alone.
    const Case cases[] = {
        {"100 entries", QStringLiteral("[ShortCut]\r\nCountItem=100\r\n") + entries101, 100},
        {"101 entries", QStringLiteral("[ShortCut]\r\nCountItem=101\r\n") + entries101, 0},
        {"a count that is no number", QStringLiteral("[ShortCut]\r\nCountItem=dwa\r\nShortCut1=2,9,A\r\n"), 0},
        {"no count", QStringLiteral("[ShortCut]\r\nShortCut1=2,9,A\r\n"), 0},
        {"a modifier set beyond a byte", QStringLiteral("[ShortCut]\r\nCountItem=2\r\nShortCut1=2,9,A\r\nShortCut2=256,9,B\r\n"), 0},
        {"a key code beyond 16 bits", QStringLiteral("[ShortCut]\r\nCountItem=1\r\nShortCut1=2,40000,A\r\n"), 0},
        {"an entry without its text", QStringLiteral("[ShortCut]\r\nCountItem=1\r\nShortCut1=3,13\r\n"), 1},
        {"an entry missing from the file", QStringLiteral("[ShortCut]\r\nCountItem=2\r\nShortCut2=3,13,B\r\n"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // WriteSpc reloads after each write, so each case starts from its own file.
        WriteSpc(c.file);
        EXPECT_EQ(SpecialShortcuts().size(), c.count);
    }
    WriteSpc(QStringLiteral("[ShortCut]\r\nCountItem=1\r\nShortCut1=3,13\r\n"));
    ASSERT_EQ(SpecialShortcuts().size(), 1);
    // An entry without text keeps its place in the list, with 40 blanks as its text.
    EXPECT_EQ(SpecialShortcuts()[0].Text, QString(40, u' '));
}

TEST_F(ShortcutTablesTest, AMissingShortCutSpcGivesNoBuiltInShortcutsAndIsNotCreated)
{
    WriteSpc(QStringLiteral("[ShortCut]\r\nCountItem=1\r\nShortCut1=2,9,A\r\n"));
    ASSERT_EQ(SpecialShortcuts().size(), 1);
    // Removing the file and reloading empties the list, and loading writes no new ShortCut.spc.
    ASSERT_TRUE(QFile::remove(m_program.File(QStringLiteral("ShortCut.spc"))));
    LoadSpecialShortcuts();
    EXPECT_TRUE(SpecialShortcuts().isEmpty());
    EXPECT_FALSE(QFile::exists(m_program.File(QStringLiteral("ShortCut.spc"))));
    QString holder;
    // With neither a built-in entry nor a table for set 2, key 9 is free.
    EXPECT_FALSE(IsKeyAssigned(2, 9, &holder));
}

} // namespace
