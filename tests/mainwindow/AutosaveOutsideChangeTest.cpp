// The autosave meeting a document file that another program changed.

#include "mainwindow/Lifecycle.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OpenDocument.h"
#include "platform/FormRegistry.h"

#include <QDateTime>
#include <QFile>

#include <vector>

using namespace orv;

namespace {

class AutosaveTest : public orvtest::DocumentFilesTest
{
protected:
    void TearDown() override
    {
        AutoSaveInterval = 0;
        AutoSaveCounter = 0;
        DocumentFilesTest::TearDown();
    }

    // One autosave tick that reaches the interval.
    static void AutosaveTick()
    {
        AutoSaveInterval = 1;
        AutoSaveCounter = 0;
        TimeCounter_Timer();
    }
};

// The autosave never overwrites another program's change and asks nothing: the status bar says
// why the document was not saved. A file nobody else touched is saved as before.
TEST_F(AutosaveTest, AnotherProgramsChangeIsNeverOverwritten)
{
    const QString path = File(QStringLiteral("strona.html"));
    struct Case
    {
        const char *name;
        QByteArray outside;   // empty: no other program writes the file
        QByteArray fileAfter;
        QString status;
    };
    const std::vector<Case> cases = {
        {"changed by another program", "zmiana innego programu", "zmiana innego programu",
         QStringLiteral("Autozapis pominięty: plik ") + path + QStringLiteral(" został zmieniony przez inny program.")},
        {"the same length, another time", "STARY", "STARY",
         QStringLiteral("Autozapis pominięty: plik ") + path + QStringLiteral(" został zmieniony przez inny program.")},
        {"untouched", {}, "nowy stary", QStringLiteral("Gotowy")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::Prompts().Reset();
        ASSERT_TRUE(Write(path, "stary"));
        OpenDocument(path);
        TEditor *editor = CurEditor.data();
        ASSERT_NE(editor, nullptr);
        editor->EditedText->SetSelStart(0);
        editor->EditedText->SetSelText(QStringLiteral("nowy "));
        ASSERT_EQ(editor->NeedToBeSaved, QStringLiteral("True"));
        if (!c.outside.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.outside);
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
        }

        AutosaveTick();
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
        EXPECT_EQ(Read(path), c.fileAfter);
        EXPECT_EQ(StatusPanelText(1), c.status);
        EXPECT_EQ(editor->NeedToBeSaved, c.outside.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"));
        Discard(editor);
    }
}

} // namespace
