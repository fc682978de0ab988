// The rows of the shortcut list: the built-in shortcuts of ShortCut.spc and the bindings of the
// tables in a program folder of the test's own, each with its key, command, source and kind.

#include "automation/ShortcutListing.h"

#include "core/SharedState.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Lets a failing comparison of rows print them.
namespace orv {
// Defined in namespace orv beside ShortcutListRow so that gtest finds it by argument-dependent
// lookup and prints the four fields instead of raw bytes.
void PrintTo(const ShortcutListRow &row, std::ostream *out)
{
    *out << '{' << row.Key.toStdString() << " | " << row.Command.toStdString() << " | " << row.Source.toStdString()
         << " | " << row.Type.toStdString() << '}';
}
} // namespace orv

using namespace orv;
using orvtest::U;

namespace {

class ShortcutListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldProgramDir = ProgramDir;
        ProgramDir = m_program.Path();
        // Loaded with no ShortCut.spc present, so each test starts without built-in shortcuts
        // unless it writes its own file.
        LoadSpecialShortcuts();
    }
    void TearDown() override
    {
        // Removes any ShortCut.spc a test wrote and reloads, so the next test starts with an empty
        // built-in list.
        QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
        LoadSpecialShortcuts();
        ProgramDir = m_oldProgramDir;
    }

    static ShortcutRecord Binding(int shift, int keyCode, int kind, const QString &name)
    {
        return ShortcutRecord {.Shift = quint8(shift), .KeyCode = qint16(keyCode), .Kind = quint8(kind), .Name = name};
    }
    // A table of `count` records, free but for `taken`, written as the table of modifier set
    // `shift`; each record lies at the place of its own key code.
    void WriteTable(int shift, const QList<ShortcutRecord> &taken, int count = ShortcutTableKeyCount) const
    {
        QList<ShortcutRecord> records;
        for (int keyCode = 0; keyCode < count; ++keyCode)
            records.append(Binding(0, keyCode, 0, QString(ShortcutRecord::NameSize, u' ')));
        for (const ShortcutRecord &record : taken)
            records[record.KeyCode] = record;
        QByteArray bytes;
        for (const ShortcutRecord &record : records)
            bytes += record.ToBytes();
        // Writes the records back to back as one file; with the default count this is a full
        // table.
        ASSERT_TRUE(m_program.Write(TableName(shift), bytes));
    }
    static QString TableName(int shift) { return QString::number(shift) + QStringLiteral("ShortCuts.def"); }

    void WriteSpc(const QString &text)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("ShortCut.spc"), EncodeCp1250(text)));
        LoadSpecialShortcuts();
    }

    static ShortcutListRow Row(const QString &key, const QString &command, const QString &source, const QString &type)
    {
        return ShortcutListRow {key, command, source, type};
    }

    orvtest::TempFolder m_program;
    QString m_oldProgramDir;
};

TEST_F(ShortcutListingTest, TheKeyTextNamesShiftAltCtrlInThatOrderThenTheKey)
{
    // The cases show the modifier bits: 1 is SHIFT, 2 is CTRL and 4 is ALT, always named in the
    // order SHIFT, ALT, CTRL. For example, 6 gives ALT+CTRL and 5 gives SHIFT+ALT, and a code with
    // no name, such as 200, shows as its number.
    const struct
    {
        int shift;
        int keyCode;
        const char *text;
    } cases[] = {
        {7, 8, "SHIFT+ALT+CTRL+Backspace"},
        {2, 65, "CTRL+A"},
        {0, 112, "F1"},
        {1, 13, "SHIFT+Enter"},
        {4, 49, "ALT+1"},
        {6, 105, "ALT+CTRL+Numpad9"},
        {3, 190, "SHIFT+CTRL+."},
        {5, 222, "SHIFT+ALT+'"},
        {0, 200, "200"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortcutKeyText(c.shift, c.keyCode), QString::fromUtf8(c.text)) << c.shift << ' ' << c.keyCode;
}

TEST_F(ShortcutListingTest, TheTextIsSplitAtItsLastBackslashIntoCommandAndSourceBothCapitalised)
{
    // The command is the part after the last backslash and the source the part before it, each
    // trimmed and given a capital first letter. The command's other letters are lowered, as ZAPISZ
    // WSZYSTKO shows, and the source keeps any inner backslash, as in a\b\c.
    const struct
    {
        const char *text;
        const char *command;
        const char *source;
    } cases[] = {
        {"szybki start\\wstaw tabelę", "Wstaw tabelę", "Szybki start"},
        {"bold", "Bold", ""},
        {"  Plik\\ZAPISZ WSZYSTKO   ", "Zapisz wszystko", "Plik"},
        {"a\\b\\c", "C", "A\\b"},
        {"\\samo", "Samo", ""},
        {"źródło\\", "", "Źródło"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        // Key and type pass through unchanged; F2 and Makro are fixed so that only the split is
        // compared.
        EXPECT_EQ(ShortcutListRowOf(QStringLiteral("F2"), U(c.text), QStringLiteral("Makro")),
                  Row(QStringLiteral("F2"), U(c.command), U(c.source), QStringLiteral("Makro")))
            << c.text;
    }
}

TEST_F(ShortcutListingTest, TheTypeOfABindingFollowsItsKindAndAnUnknownKindHasNone)
{
    EXPECT_EQ(ShortcutKindTypeText(1), QStringLiteral("Makro"));
    EXPECT_EQ(ShortcutKindTypeText(2), U("Listwa narzędzi"));
    EXPECT_EQ(ShortcutKindTypeText(3), U("Narzędzia"));
    // Kind 0 is the free kind; 4 and 255 lie outside the three named kinds.
    for (int kind : {0, 4, 255})
        EXPECT_EQ(ShortcutKindTypeText(kind), QString()) << kind;
}

TEST_F(ShortcutListingTest, BuiltInShortcutsAreListedInTheFilesOrderAsProgram)
{
    // The third entry's text after its comma is dropped, and POMOC becomes Pomoc; every built-in
    // row takes Program as its type.
    WriteSpc(U("[ShortCut]\r\nCountItem=3\r\nShortCut1=2,83,Plik\\Zapisz\r\nShortCut2=0,112,POMOC\r\n"
               "ShortCut3=3,9,okna\\poprzednie okno,reszta\r\n"));
    EXPECT_EQ(SpecialShortcutRows(), (QList<ShortcutListRow> {
                                         Row(QStringLiteral("CTRL+S"), QStringLiteral("Zapisz"), QStringLiteral("Plik"),
                                             QStringLiteral("Program")),
                                         Row(QStringLiteral("F1"), QStringLiteral("Pomoc"), QString(), QStringLiteral("Program")),
                                         Row(QStringLiteral("SHIFT+CTRL+Tab"), QStringLiteral("Poprzednie okno"),
                                             QStringLiteral("Okna"), QStringLiteral("Program")),
                                     }));
}

TEST_F(ShortcutListingTest, NoBuiltInShortcutsAndNoTablesGiveNoRows)
{
    EXPECT_TRUE(SpecialShortcutRows().isEmpty());
    // A missing table is skipped without a failure, so an empty folder gives neither rows nor
    // failures.
    const ShortcutTableRows tables = TableShortcutRows();
    EXPECT_TRUE(tables.Rows.isEmpty());
    EXPECT_TRUE(tables.Failures.isEmpty());
}

TEST_F(ShortcutListingTest, EveryTakenRecordOfEveryTableIsListedTableAfterTableByKeyCode)
{
    // Tables are written in the order 5, 2, 0, with taken records out of key order. The expected
    // list therefore proves sorting by modifier set and then by key code, regardless of write
    // order.
    WriteTable(5, {Binding(5, 70, 4, QStringLiteral("dziwny")), Binding(5, 66, 1, QStringLiteral("pogrubienie"))});
    WriteTable(2, {
                      Binding(2, 255, 3, U("kompilator")),
                      Binding(2, 65, 1, QStringLiteral("bold")),
                      Binding(2, 200, 2, U("inne\\zażółć")),
                      Binding(2, 150, 1, QStringLiteral("daleko")),
                      Binding(2, 70, 0, QStringLiteral("wolny")),   // free, though it has a name
                  });
    WriteTable(0, {Binding(0, 116, 2, U("szybki start\\Wstaw tabelę"))});
    const ShortcutTableRows tables = TableShortcutRows();
    EXPECT_TRUE(tables.Failures.isEmpty());
    // Table 0 comes first, then table 2 by key codes 65, 150, 200 and 255, then table 5. The
    // kind-4 record is still listed with an empty type, and the kind-0 record is left out though
    // it has a name.
    EXPECT_EQ(tables.Rows, (QList<ShortcutListRow> {
                               Row(QStringLiteral("F5"), U("Wstaw tabelę"), QStringLiteral("Szybki start"), U("Listwa narzędzi")),
                               Row(QStringLiteral("CTRL+A"), QStringLiteral("Bold"), QString(), QStringLiteral("Makro")),
                               Row(QStringLiteral("CTRL+150"), QStringLiteral("Daleko"), QString(), QStringLiteral("Makro")),
                               Row(QStringLiteral("CTRL+200"), U("Zażółć"), QStringLiteral("Inne"), U("Listwa narzędzi")),
                               Row(QStringLiteral("CTRL+255"), QStringLiteral("Kompilator"), QString(), U("Narzędzia")),
                               Row(QStringLiteral("SHIFT+ALT+B"), QStringLiteral("Pogrubienie"), QString(), QStringLiteral("Makro")),
                               Row(QStringLiteral("SHIFT+ALT+F"), QStringLiteral("Dziwny"), QString(), QString()),
                           }));
}

TEST_F(ShortcutListingTest, ABindingIsListedUnderTheKeyWhoseRecordHoldsIt)
{
    // The record's own fields name another key; the key that runs it is the one of its place.
    WriteTable(6, {});
    // Overwrites the record at place 70 with one whose own fields say modifier set 0 and key code
    // 5.
    QByteArray bytes = m_program.Read(TableName(6));
    bytes.replace(70 * ShortcutRecord::Size, ShortcutRecord::Size, Binding(0, 5, 1, QStringLiteral("makro")).ToBytes());
    ASSERT_TRUE(m_program.Write(TableName(6), bytes));
    // The row reads ALT+CTRL+F: modifier set 6 comes from the table's file name and F from place
    // 70, not from the record's fields.
    EXPECT_EQ(TableShortcutRows().Rows,
              (QList<ShortcutListRow> {Row(QStringLiteral("ALT+CTRL+F"), QStringLiteral("Makro"), QString(), QStringLiteral("Makro"))}));
}

TEST_F(ShortcutListingTest, ATableCutShortListsWhatItHoldsAndRecordsPastTheLastKeyAreNotRead)
{
    // A table of only 41 records, the last of them taken at key 40.
    WriteTable(1, {Binding(1, 40, 1, QStringLiteral("dolny"))}, 41);
    WriteTable(3, {Binding(3, 13, 1, QStringLiteral("enter"))});
    // Bytes past the 256 records of a table hold no key.
    QByteArray bytes = m_program.Read(TableName(3)) + Binding(3, 256, 1, QStringLiteral("poza")).ToBytes();
    ASSERT_TRUE(m_program.Write(TableName(3), bytes));

    // A short table yields as many records as it holds, and a table that does not exist throws
    // OrvError. A long table is read only up to ShortcutTableKeyCount records.
    EXPECT_EQ(ReadShortcutTableRecords(m_program.File(TableName(1))).size(), 41);
    EXPECT_THROW(ReadShortcutTableRecords(m_program.File(TableName(2))), OrvError);
    EXPECT_EQ(ReadShortcutTableRecords(m_program.File(TableName(3))).size(), ShortcutTableKeyCount);
    // Only the two taken records are listed: the appended record gives no row, and the missing
    // table 2 stops nothing.
    EXPECT_EQ(TableShortcutRows().Rows, (QList<ShortcutListRow> {
                                            Row(QStringLiteral("SHIFT+Down"), QStringLiteral("Dolny"), QString(), QStringLiteral("Makro")),
                                            Row(QStringLiteral("SHIFT+CTRL+Enter"), QStringLiteral("Enter"), QString(), QStringLiteral("Makro")),
                                        }));
}

TEST_F(ShortcutListingTest, ATableThatCannotBeReadIsReportedAndTheOthersAreStillListed)
{
    WriteTable(1, {Binding(1, 65, 1, QStringLiteral("pierwszy"))});
    WriteTable(3, {Binding(3, 65, 1, QStringLiteral("trzeci"))});
    WriteTable(4, {Binding(4, 65, 1, QStringLiteral("czwarty"))});
    const QString unreadable = m_program.File(TableName(3));
    // The reader throws for table 3 only. TableShortcutRows puts the exception's message into
    // Failures and still reads tables 1 and 4.
    const ShortcutTableRows tables = TableShortcutRows([&](const QString &path) {
        if (path == unreadable)
            throw OrvError(QStringLiteral("Błąd odczytu pliku ") + path);
        return ReadShortcutTableRecords(path);
    });
    EXPECT_EQ(tables.Failures, QStringList {QStringLiteral("Błąd odczytu pliku ") + unreadable});
    EXPECT_EQ(tables.Rows, (QList<ShortcutListRow> {
                               Row(QStringLiteral("SHIFT+A"), QStringLiteral("Pierwszy"), QString(), QStringLiteral("Makro")),
                               Row(QStringLiteral("ALT+A"), QStringLiteral("Czwarty"), QString(), QStringLiteral("Makro")),
                           }));
}

TEST_F(ShortcutListingTest, AFolderInPlaceOfATableIsNoTable)
{
    // A directory named like table 2 is skipped as if the table were missing, with no failure,
    // while table 7 is still listed.
    ASSERT_TRUE(QDir(m_program.Path()).mkdir(TableName(2)));
    WriteTable(7, {Binding(7, 8, 3, QStringLiteral("narzedzie"))});
    const ShortcutTableRows tables = TableShortcutRows();
    EXPECT_TRUE(tables.Failures.isEmpty());
    EXPECT_EQ(tables.Rows, (QList<ShortcutListRow> {Row(QStringLiteral("SHIFT+ALT+CTRL+Backspace"), QStringLiteral("Narzedzie"),
                                                        QString(), U("Narzędzia"))}));
}

} // namespace
