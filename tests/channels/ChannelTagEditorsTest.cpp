/*
 * Tests the tag editors that reopen an existing channel start tag in its value dialog and, on OK,
 * rewrite that start tag only. EditAt loads a document with a "|" marker, puts the caret there and
 * hands the tag to an editor through the fixture's Edit, whose lambda answers the dialog. The
 * TagEditorsCases table drives the cancel and OK tests over every editor. Later tests cover how
 * old values reach the dialog, reference escaping, empty values, history files and registration in
 * the tag editor index. The last test covers ChannelRebuiltTag, which composes the rewritten tag
 * text.
 */
#include "channels/ChannelTagEditors.h"
#include "channels/ChannelValueDialogs.h"
#include "editor/TagEditorIndex.h"
#include "editor/TagProperties.h"

#include "ChannelValuesFixture.h"
#include "ChannelXml.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Adds only EditAt to the shared channel values fixture.
class ChannelTagEditorsTest : public orvtest::ChannelValuesTest
{
protected:
    // Edits the tag marked by "|" (in front of its "<") of a channel document holding the rest
    // of `marked`, driving whatever value dialog the editor shows.
    bool EditAt(const QString &marked, TagEditor editor, const std::function<void(ChannelValueDialog &)> &drive)
    {
        // Once the marker is removed, lt is both the caret position and the index of the tag's
        // "<"; for "x|<LASTMOD ..." lt is 1.
        const qsizetype lt = marked.indexOf(u'|');
        Start(QString(marked).remove(lt, 1), lt);
        // Edit gets lt + 1, the index just past "<", the same form as the position 1 used with
        // tags starting at "<" further down.
        return Edit<ChannelValueDialog>(editor, lt + 1, drive);
    }
};

using TagEditorsFn = void (*)(QString &, qsizetype &);

// One editor over one tag: "|" marks the tag's "<"; `typed` (when not empty) is typed into the
// value box of a one-value dialog before OK; `after` is the document after OK.
struct TagEditorsCase
{
    // Label for SCOPED_TRACE, describing the rule the case shows.
    const char *name;
    TagEditorsFn editor;
    QString marked;
    // Expected window title of the dialog the editor opens.
    QString caption;
    QString info;      // empty: the dialog has no label Info
    QString typed;
    QString after;
};

// Closes the channel, so most cases' tag stands inside a CHANNEL; the rewrite must leave this tail
// untouched.
const QString TagEditorsTail = QStringLiteral("\r\n</CHANNEL>");

// Returns a fresh vector on each call, so every loop builds its own copies of the cases.
std::vector<TagEditorsCase> TagEditorsCases()
{
    // The expected texts show the rules. Names such as CHANNEL, BASE, HREF, PRECACHE and VALUE
    // come out upper-case, and unquoted known values gain quotes. Unknown attributes like id,
    // x-a='q>r' or lang=pl stay as written, and a ">" inside quotes does not end the tag. Content
    // and end tags after the start tag are kept. A value tag ending in ">" comes back with "/>",
    // the item gains an empty LEVEL, and a typed publisher value loses its leading blanks but
    // keeps its trailing ones.
    return {
        {"channel: names in any case, an unquoted value, an unknown attribute, content kept", EditChannelTag,
         QStringLiteral("<?XML?>\r\n|<channel base=\"http://a.pl/\" Href=x.cdf level=\"2\" id=\"k\">\r\n<ITEM/>") +
             TagEditorsTail,
         QStringLiteral("Nowy kanał"), QString(), QString(),
         QStringLiteral("<?XML?>\r\n<CHANNEL BASE=\"http://a.pl/\" HREF=\"x.cdf\" Level=\"2\" id=\"k\">\r\n<ITEM/>") +
             TagEditorsTail},
        {"channel: a \">\" inside a quoted value", EditChannelTag,
         QStringLiteral("|<CHANNEL HREF=\"a>b.cdf\">x") + TagEditorsTail, QStringLiteral("Nowy kanał"), QString(),
         QString(), QStringLiteral("<CHANNEL HREF=\"a>b.cdf\">x") + TagEditorsTail},
        {"channel without attributes keeps its blank", EditChannelTag, QStringLiteral("|<Channel>") + TagEditorsTail,
         QStringLiteral("Nowy kanał"), QString(), QString(), QStringLiteral("<CHANNEL >") + TagEditorsTail},
        {"item: three values upper-cased, all four written, unknown kept", EditItemTag,
         QStringLiteral("<CHANNEL>\r\n|<item href=\"Strona.htm\" precache=yes lastmod=\"1998-01-02t10:00\" "
                        "x-a='q>r'>\r\n<TITLE>t</TITLE>\r\n</item>") +
             TagEditorsTail,
         QStringLiteral("Element kanału"), QString(), QString(),
         QStringLiteral("<CHANNEL>\r\n<ITEM HREF=\"Strona.htm\" LASTMOD=\"1998-01-02T10:00\" PRECACHE=\"YES\" "
                        "LEVEL=\"\" x-a='q>r'>\r\n<TITLE>t</TITLE>\r\n</item>") +
             TagEditorsTail},
        {"logo: its own history, an unquoted value, an unknown attribute", EditLogoTag,
         QStringLiteral("|<logo Href=l.gif style=\"image\" id=a/>") + TagEditorsTail,
         QStringLiteral("Edycja loga kanału"), QString(), QString(),
         QStringLiteral("<LOGO HREF=\"l.gif\" STYLE=\"image\" id=a/>") + TagEditorsTail},
        {"title written as a pair: only its start tag becomes the value form", EditChannelTitleTag,
         QStringLiteral("|<title lang=\"pl\">Stary</title>") + TagEditorsTail, QStringLiteral("Edytuj tytuł kanału"),
         QStringLiteral("Tytuł kanału"), QStringLiteral("Nowy tytuł"),
         QStringLiteral("<TITLE VALUE=\"Nowy tytuł\" lang=\"pl\"/>Stary</title>") + TagEditorsTail},
        {"abstract", EditAbstractTag, QStringLiteral("|<ABSTRACT VALUE=\"a > b\"/>") + TagEditorsTail,
         QStringLiteral("Edytuj opis kanału"), QStringLiteral("Opis kanału"), QString(),
         QStringLiteral("<ABSTRACT VALUE=\"a > b\"/>") + TagEditorsTail},
        {"author", EditAuthorTag, QStringLiteral("|<author value=\"Jan > Nowak\" lang=pl/>") + TagEditorsTail,
         QStringLiteral("Autor"), QStringLiteral("Autor:"), QString(),
         QStringLiteral("<AUTHOR VALUE=\"Jan > Nowak\" lang=pl/>") + TagEditorsTail},
        {"publisher", EditPublisherTag, QStringLiteral("|<Publisher VALUE=Orv id=\"p\" />") + TagEditorsTail,
         QStringLiteral("Wydawca"), QStringLiteral("Wydawca:"), QStringLiteral("  Wydawnictwo  "),
         QStringLiteral("<PUBLISHER VALUE=\"Wydawnictwo  \" id=\"p\"/>") + TagEditorsTail},
        {"copyright", EditCopyrightTag, QStringLiteral("|<COPYRIGHT value=\"(c) 1998\"/>") + TagEditorsTail,
         QStringLiteral("Prawa autorskie"), QStringLiteral("Prawa autorskie:"), QString(),
         QStringLiteral("<COPYRIGHT VALUE=\"(c) 1998\"/>") + TagEditorsTail},
        {"keywords: an unquoted value", EditKeywordsTag, QStringLiteral("|<keywords value=a,b>") + TagEditorsTail,
         QStringLiteral("Słowa kluczowe"), QStringLiteral("Słowa kluczowe (rozdzielaj je przecinkiem)"), QString(),
         QStringLiteral("<KEYWORDS VALUE=\"a,b\"/>") + TagEditorsTail},
        {"category name", EditCategoryNameTag, QStringLiteral("|<CategoryName VALUE=\"Sport\" x=1/>") + TagEditorsTail,
         QStringLiteral("Kategoria"), QStringLiteral("Kategoria:"), QStringLiteral("Nauka"),
         QStringLiteral("<CATEGORYNAME VALUE=\"Nauka\" x=1/>") + TagEditorsTail},
        {"description", EditDescriptionTag, QStringLiteral("|<DESCRIPTION VALUE=\"o\"/>") + TagEditorsTail,
         QStringLiteral("Kategoria"), QStringLiteral("Opis kategorii:"), QString(),
         QStringLiteral("<DESCRIPTION VALUE=\"o\"/>") + TagEditorsTail},
        {"intro url", EditIntroUrlTag, QStringLiteral("|<introurl value=\"wstep.htm\"/>") + TagEditorsTail,
         QStringLiteral("Strona wprowadzająca w temat kanału"), QStringLiteral("Adres URL:"), QString(),
         QStringLiteral("<INTROURL VALUE=\"wstep.htm\"/>") + TagEditorsTail},
        {"min storage: an unquoted last value before \"/>\"", EditMinStorageTag,
         QStringLiteral("|<MINSTORAGE VALUE=10/>") + TagEditorsTail, QStringLiteral("Ilość potrzebnego miejsca"),
         QStringLiteral("Ilość w KB"), QString(), QStringLiteral("<MINSTORAGE VALUE=\"10\"/>") + TagEditorsTail},
        {"last modified: the old date in the dialog, written dotted", EditLastModTag,
         QStringLiteral("|<lastmod VALUE=\"1998-03-05T14:07+0100\" id=\"d\">") + TagEditorsTail,
         QStringLiteral("Edycja daty"), QStringLiteral("Data ostatniej modyfikacji:"), QString(),
         QStringLiteral("<LASTMOD VALUE=\"1998.3.5T14:7-0500\" id=\"d\"/>") + TagEditorsTail},
        {"publication date", EditPublicationDateTag,
         QStringLiteral("|<PUBLICATIONDATE VALUE=\"1999.12.31T23:59-0500\"/>") + TagEditorsTail,
         QStringLiteral("Edycja daty"), QStringLiteral("Data publikacji:"), QString(),
         QStringLiteral("<PUBLICATIONDATE VALUE=\"1999.12.31T23:59-0500\"/>") + TagEditorsTail},
        {"start date", EditStartDateTag, QStringLiteral("|<startdate value=2000.1.2T3:4-0500 />") + TagEditorsTail,
         QStringLiteral("Edycja daty"), QStringLiteral("Od kiedy obowiązuje uaktualnianie kanału:"), QString(),
         QStringLiteral("<STARTDATE VALUE=\"2000.1.2T3:4-0500\"/>") + TagEditorsTail},
        {"end date", EditEndDateTag, QStringLiteral("|<EndDate Value=\"2001.5.6T7:8-0500\"/>") + TagEditorsTail,
         QStringLiteral("Edycja daty"), QStringLiteral("Do kiedy obowiązuje uaktualnianie kanału:"), QString(),
         QStringLiteral("<ENDDATE VALUE=\"2001.5.6T7:8-0500\"/>") + TagEditorsTail},
    };
}

// Every way out that is not OK leaves the text as it was, byte for byte, and adds no undo step.
TEST_F(ChannelTagEditorsTest, EveryCancelLeavesTheTextAsItWas)
{
    // Each case is run once for every CancelWays entry.
    for (const TagEditorsCase &c : TagEditorsCases()) {
        for (const auto &[way, close] : CancelWays) {
            SCOPED_TRACE(std::string(c.name) + " / " + way);
            // The document as loaded, marker removed; after a cancel the text must still equal it.
            const QString before = QString(c.marked).remove(u'|');
            ASSERT_TRUE(EditAt(c.marked, c.editor, [&](ChannelValueDialog &dialog) { close(dialog); }));
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(UndoSteps(), 0);
            // NeedToBeSaved is a string flag; "False" means the window was not marked as modified.
            EXPECT_EQ(window->NeedToBeSaved, QStringLiteral("False"));
        }
    }
}

// OK rewrites the start tag alone, as one undo step that brings the old tag back.
TEST_F(ChannelTagEditorsTest, OkRewritesOnlyTheStartTagInOneUndoStep)
{
    for (const TagEditorsCase &c : TagEditorsCases()) {
        SCOPED_TRACE(c.name);
        const QString before = QString(c.marked).remove(u'|');
        ASSERT_TRUE(EditAt(c.marked, c.editor, [&](ChannelValueDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.caption);
            // Looked up by object name because the dialog type differs per case; a dialog without
            // the label counts as empty info.
            const auto *info = dialog.findChild<QLabel *>(QStringLiteral("Info"));
            EXPECT_EQ(info ? info->text() : QString(), c.info);
            // Only the one-value dialogs have an Items combo, and only their cases set typed.
            if (!c.typed.isEmpty())
                dialog.findChild<QComboBox *>(QStringLiteral("Items"))->setEditText(c.typed);
            ::Ok(dialog);
        }));
        EXPECT_EQ(Text(), c.after);
        // Exactly one undo step, whatever the editor changed in the tag.
        EXPECT_EQ(UndoSteps(), 1);
        // "True" here shows the rewrite marked the window as modified.
        EXPECT_EQ(window->NeedToBeSaved, QStringLiteral("True"));
        // That single Undo restores the loaded text exactly.
        Undo();
        EXPECT_EQ(Text(), before);
    }
}

// What the user changes in the dialog is what the tag carries afterwards.
TEST_F(ChannelTagEditorsTest, TheDialogShowsTheOldValuesAndWritesTheNewOnes)
{
    // BASE=b is unquoted and Href mixed case, yet both reach the dialog as plain values.
    ASSERT_TRUE(EditAt(QStringLiteral("|<CHANNEL base=b Href=\"h\" LEVEL=\"3\" x=1>") + TagEditorsTail, EditChannelTag,
                       [](ChannelValueDialog &d) {
                           auto &dialog = static_cast<ChannelChannelDialog &>(d);
                           EXPECT_EQ(dialog.Base->text(), QStringLiteral("b"));
                           EXPECT_EQ(dialog.HREF->text(), QStringLiteral("h"));
                           EXPECT_EQ(dialog.Level->text(), QStringLiteral("3"));
                           // Emptying Base and setting Level to "0" drop both attributes; only
                           // HREF and the unknown x=1 remain.
                           dialog.Base->clear();
                           dialog.Level->setText(QStringLiteral("0"));
                           ::Ok(dialog);
                       }));
    EXPECT_EQ(Text(), QStringLiteral("<CHANNEL HREF=\"h\" x=1>") + TagEditorsTail);

    ASSERT_TRUE(EditAt(QStringLiteral("|<CHANNEL HREF=h x=1>") + TagEditorsTail, EditChannelTag,
                       [](ChannelValueDialog &d) {
                           // An emptied HREF is dropped too, leaving only the unknown attribute.
                           static_cast<ChannelChannelDialog &>(d).HREF->clear();
                           ::Ok(d);
                       }));
    EXPECT_EQ(Text(), QStringLiteral("<CHANNEL x=1>") + TagEditorsTail);

    // This case has no TagEditorsTail, and the item editor still opens its dialog.
    ASSERT_TRUE(EditAt(QStringLiteral("|<ITEM HREF=\"a.htm\" PRECACHE=\"no\" LEVEL=\"1\" LASTMOD=\"x\">"),
                       EditItemTag, [](ChannelValueDialog &d) {
                           auto &dialog = static_cast<ChannelItemDialog &>(d);
                           EXPECT_EQ(dialog.HREF->currentText(), QStringLiteral("a.htm"));
                           EXPECT_EQ(dialog.PreCache->currentText(), QStringLiteral("NO"));
                           // The old LASTMOD reaches the date box upper-cased: "x" shows as "X".
                           EXPECT_EQ(dialog.ModDate->text(), QStringLiteral("X"));
                           // PreCache index 2 is "DEFAULT". The tag is written in the order HREF,
                           // LASTMOD, PRECACHE, LEVEL, whatever order the old tag had.
                           dialog.PreCache->setCurrentIndex(2);
                           ::Ok(dialog);
                       }));
    EXPECT_EQ(Text(), QStringLiteral("<ITEM HREF=\"a.htm\" LASTMOD=\"X\" PRECACHE=\"DEFAULT\" LEVEL=\"1\">"));

    ASSERT_TRUE(EditAt(QStringLiteral("|<LOGO HREF=\"a.gif\" STYLE=\"ICON\"/>"), EditLogoTag, [](ChannelValueDialog &d) {
        auto &dialog = static_cast<ChannelLogoDialog &>(d);
        EXPECT_EQ(dialog.Items->currentText(), QStringLiteral("a.gif"));
        EXPECT_EQ(dialog.Typ->currentText(), QStringLiteral("ICON"));
        // Typ index 1 is "IMAGE".
        dialog.Typ->setCurrentIndex(1);
        ::Ok(dialog);
    }));
    EXPECT_EQ(Text(), QStringLiteral("<LOGO HREF=\"a.gif\" STYLE=\"IMAGE\"/>"));

    // With text on both sides, the "|" at 1 puts "<" at index 1; the "x" and "y" around the tag
    // must survive.
    ASSERT_TRUE(EditAt(QStringLiteral("x|<LASTMOD VALUE=\"1998.3.5T14:7-0500\"/>y"), EditLastModTag,
                       [](ChannelValueDialog &d) {
                           auto &dialog = static_cast<ChannelDateDialog &>(d);
                           EXPECT_EQ(dialog.Year_->text(), QStringLiteral("1998"));
                           // The dotted date is split back into its fields as written, without
                           // zero padding: minute "7".
                           EXPECT_EQ(dialog.Min_->text(), QStringLiteral("7"));
                           dialog.Year_->setText(QStringLiteral("2001"));
                           ::Ok(dialog);
                       }));
    // Only the year changes; the other fields and the -0500 come back as they were.
    EXPECT_EQ(Text(), QStringLiteral("x<LASTMOD VALUE=\"2001.3.5T14:7-0500\"/>y"));
}

// The channel document is XML: the dialogs show a value with its references read, as it was
// typed, and write it back with "&", "<" and '"' as references, so an unchanged OK gives the
// same tag and an XML reader reads the new value as typed.
TEST_F(ChannelTagEditorsTest, ValuesAreShownAsTypedAndWrittenWithTheirReferences)
{
    const QString author = QStringLiteral("<AUTHOR VALUE=\"Jan Żółkiewski &quot;Kowal&quot; &amp; syn\"/>");
    ASSERT_TRUE(EditAt(u'|' + author, EditAuthorTag, [](ChannelValueDialog &d) {
        // &quot; and &amp; are read back into '"' and '&' before the dialog shows the value.
        EXPECT_EQ(static_cast<ChannelMultiEditDialog &>(d).Items->currentText(),
                  QStringLiteral("Jan Żółkiewski \"Kowal\" & syn"));
        ::Ok(d);
    }));
    // An OK without a change writes the same references back, byte for byte.
    EXPECT_EQ(Text(), author);

    // A typed "&amp;" is plain text to the editor, so its "&" is escaped again into "&amp;amp;".
    const QString typed = QStringLiteral("a < b & \"c\" &amp;");
    ASSERT_TRUE(EditAt(u'|' + author, EditAuthorTag, [&](ChannelValueDialog &d) {
        static_cast<ChannelMultiEditDialog &>(d).Items->setEditText(typed);
        ::Ok(d);
    }));
    // "<", "&" and '"' are written as references here, while the "b" and blanks stay as typed.
    EXPECT_EQ(Text(), QStringLiteral("<AUTHOR VALUE=\"a &lt; b &amp; &quot;c&quot; &amp;amp;\"/>"));
    // ChannelXmlValues, reading the document as XML, gets back exactly the typed string.
    EXPECT_EQ(orvtest::ChannelXmlValues(Text(), QStringLiteral("AUTHOR"), QStringLiteral("VALUE")), QStringList{typed});

    // The channel dialog's line edits go through the same reading and writing; below, so do the
    // item's HREF combo and the logo's combo.
    const QString channel = QStringLiteral("<CHANNEL BASE=\"a&amp;b/\" HREF=\"&lt;k&quot;.cdf\">");
    ASSERT_TRUE(EditAt(u'|' + channel + TagEditorsTail, EditChannelTag, [](ChannelValueDialog &d) {
        auto &dialog = static_cast<ChannelChannelDialog &>(d);
        EXPECT_EQ(dialog.Base->text(), QStringLiteral("a&b/"));
        EXPECT_EQ(dialog.HREF->text(), QStringLiteral("<k\".cdf"));
        ::Ok(dialog);
    }));
    EXPECT_EQ(Text(), channel + TagEditorsTail);
    // The unchanged channel tag still parses as XML.
    EXPECT_EQ(orvtest::ChannelXmlError(Text()), QString());

    const QString item = QStringLiteral("<ITEM HREF=\"a.htm?x=1&amp;y=2\" LASTMOD=\"\" PRECACHE=\"YES\" LEVEL=\"1\">");
    ASSERT_TRUE(EditAt(u'|' + item, EditItemTag, [](ChannelValueDialog &d) {
        EXPECT_EQ(static_cast<ChannelItemDialog &>(d).HREF->currentText(), QStringLiteral("a.htm?x=1&y=2"));
        ::Ok(d);
    }));
    EXPECT_EQ(Text(), item);

    const QString logo = QStringLiteral("<LOGO HREF=\"R&amp;D.gif\" STYLE=\"ICON\"/>");
    ASSERT_TRUE(EditAt(u'|' + logo, EditLogoTag, [](ChannelValueDialog &d) {
        EXPECT_EQ(static_cast<ChannelLogoDialog &>(d).Items->currentText(), QStringLiteral("R&D.gif"));
        ::Ok(d);
    }));
    EXPECT_EQ(Text(), logo);
}

// An empty value confirmed keeps the old tag: a value element is never emptied by its editor.
TEST_F(ChannelTagEditorsTest, AnEmptyValueConfirmedKeepsTheOldTag)
{
    const QString text = QStringLiteral("<AUTHOR VALUE=\"Jan\"/>");
    ASSERT_TRUE(EditAt(u'|' + text, EditAuthorTag, [](ChannelValueDialog &d) {
        // An empty box confirmed with OK.
        static_cast<ChannelMultiEditDialog &>(d).Items->setEditText(QString());
        ::Ok(d);
    }));
    EXPECT_EQ(Text(), text);
    // The editor records no undo step, as well as leaving the tag alone.
    EXPECT_EQ(UndoSteps(), 0);
}

// The value the user confirms joins the editor's history list.
TEST_F(ChannelTagEditorsTest, AConfirmedValueJoinsTheHistoryList)
{
    // OK with the old value untouched still counts as a confirmed value.
    ASSERT_TRUE(EditAt(QStringLiteral("|<TITLE VALUE=\"Wiadomości\"/>"), EditChannelTitleTag,
                       [](ChannelValueDialog &d) { ::Ok(d); }));
    // Only the ASCII start of "Wiadomości" is searched for, so the check does not rest on how the
    // file stores the Polish letter.
    EXPECT_TRUE(ListBytes(QStringLiteral("Listy/CHTitle.lst")).contains("Wiadomo"));
}

TEST_F(ChannelTagEditorsTest, WithoutAnEditorWindowNoDialogIsShown)
{
    // The tag is given without its closing ">", and pos 1 is just past "<".
    QString tag = QStringLiteral("<AUTHOR VALUE=\"a\"/");
    qsizetype pos = 1;
    // No Start has loaded a document here; a false result means no dialog appeared.
    EXPECT_FALSE(orvtest::DriveModal<ChannelValueDialog>([&] { EditAuthorTag(tag, pos); },
                                                         [](ChannelValueDialog &d) { ::Ok(d); }));
}

TEST_F(ChannelTagEditorsTest, TheEditorsJoinTheIndexUnderTheirElementNames)
{
    RegisterChannelTagEditors();
    // Each caption is an element name in angle brackets, one for every editor in the table plus
    // nothing else checked.
    for (const char *caption : {"<CHANNEL>", "<LOGO>", "<TITLE>", "<ABSTRACT>", "<AUTHOR>", "<PUBLISHER>",
                                "<COPYRIGHT>", "<KEYWORDS>", "<CATEGORYNAME>", "<DESCRIPTION>", "<INTROURL>",
                                "<MINSTORAGE>", "<LASTMOD>", "<PUBLICATIONDATE>", "<ITEM>", "<STARTDATE>", "<ENDDATE>"})
        EXPECT_TRUE(HasTagEditor(QString::fromLatin1(caption))) << caption;

    // The index calls the editor of the tag under the caret.
    Start(QStringLiteral("<KEYWORDS VALUE=\"a\"/>"));
    // The tag under the caret in the form the editors take: no closing ">", position just past
    // "<".
    CurrentTag = QStringLiteral("<KEYWORDS VALUE=\"a\"/");
    CurrentTagPos = 1;
    EXPECT_TRUE(orvtest::DriveModal<ChannelMultiEditDialog>(
        [] { EditTagWithCaption(QStringLiteral("<KEYWORDS>")); }, [](ChannelMultiEditDialog &d) {
            d.Items->setEditText(QStringLiteral("b"));
            ::Ok(d);
        }));
    EXPECT_EQ(Text(), QStringLiteral("<KEYWORDS VALUE=\"b\"/>"));
    // Empties the index so these registrations do not carry into other tests.
    ClearTagEditors();
}

TEST(ChannelTagEditorsText, RebuiltTagKeepsUnknownAttributesAndDropsLeadingBlanks)
{
    const QStringList value = {QStringLiteral("VALUE")};
    const QString head = QStringLiteral("<A VALUE=\"");
    // The arguments are: text put first, the new value, text put after it, the old tag without
    // ">", the attribute names to drop from it, and whether to close with "/>". Here the value
    // loses its leading blanks but keeps the trailing one, value=1 is dropped despite its case,
    // and b=2 is copied.
    EXPECT_EQ(ChannelRebuiltTag(head, QStringLiteral("  x "), QStringLiteral("\""), QStringLiteral("<a value=1 b=2"),
                                value, true),
              QStringLiteral("<A VALUE=\"x \" b=2/>"));
    const QStringList attrs = {QStringLiteral("HREF")};
    // A value of one blank vanishes rather than doubling the head's blank; href=a is dropped and
    // id="i" stays.
    EXPECT_EQ(ChannelRebuiltTag(QStringLiteral("<ITEM "), QStringLiteral(" "), QString(),
                                QStringLiteral("<item href=a id=\"i\""), attrs, false),
              QStringLiteral("<ITEM id=\"i\">"));
    // With nothing left to copy the head's trailing blank remains: "<ITEM >".
    EXPECT_EQ(ChannelRebuiltTag(QStringLiteral("<ITEM "), QStringLiteral(" "), QString(), QStringLiteral("<item"),
                                attrs, false),
              QStringLiteral("<ITEM >"));
    // The value " HREF=\"b\"" loses its leading blank. The old tag's " /" is kept after the
    // dropped href, so a self-closing tag stays self-closing with the flag false.
    EXPECT_EQ(ChannelRebuiltTag(QStringLiteral("<ITEM "), QStringLiteral(" HREF=\"b\""), QString(),
                                QStringLiteral("<item href=a /"), attrs, false),
              QStringLiteral("<ITEM HREF=\"b\" />"));
}

} // namespace
