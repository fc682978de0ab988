/*
 * Drives the new, open, save and close commands through their entry functions, menu actions and
 * toolbar buttons, and checks the editor windows they create, the bytes they write and the prompts
 * they raise. Each test gets a fresh work folder and an ini that sets ISO-8859-2. It also gets a
 * main window whose services are a recorder that logs toolbar and folder calls while forwarding
 * menu state to the real menus, plus three small templates. The template dialog is scripted
 * through orvtest::ScriptTempl, and file and message answers are queued ahead through
 * orvtest::Prompts. TearDown clears the script and every modified flag before the window is
 * destroyed, then removes the services.
 */
#include "mainwindow/FileCommands.h"

#include "automation/ExternalTools.h"
#include "core/AnsiText.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/RecentFiles.h"
#include "editor/SaveDocument.h"
#include "editor/TEditor.h"
#include "generators/Templ.h"
#include "generators/TemplDialog.h"
#include "editor/MainWindowServices.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "QtPrinters.h"
#include "ScriptedTempl.h"
#include "CoreTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace orv;

namespace {

// Both templates use CRLF line ends; the page has a <HEAD> where the two META tags get inserted,
// while the channel's text is expected back unchanged.
const QByteArray HtmlTemplate = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
const QByteArray ChannelTemplate = "<?XML VERSION=\"1.0\"?>\r\n<!DOCTYPE CHANNEL>\r\n<CHANNEL HREF=\"x\">\r\n</CHANNEL>\r\n";

// Built from VersionText() so the expectation follows whatever version the program reports.
QString Generator()
{
    return QStringLiteral("<META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja ") + VersionText() + QStringLiteral("\">");
}

// Keeps only the registry's forms that are TEditor, so dialogs and other forms are never counted;
// the order is the registry's.
QList<TEditor *> EditorWindows()
{
    QList<TEditor *> editors;
    for (QWidget *form : FormRegistry::Forms())
        if (auto *editor = qobject_cast<TEditor *>(form))
            editors << editor;
    return editors;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // An unreadable or absent file yields the marker "<missing>", so a test can assert that a
    // backup was not written and a failed read never equals real content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Polish text as a page that declares ISO-8859-2 is written.
QByteArray Iso88592(const QString &text)
{
    static const std::map<char16_t, unsigned char> polish = {
        {u'Ą', 0xA1}, {u'ą', 0xB1}, {u'Ć', 0xC6}, {u'ć', 0xE6}, {u'Ę', 0xCA}, {u'ę', 0xEA},
        {u'Ł', 0xA3}, {u'ł', 0xB3}, {u'Ń', 0xD1}, {u'ń', 0xF1}, {u'Ó', 0xD3}, {u'ó', 0xF3},
        {u'Ś', 0xA6}, {u'ś', 0xB6}, {u'Ź', 0xAC}, {u'ź', 0xBC}, {u'Ż', 0xAF}, {u'ż', 0xBF},
    };
    QByteArray bytes;
    for (const QChar ch : text) {
        // ASCII passes through unchanged; any character outside the table becomes '?', so a wrong
        // expectation shows up as a mismatch.
        if (ch.unicode() < 0x80) {
            bytes += char(ch.unicode());
            continue;
        }
        const auto found = polish.find(ch.unicode());
        bytes += found == polish.end() ? '?' : char(found->second);
    }
    return bytes;
}

// Keys as the window system delivers them to the editing control of a window.
void Key(TEditor *editor, int key, const QString &text = QString())
{
    // The scroll area inside EditedText is the widget that receives keys; ASSERT_NE here leaves
    // only this helper, not the calling test.
    QWidget *target = editor->EditedText->findChild<QAbstractScrollArea *>();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void TypeInto(TEditor *editor, const QString &text)
{
    for (const QChar ch : text)
        Key(editor, ch.unicode() < 0x80 ? ch.toUpper().unicode() : 0, QString(ch));
}

// The new-document dialog as the user works it: the item with this text on tab `tab` is
// clicked and "&Ok" pressed.
void ChooseTemplate(int tab, const QString &text)
{
    // tab and text are captured by value because the script runs later, when the new-document
    // command asks for a template.
    orvtest::ScriptTempl([tab, text] {
        TemplDialog dialog;
        dialog.show();
        dialog.Tabs()->setCurrentIndex(tab);
        // Processing events after switching tabs lets the list lay out before its item rectangles
        // are read.
        QApplication::processEvents();
        QListWidget *list = dialog.List(tab);
        QListWidgetItem *item = nullptr;
        // Items are matched on the TextRole data, not on the shown text, and the loop stops at the
        // first match.
        for (int i = 0; i < list->count() && !item; ++i)
            if (list->item(i)->data(TemplDialog::TextRole).toString() == text)
                item = list->item(i);
        ASSERT_NE(item, nullptr) << text.toStdString();
        const QPoint at = list->visualItemRect(item).center();
        const QPointF global = list->viewport()->mapToGlobal(QPointF(at));
        // A press and release at the item's centre select it as a user click would; the global
        // position is mapped from the list's viewport.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        dialog.OkButton()->click();
    });
}

// The main window's services recorded; the menus still show each window's own state.
class MenuRecordingServices final : public MainWindowServices
{
public:
    void EnableToolbars() override { calls << QStringLiteral("EnableToolbars"); }
    void SetFileManagerFolder(const QString &folder) override { calls << QStringLiteral("SetFileManagerFolder ") + folder; }
    // Forwarded only once SetUp has set menus, so the recent-files entries still follow the active
    // window while calls are recorded.
    void ApplyWindowMenuState(TEditor &editor) override
    {
        if (menus)
            menus->ApplyWindowMenuState(editor);
    }

    QStringList calls;
    MenuBarController *menus = nullptr;
};

class FileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ini is written before MainIni.Init reads it; its character set is the one the
        // expected Content-Type META names.
        m_work.Write(QStringLiteral("Orvanta.ini"), "[Document]\r\nCharset=ISO-8859-2\r\n");
        MainIni.Init(m_work.File(QStringLiteral("Orvanta.ini")));
        // The services are installed before the window is built, and the recorder gets the
        // window's menus only afterwards, since they exist only then.
        SetMainWindowServices(&services);
        m_orvan = std::make_unique<Orvan>();
        services.menus = m_orvan->MenuBar();
        m_orvan->show();
        QDir().mkpath(m_work.File(QStringLiteral("robocze")));
        // The trailing slash matters: dialog requests are compared with this exact string.
        SetCurrentFolder(m_work.File(QStringLiteral("robocze/")));
        ASSERT_TRUE(m_work.Write(QStringLiteral("pusty.html"), HtmlTemplate));
        ASSERT_TRUE(m_work.Write(QStringLiteral("kanal.cdf"), ChannelTemplate));
        // The template to edit holds only a CRLF, which is the whole text expected when it is
        // opened as itself.
        ASSERT_TRUE(m_work.Write(QStringLiteral("nowy.hst"), "\r\n"));
    }

    void TearDown() override
    {
        // An empty script keeps an unused dialog answer from carrying into the next test.
        orvtest::ScriptTempl({});
        // Every modified flag is cleared first so that no document is left marked as changed when
        // the window is destroyed.
        for (TEditor *editor : EditorWindows())
            editor->EditedText->SetTextModified(false);
        m_orvan.reset();
        // Deferred deletions are flushed so the destroyed windows are really gone before the
        // services are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        SetMainWindowServices(nullptr);
    }

    QString File(const QString &name) const { return m_work.File(name); }
    void WriteIni(const QByteArray &text) { ASSERT_TRUE(m_work.Write(QStringLiteral("Orvanta.ini"), text)); }

    static void AnswerTempl(int result, const QString &value)
    {
        // Sets the dialog's result and chosen path directly, without showing the dialog; the codes
        // are those listed above the first test.
        orvtest::ScriptTempl([result, value] {
            DialogResult = result;
            DialogValue = value;
        });
    }

    static void CloseAll()
    {
        // The flag is raised only while the windows close; windows inside an MDI frame are closed
        // through their frame, any others directly.
        IgnoreChange = true;
        for (TEditor *editor : EditorWindows()) {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(editor->parentWidget()))
                frame->close();
            else
                editor->close();
        }
        IgnoreChange = false;
        // Flushing the deletions empties EditorWindows(), so the next case starts with no editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MenuRecordingServices services;
    std::unique_ptr<Orvan> m_orvan;

private:
    orvtest::TempFolder m_work;
};

// The template dialog's answers: 0 nothing, 1 a new untitled document from the template (with
// the configured character set and the Generator declared), 2 the template itself, 3 a new
// template just made, opened under its own path.
TEST_F(FileCommandsTest, NewDocumentByTheTemplateDialogsAnswer)
{
    const QString contentType =
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">");
    struct Case
    {
        const char *name;
        int answer;
        QString templ;
        QString caption;     // empty: no window
        QString fileType;
        bool untitled;
        QString text;        // the whole document; empty: only the two META tags are checked
    };
    // Case 0 expects no window at all. The channel case expects the template text exactly. Case 3
    // leaves the text empty, so only its two META tags are checked.
    const std::vector<Case> cases = {
        {"0: nothing", 0, File(QStringLiteral("pusty.html")), {}, {}, false, {}},
        {"1: a page", 1, File(QStringLiteral("pusty.html")), QStringLiteral("BezTytułu.html"),
         QStringLiteral("html"), true,
         QStringLiteral("<HTML>\r\n<HEAD>\r\n ") + contentType + QStringLiteral("\r\n ") + Generator() +
             QStringLiteral("\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")},
        {"1: a channel gets no tags", 1, File(QStringLiteral("kanal.cdf")), QStringLiteral("BezTytułu.cdf"),
         QStringLiteral("cdf"), true, QString::fromLatin1(ChannelTemplate)},
        {"2: the template to edit", 2, File(QStringLiteral("nowy.hst")), File(QStringLiteral("nowy.hst")),
         QStringLiteral("szablon"), false, QStringLiteral("\r\n")},
        {"3: a new template", 3, File(QStringLiteral("nowy.hst")), File(QStringLiteral("nowy.hst")),
         QStringLiteral("szablon"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so the EnableToolbars check sees only this case's calls.
        services.calls.clear();
        AnswerTempl(c.answer, c.templ);

        mn_files_new_Click();

        const QList<TEditor *> editors = EditorWindows();
        // The toolbars are enabled exactly when the dialog returned a non-zero answer.
        EXPECT_EQ(services.calls.contains(QStringLiteral("EnableToolbars")), c.answer != 0);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(editors.isEmpty());
            continue;
        }
        ASSERT_EQ(editors.size(), 1);
        TEditor *editor = editors.first();
        EXPECT_EQ(CurEditor.data(), editor);
        EXPECT_EQ(editor->Caption(), c.caption);
        EXPECT_EQ(editor->FileType, c.fileType);
        EXPECT_EQ(editor->Untitled, c.untitled);
        const QString text = editor->EditedText->Text();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_TRUE(text.contains(contentType)) << text.toStdString();
            EXPECT_TRUE(text.contains(Generator())) << text.toStdString();
        }
        // The recent list's first entry is the template's path, even when the window itself is
        // untitled.
        EXPECT_EQ(RecentFileEntry(0), c.templ);
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        // Closing after each case keeps the single-window assertion valid for the next one.
        CloseAll();
    }
}

// An untitled document's caption once carried the current folder: a tool was handed a path that
// did not exist, and the save question named a file never saved.
TEST_F(FileCommandsTest, AnUntitledDocumentFromATemplateNamesNoFolder)
{
    AnswerTempl(1, File(QStringLiteral("pusty.html")));
    mn_files_new_Click();
    ASSERT_NE(CurEditor.data(), nullptr);
    EXPECT_EQ(CurEditor->Caption(), QStringLiteral("BezTytułu.html"));
    // The file panel moves on: the next untitled document still names no folder.
    QDir().mkpath(File(QStringLiteral("robocze/img")));
    SetCurrentFolder(File(QStringLiteral("robocze/img/")));
    AnswerTempl(1, File(QStringLiteral("pusty.html")));
    mn_files_new_Click();
    TEditor *second = CurEditor.data();
    ASSERT_NE(second, nullptr);
    // The second untitled page of the same kind gets a number after the name: BezTytułu.html, then
    // BezTytułu1.html.
    EXPECT_EQ(second->Caption(), QStringLiteral("BezTytułu1.html"));

    // A tool gets no folder argument, and the document's name alone.
    EXPECT_EQ(ExternalToolArguments(QStringLiteral("%katalog% %dfilenamee%"), second->Caption()),
              QStringList{QStringLiteral("BezTytułu1.html")});

    // Saving asks where, starting in the current folder, and the close question names the
    // untitled name alone.
    orvtest::Prompts().AnswerFile(File(QStringLiteral("robocze/img/strona.html")));
    EXPECT_TRUE(SaveDocumentAs());
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    // The save dialog starts in robocze/img/, the folder made current after the first document,
    // not one taken from the caption.
    EXPECT_EQ(orvtest::Prompts().Calls()[0].file.folder, File(QStringLiteral("robocze/img/")));
    EXPECT_EQ(second->Caption(), File(QStringLiteral("robocze/img/strona.html")));
    TEditor *first = EditorWindows().first();
    first->EditedText->SetText(QStringLiteral("x"));
    first->EditedText->SetTextModified(true);
    // The text, the modified flag and NeedToBeSaved are all set so that unloading asks the save
    // question; the queued Cancel answers it.
    first->NeedToBeSaved = QStringLiteral("True");
    orvtest::Prompts().AnswerMessage(MsgBox::Cancel);
    UnloadWindow(first);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList{QStringLiteral("Plik BezTytułu.html został zmieniony. Zapisać zmiany ?")});
}

TEST_F(FileCommandsTest, NewDocumentFromAMissingTemplateSaysSoAndCreatesNothing)
{
    const QString missing = File(QStringLiteral("zniknal.html"));
    // The path names a file that was never written, so the command must report it and must not
    // create it.
    AnswerTempl(1, missing);
    mn_files_new_Click();
    EXPECT_TRUE(EditorWindows().isEmpty());
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Plik ") + missing + QStringLiteral(" nie istnieje !")});
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The template open in a window of its own is only brought forward: it is not changed.
TEST_F(FileCommandsTest, NewDocumentFromATemplateThatIsOpenLeavesItAlone)
{
    const QString templ = File(QStringLiteral("pusty.html"));
    // Answer 2 opens the template itself; the following answer 1 for the same path must find that
    // window instead of filling a new document.
    AnswerTempl(2, templ);
    mn_files_new_Click();
    ASSERT_EQ(EditorWindows().size(), 1);
    const QString before = EditorWindows().first()->EditedText->Text();

    AnswerTempl(1, templ);
    mn_files_new_Click();
    ASSERT_EQ(EditorWindows().size(), 1);
    EXPECT_EQ(EditorWindows().first()->EditedText->Text(), before);
    // No Content-Type META was inserted into the open template.
    EXPECT_FALSE(before.contains(QStringLiteral("Content-Type")));
}

TEST_F(FileCommandsTest, OpenCommand)
{
    const QString path = File(QStringLiteral("pusty.html"));
    struct Case
    {
        const char *name;
        QString chosen;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"cancelled", QString(), false},
        {"a file", path, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        services.calls.clear();
        // Both the prompts and the current folder are reset each case, so the request's folder is
        // checked against a known value.
        SetCurrentFolder(File(QStringLiteral("robocze/")));
        orvtest::Prompts().AnswerFile(c.chosen);

        mn_open_Click();

        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const FileRequest request = orvtest::Prompts().Calls().first().file;
        EXPECT_EQ(request.title, QStringLiteral("Otwórz dokument"));
        // The filter is in the program's pipe-separated form: pairs of label and patterns, each
        // ending with "|".
        EXPECT_EQ(request.filter, QStringLiteral("Pliki HTML (*.HTML,*.HTM,*SHTM)|*.html;*.htm;*.shtm|"
                                                 "Pliki kanałów inf. (*.CDF)|*.cdf|Wszystkie pliki (*.*)|*.*|"));
        EXPECT_EQ(request.folder, File(QStringLiteral("robocze/")));
        EXPECT_TRUE(services.calls.contains(QStringLiteral("EnableToolbars")));
        EXPECT_EQ(EditorWindows().size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(CurEditor->Caption(), path);
            // After a file opens, the file manager and the current folder move to its folder, the
            // work folder's root where pusty.html lies.
            EXPECT_TRUE(services.calls.contains(QStringLiteral("SetFileManagerFolder ") + File(QString())));
            EXPECT_EQ(CurrentFolder(), File(QString()));
        }
        CloseAll();
    }
}

// The filter's patterns match file names in any letter case, "*.htm" and "*.html" both.
TEST_F(FileCommandsTest, OpenFilterMatchesWithoutCase)
{
    // Only the first ";;" section is read; its patterns sit between the last '(' and the closing
    // ')', separated by spaces.
    const QString filter = QtFileFilter(OpenDialogFilter());
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Pliki HTML ("))) << filter.toStdString();
    for (const char *name : {"INDEX.HTML", "index.htm", "Page.Html", "a.SHTM"}) {
        SCOPED_TRACE(name);
        const QString first = filter.section(QStringLiteral(";;"), 0, 0);
        const QString patterns = first.mid(first.lastIndexOf(u'(') + 1).chopped(1);
        bool matched = false;
        // The expressions are built without a case-insensitive option, so a name matches only if
        // some pattern in the filter itself covers its letter case.
        for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts))
            matched = matched || QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                                     .match(QString::fromLatin1(name))
                                     .hasMatch();
        EXPECT_TRUE(matched) << patterns.toStdString();
    }
}

TEST_F(FileCommandsTest, MenuItemsAndToolbarButtonsRunTheCommands)
{
    MenuBarController *menus = m_orvan->MenuBar();
    for (const char *name : {"xmn_files_new", "xmn_open", "xmn_save", "xmn_saveas", "xmn_new2", "xmn_open2",
                             "xmn_save2", "xmn_saveas2", "xmn_close1", "xmn_closeall1"}) {
        SCOPED_TRACE(name);
        QAction *item = menus->Action(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
    }
    for (const char *name : {"xmn_close", "xmn_closeall"}) {
        SCOPED_TRACE(name);
        QAction *item = menus->Action(QString::fromLatin1(name), 1);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
    }

    const QString first = File(QStringLiteral("pusty.html"));
    const QString second = File(QStringLiteral("nowy.hst"));
    // Answers are queued in the order they are used: the menu's Open takes the first one, the
    // toolbar's the second.
    orvtest::Prompts().AnswerFile(first);
    menus->Action(QStringLiteral("xmn_open"))->trigger();
    orvtest::Prompts().AnswerFile(second);
    m_orvan->Toolbars()->Button(QStringLiteral("open"))->trigger();
    ASSERT_EQ(EditorWindows().size(), 2);

    // The recent files of the active window: the newest first; choosing one brings its window
    // forward.
    QAction *recent = menus->Action(QStringLiteral("mn_lastopen"), 1);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text(), first);
    recent->trigger();
    EXPECT_EQ(CurEditor->Caption(), first);
    EXPECT_EQ(EditorWindows().size(), 2);

    // Save: the changed document is written.
    CurText->SetSelStart(0);
    // Inserted at position 0, so the saved file must begin with the comment followed by the
    // template's text.
    CurText->SetSelText(QStringLiteral("<!-- x -->"));
    m_orvan->Toolbars()->Button(QStringLiteral("save"))->trigger();
    EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("False"));
    QFile saved(first);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("<!-- x --><HTML>"));

    // Close removes only the active window; the close-all action then removes the remaining one.
    m_orvan->Toolbars()->Button(QStringLiteral("Close"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditorWindows().size(), 1);
    menus->Action(QStringLiteral("xmn_closeall"), 1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EditorWindows().isEmpty());

    AnswerTempl(1, File(QStringLiteral("pusty.html")));
    m_orvan->Toolbars()->Button(QStringLiteral("new"))->trigger();
    EXPECT_EQ(EditorWindows().size(), 1);
    // Every queued answer, files and scripted dialog alike, was consumed by the commands.
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}

// Each shipped template starts a new untitled document: a page declares the configured
// character set and the program, a channel stays as it is; saved, it is written in its set and
// the template is left alone.
TEST_F(FileCommandsTest, NewDocumentFromEachShippedTemplate)
{
    orvtest::TempFolder program;
    // The program folder provides the character-set definitions and the shipped templates; each
    // case's tab number is the dialog tab that lists its item.
    orvtest::UseAsProgramDir(program, {QStringLiteral("CharSets.Def"), QStringLiteral("SZABLONY")});
    const QString folder = File(QStringLiteral("robocze/"));
    const QString contentType =
        QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=ISO-8859-2\">");
    struct Case
    {
        int tab;
        const char *item;
        const char *file;
        bool channel;
    };
    const std::vector<Case> cases = {
        {0, "Pusta strona", "Pusta strona.hst", false},
        {0, "Strona z ramkami", "Strona z ramkami.hst", false},
        {0, "Ramka - menu", "Ramka - menu.hst", false},
        {0, "Ramka - treść", "Ramka - treść.hst", false},
        {1, "Układ tabelaryczny", "Układ tabelaryczny.hst", false},
        {6, "Kanał informacyjny", "Kanał informacyjny.hst", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        orvtest::Prompts().Reset();
        const QString name = QStringLiteral("SZABLONY/") + QString::fromUtf8(c.file);
        const QByteArray templateBytes = program.Read(name);
        ASSERT_FALSE(templateBytes.isEmpty());
        ChooseTemplate(c.tab, QString::fromUtf8(c.item));

        mn_files_new_Click();

        ASSERT_EQ(EditorWindows().size(), 1);
        TEditor *editor = CurEditor.data();
        ASSERT_NE(editor, nullptr);
        QString expected = DecodeAnsi(templateBytes);
        // Both META tags go right after "<HEAD>" (6 characters), each after a CRLF and a space:
        // "<HEAD>\r\n<TITLE>" becomes "<HEAD>\r\n <META…Content-Type…>\r\n
        // <META…Generator…>\r\n<TITLE>". A channel gets neither tag.
        if (!c.channel)
            expected.insert(expected.indexOf(QStringLiteral("<HEAD>")) + 6,
                            QStringLiteral("\r\n ") + contentType + QStringLiteral("\r\n ") + Generator());
        EXPECT_EQ(editor->Caption(), c.channel ? QStringLiteral("BezTytułu.cdf") : QStringLiteral("BezTytułu.html"));
        EXPECT_EQ(editor->FileType, c.channel ? QStringLiteral("cdf") : QStringLiteral("html"));
        EXPECT_TRUE(editor->Untitled);
        EXPECT_EQ(editor->EditedText->Text(), expected);
        EXPECT_EQ(RecentFileEntry(0), program.File(name));

        // Typed without an extension: the document's kind gives it.
        const QString saved = folder + (c.channel ? QStringLiteral("kanal.cdf") : QStringLiteral("strona.html"));
        // The answer has no extension, and the saved path expects .cdf or .html from the
        // document's kind.
        orvtest::Prompts().AnswerFile(folder + (c.channel ? QStringLiteral("kanal") : QStringLiteral("strona")));
        EXPECT_TRUE(SaveDocumentAs());
        // A page is written in ISO-8859-2, the expected text converted by Iso88592; a channel goes
        // back as the template's bytes.
        EXPECT_EQ(ReadBytes(saved), c.channel ? templateBytes : Iso88592(expected));
        EXPECT_EQ(program.Read(name), templateBytes);
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        // Removing the file lets each case save to a path that does not exist yet.
        QFile::remove(saved);
        CloseAll();
    }
}

// A first session as a user works it, through the menus and the toolbar: a page from a
// template, typed and saved, closed, opened again, reopened from the recent files, edited
// and saved twice with backups on; then pages in ISO-8859-2 and UTF-8 opened, edited and saved
// back with nothing else changed.
TEST_F(FileCommandsTest, AFirstSessionFromTemplateToSavedPages)
{
    orvtest::TempFolder program;
    orvtest::UseAsProgramDir(program, {QStringLiteral("CharSets.Def"), QStringLiteral("SZABLONY/Pusta strona.hst"),
                                       QStringLiteral("SZABLONY/Szablony.ini")});
    // The ini is rewritten with backups switched on in addition to the character set.
    WriteIni("[Document]\r\nCharset=ISO-8859-2\r\nCreateBackup=True\r\n");
    ToolbarsController *toolbar = m_orvan->Toolbars();
    MenuBarController *menus = m_orvan->MenuBar();
    const QString folder = File(QStringLiteral("robocze/"));
    const QString page = folder + QStringLiteral("strona.html");
    const QString backup = folder + QStringLiteral("strona.Bak");

    ChooseTemplate(0, QStringLiteral("Pusta strona"));
    toolbar->Button(QStringLiteral("new"))->trigger();
    ASSERT_NE(CurEditor.data(), nullptr);
    TEditor *editor = CurEditor.data();
    // The caret is placed just before </BODY>, where the typed text must land.
    CurText->SetSelStart(CurText->Text().indexOf(QStringLiteral("</BODY>")));
    TypeInto(editor, QStringLiteral("Zażółć gęślą jaźń"));
    orvtest::Prompts().AnswerFile(folder + QStringLiteral("strona"));
    toolbar->Button(QStringLiteral("save"))->trigger();
    const QByteArray first = ReadBytes(page);
    // The typed letters must reach the file as ISO-8859-2 bytes, placed before </BODY> after the
    // template's blank line.
    EXPECT_TRUE(first.contains("<BODY>\r\n\r\nZa\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1</BODY>")) << first.toStdString();
    EXPECT_TRUE(first.contains("CHARSET=ISO-8859-2"));
    // The first save has no earlier file to back up, so no .Bak exists.
    EXPECT_EQ(ReadBytes(backup), "<missing>");
    EXPECT_EQ(CurEditor->Caption(), page);

    // Saved, so it closes without a question; opened again it is on the recent files.
    toolbar->Button(QStringLiteral("Close"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EditorWindows().isEmpty());
    orvtest::Prompts().AnswerFile(page);
    toolbar->Button(QStringLiteral("open"))->trigger();
    ASSERT_EQ(EditorWindows().size(), 1);
    EXPECT_EQ(CurEditor->Caption(), page);
    EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("False"));
    toolbar->Button(QStringLiteral("Close"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EditorWindows().isEmpty());
    EXPECT_EQ(RecentFileEntry(0), page);

    // With a single file on the list, index 0 is the page just closed.
    QAction *recent = menus->Action(QStringLiteral("mn_lastopen"), 0);
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    ASSERT_EQ(EditorWindows().size(), 1);
    editor = CurEditor.data();
    EXPECT_EQ(editor->Caption(), page);
    EXPECT_TRUE(editor->EditedText->Text().contains(QStringLiteral("Zażółć gęślą jaźń</BODY>")));

    // Two saves with backups on: the backup keeps the first version.
    for (const QString &edit : {QStringLiteral(" ą"), QStringLiteral(" ę")}) {
        SCOPED_TRACE(edit.toStdString());
        CurText->SetSelStart(CurText->Text().indexOf(QStringLiteral("</BODY>")));
        TypeInto(editor, edit);
        menus->Action(QStringLiteral("xmn_save"))->trigger();
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("False"));
        // After both saves the backup still holds the bytes of the session's first save.
        EXPECT_EQ(ReadBytes(backup), first);
    }
    // The page now ends its body with both typed letters, each after a space.
    EXPECT_EQ(ReadBytes(page), QByteArray(first).replace("</BODY>", " \xb1 \xea</BODY>"));
    CloseAll();

    // Pages in other sets go back byte for byte after an edit that was taken back.
    const QByteArray generator = Generator().toUtf8();
    // One page uses CRLF and ISO-8859-2, the other LF and UTF-8 with characters outside Polish;
    // each must survive unchanged.
    const std::vector<std::pair<QString, QByteArray>> pages = {
        {folder + QStringLiteral("iso.html"),
         "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">\r\n" + generator +
             "\r\n<TITLE>\xa3\xf3" "d\xbc</TITLE>\r\n</HEAD>\r\n<BODY>\r\nZa\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1 \xdf \xe4 \xa7\r\n</BODY>\r\n</HTML>\r\n"},
        {folder + QStringLiteral("utf.html"),
         "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n" + generator +
             "\n</HEAD>\n<BODY>\n" + QStringLiteral("Zażółć „cytat” – € ³ £ ¥ ¿ г я 日本 😀 pół współ").toUtf8() +
             "\n</BODY>\n</HTML>\n"},
    };
    for (const auto &[path, bytes] : pages) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        orvtest::Prompts().AnswerFile(path);
        menus->Action(QStringLiteral("xmn_open"))->trigger();
        editor = CurEditor.data();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Caption(), path);
        CurText->SetSelStart(CurText->Text().indexOf(QStringLiteral("</BODY>")));
        TypeInto(editor, QStringLiteral("x"));
        // Typing and erasing "x" restores the text but leaves the document marked as changed, so
        // the save really writes the file.
        Key(editor, Qt::Key_Backspace);
        EXPECT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        toolbar->Button(QStringLiteral("save"))->trigger();
        // The file and its backup both equal the original bytes, so the character set and the line
        // ends were kept.
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(ReadBytes(BackupPath(path)), bytes);
        CloseAll();
    }
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}

} // namespace
