// What the shortcut dialog works with, apart from its widgets: the key list and its codes, the
// items of each kind, and the storing of one change of a binding in the tables.

#include "automation/ShortcutCustomization.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/TextUtils.h"
#include "platform/Cp1250.h"
#include "platform/OrvError.h"
#include "platform/Port.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace orv;
using orvtest::U;

namespace {

TEST(ShortcutKeyList, HoldsTheSeventyOneKeysInTheDialogsOrder)
{
    const QStringList &entries = ShortcutKeyEntries();
    ASSERT_EQ(entries.size(), 71);
    EXPECT_EQ(entries.mid(0, 10), QStringList({"'", ",", ".", "/", ";", "[", "\\", "]", "`", "="}));
    EXPECT_EQ(entries.mid(10, 10), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(entries.mid(20, 12), QStringList({"A", "B", "BackSpace", "C", "D", "Delete", "Down", "E", "End",
                                                "Enter", "Escape", "F"}));
    EXPECT_EQ(entries.mid(32, 12), QStringList({"F1", "F10", "F11", "F12", "F2", "F3", "F4", "F5", "F6", "F7",
                                                "F8", "F9"}));
    EXPECT_EQ(entries.mid(44), QStringList({"G", "H", "Home", "I", "Insert", "J", "K", "L", "Left", "M", "N", "O",
                                            "P", "Q", "R", "Right", "S", "Space", "T", "Tab", "U", "Up", "V", "W",
                                            "X", "Y", "Z"}));
}

// Every entry stands for a key code of its own, and that code shows the entry again.
TEST(ShortcutKeyList, EveryEntryGoesToItsOwnCodeAndBack)
{
    QSet<int> codes;
    for (const QString &entry : ShortcutKeyEntries()) {
        SCOPED_TRACE(entry.toStdString());
        const int code = GetKeyCode(entry);
        EXPECT_GT(code, 0);
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        EXPECT_EQ(KeyEntryForCode(code), entry);
    }
}

TEST(ShortcutKeyList, EntriesStandForTheCodesTheKeysProduce)
{
    struct Case
    {
        QString text;
        int code;
    };
    const Case cases[] = {
        {";", 186},  {"=", 187},  {",", 188},  {".", 190},  {"/", 191},        {"`", 192},      {"[", 219},
        {"\\", 220}, {"]", 221},  {"'", 222},  {"0", 48},   {"9", 57},         {"A", 65},       {"Z", 90},
        {"a", 65},   {"Delete", 46}, {"delete", 46}, {"Right", 39}, {"BackSpace", 8}, {"Space", 32}, {"F1", 112},
        {"F5", 116}, {"F12", 123}, {"Numpad1", 97}, {NoKeyEntry(), 0}, {QString(QChar(0)), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(GetKeyCode(c.text), c.code);
    }
}

// A code shows the entry the key-name table names it by, or a letter or digit; the codes of the
// punctuation characters themselves belong to other keys, which have no entry.
TEST(ShortcutKeyList, ACodeShowsItsEntryOrNone)
{
    struct Case
    {
        int code;
        std::optional<QString> entry;
    };
    const Case cases[] = {
        {190, QStringLiteral(".")}, {222, QStringLiteral("'")},    {46, QStringLiteral("Delete")},
        {39, QStringLiteral("Right")}, {93, std::nullopt},         {96, std::nullopt},
        {44, std::nullopt},          {47, std::nullopt},           {59, std::nullopt},
        {61, std::nullopt},          {91, std::nullopt},           {97, std::nullopt},
        {109, std::nullopt},         {255, std::nullopt},          {65, QStringLiteral("A")},
        {55, QStringLiteral("7")},   {112, QStringLiteral("F1")},   {0, NoKeyEntry()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyEntryForCode(c.code), c.entry);
    }
}

TEST(ShortcutKinds, TheKindsTextGivesTheRecordsKind)
{
    EXPECT_EQ(ShortcutKindOfText(U("Listwy narzędzi")), ShortcutKind::ToolbarButton);
    EXPECT_EQ(ShortcutKindOfText(U("LISTWY NARZĘDZI")), ShortcutKind::ToolbarButton);
    EXPECT_EQ(ShortcutKindOfText(QStringLiteral("makrodefinicje")), ShortcutKind::Macro);
    EXPECT_EQ(ShortcutKindOfText(U("Narzędzia")), ShortcutKind::ExternalTool);
    EXPECT_EQ(ShortcutKindOfText(QStringLiteral("Inne")), ShortcutKind::Free);
}

// A program folder of the test's own, with no built-in shortcuts until a test writes them.
class ShortcutSavingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramDir = m_program.Path();
        LoadSpecialShortcuts();
    }
    void TearDown() override
    {
        QFile::remove(m_program.File(QStringLiteral("ShortCut.spc")));
        LoadSpecialShortcuts();
    }

    void WriteSpc(const QString &text)
    {
        ASSERT_TRUE(m_program.Write(QStringLiteral("ShortCut.spc"), EncodeCp1250(text)));
        LoadSpecialShortcuts();
    }

    bool TableExists(int shift) const
    {
        return QFile::exists(m_program.File(QString::number(shift) + QStringLiteral("ShortCuts.def")));
    }
    QByteArray TableBytes(int shift) const
    {
        return m_program.Read(QString::number(shift) + QStringLiteral("ShortCuts.def"));
    }

    orvtest::TempFolder m_program;
};

// A record as the table holds it, put together byte by byte.
struct SavingRecord
{
    int shift;
    int keyCode;
    int kind;
    const char *name;   // UTF-8
};

QByteArray SavingRecordBytes(int shift, int keyCode, int kind, const QString &name)
{
    QByteArray bytes;
    bytes.append(char(shift));
    bytes.append(char(keyCode & 0xff));
    bytes.append(char((keyCode >> 8) & 0xff));
    bytes.append(char(kind));
    bytes.append(EncodeCp1250(name).leftJustified(128, ' '));
    return bytes;
}

// The eight tables hold exactly `records` (the records ever written, freed ones with kind 0) and
// otherwise the free records of a new table; a table none of them is in does not exist.
void ExpectSavingTables(const orvtest::TempFolder &program, const QList<SavingRecord> &records)
{
    for (int shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        std::map<int, QByteArray> written;
        for (const SavingRecord &record : records) {
            if (record.shift == shift)
                written[record.keyCode] = SavingRecordBytes(shift, record.keyCode, record.kind, U(record.name));
        }
        const QString path = program.File(QString::number(shift) + QStringLiteral("ShortCuts.def"));
        if (written.empty()) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        QByteArray expected;
        for (int keyCode = 0; keyCode < 256; ++keyCode) {
            const auto at = written.find(keyCode);
            expected += at != written.end() ? at->second : SavingRecordBytes(0, keyCode, 0, QString());
        }
        EXPECT_EQ(orvtest::FileBytes(path), expected);
    }
}

// A sequence of changes as the dialog makes them: each step chooses an item (its binding is
// then what the tables hold for it) and sets the boxes; the tables after each step hold exactly
// the records listed.
TEST_F(ShortcutSavingTest, BindsRebindsAndRemovesKeysStepByStep)
{
    WriteSpc(QStringLiteral("[ShortCut]\r\nCountItem=2\r\nShortCut1=2,83,Plik\\Zapisz\r\nShortCut2=0,115,Edytor\\Znacznik\r\n"));
    struct Step
    {
        const char *item;
        ShortcutKind kind;
        int shift;
        QString key;
        ShortcutSave outcome;
        const char *holder;
        QList<SavingRecord> tables;
    };
    const ShortcutKind macro = ShortcutKind::Macro;
    const Step steps[] = {
        // Ticking CTRL with no key chosen: the item has no binding, so there is nothing to remove.
        {"Bold", macro, 2, QString(), ShortcutSave::NothingBound, "", {}},
        {"Bold", macro, 2, "F5", ShortcutSave::Stored, "", {{2, 116, 1, "bold"}}},
        {"Bold", macro, 3, "F5", ShortcutSave::Stored, "", {{2, 116, 0, ""}, {3, 116, 1, "bold"}}},
        {"Bold", macro, 3, "F5", ShortcutSave::AlreadyItems, "", {{2, 116, 0, ""}, {3, 116, 1, "bold"}}},
        {"Bold", macro, 3, ".", ShortcutSave::Stored, "", {{2, 116, 0, ""}, {3, 116, 0, ""}, {3, 190, 1, "bold"}}},
        {"Data", macro, 3, ".", ShortcutSave::Refused, "bold", {{2, 116, 0, ""}, {3, 116, 0, ""}, {3, 190, 1, "bold"}}},
        {"Data", macro, 2, "S", ShortcutSave::Refused, "Plik\\Zapisz", {{2, 116, 0, ""}, {3, 116, 0, ""}, {3, 190, 1, "bold"}}},
        {"Data", macro, 0, "F4", ShortcutSave::Refused, "Edytor\\Znacznik", {{2, 116, 0, ""}, {3, 116, 0, ""}, {3, 190, 1, "bold"}}},
        {"Data", macro, 2, "'", ShortcutSave::Stored, "", {{2, 116, 0, ""}, {2, 222, 1, "data"}, {3, 116, 0, ""}, {3, 190, 1, "bold"}}},
        {"Tabele\\Wstaw tabelę", ShortcutKind::ToolbarButton, 4, "T", ShortcutSave::Stored, "",
         {{2, 116, 0, ""}, {2, 222, 1, "data"}, {3, 116, 0, ""}, {3, 190, 1, "bold"}, {4, 84, 2, "tabele\\wstaw tabelę"}}},
        {"Bold", macro, 3, NoKeyEntry(), ShortcutSave::Removed, "",
         {{2, 116, 0, ""}, {2, 222, 1, "data"}, {3, 116, 0, ""}, {3, 190, 0, ""}, {4, 84, 2, "tabele\\wstaw tabelę"}}},
        {"Narzędzie", ShortcutKind::ExternalTool, 1, "Delete", ShortcutSave::Stored, "",
         {{1, 46, 3, "narzędzie"}, {2, 116, 0, ""}, {2, 222, 1, "data"}, {3, 116, 0, ""}, {3, 190, 0, ""},
          {4, 84, 2, "tabele\\wstaw tabelę"}}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.item) + " " + step.key.toStdString() + " " + std::to_string(step.shift));
        const ShortcutRecord current = FindShortcutByName(U(step.item));
        const ShortcutSaveResult result = SaveShortcut(current, U(step.item), step.kind, step.shift, step.key);
        EXPECT_EQ(result.outcome, step.outcome);
        EXPECT_EQ(result.holder, U(step.holder));
        const bool changed = step.outcome == ShortcutSave::Stored || step.outcome == ShortcutSave::Removed;
        if (changed) {
            EXPECT_EQ(result.current.Shift, step.shift);
            EXPECT_EQ(result.current.KeyCode, GetKeyCode(step.key));
            EXPECT_EQ(result.current.Kind, quint8(step.kind));
            EXPECT_EQ(TrimFixed(result.current.Name), U(step.item).toLower());
        } else {
            EXPECT_EQ(result.current.ToBytes(), current.ToBytes());
        }
        ExpectSavingTables(m_program, step.tables);
    }
}

// A binding whose key has no entry shows none; changing its modifiers keeps its key.
TEST_F(ShortcutSavingTest, ModifiersOfAKeyWithoutAnEntryKeepTheKey)
{
    WriteShortcutRecord({.Shift = 2, .KeyCode = 96, .Kind = 1, .Name = QStringLiteral("zero")});
    const ShortcutRecord current = FindShortcutByName(QStringLiteral("Zero"));
    ASSERT_EQ(current.KeyCode, 96);
    EXPECT_FALSE(KeyEntryForCode(current.KeyCode));

    const ShortcutSaveResult result = SaveShortcut(current, QStringLiteral("Zero"), ShortcutKind::Macro, 3, QString());
    EXPECT_EQ(result.outcome, ShortcutSave::Stored);
    EXPECT_EQ(result.current.KeyCode, 96);
    ExpectSavingTables(m_program, {{2, 96, 0, ""}, {3, 96, 1, "zero"}});
}

// A name the table cannot hold as it is would never be found again: it is not bound.
TEST_F(ShortcutSavingTest, ANameTheTableCannotHoldIsNotBound)
{
    struct Case
    {
        QString name;
        ShortcutSave outcome;
    };
    const Case cases[] = {
        {U("ŝablono"), ShortcutSave::NameNotAllowed},
        {QString(129, u'a'), ShortcutSave::NameNotAllowed},
        {QString(127, u'a') + U("ŝ"), ShortcutSave::NameNotAllowed},
        {U("€uro"), ShortcutSave::Stored},
        {QString(128, u'ą'), ShortcutSave::Stored},
    };
    int key = 'A';
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString keyText = QString(QChar(key++));
        const ShortcutSaveResult result = SaveShortcut({}, c.name, ShortcutKind::Macro, 2, keyText);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == ShortcutSave::NameNotAllowed) {
            EXPECT_FALSE(result.current.IsTaken());
            EXPECT_EQ(ReadShortcutRecord(2, GetKeyCode(keyText)).Kind, 0);
        } else {
            EXPECT_EQ(TrimFixed(FindShortcutByName(c.name).Name), c.name.toLower());
        }
    }
    const ShortcutSaveResult removal = SaveShortcut({}, U("ŝablono"), ShortcutKind::Macro, 0, NoKeyEntry());
    EXPECT_EQ(removal.outcome, ShortcutSave::NameNotAllowed);
    EXPECT_FALSE(TableExists(0));
}

// A table that cannot be written leaves the binding as it was: when the new record fails after
// the old one was freed, the old one goes back.
TEST_F(ShortcutSavingTest, AFailedWriteLeavesTheBindingAsItWas)
{
    const ShortcutRecord current = SaveShortcut({}, QStringLiteral("bold"), ShortcutKind::Macro, 2, "F5").current;
    const QByteArray before = TableBytes(2);
    const auto failOn = [](int failingShift) {
        return [failingShift](const ShortcutRecord &record) {
            if (record.Shift == failingShift)
                throw OrvError(QStringLiteral("Nie można zapisać pliku skrótów"));
            WriteShortcutRecord(record);
        };
    };
    struct Case
    {
        int failingShift;
        int shift;
    };
    // The freeing of the old record fails; the freeing goes through and the new record fails.
    for (const Case c : {Case {2, 3}, Case {3, 3}}) {
        SCOPED_TRACE(c.failingShift * 10 + c.shift);
        const ShortcutSaveResult result = SaveShortcut(current, QStringLiteral("bold"), ShortcutKind::Macro, c.shift,
                                                       QStringLiteral("F5"), failOn(c.failingShift));
        EXPECT_EQ(result.outcome, ShortcutSave::WriteFailed);
        EXPECT_EQ(result.message, QStringLiteral("Nie można zapisać pliku skrótów"));
        EXPECT_EQ(result.current.ToBytes(), current.ToBytes());
        EXPECT_EQ(TableBytes(2), before);
        EXPECT_EQ(FindShortcutByName(QStringLiteral("bold")).ToBytes(), current.ToBytes());
    }
}

// The toolbars of the registry in force, with the bindable ones in the dialog's order.
class ShortcutItemsTest : public ShortcutSavingTest
{
protected:
    void SetUp() override
    {
        ShortcutSavingTest::SetUp();
        m_registry = std::make_unique<CommandRegistry>();
        Port<CommandRegistry>::Install(m_registry.get());
    }
    void TearDown() override
    {
        Port<CommandRegistry>::Install(nullptr);
        ShortcutSavingTest::TearDown();
    }

    static ToolbarButton Button(const char *key, const char *description)
    {
        ToolbarButton button;
        button.Key = U(key);
        button.Description = U(description);
        return button;
    }

    std::unique_ptr<CommandRegistry> m_registry;
};

TEST_F(ShortcutItemsTest, ToolbarButtonsAreListedUnderTheirCategories)
{
    m_registry->DeclareToolbars({
        {16, QString(), QString(), {Button("run", "Uruchom makro")}},
        {14, QStringLiteral("JavaScript"), QString(), {Button("alert", "Okno komunikatu")}},
        {3, QStringLiteral("Tabele"), QString(), {Button("table", "  Wstaw tabelę "), Button("", ""),
                                                  Button("cell", ""), Button("row", "Wiersz")}},
        {7, QStringLiteral("Niewiązany"), QString(), {Button("x", "Przycisk")}},
        {1, U("Szybki start"), QString(), {Button("new", "Nowy dokument")}},
        {11, QStringLiteral("ASP"), QString(), {}},
        {20, U("Dystrybucja"), QString(), {Button("send", "Wyślij")}},
    });
    EXPECT_EQ(ShortcutToolbarItems(), QStringList({U("Szybki start\\Nowy dokument"), U("Tabele\\Wstaw tabelę"),
                                                   U("Tabele\\Wiersz"), U("JavaScript\\Okno komunikatu"),
                                                   U("Dystrybucja\\Wyślij")}));
}

TEST_F(ShortcutItemsTest, MacrosAndToolsAreTheirFilesNames)
{
    EXPECT_EQ(ShortcutMacroItems(), QStringList());
    EXPECT_EQ(ShortcutToolItems(), QStringList());
    for (const char *name : {"MAKRO/Pogrubienie.mac", "MAKRO/data.mac", "MAKRO/inne.txt", "Shell/Kompilator.shl",
                             "Shell/Pogrubienie.mac"})
        ASSERT_TRUE(m_program.Write(U(name), "\r\n"));
    EXPECT_EQ(ShortcutMacroItems(), QStringList({"data", "Pogrubienie"}));
    EXPECT_EQ(ShortcutToolItems(), QStringList({"Kompilator"}));
}

} // namespace
