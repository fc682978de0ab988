// "Przygotuj do przesłania na serwer": the save it asks for comes first, and the dialog of the
// site tools opens only for a document that is saved.

#include "mainwindow/UploadPreparation.h"

#include "EditorWindowFixture.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "editor/OpenDocument.h"
#include "editor/Documents.h"
#include "mainwindow/MenuBar.h"
#include "mainwindow/Orvan.h"
#include "platform/FormRegistry.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include "CoreTestSupport.h"

#include <QAction>
#include <QFile>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// Stands in for the site tools' dialog: records what the program had done when it was shown.
class RecordedUploadDialog final : public UploadPreparationDialog
{
public:
    struct Shown
    {
        QString dialogValue;
        QString needToBeSaved;
    };
    std::vector<Shown> shown;

    void ShowPrepareToUpload() override
    {
        shown.push_back({DialogValue, CurEditor ? CurEditor->NeedToBeSaved : QStringLiteral("<brak okna>")});
    }
};

class UploadPreparationTest : public orvtest::EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        Port<UploadPreparationDialog>::Install(&dialog);
    }

    void TearDown() override
    {
        orvtest::ForgetChanges();
        Port<UploadPreparationDialog>::Install(nullptr);
        EditorWindowTest::TearDown();
    }

    TEditor *Open(const QString &name, const QByteArray &bytes)
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        OpenDocument(File(name));
        QCoreApplication::processEvents();
        return CurEditor.data();
    }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<brak>");
    }

    static void Change(TEditor *editor, const QString &text)
    {
        editor->EditedText->SetSelStart(0);
        editor->EditedText->SetSelText(text);
        editor->NeedToBeSaved = QStringLiteral("True");
    }

    RecordedUploadDialog dialog;
};

const QString Question = QStringLiteral("Aby wykonać tę operację, dokument musi być zapisany");
const QString QuestionTitle = QStringLiteral("Przygotowanie do przesłania plików");

// Each way through the command: whether the question comes, what is on disk afterwards and
// whether the dialog opened. A save that did not happen (cancelled or refused) ends the command.
TEST_F(UploadPreparationTest, TheDialogOpensOnlyForASavedDocument)
{
    struct Case
    {
        const char *name;
        bool changed;
        int answer;          // to the question, when it comes
        bool untitled;       // the save asks for a path, and the path dialog is cancelled
        bool refuseWriting;  // the file system refuses the save
        bool asked;
        bool shown;
        bool saved;          // the change reached the file
    };
    const std::vector<Case> cases = {
        {"unchanged: the dialog at once", false, 0, false, false, false, true, false},
        {"changed, Cancel: nothing", true, MsgBox::Cancel, false, false, true, false, false},
        {"changed, OK, saved: the dialog", true, MsgBox::Ok, false, false, true, true, true},
        {"changed, OK, the save refused: no dialog", true, MsgBox::Ok, false, true, true, false, false},
        {"untitled, OK, save as cancelled: no dialog", true, MsgBox::Ok, true, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        dialog.shown.clear();
        DialogValue = QStringLiteral("stara wartość");
        const QString path = File(QStringLiteral("strona.html"));
        TEditor *editor = nullptr;
        if (c.untitled) {
            CreateNewDocumentWindow();
            QCoreApplication::processEvents();
            editor = CurEditor.data();
            QFile::remove(path);
        } else {
            editor = Open(QStringLiteral("strona.html"), "stary");
        }
        ASSERT_NE(editor, nullptr);
        if (c.changed)
            Change(editor, QStringLiteral("nowy "));

        std::optional<orvtest::RefusedFiles> refused;
        if (c.refuseWriting) {
            refused.emplace();
            refused->FailWriting(path);
        }
        if (c.asked)
            orvtest::Prompts().AnswerMessage(c.answer);
        if (c.untitled)
            orvtest::Prompts().AnswerFile(QString());

        mn_preparetoupload_Click();

        const QList<orvtest::ScriptedPrompts::Call> &calls = orvtest::Prompts().Calls();
        ASSERT_EQ(calls.isEmpty(), !c.asked);
        if (c.asked) {
            EXPECT_EQ(calls.first().kind, QStringLiteral("message"));
            EXPECT_EQ(calls.first().text, Question);
            EXPECT_EQ(calls.first().title, QuestionTitle);
            EXPECT_EQ(calls.first().style, MsgBox::OkCancel | MsgBox::Question);
        }
        EXPECT_TRUE(orvtest::Prompts().AllAnswered());
        ASSERT_EQ(dialog.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(dialog.shown.front().dialogValue, QString());
            EXPECT_EQ(dialog.shown.front().needToBeSaved, QStringLiteral("False"));
        } else {
            // Nothing of the command happened: not even DialogValue changed.
            EXPECT_EQ(DialogValue, QStringLiteral("stara wartość"));
        }
        if (c.untitled) {
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_EQ(Read(path).startsWith("nowy "), c.saved) << Read(path).constData();
        }
        editor->EditedText->SetTextModified(false);
        Discard(editor);
    }
}

// Without an editor window there is nothing to save: the dialog opens.
TEST_F(UploadPreparationTest, WithoutAnEditorWindowTheDialogOpensAtOnce)
{
    ASSERT_EQ(CurEditor.data(), nullptr);
    mn_preparetoupload_Click();
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown.front().needToBeSaved, QStringLiteral("<brak okna>"));
}

// The menu item is usable exactly when the dialog exists in the program, and then runs the
// command. The started program installs the site tools' dialog itself, and a dialog installed
// before it stays in force.
TEST(UploadPreparationMenuTest, TheItemIsEnabledOnlyWhenTheDialogIsInstalled)
{
    {
        CommandRegistry commands;
        Port<UploadPreparationDialog>::Install(nullptr);
        InstallUploadPreparationCommands(commands);
        EXPECT_FALSE(commands.MenuHandlerOf(QStringLiteral("xmn_preparetoupload")));
    }

    orvtest::TempFolder folder;
    MainIni.Init(folder.File(QStringLiteral("Orvanta.ini")));
    RecordedUploadDialog dialog;
    Port<UploadPreparationDialog>::Install(&dialog);
    {
        Orvan orvan;
        QAction *item = orvan.MenuBar()->Action(QStringLiteral("xmn_preparetoupload"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(dialog.shown.size(), 1u);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Port<UploadPreparationDialog>::Install(nullptr);
}

} // namespace
