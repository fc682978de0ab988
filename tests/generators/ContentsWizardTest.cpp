/*
 * Tests the contents wizard in three layers. The first collects anchor names that stand after the
 * first "body" in an HTML text. The second writes those names as a numbered list, a bulleted list
 * or a one-row menu table. The third is the modal dialog, where the user moves, renames, re-levels
 * and removes entries before the result is inserted at the caret. The collection tests pin down
 * how the scanner actually behaves, odd matches included. The dialog tests run the registered
 * command as the menu does and work the dialog while it is open through DriveModal.
 */
#include "generators/ContentsWizard.h"
#include "generators/ContentsWizardDialog.h"
#include "generators/GeneratorCommands.h"
#include "generators/OutlinePanel.h"

#include "core/Commands.h"
#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "core/Commands.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::Lines;

namespace {

// A collected entry carries the name as both title and target at level 1. This helper checks that
// for every entry and returns the targets for comparison.
QStringList Targets(const QVector<OutlineEntry> &entries)
{
    QStringList targets;
    for (const OutlineEntry &entry : entries) {
        EXPECT_EQ(entry.Title, entry.Target);
        EXPECT_EQ(entry.Level, 1);
        targets << entry.Target;
    }
    return targets;
}

// ---- collecting the anchors ----

TEST(CollectAnchorsTest, EveryNameAfterTheFirstBodyIsAnEntry)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList targets;
    };
    // Each case lists what the scanner gives, odd results included: "name=" inside a longer word
    // or after a line break can give an empty target or repeat a later value, and the first "body"
    // may stand anywhere, even inside "Nobody".
    const QList<Case> cases = {
        {"no body: nothing", QStringLiteral("<a name=\"x\">x</a>"), {}},
        {"an empty text", QString(), {}},
        {"anchors in the head only",
         QStringLiteral("<html><head><meta name=\"author\" content=\"Jan\"><a name=\"h\"></head>\r\n<body>Tekst</body></html>"),
         {}},
        {"plain anchors in document order, each as often as it stands",
         QStringLiteral("<body><a name=\"intro\">W</a> <h2><a name=\"rozdz1\">R</a></h2><a name=\"intro\"></a></body>"),
         {"intro", "rozdz1", "intro"}},
        {"capitals are found, and the name keeps its case",
         QStringLiteral("<HTML><BODY><A NAME=\"Intro\">W</A><A Name=\"KONIEC\">K</A></BODY>"),
         {"Intro", "KONIEC"}},
        {"an unquoted value ends at a blank or >",
         QStringLiteral("<body><a name=intro title=x>W</a><a name=end>E</a>"),
         {"intro", "end"}},
        {"a single-quoted value keeps its quotes",
         QStringLiteral("<body><a name='intro'>W</a>"),
         {"'intro'"}},
        {"a double-quoted value keeps its blanks and Polish letters",
         QStringLiteral("<body><a name=\"Wstęp do sekcji\">W</a>"),
         {"Wstęp do sekcji"}},
        {"a line break before the attribute gives an empty name",
         QStringLiteral("<body><a\r\nname=\"intro\">W</a>"),
         {""}},
        {"a line break before it, and a blank-preceded name within the window",
         QStringLiteral("<body><a\nname=\"a\">A</a><a name=\"b\">B</a>"),
         {"b", "b"}},
        {"a blank before the equals sign is no match",
         QStringLiteral("<body><a name =\"x\">X</a>"),
         {}},
        {"name= inside longer words makes entries",
         QStringLiteral("<body><input filename=plik.txt>\r\nusername=jan"),
         {"", ""}},
        {"inside a longer word, a blank-preceded NAME within the window gives its value",
         QStringLiteral("<body><input filename=x name=pole>"),
         {"pole", "pole"}},
        {"forms and images count as well",
         QStringLiteral("<body><form name=\"f\"><input type=text name=\"pole\"></form><img src=a.gif name=\"obraz\">"),
         {"f", "pole", "obraz"}},
        {"the first body may stand in the head's title",
         QStringLiteral("<head><title>Nobody</title><meta name=\"robots\" content=\"all\"></head><body><a name=\"x\">"),
         {"robots", "x"}},
        {"a name right after the body",
         QStringLiteral("bodyname=a"),
         {""}},
    };
    for (const Case &c : cases) {
        // The trace names the failing case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Targets(CollectAnchors(c.text)), c.targets);
    }
}

TEST(CollectAnchorsTest, TheNamesAreCutFromTheDocumentAtThePlacesFoundInItsLowerCase)
{
    // "İ" is one character in either case, so the places found in the lower-cased text hold in
    // the text itself.
    const QString text = QStringLiteral("<BODY>İİİ<A NAME=\"Ąbc\">x</A>\r\n<P>ŻÓŁW <A NAME=Koniec>");
    // The names are cut from the original text, so "Ąbc" and "Koniec" keep their capitals although
    // they were found in lower case.
    EXPECT_EQ(Targets(CollectAnchors(text)), QStringList({"Ąbc", "Koniec"}));
}

TEST(CollectAnchorsTest, ALongNameIsReadWhole)
{
    // A 119-character name comes back whole, and the anchor after it is still found.
    const QString longName = QStringLiteral("rozdzial-") + QString(110, u'x');
    const QString text = QStringLiteral("<body><a name=\"") + longName + QStringLiteral("\">W</a><a name=\"b\">");
    EXPECT_EQ(Targets(CollectAnchors(text)), QStringList({longName, QStringLiteral("b")}));
}

TEST(CollectAnchorsTest, ThereIsNoLimitOnTheNumberOfEntries)
{
    QString text = QStringLiteral("<body>\r\n");
    // Each of the 450 anchors stands on its own line, and all of them come back in order, so the
    // last target is "s449".
    for (int i = 0; i < 450; ++i)
        text += QStringLiteral("<a name=\"s%1\"></a>\r\n").arg(i);
    const QVector<OutlineEntry> entries = CollectAnchors(text);
    ASSERT_EQ(entries.size(), 450);
    EXPECT_EQ(entries.at(449).Target, QStringLiteral("s449"));
}

// ---- the three forms ----

TEST(ContentsTextTest, NumberedListOfTwoEntries)
{
    // The first value of each entry goes into the HREF and the second becomes the link text; level
    // 1 keeps both in one flat list.
    const QVector<OutlineEntry> entries = {{"intro", "intro", 1}, {"end", "end", 1}};
    EXPECT_EQ(ContentsText(ContentsForm::Numbered, entries),
              Lines({"<OL>", "  <LI> <A HREF=\"#intro\">intro</A>", "  <LI> <A HREF=\"#end\">end</A>", "</OL>"}));
}

TEST(ContentsTextTest, LevelsNestTheListsAndEditedTitlesKeepTheirTargets)
{
    const QVector<OutlineEntry> entries = {
        {"Intro", "Wstęp", 1}, {"r1", "Rozdział 1", 2}, {"r11", "Punkt", 3}, {"Koniec", "Koniec", 1}};
    // A deeper level opens a nested list on a line indented by one blank, and a shallower one
    // closes it. Going from level 3 to level 1 closes two lists before "Koniec".
    EXPECT_EQ(ContentsText(ContentsForm::Bulleted, entries),
              Lines({"<UL>", "  <LI> <A HREF=\"#Intro\">Wstęp</A>", " <UL>", "  <LI> <A HREF=\"#r1\">Rozdział 1</A>",
                     " <UL>", "  <LI> <A HREF=\"#r11\">Punkt</A>", " </UL>", " </UL>",
                     "  <LI> <A HREF=\"#Koniec\">Koniec</A>", "</UL>"}));
}

TEST(ContentsTextTest, TheMenuIsOneRowWhateverTheLevels)
{
    // The menu ignores the levels and gives one cell per entry in a single row.
    const QVector<OutlineEntry> entries = {{"a", "A", 1}, {"b", "Be", 3}, {"c", "C", 2}};
    EXPECT_EQ(ContentsText(ContentsForm::Menu, entries),
              Lines({"<TABLE WIDTH=100%>", " <TR>", "  <TD> <A HREF=\"#a\">A</A></TD>", "  <TD> <A HREF=\"#b\">Be</A></TD>",
                     "  <TD> <A HREF=\"#c\">C</A></TD>", " </TR>", "</TABLE>"}));
}

TEST(ContentsTextTest, WithEveryEntryRemovedTheFormsAreEmpty)
{
    // With no entries, each form still keeps its opening and closing tags.
    EXPECT_EQ(ContentsText(ContentsForm::Numbered, {}), Lines({"<OL>", "</OL>"}));
    EXPECT_EQ(ContentsText(ContentsForm::Bulleted, {}), Lines({"<UL>", "</UL>"}));
    EXPECT_EQ(ContentsText(ContentsForm::Menu, {}), Lines({"<TABLE WIDTH=100%>", " <TR>", " </TR>", "</TABLE>"}));
}

// ---- the wizard in an editor window ----

const QString Document = QStringLiteral("<HTML><HEAD><TITLE>Strona</TITLE></HEAD>\r\n<BODY>\r\n"
                                        "<H2><A NAME=\"Intro\">Wstęp</A></H2>\r\n"
                                        "<H2><A NAME=\"rozdz\">Rozdział</A></H2>\r\n"
                                        "<H3><A NAME=\"punkt\">Punkt</A></H3>\r\n"
                                        "</BODY></HTML>");

class ContentsWizardDialogTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void Start(const QString &text, qsizetype caret)
    {
        // The ready status is shown first, so a test can check afterwards that panel 1 reads
        // "Gotowy" again.
        Text().SetText(text);
        Caret(editor, caret);
        ShowReadyStatus();
    }

    // Runs the command as the menu item does.
    static bool Drive(const std::function<void(ContentsWizardDialog &)> &drive)
    {
        // A fresh registry holds only the generator commands, and the test fetches the handler
        // registered under "xmn_contentscreator".
        CommandRegistry handlers;
        InstallGeneratorCommands(handlers);
        const CommandRegistry::MenuHandler command = handlers.MenuHandlerOf(QStringLiteral("xmn_contentscreator"));
        EXPECT_TRUE(command);
        // DriveModal runs the command and hands the open dialog to `drive`. It returns false when
        // no dialog opened, as the test without anchors relies on.
        return orvtest::DriveModal<ContentsWizardDialog>([&] { command(nullptr); }, drive);
    }

    static void Press(ContentsWizardDialog &dialog, const QString &key)
    {
        // Toolbar buttons are told apart by the key in their data, such as "up", "right" or
        // "remove".
        for (QAction *action : dialog.Toolbar1()->actions()) {
            if (action->data().toString() == key)
                action->trigger();
        }
    }
};

TEST_F(ContentsWizardDialogTest, TheWizardOpensWithTheAnchorsAndNothingSelected)
{
    Start(Document, 0);
    // The busy text set here has to be replaced by "Gotowy" once the wizard closes.
    ShowBusyStatus(QStringLiteral("przed"));
    ASSERT_TRUE(Drive([](ContentsWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kreator spisu treści"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.SSFrame1->title(), QStringLiteral("Nagłówki"));
        EXPECT_EQ(dialog.SSFrame2->title(), QStringLiteral("Parametry"));
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Generuj jako"));
        EXPECT_EQ(dialog.GenType[0]->text(), QStringLiteral("Lista numerowana"));
        EXPECT_EQ(dialog.GenType[1]->text(), QStringLiteral("Lista nienumerowana"));
        EXPECT_EQ(dialog.GenType[2]->text(), QStringLiteral("Menu"));
        EXPECT_TRUE(dialog.GenType[0]->isChecked());
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        QStringList buttons;
        for (QAction *action : dialog.Toolbar1()->actions())
            buttons << (action->isSeparator() ? QStringLiteral("|") : action->data().toString() + u' ' + action->toolTip());
        EXPECT_EQ(buttons, QStringList({"up Przesuń do góry", "down Przesuń do dołu", "left Tytuł wyższego poziomu",
                                        "right Tytuł niższego poziomy", "|", "remove Usuń pozycję"}));

        QStringList items;
        for (int i = 0; i < dialog.Lista()->count(); ++i)
            items << dialog.Lista()->item(i)->text();
        // The list shows the targets in document order, whatever the heading levels.
        EXPECT_EQ(items, QStringList({"Intro", "rozdz", "punkt"}));
        // A row of -1 means nothing is selected, which is why the edit field starts empty.
        EXPECT_EQ(dialog.Panel->SelectedRow(), -1);
        EXPECT_EQ(dialog.Edit()->text(), QString());
        // Cancel is pressed, so the text must come out unchanged.
        dialog.Command1->click();
    }));
    EXPECT_EQ(Text().Text(), Document);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
}

TEST_F(ContentsWizardDialogTest, OkInsertsEachFormAtTheCaretInOneUndoStep)
{
    const QString intro = QStringLiteral("<A HREF=\"#Intro\">Wstęp</A>");
    const QString rozdz = QStringLiteral("<A HREF=\"#rozdz\">rozdz</A>");
    const QString punkt = QStringLiteral("<A HREF=\"#punkt\">punkt</A>");
    struct Case
    {
        int genType;
        QString inserted;
    };
    const QList<Case> cases = {
        {0, Lines({"<OL>", "  <LI> " + intro, "  <LI> " + rozdz, " <OL>", "  <LI> " + punkt, "</OL>", "</OL>"})},
        {1, Lines({"<UL>", "  <LI> " + intro, "  <LI> " + rozdz, " <UL>", "  <LI> " + punkt, "</UL>", "</UL>"})},
        {2, Lines({"<TABLE WIDTH=100%>", " <TR>", "  <TD> " + intro + "</TD>", "  <TD> " + rozdz + "</TD>",
                   "  <TD> " + punkt + "</TD>", " </TR>", "</TABLE>"})},
    };
    // The caret goes at the first "<H2>", so the inserted text lands between "<BODY>\r\n" and the
    // headings.
    const qsizetype caret = Document.indexOf(QStringLiteral("<H2>"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.genType);
        Start(Document, caret);
        // The undo count is read first, so the test can check that the insertion adds exactly one
        // step.
        const int steps = editor->UNDO().ChangeCount();
        ASSERT_TRUE(Drive([&c](ContentsWizardDialog &dialog) {
            // The first entry renamed, the third one level down.
            dialog.Lista()->setCurrentRow(0);
            // Editing the text of the selected row renames its title only, so the first link keeps
            // "#Intro" and reads "Wstęp".
            dialog.Edit()->setText(QStringLiteral("Wstęp"));
            dialog.Lista()->setCurrentRow(2);
            // One step right marks the third entry with dots in the list, and in the output it
            // nests one list below "rozdz".
            Press(dialog, QStringLiteral("right"));
            EXPECT_EQ(dialog.Lista()->item(2)->text(), QStringLiteral("......punkt"));
            dialog.GenType[c.genType]->click();
            dialog.Command2->click();
            EXPECT_FALSE(dialog.isVisible());
        }));
        // The form is inserted at the caret with the text around it unchanged, and the caret ends
        // right after it.
        EXPECT_EQ(Text().Text(), Document.left(caret) + c.inserted + Document.mid(caret));
        EXPECT_EQ(Text().SelStart(), caret + c.inserted.size());
        EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
        // A single undo removes the whole insertion.
        editor->UNDO().DoUndo(editor->EditedText);
        EXPECT_EQ(Text().Text(), Document);
    }
}

TEST_F(ContentsWizardDialogTest, RemovingEveryEntryInsertsAnEmptyList)
{
    Start(Document, 0);
    ASSERT_TRUE(Drive([](ContentsWizardDialog &dialog) {
        for (int i = 0; i < 3; ++i) {
            // Row 0 is selected and removed three times, which empties all three entries.
            dialog.Lista()->setCurrentRow(0);
            Press(dialog, QStringLiteral("remove"));
        }
        EXPECT_EQ(dialog.Lista()->count(), 0);
        dialog.GenType[1]->click();
        dialog.Command2->click();
    }));
    // An empty bulleted list is inserted at position 0, before the document.
    EXPECT_EQ(Text().Text(), Lines({"<UL>", "</UL>"}) + Document);
}

TEST_F(ContentsWizardDialogTest, CancelAndTheCloseBoxInsertNothing)
{
    Start(Document, 10);
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Drive([](ContentsWizardDialog &dialog) {
        // A rename that is then cancelled must not carry over to the next opening.
        dialog.Lista()->setCurrentRow(1);
        dialog.Edit()->setText(QStringLiteral("Zmiana"));
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    ASSERT_TRUE(Drive([](ContentsWizardDialog &dialog) {
        // Each opening collects afresh: the earlier rename is gone.
        EXPECT_EQ(dialog.Lista()->item(1)->text(), QStringLiteral("rozdz"));
        EXPECT_TRUE(dialog.GenType[0]->isChecked());
        // Closing the window by its close box counts as cancel.
        dialog.close();
    }));
    EXPECT_EQ(Text().Text(), Document);
    // Neither way out adds an undo step.
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps);
    EXPECT_EQ(orvtest::Prompts().Messages(), QStringList());
}

TEST_F(ContentsWizardDialogTest, WithoutAnchorsTheUserIsToldAndNoWindowOpens)
{
    // The documents have no body, anchors only in the head, no anchors at all, or no text.
    const QStringList documents = {
        QStringLiteral("<HTML><BODY><P>Bez etykiet</P></BODY></HTML>"),
        QStringLiteral("<HTML><HEAD><META NAME=\"author\" CONTENT=\"Jan\"></HEAD><BODY>Tekst</BODY></HTML>"),
        QStringLiteral("<A NAME=\"x\">bez sekcji</A>"),
        QString(),
    };
    for (const QString &document : documents) {
        SCOPED_TRACE(document.toStdString());
        orvtest::Prompts().Reset();
        Start(document, 0);
        // Drive returns false, and the callback that fails the test is never reached.
        EXPECT_FALSE(Drive([](ContentsWizardDialog &) { ADD_FAILURE() << "the wizard opened"; }));
        EXPECT_EQ(orvtest::Prompts().Messages(), QStringList({"Nie znaleziono żadnych etykiet w dokumencie"}));
        // Exactly one prompt was shown: an OK-only message titled "Orvanta".
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).style, MsgBox::OkOnly);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, QStringLiteral("Orvanta"));
        EXPECT_EQ(Text().Text(), document);
    }
}

TEST_F(ContentsWizardDialogTest, ALinkReachesAnAnchorWrittenInCapitals)
{
    const QString document = QStringLiteral("<BODY><A NAME=\"Intro\">Wstęp</A></BODY>");
    Start(document, 6);
    // Ok without any edits keeps each title equal to the anchor name, so the link text is "Intro",
    // in the capitals the anchor was written with.
    ASSERT_TRUE(Drive([](ContentsWizardDialog &dialog) { dialog.Command2->click(); }));
    EXPECT_TRUE(Text().Text().contains(QStringLiteral("<A HREF=\"#Intro\">Intro</A>")));
}

} // namespace
