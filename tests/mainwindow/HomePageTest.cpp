// "Orvanta w &Internecie": the program's own page, shown in the browser of the settings.

#include "mainwindow/help/HomePage.h"

#include "core/SharedState.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/Folders.h"

#include "BrowserStandIns.h"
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

    QString FakeBrowser(const QString &name, const QString &record)
    {
        return orvtest::FakeBrowser(m_folder, name, record);
    }

    orvtest::TempFolder m_folder;
    UrlCatcher catcher;
};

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
            EXPECT_EQ(orvtest::FakeBrowserRecord(record), QStringList{page});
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

} // namespace
