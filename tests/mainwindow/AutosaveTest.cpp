// The autosave timer of the main window meeting a save of the editor windows that is under way.

#include "mainwindow/Lifecycle.h"

#include "EditorWindowFixture.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/SaveDocument.h"
#include "platform/FormRegistry.h"
#include "platform/Prompts.h"

#include <QFile>

#include <optional>
#include <vector>

using namespace orv;

namespace {

// Answers the boxes of a save and, while one is open, lets the autosave timer tick once, as it
// goes on ticking behind a modal dialog.
class TickingPrompts final : public PromptService
{
public:
    QString savePath;
    QStringList asked;

    int MessageBox(const QString &text, int, const QString &) override
    {
        asked << text;
        Tick();
        return MsgBox::Ok;
    }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString OpenFileName(const FileRequest &) override { return QString(); }
    QString SaveFileName(const FileRequest &request) override
    {
        asked << request.title;
        Tick();
        return savePath;
    }
    std::optional<QColor> ChooseColor(const QColor &) override { return std::nullopt; }
    std::optional<QFont> ChooseFont(const QFont &) override { return std::nullopt; }

private:
    void Tick()
    {
        // One tick only: a save the tick starts asks again, and must not tick once more.
        if (m_ticked)
            return;
        m_ticked = true;
        AutoSaveInterval = 1;
        AutoSaveCounter = 0;
        TimeCounter_Timer();
    }

    bool m_ticked = false;
};

class DocumentsTest : public orvtest::DocumentFilesTest
{
protected:
    // Marks the document as changed without changing its text, so that saving writes it.
    static void Touch(TEditor *editor) { editor->NeedToBeSaved = QStringLiteral("True"); }
};

// The autosave timer ticks on while a save's dialog or error box is open; the save it would
// start then does nothing: no second dialog, no second message, one write.
TEST_F(DocumentsTest, AutosaveWaitsForASaveThatIsUnderWay)
{
    const QString blocker = File(QStringLiteral("plik"));
    ASSERT_TRUE(Write(blocker, "zwykły plik"));
    struct Case
    {
        const char *name;
        QString caption;      // empty: an untitled window
        QString saveAs;       // the path the save dialog gives
        QStringList asked;
        QByteArray written;   // what the chosen file holds afterwards
        bool saved;
    };
    const QString unwritable = blocker + QStringLiteral("/a.html");
    const std::vector<Case> cases = {
        {"the save dialog of an untitled document", QString(), File(QStringLiteral("nowy.html")),
         {QStringLiteral("Zapisz jako")}, "tekst", true},
        {"the error box of a save that failed", unwritable, QString(), {}, "<missing>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TickingPrompts prompts;
        prompts.savePath = c.saveAs;
        SetPromptService(&prompts);
        TEditor *editor = nullptr;
        if (c.caption.isEmpty()) {
            CreateNewDocumentWindow();
            editor = CurEditor.data();
        } else {
            editor = NewWindow(c.caption);
        }
        editor->EditedText->SetText(QStringLiteral("tekst"));
        Touch(editor);

        EXPECT_EQ(SaveDocument(), c.saved);

        SetPromptService(&orvtest::Prompts());
        QStringList expected = c.asked;
        if (!c.saved)
            expected << QStringLiteral("Nie można zapisać pliku ") + unwritable;
        ASSERT_EQ(prompts.asked.size(), expected.size()) << prompts.asked.join(u'|').toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(prompts.asked[i].startsWith(expected[i])) << prompts.asked[i].toStdString();
        EXPECT_EQ(Read(c.saved ? c.saveAs : unwritable), c.written);
        EXPECT_EQ(editor->NeedToBeSaved, c.saved ? QStringLiteral("False") : QStringLiteral("True"));
        AutoSaveInterval = 0;
        Discard(editor);
    }
}

} // namespace
