// The file side of the file manager, driven in a real main window: picking a file shows its
// information, the pop-up menu and its commands work on the files of the list.

#include "core/PathUtils.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/Documents.h"
#include "editor/FileInsertion.h"
#include "editor/FormatConverter.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UserPrompts.h"
#include "mainwindow/filemanager/FileManagerPanel.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"

#include "CoreTestSupport.h"
#include "QtPrinters.h"
#include "ForgetChanges.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// Builds the smallest file the tests treat as a GIF: the "GIF89a" signature, the width and height
// as 16-bit little-endian values, then 22 zero bytes, so every result is 6 + 4 + 22 = 32 bytes
// long, which is the "32 B" the status bar and inserted tags show. For 88x31 the bytes after the
// signature are 0x58 0x00 0x1f 0x00.
QByteArray ZeroPaddedGif(int width, int height)
{
    QByteArray bytes("GIF89a");
    bytes += char(width & 0xff);
    bytes += char(width >> 8);
    bytes += char(height & 0xff);
    bytes += char(height >> 8);
    bytes += QByteArray(22, '\0');
    return bytes;
}

// Hands itself to SetMidiFilePlayer while it lives and withdraws on destruction, so a test that
// creates one on its stack sees each path the program asks to play in `played`, and no other test
// does.
class RecordingMidiPlayer final : public MidiFilePlayer
{
public:
    RecordingMidiPlayer() { SetMidiFilePlayer(this); }
    ~RecordingMidiPlayer() override { SetMidiFilePlayer(nullptr); }
    void PlayFile(const QString &path) override { played << path; }
    QStringList played;
};

// Hands itself to SetImageFileViewer for its lifetime. ShowImageFile takes no argument, so it
// records DialogValue, the global the caller fills in before asking for the picture.
class RecordingImageViewer final : public ImageFileViewer
{
public:
    RecordingImageViewer() { SetImageFileViewer(this); }
    ~RecordingImageViewer() override { SetImageFileViewer(nullptr); }
    void ShowImageFile() override { shown << DialogValue; }
    QStringList shown;
};

class FileManagerCommandsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh, visible main window and its file-manager panel; showing it first
    // lets the list lay out items so that visualItemRect gives real positions for the mouse
    // events.
    void SetUp() override
    {
        m_window.show();
        m_panel = m_window.FileManager();
        ASSERT_TRUE(m_panel);
        // Every file shows, whatever its kind.
        m_panel->filetypes->setCurrentIndex(5);
        m_panel->filetypes_Click();
    }

    // Hides the file pop-up menu, which the popup test leaves open, after undoing any document
    // changes through ForgetChanges.
    void TearDown() override
    {
        orvtest::ForgetChanges();
        if (QMenu *menu = Menus()->Menu(QStringLiteral("xmnm_filemanagermenu")))
            menu->hide();
    }

    MenuBarController *Menus() const { return m_window.MenuBar(); }

    // Shows the folder of the test's files, with `files` written there.
    void ShowFiles(const std::vector<std::pair<QString, QByteArray>> &files)
    {
        // A failed ASSERT inside this helper returns only from the helper, so the gtest message
        // names the file that could not be written and the test goes on.
        for (const auto &[name, bytes] : files)
            ASSERT_TRUE(m_files.Write(name, bytes)) << name.toStdString();
        ASSERT_TRUE(m_panel->SetFolder(m_files.Path()));
        // Lets the window handle whatever listing the folder has queued before the test reads or
        // clicks the list.
        QCoreApplication::processEvents();
    }

    // Names in the list's own order; tests compare this with QDir's entry list, so the order
    // matters as much as the names.
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < m_panel->FileList->count(); ++i)
            names << m_panel->FileList->item(i)->text();
        return names;
    }

    // Exact, case-sensitive match on the shown name; null when the name is not listed.
    QListWidgetItem *Item(const QString &name) const
    {
        const QList<QListWidgetItem *> found = m_panel->FileList->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Gives a file the focus and selects it alone, as a click does, without the click's events.
    void Pick(const QString &name)
    {
        QListWidgetItem *item = Item(name);
        ASSERT_TRUE(item) << name.toStdString();
        m_panel->FileList->setCurrentItem(item);
    }

    // The mouse on a file of the list: press and release, or a double click.
    void Mouse(const QString &name, Qt::MouseButton button, bool doubleClick = false)
    {
        QListWidgetItem *item = Item(name);
        ASSERT_TRUE(item) << name.toStdString();
        QWidget *viewport = m_panel->FileList->viewport();
        const QPointF at = m_panel->FileList->visualItemRect(item).center();
        const QPointF global = viewport->mapToGlobal(at);
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, global, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (doubleClick) {
            send(QEvent::MouseButtonDblClick, button);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }

    // Fails when the command is disabled instead of letting trigger() do nothing, so a test never
    // passes because the menu greyed a command out. Events queued by the command are handled
    // before returning.
    void Choose(const QString &item)
    {
        QAction *action = Menus()->Action(item);
        ASSERT_TRUE(action) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }

    // Declared first, so it is destroyed last, after the panel pointer and the temporary folder.
    Orvan m_window;
    FileManagerPanel *m_panel = nullptr;
    orvtest::TempFolder m_files;
};

TEST_F(FileManagerCommandsTest, AClickedFileShowsItsKindAndSizeInTheStatusBar)
{
    // 2048 bytes of an HTML file are expected to show as "2 KB"; the GIF shows its header's size
    // and its byte count.
    ShowFiles({{QStringLiteral("logo.gif"), ZeroPaddedGif(88, 31)},
               {QStringLiteral("strona.htm"), QByteArray(2048, 'x')},
               {QStringLiteral("znika.txt"), "x"}});
    struct Case
    {
        QString name;
        QString status;
    };
    const std::vector<Case> cases{
        {QStringLiteral("logo.gif"), QStringLiteral("Grafika (88x31  32 B)")},
        {QStringLiteral("strona.htm"), QStringLiteral("Plik (2 KB)")},
        // Removed behind the list's back: nothing to tell about it.
        {QStringLiteral("znika.txt"), QStringLiteral("Gotowy")},
    };
    // The file stays in the list because the list is not refreshed after the removal.
    ASSERT_TRUE(QFile::remove(m_files.File(QStringLiteral("znika.txt"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Filling the panel first makes each case prove that the click wrote the panel, not that
        // an earlier text was left there.
        SetStatusPanel(QStringLiteral("status"), QStringLiteral("poprzedni"));
        Mouse(c.name, Qt::LeftButton);
        EXPECT_EQ(m_panel->FileList->FileName(), c.name);
        EXPECT_EQ(StatusPanelText(1), c.status);
    }
    // Even the removed file raises no dialog.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    // Moving through the list with the keys tells about each file as well.
    m_panel->FileList->setFocus();
    SetStatusPanel(QStringLiteral("status"), QStringLiteral("poprzedni"));
    // Changing the current item without any mouse event must update the status bar the same way.
    m_panel->FileList->setCurrentItem(Item(QStringLiteral("logo.gif")));
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Grafika (88x31  32 B)"));
}

TEST_F(FileManagerCommandsTest, OpenPlaysMidiFilesOpensPagesAndLeavesOtherFiles)
{
    RecordingMidiPlayer player;
    // An upper-case extension (.MID) still counts as MIDI; the .shtml page is opened through the
    // menu to check that only some page extensions open.
    ShowFiles({{QStringLiteral("utwor.MID"), "MThd"},
               {QStringLiteral("strona.html"), "<P>x</P>"},
               {QStringLiteral("archiwum.zip"), "PK"},
               {QStringLiteral("strona.shtml"), "<P>y</P>"}});
    struct Case
    {
        QString name;
        bool doubleClick;
        QStringList played;
        QString opened;   // the caption of the editor window opened, "" for none
    };
    const std::vector<Case> cases{
        {QStringLiteral("utwor.MID"), false, {m_files.File(QStringLiteral("utwor.MID"))}, QString()},
        {QStringLiteral("utwor.MID"), true, {m_files.File(QStringLiteral("utwor.MID"))}, QString()},
        {QStringLiteral("strona.html"), true, {}, m_files.File(QStringLiteral("strona.html"))},
        {QStringLiteral("archiwum.zip"), true, {}, QString()},
        {QStringLiteral("strona.shtml"), false, {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.doubleClick ? " double click" : " menu"));
        player.played.clear();
        // Counting the forms before and after shows that no editor window opened for files that
        // should be left alone.
        const int windows = FormRegistry::Forms().size();
        if (c.doubleClick) {
            Mouse(c.name, Qt::LeftButton, true);
        } else {
            Pick(c.name);
            Choose(QStringLiteral("xhmn_open"));
        }
        EXPECT_EQ(player.played, c.played);
        if (c.opened.isEmpty()) {
            EXPECT_EQ(FormRegistry::Forms().size(), windows);
        } else {
            ASSERT_TRUE(CurEditor);
            EXPECT_EQ(CurEditor->Caption(), c.opened);
            // Only the one case that opens a page reaches here, so the text of strona.html is
            // checked directly.
            EXPECT_EQ(CurEditor->EditedText->Text(), QStringLiteral("<P>x</P>"));
        }
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

TEST_F(FileManagerCommandsTest, CopyAsksWhereAndCopiesOrSaysItFailed)
{
    // One source file and a target folder that already holds a file, so replacement can be tried.
    ShowFiles({{QStringLiteral("plik.htm"), "<P>kopia</P>"}});
    orvtest::TempFolder target;
    ASSERT_TRUE(target.Write(QStringLiteral("istnieje.htm"), "stary"));
    struct Case
    {
        const char *name;
        QString answer;      // the save dialog's answer ("" : cancelled)
        bool refuse;         // the target's folder takes no files
        QStringList messages;
        QStringList files;   // the target folder afterwards
    };
    // Order matters: the "replacing a file" case expects nowy.htm, left by the "a new file" case
    // before it.
    const std::vector<Case> cases{
        {"cancelled", QString(), false, {}, {QStringLiteral("istnieje.htm")}},
        {"refused", target.File(QStringLiteral("nowy.htm")), true,
         {QStringLiteral("Wystąpił błąd podczas kopiowania !")}, {QStringLiteral("istnieje.htm")}},
        {"a new file", target.File(QStringLiteral("nowy.htm")), false, {},
         {QStringLiteral("istnieje.htm"), QStringLiteral("nowy.htm")}},
        {"replacing a file", target.File(QStringLiteral("istnieje.htm")), false, {},
         {QStringLiteral("istnieje.htm"), QStringLiteral("nowy.htm")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass scripts the save dialog's answer and one OK for each error message it expects.
        orvtest::Prompts().Reset();
        orvtest::Prompts().AnswerFile(c.answer);
        for (int i = 0; i < c.messages.size(); ++i)
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        // A fresh object each pass; only the refused case calls RefuseWritingIn on the target
        // folder.
        orvtest::RefusedFiles refused;
        if (c.refuse)
            refused.RefuseWritingIn(target.Path());
        Pick(QStringLiteral("plik.htm"));
        Choose(QStringLiteral("xhmn_copy"));

        ASSERT_GE(orvtest::Prompts().Calls().size(), 1);
        // The first prompt must be the save dialog, offered with the source's name and folder and
        // asking before overwriting.
        const orvtest::ScriptedPrompts::Call &dialog = orvtest::Prompts().Calls()[0];
        EXPECT_EQ(dialog.kind, QStringLiteral("save"));
        EXPECT_EQ(dialog.file.title, QStringLiteral("Gdzie kopiować ?"));
        EXPECT_EQ(dialog.file.fileName, QStringLiteral("plik.htm"));
        EXPECT_EQ(dialog.file.folder, m_files.Path());
        EXPECT_TRUE(dialog.file.confirmOverwrite);
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        EXPECT_EQ(QDir(target.Path()).entryList(QDir::Files), c.files);
        // Only a copy that went through is read back; its name is taken from the chosen path.
        if (!c.answer.isEmpty() && c.messages.isEmpty()) {
            EXPECT_EQ(target.Read(GetFileName(c.answer)), QByteArray("<P>kopia</P>"));
        }
        if (!c.answer.isEmpty()) {
            EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        }
    }
    // Copying never changes the source file.
    EXPECT_EQ(m_files.Read(QStringLiteral("plik.htm")), QByteArray("<P>kopia</P>"));
}

TEST_F(FileManagerCommandsTest, RenameTakesAPlainNameInTheSameFolder)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer;
        bool refuse;
        QStringList messages;
        QStringList listed;   // the file list afterwards
    };
    const QString notAllowed = QStringLiteral("Nazwa zawiera niedozwolone znaki.");
    const QString failed = QStringLiteral("Wystąpił błąd podczas zmiany nazwy");
    const std::vector<Case> cases{
        {"a new name", QStringLiteral("nowa.htm"), false, {}, {QStringLiteral("inna.htm"), QStringLiteral("nowa.htm")}},
        {"cancelled", std::nullopt, false, {}, {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"empty", QString(), false, {}, {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"the same name", QStringLiteral("stara.htm"), false, {}, {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"out of the folder", QStringLiteral("../stara.htm"), false, {notAllowed},
         {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"into a sub-folder", QStringLiteral("pod/stara.htm"), false, {notAllowed},
         {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"another file's name", QStringLiteral("inna.htm"), false, {failed},
         {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
        {"refused", QStringLiteral("nowa.htm"), true, {failed}, {QStringLiteral("inna.htm"), QStringLiteral("stara.htm")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only files are removed, so the pod folder survives between passes; both files are
        // written again so each case starts from the same two names.
        for (const QString &name : QDir(m_files.Path()).entryList(QDir::Files))
            QFile::remove(m_files.File(name));
        ShowFiles({{QStringLiteral("stara.htm"), "stara"}, {QStringLiteral("inna.htm"), "inna"}});
        // A real sub-folder, so "pod/stara.htm" would have somewhere to go if the rename let it
        // through.
        QDir().mkpath(m_files.File(QStringLiteral("pod")));
        orvtest::Prompts().Reset();
        // std::nullopt stands for a cancelled input box, an empty QString for an empty answer;
        // both must leave the names alone without any message.
        orvtest::Prompts().AnswerInput(c.answer);
        for (int i = 0; i < c.messages.size(); ++i)
            orvtest::Prompts().AnswerMessage(MsgBox::Ok);
        orvtest::RefusedFiles refused;
        if (c.refuse)
            refused.RefuseWritingIn(m_files.Path());
        Pick(QStringLiteral("stara.htm"));
        Choose(QStringLiteral("xhmn_rename"));

        ASSERT_GE(orvtest::Prompts().Calls().size(), 1);
        const orvtest::ScriptedPrompts::Call &input = orvtest::Prompts().Calls()[0];
        EXPECT_EQ(input.kind, QStringLiteral("input"));
        EXPECT_EQ(input.text, QStringLiteral("Podaj nową nazwę"));
        EXPECT_EQ(input.title, QStringLiteral("Zmiana nazwy"));
        EXPECT_EQ(orvtest::Prompts().Messages(), c.messages);
        // The list must match the disk after every case, including those that failed or were
        // refused.
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(QDir(m_files.Path()).entryList(QDir::Files), c.listed);
        // No file was moved into the sub-folder, and the other file kept its content when its name
        // was asked for.
        EXPECT_TRUE(QDir(m_files.File(QStringLiteral("pod"))).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(m_files.Read(QStringLiteral("inna.htm")), QByteArray("inna"));
    }
}

TEST_F(FileManagerCommandsTest, DeleteAsksAboutEachSelectedFile)
{
    ShowFiles({{QStringLiteral("a.htm"), "a"},
               {QStringLiteral("b.htm"), "b"},
               {QStringLiteral("c.htm"), "c"},
               {QStringLiteral("d.htm"), "d"}});
    // Three selected, the focus on the last; No keeps only that one; a closed box keeps too.
    m_panel->FileList->setCurrentItem(Item(QStringLiteral("d.htm")), QItemSelectionModel::NoUpdate);
    // setCurrentItem with NoUpdate moves the focus to d.htm without touching the selection, which
    // is then set by hand to a, b and d.
    m_panel->FileList->clearSelection();
    for (const char *name : {"a.htm", "b.htm", "d.htm"})
        Item(QString::fromLatin1(name))->setSelected(true);
    // One answer per selected file, in list order: Yes for a.htm, No for b.htm, Yes for d.htm, so
    // b.htm and the unselected c.htm remain.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    Choose(QStringLiteral("xhmn_delete"));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              (QStringList{QStringLiteral("Usunąć plik ") + m_files.File(QStringLiteral("a.htm")),
                           QStringLiteral("Usunąć plik ") + m_files.File(QStringLiteral("b.htm")),
                           QStringLiteral("Usunąć plik ") + m_files.File(QStringLiteral("d.htm"))}));
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("b.htm"), QStringLiteral("c.htm")}));

    // One selected file: the one with the focus.
    orvtest::Prompts().Reset();
    // Pick selects c.htm alone; Cancel must keep it just as No does.
    Pick(QStringLiteral("c.htm"));
    orvtest::Prompts().AnswerMessage(MsgBox::Cancel);
    Choose(QStringLiteral("xhmn_delete"));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Usunąć plik ") + m_files.File(QStringLiteral("c.htm"))});
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("b.htm"), QStringLiteral("c.htm")}));
    // The disk holds exactly what the list shows.
    EXPECT_EQ(QDir(m_files.Path()).entryList(QDir::Files), Listed());
}

TEST_F(FileManagerCommandsTest, RefreshListsFilesMadeSince)
{
    ShowFiles({{QStringLiteral("a.htm"), "a"}});
    // Written after the folder was listed, so it only appears after the refresh command.
    ASSERT_TRUE(m_files.Write(QStringLiteral("b.htm"), "b"));
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("a.htm")});
    Choose(QStringLiteral("xhmn_refresh"));
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.htm")}));
}

// The right button and the context-menu key show the file pop-up menu at the mouse pointer;
// "&Podgląd" is offered for GIF and JPEG files only and shows the picture.
TEST_F(FileManagerCommandsTest, PopupOffersThePreviewForPicturesOnly)
{
    RecordingImageViewer viewer;
    ShowFiles({{QStringLiteral("logo.GIF"), ZeroPaddedGif(2, 2)},
               {QStringLiteral("foto.jpg"), "x"},
               {QStringLiteral("rys.png"), "x"},
               {QStringLiteral("strona.htm"), "x"}});
    // One menu object serves every case; its preview action's enabled state follows the file
    // picked.
    QMenu *popup = Menus()->Menu(QStringLiteral("xmnm_filemanagermenu"));
    ASSERT_TRUE(popup);
    QAction *preview = Menus()->Action(QStringLiteral("mn_fileview"));
    struct Case
    {
        QString name;
        bool key;
        bool preview;
    };
    const std::vector<Case> cases{
        {QStringLiteral("logo.GIF"), false, true},
        {QStringLiteral("rys.png"), false, false},
        {QStringLiteral("foto.jpg"), true, true},
        {QStringLiteral("strona.htm"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Hidden first so that isVisible below proves this pass showed it.
        popup->hide();
        QWidget *viewport = m_panel->FileList->viewport();
        if (c.key) {
            Pick(c.name);
            // For the keyboard the event's position is (0, 0), and the menu is expected at the
            // mouse pointer placed here instead.
            const QPoint pointer = m_window.mapToGlobal(QPoint(120, 140));
            QCursor::setPos(pointer);
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), viewport->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(viewport, &event);
            EXPECT_EQ(popup->pos(), QCursor::pos());
        } else {
            // The right-button press picks the file; the context event that a real right click
            // brings is then sent at the same point, and the menu must open at its global
            // position.
            Mouse(c.name, Qt::RightButton);
            const QPoint at = m_panel->FileList->visualItemRect(Item(c.name)).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &event);
            EXPECT_EQ(popup->pos(), viewport->mapToGlobal(at));
        }
        EXPECT_EQ(m_panel->FileList->FileName(), c.name);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(preview->isEnabled(), c.preview);
        // Triggering the preview must hand the picked file's full path to the viewer.
        if (c.preview) {
            viewer.shown.clear();
            preview->trigger();
            EXPECT_EQ(viewer.shown, QStringList{m_files.File(c.name)});
        }
    }
}

TEST_F(FileManagerCommandsTest, ConvertTakesPagesAndTextFilesOnly)
{
    orvtest::TempFolder program;
    // The program folder is set up with CharSets.Def before the converter is used.
    orvtest::UseAsProgramDir(program, {QStringLiteral("CharSets.Def")});
    ShowFiles({{QStringLiteral("strona.htm"), "<P>x</P>"}, {QStringLiteral("logo.gif"), ZeroPaddedGif(1, 1)}});

    // A GIF is refused with a message and no converter window.
    Pick(QStringLiteral("logo.gif"));
    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    Choose(QStringLiteral("xmn_convert2"));
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Plik tego typu nie może zostać poddany konwersji...")});

    orvtest::Prompts().Reset();
    Pick(QStringLiteral("strona.htm"));
    QString shownFile;
    // Armed before the command, because the converter dialog is modal: the zero-delay timer fires
    // inside the dialog's own event loop, reads the file field and presses Command1 to close it.
    // An ASSERT failing in the lambda returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<ConverterDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        shownFile = form->FileName->text();
        form->Command1->click();
    });
    Choose(QStringLiteral("xmn_convert2"));
    // The dialog shows the path without its extension, while DialogValue is left holding the full
    // path of the page.
    EXPECT_EQ(shownFile, m_files.File(QStringLiteral("strona")));
    EXPECT_EQ(DialogValue, m_files.File(QStringLiteral("strona.htm")));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

// Pressing a file and moving the mouse drags the file out as a local-file URL; the right button
// drags nothing. The list takes no drops itself.
TEST_F(FileManagerCommandsTest, DraggingAFileCarriesItsUrl)
{
    ShowFiles({{QStringLiteral("a.htm"), "a"}, {QStringLiteral("Logo.gif"), ZeroPaddedGif(1, 1)}});
    // Neither the list nor its viewport takes drops.
    EXPECT_FALSE(m_panel->FileList->acceptDrops());
    EXPECT_FALSE(m_panel->FileList->viewport()->acceptDrops());
    struct Case
    {
        QString name;
        Qt::MouseButton button;
        QString dragged;   // the file the drag carries, "" : no drag
    };
    // The left and the middle button both start a drag; the right button, which opens the menu,
    // must not.
    const std::vector<Case> cases{
        {QStringLiteral("Logo.gif"), Qt::LeftButton, m_files.File(QStringLiteral("Logo.gif"))},
        {QStringLiteral("a.htm"), Qt::MiddleButton, m_files.File(QStringLiteral("a.htm"))},
        {QStringLiteral("Logo.gif"), Qt::RightButton, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QWidget *viewport = m_panel->FileList->viewport();
        const QPoint at = m_panel->FileList->visualItemRect(Item(c.name)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), c.button, c.button, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // The first move stays within the drag distance; the second goes past startDragDistance by
        // 5 pixels, which is what starts a drag.
        const QPoint to = at + QPoint(QApplication::startDragDistance() + 5, 0);
        for (const QPoint &point : {at + QPoint(1, 0), to}) {
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, c.button,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        // The drag has ended (nothing takes drops here); Qt deletes it later.
        const QList<QDrag *> drags = m_panel->FileList->findChildren<QDrag *>();
        ASSERT_LE(drags.size(), 1);
        const QDrag *drag = drags.isEmpty() ? nullptr : drags.first();
        if (c.dragged.isEmpty()) {
            EXPECT_FALSE(drag);
        } else {
            ASSERT_TRUE(drag);
            ASSERT_TRUE(drag->mimeData());
            EXPECT_EQ(drag->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(c.dragged)});
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), c.button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        // Deleting the ended drag now keeps it from being found again in the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Dragging must not move or change the file.
    EXPECT_EQ(m_files.Read(QStringLiteral("Logo.gif")), ZeroPaddedGif(1, 1));
}

// With no file in the list the commands do nothing and ask nothing.
TEST_F(FileManagerCommandsTest, WithoutAFileTheCommandsDoNothing)
{
    RecordingMidiPlayer player;
    RecordingImageViewer viewer;
    ShowFiles({});
    // An empty folder leaves nothing current or selected.
    ASSERT_EQ(m_panel->FileList->count(), 0);
    const int windows = FormRegistry::Forms().size();
    for (const char *item : {"xhmn_open", "xhmn_insert", "xhmn_copy", "xhmn_rename", "xhmn_delete", "mn_fileview",
                             "xmn_convert2"}) {
        SCOPED_TRACE(item);
        // Enabled by force so that Choose's check passes and each command's own handling of a
        // missing file is what runs.
        Menus()->Action(QString::fromLatin1(item))->setEnabled(true);
        Choose(QString::fromLatin1(item));
    }
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_TRUE(player.played.isEmpty());
    EXPECT_TRUE(viewer.shown.isEmpty());
    EXPECT_EQ(FormRegistry::Forms().size(), windows);
}

// Hands itself to SetFastInsertCounter for its lifetime and records each full path passed to
// AddToFastInsertList, in call order.
class RecordingFastInsertList final : public FastInsertCounter
{
public:
    RecordingFastInsertList() { SetFastInsertCounter(this); }
    ~RecordingFastInsertList() override { SetFastInsertCounter(nullptr); }
    void AddToFastInsertList(const QString &fullPath) override { counted << fullPath; }
    QStringList counted;
};

// "&Wstaw" on a file in a subfolder of the document's folder: the tag names it relative to the
// document, and a picture is measured where it lies.
TEST_F(FileManagerCommandsTest, InsertPutsTheFileIntoTheDocumentByItsKind)
{
    RecordingFastInsertList fastInsert;
    ASSERT_TRUE(m_files.Write(QStringLiteral("index.html"), "<P>x</P>"));
    // The document lies in the test folder and the panel shows its img sub-folder, so inserted
    // paths must come out relative as "img/...".
    OpenDocument(m_files.File(QStringLiteral("index.html")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(CurEditor);
    OrvEditor *text = CurEditor->EditedText;
    ASSERT_TRUE(m_files.Write(QStringLiteral("img/a.gif"), ZeroPaddedGif(12, 7)));
    ASSERT_TRUE(m_files.Write(QStringLiteral("img/strona.htm"), "<P>y</P>"));
    ASSERT_TRUE(m_panel->SetFolder(m_files.File(QStringLiteral("img"))));
    QCoreApplication::processEvents();

    // Emptying the text first lets the check compare the whole text with the tag alone.
    text->SetText(QString());
    Pick(QStringLiteral("a.gif"));
    Choose(QStringLiteral("xhmn_insert"));
    // WIDTH=12 HEIGHT=7 come from the GIF header written above, and "32 B" is its 32-byte length.
    EXPECT_EQ(text->Text(), QStringLiteral("<IMG SRC=\"img/a.gif\" WIDTH=12 HEIGHT=7 ALT=\"a.gif 32 B\">"));

    // A page becomes a link around the selection.
    text->SetText(QStringLiteral("ab"));
    // Selecting both characters of "ab" gives the link something to wrap.
    text->SetSelStart(0);
    text->SetSelLength(2);
    Pick(QStringLiteral("strona.htm"));
    Choose(QStringLiteral("xhmn_insert"));
    EXPECT_EQ(text->Text(), QStringLiteral("<A HREF=\"img/strona.htm\">ab</A>"));

    // Both inserted files are counted, as full paths, in the order they were inserted.
    EXPECT_EQ(fastInsert.counted, QStringList({m_files.File(QStringLiteral("img/a.gif")),
                                               m_files.File(QStringLiteral("img/strona.htm"))}));
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
}

} // namespace
