// The page "P&rojekty" of the started program: the projects listed at start, a project opened
// by a double click or the project menu, its files opened, the menu's items in each mode, the
// commands of the menu on the project files, the drag of a file row, the converter and the
// generator reached from the menu.

#include "mainwindow/panels/ProjectPanel.h"

#include "core/SharedState.h"
#include "editor/CloseDocuments.h"
#include "editor/Documents.h"
#include "editor/FormatConverter.h"
#include "editor/OrvEditor.h"
#include "editor/OpenDocument.h"
#include "editor/TEditor.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/panels/PanelsLeftPanel.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"
#include "site/DocumentStatisticsDialog.h"
#include "site/GenerateProjectDialog.h"
#include "site/PrepareToUploadDialog.h"
#include "site/VerifyLinksDialog.h"

#include "HintListRows.h"
#include "ModalDialogs.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// Fixture that starts the program with chosen project files and binds the left panel, the project
// panel and its list. Every test calls Start first; until then left, panel and list are null and
// the helpers below would dereference them.
class ProjectPanelTest : public orvtest::StartedProgramTest
{
protected:
    // Writes projects (name and lines, "@SITE@" standing for the site folder) before the start.
    void Start(const std::vector<std::pair<QString, QStringList>> &projects = {})
    {
        // Each project is written into PROJEKTY before StartProgram, so the list built at start
        // already sees it; a failed write ends Start before the program starts.
        for (const auto &[name, lines] : projects)
            ASSERT_TRUE(WriteProject(name, lines));
        StartProgram();
        TakeEditor();
        left = window->Menadzerplikow;
        panel = left->Projects;
        list = panel->Lista2;
        // The panel's list and the left panel's Lista2 must be one widget, so rows read here are
        // the rows the user sees.
        ASSERT_EQ(list, left->Lista2);
        // The projects page is brought forward and pending events run, so the list is laid out
        // before a test clicks into it.
        left->SSTab1->setCurrentIndex(2);
        QApplication::processEvents();
    }

    bool WriteProject(const QString &name, const QStringList &lines)
    {
        // The name is taken as given, extension included, so a test can also write a file without
        // ".pro", as "Notatki" in the first test.
        return folders.program.Write(QStringLiteral("PROJEKTY/") + name, ProjectBytes(lines));
    }
    QByteArray ProjectBytes(const QStringList &lines) const
    {
        // Each line gets "@SITE@" replaced by the site folder's path and ends in "\r\n"; expected
        // bytes are built the same way, so the comparisons are byte for byte. Example:
        // "FileCount=0" becomes the bytes "FileCount=0\r\n".
        QByteArray bytes;
        // The loop variable is a copy, so replace() edits it in place without touching the
        // caller's list.
        for (QString line : lines)
            bytes += line.replace(QStringLiteral("@SITE@"), site.Path()).toUtf8() + "\r\n";
        return bytes;
    }
    QByteArray Project(const QString &name) const
    {
        // Unlike WriteProject, the name here is given without its extension; ".pro" is appended.
        return orvtest::FileBytes(folders.program.File(QStringLiteral("PROJEKTY/") + name + QStringLiteral(".pro")));
    }
    QStringList ProjectFiles() const
    {
        // Only files, hidden ones included and sorted by name, so a folder such as "katalog.pro"
        // is never counted when a test checks what is left in PROJEKTY.
        return QDir(folders.program.File(QStringLiteral("PROJEKTY"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QStringList Rows() const { return orvtest::ListItems(list); }
    // The row must match exactly once, or the helper fails with the row's text; the matched item
    // becomes the current row, which the menu commands act on.
    void Select(const QString &row)
    {
        const QList<QListWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        list->setCurrentItem(found.first());
    }
    void DoubleClick(const QString &row)
    {
        const QList<QListWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        // The row is brought into view before doubleClickRow acts on it, and pending events run
        // afterwards, so the list's reaction has taken effect before the caller reads the rows.
        list->scrollToItem(found.first());
        orvtest::doubleClickRow(list, list->row(found.first()));
        QApplication::processEvents();
    }

    QMenu *Menu() const { return window->MenuBar()->Menu(QStringLiteral("xmnm_projects")); }
    // Actions are found by object name through the menu bar; the result may be null, which Choose
    // checks.
    QAction *Item(const char *name) const { return window->MenuBar()->Action(QString::fromLatin1(name)); }
    // Choose fails instead of triggering a disabled item, so each use also proves the item is
    // enabled in the current mode.
    void Choose(const char *name)
    {
        QAction *item = Item(name);
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
        QApplication::processEvents();
    }
    // The menu's items as they would show: caption, or "-" for a hidden one.
    QStringList MenuLook() const
    {
        QStringList look;
        for (const QAction *item : Menu()->actions()) {
            // Separators are left out altogether, so every "-" in the expected lists stands for a
            // hidden item, not a separator.
            if (!item->isSeparator())
                look << (item->isVisible() ? item->text() : QStringLiteral("-"));
        }
        return look;
    }

    // The captions of the open editor windows, in the order they were opened.
    static QStringList OpenWindows()
    {
        QStringList captions;
        // Only forms tagged "edytor" count, so other registered forms never appear among the
        // captions.
        for (QWidget *form : FormRegistry::Forms()) {
            if (FormRegistry::Tag(form) == QLatin1String("edytor"))
                captions << FormRegistry::Caption(form);
        }
        return captions;
    }

    // Temporary folder that plays the projects' base folder; "@SITE@" in project lines becomes its
    // path.
    orvtest::TempFolder site;
    LeftPanel *left = nullptr;
    ProjectPanel *panel = nullptr;
    ProjectListBox *list = nullptr;
};

// The menu while projects are listed: its first item is hidden, the remaining ten are shown. The
// last four captions are shared with the files mode.
const QStringList kProjectsLook = {"-",
                                   "&Nowy projekt",
                                   "&Otwórz",
                                   "Otwór&z wszystkie pliki",
                                   "Zmień n&azwę",
                                   "&Usuń projekt",
                                   "O projekcie",
                                   "Aktualność odsyłaczy",
                                   "Przygotuj do przesłania",
                                   "Generuj projekt",
                                   "&Konwertuj..."};
// The menu while a project's files are listed: file commands in front, two hidden items, then the
// same four site items as in the projects mode.
const QStringList kFilesLook = {"&Wstaw plik",
                                "Wstaw o&twarte",
                                "&Otwórz plik",
                                "-",
                                "Zmień n&azwę",
                                "&Usuń plik",
                                "-",
                                "Aktualność odsyłaczy",
                                "Przygotuj do przesłania",
                                "Generuj projekt",
                                "&Konwertuj..."};

// A project of four slots: slot 1 relative, slot 2 free, slot 3 with a backslash, slot 4 a full
// path under the site folder. It lists three files plus "..".
const QStringList kStrona = {"[Orvanta]",         "[Files]",       "FileCount=4",           "BaseDir=@SITE@",
                             "FileName1=index.html", "FileName2=", "FileName3=img\\logo.gif", "FileName4=@SITE@o-nas.html"};

TEST_F(ProjectPanelTest, ProjectsAreListedSortedWithoutExtensionAndFoldersLeftOut)
{
    // A folder named like a project, which the list must leave out.
    ASSERT_TRUE(QDir().mkpath(folders.program.File(QStringLiteral("PROJEKTY/katalog.pro"))));
    // "album.pro" is empty and still listed; "Notatki" has no extension and is listed as it
    // stands.
    Start({{"strona.pro", {"[Files]"}}, {"moja.strona.pro", {"[Files]"}}, {"Notatki", {"[Files]"}}, {"album.pro", {}}});

    // Only the final ".pro" is dropped ("moja.strona.pro" gives "moja.strona"), and "Notatki"
    // sorts between "moja.strona" and "strona", so the order ignores letter case.
    EXPECT_EQ(Rows(), (QStringList{"album", "moja.strona", "Notatki", "strona"}));
    EXPECT_TRUE(ProjectsListed);
    EXPECT_EQ(MenuLook(), kProjectsLook);
}

TEST_F(ProjectPanelTest, ADoubleClickOpensAProjectAndDotDotGoesBack)
{
    Start({{"strona.pro", kStrona}, {"album.pro", {"[Files]", "FileCount=1", "BaseDir=@SITE@", "FileName1=a.html"}}});

    DoubleClick(QStringLiteral("strona"));
    EXPECT_FALSE(ProjectsListed);
    EXPECT_EQ(CurProjectName, QStringLiteral("strona"));
    // The free slot is skipped, "\" reads as "/", an entry outside the folder shows as it stands.
    EXPECT_EQ(Rows(), (QStringList{"..", site.File(QStringLiteral("o-nas.html")), "img/logo.gif", "index.html"}));
    EXPECT_EQ(MenuLook(), kFilesLook);

    // A project added meanwhile shows when the list goes back to the projects.
    ASSERT_TRUE(WriteProject(QStringLiteral("nowy.pro"), {"[Files]"}));
    DoubleClick(QStringLiteral(".."));
    EXPECT_TRUE(ProjectsListed);
    EXPECT_EQ(Rows(), (QStringList{"album", "nowy", "strona"}));
    EXPECT_EQ(MenuLook(), kProjectsLook);
    // Going back to the projects leaves the last opened project's name in place.
    EXPECT_EQ(CurProjectName, QStringLiteral("strona"));

    // The menu's "&Otwórz" opens the selected project, replacing the one opened before.
    Select(QStringLiteral("album"));
    // "xcommand4" is the project "&Otwórz" here; in files mode the same item opens the selected
    // file.
    Choose("xcommand4");
    EXPECT_FALSE(ProjectsListed);
    EXPECT_EQ(CurProjectName, QStringLiteral("album"));
    EXPECT_EQ(Rows(), (QStringList{"..", "a.html"}));
    // Neither opening a project nor going back raised any prompt.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(ProjectPanelTest, AProjectWhoseFileHasGoneIsNeverCreatedAgain)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<P>start</P>"));
    Start({{"strona.pro", kStrona}});
    // The project file is removed after start, so its row is still listed while the file is gone.
    ASSERT_TRUE(QFile::remove(folders.program.File(QStringLiteral("PROJEKTY/strona.pro"))));
    // Snapshot of the open editor windows, to show that opening all files adds none.
    const QStringList windows = OpenWindows();

    // Opening all its files finds none.
    Select(QStringLiteral("strona"));
    Choose("xmn_openall");
    EXPECT_EQ(OpenWindows(), windows);
    // Opened, it lists ".." alone.
    DoubleClick(QStringLiteral("strona"));
    // Opening the vanished project reads no entries and shows only "..".
    EXPECT_EQ(Rows(), QStringList{".."});
    DoubleClick(QStringLiteral(".."));
    // Back on the projects, the list is read again and the vanished project is no longer there;
    // PROJEKTY holds no file either, so opening it did not write it back.
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_EQ(ProjectFiles(), QStringList());
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(ProjectPanelTest, AFileRowOpensItsFileOnceAndTheListStaysOnTheFiles)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<P>start</P>"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<P>o nas</P>"));
    Start({{"strona.pro", kStrona}});
    DoubleClick(QStringLiteral("strona"));

    DoubleClick(QStringLiteral("index.html"));
    // The relative entry opens under its full path in the site folder.
    EXPECT_EQ(OpenWindows().last(), site.File(QStringLiteral("index.html")));
    EXPECT_FALSE(ProjectsListed);
    EXPECT_EQ(MenuLook(), kFilesLook);
    // The entry outside the project's folder opens as it stands, through the menu.
    Select(site.File(QStringLiteral("o-nas.html")));
    Choose("xcommand4");
    // Opening through the menu makes the new window the current editor.
    ASSERT_TRUE(CurEditor);
    EXPECT_EQ(FormRegistry::Caption(CurEditor.data()), site.File(QStringLiteral("o-nas.html")));
    const QStringList opened = OpenWindows();

    // Open already: its window comes to the front, no second one.
    DoubleClick(QStringLiteral("index.html"));
    EXPECT_EQ(OpenWindows(), opened);
    EXPECT_EQ(FormRegistry::Caption(CurEditor.data()), site.File(QStringLiteral("index.html")));
    // ".." with "&Otwórz plik" opens nothing.
    Select(QStringLiteral(".."));
    // In files mode "xcommand4" on ".." neither opens a file nor goes back to the projects.
    Choose("xcommand4");
    EXPECT_EQ(OpenWindows(), opened);
    EXPECT_FALSE(ProjectsListed);
    // A missing file is reported, and the list stays on the files.
    Select(QStringLiteral("img/logo.gif"));
    // The message box's answer is scripted before the command runs, since the command asks for it.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    Choose("xcommand4");
    // The backslash entry is reported as a full path in the site folder with "/" as separator.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{"Plik " + site.File(QStringLiteral("img/logo.gif")) + " nie istnieje !"});
    EXPECT_EQ(OpenWindows(), opened);
    EXPECT_FALSE(ProjectsListed);
}

TEST_F(ProjectPanelTest, TheMenuShowsTheModeWithAndWithoutEditorWindows)
{
    Start({{"strona.pro", kStrona}});
    // The start-up editor window is open, and the projects mode shows its menu all the same.
    ASSERT_FALSE(OpenWindows().isEmpty());
    EXPECT_EQ(MenuLook(), kProjectsLook);

    CloseAllDocuments();
    QApplication::processEvents();
    // The fixture's editor pointer is dropped since its window was closed; at the end of the test
    // it is set to the current editor again.
    editor.clear();
    ASSERT_TRUE(OpenWindows().isEmpty());
    EXPECT_EQ(MenuLook(), kProjectsLook);
    DoubleClick(QStringLiteral("strona"));
    EXPECT_EQ(MenuLook(), kFilesLook);

    // A window opened by other means meanwhile shows the items of the mode in force.
    CreateNewDocumentWindow();
    QApplication::processEvents();
    ASSERT_EQ(OpenWindows().size(), 1);
    EXPECT_EQ(MenuLook(), kFilesLook);
    DoubleClick(QStringLiteral(".."));
    EXPECT_EQ(MenuLook(), kProjectsLook);
    editor = CurEditor.data();
}

TEST_F(ProjectPanelTest, TheRightButtonAndTheMenuKeyShowTheProjectMenu)
{
    Start({{"strona.pro", kStrona}});
    QMenu *menu = Menu();
    // Four rounds: mouse and keyboard context-menu events, each with projects and with files
    // listed.
    for (const QContextMenuEvent::Reason reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        for (const bool files : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(reason)) + (files ? " files" : " projects"));
            // In the files round a project is opened first and closed again at the end, so each
            // round starts with the projects listed.
            if (files)
                DoubleClick(QStringLiteral("strona"));
            // The focus elsewhere first: the press gives it to the list.
            QApplication::setActiveWindow(window.get());
            left->Files->FileList->setFocus();
            ASSERT_FALSE(list->hasFocus());
            const QPoint at(5, 5);
            // The event is sent to the list's viewport at (5, 5), with the global position mapped
            // from that point.
            QContextMenuEvent event(reason, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &event);
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(MenuLook(), files ? kFilesLook : kProjectsLook);
            // The menu is hidden so the next round starts with it closed.
            menu->hide();
            EXPECT_TRUE(list->hasFocus());
            if (files)
                DoubleClick(QStringLiteral(".."));
        }
    }
}

// One step of the menu's commands on the project files: the rows to choose from, the item
// chosen with its scripted answers, then the list, the project file and the messages.
struct CommandStep
{
    // Label shown by SCOPED_TRACE when a step fails.
    const char *name;
    // Scripts the step's answers and triggers the command; runs after the prompts were reset.
    std::function<void()> act;
    // Rows expected after the step.
    QStringList rows;
    QStringList witryna;   // the lines of witryna.pro; empty: no such file
    // Messages the step must have shown, in order.
    QStringList messages;
};

TEST_F(ProjectPanelTest, MenuCommandsWriteTheProjectFile)
{
    // Four files in the site folder, one of them in a subfolder, to add, remove and rename in the
    // project.
    for (const char *file : {"a.html", "b.html", "c.html", "sub/d.html"})
        ASSERT_TRUE(site.Write(QString::fromLatin1(file), "<P>x</P>"));
    orvtest::TempFolder elsewhere;
    ASSERT_TRUE(elsewhere.Write(QStringLiteral("e.html"), "<P>e</P>"));
    // The starting project "strona" holds only "[Files]", no header or count.
    Start({{"strona.pro", {"[Files]"}}});
    // The start-up window, untitled, is skipped by "Wstaw &otwarte".
    OpenDocument(site.File(QStringLiteral("a.html")));
    OpenDocument(site.File(QStringLiteral("sub/d.html")));
    OpenDocument(elsewhere.File(QStringLiteral("e.html")));
    QApplication::processEvents();
    auto &prompts = orvtest::Prompts();
    // The BaseDir line expected once documents are added: the site folder's path.
    const QString base = QStringLiteral("BaseDir=") + site.Path();
    // A document outside the site folder, stored and listed under its full path.
    const QString e = elsewhere.File(QStringLiteral("e.html"));

    const std::vector<CommandStep> steps = {
        {"new project",
         [&] {
             prompts.AnswerInput(QStringLiteral("witryna"));
             // In projects mode "xcommand1" asks for a name and writes a project with a header and
             // "FileCount=0" only, no BaseDir.
             Choose("xcommand1");
         },
         {"strona", "witryna"},
         {"[Orvanta]", "[Files]", "FileCount=0"},
         {}},
        {"a new project of an existing name",
         [&] {
             prompts.AnswerInput(QStringLiteral("witryna"));
             // The refusal is a message to acknowledge; the existing project file keeps its
             // content.
             prompts.AnswerMessage(MsgBox::Ok);
             Choose("xcommand1");
         },
         {"strona", "witryna"},
         {"[Orvanta]", "[Files]", "FileCount=0"},
         {"Projekt o podanej nazwie już istnieje. Proszę zmienić nazwę."}},
        {"the project opened",
         [&] { DoubleClick(QStringLiteral("witryna")); },
         {".."},
         {"[Orvanta]", "[Files]", "FileCount=0"},
         {}},
        {"the open documents added",
         [&] { Choose("xcommand1"); },
         {"..", e, "a.html", "sub/d.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=sub/d.html", "FileName3=" + e},
         {}},
        {"the open documents again: nothing new",
         [&] { Choose("xcommand1"); },
         {"..", e, "a.html", "sub/d.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=sub/d.html", "FileName3=" + e},
         {}},
        {"an entry removed, its file kept",
         [&] {
             Select(QStringLiteral("sub/d.html"));
             prompts.AnswerMessage(MsgBox::Yes);
             // Removing with Yes empties slot 2 but keeps "FileCount=3", and the file stays on
             // disk, as checked after the loop.
             Choose("xcommand3");
         },
         {"..", e, "a.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=", "FileName3=" + e},
         {"Usunąć plik sub/d.html z projektu witryna?"}},
        {"a chosen file takes the free slot",
         [&] {
             prompts.AnswerFile(site.File(QStringLiteral("b.html")));
             // The chosen file fills the free slot 2 rather than becoming slot 4, so the count
             // stays 3.
             Choose("xcommand2");
         },
         {"..", e, "a.html", "b.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=b.html", "FileName3=" + e},
         {}},
        {"a chosen file listed already",
         [&] {
             prompts.AnswerFile(site.File(QStringLiteral("b.html")));
             // A file already listed is refused with a message, and the project is left as it was.
             prompts.AnswerMessage(MsgBox::Ok);
             Choose("xcommand2");
         },
         {"..", e, "a.html", "b.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=b.html", "FileName3=" + e},
         {"Plik znajduje się już w liście"}},
        {"an entry renamed with its file",
         [&] {
             Select(QStringLiteral("b.html"));
             prompts.AnswerInput(QStringLiteral("f.html"));
             // Renaming changes the entry and the file on disk; after the loop b.html is gone and
             // f.html exists.
             Choose("mn_rename");
         },
         {"..", e, "a.html", "f.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html", "FileName3=" + e},
         {}},
        {"an entry renamed onto an existing file",
         [&] {
             Select(QStringLiteral("f.html"));
             prompts.AnswerInput(QStringLiteral("c.html"));
             prompts.AnswerMessage(MsgBox::Ok);
             // A rename onto an existing file fails with a message; the entry stays f.html and
             // c.html keeps its content.
             Choose("mn_rename");
         },
         {"..", e, "a.html", "f.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html", "FileName3=" + e},
         {"Błąd podczas zmiany nazwy"}},
        {"an entry kept when the question is answered No",
         [&] {
             Select(QStringLiteral("a.html"));
             prompts.AnswerMessage(MsgBox::No);
             // Answering No keeps the entry, though the question is still recorded among the
             // messages.
             Choose("xcommand3");
         },
         {"..", e, "a.html", "f.html"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html", "FileName3=" + e},
         {"Usunąć plik a.html z projektu witryna?"}},
        {"back to the projects",
         [&] { DoubleClick(QStringLiteral("..")); },
         {"strona", "witryna"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html", "FileName3=" + e},
         {}},
        {"a project renamed onto an existing one: nothing changes",
         [&] {
             Select(QStringLiteral("witryna"));
             prompts.AnswerInput(QStringLiteral("strona"));
             // Renaming a project onto an existing name changes nothing and shows no message.
             Choose("mn_rename");
         },
         {"strona", "witryna"},
         {"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html", "FileName3=" + e},
         {}},
        {"a project renamed",
         [&] {
             Select(QStringLiteral("witryna"));
             prompts.AnswerInput(QStringLiteral("serwis"));
             // After the rename witryna.pro no longer exists, and the list shows "serwis" in its
             // sorted place.
             Choose("mn_rename");
         },
         {"serwis", "strona"},
         {},
         {}},
        {"a project deleted",
         [&] {
             Select(QStringLiteral("strona"));
             prompts.AnswerMessage(MsgBox::Yes);
             // In projects mode "xcommand3" deletes the selected project after a Yes.
             Choose("xcommand3");
         },
         {"serwis"},
         {},
         {"Usunąć projekt strona ?"}},
    };
    for (const CommandStep &step : steps) {
        SCOPED_TRACE(step.name);
        // The prompts are reset before each step, so answers and messages are checked per step.
        prompts.Reset();
        step.act();
        // Every scripted answer must have been used, so a step whose command asked nothing fails
        // here.
        EXPECT_TRUE(prompts.AllAnswered());
        EXPECT_EQ(Rows(), step.rows);
        // An empty expectation means witryna.pro must not exist at all.
        if (step.witryna.isEmpty())
            EXPECT_FALSE(QFile::exists(folders.program.File(QStringLiteral("PROJEKTY/witryna.pro"))));
        else
            EXPECT_EQ(Project(QStringLiteral("witryna")), ProjectBytes(step.witryna));
        EXPECT_EQ(prompts.Messages(), step.messages);
    }
    // The renamed project keeps the content witryna.pro had before the rename.
    EXPECT_EQ(Project(QStringLiteral("serwis")),
              ProjectBytes({"[Orvanta]", "[Files]", "FileCount=3", base, "FileName1=a.html", "FileName2=f.html",
                            "FileName3=" + e}));
    // Only the renamed project is left; strona.pro was deleted.
    EXPECT_EQ(ProjectFiles(), QStringList{"serwis.pro"});
    // The files on disk: the removed entry's kept, the renamed one under its new name only.
    EXPECT_TRUE(QFile::exists(site.File(QStringLiteral("sub/d.html"))));
    EXPECT_TRUE(QFile::exists(site.File(QStringLiteral("f.html"))));
    EXPECT_FALSE(QFile::exists(site.File(QStringLiteral("b.html"))));
    EXPECT_EQ(site.Read(QStringLiteral("c.html")), QByteArray("<P>x</P>"));
}

TEST_F(ProjectPanelTest, OpenAllOpensEveryFileOfTheSelectedProject)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<P>start</P>"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<P>o nas</P>"));
    Start({{"strona.pro", kStrona}});
    Select(QStringLiteral("strona"));
    // Only the backslash entry is missing on disk, so one Ok is scripted for its message.
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    Choose("xmn_openall");

    const QStringList windows = OpenWindows();
    ASSERT_GE(windows.size(), 2);
    // The last two windows are the project's existing files in slot order: slot 1, then slot 4.
    EXPECT_EQ(windows.mid(windows.size() - 2),
              (QStringList{site.File(QStringLiteral("index.html")), site.File(QStringLiteral("o-nas.html"))}));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{"Plik " + site.File(QStringLiteral("img/logo.gif")) + " nie istnieje !"});
    EXPECT_TRUE(ProjectsListed);
    // Opening all files leaves the list on the projects.
    EXPECT_EQ(Rows(), QStringList{"strona"});
}

TEST_F(ProjectPanelTest, AFileRowIsDraggedAsItsFileSpelledAsOnDisk)
{
    // The picture is written as "img/Logo.GIF" while the project lists "img\logo.gif"; 7 bytes,
    // "GIF89a" plus one byte.
    ASSERT_TRUE(site.Write(QStringLiteral("img/Logo.GIF"), "GIF89a\x01"));
    Start({{"strona.pro", kStrona}});
    // Listing the projects nothing is dragged.
    EXPECT_EQ(panel->RowDragData(QStringLiteral("strona")), nullptr);
    DoubleClick(QStringLiteral("strona"));

    const std::unique_ptr<QMimeData> data(panel->RowDragData(QStringLiteral("img/logo.gif")));
    ASSERT_TRUE(data);
    // The URL carries the file's name as spelled on disk, "Logo.GIF", not the entry's spelling.
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(site.File(QStringLiteral("img/Logo.GIF")))});
    EXPECT_EQ(panel->RowDragData(QStringLiteral("..")), nullptr);
    // The ".." row and an empty row name give no drag data.
    EXPECT_EQ(panel->RowDragData(QString()), nullptr);
    // The list gives rows away and takes none.
    EXPECT_FALSE(list->acceptDrops());
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::DragOnly);

    // Dropped on a page, the picture goes in as a picture.
    ASSERT_TRUE(editor);
    // The page is emptied first, so after the drop its text is the inserted tag alone.
    editor->EditedText->SetText(QString());
    QWidget *viewport = editor->EditedText->findChild<QAbstractScrollArea *>()->viewport();
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // The editor accepts the drag on entering, which it must for the drop to be delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QApplication::processEvents();
    // The tag's SRC is the full path on disk; ALT joins the file name and its size, 7 bytes.
    EXPECT_EQ(editor->EditedText->Text(),
              "<IMG SRC=\"" + site.File(QStringLiteral("img/Logo.GIF")) + "\" ALT=\"Logo.GIF 7 B\">");
}

TEST_F(ProjectPanelTest, TheConverterIsHandedTheSelectedProjectOrFile)
{
    Start({{"strona.pro", kStrona}});
    struct Case
    {
        const char *name;
        bool files;
        QString row;
        QString handed;
    };
    // A project is handed as "@" plus its name, a file as its full path (relative entries joined
    // to the site folder), and ".." as an empty string.
    const std::vector<Case> cases = {
        {"a project", false, QStringLiteral("strona"), QStringLiteral("@strona")},
        {"a file", true, QStringLiteral("img/logo.gif"), site.File(QStringLiteral("img/logo.gif"))},
        {"a file outside the folder", true, site.File(QStringLiteral("o-nas.html")), site.File(QStringLiteral("o-nas.html"))},
        {"..", true, QStringLiteral(".."), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is switched only when the case's mode differs from the current one: a project
        // is opened for file cases and ".." leads back for a project case.
        if (c.files != !ProjectsListed)
            DoubleClick(c.files ? QStringLiteral("strona") : QStringLiteral(".."));
        Select(c.row);
        // "none" is kept if the dialog never runs, so it cannot be mistaken for the empty value
        // handed for "..".
        QString seen = QStringLiteral("none");
        EXPECT_TRUE(orvtest::DriveModal<ConverterDialog>([&] { Choose("xmn_convert"); },
                                                         [&](ConverterDialog &dialog) {
                                                             seen = DialogValue;
                                                             // Command1 is clicked once DialogValue has been
                                                             // read.
                                                             dialog.Command1->click();
                                                         }));
        EXPECT_EQ(seen, c.handed);
    }
}

TEST_F(ProjectPanelTest, AGeneratedProjectIsListedWithTheOthers)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<a href=\"o-nas.html\">O nas</a>"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<p>x</p>"));
    Start({{"strona.pro", kStrona}});
    // Drives the generate dialog: types the site's index page as base file and the project name,
    // then clicks Command2.
    const auto generate = [&](const QString &name) {
        return orvtest::DriveModal<GenerateProjectDialog>([&] { Choose("mn_generateproject"); },
                                                          [&](GenerateProjectDialog &dialog) {
                                                              orvtest::TypeKeys(dialog.BaseFile, site.File(QStringLiteral("index.html")));
                                                              orvtest::TypeKeys(dialog.ProjectName, name);
                                                              dialog.Command2->click();
                                                          });
    };
    // While a project's files are shown they stay shown.
    DoubleClick(QStringLiteral("strona"));
    const QStringList files = Rows();
    // Generated while a project's files are shown: the list keeps them and is not switched to the
    // projects.
    EXPECT_TRUE(generate(QStringLiteral("druga")));
    EXPECT_FALSE(ProjectsListed);
    EXPECT_EQ(Rows(), files);
    DoubleClick(QStringLiteral(".."));

    EXPECT_TRUE(generate(QStringLiteral("firma")));
    EXPECT_TRUE(ProjectsListed);
    // Both generated projects are listed once the projects are shown.
    EXPECT_EQ(Rows(), (QStringList{"druga", "firma", "strona"}));
    EXPECT_EQ(MenuLook(), kProjectsLook);
    DoubleClick(QStringLiteral("firma"));
    // The generated project holds index.html and the page it links to.
    EXPECT_EQ(Rows(), (QStringList{"..", "index.html", "o-nas.html"}));

    // Cancelled: the list stays as it is.
    EXPECT_TRUE(orvtest::DriveModal<GenerateProjectDialog>([&] { Choose("mn_generateproject"); },
                                                           [&](GenerateProjectDialog &dialog) { dialog.Command1->click(); }));
    EXPECT_FALSE(ProjectsListed);
    EXPECT_EQ(Rows(), (QStringList{"..", "index.html", "o-nas.html"}));
}

TEST_F(ProjectPanelTest, TheDialogHandOffsFollowTheMode)
{
    Start({{"strona.pro", kStrona}, {"album.pro", {"[Files]"}}});
    const QString strona = folders.program.File(QStringLiteral("PROJEKTY/strona.pro"));
    const QString album = folders.program.File(QStringLiteral("PROJEKTY/album.pro"));
    Select(QStringLiteral("album"));
    // In projects mode the link check gets "@" plus the selected project file's full path, and
    // statistics get that path alone.
    EXPECT_EQ(LinkCheckDialogValue(panel->State()), "@" + album);
    EXPECT_EQ(StatisticsDialogValue(panel->State()), album);
    DoubleClick(QStringLiteral("strona"));
    Select(QStringLiteral("index.html"));
    // In files mode the opened project is handed, whatever file row is selected, and statistics
    // get no value.
    EXPECT_EQ(LinkCheckDialogValue(panel->State()), "@" + strona);
    EXPECT_EQ(UploadDialogValue(panel->State()), strona);
    EXPECT_EQ(StatisticsDialogValue(panel->State()), std::nullopt);
    // Both the link check and "xcommand12" stay enabled in files mode.
    EXPECT_TRUE(Item("mn_checkprolinks")->isEnabled());
    EXPECT_TRUE(Item("xcommand12")->isEnabled());
}

TEST_F(ProjectPanelTest, LinkVerificationIsOpenedForTheProjectAndForThePage)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<A HREF=\"http://strona.example/\">s</A>"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<A HREF=\"http://o-nas.example/\">o</A>"));
    Start({{"strona.pro", kStrona}});
    Select(QStringLiteral("strona"));
    EXPECT_TRUE(orvtest::DriveModal<VerifyLinksDialog>([&] { Choose("mn_checkprolinks"); }, [&](VerifyLinksDialog &dialog) {
        // The project is handed as "@" plus its file's path.
        EXPECT_EQ(DialogValue, "@" + folders.program.File(QStringLiteral("PROJEKTY/strona.pro")));
        dialog.NextPage->click();
        // One row per link, in slot order; the second column names the page holding the link.
        ASSERT_EQ(dialog.Lista->topLevelItemCount(), 2);
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(0), QStringLiteral("http://strona.example/"));
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(1), QStringLiteral("index.html"));
        EXPECT_EQ(dialog.Lista->topLevelItem(1)->text(0), QStringLiteral("http://o-nas.example/"));
        dialog.Command1->click();
    }));

    // The commands menu's item checks the active page.
    OpenDocument(site.File(QStringLiteral("index.html")));
    QApplication::processEvents();
    EXPECT_TRUE(orvtest::DriveModal<VerifyLinksDialog>([&] { Choose("mn_verifylinks"); }, [&](VerifyLinksDialog &dialog) {
        // For the active page "*" is handed instead of a project.
        EXPECT_EQ(DialogValue, QStringLiteral("*"));
        dialog.NextPage->click();
        ASSERT_EQ(dialog.Lista->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(0), QStringLiteral("http://strona.example/"));
        // The page is named by its editor window's caption.
        EXPECT_EQ(dialog.Lista->topLevelItem(0)->text(1), CurEditor->Caption());
        dialog.Command1->click();
    }));
}

TEST_F(ProjectPanelTest, UploadPreparationIsOpenedForTheProjectAndForThePage)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<IMG SRC=\"img\\logo.gif\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("img/logo.gif"), "L"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<P>"));
    Start({{"strona.pro", kStrona}});
    Select(QStringLiteral("strona"));
    // Each project file is listed by its path below the base folder, and what a page refers to
    // by the path its link names ("img\logo.gif" is img/logo.gif): the picture the page refers
    // to is the project's file img/logo.gif, one row.
    EXPECT_TRUE(orvtest::DriveModal<PrepareToUploadDialog>([&] { Choose("xcommand12"); }, [&](PrepareToUploadDialog &dialog) {
        // Three rows in slot order, the picture listed once even though index.html refers to it.
        EXPECT_EQ(orvtest::ListItems(dialog.Lista), (QStringList{"index.html", "img/logo.gif", "o-nas.html"}));
        // The source folder is the project's base folder.
        EXPECT_EQ(dialog.SourceDir, site.Path());
        dialog.Command3->click();
    }));

    // The files menu's item prepares the active page.
    OpenDocument(site.File(QStringLiteral("index.html")));
    QApplication::processEvents();
    EXPECT_TRUE(orvtest::DriveModal<PrepareToUploadDialog>([&] { Choose("xmn_preparetoupload"); },
                                                           [&](PrepareToUploadDialog &dialog) {
        // Only the active page and the picture it refers to.
        EXPECT_EQ(orvtest::ListItems(dialog.Lista), (QStringList{"index.html", "img/logo.gif"}));
        dialog.Command3->click();
    }));
}

TEST_F(ProjectPanelTest, StatisticsAreOpenedForTheProjectAndForThePage)
{
    ASSERT_TRUE(site.Write(QStringLiteral("index.html"), "<IMG SRC=\"img\\logo.gif\">"));
    ASSERT_TRUE(site.Write(QStringLiteral("img/logo.gif"), "L"));
    ASSERT_TRUE(site.Write(QStringLiteral("o-nas.html"), "<P>"));
    Start({{"strona.pro", kStrona}});
    // First column of each top-level row of the statistics list.
    auto firstRows = [](DocumentStatisticsDialog &dialog) {
        QStringList rows;
        for (int i = 0; i < dialog.Lista->topLevelItemCount(); ++i)
            rows << dialog.Lista->topLevelItem(i)->text(0);
        return rows;
    };
    Select(QStringLiteral("strona"));
    // A leftover DialogValue is set before the dialog opens, so the rows must come from the
    // project and not from that value.
    DialogValue = QStringLiteral("pozostałość");
    EXPECT_TRUE(orvtest::DriveModal<DocumentStatisticsDialog>([&] { Choose("xcommand5"); }, [&](DocumentStatisticsDialog &dialog) {
        // The picture the page refers to is the project's file img/logo.gif: one row.
        EXPECT_EQ(firstRows(dialog),
                  (QStringList{"index.html", "img/logo.gif", site.File(QStringLiteral("o-nas.html"))}));
        dialog.Command1->click();
    }));

    // The files menu's item and the edit pop-up's show the active page, whatever was left over.
    OpenDocument(site.File(QStringLiteral("index.html")));
    QApplication::processEvents();
    // Both menu items must show the active page, each tried after setting the leftover value
    // again.
    for (const char *item : {"xmn_docinfo", "xmn_docinfo1"}) {
        SCOPED_TRACE(item);
        DialogValue = QStringLiteral("pozostałość");
        QAction *action = Item(item);
        ASSERT_TRUE(action);
        EXPECT_TRUE(orvtest::DriveModal<DocumentStatisticsDialog>([&] { action->trigger(); }, [&](DocumentStatisticsDialog &dialog) {
            EXPECT_EQ(firstRows(dialog), (QStringList{"index.html", "img/logo.gif"}));
            dialog.Command1->click();
        }));
    }
}

} // namespace
