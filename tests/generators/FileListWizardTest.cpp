/*
 * Tests the file-list wizard from its parts to its dialog. First, the extensions each file kind
 * brings and their sorted order. Next, CollectFileReferences, which looks from the page's first
 * "body" onward for names ending in a listed extension, lists each file once, groups the names by
 * extension, and keeps written forms alongside the names. Then FileListText, which turns the
 * entries and their level marks into nested OL or UL text. Last, the modal dialog in an editor
 * window: turning to the layout page collects the entries, the buttons arrange them, and "&Wstaw"
 * inserts the list at the caret as one undo step. This includes pages opened from disk, among them
 * one of two thousand names.
 */
#include "generators/FileListWizard.h"
#include "generators/FileListWizardDialog.h"
#include "generators/OutlinePanel.h"

#include "core/SharedState.h"
#include "core/StatusBar.h"
#include "editor/OpenDocument.h"
#include "editor/OrvEditor.h"
#include "editor/TEditor.h"
#include "editor/UndoIO.h"
#include "platform/Prompts.h"

#include "EditorWindowFixture.h"
#include "ForgetChanges.h"
#include "PaintCounter.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

using orvtest::Lines;
using orvtest::U;

namespace {

// Six full stops: the prefix that puts an entry one level deeper in the list's text. The "right"
// button adds it and "left" takes it away.
const QString Mark = QStringLiteral("......");


// ---- extensions ----

TEST(FileListExtensionsTest, EachKindGivesItsExtensionsShownAndSearchedInSortedOrder)
{
    // For each kind: the extensions FileKindExtensions returns in the order added, and the same
    // run through SortedExtensions as the dialog shows them.
    struct Case
    {
        FileListKind kind;
        QStringList added;
        QStringList shown;
    };
    const Case cases[] = {
        {FileListKind::Pictures, {"gif", "jpg", "png"}, {"gif", "jpg", "png"}},
        {FileListKind::Pages, {"html", "htm", "shtml"}, {"htm", "html", "shtml"}},
        {FileListKind::Downloads, {"exe", "zip", "rar", "arj", "dat", "tar"}, {"arj", "dat", "exe", "rar", "tar", "zip"}},
        {FileListKind::UserOnly, {}, {}},
    };
    // For example, Pages adds html, htm, shtml but shows htm, html, shtml; UserOnly brings none.
    for (const Case &c : cases) {
        EXPECT_EQ(FileKindExtensions(c.kind), c.added) << int(c.kind);
        EXPECT_EQ(SortedExtensions(FileKindExtensions(c.kind)), c.shown) << int(c.kind);
    }
    // The sort ignores case and follows Polish order: "ąb" falls between "azw" and "Bmp", Bmp
    // sorts among the b's, and "gif" stays before "GIF".
    EXPECT_EQ(SortedExtensions({"png", "Bmp", U("ąb"), "gif", "azw", "GIF"}),
              (QStringList{"azw", U("ąb"), "Bmp", "gif", "GIF", "png"}));
}

// ---- collecting the references ----

TEST(CollectFileReferencesTest, EachFileALinkNamesIsListedOnceUnderTheNameThePageGivesIt)
{
    // The two extension sets most cases use; the others type their own, to show how a dot, a
    // repeat or capitals are taken.
    const QStringList pictures = {"gif", "jpg", "png"};
    const QStringList pages = {"htm", "html", "shtml"};
    // matches counts the calls of the progress callback, one per match found, repeats included;
    // references holds the distinct names.
    struct Case
    {
        const char *what;
        QString text;
        QStringList extensions;
        QStringList references;
        int matches;
    };
    // Each case's description states the rule it pins. In the dedup cases a later spelling of a
    // file already listed adds a match but no name; for example, seven spellings of img/a.gif give
    // seven matches and one entry.
    const Case cases[] = {
        {"the document's case is kept, a repeat without case is left out",
         "<body><IMG SRC=\"Pics/Logo.GIF\"><img src=\"pics/logo.gif\">", pictures, {"Pics/Logo.GIF"}, 2},
        {"a value without quotes is cut at the equals sign", "<body><img src=a.gif border=0>", pictures, {"a.gif"}, 1},
        {"a parent folder is taken whole", "<body><img src=\"../up.png\">", pictures, {"../up.png"}, 1},
        {"a link to .html names no .htm file", "<body><a href=\"x.html\">x</a><a href=\"y.shtml\">y</a>",
         pages, {"x.html", "y.shtml"}, 2},
        {"the link's file ends in the extension", "<body><a href=\"dar.gifts\"><a href=\"x.php?f=a.gif\">", pictures,
         {}, 0},
        {"a page linked twice, Polish letters", "<body><a href=\"żółw.html\">a</a> <a href=\"ŻÓŁW.HTML\">b</a>", pages,
         {"żółw.html"}, 2},
        {"a single-quoted value holds quotes and brackets", "<body><A HREF='x\"y<b>.html'>x</A>", pages,
         {"x\"y<b>.html"}, 1},
        {"a bracket in another quoted value does not end the tag",
         "<body><a title=\"a>b.html\" onclick='if (i<j) go(\"k.html\")' href=\"c.html\">", pages, {"c.html"}, 1},
        {"one file however the link writes it",
         "<body><img src=\"img\\a.gif\"><img src=\"img/a.gif?v=2\"><img src=\"img/a.gif#x\"><img src=\" img/A.GIF \">"
         "<img src=\"img//a.gif\"><img src=\"img/./a.gif\"><img src=\"x/../img/a.gif\">",
         pictures, {"img/a.gif"}, 7},
        {"references read, percent escapes kept as the link spells them",
         "<body><img src=\"a&amp;b.gif\"><img src=\"c%20d.gif\">", pictures, {"a&b.gif", "c%20d.gif"}, 2},
        {"one file however its escapes spell it", "<body><img src=\"c%20d.gif\"><img src=\"c d.gif\"><img src=\"%63 d.gi%66\">",
         pictures, {"c%20d.gif"}, 3},
        {"src, href and background in any case; other attributes name no file",
         "<body BACKGROUND=\"tlo.gif\"><img alt=\"x.gif\" SrC=y.gif><a Href=\"http://host/z.gif#q\">", pictures,
         {"tlo.gif", "y.gif", "http://host/z.gif"}, 3},
        {"in the page's text: from the end of the tag before it, never from an earlier line",
         "<body bgcolor=\"white\">\r\nZobacz <b>obraz.jpg</b>", pictures, {"obraz.jpg"}, 1},
        {"grouped by extension in list order, document order within one",
         "<body><img src=\"b.png\"><img src=\"c.gif\"><img src=\"a.png\"><img src=\"d.jpg\">", pictures,
         {"c.gif", "d.jpg", "b.png", "a.png"}, 4},
        {"nothing before the first body", "<head><link href=\"s.gif\"></head><body><img src=\"t.gif\">", pictures,
         {"t.gif"}, 1},
        {"the first body wherever it stands, even in a word",
         "<title>nobody</title><img src=\"t.gif\"><body>", pictures, {"t.gif"}, 1},
        {"no body, nothing found", "<img src=\"t.gif\">", pictures, {}, 0},
        {"BODY in capitals counts", "<BODY><img src=\"t.gif\">", pictures, {"t.gif"}, 1},
        {"an extension typed with its dot looks for two dots", "<body><img src=\"a.gif\"><img src=\"b..gif\">",
         {".gif"}, {"b..gif"}, 1},
        {"an extension listed twice finds each reference twice and lists it once",
         "<body><img src=\"a.gif\"><img src=\"b.gif\">", {"gif", "GIF"}, {"a.gif", "b.gif"}, 4},
        {"an extension in capitals finds lower-case references", "<body><img src=\"a.gif\">", {"GIF"}, {"a.gif"}, 1},
    };
    // The callback must be called with 1, 2, … up to matches in that order. For example, the case
    // with the extension listed twice expects 1, 2, 3, 4 for two names.
    for (const Case &c : cases) {
        QList<int> counts;
        EXPECT_EQ(CollectFileReferences(c.text, c.extensions, [&counts](int n) { counts << n; }).Names, c.references)
            << c.what;
        QList<int> expected;
        for (int i = 1; i <= c.matches; ++i)
            expected << i;
        EXPECT_EQ(counts, expected) << c.what;
    }
}

// Outside a tag a name is taken back to the nearest blank, tab, line break, tag end or quote
// before it. The search never reaches past a line break into an earlier line.
TEST(CollectFileReferencesTest, AReferenceInTheTextStartsOnItsOwnLineAfterABlankOrATag)
{
    struct Case
    {
        const char *what;
        QString text;
        QStringList references;
    };
    const Case cases[] = {
        {"behind the body's tag", "<body>logo.gif", {"logo.gif"}},
        {"after a blank", "<html><body>\r\nlogo.gif i plik tlo.png\r\n", {"logo.gif", "tlo.png"}},
        {"after a tab", "<body>\r\nplik\tlogo.gif", {"logo.gif"}},
        {"after a lone line feed", "<body>\nzdjecie.jpg", {"zdjecie.jpg"}},
        {"after a lone carriage return", "<body>\rzdjecie.jpg", {"zdjecie.jpg"}},
        {"the quote of an earlier line is never reached",
         "<meta name=\"x\">\n<body>\n<pre>\nlogo.gif\nzdjecie.jpg\n</pre>", {"logo.gif", "zdjecie.jpg"}},
        {"from the text's start when nothing stands before it", "nobody.gif", {"nobody.gif"}},
        {"a quote in the text ends it as in a tag", "<body>Plik \"Logo.gif\" i x=tlo.png", {"Logo.gif", "tlo.png"}},
        {"a later match with a quote before it still looks back to the quote",
         "<body>\r\nlogo.gif <img src=\"a.png\">", {"logo.gif", "a.png"}},
        {"inside a tag a quoted value keeps its blanks",
         "<body><img alt=\"x\" src=\"Moje zdjęcia/las.jpg\">", {U("Moje zdjęcia/las.jpg")}},
        {"a tag spread over lines", "<body><img alt=\"a\"\r\nsrc=b.gif>", {"b.gif"}},
    };
    // All these cases search for the pictures' three extensions at once.
    for (const Case &c : cases)
        EXPECT_EQ(CollectFileReferences(c.text, {"gif", "jpg", "png"}).Names, c.references) << c.what;
}

// A name goes into the list's text as the page spells it, made text there: a link's file (its
// references read, its percent escapes as written) with "&", "<", ">" and the quotes as
// references; a name of the page's text as that text writes it, its references kept, only a
// bracket left standing in it as a reference.
TEST(CollectFileReferencesTest, EachNameIsWrittenAsThePageSpellsItMadeTextOfTheList)
{
    // The page's text, the name as read (listed in the dialog), and the form the list's text must
    // hold for it.
    struct Case
    {
        const char *what;
        QString text;
        QString name;
        QString written;
    };
    const Case cases[] = {
        {"escaped brackets stay escaped", "<body><a href=\"a%3Cb%3Ez.html\">", "a%3Cb%3Ez.html", "a%3Cb%3Ez.html"},
        {"quotes and brackets of a single-quoted value", "<body><A HREF='x\"y<b>.html'>", "x\"y<b>.html",
         "x&quot;y&lt;b&gt;.html"},
        {"an ampersand read from its reference", "<body><a href=\"r&amp;d.html\">", "r&d.html", "r&amp;d.html"},
        {"a bare ampersand", "<body><a href=\"r&d.html\">", "r&d.html", "r&amp;d.html"},
        {"a reference read once", "<body><a href=\"a&amp;lt;b.html\">", "a&lt;b.html", "a&amp;lt;b.html"},
        {"a number reference", "<body><a href=\"a&#60;b&#x3E;.html\">", "a<b>.html", "a&lt;b&gt;.html"},
        {"blanks as percent escapes", "<body><a href=\"strona%20ze%20spacja.html\">", "strona%20ze%20spacja.html",
         "strona%20ze%20spacja.html"},
        {"an apostrophe", "<body><a href=\"Kreator JavaScript'u.html\">", "Kreator JavaScript'u.html",
         "Kreator JavaScript&#39;u.html"},
        {"an address with a query", "<body><a href=\"http://host/a%26b.html?x=1&amp;y=<2>#c\">", "http://host/a%26b.html",
         "http://host/a%26b.html"},
        {"a name in the text keeps its references", "<body><p>Plik r&amp;d.html</p>", "r&amp;d.html",
         "r&amp;d.html"},
        {"a bracket left standing in the text", "<body><p>Zobacz</p>x<y>z a<b.html", "a<b.html", "a&lt;b.html"},
        {"a bracket closing nothing in the text", "<body><p>Zobacz</p> a>b.html", "a>b.html", "a&gt;b.html"},
    };
    // A plain "plik.html" is found first in every case. The written forms are kept only once a
    // name differs from its spelling, so the second entry shows whether one began.
    for (const Case &c : cases) {
        // Behind a name written as it is spelled, so that the written forms are kept from the
        // first that differs.
        const FileReferences found = CollectFileReferences("<body>plik.html " + c.text, {"html"});
        EXPECT_EQ(found.Names, (QStringList{"plik.html", c.name})) << c.what;
        const QStringList written = {"plik.html", c.written};
        // With no written forms, Written is empty and the names are the written text. Either way
        // the expected list is plik.html followed by the case's written form; for example,
        // "a&#60;b&#x3E;.html" reads as "a<b>.html" and is written "a&lt;b&gt;.html".
        EXPECT_EQ(found.Written.isEmpty() ? found.Names : found.Written, written) << c.what;
    }
    // Nothing written otherwise than spelled: no written forms.
    const FileReferences plain =
        CollectFileReferences(U("<body><p>caf&eacute;.html, żółw&#8217;s.html</p><a href=\"a%20b.html\">"), {"html"});
    EXPECT_EQ(plain.Names, (QStringList{"caf&eacute;.html", U("żółw&#8217;s.html"), "a%20b.html"}));
    EXPECT_EQ(plain.Written, QStringList());
    // The written forms from the first that differs, in step with the names.
    const FileReferences mixed = CollectFileReferences(
        "<body><a href=\"r&amp;d.html\"><a href=\"a.html\"><a href=\"a<b.html\">", {"html"});
    EXPECT_EQ(mixed.Names, (QStringList{"r&d.html", "a.html", "a<b.html"}));
    EXPECT_EQ(mixed.Written, (QStringList{"r&amp;d.html", "a.html", "a&lt;b.html"}));
}

// ---- writing ----

TEST(FileListTextTest, EntriesAreWrittenWholeAtTheLevelTheirTextShows)
{
    // An element name, the entries as the dialog lists them, and the list text expected. Each
    // entry's level comes from its leading Mark.
    struct Case
    {
        const char *what;
        QString tag;
        QStringList entries;
        QString text;
    };
    // A nested list closed at the end of the text ends with two unindented closing tags. One
    // closed before a higher-level entry follows ends with a closing tag indented by one blank, as
    // the first two cases show.
    const Case cases[] = {
        {"a heading with two entries under it",
         QStringLiteral("OL"),
         {"Obrazki", Mark + "a.gif", Mark + "b.gif", "c.gif"},
         Lines({"<OL>", "  <LI>Obrazki", " <OL>", "  <LI>" + Mark + "a.gif", "  <LI>" + Mark + "b.gif", " </OL>",
                "  <LI>c.gif", "</OL>"})},
        {"bulleted", QStringLiteral("UL"), {"a.gif", Mark + "b.gif"},
         Lines({"<UL>", "  <LI>a.gif", " <UL>", "  <LI>" + Mark + "b.gif", "</UL>", "</UL>"})},
        {"an empty list", QStringLiteral("OL"), {}, Lines({"<OL>", "</OL>"})},
        {"a blank entry", QStringLiteral("OL"), {" "}, Lines({"<OL>", "  <LI> ", "</OL>"})},
        {"full stops only read as level 0 and stand at the top", QStringLiteral("OL"), {"a.gif", "........"},
         Lines({"<OL>", "  <LI>a.gif", "  <LI>........", "</OL>"})},
        {"a parent folder stays at level 1", QStringLiteral("OL"), {"../a.gif"}, Lines({"<OL>", "  <LI>../a.gif", "</OL>"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileListText(c.tag, c.entries), c.text) << c.what;
}

// The entry list's items with their records: a file's name is written as its record writes it,
// behind the level marks the item has gained; a typed line as typed.
TEST(FileListTextTest, AnItemWithARecordIsWrittenAsItsRecordWritesItsName)
{
    // Each record holds the written form, the item's text as listed, and the level. The dotted
    // record is at level 2 with the Mark in both texts.
    const OutlineEntry link = {"x&quot;y&lt;b&gt;.html", "x\"y<b>.html", 1};
    const OutlineEntry typed = {"<B>Strony</B>", "<B>Strony</B>", 1};
    const OutlineEntry dotted = {"......a&amp;b.html", "......a&b.html", 2};
    struct Case
    {
        const char *what;
        QStringList items;
        QVector<OutlineEntry> records;
        QString text;
    };
    // A record gives an item its written form. An item without a record goes out exactly as
    // listed, brackets and all.
    const Case cases[] = {
        {"a typed heading, a name under it", {"<B>Strony</B>", Mark + "x\"y<b>.html"}, {typed, link},
         Lines({"<OL>", "  <LI><B>Strony</B>", " <OL>", "  <LI>" + Mark + "x&quot;y&lt;b&gt;.html", "</OL>", "</OL>"})},
        {"a name of leading full stops at its own level", {"......a&b.html"}, {dotted},
         Lines({"<OL>", " <OL>", "  <LI>......a&amp;b.html", "</OL>", "</OL>"})},
        {"the same taken a level left, its stops cut", {"&b.html"}, {dotted},
         Lines({"<OL>", "  <LI>&amp;b.html", "</OL>"})},
        {"an item without a record", {"a<b>.gif"}, {}, Lines({"<OL>", "  <LI>a<b>.gif", "</OL>"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileListText(QStringLiteral("OL"), c.items, c.records), c.text) << c.what;
}

// ---- the dialog in an editor window ----

const QString kPage = QStringLiteral("<HTML><HEAD><TITLE>Galeria</TITLE>\r\n"
                                     "<LINK REL=icon HREF=\"ikona.png\"></HEAD>\r\n"
                                     "<BODY>\r\n"
                                     "<IMG SRC=\"zdjecia/Morze.JPG\" ALT=\"Morze\">\r\n"
                                     "<IMG SRC=\"../logo.gif\">\r\n"
                                     "<A HREF=\"zdjecia/morze.jpg\">duże</A>\r\n"
                                     "<A HREF=\"cennik.html\">cennik</A>\r\n"
                                     "</BODY></HTML>");

// Each test starts with kPage in the active editor, the caret just before </BODY>, and the status
// bar showing ready, so the inserted list lands before the body's end.
class FileListWizardTest : public orvtest::ActiveEditorWindowTest
{
protected:
    void SetUp() override
    {
        ActiveEditorWindowTest::SetUp();
        Text().SetText(kPage);
        Caret(editor, kPage.indexOf(QStringLiteral("</BODY>")));
        ShowReadyStatus();
    }

    // Opens the dialog the way its menu command does and runs drive while it is modal. The tests
    // assert the result of orvtest::DriveModal and close the dialog from inside drive.
    static bool Show(const std::function<void(FileListWizardDialog &)> &drive)
    {
        return orvtest::DriveModal<FileListWizardDialog>(mn_splistwizard_Click, drive);
    }

    static QStringList Items(const QListWidget *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // Turns to "Parametry wykazu" and back, which collects the references.
    static void Collect(FileListWizardDialog &dialog)
    {
        dialog.Wizard->setCurrentIndex(0);
        dialog.Wizard->setCurrentIndex(1);
    }

    // Replaces the selection with one row and lets queued events run, so that the next button
    // press sees the selection.
    static void Click(QListWidget *list, int row)
    {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    // Looks up a toolbar action by its data key, one of up, down, left, right, remove, new, text,
    // asc or desc. An unknown key fails the test instead of silently doing nothing.
    static void Button(FileListWizardDialog &dialog, const char *key)
    {
        for (QAction *action : dialog.Panel->Toolbar1()->actions()) {
            if (action->data().toString() == QLatin1String(key)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no button " << key;
    }

    // Checks that the text before kPage's </BODY> position is unchanged, then returns what was
    // added there: as many characters as the text grew by. This holds only while the document
    // begins as kPage does.
    QString Inserted(const QString &before) const
    {
        const QString text = editor->EditedText->Text();
        const qsizetype at = kPage.indexOf(QStringLiteral("</BODY>"));
        EXPECT_EQ(text.left(at), before.left(at));
        return text.mid(at, text.size() - before.size());
    }
};

// On opening, the entry list is empty, the first kind and the first list type are checked, and the
// pictures' extensions are listed. Cancelling leaves the page as it was.
TEST_F(FileListWizardTest, OpensOnTheLayoutPageWithNothingCollectedYet)
{
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), U("Kreator wykazu plików"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.Wizard->currentIndex(), 1);
        EXPECT_EQ(dialog.Wizard->tabText(0), QStringLiteral("Parametry wykazu"));
        EXPECT_EQ(dialog.Wizard->tabText(1), U("Układ wykazu"));
        EXPECT_EQ(dialog.Lista2()->count(), 0);
        EXPECT_FALSE(dialog.Panel->Edit()->isVisibleTo(&dialog));
        EXPECT_TRUE(dialog.FileType[0]->isChecked());
        EXPECT_TRUE(dialog.GenType[0]->isChecked());
        EXPECT_EQ(Items(dialog.Lista), (QStringList{"gif", "jpg", "png"}));
        EXPECT_EQ(dialog.SSFrame1->title(), U("Uwzględnij pliki typu"));
        EXPECT_EQ(dialog.SSFrame3->title(), QStringLiteral("Generuj jako"));
        const QStringList kinds = {"Pliki graficzne", "Pliki HTML", "Pliki binarne", U("Tylko użytkownika")};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog.FileType[i]->text(), kinds.at(i));
        EXPECT_EQ(dialog.GenType[0]->text(), QStringLiteral("Lista numerowana"));
        EXPECT_EQ(dialog.GenType[1]->text(), QStringLiteral("Lista nienumerowana"));
        EXPECT_EQ(dialog.Command2->text(), QStringLiteral("&Wstaw"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("&Anuluj"));
        EXPECT_EQ(dialog.Command5->text(), QStringLiteral("&Anuluj"));
        // Separators show as "|" and every other button as its key and tooltip, so the order and
        // the grouping are both checked.
        QStringList buttons;
        for (QAction *action : dialog.Panel->Toolbar1()->actions())
            buttons << (action->isSeparator() ? QStringLiteral("|") : action->data().toString() + u' ' + action->toolTip());
        EXPECT_EQ(buttons, (QStringList{U("up Przesuń do góry"), U("down Przesuń do dołu"),
                                        U("left Tytuł wyższego poziomu"), U("right Tytuł niższego poziomy"), "|",
                                        U("remove Usuń pozycję"), "|", U("new Wstaw pustą linię"),
                                        "text Wstaw tekst (np. nagłówek)", "|", "asc Sortuj rosnąco",
                                        U("desc Sortuj malejąco")}));
        // Command5 is the layout page's Cancel; Command1 is the parameters page's.
        dialog.Command5->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Text().Text(), kPage);
}

// The icon in HEAD comes before the body and is not listed. morze.jpg repeats Morze.JPG without
// its case and is left out. The gif is listed before the jpg because gif comes first in the
// extension list.
TEST_F(FileListWizardTest, EachTurnToTheLayoutCollectsAfreshWithTheExtensionsListed)
{
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"../logo.gif", "zdjecia/Morze.JPG"}));
        EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
        // Arranged, then turned away and back: the arrangement is gone.
        Click(dialog.Lista2(), 0);
        Button(dialog, "remove");
        EXPECT_EQ(Items(dialog.Lista2()), QStringList{"zdjecia/Morze.JPG"});
        dialog.Wizard->setCurrentIndex(0);
        dialog.FileType[1]->click();
        EXPECT_EQ(Items(dialog.Lista), (QStringList{"htm", "html", "shtml"}));
        dialog.Wizard->setCurrentIndex(1);
        EXPECT_EQ(Items(dialog.Lista2()), QStringList{"cennik.html"});
        dialog.Command5->click();
    }));
}

// Each page a page links is listed once, under the name the page gives it: not also as a .htm
// file, nor cut at a quote inside its quoted value.
TEST_F(FileListWizardTest, EachLinkedPageIsListedOnceAsThePageNamesIt)
{
    Text().SetText(U("<HTML><BODY>\r\n<A HREF=\"żółw.html\">żółw</A>\r\n<A HREF='x\"y<b>.html'>x</A>\r\n"
                     "<A HREF=\"stary.htm\">stary</A>\r\n<A HREF=\"Żółw.html#dalej\">dalej</A>\r\n</BODY></HTML>"));
    // The expected list shows htm names first, as sorted. Żółw.html#dalej is the same file as
    // żółw.html once its fragment and case are dropped. The single-quoted name keeps its quote and
    // brackets.
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        dialog.Wizard->setCurrentIndex(0);
        dialog.FileType[1]->click();
        dialog.Wizard->setCurrentIndex(1);
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"stary.htm", U("żółw.html"), "x\"y<b>.html"}));
        dialog.Command5->click();
    }));
}

// The pages a page links are written into the list as the page spells them, as its text: no
// name opens a tag or leaves an ampersand bare, and the list's own lines stay whole.
TEST_F(FileListWizardTest, LinkedPagesAreWrittenAsThePageSpellsThemEscaped)
{
    Text().SetText(U("<HTML><BODY>\r\n<A HREF=\"a%3Cb%3Ez.html\">a</A>\r\n<A HREF='x\"y<b>.html'>x</A>\r\n"
                     "<A HREF=\"r&amp;d.html\">r</A>\r\n<A HREF=\"strona%20ze%20spacja.html\">s</A>\r\n"
                     "<A HREF=\"strona ze spacja.html\">s</A>\r\n<P>Cennik: ceny&amp;opisy.html</P>\r\n</BODY></HTML>"));
    // The caret goes before this page's own </BODY>, since the fixture placed it by kPage's text.
    const QString before = Text().Text();
    const qsizetype at = before.indexOf(QStringLiteral("</BODY>"));
    Caret(editor, at);
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        dialog.Wizard->setCurrentIndex(0);
        dialog.FileType[1]->click();
        dialog.Wizard->setCurrentIndex(1);
        // The names as read: references decoded, percent escapes kept, and "strona ze spacja.html"
        // left out as the same file as its escaped spelling. The name found in the paragraph text
        // keeps its "&amp;".
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"a%3Cb%3Ez.html", "x\"y<b>.html", "r&d.html",
                                                       "strona%20ze%20spacja.html", "ceny&amp;opisy.html"}));
        // A heading typed above them, the second name under the first.
        Click(dialog.Lista2(), 0);
        orvtest::Prompts().AnswerInput(QStringLiteral("<B>Strony</B>"));
        Button(dialog, "text");
        Click(dialog.Lista2(), 5);
        for (int i = 0; i < 5; ++i)
            Button(dialog, "up");
        Click(dialog.Lista2(), 2);
        Button(dialog, "right");
        dialog.Command2->click();
    }));
    // The list is inserted at the caret, each name in its written form; the one indented entry
    // closes with an indented </OL> before the next top-level item.
    EXPECT_EQ(Text().Text(),
              before.left(at)
                  + Lines({"<OL>", "  <LI><B>Strony</B>", "  <LI>a%3Cb%3Ez.html", " <OL>",
                           "  <LI>" + Mark + "x&quot;y&lt;b&gt;.html", " </OL>", "  <LI>r&amp;d.html",
                           "  <LI>strona%20ze%20spacja.html", "  <LI>ceny&amp;opisy.html", "</OL>"})
                  + before.mid(at));
}

TEST_F(FileListWizardTest, TheKindsFillTheExtensionsAndPlusAndMinusChangeThem)
{
    // Kinds 2, 3 and 0 are binaries, user-only and pictures; the last case restores the pictures'
    // list for the steps below.
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        dialog.Wizard->setCurrentIndex(0);
        struct Case
        {
            int kind;
            QStringList shown;
        };
        const Case cases[] = {
            {2, {"arj", "dat", "exe", "rar", "tar", "zip"}},
            {3, {}},
            {0, {"gif", "jpg", "png"}},
        };
        for (const Case &c : cases) {
            dialog.FileType[c.kind]->click();
            EXPECT_EQ(Items(dialog.Lista), c.shown) << c.kind;
        }

        struct Step
        {
            const char *what;
            // A value means "+" is answered with it, an empty string included; std::nullopt means
            // the prompt is cancelled.
            std::optional<QString> answer;   // for "+"; no answer: "-" on row `row`
            int row;
            QStringList shown;
        };
        const Step steps[] = {
            {"an extension is added in its sorted place, as typed", QStringLiteral("Bmp"), 0, {"Bmp", "gif", "jpg", "png"}},
            {"a repeat is added again", QStringLiteral("gif"), 0, {"Bmp", "gif", "gif", "jpg", "png"}},
            {"a dot is kept", QStringLiteral(".tif"), 0, {".tif", "Bmp", "gif", "gif", "jpg", "png"}},
            {"an empty answer adds nothing", QString(), 0, {".tif", "Bmp", "gif", "gif", "jpg", "png"}},
            {"Cancel adds nothing", std::nullopt, 0, {".tif", "Bmp", "gif", "gif", "jpg", "png"}},
        };
        // The prompts are reset before each step, so exactly one prompt is expected per "+" press,
        // even when nothing is added.
        for (const Step &step : steps) {
            orvtest::Prompts().Reset();
            orvtest::Prompts().AnswerInput(step.answer);
            dialog.Command3->click();
            EXPECT_EQ(Items(dialog.Lista), step.shown) << step.what;
            ASSERT_EQ(orvtest::Prompts().Calls().size(), 1);
            EXPECT_EQ(orvtest::Prompts().Calls().at(0).text,
                      U("Podaj rozszerzenie plików, które mają być uwzględniane (np 'arj')"));
            EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, QStringLiteral("Kreator wykazu"));
        }

        // "-" removes the selected extension; with none selected it does nothing.
        dialog.Lista->clearSelection();
        dialog.Command4->click();
        EXPECT_EQ(Items(dialog.Lista), (QStringList{".tif", "Bmp", "gif", "gif", "jpg", "png"}));
        Click(dialog.Lista, 1);
        dialog.Command4->click();
        EXPECT_EQ(Items(dialog.Lista), (QStringList{".tif", "gif", "gif", "jpg", "png"}));
        dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    // None of these changes reach the page, since the dialog was closed with Cancel.
    EXPECT_EQ(Text().Text(), kPage);
}

TEST_F(FileListWizardTest, NewAndTextAddALastEntryWhileAnEntryIsSelected)
{
    // "new" and "text" need a selected entry: without one neither adds anything, and "text" does
    // not prompt.
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        // Nothing selected: nothing added.
        orvtest::Prompts().Reset();
        Button(dialog, "new");
        Button(dialog, "text");
        EXPECT_EQ(dialog.Lista2()->count(), 2);
        EXPECT_TRUE(orvtest::Prompts().Calls().isEmpty());

        Click(dialog.Lista2(), 0);
        Button(dialog, "new");
        orvtest::Prompts().AnswerInput(QStringLiteral("Nagłówek"));
        Button(dialog, "text");
        orvtest::Prompts().AnswerInput(QString());
        Button(dialog, "text");
        orvtest::Prompts().AnswerInput(std::nullopt);
        Button(dialog, "text");
        // The blank line is added as a single blank. The heading follows it, and the empty and
        // cancelled answers add nothing. The selection stays on row 0 throughout, and all three
        // prompts were made.
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"../logo.gif", "zdjecia/Morze.JPG", " ", U("Nagłówek")}));
        EXPECT_EQ(dialog.Panel->SelectedRow(), 0);
        ASSERT_EQ(orvtest::Prompts().Calls().size(), 3);
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).text, QStringLiteral("Podaj tekst do wstawienia"));
        EXPECT_EQ(orvtest::Prompts().Calls().at(0).title, QStringLiteral("Kreator wykazu"));
        dialog.Command5->click();
    }));
}

TEST_F(FileListWizardTest, SelectingAndMovingAnEntryKeepsItsTextWhole)
{
    // After "down" the selection follows the moved entry, so "right" and "left" act on ../logo.gif
    // at its new row 1.
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        Click(dialog.Lista2(), 0);
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"../logo.gif", "zdjecia/Morze.JPG"}));
        Button(dialog, "down");
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"zdjecia/Morze.JPG", "../logo.gif"}));
        Button(dialog, "right");
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"zdjecia/Morze.JPG", Mark + "../logo.gif"}));
        Button(dialog, "left");
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"zdjecia/Morze.JPG", "../logo.gif"}));
        // The descending sort leaves this order as it was, since "z" sorts after ".", and it
        // clears the selection to -1.
        Button(dialog, "desc");
        EXPECT_EQ(Items(dialog.Lista2()), (QStringList{"zdjecia/Morze.JPG", "../logo.gif"}));
        EXPECT_EQ(dialog.Panel->SelectedRow(), -1);
        dialog.Command5->click();
    }));
}

TEST_F(FileListWizardTest, TheBlankEntryIsWrittenAsAnItemWithOneBlank)
{
    const QString before = Text().Text();
    // The two names are removed and a blank entry is added between the removals, so the blank line
    // is the only entry left to insert.
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        Click(dialog.Lista2(), 1);
        Button(dialog, "remove");
        Click(dialog.Lista2(), 0);
        Button(dialog, "new");
        Click(dialog.Lista2(), 0);
        Button(dialog, "remove");
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(Inserted(before), Lines({"<OL>", "  <LI> ", "</OL>"}));
}

// The pictures of a page listed under a typed heading, as a bulleted list.
TEST_F(FileListWizardTest, ThePicturesOfAPageUnderATypedHeading)
{
    const QString before = Text().Text();
    // The undo count before the dialog opens, so that the whole insertion can be shown to be one
    // step.
    const int steps = editor->UNDO().ChangeCount();
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        // The heading is added at row 2 and moved up twice to the top. Rows 1 and 2, the two
        // pictures, are then each moved one level right.
        Click(dialog.Lista2(), 0);
        orvtest::Prompts().AnswerInput(U("Zdjęcia"));
        Button(dialog, "text");
        // The heading to the top, the pictures under it.
        Click(dialog.Lista2(), 2);
        Button(dialog, "up");
        Button(dialog, "up");
        Click(dialog.Lista2(), 1);
        Button(dialog, "right");
        Click(dialog.Lista2(), 2);
        Button(dialog, "right");
        // The second list type is chosen, so the list is written as UL.
        dialog.GenType[1]->click();
        dialog.Command2->click();
    }));
    EXPECT_EQ(Inserted(before), Lines({"<UL>", U("  <LI>Zdjęcia"), " <UL>", "  <LI>" + Mark + "../logo.gif",
                                       "  <LI>" + Mark + "zdjecia/Morze.JPG", "</UL>", "</UL>"}));
    // One undo step more than before, and undoing it gives back kPage exactly.
    EXPECT_EQ(editor->UNDO().ChangeCount(), steps + 1);
    editor->UNDO().DoUndo(editor->EditedText);
    EXPECT_EQ(Text().Text(), kPage);
}

// With no editor window and no current text, collecting finds nothing. Inserting the empty list
// still closes the dialog, and no message is shown.
TEST_F(FileListWizardTest, WithoutAnEditorWindowNothingIsCollected)
{
    Discard(editor);
    CurEditor = nullptr;
    CurText = nullptr;
    ASSERT_TRUE(Show([](FileListWizardDialog &dialog) {
        Collect(dialog);
        EXPECT_EQ(dialog.Lista2()->count(), 0);
        dialog.Command2->click();
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_TRUE(orvtest::Prompts().Messages().isEmpty());
}


// ---- a page opened from disk ----

using orvtest::PaintCounter;

// Pages opened as File > Open opens them, so that their head carries the program's Generator
// META with its quoted values.
class FileListOfAnOpenedPageTest : public FileListWizardTest
{
protected:
    void TearDown() override
    {
        orvtest::ForgetChanges();
        FileListWizardTest::TearDown();
    }

    // Opens the page from a file; its window becomes the active one.
    void Open(const QByteArray &page)
    {
        // Writes the page's bytes to a file and opens it as the program opens pages. The new
        // window must then be the current one, captioned with the path.
        const QString path = File(QStringLiteral("pliki.html"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(page) == page.size());
        file.close();
        OpenDocument(path);
        QCoreApplication::processEvents();
        ASSERT_TRUE(CurEditor && CurText);
        ASSERT_EQ(CurEditor->Caption(), path);
        // The opened head must hold the Generator META with its quoted content, so the collection
        // below runs past quotes before the body.
        ASSERT_TRUE(CurText->Text().contains(QStringLiteral("HTTP-EQUIV=\"Generator\" CONTENT=\"")));
    }

    // The entries collected with the pictures' extensions.
    static QStringList Collected()
    {
        QStringList found;
        EXPECT_TRUE(Show([&found](FileListWizardDialog &dialog) {
            Collect(dialog);
            found = Items(dialog.Lista2());
            dialog.Command5->click();
        }));
        return found;
    }

    // Wraps a body's markup in a UTF-8 HTML page with its head, so each test writes only what
    // stands in its body.
    static QByteArray Page(const QByteArray &body)
    {
        return "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n<title>Pliki</title>\n"
               "</head>\n<body>\n"
               + body + "</body>\n</html>\n";
    }
};

TEST_F(FileListOfAnOpenedPageTest, NamesInAPreBlockAreListedAsTheyAreWritten)
{
    // The expected order is grouped by gif, jpg and png. "obraz 2.gif" is cut at its blank to
    // "2.gif". The tabbed "tlo.gif" repeats Tlo.GIF and is left out. "cudzysłów.jpg" is cut at its
    // quote. The IMG's quoted source keeps its blank. "wykres.png" starts at the tag end before
    // it.
    Open(Page("<PRE>zdjecia/morze.jpg\n"
              "Tlo.GIF   opis pliku\n"
              "ikony/dom.png\n"
              "obraz 2.gif\n"
              "\ttlo.gif\n"
              "</PRE>\n"
              "<p>Zobacz <b>wykres.png</b> i \"cudzys\xc5\x82\xc3\xb3w.jpg\".</p>\n"
              "<IMG SRC=\"Moje zdj\xc4\x99" "cia/las.jpg\" ALT=\"las\">\n"));
    EXPECT_EQ(Collected(), (QStringList{"Tlo.GIF", "2.gif", "zdjecia/morze.jpg", U("cudzysłów.jpg"),
                                        U("Moje zdjęcia/las.jpg"), "ikony/dom.png", "wykres.png"}));
}

TEST_F(FileListOfAnOpenedPageTest, ThousandsOfNamesAreListedOnceEachAndTheCountShownNowAndThen)
{
    const char *const extensions[] = {".gif", ".jpg", ".png"};
    QStringList names[3];
    QByteArray pre = "<PRE>\n";
    // Name i gets extension i % 3 and a four-digit number; for example, i = 7 gives
    // "katalog/plik0007.jpg". Each name is also listed under its extension, in page order.
    for (int i = 0; i < 2000; ++i) {
        const QString name = QStringLiteral("katalog/plik%1").arg(i, 4, 10, QLatin1Char('0')) + extensions[i % 3];
        names[i % 3] << name;
        pre += name.toUtf8() + '\n';
    }
    // Written again in capitals: no entry of their own.
    for (int i = 0; i < 30; ++i)
        pre += names[i % 3].at(i / 3).toUpper().toUtf8() + '\n';
    Open(Page(pre + "</PRE>\n"));

    // Counts the repaints of status panel 1 while the entries are collected. The time taken sets
    // how many updates of the count are allowed.
    auto *counter = new PaintCounter(StatusPanel(1));
    QElapsedTimer timer;
    timer.start();
    const QStringList found = Collected();
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(found, names[0] + names[1] + names[2]);
    // The busy text and "Gotowy" around the count, each with the status bar's repaint.
    EXPECT_LE(counter->paints, 2 * (elapsed / 50 + 1) + 4) << elapsed << " ms";
    EXPECT_EQ(StatusPanelText(1), QStringLiteral("Gotowy"));
    delete counter;
}

} // namespace
