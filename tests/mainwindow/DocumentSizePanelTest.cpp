// The size panel of the started program's status bar: a click shows the page together with the
// pictures it refers to; the line panel's click changes nothing.

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "core/TextUtils.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "mainwindow/Orvan.h"

#include "ForgetChanges.h"
#include "StartedProgramFixture.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each test writes a page and a 5000-byte picture it refers to, starts the program on the page,
// and calls orvtest::ForgetChanges before the base teardown.
class DocumentSizePanelTest : public orvtest::StartedProgramTest
{
protected:
    void OpenPage()
    {
        // The picture's name differs in letter case from the page's reference, yet the expected
        // total still counts it.
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/Zdjecie.JPG"), QByteArray(5000, 'z')));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), page));
        StartProgram();
        OpenDocument(site.File(QStringLiteral("strona.html")));
        QCoreApplication::processEvents();
        ASSERT_TRUE(CurEditor);
        // A caption equal to the full path shows the page was opened from disk, not as an untitled
        // document.
        ASSERT_EQ(CurEditor->Caption(), site.File(QStringLiteral("strona.html")));
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
        StartedProgramTest::TearDown();
    }

    static void Click(const QString &key)
    {
        QLabel *panel = StatusPanel(key);
        ASSERT_TRUE(panel);
        // A press followed by a release is the click the panel reacts to.
        Mouse(panel, QEvent::MouseButtonPress, Qt::LeftButton);
        Mouse(panel, QEvent::MouseButtonRelease, Qt::LeftButton);
    }

    const QByteArray page = "<HTML><BODY><IMG SRC=\"obrazki/zdjecie.jpg\"></BODY></HTML>";
    orvtest::TempFolder site;
};

TEST_F(DocumentSizePanelTest, AClickShowsThePageWithItsPictures)
{
    OpenPage();
    // The text as the editor holds it, with whatever the opening added to it.
    const qsizetype length = CurText->Length();
    ASSERT_TRUE(CurText->Text().contains(QStringLiteral("obrazki/zdjecie.jpg")));

    Click(QStringLiteral("docsize"));
    // The editor's length plus the picture's 5000 bytes: a text of 60 characters would give
    // FormatFileSize(5060).
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), FormatFileSize(static_cast<float>(length + 5000)));
    // The panel must not show the page's size alone.
    EXPECT_NE(StatusPanelText(QStringLiteral("docsize")), FormatFileSize(static_cast<float>(length)));
    EXPECT_EQ(StatusPanelText(QStringLiteral("status")), QStringLiteral("Gotowy"));
}

TEST_F(DocumentSizePanelTest, AClickOnTheLinePanelLeavesTheSize)
{
    OpenPage();
    // Both panels are read before the click, so equality afterwards shows that the line panel's
    // click changed neither.
    const QString before = StatusPanelText(QStringLiteral("docsize"));
    const QString line = StatusPanelText(QStringLiteral("docline"));
    Click(QStringLiteral("docline"));
    EXPECT_EQ(StatusPanelText(QStringLiteral("docsize")), before);
    EXPECT_EQ(StatusPanelText(QStringLiteral("docline")), line);
}

} // namespace
