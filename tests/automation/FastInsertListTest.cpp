// The fast-insert list: its file byte for byte as files are counted, which paths it records,
// how records are matched, the order and text of the list's entries, and inserting the chosen
// entry's file by its kind.

#include "automation/FastInsertList.h"
#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "editor/FileInsertion.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace orv;

namespace fastinsertlisttest {

constexpr int RecordSize = 132;

// One record as the file holds it, built by hand: the path one byte per character (the tests'
// paths are ASCII apart from the letters given as bytes), blanks up to 128 bytes, the count
// least significant byte first.
QByteArray Record(const QByteArray &path, qint64 count)
{
    QByteArray bytes = path;
    bytes.append(128 - bytes.size(), ' ');
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((count >> shift) & 0xFF));
    return bytes;
}

QByteArray Record(const QString &path, qint64 count)
{
    return Record(path.toLatin1(), count);
}

QStringList Entries(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Files inserted by their kind are counted into the test's list, as the main window counts
// them into its own.
struct CountingIntoList final : FastInsertCounter
{
    QListWidget *list = nullptr;
    void AddToFastInsertList(const QString &fullPath) override { orv::AddToFastInsertList(fullPath, list); }
};

struct RecordingCounter final : FastInsertCounter
{
    QStringList counted;
    void AddToFastInsertList(const QString &fullPath) override { counted << fullPath; }
};

struct RecordingProgramFiles final : ProgramFileInserter
{
    QStringList calls;
    void InsertTableFile(const QString &path) override { calls << QStringLiteral("table ") + path; }
    void InsertListFile(const QString &path) override { calls << QStringLiteral("list ") + path; }
    QString InsertJavaScriptList(const QString &path) override
    {
        calls << QStringLiteral("script ") + path;
        return QString();
    }
};

// Answers every question Yes, and runs `onQuestion` the first time one is asked.
struct QuestionHook final : PromptService
{
    std::function<void()> onQuestion;
    QStringList asked;
    int MessageBox(const QString &text, int, const QString &) override
    {
        asked << text;
        if (onQuestion)
            std::exchange(onQuestion, nullptr)();
        return MsgBox::Yes;
    }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString OpenFileName(const FileRequest &) override { return {}; }
    QString SaveFileName(const FileRequest &) override { return {}; }
    std::optional<QColor> ChooseColor(const QColor &) override { return {}; }
    std::optional<QFont> ChooseFont(const QFont &) override { return {}; }
};

class FastInsertListTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        ProgramDir = m_program.Path();
        ASSERT_TRUE(QDir().mkpath(m_program.File(QStringLiteral("Listy"))));
        for (const char *name : {"logo.gif", "b.gif", "a.gif", "c.gif", "my.logo.gif", "page.html", "t.tbl", "l.lis",
                                 "s.jsl", "index.html"})
            ASSERT_TRUE(m_site.Write(QString::fromLatin1(name), "x"));
        ASSERT_TRUE(m_other.Write(QStringLiteral("page.html"), "y"));
        SetProgramFileInserter(&programFiles);
        SetFastInsertCounter(&portCounter);
    }

    void TearDown() override
    {
        SetFastInsertCounter(nullptr);
        SetProgramFileInserter(nullptr);
        DocumentFilesTest::TearDown();
    }

    QString Site(const QString &name) const { return m_site.File(name); }
    QString ListFile() const { return m_program.File(QStringLiteral("Listy/FastIns.Lst")); }
    QByteArray ListBytes() const { return orvtest::FileBytes(ListFile()); }
    bool WriteList(const QByteArray &bytes) const { return m_program.Write(QStringLiteral("Listy/FastIns.Lst"), bytes); }

    // An editor window on index.html of the site folder, its text empty.
    TEditor *Document() { return WindowWith(QString(), Site(QStringLiteral("index.html"))); }

    // Chooses the entry and inserts its file, as a double click does.
    void InsertEntry(const QString &entry)
    {
        const QList<QListWidgetItem *> found = list.findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list.setCurrentItem(found.first());
        InsertFastInsertItem(&list);
    }

    orvtest::TempFolder m_program, m_site, m_other;
    QListWidget list;
    RecordingProgramFiles programFiles;
    RecordingCounter portCounter;
};

// First and later uses of files: a new file is appended with one use and its entry added at the
// end; a file used again has its record rewritten in place and the list sorted again; the same
// file named in other letter case or with "\" separators is the same record, which keeps the
// path of its first use.
TEST_F(FastInsertListTest, TheFileGrowsByRecordAndCountsInPlace)
{
    const QString logo = Site(QStringLiteral("logo.gif"));
    const QString b = Site(QStringLiteral("b.gif"));
    struct Step
    {
        const char *name;
        QString path;
        QByteArray file;
        QStringList entries;
    };
    QString backslashed = logo;
    backslashed.replace(u'/', u'\\');
    const std::vector<Step> steps = {
        {"a first use appends a record", logo, Record(logo, 1), {"001.logo.gif"}},
        {"another file goes at the end, unsorted", b, Record(logo, 1) + Record(b, 1), {"001.logo.gif", "001.b.gif"}},
        {"a second use counts in place and sorts", logo, Record(logo, 2) + Record(b, 1), {"002.logo.gif", "001.b.gif"}},
        {"other letter case is the same file", logo.toUpper(), Record(logo, 3) + Record(b, 1),
         {"003.logo.gif", "001.b.gif"}},
        {"backslashes are the same file", backslashed, Record(logo, 4) + Record(b, 1), {"004.logo.gif", "001.b.gif"}},
        {"the other file, sorted after its count", b, Record(logo, 4) + Record(b, 2), {"004.logo.gif", "002.b.gif"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        AddToFastInsertList(step.path, &list);
        EXPECT_EQ(ListBytes(), step.file);
        EXPECT_EQ(Entries(list), step.entries);
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Counts past 999 show all their digits, and the entry is still found: it is replaced when the
// file is counted again, and a double click on it inserts the file.
TEST_F(FastInsertListTest, CountsOfFourDigitsKeepTheirEntry)
{
    const QString page = Site(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteList(Record(page, 998)));
    LoadFastInsertList(&list);
    EXPECT_EQ(Entries(list), QStringList{"998.page.html"});

    AddToFastInsertList(page, &list);
    AddToFastInsertList(page, &list);
    EXPECT_EQ(Entries(list), QStringList{"1000.page.html"});
    EXPECT_EQ(ListBytes(), Record(page, 1000));

    TEditor *editor = Document();
    InsertEntry(QStringLiteral("1000.page.html"));
    EXPECT_EQ(editor->EditedText->Text(), QStringLiteral("<A HREF=\"page.html\"></A>"));
    EXPECT_EQ(Entries(list), QStringList{"1001.page.html"});
    EXPECT_EQ(ListBytes(), Record(page, 1001));
}

// Paths the record cannot hold so that it names the file again are not recorded, but the file
// is inserted all the same; paths within the field and the code page are.
TEST_F(FastInsertListTest, OnlyPathsTheRecordHoldsWhole)
{
    CountingIntoList counting;
    counting.list = &list;
    SetFastInsertCounter(&counting);
    TEditor *editor = Document();

    // The site's path with "/" is the prefix; names are made up to the length each case needs.
    const QString prefix = m_site.Path();
    ASSERT_LT(prefix.size(), 100);
    const auto named = [&prefix](int length, const QString &extension) {
        return prefix + QString(length - prefix.size() - extension.size(), u'n') + extension;
    };
    struct Case
    {
        const char *name;
        QString path;
        QByteArray recorded;   // the record's path bytes; empty when nothing is recorded
    };
    const std::vector<Case> cases = {
        {"a path of 128 bytes", named(128, ".html"), named(128, ".html").toLatin1()},
        {"a path of 129 bytes", named(129, ".html"), {}},
        {"a path of 200 bytes", named(200, ".html"), {}},
        {"a Polish letter is one byte of the code page", prefix + QStringLiteral("żółw.html"),
         prefix.toLatin1() + QByteArray("\xBF\xF3\xB3w.html")},
        {"a letter outside the code page", prefix + QStringLiteral("жук.html"), {}},
        {"a blank at the end would be read back without it", prefix + QStringLiteral("x.html "), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(orvtest::DocumentFilesTest::Write(c.path, "z"));
        QFile::remove(ListFile());
        list.clear();
        editor->EditedText->SetText(QString());

        InsertFileByKind(c.path, FileInsertOrigin::FileManager);

        EXPECT_EQ(editor->EditedText->Text(), "<A HREF=\"" + GetFileName(c.path) + "\"></A>");
        if (c.recorded.isEmpty()) {
            EXPECT_FALSE(QFile::exists(ListFile()));
            EXPECT_EQ(list.count(), 0);
        } else {
            EXPECT_EQ(ListBytes(), Record(c.recorded, 1));
            EXPECT_EQ(Entries(list), QStringList{"001." + GetFileName(c.path)});
        }
    }
    SetFastInsertCounter(&portCounter);
}

// Loading lists the files that exist, most used first and equal counts in descending order of
// name, and selects the first; a record of a vanished file, a blank record and a never-written
// one stay in the file unchanged.
TEST_F(FastInsertListTest, LoadingListsTheFilesThatExistMostUsedFirst)
{
    const QByteArray file = Record(Site(QStringLiteral("a.gif")), 3) + Record(Site(QStringLiteral("gone.gif")), 50)
        + Record(Site(QStringLiteral("b.gif")), 12) + Record(QByteArray(), 0) + QByteArray(RecordSize, '\0')
        + Record(Site(QStringLiteral("c.gif")), 3) + Record(Site(QStringLiteral("my.logo.gif")), 1);
    ASSERT_TRUE(WriteList(file));

    LoadFastInsertList(&list);

    EXPECT_EQ(Entries(list), (QStringList{"012.b.gif", "003.c.gif", "003.a.gif", "001.my.logo.gif"}));
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(ListBytes(), file);
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Nothing inserted yet: the list stays empty and no file is made until the first count.
TEST_F(FastInsertListTest, LoadingWithoutAFileLeavesTheListEmpty)
{
    LoadFastInsertList(&list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(QFile::exists(ListFile()));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// A file that ends inside a record: the new record goes after it, the cut one made blank.
TEST_F(FastInsertListTest, ARecordCutShortIsMadeBlankBeforeTheNextIsAppended)
{
    const QString a = Site(QStringLiteral("a.gif"));
    const QString b = Site(QStringLiteral("b.gif"));
    ASSERT_TRUE(WriteList(Record(a, 2) + QByteArray("trailing")));
    AddToFastInsertList(b, &list);
    EXPECT_EQ(ListBytes(), Record(a, 2) + Record(QByteArray(), 0) + Record(b, 1));
}

// The chosen entry's file goes into the document by its kind, counted first: a declined
// question still counts, the questions name the file alone (a table with its extension), the
// readers get the whole path, and nothing is counted twice through the insertion.
TEST_F(FastInsertListTest, InsertingAnEntryCountsItThenInsertsByKind)
{
    struct Case
    {
        const char *name;
        QString file;                // in the site folder
        std::optional<int> answer;   // to the question, when one is expected
        QString question;
        QString inserted;            // the document's text afterwards
        QStringList readers;
    };
    const std::vector<Case> cases = {
        {"a page becomes a link", "page.html", {}, "", "<A HREF=\"page.html\"></A>", {}},
        {"a table declined", "t.tbl", MsgBox::No, "Wstawić tabelę t.tbl", "", {}},
        {"a table accepted", "t.tbl", MsgBox::Yes, "Wstawić tabelę t.tbl", "", {"table " + Site("t.tbl")}},
        {"a list is named without its extension", "l.lis", MsgBox::Yes, "Wstawić listę l", "",
         {"list " + Site("l.lis")}},
        {"a script list declined", "s.jsl", MsgBox::No, "Wstawić skrypt javy (lista) s", "", {}},
    };
    TEditor *editor = Document();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Site(c.file);
        ASSERT_TRUE(WriteList(Record(path, 4)));
        list.clear();
        LoadFastInsertList(&list);
        editor->EditedText->SetText(QString());
        programFiles.calls.clear();
        orvtest::Prompts().Reset();
        if (c.answer)
            orvtest::Prompts().AnswerMessage(*c.answer);

        InsertEntry("004." + c.file);

        EXPECT_EQ(ListBytes(), Record(path, 5));
        EXPECT_EQ(Entries(list), QStringList{"005." + c.file});
        EXPECT_EQ(editor->EditedText->Text(), c.inserted);
        EXPECT_EQ(programFiles.calls, c.readers);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    }
    EXPECT_TRUE(portCounter.counted.isEmpty());
}

// Two records with the same file name and count in different folders: the entry stands for the
// first of them in the file.
TEST_F(FastInsertListTest, AnEntryOfTwoRecordsInsertsTheFirst)
{
    const QString other = m_other.File(QStringLiteral("page.html"));
    const QString site = Site(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteList(Record(other, 2) + Record(site, 2)));
    LoadFastInsertList(&list);
    EXPECT_EQ(Entries(list), (QStringList{"002.page.html", "002.page.html"}));
    TEditor *editor = Document();
    list.setCurrentRow(1);

    InsertFastInsertItem(&list);

    EXPECT_EQ(editor->EditedText->Text(), "<A HREF=\"" + other + "\"></A>");
    EXPECT_EQ(ListBytes(), Record(other, 3) + Record(site, 2));
    EXPECT_EQ(Entries(list), (QStringList{"003.page.html", "002.page.html"}));
}

// Entries that no longer lead to a file: a record changed behind the program does nothing, a
// file deleted since the list was loaded is reported; neither is counted or inserted. With no
// document open nothing happens either.
TEST_F(FastInsertListTest, AnEntryWithoutItsFileInsertsNothing)
{
    const QString a = Site(QStringLiteral("a.gif"));
    const QString b = Site(QStringLiteral("b.gif"));
    const QString page = Site(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteList(Record(a, 7) + Record(b, 5) + Record(page, 1)));
    LoadFastInsertList(&list);

    InsertEntry(QStringLiteral("001.page.html"));
    EXPECT_EQ(ListBytes(), Record(a, 7) + Record(b, 5) + Record(page, 1));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    TEditor *editor = Document();
    const QByteArray changed = Record(a, 9) + Record(b, 5) + Record(page, 1);
    ASSERT_TRUE(WriteList(changed));
    InsertEntry(QStringLiteral("007.a.gif"));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    ASSERT_TRUE(QFile::remove(b));
    InsertEntry(QStringLiteral("005.b.gif"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{"Plik " + b + " nie istnieje !"});

    EXPECT_EQ(ListBytes(), changed);
    EXPECT_EQ(editor->EditedText->Text(), QString());
    EXPECT_EQ(Entries(list), (QStringList{"007.a.gif", "005.b.gif", "001.page.html"}));
}

// A list file that cannot be opened is reported, and the list stays as it was.
TEST_F(FastInsertListTest, AListFileThatCannotBeOpenedIsReported)
{
    ASSERT_TRUE(QDir().mkpath(ListFile()));
    list.addItem(QStringLiteral("001.page.html"));
    Document();

    LoadFastInsertList(&list);
    AddToFastInsertList(Site(QStringLiteral("page.html")), &list);
    list.setCurrentRow(0);
    InsertFastInsertItem(&list);

    const QList<orvtest::ScriptedPrompts::Call> &calls = orvtest::Prompts().Calls();
    ASSERT_EQ(calls.size(), 3);
    for (const orvtest::ScriptedPrompts::Call &call : calls) {
        EXPECT_TRUE(call.text.contains(ListFile())) << call.text.toStdString();
        EXPECT_EQ(call.style, MsgBox::OkOnly | MsgBox::Critical);
    }
    EXPECT_EQ(Entries(list), QStringList{"001.page.html"});
    EXPECT_EQ(CurText->Text(), QString());
}

// A count that arrives while an insertion from the list is under way (its question is open)
// waits for that insertion to finish, and is then made.
TEST_F(FastInsertListTest, ACountArrivingDuringAnInsertionWaitsForIt)
{
    const QString table = Site(QStringLiteral("t.tbl"));
    const QString page = Site(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteList(Record(table, 1)));
    LoadFastInsertList(&list);
    Document();

    QuestionHook hook;
    QByteArray duringQuestion;
    hook.onQuestion = [&] {
        AddToFastInsertList(page, &list);
        duringQuestion = ListBytes();
    };
    SetPromptService(&hook);
    InsertEntry(QStringLiteral("001.t.tbl"));
    SetPromptService(&orvtest::Prompts());

    EXPECT_EQ(hook.asked, QStringList{"Wstawić tabelę t.tbl"});
    EXPECT_EQ(duringQuestion, Record(table, 2));
    EXPECT_EQ(ListBytes(), Record(table, 2) + Record(page, 1));
    EXPECT_EQ(Entries(list), (QStringList{"002.t.tbl", "001.page.html"}));
    EXPECT_EQ(programFiles.calls, QStringList{"table " + table});
}

} // namespace fastinsertlisttest
