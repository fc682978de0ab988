#include "mainwindow/preview/InternalBrowser.h"
#include "mainwindow/preview/Preview.h"
#include "mainwindow/preview/PreviewBrowsers.h"
#include "mainwindow/preview/PreviewDialogs.h"
#include "mainwindow/preview/PreviewFile.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Install.h"
#include "mainwindow/Lifecycle.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "mainwindow/OrvanServices.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include "BrowserStandIns.h"
#include "QtPrinters.h"
#include "CoreTestSupport.h"
#include "PreviewFixture.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

const QByteArray FrameSet = "<html><head><title>Ramki testowe</title></head>\r\n"
                            "<frameset cols=\"50%,50%\"><frame src=\"a.html\"><frame src=\"b.html\"></frameset>\r\n"
                            "</html>\r\n";
const QByteArray FrameA = "<html><head><title>Ramka A</title></head><body>A</body></html>\r\n";
const QByteArray FrameB = "<html><head><title>Ramka B</title></head><body>B</body></html>\r\n";

class PreviewTest : public orvtest::PreviewWindowTest
{
protected:
    void SetUp() override
    {
        WriteIni("[Document]\r\nCharset=ISO-8859-2\r\n");
        MainIni.Init(m_work.File(QStringLiteral("Orvanta.ini")));
        ForgetOwnPreviewFile();
        ShowWindow();
        if (HasFatalFailure())
            return;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        PreviewWindowTest::TearDown();
    }

    QString File(const QString &name) const { return m_work.File(name); }
    void Write(const QString &name, const QByteArray &bytes) { ASSERT_TRUE(m_work.Write(name, bytes)); }
    QByteArray Read(const QString &name) const { return m_work.Read(name); }
    void WriteIni(const QByteArray &text) { ASSERT_TRUE(m_work.Write(QStringLiteral("Orvanta.ini"), text)); }

    // Opens a document of the test folder in an editor window, the active one.
    TEditor *Open(const QString &name, const QByteArray &text)
    {
        EXPECT_TRUE(m_work.Write(name, text));
        OpenDocument(File(name));
        QCoreApplication::processEvents();
        auto *editor = qobject_cast<TEditor *>(ActiveChildWindow());
        EXPECT_NE(editor, nullptr);
        if (editor) {
            EXPECT_EQ(editor->Caption(), File(name));
        }
        return editor;
    }

    QString FakeBrowser(const QString &name, const QString &record)
    {
        return orvtest::FakeBrowser(m_work, name, record);
    }

    InternalBrowser *Browser() const { return preview->Browser(); }

    // Waits until `browser` has finished `loadsBefore` + 1 loads.
    bool WaitForLoad(int loadsBefore) { return orvtest::WaitFor([&] { return m_loads > loadsBefore; }, 30000); }

    // Counts the pages the browser window has finished loading.
    void CountLoads()
    {
        if (Browser() && !m_counting) {
            m_counting = true;
            QObject::connect(Browser(), &InternalBrowser::PageLoaded, Browser(), [this] { ++m_loads; });
        }
    }

    // Runs the internal preview command (F5) and waits for its page.
    bool PreviewInternallyAndWait()
    {
        QAction *item = m_orvan->MenuBar()->Action(QStringLiteral("mn_internal_view"));
        if (!item)
            return false;
        CountLoads();
        const int before = m_loads;
        item->trigger();
        CountLoads();
        return Browser() && WaitForLoad(before);
    }

    QVariant RunScript(const QString &script) { return ScriptValue(script, 20000); }

    int m_loads = 0;
    bool m_counting = false;

    UrlCatcher catcher;
};

// The preview goes next to the document, and never over a file the program did not write: the
// user's own "Orvanta.html", or the document itself of that name, stays as it was, also when the
// next preview deletes the previous one.
TEST_F(PreviewTest, PreviewFileNeverReplacesOrDeletesAFileItDidNotWrite)
{
    struct Case
    {
        const char *what;
        QString document;      // opened and previewed
        QString usersFile;     // a file of the user's that is there before ("" none)
        QString expected;      // where the preview goes
    };
    const QList<Case> cases = {
        {"a free name", QStringLiteral("wolna/index.html"), QString(), QStringLiteral("wolna/Orvanta.html")},
        {"the user's page of that name", QStringLiteral("zajeta/index.html"), QStringLiteral("zajeta/Orvanta.html"),
         QStringLiteral("zajeta/Orvanta-2.html")},
        {"the document itself", QStringLiteral("sam/Orvanta.html"), QStringLiteral("sam/Orvanta.html"),
         QStringLiteral("sam/Orvanta-2.html")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray usersBytes = "<html><body>moja strona " + QByteArray(c.what) + "</body></html>\r\n";
        if (!c.usersFile.isEmpty())
            Write(c.usersFile, usersBytes);
        TEditor *editor = c.usersFile == c.document ? Open(c.document, usersBytes)
                                                    : Open(c.document, "<html><body>podgląd</body></html>\r\n");
        ASSERT_NE(editor, nullptr);
        editor->EditedText->SetText(QStringLiteral("<html><body>zmieniony</body></html>\r\n"));

        ASSERT_TRUE(WritePreviewFile());
        EXPECT_EQ(PreviewFile, File(c.expected));
        EXPECT_EQ(Read(c.expected), QByteArray("<html><body>zmieniony</body></html>\r\n"));
        if (!c.usersFile.isEmpty()) {
            EXPECT_EQ(Read(c.usersFile), usersBytes);
        }

        // The next preview, of a document elsewhere, deletes this preview and nothing else.
        ASSERT_NE(Open(QStringLiteral("inny/x.html"), "<html></html>\r\n"), nullptr);
        ASSERT_TRUE(WritePreviewFile());
        EXPECT_EQ(PreviewFile, File(QStringLiteral("inny/Orvanta.html")));
        EXPECT_FALSE(QFileInfo::exists(File(c.expected)) && c.expected != c.usersFile);
        if (!c.usersFile.isEmpty()) {
            EXPECT_EQ(Read(c.usersFile), usersBytes);
        }
    }
}

// A preview file that the user has saved over since is the user's: the next preview leaves it.
TEST_F(PreviewTest, PreviewFileSavedOverByTheUserIsNotDeleted)
{
    ASSERT_NE(Open(QStringLiteral("a/index.html"), "<html></html>\r\n"), nullptr);
    ASSERT_TRUE(WritePreviewFile());
    ASSERT_EQ(PreviewFile, File(QStringLiteral("a/Orvanta.html")));
    QThread::msleep(20);
    Write(QStringLiteral("a/Orvanta.html"), "<html><body>zapisana przez użytkownika, dłuższa</body></html>");

    ASSERT_NE(Open(QStringLiteral("b/index.html"), "<html></html>\r\n"), nullptr);
    ASSERT_TRUE(WritePreviewFile());
    EXPECT_EQ(Read(QStringLiteral("a/Orvanta.html")),
              QByteArray("<html><body>zapisana przez użytkownika, dłuższa</body></html>"));
    // Nor is it taken again for a preview of its folder.
    ASSERT_NE(Open(QStringLiteral("a/druga.html"), "<html></html>\r\n"), nullptr);
    ASSERT_TRUE(WritePreviewFile());
    EXPECT_EQ(PreviewFile, File(QStringLiteral("a/Orvanta-2.html")));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("b/Orvanta.html"))));

    // Nor at the end of the run, when the temporary files go.
    QThread::msleep(20);
    Write(QStringLiteral("a/Orvanta-2.html"), "<html><body>też moja</body></html>");
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    bool cancel = false;
    MDIForm_Unload(cancel);
    ASSERT_FALSE(cancel);
    EXPECT_EQ(Read(QStringLiteral("a/Orvanta-2.html")), QByteArray("<html><body>też moja</body></html>"));
}

// Our own last preview goes at the end of the run.
TEST_F(PreviewTest, OwnPreviewFileIsDeletedAtTheEnd)
{
    ASSERT_NE(Open(QStringLiteral("a/index.html"), "<html></html>\r\n"), nullptr);
    ASSERT_TRUE(WritePreviewFile());
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    bool cancel = false;
    MDIForm_Unload(cancel);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("a/Orvanta.html"))));
}

TEST_F(PreviewTest, UntitledDocumentIsPreviewedInTheCurrentFolder)
{
    QDir().mkpath(File(QStringLiteral("biezacy")));
    SetCurrentFolder(File(QStringLiteral("biezacy/")));
    CreateNewDocumentWindow();
    ASSERT_TRUE(WritePreviewFile());
    EXPECT_EQ(PreviewFile, File(QStringLiteral("biezacy/Orvanta.html")));
    EXPECT_TRUE(QFileInfo::exists(PreviewFile));
}

// The browser of the settings is started with the target as one argument, blanks and all; the
// fixed preview file, named relative to the document, is given instead of the preview.
TEST_F(PreviewTest, ExternalBrowserGetsTheTargetAsOneArgument)
{
    const QString record = File(QStringLiteral("wywołania.txt"));
    const QString browser = FakeBrowser(QStringLiteral("moje programy/fake browser.sh"), record);
    WriteIni("[Browser]\r\nCurrent=" + browser.toUtf8() + "\r\n");
    MainIni.Init(File(QStringLiteral("Orvanta.ini")));
    ASSERT_NE(Open(QStringLiteral("moja strona/index #1.html"), FrameSet), nullptr);

    // The standard toolbar's "view".
    m_orvan->Commands()->PressButton(QStringLiteral("view"));
    EXPECT_EQ(orvtest::FakeBrowserRecord(record), QStringList{File(QStringLiteral("moja strona/Orvanta.html"))});
    EXPECT_TRUE(Read(QStringLiteral("moja strona/Orvanta.html")).contains("<frameset cols=\"50%,50%\">"));

    QFile::remove(record);
    AlwaysViewFile = QStringLiteral("ramki i treść.html");
    PreviewInBrowser();
    EXPECT_EQ(orvtest::FakeBrowserRecord(record), QStringList{File(QStringLiteral("moja strona/ramki i treść.html"))});
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST_F(PreviewTest, MissingBrowserIsReportedAndTouchesNoFile)
{
    ASSERT_NE(Open(QStringLiteral("s/index.html"), "<html></html>\r\n"), nullptr);
    ASSERT_TRUE(WritePreviewFile());
    const QString before = PreviewFile;
    WriteIni("[Browser]\r\nCurrent=/nie/ma/takiej/przeglądarki\r\n");
    MainIni.Init(File(QStringLiteral("Orvanta.ini")));
    ASSERT_NE(Open(QStringLiteral("t/index.html"), "<html></html>\r\n"), nullptr);
    PreviewInBrowser();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList{QStringLiteral("Nie mogę otworzyć przeglądarki")});
    EXPECT_EQ(PreviewFile, before);
    EXPECT_TRUE(QFileInfo::exists(before));
    EXPECT_TRUE(catcher.urls.isEmpty());
}

// A preview file that cannot be written is reported once, and no browser is sent to a file
// that is not there; a fixed file to show is still shown.
TEST_F(PreviewTest, APreviewFileThatCannotBeWrittenOpensNoBrowser)
{
    ASSERT_NE(Open(QStringLiteral("s/index.html"), "<html></html>\r\n"), nullptr);
    orvtest::RefusedFiles faults;
    faults.RefuseWriting(File(QStringLiteral("s/Orvanta.html")));
    // The configuration is Windows-1250 text: "\x9c" is "ś".
    const QList<QByteArray> settings = {"", "domy\x9clna"};
    for (const QByteArray &setting : settings) {
        SCOPED_TRACE(setting.toStdString());
        orvtest::Prompts().Reset();
        catcher.urls.clear();
        WriteIni("[Browser]\r\nCurrent=" + setting + "\r\n");
        MainIni.Init(File(QStringLiteral("Orvanta.ini")));
        PreviewInBrowser();
        ASSERT_EQ(orvtest::Prompts().Messages().size(), 1);
        EXPECT_TRUE(orvtest::Prompts().Messages().first().startsWith(QStringLiteral("Nie można zapisać pliku ")));
        EXPECT_TRUE(catcher.urls.isEmpty());
    }

    // Nor the internal preview.
    orvtest::Prompts().Reset();
    m_orvan->MenuBar()->Action(QStringLiteral("mn_internal_view"))->trigger();
    EXPECT_EQ(orvtest::Prompts().Messages().size(), 1);
    EXPECT_EQ(Browser(), nullptr);

    // A browser program is not started either.
    const QString record = File(QStringLiteral("wywołania.txt"));
    WriteIni("[Browser]\r\nCurrent=" + FakeBrowser(QStringLiteral("fake.sh"), record).toUtf8() + "\r\n");
    MainIni.Init(File(QStringLiteral("Orvanta.ini")));
    PreviewInBrowser();
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(record));

    // The fixed file needs no preview file.
    orvtest::Prompts().Reset();
    AlwaysViewFile = File(QStringLiteral("s/stała.html"));
    PreviewInBrowser();
    EXPECT_EQ(orvtest::FakeBrowserRecord(record), QStringList{AlwaysViewFile});
    AlwaysViewFile.clear();
}

// The default browser gets a file address in which blanks, "#" and "%" stay part of the path.
TEST_F(PreviewTest, DefaultBrowserGetsTheFileAddress)
{
    // The configuration is Windows-1250 text: "\x8c" is "Ś", "\x9c" is "ś".
    const QList<QByteArray> settings = {"", "Current=DOMY\x8cLNA\r\n", "Current=domy\x9clna\r\n"};
    for (const QByteArray &setting : settings) {
        SCOPED_TRACE(setting.toStdString());
        catcher.urls.clear();
        WriteIni("[Browser]\r\n" + setting);
        MainIni.Init(File(QStringLiteral("Orvanta.ini")));
        ASSERT_NE(Open(QStringLiteral("a b/#1 100%/strona.html"), "<html></html>\r\n"), nullptr);
        PreviewInBrowser();
        ASSERT_EQ(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.first();
        EXPECT_TRUE(url.isLocalFile());
        EXPECT_EQ(url.toLocalFile(), File(QStringLiteral("a b/#1 100%/Orvanta.html")));
        EXPECT_TRUE(url.fragment().isEmpty());
        EXPECT_TRUE(url.toString(QUrl::FullyEncoded).contains(QStringLiteral("/%231%20100%25/")));
    }
}

TEST_F(PreviewTest, BrowserListShowsTheNamesAndPreviewsInTheChosenOne)
{
    const QString record = File(QStringLiteral("wywołania.txt"));
    const QString browser = FakeBrowser(QStringLiteral("bin/FAKE BROWSER.SH"), record);
    WriteIni("[Browser]\r\nCurrent=Domy\x9clna\r\nCountItem=3\r\nItem1=Domy\x9clna\r\nItem2=" + browser.toUtf8() +
             "\r\n");
    MainIni.Init(File(QStringLiteral("Orvanta.ini")));
    ASSERT_NE(Open(QStringLiteral("strona/index.html"), "<html></html>\r\n"), nullptr);

    {
        // Esc closes the list without a preview.
        BrowsersDialog dialog;
        QStringList names;
        for (int i = 0; i < dialog.Lista->count(); ++i)
            names << dialog.Lista->item(i)->text();
        EXPECT_EQ(names, QStringList({QString(), QStringLiteral("Domyślna"), QStringLiteral("Fake browser")}));
        EXPECT_TRUE(dialog.Lista->selectedItems().isEmpty());
        dialog.show();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.Lista, &enter);   // nothing selected: nothing happens
        EXPECT_TRUE(dialog.isVisible());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.Lista, &esc);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_TRUE(catcher.urls.isEmpty());
    }
    {
        // Choosing an entry previews in that browser, whatever the settings name as current.
        BrowsersDialog dialog;
        dialog.show();
        dialog.Lista->setCurrentRow(2);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(orvtest::FakeBrowserRecord(record), QStringList{File(QStringLiteral("strona/Orvanta.html"))});
        EXPECT_TRUE(catcher.urls.isEmpty());
    }
    {
        // The empty entry of a missing item is the default browser.
        BrowsersDialog dialog;
        dialog.show();
        dialog.Lista->setCurrentRow(0);
        EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(File(QStringLiteral("strona/Orvanta.html")))});
    }
}

TEST_F(PreviewTest, BrowserDisplayNames)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("/usr/bin/FIREWALL.EXE"), QStringLiteral("Firewall")},
        {QStringLiteral("C:\\Programy\\VIEWER.EXE"), QStringLiteral("Viewer")},
        {QStringLiteral("/opt/moja.przegladarka.sh"), QStringLiteral("Moja.przegladarka")},
        {QStringLiteral("/usr/bin/lynx"), QStringLiteral("Lynx")},
        {QStringLiteral("Domyślna"), QStringLiteral("Domyślna")},
        {QString(), QString()},
    };
    for (const auto &[item, name] : cases)
        EXPECT_EQ(BrowserDisplayName(item), name) << item.toStdString();
}

TEST_F(PreviewTest, AlwaysViewStoresTheTypedNameAndCancelKeepsIt)
{
    ASSERT_NE(Open(QStringLiteral("witryna/rama.html"), "<html></html>\r\n"), nullptr);
    {
        AlwaysViewDialog dialog;
        EXPECT_TRUE(dialog.FileName->text().isEmpty());
        dialog.show();
        dialog.FileName->setText(QStringLiteral("ramki.html"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.FileName, &enter);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(AlwaysViewFile, QStringLiteral("ramki.html"));
    }
    {
        AlwaysViewDialog dialog;
        dialog.show();
        dialog.FileName->setText(QStringLiteral("inne.html"));
        dialog.Command1->click();
        EXPECT_EQ(AlwaysViewFile, QStringLiteral("ramki.html"));
    }
    {
        // A picked file is named relative to the document.
        AlwaysViewDialog dialog;
        dialog.show();
        Write(QStringLiteral("witryna/ramy/index.html"), FrameSet);
        orvtest::Prompts().AnswerFile(File(QStringLiteral("witryna/ramy/index.html")));
        dialog.Toolbar1->click();
        EXPECT_EQ(dialog.FileName->text(), QStringLiteral("ramy/index.html"));
        dialog.Command2->click();
        EXPECT_EQ(AlwaysViewFile, QStringLiteral("ramy/index.html"));
    }
    {
        // OK with an empty name shows the document again.
        AlwaysViewDialog dialog;
        dialog.show();
        dialog.Command2->click();
        EXPECT_TRUE(AlwaysViewFile.isEmpty());
    }
}

// The internal preview shows a frame set with its caption; leaving it hides it, and the next
// preview shows it again with the page brought up to date, its history kept.
TEST_F(PreviewTest, InternalPreviewShowsAFrameSetAndWorksAgainAfterBeingLeft)
{
    Write(QStringLiteral("ramki/a.html"), FrameA);
    Write(QStringLiteral("ramki/b.html"), FrameB);
    TEditor *editor = Open(QStringLiteral("ramki/index.html"), FrameSet);
    ASSERT_NE(editor, nullptr);

    ASSERT_TRUE(PreviewInternallyAndWait());
    InternalBrowser *browser = Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(FormRegistry::Tag(browser), QStringLiteral("browser"));
    EXPECT_TRUE(preview->IsBrowserShown());
    EXPECT_EQ(browser->Url(), QUrl::fromLocalFile(File(QStringLiteral("ramki/Orvanta.html"))));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Ramki testowe"));
    // The preview's window has the program's own picture (the menu bar shows it while the window
    // is maximised), not the toolkit's.
    auto *frame = qobject_cast<QMdiSubWindow *>(browser->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(RunScript(QStringLiteral("window.frames.length")).toInt(), 2);
    EXPECT_TRUE(preview->SelViewer->isChecked());
    EXPECT_FALSE(preview->SelEditor->isChecked());

    // "Powrót do edycji": hidden, the editor window in front again.
    preview->SelEditor->click();
    EXPECT_FALSE(preview->IsBrowserShown());
    EXPECT_TRUE(preview->IsBrowserLoaded());
    EXPECT_EQ(ActiveChildWindow(), editor);
    EXPECT_FALSE(IgnoreChange);

    // F5 again: the same window, shown with the changed document.
    editor->EditedText->SetText(QString::fromUtf8(FrameSet).replace(QStringLiteral("Ramki testowe"),
                                                                    QStringLiteral("Ramki po zmianie")));
    QStringList titles;
    QObject::connect(browser, &QWidget::windowTitleChanged, browser, [&](const QString &title) { titles << title; });
    ASSERT_TRUE(PreviewInternallyAndWait());
    EXPECT_EQ(Browser(), browser);
    EXPECT_TRUE(preview->IsBrowserShown());
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Ramki po zmianie"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Otwieram...")));

    // Activating an editor window leaves the preview too; the viewer button enters it again.
    ActivateForm(editor);
    QCoreApplication::processEvents();
    EXPECT_FALSE(preview->IsBrowserShown());
    {
        const int before = m_loads;
        AlwaysViewFile = QStringLiteral("a.html");
        preview->SelViewer->click();
        ASSERT_TRUE(WaitForLoad(before));
    }
    EXPECT_TRUE(preview->IsBrowserShown());
    EXPECT_TRUE(IgnoreChange);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Ramka A"));

    // The history is kept: "Poprzednia" goes back to the frame set.
    {
        const int before = m_loads;
        browser->tbToolBar->actions().at(0)->trigger();
        ASSERT_TRUE(WaitForLoad(before));
    }
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Ramki po zmianie"));
    QStringList tips;
    for (QAction *button : browser->tbToolBar->actions())
        tips << button->toolTip();
    EXPECT_EQ(tips, QStringList({"Poprzednia", "Następna", "Stop", "Odśwież"}));

    preview->SelEditor->click();
    EXPECT_FALSE(preview->IsBrowserShown());
    EXPECT_FALSE(IgnoreChange);
}

} // namespace
