/*
 * Tests for the value helpers behind the settings dialog. They cover the browser list, where
 * braces around an entry mark the current program, loading and saving it through an INIFile, and
 * adding or choosing entries. They also cover the list of save formats and the text forms of
 * autosave times, font sizes and booleans. The browser tests share a fixture that points an
 * INIFile at a temporary Orvanta.ini; each case then rewrites the file before loading from it.
 */
#include "mainwindow/settings/SettingsValues.h"

#include "core/IniFile.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

class BrowserListTest : public ::testing::Test
{
protected:
    // m_ini is pointed at the file before any case writes it; each case writes its own contents
    // afterwards.
    BrowserListTest() { m_ini.Init(m_folder.File(QStringLiteral("Orvanta.ini"))); }

    void WriteFile(const QByteArray &text) { ASSERT_TRUE(m_folder.Write(QStringLiteral("Orvanta.ini"), text)); }
    QString Value(const char *key) const
    {
        return m_ini.GetSubItemValue(QStringLiteral("Browser"), QString::fromLatin1(key));
    }

    orvtest::TempFolder m_folder;
    INIFile m_ini;
};

// Current is matched regardless of case, and the default browser is appended only when no entry
// already names it, in any case.
TEST_F(BrowserListTest, LoadingMarksTheCurrentEntryAndKeepsTheDefaultBrowser)
{
    const struct
    {
        const char *file;
        QStringList lines;
    } cases[] = {
        {"", {U(u"Domyślna")}},
        {"[Browser]\r\nCountItem=2\r\nItem1=/usr/bin/firefox\r\nItem2=Domyślna\r\nCurrent=DOMYŚLNA\r\n",
         {QStringLiteral("/usr/bin/firefox"), U(u"{Domyślna}")}},
        {"[Browser]\r\nCountItem=1\r\nItem1=/usr/bin/firefox\r\nCurrent=/usr/bin/firefox\r\n",
         {QStringLiteral("{/usr/bin/firefox}"), U(u"Domyślna")}},
        // Entries beyond CountItem are not read; missing ones are empty and, with an empty
        // Current, marked.
        {"[Browser]\r\nCountItem=2\r\nItem1=/a\r\nItem3=/c\r\n", {QStringLiteral("/a"), QStringLiteral("{}"), U(u"Domyślna")}},
        {"[Browser]\r\nCountItem=1x\r\nItem1=domyślna\r\n", {U(u"domyślna")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Each file starts with the UTF-8 byte order mark, so the Polish entries read as written.
        WriteFile(QByteArray("\xEF\xBB\xBF") + c.file);
        EXPECT_EQ(LoadBrowserLines(m_ini), c.lines);
    }
}

TEST_F(BrowserListTest, SavingWritesTheEntriesAndTheLastMarkedOneAsCurrent)
{
    WriteFile("\xEF\xBB\xBF[Browser]\r\nCountItem=3\r\nItem1=x\r\nItem2=y\r\nItem3=z\r\nCurrent=z\r\n");
    // Two entries carry braces, and the later one, "/b", becomes Current; braces are never written
    // into the entries.
    SaveBrowserLines(m_ini, {QStringLiteral("{/a}"), QStringLiteral("{/b}"), U(u"Domyślna")});
    EXPECT_EQ(Value("CountItem"), QStringLiteral("3"));
    EXPECT_EQ(Value("Item1"), QStringLiteral("/a"));
    EXPECT_EQ(Value("Item2"), QStringLiteral("/b"));
    EXPECT_EQ(Value("Item3"), U(u"Domyślna"));
    EXPECT_EQ(Value("Current"), QStringLiteral("/b"));

    // An empty list: no entries and no current browser; the next loading offers the default.
    SaveBrowserLines(m_ini, {});
    EXPECT_EQ(Value("CountItem"), QStringLiteral("0"));
    EXPECT_EQ(Value("Current"), QString());
    EXPECT_EQ(LoadBrowserLines(m_ini), QStringList{U(u"Domyślna")});
}

// AddBrowserLine returns the index of the appended line. It returns -1 for an empty name or for
// one already listed; braces and letter case are ignored when comparing.
TEST(BrowserLines, AddingRefusesAListedProgramWhateverItsCase)
{
    QStringList lines{QStringLiteral("{/usr/bin/Firefox}"), U(u"Domyślna")};
    EXPECT_EQ(AddBrowserLine(lines, QStringLiteral("/usr/bin/firefox")), -1);
    EXPECT_EQ(AddBrowserLine(lines, U(u"DOMYŚLNA")), -1);
    EXPECT_EQ(AddBrowserLine(lines, QString()), -1);
    EXPECT_EQ(AddBrowserLine(lines, QStringLiteral("/opt/browser")), 2);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("{/usr/bin/Firefox}"), U(u"Domyślna"), QStringLiteral("/opt/browser")}));
}

// UseBrowserLine puts braces on the line at the index and takes them off the other lines. A line
// that already has them stays as it is, and an index outside the list changes nothing.
TEST(BrowserLines, UsingALineMovesTheBraces)
{
    const struct
    {
        QStringList before;
        int index;
        QStringList after;
    } cases[] = {
        {{QStringLiteral("{/a}"), QStringLiteral("/b")}, 1, {QStringLiteral("/a"), QStringLiteral("{/b}")}},
        {{QStringLiteral("{/a}"), QStringLiteral("/b")}, 0, {QStringLiteral("{/a}"), QStringLiteral("/b")}},
        {{QStringLiteral("/a"), QStringLiteral("/b")}, 0, {QStringLiteral("{/a}"), QStringLiteral("/b")}},
        {{QStringLiteral("/a"), QStringLiteral("/b")}, -1, {QStringLiteral("/a"), QStringLiteral("/b")}},
        {{QStringLiteral("/a")}, 3, {QStringLiteral("/a")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.join(u' ').toStdString() + " @" + std::to_string(c.index));
        QStringList lines = c.before;
        UseBrowserLine(lines, c.index);
        EXPECT_EQ(lines, c.after);
    }
}

// Programs on Linux have no ".exe": the chooser must show every file first, letter case aside.
TEST(BrowserLines, TheChooserOffersEveryFileFirst)
{
    const FileRequest request = BrowserFileRequest();
    EXPECT_EQ(request.title, U(u"Wskaz przeglądarkę"));
    // The filter holds pipe-separated pairs of description and pattern, so part 1 is the first
    // pattern and part 3 the second.
    const QStringList parts = request.filter.split(u'|');
    ASSERT_GE(parts.size(), 4);
    EXPECT_EQ(parts.at(1), QStringLiteral("*"));
    EXPECT_EQ(parts.at(3), QStringLiteral("*.exe"));
    EXPECT_EQ(request.filterIndex, 1);
    // The Qt filter built from it matches ".EXE" and ".exe" alike.
    EXPECT_TRUE(QtFileFilter(request.filter).contains(QStringLiteral("*.[eE][xX][eE]")));
}

TEST(SaveFormats, TheSavedSetIsAlwaysAChoice)
{
    const QStringList records{QStringLiteral("Win1250"), QStringLiteral("ISO-8859-2"), QStringLiteral("ASCII")};
    const struct
    {
        const char *saved;
        QStringList names;
        int selected;
    } cases[] = {
        {"UTF-8", records + QStringList{QStringLiteral("UTF-8")}, 3},
        {"utf-8", records + QStringList{QStringLiteral("UTF-8")}, 3},
        {"iso-8859-2", records + QStringList{QStringLiteral("UTF-8")}, 1},
        {"", records + QStringList{QStringLiteral("UTF-8")}, 3},
        {"???", records + QStringList{QStringLiteral("UTF-8")}, 3},
        {"KOI8-R", records + QStringList{QStringLiteral("UTF-8"), QStringLiteral("KOI8-R")}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved);
        const SaveFormatChoices choices = SaveFormatList(records, QString::fromLatin1(c.saved));
        EXPECT_EQ(choices.names, c.names);
        EXPECT_EQ(choices.selected, c.selected);
    }
    // A record named UTF-8 is not listed twice.
    const SaveFormatChoices withRecord = SaveFormatList({QStringLiteral("utf-8")}, QStringLiteral("UTF-8"));
    EXPECT_EQ(withRecord.names, QStringList{QStringLiteral("utf-8")});
    EXPECT_EQ(withRecord.selected, 0);
}

// Numbers are shown with a decimal comma. An autosave text keeps only its leading number, after
// any leading space, and text with no number becomes "0".
TEST(SettingsText, NumbersAndBooleansAsTheDialogWritesAndReadsThem)
{
    const struct
    {
        const char *typed;
        const char *shown;
    } autosave[] = {{"12 minut", "12"}, {"minut", "0"}, {"", "0"}, {"2.5", "2,5"}, {" 7", "7"}};
    for (const auto &c : autosave) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AutoSaveTimeText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(FontSizeText(8.25), QStringLiteral("8,25"));
    EXPECT_EQ(FontSizeText(10), QStringLiteral("10"));
    EXPECT_EQ(FontSizeFromText(QStringLiteral("8,25")), 8.25);
    // A size that cannot be read gives no value rather than zero.
    EXPECT_EQ(FontSizeFromText(QStringLiteral("duży")), std::nullopt);
    EXPECT_EQ(BoolText(true), QStringLiteral("True"));
    EXPECT_EQ(BoolText(false), QStringLiteral("False"));

    QCheckBox box;
    const struct
    {
        bool before;
        const char *text;
        bool after;
    } rule[] = {{false, "TRUE", true}, {true, "false", false}, {true, "", true}, {false, "1", false}, {true, "yes", true}};
    for (const auto &c : rule) {
        SCOPED_TRACE(c.text);
        box.setChecked(c.before);
        SetCheckedByText(&box, QString::fromLatin1(c.text));
        EXPECT_EQ(box.isChecked(), c.after);
    }
}

} // namespace
