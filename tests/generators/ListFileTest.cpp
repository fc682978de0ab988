/*
 * Tests the list-file format by writing it, reading it and inserting it. Helper functions build
 * the expected bytes: a 25-byte signature, a version byte, a little-endian 32-bit row count, a
 * kind byte, a 32-bit start and a numbering byte, then each row as a 32-bit length followed by its
 * code-page bytes. SaveList and ListFileBytes are checked against these bytes, LoadList and
 * ParseListFile against saved and damaged files, and InsertListFile against the markup it places
 * at the caret of an editor window. Rejections are seen through the prompts double, which records
 * each message and returns answers queued beforehand.
 */
#include "generators/ListFile.h"

#include "core/FileFaults.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

// Emits the value low byte first by shifting an unsigned copy, so negatives keep their
// two's-complement bytes; for example 2 gives 02 00 00 00 and -7 gives F9 FF FF FF.
QByteArray Int32(qint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((quint32(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// The header is 36 bytes: the signature padded with blanks to 25 bytes, version byte 1, the count
// at offsets 26 to 29, the kind at 30, the start at 31 to 34 and the numbering at 35, the same
// offsets the wizard tests patch and read.
QByteArray Header(qint32 count, quint8 kind, qint32 start, quint8 numbering)
{
    return QByteArray("ORVANTA LIST FILE        ") + char(1) + Int32(count) + char(kind) + Int32(start) + char(numbering);
}

// The length counts bytes, not characters, so the text must already be in the code page; Row("")
// is four zero bytes alone.
QByteArray Row(const QByteArray &text)
{
    return Int32(qint32(text.size())) + text;
}

// Reads a fixture by name from the source tree; a fixture that cannot be opened fails the test and
// yields empty bytes.
QByteArray ListFixture(const char *name)
{
    QFile file(QStringLiteral(ORV_TEST_SOURCE_DIR "/generators/fixtures/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The exact message shown when a file is rejected as a list, built with the path as it was given.
QString NotAList(const QString &path)
{
    return QStringLiteral("Plik ") + path + QStringLiteral(" nie zawiera listy !!!");
}

// ---- the bytes ----

TEST(ListFileTest, SavingWritesTheHeaderAndEveryRowByteForByte)
{
    // A list is written in the order kind, numbering, start, rows, while Header takes count, kind,
    // start, numbering, which is why the numbers appear reordered between the two.
    struct Case
    {
        const char *what;
        ListFileContent list;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"numbered, rows empty and Polish",
         {ListNumbered, 4, 1, {QStringLiteral("Jeden"), QString(), U("Zażółć")}},
         Header(3, 0, 1, 4) + Row("Jeden") + Row("") + Row("Za\xbf\xf3\xb3\xe6")},
        {"a kind without numbering still keeps the numbering and start",
         {ListDirectory, 2, -7, {QStringLiteral("  ")}},
         Header(1, 3, -7, 2) + Row("  ")},
        {"no rows", {ListUnnumbered, 0, 0, {}}, Header(0, 1, 0, 0)},
        {"a character the code page lacks becomes a reference, counted in bytes",
         {ListMenu, 4, 1, {U("a→b")}},
         Header(1, 2, 1, 4) + Row("a&#8594;b")},
    };
    // Each case gets a fresh folder, and both the file on disk and the in-memory bytes must equal
    // the same expectation.
    for (const Case &c : cases) {
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.lis"));
        ASSERT_TRUE(SaveList(path, c.list)) << c.what;
        EXPECT_EQ(folder.Read(QStringLiteral("lista.lis")), c.bytes) << c.what;
        EXPECT_EQ(ListFileBytes(c.list), c.bytes) << c.what;
    }
}

TEST(ListFileTest, SavingAShortListOverALongerFileLeavesOnlyTheNewList)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("lista.lis"));
    // Five rows are saved first, so a save that did not truncate would leave the tail of the old
    // rows after the new one.
    ASSERT_TRUE(SaveList(path, {ListNumbered, 4, 1, {"a", "b", "c", "d", "e"}}));
    ASSERT_TRUE(SaveList(path, {ListUnnumbered, 4, 1, {"x"}}));
    EXPECT_EQ(folder.Read(QStringLiteral("lista.lis")), Header(1, 1, 1, 4) + Row("x"));
}

TEST(ListFileTest, WhatIsSavedIsReadBackWhole)
{
    // Covers empty and blank rows, Polish letters, no rows, and both 32-bit extremes of the start,
    // showing the start round-trips without clamping.
    const ListFileContent lists[] = {
        {ListNumbered, 4, 1, {QStringLiteral("Pierwszy"), QString(), QStringLiteral("   "), U("Łódź")}},
        {ListNumbered, 0, -12, {QStringLiteral("a")}},
        {ListUnnumbered, 3, 0, {}},
        {ListMenu, 1, 2147483647, {QString(), QString()}},
        {ListDirectory, 2, -2147483647 - 1, {QStringLiteral("<B>pogrubiony</B>")}},
    };
    for (const ListFileContent &list : lists) {
        orvtest::TempFolder folder;
        const QString path = folder.File(QStringLiteral("lista.lis"));
        ASSERT_TRUE(SaveList(path, list));
        // Every field starts at a value none of the lists holds, so a field LoadList failed to
        // write would show in the comparison.
        ListFileContent read{7, 7, 7, {QStringLiteral("stary")}};
        ASSERT_TRUE(LoadList(path, read));
        EXPECT_EQ(read, list) << list.Rows.join(u'|').toStdString();
    }
    // Successful loads raise no message box.
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

TEST(ListFileTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("lista.lis"));
    ASSERT_TRUE(SaveList(path, {ListNumbered, 4, 1, {"stary"}}));
    const QByteArray before = folder.Read(QStringLiteral("lista.lis"));

    // A fault double that refuses every write with a reason and lets every other use through.
    class Refused final : public FileFaults
    {
    public:
        std::optional<QString> Refusal(FileUse use, const QString &) override
        {
            return use == FileUse::Write ? std::optional<QString>(QStringLiteral("Brak dostępu")) : std::nullopt;
        }
    } refused;
    Port<FileFaults>::Install(&refused);
    // The message box the refused save raises is answered with Ok ahead of time.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    const bool saved = SaveList(path, {ListNumbered, 4, 1, {"nowy"}});
    // Removed before any assertion, so an ASSERT that returns early cannot leave the refusal
    // installed for later tests.
    Port<FileFaults>::Install(nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.Read(QStringLiteral("lista.lis")), before);
    ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
    // Only the start of the message is fixed; what follows the path is not checked.
    EXPECT_TRUE(orvtest::Prompts().Messages().at(0).startsWith(QStringLiteral("Nie można zapisać pliku ") + path))
        << orvtest::Prompts().Messages().at(0).toStdString();
}

// ---- reading ----

TEST(ListFileTest, OnlyTheSignatureTrimmedOfBlanksMakesAListFile)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool list;
    };
    // Everything after the signature, shared by the cases that change only the signature.
    const QByteArray rest = char(1) + Int32(1) + char(1) + Int32(1) + char(4) + Row("a");
    // The signature is compared after trimming blanks, so moving blanks from its end to its front
    // still matches, while letter case counts and the version byte is not checked.
    const Case cases[] = {
        {"as written", Header(1, 1, 1, 4) + Row("a"), true},
        {"blanks before", QByteArray("  ORVANTA LIST FILE      ") + rest, true},
        {"blanks after, a different version byte",
         QByteArray("ORVANTA LIST FILE        ") + char(9) + Int32(1) + char(1) + Int32(1) + char(4) + Row("a"), true},
        {"lower case", QByteArray("orvanta list file        ") + rest, false},
        {"another word", QByteArray("ORVANTA TABLE FILE       ") + rest, false},
        {"NUL signature", QByteArray(25, '\0') + rest, false},
        {"empty file", QByteArray(), false},
        {"a text file", QByteArray("<UL>\r\n <LI>a\r\n</UL>"), false},
        {"the header cut short", ListFixture("list-short-header.lis"), false},
    };
    for (const Case &c : cases) {
        orvtest::TempFolder folder;
        ASSERT_TRUE(folder.Write(QStringLiteral("x.lis"), c.bytes));
        const QString path = folder.File(QStringLiteral("x.lis"));
        // Prompts are reset per case so each case's messages stand alone; an Ok is queued only
        // when a rejection is expected.
        orvtest::Prompts().Reset();
        if (!c.list)
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // The list starts filled so a rejection is seen to leave every field unchanged.
        ListFileContent list{ListMenu, 2, 5, {QStringLiteral("stary")}};
        const ListFileContent before = list;
        EXPECT_EQ(LoadList(path, list), c.list) << c.what;
        if (c.list) {
            EXPECT_EQ(list.Rows, QStringList{QStringLiteral("a")}) << c.what;
            EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty()) << c.what;
        } else {
            EXPECT_EQ(list, before) << c.what;
            EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{NotAList(path)}) << c.what;
            ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
            // A rejection is shown as exactly one message with only an Ok button.
            EXPECT_EQ(orvtest::Prompts().Calls().at(0).style, MsgBox::OkOnly) << c.what;
        }
    }
}

TEST(ListFileTest, AMissingFileIsNoList)
{
    orvtest::TempFolder folder;
    const QString path = folder.File(QStringLiteral("brak.lis"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    ListFileContent list;
    // A missing file is reported the same as a file that is no list, and loading does not create
    // it.
    EXPECT_FALSE(LoadList(path, list));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{NotAList(path)});
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ListFileTest, DamagedLengthsAndCountsStopAtTheEndKeepingTheRowsRead)
{
    struct Case
    {
        const char *fixture;
        QStringList rows;
    };
    const Case cases[] = {
        {"list-negative-length.lis", {"Jeden"}},
        {"list-length-past-end.lis", {"Jeden"}},
        {"list-huge-length.lis", {"Jeden"}},
        {"list-cut-length.lis", {"Jeden"}},
        {"list-count-beyond-rows.lis", {"Jeden", "Dwa"}},
        {"list-huge-count.lis", {"Jeden", "Dwa"}},
        {"list-negative-count.lis", {}},
    };
    // ParseListFile works on bytes directly; damaged lengths or counts still succeed, keeping the
    // rows read before the damage, and the kind from the header is kept.
    for (const Case &c : cases) {
        ListFileContent list;
        ASSERT_TRUE(ParseListFile(ListFixture(c.fixture), list)) << c.fixture;
        EXPECT_EQ(list.Rows, c.rows) << c.fixture;
        EXPECT_EQ(list.Kind, ListUnnumbered) << c.fixture;
    }
}

// ---- inserting ----

class InsertListFileTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // Writes the bytes to lista.lis in the fixture's folder, truncating what an earlier case left,
    // and returns the path.
    QString Write(const QByteArray &bytes)
    {
        const QString path = File(QStringLiteral("lista.lis"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
};

TEST_F(InsertListFileTest, EachKindNumberingAndStartGivesItsTags)
{
    const QByteArray rows = Row("Jeden") + Row("Dwa");
    // Each row becomes a line of a space, LI and the row, ended by NL; inserted lists end at their
    // closing tag with no NL after it.
    const QString items = QStringLiteral(" <LI>Jeden") + NL + QStringLiteral(" <LI>Dwa") + NL;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString text;
    };
    // Start 0 omits START; kinds other than numbered ignore start and numbering; kind 9, with no
    // tag of its own, gives the items alone; numbering 7 writes an empty TYPE.
    const Case cases[] = {
        {"numbered, Arabic, from 1", Header(2, 0, 1, 4) + rows,
         "<OL TYPE=" + Quote + "1" + Quote + " START=" + Quote + "1" + Quote + ">" + NL + items + "</OL>"},
        {"numbered from 0: no START", Header(2, 0, 0, 4) + rows, "<OL TYPE=" + Quote + "1" + Quote + ">" + NL + items + "</OL>"},
        {"lower letters from -3", Header(2, 0, -3, 0) + rows,
         "<OL TYPE=" + Quote + "a" + Quote + " START=" + Quote + "-3" + Quote + ">" + NL + items + "</OL>"},
        {"upper letters", Header(2, 0, 12, 1) + rows,
         "<OL TYPE=" + Quote + "A" + Quote + " START=" + Quote + "12" + Quote + ">" + NL + items + "</OL>"},
        {"lower Roman", Header(2, 0, 0, 2) + rows, "<OL TYPE=" + Quote + "i" + Quote + ">" + NL + items + "</OL>"},
        {"upper Roman", Header(2, 0, 0, 3) + rows, "<OL TYPE=" + Quote + "I" + Quote + ">" + NL + items + "</OL>"},
        {"numbering 7: an empty TYPE", Header(2, 0, 0, 7) + rows, "<OL TYPE=" + Quote + Quote + ">" + NL + items + "</OL>"},
        {"unnumbered", Header(2, 1, 5, 2) + rows, "<UL>" + NL + items + "</UL>"},
        {"menu", Header(2, 2, 1, 4) + rows, "<MENU>" + NL + items + "</MENU>"},
        {"directory", Header(2, 3, 1, 4) + rows, "<DIR>" + NL + items + "</DIR>"},
        {"kind 9: the rows alone", Header(2, 9, 1, 4) + rows, items},
        {"no rows", Header(0, 1, 1, 4), "<UL>" + NL + "</UL>"},
        {"empty and blank rows", Header(2, 1, 1, 4) + Row("") + Row("  "),
         "<UL>" + NL + " <LI>" + NL + " <LI>  " + NL + "</UL>"},
        {"Windows-1250 text", Header(1, 1, 1, 4) + Row("\xa3\xf3\x64\x9f"), "<UL>" + NL + U(" <LI>Łódź") + NL + "</UL>"},
    };
    for (const Case &c : cases) {
        // The text is reset to two brackets with the caret between them, so the inserted text is
        // whatever ends up inside.
        Text().SetText(QStringLiteral("[]"));
        Caret(editor, 1);
        InsertListFile(Write(c.bytes));
        EXPECT_EQ(Text().Text(), u'[' + c.text + u']') << c.what;
        // The caret ends just after the inserted text.
        EXPECT_EQ(Text().SelStart(), 1 + c.text.size()) << c.what;
    }
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());

    // The whole list goes out with one undo.
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), QStringLiteral("[]"));
}

TEST_F(InsertListFileTest, AFileWithoutTheSignatureInsertsNothingAndSaysSo)
{
    Text().SetText(QStringLiteral("abc"));
    Caret(editor, 1);
    // A truncated header that lacks the full signature.
    const QString path = Write(QByteArray("ORVANTA TABLE FILE"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    InsertListFile(path);
    EXPECT_EQ(Text().Text(), QStringLiteral("abc"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{NotAList(path)});
}

} // namespace
