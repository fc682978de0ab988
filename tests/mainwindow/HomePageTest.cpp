// "Orvanta w &Internecie": the program's own page, shown in the browser of the settings.

#include "mainwindow/HomePage.h"

#include "core/SharedState.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/Folders.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv;

// Receives what would go to the system's default browser.
class HomePageUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls << url; }
};

namespace {

class HomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramDir = m_folder.File(QStringLiteral("program/"));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    }

    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void WriteIni(const QByteArray &text)
    {
        ASSERT_TRUE(m_folder.Write(QStringLiteral("Orvanta.ini"), text));
        MainIni.Init(m_folder.File(QStringLiteral("Orvanta.ini")));
    }

    // A browser program that writes each argument it gets on a line of its own into `record`.
    QString FakeBrowser(const QString &name, const QString &record)
    {
        QByteArray quoted = QFile::encodeName(record);
        quoted.replace('\'', "'\\''");
        EXPECT_TRUE(m_folder.Write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + quoted + "'; done\n"));
        QFile::setPermissions(m_folder.File(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return m_folder.File(name);
    }

    // The lines the fake browser recorded, once it has written them.
    static QStringList Recorded(const QString &record)
    {
        QDeadlineTimer deadline(10000);
        while (QFileInfo(record).size() == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        QThread::msleep(100);
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    orvtest::TempFolder m_folder;
    HomePageUrlCatcher catcher;
};

} // namespace

// The page the program ships is a readable Polish page about the program.
TEST_F(HomePageTest, TheShippedPage)
{
    const QString shipped = ShippedDataDir() + QStringLiteral("HomePage/index.html");
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << shipped.toStdString();
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Orvanta</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(page.contains(QStringLiteral("Orvanta w Internecie")));
    EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("</html>")));

    // The user's program folder comes first; a folder without the page uses the shipped one.
    EXPECT_EQ(HomePagePath(), shipped);
    ASSERT_TRUE(m_folder.Write(QStringLiteral("program/HomePage/index.html"), "<html>własna</html>"));
    EXPECT_EQ(HomePagePath(), m_folder.File(QStringLiteral("program/HomePage/index.html")));
}

// The browser of the settings decides, as for previews: the default browser, a program given
// the page as its one argument, or the error for a program that is not there.
TEST_F(HomePageTest, ThePageInTheBrowserOfTheSettings)
{
    ASSERT_TRUE(m_folder.Write(QStringLiteral("program/HomePage/index.html"), "<html>strona</html>"));
    const QString page = m_folder.File(QStringLiteral("program/HomePage/index.html"));
    const QString record = m_folder.File(QStringLiteral("zapis.txt"));
    const QString browser = FakeBrowser(QStringLiteral("moje programy/przegladarka.sh"), record);

    struct Case
    {
        const char *name;
        QByteArray current;
        bool defaultBrowser;
        bool started;
        QStringList errors;
    };
    const std::vector<Case> cases = {
        {"no setting", "", true, false, {}},
        {"domyślna", "[Browser]\r\nCurrent=domy\x9clna\r\n", true, false, {}},
        {"Domyślna in capitals", "[Browser]\r\nCurrent=DOMY\x8cLNA\r\n", true, false, {}},
        {"a browser program", "[Browser]\r\nCurrent=" + browser.toUtf8() + "\r\n", false, true, {}},
        {"a program that is not there", "[Browser]\r\nCurrent=/nie/ma/przegladarki\r\n", false, false,
         {QStringLiteral("Nie mogę otworzyć przeglądarki")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        catcher.urls.clear();
        QFile::remove(record);
        WriteIni(c.current);
        ShowHomePage();
        EXPECT_EQ(catcher.urls, c.defaultBrowser ? QList<QUrl>{QUrl::fromLocalFile(page)} : QList<QUrl>{});
        if (c.started) {
            EXPECT_EQ(Recorded(record), QStringList{page});
        }
        EXPECT_EQ(orvtest::Prompts().Messages(), c.errors);
    }
}

TEST_F(HomePageTest, TheMenuItemShowsThePage)
{
    WriteIni("");
    Orvan orvan;
    QAction *item = orvan.MenuBar()->Action(QStringLiteral("xmn_aboutinternet"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // The main window's start does not set the program folder here: the shipped page is shown.
    ProgramDir = m_folder.File(QStringLiteral("program/"));
    item->trigger();
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(ShippedDataDir() + QStringLiteral("HomePage/index.html"))});
}

#include "HomePageTest.moc"
