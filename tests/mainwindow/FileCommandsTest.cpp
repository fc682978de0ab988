#include "mainwindow/FileCommands.h"

#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/RecentFiles.h"
#include "editor/TEditor.h"
#include "generators/Templ.h"
#include "mainwindow/MainWindowServices.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/Toolbars.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

namespace {

const QByteArray HtmlTemplate = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n";
const QByteArray ChannelTemplate = "<?XML VERSION=\"1.0\"?>\r\n<!DOCTYPE CHANNEL>\r\n<CHANNEL HREF=\"x\">\r\n</CHANNEL>\r\n";

QString Generator()
{
    return QStringLiteral("<META HTTP-EQUIV=\"Generator\" CONTENT=\"Orvanta wersja ") + VersionText() + QStringLiteral("\">");
}

QList<TEditor *> EditorWindows()
{
    QList<TEditor *> editors;
    for (QWidget *form : FormRegistry::Forms())
        if (auto *editor = qobject_cast<TEditor *>(form))
            editors << editor;
    return editors;
}

// The main window's services recorded; the menus still show each window's own state.
class RecordingServices final : public MainWindowServices
{
public:
    void EnableToolbars() override { calls << QStringLiteral("EnableToolbars"); }
    void SetFileManagerFolder(const QString &folder) override { calls << QStringLiteral("SetFileManagerFolder ") + folder; }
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
        m_work.Write(QStringLiteral("Orvanta.ini"), "[Document]\r\nCharset=ISO-8859-2\r\n");
        MainIni.Init(m_work.File(QStringLiteral("Orvanta.ini")));
        SetMainWindowServices(&services);
        m_orvan = std::make_unique<Orvan>();
        services.menus = m_orvan->MenuBar();
        m_orvan->show();
        QDir().mkpath(m_work.File(QStringLiteral("robocze")));
        SetCurrentFolder(m_work.File(QStringLiteral("robocze/")));
        ASSERT_TRUE(m_work.Write(QStringLiteral("pusty.html"), HtmlTemplate));
        ASSERT_TRUE(m_work.Write(QStringLiteral("kanal.cdf"), ChannelTemplate));
        ASSERT_TRUE(m_work.Write(QStringLiteral("nowy.hst"), "\r\n"));
    }

    void TearDown() override
    {
        SetTemplRunner({});
        for (TEditor *editor : EditorWindows())
            editor->EditedText->SetTextModified(false);
        m_orvan.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        SetMainWindowServices(nullptr);
    }

    QString File(const QString &name) const { return m_work.File(name); }

    static void AnswerTempl(int result, const QString &value)
    {
        SetTemplRunner([result, value] {
            DialogResult = result;
            DialogValue = value;
        });
    }

    static void CloseAll()
    {
        IgnoreChange = true;
        for (TEditor *editor : EditorWindows()) {
            if (auto *frame = qobject_cast<QMdiSubWindow *>(editor->parentWidget()))
                frame->close();
            else
                editor->close();
        }
        IgnoreChange = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RecordingServices services;
    std::unique_ptr<Orvan> m_orvan;

private:
    orvtest::TempFolder m_work;
};

} // namespace

// The template dialog's answers: 0 nothing, 1 a new untitled document from the template (with
// the configured character set and the Generator declared), 2 the template itself, 3 a new
// template just made, opened under its own path.
TEST_F(FileCommandsTest, NewDocumentByTheTemplateDialogsAnswer)
{
    const QString folder = File(QStringLiteral("robocze/"));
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
    const std::vector<Case> cases = {
        {"0: nothing", 0, File(QStringLiteral("pusty.html")), {}, {}, false, {}},
        {"1: a page", 1, File(QStringLiteral("pusty.html")), folder + QStringLiteral("BezTytułu.html"),
         QStringLiteral("html"), true,
         QStringLiteral("<HTML>\r\n<HEAD>\r\n ") + contentType + QStringLiteral("\r\n ") + Generator() +
             QStringLiteral("\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n")},
        {"1: a channel gets no tags", 1, File(QStringLiteral("kanal.cdf")), folder + QStringLiteral("BezTytułu.cdf"),
         QStringLiteral("cdf"), true, QString::fromLatin1(ChannelTemplate)},
        {"2: the template to edit", 2, File(QStringLiteral("nowy.hst")), File(QStringLiteral("nowy.hst")),
         QStringLiteral("szablon"), false, QStringLiteral("\r\n")},
        {"3: a new template", 3, File(QStringLiteral("nowy.hst")), File(QStringLiteral("nowy.hst")),
         QStringLiteral("szablon"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services.calls.clear();
        AnswerTempl(c.answer, c.templ);

        mn_files_new_Click();

        const QList<TEditor *> editors = EditorWindows();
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
        EXPECT_EQ(RecentFileEntry(0), c.templ);
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        CloseAll();
    }
}

TEST_F(FileCommandsTest, NewDocumentFromAMissingTemplateSaysSoAndCreatesNothing)
{
    const QString missing = File(QStringLiteral("zniknal.html"));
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
    AnswerTempl(2, templ);
    mn_files_new_Click();
    ASSERT_EQ(EditorWindows().size(), 1);
    const QString before = EditorWindows().first()->EditedText->Text();

    AnswerTempl(1, templ);
    mn_files_new_Click();
    ASSERT_EQ(EditorWindows().size(), 1);
    EXPECT_EQ(EditorWindows().first()->EditedText->Text(), before);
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
        SetCurrentFolder(File(QStringLiteral("robocze/")));
        orvtest::Prompts().AnswerFile(c.chosen);

        mn_open_Click();

        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        const FileRequest request = orvtest::Prompts().Calls().first().file;
        EXPECT_EQ(request.title, QStringLiteral("Otwórz dokument"));
        EXPECT_EQ(request.filter, QStringLiteral("Pliki HTML (*.HTML,*.HTM,*SHTM)|*.html;*.htm;*.shtm|"
                                                 "Pliki kanałów inf. (*.CDF)|*.cdf|Wszystkie pliki (*.*)|*.*|"));
        EXPECT_EQ(request.folder, File(QStringLiteral("robocze/")));
        EXPECT_TRUE(services.calls.contains(QStringLiteral("EnableToolbars")));
        EXPECT_EQ(EditorWindows().size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(CurEditor->Caption(), path);
            EXPECT_TRUE(services.calls.contains(QStringLiteral("SetFileManagerFolder ") + File(QString())));
            EXPECT_EQ(CurrentFolder(), File(QString()));
        }
        CloseAll();
    }
}

// The filter's patterns match file names in any letter case, "*.htm" and "*.html" both.
TEST_F(FileCommandsTest, OpenFilterMatchesWithoutCase)
{
    const QString filter = QtFileFilter(OpenDialogFilter());
    EXPECT_TRUE(filter.startsWith(QStringLiteral("Pliki HTML ("))) << filter.toStdString();
    for (const char *name : {"INDEX.HTML", "index.htm", "Page.Html", "a.SHTM"}) {
        SCOPED_TRACE(name);
        const QString first = filter.section(QStringLiteral(";;"), 0, 0);
        const QString patterns = first.mid(first.lastIndexOf(u'(') + 1).chopped(1);
        bool matched = false;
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
    orvtest::Prompts().AnswerFile(first);
    menus->Action(QStringLiteral("xmn_open"))->trigger();
    orvtest::Prompts().AnswerFile(second);
    m_orvan->Toolbars()->Toolbar0_ButtonClick(QStringLiteral("open"));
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
    CurText->SetSelText(QStringLiteral("<!-- x -->"));
    m_orvan->Toolbars()->Toolbar0_ButtonClick(QStringLiteral("save"));
    EXPECT_EQ(CurEditor->NeedToBeSaved, QStringLiteral("False"));
    QFile saved(first);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("<!-- x --><HTML>"));

    m_orvan->Toolbars()->Toolbar0_ButtonClick(QStringLiteral("Close"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(EditorWindows().size(), 1);
    menus->Action(QStringLiteral("xmn_closeall"), 1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(EditorWindows().isEmpty());

    AnswerTempl(1, File(QStringLiteral("pusty.html")));
    m_orvan->Toolbars()->Toolbar0_ButtonClick(QStringLiteral("new"));
    EXPECT_EQ(EditorWindows().size(), 1);
    EXPECT_TRUE(orvtest::Prompts().AllAnswered());
}
