/*
 * Drives the file manager panel and the main window's file manager the way a user and start-up do.
 * It then checks the folder list, the path label, the program's current folder and the active
 * editor's LastDir against each other. Panel tests cover the type filter, the folder tree, the
 * drive list and folder creation. The fixture tests run whole starts and quits through
 * MDIForm_Load and MDIForm_Unload and read the StartPath saved in the configuration. Prompts are
 * answered through the recording test double, so each answer must be queued before the call that
 * asks. Paths in DirList carry no trailing slash, while the label and the current folder do.
 */
#include "mainwindow/filemanager/FileManagerPanel.h"

#include "core/AnsiText.h"
#include "core/IniFile.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Lifecycle.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/StartUp.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "StartFolders.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace orv;

using orvtest::ShippedIni;

namespace {

QString NoSlash(const QString &folder)
{
    // Drops one trailing slash but keeps the root: "/tmp/a/" becomes "/tmp/a", while "/" stays
    // "/".
    return folder.endsWith(u'/') && folder.size() > 1 ? folder.chopped(1) : folder;
}

QStringList Files(const FileManagerPanel &panel)
{
    // Collects the visible names in list order, so comparing with a list also checks the order of
    // the files.
    QStringList names;
    for (int i = 0; i < panel.FileList->count(); ++i)
        names << panel.FileList->item(i)->text();
    return names;
}

// The folder list as indented lines, one per entry: two blanks per level.
QString FolderTree(const FolderList &list)
{
    QString out;
    // The walk is held in a std::function so that the lambda can call itself for each child.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        out += QString(depth * 2, u' ') + item->text(0) + u'\n';
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        walk(list.topLevelItem(i), 0);
    return out;
}

void MakeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

TEST(FileManager, TypeFilterListsTheMatchingFilesWithoutRegardToCase)
{
    orvtest::TempFolder folder;
    // The names mix extension cases and include a non-ASCII name, a file with no extension and a
    // hidden file. The folder named katalog.htm checks that folders are never listed as files.
    for (const char *name : {"a.HTM", "b.html", "c.txt", "d.GIF", "e.png", "f.jpeg", "g.Mid", "h.tbl", "i.LIS",
                             "noext", "Ź.htm", ".ukryty.htm"})
        ASSERT_TRUE(folder.Write(QString::fromUtf8(name), "x"));
    MakeFolder(folder.File(QStringLiteral("katalog.htm")));

    struct Case
    {
        int index;
        QStringList files;
    };
    // Row 0 takes .htm and .html, and row 2 takes GIF and PNG but not .jpeg. Row 5 lists every
    // file. The hidden file and the folder appear in no row.
    const std::vector<Case> cases{
        {0, {QStringLiteral("a.HTM"), QStringLiteral("b.html"), QStringLiteral("Ź.htm")}},
        {1, {QStringLiteral("c.txt")}},
        {2, {QStringLiteral("d.GIF"), QStringLiteral("e.png")}},
        {3, {QStringLiteral("g.Mid")}},
        {4, {QStringLiteral("h.tbl"), QStringLiteral("i.LIS")}},
        {5, {QStringLiteral("a.HTM"), QStringLiteral("b.html"), QStringLiteral("c.txt"), QStringLiteral("d.GIF"),
             QStringLiteral("e.png"), QStringLiteral("f.jpeg"), QStringLiteral("g.Mid"), QStringLiteral("h.tbl"),
             QStringLiteral("i.LIS"), QStringLiteral("noext"), QStringLiteral("Ź.htm")}},
        // No entry chosen: the pattern stays as it was (the last row's).
        {-1, {QStringLiteral("a.HTM"), QStringLiteral("b.html"), QStringLiteral("c.txt"), QStringLiteral("d.GIF"),
              QStringLiteral("e.png"), QStringLiteral("f.jpeg"), QStringLiteral("g.Mid"), QStringLiteral("h.tbl"),
              QStringLiteral("i.LIS"), QStringLiteral("noext"), QStringLiteral("Ź.htm")}},
    };
    FileManagerPanel panel;
    // The filter has six entries, and the first is selected when the panel is made.
    EXPECT_EQ(panel.filetypes->count(), 6);
    EXPECT_EQ(panel.filetypes->itemText(0), QStringLiteral("Pliki HTML (*.html)"));
    EXPECT_EQ(panel.filetypes->currentIndex(), 0);
    ASSERT_TRUE(panel.SetFolder(folder.Path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        panel.filetypes->setCurrentIndex(c.index);
        // The handler is called directly after each choice, so the list is rebuilt from whatever
        // pattern the combo box now gives.
        panel.filetypes_Click();
        EXPECT_EQ(Files(panel), c.files);
    }
}

TEST(FileManager, FolderListShowsTheWayDownAndTheSubfoldersInOrder)
{
    orvtest::TempFolder folder;
    // Neither the hidden folder nor b/c may appear, since only the shown folder's own children are
    // listed.
    for (const char *name : {"b", "Ąb", "a", ".ukryty", "Ab"})
        MakeFolder(folder.File(QString::fromUtf8(name)));
    MakeFolder(folder.File(QStringLiteral("b/c")));
    ASSERT_TRUE(folder.Write(QStringLiteral("x.htm"), "x"));

    FileManagerPanel panel;
    ASSERT_TRUE(panel.SetFolder(folder.Path()));
    // The root comes first and each part of the path one level deeper. For a folder /tmp/x the
    // lines are "/", "  tmp", "    x", and the subfolders follow at six blanks.
    QString expected = QStringLiteral("/\n");
    int depth = 0;
    for (const QString &part : NoSlash(folder.Path()).split(u'/', Qt::SkipEmptyParts))
        expected += QString(++depth * 2, u' ') + part + u'\n';
    const QString below = QString(++depth * 2, u' ');
    // Subfolders sort without regard to case, with Ą after A and before b.
    EXPECT_EQ(FolderTree(*panel.DirList),
              expected + below + QStringLiteral("a\n") + below + QStringLiteral("Ab\n") + below +
                  QStringLiteral("Ąb\n") + below + QStringLiteral("b\n"));

    // Activating an entry moves the lists there, down or up.
    const auto find = [&](const QString &path) {
        for (QTreeWidgetItemIterator it(panel.DirList); *it; ++it)
            if (FolderList::EntryPath(*it) == path)
                return *it;
        return static_cast<QTreeWidgetItem *>(nullptr);
    };
    QTreeWidgetItem *b = find(folder.File(QStringLiteral("b")));
    ASSERT_TRUE(b);
    // Emitting the signal plays the part of a double-click or Enter on the entry.
    emit panel.DirList->itemActivated(b, 0);
    EXPECT_EQ(panel.DirList->Path(), folder.File(QStringLiteral("b")));
    EXPECT_EQ(panel.path->text(), folder.File(QStringLiteral("b/")));
    EXPECT_EQ(CurrentFolder(), folder.File(QStringLiteral("b/")));
    // b holds only a subfolder, so the file list is empty.
    EXPECT_EQ(Files(panel), QStringList());

    QTreeWidgetItem *root = find(QStringLiteral("/"));
    ASSERT_TRUE(root);
    emit panel.DirList->itemActivated(root, 0);
    EXPECT_EQ(panel.DirList->Path(), QStringLiteral("/"));
    // At the root the label is "/" alone, with no second slash added.
    EXPECT_EQ(panel.path->text(), QStringLiteral("/"));
}

// What start-up, the editor windows' SetupDirs and the document commands call: the lists, the
// label, the program's current folder and the active window's folder follow; a folder that
// cannot be entered changes nothing.
TEST(FileManager, SetFileManagerFolderMovesTheListsAndTheActiveWindowsFolder)
{
    orvtest::TempFolder folder;
    MakeFolder(folder.File(QStringLiteral("sub")));
    ASSERT_TRUE(folder.Write(QStringLiteral("sub/strona.html"), "x"));
    ASSERT_TRUE(folder.Write(QStringLiteral("plik.htm"), "x"));

    struct Case
    {
        QString asked;
        QString shown;   // "" : stays where the row before left it
    };
    // The asked forms are a trailing slash, no slash, a ".." step, backslash separators, a missing
    // folder, a file and an empty string. The last three leave every value where the row before
    // left it.
    const std::vector<Case> cases{
        {folder.File(QStringLiteral("sub/")), folder.File(QStringLiteral("sub"))},
        {folder.Path(), NoSlash(folder.Path())},
        {folder.File(QStringLiteral("sub")), folder.File(QStringLiteral("sub"))},
        {folder.File(QStringLiteral("sub/../")), NoSlash(folder.Path())},
        {QString(folder.File(QStringLiteral("sub\\"))).replace(u'/', u'\\'), folder.File(QStringLiteral("sub"))},
        {folder.File(QStringLiteral("brak/")), QString()},
        {folder.File(QStringLiteral("plik.htm")), QString()},
        {QString(), QString()},
    };
    Orvan window;
    CreateNewDocumentWindow();
    // The new document window becomes the active editor, whose LastDir is checked after each row.
    ASSERT_TRUE(CurEditor);
    FileManagerPanel *panel = window.FileManager();
    ASSERT_TRUE(panel);
    // The check starts from wherever the window opened, so the no-change rows compare against the
    // last folder entered.
    QString expected = panel->DirList->Path();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        SetFileManagerFolder(c.asked);
        if (!c.shown.isEmpty())
            expected = c.shown;
        EXPECT_EQ(panel->DirList->Path(), expected);
        EXPECT_EQ(window.FileManagerFolder(), expected);
        // Each value is checked after every call, so no row may leave the label, the current
        // folder or the editor's folder out of step with the lists.
        EXPECT_EQ(panel->path->text(), expected + u'/');
        EXPECT_EQ(CurrentFolder(), expected + u'/');
        EXPECT_EQ(panel->FileList->Path(), expected);
        EXPECT_EQ(CurEditor->LastDir, expected + u'/');
        // Only two folders are ever entered: the temporary folder, which lists plik.htm, and sub,
        // which lists strona.html.
        EXPECT_EQ(Files(*panel), expected == NoSlash(folder.Path()) ? QStringList{QStringLiteral("plik.htm")}
                                                                    : QStringList{QStringLiteral("strona.html")});
        EXPECT_EQ(panel->Drive(), FileManagerPanel::DriveOf(expected));
    }
    orvtest::ForgetChanges();
}

TEST(FileManager, ADriveThatCannotBeReadIsReportedAndTheListsStay)
{
    orvtest::TempFolder folder;
    MakeFolder(folder.File(QStringLiteral("sub")));
    FileManagerPanel panel;
    ASSERT_TRUE(panel.SetFolder(folder.File(QStringLiteral("sub"))));
    const QString drive = panel.Drive();
    EXPECT_EQ(drive, FileManagerPanel::DriveOf(folder.Path()));

    // This entry stands for a volume that does not exist; its item data is the path used when it
    // is chosen.
    panel.DriveList->addItem(QStringLiteral("/brak-woluminu"), QStringLiteral("/brak-woluminu"));
    panel.DriveList->setCurrentIndex(panel.DriveList->count() - 1);
    // The answer is queued before the change handler shows the message.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    panel.DriveList_Change();
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls()[0].text, QStringLiteral("Stacja nie jest gotowa"));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].title, QStringLiteral("Menadżer plików"));
    EXPECT_EQ(orvtest::Prompts().Calls()[0].style, MsgBox::OkOnly | MsgBox::Exclamation);
    // After the refusal both the drive and the folder stay as they were.
    EXPECT_EQ(panel.Drive(), drive);
    EXPECT_EQ(panel.DirList->Path(), folder.File(QStringLiteral("sub")));

    // Choosing a drive returns to the folder last shown on it.
    ASSERT_TRUE(panel.SetFolder(drive));
    ASSERT_TRUE(panel.SetFolder(folder.File(QStringLiteral("sub"))));
    panel.DriveList->setCurrentIndex(panel.DriveList->findData(drive));
    panel.DriveList_Change();
    EXPECT_EQ(panel.DirList->Path(), folder.File(QStringLiteral("sub")));
    // The second choice raises no further message.
    EXPECT_EQ(orvtest::Prompts().Calls().size(), 1);
}

TEST(FileManager, CreateFolderMakesANamedFolderInTheOneShown)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer;
        QStringList messages;
        QStringList folders;   // the sub-folders afterwards
    };
    orvtest::TempFolder folder;
    // std::nullopt stands for a cancelled prompt and an empty string for an empty answer; both
    // create nothing and show nothing. Any name containing "/" is refused with the same message,
    // whether or not it reaches outside the folder.
    const std::vector<Case> cases{
        {"a new name", QStringLiteral("nowy katalog"), {}, {QStringLiteral("istnieje"), QStringLiteral("nowy katalog")}},
        {"cancelled", std::nullopt, {}, {QStringLiteral("istnieje")}},
        {"empty", QString(), {}, {QStringLiteral("istnieje")}},
        {"outside the folder", QStringLiteral("../poza"), {QStringLiteral("Nazwa zawiera niedozwolone znaki.")},
         {QStringLiteral("istnieje")}},
        {"a path", QStringLiteral("a/b"), {QStringLiteral("Nazwa zawiera niedozwolone znaki.")},
         {QStringLiteral("istnieje")}},
        {"taken", QStringLiteral("istnieje"),
         {QStringLiteral("Nie mogę utworzyć katalogu ") + QStringLiteral("%1istnieje")},
         {QStringLiteral("istnieje")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh base, so it starts with only istnieje in it.
        orvtest::TempFolder base;
        MakeFolder(base.File(QStringLiteral("istnieje")));
        orvtest::Prompts().Reset();
        // One input answer, plus one Ok for each expected message, is queued before the command
        // runs.
        orvtest::Prompts().AnswerInput(c.answer);
        for (int i = 0; i < c.messages.size(); ++i)
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        FileManagerPanel panel;
        ASSERT_TRUE(panel.SetFolder(base.Path()));
        panel.mn_createdir_Click();

        QStringList messages;
        for (const QString &message : c.messages)
            messages << QString(message).replace(QStringLiteral("%1"), base.Path());
        EXPECT_EQ(orvtest::Prompts().Messages(), messages);
        ASSERT_GE(orvtest::Prompts().Calls().size(), 1);
        // The first prompt is always the name request, shown before any error message.
        EXPECT_EQ(orvtest::Prompts().Calls()[0].text, QStringLiteral("Podaj nazwę katalogu do utworzenia"));
        EXPECT_EQ(QDir(base.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), c.folders);
        EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("poza"))));
        // The folder list shows the new folder at once.
        QTreeWidgetItem *shown = panel.DirList->currentItem();
        ASSERT_TRUE(shown);
        QStringList listed;
        for (int i = 0; i < shown->childCount(); ++i)
            listed << shown->child(i)->text(0);
        EXPECT_EQ(listed, c.folders);
    }
}

// A start, the file manager moved by the user, the quit, and the next start: the folder comes
// back. A saved folder that has gone leaves the file manager where it started.
class FileManagerStartTest : public ::testing::Test
{
protected:
    // m_shipped is declared before m_folders, so it already exists when m_folders is built from
    // its path; swapping the declarations would break this.
    FileManagerStartTest()
        : m_folders(m_shipped.Path())
    {
        // If a source file cannot be read, an empty file is written instead of failing the
        // constructor.
        m_shipped.Write(QStringLiteral("Orvanta.ini"), ReadFileBytes(ShippedIni).value_or(QByteArray()));
        m_shipped.Write(QStringLiteral("CharSets.Def"),
                        ReadFileBytes(QStringLiteral(ORV_SOURCE_DATA_DIR "/CharSets.Def")).value_or(QByteArray()));
        // The first start installs the configuration.
        Orvan first;
        MDIForm_Load(first, {});
        orvtest::ForgetChanges();
    }

    QString StartPath() const
    {
        INIFile ini;
        // Reads the installed configuration, which is where the quit saves the folder, not the
        // shipped copy.
        ini.Init(m_folders.config.File(QStringLiteral("Orvanta.ini")));
        return ini.GetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath"));
    }
    void SetStartPath(const QString &value) const
    {
        INIFile ini;
        ini.Init(m_folders.config.File(QStringLiteral("Orvanta.ini")));
        ASSERT_TRUE(ini.SetSubItemValue(QStringLiteral("ProgramAccess"), QStringLiteral("StartPath"), value));
    }
    // The main window's unload answered Yes.
    void Quit()
    {
        // Answers the quit question with Yes before the unload asks it; cancel must stay false for
        // the quit to count.
        orvtest::Prompts().AnswerMessage(MsgBox::Yes);
        bool cancel = false;
        MDIForm_Unload(cancel);
        ASSERT_FALSE(cancel);
    }

    orvtest::TempFolder m_shipped;
    orvtest::StartFolders m_folders;
};

TEST_F(FileManagerStartTest, TheFolderShownAtQuitIsWhereTheNextStartBegins)
{
    orvtest::TempFolder work;
    MakeFolder(work.File(QStringLiteral("strony")));
    // The saved start folder is set before the load reads it.
    SetStartPath(work.Path());
    {
        Orvan window;
        MDIForm_Load(window, {});
        EXPECT_EQ(window.FileManagerFolder(), NoSlash(work.Path()));
        EXPECT_EQ(CurrentFolder(), work.Path());
        ASSERT_TRUE(CurEditor);
        EXPECT_EQ(CurEditor->LastDir, work.Path());

        // The user moves the file manager; the program's current folder moves elsewhere after.
        SetFileManagerFolder(work.File(QStringLiteral("strony")));
        // After this move, the value saved at quit can only have come from the file manager.
        SetCurrentFolder(m_folders.program.Path());
        Quit();
        // The folder is saved without a trailing slash.
        EXPECT_EQ(StartPath(), work.File(QStringLiteral("strony")));
        orvtest::ForgetChanges();
    }
    Orvan next;
    MDIForm_Load(next, {});
    EXPECT_EQ(next.FileManagerFolder(), work.File(QStringLiteral("strony")));
    // Across both starts the only message is the quit question.
    EXPECT_TRUE(orvtest::Prompts().Messages() == QStringList{QStringLiteral("Chcesz zakończyć pracę ?")});
    orvtest::ForgetChanges();
}

// "\" is an ordinary character of a folder's name: such a folder is entered from the list and
// the next start returns to it. A folder saved with "\" separators by an older version is found
// too.
TEST_F(FileManagerStartTest, AFolderNamedWithABackslashIsEnteredAndTheNextStartReturnsThere)
{
    orvtest::TempFolder work;
    // A single folder whose name contains a backslash, one level below work.
    const QString named = work.File(QStringLiteral("a\\b"));
    MakeFolder(named);
    MakeFolder(work.File(QStringLiteral("strony")));
    {
        Orvan window;
        MDIForm_Load(window, {});
        FileManagerPanel *panel = window.FileManager();
        ASSERT_TRUE(panel->SetFolder(work.Path()));
        QTreeWidgetItem *entry = nullptr;
        for (QTreeWidgetItemIterator it(panel->DirList); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("a\\b"))
                entry = *it;
        ASSERT_TRUE(entry);
        // Entering the folder from the list must not split its name at the backslash.
        emit panel->DirList->itemActivated(entry, 0);
        EXPECT_EQ(panel->DirList->Path(), named);
        EXPECT_EQ(CurrentFolder(), named + u'/');
        Quit();
        EXPECT_EQ(StartPath(), named);
        orvtest::ForgetChanges();
    }
    struct Case
    {
        const char *name;
        QString startPath;
        QString shown;
    };
    // The second row spells the whole path with backslashes, and it must still land on the strony
    // folder.
    const std::vector<Case> cases{
        {"saved by the quit", named, named},
        {"old separators", QString(work.File(QStringLiteral("strony"))).replace(u'/', u'\\'),
         work.File(QStringLiteral("strony"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetStartPath(c.startPath);
        Orvan window;
        MDIForm_Load(window, {});
        EXPECT_EQ(window.FileManagerFolder(), c.shown);
        EXPECT_EQ(CurrentFolder(), c.shown + u'/');
        orvtest::ForgetChanges();
    }
}

TEST_F(FileManagerStartTest, ADocumentOnTheCommandLineTakesTheFileManagerToItsFolder)
{
    orvtest::TempFolder work;
    orvtest::TempFolder docs;
    ASSERT_TRUE(docs.Write(QStringLiteral("a.html"), "<HTML></HTML>"));
    // The start folder points elsewhere, yet the folder of the document on the command line wins.
    SetStartPath(work.Path());
    Orvan window;
    MDIForm_Load(window, {docs.File(QStringLiteral("a.html"))});
    EXPECT_EQ(window.FileManagerFolder(), NoSlash(docs.Path()));
    // The file list is filled for the document's folder, so only the document is listed.
    EXPECT_EQ(Files(*window.FileManager()), QStringList{QStringLiteral("a.html")});
    orvtest::ForgetChanges();
}

TEST_F(FileManagerStartTest, ASavedFolderThatHasGoneLeavesTheFileManagerWhereItStarted)
{
    struct Case
    {
        const char *name;
        QString startPath;
    };
    orvtest::TempFolder work;
    // A missing folder, a file and an empty value; none of them can be entered.
    const std::vector<Case> cases{
        {"gone", work.File(QStringLiteral("usunięty/"))},
        {"a file", work.File(QStringLiteral("plik.htm"))},
        {"empty", QString()},
    };
    ASSERT_TRUE(work.Write(QStringLiteral("plik.htm"), "x"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetStartPath(c.startPath);
        // The program's current folder at the start of the load is where the file manager should
        // end up.
        SetCurrentFolder(m_folders.program.Path());
        orvtest::Prompts().Reset();
        Orvan window;
        MDIForm_Load(window, {});
        EXPECT_EQ(window.FileManagerFolder(), NoSlash(m_folders.program.Path()));
        EXPECT_EQ(CurrentFolder(), m_folders.program.Path());
        // A saved folder that cannot be entered is passed over without any message.
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
        Quit();
        // The quit then replaces the unusable value with the folder actually shown.
        EXPECT_EQ(StartPath(), NoSlash(m_folders.program.Path()));
        orvtest::ForgetChanges();
    }
}

} // namespace
