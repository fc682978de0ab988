/*
 * Tests the helpers that ask the user for a colour, an HTML file, a link, a picture or a deletion.
 * Answers are queued on the test prompts object first, and each helper call takes the next one, so
 * the queued order must match the order of the calls. Picking and viewing pictures go through
 * chooser and viewer objects that can be swapped in. They pass paths both ways through the shared
 * DialogValue, and each test sets them back to nullptr at its end.
 */
#include "editor/UserPrompts.h"

#include "core/SharedState.h"
#include "editor/TEditor.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

TEST(UserPrompts, ColoursAndTheirCancel)
{
    orvtest::Prompts().AnswerColor(QColor(0x12, 0x34, 0x56));
    orvtest::Prompts().AnswerColor(QColor(Qt::black));
    orvtest::Prompts().AnswerColor(std::nullopt);
    orvtest::Prompts().AnswerColor(QColor(0xff, 0x00, 0x80));
    orvtest::Prompts().AnswerColor(std::nullopt);
    // The colour comes back as one integer with red in the low byte: 0x12 + 256 × 0x34 + 65536 ×
    // 0x56 = 18 + 13312 + 5636096 = 5649426.
    EXPECT_EQ(AskForColor(), 0x12 + 256 * 0x34 + 65536 * 0x56);
    EXPECT_EQ(AskForColor(), 0);
    // A cancel gives -1, which stays distinct from black's 0 on the line above.
    EXPECT_EQ(AskForColor(), -1);
    // The fourth queued answer is written as upper-case hex in red, green, blue order, the reverse
    // of the integer's byte order.
    EXPECT_EQ(AskForColorHex(), QStringLiteral("FF0080"));
    EXPECT_EQ(AskForColorHex(), QString());
}

TEST(UserPrompts, AnHtmlFileAsChosenOrNothingOnCancel)
{
    orvtest::Prompts().AnswerFile(QStringLiteral("/strony/a.html"));
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_EQ(AskForHtmlFile(), QStringLiteral("/strony/a.html"));
    EXPECT_EQ(AskForHtmlFile(), QString());
    // A recorded call shows that the answers were taken through the prompts object.
    ASSERT_FALSE(orvtest::Prompts().Calls().isEmpty());
}

class UserPromptsWindowTest : public orvtest::EditorWindowTest
{
};

TEST_F(UserPromptsWindowTest, ALinkIsRelativeToTheCurrentDocument)
{
    // The linked file is put in a subfolder of the document's folder, so its expected link is a
    // plain relative path.
    QDir().mkpath(File(QStringLiteral("dział/inne")));
    QFile linked(File(QStringLiteral("dział/inne/b.html")));
    ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
    linked.close();
    TEditor *editor = NewWindow(File(QStringLiteral("dział/index.html")));
    // The link is made relative to the current editor's document, so both shared pointers are set
    // before asking.
    CurEditor = editor;
    CurText = editor->EditedText;
    orvtest::Prompts().AnswerFile(linked.fileName());
    orvtest::Prompts().AnswerFile(QString());
    // ".../dział/inne/b.html" seen from ".../dział/index.html" gives "inne/b.html".
    EXPECT_EQ(AskForHtmlLink(), QStringLiteral("inne/b.html"));
    EXPECT_EQ(AskForHtmlLink(), QString());
}

TEST(UserPrompts, APictureThroughTheChooserInForce)
{
    struct Chooser final : GraphicFileChooser
    {
        QString seen;
        // The chooser finds the starting path in DialogValue and writes its choice back there, and
        // `seen` keeps what AskForGraphicFile handed in.
        void ChooseGraphicFile() override
        {
            seen = DialogValue;
            DialogValue = QStringLiteral("/obrazki/b.gif");
        }
    } chooser;
    SetGraphicFileChooser(&chooser);
    EXPECT_EQ(AskForGraphicFile(QStringLiteral("/obrazki/a.gif")), QStringLiteral("/obrazki/b.gif"));
    EXPECT_EQ(chooser.seen, QStringLiteral("/obrazki/a.gif"));
    // With the chooser cleared, the next call uses the open dialog.
    SetGraphicFileChooser(nullptr);

    // Without a chooser the open dialog stands in; cancelling it gives "".
    orvtest::Prompts().AnswerFile(QString());
    EXPECT_EQ(AskForGraphicFile2(QStringLiteral("/obrazki/a.gif")), QString());
}

TEST(UserPrompts, AFileIsDeletedOnlyOnAnExplicitYes)
{
    orvtest::TempFolder folder;
    struct Case { int answer; bool kept; } cases[] = {
        {MsgBox::Yes, false}, {MsgBox::No, true}, {MsgBox::Cancel, true}};
    for (const Case &c : cases) {
        folder.Write(QStringLiteral("a.html"), "x");
        orvtest::Prompts().AnswerMessage(c.answer);
        ConfirmDeleteFile(folder.File(QStringLiteral("a.html")));
        EXPECT_EQ(QFileInfo::exists(folder.File(QStringLiteral("a.html"))), c.kept) << c.answer;
    }
    // The first message comes from the Yes case and names the full path.
    EXPECT_EQ(orvtest::Prompts().Messages().first(), QStringLiteral("Usunąć plik ") + folder.File(QStringLiteral("a.html")));

    // A file that is gone: nothing happens and nothing is shown beyond the question.
    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    // "brak.html" was never written.
    ConfirmDeleteFile(folder.File(QStringLiteral("brak.html")));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("brak.html"))));
}

TEST(UserPrompts, OnlyGifAndJpgPicturesGoToTheViewer)
{
    struct Viewer final : ImageFileViewer
    {
        QStringList shown;
        // The viewer records DialogValue at the moment it shows, which proves ViewImageFile puts
        // the path there first.
        void ShowImageFile() override { shown << DialogValue; }
    } viewer;
    SetImageFileViewer(&viewer);
    // Only a final ".jpg" or ".gif" in any case is shown. ".png", ".jpeg", an extension on a
    // folder name, ".gif" followed by another extension, and no extension at all are not.
    struct Case { const char *path; bool shown; } cases[] = {
        {"/obrazki/a.JPG", true},       {"/obrazki/b.gif", true},   {"/obrazki/c.Gif", true},
        {"/obrazki/d.png", false},      {"/obrazki/e.jpeg", false}, {"/obrazki.jpg/f", false},
        {"/obrazki/g.gif.txt", false},  {"/obrazki/h", false}};
    for (const Case &c : cases) {
        // This marker lets the check below see whether DialogValue was overwritten.
        DialogValue = QStringLiteral("przed");
        viewer.shown.clear();
        ViewImageFile(QString::fromUtf8(c.path));
        EXPECT_EQ(viewer.shown, c.shown ? QStringList{QString::fromUtf8(c.path)} : QStringList{}) << c.path;
        // A file that is not shown leaves DialogValue alone.
        if (!c.shown) {
            EXPECT_EQ(DialogValue, QStringLiteral("przed")) << c.path;
        }
    }
    SetImageFileViewer(nullptr);

    // Without a viewer nothing is shown and nothing fails.
    ViewImageFile(QStringLiteral("/obrazki/a.jpg"));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}
