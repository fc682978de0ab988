// The help buttons of the tag dialogs ask the help viewer for their dialog's topic number.

#include "core/HelpIndex.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "tags/ImageDialog.h"
#include "tags/InlineTagDialogs.h"
#include "tags/MetaVariablesDialog.h"

#include "EditorWindowFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class ContextRecorder : public HelpService
{
public:
    void ShowHelpContext(int context) override { contexts << context; }
    QList<int> contexts;
};

class TagHelpButtonsTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ProgramDir = m_program.Path();
        QDir(m_program.Path()).mkpath(QStringLiteral("Listy"));
        Port<HelpService>::Install(&m_help);
    }
    void TearDown() override
    {
        Port<HelpService>::Install(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    orvtest::TempFolder m_program;
    ContextRecorder m_help;
};

TEST_F(TagHelpButtonsTest, PictureAndMetaVariablesDialogs)
{
    ImageDialog image;
    ASSERT_TRUE(image.Command3->isEnabled());
    image.Command3->click();
    EXPECT_EQ(m_help.contexts, QList<int>({ImageDialog::HelpContext}));

    m_help.contexts.clear();
    MetaVariablesDialog variables;
    ASSERT_TRUE(variables.Command3->isEnabled());
    variables.Command3->click();
    EXPECT_EQ(m_help.contexts, QList<int>({70012}));
}

// The link and comment dialogs have a help button each; the e-mail dialog has none.
TEST_F(TagHelpButtonsTest, LinkAndCommentDialogs)
{
    AnchorDialog anchor;
    ASSERT_NE(anchor.Command3, nullptr);
    anchor.Command3->click();
    CommentDialog comment;
    ASSERT_NE(comment.Command3, nullptr);
    comment.Command3->click();
    EXPECT_EQ(m_help.contexts, QList<int>({20, 23}));
    // The help button takes no Enter: the dialogs still confirm with it.
    EXPECT_FALSE(anchor.Command3->autoDefault());
    EmailDialog email;
    EXPECT_EQ(email.findChild<QPushButton *>(QStringLiteral("Command3")), nullptr);
}

} // namespace
