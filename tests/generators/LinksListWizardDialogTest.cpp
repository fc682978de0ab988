/*
 * Drives the links-list wizard dialog through its modal run and checks its captions, the link list
 * it fills from the edited document, and what OK and Cancel leave behind. OK either inserts the
 * list at the caret as one undo step or writes the list and main pages beside the document and
 * opens them. The fixture gives the active window a document with one page link and one in-page
 * link, writes that page with a UTF-8 title into a temporary site folder, and names the window
 * after that folder so it counts as saved there. It also installs a counting files list, so each
 * test can tell whether the generated-files refresh ran. Each test opens the dialog through the
 * context command and makes its checks inside the drive callback while the dialog is modal.
 */
#include "generators/LinksListWizardDialog.h"

#include "core/SharedState.h"
#include "editor/Documents.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "generators/LinksListPages.h"
#include "generators/OutlinePanel.h"
#include "platform/Port.h"

#include "EditorWindowFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace orv;

using orvtest::U;

namespace {

using LinksListDrive = std::function<void(LinksListWizardDialog &)>;

// Takes the place of the main window's generated-files list and counts refreshes. Tests expect
// exactly one after an insert or a write, and none after a refusal, a No or Cancel.
class CountingFilesList final : public GeneratedFilesList
{
public:
    int refreshed = 0;
    void RefreshFileList() override { ++refreshed; }
};

// CRLF line ends, as the inserted list uses. The first link is quoted and upper case, the second
// is an unquoted in-page target. Both have a blank before the attribute name, which the collector
// needs in order to read the target.
const QString kDocument = QStringLiteral("<HTML><BODY>\r\n"
                                         "<A HREF=\"a.html\">A</A> <a href=#koniec>K</a>\r\n"
                                         "</BODY></HTML>");

class LinksListWizardDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    // The base setup must run first so that the editor exists. The window title is then set to a
    // path inside the site folder, which is how the wizard finds the folder for the linked page
    // and the generated pages.
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        // The folder path is joined to file names with no separator added, here and in the
        // expected prompts.
        m_site = m_siteFolder.Path();
        ASSERT_TRUE(m_siteFolder.Write(QStringLiteral("a.html"),
                                       U("<html><head><meta charset=utf-8><title>Strona ą</title></head></html>").toUtf8()));
        editor->setWindowTitle(m_site + QStringLiteral("doc.html"));
        Text().SetText(kDocument);
        // The caret goes just before </BODY>, so the caret variant inserts the list inside the
        // body, at an offset the tests can recompute.
        Caret(editor, kDocument.indexOf(QStringLiteral("</BODY>")));
        // Installed after the text is set up and removed again in TearDown, so no later test
        // reaches this fixture's counter.
        Port<GeneratedFilesList>::Install(&m_filesList);
    }

    void TearDown() override
    {
        Port<GeneratedFilesList>::Install(nullptr);
        ActiveEditorWindowTest::TearDown();
    }

    // Runs the wizard's context command and calls drive while the dialog is up. It returns false
    // when the command only shows a message and no dialog appears.
    static bool Show(const LinksListDrive &drive)
    {
        return orvtest::DriveModal<LinksListWizardDialog>(mn_linkscontext_Click, drive);
    }

    // Reads the rows as displayed, so a demoted entry carries its indent prefix, for example
    // "......Koniec" at level 2.
    static QStringList Items(const LinksListWizardDialog &dialog)
    {
        QStringList items;
        for (int i = 0; i < dialog.Lista->count(); ++i)
            items << dialog.Lista->item(i)->text();
        return items;
    }

    // Lists only files, sorted by name, so the tests can see that exactly the expected pages were
    // written.
    QStringList Files() const { return QDir(m_site).entryList(QDir::Files, QDir::Name); }

    orvtest::TempFolder m_siteFolder;
    QString m_site;
    CountingFilesList m_filesList;
};

// Covers the defaults: a numbered list, frames on, and the list and main page names already filled
// in.
TEST_F(LinksListWizardDialogTest, OpensWithTheLinksAndItsCaptions)
{
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("Kreator spisu odnośników"));
        EXPECT_EQ(dialog.SSFrame1->title(), U("Nagłówki"));
        EXPECT_EQ(dialog.SSFrame2->title(), U("Parametry"));
        EXPECT_EQ(dialog.Label1->text(), U("Generuj jako"));
        EXPECT_EQ(dialog.GenType0->text(), U("Lista numerowana"));
        EXPECT_EQ(dialog.GenType1->text(), U("Lista nienumerowana"));
        EXPECT_TRUE(dialog.GenType0->isChecked());
        EXPECT_EQ(dialog.IsFrame->text(), U("Utwórz ramki"));
        EXPECT_TRUE(dialog.IsFrame->isChecked());
        EXPECT_EQ(dialog.Label2->text(), U("Plik spisu"));
        EXPECT_EQ(dialog.SubFile->text(), U("Spis.html"));
        EXPECT_EQ(dialog.Label3->text(), U("Plik główny"));
        EXPECT_EQ(dialog.MainFile->text(), U("Index.html"));
        EXPECT_EQ(dialog.Command2->text(), U("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), U("&Anuluj"));

        QStringList tips;
        for (QAction *action : dialog.Toolbar1->actions())
            tips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
        EXPECT_EQ(tips, QStringList({U("Przesuń do góry"), U("Przesuń do dołu"), U("Tytuł wyższego poziomu"),
                                     U("Tytuł niższego poziomy"), "|", U("Usuń pozycję")}));

        // The linked page by its UTF-8 title, the in-page link by its target with its "#".
        EXPECT_EQ(Items(dialog), QStringList({U("Strona ą"), "#koniec"}));
        // Nothing is selected at first, so the title editor starts empty.
        EXPECT_TRUE(dialog.Lista->selectedItems().isEmpty());
        EXPECT_EQ(dialog.Edit->text(), QString());
    });
    EXPECT_TRUE(shown);
    // A document with links opens straight into the dialog and shows no message.
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

// Cleared "Utwórz ramki": the arranged list goes in at the caret, the dialog closes.
TEST_F(LinksListWizardDialogTest, OkWithoutFramesInsertsTheListAtTheCaret)
{
    const qsizetype caret = Text().SelStart();
    // The caret and the undo count are taken before the run, to compute where the list must land
    // and to check that exactly one undo step was added.
    const int steps = editor->UNDO().ChangeCount();
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        dialog.Lista->setCurrentRow(1);
        // Row 1 is demoted one level by the toolbar command, and the title typed into Edit renames
        // that selected row. The Items check below shows both changes.
        dialog.Outline->Toolbar1_ButtonClick(QStringLiteral("right"));
        dialog.Edit->setText(QStringLiteral("Koniec"));
        EXPECT_EQ(Items(dialog), QStringList({U("Strona ą"), "......Koniec"}));
        // Clearing frames picks insertion at the caret, and GenType1 picks an unnumbered list.
        dialog.IsFrame->setChecked(false);
        dialog.GenType1->setChecked(true);
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(shown);
    // The level-2 entry opens a nested list that is closed before the outer one.
    const QString list = U("<UL>\r\n"
                           "  <LI> <A HREF=\"a.html\">Strona ą</A>\r\n"
                           " <UL>\r\n"
                           "  <LI> <A HREF=\"#koniec\">Koniec</A>\r\n"
                           "</UL>\r\n"
                           "</UL>\r\n");
    EXPECT_EQ(Text().Text(), QString(kDocument).insert(caret, list));
    // The caret ends right after the inserted text.
    EXPECT_EQ(Text().SelStart(), caret + list.size());
    // The caret variant writes no pages, yet the check below still expects a single refresh.
    EXPECT_EQ(Files(), QStringList({"a.html"}));
    // One undo step takes it away.
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), kDocument);
    EXPECT_EQ(m_filesList.refreshed, 1);
}

// "Utwórz ramki": both pages go next to the document and open, the list page last.
TEST_F(LinksListWizardDialogTest, OkWithFramesWritesAndOpensThePages)
{
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        // A name without an extension gets ".html", which is why the list is expected as
        // lista.html.
        dialog.SubFile->setText(QStringLiteral("lista"));
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(Files(), QStringList({"Index.html", "a.html", "lista.html"}));
    const QByteArray main = m_siteFolder.Read(QStringLiteral("Index.html"));
    // The list frame points at the list page, and the main frame at the first entry's target.
    EXPECT_TRUE(main.contains("   <FRAME SRC=\"lista.html\" NAME=\"List\">\r\n")) << main.toStdString();
    EXPECT_TRUE(main.contains("   <FRAME SRC=\"a.html\" NAME=\"Main\">\r\n"));
    // Inside the pages, the in-page link is prefixed with the document's file name, because it now
    // points from another file back to the document. The entry's title stays "#koniec".
    EXPECT_TRUE(main.contains("<OL>\r\n  <LI><A HREF=\"a.html\" TARGET=\"Main\">Strona \xb9</A>\r\n"
                              "  <LI><A HREF=\"doc.html#koniec\" TARGET=\"Main\">#koniec</A>\r\n</OL>\r\n"));
    ASSERT_TRUE(CurEditor);
    // Only the opened list page becomes the active editor, while the document itself stays
    // unchanged.
    EXPECT_EQ(CurEditor->Caption(), m_site + QStringLiteral("lista.html"));
    EXPECT_EQ(Text().Text(), kDocument);
    EXPECT_EQ(m_filesList.refreshed, 1);
}

// A document with no link: the message, and no dialog.
TEST_F(LinksListWizardDialogTest, ADocumentWithoutLinksGetsTheMessageOnly)
{
    // A blank before "=" stops the match, so this text holds no link.
    Text().SetText(QStringLiteral("<HTML><BODY>href =x</BODY></HTML>"));
    EXPECT_FALSE(Show([](LinksListWizardDialog &) {}));
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U("Nie znaleziono żadnych odnośników w dokumencie")}));
    ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
    // The no-links message needs no answer, so it has only an OK button.
    EXPECT_EQ(orvtest::Prompts().Calls().at(0).style, MsgBox::OkOnly);
}

// A document without a file reads its linked pages from the current folder, and has no folder
// for the pages: the frame variant is refused and the dialog stays open for the list at the caret.
TEST_F(LinksListWizardDialogTest, AnUntitledDocumentReadsTitlesFromTheCurrentFolderAndGetsNoPages)
{
    editor->setWindowTitle(QStringLiteral("BezTytułu.html"));
    // Marked untitled, the document has no folder of its own. Titles are then read from the
    // current folder, which is set to the site.
    MarkUntitled(*editor);
    SetCurrentFolder(m_site);
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        EXPECT_EQ(Items(dialog), QStringList({U("Strona ą"), "#koniec"}));
        // This first OK still has frames on and is refused with the save-first message. The dialog
        // stays open so that frames can be cleared and OK tried again.
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(orvtest::Prompts().Messages(),
                  QStringList({U("Zapisz najpierw dokument – strony powstaną w jego folderze.")}));
        dialog.IsFrame->setChecked(false);
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(shown);
    // Only the caret insert happened, and no page was written.
    EXPECT_EQ(Files(), QStringList({"a.html"}));
    EXPECT_TRUE(Text().Text().contains(U("  <LI> <A HREF=\"a.html\">Strona ą</A>\r\n")));
}

// A No to the overwrite question keeps the user's file and the dialog, with the focus on the
// name to change.
TEST_F(LinksListWizardDialogTest, NoToAnOverwriteKeepsTheFileAndTheDialog)
{
    ASSERT_TRUE(m_siteFolder.Write(QStringLiteral("Spis.html"), "moj spis"));
    // The queued No answers the overwrite question for the existing list page.
    orvtest::Prompts().AnswerMessage(MsgBox::No);
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        // Focus returns to the list page name so that it can be changed.
        EXPECT_EQ(dialog.focusWidget(), dialog.SubFile);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(orvtest::Prompts().Messages(),
              QStringList({QStringLiteral("Plik ") + m_site + QStringLiteral("Spis.html już istnieje. Nadpisać?")}));
    EXPECT_EQ(m_siteFolder.Read(QStringLiteral("Spis.html")), QByteArray("moj spis"));
    EXPECT_EQ(Files(), QStringList({"Spis.html", "a.html"}));
    // Nothing was written, so no refresh runs.
    EXPECT_EQ(m_filesList.refreshed, 0);
}

// Equal names are refused with the dialog kept open and the typed names with their ".html".
TEST_F(LinksListWizardDialogTest, EqualNamesAreRefused)
{
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        dialog.SubFile->setText(QStringLiteral("Strona"));
        dialog.MainFile->setText(QStringLiteral("Strona"));
        dialog.Command2->click();
        EXPECT_TRUE(dialog.isVisible());
        // ".html" is added to both names before they are compared, and the completed names are
        // written back into the edits.
        EXPECT_EQ(dialog.SubFile->text(), QStringLiteral("Strona.html"));
        EXPECT_EQ(dialog.MainFile->text(), QStringLiteral("Strona.html"));
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({U("Plik spisu i plik główny muszą mieć różne nazwy.")}));
    EXPECT_EQ(Files(), QStringList({"a.html"}));
}

// Cancel leaves the text, the folder and the files list untouched, even with frames cleared.
TEST_F(LinksListWizardDialogTest, CancelWritesNothing)
{
    const bool shown = Show([&](LinksListWizardDialog &dialog) {
        dialog.IsFrame->setChecked(false);
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(Text().Text(), kDocument);
    EXPECT_EQ(Files(), QStringList({"a.html"}));
    EXPECT_EQ(m_filesList.refreshed, 0);
}

} // namespace
