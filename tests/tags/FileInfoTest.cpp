/*
 * Exercises the file-info command. Its dialog takes a file name, size and date checkboxes and a
 * date format. It shows the resulting text in the TestIt preview, and Command2 inserts that
 * preview at the caret. The fixture creates a document folder holding obrazki/logo.gif, 1536 bytes
 * long with a fixed modification time. It also creates a separate current folder, so name lookup
 * can be tested against the document's folder, the current folder and full paths. The document's
 * path comes from the editor window title. HelpRecorder stands in for the help service through
 * Port<HelpService> to capture the context that Command3 requests.
 */
#include "tags/FileInfo.h"
#include "tags/FileInfoDialog.h"
#include "tags/TagCommands.h"

#include "core/HelpIndex.h"
#include "core/SharedState.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "platform/Port.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Records each requested help context instead of showing a page.
class HelpRecorder : public HelpService
{
public:
    QList<int> contexts;
    void ShowHelpContext(int context) override { contexts << context; }
};

// A file of 1536 bytes ("1.5 KB") last changed on 5 March 2024 at 07:08:09, local time.
const QDateTime Changed(QDate(2024, 3, 5), QTime(7, 8, 9));

class FileInfoTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The base SetUp runs first. The current folder is then set to m_current, which is kept apart
    // from m_folder so the lookup cases can tell them apart.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        ASSERT_TRUE(QDir(m_folder.Path()).mkpath(QStringLiteral("obrazki")));
        MakeFile(QStringLiteral("obrazki/logo.gif"));
        SetCurrentFolder(m_current.Path());
    }

    // The file is 1536 bytes, which gives "1.5 KB" since 1536 / 1024 = 1.5. The modification time
    // is set after writing, because the write itself would change it.
    void MakeFile(const QString &name, const orvtest::TempFolder *where = nullptr)
    {
        const orvtest::TempFolder &folder = where ? *where : m_folder;
        ASSERT_TRUE(folder.Write(name, QByteArray(1536, 'x')));
        QFile file(folder.File(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(Changed, QFileDevice::FileModificationTime));
    }

    // This path is never created. Used as the window title, it makes relative names resolve
    // against m_folder.
    QString Document() const { return m_folder.File(QStringLiteral("strona.html")); }

    // Runs the handler registered as "mn_insertfileinfo" from a fresh registry and drives its
    // dialog.
    bool RunFileInfo(const std::function<void(FileInfoDialog &)> &drive)
    {
        CommandRegistry commands;
        InstallTagCommands(commands);
        return orvtest::DriveModal<FileInfoDialog>(
            [&] { commands.MenuHandlerOf(QStringLiteral("mn_insertfileinfo"))(nullptr); }, drive);
    }

    // Leaves the file name for another control, as the user does with the mouse or Tab.
    static void LeaveFileName(FileInfoDialog &dialog)
    {
        // The window is activated and events processed first, so the focus-out from FileName
        // actually fires when focus moves on with Tab.
        dialog.activateWindow();
        dialog.FileName->setFocus();
        QApplication::processEvents();
        dialog.DateFormat->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    orvtest::TempFolder m_folder;
    orvtest::TempFolder m_current;
};

TEST_F(FileInfoTest, ThePreviewFollowsTheBoxesAndTheFormat)
{
    struct Case
    {
        bool size;
        bool date;
        int format;
        QString preview;
    };
    // The size text ends in a space that separates it from the date. The space stays even when no
    // date follows.
    const QString size = QStringLiteral("1.5 KB ");
    // Slashes in the listed formats come out as dots. MMMM gives "marzec". Index 4 with both boxes
    // checked gives "1.5 KB 05.marzec.2024 07:08:09".
    const QList<Case> cases = {
        {false, false, 0, QString()},
        {true, false, 0, size},
        {false, true, 0, QStringLiteral("05.03.24 07:08:09")},
        {true, true, 0, size + QStringLiteral("05.03.24 07:08:09")},
        {true, true, 1, size + QStringLiteral("05.03.24")},
        {false, true, 2, QStringLiteral("05.marzec.24 07:08:09")},
        {false, true, 3, QStringLiteral("05.marzec.24")},
        {true, true, 4, size + QStringLiteral("05.marzec.2024 07:08:09")},
        {false, true, 5, QStringLiteral("05.marzec.2024")},
        {true, false, 5, size},
    };
    editor->setWindowTitle(Document());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << c.date << c.format);
        Text().SetText(QStringLiteral("<P></P>"));
        // The caret is placed between <P> and </P>.
        Caret(editor, 3);
        ASSERT_TRUE(RunFileInfo([&](FileInfoDialog &dialog) {
            dialog.FileName->setText(QStringLiteral("obrazki/logo.gif"));
            // Clicking a box works the preview out again, as does a format picked from the list.
            if (c.size)
                dialog.FileSize_->click();
            if (c.date)
                dialog.ModDate_->click();
            dialog.DateFormat->setCurrentIndex(c.format);
            EXPECT_EQ(dialog.TestIt->text(), c.preview);
            dialog.Command2->click();
        }));
        // What goes in is the preview as it stands, plain text at the caret.
        EXPECT_EQ(Text().Text(), QStringLiteral("<P>") + c.preview + QStringLiteral("</P>"));
        // FileInfoPreview, given the full path, must produce the same text as the dialog's
        // preview.
        EXPECT_EQ(FileInfoPreview(m_folder.File(QStringLiteral("obrazki/logo.gif")), c.size, c.date,
                                  FileInfoDateFormats().at(c.format)),
                  c.preview);
    }
}

TEST_F(FileInfoTest, TheDialogOpensWithBothBoxesOffAndTheFirstFormat)
{
    // DialogValue is set to "-1" before the command runs, yet the name field still starts empty.
    DialogValue = QStringLiteral("-1");
    ASSERT_TRUE(RunFileInfo([&](FileInfoDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Informacje o pliku"));
        EXPECT_EQ(dialog.Frame2->title(), QStringLiteral("Dołącz informacje"));
        EXPECT_EQ(dialog.FileSize_->text(), QStringLiteral("Rozmiar pliku"));
        EXPECT_EQ(dialog.ModDate_->text(), QStringLiteral("Data modyfikacji"));
        // The command starts with an empty name, whatever an earlier dialog left behind.
        EXPECT_EQ(dialog.FileName->text(), QString());
        EXPECT_FALSE(dialog.FileSize_->isChecked());
        EXPECT_FALSE(dialog.ModDate_->isChecked());
        QStringList formats;
        for (int i = 0; i < dialog.DateFormat->count(); ++i)
            formats << dialog.DateFormat->itemText(i);
        EXPECT_EQ(formats, (QStringList{"DD/MM/YY HH:MM:SS", "DD/MM/YY", "DD/MMMM/YY HH:MM:SS", "DD/MMMM/YY",
                                        "DD/MMMM/YYYY HH:MM:SS", "DD/MMMM/YYYY"}));
        EXPECT_EQ(dialog.DateFormat->currentIndex(), 0);
        ASSERT_EQ(dialog.Toolbar1->actions().size(), 1);
        EXPECT_EQ(dialog.Toolbar1->actions().at(0)->data().toString(), QStringLiteral("open"));
        EXPECT_EQ(dialog.Toolbar1->actions().at(0)->toolTip(), QStringLiteral("Wskaz plik"));
        EXPECT_EQ(dialog.TestIt->text(), QString());
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), QString());

    // The dialog itself takes a name left in DialogValue as its starting name.
    DialogValue = m_folder.File(QStringLiteral("obrazki/logo.gif"));
    // Constructed directly, the dialog takes DialogValue as its name. Checking ModDate_ then
    // computes the preview from that full path.
    FileInfoDialog dialog;
    EXPECT_EQ(dialog.FileName->text(), DialogValue);
    dialog.ModDate_->click();
    EXPECT_EQ(dialog.TestIt->text(), QStringLiteral("05.03.24 07:08:09"));
}

TEST_F(FileInfoTest, TheFileIsFoundByItsNameWhereTheDocumentOrTheProgramLooks)
{
    // A folder unrelated to both the document's folder and the current folder.
    orvtest::TempFolder elsewhere;
    MakeFile(QStringLiteral("inny.txt"), &elsewhere);
    MakeFile(QStringLiteral("bieżący.txt"), &m_current);
    struct Case
    {
        const char *name;
        QString caption;
        QString typed;
        bool found;
    };
    // An untitled caption has no folder, so only the current folder is searched. A folder name, a
    // missing name and an empty name all count as not found.
    const QList<Case> cases = {
        {"relative to the document's folder", Document(), QStringLiteral("obrazki/logo.gif"), true},
        {"a full path", Document(), elsewhere.File(QStringLiteral("inny.txt")), true},
        {"relative to the current folder for an untitled document", QStringLiteral("BezTytułu.html"),
         QStringLiteral("bieżący.txt"), true},
        {"the current folder when the document's folder lacks it", Document(), QStringLiteral("bieżący.txt"), true},
        {"an untitled document does not look in another document's folder", QStringLiteral("BezTytułu.html"),
         QStringLiteral("obrazki/logo.gif"), false},
        {"a name that names no file", Document(), QStringLiteral("brak.gif"), false},
        {"a folder is no file", Document(), QStringLiteral("obrazki"), false},
        {"an empty name", Document(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->setWindowTitle(c.caption);
        Text().SetText(QString());
        ASSERT_TRUE(RunFileInfo([&](FileInfoDialog &dialog) {
            dialog.FileSize_->click();
            dialog.FileName->setText(c.typed);
            // Typing alone does not change the preview; leaving the name does.
            EXPECT_EQ(dialog.TestIt->text(), QString());
            LeaveFileName(dialog);
            EXPECT_EQ(dialog.TestIt->text(), c.found ? QStringLiteral("1.5 KB ") : QString());
            // Cleared so that only messages caused by Command2 are counted.
            orvtest::Prompts().Reset();
            dialog.Command2->click();
            // A name that names no file is reported, not answered by inserting nothing.
            const bool reported = !c.found && !c.typed.isEmpty();
            EXPECT_EQ(dialog.isVisible(), reported);
            EXPECT_EQ(orvtest::Prompts().Messages(),
                      reported ? QStringList{"Plik " + c.typed + " nie istnieje !"} : QStringList());
        }));
        EXPECT_EQ(Text().Text(), c.found ? QStringLiteral("1.5 KB ") : QString());
    }
}

TEST_F(FileInfoTest, ThePickedFileIsShownRelativeToTheDocumentAndATypedFormatApplies)
{
    editor->setWindowTitle(Document());
    ASSERT_TRUE(RunFileInfo([&](FileInfoDialog &dialog) {
        dialog.FileName->setText(QStringLiteral("stara.gif"));
        // An empty answer is a cancelled pick, and the typed name stays.
        orvtest::Prompts().AnswerFile(QString());
        dialog.Toolbar1->actions().at(0)->trigger();
        EXPECT_EQ(dialog.FileName->text(), QStringLiteral("stara.gif"));

        orvtest::Prompts().AnswerFile(m_folder.File(QStringLiteral("obrazki/logo.gif")));
        dialog.Toolbar1->actions().at(0)->trigger();
        // A picked full path is shown relative to the document's folder.
        EXPECT_EQ(dialog.FileName->text(), QStringLiteral("obrazki/logo.gif"));
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 2);
        EXPECT_EQ(orvtest::Prompts().Calls().at(1).kind, QStringLiteral("open"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(1).text, QStringLiteral("Wskaz plik"));
        // The filter string passed to the open prompt.
        EXPECT_EQ(orvtest::Prompts().Calls().at(1).file.filter, QStringLiteral("Wszystkie pliki (*.*)|*.*|"));

        // Picking alone does not change the preview.
        dialog.ModDate_->click();
        EXPECT_EQ(dialog.TestIt->text(), QStringLiteral("05.03.24 07:08:09"));
        // A format typed character by character changes the preview with every change.
        dialog.DateFormat->setEditText(QStringLiteral("YYYY"));
        EXPECT_EQ(dialog.TestIt->text(), QStringLiteral("2024"));
        dialog.DateFormat->setEditText(QStringLiteral("MMMM YYYY"));
        EXPECT_EQ(dialog.TestIt->text(), QStringLiteral("marzec 2024"));
        dialog.Command2->click();
    }));
    EXPECT_EQ(Text().Text(), QStringLiteral("marzec 2024"));
}

TEST_F(FileInfoTest, HelpShowsTheDatePageAndWithoutAWindowNothingOpens)
{
    HelpRecorder help;
    // Installed only for this run and removed afterwards, so later tests do not record into a
    // destroyed object.
    Port<HelpService>::Install(&help);
    ASSERT_TRUE(RunFileInfo([&](FileInfoDialog &dialog) {
        dialog.Command3->click();
        dialog.Command1->click();
    }));
    Port<HelpService>::Install(nullptr);
    // Exactly one request is recorded, from the Command3 click.
    EXPECT_EQ(help.contexts, QList<int>{7007});
    // The recorded context must resolve in the help index to a page that mentions the dialog's
    // labels.
    const HelpIndex index = HelpIndex::Load(QStringLiteral(ORV_SOURCE_DATA_DIR "/help/"));
    EXPECT_EQ(index.PageForContext(7007), QStringLiteral("data-czas.html"));
    QFile page(index.FileOf(index.PageForContext(7007)));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char *words : {"Informacje o pliku", "Rozmiar pliku", "Data modyfikacji", "Format daty"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;

    // With no editor window, the command shows no dialog and RunFileInfo returns false.
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    EXPECT_FALSE(RunFileInfo([](FileInfoDialog &dialog) { dialog.Command2->click(); }));
}

} // namespace
