// "Przygotuj do przesłania na serwer" offscreen: the list the scan fills, removing a row, the
// destination and what "&Kontynuuj" tells.

#include "site/PrepareToUploadDialog.h"

#include "core/SharedState.h"
#include "editor/UserPrompts.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Answers the folder chooser with a folder, or cancels it with "".
class ScriptedFolderChooser final : public FolderChooser
{
public:
    // The value ChooseFolder leaves in the shared DialogValue; an empty string stands for a
    // cancel.
    QString answer;
    // Counts the calls, so a test can tell that the chooser was shown at all.
    int shown = 0;
    // The result goes out through the shared DialogValue, not as a return value.
    void ChooseFolder() override
    {
        ++shown;
        DialogValue = answer;
    }
};

// Points ProgramDir at a temporary folder, so the default destination is its UPLOAD folder. It
// also installs the scripted chooser, writes the two files the page links to, and opens the page
// in an editor window.
class PrepareToUploadDialogTest : public orvtest::DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        // The default destination is read from ProgramDir, as the check of Dest shows, so it must
        // be set before any dialog is built.
        ProgramDir = program.Path();
        // The toolbar's folder action then reaches the scripted chooser instead of a real dialog.
        SetFolderChooser(&chooser);
        ASSERT_TRUE(site.Write(QStringLiteral("obrazki/Logo.gif"), "L"));
        ASSERT_TRUE(site.Write(QStringLiteral("styl.css"), "css"));
        ASSERT_TRUE(site.Write(QStringLiteral("strona.html"), page));
        // An empty argument makes the dialog read the active page, so this window is what the scan
        // reads.
        WindowWith(QString::fromLatin1(page), site.File(QStringLiteral("strona.html")));
    }

    void TearDown() override
    {
        // The chooser is a fixture member destroyed after the test, so the pointer is cleared
        // before the base TearDown runs.
        SetFolderChooser(nullptr);
        DocumentFilesTest::TearDown();
    }

    static QStringList Rows(const PrepareToUploadDialog &dialog)
    {
        QStringList rows;
        for (int i = 0; i < dialog.Lista->count(); ++i)
            rows << dialog.Lista->item(i)->text();
        return rows;
    }

    // The picture is linked with a backslash. The copy is expected to write the link with a
    // forward slash.
    const QByteArray page = "<IMG SRC=\"obrazki\\Logo.gif\"><LINK HREF=styl.css>";
    orvtest::TempFolder program;
    orvtest::TempFolder site;
    orvtest::TempFolder out;
    ScriptedFolderChooser chooser;
};

TEST_F(PrepareToUploadDialogTest, ListsTheFilesAndCopiesThemIntoTheProgramsUploadFolder)
{
    PrepareToUploadDialog dialog{QString()};
    EXPECT_EQ(dialog.windowTitle(), "Przygotuj do przesłania na serwer");
    EXPECT_EQ(dialog.SSFrame1->title(), "Pliki do przesłania");
    EXPECT_EQ(dialog.Command4->text(), "&Kontynuuj");
    EXPECT_EQ(dialog.Command3->text(), "&Anuluj");
    EXPECT_EQ(dialog.Command2->text(), "&Usuń");
    EXPECT_EQ(dialog.Command1->property("helpContext").toInt(), 27);
    EXPECT_EQ(dialog.Dest->text(), program.Path() + "UPLOAD/");
    EXPECT_EQ(dialog.SourceDir, site.Path());
    // The page comes first, then its links in the order it writes them.
    EXPECT_EQ(Rows(dialog), QStringList({"strona.html", "obrazki/Logo.gif", "styl.css"}));
    EXPECT_EQ(dialog.files->text(), "3");

    dialog.Command4->click();

    const QString upload = program.Path() + QStringLiteral("UPLOAD/");
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList({"Przygotowanie zakończone pomyślnie.\r\nTeraz wystarczy tylko przesłać pliki z katalogu " +
                           upload + " na serwer."}));
    EXPECT_EQ(orvtest::Prompts().Calls().first().style, MsgBox::OkOnly);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The copied page has its backslash rewritten as '/', while the source page stays as it was.
    EXPECT_EQ(Read(upload + QStringLiteral("strona.html")), "<IMG SRC=\"obrazki/Logo.gif\"><LINK HREF=styl.css>");
    EXPECT_EQ(Read(upload + QStringLiteral("obrazki/Logo.gif")), "L");
    EXPECT_EQ(Read(upload + QStringLiteral("styl.css")), "css");
}

// Removing a row drops the file from the copy, while the count label keeps the number the scan
// found.
TEST_F(PrepareToUploadDialogTest, ARemovedRowIsNotCopiedAndTheCountStays)
{
    PrepareToUploadDialog dialog{QString()};
    dialog.Dest->setText(out.Path());

    // Nothing selected: nothing asked, nothing removed.
    dialog.Command2->click();
    // With no row selected, Command2 neither asks nor removes anything.
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

    orvtest::ClickListItem(dialog.Lista, QStringLiteral("styl.css"));
    // Queues the answer to the next prompt. Answering No leaves all three rows.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    dialog.Command2->click();
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    EXPECT_EQ(orvtest::Prompts().Calls().first().text, "Usunąć plik styl.css ?");
    EXPECT_EQ(orvtest::Prompts().Calls().first().style, MsgBox::YesNo | MsgBox::Question);
    EXPECT_EQ(Rows(dialog).size(), 3);

    orvtest::Prompts().AnswerMessage(MsgBox::Yes);
    dialog.Command2->click();
    EXPECT_EQ(Rows(dialog), QStringList({"strona.html", "obrazki/Logo.gif"}));
    // After the removal two rows are left, but the label still says 3.
    EXPECT_EQ(dialog.files->text(), "3");

    orvtest::Prompts().AnswerMessage(MsgBox::Ok);
    dialog.Command4->click();
    EXPECT_EQ(Read(out.File(QStringLiteral("obrazki/Logo.gif"))), "L");
    EXPECT_FALSE(QFileInfo::exists(out.File(QStringLiteral("styl.css"))));
}

TEST_F(PrepareToUploadDialogTest, TheFolderChooserSetsTheDestination)
{
    PrepareToUploadDialog dialog{QString()};
    QAction *choose = dialog.Toolbar1->actions().value(0);
    ASSERT_TRUE(choose);
    // An empty answer stands for a cancel and must leave the default destination as it was.
    chooser.answer = QString();
    choose->trigger();
    EXPECT_EQ(dialog.Dest->text(), program.Path() + "UPLOAD/");
    chooser.answer = out.Path() + QStringLiteral("wybrany");
    choose->trigger();
    EXPECT_EQ(chooser.shown, 2);
    EXPECT_EQ(dialog.Dest->text(), out.Path() + "wybrany");
}

TEST_F(PrepareToUploadDialogTest, TheSourceFolderIsRefusedAndTheDialogStays)
{
    PrepareToUploadDialog dialog{QString()};
    // The trailing "." still names the source folder itself, so the dialog has to see through it.
    // Nothing is copied, and the page stays unchanged.
    dialog.Dest->setText(site.Path() + QStringLiteral("."));
    dialog.Command4->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Katalog docelowy nie może być katalogiem źródłowym."}));
    EXPECT_EQ(orvtest::Prompts().Calls().first().style, MsgBox::OkOnly | MsgBox::Critical);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Read(site.File(QStringLiteral("strona.html"))), page);

    orvtest::Prompts().Reset();
    // An empty destination is refused with its own message.
    dialog.Dest->clear();
    dialog.Command4->click();
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nie podano katalogu docelowego."}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(PrepareToUploadDialogTest, FilesNotCopiedAreNamed)
{
    // The window's page lies in pod, so its picture is looked for under pod/obrazki. The second
    // picture lies above the page's folder.
    WindowWith(QStringLiteral("<IMG SRC=\"obrazki/Logo.gif\"><IMG SRC=\"../zewn.gif\">"),
               site.File(QStringLiteral("pod/strona.html")));
    ASSERT_TRUE(site.Write(QStringLiteral("zewn.gif"), "Z"));
    ASSERT_TRUE(site.Write(QStringLiteral("pod/obrazki/Logo.gif"), "P"));
    PrepareToUploadDialog dialog{QString()};
    dialog.Dest->setText(out.Path());
    dialog.Command4->click();
    // The page was never saved in that folder; the picture outside it is not taken along.
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList({"Nie udało się skopiować następujących plików:\r\nstrona.html\r\n../zewn.gif"}));
    // Files that were not copied are only named. The dialog still closes as accepted, and the file
    // that was found is copied.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Read(out.File(QStringLiteral("obrazki/Logo.gif"))), "P");
}

TEST_F(PrepareToUploadDialogTest, ShownForTheActivePageAndClosedByCancel)
{
    DialogValue.clear();
    // DriveModal opens the dialog through ShowPrepareToUpload and runs the lambda on it while it
    // is modal. Cancel closes it with no prompt and no copy.
    const bool driven = orvtest::DriveModal<PrepareToUploadDialog>(ShowPrepareToUpload, [](PrepareToUploadDialog &dialog) {
        EXPECT_EQ(dialog.Lista->count(), 3);
        dialog.Command3->click();
    });
    EXPECT_TRUE(driven);
    EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(program.File(QStringLiteral("UPLOAD/strona.html"))));
}

} // namespace
