/*
 * Checks the helpers that keep one-entry-per-line list files under the program folder. It covers
 * how a list name maps to a path, how lines are split, how combo boxes and list widgets are filled
 * from a file, how a new entry is appended, the case-insensitive lookups, and sorting in Polish
 * order. Before each fixture test, the program folder is pointed at a fresh temporary folder, so
 * every path the helpers build lands inside it and the test sees only the files it wrote. Combo
 * readers stop at the first empty line, while the HREF and e-mail lookups read every line.
 */
#include "core/ListFiles.h"

#include "core/Collation.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"

#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvtest::ComboItems;
using orvtest::ListItems;
using orvtest::TempFolder;

// Every test works on a fresh program folder whose list files it writes itself.
class ListFiles : public testing::Test
{
protected:
    // SetUp runs before each TEST_F body, so every list name used later resolves inside this
    // test's own folder; the plain TEST cases further down use no fixture and leave the folder as
    // it is.
    void SetUp() override { orv::ProgramDir = program.Path(); }

    // Takes the name with forward slashes and checks the file under the program folder; the tests
    // use it to prove that a call left no folder or file behind.
    bool exists(const QString &name) const { return QFileInfo::exists(program.File(name)); }

    // Write stores raw bytes and Read returns them, so the tests compare the exact bytes on disk,
    // line ends included.
    TempFolder program;
};

TEST_F(ListFiles, ListFileNameTakesBothSeparators)
{
    // The backslash spelling and the forward-slash spelling of a list name must resolve to the
    // same path inside the program folder.
    EXPECT_EQ(orv::ComboListFile("Listy\\DocType.lst"), program.File("Listy/DocType.lst"));
    EXPECT_EQ(orv::ComboListFile("Listy/DocType.lst"), program.File("Listy/DocType.lst"));
}

TEST_F(ListFiles, LinesEndAtAnyLineBreak)
{
    // Each pair holds raw file bytes and the lines expected back. CR LF, LF and a lone CR each end
    // a line, a break at the very end adds no empty entry, two breaks in a row give an empty
    // entry, and blanks at either end of a line are kept. The last case holds non-ASCII bytes that
    // must read back as the word shown.
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {" a \r\n", {" a "}},
        {"\xb3\xf3" "d\x9f\r\n", {QString::fromUtf8("łódź")}},
    };
    // The same file is overwritten for every case, and SCOPED_TRACE prints its raw bytes, so a
    // failure names the input that caused it.
    for (const auto &[bytes, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        ASSERT_TRUE(program.Write("Listy/Test.lst", bytes));
        EXPECT_EQ(orv::ReadListLines(program.File("Listy/Test.lst")), lines);
    }
}

TEST_F(ListFiles, EmptyLineEndsTheListForComboReaders)
{
    // The empty second line makes combo loading, IsInListFile and the duplicate check of
    // AddComboTextToList all stop after Alpha.
    ASSERT_TRUE(program.Write("Listy/Query.lst", "Alpha\r\n\r\nBeta\r\n"));
    QComboBox combo;
    orv::LoadComboFromList(&combo, "Listy\\Query.lst");
    EXPECT_EQ(ComboItems(&combo), QStringList{"Alpha"});
    // The last item read becomes current; with only one item loaded, that is index 0.
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "Alpha");

    // The lookup ignores letter case, so ALPHA matches the stored Alpha, while Beta lies past the
    // empty line and is not found.
    EXPECT_TRUE(orv::IsInListFile("ALPHA", "Listy\\Query.lst"));
    EXPECT_FALSE(orv::IsInListFile("Beta", "Listy\\Query.lst"));

    // Beta behind the empty line does not count, so it is appended a second time.
    combo.setEditable(true);
    combo.setEditText("Beta");
    EXPECT_TRUE(orv::AddComboTextToList(&combo, "Listy\\Query.lst"));
    EXPECT_EQ(program.Read("Listy/Query.lst"), QByteArray("Alpha\r\n\r\nBeta\r\nBeta\r\n"));
    // Appending changes only the file: the combo keeps its single item and does not receive the
    // new text.
    EXPECT_EQ(ComboItems(&combo), QStringList{"Alpha"});
}

TEST_F(ListFiles, LoadAddsBehindExistingItemsAndSelectsTheLast)
{
    // Loading adds behind whatever the widget already holds instead of clearing it, then makes the
    // last added row current.
    ASSERT_TRUE(program.Write("Listy/DocType.lst", "<!DOCTYPE a>\r\n<!DOCTYPE b>\r\n"));
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("stary");
    orv::LoadComboFromList(&combo, "Listy/DocType.lst");
    EXPECT_EQ(ComboItems(&combo), (QStringList{"stary", "<!DOCTYPE a>", "<!DOCTYPE b>"}));
    // Index 2 is the last row overall: one old item plus two loaded ones.
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), "<!DOCTYPE b>");

    QListWidget list;
    // The same loader accepts a QListWidget; this one starts empty, so its last loaded row is row
    // 1.
    orv::LoadComboFromList(&list, "Listy/DocType.lst");
    EXPECT_EQ(ListItems(&list), (QStringList{"<!DOCTYPE a>", "<!DOCTYPE b>"}));
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(ListFiles, MissingFileLoadsNothingAndIsNotCreated)
{
    QComboBox combo;
    // A missing list leaves the combo empty with no current item, and every lookup on it answers
    // false.
    orv::LoadComboFromList(&combo, "Listy\\Scripts.lst");
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(orv::IsInListFile("x", "Listy\\Scripts.lst"));
    EXPECT_FALSE(orv::IsInHrefList("http://x"));
    EXPECT_FALSE(orv::IsInEmailList("a@b.pl"));
    orv::LoadHrefList(&combo);
    EXPECT_EQ(combo.count(), 0);
    // None of the reads above may create the list folder as a side effect.
    EXPECT_FALSE(exists("Listy"));
}

TEST_F(ListFiles, AppendCreatesFolderAndFileWithCrLf)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QString::fromUtf8("Zażółć"));
    // The first append creates both the folder and the file.
    EXPECT_TRUE(orv::AddComboTextToList(&combo, "Listy\\Language.lst"));
    combo.setEditText("JavaScript");
    EXPECT_TRUE(orv::AddComboTextToList(&combo, "Listy\\Language.lst"));
    // Each entry ends in CR LF, and the six-letter word takes six bytes, one per letter, not a
    // UTF-8 sequence for its non-ASCII letters.
    EXPECT_EQ(program.Read("Listy/Language.lst"), QByteArray("Za\xbf\xf3\xb3\xe6\r\nJavaScript\r\n"));
}

TEST_F(ListFiles, AppendKeepsOldLinesAndEndsTheLastOne)
{
    // Each pair is the file before and after one append. A last line with no break gets CR LF
    // before the new entry, an existing CR, LF or CR LF end is kept, and older LF breaks are not
    // converted.
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"a", "a\r\nnowy\r\n"},
        {"a\r\n", "a\r\nnowy\r\n"},
        {"a\nb", "a\nb\r\nnowy\r\n"},
        {"a\r", "a\rnowy\r\n"},
        {"", "nowy\r\n"},
    };
    QComboBox combo;
    combo.setEditable(true);
    // One combo text serves every case; each case rewrites the file first, so the duplicate check
    // never finds it.
    combo.setEditText("nowy");
    for (const auto &[before, after] : cases) {
        SCOPED_TRACE(testing::PrintToString(before));
        ASSERT_TRUE(program.Write("Listy/User.lst", before));
        EXPECT_TRUE(orv::AddComboTextToList(&combo, "Listy\\User.lst"));
        EXPECT_EQ(program.Read("Listy/User.lst"), after);
    }
}

// Appending rewrites the whole file, so a list that cannot be read must not be replaced by the
// new line alone.
TEST_F(ListFiles, UnreadableListIsNotReplaced)
{
    ASSERT_TRUE(program.Write("Listy/Query.lst", "SELECT 1\r\n"));
    orvtest::RefusedFiles refused;
    // From here on, reading this file fails, so the append meets a list it cannot read.
    refused.RefuseReading(program.File("Listy/Query.lst"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("SELECT 2");
    // The append reports false, and the file still holds its one old line.
    EXPECT_FALSE(orv::AddComboTextToList(&combo, "Listy\\Query.lst"));
    EXPECT_EQ(program.Read("Listy/Query.lst"), QByteArray("SELECT 1\r\n"));
}

TEST_F(ListFiles, ListedTextIsNotAppendedAgain)
{
    ASSERT_TRUE(program.Write("Listy/Enctype.lst", "text/plain\r\n"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("TEXT/Plain");
    // The duplicate check ignores case, so TEXT/Plain matches text/plain; false means nothing was
    // written.
    EXPECT_FALSE(orv::AddComboTextToList(&combo, "Listy\\Enctype.lst"));
    EXPECT_EQ(program.Read("Listy/Enctype.lst"), QByteArray("text/plain\r\n"));
}

// An empty line would hide every later entry from the readers.
TEST_F(ListFiles, EmptyTextIsNeverAppended)
{
    ASSERT_TRUE(program.Write("Listy/ServerVar.lst", "HTTP_HOST\r\n"));
    QComboBox combo;
    combo.setEditable(true);
    // A fresh editable combo has empty edit text, so there is nothing to add to the existing list.
    EXPECT_FALSE(orv::AddComboTextToList(&combo, "Listy\\ServerVar.lst"));
    EXPECT_EQ(program.Read("Listy/ServerVar.lst"), QByteArray("HTTP_HOST\r\n"));

    // The same holds for a list that does not exist yet and for the two address lists: empty input
    // creates none of their files.
    EXPECT_FALSE(orv::AddComboTextToList(&combo, "Listy\\Include.lst"));
    EXPECT_FALSE(orv::AddToHrefList(""));
    EXPECT_FALSE(orv::AddToEmailList(""));
    EXPECT_FALSE(exists("Listy/Include.lst"));
    EXPECT_FALSE(exists("Listy/HREF.lst"));
    EXPECT_FALSE(exists("Listy/EMAIL.lst"));
}

TEST_F(ListFiles, HrefListKeepsCaseAndFindsAnyCase)
{
    // The address is stored with its letters as typed, and the lookup and the duplicate check then
    // match it in any case.
    EXPECT_TRUE(orv::AddToHrefList("HTTP://Example.COM/Strona.htm"));
    EXPECT_EQ(program.Read("Listy/HREF.lst"), QByteArray("HTTP://Example.COM/Strona.htm\r\n"));
    EXPECT_TRUE(orv::IsInHrefList("http://example.com/strona.htm"));
    EXPECT_FALSE(orv::AddToHrefList("http://example.com/STRONA.htm"));
    EXPECT_EQ(program.Read("Listy/HREF.lst"), QByteArray("HTTP://Example.COM/Strona.htm\r\n"));

    // Only web addresses are remembered, but the answer still says "not listed".
    EXPECT_TRUE(orv::AddToHrefList("ftp://serwer/plik"));
    EXPECT_TRUE(orv::AddToHrefList("strona.htm"));
    // The file still holds only the first address: the ftp address and the bare page name were not
    // written, although both calls returned true.
    EXPECT_EQ(program.Read("Listy/HREF.lst"), QByteArray("HTTP://Example.COM/Strona.htm\r\n"));
}

TEST_F(ListFiles, AddressListsReadPastEmptyLines)
{
    // Unlike IsInListFile, the HREF and e-mail lookups do not stop at an empty line, so entries
    // after a blank, or after a blank first line, are still found without case.
    ASSERT_TRUE(program.Write("Listy/HREF.lst", "http://a\r\n\r\nhttp://b\r\n"));
    ASSERT_TRUE(program.Write("Listy/EMAIL.lst", "\r\njan@example.pl\r\n"));
    EXPECT_TRUE(orv::IsInHrefList("HTTP://B"));
    EXPECT_FALSE(orv::AddToHrefList("http://b"));
    EXPECT_TRUE(orv::IsInEmailList("Jan@Example.pl"));
    EXPECT_FALSE(orv::AddToEmailList("JAN@example.pl"));

    EXPECT_TRUE(orv::AddToEmailList("Ewa@Example.pl"));
    // A new address goes after every existing line, the leading blank included, with its letters
    // as typed.
    EXPECT_EQ(program.Read("Listy/EMAIL.lst"), QByteArray("\r\njan@example.pl\r\nEwa@Example.pl\r\n"));
}

TEST_F(ListFiles, LoadHrefListAddsEveryLineAndKeepsTheSelection)
{
    // The blank middle line shows the difference from LoadComboFromList: every line is added,
    // empty ones too.
    ASSERT_TRUE(program.Write("Listy/HREF.lst", "http://a\r\n\r\nhttp://b\r\n"));

    QComboBox plain;
    orv::LoadHrefList(&plain);
    EXPECT_EQ(ComboItems(&plain), (QStringList{"http://a", "", "http://b"}));
    // LoadHrefList sets no current item, so a plain combo is left at index -1.
    EXPECT_EQ(plain.currentIndex(), -1);

    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText("wpisany");
    orv::LoadHrefList(&editable);
    EXPECT_EQ(ComboItems(&editable), (QStringList{"http://a", "", "http://b"}));
    EXPECT_EQ(editable.currentIndex(), -1);
    // An editable combo keeps the text that was in its edit field before loading.
    EXPECT_EQ(editable.currentText(), "wpisany");
}

TEST(ListHelpers, ScreenFontsInSystemOrder)
{
    QComboBox combo;
    // Fonts come in the order QFontDatabase::families returns them, with no extra sorting.
    orv::LoadScreenFonts(&combo);
    EXPECT_EQ(ComboItems(&combo), QFontDatabase::families());
}

TEST(ListHelpers, ContainsIgnoresCase)
{
    QComboBox combo;
    combo.addItems({"Alpha", QString::fromUtf8("Żółw")});
    QListWidget list;
    list.addItems({"Alpha", QString::fromUtf8("Żółw")});
    // Matching compares whole texts without case, Polish letters included; a prefix does not
    // match, and neither does empty text.
    const std::vector<std::pair<QString, bool>> cases = {
        {"alpha", true}, {QString::fromUtf8("żÓŁW"), true}, {"Alph", false}, {"", false},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(orv::ListContains(&combo, text), expected);
        EXPECT_EQ(orv::ListContains(&list, text), expected);
    }
}

TEST(ListHelpers, SortListWidget)
{
    QStatusBar bar;
    // A status bar with a panel is attached before sorting, and the test reads panel 1 afterwards.
    orv::AttachStatusBar(&bar);
    orv::AddStatusPanel("status");

    QListWidget list;
    list.addItems({"b", "A", "c"});
    list.setCurrentRow(1);
    // A descending sort ignoring case gives c, b, A; sorting also clears the current row and the
    // selection.
    orv::SortList(&list, false);
    EXPECT_EQ(ListItems(&list), (QStringList{"c", "b", "A"}));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());

    orv::SortList(&list, true);
    EXPECT_EQ(ListItems(&list), (QStringList{"A", "b", "c"}));
    // After the sort, panel 1 reads Gotowy.
    EXPECT_EQ(orv::StatusPanelText(1), "Gotowy");
    // Detaching leaves no bar attached for later tests in the same process.
    orv::AttachStatusBar(nullptr);
}

TEST(ListHelpers, SortComboKeepsOnlyItemTexts)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QString::fromUtf8("żaba"), "zebra", QString::fromUtf8("Łódź"), "lublin"});
    combo.setCurrentIndex(2);
    // Sorting rebuilds the combo from the item texts alone, which drops the current item and
    // clears the edit text. In Polish order Ł follows l and ż follows z, which gives lublin, Łódź,
    // zebra, żaba.
    orv::SortList(&combo, true);
    EXPECT_EQ(ComboItems(&combo), (QStringList{"lublin", QString::fromUtf8("Łódź"), "zebra", QString::fromUtf8("żaba")}));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");
}

TEST(PolishCollation, OrderOfLettersWithoutCase)
{
    // Each tuple holds two strings and the expected result of ComparePolish, which is -1, 0 or 1.
    // A letter with a diacritic sorts right after its base letter and before the next letter, case
    // is ignored, and Ł ranks as a separate letter for the whole string, so Lz comes before Ła.
    const std::vector<std::tuple<QString, QString, int>> cases = {
        {"a", QString::fromUtf8("ą"), -1},
        {QString::fromUtf8("ą"), "b", -1},
        {QString::fromUtf8("Ą"), "b", -1},
        {"A", "a", 0},
        {QString::fromUtf8("ŻABA"), QString::fromUtf8("żaba"), 0},
        {"Lublin", QString::fromUtf8("Łódź"), -1},
        {"Lz", QString::fromUtf8("Ła"), -1},
        {QString::fromUtf8("ę"), "f", -1},
        {"e", QString::fromUtf8("ę"), -1},
        {"o", QString::fromUtf8("ó"), -1},
        {QString::fromUtf8("ó"), "p", -1},
        {"sz", QString::fromUtf8("ść"), -1},
        {"z", QString::fromUtf8("ź"), -1},
        {QString::fromUtf8("ź"), QString::fromUtf8("ż"), -1},
        {QString::fromUtf8("ż"), "zz", 1},
        {"cz", QString::fromUtf8("ćma"), -1},
        {QString::fromUtf8("ń"), "o", -1},
    };
    for (const auto &[a, b, expected] : cases) {
        SCOPED_TRACE((a + " <> " + b).toStdString());
        EXPECT_EQ(orv::ComparePolish(a, b), expected);
        // Swapping the arguments must flip the sign, so every case is also checked in reverse.
        EXPECT_EQ(orv::ComparePolish(b, a), -expected);
    }
}

TEST(PolishCollation, SortIsStableInBothDirections)
{
    const QStringList input = {"b", "A", QString::fromUtf8("ą"), "a", "B", QString::fromUtf8("Ą")};
    struct Case
    {
        bool ascending;
        QStringList expected;
    };
    // Strings that rank equal without case keep their input order: A before a, and ą before Ą.
    // Descending order reverses the letter groups but not the order inside a group, so b still
    // comes before B.
    const std::vector<Case> cases = {
        {true, {"A", "a", QString::fromUtf8("ą"), QString::fromUtf8("Ą"), "b", "B"}},
        {false, {"b", "B", QString::fromUtf8("ą"), QString::fromUtf8("Ą"), "A", "a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ascending ? "ascending" : "descending");
        QStringList list = input;
        orv::SortPolish(list, c.ascending);
        EXPECT_EQ(list, c.expected);
    }
}

} // namespace
